// Every coloured text against what it stands on, measured as a contrast ratio.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QStyle>

#include "tests/ui/UiFixture.h"
#include "ui/console/ConsoleHighlighter.h"
#include "ui/dialogs/FormEditSet.h"
#include "ui/widgets/Contrast.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/window/Application.h"

using namespace corvane;
using namespace corvane::test;

namespace {

class ContrastTest : public UiTest {
 protected:
  void TearDown() override {
    UiTest::TearDown();
    QApplication::setPalette(FOriginal);
  }
  const QPalette FOriginal = QApplication::palette();
};

double Against(const QWidget& widget, const QColor& text) {
  return ContrastRatio(text, widget.palette().color(widget.backgroundRole()));
}

// In a light palette, the program's dark one, and a dark one that keeps the light
// palettes' pure blue links (as a palette made from two colours does).
TEST_F(ContrastTest, ColouredTextReadsInLightAndDarkPalettes) {
  const QPalette blueLinks(QColor(0x32, 0x32, 0x32), QColor(0x32, 0x32, 0x32));  // buttons, window
  ASSERT_LT(ContrastRatio(blueLinks.color(QPalette::Link), blueLinks.color(QPalette::Window)), 4.5);
  const std::pair<const char*, QPalette> palettes[] = {
      {"light", QApplication::style()->standardPalette()}, {"dark", DarkPalette()}, {"dark, blue links", blueLinks}};
  for (const auto& [name, palette] : palettes) {
    SCOPED_TRACE(name);
    QApplication::setPalette(palette);
    TfrmMain& w = OpenWithTool();

    // The console's problem lines and Corvane's own lines, on the console's background.
    TConsoleBox* console = ConsoleBox(w);
    const TConsoleColours colours = ConsoleColours(console->palette());
    for (const QColor& colour : {colours.Error, colours.Warning, colours.Own})
      EXPECT_GE(ContrastRatio(colour, console->palette().color(QPalette::Button)), 4.5) << colour.name().toStdString();

    // The status line's links.
    auto* status = Named<TLinkLabel>(w, "lblStatusBar");
    EXPECT_GE(Against(*status, status->palette().color(QPalette::Link)), 4.5);

    // Edit Set's "Cannot be run", still in a colour of its own.
    TfrmEditSet dialog(w.Container(), Dialogs, &w);
    dialog.txtParameters->setPlainText("-Comment=\"draft");
    ASSERT_TRUE(dialog.lblArguments->accessibleDescription().startsWith("Cannot be run"));
    const QColor problem = dialog.lblArguments->palette().color(dialog.lblArguments->foregroundRole());
    EXPECT_NE(problem, dialog.palette().color(QPalette::WindowText));
    EXPECT_GE(Against(dialog, problem), 4.5) << problem.name().toStdString();
    dialog.txtParameters->setPlainText("-a");
    EXPECT_EQ(dialog.lblArguments->palette().color(QPalette::WindowText), dialog.palette().color(QPalette::WindowText));

    // The results table's word on output it could not read to the end.
    Pick(w, "--out '[{\"SourceFile\": \"a.jpg\", \"ISO\": 100},' --out '{\"SourceFile\": \"b.jpg\", \"IS'");
    Act(w, "actRun")->trigger();
    auto* results = Named<QLabel>(w, "lblResultsStatus");
    ASSERT_TRUE(results->text().contains("Parsing stopped")) << results->text().toStdString();
    const QColor resultsProblem = results->palette().color(results->foregroundRole());
    EXPECT_NE(resultsProblem, palette.color(QPalette::WindowText));
    EXPECT_GE(Against(*results, resultsProblem), 4.5) << resultsProblem.name().toStdString();
  }
}

// A check box's frame, in a dialog and in a menu alike, stands out from the window
// it is on (3:1, as for any control's edge), checked or not.
TEST_F(ContrastTest, CheckBoxesShowOnTheDarkPalette) {
  std::unique_ptr<QStyle> style(DarkStyle());
  for (const bool checked : {false, true}) {
    SCOPED_TRACE(checked ? "checked" : "unchecked");
    QCheckBox box(QStringLiteral("Don't ask again"));
    box.setStyle(style.get());
    box.setPalette(DarkPalette());
    box.setChecked(checked);
    box.resize(box.sizeHint());
    const QImage image = box.grab().toImage();
    QStyleOptionButton option;
    option.initFrom(&box);
    const QRect frame = style->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
    const QColor window = DarkPalette().color(QPalette::Window);
    double best = 0;
    for (int x = frame.left(); x <= frame.right(); ++x) best = std::max(best, ContrastRatio(image.pixelColor(x, frame.top()), window));
    EXPECT_GE(best, 3.0);
  }
}

TEST(ReadableColours, MoveTowardsTheTextOnlyAsFarAsTheyMust) {
  const QColor light(0xf0, 0xf0, 0xf0), dark(0x32, 0x32, 0x32);
  EXPECT_EQ(Readable(QColor(0xb3, 0x26, 0x1e), light, Qt::black), QColor(0xb3, 0x26, 0x1e));  // reads already
  const QColor moved = Readable(QColor(0xc0, 0x00, 0x00), dark, QColor(0xe6, 0xe6, 0xe6));
  EXPECT_GE(ContrastRatio(moved, dark), 4.5);
  EXPECT_NE(moved, QColor(0xe6, 0xe6, 0xe6));  // still a red
  // A palette whose own text does not read: black or white does.
  EXPECT_EQ(Readable(QColor(0x88, 0x88, 0x88), QColor(0x90, 0x90, 0x90), QColor(0x8c, 0x8c, 0x8c)), QColor(Qt::black));
  EXPECT_EQ(Readable(QColor(0x60, 0x60, 0x60), QColor(0x58, 0x58, 0x58), QColor(0x5c, 0x5c, 0x5c)), QColor(Qt::white));
}

}  // namespace
