#include <gtest/gtest.h>

#include "platform/CodePage.h"

using namespace corvane;

TEST(CodePage, DecodesByByteOrderMarkOrAsUtf8WithWindows1252Fallback) {
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"plain", "plain"},
      {"\xEF\xBB\xBF" "caf\xC3\xA9", "caf\xC3\xA9"},                 // UTF-8 with BOM
#ifndef _WIN32  // there a file without a byte-order mark is in the ANSI code page
      {"caf\xC3\xA9", "caf\xC3\xA9"},                                // UTF-8 without BOM
#endif
      {"caf\xE9 \x80 \x9F", "caf\xC3\xA9 \xE2\x82\xAC \xC5\xB8"},    // Windows-1252
      {std::string("\xFF\xFE" "a\0\xE9\0=\0", 8), "a\xC3\xA9="},     // UTF-16LE
      {std::string("\xFF\xFE" "\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},  // surrogate pair
      {std::string("\xFF\xFE" "\x3D\xD8" "a", 5), "\xEF\xBF\xBD\xEF\xBF\xBD"},  // broken pair, odd byte
      {std::string("\xFE\xFF" "\0a\0\xE9\0=\xD8\x3D\xDE\x00", 12), "a\xC3\xA9=\xF0\x9F\x98\x80"},  // UTF-16BE
#ifndef _WIN32  // there a file without a byte-order mark is in the ANSI code page
      // One line from Windows among UTF-8 lines: only that line is Windows-1252.
      {"Caf\xC3\xA9\r\nna\xEFve\r\n\xE2\x82\xAC\n\x80", "Caf\xC3\xA9\r\nna\xC3\xAFve\r\n\xE2\x82\xAC\n\xE2\x82\xAC"},
#endif
      {"\xEF\xBB\xBF" "a\xC3\xA9\rb\xE9", "a\xC3\xA9\rb\xC3\xA9"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeFileText(c.bytes), c.text) << c.bytes;
}

#ifndef _WIN32
TEST(CodePage, WritesUtf8WithoutByteOrderMarkHere) {
  EXPECT_EQ(EncodeFileText("caf\xC3\xA9"), "caf\xC3\xA9");
}
#endif
