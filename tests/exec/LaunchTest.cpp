// What the tool receives is what was composed: every argument, byte for byte, in
// order, whether on the command line or through an argument file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "exec/ArgumentFile.h"
#include "exec/CapturedRun.h"
#include "exec/CommandLine.h"
#include "exec/VeskUtils.h"
#include "tests/TempDir.h"
#include "tests/exec/ExecFixtures.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Each argument in the dump ends with a NUL, so "-a\0b c\0" splits into "-a", "b c" and an empty
// piece that is dropped. An empty last argument survives, as its own terminator gives one more
// piece. The "(no dump)" entry tells a tool that wrote nothing from one that got no arguments.
QList<QByteArray> ReadDump(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {{"(no dump)"}};
  QList<QByteArray> args = f.readAll().split('\0');
  args.removeLast();  // after the last terminator
  return args;
}

// Expected text is turned into UTF-8 bytes because ReadDump returns raw bytes, and names need not
// be valid text.
QList<QByteArray> Utf8(const QStringList& list) {
  QList<QByteArray> out;
  for (const QString& s : list) out << s.toUtf8();
  return out;
}

// Names of every awkward kind, 200 characters and more.
QList<QByteArray> AwkwardNames(int count) {
  const QByteArray kinds[] = {"plain", " lead blank", "line\nbreak", "-rf leading dash", "quote\"and'",
                              "dollar$HOME", "at@host", "caf\xE9 latin-1", "\xFF\xFE bytes", "cr\r\nlf",
                              "#hash", "tab\tin", "-Comment= spaced", "trail "};
  QList<QByteArray> names;
  // The 14 kinds repeat, and the number makes each name unique so that a lost or swapped one
  // shows: i = 15 gives " lead blank-15-", then 200 times n and ".jpg".
  for (int i = 0; i < count; ++i) {
    QByteArray n = kinds[i % std::size(kinds)] + QByteArray("-") + QByteArray::number(i) + "-";
    n += QByteArray(200, 'n');
    names << n + ".jpg";
  }
  return names;
}

TEST(Launch, TwentyThousandLongNamesReachTheToolWholeAndInOrder) {
  TempDir dir;
  const std::string dump = dir.File("dump");
  TLaunch launch = ComposeDroppedFiles(FakeTool(), "--dump " + QString::fromStdString(dump) + " -a 'b c' ",
                                       AwkwardNames(20000));
  QString error;
  ASSERT_TRUE(PlaceNames(launch, error)) << error.toStdString();
  // More than the system takes on a command line: the rest went through a file.
  EXPECT_GT(launch.NamesInFile, 0);
  // The path is copied while the launch still holds its names file. Once the launch is replaced
  // below, the folder must be gone, so a launch has to be kept until its run has ended.
  const QString folder = QFileInfo(launch.NamesFile->FileName()).path();
  TTextConsole console;
  TRunOutcome outcome;
  ASSERT_TRUE(RunCaptured(launch, console, error, &outcome)) << error.toStdString();
  EXPECT_EQ(outcome.ExitCode, 0) << console.Text.toStdString();
  // Those that ExifTool would read as options arrive as "./NAME".
  QList<QByteArray> names;
  for (const QByteArray& name : AwkwardNames(20000)) names << (name.startsWith('-') ? "./" + name : name);
  // The tool keeps --dump and its path to itself and unpacks the argument file, so the dump starts
  // at "-a" and shows the names of both routes in one list.
  EXPECT_EQ(ReadDump(dump), QList<QByteArray>({"-a", "b c"}) + names);
  launch = TLaunch();
  EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(Launch, NamesGoOnTheCommandLineWhileTheyFitThenThroughTheFile) {
  const QList<QByteArray> names = {"/a.jpg", "/b.jpg", "/caf\xE9.jpg", "/c.jpg", "/d.jpg"};
  TLaunch launch = ComposeDroppedFiles("/bin/tool", "-x ", names);
  QString error;
  // Room enough: only the name that is not UTF-8 moves, and all after it, to keep the order.
  ASSERT_TRUE(PlaceNames(launch, error, 1 << 20));
  // The Latin-1 name is the third of five, so three move and five arguments remain: -x, two names,
  // -@ and the file's path.
  EXPECT_EQ(launch.NamesInFile, 3);
  QStringList args = launch.ProcessArguments();
  ASSERT_EQ(args.size(), 5);
  EXPECT_EQ(args.mid(0, 4), QStringList({"-x", "/a.jpg", "/b.jpg", "-@"}));
  QFile file(args[4]);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "/caf\xE9.jpg\n/c.jpg\n/d.jpg\n");
  // Under any limit, the names that fit come first, the rest follow in the file.
  const QList<QByteArray> four = {"/1", "/2", "/3", "/4"};
  // Starts above the four names there are, so the first comparison holds; after that, a larger
  // limit may not push more names into the file.
  qsizetype lastInFile = 5;
  for (qsizetype limit = 0; limit < 600; limit += 5) {
    TLaunch tight = ComposeDroppedFiles("/bin/tool", "", four);
    ASSERT_TRUE(PlaceNames(tight, error, limit));
    const qsizetype onLine = 4 - tight.NamesInFile;
    EXPECT_LE(tight.NamesInFile, lastInFile);
    lastInFile = tight.NamesInFile;
    const QStringList args = tight.ProcessArguments();
    QList<QByteArray> received;
    // Names on the line, then names decoded from the file, must give the four back in order. With
    // two in the file, onLine is 2, args[2] is "-@" and the file's path follows.
    for (const QString& a : args.mid(0, onLine)) received << a.toUtf8();
    if (tight.NamesFile) {
      EXPECT_EQ(args.mid(onLine, 1), QStringList({"-@"}));
      QFile f(tight.NamesFile->FileName());
      EXPECT_TRUE(f.open(QIODevice::ReadOnly));
      received += DecodeArgumentFile(f.readAll());
    }
    EXPECT_EQ(received, four) << limit;
  }
  EXPECT_EQ(lastInFile, 0);
  // Everything fits: no file at all.
  TLaunch roomy = ComposeDroppedFiles("/bin/tool", "", QList<QByteArray>{"/1", "/2"});
  ASSERT_TRUE(PlaceNames(roomy, error));
  EXPECT_EQ(roomy.NamesInFile, 0);
  EXPECT_EQ(roomy.ProcessArguments(), QStringList({"/1", "/2"}));
  EXPECT_GT(SystemArgumentLimit(), 100000);
}

