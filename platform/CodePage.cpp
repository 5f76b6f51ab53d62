/*
 * Converts file bytes to UTF-8 and back. DecodeFileText looks for a byte-order mark first and
 * picks the converter from it; bytes without one pass unchanged if they are valid UTF-8, and
 * otherwise go through the ANSI code page on Windows or a line-by-line guess elsewhere. The
 * converters replace UTF-16 they cannot pair with U+FFFD instead of failing. EncodeFileText goes
 * the other way and adds a mark only where Windows needs one to tell the text from ANSI.
 */
#include "platform/CodePage.h"

#include "platform/TextUtils.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace corvane {

namespace {
// Windows-1252 0x80..0x9F; the five unassigned bytes map to the C1 controls.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// substr shortens the count to what is there, so bytes shorter than the prefix simply compare
// unequal.
bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}
}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) {
    // Plain char may be signed; without the cast bytes from 0x80 up could be negative and pass the
    // ASCII test below.
    const auto b = static_cast<unsigned char>(c);
    // Only 0x80 to 0x9F need the table: 0x80 becomes U+20AC, while 0xE9 is already the code point
    // U+00E9.
    if (b < 0x80)
      out += c;
    else if (b < 0xA0)
      AppendUtf8(out, kCp1252High[b - 0x80]);
    else
      AppendUtf8(out, b);
  }
  return out;
}

namespace {
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  const size_t units = bytes.size() / 2;
  // Place of the high byte within each pair; the low byte is at 1 - hi.
  const size_t hi = bigEndian ? 0 : 1;
  auto unitAt = [&](size_t i) {
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i + 1 - hi]) |
                                 (static_cast<unsigned char>(bytes[2 * i + hi]) << 8));
  };
  for (size_t i = 0; i < units; ++i) {
    char32_t u = unitAt(i);
    // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600. The extra ++i skips the low half, which is used up.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
      char32_t low = unitAt(i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    // A surrogate left without its partner has no valid UTF-8 form, so it becomes U+FFFD.
    AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
  }
  // An odd last byte is half a unit; it shows as U+FFFD rather than vanishing.
  if (bytes.size() % 2) AppendUtf8(out, 0xFFFD);
  return out;
}
}  // namespace

std::string Utf16LeToUtf8(std::string_view bytes) { return Utf16ToUtf8(bytes, false); }
std::string Utf16BeToUtf8(std::string_view bytes) { return Utf16ToUtf8(bytes, true); }

// A file made on Windows and touched by a UTF-8 editor holds both: each line is
// taken as UTF-8 when it is valid UTF-8, else as Windows-1252.
std::string Utf8OrWindows1252ByLine(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  size_t pos = 0;
  while (pos < bytes.size()) {
    // Each line keeps its line break. In "\r\n" the "\n" becomes a line of its own, which is
    // harmless because it is ASCII and copied as it is.
    size_t end = bytes.find_first_of("\r\n", pos);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    const std::string_view line = bytes.substr(pos, end - pos);
    if (IsValidUtf8(line))
      out.append(line);
    else
      out += Windows1252ToUtf8(line);
    pos = end;
  }
  return out;
}

#ifdef _WIN32
static std::string AnsiToUtf8(std::string_view bytes) {
  if (bytes.empty()) return {};
  // The first call only measures, the second fills a buffer of that size. Both fail on a length of
  // 0, hence the return above.
  int wide = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), w.data(), wide);
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, out.data(), n, nullptr, nullptr);
  return out;
}
#endif

// Must agree with DecodeFileText, which relies on it. The UTF-8 mark is itself valid UTF-8, so it
// has to be ruled out separately, or it would stay in the text.
bool DecodesAsIs(std::string_view bytes) {
  return !StartsWith(bytes, "\xEF\xBB\xBF") && !StartsWith(bytes, "\xFF\xFE") && !StartsWith(bytes, "\xFE\xFF") &&
         IsValidUtf8(bytes);
}

std::string DecodeFileText(std::string bytes) {
  const std::string_view view = bytes;
  if (DecodesAsIs(view)) return bytes;
  if (StartsWith(view, "\xEF\xBB\xBF")) {
    // The mark is dropped, but it is not taken as proof: lines after it that are not valid UTF-8
    // are still read as Windows-1252.
    const std::string_view body = view.substr(3);
    return Utf8OrWindows1252ByLine(body);
  }
  if (StartsWith(view, "\xFF\xFE")) return Utf16LeToUtf8(view.substr(2));
  if (StartsWith(view, "\xFE\xFF")) return Utf16BeToUtf8(view.substr(2));
  // Not valid UTF-8. On Windows, text in the ANSI code page, which is almost never
  // valid UTF-8 beyond ASCII (reading the same either way): a file made on another
  // system is UTF-8 without a mark.
#ifdef _WIN32
  return AnsiToUtf8(view);
#else
  return Utf8OrWindows1252ByLine(view);
#endif
}

std::string EncodeFileText(std::string_view text) {
#ifdef _WIN32
  if (text.empty()) return {};
  int wide = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), w.data(), wide);
  BOOL lossy = FALSE;
  // Without best-fit mapping a character missing from the code page sets lossy instead of silently
  // turning into a similar one.
  int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, w.data(), wide, nullptr, 0, nullptr, &lossy);
  if (!lossy) {
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, w.data(), wide, out.data(), n, nullptr, nullptr);
    return out;
  }
  // The mark makes DecodeFileText read this as UTF-8 again.
  return "\xEF\xBB\xBF" + std::string(text);
#else
  return std::string(text);
#endif
}

std::string MoveToFileText(std::string text) {
#ifdef _WIN32
  return EncodeFileText(text);
#else
  return text;
#endif
}

}  // namespace corvane
