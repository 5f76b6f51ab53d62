/*
 * Checks INI text parsed from a string or a file, looked up by section and key, changed by
 * WriteString and turned back into text. Many tests parse the written text again, so reader and
 * writer have to agree. Others pin down what the reader ignores and which lines the writer must
 * leave alone.
 */
#include <gtest/gtest.h>

#include "platform/ProfileFile.h"
#include "tests/TempDir.h"

using namespace corvane;
using namespace corvane::test;

namespace {

TEST(ProfileFile, ValuesReadBackExactlyAsWritten) {
  // Each value would change if the reader trimmed it, split at the last equals sign, took a
  // semicolon for a comment, removed quotes or cut long lines. The empty one must come back empty
  // and not as the default, which is what a lost key would give.
  const std::string values[] = {"", "  padded  ", "a=b=c", "x;not a comment", "\"quoted\"",
                                std::string(5000, 'v'), "caf\xC3\xA9 \xF0\x9F\x98\x80"};
  TProfileFile ini;
  for (size_t i = 0; i < std::size(values); ++i) ini.WriteString("S", "K" + std::to_string(i), values[i]);
  const TProfileFile back = TProfileFile::FromText(ini.ToText());
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(back.ReadString("S", "K" + std::to_string(i), "default"), values[i]);
}

TEST(ProfileFile, NamesMatchWithoutRegardToAsciiCase) {
  const auto ini = TProfileFile::FromText("[gEnErAl]\r\nprogrampath=x\r\n");
  EXPECT_EQ(ini.ReadString("General", "ProgramPath", "d"), "x");
  EXPECT_EQ(ini.ReadString("GENERAL", "PROGRAMPATH", "d"), "x");
  EXPECT_EQ(ini.ReadString("General", "Missing", "d"), "d");
  EXPECT_EQ(ini.ReadString("Other", "ProgramPath", "d"), "d");
}

TEST(ProfileFile, ReadsHandEditedVariationsAsDocumented) {
  // Blanks inside the brackets and text after them do not belong to the section name. "[main]"
  // names the same section again, so neither its Later nor its Key is seen.
  const auto ini = TProfileFile::FromText(
      "; comment=1\n"
      "  [ Main ]  trailing\n"
      "  Key  = value \n"
      "# also=comment\n"
      "no equals sign here\n"
      "=no key\n"
      "Quoted=\"q\"\n"
      "Key=second\n"
      "[main]\n"
      "Later=1\n"
      "Key=third\n");
  EXPECT_EQ(ini.ReadString("Main", "Key", "d"), " value ");  // key trimmed, value verbatim
  EXPECT_EQ(ini.ReadString("Main", "Quoted", "d"), "\"q\"");
  EXPECT_FALSE(ini.Find("Main", "; comment"));
  EXPECT_FALSE(ini.Find("Main", "# also"));
  EXPECT_FALSE(ini.Find("Main", "Later"));  // a repeated section is not read
  // Key, Quoted and the second Key make 3. Comments, the line without an equals sign and "=no key"
  // are not counted, nor is anything under the repeated section.
  EXPECT_EQ(ini.KeyCount("Main"), 3u);  // key lines, the repeated one included
}

TEST(ProfileFile, AcceptsEveryLineEnding) {
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    // A bracket opens a section only as the first non-blank character of a line, so those inside
    // the values of x and z stay text. The last line has no ending and must still be read.
    const std::string text = std::string("[A]") + eol + "x=1 [not a section]" + eol + eol + "y=2" + eol + " \t[B]" + eol +
                             "z=[3]" + eol + "[C" + eol + "w=4";
    const auto ini = TProfileFile::FromText(text);
    EXPECT_EQ(ini.ReadString("A", "x", ""), "1 [not a section]");
    EXPECT_EQ(ini.ReadString("A", "y", ""), "2");
    EXPECT_FALSE(ini.Find("A", "z"));
    EXPECT_EQ(ini.ReadString("B", "z", ""), "[3]");
    EXPECT_EQ(ini.ReadString("B", "w", ""), "4");  // "[C" without "]" is no section line
    EXPECT_EQ(ini.SectionCount(), 2u);
  }
}

TEST(ProfileFile, UpdatingKeepsEveryOtherLineInPlace) {
  auto ini = TProfileFile::FromText(
      "; my notes\r\n[General]\r\nOther=keep\r\nSplitterPos=1\r\n\r\n; tail comment\r\n[Mine]\r\nA=1\r\n");
  ini.WriteString("general", "SplitterPos", "300");
  // A new key goes right after the section's last key line, ahead of the blank line and the tail
  // comment, while a new section goes to the end of the text.
  ini.WriteString("General", "WindowLeft", "5");
  ini.WriteString("New", "K", "v");
  EXPECT_EQ(ini.ToText(),
            "; my notes\r\n[General]\r\nOther=keep\r\nSplitterPos=300\r\nWindowLeft=5\r\n\r\n"
            "; tail comment\r\n[Mine]\r\nA=1\r\n[New]\r\nK=v\r\n");
}

