/*
 * Drives the main window through its actions, keys and mouse events, then checks the lists,
 * captions, saved files and opened pages that result. Answers to dialogs, message boxes and file
 * pickers are queued on Dialogs before the action that asks for them, so the queueing order is
 * part of each test. Files lie in the fixture's Dir, and several tests close the window and call
 * Open() again to see what was kept. The command-line, icon and name-prompt tests need no main
 * window.
 */
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/SafeFile.h"
#include "tests/ui/UiFixture.h"
#include "ui/widgets/WindowPlacement.h"
#include "ui/window/Application.h"
#include "ui/console/ConsoleBox.h"
#include "ui/dialogs/InputQuery.h"
#include "ui/widgets/LinkLabel.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// The ending is compared with its case, and on the path as a whole: "/data/Work.SETS" is refused,
// and so is "/data.sets/Work", where the text sits in a folder's name. A bare "/data/.sets"
// passes, since nothing need stand before the dot.
TEST(ProgramEntry, TakesOnlyAFirstArgumentEndingExactlyInDotSets) {
  struct Case {
    // Starts with the program's own name, as argv does, so the argument that counts is at index 1.
    // The second case has another file at index 2, which is ignored.
    QStringList args;
    std::string file;
  } cases[] = {
      {{"corvane"}, ""},
      {{"corvane", "/data/Work.sets", "/other.sets"}, "/data/Work.sets"},
      {{"corvane", "rel/Work.sets"}, "rel/Work.sets"},
      {{"corvane", "/data/Work.SETS"}, ""},
      {{"corvane", "/data/Work.txt"}, ""},
      {{"corvane", "/data.sets/Work"}, ""},
      {{"corvane", "/data/.sets"}, "/data/.sets"},
  };
  for (const auto& c : cases) EXPECT_EQ(SetsFileFromArguments(c.args), c.file) << c.args.join(' ').toStdString();
}

// The picture comes from resources that a static library can lose at link time.
TEST(ProgramEntry, EveryWindowCarriesTheProgramsIcon) {
  // A plain widget with no icon of its own reports the application's icon, so this checks the one
  // shared by all windows.
  QWidget window;
  const QImage icon = window.windowIcon().pixmap(32, 32).toImage();
  ASSERT_FALSE(icon.isNull());
  // A picture could load and still be blank; an opaque or partly opaque pixel at the centre rules
  // that out.
  EXPECT_GT(qAlpha(icon.pixel(16, 16)), 0);
}

