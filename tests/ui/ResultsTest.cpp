// The Results table beside the console: filled while a run goes, from what the run
// printed, with the real ExifTool where the values matter.
#include <QClipboard>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHeaderView>
#include <QListWidget>
#include <QProcess>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QAbstractItemModelTester>

#include "app/ResultsModel.h"
#include "exec/ToolArguments.h"
#include "tests/ui/UiFixture.h"
#include "ui/console/ResultsView.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Helpers look widgets up by object name on each call, so a test can go on using them after a run
// has replaced the model. Model() is null after a run that printed no table, which is why tests
// assert on it before reading rows.
class ResultsTest : public UiTest {
 protected:
  TResultsModel* Model(TfrmMain& w) { return w.ConsolePart().Results()->Model(); }
  QTableView* Table(TfrmMain& w) { return Named<QTableView>(w, "tblResults"); }
  QTabBar* Tabs(TfrmMain& w) { return Named<QTabBar>(w, "tabConsole"); }
  // One column's values as shown, top to bottom.
  QStringList Column(TfrmMain& w, const QString& name) {
    // The column is found by its shown name, so the helper still works after columns were moved or
    // hidden. A name that is not shown gives -1 and is reported by EXPECT_GE, which does not stop
    // the test.
    QStringList values;
    TResultsModel* m = Model(w);
    const int c = static_cast<int>(m->ShownColumns().indexOf(name));
    EXPECT_GE(c, 0) << name.toStdString();
    for (int r = 0; r < m->rowCount(); ++r) values << m->index(r, c).data().toString();
    return values;
  }
  QString Status(TfrmMain& w) { return Named<QLabel>(w, "lblResultsStatus")->text(); }

  // Photos with real metadata, written by ExifTool.
  QList<QByteArray> Photos() {
    // The values are chosen so that a wrong sort shows. As text, 1600 would come before 400, and
    // by character code "canon" would come after "Nikon". The third photo has no keywords, which
    // gives the tests an empty cell and a file with one tag fewer.
    struct Photo {
      const char *Name, *Make, *Iso, *Date, *Keywords;
    } photos[] = {{"a.jpg", "Canon", "400", "2024:05:01 10:00:00", "sea"},
                  {"b.jpg", "Nikon", "1600", "2023:12:31 23:00:00", "sun"},
                  {"c.jpg", "canon", "100", "2024:01:15 08:30:00", nullptr}};
    QList<QByteArray> names;
    for (const Photo& p : photos) {
      const QString file = QString::fromStdString(Dir.File(p.Name));
      EXPECT_TRUE(MakeTestJpeg(file, 8, 8));
      // Without -overwrite_original ExifTool would leave a renamed copy of each photo in the
      // test's folder.
      QStringList args{"-q", "-overwrite_original", QString("-Make=") + p.Make, QString("-ISO=") + p.Iso,
                       QString("-DateTimeOriginal=") + p.Date};
      // Two -Keywords assignments make a list of two, so a.jpg holds "sea" and "photo" and the
      // table has to join them as "sea, photo".
      if (p.Keywords) args << QString("-Keywords=") + p.Keywords << "-Keywords=photo";
      // The file goes last, after the assignments, and execute() returns only when ExifTool has
      // ended, so the metadata is in place before the name is handed out.
      EXPECT_EQ(QProcess::execute("/usr/bin/exiftool", args << file), 0);
      names << file.toUtf8();
    }
    return names;
  }
  // Drops the names on the run's targets, which starts the run, then waits up to a minute for the
  // closing words. A run that is stopped, or that adds an exit code after "Program finished.",
  // ends in other text and gives false.
  bool RunOn(TfrmMain& w, const QList<QByteArray>& files) {
    w.Runs().Targets().DropNames(files);
    return WaitUntil([&] { return Console(w).endsWith("Program finished."); }, 60000);
  }
};

// The test photos have no thumbnail, so -ThumbnailImage prints nothing and must not leave an empty
// column behind. -G1 puts the group in each name, as in "IFD0:Make". One test splits this string
// at single spaces, so no argument in it may hold a space or need quotes.
const char* const kRead = "-j -G1 -Make -ISO -DateTimeOriginal -Keywords -ThumbnailImage";

