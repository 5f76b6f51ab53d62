// Stop never harms a photo: the real ExifTool writing a large photo in place,
// stopped at the worst moments, through a process of its own and the kept one.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTimer>
#include <memory>

#include <QCoreApplication>

#include "exec/CapturedRun.h"
#include "exec/KeptExifTool.h"
#include "tests/TempDir.h"
#include "tests/exec/ExecFixtures.h"

using namespace corvane;
using namespace corvane::test;

namespace {

const QString kExifTool = QStringLiteral("/usr/bin/exiftool");

QStringList TemporaryFiles(const QString& folder) {
  QStringList found;
  QDirIterator it(folder, {"*_exiftool_tmp"}, QDir::Files | QDir::Hidden);
  while (it.hasNext()) found << it.next();
  return found;
}

QString Comment(const QString& photo) {
  QProcess read;
  read.start(kExifTool, {"-s3", "-Comment", photo});
  read.waitForFinished(30000);
  return QString::fromUtf8(read.readAllStandardOutput()).trimmed();
}

class StopTest : public testing::Test {
 protected:
  // One large photo of noise (tens of megabytes, so that writing it takes a while)
  // for the whole run, and its pixels.
  static void SetUpTestSuite() {
    Shared = std::make_unique<TempDir>();
    const QString big = QString::fromStdString(Shared->File("big.jpg"));
    if (QProcess::execute("convert", {"-size", "4000x4000", "xc:", "+noise", "Random", "-quality", "95", big}) == 0)
      Pixels = std::make_unique<QImage>(big);
  }
  static void TearDownTestSuite() {
    Pixels.reset();
    Shared.reset();
  }
  static QString Big() { return QString::fromStdString(Shared->File("big.jpg")); }

  // Runs a tool on this test's folder that works until stopped; as it shows its first
  // line, `meanwhile` plays what ExifTool would have done, and the run is stopped.
  TRunOutcome StoppedRunOnDir(const std::function<void()>& meanwhile) {
    TLaunch launch;
    launch.Program = FakeTool();
    launch.Arguments = {"--out", "working", "--forever"};
    launch.Names = {QFile::encodeName(QString::fromStdString(Dir.Path()))};
    TTextConsole console;
    console.OnAppend = [&](const QString&) {
      meanwhile();
      StopInnermostRun(400);
    };
    QString error;
    TRunOutcome outcome;
    EXPECT_TRUE(RunCaptured(launch, console, error, &outcome)) << error.toStdString();
    return outcome;
  }

