// Runs through the window with "Keep ExifTool Running", against the real ExifTool.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <csignal>

#include "exec/KeptExifTool.h"
#include "tests/ui/UiFixture.h"
#include "ui/console/ConsoleBox.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Drives the main window with small real JPEG files and checks that a tool process kept between
// runs gives the same results as a process started for each run. The fixture writes a settings
// file naming this tool, opens the window and replaces the selection; dropping files then starts
// the run, and its console text is compared afterwards. The kept process's id links the runs: an
// unchanged id means the process was used again, and Gone() asks the system whether an old one has
// ended. That id must be read before the option is toggled, a run is stopped or the window closes.
const QString kExifTool = QStringLiteral("/usr/bin/exiftool");

// Gone, or a zombie that nobody has reaped yet.
bool Gone(qint64 pid) {
  // Signal 0 delivers nothing and only asks whether the process can be reached. The test for pid
  // <= 0 must come first, since kill() takes 0 and negative numbers as process groups; 0 is also
  // the id read when no process is kept.
  if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) return true;
  QFile stat(QString("/proc/%1/stat").arg(pid));
  // The process can end between kill() and this open, so a missing stat file also means gone.
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray text = stat.readAll();
  // The state letter follows the command name in brackets, and that name may itself hold spaces
  // and brackets, hence the search for the last one. In "12 (a) b) Z 1" the last bracket is at 8,
  // so the letter is read at 10.
  return text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
}

class KeptRunTest : public UiTest {
 protected:
  TfrmMain& OpenWithExifTool() {
    // Written before Open() so that the window starts with this tool. KeepExifToolRunning is left
    // out, so the option has its default, which is on.
    WriteAll(Dir.File("corvane.ini"), "[General]\r\nProgramPath=" + kExifTool.toStdString() + "\r\n");
    return Open();
  }
  // The selection holds this set alone.
  void PickAlone(TfrmMain& w, const QString& params) {
    // Pick() adds to the selection, so without this the parameters of earlier picks would join the
    // command.
    w.Container().ClearUserSets();
    Pick(w, params);
  }
  void ToggleKeep(TfrmMain& w) {
    // Stands in for opening the menu. The action flips the option rather than setting it, so
    // callers must know its current state.
    emit Menu(w, "mnuOptions")->aboutToShow();
    Act(w, "mnuOptionsKeepExifToolRunning")->trigger();
  }
  QString Photo(const QString& name, int width, int height) {
    const QString path = QString::fromStdString(Dir.File(name.toStdString()));
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(MakeTestJpeg(path, width, height));
    return path;
  }
};

TEST_F(KeptRunTest, TheOptionIsOnByDefaultAndKeptInTheSettingsFile) {
  TfrmMain& w = Open();
  emit Menu(w, "mnuOptions")->aboutToShow();
  EXPECT_TRUE(Act(w, "mnuOptionsKeepExifToolRunning")->isCheckable());
  EXPECT_TRUE(Act(w, "mnuOptionsKeepExifToolRunning")->isChecked());
  ToggleKeep(w);
  EXPECT_FALSE(w.ProgramOptions().KeepExifToolRunning);
  w.close();
  EXPECT_NE(ReadAll(Dir.File("corvane.ini")).find("KeepExifToolRunning=0\r\n"), std::string::npos);
  TfrmMain& again = Open();
  emit Menu(again, "mnuOptions")->aboutToShow();
  EXPECT_FALSE(Act(again, "mnuOptionsKeepExifToolRunning")->isChecked());
}

// The console reads the same through the kept process and through a process of its
// own; turning the option off and closing the window each end the kept process.
// The same lines, and standard output byte for byte: where a line of standard error
// falls between those of standard output depends on when each is read.
void ExpectSameOutput(TfrmMain& w, const QString& console, const QString& kept, const QByteArray& keptOut) {
  // Sorting forgives a different order but not a different count: a missing or doubled line still
  // fails.
  QStringList lines = console.split(u'\n'), keptLines = kept.split(u'\n');
  lines.sort();
  keptLines.sort();
  EXPECT_EQ(lines.join(u'\n').toStdString(), keptLines.join(u'\n').toStdString());
  const TToolStream out = TToolStream::Output;
  // Reads the latest run's output, so the call must come before another run starts.
  EXPECT_EQ(w.ConsolePart().LastToolOutput()->ReadAll(&out).toStdString(), keptOut.toStdString());
}

