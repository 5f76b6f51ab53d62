// The catalogue a new user starts with: every set runs cleanly with the real tool.
#include <gtest/gtest.h>

#include <QFile>
#include <set>

#include "engine/Engine.h"
#include "exec/CapturedRun.h"
#include "exec/Placeholders.h"
#include "tests/TempDir.h"
#include "tests/exec/ExecFixtures.h"

using namespace corvane;
using namespace corvane::test;

namespace {

const char* kStarter = CORVANE_SOURCE_DIR "/examples/starter.sets";

// The number of sets may move between 12 and 20, but presets and swap groups are counted exactly,
// so adding one of those to the catalogue means changing this test too.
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
    // Sets that share a number count as one group, and a number of zero or below counts as no
    // group.
    if (set->QuickSwapID > 0) groups.insert(set->QuickSwapID);
    if (i > 0) {
      // Comparing each set with the one before it is enough to show that the whole list is in name
      // order. Equal names pass.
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
    // The original gets its date and position before the loop, so each copy made from it later
    // already holds both.
    TTextConsole prepared;
    TLaunch launch;
    launch.Program = "/usr/bin/exiftool";
    launch.Arguments = QStringList{"-overwrite_original", "-DateTimeOriginal=2024:05:01 10:00:00",
                                   "-GPSLatitude=48.85", "-GPSLatitudeRef=N", "-GPSLongitude=2.35",
                                   "-GPSLongitudeRef=E", original};
    QString error;
    ASSERT_TRUE(RunCaptured(launch, prepared, error));
  }
  // A track around the photo's time (ExifTool reads it as UTC, the photo's time as local).
  const QString track = QString::fromStdString(dir.File("track.gpx"));
  // The photo's 10:00 on May 1 lies 34 hours after the first point and almost 38 hours before the
  // last. No time zone shifts it that far, so it falls inside the track wherever the test runs.
  WriteAll(track.toStdString(),
           "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\"><trk><trkseg>\n"
           "<trkpt lat=\"48.80\" lon=\"2.30\"><time>2024-04-30T00:00:00Z</time></trkpt>\n"
           "<trkpt lat=\"48.90\" lon=\"2.40\"><time>2024-05-02T23:59:59Z</time></trkpt>\n"
           "</trkseg></trk></gpx>\n");
  for (int i = 0; i < c.SetCount(); ++i) {
    const TParameterSet* set = c.GetSet(i);
    // Sets that write get a copy of their own.
    const QString copy = QString::fromStdString(dir.File("copy" + std::to_string(i) + ".jpg"));
    // QFile::copy refuses to replace a file, so the index in the name is what lets each round
    // succeed.
    ASSERT_TRUE(QFile::copy(original, copy));
    // Sets that ask for values get the ones a user would type.
    const QString text = QString::fromStdString(LineBreaksToSpaces(set->Parameters));
    // The same four values are offered to every set, whichever of them it asks for.
    const TParameters parameters = SplitWithValues(text + u' ', {{QString::fromStdString(set->Name), text}},
                                                   {{"Artist", "Jane Doe"}, {"Copyright", "(c) 2024 Jane Doe"},
                                                    {"Track", track}, {"Offset", "-0:05:00"}});
    // A set that cannot be split ends the whole test here, while the expectations after the run
    // let the remaining sets have their turn.
    ASSERT_EQ(parameters.ErrorText, QString()) << set->Name;
    const TLaunch launch = ComposeRun("/usr/bin/exiftool", parameters);
    TLaunch onFile = launch;
    onFile.Arguments << copy;
    TTextConsole console;
    QString error;
    TRunOutcome outcome;
    ASSERT_TRUE(RunCaptured(onFile, console, error, &outcome)) << error.toStdString();
    // A finished run is not yet a successful one, so the exit code and the output are checked as
    // well. A warning alone passes the text check.
    EXPECT_EQ(outcome.ExitCode, 0) << set->Name << "\n" << console.Text.toStdString();
    EXPECT_FALSE(console.Text.contains("Error")) << set->Name << "\n" << console.Text.toStdString();
  }
}

}  // namespace

namespace {

// The date shift asks how far; the photo moves by exactly what was typed.
TEST(StarterCatalogue, TheDateShiftMovesByTheTypedAmount) {
  TFileContainer c;
  c.FileName = kStarter;
  c.LoadFromFile();
  const TParameterSet* shift = nullptr;
  for (int i = 0; i < c.SetCount(); ++i)
    if (c.GetSet(i)->Name == "Shift dates by a typed amount") shift = c.GetSet(i);
  // The set is found by its exact name, so renaming it in the catalogue fails the test here.
  ASSERT_NE(shift, nullptr);
  TempDir dir;
  const QString photo = QString::fromStdString(dir.File("photo.jpg"));
  ASSERT_TRUE(MakeTestJpeg(photo, 16, 12));
  // Adds the photo as the last argument and returns what the tool printed. It uses EXPECT_TRUE
  // because ASSERT_TRUE cannot be used in a function that returns a value.
  const auto run = [&](const QStringList& arguments) {
    TLaunch launch;
    launch.Program = "/usr/bin/exiftool";
    launch.Arguments = arguments;
    launch.Arguments << photo;
    TTextConsole console;
    QString error;
    EXPECT_TRUE(RunCaptured(launch, console, error)) << error.toStdString();
    return console.Text;
  };
  run({"-overwrite_original", "-DateTimeOriginal=2024:05:01 10:00:00"});
  // The second shift starts from the result of the first: 10:00 plus 1:30 is 11:30, and one day
  // and two hours back from there is 09:30 on April 30. Changing the order changes the expected
  // dates.
  for (const auto& [typed, expected] : {std::pair{"+1:30", "2024:05:01 11:30:00"},
                                        std::pair{"-0:0:1 2:00:00", "2024:04:30 09:30:00"}}) {
    const QString text = QString::fromStdString(shift->Parameters);
    const TParameters parameters = SplitWithValues(text, {{"Shift", text}}, {{"Shift", typed}});
    ASSERT_EQ(parameters.ErrorText, QString());
    run(parameters.Arguments + QStringList{"-overwrite_original"});
    // With -s3 the tool prints the bare value, so the output is the date and one line break.
    EXPECT_EQ(run({"-s3", "-DateTimeOriginal"}), QString(expected) + "\n") << typed;
  }
}

}  // namespace