TEST_F(UiTest, AWholeSessionComesBackAfterARestart) {
  // Has to be set before Open(), which builds the window that reads it. It stays set for the
  // second Open() below, so both sessions use the same file.
  CommandLineSetsFile = Dir.File("work.sets");
  TfrmMain& w = Open();
  EXPECT_EQ(w.windowTitle(), "Corvane - work.sets");
  AnswerEditSet("Show GPS", "-gps:all", "0");
  Act(w, "actSetsNew")->trigger();
  AnswerEditSet("All tags", "-a\n-G1", "0");
  Act(w, "actSetsNew")->trigger();
  AnswerEditSet("CSV output", "-csv", "4");
  Act(w, "actSetsNew")->trigger();
  // The sets were added as Show GPS, All tags, CSV output; the list shows them by name instead.
  EXPECT_EQ(Rows(List(w, "lbSets")), QStringList({"All tags", "CSV output", "Show GPS"}));
  // Row 1 is "CSV output", the set added last: a new set becomes current wherever its name sorts
  // it.
  EXPECT_EQ(Current(List(w, "lbSets")), 1);

  // Double-click and Enter add the current set to the selection.
  Select(List(w, "lbSets"), 2);
  QTest::keyClick(List(w, "lbSets"), Qt::Key_Return);
  Select(List(w, "lbSets"), 0);
  // Item views take mouse events on their viewport, so the double-click goes there, at the centre
  // of row 0 in viewport coordinates.
  QTest::mouseDClick(List(w, "lbSets")->viewport(), Qt::LeftButton, {}, List(w, "lbSets")->visualRect(List(w, "lbSets")->model()->index(0, 0)).center());
  // The selection keeps the order in which sets were added, unlike the catalogue, which is sorted
  // by name.
  EXPECT_TRUE(WaitUntil([&] { return Rows(List(w, "lbUserSets")) == QStringList({"Show GPS", "All tags"}); }));
  EXPECT_EQ(Current(List(w, "lbUserSets")), 1);

  // The proposed name joins the selected sets with " + " in their order, and is wholly selected so
  // that typing replaces it. Accepting it unchanged gives the preset that name.
  Dialogs.DialogAnswers.push_back([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "New Preset");
    auto* edit = d.findChild<QLineEdit*>("txtValue");
    EXPECT_EQ(edit->text(), "Show GPS + All tags");
    EXPECT_EQ(edit->selectedText(), edit->text());
    return int(QDialog::Accepted);
  });
  Act(w, "actPresetNew")->trigger();
  EXPECT_EQ(Rows(List(w, "lbPresets")), QStringList({"Show GPS + All tags"}));
  w.close();
  ASSERT_FALSE(w.isVisible());

  TfrmMain& again = Open();
  EXPECT_EQ(Rows(List(again, "lbSets")), QStringList({"All tags", "CSV output", "Show GPS"}));
  EXPECT_EQ(Rows(List(again, "lbUserSets")), QStringList({"Show GPS", "All tags"}));
  EXPECT_EQ(Rows(List(again, "lbPresets")), QStringList({"Show GPS + All tags"}));
  // The selected sets follow one another in selection order. The line break in "-a\n-G1" becomes a
  // space and each set's text is followed by one, which is where the space at the end comes from.
  EXPECT_EQ(again.Container().GetParameterLine(), "-gps:all -a -G1 ");
  // The lists' contents come back, but not which row of the catalogue was current.
  EXPECT_EQ(Current(List(again, "lbSets")), -1);
}

