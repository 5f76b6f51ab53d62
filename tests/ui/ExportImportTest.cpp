/*
 * Checks that sets and presets keep their meaning when they move between documents, first through
 * exported .sets files that an import merges, then through ExifTool argument files. The tests
 * build documents on disk or in the container, queue the answers that pickers, questions and
 * dialogs will take, trigger the menu action, and then read the messages, the lists and the
 * written files. A document meant to be open is saved as corvane.sets before the window is
 * created, since the window loads it from there. The argument file round trip runs the installed
 * ExifTool and compares the tags it wrote.
 */
#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>

#include "platform/ProgramFile.h"
#include "tests/engine/Fixtures.h"
#include "tests/ui/UiFixture.h"
#include "ui/console/ConsoleBox.h"
#include "ui/document/ExportImport.h"
#include "exec/CommandLine.h"

#include <QProcess>

using namespace corvane;
using namespace corvane::test;

namespace {

// Builds the shared document and queues the answers for export and import. The helpers only add to
// the queues, so call them before the action that uses the answer; Import does both steps itself.
class ShareTest : public UiTest {
 protected:
  // A document as a user builds it: sets of a quick swap group, multi-line and quoted
  // parameters, and presets of them.
  void WriteDocument(const std::string& path) {
    TFileContainer doc;
    // JSON and CSV share quick swap group 1, so only one of them can be selected at a time; group
    // 0 ties the other two to nothing.
    TParameterSet* json = AddNamedSet(doc, "JSON", 1, "-j");
    TParameterSet* csv = AddNamedSet(doc, "CSV", 1, "-csv");
    TParameterSet* dates = AddNamedSet(doc, "Dates", 0, "-AllDates\r\n-d \"%Y %m\"");
    // The shell way to put a single quote inside single quotes: close, escaped quote, open again.
    // It splits into the one argument -Artist=Bob O'Brien.
    TParameterSet* bob = AddNamedSet(doc, "Bob's", 0, "'-Artist=Bob O'\\''Brien'");
    doc.AddUserSet(dates);
    doc.AddUserSet(json);
    // A preset is made from the sets selected at this moment, here Dates and JSON.
    doc.AddPreset("Dates as JSON");
    // Without this the second preset would start with the sets of the first.
    doc.ClearUserSets();
    doc.AddUserSet(bob);
    doc.AddUserSet(csv);
    doc.AddPreset("Artist, CSV");
    doc.GetPreset(1)->Sets.Add(json);  // loading it swaps CSV for JSON
    doc.FileName = path;
    doc.SaveToFile();
  }
  TfrmMain& OpenWithTool() {
    TfrmMain& w = Open();
    w.ProgramOptions().ProgramPath = "/usr/bin/exiftool";
    return w;
  }
  // Gives each preset's name with the command line it would run, so two documents can be compared
  // by effect and not by their stored data. Loading a preset replaces the selection left by the
  // one before it, and the last preset stays selected at the end.
  QStringList PresetPreviews(TfrmMain& w) {
    QStringList previews;
    for (int p = 0; p < List(w, "lbPresets")->model()->rowCount(); ++p) {
      Select(List(w, "lbPresets"), p);
      Act(w, "actPresetLoad")->trigger();
      Act(w, "actPreviewFullCmdLine")->trigger();
      previews << Rows(List(w, "lbPresets"))[p] + ": " + ConsoleBox(w)->toPlainText();
    }
    return previews;
  }
  // The callback runs after this method has returned, so it holds choose by value. Without a
  // choice the dialog is accepted as it opens; calling an empty std::function would throw.
  void AnswerExport(std::function<void(TExportDialog&)> choose = {}) {
    Dialogs.DialogAnswers.push_back([choose](QDialog& d) {
      // A reference cast throws std::bad_cast if some other dialog opens, so a wrong dialog cannot
      // pass unnoticed.
      auto& dialog = dynamic_cast<TExportDialog&>(d);
      if (choose) choose(dialog);
      dialog.butOK->click();
      return dialog.result();
    });
  }
  // The Ok is for a message box. A test that expects a question about conflicts or Perl code
  // queues its answer in ChoiceAnswers before calling this.
  void Import(TfrmMain& w, const std::string& path) {
    Dialogs.FileAnswers.push_back(QString::fromStdString(path));
    Dialogs.MessageAnswers.push_back(QMessageBox::Ok);
    Act(w, "mnuFileImport")->trigger();
  }
};

}  // namespace