TEST_F(ResultsTest, TheTableHoldsWhatExifToolPrintsAndSortsFiltersAndCopies) {
  if (!QFileInfo::exists("/usr/bin/exiftool")) GTEST_SKIP() << "no ExifTool";
  TfrmMain& w = OpenWithTool("/usr/bin/exiftool");
  const QList<QByteArray> files = Photos();
  Pick(w, kRead);
  ASSERT_TRUE(RunOn(w, files));
  ASSERT_TRUE(Model(w));
  EXPECT_FALSE(Tabs(w)->isHidden());
  EXPECT_EQ(Tabs(w)->currentIndex(), 1);
  EXPECT_TRUE(Table(w)->isVisible());

  // Row for row and value for value what `exiftool -j` prints, lists as ExifTool
  // joins them.
  QProcess tool;
  // The same arguments are run a second time outside the program, so the expected values come from
  // the installed ExifTool and not from a copy written into the test.
  QStringList args = QString(kRead).split(' ');
  for (const QByteArray& f : files) args << QString::fromUtf8(f);
  tool.start("/usr/bin/exiftool", args);
  ASSERT_TRUE(tool.waitForFinished(30000));
  const QJsonArray expected = QJsonDocument::fromJson(tool.readAllStandardOutput()).array();
  TResultsModel* m = Model(w);
  // This has to stop the test when it fails, because the loop below uses the same row number for
  // the table and for the expected array.
  ASSERT_EQ(m->rowCount(), expected.size());
  EXPECT_EQ(m->ShownColumns(),
            (QStringList{"SourceFile", "IFD0:Make", "ExifIFD:ISO", "ExifIFD:DateTimeOriginal", "IPTC:Keywords"}));
  // No sort has been set yet, so row r is still the r-th file printed and can be compared with
  // expected[r] directly.
  for (int r = 0; r < m->rowCount(); ++r) {
    const QJsonObject file = expected[r].toObject();
    for (int c = 0; c < m->columnCount(); ++c) {
      const QString name = m->ShownColumns()[c];
      const QJsonValue v = file.value(name);
      // JSON gives ISO as a number and the other single values as strings. A tag the file lacks is
      // neither, so it gives the empty text that its cell must show.
      QString text = v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toInteger()) : QString();
      if (v.isArray())
        for (const QJsonValue item : v.toArray()) text += (text.isEmpty() ? "" : ", ") + item.toString();
      EXPECT_EQ(m->index(r, c).data().toString(), text) << r << " " << name.toStdString();
    }
  }
  EXPECT_EQ(Status(w), "3 file(s)");
  EXPECT_EQ(Table(w)->textElideMode(), Qt::ElideMiddle);  // a narrow SourceFile still shows the file names

  // Numbers as numbers, dates as dates, text without regard to case.
  Table(w)->sortByColumn(2, Qt::AscendingOrder);
  // Compared as text the order would be 100, 1600, 400.
  EXPECT_EQ(Column(w, "ExifIFD:ISO"), (QStringList{"100", "400", "1600"}));
  Table(w)->sortByColumn(3, Qt::DescendingOrder);
  EXPECT_EQ(Column(w, "ExifIFD:DateTimeOriginal"),
            (QStringList{"2024:05:01 10:00:00", "2024:01:15 08:30:00", "2023:12:31 23:00:00"}));
  Table(w)->sortByColumn(1, Qt::AscendingOrder);
  // By character code the order would be Canon, Nikon, canon. Ignoring case brings the two
  // spellings together ahead of Nikon.
  EXPECT_EQ(Column(w, "IFD0:Make"), (QStringList{"Canon", "canon", "Nikon"}));
  // A file without the tag comes last either way.
  Table(w)->sortByColumn(4, Qt::DescendingOrder);
  EXPECT_EQ(Column(w, "IPTC:Keywords"), (QStringList{"sun, photo", "sea, photo", ""}));

  // The capitals match both "Canon" and "canon", so a.jpg and c.jpg stay and b.jpg goes. The
  // status then counts the shown files against the total.
  Named<QLineEdit>(w, "txtResultsFilter")->setText("CANON");
  EXPECT_EQ(Column(w, "SourceFile").size(), 2);
  EXPECT_EQ(Status(w), "2 of 3 file(s)");
  // The filter has to go before the next steps, which address rows 0 to 2 and need all three files
  // shown.
  Named<QLineEdit>(w, "txtResultsFilter")->clear();

  // Selected cells as tab-separated lines, the column names first.
  Table(w)->sortByColumn(2, Qt::AscendingOrder);
  // With ISO ascending the rows are c.jpg, a.jpg, b.jpg. Rows 0 to 2 by columns 1 to 2 give six
  // cells, which the copy must write in this sorted order and not in the order the files were
  // printed.
  Table(w)->selectionModel()->select(QItemSelection(m->index(0, 1), m->index(2, 2)), QItemSelectionModel::Select);
  QTest::keyClick(Table(w), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "IFD0:Make\tExifIFD:ISO\ncanon\t100\nCanon\t400\nNikon\t1600\n");

  // Every tag of one file.
  QStringList tags;
  // The answer is queued before the double click, since the dialog is open and gone again by the
  // time the signal returns. It reads the tag and value columns into tags and then rejects the
  // dialog.
  Dialogs.DialogAnswers.push_back([&](QDialog& d) {
    auto* list = d.findChild<QTableWidget*>("tblResultTags");
    for (int r = 0; r < list->rowCount(); ++r) tags << list->item(r, 0)->text() + "=" + list->item(r, 1)->text();
    return int(QDialog::Rejected);
  });
  // Row 0 is c.jpg under the ISO sort, which is files[2]. Showing files[0] here would mean that
  // the view's row was taken for the print order. The list has no Keywords line because that file
  // has none.
  emit Table(w)->doubleClicked(m->index(0, 0));
  EXPECT_EQ(tags, (QStringList{"SourceFile=" + QString::fromUtf8(files[2]), "IFD0:Make=canon", "ExifIFD:ISO=100",
                               "ExifIFD:DateTimeOriginal=2024:01:15 08:30:00"}));

  // Saved for a spreadsheet: the shown rows and columns.
  const QString csv = QString::fromStdString(Dir.File("table.csv"));
  Dialogs.SaveFileAnswers.push_back(csv);
  Act(w, "actResultsSaveAs")->trigger();
  // Sections 0 to 1 are the header and the first data row. That row is c.jpg, first in the current
  // sort, and it ends in a comma because its Keywords cell is empty but still takes its place.
  EXPECT_EQ(QString::fromStdString(ReadAll(csv.toStdString())).section('\n', 0, 1),
            "SourceFile,IFD0:Make,ExifIFD:ISO,ExifIFD:DateTimeOriginal,IPTC:Keywords\n" + QString::fromUtf8(files[2]) +
                ",canon,100,2024:01:15 08:30:00,");
  // The same action writes JSON this time; only the file name's ending differs.
  const QString json = QString::fromStdString(Dir.File("table.json"));
  Dialogs.SaveFileAnswers.push_back(json);
  Act(w, "actResultsSaveAs")->trigger();
  const QJsonArray saved = QJsonDocument::fromJson(QByteArray::fromStdString(ReadAll(json.toStdString()))).array();
  ASSERT_EQ(saved.size(), 3);
  // Index 2 is b.jpg, last with ISO 1600, so the saved order follows the sort here too. Its
  // keywords are saved as the joined text of the cell, not as an array.
  EXPECT_EQ(saved[2].toObject().value("IPTC:Keywords").toString(), "sun, photo");

  // The console is one click away.
  Tabs(w)->setCurrentIndex(0);
  EXPECT_TRUE(ConsoleBox(w)->isVisible());
  EXPECT_FALSE(Table(w)->isVisible());
}