TEST_F(UiTest, EnablingRulesFollowTheListsPositions) {
  TfrmMain& w = Open();
  // Gives one digit per action, in the order listed: digits 1 to 3 are for sets, 4 to 7 for the
  // selection, 8 to 14 for presets and 15 for Stop. A failed comparison then shows at once which
  // action differs.
  auto enabled = [&] {
    QString s;
    for (QAction* a : {Act(w, "actSetsEdit"), Act(w, "actSetsDelete"), Act(w, "actSetsDuplicate"), Act(w, "actUserSetsRemove"), Act(w, "actUserSetsClear"),
                       Act(w, "actUserSetsMoveUp"), Act(w, "actUserSetsMoveDown"), Act(w, "actPresetNew"), Act(w, "actPresetDelete"),
                       Act(w, "actPresetLoad"), Act(w, "actPresetRename"), Act(w, "actPresetUpdate"), Act(w, "actPresetMoveUp"),
                       Act(w, "actPresetMoveDown"), Act(w, "actRunStop")})
      s += a->isEnabled() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(enabled(), "000000000000000");
  // These stay available with all three lists empty; even Run needs no selected set.
  for (QAction* always : {Act(w, "actSetsNew"), Act(w, "actAddUserSet"), Act(w, "actRun"), Act(w, "actRunWithoutParams"), Act(w, "actRunBrowseFolder"),
                          Act(w, "actPreviewParams"), Act(w, "actPreviewFullCmdLine")})
    EXPECT_TRUE(always->isEnabled());
  AddSets({"a", "b"});
  EXPECT_EQ(enabled(), "111000000000000");
  Act(w, "actAddUserSet")->trigger();  // "b" is current
  // With a single entry selected, Remove, Clear and New Preset come on, while both moves stay off
  // because there is nowhere to go.
  EXPECT_EQ(enabled(), "111110010000000");
  Select(List(w, "lbSets"), 0);
  QTest::keyClick(List(w, "lbSets"), Qt::Key_Enter);
  EXPECT_EQ(enabled(), "111111010000000");  // second of two: Up only
  AnswerName("p1");
  Act(w, "actPresetNew")->trigger();
  AnswerName("p2");
  Act(w, "actPresetNew")->trigger();
  // "p2" is the second of two presets and is current, so digit 13 (Up) is on and digit 14 (Down)
  // is off. Digit 15 stays off, as nothing is running.
  EXPECT_EQ(enabled(), "111111011111100");
  Act(w, "actUserSetsClear")->trigger();
  EXPECT_EQ(enabled(), "111000001110100");  // no selection: New and Update preset off
}

TEST_F(UiTest, DeletingASetAsksFirstAndRemovesItEverywhere) {
  TfrmMain& w = Open();
  AddSets({"a", "b", "c"});
  Select(List(w, "lbSets"), 1);
  Act(w, "actAddUserSet")->trigger();
  AnswerName("with b");
  Act(w, "actPresetNew")->trigger();
  Select(List(w, "lbSets"), 1);
  // The first attempt is cancelled, to show that the question comes before anything is removed;
  // the later ones are confirmed.
  Dialogs.MessageAnswers.push_back(QMessageBox::Cancel);
  QTest::keyClick(List(w, "lbSets"), Qt::Key_Delete);
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0],
            "Please press OK to confirm deletion of set \"b\".\r\n\r\nNote: Deleting a set will also remove all "
            "references to it in your presets and current selection.");
  EXPECT_EQ(Rows(List(w, "lbSets")).size(), 3);
  Dialogs.MessageAnswers.push_back(QMessageBox::Ok);
  Act(w, "actSetsDelete")->trigger();
  EXPECT_EQ(Rows(List(w, "lbSets")), QStringList({"a", "c"}));
  // Deleting row 1 of a, b, c moves "c" up into row 1, and the current position stays there.
  EXPECT_EQ(Current(List(w, "lbSets")), 1);
  EXPECT_TRUE(Rows(List(w, "lbUserSets")).isEmpty());
  // The preset itself survives, even though its one set is gone and it is now empty.
  EXPECT_EQ(w.Container().GetPreset(0)->Sets.Count(), 0);
  Dialogs.MessageAnswers.push_back(QMessageBox::Ok);
  Act(w, "actSetsDelete")->trigger();  // the last row: the new last row becomes current
  EXPECT_EQ(Current(List(w, "lbSets")), 0);
  Dialogs.MessageAnswers.push_back(QMessageBox::Ok);
  Act(w, "actSetsDelete")->trigger();
  EXPECT_EQ(Current(List(w, "lbSets")), -1);
  EXPECT_FALSE(Act(w, "actSetsEdit")->isEnabled());
}

TEST_F(UiTest, SelectionKeysMoveAndRemoveEntries) {
  TfrmMain& w = Open();
  AddSets({"a", "b", "c", "d", "e"});
  // Each set is made current before it is added, so the selection reads a, b, c, d, e and the
  // strings below can be followed letter by letter.
  for (int i = 0; i < 5; ++i) {
    Select(List(w, "lbSets"), i);
    Act(w, "actAddUserSet")->trigger();
  }
  Select(List(w, "lbUserSets"), 0);
  QTest::keyClick(List(w, "lbUserSets"), Qt::Key_Up, Qt::ControlModifier);  // disabled at the top
  EXPECT_EQ(Rows(List(w, "lbUserSets")).join(""), "abcde");
  QTest::keyClick(List(w, "lbUserSets"), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Rows(List(w, "lbUserSets")).join(""), "bacde");
  // The moved entry stays current: "a" went from row 0 to row 1, and repeated presses would carry
  // it further.
  EXPECT_EQ(Current(List(w, "lbUserSets")), 1);
  Select(List(w, "lbUserSets"), 2);
  QTest::keyClick(List(w, "lbUserSets"), Qt::Key_Delete);
  EXPECT_EQ(Rows(List(w, "lbUserSets")).join(""), "bade");
  // "c" was at row 2 of "bacde"; "d" takes its place and becomes current.
  EXPECT_EQ(Current(List(w, "lbUserSets")), 2);
  Select(List(w, "lbUserSets"), 3);
  QTest::keyClick(List(w, "lbUserSets"), Qt::Key_Return);
  EXPECT_EQ(Rows(List(w, "lbUserSets")).join(""), "bad");
  // Return removes "e" from the last row, 3, so the current row falls back to the new last one, 2.
  EXPECT_EQ(Current(List(w, "lbUserSets")), 2);
  // Removing an entry from the selection leaves its set in the catalogue; all five are still
  // there.
  EXPECT_EQ(w.Container().SetCount(), 5);
}

