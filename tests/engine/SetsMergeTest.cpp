#include <gtest/gtest.h>

#include "engine/SetsMerge.h"
#include "platform/SafeFile.h"
#include "tests/TempDir.h"
#include "tests/engine/Fixtures.h"

using namespace corvane;
using namespace corvane::test;

namespace {

std::string Names(const TFileContainer& c) {
  std::string names;
  for (int i = 0; i < c.SetCount(); ++i) names += (i ? "," : "") + c.GetSet(i)->Name;
  return names;
}
std::string PresetList(const TFileContainer& c) {
  std::string names;
  for (int i = 0; i < c.PresetCount(); ++i) names += (i ? "," : "") + c.GetPreset(i)->Name;
  return names;
}

// A catalogue of four sets (two of quick swap group 1), a selection and two presets.
struct Catalogue {
  TFileContainer Doc;
  TParameterSet *Json, *Csv, *Dates, *Loose;
  Catalogue() {
    Json = AddNamedSet(Doc, "JSON", 1, "-j");
    Csv = AddNamedSet(Doc, "CSV", 1, "-csv");
    Dates = AddNamedSet(Doc, "Dates", 0, "-AllDates\r\n-d \"%Y %m\"");
    Loose = AddNamedSet(Doc, "Loose", 0, "-G1");
    Dates->Comments = "two\r\nlines";
    Doc.ProgramPath = "/opt/exiftool";
    Doc.AddUserSet(Dates);
    Doc.AddPreset("Dates only");
    Doc.AddUserSet(Json);
    Doc.AddUserSet(Csv);             // replaces JSON by the quick swap rule
    Doc.AddPreset("Dates, CSV");
    Doc.GetPreset(1)->Sets.Add(Json);  // a preset may hold both of a group
  }
};

TExportChoice Choose(bool everything, std::vector<int> presets, std::vector<int> sets, bool selection) {
  TExportChoice choice;
  choice.Everything = everything;
  choice.Presets = std::move(presets);
  choice.Sets = std::move(sets);
  choice.IncludeSelection = selection;
  return choice;
}

std::unique_ptr<TFileContainer> ThroughFile(std::unique_ptr<TFileContainer> doc, const TempDir& dir) {
  doc->FileName = dir.File("export.sets");
  doc->SaveToFile();
  auto read = std::make_unique<TFileContainer>();
  read->FileName = doc->FileName;
  read->LoadFromFile();
  return read;
}

}  // namespace

TEST(SetsMerge, PresetParameterLineFollowsLoadingWithoutChangingTheSelection) {
  Catalogue c;
  EXPECT_EQ(c.Doc.GetPresetParameterLine(1), "-AllDates -d \"%Y %m\" -j ");
  EXPECT_EQ(SelectionNames(c.Doc), "Dates,CSV");
  EXPECT_EQ(c.Doc.GetPresetParameterLine(5), "");
  c.Doc.LoadPreset(1);
  EXPECT_EQ(c.Doc.GetParameterLine(), c.Doc.GetPresetParameterLine(1));
}

TEST(SetsMerge, ExportTakesWhatWasChosenWithGuidsAndNoToolPath) {
  Catalogue c;
  TempDir dir;
  struct Case {
    TExportChoice Choice;
    std::string Sets, Presets;
    int Selection;
  } cases[] = {
      {Choose(true, {}, {}, false), "CSV,Dates,JSON,Loose", "Dates only,Dates, CSV", 0},
      {Choose(true, {}, {}, true), "CSV,Dates,JSON,Loose", "Dates only,Dates, CSV", 2},
      {Choose(false, {0}, {}, false), "Dates", "Dates only", 0},
      {Choose(false, {1, 1, 7}, {}, false), "CSV,Dates,JSON", "Dates, CSV", 0},
      {Choose(false, {}, {3, 0, -1}, false), "CSV,Loose", "", 0},
      {Choose(false, {}, {3}, true), "CSV,Dates,Loose", "", 2},
  };
  for (const Case& k : cases) {
    auto out = ThroughFile(ExportDocument(c.Doc, k.Choice), dir);
    EXPECT_EQ(Names(*out), k.Sets);
    EXPECT_EQ(PresetList(*out), k.Presets);
    EXPECT_EQ(out->UserSetCount(), k.Selection);
    EXPECT_EQ(out->ProgramPath, "");
    for (int i = 0; i < out->SetCount(); ++i) {
      const TParameterSet& s = *out->GetSet(i);
      const TParameterSet& orig = *c.Doc.GetSet(c.Doc.IndexOfSet(s.GUID));
      EXPECT_EQ(s.Name, orig.Name);
      EXPECT_EQ(s.Parameters, orig.Parameters);
      EXPECT_EQ(s.Comments, orig.Comments);
    }
  }
  EXPECT_EQ(ReadAll(dir.File("export.sets")).find("opt/exiftool"), std::string::npos);
}

