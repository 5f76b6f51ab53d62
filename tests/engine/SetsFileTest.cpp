#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#ifdef __linux__
#include <sched.h>
#endif

#include "platform/Parallel.h"
#include "platform/SafeFile.h"
#include "tests/TempDir.h"
#include "tests/engine/Fixtures.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Holds the letters A and B, so that a lower-case copy differs from it; the digits of G2 would not
// change.
const std::string G1 = "{1111111A-1111-4111-8111-11111111111B}";
const std::string G2 = "{22222222-2222-4222-8222-222222222222}";

class SetsFile : public testing::Test {
 protected:
  // The reference is good until the next Load, which destroys the document behind it. The state
  // returned by LoadFromFile is dropped here, so a test that needs it loads once more.
  TFileContainer& Load(const std::string& text) {
    WriteAll(Path(), text);
    Doc = std::make_unique<TFileContainer>();
    Doc->FileName = Path();
    Doc->LoadFromFile();
    return *Doc;
  }
  std::unique_ptr<TFileContainer> Doc;
  std::string Path() const { return Dir.File("doc.sets"); }
  TempDir Dir;
};

// The layout the program writes, byte for byte.
const std::string kExample =
    "[General]\r\nProgramPath=\r\nSetsCount=2\r\nUserSetsCount=1\r\nPresetsCount=1\r\n"
    "[Set1]\r\nName=First set\r\nGUID=" + G1 + "\r\nParameters=first line<crlf>second line\r\n"
    "Comments=\r\nQuickSwapID=0\r\nUseInPresetDefaultName=1\r\n"
    "[Set2]\r\nName=Second set\r\nGUID=" + G2 + "\r\nParameters=switches of the second set\r\n"
    "Comments=a comment\r\nQuickSwapID=2\r\nUseInPresetDefaultName=0\r\n"
    "[UserSets]\r\nSet1=" + G2 + "\r\n"
    "[Preset1]\r\nName=Both sets\r\nSetsCount=2\r\nSet1=" + G1 + "\r\nSet2=" + G2 + "\r\n";

TEST_F(SetsFile, LoadsAndWritesTheLayoutByteForByte) {
  TFileContainer& c = Load(kExample);
  ASSERT_EQ(c.SetCount(), 2);
  // The file keeps a value on one line: <crlf> there is a line break in memory.
  EXPECT_EQ(c.GetSet(0)->Parameters, "first line\r\nsecond line");
  EXPECT_EQ(c.GetSet(1)->QuickSwapID, 2);
  EXPECT_FALSE(c.GetSet(1)->UseInPresetDefaultName);
  // Entries of [UserSets] are numbered by their place in the selection, not by catalogue place:
  // its Set1 holds G2, the GUID of the second set.
  EXPECT_EQ(SelectionNames(c), "Second set");
  EXPECT_EQ(PresetNames(c, 0), "First set,Second set");
  c.SaveToFile();
  EXPECT_EQ(ReadAll(Path()), kExample);
  // The backup is the file as it was before the save, here the same bytes that Load wrote.
  EXPECT_EQ(ReadAll(Path() + ".bak"), kExample);
  c.LoadFromFile();
  c.SaveToFile();
  EXPECT_EQ(ReadAll(Path()), kExample);
}

// A large catalogue is written in pieces as its text is made: the file must hold
// exactly the whole text, whether written anew or in place (a file with two names).
TEST_F(SetsFile, ASaveOfManyPiecesWritesExactlyTheWholeText) {
  TFileContainer c;
  c.FileName = Path();
  for (int i = 0; i < 3000; ++i)
    AddNamedSet(c, "set " + std::to_string(i), i % 5, std::string(300, 'a' + i % 26) + "\r\n-next line")->Comments =
        i % 7 ? "" : "note\rlone";
  for (int i = 0; i < 100; ++i) c.AddUserSet(c.GetSet(i * 7));
  for (int p = 0; p < 200; ++p)
    for (int j = 0; j < 10; ++j) c.GetPreset(c.AddPreset("p" + std::to_string(p)))->Sets.Add(c.GetSet(p + j));
  const std::string text = c.SaveToText();
  ASSERT_GT(text.size(), size_t{3} << 20);
  c.SaveToFile();
  EXPECT_TRUE(ReadAll(Path()) == text);
#ifndef _WIN32  // there a file's other names are not looked for
  const std::string other = Dir.File("other name.sets");
  std::filesystem::create_hard_link(Path(), other);
  c.GetSet(0)->Name = "r";  // shorter: the file in place must end where the text does
  const std::string renamed = c.SaveToText();
  EXPECT_TRUE(c.SaveToFile().WroteInPlace);
  EXPECT_TRUE(ReadAll(other) == renamed);
  EXPECT_TRUE(ReadAll(Path() + ".bak") == text);
#endif
}

