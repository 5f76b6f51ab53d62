// The window and the command line in German, and every language's menus.
#include <QDialogButtonBox>
#include <QDir>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>

#include "engine/Engine.h"
#include "tests/ui/UiFixture.h"
#include "ui/console/RunProgress.h"
#include "translations/Language.h"
#include "ui/widgets/Actions.h"

// Failures show the texts, not their bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace corvane::test {
namespace {

class Language : public UiTest {
 protected:
  void TearDown() override {
    UiTest::TearDown();
    InstallTranslations();  // the next test starts in the user's language again
  }
  // Runs the check in English, the source, and in every language the program carries.
  void InEachLanguage(const std::function<void()>& check) {
    QStringList languages{QString()};
    for (const QString& qm : QDir(":/i18n").entryList({"corvane_*.qm"}))
      if (qm != "corvane_en.qm") languages << qm.mid(QStringLiteral("corvane_").size()).chopped(3);
    ASSERT_GT(languages.size(), 1);
    for (const QString& language : languages) {
      SCOPED_TRACE(language.isEmpty() ? "English" : language.toStdString());
      ASSERT_EQ(InstallTranslations(QLocale(language.isEmpty() ? QStringLiteral("en") : language)), language);
      check();
    }
  }
  // A window in which most commands can be chosen: something in each list, a step to
  // undo and one to redo that name a set with an "&", a recent file with one in its
  // name, and a number of parallel runs set by hand.
  TfrmMain& OpenBusy() {
    RecentFile = QString::fromStdString(Dir.File("R&D.sets"));
    WriteAll(RecentFile.toStdString(), "");
    WriteAll(Dir.File("corvane.ini"), "[General]\r\nParallelRuns=3\r\nRecentFile1=" + RecentFile.toStdString() + "\r\n");
    TfrmMain& w = Open();
    Pick(w, "-a", "R&D");
    AnswerName("p");
    Act(w, "actPresetNew")->trigger();
    AnswerEditSet("R&D 2");
    Act(w, "actSetsDuplicate")->trigger();
    Act(w, "actEditUndo")->trigger();
    for (const char* list : {"lbSets", "lbUserSets", "lbPresets"}) Select(List(w, list), 0);
    ConsoleBox(w)->selectAll();
    return w;
  }
  QString RecentFile;

