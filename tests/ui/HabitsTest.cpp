// What a desktop user's hands expect of the window: the highlighted row is the one
// commands act on, Enter presses the focused button, the keyboard opens the lists'
// menus, text comes back as shown, and the window opens on a screen.
#include <QCheckBox>
#include <QClipboard>
#include <QTableWidget>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "tests/ui/UiFixture.h"
#include "ui/widgets/ActionImages.h"
#include "ui/widgets/WindowPlacement.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Adds to UiTest a window whose three lists are filled, and the two points the tests click. Both
// points are in viewport coordinates, so the clicks go to list->viewport() and not to the list.
class HabitsTest : public UiTest {
 protected:
  // Three sets, all three selected, two presets.
  TfrmMain& OpenFilled() {
    TfrmMain& w = Open();
    AddSets({"a", "b", "c"});
    // Row i is made current before the action runs, so the user sets take a, b, c in the same
    // order as the catalogue.
    for (int i = 0; i < 3; ++i) {
      Select(List(w, "lbSets"), i);
      Act(w, "actAddUserSet")->trigger();
    }
    // The name is queued before the trigger, because the action asks for it while it runs.
    AnswerName("p1");
    Act(w, "actPresetNew")->trigger();
    AnswerName("p2");
    Act(w, "actPresetNew")->trigger();
    return w;
  }
  QPoint RowCentre(QListView* list, int row) { return list->visualRect(list->model()->index(row, 0)).center(); }
  // Four pixels above the viewport's lower edge. This hits empty space as long as the rows end
  // above that strip, which the two or three short rows of OpenFilled are meant to allow.
  QPoint BelowTheRows(QListView* list) { return QPoint(20, list->viewport()->height() - 4); }
};

// Qt can deselect a row and still keep it as the current index, so a command could act on a row
// that no longer looks chosen. The test requires both to go together: no selection and a current
// row of -1.
TEST_F(HabitsTest, NoHighlightMeansNoCurrentRowInEveryList) {
  TfrmMain& w = OpenFilled();
  struct Gesture {
    const char* name;
    std::function<void(QListView*)> run;
  };
  const Gesture gestures[] = {
      {"Ctrl+click on the current row",
       [&](QListView* l) { QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(l, 1)); }},
      {"Ctrl+Space", [](QListView* l) { QTest::keyClick(l, Qt::Key_Space, Qt::ControlModifier); }},
      {"click below the rows", [&](QListView* l) { QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, BelowTheRows(l)); }},
  };
  // Row 1 exists in all three lists; in lbPresets, with p1 and p2, it is the last one.
  for (QListView* list : {List(w, "lbSets"), List(w, "lbUserSets"), List(w, "lbPresets")}) {
    for (const Gesture& g : gestures) {
      SCOPED_TRACE(list->objectName().toStdString() + ": " + g.name);
      list->setFocus();
      Select(list, 1);
      // Without this check a row that failed to become current would already read -1, and the
      // gesture would seem to have worked.
      ASSERT_EQ(Current(list), 1);
      g.run(list);
      EXPECT_EQ(Current(list), -1);
      EXPECT_FALSE(list->selectionModel()->hasSelection());
      // Delete and a double-click below the rows then act on nothing.
      QTest::keyClick(list, Qt::Key_Delete);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, BelowTheRows(list));
      QCoreApplication::processEvents();
      // All three lists are compared after each gesture, since a Delete that still found a row
      // could change another list than the one with the focus. The empty message list shows that
      // no question was asked either.
      EXPECT_EQ(Rows(List(w, "lbSets")).join(""), "abc");
      EXPECT_EQ(Rows(List(w, "lbUserSets")).join(""), "abc");
      EXPECT_EQ(Rows(List(w, "lbPresets")).join(","), "p1,p2");
      EXPECT_TRUE(Dialogs.Messages.isEmpty());
    }
    // A row made current by a plain click or the keyboard is highlighted.
    SCOPED_TRACE(list->objectName().toStdString());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 1));
    EXPECT_EQ(Current(list), 1);
    // From row 1, which the click made current, Up leads to row 0, and the highlight has to move
    // along with it.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(Current(list), 0);
    EXPECT_TRUE(list->selectionModel()->isSelected(list->model()->index(0, 0)));
  }
}

