#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "tests/TempDir.h"
#include "tests/engine/Fixtures.h"

using namespace corvane;
using namespace corvane::test;

namespace {

TEST(QuickSwap, ReplacesTheFirstSetOfTheSameGroupOnly) {
  TFileContainer c;
  auto* a = AddNamedSet(c, "A", 3);
  auto* b = AddNamedSet(c, "B", 3);
  auto* none = AddNamedSet(c, "N", 0);
  auto* neg = AddNamedSet(c, "M", -1);
  // AddUserSet returns the position the set now has in the selection. Groups 0 and -1 take no part
  // in swapping, so N and M are appended at 1 and 2.
  EXPECT_EQ(c.AddUserSet(a), 0);
  EXPECT_EQ(c.AddUserSet(none), 1);
  EXPECT_EQ(c.AddUserSet(neg), 2);
  EXPECT_EQ(c.AddUserSet(b), 0);  // B takes A's place
  EXPECT_EQ(SelectionNames(c), "B,N,M");
  EXPECT_EQ(c.IndexOfSet(a->GUID), 0);  // A is still in the catalogue
  EXPECT_EQ(c.AddUserSet(none), 1);     // already selected: nothing changes
  EXPECT_EQ(SelectionNames(c), "B,N,M");
}

TEST(QuickSwap, AnAlreadySelectedSetIsFoundEvenWhenItsGroupHasAnotherMember) {
  TFileContainer c;
  auto* a = AddNamedSet(c, "A", 3);
  auto* b = AddNamedSet(c, "B", 3);
  auto* d = AddNamedSet(c, "D", 3);
  c.AddUserSet(a);
  // Taking B out of the group for a moment makes it append at 1; with group 3 it would have
  // replaced A at 0.
  b->QuickSwapID = 0;
  c.AddUserSet(b);
  b->QuickSwapID = 3;  // edited in place: two sets of group 3 side by side
  // The search for the set itself has to come before the search for its group. The other way
  // round, B would replace A at 0 and then be selected twice.
  EXPECT_EQ(c.AddUserSet(b), 1);
  EXPECT_EQ(c.AddUserSet(d), 0);  // replaces the first of the two only
  EXPECT_EQ(SelectionNames(c), "D,B");
}

TEST(Presets, LoadAppliesTheQuickSwapRuleAndAnInvalidIndexChangesNothing) {
  TFileContainer c;
  auto* a = AddNamedSet(c, "A", 1);
  auto* b = AddNamedSet(c, "B", 0);
  auto* cc = AddNamedSet(c, "C", 1);
  c.AddUserSet(a);
  c.AddUserSet(b);
  c.AddUserSet(b);
  EXPECT_EQ(c.AddPreset("p"), 0);
  c.UpdatePreset(0);
  c.ClearUserSets();
  c.AddUserSet(b);
  c.AddUserSet(a);
  c.RemoveUserSet(0);
  c.AddUserSet(cc);  // replaces A
  // An update replaces the preset's whole content: it held A and B, the selection is now just C,
  // and nothing of the old entries remains.
  c.UpdatePreset(0);
  EXPECT_EQ(PresetNames(c, 0), "C");

  // A preset holding A, B and C (as a loaded file can) loads as C, B.
  c.ClearUserSets();
  c.AddUserSet(b);
  c.AddPreset("abc");
  auto& sets = c.GetPreset(1)->Sets;
  // Filling the list directly bypasses the swap rule, which is how A and C, both of group 1, come
  // to stand in one preset.
  sets.Clear();
  sets.Add(a);
  sets.Add(b);
  sets.Add(cc);
  sets.Add(b);
  c.LoadPreset(1);
  // Loading empties the selection first, then adds in order: A at 0, B at 1, C takes A's place at
  // 0, and the second B is already there.
  EXPECT_EQ(SelectionNames(c), "C,B");
  // The swaps happen in the selection; the preset keeps its four entries.
  EXPECT_EQ(PresetNames(c, 1), "A,B,C,B");
  c.LoadPreset(7);
  c.LoadPreset(-1);
  EXPECT_EQ(SelectionNames(c), "C,B");
}

TEST(Presets, AddUpdateRenameDeleteAndMove) {
  TFileContainer c;
  auto* a = AddNamedSet(c, "A");
  EXPECT_EQ(c.AddPreset(" raw name "), 0);
  // The name is stored as given, with its outer spaces.
  EXPECT_EQ(c.GetPreset(0)->Name, " raw name ");
  EXPECT_EQ(c.GetPreset(0)->Sets.Count(), 0);
  c.AddUserSet(a);
  EXPECT_EQ(c.AddPreset("second"), 1);
  c.UpdatePreset(0);
  EXPECT_EQ(c.GetPreset(0)->Name, " raw name ");
  EXPECT_EQ(PresetNames(c, 0), "A");
  c.RenamePreset(0, "first");
  EXPECT_EQ(PresetNames(c, 0), "A");
  c.RenamePreset(5, "x");
  // A move returns the new position, also when nothing has to move.
  EXPECT_EQ(c.MovePreset(1, 1), 1);
  EXPECT_EQ(c.MovePreset(1, 0), 0);
  EXPECT_EQ(c.GetPreset(0)->Name, "second");
  c.DeletePreset(9);
  c.DeletePreset(0);
  ASSERT_EQ(c.PresetCount(), 1);
  EXPECT_EQ(c.GetPreset(0)->Name, "first");
  EXPECT_EQ(c.SetCount(), 1);
  // Moving and reading raise on an index out of range, whereas renaming, deleting and loading
  // ignore it.
  EXPECT_THROW(c.MovePreset(0, 1), EListError);
  EXPECT_THROW(c.GetPreset(1), EListError);
}

TEST(DeleteSet, RemovesEveryReferenceAndKeepsEmptiedPresets) {
  TFileContainer c;
  auto* a = AddNamedSet(c, "A");
  auto* b = AddNamedSet(c, "B");
  c.AddUserSet(a);
  c.AddUserSet(b);
  c.AddPreset("ab");
  c.GetPreset(0)->Sets.Add(a);  // a repeated entry
  c.ClearUserSets();
  c.AddUserSet(b);
  c.AddPreset("only b");
  c.AddUserSet(a);

  // The catalogue holds two sets, so -1 and 2 lie just outside either end.
  c.DeleteSet(-1);
  c.DeleteSet(2);
  EXPECT_EQ(c.SetCount(), 2);
  // The position follows from the name order, so it is looked up by GUID. The catalogue owned B,
  // so the pointer b must not be used after this.
  c.DeleteSet(c.IndexOfSet(b->GUID));
  EXPECT_EQ(c.SetCount(), 1);
  EXPECT_EQ(SelectionNames(c), "A");
  // The preset was A,B,A. Deleting B closes the gap, and the repeated A stays repeated.
  EXPECT_EQ(PresetNames(c, 0), "A,A");
  EXPECT_EQ(c.PresetCount(), 2);
  EXPECT_EQ(c.GetPreset(1)->Sets.Count(), 0);
}

TEST(DuplicateSet, CopiesUnderANewGuidIntoNameOrder) {
  TFileContainer c;
  auto* src = AddNamedSet(c, "Beta", 5, "-x\r\n-y", false);
  src->Comments = "note";
  AddNamedSet(c, "Beta (z)");
  AddNamedSet(c, "Alpha");
  // With three sets, 3 is one past the end: the call reports -1 and adds nothing.
  EXPECT_EQ(c.DuplicateSet(3, true), -1);
  EXPECT_EQ(c.SetCount(), 3);
  // The copy goes into the catalogue alone; the selection stays empty, as the last check confirms.
  const int i = c.DuplicateSet(c.IndexOfSet(src->GUID), true);
  EXPECT_EQ(i, 2);  // "Beta (duplicate)" sorts before "Beta (z)"
  const TParameterSet* copy = c.GetSet(i);
  EXPECT_EQ(copy->Name, "Beta (duplicate)");
  EXPECT_NE(copy->GUID, src->GUID);
  EXPECT_EQ(copy->Parameters, "-x\r\n-y");
  EXPECT_EQ(copy->Comments, "note");
  EXPECT_EQ(copy->QuickSwapID, 5);
  EXPECT_FALSE(copy->UseInPresetDefaultName);
  EXPECT_EQ(src->Name, "Beta");
  EXPECT_EQ(c.UserSetCount(), 0);
}

TEST(Composition, ParameterLineAndDefaultPresetName) {
  TFileContainer c;
  EXPECT_EQ(c.GetParameterLine(), "");
  EXPECT_EQ(c.GetDefaultPresetName(), "");
  auto* p = AddNamedSet(c, "A", 0, "-P\r\n-Q2");
  auto* empty = AddNamedSet(c, "B", 0, "", false);
  auto* q = AddNamedSet(c, "C", 0, "  -Q\n");
  c.AddUserSet(p);
  c.AddUserSet(empty);
  c.AddUserSet(q);
  // Each selected set adds its parameters, with every CR LF pair turned into a space, and then one
  // more space. That gives "-P -Q2 ", then " " for the empty set, then "  -Q\n ", where the
  // leading spaces and the lone LF survive.
  EXPECT_EQ(c.GetParameterLine(), "-P -Q2  " "  -Q\n ");
  // B is selected but not flagged for the name, so no separator is left for it either.
  EXPECT_EQ(c.GetDefaultPresetName(), "A + C");
  p->Name = "";  // an empty flagged name adds nothing while the text is empty
  EXPECT_EQ(c.GetDefaultPresetName(), "C");
  q->UseInPresetDefaultName = false;
  EXPECT_EQ(c.GetDefaultPresetName(), "");
}

TEST(Selection, MovesRemovesAndEditsInPlace) {
  TFileContainer c;
  auto* a = AddNamedSet(c, "A");
  auto* b = AddNamedSet(c, "B");
  c.AddUserSet(a);
  c.AddUserSet(b);
  c.AddPreset("p");
  EXPECT_EQ(c.MoveUserSet(1, 1), 1);
  EXPECT_EQ(c.MoveUserSet(1, 0), 0);
  EXPECT_EQ(SelectionNames(c), "B,A");
  // With two entries the target 2 is out of range and raises, while removing at 2 just below does
  // nothing.
  EXPECT_THROW(c.MoveUserSet(0, 2), EListError);
  c.RemoveUserSet(2);
  b->Name = "Zed";  // shows everywhere at once; the catalogue re-sorts only on request
  EXPECT_EQ(SelectionNames(c), "Zed,A");
  EXPECT_EQ(PresetNames(c, 0), "A,Zed");
  EXPECT_EQ(c.GetSet(1), b);
  // "0" sorts before "A", but B keeps position 1 until SortSets runs.
  b->Name = "0";
  c.SortSets();
  EXPECT_EQ(c.GetSet(0), b);
  c.RemoveUserSet(0);
  EXPECT_EQ(SelectionNames(c), "A");
  EXPECT_EQ(c.SetCount(), 2);
}

}  // namespace

