// The catalogue a new user starts with: every set runs cleanly with the real tool.
#include <gtest/gtest.h>

#include <QFile>
#include <set>

#include "engine/Engine.h"
#include "exec/CapturedRun.h"
#include "tests/TempDir.h"
#include "tests/exec/ExecFixtures.h"

using namespace corvane;
using namespace corvane::test;

namespace {

const char* kStarter = CORVANE_SOURCE_DIR "/examples/starter.sets";

TEST(StarterCatalogue, HasGroupsSelectionAndPresets) {
  TFileContainer c;
  c.FileName = kStarter;
  c.LoadFromFile();
  EXPECT_GE(c.SetCount(), 12);
  EXPECT_LE(c.SetCount(), 20);
  EXPECT_EQ(c.PresetCount(), 3);
  EXPECT_GE(c.UserSetCount(), 1);
  std::set<int32_t> groups;
  for (int i = 0; i < c.SetCount(); ++i) {
    const TParameterSet* set = c.GetSet(i);
    EXPECT_FALSE(set->Comments.empty()) << set->Name;
    if (set->QuickSwapID > 0) groups.insert(set->QuickSwapID);
    if (i > 0) {
      EXPECT_LE(CompareByName(*c.GetSet(i - 1), *set), 0);
    }
  }
  EXPECT_EQ(groups.size(), 2u);
  for (int p = 0; p < c.PresetCount(); ++p) EXPECT_GE(c.GetPreset(p)->Sets.Count(), 2);
}

TEST(StarterCatalogue, EverySetRunsWithTheRealToolWithoutAnError) {
  TFileContainer c;
  c.FileName = kStarter;
  c.LoadFromFile();
  TempDir dir;
  const QString original = QString::fromStdString(dir.File("original.jpg"));
  ASSERT_TRUE(MakeTestJpeg(original, 16, 12));
  {
    TTextConsole prepared;
    TLaunch launch;
    launch.Program = "/usr/bin/exiftool";
    launch.Arguments = QStringList{"-overwrite_original", "-DateTimeOriginal=2024:05:01 10:00:00",
                                   "-GPSLatitude=48.85", "-GPSLatitudeRef=N", "-GPSLongitude=2.35",
                                   "-GPSLongitudeRef=E", original};
    QString error;
    ASSERT_TRUE(RunCaptured(launch, prepared, error));
  }
  for (int i = 0; i < c.SetCount(); ++i) {
    const TParameterSet* set = c.GetSet(i);
    // Sets that write get a copy of their own.
    const QString copy = QString::fromStdString(dir.File("copy" + std::to_string(i) + ".jpg"));
    ASSERT_TRUE(QFile::copy(original, copy));
    const TLaunch launch =
        ComposeRun("/usr/bin/exiftool", QString::fromStdString(LineBreaksToSpaces(set->Parameters) + " "));
    TLaunch onFile = launch;
    onFile.Arguments << copy;
    TTextConsole console;
    QString error;
    TRunOutcome outcome;
    ASSERT_TRUE(RunCaptured(onFile, console, error, &outcome)) << error.toStdString();
    EXPECT_EQ(outcome.ExitCode, 0) << set->Name << "\n" << console.Text.toStdString();
    EXPECT_FALSE(console.Text.contains("Error")) << set->Name << "\n" << console.Text.toStdString();
  }
}

}  // namespace