TEST_F(KeptRunTest, TheConsoleReadsTheSameAndNothingOutlivesTheWindow) {
  TfrmMain& w = OpenWithExifTool();
  const QString a = Photo("a.jpg", 8, 6), b = Photo("b.jpg", 12, 4);
  PickAlone(w, "-s -ImageSize -FileType");
  // The missing file stands between two good ones, so its error line arrives amid standard output
  // and the exit code is 1.
  const QStringList files = {a, QString::fromStdString(Dir.File("missing.jpg")), b};
  w.Runs().Targets().DropFiles(files);
  const QString kept = Console(w);
  const TToolStream out = TToolStream::Output;
  const QByteArray keptOut = w.ConsolePart().LastToolOutput()->ReadAll(&out);
  const qint64 pid = w.Runs().KeptExifTool().ProcessId();
  EXPECT_GT(pid, 0);
  EXPECT_TRUE(kept.startsWith("3 item(s) dropped.\n" +
                              Starting("-s -ImageSize -FileType", "3 files in " + QString::fromStdString(Dir.Path()),
                                       "/usr/bin/exiftool") +
                              "======== " + a + " [1/3]\n"))
      << kept.toStdString();
  EXPECT_TRUE(kept.contains("\nError: File not found - ")) << kept.toStdString();
  EXPECT_TRUE(kept.endsWith("\n\n\nProgram finished.\nExit code 1. An error happened.\n"
                            "1 error line (F8 goes to the next one).")) << kept.toStdString();

  ToggleKeep(w);
  // The process may take a moment to end after the option is turned off, so this waits.
  EXPECT_TRUE(WaitUntil([&] { return Gone(pid); }));
  w.Runs().Targets().DropFiles(files);
  ExpectSameOutput(w, Console(w), kept, keptOut);
  EXPECT_EQ(w.Runs().KeptExifTool().ProcessId(), 0);

  ToggleKeep(w);
  w.Runs().Targets().DropFiles(files);
  ExpectSameOutput(w, Console(w), kept, keptOut);
  const qint64 again = w.Runs().KeptExifTool().ProcessId();
  EXPECT_GT(again, 0);
  w.close();
  EXPECT_FALSE(w.isVisible());
  // No wait here, unlike after the toggle: close() must have ended the process by the time it
  // returns.
  EXPECT_TRUE(Gone(again));
}

// Asked about no file, the kept process prints its usage (no tag named) or says so;
// either way the console ends in how to give it files.
TEST_F(KeptRunTest, ARunOnNoFilesEndsInHowToGiveThem) {
  TfrmMain& w = OpenWithExifTool();
  PickAlone(w, "-s -ImageSize");
  w.Runs().Targets().DropFiles({Photo("a.jpg", 8, 6)});
  const qint64 pid = w.Runs().KeptExifTool().ProcessId();
  // With an id of 0 the comparison in the loop could pass without any kept process, as 0 equals 0.
  ASSERT_GT(pid, 0);
  for (const QString& params : {QString("-a -G1"), QString("-s -ImageSize")}) {
    PickAlone(w, params);
    Act(w, "actRun")->trigger();
    EXPECT_EQ(w.Runs().KeptExifTool().ProcessId(), pid);
    EXPECT_TRUE(Console(w).endsWith("\nExifTool was given no files: drop photos or folders on the window, or use "
                                    "Choose Files & Run... or Browse Folder & Run... in the Run menu."))
        << Console(w).toStdString();
  }
}

