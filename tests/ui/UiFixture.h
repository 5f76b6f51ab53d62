// Drives the real main window offscreen: temporary files, and seams whose answers
// each test scripts in advance.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QToolButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "controls/mSplitter.h"
#include "exec/VeskShellUtils.h"
#include "exec/KeptExifTool.h"
#include "options/Options.h"
#include "platform/SafeFile.h"
#include "tests/TempDir.h"
#include "tests/exec/ExecFixtures.h"
#include "controls/mSizeGrip.h"
#include "ui/console/ConsoleBox.h"
#include "ui/console/ConsolePart.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/document/DocumentController.h"
#include "ui/document/DocumentFiles.h"
#include "ui/run/RunController.h"
#include "ui/run/RunTargets.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/window/FormMain.h"

namespace corvane::test {

// The window's commands and controls, found by the names they carry.
template <class T>
T* Named(QObject& window, const char* name) {
  T* found = window.findChild<T*>(name);
  EXPECT_TRUE(found) << "nothing named " << name;
  return found;
}
inline QAction* Act(QObject& window, const char* name) { return Named<QAction>(window, name); }
inline QMenu* Menu(QObject& window, const char* name) { return Named<QMenu>(window, name); }
inline QListView* List(QObject& window, const char* name) { return Named<QListView>(window, name); }
inline TConsoleBox* ConsoleBox(QObject& window) { return Named<TConsoleBox>(window, "txtConsoleOutput"); }

class TScriptedDialogs : public IDialogs {
 public:
  // Each dialog shown takes the next answer; with none left it is cancelled.
  std::deque<std::function<int(QDialog&)>> DialogAnswers;
  std::deque<QMessageBox::StandardButton> MessageAnswers;
  std::deque<std::optional<QString>> FileAnswers;
  std::deque<std::optional<QString>> SaveFileAnswers;
  // Answers to Choose: the label of the button to press; none left presses none.
  std::deque<QString> ChoiceAnswers;
  QStringList Messages;
  QMenu* LastMenu = nullptr;
  int DialogsShown = 0;

  int ExecDialog(QDialog& dialog) override {
    ++DialogsShown;
    if (DialogAnswers.empty()) return QDialog::Rejected;
    auto answer = DialogAnswers.front();
    DialogAnswers.pop_front();
    return answer(dialog);
  }
  QMessageBox::StandardButton MessageBox(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                         QMessageBox::StandardButtons) override {
    Messages << text;
    if (MessageAnswers.empty()) return QMessageBox::Cancel;
    auto answer = MessageAnswers.front();
    MessageAnswers.pop_front();
    return answer;
  }
  int Choose(QWidget*, QMessageBox::Icon, const QString&, const QString& text, const QStringList& buttons) override {
    Messages << text;
    if (ChoiceAnswers.empty()) return -1;
    const QString answer = ChoiceAnswers.front();
    ChoiceAnswers.pop_front();
    const int index = static_cast<int>(buttons.indexOf(answer));
    EXPECT_GE(index, 0) << "no button " << answer.toStdString() << " in: " << buttons.join(", ").toStdString();
    return index;
  }
  bool OpenFile(QWidget*, QString& path, const QString&) override {
    if (FileAnswers.empty() || !FileAnswers.front()) return false;
    path = *FileAnswers.front();
    FileAnswers.pop_front();
    return true;
  }
  // The next multi-file pick (files, or none to cancel); where it opened is kept.
  std::deque<QStringList> FilesAnswers;
  QString LastFilesFolder;
  bool OpenFiles(QWidget*, const QString& folder, QStringList& files) override {
    LastFilesFolder = folder;
    if (FilesAnswers.empty()) return false;
    files = FilesAnswers.front();
    FilesAnswers.pop_front();
    return !files.isEmpty();
  }
  // Save dialogs take the next answer (a path, or cancel); what they offered is kept.
  QString LastSaveProposal, LastSaveFilter;
  bool SaveFile(QWidget*, QString& path, const QString& filter) override {
    LastSaveProposal = path;
    LastSaveFilter = filter;
    if (SaveFileAnswers.empty() || !SaveFileAnswers.front()) {
      if (!SaveFileAnswers.empty()) SaveFileAnswers.pop_front();
      return false;
    }
    path = *SaveFileAnswers.front();
    SaveFileAnswers.pop_front();
    return true;
  }
  // Called with each menu popped up, while it is there to be read.
  std::function<void(QMenu&)> MenuShown;
  void PopupMenu(QMenu& menu, const QPoint&) override {
    LastMenu = &menu;
    if (MenuShown) MenuShown(menu);
  }
};

class TScriptedShell : public IShell {
 public:
  QStringList Opened;
  std::optional<QString> Folder;
  bool ShellOpen(const QString& target) override {
    Opened << target;
    return true;
  }
  QStringList BrowsedFrom;  // where each folder picker opened
  bool BrowseForFolder(QWidget*, QString& path, const QString&) override {
    BrowsedFrom << path;
    path = Folder.value_or(QString());
    return Folder.has_value();
  }
};

class UiTest : public testing::Test {
 protected:
  void SetUp() override { CommandLineSetsFile.clear(); }
  void TearDown() override {
    Window.reset();
    CommandLineSetsFile.clear();
  }