TEST_F(ShareTest, ExportedPresetsRunTheSameInAnotherDocumentAndReimportAddsNothing) {
  WriteDocument(Dir.File("corvane.sets"));
  TfrmMain& source = OpenWithTool();
  const QStringList previews = PresetPreviews(source);
  ASSERT_EQ(previews.size(), 2);
  // The preset holds Bob's, CSV and JSON in that order. JSON comes last and pushes CSV out of
  // group 1, so -j appears and -csv does not.
  EXPECT_TRUE(previews[1].startsWith("Artist, CSV: \"/usr/bin/exiftool\" '-Artist=Bob O'\\''Brien' -j ")) << previews[1].toStdString();
  AnswerExport();
  // The name has no extension; the export adds .sets.
  Dialogs.SaveFileAnswers.push_back(QString::fromStdString(Dir.File("shared")));
  Act(source, "mnuFileExport")->trigger();
  ASSERT_TRUE(FileExists(Dir.File("shared.sets")));

  // Close the first window and delete its document, so that the next window starts empty and can
  // have the sets only from the import. The reference source must not be used after this.
  Window.reset();
  std::filesystem::remove(Dir.File("corvane.sets"));
  TfrmMain& other = OpenWithTool();
  // Messages keeps growing during a test, so the checks count from here.
  const qsizetype messages = Dialogs.Messages.size();
  Import(other, Dir.File("shared.sets"));
  EXPECT_EQ(Dialogs.Messages.size(), messages + 1);  // the summary only: no question
  EXPECT_EQ(Dialogs.Messages.last(),
            "Imported from shared.sets.\n\nSets: 4 added\nPresets: 2 added");
  // Equal previews show that the order within the presets, the swap and the quoting all came
  // across.
  EXPECT_EQ(PresetPreviews(other), previews);
  // The list is sorted by name; the sets were added as JSON, CSV, Dates, Bob's.
  EXPECT_EQ(Rows(List(other, "lbSets")), (QStringList{"Bob's", "CSV", "Dates", "JSON"}));

  // The second import meets the same sets and presets unchanged, so it reports them and adds no
  // copies.
  Import(other, Dir.File("shared.sets"));
  EXPECT_EQ(Dialogs.Messages.size(), messages + 2);
  EXPECT_EQ(Dialogs.Messages.last(),
            "Imported from shared.sets.\n\nSets: 4 already there\nPresets: 2 already there");
  EXPECT_EQ(Rows(List(other, "lbSets")).size(), 4);
  EXPECT_EQ(Rows(List(other, "lbPresets")).size(), 2);
}

TEST_F(ShareTest, ExportWritesOnlyWhatWasChosenAndNeverTheOpenDocument) {
  WriteDocument(Dir.File("corvane.sets"));
  TfrmMain& w = OpenWithTool();
  // Set in the open document only to show that the export leaves it out.
  w.Container().ProgramPath = "/secret/tool";
  AnswerExport([](TExportDialog& d) {
    d.chkEverything->setChecked(false);
    // With "everything" off and nothing ticked there is nothing to write, so OK is disabled until
    // an item is chosen.
    EXPECT_FALSE(d.butOK->isEnabled());
    d.lstPresets->item(0)->setCheckState(Qt::Checked);  // Dates as JSON
  });
  Dialogs.SaveFileAnswers.push_back(QString::fromStdString(Dir.File("one.sets")));
  Act(w, "mnuFileExport")->trigger();
  TFileContainer exported;
  exported.FileName = Dir.File("one.sets");
  exported.LoadFromFile();
  EXPECT_EQ(exported.PresetCount(), 1);
  // Only the preset was ticked; the sets it refers to come along, or it would be broken in another
  // document.
  EXPECT_EQ(exported.SetCount(), 2);  // Dates and JSON
  EXPECT_EQ(exported.UserSetCount(), 0);
  EXPECT_EQ(exported.ProgramPath, "");
  // The exported sets keep their GUIDs, which lets a later import match them to the originals.
  for (int i = 0; i < exported.SetCount(); ++i) EXPECT_GE(w.Container().IndexOfSet(exported.GetSet(i)->GUID), 0);

  // The bytes are compared, so that a refusal which had already touched the file would show.
  const std::string before = ReadAll(Dir.File("corvane.sets"));
  AnswerExport();
  Dialogs.SaveFileAnswers.push_back(QString::fromStdString(Dir.File("corvane.sets")));
  Act(w, "mnuFileExport")->trigger();
  EXPECT_TRUE(Dialogs.Messages.last().contains("cannot replace the document that is open"));
  EXPECT_EQ(ReadAll(Dir.File("corvane.sets")), before);
}

