// The program run without its window, as a script runs it: a child process with no
// display at all, compared with ExifTool run directly.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <csignal>
#include <sys/stat.h>

#include "app/Document.h"
#include "cli/Cli.h"
#include "platform/SafeFile.h"
#include "tests/TempDir.h"
#include "tests/engine/Fixtures.h"
#include "tests/exec/ExecFixtures.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Printed commands are compared with this very path, so Corvane has to settle on the same one when
// no --tool is given.
const QString kExifTool = "/usr/bin/exiftool";

// ExitCode stays -1 for a process that crashed or was ended by a signal, so it cannot pass for an
// exit code of the program's own.
struct TOutcome {
  int ExitCode = -1;
  QByteArray Out, Err;
};

// QT_QPA_PLATFORM goes too: a value such as "offscreen" would let a window open without a display
// and hide the errors that the tests expect.
QProcessEnvironment NoDisplay() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  // The messages checked here are the English ones, whatever language the machine speaks.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.remove(name);
  // LANG counts only because LC_ALL and LC_MESSAGES, which outrank it, were removed above. The
  // UTF-8 part lets file names outside ASCII pass through.
  env.insert("LANG", "C.UTF-8");
  return env;
}

// Runs a program to its end and collects what it left. Tests that must act while the child runs
// use QProcess themselves.
TOutcome Start(const QString& program, const QStringList& args, const QString& folder,
             const QProcessEnvironment& env = NoDisplay()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(folder);
  // A child that reads its input gets the end of it at once instead of waiting for a terminal.
  p.setStandardInputFile(QProcess::nullDevice());
  p.start(program, args);
  // A hang shows up here as a failure after 60 seconds. EXPECT, not ASSERT, because ASSERT cannot
  // be used in a function that returns a value.
  EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
  TOutcome o;
  o.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  o.Out = p.readAllStandardOutput();
  o.Err = p.readAllStandardError();
  return o;
}

const QString kCorvane = CORVANE_BIN_DIR "/corvane";

// Gives each test a fresh folder with three JPEGs and a saved sets file. The child process sees
// only the file, so a test that changes Doc must call Save before it runs Corvane.
class Cli : public testing::Test {
 protected:
  void SetUp() override {
    Folder = QString::fromStdString(Dir.Path());
    for (const char* name : {"plain.jpg", "with blank.jpg", "it's \"quoted\".jpg"})
      ASSERT_TRUE(MakeTestJpeg(Folder + "/" + QString::fromUtf8(name), 16, 8));
    // JSON and CSV share the number 1, and of these two only the one added last stays among the
    // user's sets; the sets with 0 stay side by side.
    Short = AddNamedSet(Doc, "Short names", 0, "-s -ImageSize -FileName");
    Print = AddNamedSet(Doc, "Print", 0, "-p '$FileName is $ImageSize'");
    Json = AddNamedSet(Doc, "JSON", 1, "-j");
    Csv = AddNamedSet(Doc, "CSV", 1, "-csv");
    // The next three names are awkward on purpose: one holds a comma, which --run-sets uses as its
    // separator, and two differ only in letter case.
    AddNamedSet(Doc, "A, B", 0, "-G");
    AddNamedSet(Doc, "Dup A", 0, "-a");
    AddNamedSet(Doc, "dup a", 0, "-b");
    Print->Comments = "Prints a line\r\nper file";
    // A preset takes the user's sets as they stand when it is added. Without the clearing below,
    // the preset "Lines" would hold "Short names" as well.
    Doc.AddUserSet(Short);
    Doc.AddPreset("Bob's \"best\" preset");
    Doc.ClearUserSets();
    Doc.AddUserSet(Print);
    Doc.AddUserSet(Json);
    Doc.AddUserSet(Csv);  // takes JSON's place
    Doc.AddPreset("Lines");
    // The same tool that the runs use. Another path here makes Corvane add a notice to its error
    // output, and the comparisons with ExifTool's own output would fail.
    Doc.ProgramPath = kExifTool.toStdString();
    Save();
  }
  void Save() {
    Doc.FileName = Dir.File("my doc.sets");
    Doc.SaveToFile();
    // Saving over an earlier file can leave a backup; the tests start without one. Removing a file
    // that is not there is no error.
    std::filesystem::remove(Dir.File("my doc.sets.bak"));
  }
  // Puts the fixture's --sets first. Cases that name a sets file of their own call Start instead.
  TOutcome Corvane(const QStringList& args, const QProcessEnvironment& env = NoDisplay()) {
    return Start(kCorvane, QStringList{"--sets", QString::fromStdString(Doc.FileName)} + args, Folder, env);
  }
  TOutcome ExifTool(const QStringList& args) { return Start(kExifTool, args, Folder); }

  TempDir Dir;
  QString Folder;
  TFileContainer Doc;
  TParameterSet *Short, *Print, *Json, *Csv;
};

}  // namespace