  QStringList MenuTitles(TfrmMain& w) {
    QStringList titles;
    for (QAction* a : w.menuBar()->actions()) titles << a->text();
    return titles;
  }
};

// Every menu of the window: the bar, its menus and submenus, the lists' menus.
QList<QMenu*> AllMenus(TfrmMain& w) { return w.findChildren<QMenu*>(); }

// The letters after single "&"s in a caption: its access key, or more than one.
QStringList Keys(const QString& caption) {
  static const QRegularExpression mark(QStringLiteral("&([^&])"));
  QStringList keys;
  for (const QRegularExpressionMatch& m : mark.globalMatch(QString(caption).replace("&&", "")))
    keys << m.captured(1).toLower();
  return keys;
}

// The captions that share a key, each clash as one line.
QStringList Clashes(const QStringList& captions) {
  QMap<QString, QStringList> byKey;
  for (const QString& caption : captions)
    if (const QStringList keys = Keys(caption); !keys.isEmpty()) byKey[keys.first()] << caption;
  QStringList clashes;
  for (auto it = byKey.begin(); it != byKey.end(); ++it)
    if (it->size() > 1) clashes << it->join(" / ");
  return clashes;
}

// What keeps a menu's items from the keyboard: keys shared, an item the user can
// choose without a key, a caption with more than one (an unescaped "&" in a name).
QStringList KeyProblems(const QList<QAction*>& items) {
  QStringList captions, problems;
  for (const QAction* a : items) {
    if (a->isSeparator() || !a->isVisible()) continue;
    captions << a->text();
    const qsizetype keys = Keys(a->text()).size();
    if (keys == 0 && a->isEnabled()) problems << "no key: " + a->text();
    if (keys > 1) problems << "more than one key: " + a->text();
  }
  return Clashes(captions) + problems;
}

TEST_F(Language, TheGermanWindowSpeaksGermanAndLeavesTheUsersOwnWordsAlone) {
  // Words Corvane itself translates, used as a set's name and parameters.
  TfrmMain& w = Open();
  AnswerEditSet("Delete", "-Comment=Run");
  Act(w, "actSetsNew")->trigger();
  EXPECT_EQ(Rows(List(w, "lbSets")), QStringList{"Delete"});

  EXPECT_EQ(MenuTitles(w), (QStringList{"&Datei", "&Bearbeiten", "&Ausführen", "&Konsole", "&Optionen", "&Hilfe"}));
  EXPECT_EQ(Named<QLabel>(w, "lblSetsCaption")->text(), "Verfügbare Parametersätze:");
  EXPECT_EQ(Act(w, "actRunBrowseFolder")->text(), "Ordner &wählen && ausführen...");
  EXPECT_EQ(Named<QToolButton>(w, "tbRun")->text(), "Ausführen");
  // The step's name goes where German puts it.
  EXPECT_EQ(Act(w, "actEditUndo")->text(), "&Rückgängig: Neuer Parametersatz");

  // The deletion question names the set as the user wrote it.
  Dialogs.MessageAnswers.push_back(QMessageBox::Cancel);
  Act(w, "actSetsDelete")->trigger();
  ASSERT_FALSE(Dialogs.Messages.isEmpty());
  EXPECT_TRUE(Dialogs.Messages.last().startsWith(
      "Bitte bestätigen Sie mit „OK“, dass der Parametersatz „Delete“ gelöscht werden soll."))
      << Dialogs.Messages.last().toStdString();

  // A preview shows the parameters untouched, framed in German.
  Act(w, "actAddUserSet")->trigger();
  Act(w, "actPreviewParams")->trigger();
  EXPECT_EQ(Console(w), "-Comment=Run \n\nArgumente (1), eines je Zeile zwischen [ und ]:\n[-Comment=Run]");

  // Qt's own buttons come in German too.
  QMessageBox box(QMessageBox::Question, "Corvane", "?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "&Ja");
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "Abbrechen");
  // A portable copy on a system without Qt's German has the program's own.
  EXPECT_TRUE(QFile::exists(":/i18n/qtbase_de.qm"));
}

TEST_F(Language, WithTheTranslationsRemovedTheWindowIsAsItAlwaysWas) {
  RemoveTranslations();
  TfrmMain& w = Open();
  EXPECT_EQ(MenuTitles(w), (QStringList{"&File", "&Edit", "&Run", "&Console", "&Options", "&Help"}));
  EXPECT_EQ(Named<QLabel>(w, "lblSetsCaption")->text(), "Available parameter sets:");
  EXPECT_EQ(Act(w, "actRunBrowseFolder")->text(), "&Browse Folder && Run...");
  AnswerEditSet("A");
  Act(w, "actSetsNew")->trigger();
  EXPECT_EQ(Act(w, "actEditUndo")->text(), "&Undo New Set");
}

// English is the source, with its plural forms: one run, two runs.
TEST_F(Language, EnglishCountsOneAndMany) {
  ASSERT_EQ(InstallTranslations(QLocale("en_GB")), QString());
  TfrmMain& w = Open();
  TRunProgress* progress = w.ConsolePart().Progress();
  progress->SetWaiting(1);
  EXPECT_EQ(progress->WaitingText(), "1 more run waits; Stop cancels it.");
  progress->SetWaiting(2);
  EXPECT_EQ(progress->WaitingText(), "2 more runs wait; Stop cancels them.");
}

TEST_F(Language, EveryMenuItemOfEachLanguageHasAnAccessKeyOfItsOwn) {
  InEachLanguage([this] {
    TfrmMain& w = OpenBusy();
    EXPECT_EQ(Clashes(MenuTitles(w)), QStringList());
    for (QMenu* menu : AllMenus(w)) {
      emit menu->aboutToShow();  // menus built as they open
      EXPECT_EQ(KeyProblems(menu->actions()), QStringList()) << menu->objectName().toStdString();
    }
    // The recent file is numbered, its "&" a plain one.
    const QAction* recent = Menu(w, "mnuFileRecent")->actions().first();
    EXPECT_EQ(PlainCaption(recent->text()), "1 " + RecentFile);
    EXPECT_EQ(Keys(recent->text()), QStringList{"1"});
    // The console's and the results table's menus, made as they open.
    QStringList popped;
    Dialogs.MenuShown = [&popped](QMenu& menu) {
      popped << menu.objectName();
      EXPECT_EQ(KeyProblems(menu.actions()), QStringList()) << menu.objectName().toStdString();
    };
    emit ConsoleBox(w)->customContextMenuRequested(QPoint(5, 5));
    emit Named<QTableView>(w, "tblResults")->customContextMenuRequested(QPoint(5, 5));
    Dialogs.MenuShown = nullptr;
    EXPECT_EQ(popped, (QStringList{"pmnuConsole", "pmnuResults"}));
    // The Edit Set dialog's labels, each the key to its field.
    Dialogs.DialogAnswers.push_back([](QDialog& d) {
      QStringList captions;
      for (QLabel* label : d.findChildren<QLabel*>()) captions << label->text();
      EXPECT_EQ(Clashes(captions), QStringList());
      return int(QDialog::Rejected);
    });
    Act(w, "actSetsNew")->trigger();
  });
}

// The keys are the menus' alone: buttons, tips and the shortcuts page read as before.
TEST_F(Language, AccessKeysShowOnlyInMenus) {
  const struct {
    QString Caption, Plain;
  } captions[] = {{"&Open...", "Open..."}, {"Browse Folder && Run...", "Browse Folder & Run..."},
                  {"Save &&&As", "Save &As"}, {"1&6", "16"}, {"Stop&", "Stop"}};
  for (const auto& c : captions) EXPECT_EQ(PlainCaption(c.Caption), c.Plain);

  static const QRegularExpression mark(QStringLiteral("&\\S"));  // "& " is a plain one
  InEachLanguage([this] {
    TfrmMain& w = OpenBusy();
    for (const QToolButton* button : w.findChildren<QToolButton*>())
      for (const QString& text : {button->text(), button->toolTip(), button->accessibleName()})
        EXPECT_FALSE(text.contains('&')) << button->objectName().toStdString() << ": " << text.toStdString();
    // A tip reads as the caption does; only a name's own "&" may stand before a letter.
    for (const QAction* action : w.findChildren<QAction*>()) {
      if (!mark.match(PlainCaption(action->text())).hasMatch()) {
        EXPECT_FALSE(mark.match(action->toolTip()).hasMatch()) << action->toolTip().toStdString();
      }
    }
    for (const char* name : {"butResultsColumns", "butResultsCopy", "butResultsSaveAs"})
      EXPECT_FALSE(Named<QPushButton>(w, name)->text().contains('&')) << name;
    EXPECT_EQ(Named<QToolButton>(w, "tbRun")->text(), PlainCaption(Act(w, "actRun")->text()));

    QStringList cells;
    Dialogs.DialogAnswers.push_back([&cells](QDialog& d) {
      const QTableWidget* table = d.findChild<QTableWidget*>("tblShortcuts");
      for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c) cells << table->item(r, c)->text();
      return int(QDialog::Rejected);
    });
    Act(w, "mnuHelpShortcuts")->trigger();
    EXPECT_EQ(cells.filter(mark), QStringList());
    EXPECT_TRUE(cells.contains(PlainCaption(Act(w, "actRunBrowseFolder")->text())));
  });
}

