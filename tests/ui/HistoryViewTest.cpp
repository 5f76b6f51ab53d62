// The History view on its own: runs of the real ExifTool recorded as the window
// records them, then listed, filtered, copied, run again and undone through the
// view's actions, with the dialogs answered by the test.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

#include "exec/ArgumentFile.h"
#include "tests/exec/ExecFixtures.h"
#include "tests/ui/UiFixture.h"
#include "ui/run/HistoryView.h"
#include "ui/run/RunRecording.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Makes real ExifTool runs on small photos in a temporary folder, records them in a history there
// and works a THistoryView on that history without the main window. Run plays the window's part:
// it composes the launch, opens the record, captures the output and finishes the record with the
// outcome. The view's questions are answered from queues in Dialogs, which must be filled before
// an action is triggered. Running again is only noted by a callback, so the view itself starts no
// tool here.
class HistoryViewTest : public testing::Test {
 protected:
  void SetUp() override {
    Folder = QString::fromStdString(Dir.Path());
    for (const char* name : {"a.jpg", "b.jpg"}) ASSERT_TRUE(MakeTestJpeg(Photo(name), 16, 8));
    // Plain text under a .jpg name, so ExifTool fails on this one file while the two real photos
    // succeed.
    WriteAll(Photo("broken.jpg").toStdString(), "not a photo\n");
  }
  QString Photo(const char* name) const { return Folder + "/" + name; }
  // A file that can't be opened reads as empty, the same as an empty one.
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A run as the window makes it: recorded around the captured run.
  void Run(const QString& parameters, const QStringList& names) {
    TLaunch launch = ComposeDroppedFiles("/usr/bin/exiftool", TParameters(parameters), names);
    // Created before ExifTool starts and finished after it ends, so the record spans the whole
    // run.
    TRecordedRun recorded(&History, launch, "sets \"" + parameters + '"', "12.57");
    TTextConsole console;
    TRunOutcome outcome;
    QString error;
    const bool started = RunCaptured(launch, console, error, &outcome);
    // A failed ASSERT leaves only this helper, not the test that called it; the run then stays
    // without its Finish.
    ASSERT_TRUE(started) << error.toStdString();
    recorded.Finish(outcome, started, console.Spool.get());
  }

  TempDir Dir;
  QString Folder;
  // Members are initialised in the order they are declared, so Dir must stand before History.
  // Folder can't be used here, since SetUp fills it only later.
  TRunHistory History{QString::fromStdString(Dir.Path()) + "/history"};
  TScriptedDialogs Dialogs;
};

TEST_F(HistoryViewTest, ListsFiltersAndActsOnTheRunsTheWindowRecorded) {
  const QByteArray a = Bytes(Photo("a.jpg")), b = Bytes(Photo("b.jpg"));
  Run("-Artist=Jane", {Photo("a.jpg"), Photo("b.jpg"), Photo("broken.jpg")});
  Run("-Comment=x -overwrite_original", {Photo("b.jpg")});

  QList<QByteArray> ranAgain;
  THistoryView view(History, Dialogs, [&](const TRunRecord&, const QList<QByteArray>& names) { ranAgain = names; });
  auto* list = view.findChild<QListWidget*>("lvHistory");
  auto* details = view.findChild<QPlainTextEdit*>("txtHistoryRun");
  ASSERT_EQ(list->count(), 2);
  EXPECT_TRUE(list->item(0)->text().contains("-overwrite_original"));  // newest first
  EXPECT_FALSE(view.actRunAgainOnFailed->isEnabled());
  EXPECT_FALSE(view.actDeleteBackups->isEnabled());

  view.findChild<QLineEdit*>("edHistoryFilter")->setText("ARTIST");
  ASSERT_EQ(list->count(), 1);
  const TRunRecord first = *view.Current();
  EXPECT_TRUE(details->toPlainText().contains(THistoryView::CommandOf(first)));
  EXPECT_TRUE(details->toPlainText().contains("Failed (1)"));
  EXPECT_TRUE(details->toPlainText().contains("2 image files updated"));  // its output

  view.actCopyCommand->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), THistoryView::CommandOf(first));
  EXPECT_TRUE(QApplication::clipboard()->text().contains("-Artist=Jane"));

  view.actRunAgainOnFailed->trigger();
  EXPECT_EQ(ranAgain, QList<QByteArray>({Photo("broken.jpg").toUtf8()}));

  const QString args = Folder + "/again.args";
  Dialogs.SaveFileAnswers.push_back(args);
  view.actSaveArgumentFile->trigger();
  EXPECT_EQ(DecodeArgumentFile(Bytes(args)), QList<QByteArray>({"-Artist=Jane", Photo("a.jpg").toUtf8(),
                                                                 Photo("b.jpg").toUtf8(), Photo("broken.jpg").toUtf8()}));

  // b.jpg was written again since (in place): undo puts back a.jpg alone.
  Dialogs.MessageAnswers = {QMessageBox::Yes, QMessageBox::Ok};
  view.actUndoRun->trigger();
  EXPECT_TRUE(Dialogs.Messages[Dialogs.Messages.size() - 2].contains("put back 2 files from the backups ExifTool kept"));
  EXPECT_EQ(Bytes(Photo("a.jpg")), a);
  EXPECT_NE(Bytes(Photo("b.jpg")), b);
  ASSERT_FALSE(Dialogs.Messages.isEmpty());
  EXPECT_TRUE(Dialogs.Messages.last().contains("1 of 2 files put back")) << Dialogs.Messages.last().toStdString();
  EXPECT_TRUE(Dialogs.Messages.last().contains("b.jpg was left as it is: it changed since the run"));

  // The run in place kept no backups: it is not offered, and its tip says why with
  // the option kept whole.
  view.findChild<QLineEdit*>("edHistoryFilter")->clear();
  list->setCurrentRow(0);
  EXPECT_FALSE(view.actUndoRun->isEnabled());
  EXPECT_TRUE(view.actUndoRun->toolTip().contains(QString("kept no backups (it ran with -") + QChar(0x2060) +
                                                  "overwrite_original)"))
      << view.actUndoRun->toolTip().toStdString();
}

