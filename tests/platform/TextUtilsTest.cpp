#include <gtest/gtest.h>

#include "platform/TextUtils.h"

using namespace corvane;

namespace {
struct IntCase {
  const char* text;
  std::optional<int32_t> sets, settings, lenient;
};
// The expected value for refused text, kept apart from a parsed 0.
const std::optional<int32_t> none;

TEST(ParseInt32, EachReaderTakesItsOwnSyntax) {
  // The prefixes tell the readers apart: "$1F" is 31 except in the settings syntax, and "x10" is
  // 16 only in the lenient one.
  const IntCase cases[] = {
      {"7", 7, 7, 7},
      {"-2", -2, -2, -2},
      {"+5", 5, 5, 5},
      {"0", 0, 0, 0},
      {"", none, none, none},
      {" 7", none, none, 7},
      {"7 ", none, none, none},
      {"\t7", none, none, none},
      {"abc", none, none, none},
      {"0x10", 16, 16, 16},
      {"0X1f", 31, 31, 31},
      {"0x", none, none, none},
      {"$1F", 31, none, 31},
      {"x10", none, none, 16},
      {"X10", none, none, 16},
      {"-0x10", -16, none, -16},
      {"$FFFFFFFF", -1, none, -1},
      {"0xFFFFFFFF", -1, -1, -1},
      {"0x000000001", 1, 1, 1},
      {"0x100000000", none, none, none},
      {"2147483647", 2147483647, 2147483647, 2147483647},
      {"2147483648", none, none, none},
      {"-2147483648", INT32_MIN, INT32_MIN, INT32_MIN},
      {"-2147483649", none, none, none},
      {"99999999999999999999", none, none, none},
      {"1e3", none, none, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseInt32(c.text, IntSyntax::SetsFile), c.sets);
    EXPECT_EQ(ParseInt32(c.text, IntSyntax::SettingsFile), c.settings);
    EXPECT_EQ(ParseInt32(c.text, IntSyntax::Lenient), c.lenient);
  }
}

TEST(Trim, RemovesControlCharactersAndBlanksAtBothEndsOnly) {
  EXPECT_EQ(Trim("  \t a  b \r\n\x01"), "a  b");
  EXPECT_EQ(Trim(" \t "), "");
  EXPECT_EQ(Trim("\xC3\xA9"), "\xC3\xA9");  // bytes above 127 are not blanks
}

TEST(Utf16Units, SplitsCharactersBeyondTheBasicPlaneIntoSurrogates) {
  Utf16Units units("a\xF0\x9F\x98\x80\xFF");  // a, U+1F600, an invalid byte
  std::u16string got;
  char16_t u;
  while (units.Next(u)) got += u;
  // 0x1F600 less 0x10000 is 0xF600: the upper ten bits 0x3D give 0xD83D, the lower ten 0x200 give
  // 0xDE00.
  EXPECT_EQ(got, (std::u16string{u'a', 0xD83D, 0xDE00, 0xFFFD}));
}
}  // namespace

// Every length and place, so that each way through the search (sixteen bytes at a
// time, eight, one) finds the first break and none beyond the text.
TEST(FindLineBreak, FindsTheFirstCrOrLfFromWhereItStarts) {
  for (size_t size = 0; size <= 40; ++size) {
    EXPECT_EQ(FindLineBreak(std::string(size, 'a'), 0), size);
    for (size_t at = 0; at < size; ++at)
      for (char brk : {'\r', '\n'}) {
        std::string text(size, '\x8d');  // a byte that differs from CR only in its top bit
        text[at] = brk;
        if (at + 1 < size) text[size - 1] = brk == '\r' ? '\n' : '\r';
        EXPECT_EQ(FindLineBreak(text, 0), at) << size << " " << at;
        EXPECT_EQ(FindLineBreak(text, at + 1), at + 1 < size ? size - 1 : size) << size << " " << at;
      }
  }
}