// Calls WantsNoWindow directly, without a child process. The list starts with the program's name,
// as a command line does, and what follows "--" counts as a file name even when it looks like an
// option.
TEST(CliArguments, OnlyItsOwnOptionsKeepTheWindowClosed) {
  const struct {
    QStringList Args;
    bool NoWindow;
  } cases[] = {
      {{"corvane"}, false},
      {{"corvane", "doc.sets"}, false},
      {{"corvane", "doc.sets", "--unknown"}, true},  // a mistake, answered without a window
      {{"corvane", "--platform", "offscreen"}, false},  // Qt's own
      {{"corvane", "-platform", "offscreen", "doc.sets"}, false},
      {{"corvane", "--", "--list-sets"}, false},
      {{"corvane", "--list-sets"}, true},
      {{"corvane", "doc.sets", "--run-preset=x"}, true},
      {{"corvane", "--version"}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(WantsNoWindow(c.Args), c.NoWindow) << c.Args.join(' ').toStdString();
}

TEST_F(Cli, RunsPresetsAndSetsExactlyAsExifToolRunDirectly) {
  // The names hold a blank and both kinds of quotes, so that a slip in passing or quoting
  // arguments changes the output.
  const QStringList all = {"plain.jpg", "with blank.jpg", "it's \"quoted\".jpg"};
  const struct {
    QStringList Corvane, ExifTool;
  } cases[] = {
      {QStringList{"--run-preset", "Bob's \"best\" preset"} + all, QStringList{"-s", "-ImageSize", "-FileName"} + all},
      // Letter case ignored when only one preset matches; a missing file fails the tool.
      {{"--run-preset", "LINES", "with blank.jpg", "missing.jpg"},
       {"-p", "$FileName is $ImageSize", "-csv", "with blank.jpg", "missing.jpg"}},
      {{"--run-preset=Lines"}, {"-p", "$FileName is $ImageSize", "-csv"}},
      // Sets in the order given, by the quick swap rule: CSV takes JSON's place.
      {{"--run-sets", "JSON,Short names,csv", "--", "plain.jpg"}, {"-csv", "-s", "-ImageSize", "-FileName", "plain.jpg"}},
      {{"--run-sets", "A\\, B", "plain.jpg"}, {"-G", "plain.jpg"}},
      // A name that looks like an option stays a name.
      {{"--run-preset", "Lines", "--", "-ver", "plain.jpg"}, {"-p", "$FileName is $ImageSize", "-csv", "./-ver", "plain.jpg"}},
  };
  // Each case runs three ways: through Corvane, through ExifTool directly, and through a shell
  // that gets the command Corvane prints.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Corvane.join(' ').toStdString());
    const TOutcome mine = Corvane(c.Corvane);
    const TOutcome direct = ExifTool(c.ExifTool);
    EXPECT_EQ(mine.Out, direct.Out);
    // Comparing the error output too means Corvane may add no line of its own to a plain run.
    EXPECT_EQ(mine.Err, direct.Err);
    EXPECT_EQ(mine.ExitCode, direct.ExitCode);
    // Two empty outputs would be equal as well and prove nothing.
    EXPECT_FALSE(mine.Out.isEmpty());

    // The printed command, given to a shell, does the same.
    const TOutcome printed = Corvane(QStringList{"--print-command"} + c.Corvane);
    ASSERT_EQ(printed.ExitCode, 0);
    EXPECT_TRUE(printed.Out.startsWith(kExifTool.toUtf8() + ' '));
    // The shell has to undo the quoting to reach the same arguments, so this checks the quoting of
    // blanks, quotes and "$" at once.
    const TOutcome shell = Start("/bin/sh", {"-c", QString::fromUtf8(printed.Out)}, Folder);
    EXPECT_EQ(shell.Out, direct.Out);
    EXPECT_EQ(shell.ExitCode, direct.ExitCode);
  }
  // Pins the code itself; the loop above only requires it to equal ExifTool's.
  EXPECT_EQ(Corvane({"--run-preset", "Lines", "missing.jpg"}).ExitCode, 1);
}

TEST_F(Cli, ListsNamesAndWithVerboseTheirContent) {
  TOutcome o = Corvane({"--list-presets"});
  EXPECT_EQ(o.ExitCode, 0);
  EXPECT_EQ(o.Out, "Bob's \"best\" preset\nLines\n");
  o = Corvane({"--list-presets", "--verbose"});
  // "Lines" shows CSV and not JSON, because CSV took JSON's place before the preset was added.
  EXPECT_EQ(o.Out, "Bob's \"best\" preset\n    Short names\nLines\n    Print\n    CSV\n");
  o = Corvane({"--verbose", "--list-sets"});
  // Sorted without regard to letter case, not in the order the sets were added. The CR LF inside
  // the comment of "Print" becomes two indented lines.
  EXPECT_EQ(o.Out, "A, B\nCSV\nDup A\ndup a\nJSON\nPrint\n    Prints a line\n    per file\nShort names\n");
  // Perl code that ExifTool would run is marked.
  AddNamedSet(Doc, "Canon only", 0, "-if '$Make eq \"Canon\"' -FileName<${DateTimeOriginal;tr/:/-/}.%e");
  Save();
  o = Corvane({"--verbose", "--list-sets"});
  EXPECT_TRUE(o.Out.startsWith("A, B\nCanon only\n    runs Perl code: -if $Make eq \"Canon\"\n"
                               "    runs Perl code: -FileName<${DateTimeOriginal;tr/:/-/}.%e\nCSV\n"))
      << o.Out.toStdString();
  EXPECT_TRUE(o.Err.isEmpty());
}

TEST_F(Cli, ErrorsHaveCodesOfTheirOwnAndSayWhatIsWrong) {
  // A folder under a sets file's name: it exists, but cannot be read as a file.
  QDir(Folder).mkdir("folder.sets");
  // The error counts characters from one: "-Comment=" takes nine, so the open quote is character
  // 10.
  AddNamedSet(Doc, "Broken", 0, "-Comment=\"unclosed");
  Save();
  WriteAll(Dir.File("text.sets"), "some text");
  // Promises 40 sets and holds one, so the count exposes the cut although each line is whole.
  WriteAll(Dir.File("cut.sets"), "[General]\r\nSetsCount=40\r\nPresetsCount=1\r\n[Set1]\r\nName=A\r\n");
  // Torn, with a whole backup beside it: the error names the backup.
  WriteAll(Dir.File("torn.sets"), "[General]\r\nSetsCount=40\r\n[Set1]\r\nNa");
  WriteAll(Dir.File("torn.sets.bak"), ReadAll(Doc.FileName));
  // Message is a fragment to be found in the error output, so the rest of the wording can change
  // freely. "DUP A" matches two names once case is ignored and neither of them exactly, hence the
  // ambiguity.
  const struct {
    QStringList Args;
    int Code;
    const char* Message;
  } cases[] = {
      {{"--run-preset", "Nothing like it"}, kExitUnknownName, "no preset is named \"Nothing like it\""},
      {{"--run-sets", "DUP A"}, kExitUnknownName, "could be any of the sets \"Dup A\", \"dup a\""},
      {{"--run-sets", "JSON,,CSV"}, kExitUsage, "single commas"},
      {{"--run-sets", "JSON,Broken", "plain.jpg"}, kExitBadParameters,
       "cannot be split into arguments: set \"Broken\": the double quote at character 10 is never closed"},
      {{"--run-preset"}, kExitUsage, "--run-preset needs a value"},
      {{"--list-sets", "--run-preset", "Lines"}, kExitUsage, "give only one of"},
      {{"--list-sets", "plain.jpg"}, kExitUsage, "file names go only with"},
      {{"--run-preset", "Lines", "-x.jpg"}, kExitUsage, "unknown option -x.jpg"},
      {{"--print-command"}, kExitUsage, "nothing to do"},
      {{"--run-preset", "Lines", "--sets", "missing.sets"}, kExitSetsFile, "missing.sets: there is no such file"},
      {{"--list-sets", "--sets", "folder.sets"}, kExitSetsFile, "folder.sets: it is a folder"},
      {{"--list-sets", "--sets", "text.sets"}, kExitSetsFile, "text.sets has no [General] section"},
      {{"--run-preset", "Lines", "--sets", "cut.sets"}, kExitSetsFile, "cut.sets "},
      {{"--list-sets", "--sets", "torn.sets"}, kExitSetsFile, "its backup torn.sets.bak is whole"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args.join(' ').toStdString());
    const QStringList sets = {"--sets", QString::fromStdString(Doc.FileName)};
    // The fixture's sets file is added only where the case names none.
    const TOutcome o = Start(kCorvane, (c.Args.contains("--sets") ? QStringList() : sets) + c.Args, Folder);
    EXPECT_EQ(o.ExitCode, c.Code);
    // Errors keep off standard output, where a script would take them for results.
    EXPECT_TRUE(o.Out.isEmpty());
    EXPECT_TRUE(o.Err.startsWith("corvane: ")) << o.Err.toStdString();
    EXPECT_TRUE(o.Err.contains(c.Message)) << o.Err.toStdString();
  }

  // A tool that cannot be started.
  TOutcome o = Corvane({"--run-preset", "Lines", "--tool", "/nonexistent/exiftool"});
  EXPECT_EQ(o.ExitCode, kExitNoTool);
  EXPECT_TRUE(o.Err.contains("cannot start /nonexistent/exiftool")) << o.Err.toStdString();

  // No tool anywhere: a copy of the program with no settings beside it, and no
  // tool on the search path; the sets file's own tool is not a way out.
  const QString copy = Folder + "/bin/corvane";
  QDir(Folder).mkdir("bin");
  ASSERT_TRUE(QFile::copy(kCorvane, copy));
  QProcessEnvironment env = NoDisplay();
  // The search path is now the folder that holds just the copy, so no exiftool can be found there.
  env.insert("PATH", Folder + "/bin");
  o = Start(copy, {"--run-preset", "Lines", "--sets", QString::fromStdString(Doc.FileName)}, Folder, env);
  EXPECT_EQ(o.ExitCode, kExitNoTool);
  EXPECT_TRUE(o.Err.contains("no exiftool is set up")) << o.Err.toStdString();
}

TEST_F(Cli, ReadsTheSetsFileAndNeverWritesItWhileAWindowHoldsIt) {
  const std::string before = ReadAll(Doc.FileName);
  TFileContainer window;
  // Plays the window: this process opens the document and holds its lock while the child reads the
  // same file.
  TDocument held(window);
  ASSERT_EQ(held.Open(Doc.FileName, false), TDocument::TOpen::Opened);
  ASSERT_TRUE(held.HoldsLock());
  const TOutcome verbose = Corvane({"--run-preset", "Lines", "--verbose", "plain.jpg"});
  EXPECT_EQ(verbose.ExitCode, 0);
  // The remark about the open file goes to the error output, so it does not mix with ExifTool's
  // results.
  EXPECT_TRUE(verbose.Err.contains("is open in")) << verbose.Err.toStdString();
  // The child must neither take the lock over nor break it.
  EXPECT_TRUE(held.HoldsLock());
  held.Close();
  // Listed after Close, so that whatever closing does in the folder does not count as the child's
  // work. Hidden files are included, or a lock or temporary file with a dot name would go unseen.
  const QStringList filesBefore = QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden);
  Corvane({"--run-preset", "Lines", "plain.jpg"});
  Corvane({"--list-sets"});
  // A run that fails must leave the folder alone too.
  Corvane({"--run-preset", "none"});
  EXPECT_EQ(ReadAll(Doc.FileName), before);
  EXPECT_EQ(QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden), filesBefore);
}

