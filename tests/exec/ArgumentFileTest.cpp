/*
 * Checks that arguments put into an argument file for ExifTool, one to a line, come back byte for
 * byte, or are refused when that is not possible. The tests go from the encoding of lines and
 * texts, read back with the matching decoder, to the file and its folder on disk, and end with the
 * real tool reading such a file. One list of awkward arguments serves both the decoder test and
 * the tool test. The last test is skipped where ExifTool is not installed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include "exec/ArgumentFile.h"

using namespace corvane;

namespace {

const char* const kExifTool = "/usr/bin/exiftool";

// Arguments that a plain line would not carry, next to ordinary ones.
QList<QByteArray> AwkwardArguments() {
  // "#[CSTR]looks escaped" begins with the mark of the escaped form, so written plainly it would
  // be decoded as one. The byte-order mark is a literal of its own because the b after it would be
  // read as a hex digit.
  return {
      "-overwrite_original",
      "/photos/a b.jpg",
      "  leading blanks",
      "\tleading tab",
      "trailing blanks  ",
      "",
      "line\nbreak",
      "two\r\nbreaks\n",
      "#hash first",
      "#[CSTR]looks escaped",
      "-Comment= spaced",
      "-Comment = x",
      "-XMP:Title+= y",
      "-Comment=no blank",
      "back\\slash\\",
      "quote \" and \\\" and \\n",
      "\xEF\xBB\xBF" "bom first",
      "caf\xE9 \xFF\xFE not UTF-8",
      "dollar $x and at @y",
      "-if",
      "$Make eq 'Canon' and $Model =~ /\\d+/",
      "/x/-rf.jpg",
      "ends in cr\r",
      "\f\v control",
  };
}

TEST(ArgumentFile, EncodesEveryArgumentSoThatItReadsBackWhole) {
  const QList<QByteArray> args = AwkwardArguments();
  QByteArray text;
  qsizetype failed = -1;
  ASSERT_TRUE(EncodeArgumentFile(args, text, &failed)) << failed;
  EXPECT_EQ(DecodeArgumentFile(text), args);
  // Breaks inside an argument are escaped, so the line feeds left are the line ends, one for each
  // argument.
  EXPECT_EQ(text.count('\n'), args.size());
  // Plain arguments stay plain; the rest use the escaped form.
  QByteArray line;
  // A backslash is doubled in the escaped form; a plain line carries its text unchanged.
  const struct {
    QByteArray arg, line;
  } forms[] = {
      {"/photos/a b.jpg", "/photos/a b.jpg"},
      {"dollar $x and at @y", "dollar $x and at @y"},
      {"trailing blanks  ", "trailing blanks  "},
      {"-Comment=no blank", "-Comment=no blank"},
      {"", "#[CSTR]"},
      {"line\nbreak\\", "#[CSTR]line\\nbreak\\\\"},
      {" x", "#[CSTR] x"},
      {"-Comment= y", "#[CSTR]-Comment= y"},
  };
  for (const auto& f : forms) {
    EXPECT_TRUE(EncodeArgumentLine(f.arg, line));
    EXPECT_EQ(line, f.line);
  }
}

TEST(ArgumentFile, RoundTripsRandomBytes) {
  // The fixed seed makes a failure repeatable.
  QRandomGenerator random(17);
  const char bytes[] = " \t\r\n#-=+<:\\\"ab\xEF\xBB\xBF\xFF";
  // Leaves out the closing zero byte, which the encoder refuses.
  const QByteArray alphabet(bytes, sizeof bytes - 1);
  for (int i = 0; i < 2000; ++i) {
    QByteArray a;
    for (int k = random.bounded(10); k > 0; --k) a += alphabet[random.bounded(alphabet.size())];
    QByteArray text;
    ASSERT_TRUE(EncodeArgumentFile({a, "next"}, text)) << a.toHex().toStdString();
    EXPECT_EQ(DecodeArgumentFile(text), QList<QByteArray>({a, "next"})) << a.toHex().toStdString();
  }
}

TEST(ArgumentFile, RefusesWhatExifToolCannotReadBackAndNamesIt) {
  // The first three need the escaped form and also hold $ or @, which that form cannot carry; a
  // plain line can. The fourth holds a zero byte, hence its explicit length.
  const QByteArray refused[] = {" $x", "line\nwith $dollar", "-Comment= mail@example.com", QByteArray("nul\0x", 5)};
  for (const QByteArray& a : refused) {
    QByteArray line;
    QString reason;
    EXPECT_FALSE(EncodeArgumentLine(a, line, &reason)) << a.toStdString();
    EXPECT_FALSE(reason.isEmpty());
  }
  QByteArray text;
  qsizetype failed = -1;
  EXPECT_FALSE(EncodeArgumentFile({"-a", "ok", "bad\n$x", "-b"}, text, &failed));
  // The index counts from 0 and names the first argument that cannot be written.
  EXPECT_EQ(failed, 2);
  TArgumentFile file;
  QString error;
  EXPECT_FALSE(file.Write({"/ok.jpg", "/bad\n$1.jpg"}, error));
  EXPECT_TRUE(error.contains("/bad\n$1.jpg")) << error.toStdString();
}

TEST(ArgumentFile, LivesInAPrivateFolderThatGoesWithIt) {
  QString folder, name;
  {
    // The inner block ends the life of the object, and its file and folder go with it.
    TArgumentFile file;
    QString error;
    ASSERT_TRUE(file.Write({"-a", "line\nbreak"}, error)) << error.toStdString();
    name = file.FileName();
    folder = file.FolderName();
    EXPECT_TRUE(name.startsWith(folder + "/"));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "-a\n#[CSTR]line\\nbreak\n");
#ifdef Q_OS_UNIX
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0);
#endif
  }
  EXPECT_FALSE(QFileInfo::exists(name));
  EXPECT_FALSE(QFileInfo::exists(folder));
}

// The real tool echoes every argument it read from the file, each followed by a
// separator line; what comes back must be the arguments, byte for byte.
TEST(ArgumentFile, ExifToolReadsTheArgumentsBackByteForByte) {
  if (!QFileInfo::exists(kExifTool)) GTEST_SKIP() << "no ExifTool";
  const QByteArray separator = "--8<--";
  QList<QByteArray> args;
  for (const QByteArray& a : AwkwardArguments()) args << "-echo" << a << "-echo" << separator;
  TArgumentFile file;
  QString error;
  ASSERT_TRUE(file.Write(args, error)) << error.toStdString();
  QProcess tool;
  tool.start(kExifTool, {"-@", file.FileName()});
  ASSERT_TRUE(tool.waitForFinished(30000));
  const QByteArray out = tool.readAllStandardOutput();
  QList<QByteArray> echoed = out.split('\n');
  // Each argument is followed by "\n--8<--\n".
  QList<QByteArray> got;
  QByteArray current;
  // Tells "no piece yet" from an empty first piece, which an empty current cannot.
  // "two\r\nbreaks\n" arrives as "two\r", "breaks" and "", and joining them restores both line
  // feeds.
  bool first = true;
  for (const QByteArray& piece : echoed) {
    if (piece == separator) {
      got << current;
      current.clear(), first = true;
    } else {
      if (!first) current += '\n';
      current += piece, first = false;
    }
  }
  // The empty piece after the last separator stays in current and is not counted as an argument.
  EXPECT_EQ(got, AwkwardArguments());
}

}  // namespace
