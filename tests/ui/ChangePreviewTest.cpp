// Preview Changes and the question before mass writes, in the window, with the real
// ExifTool on generated photos.
#include <QCheckBox>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <filesystem>

#include "tests/engine/Fixtures.h"
#include "tests/ui/UiFixture.h"
#include "ui/console/RunProgress.h"
#include "ui/run/HistoryView.h"

using namespace corvane;
using namespace corvane::test;

namespace {

const QString kExifTool = QStringLiteral("/usr/bin/exiftool");

class ChangePreviewTest : public UiTest {
 protected:
  // Photos by ImageMagick, tagged by ExifTool; the threshold of the question.
  QStringList Photos(int count, int threshold = 20) {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
      paths << QString::fromStdString(Dir.File("photo" + std::to_string(i) + ".jpg"));
      EXPECT_EQ(QProcess::execute("convert", {"-size", "16x16", "xc:gray", paths.last()}), 0);
    }
    EXPECT_EQ(QProcess::execute(kExifTool, QStringList{"-q", "-overwrite_original", "-Artist=Old",
                                                       "-DateTimeOriginal=2020:01:01 10:00:00"} +
                                               paths),
              0);
    WriteAll(Dir.File("corvane.ini"), "[General]\r\nProgramPath=" + kExifTool.toStdString() +
                                          "\r\nMassWriteThreshold=" + std::to_string(threshold) + "\r\n");
    return paths;
  }
  static QList<QByteArray> Names(const QStringList& paths) {
    QList<QByteArray> names;
    for (const QString& p : paths) names << QFile::encodeName(p);
    return names;
  }
  static QString Hash(const QStringList& paths) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString& p : paths) {
      QFile f(p);
      f.open(QIODevice::ReadOnly);
      h.addData(f.readAll());
    }
    return h.result().toHex();
  }
  static QString Artist(const QString& path) {
    QProcess p;
    p.start(kExifTool, {"-s3", "-Artist", path});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  }
  // The table's rows as "file | tag | before | after", the file filled in on each.
  static QStringList TableRows(QDialog& d) {
    auto* table = d.findChild<QTableWidget*>("tblPreview");
    QStringList rows;
    QString file;
    for (int r = 0; table && r < table->rowCount(); ++r) {
      if (!table->item(r, 0)->text().isEmpty()) file = table->item(r, 0)->toolTip();  // the whole path
      rows << file + " | " + table->item(r, 1)->text() + " | " + table->item(r, 2)->text() + " | " +
                  table->item(r, 3)->text();
    }
    return rows;
  }
  // Answers the next dialog, which must be the named one, with the button of that name.
  void Answer(const char* dialog, const char* button, std::function<void(QDialog&)> look = {}) {
    Dialogs.DialogAnswers.push_back([=, this](QDialog& d) {
      EXPECT_EQ(d.objectName(), dialog);
      if (look) look(d);
      if (auto* b = d.findChild<QPushButton*>(button)) b->click();
      ++Answered;
      return d.result();
    });
  }
  bool Finished(TfrmMain& w) { return Console(w).endsWith("Program finished."); }
  int Answered = 0;
};

TEST_F(ChangePreviewTest, PreviewShowsEachChangeWritesNothingAndRunRunsExactlyThatOnThoseFiles) {
  const QStringList photos = Photos(2);
  TFileContainer doc;
  AddNamedSet(doc, "Stamp", 0, "-Artist=New -DateTimeOriginal+=1");
  AddNamedSet(doc, "Newer", 0, "-Artist=Newer");
  doc.AddUserSet(doc.GetSet(1));  // Stamp: the catalogue is in name order
  doc.FileName = Dir.File("corvane.sets");
  doc.SaveToFile();
  TfrmMain& w = Open();
  const QString before = Hash(photos);
  Dialogs.FilesAnswers.push_back(photos);
  QStringList table;
  Answer("frmWritePreview", "butRun", [&](QDialog& d) {
    table = TableRows(d);
    EXPECT_EQ(Hash(photos), before);  // nothing written while the table shows
  });
  Act(w, "actPreviewChanges")->trigger();
  EXPECT_EQ(Answered, 1);
  ASSERT_TRUE(WaitUntil([&] { return Finished(w); }));
  for (const QString& p : photos) EXPECT_EQ(Artist(p), "New");
  for (const QString& p : photos) {
    EXPECT_TRUE(table.contains(p + " | IFD0:Artist | Old | New")) << table.join('\n').toStdString();
    EXPECT_TRUE(table.contains(p + " | ExifIFD:DateTimeOriginal | 2020:01:01 10:00:00 | 2020:01:01 11:00:00"));
  }

  // The command line's JSON says the same, row for row, about the files as they are now.
  Answer("frmWritePreview", "butClose", [&](QDialog& d) { table = TableRows(d); });
  Select(List(w, "lbSets"), 0);
  Act(w, "actAddUserSet")->trigger();
  Act(w, "actPreviewChanges")->trigger();  // on the files of the last run
  QProcess cli;
  cli.start(CORVANE_BIN_DIR "/corvane", QStringList{"--sets", QString::fromStdString(doc.FileName), "--tool",
                                                    kExifTool, "--preview", "--json", "--run-sets", "Stamp,Newer"} +
                                            photos);
  ASSERT_TRUE(cli.waitForFinished(30000));
  QStringList json;
  for (const QJsonValue& f : QJsonDocument::fromJson(cli.readAllStandardOutput())["files"].toArray())
    for (const QJsonValue& c : f["changes"].toArray())
      json << f["file"].toString() + " | " + c["tag"].toString() + " | " + c["before"].toString() + " | " +
                  c["after"].toString();
  EXPECT_FALSE(json.isEmpty());
  EXPECT_EQ(json.join('\n').toStdString(), table.join('\n').toStdString());
  for (const QString& p : photos) EXPECT_EQ(Artist(p), "New");
}