#ifdef __linux__
// 3,000 sets in more than a megabyte: a file that loading may read on several threads.
void SaveLargeFile(TFileContainer& c, const std::string& path) {
  c.FileName = path;
  for (int i = 0; i < 3000; ++i) AddNamedSet(c, "set " + std::to_string(i), i % 3, std::string(400, 'p'));
  c.SaveToFile();
  ASSERT_GT(std::filesystem::file_size(path), uintmax_t{1} << 20);
}

// On one or two processors a large file's look at its bytes comes before the
// reading, not alongside it: the same documents, and the same refusal of binary data.
TEST_F(SetsFile, ALargeFileLoadsAlikeOnOneProcessorAndOnMany) {
  TFileContainer c;
  SaveLargeFile(c, Path());
  const std::string text = ReadAll(Path());
  const std::string binary = Dir.File("binary.sets");
  {
    std::string bytes = text;
    bytes[bytes.size() / 2] = '\0';
    std::ofstream(binary, std::ios::binary) << bytes;
  }
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&one) == 0; ++cpu)
    if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &one);
  for (const cpu_set_t* processors : {&all, &one}) {
    ASSERT_EQ(sched_setaffinity(0, sizeof *processors, processors), 0);
    TFileContainer loaded;
    loaded.FileName = Path();
    const TSetsFileState state = loaded.LoadFromFile();
    EXPECT_EQ(state.Kind, TSetsFileState::Good);
    EXPECT_EQ(loaded.SetCount(), 3000);
    EXPECT_EQ(state.Loaded, c.Digest());
    loaded.FileName = binary;
    EXPECT_EQ(loaded.LoadFromFile().Kind, TSetsFileState::NotSetsFile);
  }
  sched_setaffinity(0, sizeof all, &all);
}

// A large file is read where it is mapped; its mapping goes once it has been read,
// aside, perhaps a moment after the load returns.
TEST_F(SetsFile, ALargeFileReadInPlaceIsUnmappedOnceRead) {
  TFileContainer c;
  SaveLargeFile(c, Path());
  // More loads than files can be mapped at once.
  for (int i = 0; i < 12; ++i) {
    TFileContainer again;
    again.FileName = Path();
    again.LoadFromFile();
    ASSERT_EQ(again.SetCount(), 3000);
  }
  auto mapped = [&] {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
      if (line.ends_with(" " + Path())) return true;
    return false;
  };
  AwaitWorkAside();
  EXPECT_FALSE(mapped());
}
#endif

TEST_F(SetsFile, MissingEmptyAndUnreadableFilesLoadAsAnEmptyDocument) {
  // The length is passed because the text starts with a zero byte, where a plain C string would
  // end and repeat the empty case.
  for (const std::string& text : {std::string(), std::string("\x00\xFF\xFE garbage \x01\x02", 12)}) {
    TFileContainer& c = Load(text);
    EXPECT_EQ(c.SetCount() + c.UserSetCount() + c.PresetCount(), 0);
    EXPECT_EQ(c.ProgramPath, "");
  }
  TFileContainer c;
  c.FileName = Dir.File("none.sets");
  // Old content goes in first, to show that loading clears the document even when there is no file
  // to read.
  AddNamedSet(c, "old");
  c.ProgramPath = "x";
  c.LoadFromFile();
  EXPECT_EQ(c.SetCount(), 0);
  EXPECT_EQ(c.ProgramPath, "");
  c.FileName = Dir.Path();  // a folder
  c.LoadFromFile();
  EXPECT_EQ(c.SetCount(), 0);
}