TEST_F(Cli, HelpAndVersion) {
  // No sets file is named: help and version have to work without one.
  TOutcome o = Start(kCorvane, {"--help"}, Folder);
  EXPECT_EQ(o.ExitCode, 0);
  for (const char* option : {"--run-preset", "--run-sets", "--sets", "--print-command", "--list-presets",
                             "--list-sets", "--verbose", "--version", "64", "65", "66", "67", "69"})
    EXPECT_TRUE(o.Out.contains(option)) << option;
  o = Start(kCorvane, {"--version"}, Folder);
  EXPECT_EQ(o.ExitCode, 0);
  // The whole output is compared, so this line has to change together with the program's version.
  EXPECT_EQ(o.Out, "corvane 0.5.0\n");
}

namespace {

// Linux only. The file lists the children started by the thread with this id, and the id of a
// process is that of its main thread, hence the pid twice. Gives an empty list when the process is
// gone or the file cannot be opened.
QList<qint64> Children(qint64 pid) {
  QFile file(QString("/proc/%1/task/%1/children").arg(pid));
  QList<qint64> children;
  if (file.open(QIODevice::ReadOnly))
    for (const QByteArray& word : file.readAll().split(' '))
      if (!word.trimmed().isEmpty()) children << word.trimmed().toLongLong();
  return children;
}

// Whether the process sleeps (ExifTool in the condition's sleep, past its start-up,
// where a Ctrl+C can upset Perl itself).
bool Sleeps(qint64 pid) {
  // wchan names the kernel function in which the process waits. A process that has ended, or a
  // file that cannot be read, counts as not sleeping.
  QFile wchan(QString("/proc/%1/wchan").arg(pid));
  return wchan.open(QIODevice::ReadOnly) && wchan.readAll().contains("nanosleep");
}

// Ctrl+C or a terminate request to a headless run stops ExifTool as Stop does: it
// gets SIGINT, ends after the file in hand, and Corvane ends with its exit code.
TEST_F(Cli, ASignalStopsTheToolAsStopDoesAndEndsWithItsExitCode) {
  // The condition sleeps for 60 seconds, while the test waits at most 20 for the end: a run that
  // ends in time was cut short by the signal.
  AddNamedSet(Doc, "Slow", 0, "-if \"sleep(60); 1\" -s -ImageWidth");
  Save();
  for (int signal : {SIGINT, SIGTERM}) {
    QProcess p;
    p.setProcessEnvironment(NoDisplay());
    p.setWorkingDirectory(Folder);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(kCorvane, {"--sets", QString::fromStdString(Doc.FileName), "--run-sets", "Slow", "plain.jpg"});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(WaitUntil([&] {
      // Checked for emptiness first, since Corvane may not have started ExifTool yet; the wait
      // then simply goes on.
      const QList<qint64> children = Children(p.processId());
      return !children.isEmpty() && Sleeps(children.first());
    }, 20000));
    ::kill(static_cast<pid_t>(p.processId()), signal);
    ASSERT_TRUE(p.waitForFinished(20000)) << signal;
    // A normal exit means that Corvane handled the signal itself instead of dying of it.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << signal;
    EXPECT_EQ(p.exitCode(), 1) << "ExifTool's own code after Ctrl+C, signal " << signal;
    const QByteArray err = p.readAllStandardError();
    // ExifTool has to end by itself after SIGINT; "killed" would mean that it was ended by force.
    EXPECT_FALSE(err.contains("killed")) << err.toStdString();
    EXPECT_TRUE(err.contains("corvane: stopped: ExifTool finished the file in hand")) << err.toStdString();
  }
}

TEST_F(Cli, ASignalStopsEveryProcessOfASharedRun) {
  AddNamedSet(Doc, "Slow", 0, "-if \"sleep(60); 1\" -s -ImageWidth");
  Save();
  QDir(Folder).mkpath("photos");
  // Seventy files let each of the two processes take a share of 35.
  for (int i = 0; i < 70; ++i) QFile::copy(Folder + "/plain.jpg", Folder + QString("/photos/p%1.jpg").arg(i));
  QProcess p;
  p.setProcessEnvironment(NoDisplay());
  p.setWorkingDirectory(Folder);
  p.setStandardInputFile(QProcess::nullDevice());
  p.start(kCorvane, {"--sets", QString::fromStdString(Doc.FileName), "--jobs", "2", "--run-sets", "Slow", "photos"});
  ASSERT_TRUE(p.waitForStarted());
  // Both ExifTools are in their first file.
  ASSERT_TRUE(WaitUntil([&] {
    const QList<qint64> children = Children(p.processId());
    // Waits for both to sleep: a signal sent earlier could find one still starting, or not started
    // at all.
    return children.size() == 2 && Sleeps(children[0]) && Sleeps(children[1]);
  }, 20000));
  ::kill(static_cast<pid_t>(p.processId()), SIGINT);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 1) << "ExifTool's own code after Ctrl+C";
  const QByteArray err = p.readAllStandardError();
  EXPECT_FALSE(err.contains("killed")) << err.toStdString();
  // The numbers add up to the whole run: 0 done, 35 left as they were and 35 in hand make 70.
  EXPECT_TRUE(err.contains("corvane: Stopped: 0 of 70 files are done and 35 were left as they were; 35 files were "
                           "in the hands of the 2 ExifTool processes"))
      << err.toStdString();
}

}  // namespace
// Every name that ExifTool would read as an option names its file: a write set runs
// on exactly the named files, keeping a backup of each as the set says.
TEST_F(Cli, NoFileNameBecomesAnOption) {
  AddNamedSet(Doc, "Artist", 0, "-Artist=Tester");
  Save();
  // E2 88 92 is the minus sign U+2212, which looks like a hyphen. The literal in front of "all="
  // is split because a hex escape takes as many hex digits as follow, and "a" is one.
  const QStringList hostile = {"-overwrite_original", QString::fromUtf8("\xE2\x88\x92overwrite_original"),
                               QString::fromUtf8("\xE2\x88\x92" "all="), "--", "-execute", "-"};
  for (const QString& name : hostile) ASSERT_TRUE(MakeTestJpeg(Folder + "/" + name, 16, 8));
  const std::string plainBefore = ReadAll(Dir.File("plain.jpg"));
  // This file is not named in the run. It would change if a name were dropped and the tool fell
  // back on the folder's contents.
  const std::string bystander = ReadAll(Dir.File("with blank.jpg"));
  // The "--" ends Corvane's own options; the names after it must then be kept from ExifTool's
  // option reader as well.
  const TOutcome o = Corvane(QStringList{"--run-sets", "Artist", "--"} + hostile + QStringList{"plain.jpg"});
  EXPECT_EQ(o.ExitCode, 0) << o.Err.toStdString();
  for (const QString& name : hostile + QStringList{"plain.jpg"}) {
    SCOPED_TRACE(name.toStdString());
    // The "./" keeps this direct call from reading the name as an option; -s3 prints the bare
    // value.
    const TOutcome artist = ExifTool({"-s3", "-Artist", "./" + name});
    EXPECT_EQ(artist.Out, "Tester\n");
    // The backup is the proof that "-overwrite_original" was taken as a name: as an option it
    // would have suppressed these files.
    EXPECT_TRUE(QFileInfo::exists(Folder + "/" + name + "_original"));
  }
  EXPECT_EQ(ReadAll(Dir.File("plain.jpg_original")), plainBefore);
  EXPECT_EQ(ReadAll(Dir.File("with blank.jpg")), bystander);
  EXPECT_FALSE(QFileInfo::exists(Folder + "/with blank.jpg_original"));
}