TEST_F(HabitsTest, EnterPressesTheFocusedButtonAndOkElsewhere) {
  TfrmMain& w = Open();
  AddSets({"set"});
  struct Case {
    const char* control;
    const char* outcome;  // accepted, rejected, menu, line break
  } cases[] = {
      {"txtName", "accepted"},         {"txtQuickSwapID", "accepted"},        {"chkUseInPresetDefaultName", "accepted"},
      {"butOK", "accepted"},           {"butCancel", "rejected"},             {"butCopyFrom", "menu"},
      {"txtParameters", "line break"}, {"txtComments", "line break"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    // A menu left over from butCopyFrom would otherwise make a later memo that ignored Enter
    // report "menu" instead of "still open".
    Dialogs.LastMenu = nullptr;
    QString outcome;
    // Runs inside the trigger of actSetsEdit below, so outcome is filled in by the time it is
    // compared. The returned value stands for the dialog's result.
    Dialogs.DialogAnswers.push_back([&](QDialog& d) {
      // A widget gets the keyboard focus only in an active window, so the dialog is shown and
      // activated before setFocus, and the key waits until the focus has arrived.
      d.show();
      d.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
      auto* control = d.findChild<QWidget*>(c.control);
      control->setFocus();
      EXPECT_TRUE(WaitUntil([&] { return control->hasFocus(); }));
      QTest::keyClick(control, Qt::Key_Return);
      // A dialog still visible after Enter was not closed by it. The line break is looked for
      // first, then a menu; "still open" matches none of the expected outcomes and so fails the
      // case.
      if (d.isVisible()) {
        auto* memo = qobject_cast<QPlainTextEdit*>(control);
        outcome = memo && memo->toPlainText().contains('\n') ? "line break"
                  : Dialogs.LastMenu                          ? "menu"
                                                              : "still open";
        // Closes the dialog by hand and drops the line break just typed, so that the next case
        // edits an unchanged set.
        d.reject();
        return int(QDialog::Rejected);
      }
      outcome = d.result() == QDialog::Accepted ? "accepted" : "rejected";
      return d.result();
    });
    Select(List(w, "lbSets"), 0);
    Act(w, "actSetsEdit")->trigger();
    EXPECT_EQ(outcome, c.outcome);
  }
}

// Each list gets three kinds of keyboard request, first with row 1 current and then with no
// current row. The menu has to open both times; the state of the command tells the two apart.
TEST_F(HabitsTest, TheKeyboardOpensEachListsMenuForItsHighlightedRow) {
  TfrmMain& w = OpenFilled();
  struct Case {
    QListView* list;
    QMenu* menu;
    QAction* command;  // enabled for a current row
  } cases[] = {{List(w, "lbSets"), Menu(w, "pmnuSets"), Act(w, "actSetsDelete")},
               {List(w, "lbUserSets"), Menu(w, "pmnuUserSets"), Act(w, "actUserSetsRemove")},
               {List(w, "lbPresets"), Menu(w, "pmnuPresets"), Act(w, "actPresetUpdate")}};
  struct Request {
    const char* name;
    std::function<void(QListView*)> send;
  } requests[] = {
      {"Menu key", [](QListView* l) { QTest::keyClick(l, Qt::Key_Menu); }},
      {"Shift+F10", [](QListView* l) { QTest::keyClick(l, Qt::Key_F10, Qt::ShiftModifier); }},
      {"keyboard request",
       [](QListView* l) {
         // The position is the list's upper left corner, away from row 1. A handler that chose the
         // row by position would lose the current row, and the check for row 1 below would fail.
         QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(0, 0), l->mapToGlobal(QPoint(0, 0)));
         QApplication::sendEvent(l, &e);
       }},
  };
  for (const Case& c : cases) {
    for (const Request& r : requests) {
      SCOPED_TRACE(c.list->objectName().toStdString() + ": " + r.name);
      Select(c.list, 1);
      // Every request for a list expects the same menu, so a pointer kept from the request before
      // would hide one that opened nothing.
      Dialogs.LastMenu = nullptr;
      r.send(c.list);
      EXPECT_EQ(Dialogs.LastMenu, c.menu);
      EXPECT_EQ(Current(c.list), 1);
      EXPECT_TRUE(c.command->isEnabled());
      // Without a current row the menu opens with its commands off.
      c.list->selectionModel()->clear();
      Dialogs.LastMenu = nullptr;
      r.send(c.list);
      EXPECT_EQ(Dialogs.LastMenu, c.menu);
      EXPECT_FALSE(c.command->isEnabled());
    }
  }
  // Rename has its keyboard route through the presets' menu.
  Select(List(w, "lbPresets"), 0);
  QTest::keyClick(List(w, "lbPresets"), Qt::Key_Menu);
  AnswerName("renamed");
  Menu(w, "pmnuPresets")->findChild<QAction*>("actPresetRename");
  // Triggering a disabled action does nothing, and the queued name would be left unused; stopping
  // here gives the clearer failure.
  ASSERT_TRUE(Act(w, "actPresetRename")->isEnabled());
  Act(w, "actPresetRename")->trigger();
  EXPECT_EQ(Rows(List(w, "lbPresets")).join(","), "renamed,p2");
}