// The console scrolls from the keyboard, and coming back from the Results tab finds it
// where it was left.
TEST_F(ResultsTest, TheConsoleScrollsByKeyAndKeepsItsPlaceAcrossTheTabs) {
  if (!QFileInfo::exists("/usr/bin/exiftool")) GTEST_SKIP() << "no ExifTool";
  TfrmMain& w = OpenWithTool("/usr/bin/exiftool");
  // Without tag names ExifTool prints all it finds, which makes the output long enough to scroll.
  // The later key presses mean nothing unless the scroll bar has room, so that is asserted first.
  Pick(w, "-j -a -G1");
  ASSERT_TRUE(RunOn(w, Photos()));
  ASSERT_EQ(Tabs(w)->currentIndex(), 1);
  QScrollBar* bar = ConsoleBox(w)->verticalScrollBar();
  Tabs(w)->setCurrentIndex(0);
  ASSERT_GT(bar->maximum(), 20);
  // The scroll position may settle only once events have run after the tab switch, so it is waited
  // for and not read at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() == bar->maximum(); }))  // the end, where the run left it
      << bar->value() << " of " << bar->maximum();

  QTest::mouseClick(ConsoleBox(w)->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(ConsoleBox(w)->hasFocus());
  QTest::keyClick(ConsoleBox(w), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), 0);
  QTest::keyClick(ConsoleBox(w), Qt::Key_PageDown);
  // One page down from the top is remembered as the place to come back to further below.
  const int page = bar->value();
  EXPECT_GT(page, 0);
  QTest::keyClick(ConsoleBox(w), Qt::Key_End, Qt::ControlModifier);
  EXPECT_TRUE(ConsoleBox(w)->textCursor().atEnd());
  const int end = bar->value();
  EXPECT_GE(end, bar->maximum() - 1);  // the last line in view
  QTest::keyClick(ConsoleBox(w), Qt::Key_PageUp);
  EXPECT_LT(bar->value(), end);

  // This place is off the top, so a switch that reset the console to its start would be noticed.
  bar->setValue(page);
  Tabs(w)->setCurrentIndex(1);
  Tabs(w)->setCurrentIndex(0);
  QCoreApplication::processEvents();  // whatever the switch queued has had its turn
  EXPECT_EQ(bar->value(), page);
}

