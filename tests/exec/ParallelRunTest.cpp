// A run split across several real ExifTool processes reads as one process's run.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>

#include "exec/ParallelRun.h"
#include "exec/ProgressTitles.h"
#include "tests/TempDir.h"
#include "tests/exec/ExecFixtures.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Direct and Parallel both run this one program, so a difference between their results comes from
// the splitting and not from another ExifTool. The tests need it installed at this path.
const QString kExifTool = QStringLiteral("/usr/bin/exiftool");

// Output is kept as raw bytes, one array for each stream, so that comparisons are exact to the
// byte. Code stays -1 until a finished run sets it.
struct TBytes {
  QByteArray Out, Err;
  int Code = -1;
};

// Gives the reference that split runs are measured against: one plain process started in the
// folder. Its input is closed at once, so it cannot sit waiting for something to read.
TBytes Direct(const QStringList& arguments, const QString& folder) {
  QProcess p;
  p.setWorkingDirectory(folder);
  p.start(kExifTool, arguments);
  p.closeWriteChannel();
  p.waitForFinished(60000);
  return {p.readAllStandardOutput(), p.readAllStandardError(), p.exitCode()};
}

// Goes the way of a split run: compose the command, list its files, then share them among the
// workers. The names are handed over apart from the arguments, and onProgress receives the run
// itself so that a test can stop it midway.
TBytes Parallel(const QStringList& arguments, const QList<QByteArray>& names, const QString& folder, int workers,
                std::function<void(TParallelRun&)> onProgress = {}) {
  TLaunch launch = ComposeDroppedFiles(kExifTool, TParameters(JoinCommandLine(arguments)), names);
  TFileListing listing = ListFiles(launch, folder);
  EXPECT_EQ(listing.ErrorText, "");
  TParallelRun run(kExifTool, listing, workers);
  // Names such as "photos" are relative, and the listing resolved them against this folder, so the
  // processes have to start in it too.
  run.SetWorkingFolder(folder);
  TBytes got;
  // Bytes are appended in the order they arrive, but how the two streams interleave is not
  // recorded: callers can compare each stream, not their mixing. Both callbacks are set before
  // Start so that early output is not missed.
  run.OnOutput = [&](TToolStream s, const QByteArray& b) { (s == TToolStream::Output ? got.Out : got.Err) += b; };
  if (onProgress) run.OnProgress = [&](qint64, qint64) { onProgress(run); };
  QString error;
  EXPECT_TRUE(run.Start(error)) << error.toStdString();
  // The exit code and the collected bytes are taken only after this, when the run is over.
  run.Wait();
  got.Code = run.ExitCode();
  return got;
}

// Photos with a comment of their own each, in a folder and a subfolder.
class ParallelRunTest : public testing::Test {
 protected:
  void SetUp() override {
    Folder = QString::fromStdString(Dir.Path());
    QDir(Folder).mkpath("photos/sub");
    const QString first = Folder + "/photos/p000.jpg";
    ASSERT_TRUE(MakeTestJpeg(first, 24, 16));
    // Numbers divisible by 3 go to the subfolder: p004.jpg lies in photos, p006.jpg in photos/sub.
    // With p000.jpg that makes 61 photos in the folder and 29 below it.
    for (int i = 1; i < 90; ++i)
      QFile::copy(first, Folder + QString("/photos/%1p%2.jpg").arg(i % 3 ? "" : "sub/").arg(i, 3, 10, QChar('0')));
    // Each photo's Comment becomes its own file name, so conditions can pick photos by it and
    // mixed-up output shows at once.
    ASSERT_EQ(Direct({"-q", "-overwrite_original", "-r", "-Comment<FileName", "photos"}, Folder).Code, 0);
    // Tags that only some files have, so that the parts' tables differ in columns.
    ASSERT_EQ(Direct({"-q", "-overwrite_original", "-Artist=Ann", "photos/p004.jpg", "photos/p088.jpg"}, Folder).Code, 0);
    ASSERT_EQ(Direct({"-q", "-overwrite_original", "-Copyright=C", "photos/p044.jpg"}, Folder).Code, 0);
    // What a folder scan passes over, or takes only when reading.
    QDir(Folder).mkpath("photos/.hidden");
    // Plain -r must not enter this dot folder. If it did, the expected two directories and 91
    // files would both be exceeded.
    QFile::copy(first, Folder + "/photos/.hidden/h.jpg");
    // This copy and README hold real JPEG data, so it is only their names, with an unknown
    // extension or none, that keep them out of a scan.
    QFile::copy(first, Folder + "/photos/notes.xyz");
    QFile::copy(first, Folder + "/photos/README");
    // This file is taken when reading but not when writing: 90 photos and this one make 91 files
    // read, against 90 updated.
    QFile notes(Folder + "/photos/sub/notes.txt");
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("a text file\n");
  }
  TempDir Dir;
  QString Folder;
};