namespace {

// The rules as written, one scan per step, to hold the faster forms against.
std::vector<TParameterSet*> PlainLoad(const TBasicParameterSetList& preset) {
  std::vector<TParameterSet*> selection;
  for (int i = 0; i < preset.Count(); ++i) {
    TParameterSet* set = preset.GetItem(i);
    auto same = [&](auto pred) { return std::find_if(selection.begin(), selection.end(), pred); };
    // A set already selected, judged by GUID, is skipped before its group is looked at; otherwise
    // it could replace another member and appear twice.
    if (same([&](TParameterSet* s) { return s->GUID == set->GUID; }) != selection.end()) continue;
    // This finds the first member of the group. It counts just for IDs above 0, so sets with 0 or
    // -1 are appended even when others share the number.
    auto group = same([&](TParameterSet* s) { return s->QuickSwapID == set->QuickSwapID; });
    if (set->QuickSwapID > 0 && group != selection.end())
      *group = set;
    else
      selection.push_back(set);
  }
  return selection;
}

}  // namespace

TEST(Scale, AddingInPlaceAndLoadingInOnePassKeepTheRulesExactly) {
  // The fixed seed repeats the same sequence on every run, so a failing round can be reproduced.
  std::mt19937 random(15);
  // So few names force ties, names that differ only in case, and "[" and "_", which lie between
  // the upper and lower case letters in ASCII.
  auto name = [&] { return std::string(1, "abcABC_["[random() % 8]) + std::to_string(random() % 5); };
  auto group = [&] { return static_cast<int32_t>(random() % 5) - 1; };
  TempDir dir;
  for (int round = 0; round < 20; ++round) {
    TFileContainer c;
    c.FileName = dir.File("scale.sets");
    if (round % 2 == 0) {
      // A catalogue in the file's own order, not sorted, comes first.
      TFileContainer file;
      file.FileName = c.FileName;
      // The sets go in nameless and are renamed in place afterwards, so no sorted insert puts the
      // saved catalogue in name order.
      for (int i = 0; i < 30; ++i) AddNamedSet(file, "", group());
      for (int i = 0; i < file.SetCount(); ++i) file.GetSet(i)->Name = name();
      file.SaveToFile();
      c.LoadFromFile();
    }
    for (int i = 0; i < 40; ++i) {
      // Now and then a set that carries the GUID of one already there.
      auto set = i % 9 == 8 && c.SetCount() > 0
                     ? std::make_unique<TParameterSet>(c.GetSet(static_cast<int>(random() % c.SetCount()))->GUID)
                     : std::make_unique<TParameterSet>();
      set->Name = name();
      set->QuickSwapID = group();
      // The GUID is copied now because the set is moved away in the next call.
      const std::string guid = set->GUID;
      const int at = c.AddSet(std::move(set));
      ASSERT_EQ(at, c.IndexOfSet(guid));
      // The whole order is checked after each add, so the first add to an unsorted loaded
      // catalogue must already leave it sorted.
      for (int k = 1; k < c.SetCount(); ++k) ASSERT_LE(CompareByName(*c.GetSet(k - 1), *c.GetSet(k)), 0);
    }
    for (int k = 0; k < 4; ++k) {
      TBasicParameterSetList& refs = c.GetPreset(c.AddPreset("p"))->Sets;
      // Forty random picks from one catalogue make repeated sets and several members of a group
      // likely within one preset.
      for (int j = 0; j < 40; ++j) refs.Add(c.GetSet(static_cast<int>(random() % c.SetCount())));
      c.LoadPreset(c.PresetCount() - 1);
      std::vector<TParameterSet*> got;
      for (int i = 0; i < c.UserSetCount(); ++i) got.push_back(c.GetUserSet(i));
      // The pointers are compared, not the names, since different sets can share a name here.
      EXPECT_EQ(got, PlainLoad(refs)) << "round " << round << ", preset " << k;
    }
  }
}

