#include "platform/Guid.h"

#include <cstdint>
#include <random>

namespace corvane {

std::string NewGUIDString() {
  // Seeded once per thread from the system's entropy source; a fresh random_device
  // read per GUID would make loading large files slow.
  thread_local std::mt19937_64 engine = [] {
    std::random_device device;
    std::seed_seq seq{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seq);
  }();
  uint64_t hi = engine();
  uint64_t lo = engine();
  hi = (hi & ~0xF000ULL) | 0x4000ULL;                         // version 4
  lo = (lo & ~(0xC000ULL << 48)) | (0x8000ULL << 48);         // RFC 4122 variant
  return GUIDString(hi, lo);
}

std::string GUIDString(uint64_t hi, uint64_t lo) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "{";
  auto put = [&](uint64_t value, int digits) {
    for (int i = digits - 1; i >= 0; --i) out += kHex[(value >> (4 * i)) & 0xF];
  };
  put(hi >> 32, 8);
  out += '-';
  put(hi >> 16, 4);
  out += '-';
  put(hi, 4);
  out += '-';
  put(lo >> 48, 4);
  out += '-';
  put(lo, 12);
  out += '}';
  return out;
}

}  // namespace corvane