TEST_F(ParallelRunTest, OutputReadsAsOneProcesssInEveryFormat) {
  // The lists cover each kind of joining: plain text, JSON arrays, CSV tables whose columns depend
  // on the files, and conditions. The last one matches only p001 to p003, so a part may have
  // nothing to print and must not leave a stray comma or bracket.
  for (const QStringList& arguments : {QStringList{"-r", "-G1", "-Comment", "-ImageSize"},
                                       QStringList{"-r", "-j", "-G1", "-Comment", "-FileName"},
                                       QStringList{"-r", "-csv", "-Comment", "-ImageSize"},
                                       QStringList{"-r", "-csv", "-Copyright", "-Artist", "-Comment"},
                                       QStringList{"-r", "-csv", "-G", "-EXIF:all", "-Comment"},
                                       QStringList{"-r", "-if", "$Comment =~ /1/", "-p", "$Comment"},
                                       QStringList{"-r", "-j", "-if", "$Comment =~ /p00[1-3]/", "-Comment"}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const TBytes one = Direct(arguments + QStringList{"photos"}, Folder);
    // One worker takes the same path with nothing to share out, which helps to tell a fault in
    // launching from one in joining.
    for (int workers : {1, 2}) {
      const TBytes split = Parallel(arguments, {"photos"}, Folder, workers);
      EXPECT_EQ(split.Out, one.Out) << workers;
      EXPECT_EQ(split.Err, one.Err) << workers;
      EXPECT_EQ(split.Code, one.Code);
    }
  }
  // The JSON is one valid array, in ExifTool's own order.
  const TBytes json = Parallel({"-r", "-j", "-Comment"}, {"photos"}, Folder, 2);
  // Parsing catches what a byte comparison cannot explain, such as two arrays set one after the
  // other.
  QJsonParseError error;
  const QJsonArray files = QJsonDocument::fromJson(json.Out, &error).array();
  EXPECT_EQ(error.error, QJsonParseError::NoError);
  EXPECT_EQ(files.size(), 91);
  // The two directories are photos and photos/sub. The parts' own counts have to be summed into
  // one pair of lines.
  EXPECT_EQ(json.Err, "    2 directories scanned\n   91 image files read\n");
}

TEST_F(ParallelRunTest, ProgressCountsOverAllFiles) {
  // Text output has -progress lines on standard output; JSON has the title form's on
  // standard error, its output untouched.
  const TBytes text = Parallel({"-progress", "-r", "-Comment"}, {"photos"}, Folder, 2);
  const TBytes json = Parallel({kProgressTitleSwitch, "-r", "-j", "-Comment"}, {"photos"}, Folder, 2);
  // The title switch may add to standard error only, so the output with and without it must be the
  // same bytes.
  EXPECT_EQ(json.Out, Parallel({"-r", "-j", "-Comment"}, {"photos"}, Folder, 2).Out);
  for (const QByteArray& stream : {text.Out, json.Err}) {
    QList<QByteArray> marks;
    // The mark is what follows the last space: "======== photos/p001.jpg [5/91]" gives "[5/91]".
    for (const QByteArray& line : stream.split('\n'))
      if (line.startsWith("======== ")) marks << line.mid(line.lastIndexOf(' ') + 1);
    ASSERT_EQ(marks.size(), 91);
    // The marks must rise by one from [1/91] to [91/91] in the order printed. Counters passed on
    // from the parts would repeat numbers or show a smaller total.
    for (int i = 0; i < 91; ++i) EXPECT_EQ(marks[i], QString("[%1/91]").arg(i + 1).toUtf8());
  }
  // An escape byte here would mean that a title reached the reader without being turned into a
  // line.
  EXPECT_FALSE(json.Err.contains('\x1b'));
}

TEST_F(ParallelRunTest, AWriteChangesEveryFileOnceAndTakesOnlyWhatOneProcessTakes) {
  // The same photos written by one process, for what it says.
  const QString other = QString::fromStdString(Dir.Path()) + "/other";
  QDir().mkpath(other);
  ASSERT_EQ(QProcess::execute("cp", {"-a", Folder + "/photos", other + "/"}), 0);
  // += appends to the list, so a photo written twice by one run would carry the word twice. A
  // plain assignment would hide that.
  const QStringList write = {"-r", "-overwrite_original", "-Keywords+=once"};
  const TBytes one = Direct(write + QStringList{"photos"}, other);
  const TBytes split = Parallel(write, {"photos"}, Folder, 2);
  EXPECT_EQ(split.Code, one.Code);
  EXPECT_EQ(split.Out, one.Out);
  EXPECT_EQ(split.Out, "    2 directories scanned\n   90 image files updated\n");
  EXPECT_EQ(split.Err, one.Err);
  // --ext only leaves types out: a write still takes only the types it writes.
  const QStringList again = {"-r", "--ext", "xyz", "-overwrite_original", "-Keywords+=once"};
  const TBytes oneAgain = Direct(again + QStringList{"photos"}, other);
  // This is the second write to the same photos, so each of them should now hold two entries.
  const TBytes splitAgain = Parallel(again, {"photos"}, Folder, 2);
  EXPECT_EQ(splitAgain.Out, oneAgain.Out);
  EXPECT_EQ(splitAgain.Err, oneAgain.Err);
  EXPECT_EQ(splitAgain.Code, oneAgain.Code);
  const TBytes check = Direct({"-r", "-j", "-Keywords", "photos"}, Folder);
  const QJsonArray files = QJsonDocument::fromJson(check.Out).array();
  ASSERT_EQ(files.size(), 91);
  for (const QJsonValue& f : files) {
    // The text file is in the listing of 91 but was not written, so it has no Keywords to check.
    if (!f.toObject().value("SourceFile").toString().endsWith(".txt")) {
      // Exactly two entries, one from each run: fewer means a photo was missed, more that two
      // parts both wrote it.
      EXPECT_EQ(f.toObject().value("Keywords").toVariant().toStringList(), QStringList({"once", "once"}));
    }
  }
}

TEST_F(ParallelRunTest, TheFolderScanTakesTheFilesExifToolTakesInItsOrder) {
  auto listed = [&](const QStringList& arguments) {
    // p001.jpg is reached through the folder and again by its own name, so the listing must treat
    // the repeat just as ExifTool does.
    TLaunch launch = ComposeDroppedFiles(kExifTool, TParameters(JoinCommandLine(arguments)), QList<QByteArray>{"photos", "photos/p001.jpg"});
    return ListFiles(launch, Folder);
  };
  for (const QStringList& arguments : {QStringList{}, QStringList{"-r"}, QStringList{"-r."}, QStringList{"-r", "-ext", "jpg"},
                                       QStringList{"-r", "-i", "sub"}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const TFileListing mine = listed(arguments);
    QList<QByteArray> exiftools;
    // ExifTool's JSON has one entry per file in the order it took them, and only SourceFile is
    // used from it.
    const TBytes direct = Direct(arguments + QStringList{"-fast5", "-j", "-FileName", "photos", "photos/p001.jpg"}, Folder);
    for (const QJsonValue& v : QJsonDocument::fromJson(direct.Out).array())
      exiftools << v.toObject().value("SourceFile").toString().toUtf8();
    EXPECT_EQ(mine.ErrorText, "");
    EXPECT_EQ(mine.Files, exiftools);
    // The number is padded to five places as ExifTool prints it: 2 becomes "    2 directories
    // scanned". Only the first line of standard error is compared.
    EXPECT_EQ(QByteArray(" ") + QByteArray::number(mine.DirectoriesScanned).rightJustified(4) + " directories scanned",
              direct.Err.left(direct.Err.indexOf('\n')));
  }
}

TEST_F(ParallelRunTest, ExitCodeIsThatOfOneProcess) {
  struct TCase {
    QStringList Arguments;
    int Code;
  };
  // The first condition matches p001.jpg alone, so a part without that photo finds nothing and
  // would by itself give 2. The whole run must still give 0.
  for (const TCase& c : {TCase{{"-if", "$Comment eq 'p001.jpg'", "-Comment"}, 0},
                         TCase{{"-if", "$Comment eq 'none'", "-Comment"}, 2},
                         TCase{{"-overwrite_original", "-ExifIFD:BadTagName=1"}, 1}}) {
    SCOPED_TRACE(c.Arguments.join(' ').toStdString());
    EXPECT_EQ(Direct(c.Arguments + QStringList{"-r", "photos"}, Folder).Code, c.Code);
    EXPECT_EQ(Parallel(c.Arguments + QStringList{"-r"}, {"photos"}, Folder, 2).Code, c.Code);
  }
}

TEST(ParallelSplit, OrderDependentArgumentsGoAsOneProcessAndSayWhy) {
  struct TCase {
    QStringList Arguments;
    const char* Reason;  // empty: the run may be split
  };
  // What counts is whether a file's result depends on the others. "%d%f.txt" is made from each
  // file's own name, so it may be split, while "%c" needs a shared counter and "%d/all.txt" a
  // shared file. A line break alone is no obstacle: "line\none" passes, "a\n$b" does not.
  const TCase cases[] = {
      {{"-j", "-G1", "-r"}, ""},
      {{kProgressTitleSwitch, "-j"}, ""},  // the window's own progress is counted over all
      {{"-Artist=X", "-overwrite_original", "-ext", "jpg"}, ""},
      {{"-w", "%d%f.txt"}, ""},
      {{"-o", "out/"}, ""},
      {{"-tagsFromFile", "@", "-all:all"}, ""},
      {{"-progress"}, ""},
      {{"-Artist=X", "-execute", "-Comment=Y"}, "-execute runs its commands one after another"},
      {{"-stay_open", "True"}, "-stay_open belongs"},
      {{"-csv=tags.csv"}, "-csv= reads the tags of every file from one file"},
      {{"-json+=tags.json"}, "-json= reads"},
      {{"-w", "%c.txt"}, "numbers the output files in order"},
      {{"-w", "%d/all.txt"}, "writes the output of all files to one file"},
      {{"-o", "%f_%.2c.jpg"}, "numbers the output files"},
      {{"-o", "one.jpg"}, "writes one output file for all the files"},
      {{"-tagsFromFile", "-"}, "-tagsFromFile - takes its source files from a list"},
      {{"-fileOrder", "DateTimeOriginal"}, "-fileOrder sorts all the files together"},
      {{"-progress:%p done"}, "-progress:%p done counts over all the files"},
      {{"-@", "more.args"}, "-@ reads arguments"},
      {{"-p", "#[HEAD]start $FileName"}, "prints a head, a tail"},
      {{"-X"}, "XML, HTML and PHP output"},
      {{"-echo", "hello"}, "-echo prints its text once"},
      {{"-Artist=X", "-tagsFromFile"}, "-tagsFromFile still waits for its value"},
      {{"-Comment=a\n$b"}, "cannot be handed to a kept ExifTool"},
      {{"-Comment=line\none"}, ""},
  };
  for (const TCase& c : cases) {
    const QString reason = WhyNotSplit(c.Arguments);
    // An empty reason needs its own comparison, because contains("") is true for any string and
    // would let a wrong refusal pass.
    if (*c.Reason == 0)
      EXPECT_EQ(reason, "") << c.Arguments.join(' ').toStdString();
    else
      EXPECT_TRUE(reason.contains(c.Reason)) << c.Arguments.join(' ').toStdString() << " -> " << reason.toStdString();
  }
}

TEST(ParallelSplit, ShardsAreDisjointBalancedAndCoverEveryFileWhateverTheListOrder) {
  QList<QByteArray> files;
  // 7 and 23 have no common factor, so this yields each number from 0 to 22 once, out of order: 0,
  // 7, 14, 21, 5 and so on.
  for (int i = 0; i < 23; ++i) files << "dir/f" + QByteArray::number(i * 7 % 23) + ".jpg";
  QList<QByteArray> shuffled = files;
  std::reverse(shuffled.begin(), shuffled.end());
  for (int parts = 1; parts <= 5; ++parts) {
    QSet<QByteArray> seen;
    for (int k = 1; k <= parts; ++k) {
      const QList<QByteArray> part = ShardOf(files, k, parts);
      // Sizes may differ by one at most: 23 files in 5 parts give 4 or 5 files each.
      EXPECT_LE(part.size(), 23 / parts + 1);
      EXPECT_GE(part.size(), 23 / parts);
      // The same part from a listing in another order, kept in that listing's order.
      QList<QByteArray> again = ShardOf(shuffled, k, parts);
      // The second listing is the first one reversed, so its part has to be turned round before
      // the two can match. Equality shows that the names, not their positions, decide the part.
      std::reverse(again.begin(), again.end());
      EXPECT_EQ(again, part);
      for (const QByteArray& f : part) EXPECT_FALSE(seen.contains(f)) << f.constData();
      seen.unite(QSet<QByteArray>(part.begin(), part.end()));
    }
    // With no file seen twice, a union of 23 means that none was left out.
    EXPECT_EQ(seen.size(), 23);
  }
  // Parts are numbered from 1, so 0 and 4 of 3 are out of range and give an empty list.
  EXPECT_TRUE(ShardOf(files, 0, 3).isEmpty());
  EXPECT_TRUE(ShardOf(files, 4, 3).isEmpty());
}

TEST_F(ParallelRunTest, StopDuringAWriteLeavesEveryPhotoWhole) {
  // Photos big enough that writing them takes a while.
  const QString big = Folder + "/photos/p000.jpg";
  // Noise compresses badly, which keeps the JPEG large. This needs ImageMagick's convert on the
  // path.
  ASSERT_EQ(QProcess::execute("convert", {"-size", "900x900", "xc:", "+noise", "Random", big}), 0);
  QStringList photos;
  QDirIterator it(Folder + "/photos", {"*.jpg"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) photos << it.next();
  for (const QString& p : photos)
    if (p != big) {
      // QFile::copy doesn't overwrite an existing file, so the small photo has to go first.
      QFile::remove(p);
      QFile::copy(big, p);
    }
  bool stopped = false;
  const TBytes split = Parallel({"-progress", "-r", "-overwrite_original", "-Comment=changed"}, {"photos"}, Folder, 2,
                                [&](TParallelRun& run) {
                                  // Progress goes on being reported while the run winds down, so
                                  // the flag keeps Stop from being called again.
                                  if (!stopped && run.Done() >= 3) {
                                    stopped = true;
                                    run.Stop();
                                  }
                                });
  // If the run ended before three files were done, the checks below would prove nothing about
  // stopping.
  ASSERT_TRUE(stopped);
  // A stopped ExifTool prints no counts, and the sums of the parts that ended would be wrong.
  EXPECT_FALSE(split.Out.contains("image files updated")) << split.Out.constData();
  int changed = 0;
  const QByteArray comments = Direct({"-r", "-s3", "-f", "-Comment", "photos"}, Folder).Out;
  for (const QByteArray& c : comments.split('\n'))
    if (c == "changed") ++changed;
  EXPECT_GT(changed, 0);
  // Some photos changed and some not: the stop fell in the middle of the work.
  EXPECT_LT(changed, photos.size());
  for (const QString& p : photos) EXPECT_FALSE(QImage(p).isNull()) << p.toStdString();
  // ExifTool writes to a file with this suffix before it takes the photo's name, so one left over
  // means a write was cut off without cleaning up.
  QDirIterator left(Folder, {"*_exiftool_tmp"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  EXPECT_FALSE(left.hasNext());
}

}  // namespace

TEST(ParallelStop, StopWhileKeepingBackupsLosesNoPhoto) {
  // Writing with backups renames each photo aside before its new copy takes the name:
  // a stop between the two must not leave the name empty.
  TempDir dir;
  const QString folder = QString::fromStdString(dir.Path());
  const QString first = folder + "/p0000.jpg";
  ASSERT_TRUE(MakeTestJpeg(first, 24, 16));
  QStringList photos{first};
  for (int i = 1; i < 800; ++i) {
    photos << folder + QString("/p%1.jpg").arg(i, 4, 10, QChar('0'));
    QFile::copy(first, photos.back());
  }
  for (int round = 0; round < 4; ++round) {
    // Backups from the round before would be counted by the poll below and trigger the stop before
    // this round had written anything.
    for (const QString& p : photos) QFile::remove(p + "_original");
    TLaunch launch = ComposeDroppedFiles(kExifTool, TParameters(JoinCommandLine({"-Artist=Walk Tester", "-Copyright=(c) Walk"})),
                                         QList<QByteArray>{QFile::encodeName(folder)});
    // Twelve workers have many renames under way at once, which makes it likelier that the stop
    // falls between two of them.
    TParallelRun run(kExifTool, ListFiles(launch, folder), 12);
    QString error;
    ASSERT_TRUE(run.Start(error)) << error.toStdString();
    QTimer poll;
    // The timer fires only while Wait lets events be handled. Each round stops later, at 8, 16, 24
    // and then 32 backups, so that different moments are hit.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      int backups = 0;
      for (const QString& p : photos) backups += QFile::exists(p + "_original");
      if (backups >= 8 * (round + 1)) {
        // The poll ends first, so a further tick cannot ask for a second stop.
        poll.stop();
        run.Stop();
      }
    });
    poll.start(5);
    run.Wait();
    // A round that finished before the stop would say nothing about it, so that counts as a
    // failure.
    ASSERT_TRUE(run.Stopped());
    EXPECT_FALSE(run.Killed());
    for (const QString& p : photos) {
      // On failure, the message tells whether the temporary copy and the backup exist, which shows
      // at what point of the renaming the photo was lost.
      ASSERT_TRUE(QFile::exists(p)) << "round " << round << ": " << p.toStdString() << " tmp "
                                    << QFile::exists(p + "_exiftool_tmp") << " orig " << QFile::exists(p + "_original");
      ASSERT_FALSE(QImage(p).isNull()) << p.toStdString();
    }
  }
}