  static std::unique_ptr<TempDir> Shared;
  static std::unique_ptr<QImage> Pixels;
  TempDir Dir;
};
std::unique_ptr<TempDir> StopTest::Shared;
std::unique_ptr<QImage> StopTest::Pixels;

// Written in place and stopped as its temporary copy appears, or as the photo itself
// starts to change: afterwards the photo has the same pixels and either its old
// comment or the new one, and no temporary file is left.
TEST_F(StopTest, ALargePhotoWrittenInPlaceStaysWhole) {
  ASSERT_TRUE(Pixels && !Pixels->isNull()) << "no large photo could be made";
  const qint64 bigSize = QFileInfo(Big()).size();
  ASSERT_GT(bigSize, 20 << 20);
  TKeptExifTool kept;
  int stopped = 0;
  for (bool keptPath : {false, true}) {
    for (bool atPhoto : {false, true}) {
      SCOPED_TRACE(QString("%1, stopped as %2")
                       .arg(keptPath ? "kept ExifTool" : "process of its own",
                            atPhoto ? "the photo changes" : "the temporary file appears")
                       .toStdString());
      const QString folder = QString::fromStdString(Dir.File(QString("%1%2").arg(keptPath).arg(atPhoto).toStdString()));
      ASSERT_TRUE(QDir().mkpath(folder));
      const QString photo = folder + "/big.jpg";
      ASSERT_TRUE(QFile::copy(Big(), photo));
      const QDateTime before = QFileInfo(photo).lastModified();

      TLaunch launch;
      launch.Program = kExifTool;
      launch.Arguments = {"-overwrite_original_in_place", "-Comment=stopped?"};
      launch.Names = {QFile::encodeName(photo)};
      // Checked on every turn of the run's event loop: the moment is short.
      QTimer watch;
      bool sent = false;
      QObject::connect(&watch, &QTimer::timeout, [&] {
        const QFileInfo now(photo);
        const bool moment = atPhoto ? now.lastModified() != before || now.size() != bigSize
                                    : QFile::exists(photo + "_exiftool_tmp");
        if (moment && !sent) {
          sent = true;
          StopInnermostRun();
        }
      });
      watch.start(0);
      TTextConsole console;
      QString error;
      TRunOutcome outcome;
      const bool ran = keptPath ? kept.Run(launch, console, error, &outcome)
                                : RunCaptured(launch, console, error, &outcome);
      watch.stop();
      ASSERT_TRUE(ran) << error.toStdString();
      EXPECT_TRUE(sent) << "the moment never came";
      stopped += outcome.Stopped;
      EXPECT_FALSE(outcome.Killed);
      EXPECT_TRUE(outcome.LeftTemporaryFiles.isEmpty()) << outcome.LeftTemporaryFiles.join(", ").toStdString();
      EXPECT_TRUE(TemporaryFiles(folder).isEmpty());
      const QString comment = Comment(photo);
      EXPECT_TRUE(comment.isEmpty() || comment == "stopped?") << comment.toStdString();
      const QImage after(photo);
      EXPECT_TRUE(after == *Pixels) << "the photo's pixels changed";
    }
  }
  // Most stops come while the tool works; one that comes after its end is no stop.
  EXPECT_GT(stopped, 0);
}

// What a stopped run left is named, never deleted; what was there before is not its own.
TEST_F(StopTest, TemporaryFilesThatAStoppedRunLeftAreNamed) {
  const QString folder = QString::fromStdString(Dir.Path());
  QFile old(folder + "/old.jpg_exiftool_tmp"), left(folder + "/a.jpg_exiftool_tmp");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  old.close();
  // The tool "leaves" its temporary file as it is stopped.
  const TRunOutcome outcome = StoppedRunOnDir([&] {
    if (left.open(QIODevice::WriteOnly)) left.close();
  });
  EXPECT_TRUE(outcome.Stopped);
  EXPECT_EQ(outcome.LeftTemporaryFiles, QStringList{QFileInfo(left).absoluteFilePath()});
  EXPECT_TRUE(left.exists());
  EXPECT_TRUE(old.exists());
}

// A stop between renaming a photo to its backup and its new copy to its name leaves it
// only in the backup: it goes back to its name; a backup beside its photo stays.
TEST_F(StopTest, APhotoLeftOnlyInItsBackupIsPutBack) {
  const QString folder = QString::fromStdString(Dir.Path());
  for (const char* name : {"a.jpg", "b.jpg", "b.jpg_original"}) {
    QFile f(folder + "/" + QString(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(name);
  }
  const TRunOutcome outcome =
      StoppedRunOnDir([&] { QFile::rename(folder + "/a.jpg", folder + "/a.jpg_original"); });
  EXPECT_TRUE(outcome.Stopped);
  EXPECT_EQ(outcome.PutBack, QStringList{folder + "/a.jpg"});
  QFile a(folder + "/a.jpg");
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), "a.jpg");
  EXPECT_FALSE(QFile::exists(folder + "/a.jpg_original"));
  EXPECT_TRUE(QFile::exists(folder + "/b.jpg_original"));
}

}  // namespace

namespace {

// Only Corvane's own output files go, and only those whose program has ended.
TEST(OutputSpoolLeftovers, OnlyThoseOfAnEndedCorvaneGo) {
  TempDir dir;
  const QString folder = QString::fromStdString(dir.Path());
  const QString mine = QString("corvane-output-%1-abcDEF.txt").arg(QCoreApplication::applicationPid());
  const QStringList names = {"corvane-output-999999999-abcDEF.txt", "corvane-output-1-abcDEF.txt", mine,
                             "corvane-output-999999999-abc.txt", "other-999999999-abcDEF.txt"};
  for (const QString& name : names) {
    QFile file(folder + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(TOutputSpool::RemoveLeftovers(folder), 1);
  EXPECT_FALSE(QFile::exists(folder + "/" + names[0]));
  for (const QString& name : names.mid(1)) EXPECT_TRUE(QFile::exists(folder + "/" + name)) << name.toStdString();
}

}  // namespace