TEST_F(HabitsTest, OkGivesBackExactlyTheTextShown) {
  TfrmMain& w = Open();
  // toPlainText turns a no-break space into a plain space and both Unicode separators into line
  // feeds, so reading the memo back naively would change these texts.
  const std::string nbsp = "\u00A0", ls = "\u2028", ps = "\u2029";
  // The cases hold what the controls do not give back by themselves: special spaces and
  // separators, CR LF, a lone CR, tabs and outer blanks. The name of 40000 letters exceeds
  // QLineEdit's default limit of 32767, which would cut off 7233 of them.
  struct Case {
    std::string name, parameters, comments;
  } cases[] = {
      {"no" + nbsp + "break", "-a" + nbsp + "-b", "one" + nbsp + "word"},
      {"lines", "-a" + ls + "-b", "p" + ps + "q"},
      {"separators", "-a\r\n-b", "x\r\n\r\ny\r\n"},
      {"lone breaks", "-a\r-b", "x\ny"},
      {std::string(40000, 'n'), "", ""},
      {"tab\tinside", "\t-a ", "  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters + " / " + c.comments);
    auto set = std::make_unique<TParameterSet>();
    set->Name = c.name;
    set->Parameters = c.parameters;
    set->Comments = c.comments;
    // The container takes ownership in the next statement; the raw pointer keeps the set within
    // reach for the comparisons after the dialog has closed.
    TParameterSet* edited = set.get();
    const int i = w.Container().AddSet(std::move(set));
    w.Documents().Announce();
    Select(List(w, "lbSets"), i);
    Dialogs.DialogAnswers.push_back([](QDialog& d) {
      d.findChild<QPushButton*>("butOK")->click();
      return d.result();
    });
    Act(w, "actSetsEdit")->trigger();
    EXPECT_EQ(edited->Name, c.name);
    EXPECT_EQ(edited->Parameters, c.parameters);
    EXPECT_EQ(edited->Comments, c.comments);
  }

  // An edited text keeps what the user sees and ends its lines in CR LF.
  auto set = std::make_unique<TParameterSet>();
  set->Name = "edited";
  set->Parameters = "-a" + nbsp + "b" + ls + "c\r\n-d";
  TParameterSet* edited = set.get();
  Select(List(w, "lbSets"), w.Container().AddSet(std::move(set)));
  Dialogs.DialogAnswers.push_back([](QDialog& d) {
    auto* memo = d.findChild<QPlainTextEdit*>("txtParameters");
    // The cursor of a freshly filled memo stands at the start, so without this the new line would
    // land before "-a".
    memo->moveCursor(QTextCursor::End);
    memo->insertPlainText("\n-e");
    d.findChild<QPushButton*>("butOK")->click();
    return d.result();
  });
  Act(w, "actSetsEdit")->trigger();
  // The typed line feed comes back as CR LF, while the no-break space and the line separator in
  // the untouched part survive the edit.
  EXPECT_EQ(edited->Parameters, "-a" + nbsp + "b" + ls + "c\r\n-d\r\n-e");
}

// Drawn for the device's pixels, not a 16-pixel picture blown up.
TEST(ActionImages, AreDrawnForThePixelRatioAndFollowThePalette) {
  // A 16-pixel image has to come out as 24 pixels at ratio 1.5 and as 32 at 2.0.
  for (qreal ratio : {1.5, 2.0}) {
    const QImage big = ActionImage(5).pixmap(QSize(16, 16), ratio).toImage();
    EXPECT_EQ(big.size(), QSize(16, 16) * ratio);
    const QImage small = ActionImage(5).pixmap(QSize(16, 16), 1.0).toImage();
    // The fast transformation just repeats pixels, which is what a merely enlarged picture would
    // look like.
    const QImage blownUp = small.scaled(big.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // QImage counts images of different formats as unequal, so both are converted first; otherwise
    // the check could pass without a single pixel differing.
    EXPECT_NE(big.convertToFormat(QImage::Format_ARGB32), blownUp.convertToFormat(QImage::Format_ARGB32)) << ratio;
  }
  // The triangle of "Copy From" takes the text colour: light on a dark palette.
  const QPalette saved = QGuiApplication::palette();
  // Fetches the image anew at each call, so the second reading sees the palette set in between.
  // The pixel (8, 7) lies inside the triangle.
  auto triangle = [] { return ActionImage(10).pixmap(QSize(16, 16), 1.0).toImage().pixelColor(8, 7); };
  EXPECT_LT(triangle().lightness(), 100);
  QPalette dark = saved;
  dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  QGuiApplication::setPalette(dark);
  EXPECT_GT(triangle().lightness(), 200);
  // The palette belongs to the whole application, so later tests would inherit the dark one. The
  // checks above are EXPECTs, which do not leave the function, so this line is reached even when
  // they fail.
  QGuiApplication::setPalette(saved);
}

TEST(WindowPlacement, AStoredRectangleIsFittedToTheScreenItLandsOn) {
  const QList<QRect> one{QRect(0, 0, 1280, 1000)};
  // The second screen starts 200 pixels lower, so its bottom edge is at 1240. A window 400 high
  // that was stored below it ends up at 1240 - 400 = 840.
  const QList<QRect> two{QRect(0, 0, 1280, 1000), QRect(1280, 200, 1920, 1040)};
  const QSize minimum(750, 350);
  // A size below the minimum is raised, one above the screen is cut, and then the position is
  // shifted until the rectangle fits. For a window 800 wide far to the right, left becomes 1280 -
  // 800 = 480.
  struct Case {
    const char* what;
    // Holds left, top, right and bottom, whereas QRect takes a width and a height: {100, 50, 929,
    // 681} is 829 by 631. At the limits right - left does not fit an int, and the expected result
    // is the minimum size in the lower right corner, 1280 - 750 = 530 and 1000 - 350 = 650.
    TRect stored;
    QList<QRect> screens;
    QRect expected;
  } cases[] = {
      {"fits: kept", {100, 50, 929, 681}, one, QRect(100, 50, 829, 631)},
      {"larger than the screen", {-200, -100, 3000, 2000}, one, QRect(0, 0, 1280, 1000)},
      {"far off to the right", {1000000000, 10, 1000000800, 610}, one, QRect(480, 10, 800, 600)},
      {"far off to the upper left", {-2147483647 - 1, -2147483647 - 1, -2147482848, -2147483048}, one,
       QRect(0, 0, 800, 600)},
      {"every value at its limit", {2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1}, one,
       QRect(530, 650, 750, 350)},
      {"below the minimum", {10, 10, 20, 20}, one, QRect(10, 10, 750, 350)},
      {"mostly on the second screen", {1200, 300, 2000, 900}, two, QRect(1280, 300, 800, 600)},
      {"stored on a bigger second screen", {1300, 0, 4000, 2000}, two, QRect(1280, 200, 1920, 1040)},
      {"off both: nearest", {1400, 5000, 2000, 5400}, two, QRect(1400, 840, 750, 400)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitWindowRect(c.stored, c.screens, minimum), c.expected) << c.what;
  // The frame stays on the screen too.
  EXPECT_EQ(FitWindowRect({0, 0, 800, 600}, one, minimum, QMargins(4, 30, 4, 4)), QRect(4, 30, 800, 600));
}

TEST_F(HabitsTest, AWindowStoredFarOffOpensOnTheScreenAndExtremeValuesOverflowNothing) {
  // The file has to exist before Open, which reads the placement from it. The stored width alone
  // is 2147483647 - 1000000000 = 1147483647.
  WriteAll(Dir.File("corvane.ini"),
           "[General]\r\nSplitterPos=2147483647\r\nWindowLeft=1000000000\r\nWindowTop=-2147483648\r\n"
           "WindowRight=2147483647\r\nWindowBottom=-5\r\n");
  TfrmMain& w = Open();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The test platform adds its frame after the window is placed.
  EXPECT_LE(w.width(), screen.width());
  EXPECT_LE(w.height(), screen.height());
  EXPECT_TRUE(screen.contains(w.geometry().topLeft()));
  // A splitter position beyond the window is held 100 pixels above the lower edge of the central
  // widget.
  EXPECT_EQ(Named<TmSplitter>(w, "splitterV")->y(), w.centralWidget()->height() - 100);
  w.close();
  // Closing the window writes the options, so a fresh object reads back what the next start would
  // get: the corrected values and not the extreme ones.
  TProgramOptions stored(Dir.File("corvane.ini"));
  stored.Load();
  EXPECT_EQ(stored.SplitterPos, Named<TmSplitter>(w, "splitterV")->y());
  EXPECT_TRUE(screen.contains(QPoint(stored.WindowLeft, stored.WindowTop)));
  EXPECT_LE(stored.WindowRight - stored.WindowLeft, screen.width());
  EXPECT_LE(stored.WindowBottom - stored.WindowTop, screen.height());
}

// The catalogue's filter box narrows the list to the sets whose name or parameters
// hold the text; the commands act on the set shown, Escape brings every set back.
TEST_F(HabitsTest, TheFilterBoxNarrowsTheCatalogueAndTheCommandsActOnTheSetsShown) {
  TfrmMain& w = Open();
  for (const auto& [name, params] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Dates", "-AllDates"}, {"GPS", "-gps:all"}, {"Rename", "-FileName<DateTimeOriginal"}, {"Tags", "-a -G1"}}) {
    AnswerEditSet(name, params);
    Act(w, "actSetsNew")->trigger();
  }
  QListView* sets = List(w, "lbSets");
  QLineEdit* filter = Named<QLineEdit>(w, "txtSetsFilter");
  filter->setFocus();
  QTest::keyClicks(filter, "DATE");
  EXPECT_EQ(Rows(sets), QStringList({"Dates", "Rename"}));  // a name, and parameters, letter case aside
  // The box now holds "DATEt". "Dates" no longer matches, but "DateTimeOriginal" in the parameters
  // of Rename still does.
  QTest::keyClicks(filter, "t");
  EXPECT_EQ(Rows(sets), QStringList({"Rename"}));
  filter->setText("gps");
  EXPECT_EQ(Rows(sets), QStringList({"GPS"}));
  QTest::keyClick(filter, Qt::Key_Down);  // on into the list, at its first row
  EXPECT_EQ(QApplication::focusWidget(), sets);
  // GPS is row 0 of the narrowed list but the second set in the container. A command that took the
  // row for the container's index would add Dates.
  Act(w, "actAddUserSet")->trigger();
  EXPECT_EQ(Rows(List(w, "lbUserSets")), QStringList({"GPS"}));
  Dialogs.MessageAnswers.push_back(QMessageBox::Ok);
  Act(w, "actSetsDelete")->trigger();
  // The filter still says "gps", so the list is empty although three sets remain.
  EXPECT_EQ(Rows(sets), QStringList());
  EXPECT_EQ(w.Container().SetCount(), 3);
  // Looking a set up by its GUID must still agree with its position after the deletion.
  EXPECT_EQ(w.Container().IndexOfSet(w.Container().GetSet(0)->GUID), 0);
  EXPECT_EQ(Rows(List(w, "lbUserSets")), QStringList());

  // Escape clears the box; the set that was current stays current.
  filter->setText("ren");
  // Row 0 here is Rename, which becomes row 1 once Dates and Tags are back.
  Select(sets, 0);
  QTest::keyClick(filter, Qt::Key_Escape);
  EXPECT_EQ(filter->text(), "");
  EXPECT_EQ(Rows(sets), QStringList({"Dates", "Rename", "Tags"}));
  EXPECT_EQ(Current(sets), 1);
  // One that the filter hid comes back current, its commands with it.
  Select(sets, 2);
  filter->setFocus();
  QTest::keyClicks(filter, "ren");
  EXPECT_FALSE(Act(w, "actSetsEdit")->isEnabled());
  QTest::keyClick(filter, Qt::Key_Escape);
  EXPECT_EQ(Current(sets), 2);
  for (const char* command : {"actSetsEdit", "actSetsDuplicate", "actSetsDelete"})
    EXPECT_TRUE(Act(w, command)->isEnabled()) << command;

  // A set that a change makes must show: the filter gives way.
  filter->setText("tags");
  AnswerEditSet("Zoom", "-FocalLength");
  Act(w, "actSetsNew")->trigger();
  EXPECT_EQ(filter->text(), "");
  EXPECT_EQ(Rows(sets), QStringList({"Dates", "Rename", "Tags", "Zoom"}));
  EXPECT_EQ(Current(sets), 3);
}

// Keys a desktop program has: Ctrl+Q quits, the last run's output is a key away, and
// Help has the keys and the version without going online.
TEST_F(HabitsTest, CtrlQQuitsTheOutputHasKeysAndHelpHasShortcutsAndAbout) {
  TfrmMain& w = OpenWithTool();
  EXPECT_EQ(Act(w, "actConsoleCopyOutput")->shortcut(), QKeySequence("Ctrl+Shift+C"));
  EXPECT_EQ(Act(w, "actConsoleSaveOutput")->shortcut(), QKeySequence("Ctrl+Shift+O"));
  Pick(w, "--out from-the-tool");
  Act(w, "actRun")->trigger();
  // Shortcuts fire only in the active window, so the keys below wait for the activation.
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // Whatever the clipboard holds afterwards must come from the shortcut.
  QApplication::clipboard()->clear();
  QTest::keyClick(List(w, "lbSets"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "from-the-tool\n");
  const QString saved = QString::fromStdString(Dir.File("out.txt"));
  Dialogs.SaveFileAnswers.push_back(saved);
  QTest::keyClick(List(w, "lbSets"), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(ReadAll(saved.toStdString()), "from-the-tool\n");

  QStringList keys;
  Dialogs.DialogAnswers.push_back([&](QDialog& d) {
    const QTableWidget* table = d.findChild<QTableWidget*>("tblShortcuts");
    // Joins the key and the command of each row into one text such as "F5 Run", the form looked up
    // below.
    for (int r = 0; r < table->rowCount(); ++r) keys << table->item(r, 0)->text() + " " + table->item(r, 1)->text();
    return int(QDialog::Rejected);
  });
  Act(w, "mnuHelpShortcuts")->trigger();
  for (const char* key : {"F5 Run", "Ctrl+Q Exit", "Ctrl+Shift+C Copy Output", "Ctrl+R Run Again on the Same Files",
                          "Ctrl+Z Undo", "F2 Edit the set"})
    EXPECT_TRUE(keys.contains(key)) << key << " in " << keys.join(" | ").toStdString();
  Act(w, "mnuHelpAbout")->trigger();
  ASSERT_FALSE(Dialogs.Messages.isEmpty());
  EXPECT_TRUE(Dialogs.Messages.last().startsWith("Corvane 0.5.0")) << Dialogs.Messages.last().toStdString();
  EXPECT_TRUE(Dialogs.Messages.last().contains(CORVANE_BIN_DIR "/fake_tool"));
  // Neither help command handed anything to the shell to open.
  EXPECT_TRUE(Shell.Opened.isEmpty());

  // Comes last, since it closes the window that the other steps need.
  QTest::keyClick(List(w, "lbSets"), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
