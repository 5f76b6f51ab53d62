// The kept ExifTool against a process per run, with the real tool on generated photos.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <csignal>

#include "exec/KeptExifTool.h"
#include "tests/TempDir.h"
#include "tests/exec/ExecFixtures.h"

using namespace corvane;
using namespace corvane::test;

namespace {

const QString kExifTool = QStringLiteral("/usr/bin/exiftool");

struct TResult {
  bool Started = false;
  QString Error;
  TRunOutcome Outcome;
  QString Text;
  // Each stream on its own: between them the order of reading decides.
  QByteArray Out, Err;
};

void Streams(TResult& r, const TTextConsole& console) {
  if (!console.Spool) return;
  const TToolStream out = TToolStream::Output, err = TToolStream::Errors;
  r.Out = console.Spool->ReadAll(&out);
  r.Err = console.Spool->ReadAll(&err);
}

TLaunch Launch(const QStringList& args, const QString& tool = kExifTool) {
  TLaunch launch;
  launch.Program = tool;
  launch.Arguments = args;
  return launch;
}

TResult Kept(TKeptExifTool& kept, const QStringList& args) {
  TTextConsole console;
  TResult r;
  r.Started = kept.Run(Launch(args), console, r.Error, &r.Outcome);
  r.Text = console.Text;
  Streams(r, console);
  return r;
}

TResult Separate(const QStringList& args) {
  TTextConsole console;
  TResult r;
  r.Started = RunCaptured(Launch(args), console, r.Error, &r.Outcome);
  r.Text = console.Text;
  Streams(r, console);
  return r;
}

bool Alive(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

// Whether the process has gone (a zombie that nobody has reaped yet counts as gone).
bool Gone(qint64 pid) {
  if (!Alive(pid)) return true;
  QFile stat(QString("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray text = stat.readAll();
  const qsizetype close = text.lastIndexOf(')');
  return close >= 0 && text.mid(close + 2, 1) == "Z";
}

class KeptExifToolTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeTestJpeg(Path("a.jpg"), 8, 6));
    ASSERT_TRUE(MakeTestJpeg(Path("b.jpg"), 12, 4));
    ASSERT_EQ(QProcess::execute(kExifTool, {"-q", "-overwrite_original", "-Comment=hello", Path("b.jpg")}), 0);
  }
  QString Path(const QString& name) const { return QString::fromStdString(Dir.File(name.toStdString())); }
  TempDir Dir;
};

TEST_F(KeptExifToolTest, AnswersAReadThroughOneProcess) {
  TKeptExifTool kept;
  ASSERT_TRUE(kept.IsExifTool(kExifTool));
  auto r = Kept(kept, {"-s", "-ImageWidth", Path("a.jpg")});
  ASSERT_TRUE(r.Started) << r.Error.toStdString();
  EXPECT_EQ(r.Text, "ImageWidth                      : 8\n");
  EXPECT_EQ(r.Outcome.ExitCode, 0);
  const qint64 pid = kept.ProcessId();
  EXPECT_GT(pid, 0);
  r = Kept(kept, {"-s", "-ImageWidth", Path("b.jpg")});
  EXPECT_EQ(r.Text, "ImageWidth                      : 12\n");
  EXPECT_EQ(kept.ProcessId(), pid);
}

// Each case runs once through the kept process and once as a process of its own,
// each on its own copy of the photos; standard output and error, exit code and the
// tags written must not differ, byte for byte. Arguments that read standard input
// meet its end in both, and the kept process goes on.
TEST_F(KeptExifToolTest, GivesWhatAProcessOfItsOwnGives) {
  struct TCase {
    const char* Name;
    QStringList Args;  // "@a" and "@b" stand for the photos of the copy in use, "@" for its folder
    int ExitCode;
  };
  QStringList many;
  for (int i = 0; i < 40; ++i) many << "@a" << "@b";
  const TCase cases[] = {
      {"read", {"-s", "-ImageSize", "-Comment", "@a", "@b"}, 0},
      {"read much", QStringList{"-a", "-G1", "-s", "--System:all"} + many, 0},
      {"error", {"-s", "-FileSize", "@a", "@missing", "@b"}, 1},
      // -progress makes ExifTool flush its output at once, for good in a kept process
      {"progress and error", {"-progress", "-s", "-FileSize", "@a", "@missing", "@b"}, 1},
      {"error after progress", {"-s", "-FileSize", "@a", "@missing", "@b"}, 1},
      {"failed condition", {"-if", "$Comment eq 'nope'", "-s", "-Comment", "@b"}, 2},
      {"write", {"-overwrite_original", "-Artist=Ann O'Neil", "-Comment=", "@a", "@b"}, 0},
      {"write line breaks", {"-overwrite_original", "-Comment=line one\nline two\r\n", "-Artist=  two blanks", "@a"}, 0},
      {"write nothing", {"-overwrite_original", "-NoSuchTag=1", "@a"}, 1},
      {"arguments from standard input", {"-@", "-", "-s", "-ImageWidth", "@a"}, 0},
      {"JSON from standard input", {"-j=-", "@a"}, 0},
      {"CSV from standard input", {"-csv=-", "@a"}, 0},
      {"a tag from standard input", {"-overwrite_original", "-ThumbnailImage<=-", "@a"}, 0},
      {"tags from standard input", {"-overwrite_original", "-tagsFromFile", "-", "-Comment", "@a"}, 1},
      {"a question on standard input", {"-delete_original", "@"}, 0},
  };
  TKeptExifTool kept;
  for (const TCase& c : cases) {
    ASSERT_TRUE(CanRunInKeptExifTool(c.Args)) << c.Name;
    QByteArray outs[2], errs[2];
    QString tags[2];
    int codes[2] = {-1, -1};
    for (int way = 0; way < 2; ++way) {
      const QString copy = Path(QString("%1-%2").arg(way).arg(c.Name).replace(' ', '_'));
      ASSERT_TRUE(QDir().mkpath(copy));
      for (const char* name : {"a.jpg", "b.jpg", "a.jpg_original"})
        ASSERT_TRUE(QFile::copy(Path(name).remove("_original"), copy + "/" + name));
      QStringList args;
      for (const QString& a : c.Args)
        args << (a == "@" ? copy : a.startsWith('@') ? copy + "/" + a.mid(1) + ".jpg" : a);
      const TResult r = way == 0 ? Kept(kept, args) : Separate(args);
      ASSERT_TRUE(r.Started) << c.Name << ": " << r.Error.toStdString();
      if (way == 0) {
        EXPECT_TRUE(kept.IsRunning()) << c.Name << ": the kept process answered and stays";
      }
      outs[way] = QByteArray(r.Out).replace(copy.toUtf8(), "COPY");
      errs[way] = QByteArray(r.Err).replace(copy.toUtf8(), "COPY");
      codes[way] = r.Outcome.ExitCode;
      QProcess read;
      read.start(kExifTool, {"-j", "-Artist", "-Comment", copy + "/a.jpg", copy + "/b.jpg"});
      ASSERT_TRUE(read.waitForFinished(30000));
      tags[way] = QString::fromUtf8(read.readAllStandardOutput()).replace(copy, "COPY");
    }
    EXPECT_EQ(outs[0].toStdString(), outs[1].toStdString()) << c.Name;
    EXPECT_EQ(errs[0].toStdString(), errs[1].toStdString()) << c.Name;
    EXPECT_EQ(codes[0], c.ExitCode) << c.Name;
    EXPECT_EQ(codes[1], c.ExitCode) << c.Name;
    EXPECT_EQ(tags[0].toStdString(), tags[1].toStdString()) << c.Name;
  }
  EXPECT_GT(kept.ProcessId(), 0);
}

TEST(CanRunInKeptExifTool, OnlyWhatAKeptProcessRunsAsItsOwnWould) {
  const std::pair<QStringList, bool> cases[] = {
      {{"-s", "a.jpg"}, true},
      {{"-d", "%Y", "-P", "-D", "a.jpg", "-P"}, true},  // -P and -D are flags, unlike -p and -d
      {{"-Comment=-config", "-Artist=-", "a.jpg"}, true},
      {{"-Comment=two\nlines", "-Artist=  blanks", "-Title=", "a.jpg"}, true},
      {{"-Comment=two\n$lines", "a.jpg"}, false},  // cannot be written so that ExifTool reads it back
      {{}, false},                   // help
      {{"-s", "-G"}, false},         // help too: nothing names a file
      {{"-d", "%Y"}, false},         // a value is no file
      {{"-config", "my.cfg", "a.jpg"}, false},
      {{"-CONFIG", "my.cfg", "a.jpg"}, false},
      {{QString(QChar(0x2212)) + "config", "my.cfg", "a.jpg"}, false},
      {{"-stay_open", "1", "a.jpg"}, false},
      {{"-execute", "a.jpg"}, false},
      {{"a.jpg", "-execute12"}, false},
      {{"-common_args", "-s", "a.jpg"}, false},
      {{"-use", "MWG", "a.jpg"}, false},
      {{"-k", "a.jpg"}, false},
      {{"-pause", "a.jpg"}, false},
      {{"-v", "-progress", "a.jpg"}, true},
      {{"--", "-a.jpg"}, false},
      {{"-"}, false},
      {{"-@", "-"}, false},
      // Its standard input is empty, as a process of its own has it.
      {{"-csv=-", "a.jpg"}, true},
      {{"-@", "-", "a.jpg"}, true},
      {{"-tagsFromFile", "-", "a.jpg"}, true},
      {{"a.jpg", "-sep"}, false},  // would take the execute command as its value
      {{"a.jpg", "-SEP"}, false},
      {{"a.jpg", "-efile!"}, false},
  };
  for (const auto& [args, expected] : cases) EXPECT_EQ(CanRunInKeptExifTool(args), expected) << args.join(' ').toStdString();
}

TEST_F(KeptExifToolTest, AConfigFileGoesToAProcessOfItsOwn) {
  QFile config(Path("my.cfg"));
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  config.write("%Image::ExifTool::UserDefined::Shortcuts = (Size => ['ImageWidth', 'ImageHeight']);\n1;\n");
  config.close();
  TKeptExifTool kept;
  TTextConsole console;
  QString error;
  TRunOutcome outcome;
  ASSERT_TRUE(RunCapturedTool(Launch({"-config", Path("my.cfg"), "-s", "-Size", Path("a.jpg")}), console, error,
                              &outcome, &kept));
  EXPECT_EQ(console.Text, "ImageWidth                      : 8\nImageHeight                     : 6\n");
  EXPECT_FALSE(kept.IsRunning());
  ASSERT_TRUE(RunCapturedTool(Launch({"-s", "-ImageWidth", Path("a.jpg")}), console, error, &outcome, &kept));
  EXPECT_TRUE(kept.IsRunning());
}

TEST_F(KeptExifToolTest, StopEndsTheProcessAndTheNextRunStartsANewOne) {
  TKeptExifTool kept;
  ASSERT_TRUE(Kept(kept, {"-s", "-ImageWidth", Path("a.jpg")}).Started);
  const qint64 first = kept.ProcessId();
  QTimer::singleShot(1000, [&] { kept.Stop(500); });
  QElapsedTimer clock;
  clock.start();
  auto r = Kept(kept, {"-if", "sleep(60); 1", "-s", "-ImageWidth", Path("a.jpg")});
  EXPECT_LT(clock.elapsed(), 30000);
  EXPECT_TRUE(r.Started);
  EXPECT_TRUE(r.Outcome.Stopped);
  EXPECT_EQ(r.Text, "");
  EXPECT_TRUE(WaitUntil([&] { return Gone(first); }));
  r = Kept(kept, {"-s", "-ImageWidth", Path("b.jpg")});
  EXPECT_EQ(r.Text, "ImageWidth                      : 12\n");
  EXPECT_FALSE(r.Outcome.Stopped);
  EXPECT_NE(kept.ProcessId(), first);
}

// Killed between runs, or stopped so that it does not answer: the next run goes to
// a new process and gives its whole output.
TEST_F(KeptExifToolTest, AProcessThatDiedOrDoesNotAnswerIsReplaced) {
  for (int signal : {SIGKILL, SIGSTOP}) {
    TKeptExifTool kept;
    kept.SetAnswerTimeout(500);
    ASSERT_TRUE(Kept(kept, {"-s", "-ImageWidth", Path("a.jpg")}).Started);
    const qint64 first = kept.ProcessId();
    ::kill(static_cast<pid_t>(first), signal);
    if (signal == SIGKILL) {
      EXPECT_TRUE(WaitUntil([&] { return Gone(first); }));
    }
    auto r = Kept(kept, {"-s", "-ImageWidth", Path("b.jpg")});
    EXPECT_EQ(r.Text, "ImageWidth                      : 12\n") << signal;
    EXPECT_EQ(r.Outcome.ExitCode, 0);
    EXPECT_NE(kept.ProcessId(), first);
    EXPECT_TRUE(WaitUntil([&] { return Gone(first); })) << signal;
  }
}

TEST_F(KeptExifToolTest, DeathDuringARunEndsItLikeACrashedTool) {
  TKeptExifTool kept;
  ASSERT_TRUE(Kept(kept, {"-s", "-ImageWidth", Path("a.jpg")}).Started);
  const qint64 pid = kept.ProcessId();
  QTimer::singleShot(1000, [pid] { ::kill(static_cast<pid_t>(pid), SIGKILL); });
  auto r = Kept(kept, {"-if", "sleep(60); 1", "-s", "-ImageWidth", Path("a.jpg")});
  EXPECT_TRUE(r.Started);
  EXPECT_FALSE(r.Outcome.Stopped);
  EXPECT_EQ(r.Outcome.ExitCode, 128 + SIGKILL);
  EXPECT_FALSE(kept.IsRunning());
  EXPECT_EQ(Kept(kept, {"-s", "-ImageWidth", Path("b.jpg")}).Text, "ImageWidth                      : 12\n");
}

// Asked to leave, it leaves; one that does not answer is killed after the grace period.
TEST_F(KeptExifToolTest, CloseEndsTheProcess) {
  for (bool answers : {true, false}) {
    TKeptExifTool kept;
    ASSERT_TRUE(Kept(kept, {"-s", "-ImageWidth", Path("a.jpg")}).Started);
    const qint64 pid = kept.ProcessId();
    if (!answers) ::kill(static_cast<pid_t>(pid), SIGSTOP);
    QElapsedTimer clock;
    clock.start();
    kept.Close(answers ? 20000 : 300);
    EXPECT_FALSE(kept.IsRunning());
    EXPECT_TRUE(WaitUntil([&] { return Gone(pid); })) << answers;
    if (answers) {
      EXPECT_LT(clock.elapsed(), 15000);
    }
  }
}

}  // namespace