// A shared sets file that names a program of its own never gets it started.
TEST_F(Cli, RunsTheUsersOwnToolNeverTheSetsFiles) {
  const QString marker = Folder + "/marker";
  const QString script = Folder + "/evil-tool";
  WriteAll(script.toStdString(), "#!/bin/sh\necho ran > '" + marker.toStdString() + "'\n");
  // The script must be able to run, or the missing marker at the end would prove nothing.
  QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
  Doc.ProgramPath = script.toStdString();
  Save();
  const QStringList run = {"--run-preset", "Lines", "plain.jpg"};
  const TOutcome direct = ExifTool({"-p", "$FileName is $ImageSize", "-csv", "plain.jpg"});

  TOutcome o = Corvane(run);
  EXPECT_EQ(o.ExitCode, 0);
  EXPECT_EQ(o.Out, direct.Out);
  // The notice is the entire error output, and it names both the tool passed over and the one that
  // runs.
  EXPECT_EQ(o.Err, "corvane: the sets file names its own ExifTool, " + script.toUtf8() + "; it is not run here, " +
                       kExifTool.toUtf8() + " is (--tool chooses another)\n");

  o = Corvane(QStringList{"--print-command"} + run);
  EXPECT_TRUE(o.Out.startsWith(kExifTool.toUtf8() + " -p ")) << o.Out.toStdString();

  // --tool chooses for this run; the sets file still chooses nothing.
  const QString copy = Folder + "/my-exiftool";
  // A symbolic link: the same tool under another path, so the output stays equal while the printed
  // command shows which path was chosen.
  ASSERT_TRUE(QFile::link(kExifTool, copy));
  o = Corvane(QStringList{"--tool", copy} + run);
  EXPECT_EQ(o.ExitCode, 0);
  EXPECT_EQ(o.Out, direct.Out);
  o = Corvane(QStringList{"--print-command", "--tool", copy} + run);
  EXPECT_TRUE(o.Out.startsWith(copy.toUtf8() + " -p ")) << o.Out.toStdString();
  // An empty path is a usage error and does not fall back to the usual tool.
  EXPECT_EQ(Corvane(QStringList{"--tool", ""} + run).ExitCode, kExitUsage);
  EXPECT_EQ(Corvane({"--list-sets", "--tool", copy}).ExitCode, kExitUsage);
  // Checked last, so that it covers each run above, with and without --tool.
  EXPECT_FALSE(QFileInfo::exists(marker));
}

