// The run history in the window: its runs of the real ExifTool are kept, and the
// History window from the Run menu runs one again on its failed files and undoes one.
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

#include "tests/ui/UiFixture.h"
#include "translations/Language.h"
#include "ui/run/HistoryView.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Goes the whole way a user would: drops files on the main window, opens the history from its
// action, runs the failed file again and undoes the first run. The same steps are done twice,
// through the kept ExifTool process and through a separate one, because both must leave the same
// records. New runs appear at the top of the list, so the first run moves from row 0 to row 1 on
// the way.
class HistoryWindowTest : public UiTest {
 protected:
  QString Photo(const char* name) { return QString::fromStdString(Dir.File(name)); }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Turns the recorded UTF-8 names into strings, so they can be compared with the paths that were
  // dropped.
  static QStringList Names(const QList<QByteArray>& names) {
    QStringList list;
    for (const QByteArray& n : names) list << QString::fromUtf8(n);
    return list;
  }
};

TEST_F(HistoryWindowTest, RunsAreKeptAndRunAgainOnFailedFilesAndUndoneFromTheHistoryWindow) {
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "kept ExifTool" : "a process of its own");
    ASSERT_TRUE(MakeTestJpeg(Photo("a.jpg"), 16, 8));
    QFile::remove(Photo("a.jpg_original"));
    QFile::remove(Photo("broken.jpg_original"));
    WriteAll(Dir.File("broken.jpg"), "not a photo\n");
    const QByteArray a = Bytes(Photo("a.jpg"));
    Window.reset();
    QDir(QString::fromStdString(Dir.File("history"))).removeRecursively();
    TfrmMain& w = OpenWithTool("/usr/bin/exiftool");
    if (!keep) {
      emit Menu(w, "mnuOptions")->aboutToShow();
      Act(w, "mnuOptionsKeepExifToolRunning")->trigger();
    }
    w.Container().ClearUserSets();
    Pick(w, "-Artist=Tester");
    w.Runs().Targets().DropFiles({Photo("a.jpg"), Photo("broken.jpg")});
    ASSERT_NE(Bytes(Photo("a.jpg")), a);

    auto* history = w.findChild<QAction*>("actRunHistory");
    ASSERT_TRUE(history);
    history->trigger();
    auto* view = w.findChild<THistoryView*>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isVisible());
    auto* list = view->findChild<QListWidget*>("lvHistory");
    ASSERT_EQ(list->count(), 1);
    ASSERT_TRUE(view->Current());
    EXPECT_EQ(view->Current()->Source, "window");
    EXPECT_EQ(view->Current()->ToolVersion, "12.57");
    EXPECT_EQ(view->Current()->ParametersText, "-Artist=Tester ");
    EXPECT_EQ(THistoryView::CommandOf(*view->Current()).count(Photo("a.jpg")), 1);
    EXPECT_EQ(Names(view->Current()->Failed), QStringList{Photo("broken.jpg")});
    ASSERT_EQ(view->Current()->Written.size(), 1);
    EXPECT_EQ(QString::fromUtf8(view->Current()->Written[0].Name), Photo("a.jpg"));

    // Mended, the failed file alone runs again, as a run of the window.
    ASSERT_TRUE(MakeTestJpeg(Photo("broken.jpg"), 16, 8));
    const QByteArray aWritten = Bytes(Photo("a.jpg"));
    view->actRunAgainOnFailed->trigger();
    ASSERT_TRUE(WaitUntil([&] { return list->count() == 2; }));
    EXPECT_TRUE(Console(w).contains("1 image files updated")) << Console(w).toStdString();
    EXPECT_EQ(Bytes(Photo("a.jpg")), aWritten);
    list->setCurrentRow(0);
    EXPECT_EQ(Names(view->Current()->Names), QStringList{Photo("broken.jpg")});
    EXPECT_TRUE(view->Current()->Failed.isEmpty());

    // The first run undone: a.jpg is again what it was.
    list->setCurrentRow(1);
    Dialogs.MessageAnswers = {QMessageBox::Yes, QMessageBox::Ok};
    view->actUndoRun->trigger();
    EXPECT_EQ(Bytes(Photo("a.jpg")), a);
    EXPECT_FALSE(QFile::exists(Photo("a.jpg_original")));
    EXPECT_TRUE(Dialogs.Messages.last().contains("1 of 1 files put back")) << Dialogs.Messages.last().toStdString();
    w.close();
  }
}