TEST_F(ChangePreviewTest, ManyFilesAskFirstButFewFilesAndReadingNever) {
  const QStringList photos = Photos(3, 2);
  TfrmMain& w = Open();
  Pick(w, "-Artist");
  w.Runs().Targets().DropNames(Names(photos));  // reads only
  ASSERT_TRUE(WaitUntil([&] { return Finished(w); }));
  EXPECT_EQ(Answered, 0);

  w.Container().ClearUserSets();
  Pick(w, "-Artist=X", "Artist");
  w.Runs().Targets().DropNames(Names(photos.mid(0, 2)));  // at the threshold
  ASSERT_TRUE(WaitUntil([&] { return Finished(w); }));
  EXPECT_EQ(Answered, 0);
  EXPECT_EQ(Artist(photos[1]), "X");

  const QString before = Hash(photos);
  Answer("frmMassWrite", "butCancel", [](QDialog& d) {
    EXPECT_TRUE(d.findChild<QLabel*>("lblMassWrite")->text().contains(QRegularExpression("writes to 3 file.* in 1 folder")));
    EXPECT_TRUE(d.findChild<QLabel*>("lblMassWrite")->text().contains("NAME_original"));
  });
  w.Runs().Targets().DropNames(Names(photos));
  EXPECT_EQ(Answered, 1);
  EXPECT_EQ(Hash(photos), before);

  // Preview from the question, then Run from the preview.
  Answer("frmMassWrite", "butPreview");
  Answer("frmWritePreview", "butRun", [&](QDialog&) { EXPECT_EQ(Hash(photos), before); });
  w.Runs().Targets().DropNames(Names(photos));
  ASSERT_TRUE(WaitUntil([&] { return Finished(w); }));
  EXPECT_EQ(Answered, 3);
  EXPECT_EQ(Artist(photos[2]), "X");
}

// A run asked for while a preview goes waits for it and for the run the preview leads
// to: nothing writes to the files between the table and the run the user chose.
TEST_F(ChangePreviewTest, ARunAskedForDuringAPreviewWaitsForThePreviewedRun) {
  const QStringList photos = Photos(2);
  TFileContainer doc;
  AddNamedSet(doc, "Stamp", 0, "-Artist=New");
  doc.AddUserSet(doc.GetSet(0));
  doc.FileName = Dir.File("corvane.sets");
  doc.SaveToFile();
  TfrmMain& w = Open();
  const QString before = Hash(photos);
  Dialogs.FilesAnswers.push_back(photos);
  const auto ask = When([&] { return Act(w, "actRunStop")->isEnabled(); }, [&] {
    w.Runs().Targets().DropNames(Names(photos));
    // The status area says so while the preview goes.
    EXPECT_TRUE(w.ConsolePart().Progress()->isVisible());
    EXPECT_EQ(w.ConsolePart().Progress()->WaitingText(), "1 more run waits; Stop cancels it.");
  });
  Answer("frmWritePreview", "butRun", [&](QDialog&) {
    QCoreApplication::processEvents();  // as the dialog's own event loop does
    EXPECT_EQ(w.ConsolePart().Progress()->WaitingText(), "1 more run waits; Stop cancels it.");
    EXPECT_FALSE(Console(w).contains("Starting program")) << Console(w).toStdString();
    EXPECT_EQ(Hash(photos), before);
  });
  Act(w, "actPreviewChanges")->trigger();
  EXPECT_EQ(Answered, 1);
  // The previewed run, then the one that waited.
  ASSERT_TRUE(WaitUntil([&] { return Finished(w) && w.ConsolePart().Progress()->WaitingText().isEmpty(); }));
  for (const QString& p : photos) EXPECT_EQ(Artist(p), "New");
}