TEST_F(UiTest, RightClickMakesTheRowCurrentBeforeTheMenuOpens) {
  TfrmMain& w = Open();
  AddSets({"a", "b"});
  Select(List(w, "lbSets"), 0);
  const QPoint second = List(w, "lbSets")->visualRect(List(w, "lbSets")->model()->index(1, 0)).center();
  QContextMenuEvent click(QContextMenuEvent::Mouse, second, List(w, "lbSets")->viewport()->mapToGlobal(second));
  // The event is sent directly, because a simulated mouse press would not by itself bring a
  // context menu event on every platform.
  QApplication::sendEvent(List(w, "lbSets")->viewport(), &click);
  EXPECT_EQ(Current(List(w, "lbSets")), 1);
  EXPECT_EQ(Dialogs.LastMenu, Menu(w, "pmnuSets"));
  // Four pixels above the viewport's bottom edge, which is below the two rows as long as the list
  // is taller than they are.
  const QPoint below(20, List(w, "lbSets")->viewport()->height() - 4);
  QContextMenuEvent outside(QContextMenuEvent::Mouse, below, List(w, "lbSets")->viewport()->mapToGlobal(below));
  QApplication::sendEvent(List(w, "lbSets")->viewport(), &outside);
  // A right click on the empty area clears the current row, so Delete cannot act on a row the user
  // did not point at.
  EXPECT_EQ(Current(List(w, "lbSets")), -1);
  EXPECT_FALSE(Act(w, "actSetsDelete")->isEnabled());
}