TEST(SetsMerge, ExportThenImportIntoAnEmptyDocumentGivesTheSameRunsAndReimportAddsNothing) {
  Catalogue c;
  TempDir dir;
  auto file = ThroughFile(ExportDocument(c.Doc, Choose(true, {}, {}, false)), dir);
  TFileContainer empty;
  EXPECT_FALSE(PlanImport(empty, *file).HasConflicts());
  TImportSummary s = ImportDocument(empty, *file, TConflictAnswer::Skip);
  EXPECT_EQ(s.SetsAdded, 4);
  EXPECT_EQ(s.PresetsAdded, 2);
  ASSERT_EQ(empty.PresetCount(), c.Doc.PresetCount());
  for (int p = 0; p < c.Doc.PresetCount(); ++p) {
    EXPECT_EQ(empty.GetPreset(p)->Name, c.Doc.GetPreset(p)->Name);
    EXPECT_EQ(empty.GetPresetParameterLine(p), c.Doc.GetPresetParameterLine(p));
  }
  EXPECT_EQ(empty.UserSetCount(), 0);

  // Again, and into the very document it came from: nothing to ask, nothing added.
  for (TFileContainer* target : {&empty, &c.Doc}) {
    EXPECT_FALSE(PlanImport(*target, *file).HasConflicts());
    for (TConflictAnswer answer : {TConflictAnswer::Replace, TConflictAnswer::KeepBoth, TConflictAnswer::Skip}) {
      TImportSummary again = ImportDocument(*target, *file, answer);
      EXPECT_FALSE(again.Changed());
      EXPECT_EQ(again.SetsUnchanged, 4);
      EXPECT_EQ(again.PresetsUnchanged, 2);
      EXPECT_EQ(target->SetCount(), 4);
      EXPECT_EQ(target->PresetCount(), 2);
    }
  }
}

// The target has changed JSON (same GUID), has its own "Loose" (another GUID) and a
// preset of the same name with other sets.
TEST(SetsMerge, ConflictsFollowTheOneAnswer) {
  struct Case {
    TConflictAnswer Answer;
    std::string Sets, Presets, JsonParams, PresetOfJson;
    int Added, Replaced, Skipped;
  } cases[] = {
      {TConflictAnswer::Replace, "CSV,Dates,JSON,Loose,Mine", "Dates only,Dates, CSV", "-j", "-AllDates -d \"%Y %m\" -j ", 0, 2, 0},
      {TConflictAnswer::KeepBoth, "CSV,Dates,JSON,JSON (2),Loose,Loose (2),Mine",
       "Dates only,Dates, CSV,Dates only (2)", "-json", "-AllDates -d \"%Y %m\" -j ", 2, 0, 0},
      {TConflictAnswer::Skip, "CSV,Dates,JSON,Loose,Mine", "Dates only,Dates, CSV", "-json", "-G0 ", 0, 0, 2},
  };
  for (const Case& k : cases) {
    Catalogue source;
    Catalogue target;
    // Same identities as the source, three changes made in the target.
    for (int i = 0; i < 4; ++i) target.Doc.GetSet(i)->GUID = source.Doc.GetSet(i)->GUID;
    target.Json->Parameters = "-json";
    target.Loose->GUID = NewGUIDString();
    target.Loose->Parameters = "-G0";
    target.Doc.GetPreset(0)->Sets.Clear();
    target.Doc.GetPreset(0)->Sets.Add(target.Loose);
    AddNamedSet(target.Doc, "Mine", 0, "-mine");
    const std::string looseGuid = target.Loose->GUID;

    const TImportPlan plan = PlanImport(target.Doc, source.Doc);
    EXPECT_EQ(plan.ConflictingSets, (std::vector<std::string>{"JSON", "Loose"}));
    EXPECT_EQ(plan.ConflictingPresets, (std::vector<std::string>{"Dates only"}));

    const TImportSummary s = ImportDocument(target.Doc, source.Doc, k.Answer);
    EXPECT_EQ(Names(target.Doc), k.Sets);
    EXPECT_EQ(PresetList(target.Doc), k.Presets);
    EXPECT_EQ(s.SetsAdded, k.Added);
    EXPECT_EQ(s.SetsReplaced, k.Replaced);
    EXPECT_EQ(s.SetsSkipped, k.Skipped);
    EXPECT_EQ(s.SetsUnchanged, 2);
    EXPECT_EQ(s.PresetsUnchanged, 1);
    EXPECT_EQ(target.Json->Parameters, k.JsonParams);
    // The unchanged "Dates, CSV" preset still refers to the target's own JSON.
    EXPECT_EQ(target.Doc.GetPreset(1)->Sets.GetItem(2), target.Json);
    // The imported "Dates only" runs what it ran in the source under Replace and
    // Keep Both; under Skip the target's own preset stays.
    const int imported = k.Answer == TConflictAnswer::KeepBoth ? 2 : 0;
    EXPECT_EQ(target.Doc.GetPresetParameterLine(imported),
              k.Answer == TConflictAnswer::Skip ? k.PresetOfJson : source.Doc.GetPresetParameterLine(0));
    // The selection keeps its sets, and no GUID is there twice.
    EXPECT_EQ(SelectionNames(target.Doc), "Dates,CSV");
    for (int i = 0; i < target.Doc.SetCount(); ++i)
      EXPECT_EQ(target.Doc.IndexOfSet(target.Doc.GetSet(i)->GUID), i);
    if (k.Answer == TConflictAnswer::Replace) {
      // The replaced set took the incoming identity: importing again asks nothing.
      EXPECT_EQ(target.Loose->GUID, source.Loose->GUID);
      EXPECT_FALSE(PlanImport(target.Doc, source.Doc).HasConflicts());
    } else {
      EXPECT_EQ(target.Loose->GUID, looseGuid);
    }
    // Importing the same file again adds nothing; what came in under Keep Both is
    // recognised as such, so there is nothing to ask either.
    const std::string sets = Names(target.Doc), presets = PresetList(target.Doc);
    EXPECT_EQ(PlanImport(target.Doc, source.Doc).HasConflicts(), k.Answer == TConflictAnswer::Skip);
    EXPECT_FALSE(ImportDocument(target.Doc, source.Doc, k.Answer).Changed());
    EXPECT_EQ(Names(target.Doc), sets);
    EXPECT_EQ(PresetList(target.Doc), presets);
  }
}