TEST_F(SetsFile, MissingKeysTakeTheirDefaults) {
  TFileContainer& c = Load(
      "[general]\nprogrampath= \t/opt/tool \t\nsetscount=3\nuserSetsCount=2\nPresetsCount=2\n"
      "[SET1]\nQuickSwapID=0x10\nUseInPresetDefaultName=false\n"
      "[UserSets]\nSet1=" + G1 + "\n"
      "[Preset2]\nSetsCount=1\n");
  EXPECT_EQ(c.ProgramPath, "/opt/tool");
  // The sections the file lacks ([Set2], [Set3], [Preset1]) make no sets or presets
  // that would pass for the user's.
  ASSERT_EQ(c.SetCount(), 1);
  EXPECT_EQ(c.GetSet(0)->Name, "Name 0");
  EXPECT_EQ(c.GetSet(0)->QuickSwapID, 16);
  EXPECT_TRUE(c.GetSet(0)->UseInPresetDefaultName);
  EXPECT_EQ(c.GetSet(0)->Parameters, "");
  EXPECT_EQ(c.GetSet(0)->GUID.size(), 38u);
  EXPECT_EQ(c.UserSetCount(), 0);  // no set carries G1, and no set has an empty GUID
  ASSERT_EQ(c.PresetCount(), 1);
  EXPECT_EQ(c.GetPreset(0)->Name, "Preset 2");
}

// One text is tried for both keys. Blanks and tabs around a number are dropped, and $ or 0x marks
// hexadecimal: $1F is 16 + 15 = 31. Text that is not one whole integer, such as "1 2", gives the
// defaults 0 and true; otherwise a flag is true for a value other than 0.
TEST_F(SetsFile, IntegerAndBooleanForms) {
  struct Case {
    const char* value;
    int32_t group;
    bool flag;
  } cases[] = {{"2", 2, true}, {"-1", -1, true}, {"0", 0, false}, {"$1F", 31, true},
               {"0X1f", 31, true}, {"", 0, true}, {"false", 0, true}, {"7 ", 7, true},
               {" \t-3\t", -3, true}, {"\t0 ", 0, false}, {"1 2", 0, true}};
  for (const auto& k : cases) {
    TFileContainer& c = Load(std::string("[General]\nSetsCount=1\n[Set1]\nQuickSwapID=") + k.value +
                            "\nUseInPresetDefaultName=" + k.value + "\n");
    EXPECT_EQ(c.GetSet(0)->QuickSwapID, k.group) << k.value;
    EXPECT_EQ(c.GetSet(0)->UseInPresetDefaultName, k.flag) << k.value;
  }
}

// Of the four selection entries, the lower-case one and {nope} match no set and are dropped, while
// Set2 and Set4 both find "one". The preset looks up as many keys as its SetsCount of 3, so Set2
// is found and Set9 lies out of reach.
TEST_F(SetsFile, ReferencesGoByExactGuidAndAreRenumberedOnSave) {
  std::string lower = G1;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
  TFileContainer& c = Load(
      "[General]\nSetsCount=2\nUserSetsCount=4\nPresetsCount=1\n"
      "[Set1]\nName=one\nGUID=" + G1 + "\n[Set2]\nName=two\nGUID=" + G1 + "\n"
      "[UserSets]\nSet1=" + lower + "\nSet2=" + G1 + "\nSet3={nope}\nSet4=" + G1 + "\n"
      "[Preset1]\nSetsCount=3\nSet2=" + G1 + "\nSet9=" + G1 + "\n");
  EXPECT_EQ(SelectionNames(c), "one,one");  // the first set with the GUID, twice
  EXPECT_EQ(PresetNames(c, 0), "one");
  c.SaveToFile();
  const std::string text = ReadAll(Path());
  // The match runs up to the next header, so it also proves that no dropped reference was written
  // and that the numbers close up to 1 and 2.
  EXPECT_NE(text.find("[UserSets]\r\nSet1=" + G1 + "\r\nSet2=" + G1 + "\r\n[Preset1]"), std::string::npos);
  EXPECT_NE(text.find("SetsCount=1\r\nSet1=" + G1 + "\r\n"), std::string::npos);
  // Both selection entries go with the deleted set; the other set with the same GUID does not take
  // them over.
  c.DeleteSet(0);
  EXPECT_EQ(c.UserSetCount(), 0);
}