TEST_F(UiTest, EditAndDuplicateKeepTheSetCurrentInNameOrder) {
  TfrmMain& w = Open();
  AddSets({"b", "c"});
  Select(List(w, "lbSets"), 0);
  Act(w, "actAddUserSet")->trigger();
  Select(List(w, "lbSets"), 0);
  AnswerEditSet("z renamed");
  Act(w, "actSetsEdit")->trigger();
  // The new name sorts "b" behind "c", and the current row follows the set from 0 to 1.
  EXPECT_EQ(Rows(List(w, "lbSets")), QStringList({"c", "z renamed"}));
  EXPECT_EQ(Current(List(w, "lbSets")), 1);
  // The selection shows the new name without being touched, so an entry follows its set through a
  // rename.
  EXPECT_EQ(Rows(List(w, "lbUserSets")), QStringList({"z renamed"}));
  EXPECT_EQ(Current(List(w, "lbUserSets")), 0);

  // The dialog that follows Duplicate says it edits the new copy; cancelled, it keeps
  // the copy as made, and Undo names the copy.
  QString caption, shownName;
  Dialogs.DialogAnswers.push_back([&](QDialog& d) {
    caption = d.windowTitle();
    shownName = d.findChild<QLineEdit*>("txtName")->text();
    return int(QDialog::Rejected);
  });
  Select(List(w, "lbSets"), 0);
  Act(w, "actSetsDuplicate")->trigger();
  EXPECT_EQ(caption, "Edit Set - New Copy of \"c\"");
  EXPECT_EQ(shownName, "c (duplicate)");
  EXPECT_EQ(Rows(List(w, "lbSets")), QStringList({"c", "c (duplicate)", "z renamed"}));
  EXPECT_EQ(Current(List(w, "lbSets")), 1);
  EXPECT_EQ(Act(w, "actEditUndo")->text(), "&Undo Duplicate \"c\" as \"c (duplicate)\"");
  Select(List(w, "lbSets"), 0);
  AnswerEditSet("c 2");
  Act(w, "actSetsDuplicate")->trigger();
  EXPECT_EQ(Rows(List(w, "lbSets")), QStringList({"c", "c (duplicate)", "c 2", "z renamed"}));
  // The undo text carries the name given in the dialog, not the proposed "(duplicate)" one.
  EXPECT_EQ(Act(w, "actEditUndo")->text(), "&Undo Duplicate \"c\" as \"c 2\"");
  // Two undos take back two duplicates. The second copy was also renamed in its dialog, so copying
  // and renaming count as one step; were they two, "c (duplicate)" would remain.
  Act(w, "actEditUndo")->trigger();
  Act(w, "actEditUndo")->trigger();
  EXPECT_EQ(Rows(List(w, "lbSets")), QStringList({"c", "z renamed"}));
  Dialogs.DialogAnswers.push_back([&](QDialog& d) {
    caption = d.windowTitle();
    return int(QDialog::Rejected);
  });
  Select(List(w, "lbSets"), 0);
  Act(w, "actSetsEdit")->trigger();
  EXPECT_EQ(caption, "Edit Set");

  Act(w, "actSetsNew")->trigger();  // cancelled: nothing added
  EXPECT_EQ(w.Container().SetCount(), 2);
}

TEST_F(UiTest, PresetNamesAreTrimmedAndBlankOnesBecomePreset) {
  TfrmMain& w = Open();
  AddSets({"a"});
  Act(w, "actAddUserSet")->trigger();
  // Nothing but spaces is left empty by the trimming, and the name then falls back to "Preset".
  AnswerName("   ");
  Act(w, "actPresetNew")->trigger();
  AnswerName("  Tags  ");
  Act(w, "actPresetNew")->trigger();
  EXPECT_EQ(Rows(List(w, "lbPresets")), QStringList({"Preset", "Tags"}));
  Select(List(w, "lbPresets"), 0);
  AnswerName(" renamed ");
  Act(w, "actPresetRename")->trigger();
  EXPECT_EQ(Rows(List(w, "lbPresets")), QStringList({"renamed", "Tags"}));
  QTest::keyClick(List(w, "lbPresets"), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Rows(List(w, "lbPresets")), QStringList({"Tags", "renamed"}));
  EXPECT_EQ(Current(List(w, "lbPresets")), 1);
  // The selection is emptied first, so that the "a" found afterwards can have come only from
  // loading the preset.
  Act(w, "actUserSetsClear")->trigger();
  QTest::keyClick(List(w, "lbPresets"), Qt::Key_Return);  // load
  EXPECT_EQ(Rows(List(w, "lbUserSets")), QStringList({"a"}));
  QTest::keyClick(List(w, "lbPresets"), Qt::Key_Delete);
  EXPECT_EQ(Rows(List(w, "lbPresets")), QStringList({"Tags"}));
  EXPECT_EQ(Current(List(w, "lbPresets")), 0);
}

