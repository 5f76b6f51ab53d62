// A 128-bit fingerprint of a stream of bytes, numbers and texts, for telling
// whether two large things are the same without keeping a copy of either. Not for
// anything an adversary may choose: the odds that two different inputs meet hold
// only for inputs that nobody picked to meet.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvane {

struct TDigest {
  uint64_t High = 0, Low = 0;
  bool operator==(const TDigest&) const = default;
};

class TDigester {
 public:
  // Bytes with their length before them, so that "ab","c" and "a","bc" differ.
  void AddText(std::string_view text) {
    AddNumber(text.size());
    AddBytes(text.data(), text.size());
  }
  void AddNumber(uint64_t n) {
    // Most of a document's stream is numbers and short texts: they are gathered
    // here, and mixed a buffer at a time.
    if (FPendingSize + 8 > kBuffer) Flush();
    for (int i = 0; i < 8; ++i) FPending[FPendingSize + i] = static_cast<unsigned char>(n >> (8 * i));
    FPendingSize += 8;
    FLength += 8;
  }
  TDigest Finish() const;

 private:
  static constexpr size_t kBuffer = 256;  // a whole number of 16-byte blocks
  void AddBytes(const char* bytes, size_t count);
  // Mixes the whole blocks gathered, keeping the bytes of a block not yet whole.
  void Flush();
  void Block(uint64_t k1, uint64_t k2);
  uint64_t FH1 = 0x243F6A8885A308D3ULL, FH2 = 0x13198A2E03707344ULL;
  uint64_t FLength = 0;
  unsigned char FPending[kBuffer] = {};
  size_t FPendingSize = 0;
};

}  // namespace corvane