// Both sides start from the same file, so three sets and one preset agree. JSON differs under the
// same GUID, "Mine" has the same name under another GUID, and the preset "Dates as JSON" has
// different members. Each case gives one answer and expects it to hold for all three conflicts.
TEST_F(ShareTest, ConflictsAreOneQuestionWhoseAnswerHoldsForAll) {
  // JsonPreview is compared with the parameters of the set at index 3, not with a preview. An
  // empty Summary marks the cancelled import, which shows none.
  const struct {
    const char* Button;
    QStringList Sets, Presets;
    QString JsonPreview, Summary;
  } cases[] = {
      {"Replace", {"Bob's", "CSV", "Dates", "JSON", "Mine"}, {"Dates as JSON", "Artist, CSV"}, "-j",
       "Sets: 2 replaced, 3 already there\nPresets: 1 replaced, 1 already there"},
      {"Keep Both", {"Bob's", "CSV", "Dates", "JSON", "JSON (2)", "Mine", "Mine (2)"},
       {"Dates as JSON", "Artist, CSV", "Dates as JSON (2)"}, "-json",
       "Sets: 2 added, 3 already there\nPresets: 1 added, 1 already there"},
      {"Skip", {"Bob's", "CSV", "Dates", "JSON", "Mine"}, {"Dates as JSON", "Artist, CSV"}, "-json",
       "Sets: 2 skipped, 3 already there\nPresets: 1 skipped, 1 already there"},
      {"Cancel", {"Bob's", "CSV", "Dates", "JSON", "Mine"}, {"Dates as JSON", "Artist, CSV"}, "-json", ""},
  };
  WriteDocument(Dir.File("theirs.sets"));
  {
    // Theirs has a set "Mine" too, with a GUID of its own.
    TFileContainer theirs;
    theirs.FileName = Dir.File("theirs.sets");
    theirs.LoadFromFile();
    AddNamedSet(theirs, "Mine", 0, "-theirs");
    theirs.SaveToFile();
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Button);
    Window.reset();
    // Each case needs a fresh start, because the import before it may have changed corvane.sets.
    // Copying the file gives both sides the same GUIDs.
    std::filesystem::copy_file(Dir.File("theirs.sets"), Dir.File("corvane.sets"),
                               std::filesystem::copy_options::overwrite_existing);
    {
      // Mine: JSON changed, "Mine" of my own, and my "Dates as JSON" holds only JSON.
      TFileContainer mine;
      mine.FileName = Dir.File("corvane.sets");
      mine.LoadFromFile();
      // The container is sorted by name: Bob's 0, CSV 1, Dates 2, JSON 3, Mine 4. Deleting index 4
      // first leaves JSON at 3 for the next line.
      mine.DeleteSet(mine.IndexOfSet(mine.GetSet(4)->GUID));  // their Mine
      mine.GetSet(mine.IndexOfSet(mine.GetSet(3)->GUID))->Parameters = "-json";
      AddNamedSet(mine, "Mine", 0, "-mine");
      // Removes Dates, the first member, and leaves JSON alone in the preset.
      mine.GetPreset(0)->Sets.RemoveAt(0);
      mine.SaveToFile();
    }
    TfrmMain& w = OpenWithTool();
    ASSERT_EQ(Rows(List(w, "lbSets")), (QStringList{"Bob's", "CSV", "Dates", "JSON", "Mine"}));
    Dialogs.ChoiceAnswers.push_back(c.Button);
    const qsizetype messages = Dialogs.Messages.size();
    Import(w, Dir.File("theirs.sets"));
    EXPECT_TRUE(Dialogs.ChoiceAnswers.empty());
    // The question has to be there before the next lines index it; it is the first message since
    // the count was taken.
    ASSERT_GE(Dialogs.Messages.size(), messages + 1);
    // One question, naming what differs.
    EXPECT_TRUE(Dialogs.Messages[messages].contains("2 sets: \"JSON\", \"Mine\"")) << Dialogs.Messages[messages].toStdString();
    EXPECT_TRUE(Dialogs.Messages[messages].contains("1 preset: \"Dates as JSON\""));
    EXPECT_EQ(Rows(List(w, "lbSets")), c.Sets);
    EXPECT_EQ(Rows(List(w, "lbPresets")), c.Presets);
    // Index 3 is JSON in all four cases, because "JSON (2)" sorts after it. Only Replace brings in
    // their -j; Keep Both leaves my -json here.
    EXPECT_EQ(QString::fromStdString(w.Container().GetSet(3)->Parameters), c.JsonPreview);
    if (QString(c.Summary).isEmpty()) {
      EXPECT_EQ(Dialogs.Messages.size(), messages + 1);  // cancelled: no summary
    } else {
      EXPECT_EQ(Dialogs.Messages.last(), "Imported from theirs.sets.\n\n" + c.Summary);
      // The imported preset runs what it ran in their document.
      const int imported = c.Presets.size() == 3 ? 2 : 0;
      // Skip keeps my preset, which holds JSON alone, so there is no imported one to load.
      if (QString(c.Button) != "Skip") {
        // Keep Both appends the imported preset as the third, at row 2; Replace puts it in the
        // place of mine, at row 0.
        Select(List(w, "lbPresets"), imported);
        Act(w, "actPresetLoad")->trigger();
        // After Keep Both the imported preset has to point at the renamed copy. With my own JSON
        // it would run -json where theirs ran -j.
        EXPECT_EQ(Rows(List(w, "lbUserSets")), (QStringList{"Dates", c.Sets.contains("JSON (2)") ? "JSON (2)" : "JSON"}));
      }
    }
  }
}