TEST_F(ResultsTest, TheColumnChoiceIsKeptPerSelection) {
  if (!QFileInfo::exists("/usr/bin/exiftool")) GTEST_SKIP() << "no ExifTool";
  TfrmMain& w = OpenWithTool("/usr/bin/exiftool");
  const QList<QByteArray> files = Photos();
  Pick(w, kRead, "read");
  ASSERT_TRUE(RunOn(w, files));
  // ISO first, then the file; nothing else.
  Dialogs.DialogAnswers.push_back([](QDialog& d) {
    auto* list = d.findChild<QListWidget*>("lstColumns");
    for (int i = 0; i < list->count(); ++i)
      list->item(i)->setCheckState(list->item(i)->text() == "SourceFile" || list->item(i)->text() == "ExifIFD:ISO"
                                       ? Qt::Checked
                                       : Qt::Unchecked);
    // The list starts as SourceFile, IFD0:Make, ExifIFD:ISO, so ISO is row 2. An unchecked entry
    // keeps its place, so it takes two clicks to pass both others, from 2 to 1 to 0, and the moved
    // entry has to stay current in between.
    list->setCurrentRow(2);
    d.findChild<QPushButton*>("butUp")->click();
    d.findChild<QPushButton*>("butUp")->click();
    return int(QDialog::Accepted);
  });
  Act(w, "actResultsColumns")->trigger();
  EXPECT_EQ(Model(w)->ShownColumns(), (QStringList{"ExifIFD:ISO", "SourceFile"}));

  // A second run of the same sets builds its table anew and must take up the stored choice, order
  // included, without the dialog.
  ASSERT_TRUE(RunOn(w, files));
  EXPECT_EQ(Model(w)->ShownColumns(), (QStringList{"ExifIFD:ISO", "SourceFile"}));
  // Another selection shows every tag; the first one's choice stays for it.
  Act(w, "actUserSetsClear")->trigger();
  Pick(w, "-j -Make", "other");
  ASSERT_TRUE(RunOn(w, files));
  // There is no -G1 in this set, so the name comes without its group.
  EXPECT_EQ(Model(w)->ShownColumns(), (QStringList{"SourceFile", "Make"}));
  // Only the selection whose columns were changed has an entry. Running the other one with its
  // default columns must not store anything.
  ASSERT_EQ(w.ProgramOptions().ResultsColumns.size(), 1u);
  // An entry ends with the shown columns in their order, separated by tabs. Only this end is
  // checked, not what stands before it.
  EXPECT_TRUE(QString::fromStdString(w.ProgramOptions().ResultsColumns[0]).endsWith("\tExifIFD:ISO\tSourceFile"));
}