// A copy that Keep Both brought in and that was edited since is the user's own: the
// next import meets it as a conflict, and a new copy takes a number of its own.
TEST(SetsMerge, AnEditedKeepBothCopyIsNoLongerTheImportedSet) {
  Catalogue source, target;
  for (int i = 0; i < 4; ++i) target.Doc.GetSet(i)->GUID = source.Doc.GetSet(i)->GUID;
  target.Json->Parameters = "-json";
  ImportDocument(target.Doc, source.Doc, TConflictAnswer::KeepBoth);
  ASSERT_EQ(Names(target.Doc), "CSV,Dates,JSON,JSON (2),Loose");
  target.Doc.GetSet(3)->Comments = "mine now";
  EXPECT_EQ(PlanImport(target.Doc, source.Doc).ConflictingSets, std::vector<std::string>{"JSON"});
  ImportDocument(target.Doc, source.Doc, TConflictAnswer::KeepBoth);
  EXPECT_EQ(Names(target.Doc), "CSV,Dates,JSON,JSON (2),JSON (3),Loose");
  EXPECT_FALSE(ImportDocument(target.Doc, source.Doc, TConflictAnswer::KeepBoth).Changed());
}

TEST(SetsMerge, RepeatedGuidsAndRepeatedNamesInTheFileComeAlongWithoutQuestions) {
  TFileContainer incoming;
  auto a = std::make_unique<TParameterSet>("{AAAAAAAA-0000-4000-8000-000000000000}");
  a->Name = "Twin";
  auto b = std::make_unique<TParameterSet>("{AAAAAAAA-0000-4000-8000-000000000000}");
  b->Name = "Twin";
  b->Parameters = "-b";
  incoming.AppendSet(std::move(a));
  incoming.AppendSet(std::move(b));
  TFileContainer target;
  EXPECT_FALSE(PlanImport(target, incoming).HasConflicts());
  EXPECT_EQ(ImportDocument(target, incoming, TConflictAnswer::Skip).SetsAdded, 2);
  EXPECT_NE(target.GetSet(0)->GUID, target.GetSet(1)->GUID);
}

TEST(SetsMerge, UniqueNameTakesTheFirstFreeNumber) {
  EXPECT_EQ(UniqueName("A", {"B"}), "A");
  EXPECT_EQ(UniqueName("A", {"A"}), "A (2)");
  EXPECT_EQ(UniqueName("A", {"A", "A (2)", "A (3)"}), "A (4)");
}