// Perl code that ExifTool would run is shown before anything merges; nothing is refused.
TEST_F(ShareTest, AnImportShowsTheSetsThatRunPerlCodeFirst) {
  TFileContainer theirs;
  // An -if condition is a Perl expression, and so is the part after the semicolon in ${...;...}.
  // "Plain" has neither and must be absent from the message.
  AddNamedSet(theirs, "Canon only", 0, "-if '$Make eq \"Canon\"' -Artist=X");
  AddNamedSet(theirs, "Plain", 0, "-s -G");
  AddNamedSet(theirs, "Rename", 0, "'-FileName<${DateTimeOriginal;tr/:/-/}.%e'");
  theirs.FileName = Dir.File("theirs.sets");
  theirs.SaveToFile();
  TfrmMain& w = OpenWithTool();
  // Cancel comes first in the same window: the warning must return the second time, and the
  // summary can only say "3 added" if the cancelled import merged nothing.
  for (const char* answer : {"Cancel", "Import"}) {
    SCOPED_TRACE(answer);
    // Makes the warning Messages[0] on each pass.
    Dialogs.Messages.clear();
    Dialogs.ChoiceAnswers.push_back(answer);
    Import(w, Dir.File("theirs.sets"));
    ASSERT_FALSE(Dialogs.Messages.isEmpty());
    EXPECT_EQ(Dialogs.Messages[0],
              "Some sets in theirs.sets have ExifTool run Perl code, which can do anything your account can:\n\n"
              "\"Canon only\": -if $Make eq \"Canon\"\n"
              "\"Rename\": -FileName<${DateTimeOriginal;tr/:/-/}.%e\n\n"
              "Import them only if you trust where the file comes from.");
  }
  EXPECT_EQ(Rows(List(w, "lbSets")), (QStringList{"Canon only", "Plain", "Rename"}));
  EXPECT_EQ(Dialogs.Messages.last(), "Imported from theirs.sets.\n\nSets: 3 added\nPresets: none");
}

