/*
 * Drives the dialog for editing a parameter set through the main window and checks what reaches
 * the container. The window tests queue a callback before they trigger the action that opens the
 * dialog; the callback works the widgets of the open dialog and returns its result code.
 * Expectations inside a callback therefore run in the middle of trigger(), and those after it see
 * the container once the dialog has closed. The group id parser is checked on its own, without a
 * window.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "tests/ui/UiFixture.h"
#include "ui/dialogs/FormEditSet.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Text that cannot be read gives -1, but "-2" comes through as -2, so a negative result alone is
// no sign of failure. A leading space is skipped, a leading tab or a trailing space is not. The
// prefixes $, 0x and x mean hexadecimal: $1F is 1 * 16 + 15 = 31. 2147483648 is one more than
// int32_t can hold.
TEST(EditSetDialog, ReadsTheGroupIdText) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {{"7", 7},   {" 7", 7},     {"7 ", -1},   {"", -1},         {"abc", -1},
               {"-2", -2}, {"$1F", 31},   {"0x10", 16}, {"x10", 16},      {"2147483648", -1},
               {"\t7", -1}, {"$FFFFFFFF", -1}, {"+5", 5}, {"$100000000", -1}};
  for (const auto& c : cases) EXPECT_EQ(TfrmEditSet::ReadQuickSwapID(c.text), c.value) << c.text;
}

TEST_F(UiTest, NewSetDialogShowsDefaultsAndWritesBackOnOkOnly) {
  TfrmMain& w = Open();
  Dialogs.DialogAnswers.push_back([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit Set");
    EXPECT_EQ(d.size(), QSize(562, 455));
    EXPECT_EQ(d.findChild<QLineEdit*>("txtName")->text(), "");
    EXPECT_EQ(d.findChild<QLineEdit*>("txtQuickSwapID")->text(), "0");
    // 32 hexadecimal digits, 4 hyphens and 2 braces make 38.
    EXPECT_EQ(d.findChild<QLineEdit*>("txtGUID")->text().size(), 38);
    EXPECT_TRUE(d.findChild<QLineEdit*>("txtGUID")->isReadOnly());
    EXPECT_TRUE(d.findChild<QCheckBox*>("chkUseInPresetDefaultName")->isChecked());
    EXPECT_EQ(d.findChild<QWidget*>("txtParameters")->geometry(), QRect(17, 76, 528, 121));
    d.findChild<QLineEdit*>("txtName")->setText("  Tags  ");
    d.findChild<QPlainTextEdit*>("txtParameters")->setPlainText("-a\n-b\n-c");
    d.findChild<QPlainTextEdit*>("txtComments")->setPlainText("two\nlines");
    d.findChild<QLineEdit*>("txtQuickSwapID")->setText("$1F");
    d.findChild<QCheckBox*>("chkUseInPresetDefaultName")->setChecked(false);
    d.findChild<QPushButton*>("butOK")->click();
    // The click on OK has set the result, so the caller gets what a user's click would give it.
    return d.result();
  });
  Act(w, "actSetsNew")->trigger();
  ASSERT_EQ(w.Container().SetCount(), 1);
  const TParameterSet* set = w.Container().GetSet(0);
  EXPECT_EQ(set->Name, "Tags");
  // The edit field separates lines with \n, the stored set with \r\n.
  EXPECT_EQ(set->Parameters, "-a\r\n-b\r\n-c");
  EXPECT_EQ(set->Comments, "two\r\nlines");
  EXPECT_EQ(set->QuickSwapID, 31);
  EXPECT_FALSE(set->UseInPresetDefaultName);

  // A copy, because set points at the container's own object and would change along with it.
  const TParameterSet before = *set;
  Dialogs.DialogAnswers.push_back([](QDialog& d) {
    EXPECT_EQ(d.findChild<QPlainTextEdit*>("txtParameters")->toPlainText(), "-a\n-b\n-c");
    d.findChild<QLineEdit*>("txtName")->setText("changed");
    return int(QDialog::Rejected);
  });
  Select(List(w, "lbSets"), 0);
  Act(w, "actSetsEdit")->trigger();
  EXPECT_EQ(set->Name, before.Name);
}

TEST_F(UiTest, ABlankNameIsRefusedAndTheDialogStaysOpen) {
  TfrmMain& w = Open();
  Dialogs.DialogAnswers.push_back([&](QDialog& d) {
    d.findChild<QLineEdit*>("txtName")->setText("   ");
    d.findChild<QPushButton*>("butOK")->click();
    // 0 is also the result before any button closes the dialog, so the refused click has not
    // accepted it.
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(Dialogs.Messages, QStringList({"Please enter name for your paramter set!"}));
    return int(QDialog::Rejected);
  });
  Act(w, "actSetsNew")->trigger();
  EXPECT_EQ(w.Container().SetCount(), 0);
}

TEST_F(UiTest, CopyFromOffersEveryCatalogueSetOnceAndSetsOnlyTheField) {
  TfrmMain& w = Open();
  AnswerEditSet("Group twelve", "", "12");
  Act(w, "actSetsNew")->trigger();
  AnswerEditSet("No group", "", "0");
  Act(w, "actSetsNew")->trigger();
  Select(List(w, "lbSets"), 0);
  Dialogs.DialogAnswers.push_back([&](QDialog& d) -> int {
    auto& dialog = static_cast<TfrmEditSet&>(d);
    dialog.butCopyFrom->click();
    EXPECT_EQ(Dialogs.LastMenu, Menu(dialog, "pmnuCopyFrom"));
    // Both sets are offered, even the one being edited, whose group is 0.
    EXPECT_EQ(Menu(dialog, "pmnuCopyFrom")->actions().size(), 2);
    EXPECT_EQ(Menu(dialog, "pmnuCopyFrom")->actions()[0]->text(), "Group twelve");
    // A second click must rebuild the menu; appending to it would give 4 entries.
    dialog.butCopyFrom->click();
    EXPECT_EQ(Menu(dialog, "pmnuCopyFrom")->actions().size(), 2);
    Menu(dialog, "pmnuCopyFrom")->actions()[0]->trigger();
    EXPECT_EQ(dialog.txtQuickSwapID->text(), "12");
    return int(QDialog::Rejected);
  });
  Select(List(w, "lbSets"), 1);
  Act(w, "actSetsEdit")->trigger();
  // The 12 stood only in the field, and the rejected dialog did not write it back.
  EXPECT_EQ(w.Container().GetSet(1)->QuickSwapID, 0);
}

}  // namespace