// Before a mass write into a folder the tool counts its files, which in a large tree
// takes a while: the window stays live, Stop ends the count, and nothing runs.
TEST_F(ChangePreviewTest, StopWhileTheFilesAreCountedRunsNothing) {
  const QStringList photos = Photos(3, 2);
  const std::string slow = Dir.File("slow-tool");
  WriteAll(slow, "#!/bin/sh\nexec sleep 30\n");
  std::filesystem::permissions(slow, std::filesystem::perms::owner_all);
  WriteAll(Dir.File("corvane.ini"), "[General]\r\nProgramPath=" + slow + "\r\nMassWriteThreshold=2\r\n");
  TfrmMain& w = Open();
  Pick(w, "-Artist=X", "Artist");
  const QString before = Hash(photos);
  const auto stop = When([&] { return Act(w, "actRunStop")->isEnabled() && Console(w).startsWith("Counting the files"); },
                         [&] {
                           EXPECT_TRUE(w.ConsolePart().Progress()->isVisible());  // the time it takes
                           Act(w, "actRunStop")->trigger();
                         });
  w.Runs().Targets().DropNames({QFile::encodeName(QString::fromStdString(Dir.Path()))});
  EXPECT_TRUE(Console(w).contains("Stopped while counting the files to write; nothing was run.")) << Console(w).toStdString();
  EXPECT_EQ(Answered, 0);
  EXPECT_FALSE(Act(w, "actRunStop")->isEnabled());
  EXPECT_FALSE(w.ConsolePart().Progress()->isVisible());
  EXPECT_EQ(Hash(photos), before);
}

TEST_F(ChangePreviewTest, DontAskAgainHoldsForThatPresetOnly) {
  const QStringList photos = Photos(3, 2);
  TfrmMain& w = Open();
  Pick(w, "-overwrite_original -Artist=A", "A");
  Answer("frmMassWrite", "butRun", [](QDialog& d) {
    EXPECT_TRUE(d.findChild<QLabel*>("lblMassWrite")->text().contains("No backups are kept"));
    EXPECT_EQ(d.findChild<QCheckBox*>("chkDontAsk")->text(), "Don't ask again for these sets");  // no preset holds them
    d.findChild<QCheckBox*>("chkDontAsk")->setChecked(true);
  });
  w.Runs().Targets().DropNames(Names(photos));
  ASSERT_TRUE(WaitUntil([&] { return Finished(w); }));
  EXPECT_EQ(Answered, 1);
  EXPECT_EQ(Artist(photos[0]), "A");
  w.Runs().Targets().DropNames(Names(photos));
  ASSERT_TRUE(WaitUntil([&] { return Finished(w); }));
  EXPECT_EQ(Answered, 1);  // not asked again

  // Another selection asks; the answer is kept in the settings. A stored preset of
  // exactly these sets is named as such.
  w.Container().ClearUserSets();
  Pick(w, "-overwrite_original -Artist=B", "B");
  TBasicParameterSetList& stored = w.Container().GetPreset(w.Container().AddPreset("Write B"))->Sets;
  stored.Clear();
  stored.Add(w.Container().GetUserSet(0));
  Answer("frmMassWrite", "butCancel", [](QDialog& d) {
    EXPECT_EQ(d.findChild<QCheckBox*>("chkDontAsk")->text(), "Don't ask again for this preset");
  });
  w.Runs().Targets().DropNames(Names(photos));
  EXPECT_EQ(Answered, 2);
  EXPECT_EQ(Artist(photos[0]), "A");
  EXPECT_EQ(w.ProgramOptions().MassWriteNotAsked.size(), 1u);

  // Run again from the history asks too.
  Act(w, "actRunHistory")->trigger();
  auto* view = w.findChild<THistoryView*>();
  ASSERT_TRUE(view && view->Current());
  Answer("frmMassWrite", "butCancel");
  view->actRunAgain->trigger();
  EXPECT_EQ(Answered, 3);
  view->close();

  // Off: never asks.
  AnswerName("0");
  Act(w, "mnuOptionsMassWrite")->trigger();
  EXPECT_EQ(w.ProgramOptions().MassWriteThreshold, 0);
  w.Runs().Targets().DropNames(Names(photos));
  ASSERT_TRUE(WaitUntil([&] { return Finished(w); }));
  EXPECT_EQ(Answered, 3);
  EXPECT_EQ(Artist(photos[0]), "B");
}

}  // namespace