TEST_F(ResultsTest, RowsShowWhileTheRunGoesAndAStoppedRunKeepsThem) {
  TfrmMain& w = OpenWithTool();
  // The first line holds one whole record, the second breaks off inside a key, and the tool then
  // waits for a signal the test does not give. So exactly one row can be shown until the run is
  // stopped.
  Pick(w, "--out '[{\"SourceFile\": \"a.jpg\", \"ISO\": 100},' --out '{\"SourceFile\": \"b.jpg\", \"IS' --wait-for " +
              Signal("never"));
  int during = -1;
  // This is set up before the run is triggered, because the trigger below returns only once the
  // run is over. The row count taken here shows that rows appear before the output is complete.
  const auto stop = When([&] { return Model(w) && Model(w)->rowCount() == 1; }, [&] {
    during = Model(w)->rowCount();
    Act(w, "actRunStop")->trigger();
  });
  Act(w, "actRun")->trigger();
  EXPECT_EQ(during, 1);
  ASSERT_TRUE(Model(w));
  EXPECT_EQ(Model(w)->rowCount(), 1);
  EXPECT_EQ(Status(w), "1 file(s). Parsing stopped at line 2: the output ends inside a file's record.");
}

// Rows, columns, a sort and a filter while files arrive, as item views expect them.
TEST(ResultsModel, KeepsTheRulesOfItemModelsWhileFilesArrive) {
  TResultsModel model(TResultsFormat::Json);
  // In Fatal mode the tester aborts at the first broken rule, such as a row added without its
  // begin and end signals, so it watches the feeds, sorts and filters below without further
  // checks.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QItemSelectionModel selection(&model);
  // The array is left open, as in the middle of a run. Columns are in the order first seen: a
  // brings SourceFile and ISO, and Make from b goes after them although b prints it before its
  // ISO.
  model.Feed("[{\"SourceFile\": \"a\", \"ISO\": 400},\n{\"SourceFile\": \"b\", \"Make\": \"X\", \"ISO\": 100},");
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.ShownColumns(), (QStringList{"SourceFile", "ISO", "Make"}));
  selection.setCurrentIndex(model.index(0, 0), QItemSelectionModel::Select);  // file a
  // Column 1 is ISO, so b with 100 moves above a with 400, and the current index has to follow
  // file a from row 0 to row 1.
  model.sort(1);
  EXPECT_EQ(model.index(0, 0).data().toString(), "b");
  EXPECT_EQ(selection.currentIndex().row(), 1);  // still a
  // A file that arrives while a sort is set goes to its sorted place: 200 falls between 100 and
  // 400, so c becomes row 1 and not the last row. It also brings a new column, Lens.
  model.Feed("{\"SourceFile\": \"c\", \"ISO\": 200, \"Lens\": \"L\"}");
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.index(1, 0).data().toString(), "c");
  model.SetFilter("c");
  EXPECT_EQ(model.rowCount(), 1);
  model.SetFilter("");
  model.SetShownColumns({"Lens", "SourceFile"});
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Lens");
  model.Feed("]");
  // Finish comes after the closing bracket, so the parser has seen a complete array and has no
  // problem to report.
  model.Finish();
  EXPECT_EQ(model.Problem(), "");
  EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(ResultsTest, ARunWithoutJsonOrCsvShowsNoTable) {
  TfrmMain& w = OpenWithTool();
  // The arguments hold no -j, so this table comes from what the output looks like. It also puts a
  // table in place that the plain runs below have to take away.
  Pick(w, "--out '[{\"SourceFile\": \"a.jpg\"}]'", "json");
  Act(w, "actRun")->trigger();
  ASSERT_TRUE(Model(w));
  // Plain text, and text with group names in brackets (-G on one file).
  for (const char* text : {"ExifTool Version Number : 12.57", "[ExifTool]      ExifToolVersion : 12.57"}) {
    Act(w, "actUserSetsClear")->trigger();
    Pick(w, QString("--out '%1'").arg(text), "text");
    Act(w, "actRun")->trigger();
    // The second text begins with a bracket just as a JSON array does, so the first character
    // alone must not decide for a table.
    EXPECT_FALSE(Model(w)) << text;
    EXPECT_TRUE(Tabs(w)->isHidden()) << text;
    EXPECT_TRUE(ConsoleBox(w)->isVisible()) << text;
  }
}