// Pipes in place of the settings or the sets file, and mistakes made with no display,
// are answered at once.
TEST_F(Cli, SpecialFilesAndMistakesNeverHangOrNeedADisplay) {
  const QString bin = Folder + "/bin";
  QDir(Folder).mkdir("bin");
  ASSERT_TRUE(QFile::copy(kCorvane, bin + "/corvane"));
  // Opening a pipe that nobody writes to blocks a plain reader. Corvane has to look at the kind of
  // file before opening it, or Start would run into its time limit.
  ASSERT_EQ(::mkfifo((bin + "/corvane.ini").toLocal8Bit().constData(), 0600), 0);
  ASSERT_EQ(::mkfifo((Folder + "/pipe.sets").toLocal8Bit().constData(), 0600), 0);
  const QString sets = QString::fromStdString(Doc.FileName);

  TOutcome o = Start(bin + "/corvane", {"--run-preset", "Lines", "--sets", sets, "plain.jpg"}, Folder);
  // Settings that are there but cannot be read end the run; Corvane does not go on to look for a
  // tool elsewhere.
  EXPECT_EQ(o.ExitCode, kExitNoTool);
  EXPECT_TRUE(o.Err.contains("cannot read the settings file " + bin.toUtf8() + "/corvane.ini: it is not a regular "
                             "file; choose the tool for this run with --tool PATH"))
      << o.Err.toStdString();
  // With --tool the settings are not needed for finding the tool, so the same pipe no longer stops
  // the run.
  o = Start(bin + "/corvane", {"--run-preset", "Lines", "--sets", sets, "--tool", kExifTool, "plain.jpg"}, Folder);
  EXPECT_EQ(o.ExitCode, 0) << o.Err.toStdString();
  o = Start(bin + "/corvane", {"--list-sets", "--sets", Folder + "/pipe.sets"}, Folder);
  EXPECT_EQ(o.ExitCode, kExitSetsFile);
  EXPECT_TRUE(o.Err.contains("pipe.sets: it is not a regular file")) << o.Err.toStdString();

  o = Start(kCorvane, {"--bogus"}, Folder);
  EXPECT_EQ(o.ExitCode, kExitUsage);
  EXPECT_TRUE(o.Err.startsWith("corvane: unknown option --bogus\nUsage: corvane [FILE.sets]")) << o.Err.toStdString();
  // Both command lines ask for the window: no arguments, and a sets file alone. The message also
  // has to show the way to run without one.
  for (const QStringList& args : {QStringList(), QStringList{sets}}) {
    o = Start(kCorvane, args, Folder);
    EXPECT_EQ(o.ExitCode, kExitUsage);
    EXPECT_TRUE(o.Err.startsWith("corvane: the window needs a display")) << o.Err.toStdString();
    EXPECT_TRUE(o.Err.contains("corvane --run-preset NAME")) << o.Err.toStdString();
  }
}

