// The window's runs on big batches, shared among several real ExifTool processes.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include "tests/ui/UiFixture.h"

using namespace corvane;
using namespace corvane::test;

namespace {

const QString kExifTool = QStringLiteral("/usr/bin/exiftool");

class ParallelWindowTest : public UiTest {
 protected:
  TfrmMain& OpenWith(const std::string& parallel) {
    WriteAll(Dir.File("corvane.ini"),
             "[General]\r\nProgramPath=" + kExifTool.toStdString() + "\r\n" + parallel);
    return Open();
  }
  QString Photos(int count) {
    const QString folder = QString::fromStdString(Dir.File("photos"));
    QDir().mkpath(folder);
    EXPECT_TRUE(MakeTestJpeg(folder + "/p000.jpg", 12, 8));
    for (int i = 1; i < count; ++i) QFile::copy(folder + "/p000.jpg", folder + QString("/p%1.jpg").arg(i, 3, 10, QChar('0')));
    return folder;
  }
  QByteArray ExifTool(const QStringList& args) {
    QProcess p;
    p.start(kExifTool, args);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
  }
};

TEST_F(ParallelWindowTest, TheOptionOffersAutoOneOrANumberAndIsKept) {
  TfrmMain& w = OpenWith("ParallelRuns=6\r\n");
  emit Menu(w, "mnuOptionsParallelRuns")->aboutToShow();
  // A number set by hand shows as an entry of its own.
  EXPECT_TRUE(Act(w, "mnuOptionsParallelOther")->isVisible());
  EXPECT_TRUE(Act(w, "mnuOptionsParallelOther")->isChecked());
  EXPECT_EQ(Act(w, "mnuOptionsParallelOther")->text(), "6");
  EXPECT_FALSE(Act(w, "mnuOptionsParallel0")->isChecked());
  EXPECT_TRUE(Act(w, "mnuOptionsParallel0")->text().startsWith("&Auto (one per core: "));
  Act(w, "mnuOptionsParallel2")->trigger();
  EXPECT_EQ(w.ProgramOptions().ParallelRuns, 2);
  w.close();
  EXPECT_NE(ReadAll(Dir.File("corvane.ini")).find("ParallelRuns=2\r\n"), std::string::npos);
  TfrmMain& again = Open();
  emit Menu(again, "mnuOptionsParallelRuns")->aboutToShow();
  EXPECT_TRUE(Act(again, "mnuOptionsParallel2")->isChecked());
  EXPECT_FALSE(Act(again, "mnuOptionsParallelOther")->isVisible());
}

TEST_F(ParallelWindowTest, ABigBatchReadsAsOneProcessWithOneProgressOverAllFiles) {
  TfrmMain& w = OpenWith("ParallelRuns=2\r\n");
  const QString folder = Photos(70);
  Pick(w, "-s -ImageSize -FileName");
  w.Runs().Targets().DropFiles({folder});
  const QString console = Console(w);
  EXPECT_TRUE(console.contains("70 files shared among 2 ExifTool processes.\nStarting program...")) << console.toStdString();
  // Byte for byte, the progress lines that the bar reads ("[12/70]") included.
  const TToolStream out = TToolStream::Output;
  EXPECT_EQ(w.ConsolePart().LastToolOutput()->ReadAll(&out),
            ExifTool({"-progress", "-s", "-ImageSize", "-FileName", folder}));
  EXPECT_TRUE(console.contains("\n    1 directories scanned\n   70 image files read\n")) << console.toStdString();
  EXPECT_TRUE(console.endsWith("Program finished.")) << console.toStdString();

  // An order-dependent run goes as one process and says why, in one line.
  w.Container().ClearUserSets();
  Pick(w, "-FileName -execute -ImageSize");
  w.Runs().Targets().DropFiles({folder});
  EXPECT_TRUE(Console(w).contains(
      "Running as one ExifTool process: -execute runs its commands one after another.\nStarting program..."))
      << Console(w).toStdString();
}

TEST_F(ParallelWindowTest, StopStopsEveryProcessAndLeavesEveryPhotoWhole) {
  TfrmMain& w = OpenWith("ParallelRuns=2\r\n");
  const QString folder = Photos(1);
  // Photos big enough that writing them takes a while.
  ASSERT_EQ(QProcess::execute("convert", {"-size", "900x900", "xc:", "+noise", "Random", folder + "/p000.jpg"}), 0);
  for (int i = 1; i < 70; ++i) QFile::copy(folder + "/p000.jpg", folder + QString("/p%1.jpg").arg(i, 3, 10, QChar('0')));
  Pick(w, "-overwrite_original -Comment=changed");
  QTimer stop;
  QObject::connect(&stop, &QTimer::timeout, [&] {
    ConsoleBox(w)->FlushAll();
    if (ConsoleBox(w)->toPlainText().contains("[3/70]")) {
      stop.stop();
      Act(w, "actRunStop")->trigger();
    }
  });
  stop.start(5);
  // So many files ask first.
  Dialogs.DialogAnswers.push_back([](QDialog& d) {
    d.findChild<QPushButton*>("butRun")->click();
    return d.result();
  });
  w.Runs().Targets().DropFiles({folder});
  const QString console = Console(w);
  EXPECT_TRUE(console.contains("Program stopped.")) << console.toStdString();
  // What each process did, not where one process's progress line stood; and no
  // counts that would leave out the files of the stopped parts.
  const QRegularExpressionMatch stopped =
      QRegularExpression("\nStopped: (\\d+) of 70 files are done and \\d+ were left as they were. "
                         "Those that had begun \\(([^)]+)\\) are each either written whole or left as "
                         "they were.")
          .match(console);
  ASSERT_TRUE(stopped.hasMatch()) << console.toStdString();
  EXPECT_FALSE(console.contains("image files updated")) << console.toStdString();
  const QList<QByteArray> comments = ExifTool({"-s3", "-f", "-Comment", folder}).split('\n');
  const qsizetype changed = comments.count("changed");
  // Every file said to be done is, and at most the ones that had begun besides.
  // The files in hand are named by their paths.
  const QStringList begunFiles = stopped.captured(2).split(", ");
  for (const QString& file : begunFiles) EXPECT_TRUE(file.startsWith(folder + "/p")) << file.toStdString();
  const int done = stopped.captured(1).toInt(), begun = int(begunFiles.size());
  EXPECT_GE(changed, done);
  EXPECT_LE(changed, done + begun);
  EXPECT_LT(changed, 70);
  for (const QString& name : QDir(folder).entryList(QDir::Files)) {
    EXPECT_FALSE(name.endsWith("_exiftool_tmp")) << name.toStdString();
    EXPECT_FALSE(QImage(folder + "/" + name).isNull()) << name.toStdString();
  }
}

}  // namespace