// A missing key reads as an empty string, which equals the GUID of this set. A GUID key that is
// present but empty stays empty, whereas a missing one gets a new GUID.
TEST_F(SetsFile, AMissingReferenceKeyFindsASetWithAnEmptyGuid) {
  TFileContainer& c = Load(
      "[General]\nSetsCount=1\nUserSetsCount=2\n[Set1]\nName=blank\nGUID=\n[UserSets]\n");
  EXPECT_EQ(SelectionNames(c), "blank,blank");
}

TEST_F(SetsFile, LineBreaksAndMarkersSurviveSaveAndLoad) {
  TFileContainer c;
  c.FileName = Path();
  auto* s = AddNamedSet(c, "s", 0, "typed <crlf> marker");
  // A lone LF, a lone CR and a CR LF pair each come back as one CR LF, so the pair must not turn
  // into two breaks.
  s->Comments = "lone\nLF and lone\rCR\r\nand a pair";
  c.SaveToFile();
  c.LoadFromFile();
  EXPECT_EQ(c.GetSet(0)->Parameters, "typed \r\n marker");
  EXPECT_EQ(c.GetSet(0)->Comments, "lone\r\nLF and lone\r\nCR\r\nand a pair");
  EXPECT_EQ(c.GetSet(0)->Name, "s");  // the file's layout held
}

TEST_F(SetsFile, HandEditedOrderSurvivesUntilTheCatalogueIsSorted) {
  TFileContainer& c = Load("[General]\nSetsCount=2\n[Set1]\nName=zeta\n[Set2]\nName=alpha\n");
  c.SaveToFile();
  c.LoadFromFile();
  EXPECT_EQ(c.GetSet(0)->Name, "zeta");
  // Adding a set sorts the catalogue by name, so zeta, alpha becomes alpha, mid, zeta; loading and
  // saving alone left the order as it was.
  AddNamedSet(c, "mid");
  c.SaveToFile();
  EXPECT_NE(ReadAll(Path()).find("[Set1]\r\nName=alpha"), std::string::npos);
  // The brackets matter: the key UserSetsCount is still written for an empty selection, though its
  // section is not.
  EXPECT_EQ(ReadAll(Path()).find("[UserSets]"), std::string::npos);
  EXPECT_NE(ReadAll(Path()).find("UserSetsCount=0"), std::string::npos);
}

TEST_F(SetsFile, AccentedNamesInEveryEncoding) {
  const std::string utf8 = "caf\xC3\xA9";
  // In turn: a byte that is not valid UTF-8, UTF-8 with a byte-order mark, and UTF-8 without one.
  // The last also ends its lines with a lone CR.
  const std::string cases[] = {
      "[General]\r\nSetsCount=1\r\n[Set1]\r\nName=caf\xE9\r\n",
      "\xEF\xBB\xBF[General]\r\nSetsCount=1\r\n[Set1]\r\nName=" + utf8 + "\r\n",
#ifndef _WIN32  // there a file without a byte-order mark is in the ANSI code page
      "[General]\rSetsCount=1\r[Set1]\rName=" + utf8 + "\r",
#endif
  };
  for (const auto& text : cases) {
    TFileContainer& c = Load(text);
    ASSERT_EQ(c.SetCount(), 1);
    EXPECT_EQ(c.GetSet(0)->Name, utf8);
  }
}

// Counts in a damaged file are bounded by the sections that could hold their
// entries (plus a slack of 16), so loading stays quick whatever they say.
TEST_F(SetsFile, HugeCountsStayBounded) {
  TFileContainer& c = Load(
      "[General]\nSetsCount=2000000000\nUserSetsCount=2000000000\nPresetsCount=2000000000\n"
      "[Set1]\nName=x\nGUID=\n[UserSets]\nSet1=\n[Preset1]\nSetsCount=2000000000\n[Other]\n[Set01]\n[]\n");
  // Sections that are not there make nothing; missing reference keys read as empty
  // and find the set with the empty GUID, up to the bound.
  EXPECT_EQ(c.SetCount(), 1);
  EXPECT_EQ(c.UserSetCount(), 1 + 16);
  EXPECT_EQ(c.PresetCount(), 1);
  EXPECT_EQ(c.GetPreset(0)->Sets.Count(), 1 + 16);
}

