/*
 * Trims, folds and compares ASCII text, reads 32-bit integers, and decodes, checks and writes
 * UTF-8, independent of any locale. ParseInt32 strips blanks, sign and hex prefix as the syntax
 * allows and hands the bare digits to ParseDigits. One strict UTF-8 decoder serves both the UTF-16
 * reader, which turns a bad byte into U+FFFD and goes on, and the validity check, which stops
 * there. Utf16Units is the one place that keeps state between calls.
 */
#include "platform/TextUtils.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define CORVANE_SSE2 1
#endif

namespace corvane {

std::string Trim(std::string_view text) {
  // The scans below compare as unsigned char: where char is signed, UTF-8 bytes from 0x80 up would
  // be negative and be trimmed as blanks.
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return std::string(text.substr(begin, end - begin));
}

static char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string AsciiLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = LowerAscii(c);
  return result;
}

bool AsciiEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Files are mostly written by a program, in the case that is asked for.
  if (a == b) return true;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes bare digits, without sign or prefix; empty text, a foreign character or too large a value
// gives nothing.
static std::optional<int64_t> ParseDigits(std::string_view digits, bool hex) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  int significant = 0;
  for (char c : digits) {
    int d = hex ? HexDigit(c) : ((c >= '0' && c <= '9') ? c - '0' : -1);
    if (d < 0) return std::nullopt;
    if (hex) {
      // Leading zeros do not count: "0000000001" has one significant digit, "100000000" has nine
      // and is refused.
      if (value != 0 || d != 0) ++significant;
      if (significant > 8) return std::nullopt;
      value = value * 16 + static_cast<uint64_t>(d);
    } else {
      value = value * 10 + static_cast<uint64_t>(d);
      // Lets 2147483648 through, one more than INT32_MAX, because the sign is not known here:
      // ParseInt32 accepts it after "-" and refuses it otherwise. Checking after each digit also
      // keeps the 64-bit value from overflowing.
      if (value > 0x80000000ULL) return std::nullopt;
    }
  }
  if (hex) return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(value)));
  return static_cast<int64_t>(value);
}

std::optional<int32_t> ParseInt32(std::string_view text, IntSyntax syntax) {
  // No sign may precede this form, and "0x" alone is too short for it: both fall through to the
  // decimal path and fail at the "x".
  if (syntax == IntSyntax::SettingsFile && text.size() >= 3 && text[0] == '0' &&
      (text[1] == 'x' || text[1] == 'X')) {
    auto v = ParseDigits(text.substr(2), true);
    if (!v) return std::nullopt;
    return static_cast<int32_t>(*v);
  }
  if (syntax == IntSyntax::Lenient)
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // One sign at most: in "--5" the second "-" reaches ParseDigits and is refused.
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  bool hex = false;
  if (syntax != IntSyntax::SettingsFile) {
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
      hex = true;
      text.remove_prefix(2);
    } else if (!text.empty() && text[0] == '$') {
      hex = true;
      text.remove_prefix(1);
    } else if (syntax == IntSyntax::Lenient && !text.empty() && (text[0] == 'x' || text[0] == 'X')) {
      hex = true;
      text.remove_prefix(1);
    }
  }
  auto v = ParseDigits(text, hex);
  if (!v) return std::nullopt;
  int64_t value = negative ? -*v : *v;
  // Hex skips the range check, since its pattern is already 32 bits wide. Negating "-$80000000"
  // gives 2147483648, which the casts below wrap back to -2147483648.
  if (!hex && (value > INT32_MAX || value < INT32_MIN)) return std::nullopt;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

// Length of the UTF-8 sequence at text[pos] and its code point; 0 when invalid.
static size_t DecodeUtf8(std::string_view text, size_t pos, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(text[pos]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  size_t len;
  char32_t min;
  // min is the smallest code point that needs this length, used below to refuse overlong forms: C0
  // 80 decodes to 0, below 0x80.
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (pos + len > text.size()) return 0;
  for (size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(text[pos + i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

bool Utf16Units::Next(char16_t& unit) {
  // Zero can mean "nothing pending" because a low surrogate is at least 0xDC00.
  if (FPendingLow) {
    unit = FPendingLow;
    FPendingLow = 0;
    return true;
  }
  if (FPos >= FText.size()) return false;
  char32_t cp;
  size_t len = DecodeUtf8(FText, FPos, cp);
  // Skips a single byte, so that valid text right after it survives: E2 41 gives U+FFFD, then "A".
  if (len == 0) {
    cp = 0xFFFD;
    len = 1;
  }
  FPos += len;
  if (cp >= 0x10000) {
    // U+1F600 less 0x10000 is 0xF600: the upper ten bits give D83D now, the lower ten DE00 on the
    // next call.
    cp -= 0x10000;
    unit = static_cast<char16_t>(0xD800 + (cp >> 10));
    FPendingLow = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  } else {
    unit = static_cast<char16_t>(cp);
  }
  return true;
}

bool IsValidUtf8(std::string_view bytes) {
  size_t pos = 0;
  while (pos < bytes.size()) {
    // ASCII runs dominate real files; skip them eight bytes at a time.
    if (pos + 8 <= bytes.size()) {
      uint64_t word;
      std::memcpy(&word, bytes.data() + pos, 8);
      if ((word & 0x8080808080808080ULL) == 0) {
        pos += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    char32_t cp;
    size_t len = DecodeUtf8(bytes, pos, cp);
    if (len == 0) return false;
    pos += len;
  }
  return true;
}

size_t FindLineBreak(std::string_view text, size_t from) {
  const char* p = text.data();
  const size_t n = text.size();
  size_t i = from;
  // Lines are short: one pass that looks for both bytes at once, sixteen at a time,
  // beats a search for each.
#ifdef CORVANE_SSE2
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
    if (mask) return i + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(mask)));
  }
#endif
  // Little-endian only: there the first byte in memory is the lowest of the word, which
  // countr_zero finds first.
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    for (; i + 8 <= n; i += 8) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      // The XOR turns a matching byte into zero, and subtracting one then sets its high bit. The
      // borrow travels upwards, so it can wrongly flag only bytes after a real match.
      const uint64_t cr = word ^ (kOnes * '\r'), lf = word ^ (kOnes * '\n');
      // The lowest flagged byte is the first zero byte of either: exact, unlike the rest.
      if (const uint64_t hit = (((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHigh)
        return i + static_cast<size_t>(std::countr_zero(hit) / 8);
    }
  }
  for (; i < n; ++i)
    if (p[i] == '\r' || p[i] == '\n') return i;
  return n;
}

// The code point is not checked: a surrogate would come out as bytes that IsValidUtf8 refuses.
// U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace corvane