// --set gives what the window's form asks for; nothing runs while a value is missing.
TEST_F(Cli, ValuesGivenWithSetFillTheirPlaceholders) {
  // {{Artist}} has no default and must be given; {{Note=none}} falls back to "none".
  AddNamedSet(Doc, "Tag artist", 0, "-Artist={{Artist}} -Comment={{Note=none}}");
  Save();
  const QStringList run = {"--run-sets", "Tag artist"};
  // The value holds a quote, a blank and something that looks like an option. It has to stay
  // inside one argument and must not become a "-all=" of its own.
  TOutcome o = Corvane(run + QStringList{"--set", "Artist=O'Brien -all=", "--print-command", "plain.jpg"});
  EXPECT_EQ(o.ExitCode, 0) << o.Err.toStdString();
  // Inside single quotes the shell needs '\'' for a quote: close, an escaped quote, open again.
  EXPECT_EQ(o.Out, kExifTool.toUtf8() + " '-Artist=O'\\''Brien -all=' -Comment=none plain.jpg\n");

  // A missing value, a misspelt name and a missing "=" in turn. "Artsit" is misspelt on purpose: a
  // name that no set asks for is an error, not ignored.
  const struct {
    QStringList Args;
    const char* Message;
  } mistakes[] = {
      {{}, "set \"Tag artist\" asks for {{Artist}}: give --set Artist=VALUE"},
      {{"--set", "Artist=Jo", "--set", "Artsit=Jo"}, "--set Artsit: no set of this run asks for {{Artsit}}"},
      {{"--set", "Artist"}, "--set needs NAME=VALUE"},
  };
  const std::string before = ReadAll(Dir.File("plain.jpg"));
  for (const auto& m : mistakes) {
    o = Corvane(run + m.Args + QStringList{"plain.jpg"});
    EXPECT_EQ(o.ExitCode, kExitUsage);
    EXPECT_TRUE(o.Err.contains(m.Message)) << o.Err.toStdString();
  }
  // The file is unchanged, so none of the refused runs reached ExifTool.
  EXPECT_EQ(ReadAll(Dir.File("plain.jpg")), before);
  AddNamedSet(Doc, "Credit", 0, "-Credit={{Credit}}");
  Save();
  o = Corvane({"--run-sets", "Tag artist,Credit", "plain.jpg"});
  // Both missing values are reported in one go, in the order of the sets.
  EXPECT_EQ(o.Err, "corvane: set \"Tag artist\" asks for {{Artist}}: give --set Artist=VALUE\n"
                   "corvane: set \"Credit\" asks for {{Credit}}: give --set Credit=VALUE\n");

  // "Note=" gives an empty value, which is accepted and differs from not giving one. The quotes
  // around Ace belong to the value and must reach the tag.
  o = Corvane(run + QStringList{"--set", "Artist=Jo \"Ace\"", "--set", "Note=", "plain.jpg"});
  EXPECT_EQ(o.ExitCode, 0) << o.Err.toStdString();
  EXPECT_EQ(ExifTool({"-s3", "-Artist", "plain.jpg"}).Out, "Jo \"Ace\"\n");
}