// A file of nothing but nameless sections cannot make loading invent sets.
TEST_F(SetsFile, AFileOfEmptySectionsWithHugeCountsLoadsNextToNothing) {
  std::string text = "[General]\nSetsCount=2000000000\nPresetsCount=2000000000\n";
  for (int i = 0; i < 300000; ++i) text += "[]\n";
  TFileContainer& c = Load(text);
  EXPECT_EQ(c.SetCount(), 0);
  EXPECT_EQ(c.PresetCount(), 0);
  c.SaveToFile();
  EXPECT_LT(ReadAll(Path()).size(), 5000u);
}

// What loading finds is reported, with the document loaded as far as it goes.
TEST_F(SetsFile, LoadingSaysWhatIsWrongWithTheFile) {
  const std::string truncated = kExample.substr(0, kExample.find("[Set2]") + 10);
  struct Case {
    std::string name, bytes;
    TSetsFileState::TKind kind;
    std::string problem;
    int sets;
  } cases[] = {
      {"good", kExample, TSetsFileState::Good, "", 2},
      {"empty", "", TSetsFileState::Damaged, "is empty", 0},
      {"binary", std::string("\x7F" "ELF\x02\x01\x01\0\0\0[General]\n", 19), TSetsFileState::NotSetsFile, "binary", 0},
      {"no General", "[Set1]\nName=x\n", TSetsFileState::NotSetsFile, "[General]", 0},
      {"text", "Dear diary,\nthe weather was fine.\n", TSetsFileState::NotSetsFile, "[General]", 0},
      {"truncated", truncated, TSetsFileState::Damaged, "the file ends inside set 2, so 1 of its 2 sets could be read", 1},
      {"cut before a set", "[General]\nSetsCount=3\n[Set1]\nName=a\n", TSetsFileState::Damaged,
       "the file ends before set 2, so 1 of its 3 sets could be read", 1},
      {"cut before a preset", "[General]\nSetsCount=1\nPresetsCount=4\n[Set1]\nName=a\n[Preset1]\nName=p\n",
       TSetsFileState::Damaged, "the file ends before preset 2, so 1 of its 4 presets could be read", 1},
      {"lost a set", "[General]\nSetsCount=3\n[Set1]\nName=a\n[Set3]\nName=c\n", TSetsFileState::Damaged,
       "set 2 of 3 is missing, so 2 of the 3 sets could be read", 2},
      {"blanks around counts", "[General]\nSetsCount = 2 \n[Set1]\nName=a\n[Set2]\nName=b\tc \n",
       TSetsFileState::Good, "", 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    WriteAll(Path(), k.bytes);
    TFileContainer c;
    c.FileName = Path();
    const TSetsFileState state = c.LoadFromFile();
    EXPECT_EQ(state.Kind, k.kind);
    EXPECT_NE(state.Problem.find(k.problem), std::string::npos) << state.Problem;
    EXPECT_EQ(state.HasProblem(), !k.problem.empty());
    EXPECT_EQ(c.SetCount(), k.sets);
    EXPECT_TRUE(state.Stamp.Exists);
    EXPECT_EQ(state.Loaded, c.Digest());
  }
  TFileContainer c;
  c.FileName = Path();
  EXPECT_EQ(c.LoadFromFile().Stamp, StampOf(Path()));
  EXPECT_EQ(c.GetSet(1)->Name, "b\tc ");  // text keeps every character
  c.FileName = Dir.File("none.sets");
  const TSetsFileState missing = c.LoadFromFile();
  EXPECT_EQ(missing.Kind, TSetsFileState::Missing);
  EXPECT_EQ(missing.Loaded, c.Digest());
  c.FileName = Dir.Path();
  const TSetsFileState folder = c.LoadFromFile();
  EXPECT_EQ(folder.Kind, TSetsFileState::Unreadable);
  EXPECT_NE(folder.Problem.find("cannot be read"), std::string::npos);
  EXPECT_EQ(folder.Loaded, c.Digest());
}

// A catalogue of many runs of sets and presets, read where it lies and, with a byte
// order mark, read as a whole: the digest made while loading is the document's.
TEST_F(SetsFile, LoadingALargeFileGivesTheDigestOfWhatWasSaved) {
  TFileContainer saved;
  saved.FileName = Path();
  for (int i = 0; i < 2500; ++i) {
    TParameterSet* set = AddNamedSet(saved, "Set " + std::to_string(i), i % 5, "-n" + std::to_string(i));
    set->Comments = "line\r\nnext";
  }
  for (int i = 0; i < 40; ++i) saved.AddUserSet(saved.GetSet(i * 61));
  for (int p = 0; p < 300; ++p) {
    TBasicParameterSetList& refs = saved.GetPreset(saved.AddPreset("Preset " + std::to_string(p)))->Sets;
    refs.Clear();
    for (int j = 0; j < 7; ++j) refs.Add(saved.GetSet((p * 37 + j * 101) % 2500));
  }
  saved.SaveToFile();
  const std::string text = ReadAll(Path());
  for (const std::string& bytes : {text, "\xEF\xBB\xBF" + text}) {
    WriteAll(Path(), bytes);
    TFileContainer c;
    c.FileName = Path();
    const TSetsFileState state = c.LoadFromFile();
    ASSERT_EQ(state.Kind, TSetsFileState::Good);
    ASSERT_EQ(c.SetCount(), 2500);
    EXPECT_EQ(state.Loaded, c.Digest());
    EXPECT_EQ(state.Loaded, saved.Digest());
    c.GetPreset(299)->Name = "changed";
    EXPECT_NE(state.Loaded, c.Digest());
  }
}

TEST_F(SetsFile, Utf16BigEndianAndOneBadByteKeepEveryOtherCharacter) {
  std::string be = "\xFE\xFF";
  // In big-endian UTF-16 an ASCII character is a zero byte followed by the character.
  for (char ch : std::string("[General]\r\nSetsCount=1\r\n[Set1]\r\nName=Caf")) be += std::string(1, '\0') + ch;
  be += std::string("\0\xE9\0\r\0\n", 6);
  TFileContainer& c = Load(be);
  EXPECT_EQ(c.LoadFromFile().Kind, TSetsFileState::Good);
  ASSERT_EQ(c.SetCount(), 1);
  EXPECT_EQ(c.GetSet(0)->Name, "Caf\xC3\xA9");

#ifndef _WIN32  // there a file without a byte-order mark is in the ANSI code page
  // The valid UTF-8 name must stay whole although the byte EF in the other name is not valid; that
  // byte alone is read as one character, U+00EF.
  TFileContainer& d = Load("[General]\r\nSetsCount=2\r\n[Set1]\r\nName=Caf\xC3\xA9\r\n[Set2]\r\nName=na\xEFve\r\n");
  ASSERT_EQ(d.SetCount(), 2);
  EXPECT_EQ(d.GetSet(0)->Name, "Caf\xC3\xA9");
  EXPECT_EQ(d.GetSet(1)->Name, "na\xC3\xAFve");
  d.SaveToFile();
  d.LoadFromFile();
  EXPECT_EQ(d.GetSet(0)->Name, "Caf\xC3\xA9");
#endif
}

TEST_F(SetsFile, AFailedSaveRaisesTheErrorAndKeepsTheFile) {
  WriteAll(Path(), kExample);
  TFileContainer c;
  c.FileName = Dir.File("no-such-folder/doc.sets");
  try {
    c.SaveToFile();
    FAIL();
  } catch (const EWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + c.FileName);
  }
  // A folder as the target must make the save fail, and must not be replaced by a file.
  c.FileName = Dir.Path();
  EXPECT_THROW(c.SaveToFile(), EWriteError);
  EXPECT_TRUE(std::filesystem::is_directory(Dir.Path()));
}

}  // namespace