namespace {

struct TDigestCase {
  const char* what;
  std::function<void(TFileContainer&)> change;
  bool changes;
};

// Two documents built alike, and one of them changed: their digests differ exactly
// when their states do, and the states exactly when the case says.
void ExpectDigestsTellTheChanges(const std::function<void(TFileContainer&)>& build,
                                 const std::vector<TDigestCase>& cases) {
  for (const TDigestCase& test : cases) {
    TFileContainer base, changed;
    build(base);
    build(changed);
    // Equal by content, though every set is another object.
    ASSERT_EQ(base.Digest(), changed.Digest());
    test.change(changed);
    EXPECT_EQ(!(base.CaptureState() == changed.CaptureState()), test.changes) << test.what;
    EXPECT_EQ(!(base.Digest() == changed.Digest()), test.changes) << test.what;
  }
}

}  // namespace

// Telling whether the document changed goes by the digest; it must say what a
// comparison of whole states says, for every kind of change a command makes.
TEST(Digest, DiffersExactlyWhenTheStateDiffers) {
  auto build = [](TFileContainer& c) {
    auto* a = AddNamedSet(c, "A", 1, "-a");
    auto* b = AddNamedSet(c, "B", 0, "-b");
    a->GUID = "{A}";
    b->GUID = "{B}";
    // Long enough to go past the digest's buffer in one text.
    AddNamedSet(c, "Long", 0, std::string(700, 'x'))->GUID = "{L}";
    // Alike in every field, as in a hand-edited file: only their places tell them apart.
    AddNamedSet(c, "Twin", 0, "-t")->GUID = "{T}";
    AddNamedSet(c, "Twin", 0, "-t")->GUID = "{T}";
    c.AddUserSet(a);
    c.AddUserSet(b);
    c.GetPreset(c.AddPreset("p"))->Sets.Add(b);
  };
  ExpectDigestsTellTheChanges(build, {
      {"nothing", [](TFileContainer&) {}, false},
      {"a name", [](TFileContainer& c) { c.GetSet(0)->Name = "A2"; }, true},
      {"parameters", [](TFileContainer& c) { c.GetSet(0)->Parameters = "-a "; }, true},
      {"comments", [](TFileContainer& c) { c.GetSet(1)->Comments = "x"; }, true},
      {"text moved between fields", [](TFileContainer& c) { c.GetSet(0)->Name = "A-"; c.GetSet(0)->Parameters = "a"; }, true},
      {"quick swap group", [](TFileContainer& c) { c.GetSet(1)->QuickSwapID = 2; }, true},
      {"preset naming flag", [](TFileContainer& c) { c.GetSet(1)->UseInPresetDefaultName = false; }, true},
      {"selection order", [](TFileContainer& c) { c.MoveUserSet(0, 1); }, true},
      {"selection emptied", [](TFileContainer& c) { c.ClearUserSets(); }, true},
      {"preset name", [](TFileContainer& c) { c.RenamePreset(0, "q"); }, true},
      {"preset refers to the twin", [](TFileContainer& c) { c.GetPreset(0)->Sets.ReplaceAt(0, c.GetSet(2)); }, true},
      {"a set added", [](TFileContainer& c) { AddNamedSet(c, "C")->GUID = "{C}"; }, true},
      {"a byte deep in a long text", [](TFileContainer& c) { c.GetSet(c.IndexOfSet("{L}"))->Parameters[600] = 'y'; }, true},
      {"a change taken back", [](TFileContainer& c) { c.GetSet(0)->Name = "A2"; c.GetSet(0)->Name = "A"; }, false},
      {"the same content in new objects",
       [](TFileContainer& c) {
         const TDocumentState state = c.CaptureState();
         TFileContainer other;
         other.RestoreState(state);
         c.SwapContent(other);
       },
       false},
  });
}