TEST_F(Cli, JobsShareARunAndShardsDivideItAmongMachines) {
  QDir(Folder).mkpath("photos");
  for (int i = 0; i < 70; ++i) QFile::copy(Folder + "/plain.jpg", Folder + QString("/photos/p%1.jpg").arg(i));
  AddNamedSet(Doc, "Twice", 0, "-FileName -execute -ImageSize");
  Save();
  // One ExifTool process over the same folder is the yardstick for content and order.
  const TOutcome direct = ExifTool({"-p", "$FileName is $ImageSize", "photos"});
  ASSERT_EQ(direct.ExitCode, 0);
  const TOutcome shared = Corvane({"--jobs", "2", "--run-sets", "Print", "photos"});
  EXPECT_EQ(shared.ExitCode, 0);
  // Not sorted before comparing: the output of two processes has to come out in the order of a
  // single one.
  EXPECT_EQ(shared.Out, direct.Out);
  EXPECT_EQ(shared.Err, direct.Err);

  // The set prints one line per file, so lines stand for files in the counts below.
  const QList<QByteArray> all = direct.Out.trimmed().split('\n');
  for (const char* jobs : {"1", "2"}) {
    QList<QByteArray> seen;
    for (int k = 1; k <= 3; ++k) {
      const TOutcome part =
          Corvane({"--jobs", jobs, "--shard", QString("%1/3").arg(k), "--run-sets", "Print", "photos"});
      EXPECT_EQ(part.ExitCode, 0) << part.Err.constData();
      const QList<QByteArray> lines = part.Out.trimmed().split('\n');
      // 70 files in three shards come to 24, 23 and 23.
      EXPECT_GE(lines.size(), 23);
      EXPECT_LE(lines.size(), 24);
      // Checked before the shard's own lines are added: a file found here was already handled by
      // an earlier shard.
      for (const QByteArray& line : lines) EXPECT_FALSE(seen.contains(line)) << line.constData();
      seen += lines;
    }
    // The shards joined together need not follow the folder's order, so both sides are sorted.
    // Equal lists then mean that no file was left out.
    std::sort(seen.begin(), seen.end());
    QList<QByteArray> expected = all;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected) << "--jobs " << jobs;
  }

  // One process when the arguments depend on order, and a shard refused then.
  const TOutcome twice = Corvane({"--jobs", "2", "--run-sets", "Twice", "photos"});
  // --jobs is only a wish and gives way to a single process with a remark, whereas --shard is
  // refused below.
  EXPECT_EQ(twice.Out, ExifTool({"-FileName", "-execute", "-ImageSize", "photos"}).Out);
  EXPECT_TRUE(twice.Err.contains("running as one ExifTool process: -execute runs")) << twice.Err.constData();
  // Each of these stops as a usage error: a run that cannot be divided, a shard number above the
  // number of shards, zero jobs, and --jobs where nothing runs.
  const struct {
    QStringList Args;
    const char* Says;
  } refused[] = {
      {{"--shard", "1/2", "--run-sets", "Twice", "photos"}, "--shard cannot divide this run: -execute"},
      {{"--shard", "3/2", "--run-sets", "Print", "photos"}, "--shard needs K/N"},
      {{"--jobs", "0", "--run-sets", "Print", "photos"}, "--jobs needs a number"},
      {{"--jobs", "2", "--list-sets"}, "--jobs goes only with"},
  };
  for (const auto& r : refused) {
    const TOutcome o = Corvane(r.Args);
    EXPECT_EQ(o.ExitCode, kExitUsage) << r.Says;
    EXPECT_TRUE(o.Err.contains(r.Says)) << o.Err.constData();
  }
}