  // A window whose options name the given tool (by default the stand-in tool).
  TfrmMain& OpenWithTool(const QString& tool = QStringLiteral(CORVANE_BIN_DIR "/fake_tool")) {
    WriteAll(Dir.File("corvane.ini"), "[General]\r\nProgramPath=" + tool.toStdString() + "\r\n");
    return Open();
  }

  // startRead: the document read ahead, as the program's start does.
  TfrmMain& Open(std::shared_ptr<TSetsPrefetch> startRead = nullptr) {
    Window.reset();
    TMainWindowEnv env;
    env.StartRead = std::move(startRead);
    env.ProgramFile = Dir.File("corvane");
    env.SettingsFileName = Dir.File("corvane.ini");
    env.DefaultSetsFile = Dir.File("corvane.sets");
    env.Dialogs = &Dialogs;
    env.Shell = &Shell;
    env.HistoryFolder = QString::fromStdString(Dir.File("history"));
    Window = std::make_unique<TfrmMain>(env);
    Window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    return *Window;
  }

  // Answers the next Edit Set dialog: fills what is given, then presses OK.
  void AnswerEditSet(const QString& name, const QString& params = {}, const QString& group = {}) {
    Dialogs.DialogAnswers.push_back([=](QDialog& d) {
      auto* name_ = d.findChild<QLineEdit*>("txtName");
      name_->setText(name);
      if (!params.isNull()) d.findChild<QPlainTextEdit*>("txtParameters")->setPlainText(params);
      if (!group.isNull()) d.findChild<QLineEdit*>("txtQuickSwapID")->setText(group);
      d.findChild<QPushButton*>("butOK")->click();
      return d.result();
    });
  }
  // A new set with these parameters (named "set PARAMS" unless named), added to the selection.
  void Pick(TfrmMain& w, const QString& params, const QString& name = {}) {
    AnswerEditSet(name.isEmpty() ? "set " + params : name, params);
    Act(w, "actSetsNew")->trigger();
    Act(w, "actAddUserSet")->trigger();
  }
  // How the console opens a run: the command as the full preview shows it, the
  // parameters as typed, then what it runs on in words.
  static QString Starting(const QString& parameters, const QString& on = QStringLiteral("no files"),
                          const QString& tool = QStringLiteral(CORVANE_BIN_DIR "/fake_tool")) {
    return "Starting program...\n\"" + tool + "\" " + parameters + QStringLiteral(" \u2014 ") + on + "\n\n";
  }
  // The console's text once everything queued for it is shown.
  QString Console(TfrmMain& w) {
    ConsoleBox(w)->FlushAll();
    return ConsoleBox(w)->toPlainText();
  }
  // Answers the next name dialog with the text and OK.
  void AnswerName(const QString& text) {
    Dialogs.DialogAnswers.push_back([=](QDialog& d) {
      d.findChild<QLineEdit*>("txtValue")->setText(text);
      return int(QDialog::Accepted);
    });
  }

  QStringList Rows(QListView* list) {
    QStringList rows;
    for (int i = 0; i < list->model()->rowCount(); ++i) rows << list->model()->index(i, 0).data().toString();
    return rows;
  }
  int Current(QListView* list) { return list->currentIndex().isValid() ? list->currentIndex().row() : -1; }
  void Select(QListView* list, int row) { list->setCurrentIndex(list->model()->index(row, 0)); }
  void AddSets(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      AnswerEditSet(n);
      Act(*Window, "actSetsNew")->trigger();
    }
  }

  // A file whose coming lets a stand-in tool waiting on it (--wait-for) go on.
  QString Signal(const char* name) { return QString::fromStdString(Dir.File(name)); }
  void Give(const char* name) { WriteAll(Dir.File(name), ""); }

  TempDir Dir;
  TScriptedDialogs Dialogs;
  TScriptedShell Shell;
  std::unique_ptr<TfrmMain> Window;
};

}  // namespace corvane::test