// A large document is digested in runs of sets and of presets: a change in any run,
// or one that moves a set across the border of two runs, still tells.
TEST(Digest, TellsAChangeInAnyRunOfALargeDocument) {
  auto build = [](TFileContainer& c) {
    for (int i = 0; i < 2100; ++i) {
      auto set = std::make_unique<TParameterSet>("{" + std::to_string(i) + "}");
      set->Name = "Set " + std::to_string(i);
      c.AppendSet(std::move(set));
    }
    for (int p = 0; p < 300; ++p) {
      auto preset = std::make_unique<TPresetListItem>();
      preset->Name = "Preset " + std::to_string(p);
      for (int j = 0; j < 3; ++j) preset->Sets.Add(c.GetSet((p * 7 + j) % 2100));
      c.AppendPreset(std::move(preset));
    }
  };
  ExpectDigestsTellTheChanges(build, {
      {"nothing", [](TFileContainer&) {}, false},
      {"a set in the last run", [](TFileContainer& c) { c.GetSet(2099)->Comments = "x"; }, true},
      {"two sets swapped across runs", [](TFileContainer& c) { std::swap(c.GetSet(1023)->Name, c.GetSet(1024)->Name); }, true},
      {"a preset in the last run", [](TFileContainer& c) { c.RenamePreset(299, "q"); }, true},
      {"a reference in a later run",
       [](TFileContainer& c) { c.GetPreset(200)->Sets.ReplaceAt(1, c.GetSet(2000)); }, true},
      {"a set taken out", [](TFileContainer& c) { c.DeleteSet(1500); }, true},
  });
}