TEST_F(KeptRunTest, StopEndsAKeptRunTheNextRunWorksAndClosingDuringARunLeavesNothing) {
  TfrmMain& w = OpenWithExifTool();
  const QString a = Photo("a.jpg", 8, 6);
  PickAlone(w, "-s -ImageSize");
  w.Runs().Targets().DropFiles({a});
  const qint64 first = w.Runs().KeptExifTool().ProcessId();
  ASSERT_GT(first, 0);

  // The condition sleeps for a minute and then yields true, so the run is still busy when the
  // timer fires after one second.
  PickAlone(w, "-if sleep(60);1 -s -ImageSize");
  // Set before the drop, because the drop returns only when its run is over.
  QTimer::singleShot(1000, [&] {
    EXPECT_TRUE(Act(w, "actRunStop")->isEnabled());
    Act(w, "actRunStop")->trigger();
  });
  w.Runs().Targets().DropFiles({a});
  EXPECT_EQ(Console(w), "1 item(s) dropped.\n" + Starting("-if sleep(60);1 -s -ImageSize", "the file " + a, "/usr/bin/exiftool") +
                            "\n\nProgram stopped.");
  // Stopping ends the process itself, not just the command, so the next run needs a new one and
  // gets another id.
  EXPECT_TRUE(WaitUntil([&] { return Gone(first); }));

  PickAlone(w, "-s -ImageSize");
  w.Runs().Targets().DropFiles({a});
  EXPECT_EQ(Console(w), "1 item(s) dropped.\n" + Starting("-s -ImageSize", "the file " + a, "/usr/bin/exiftool") +
                            "======== " + a +
                            " [1/1]\nImageSize                       : 8x6\n\n\nProgram finished.");
  const qint64 second = w.Runs().KeptExifTool().ProcessId();
  EXPECT_NE(second, first);

  PickAlone(w, "-if sleep(60);1 -s -ImageSize");
  // Queued ahead, since closing during a run asks first.
  Dialogs.ChoiceAnswers.push_back("Stop and Close");
  QTimer::singleShot(1000, [&] { w.close(); });
  w.Runs().Targets().DropFiles({a});
  EXPECT_TRUE(WaitUntil([&] { return !w.isVisible(); }));
  EXPECT_TRUE(WaitUntil([&] { return Gone(second); }));
  EXPECT_FALSE(w.Runs().KeptExifTool().IsRunning());
}

// Names that ExifTool would read as options ("−" is U+2212, which it takes for a dash)
// name their files, through the kept process and through a process of its own.
TEST_F(KeptRunTest, DroppedNamesThatLookLikeOptionsNameTheirFiles) {
  TfrmMain& w = OpenWithExifTool();
  const QStringList names = {"-overwrite_original", QString::fromUtf8("\xE2\x88\x92overwrite_original"), "--",
                             "-execute", "-", "a.jpg"};
  const QString folder = QString::fromStdString(Dir.Path());
  const QString before = QDir::currentPath();
  // The names are dropped without a folder, so they reach their files only from this current
  // directory.
  ASSERT_TRUE(QDir::setCurrent(folder));
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "kept" : "separate");
    if (!keep) ToggleKeep(w);
    for (const QString& name : names) {
      // A backup left from the first pass would satisfy the check below in the second. The photo
      // is made anew as well, so the Artist tag has to be written again.
      QFile::remove(folder + "/" + name + "_original");
      Photo(name, 8, 6);
    }
    PickAlone(w, "-Artist=Tester");
    w.Runs().Targets().DropFiles(names);
    // Six names must give six updates; one taken as an option would lower the count.
    EXPECT_TRUE(Console(w).contains("    6 image files updated\n")) << Console(w).toStdString();
    for (const QString& name : names) {
      SCOPED_TRACE(name.toStdString());
      EXPECT_TRUE(QFileInfo::exists(folder + "/" + name + "_original"));
      QProcess read;
      // The full path starts with a slash, so this independent reading cannot mistake the name for
      // an option.
      read.start(kExifTool, {"-s3", "-Artist", folder + "/" + name});
      ASSERT_TRUE(read.waitForFinished(30000));
      EXPECT_EQ(read.readAllStandardOutput(), "Tester\n");
    }
  }
  // The current directory belongs to the whole test process, so it is put back for later tests.
  QDir::setCurrent(before);
}

}  // namespace
