// The block mix and the finish are MurmurHash3's (x64, 128 bits), fed as a stream.
#include "platform/Digest.h"

#include <cstring>

namespace corvane {

namespace {

constexpr uint64_t kC1 = 0x87C37B91114253D5ULL, kC2 = 0x4CF5AD432745937FULL;

uint64_t Rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

uint64_t Fmix(uint64_t k) {
  k ^= k >> 33;
  k *= 0xFF51AFD7ED558CCDULL;
  k ^= k >> 33;
  k *= 0xC4CEB9FE1A85EC53ULL;
  k ^= k >> 33;
  return k;
}

}  // namespace

void TDigester::Block(uint64_t k1, uint64_t k2) {
  FH1 ^= Rotl(k1 * kC1, 31) * kC2;
  FH1 = (Rotl(FH1, 27) + FH2) * 5 + 0x52DCE729;
  FH2 ^= Rotl(k2 * kC2, 33) * kC1;
  FH2 = (Rotl(FH2, 31) + FH1) * 5 + 0x38495AB5;
}

void TDigester::AddBytes(const char* bytes, size_t count) {
  FLength += count;
  if (FPendingSize) {
    const size_t take = count < 16 - FPendingSize ? count : 16 - FPendingSize;
    std::memcpy(FPending + FPendingSize, bytes, take);
    FPendingSize += take;
    bytes += take;
    count -= take;
    if (FPendingSize < 16) return;
    uint64_t k[2];
    std::memcpy(k, FPending, 16);
    Block(k[0], k[1]);
    FPendingSize = 0;
  }
  for (; count >= 16; bytes += 16, count -= 16) {
    uint64_t k[2];
    std::memcpy(k, bytes, 16);
    Block(k[0], k[1]);
  }
  std::memcpy(FPending, bytes, count);
  FPendingSize = count;
}

void TDigester::AddText(std::string_view text) {
  AddNumber(text.size());
  AddBytes(text.data(), text.size());
}

void TDigester::AddNumber(uint64_t n) {
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(n >> (8 * i));
  AddBytes(reinterpret_cast<const char*>(bytes), 8);
}

TDigest TDigester::Finish() const {
  TDigester last = *this;
  if (last.FPendingSize) {
    // The tail padded with zeros; the length tells it from real zeros.
    std::memset(last.FPending + last.FPendingSize, 0, 16 - last.FPendingSize);
    uint64_t k[2];
    std::memcpy(k, last.FPending, 16);
    last.Block(k[0], k[1]);
  }
  uint64_t h1 = last.FH1 ^ FLength, h2 = last.FH2 ^ FLength;
  h1 += h2;
  h2 += h1;
  h1 = Fmix(h1);
  h2 = Fmix(h2);
  h1 += h2;
  h2 += h1;
  return {h1, h2};
}

}  // namespace corvane