// Names are cut short in narrow columns, and the comments show nowhere else.
TEST_F(UiTest, SetRowsHintTheirNameCommentsAndParametersAsText) {
  // Written before Open(), which reads it. In this file the marker <crlf> stands for a line break
  // within a value, and it should reach the hint as <br>.
  WriteAll(Dir.File("corvane.sets"),
           "[General]\r\nSetsCount=2\r\n"
           "[Set1]\r\nName=Dates <fix>\r\nComments=Only if -if '$x < 3'<crlf>second line\r\n"
           "Parameters=-if '$x < 3'<crlf>-AllDates+=1\r\n"
           "[Set2]\r\nName=Plain\r\n");
  TfrmMain& w = Open();
  Select(List(w, "lbSets"), 0);
  QTest::keyClick(List(w, "lbSets"), Qt::Key_Return);
  // The name has a paragraph of its own that keeps its spaces. Characters such as < are escaped,
  // so "Dates <fix>" shows as typed instead of being taken for a tag.
  const QString name = "<p style='white-space:pre; margin:0'><b>%1</b></p>";
  // The parameters stand under the comments, in a typewriter face.
  const QString dates = name.arg("Dates &lt;fix&gt;") + "<p style='margin:0'>Only if -if '$x &lt; 3'<br>second line</p>" +
                        "<p style='margin-top:4px; margin-bottom:0'><tt>-if '$x &lt; 3'<br>-AllDates+=1</tt></p>";
  EXPECT_EQ(List(w, "lbSets")->model()->index(0, 0).data(Qt::ToolTipRole).toString(), dates);
  // A set with neither comments nor parameters gets the name alone, with no empty paragraphs after
  // it.
  EXPECT_EQ(List(w, "lbSets")->model()->index(1, 0).data(Qt::ToolTipRole).toString(), name.arg("Plain"));
  EXPECT_EQ(List(w, "lbUserSets")->model()->index(0, 0).data(Qt::ToolTipRole).toString(), dates);
}

TEST(InputQuery, TypingStopsAt255CharactersButALongerProposalStaysWhole) {
  // A line edit cuts text that exceeds its maximum length, so a proposal of 300 characters has to
  // be allowed for explicitly.
  TInputQueryDialog longer("New Preset", "Name:", QString(300, 'x'));
  EXPECT_EQ(longer.Text().size(), 300);
  TInputQueryDialog dialog("New Preset", "Name:", QString(254, 'x'));
  dialog.Edit()->setFocus();
  // Moves the caret to the end and drops any selection. Otherwise the typed letters could replace
  // the proposal, and the limit would not be reached.
  dialog.Edit()->end(false);
  QTest::keyClicks(dialog.Edit(), "abc");
  // 254 characters leave room for one more: "a" goes in, "b" and "c" are refused.
  EXPECT_EQ(dialog.Text().size(), 255);
}

TEST(InputQuery, AProposedNameIsShownWholeAndTheCaptionFits) {
  const QString proposal = "All tags with group names + Show keywords + Output as JSON";
  TInputQueryDialog dialog("New Preset", "Name:", proposal);
  // Shown before measuring, because the layout gives the edit its real width at that point.
  dialog.show();
  EXPECT_GT(dialog.Edit()->width(), dialog.Edit()->fontMetrics().horizontalAdvance(proposal));
  TInputQueryDialog empty("Rename Preset", "Name:", "");
  empty.show();
  // Without text to widen it, the dialog still needs this width for its caption.
  EXPECT_GE(empty.width(), 320);
}