TEST(Launch, ANameThatCannotBeCarriedExactlyStopsTheRunAndIsNamed) {
  TempDir dir;
  const std::string dump = dir.File("dump");
  // A line break or a byte outside UTF-8 gets through by itself, as
  // ParametersAndNamesArriveAsComposed shows; this name has both, and a dollar sign. It stops the
  // whole run, /ok.jpg included, and the absence of a dump shows that the tool did not run. The
  // message spells the odd byte as the four characters \xE9.
  const QList<QByteArray> names = {"/ok.jpg", "/caf\xE9\n$5.jpg"};
  const TLaunch launch = ComposeDroppedFiles(FakeTool(), "--dump " + QString::fromStdString(dump), names);
  TTextConsole console;
  QString error;
  EXPECT_FALSE(RunCaptured(launch, console, error));
  EXPECT_TRUE(error.contains("/caf\\xE9\n$5.jpg")) << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dump)));
  // Nor do parameters that do not split.
  const TLaunch unsplit = ComposeRun(FakeTool(), "--dump " + QString::fromStdString(dump) + " -Artist=O'Brien");
  EXPECT_FALSE(RunCaptured(unsplit, console, error));
  EXPECT_TRUE(error.contains("single quote at character")) << error.toStdString();
  EXPECT_FALSE(RunProcess(unsplit, true));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dump)));
}

TEST(Launch, EveryRunGivesTheToolAnEmptyStandardInput) {
  TempDir dir;
  const std::string dump = dir.File("dump");
  // Plain: the tool reads its input to the end, then writes the dump.
  TLaunch plain = ComposeRun(FakeTool(), "--stdin --dump " + QString::fromStdString(dump) + " done");
  // An input left open would keep the tool waiting here, before it writes the dump.
  EXPECT_TRUE(RunProcess(plain, true));
  EXPECT_EQ(ReadDump(dump), QList<QByteArray>({"done"}));
  TTextConsole console;
  QString error;
  EXPECT_TRUE(RunCaptured(ComposeRun(FakeTool(), "--stdin"), console, error));
  EXPECT_EQ(console.Text, "stdin 0\n");
}

TEST(Launch, ParametersAndNamesArriveAsComposed) {
  TempDir dir;
  const std::string dump = dir.File("dump");
  // Splitting removes the backslashes before $ and before the quote in O'Brien, keeps the double
  // blanks inside quotes, and turns "" into an empty argument.
  const QString line = "--dump " + QString::fromStdString(dump) +
                       " -if \"\\$Make eq 'Canon'\" '-Comment=  two  blanks' -Artist=O\\'Brien \"\" ";
  // The third name is not UTF-8, so it and the fourth go through the file. "/x/-rf" needs no "./"
  // because it starts with a slash.
  const QList<QByteArray> names = {"/x/a b.jpg", "/x/-rf", "/x/\xFF.jpg", "/x/new\nline.jpg"};
  TTextConsole console;
  QString error;
  ASSERT_TRUE(RunCaptured(ComposeDroppedFiles(FakeTool(), line, names), console, error)) << error.toStdString();
  EXPECT_EQ(ReadDump(dump),
            Utf8({"-if", "$Make eq 'Canon'", "-Comment=  two  blanks", "-Artist=O'Brien", ""}) + names);
}

TEST(CheckExifTool, SaysWhatItFound) {
  QString version, whyNot;
  if (QFileInfo::exists("/usr/bin/exiftool")) {
    EXPECT_TRUE(CheckExifTool("/usr/bin/exiftool", version, whyNot)) << whyNot.toStdString();
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+$").match(version).hasMatch()) << version.toStdString();
  }
  EXPECT_FALSE(CheckExifTool(FakeTool(), version, whyNot));
  // The version may still hold a real tool's answer from above, so a failed check has to clear it.
  EXPECT_TRUE(version.isEmpty());
  EXPECT_TRUE(whyNot.contains("answered -ver with nothing")) << whyNot.toStdString();
  EXPECT_FALSE(CheckExifTool("/nonexistent/exiftool", version, whyNot));
  EXPECT_TRUE(whyNot.startsWith("it does not start")) << whyNot.toStdString();
}

}  // namespace