// Sections are found by name however many there are, and large sections read as
// small ones do: the first of a repeated key, names without regard to case.
TEST(ProfileFile, ManySectionsAndLargeSectionsReadAsSmallOnes) {
  std::string text;
  // A blank before the header line: such sections are not foreseen when parsing starts.
  for (int i = 0; i < 5000; ++i) text += " [S" + std::to_string(i) + "]\nK=" + std::to_string(i) + "\n";
  text += "[Big]\n";
  for (int i = 0; i < 3000; ++i) text += "Key" + std::to_string(i) + "=v" + std::to_string(i) + "\n; note\n";
  // Both lines repeat earlier names in another case: key7 must not hide Key7, and [s1] must not
  // count as a section of its own.
  text += "key7=later\n[s1]\nK=repeated\n";
  auto ini = TProfileFile::FromText(text);
  EXPECT_EQ(ini.SectionCount(), 5001u);
  for (int i = 0; i < 5000; i += 499) EXPECT_EQ(ini.ReadString("s" + std::to_string(i), "k", ""), std::to_string(i));
  EXPECT_EQ(ini.ReadString("BIG", "KEY7", ""), "v7");
  EXPECT_EQ(ini.ReadString("Big", "Key2999", ""), "v2999");
  EXPECT_FALSE(ini.Find("Big", "; note"));
  // 3000 numbered keys and the repeated key7; the notes between them do not count.
  EXPECT_EQ(ini.KeyCount("Big"), 3001u);
  ini.WriteString("Big", "Key7", "new");
  ini.WriteString("Big", "Added", "a");
  for (int i = 0; i < 300; ++i) ini.WriteString("New" + std::to_string(i), "K", std::to_string(i));
  const auto back = TProfileFile::FromText(ini.ToText());
  // The cast gives both pointers one type, which a braced list in a range-for needs, since back is
  // const and ini is not.
  for (const TProfileFile* file : {static_cast<const TProfileFile*>(&ini), &back}) {
    EXPECT_EQ(file->ReadString("Big", "Key7", ""), "new");
    EXPECT_EQ(file->ReadString("Big", "Added", ""), "a");
    EXPECT_EQ(file->ReadString("Big", "Key1000", ""), "v1000");
    EXPECT_EQ(file->ReadString("New299", "K", ""), "299");
    EXPECT_EQ(file->ReadString("S4999", "K", ""), "4999");
    // 5000 numbered sections, Big and the 300 new ones.
    EXPECT_EQ(file->SectionCount(), 5301u);
  }
  // The repeated section is not read, yet its lines survive the writing in their old place, before
  // the first new section and now with CRLF endings.
  EXPECT_NE(back.ToText().find("\r\n[s1]\r\nK=repeated\r\n[New0]"), std::string::npos);
}

TEST(ProfileFile, LineBreaksInsideAValueCannotBreakTheLayout) {
  TProfileFile ini;
  // Each break becomes one blank; written as it is, "b" would start a line of its own and the
  // value would read back as "a".
  ini.WriteString("S", "K", "a\rb\nc");
  ini.WriteString("S", "After", "1");
  const auto back = TProfileFile::FromText(ini.ToText());
  EXPECT_EQ(back.ReadString("S", "K", ""), "a b c");
  EXPECT_EQ(back.ReadString("S", "After", ""), "1");
}

TEST(ProfileFile, ReadsFilesInEveryEncodingAndSurvivesBadInput) {
  TempDir dir;
  // Cases with zero bytes give their length, because a plain literal would end at the first one.
  // The last case shows that a zero byte inside a value is dropped.
  struct Case {
    std::string bytes, value;
  } cases[] = {
      {"[S]\r\nK=caf\xE9\r\n", "caf\xC3\xA9"},
      {"\xEF\xBB\xBF[S]\r\nK=caf\xC3\xA9\r\n", "caf\xC3\xA9"},
      {std::string("\xFF\xFE[\0S\0]\0\n\0K\0=\0\xE9\0", 16), "\xC3\xA9"},
      {std::string("[S]\nK=a\0b\n", 11), "ab"},
  };
  for (const auto& c : cases) {
    WriteAll(dir.File("f.ini"), c.bytes);
    EXPECT_EQ(TProfileFile::FromFile(dir.File("f.ini")).ReadString("S", "K", ""), c.value);
  }
  // A missing file and a folder both read as an empty profile instead of throwing.
  EXPECT_EQ(TProfileFile::FromFile(dir.File("missing.ini")).SectionCount(), 0u);
  EXPECT_EQ(TProfileFile::FromFile(dir.Path()).SectionCount(), 0u);
  // One line of ten million characters with no line ending must come back uncut.
  WriteAll(dir.File("long.ini"), "[S]\nK=" + std::string(10'000'000, 'x'));
  EXPECT_EQ(TProfileFile::FromFile(dir.File("long.ini")).ReadString("S", "K", "").size(), 10'000'000u);
}

}  // namespace