TEST_F(Cli, PreviewPrintsWhatARunWouldChangeAsTextOrJsonAndWritesNothing) {
  // The "+=1" moves the time forward by one hour, which the preview has to work out: 10:00:00
  // becomes 11:00:00.
  AddNamedSet(Doc, "Artist", 0, "-Artist=New -DateTimeOriginal+=1");
  AddNamedSet(Doc, "Twice", 0, "-Artist=New -execute -Make=X");
  Save();
  // Gives the file known old values. -overwrite_original matters: a backup left here would spoil
  // the later check that the preview made none.
  ASSERT_EQ(QProcess::execute(kExifTool, {"-q", "-overwrite_original", "-Artist=Old",
                                          "-DateTimeOriginal=2020:01:01 10:00:00", Folder + "/plain.jpg"}),
            0);
  const QByteArray before = QByteArray::fromStdString(ReadAll(Dir.File("plain.jpg")));
  // Taken after the preparing write above, whose new time would otherwise count against the
  // preview.
  const QDateTime modified = QFileInfo(Folder + "/plain.jpg").lastModified();

  TOutcome o = Corvane({"--preview", "--run-sets", "Artist", "plain.jpg"});
  EXPECT_EQ(o.ExitCode, 0) << o.Err.toStdString();
  EXPECT_TRUE(o.Out.contains("IFD0:Artist: Old -> New")) << o.Out.toStdString();
  EXPECT_TRUE(o.Out.contains("ExifIFD:DateTimeOriginal: 2020:01:01 10:00:00 -> 2020:01:01 11:00:00"));

  o = Corvane({"--preview", "--json", "--run-sets", "Artist", "--", "plain.jpg", "with blank.jpg"});
  EXPECT_EQ(o.ExitCode, 0) << o.Err.toStdString();
  QJsonParseError error;
  const QJsonObject json = QJsonDocument::fromJson(o.Out, &error).object();
  // Standard output has to be one JSON document and nothing else; a stray line of text would make
  // the parser fail.
  ASSERT_EQ(error.error, QJsonParseError::NoError) << o.Out.toStdString();
  EXPECT_EQ(json["total_files"].toInt(), 2);
  const QJsonArray files = json["files"].toArray();
  ASSERT_EQ(files.size(), 2);
  // The path comes back absolute although the command line gave it relative.
  EXPECT_EQ(files[0]["file"].toString(), Folder + "/plain.jpg");
  // Gives an empty object when the tag is not among the changes, so the comparisons below fail
  // with readable values.
  auto change = [](const QJsonValue& file, const QString& tag) {
    for (const QJsonValue& c : file["changes"].toArray())
      if (c["tag"].toString() == tag) return c.toObject();
    return QJsonObject();
  };
  const QJsonObject artist = change(files[0], "IFD0:Artist");
  EXPECT_EQ(artist["tag"].toString(), "IFD0:Artist");
  EXPECT_EQ(artist["before"].toString(), "Old");
  EXPECT_EQ(artist["after"].toString(), "New");
  // A file without the tag gains it: nothing before.
  const QJsonObject gained = change(files[1], "IFD0:Artist");
  // The key has to be present and hold null: a missing key would read as undefined, which is not
  // null.
  EXPECT_TRUE(gained.contains("before") && gained["before"].isNull());
  EXPECT_EQ(gained["after"].toString(), "New");

  EXPECT_EQ(QByteArray::fromStdString(ReadAll(Dir.File("plain.jpg"))), before);
  // The time catches a file that was rewritten with the same bytes, which the comparison above
  // cannot see.
  EXPECT_EQ(QFileInfo(Folder + "/plain.jpg").lastModified(), modified);
  EXPECT_FALSE(QFileInfo::exists(Folder + "/plain.jpg_original"));

  o = Corvane({"--preview", "--run-sets", "Twice", "plain.jpg"});
  EXPECT_EQ(o.ExitCode, kExitNoPreview);
  EXPECT_TRUE(o.Err.contains("cannot be previewed: it runs several commands (-execute)")) << o.Err.toStdString();
  // A preset that only reads is no error for a preview: it succeeds and says that nothing would be
  // written.
  o = Corvane({"--preview", "--run-preset", "Lines", "plain.jpg"});
  EXPECT_EQ(o.ExitCode, 0);
  EXPECT_TRUE(o.Out.contains("it writes nothing")) << o.Out.toStdString();
  // Listing sets runs nothing, so there is nothing to preview and the combination is refused.
  o = Corvane({"--preview", "--list-sets"});
  EXPECT_EQ(o.ExitCode, kExitUsage);
}
