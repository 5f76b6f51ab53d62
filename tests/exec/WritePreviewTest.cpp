// The write preview with the real ExifTool on generated photos: what it says would
// change, and that nothing the user owns changes meanwhile.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "exec/WritePreview.h"
#include "tests/TempDir.h"

using namespace corvane;

namespace {

const QString kExifTool = QStringLiteral("/usr/bin/exiftool");

struct TPhoto {
  QString Name, Artist;
};

// Small JPEGs made by ImageMagick, tagged by ExifTool in one go per artist.
class WritePreviewTest : public ::testing::Test {
 protected:
  QString Dir() const { return QString::fromStdString(FDir.Path()); }
  QString Make(const QList<TPhoto>& photos) {
    QHash<QString, QStringList> byArtist;
    for (const TPhoto& p : photos) {
      const QString path = Dir() + '/' + p.Name;
      QDir().mkpath(QFileInfo(path).path());
      EXPECT_EQ(QProcess::execute("convert", {"-size", "16x16", "xc:gray", path}), 0);
      byArtist[p.Artist] << path;
    }
    for (auto i = byArtist.cbegin(); i != byArtist.cend(); ++i)
      EXPECT_EQ(QProcess::execute(kExifTool, QStringList{"-q", "-overwrite_original", "-Artist=" + i.key(),
                                                         "-DateTimeOriginal=2020:01:01 10:00:00"} +
                                                 i.value()),
                0);
    return Dir();
  }
  // Every file under the folder with a hash of its bytes and its change time.
  QMap<QString, QString> Snapshot() const {
    QMap<QString, QString> files;
    QDirIterator it(Dir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile f(path);
      f.open(QIODevice::ReadOnly);
      files[path] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex() + ' ' +
                    QString::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
    }
    return files;
  }
  static QList<QByteArray> Names(const QStringList& paths) {
    QList<QByteArray> names;
    for (const QString& p : paths) names << QFile::encodeName(p);
    return names;
  }
  // Runs the preview and keeps the private folder it used.
  TWritePreviewResult Preview(const QStringList& arguments, const QStringList& paths, int limit = kPreviewFileLimit) {
    TWritePreview preview(kExifTool, arguments, Names(paths), limit);
    preview.OnToolStarted = [&] { FCopies = preview.Folder(); };
    return preview.Run();
  }
  const TTagChange* Change(const TFilePreview& file, const QString& tag) {
    for (const TTagChange& c : file.Changes)
      if (c.Tag == tag) return &c;
    return nullptr;
  }