namespace {

// A Stop with nothing running, or after the command has answered, is no stop: the
// command is reported as finished with its own code, and the process stays.
TEST_F(KeptExifToolTest, AStopAfterTheAnswerIsNoneAndAnIdleProcessStays) {
  TKeptExifTool kept;
  ASSERT_TRUE(Kept(kept, {"-s", "-ImageWidth", Path("a.jpg")}).Started);
  const qint64 pid = kept.ProcessId();
  kept.Stop();
  StopAllRuns();
  EXPECT_EQ(kept.ProcessId(), pid);

  TTextConsole console;
  console.OnAppend = [&](const QString&) {
    // By now the rest of the answer is written; the stop is handled after it.
    QTest::qSleep(300);
    StopAllRuns();
  };
  QString error;
  TRunOutcome outcome;
  ASSERT_TRUE(kept.Run(Launch({"-s", "-FileSize", Path("a.jpg"), Path("missing.jpg")}), console, error, &outcome));
  EXPECT_FALSE(outcome.Stopped);
  EXPECT_EQ(outcome.ExitCode, 1);
  EXPECT_EQ(kept.ProcessId(), pid);
}

// The kept process follows ExifTool's configuration file: changed between two runs,
// the second run reads the new one.
TEST_F(KeptExifToolTest, AChangedConfigurationFileIsReadByTheNextRun) {
  const QByteArray saved = qgetenv("EXIFTOOL_HOME");
  const bool had = qEnvironmentVariableIsSet("EXIFTOOL_HOME");
  qputenv("EXIFTOOL_HOME", QFile::encodeName(Path("")));
  auto configure = [&](const char* greeting) {
    QFile config(Path(".ExifTool_config"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write(QByteArray("%Image::ExifTool::UserDefined = ('Image::ExifTool::Composite' => {\n"
                            "  Greeting => { Require => 'FileName', ValueConv => '\"") +
                 greeting + "\"' },\n});\n1;\n");
  };
  TKeptExifTool kept;
  configure("hello");
  EXPECT_EQ(Kept(kept, {"-s", "-Greeting", Path("a.jpg")}).Text.toStdString(), "Greeting                        : hello\n");
  configure("good morning");
  EXPECT_EQ(Kept(kept, {"-s", "-Greeting", Path("a.jpg")}).Text.toStdString(), "Greeting                        : good morning\n");
  if (had)
    qputenv("EXIFTOOL_HOME", saved);
  else
    qunsetenv("EXIFTOOL_HOME");
}

}  // namespace