// Checks how the three questions about a command line are answered. An equals sign means a write
// only in a tag assignment, not in the value that follows -if, -d or -api. Case counts: -X and -h
// print another format, -x and -H do not. -@ counts as a possible write, since the arguments in
// its file are not seen here.
TEST(ToolArguments, WhichRunsMayWriteAndWhichPrintATable) {
  struct Case {
    QStringList Arguments;
    bool Writes, Table, Other;
  } cases[] = {
      {{"-G1", "-Make", "-ISO"}, false, false, false},
      {{"-j", "-if", "$Make=~/x/ and -e '-x=1'", "-d", "%Y=%m"}, false, true, false},
      {{"-csv", "-api", "LargeFileSupport=1", "a.jpg"}, false, true, false},
      {{"-Comment=hi", "a.jpg"}, true, false, false},
      {{"-all="}, true, false, false},
      {{"-Keywords+=x"}, true, false, false},
      {{"-DateTimeOriginal<FileModifyDate"}, true, false, false},
      {{"-tagsFromFile", "@", "-all:all"}, true, false, false},
      {{"-o", "out/", "a.jpg"}, true, false, false},
      {{"-w", "txt"}, true, false, false},
      {{"-json=in.json"}, true, false, false},
      {{"-@", "more.args"}, true, false, false},
      {{"-delete_original!"}, true, false, false},
      {{"-X"}, false, false, true},
      {{"-x", "Make"}, false, false, false},
      {{"-p", "$FileName"}, false, false, true},
      {{"-h"}, false, false, true},
      {{"-H"}, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MayWrite(c.Arguments), c.Writes) << c.Arguments.join(' ').toStdString();
    EXPECT_EQ(PrintsTable(c.Arguments), c.Table) << c.Arguments.join(' ').toStdString();
    EXPECT_EQ(PrintsOtherFormat(c.Arguments), c.Other) << c.Arguments.join(' ').toStdString();
  }
}

TEST_F(ResultsTest, ShowResultsAsTableAddsJsonToAReadRunOnly) {
  if (!QFileInfo::exists("/usr/bin/exiftool")) GTEST_SKIP() << "no ExifTool";
  TfrmMain& w = OpenWithTool("/usr/bin/exiftool");
  const QList<QByteArray> files = Photos();
  // The option is switched on before the run, as -j is added when the run starts and not to output
  // already printed.
  Act(w, "actRunShowResults")->trigger();
  EXPECT_TRUE(w.ProgramOptions().ShowResultsTable);
  Pick(w, "-Make -ISO", "read");
  ASSERT_TRUE(RunOn(w, files));
  EXPECT_TRUE(Console(w).startsWith("3 item(s) dropped.\n-j added for the Results table.\nStarting program..."))
      << Console(w).left(200).toStdString();
  ASSERT_TRUE(Model(w));
  EXPECT_EQ(Model(w)->rowCount(), 3);
  // Only -j is added, not -G1, so the names have no group.
  EXPECT_EQ(Model(w)->ShownColumns(), (QStringList{"SourceFile", "Make", "ISO"}));

  // A write goes as it is: no -j, so its output stays ExifTool's own and no table.
  Act(w, "actUserSetsClear")->trigger();
  Pick(w, "-overwrite_original -Comment=hello", "write");
  ASSERT_TRUE(RunOn(w, files));
  // The console says why there is no table although the option is still on.
  EXPECT_TRUE(Console(w).contains("This run may write, so it runs without -j and shows no table.\nStarting program..."))
      << Console(w).left(200).toStdString();
  EXPECT_TRUE(Console(w).contains("3 image files updated"));
  // The read run above left a table, so this also shows that a run without one removes it.
  EXPECT_FALSE(Model(w));
}

}  // namespace