TEST_F(ShareTest, AFileThatIsNoWholeSetsFileIsReported) {
  TfrmMain& w = Open();
  WriteAll(Dir.File("text.sets"), "not a sets file");
  // This is a readable sets file whose count is 0, so it gets a message of its own.
  WriteAll(Dir.File("nothing.sets"), "[General]\r\nSetsCount=0\r\n");
  // The header promises 40 sets and one follows. Only the file's name is looked for in the
  // message.
  WriteAll(Dir.File("cut.sets"), "[General]\r\nSetsCount=40\r\n[Set1]\r\nName=A\r\n");
  const std::pair<std::string, const char*> cases[] = {
      {Dir.File("text.sets"), "not a sets file"},
      {Dir.File("nothing.sets"), "holds no sets"},
      {Dir.File("missing.sets"), "cannot be read"},
      {Dir.Path(), "cannot be read"},
      {Dir.File("cut.sets"), "cut.sets "},
  };
  for (const auto& [path, message] : cases) {
    Import(w, path);
    EXPECT_TRUE(Dialogs.Messages.last().contains(message)) << Dialogs.Messages.last().toStdString();
  }
  // Not even set A from the cut file was taken over.
  EXPECT_EQ(List(w, "lbSets")->model()->rowCount(), 0);
}

