// Sets that ask for values at run time: one form for the whole run, before it starts.
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include "tests/ui/UiFixture.h"
#include "ui/run/ValuesForm.h"

using namespace corvane;
using namespace corvane::test;

namespace {

class RunValuesTest : public UiTest {
 protected:
  // Answers the next values form: fills the fields given, then presses Enter in the
  // first one; the form as it was shown is kept.
  void AnswerValues(const QMap<QString, QString>& typed) {
    Dialogs.DialogAnswers.push_back([this, typed](QDialog& d) {
      auto& form = dynamic_cast<TValuesForm&>(d);
      Shown = form.Values();
      Labels.clear();
      for (const QLabel* label : form.findChildren<QLabel*>())
        if (label->buddy()) Labels << label->text();
      for (auto t = typed.cbegin(); t != typed.cend(); ++t) {
        QWidget* field = form.Field(t.key());
        if (auto* combo = qobject_cast<QComboBox*>(field))
          combo->setCurrentText(t.value());
        else
          static_cast<QLineEdit*>(field)->setText(t.value());
      }
      ProblemShown = form.lblProblem->text();
      form.show();
      QTest::keyClick(form.Field(Shown.firstKey()), Qt::Key_Return);
      return form.result();
    });
  }
  TRunValues Shown;
  QStringList Labels;
  QString ProblemShown;
};

TEST_F(RunValuesTest, OneFormAsksEveryValueAndTheToolGetsExactlyWhatWasTyped) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--args -Artist={{Artist}} -Mode={{Mode:choice(fast|slow)=slow}}", "Tag");
  Pick(w, "--out {{Shift:timeshift=+1}} -Credit={{Artist}}", "Shift");

  AnswerValues({{"Artist", "Jo \"Ace\" -all="}, {"Shift", "-0:0:1 2:00:00"}});
  Act(w, "actRun")->trigger();
  EXPECT_EQ(Labels, (QStringList{"Artist (text) (set \"Tag\"):", "Mode (choice(fast|slow)) (set \"Tag\"):",
                                 "Shift (timeshift) (set \"Shift\"):"}));
  EXPECT_EQ(Shown, (TRunValues{{"Artist", ""}, {"Mode", "slow"}, {"Shift", "+1"}}));
  EXPECT_EQ(Console(w), Starting("--args -Artist=Jo \"Ace\" -all= -Mode=slow --out -0:0:1 2:00:00 -Credit=Jo \"Ace\" -all=") +
                            "[-Artist=Jo \"Ace\" -all=]\n[-Mode=slow]\n[--out]\n[-0:0:1 2:00:00]\n"
                            "[-Credit=Jo \"Ace\" -all=]\n\n\nProgram finished.");

  // The next run of the same selection starts from what was typed; a value that does
  // not fit keeps the form from running.
  AnswerValues({{"Shift", "an hour"}});
  Act(w, "actPreviewParams")->trigger();
  EXPECT_EQ(Shown.value("Artist"), "Jo \"Ace\" -all=");
  EXPECT_EQ(ProblemShown, "Shift: \"an hour\" is not a time shift such as +1:30 or -0:0:1 2:00:00.");
  EXPECT_EQ(Console(w), Starting("--args -Artist=Jo \"Ace\" -all= -Mode=slow --out -0:0:1 2:00:00 -Credit=Jo \"Ace\" -all=") +
                            "[-Artist=Jo \"Ace\" -all=]\n[-Mode=slow]\n[--out]\n[-0:0:1 2:00:00]\n"
                            "[-Credit=Jo \"Ace\" -all=]\n\n\nProgram finished.");

  // Cancel runs nothing; the previews show the values used.
  const QString before = Console(w);
  w.Runs().Targets().DropFiles({QString::fromStdString(Dir.File("a.jpg"))});
  EXPECT_EQ(Console(w), before);
  AnswerValues({});
  Act(w, "actPreviewParams")->trigger();
  EXPECT_EQ(Console(w).section("\n\n", 0, 0),
            "--args -Artist=Jo \"Ace\" -all= -Mode=slow --out -0:0:1 2:00:00 -Credit=Jo \"Ace\" -all= ");
  w.close();
  EXPECT_NE(ReadAll(Dir.File("corvane.ini")).find("RunValues1="), std::string::npos);
  TfrmMain& again = Open();
  AnswerValues({});
  Act(again, "actPreviewParams")->trigger();
  EXPECT_EQ(Shown.value("Shift"), "-0:0:1 2:00:00");
  // Another selection is offered the value a name was last given anywhere.
  again.Container().ClearUserSets();
  Pick(again, "-Artist={{Artist}} -Title={{Title}}", "Artist only");
  AnswerValues({});
  Act(again, "actPreviewParams")->trigger();
  EXPECT_EQ(Shown, (TRunValues{{"Artist", "Jo \"Ace\" -all="}, {"Title", ""}}));
}

// An argument file holds the values typed for it, as the run would pass them.
TEST_F(RunValuesTest, AnArgumentFileHoldsTheValuesTyped) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "-Artist={{Artist}} -d {{Pattern=%Y}}", "Tag");
  AnswerValues({{"Artist", "Jo O'Brien"}});
  Dialogs.SaveFileAnswers.push_back(QString::fromStdString(Dir.File("tag.args")));
  Act(w, "actUserSetsSaveArguments")->trigger();
  EXPECT_EQ(ReadAll(Dir.File("tag.args")), "-Artist=Jo O'Brien\n-d\n%Y\n");
  Dialogs.SaveFileAnswers.push_back(QString::fromStdString(Dir.File("cancelled.args")));
  Act(w, "actUserSetsSaveArguments")->trigger();  // the form cancelled: nothing is written
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Dir.File("cancelled.args"))));
}

TEST_F(RunValuesTest, APlaceholderThatCannotBeReadStopsTheRunAndEditSetNamesIt) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--args -Artist={{Artist", "Broken");
  const int dialogs = Dialogs.DialogsShown;
  Act(w, "actRun")->trigger();
  EXPECT_EQ(Dialogs.DialogsShown, dialogs);  // no form for a set that cannot run
  EXPECT_EQ(Console(w), "Not started: set \"Broken\": the placeholder at character 16 is never closed (a literal {{ "
                        "is written {{{{).");

  // Edit Set shows what a set asks for under its split.
  QString shown;
  Dialogs.DialogAnswers.push_back([&](QDialog& d) {
    d.findChild<QPlainTextEdit*>("txtParameters")->setPlainText("-Artist={{Artist}} -geotag {{Track:file}}");
    shown = d.findChild<QLabel*>("lblArguments")->accessibleDescription();
    return QDialog::Rejected;
  });
  Act(w, "actSetsEdit")->trigger();
  EXPECT_EQ(shown, "Asks at run time for Artist (text), Track (file). 3 argument(s): [-Artist={{Artist}}] "
                   "[-geotag] [{{Track}}]");
}

}  // namespace