TEST_F(Language, TheCommandLineSpeaksGermanUpToTheProblemsTheModelFinds) {
  TFileContainer doc;
  doc.FileName = Dir.File("doc.sets");
  doc.AddPreset("Alles");
  doc.SaveToFile();
  // Torn after its first set began: the model says so in English, the user reads German.
  const QString torn = QString::fromStdString(Dir.File("torn.sets"));
  WriteAll(torn.toStdString(), "[General]\r\nSetsCount=40\r\n[Set1]\r\nNa");
  const struct {
    QStringList Args;
    int Code;
    QString Error;
  } cases[] = {
      {{"--run-preset", "Nichts", "--sets", QString::fromStdString(doc.FileName)}, 67,
       "corvane: keine Vorgabe heißt „Nichts“\n"},
      {{"--list-sets", "--sets", torn}, 66,
       "corvane: die Sets-Datei " + torn +
           " ist beschädigt: die Datei endet mitten in Parametersatz 1, daher konnten 0 ihrer 40 Parametersätze "
           "gelesen werden\n"},
  };
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
    env.remove(name);
  env.insert("LANG", "de_DE.UTF-8");
  for (const auto& c : cases) {
    QProcess corvane;
    corvane.setProcessEnvironment(env);
    corvane.start(CORVANE_BIN_DIR "/corvane", c.Args);
    ASSERT_TRUE(corvane.waitForFinished(30000));
    EXPECT_EQ(corvane.exitCode(), c.Code);
    EXPECT_EQ(QString::fromUtf8(corvane.readAllStandardError()).toStdString(), c.Error.toStdString());
  }
}

}  // namespace
}  // namespace corvane::test