  test::TempDir FDir;
  QString FCopies;
};

TEST_F(WritePreviewTest, ShowsBeforeAndAfterPerFileAndTagAndTouchesNothing) {
  // Two files of one name in different folders must not share a copy.
  Make({{"a/x.jpg", "Old"}, {"b/x.jpg", "Older"}, {"a/y.jpg", "Old"}});
  const QMap<QString, QString> before = Snapshot();
  const QStringList paths{Dir() + "/a/x.jpg", Dir() + "/b/x.jpg", Dir() + "/a/y.jpg"};
  // A run that overwrites its originals is previewed on copies just the same.
  for (const QStringList& overwrite :
       {QStringList{}, QStringList{"-overwrite_original"}, QStringList{"-P", "-overwrite_original_in_place"}}) {
    SCOPED_TRACE(overwrite.join(' ').toStdString());
    const TWritePreviewResult r = Preview(QStringList{"-Artist=New", "-DateTimeOriginal+=1"} + overwrite, paths);

    ASSERT_TRUE(r.Refused.isEmpty() && r.Problem.isEmpty()) << r.Refused.toStdString() << r.Problem.toStdString();
    ASSERT_EQ(r.Files.size(), 3);
    EXPECT_EQ(r.TotalFiles, 3);
    EXPECT_EQ(r.ExitCode, 0);
    const QStringList artists{"Old", "Older", "Old"};
    for (int i = 0; i < 3; ++i) {
      const TFilePreview& f = r.Files[i];
      EXPECT_EQ(f.Name, paths[i]);
      const TTagChange* artist = Change(f, "IFD0:Artist");
      const TTagChange* date = Change(f, "ExifIFD:DateTimeOriginal");
      ASSERT_TRUE(artist && date) << f.Name.toStdString();
      EXPECT_EQ(artist->Before, artists[i]);
      EXPECT_EQ(artist->After, "New");
      EXPECT_EQ(date->Before, "2020:01:01 10:00:00");
      EXPECT_EQ(date->After, "2020:01:01 11:00:00");
      // Where the copy lay and when it was made are no change of the file's.
      for (const TTagChange& c : f.Changes) EXPECT_FALSE(c.Tag.startsWith("System:")) << c.Tag.toStdString();
    }
    EXPECT_EQ(Snapshot(), before);
    ASSERT_FALSE(FCopies.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(FCopies));
    EXPECT_TRUE(PreviewText(r).startsWith(paths[0] + "\n  ")) << PreviewText(r).toStdString();
    EXPECT_TRUE(PreviewText(r).contains("\n\n" + paths[1] + "\n  IFD0:Artist: Older -> New\n"));
  }
}

TEST_F(WritePreviewTest, FilesThatCannotBeWrittenAreListedWithTheToolsError) {
  Make({{"good.jpg", "Old"}});
  QFile bad(Dir() + "/bad.jpg");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a picture");
  bad.close();
  const TWritePreviewResult r = Preview({"-Artist=New"}, {Dir() + "/bad.jpg", Dir() + "/good.jpg"});
  ASSERT_EQ(r.Files.size(), 2);
  ASSERT_EQ(r.Files[0].Errors.size(), 1);
  EXPECT_TRUE(r.Files[0].Errors[0].contains("Not a valid JPG")) << r.Files[0].Errors[0].toStdString();
  EXPECT_TRUE(r.Files[1].Errors.isEmpty());
  EXPECT_NE(Change(r.Files[1], "IFD0:Artist"), nullptr);
  EXPECT_EQ(r.ExitCode, 1);
  const QList<TPreviewRow> rows = PreviewRows(r);
  EXPECT_EQ(rows[0].Kind, TPreviewRow::Error);
}

TEST_F(WritePreviewTest, RenamesShowOldAndNewNameAndMarkCollisions) {
  // b and a both would become Same.jpg; c's name is taken on disk; d goes free.
  Make({{"a.jpg", "Same"}, {"b.jpg", "Same"}, {"c.jpg", "Taken"}, {"d.jpg", "Free"}, {"Taken.jpg", "X"}});
  const QMap<QString, QString> before = Snapshot();
  const QStringList paths{Dir() + "/a.jpg", Dir() + "/b.jpg", Dir() + "/c.jpg", Dir() + "/d.jpg"};
  const TWritePreviewResult r = Preview({"-FileName<${Artist}.jpg"}, paths);
  ASSERT_EQ(r.Files.size(), 4);
  EXPECT_EQ(r.Files[0].NewName, Dir() + "/Same.jpg");
  EXPECT_EQ(r.Files[1].NewName, Dir() + "/Same.jpg");
  EXPECT_EQ(r.Files[2].NewName, Dir() + "/Taken.jpg");
  EXPECT_EQ(r.Files[3].NewName, Dir() + "/Free.jpg");
  EXPECT_TRUE(r.Files[0].Collision);
  EXPECT_TRUE(r.Files[1].Collision);
  EXPECT_TRUE(r.Files[2].Collision);
  EXPECT_FALSE(r.Files[3].Collision);
  EXPECT_TRUE(r.Files[3].Changes.isEmpty());
  EXPECT_EQ(Snapshot(), before);

  // A directory move keeps the file's name, and a write beside it still shows.
  const TWritePreviewResult moved = Preview({"-Directory<${Artist}", "-Artist=New"}, {Dir() + "/d.jpg"});
  ASSERT_EQ(moved.Files.size(), 1);
  // Relative to where ExifTool runs, as a run would move it.
  EXPECT_EQ(moved.Files[0].NewName, QDir::currentPath() + "/Free/d.jpg");
  EXPECT_NE(Change(moved.Files[0], "IFD0:Artist"), nullptr);
  // ExifTool then writes the moved file anew and keeps the original where it is.
  EXPECT_TRUE(moved.Files[0].OriginalKept);
  EXPECT_FALSE(r.Files[3].OriginalKept);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(WritePreviewTest, LargeRunsPreviewTheFirstFilesAsAReaderCountsThemAndCountTheRest) {
  Make({{"f/1.jpg", "A"}, {"f/2.jpg", "A"}, {"f/sub/3.jpg", "A"}, {"f/sub/4.jpg", "A"}, {"f/5.png", "A"}});
  const TWritePreviewResult r = Preview({"-r", "-ext", "jpg", "-Artist=B"}, {Dir() + "/f"}, 3);
  EXPECT_EQ(r.TotalFiles, 4);  // the PNG is not of the extension
  ASSERT_EQ(r.Files.size(), 3);
  EXPECT_EQ(r.More(), 1);
  for (const TFilePreview& f : r.Files) EXPECT_TRUE(f.Name.endsWith(".jpg"));
  EXPECT_TRUE(PreviewText(r).contains("and 1 more file(s) not previewed (4 in all)"));
  // Without -r the folder's own files only.
  EXPECT_EQ(Preview({"-Artist=B"}, {Dir() + "/f"}).TotalFiles, 3);
  // A folder's files are listed as a reader counts, whatever the file system's order.
  Make({{"g/10.jpg", "A"}, {"g/9.jpg", "A"}, {"g/2.jpg", "A"}, {"g/11.jpg", "A"}, {"g/1.jpg", "A"}});
  QStringList names;
  for (const TFilePreview& f : Preview({"-Artist=B"}, {Dir() + "/g"}).Files) names << QFileInfo(f.Name).fileName();
  EXPECT_EQ(names, QStringList({"1.jpg", "2.jpg", "9.jpg", "10.jpg", "11.jpg"}));
  names.clear();
  for (const TFilePreview& f : Preview({"-Artist=B"}, {Dir() + "/g"}, 3).Files) names << QFileInfo(f.Name).fileName();
  EXPECT_EQ(names, QStringList({"1.jpg", "2.jpg", "9.jpg"}));
}

TEST_F(WritePreviewTest, AStoppedPreviewLeavesNoCopyAndNoChange) {
  Make({{"a.jpg", "Old"}, {"b.jpg", "Old"}});
  const QMap<QString, QString> before = Snapshot();
  TWritePreview preview(kExifTool, {"-Artist=New"}, Names({Dir() + "/a.jpg", Dir() + "/b.jpg"}));
  preview.OnToolStarted = [&] {
    FCopies = preview.Folder();
    preview.Stop();
  };
  const TWritePreviewResult r = preview.Run();
  EXPECT_TRUE(r.Stopped);
  EXPECT_TRUE(r.Files.isEmpty());
  ASSERT_FALSE(FCopies.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(FCopies));
  EXPECT_EQ(Snapshot(), before);
}

TEST(WritePreviewArguments, RunsThatCannotBePreviewedSayWhy) {
  const struct {
    QStringList Arguments;
    QList<QByteArray> Names;
    const char* Reason;  // empty: it can be previewed
  } cases[] = {
      {{"-Artist=New"}, {"a.jpg"}, ""},
      {{"-FileName<%f_x.%e"}, {"a.jpg"}, ""},
      {{"-tagsFromFile", "@", "-Artist<Make"}, {"a.jpg"}, ""},
      {{"-Artist"}, {"a.jpg"}, "writes nothing"},
      {{"-d", "-Artist=x"}, {"a.jpg"}, "writes nothing"},  // the date format's value
      {{"-Artist=New"}, {"-"}, "standard input"},
      {{"-Artist=New", "-execute", "-Make=X"}, {"a.jpg"}, "several commands"},
      {{"-@", "more.args"}, {"a.jpg"}, "more.args"},
      {{"-Artist=New", "-o", "out/"}, {"a.jpg"}, "files of its own (-o)"},
      {{"-restore_original"}, {"a.jpg"}, "backup"},
  };
  for (const auto& c : cases) {
    const QString why = WhyNotPreviewable(c.Arguments, c.Names);
    if (!*c.Reason)
      EXPECT_TRUE(why.isEmpty()) << c.Arguments.join(' ').toStdString() << ": " << why.toStdString();
    else
      EXPECT_TRUE(why.contains(c.Reason)) << c.Arguments.join(' ').toStdString() << ": " << why.toStdString();
  }
}

}  // namespace