TEST_F(UiTest, OptionsMenuChecksTheFlagsAndToolLocationIsTrimmed) {
  TfrmMain& w = Open();
  // Each trigger flips a flag that starts on, so both should be off afterwards.
  Act(w, "mnuOptionsCaptureConsoleOutput")->trigger();
  Act(w, "mnuOptionsSaveSettings")->trigger();
  // Emitted by hand, since the check marks are read after the menu has been told it is about to
  // show, and opening it would bring up a real popup.
  emit Menu(w, "mnuOptions")->aboutToShow();
  EXPECT_FALSE(Act(w, "mnuOptionsCaptureConsoleOutput")->isChecked());
  EXPECT_FALSE(Act(w, "mnuOptionsSaveSettings")->isChecked());
  Dialogs.FileAnswers.push_back("  /opt/tools/exiftool  ");
  Dialogs.MessageAnswers.push_back(QMessageBox::Yes);  // not ExifTool: use it all the same
  Act(w, "mnuOptionsProgramLocation")->trigger();
  EXPECT_EQ(w.ProgramOptions().ProgramPath, "/opt/tools/exiftool");
  w.close();
  EXPECT_FALSE(std::filesystem::exists(Dir.File("corvane.sets")));  // "Save Sets On Exit" was off
  const std::string ini = ReadAll(Dir.File("corvane.ini"));
  // The settings file is still written when saving the sets is off. The path is stored without its
  // surrounding spaces.
  EXPECT_NE(ini.find("ProgramPath=/opt/tools/exiftool\r\nCaptureConsoleOutput=0\r\n"), std::string::npos);
  TfrmMain& again = Open();
  // Turning off saving the sets lasts for one session: the next window starts with it on again.
  EXPECT_TRUE(again.ProgramOptions().SaveSetsOnExit);
}

TEST_F(UiTest, TheSplitterStartsNoHigherThanItsMinimumAndTheWindowKeepsItsPlace) {
  WriteAll(Dir.File("corvane.ini"),
           "[General]\r\nSplitterPos=40\r\nWindowLeft=10\r\nWindowTop=20\r\nWindowRight=780\r\nWindowBottom=520\r\n");
  TfrmMain& w = Open();
  // The stored 40 is raised to 150, the same limit that holds the splitter when it is dragged up.
  EXPECT_EQ(Named<TmSplitter>(w, "splitterV")->y(), 150);
  w.close();
  const std::string ini = ReadAll(Dir.File("corvane.ini"));
  // The raised position is what gets saved, while the window's four edges go back exactly as they
  // were read.
  EXPECT_NE(ini.find("SplitterPos=150\r\nWindowLeft=10\r\nWindowTop=20\r\nWindowRight=780\r\nWindowBottom=520"),
            std::string::npos)
      << ini;
}

// A window opened while another is open steps clear of it, and leaves the stored
// place to the first; once it is gone, the next window takes its step again.
TEST_F(UiTest, ASecondWindowOpensOffsetFromTheFirst) {
  const std::string place = "WindowLeft=10\r\nWindowTop=20\r\nWindowRight=760\r\nWindowBottom=420";
  WriteAll(Dir.File("corvane.ini"), "[General]\r\n" + place + "\r\n");
  TfrmMain& first = Open();
  // Builds a window beside the fixture's own. It shares the settings file, and so the stored
  // place, but has its own sets file. The caller owns the result and must destroy it before
  // Dialogs and Shell, which it refers to by pointer.
  auto another = [&](const char* sets) {
    TMainWindowEnv env;
    env.ProgramFile = Dir.File("corvane");
    env.SettingsFileName = Dir.File("corvane.ini");
    env.DefaultSetsFile = Dir.File(sets);
    env.Dialogs = &Dialogs;
    env.Shell = &Shell;
    auto w = std::make_unique<TfrmMain>(env);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
  };
  auto second = another("second.sets");
  EXPECT_EQ(first.geometry().topLeft(), QPoint(10, 20));
  EXPECT_EQ(second->geometry().topLeft(), QPoint(10 + TWindowSlot::kStep, 20 + TWindowSlot::kStep));
  EXPECT_EQ(second->geometry().size(), first.geometry().size());
  second->close();
  // The second window closed at an offset position, yet the file still holds the place the first
  // one opened at.
  EXPECT_NE(ReadAll(Dir.File("corvane.ini")).find(place), std::string::npos);
  second.reset();
  auto third = another("third.sets");
  // With the second window gone, the third is one step from the first, not two.
  EXPECT_EQ(third->geometry().topLeft(), QPoint(10 + TWindowSlot::kStep, 20 + TWindowSlot::kStep));
  third.reset();
  first.move(40, 50);
  // Read back instead of assuming (40, 50), because the window system may place the window
  // differently from what was asked.
  const QPoint moved = first.geometry().topLeft();
  first.close();
  // Destroyed before opening again, so the new window counts as the first and takes the stored
  // place without a step.
  Window.reset();
  TfrmMain& again = Open();
  EXPECT_EQ(again.geometry().topLeft(), moved);
}