// The window's runs hand the output over through the spool: a renamed file is
// followed by the name ExifTool gave it there, and undone by name from the view.
TEST_F(HistoryViewTest, UndoOfAWindowRunMovesRenamedFilesBack) {
  const QByteArray a = Bytes(Photo("a.jpg"));
  Run("-FileName=renamed_%f.%e", {Photo("a.jpg")});
  ASSERT_TRUE(QFile::exists(Photo("renamed_a.jpg")));
  THistoryView view(History, Dialogs, [](const TRunRecord&, const QList<QByteArray>&) {});
  ASSERT_TRUE(view.Current());
  ASSERT_EQ(view.Current()->Written.size(), 1);
  EXPECT_EQ(view.Current()->Written[0].Kind, TWrittenFile::Moved);
  EXPECT_TRUE(view.findChild<QPlainTextEdit*>("txtHistoryRun")
                  ->toPlainText()
                  .contains(Photo("renamed_a.jpg") + " (renamed or moved from " + Photo("a.jpg") + ")"));
  Dialogs.MessageAnswers = {QMessageBox::Yes, QMessageBox::Ok};
  view.actUndoRun->trigger();
  // The question says what this run would put back, and only that.
  ASSERT_GE(Dialogs.Messages.size(), 2);
  const QString question = Dialogs.Messages[Dialogs.Messages.size() - 2];
  EXPECT_TRUE(question.contains("move 1 renamed or moved files back")) << question.toStdString();
  EXPECT_FALSE(question.contains("from the backups"));
  EXPECT_FALSE(question.contains("remove"));
  EXPECT_EQ(Bytes(Photo("a.jpg")), a);
  EXPECT_FALSE(QFile::exists(Photo("renamed_a.jpg")));
  EXPECT_TRUE(Dialogs.Messages.last().contains("moved back from " + Photo("renamed_a.jpg")))
      << Dialogs.Messages.last().toStdString();
}

// A run that lasts is in the history while it runs (another window sees it), and would
// stay there should Corvane end during it; its end completes that record.
TEST_F(HistoryViewTest, ARunThatLastsIsInTheHistoryWhileItRuns) {
  TLaunch launch = ComposeRun(FakeTool(), TParameters("--sleep 1400"));
  TRecordedRun recorded(&History, launch, "long");
  TRunHistory other(History.Folder());
  QString seen;
  QTimer poll;
  poll.callOnTimeout([&] {
    for (const TRunRecord& r : other.List())
      if (r.State == TRunRecord::Running) seen = r.What;
  });
  poll.start(100);
  TTextConsole console;
  TRunOutcome outcome;
  QString error;
  ASSERT_TRUE(RunCaptured(launch, console, error, &outcome)) << error.toStdString();
  recorded.Finish(outcome, true, console.Spool.get());
  EXPECT_EQ(seen, "long");
  const QList<TRunRecord> runs = other.List();
  ASSERT_EQ(runs.size(), 1);
  EXPECT_EQ(runs[0].Outcome(), "done");
}

}  // namespace
