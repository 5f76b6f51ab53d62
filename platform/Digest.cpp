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

void TDigester::Flush() {
  const size_t whole = FPendingSize & ~size_t{15};
  for (size_t at = 0; at < whole; at += 16) {
    uint64_t k[2];
    std::memcpy(k, FPending + at, 16);
    Block(k[0], k[1]);
  }
  std::memmove(FPending, FPending + whole, FPendingSize - whole);
  FPendingSize -= whole;
}

void TDigester::AddBytes(const char* bytes, size_t count) {
  FLength += count;
  if (count <= kBuffer - FPendingSize) {
    std::memcpy(FPending + FPendingSize, bytes, count);
    FPendingSize += count;
    return;
  }
  // A long text: the buffer's last block is completed from it, then its own whole
  // blocks are mixed where they lie.
  const size_t fill = (16 - FPendingSize % 16) % 16;
  std::memcpy(FPending + FPendingSize, bytes, fill);
  FPendingSize += fill;
  bytes += fill;
  count -= fill;
  Flush();
  for (; count >= 16; bytes += 16, count -= 16) {
    uint64_t k[2];
    std::memcpy(k, bytes, 16);
    Block(k[0], k[1]);
  }
  std::memcpy(FPending, bytes, count);
  FPendingSize = count;
}

TDigest TDigester::Finish() const {
  TDigester last = *this;
  last.Flush();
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
