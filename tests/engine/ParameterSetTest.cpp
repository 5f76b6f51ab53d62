/*
 * Checks the parts beneath the container: a single parameter set, the helpers for line breaks and
 * name order, and the two kinds of set list. The advanced list takes sets over as unique_ptr and
 * frees them, while the basic list holds plain pointers to sets owned elsewhere, so a reference
 * list must not outlive the sets it is used to reach. The tests also fix which calls ignore a bad
 * index and which raise EListError.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/Engine.h"

using namespace corvane;

namespace {

std::unique_ptr<TParameterSet> MakeSet(const std::string& name, int32_t group = 0) {
  auto set = std::make_unique<TParameterSet>();
  set->Name = name;
  set->QuickSwapID = group;
  return set;
}

TEST(ParameterSet, StartsWithDefaultsAndAFreshVersion4Guid) {
  std::set<std::string> seen;
  // A version 4 GUID has 4 as the first digit of its third group and 8, 9, A or B as the first of
  // its fourth; braces and upper case are required as well.
  const std::regex form("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
  for (int i = 0; i < 1000; ++i) {
    TParameterSet set;
    ASSERT_TRUE(std::regex_match(set.GUID, form)) << set.GUID;
    seen.insert(set.GUID);
    if (i == 0) {
      EXPECT_EQ(set.QuickSwapID, 0);
      EXPECT_TRUE(set.UseInPresetDefaultName);
      EXPECT_TRUE(set.Name.empty() && set.Parameters.empty() && set.Comments.empty());
    }
  }
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(ParameterSet, AssignCopiesEverythingButTheGuid) {
  TParameterSet source, target;
  source.Name = "n";
  source.QuickSwapID = 4;
  source.Parameters = "p";
  source.Comments = "c";
  source.UseInPresetDefaultName = false;
  const std::string guid = target.GUID;
  target.Assign(source);
  EXPECT_EQ(target.GUID, guid);
  EXPECT_EQ(target.Name, "n");
  EXPECT_EQ(target.QuickSwapID, 4);
  EXPECT_EQ(target.Parameters, "p");
  EXPECT_EQ(target.Comments, "c");
  EXPECT_FALSE(target.UseInPresetDefaultName);
}

TEST(LineBreaks, ReplaceOnlyExactCrLfPairsAndExactMarkers) {
  EXPECT_EQ(EncodeLineBreaks("a\r\n\r\nb"), "a<crlf><crlf>b");
  EXPECT_EQ(DecodeLineBreaks("a<crlf><crlf>b"), "a\r\n\r\nb");
  // A lone LF or CR is no line break to these functions and passes through unchanged.
  EXPECT_EQ(EncodeLineBreaks("a\nb\rc"), "a\nb\rc");
  EXPECT_EQ(DecodeLineBreaks("<CRLF>"), "<CRLF>");
  EXPECT_EQ(LineBreaksToSpaces("-a\r\n-b"), "-a -b");
  EXPECT_EQ(LineBreaksToSpaces("-a\n-b"), "-a\n-b");
}

TEST(CompareNames, OrdersByUtf16UnitsFoldingOnlyAsciiLetters) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"abc", "ABC", 0},
      {"ab", "abc", -1},
      {"", "a", -1},
      {"z", "_x", -1},              // "_" (0x5F) sorts after every ASCII letter
      {"Z", "[", -1},
      {"\xC3\xA9", "\xC3\x89", 1},  // é and É are not folded
      {"\xC3\xA9", "f", 1},         // non-ASCII after ASCII
      // U+FFFD is above the surrogate U+D83D that starts U+1F600 in UTF-16 order,
      // though it is below it in code-point order.
      {"\xEF\xBF\xBD", "\xF0\x9F\x98\x80", 1},
  };
  for (const auto& c : cases) {
    const int got = CompareNames(c.a, c.b);
    // Only the sign of the result is compared, as its size carries no promise.
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    // Swapping the arguments must flip the sign, or sorting with this comparison would have no
    // defined order.
    EXPECT_EQ((CompareNames(c.b, c.a) > 0) - (CompareNames(c.b, c.a) < 0), -c.sign);
  }
}

TEST(SetLists, IndexRulesAndLookups) {
  TAdvancedParameterSetList all;
  EXPECT_FALSE(all.IsValidIndex(0));
  all.Add(MakeSet("b", 3));
  all.Add(MakeSet("d", 3));
  EXPECT_FALSE(all.IsValidIndex(-1));
  EXPECT_FALSE(all.IsValidIndex(2));
  // Two sets share group 3, and the first position is the answer.
  EXPECT_EQ(all.IndexOfQuickSwapID(3), 0);
  // The list holds b and d in order, so c goes between them at 1.
  EXPECT_EQ(all.AddSorted(MakeSet("c")), 1);

  const std::string guid = all.GetItem(0)->GUID;
  std::string lower = guid;
  for (char& c : lower) c = static_cast<char>(std::tolower(c));
  EXPECT_EQ(all.FindByGUID(guid), all.GetItem(0));
  // GUIDs are compared exactly, so the lower-case form of an existing one is not found.
  EXPECT_EQ(all.FindByGUID(lower), nullptr);
  EXPECT_EQ(all.IndexOfGUID(lower), -1);

  // Removing at -1 or one past the end does nothing, so the three sets remain.
  all.RemoveAt(-1);
  all.DeleteAt(all.Count());
  EXPECT_EQ(all.Count(), 3);
}

TEST(SetLists, UntestedIndexesRaiseTheListError) {
  TAdvancedParameterSetList all;
  all.Add(MakeSet("a"));
  TBasicParameterSetList refs;
  refs.Add(all.GetItem(0));
  // The text is checked as well as the type, which EXPECT_THROW alone can't do.
  try {
    all.GetItem(5);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (5)");
  }
  EXPECT_THROW(refs.ReplaceAt(-1, all.GetItem(0)), EListError);
  EXPECT_THROW(refs.Move(0, 1), EListError);
  // A move onto the same position is accepted before any range check, so even 7 in a list of one
  // passes.
  EXPECT_NO_THROW(refs.Move(7, 7));
}

TEST(SetLists, MoveShiftsTheEntriesBetween) {
  TAdvancedParameterSetList all;
  for (const char* n : {"a", "b", "c", "d"}) all.Add(MakeSet(n));
  // Moving a to position 2 shifts b and c down by one and leaves d alone.
  all.Move(0, 2);
  std::string order;
  for (int i = 0; i < all.Count(); ++i) order += all.GetItem(i)->Name;
  EXPECT_EQ(order, "bcad");
}

// Run under the sanitizers: a set freed by the reference list would be a
// use-after-free below, and one not freed by the catalogue a leak.
TEST(SetLists, EachListFreesExactlyWhatItOwns) {
  auto all = std::make_unique<TAdvancedParameterSetList>();
  all->Add(MakeSet("a"));
  all->Add(MakeSet("b"));
  {
    // The inner block ends the reference list while the catalogue lives on, so both Clear and the
    // destructor get the chance to free a set wrongly.
    TBasicParameterSetList refs;
    refs.Add(all->GetItem(0));
    refs.Add(all->GetItem(1));
    refs.Clear();
    refs.Add(all->GetItem(1));
  }
  EXPECT_EQ(all->GetItem(0)->Name + all->GetItem(1)->Name, "ab");
  all->DeleteAt(0);
  EXPECT_EQ(all->GetItem(0)->Name, "b");
  all.reset();
}

}  // namespace