TEST_F(UiTest, AFailedSaveWhileClosingLeavesTheWindowOpenUnlessTheUserSaysClose) {
  TfrmMain& w = Open();
  AddSets({"keep me"});
  // A folder under the sets file's name makes the write fail on any account, even one that file
  // permissions would not stop.
  std::filesystem::create_directory(Dir.File("corvane.sets"));  // the sets file cannot be written
  Dialogs.ChoiceAnswers = {"Overwrite"};  // a folder appeared where the file was
  Dialogs.MessageAnswers = {QMessageBox::No};
  w.close();
  EXPECT_TRUE(w.isVisible());
  // Two messages in order: the question about the changed file, answered with Overwrite, then the
  // failed save, where No keeps the window open.
  ASSERT_EQ(Dialogs.Messages.size(), 2);
  EXPECT_TRUE(Dialogs.Messages[1].startsWith("Corvane could not save " + QString::fromStdString(Dir.File("corvane.sets"))))
      << Dialogs.Messages[1].toStdString();
  // The folder is empty, so a plain remove is enough. The second close can then write the file.
  std::filesystem::remove(Dir.File("corvane.sets"));
  Dialogs.ChoiceAnswers = {"Overwrite"};  // and went again
  w.close();
  EXPECT_FALSE(w.isVisible());
  // The set was held in memory through the failed attempt and is saved by the next one.
  EXPECT_NE(ReadAll(Dir.File("corvane.sets")).find("Name=keep me"), std::string::npos);
}

TEST_F(UiTest, StatusBarAndHelpOpenTheProductPageWithTheVersion) {
  TfrmMain& w = Open();
  EXPECT_EQ(Named<TLinkLabel>(w, "lblStatusBar")->text(),
            "<a href=\"homepage\">Corvane</a> 0.5.0 by Vesk Software for Phil Harvey's "
            "<a href=\"https://exiftool.org/\">ExifTool</a>.");
  // Any mouse button, on the press; the text between the links does nothing.
  TLinkLabel* label = Named<TLinkLabel>(w, "lblStatusBar");
  const QFontMetrics metrics(label->font());
  const int y = label->height() / 2;
  // The links are stretches of text inside one label, so points are found by measuring: the width
  // of "Cor" ends inside the first link.
  const QPoint onCorvane(metrics.horizontalAdvance("Cor"), y);
  const QPoint between(metrics.horizontalAdvance("Corvane 0.5.0 by Ve"), y);
  // Measured back from the right edge, which lands inside the last link as long as the text ends
  // at that edge.
  const QPoint onExifTool(label->width() - metrics.horizontalAdvance("Tool."), y);
  EXPECT_EQ(label->AnchorAt(onCorvane), "homepage");
  EXPECT_EQ(label->AnchorAt(between), "");
  QTest::mousePress(label, Qt::RightButton, {}, onCorvane);
  QTest::mousePress(label, Qt::LeftButton, {}, between);
  Act(w, "mnuHelpDocumentation")->trigger();
  // The link's name is compared with its case: "Homepage" is not "homepage", and this call opens
  // nothing.
  Named<TLinkLabel>(w, "lblStatusBar")->OnAnchorClick("Homepage");
  QTest::mousePress(label, Qt::MiddleButton, {}, onExifTool);
  // Three pages from five actions: the right press, the Help entry and the middle press. The
  // version 0.5.0 is passed as separate major, minor and build numbers.
  EXPECT_EQ(Shell.Opened, QStringList({"https://corvane.example/?major=0&minor=5&build=0",
                                       "https://corvane.example/?major=0&minor=5&build=0", "https://exiftool.org/"}));
}

}  // namespace