// A run of exactly a stored preset's sets is the preset's run, in the list and the
// details, in the user's language; another selection names its sets.
TEST_F(HistoryWindowTest, ARunOfAPresetIsListedAsThePreset) {
  TfrmMain& w = OpenWithTool();
  w.Container().ClearUserSets();
  Pick(w, "--exit 0", "Camera and lens");
  Pick(w, "--exit 0 -a", "Image size");
  w.Container().AddPreset("Inspect camera settings");
  Act(w, "actRun")->trigger();
  Pick(w, "--exit 0 -b", "Extra");
  Act(w, "actRun")->trigger();
  Act(w, "actRunHistory")->trigger();
  auto* view = w.findChild<THistoryView*>();
  ASSERT_TRUE(view);
  auto* list = view->findChild<QListWidget*>("lvHistory");
  ASSERT_TRUE(WaitUntil([&] { return list->count() == 2; }));
  EXPECT_TRUE(list->item(0)->text().contains(R"(sets "Camera and lens", "Image size", "Extra")")) << list->item(0)->text().toStdString();
  EXPECT_TRUE(list->item(1)->text().contains(R"(preset "Inspect camera settings")")) << list->item(1)->text().toStdString();

  ASSERT_EQ(InstallTranslations(QLocale("de")), "de");
  view->Refresh();
  list->setCurrentRow(1);
  const QString details = view->findChild<QPlainTextEdit*>("txtHistoryRun")->toPlainText();
  InstallTranslations();
  EXPECT_TRUE(list->item(1)->text().contains(QString("Vorgabe \"Inspect camera settings\""))) << list->item(1)->text().toStdString();
  EXPECT_TRUE(list->item(0)->text().contains(QString("Parametersätze \"Camera and lens\"")) ) << list->item(0)->text().toStdString();
  EXPECT_TRUE(details.contains(QString("Vorgabe \"Inspect camera settings\""))) << details.toStdString();
  // Kept in English in the record, for scripts.
  EXPECT_EQ(view->Current()->What, R"(preset "Inspect camera settings")");
}

// Every command is a button in sight, in each language, and the window opens over
// the main window, within its screen.
TEST_F(HistoryWindowTest, EveryCommandIsInSightAndTheWindowOpensOverTheMainWindow) {
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    InstallTranslations(QLocale(language));
    TfrmMain& w = OpenWithTool();
    w.resize(500, 400);
    w.move(100, 150);
    Act(w, "actRunHistory")->trigger();
    auto* view = w.findChild<THistoryView*>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    for (QAction* a : {view->actRunAgain, view->actRunAgainOnFailed, view->actCopyCommand, view->actSaveArgumentFile,
                       view->actUndoRun, view->actDeleteBackups}) {
      QToolButton* button = nullptr;
      for (QToolButton* b : view->findChildren<QToolButton*>())
        if (b->defaultAction() == a) button = b;
      ASSERT_TRUE(button) << a->text().toStdString();
      EXPECT_TRUE(button->isVisible());
      EXPECT_TRUE(view->rect().contains(QRect(button->mapTo(view, QPoint()), button->size())));
      EXPECT_GE(button->width(), button->sizeHint().width()) << a->text().toStdString();  // its whole label
    }
    const QRect area = w.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(view->frameGeometry()));
    EXPECT_TRUE(view->frameGeometry().contains(w.frameGeometry().center()));
    // Escape closes it as it closes a dialog, from the list or the filter alike.
    QTest::keyClick(view->findChild<QListWidget*>("lvHistory"), Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());
    Act(w, "actRunHistory")->trigger();
    ASSERT_TRUE(view->isVisible());
    QTest::keyClick(view->findChild<QLineEdit*>("edHistoryFilter"), Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());
    // Near the screen's edge it still opens whole on the screen.
    view->close();
    w.move(area.right() - 100, area.bottom() - 100);
    view->PlaceOver(&w);
    EXPECT_TRUE(area.contains(view->frameGeometry()));
    Window.reset();
  }
  InstallTranslations();
}

// Without Capture Console Output the tool has the terminal: the record keeps its exit
// code and says where the output went.
TEST_F(HistoryWindowTest, ARunWithoutCaptureIsKeptWithItsExitCode) {
  TfrmMain& w = OpenWithTool();
  w.ProgramOptions().CaptureConsoleOutput = false;
  w.Container().ClearUserSets();
  Pick(w, "--exit 3");
  Act(w, "actRun")->trigger();
  Act(w, "actRunHistory")->trigger();
  auto* view = w.findChild<THistoryView*>();
  ASSERT_TRUE(view && view->Current());
  EXPECT_EQ(view->Current()->ExitCode, 3);
  EXPECT_EQ(view->Current()->Outcome(), "exit code 3");
  EXPECT_TRUE(view->Current()->Note.contains("terminal")) << view->Current()->Note.toStdString();
}

}  // namespace