namespace {

// Runs in the folder, so the file names can be relative. Errors are joined to the output, where a
// comparison or a failure message will show them.
QString ExifTool(const QStringList& args, const QString& folder) {
  QProcess p;
  p.setWorkingDirectory(folder);
  p.start("/usr/bin/exiftool", args);
  EXPECT_TRUE(p.waitForFinished(60000));
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// Line breaks become spaces first, because the lines of a set form one command line. Comparing the
// split arguments leaves differences in quoting aside.
QStringList Split(const std::string& parameters) {
  return SplitCommandLine(QString::fromStdString(LineBreaksToSpaces(parameters))).Arguments;
}

}  // namespace

// The same set writes to two like pictures, one through a run in the window and one through the
// saved argument file; ExifTool must then read the same tags from both.
TEST_F(ShareTest, AnArgumentFileDoesWithExifToolWhatTheRunDoes) {
  TfrmMain& w = OpenWithTool();
  const QString folder = QString::fromStdString(Dir.Path());
  ASSERT_TRUE(MakeTestJpeg(folder + "/by corvane.jpg", 8, 8));
  ASSERT_TRUE(MakeTestJpeg(folder + "/by exiftool.jpg", 8, 8));
  // Arguments that are easily damaged on the way: double and leading blanks, both kinds of quote
  // in one value, a repeated tag, an empty value and a # inside an argument.
  TParameterSet* writer = AddNamedSet(
      w.Container(), "Writer", 0,
      "-overwrite_original \"-Comment=two  blanks\" \"-Artist= leading blank\"\r\n"
      "'-Copyright=O'\\''Brien \"q\"' -Keywords=a -Keywords=\"b c\" \"-XMP:Title=\" -Title#=x");
  w.Container().AddUserSet(writer);
  w.Container().AddPreset("Writer's tags");
  // The set and the preset went straight into the container and not through an action, so the
  // change is announced before the test selects a row.
  w.Documents().Announce();
  w.Runs().Targets().DropFiles({folder + "/by corvane.jpg"});
  EXPECT_TRUE(WaitUntil([&] { return ConsoleBox(w)->toPlainText().contains("1 image files updated"); }))
      << ConsoleBox(w)->toPlainText().toStdString();

  Select(List(w, "lbPresets"), 0);
  Dialogs.SaveFileAnswers.push_back(folder + "/from preset.args");
  Act(w, "actPresetSaveArguments")->trigger();
  Dialogs.SaveFileAnswers.push_back(folder + "/from selection.args");
  Act(w, "actUserSetsSaveArguments")->trigger();
  // The preset and the selection both hold just Writer, so the two files must agree byte for byte.
  EXPECT_EQ(ReadAll(Dir.File("from preset.args")), ReadAll(Dir.File("from selection.args")));
  ExifTool({"-@", "from preset.args", "by exiftool.jpg"}, folder);

  // Only tags the set writes are asked for; a full listing would differ in the file name at least.
  const QStringList tags = {"-s", "-s", "-Comment", "-Artist", "-Copyright", "-Keywords", "-XMP:Title"};
  const QString mine = ExifTool(tags + QStringList{"by corvane.jpg"}, folder);
  // Checked before the comparison, since two pictures damaged in the same way would also be equal.
  EXPECT_TRUE(mine.contains("Comment: two  blanks")) << mine.toStdString();
  EXPECT_TRUE(mine.contains("Artist:  leading blank")) << mine.toStdString();
  EXPECT_EQ(ExifTool(tags + QStringList{"by exiftool.jpg"}, folder), mine);

  // Back into a set: the same arguments.
  Dialogs.DialogAnswers.push_back([](QDialog& d) {
    d.findChild<QPushButton*>("butOK")->click();
    return d.result();
  });
  Dialogs.FileAnswers.push_back(folder + "/from preset.args");
  Act(w, "actSetsImportArguments")->trigger();
  // The set takes its name from the file without the extension. Sorting ignores case, or "Writer"
  // would come before "from preset" and index 0 below would be the wrong set.
  EXPECT_EQ(Rows(List(w, "lbSets")), (QStringList{"from preset", "Writer"}));
  const TParameterSet* imported = w.Container().GetSet(0);
  // The import may quote differently, so the arguments are compared and not the text.
  EXPECT_EQ(Split(imported->Parameters), Split(writer->Parameters));
  EXPECT_EQ(imported->Comments, "From the argument file from preset.args");
}

TEST_F(ShareTest, ArgumentFilesRefuseWhatTheyCannotCarry) {
  TfrmMain& w = Open();
  // Read as ExifTool reads: comments and empty lines skipped, leading blanks dropped.
  WriteAll(Dir.File("hand.args"), "# made by hand\n\n   -j\n-Comment=a b\n#[CSTR]-Title=\\\"x\\\"\n-Artist=it's\n");
  Dialogs.DialogAnswers.push_back([](QDialog& d) {
    d.findChild<QPushButton*>("butOK")->click();
    return d.result();
  });
  Dialogs.FileAnswers.push_back(QString::fromStdString(Dir.File("hand.args")));
  Act(w, "actSetsImportArguments")->trigger();
  ASSERT_EQ(w.Container().SetCount(), 1);
  // A #[CSTR] line is no comment: its C escapes are decoded, so \" arrives as a plain quote. On
  // the other lines a quote or a blank inside is ordinary text, and "a b" stays one argument.
  EXPECT_EQ(Split(w.Container().GetSet(0)->Parameters),
            (QStringList{"-j", "-Comment=a b", "-Title=\"x\"", "-Artist=it's"}));

  // Here \n decodes to a real line break inside the argument. In a set's parameters a line break
  // only separates, so the value could not be kept.
  WriteAll(Dir.File("break.args"), "#[CSTR]-Comment=one\\ntwo\n");
  Dialogs.FileAnswers.push_back(QString::fromStdString(Dir.File("break.args")));
  Act(w, "actSetsImportArguments")->trigger();
  EXPECT_TRUE(Dialogs.Messages.last().contains("Argument 1 of")) << Dialogs.Messages.last().toStdString();
  EXPECT_TRUE(Dialogs.Messages.last().contains("holds a line break"));
  EXPECT_EQ(w.Container().SetCount(), 1);

  // A quote that one set opens and the next closes: the joined line would split,
  // but Run splits each set on its own and refuses it; so does the argument file.
  w.Container().AddUserSet(AddNamedSet(w.Container(), "Opens", 0, "-Comment=\"a"));
  w.Container().AddUserSet(AddNamedSet(w.Container(), "Closes", 0, "b\""));
  w.Documents().Announce();
  // A file name is ready for the picker, so a missing file comes from the refusal and not from a
  // missing answer.
  Dialogs.SaveFileAnswers.push_back(QString::fromStdString(Dir.File("never.args")));
  Act(w, "actUserSetsSaveArguments")->trigger();
  EXPECT_TRUE(Dialogs.Messages.last().startsWith(
      "The parameters cannot be split into arguments: set \"Opens\": the double quote"))
      << Dialogs.Messages.last().toStdString();
  EXPECT_FALSE(FileExists(Dir.File("never.args")));
  // The parameters for a run report an error for the same selection.
  EXPECT_FALSE(w.Runs().SelectionParameters().ErrorText.isEmpty());
}
