// The run history from a script: runs of the real ExifTool on photos made here,
// listed, run again, run again on what failed, and taken back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <sys/resource.h>

#include <csignal>
#endif

#include "app/RunHistory.h"
#include "engine/Engine.h"
#include "tests/TempDir.h"
#include "tests/engine/Fixtures.h"
#include "tests/exec/ExecFixtures.h"

using namespace corvane;
using namespace corvane::test;

namespace {

const QString kCorvane = CORVANE_BIN_DIR "/corvane";

struct TOutcome {
  int ExitCode = -1;
  QByteArray Out, Err;
};

class History : public testing::Test {
 protected:
  void SetUp() override {
    Folder = QString::fromStdString(Dir.Path());
    HistoryFolder = Folder + "/history";
    ASSERT_TRUE(QDir().mkpath(Folder + "/photos"));
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) ASSERT_TRUE(MakeTestJpeg(Photo(name), 16, 8));
    WriteAll(Photo("broken.jpg").toStdString(), "not a photo\n");
    TFileContainer doc;
    AddNamedSet(doc, "Artist", 0, "-Artist=Jane");
    AddNamedSet(doc, "Artist in place", 0, "-Artist=Jane -overwrite_original");
    AddNamedSet(doc, "Recurse", 0, "-r");
    AddNamedSet(doc, "Rename", 0, "-FileName=new_%f.%e");
    AddNamedSet(doc, "Move", 0, "-File:Directory=moved:here");
    AddNamedSet(doc, "Copy out", 0, "-Artist=Jane -o %d%f_out.%e");
    AddNamedSet(doc, "Artist and rename", 0, "-Artist=Jane -FileName=x_%f.%e");
    doc.FileName = Dir.File("doc.sets");
    doc.SaveToFile();
  }
  QString Photo(const char* name) const { return Folder + "/photos/" + name; }
  TOutcome Corvane(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CORVANE_HISTORY_DIR", HistoryFolder);
    env.remove("DISPLAY");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(Folder + "/photos");
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(kCorvane, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
  }
  TOutcome Run(const QString& sets, const QStringList& files) {
    return Corvane(QStringList{"--sets", QString::fromStdString(Dir.File("doc.sets")), "--run-sets", sets,
                               "--tool", "/usr/bin/exiftool", "--"} +
                   files);
  }
  QJsonArray Runs() {
    const TOutcome listed = Corvane({"--history", "--json"});
    EXPECT_EQ(listed.ExitCode, 0) << listed.Err.toStdString();
    return QJsonDocument::fromJson(listed.Out).array();
  }
  static QStringList Names(const QJsonValue& list) {
    QStringList names;
    for (const QJsonValue& v : list.toArray()) names << v.toString();
    names.sort();
    return names;
  }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  TempDir Dir;
  QString Folder, HistoryFolder;
};

TEST_F(History, UndoPutsBackExactlyTheFilesTheRunWroteAndNeverOneChangedSince) {
  const QByteArray a = Bytes(Photo("a.jpg")), b = Bytes(Photo("b.jpg"));
  const TOutcome run = Run("Artist", {"a.jpg", "b.jpg", "broken.jpg"});
  EXPECT_EQ(run.ExitCode, 1);  // broken.jpg failed
  EXPECT_TRUE(run.Out.contains("2 image files updated")) << run.Out.toStdString();  // passed on as it came
  // Makes sure the run really changed the photo; otherwise the later check that undo restored it
  // would pass without any undo.
  ASSERT_NE(Bytes(Photo("a.jpg")), a);

  const QJsonArray runs = Runs();
  ASSERT_EQ(runs.size(), 1);
  const QJsonObject r = runs[0].toObject();
  EXPECT_EQ(Names(r["written"]), QStringList({"a.jpg", "b.jpg"}));
  EXPECT_EQ(Names(r["failed"]), QStringList({"broken.jpg"}));
  EXPECT_EQ(Names(r["files"]), QStringList({"a.jpg", "b.jpg", "broken.jpg"}));
  EXPECT_EQ(r["arguments"].toArray(), QJsonArray({"-Artist=Jane"}));
  // This ties the test to the installed ExifTool: with another version the expected text has to
  // change.
  EXPECT_EQ(r["tool_version"].toString(), "12.57");
  EXPECT_TRUE(Bytes(r["output_file"].toString()).contains("2 image files updated"));
  const TOutcome line = Corvane({"--history"});
  EXPECT_TRUE(line.Out.startsWith("1  ")) << line.Out.toStdString();
  EXPECT_TRUE(line.Out.contains("2 written, 1 failed")) << line.Out.toStdString();

  // b.jpg is touched after the run: it stays as it is, and so does its backup.
  QFile touched(Photo("b.jpg"));
  ASSERT_TRUE(touched.open(QIODevice::Append));
  // One extra byte is enough to make the file differ from what the run left, and undo must not
  // throw away such a later change.
  touched.write("x");
  touched.close();
  const QByteArray bAfter = Bytes(Photo("b.jpg"));
  const TOutcome undo = Corvane({"--undo-run", "last"});
  // One refused file is enough for 71, although a.jpg is put back in the same call.
  EXPECT_EQ(undo.ExitCode, 71);
  EXPECT_EQ(Bytes(Photo("a.jpg")), a);
  // Restoring uses the backup up, which is why the second undo finds nothing more to do for a.jpg.
  EXPECT_FALSE(QFile::exists(Photo("a.jpg_original")));
  EXPECT_EQ(Bytes(Photo("b.jpg")), bAfter);
  EXPECT_EQ(Bytes(Photo("b.jpg_original")), b);
  EXPECT_TRUE(undo.Err.contains("b.jpg: it changed since the run")) << undo.Err.toStdString();

  // Asked again, only b.jpg is left to do, and it is still refused.
  const TOutcome again = Corvane({"--undo-run", "1"});
  EXPECT_EQ(again.ExitCode, 71);
  EXPECT_FALSE(again.Out.contains("restored")) << again.Out.toStdString();
  EXPECT_EQ(Bytes(Photo("a.jpg")), a);
}

TEST_F(History, RunAgainOnFailedRunsOnlyTheFailedNames) {
  Run("Artist", {"a.jpg", "broken.jpg"});
  ASSERT_TRUE(MakeTestJpeg(Photo("broken.jpg"), 16, 8));  // mended
  const QByteArray a = Bytes(Photo("a.jpg"));
  const TOutcome rerun = Corvane({"--rerun-failed", "last"});
  EXPECT_EQ(rerun.ExitCode, 0) << rerun.Err.toStdString();
  EXPECT_EQ(Bytes(Photo("a.jpg")), a);

  const QJsonObject r = Runs()[0].toObject();
  // The rerun gets a record of its own that points back to run 1, and only the failed name is in
  // its list.
  EXPECT_EQ(r["rerun_of"].toInt(), 1);
  EXPECT_EQ(Names(r["files"]), QStringList({"broken.jpg"}));
  EXPECT_EQ(Names(r["written"]), QStringList({"broken.jpg"}));
  EXPECT_TRUE(Names(r["failed"]).isEmpty());

  // Nothing failed in that one: nothing runs.
  const TOutcome none = Corvane({"--rerun-failed", "last"});
  // "last" now means the rerun, which had no failures. That is a success, and the count of 2 below
  // shows that no empty run was recorded.
  EXPECT_EQ(none.ExitCode, 0);
  EXPECT_TRUE(none.Out.contains("no failed files")) << none.Out.toStdString();
  EXPECT_EQ(Runs().size(), 2);

  // Run again: the same arguments on the same files.
  ASSERT_EQ(Corvane({"--rerun", "1"}).ExitCode, 0);  // broken.jpg is whole now
  // --rerun takes the whole list of run 1, not only its failed names.
  const QJsonObject same = Runs()[0].toObject();
  EXPECT_EQ(Names(same["files"]), QStringList({"a.jpg", "broken.jpg"}));
  EXPECT_EQ(same["arguments"].toArray(), QJsonArray({"-Artist=Jane"}));
}

TEST_F(History, UndoRefusesWhatItCannotPutBackAndSaysWhy) {
  // In place: no backups at all.
  const QByteArray c = Bytes(Photo("c.jpg"));
  Run("Artist in place", {"c.jpg"});
  const QByteArray cWritten = Bytes(Photo("c.jpg"));
  ASSERT_NE(cWritten, c);
  const TOutcome inPlace = Corvane({"--undo-run", "last"});
  EXPECT_EQ(inPlace.ExitCode, 71);
  EXPECT_TRUE(inPlace.Err.contains("-overwrite_original")) << inPlace.Err.toStdString();
  EXPECT_EQ(Bytes(Photo("c.jpg")), cWritten);

  // A second run over a file whose backup an earlier run made: putting that backup
  // back would take back both, so the second run's undo leaves it.
  const QByteArray a = Bytes(Photo("a.jpg"));
  // ExifTool gets only "." here, so the three names expected below can come only from what it did.
  // All three photos get a backup, c.jpg too, because the run in place made none.
  Run("Recurse,Artist", {"."});
  // ExifTool keeps an existing _original file, so the backup of a.jpg still holds the bytes from
  // before the folder run.
  Run("Artist", {"a.jpg"});
  const TOutcome second = Corvane({"--undo-run", "last"});
  EXPECT_EQ(second.ExitCode, 71);
  EXPECT_TRUE(second.Err.contains("was there before this run")) << second.Err.toStdString();
  EXPECT_EQ(Bytes(Photo("a.jpg_original")), a);

  // The folder run found its files itself; deleting its backups frees them.
  const QJsonArray runs = Runs();
  EXPECT_EQ(Names(runs[1].toObject()["written"]), QStringList({"./a.jpg", "./b.jpg", "./c.jpg"}));
  // Index 0 is the second run on a.jpg and index 1 the folder run before it. The id is taken from
  // the record, because an index counts from the newest run.
  const TOutcome deleted = Corvane({"--delete-backups", QString::number(runs[1].toObject()["id"].toInt())});
  EXPECT_EQ(deleted.ExitCode, 0) << deleted.Err.toStdString();
  EXPECT_TRUE(deleted.Out.contains("3 backups deleted")) << deleted.Out.toStdString();
  for (const char* name : {"a.jpg_original", "b.jpg_original", "c.jpg_original"}) EXPECT_FALSE(QFile::exists(Photo(name)));
}

TEST_F(History, UndoMovesRenamedFilesBackAndLeavesEachOneChangedOrReplacedSince) {
  const QByteArray a = Bytes(Photo("a.jpg"));
  const TOutcome run = Run("Rename", {"a.jpg", "b.jpg", "c.jpg"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  ASSERT_TRUE(QFile::exists(Photo("new_a.jpg")));
  ASSERT_FALSE(QFile::exists(Photo("a.jpg")));
  const QJsonObject r = Runs()[0].toObject();
  EXPECT_EQ(Names(r["written"]), QStringList({"new_a.jpg", "new_b.jpg", "new_c.jpg"}));

  // new_b.jpg is touched, and a new c.jpg takes the name the run took away.
  QFile touched(Photo("new_b.jpg"));
  ASSERT_TRUE(touched.open(QIODevice::Append));
  touched.write("x");
  touched.close();
  const QByteArray bAfter = Bytes(Photo("new_b.jpg"));
  WriteAll(Photo("c.jpg").toStdString(), "another\n");

  const TOutcome undo = Corvane({"--undo-run", "last"});
  EXPECT_EQ(undo.ExitCode, 71);
  EXPECT_EQ(Bytes(Photo("a.jpg")), a);
  EXPECT_FALSE(QFile::exists(Photo("new_a.jpg")));
  EXPECT_TRUE(undo.Out.contains("restored a.jpg (moved back from new_a.jpg)")) << undo.Out.toStdString();
  EXPECT_EQ(Bytes(Photo("new_b.jpg")), bAfter);
  EXPECT_FALSE(QFile::exists(Photo("b.jpg")));
  EXPECT_TRUE(undo.Err.contains("b.jpg: the file the run moved it to, new_b.jpg, changed since the run"))
      << undo.Err.toStdString();
  EXPECT_EQ(Bytes(Photo("c.jpg")), "another\n");
  EXPECT_TRUE(QFile::exists(Photo("new_c.jpg")));
  EXPECT_TRUE(undo.Err.contains("c.jpg: another file has its old name now")) << undo.Err.toStdString();
  EXPECT_TRUE(undo.Out.contains("1 of 3 files put back")) << undo.Out.toStdString();
}

// A moved file goes back; a file the run made (with -o, or written and renamed at
// once) is removed, and the one it was made from is as it was.
TEST_F(History, UndoTakesBackMovedAndNewFiles) {
  const struct {
    const char* Set;
    const char* Made;
    bool SourceStays;
  } cases[] = {{"Move", "moved:here/a.jpg", false}, {"Copy out", "a_out.jpg", true}, {"Artist and rename", "x_a.jpg", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Set);
    ASSERT_TRUE(MakeTestJpeg(Photo("a.jpg"), 16, 8));
    const QByteArray a = Bytes(Photo("a.jpg"));
    const TOutcome run = Run(c.Set, {"a.jpg"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    ASSERT_TRUE(QFile::exists(Photo(c.Made)));
    EXPECT_EQ(QFile::exists(Photo("a.jpg")), c.SourceStays);
    EXPECT_EQ(Names(Runs()[0].toObject()["written"]), QStringList{c.Made});

    const TOutcome undo = Corvane({"--undo-run", "last"});
    EXPECT_EQ(undo.ExitCode, 0) << undo.Err.toStdString();
    EXPECT_EQ(Bytes(Photo("a.jpg")), a);
    EXPECT_FALSE(QFile::exists(Photo(c.Made)));
    EXPECT_FALSE(QFile::exists(Photo("a.jpg_original")));
  }
}

TEST_F(History, WrongIdsAndADamagedHistory) {
  // An id that is well formed but fits no run gives 68, as "last" does in an empty history; text
  // that is no id at all gives 64.
  EXPECT_EQ(Corvane({"--undo-run", "last"}).ExitCode, 68);  // empty
  EXPECT_EQ(Corvane({"--rerun", "abc"}).ExitCode, 64);
  EXPECT_EQ(Corvane({"--history", "a.jpg"}).ExitCode, 64);
  Run("Artist", {"a.jpg"});
  EXPECT_EQ(Corvane({"--rerun", "7"}).ExitCode, 68);

  // A damaged database costs a start nothing: it is set aside and a new one begins.
  WriteAll((HistoryFolder + "/history.db").toStdString(), std::string(8192, 'x'));
  // SQLite may still hold good pages in its write-ahead log. Left in place, the log could cover up
  // the damage the test has just made.
  QFile::remove(HistoryFolder + "/history.db-wal");
  QFile::remove(HistoryFolder + "/history.db-shm");
  const TOutcome run = Run("Artist", {"b.jpg"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(run.Err.contains("damaged")) << run.Err.toStdString();
  EXPECT_TRUE(QFile::exists(HistoryFolder + "/history.db.damaged"));
  EXPECT_EQ(Runs().size(), 1);
}

TEST_F(History, TwoProcessesRecordingAtOnceLoseNoRecord) {
  // The loop stops with 1 at the first failed run, so a shell that ends with 0 has made all eight
  // runs.
  const QString loop = QString("for i in 1 2 3 4 5 6 7 8; do '%1' --sets '%2' --run-sets Artist --tool '%3' -- a.jpg "
                               "|| exit 1; done")
                           .arg(kCorvane, QString::fromStdString(Dir.File("doc.sets")), FakeTool());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("CORVANE_HISTORY_DIR", HistoryFolder);
  QProcess one, two;
  // Both loops are started before either is waited for, so that their writes to the history
  // overlap.
  for (QProcess* p : {&one, &two}) {
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(Folder + "/photos");
    p->start("/bin/sh", {"-c", loop});
  }
  for (QProcess* p : {&one, &two}) {
    ASSERT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
  }
  const QJsonArray runs = Runs();
  ASSERT_EQ(runs.size(), 16);
  for (const QJsonValue& r : runs) EXPECT_EQ(r.toObject()["outcome"].toString(), "done");
}

// The model's bounds: the oldest runs go first, an output beyond its budget keeps its
// beginning and end, and what interrupted runs left goes after a day.
TEST(RunHistoryModel, KeepsItsBounds) {
  TempDir dir;
  THistoryLimits limits;
  limits.Runs = 3;
  limits.OutputPerRun = 100;
  // What runs that never ended left: a day old goes, newer may be a run still going on.
  const QString left = QString::fromStdString(dir.Path()) + "/runs/";
  ASSERT_TRUE(QDir().mkpath(left));
  for (const char* name : {"1-1-1-failed.txt", "1-2-2-output.txt"}) WriteAll((left + name).toStdString(), "a.jpg\n");
  QFile old(left + "1-1-1-failed.txt");
  ASSERT_TRUE(old.open(QIODevice::ReadWrite));
  ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
  old.close();
  TRunHistory history(QString::fromStdString(dir.Path()), limits);
  ASSERT_TRUE(history.Open());
  EXPECT_FALSE(QFileInfo::exists(left + "1-1-1-failed.txt"));
  EXPECT_TRUE(QFileInfo::exists(left + "1-2-2-output.txt"));
  for (int i = 0; i < 5; ++i) {
    TRunRecord r;
    r.What = QString("run %1").arg(i);
    const qint64 id = history.Begin(r);
    ASSERT_GT(id, 0) << history.Problem().toStdString();
    std::unique_ptr<TOutputKeeper> out = history.OutputFor(r);
    out->Append(QByteArray(60, 'a'));
    out->Append(QByteArray(500, 'b'));
    out->Append(QByteArray(40, 'c'));
    out->Close();
    ASSERT_TRUE(history.Finish(id, 0, false, out.get()));
  }
  history.Prune();
  const QList<TRunRecord> runs = history.List();
  ASSERT_EQ(runs.size(), 3);
  EXPECT_EQ(runs[0].What, "run 4");
  EXPECT_EQ(runs[2].What, "run 2");
  EXPECT_FALSE(QFileInfo::exists(history.OutputFile(runs[2].Id - 1)));
  EXPECT_EQ(runs[0].OutputBytes, 600);
  EXPECT_EQ(history.ReadOutput(runs[0].Id),
            QByteArray(50, 'a') + "\n[... 500 bytes of output not kept ...]\n" + QByteArray(10, 'b') + QByteArray(40, 'c'));
}

// One damaged record costs itself alone: the runs around it are listed, and runs go
// on being recorded.
TEST(RunHistoryModel, ADamagedRecordCostsOnlyItself) {
  TempDir dir;
  const QString folder = QString::fromStdString(dir.Path());
  {
    TRunHistory history(folder);
    for (const char c : {'A', 'B', 'C'}) {
      TRunRecord r;
      r.What = QString("run %1").arg(c);
      r.ParametersText = QString(20000, QChar(c));  // long enough to spill over pages of its own
      ASSERT_GT(history.Record(r, 0, false, nullptr), 0) << history.Problem().toStdString();
    }
  }
  // A page holding the middle of run B's parameters gets a broken link to the next one.
  QFile db(folder + "/history.db");
  ASSERT_TRUE(db.open(QIODevice::ReadWrite));
  QByteArray bytes = db.readAll();
  const qsizetype page = 4096;
  qsizetype damaged = -1;
  for (qsizetype at = 0; at + page <= bytes.size() && damaged < 0; at += page)
    if (bytes.mid(at + 4, page - 4) == QByteArray(page - 4, 'B')) damaged = at;
  ASSERT_GE(damaged, 0);
  bytes.replace(damaged, 4, QByteArray(4, '\xff'));
  ASSERT_TRUE(db.seek(0));
  ASSERT_EQ(db.write(bytes), bytes.size());
  db.close();

  TRunHistory history(folder);
  QStringList listed;
  for (const TRunRecord& r : history.List()) listed << r.What;
  EXPECT_EQ(listed, QStringList({"run C", "run A"}));
  TRunRecord next;
  next.What = "run D";
  EXPECT_GT(history.Record(next, 0, false, nullptr), 0);
  EXPECT_EQ(history.List().size(), 3);
}

#ifdef Q_OS_UNIX
// A full disk takes the output first: the run is recorded without it, and the user
// hears about it once, however many runs meet it. The disk fills up here as a file
// size limit that the output's writes run into.
TEST(RunHistoryModel, AFullDiskDropsTheOutputAndSaysSoOnce) {
  TempDir dir;
  TRunHistory history(QString::fromStdString(dir.Path()));
  for (int i = 0; i < 2; ++i) {
    TRunRecord r;
    ASSERT_TRUE(history.Prepare(r));
    std::unique_ptr<TOutputKeeper> output = history.OutputFor(r);
    rlimit was {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    const rlimit small{50000, was.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    output->Append(QByteArray(100000, 'x'));
    const bool closed = output->Close();
    setrlimit(RLIMIT_FSIZE, &was);
    EXPECT_FALSE(closed);

    const qint64 id = history.Record(r, 0, false, output.get());
    ASSERT_GT(id, 0);
    const TRunRecord kept = *history.Get(id);
    EXPECT_EQ(kept.OutputKept, 0);
    EXPECT_EQ(kept.OutputBytes, 100000);
    EXPECT_TRUE(kept.Note.contains("disk holding the history is full")) << kept.Note.toStdString();
    EXPECT_FALSE(QFileInfo::exists(history.OutputFile(id)));
    EXPECT_EQ(history.TakeWarning().isEmpty(), i > 0);
  }
}
#endif

}  // namespace
