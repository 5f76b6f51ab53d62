/*
 * Checks how ExifTool's raw output becomes progress, saved text and closing messages, using fixed
 * byte strings and no process. Bytes from a pipe can be cut anywhere, so many tests feed the same
 * input in differing pieces and expect one result. The stream classes hold back an unfinished line
 * or title, which is why Finish has to follow the last piece. The parser's counts then feed the
 * closing lines, while the saved-output filter takes away what the added progress switch brought
 * in.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "exec/ProgressParser.h"
#include "exec/RunSummary.h"

using namespace corvane;

namespace {

TEST(ProgressParser, ReadsProgressLinesAndRefusesLookalikes) {
  struct Case {
    const char* line;
    qint64 index, total;  // 0: not a progress line
    const char* file;
  };
  // The counter is the last bracket on the line, so "My [best] photo.jpg [12/400]" keeps its own
  // brackets in the name. A trailing carriage return is allowed, but other text after the counter
  // is not, and counting starts at 1, so [0/2] is refused.
  const Case cases[] = {
      {"======== a1.jpg [1/4]", 1, 4, "a1.jpg"},
      {"======== dir/My [best] photo.jpg [12/400]\r", 12, 400, "dir/My [best] photo.jpg"},
      {"}======== a2.jpg [2/2]", 0, 0, ""},  // only a whole line is one
      {"Comment                         : ======== evil.jpg [399/400]", 0, 0, ""},  // a tag's value
      {"======== caf\xc3\xa9.jpg [3/3]", 3, 3, "caf\xc3\xa9.jpg"},
      {"======== a1.jpg", 0, 0, ""},  // the tool's own name line, without -progress
      {"======== a1.jpg [1/]", 0, 0, ""},
      {"======== a1.jpg [x/2]", 0, 0, ""},
      {"======== a1.jpg [0/2]", 0, 0, ""},
      {"======== a1.jpg [1/2] more", 0, 0, ""},
      {"======= a1.jpg [1/2]", 0, 0, ""},
      {"======== [1/2]", 0, 0, ""},
      {"Keywords : [1/2]", 0, 0, ""},
      {"", 0, 0, ""},
  };
  for (const Case& c : cases) {
    const auto p = ParseProgressLine(QByteArrayView(c.line));
    EXPECT_EQ(p.has_value(), c.index > 0) << c.line;
    // A refused line has no fields to compare.
    if (!p) continue;
    EXPECT_EQ(p->Index, c.index) << c.line;
    EXPECT_EQ(p->Total, c.total) << c.line;
    EXPECT_EQ(p->File, QString::fromUtf8(c.file)) << c.line;
  }
}

// Holds two real error lines, the plain one and the one glued to a JSON brace. "Error:" after a
// tag name or inside a quoted value doesn't count, nor may the evil.jpg value replace 3 of 3. The
// last warning has no line end on purpose.
const QByteArray kRun =
    "======== a.jpg [1/3]\n"
    "Warning: [minor] Bad MakerNotes - a.jpg\n"
    "======== b b.jpg [2/3]\r\n"
    "Error: Not a valid JPG - b b.jpg\n"
    "Artist: Error: not at a line start\n"
    "======== c.jpg [3/3]\n"
    "Comment : ======== evil.jpg [399/400]\n"
    "}Error: glued to JSON\n"
    "\"Comment\": \"Error: inside a value\"\n"
    "Warning: last";

TEST(ProgressParser, GivesTheSameResultWhereverTheStreamIsCut) {
  for (qsizetype step : {qsizetype(1), qsizetype(2), qsizetype(7), kRun.size()}) {
    // The first piece has offset bytes and the others step bytes, so for step 7 the cuts fall on
    // every position in turn. With step as long as the text there is one cut, tried at each place;
    // offset 0 also feeds an empty piece.
    for (qsizetype offset = 0; offset < step; ++offset) {
      TProgressParser parser;
      parser.Feed(QByteArrayView(kRun).first(offset));
      for (qsizetype at = offset; at < kRun.size(); at += step)
        parser.Feed(QByteArrayView(kRun).sliced(at, std::min(step, kRun.size() - at)));
      EXPECT_EQ(parser.WarningLines(), 1) << "before Finish, the last line is unfinished";
      // Finish takes the unended "Warning: last" as a line, which lifts the warnings from 1 to 2.
      parser.Finish();
      EXPECT_EQ(parser.Index(), 3);
      EXPECT_EQ(parser.Total(), 3);
      EXPECT_EQ(parser.File(), "c.jpg");
      EXPECT_EQ(parser.ErrorLines(), 2);
      EXPECT_EQ(parser.WarningLines(), 2) << "step " << step << " offset " << offset;
    }
  }
}

// Lines are found many to a block: each must be found wherever it falls in one.
TEST(ProgressParser, FindsEveryLineWhereverItFallsInTheBytes) {
  for (int pad = 0; pad < 40; ++pad) {
    TProgressParser parser;
    // The padding shifts all later lines byte by byte, and the run of E's looks like the start of
    // "Error:" without being one. For pad 20 it is "EEE", as 20 % 17 is 3.
    const QByteArray text = QByteArray(pad, 'x') + "\nx\n\n======== a.jpg [1/2]\r\n" + QByteArray(pad % 17, 'E') +
                            "\n},Error: e\nWarning: w\n======== b.jpg [2/2]\nError: last";
    parser.Feed(text);
    parser.Finish();
    EXPECT_EQ(parser.Index(), 2) << pad;
    EXPECT_EQ(parser.File(), "b.jpg") << pad;
    // The two are "},Error: e", counted in spite of the JSON signs before it, and "Error: last",
    // which is complete only after Finish.
    EXPECT_EQ(parser.ErrorLines(), 2) << pad;
    EXPECT_EQ(parser.WarningLines(), 1) << pad;
  }
}

TEST(ProgressParser, FindsAProgressLineAfterAHugeUnbrokenLine) {
  TProgressParser parser;
  const QByteArray block(1 << 20, 'x');
  // Twenty pieces of 1 MiB arrive without a line end. Whatever the parser does with so long a
  // line, it must find its place again at the next line end.
  for (int i = 0; i < 20; ++i) parser.Feed(block);
  parser.Feed("\n======== late.jpg [5/9]\nError: x\n");
  // No Finish is needed here, since both lines are ended.
  EXPECT_EQ(parser.Index(), 5);
  EXPECT_EQ(parser.File(), "late.jpg");
  EXPECT_EQ(parser.ErrorLines(), 1);
}

TEST(ProgressSwitch, IsAddedOnceAndAfterAConfigPair) {
  struct Case {
    QStringList args;
    QString text;
    QStringList wantArgs;
    QString wantText;
  };
  // The switch goes in front unless -config and its value stand there, since ExifTool wants
  // -config first. A form of -progress already given, in any letter case shown here, leaves
  // everything as it was. The text keeps its own spacing and quotes: the two spaces in "-s
  // \"/p\"" survive.
  const Case cases[] = {
      {{"-s", "/p"}, "-s  \"/p\"", {"-progress", "-s", "/p"}, "-progress -s  \"/p\""},
      {{}, "", {"-progress"}, "-progress "},
      {{"-config", "my cfg", "-s"}, "-config \"my cfg\" -s ", {"-config", "my cfg", "-progress", "-s"},
       "-config \"my cfg\" -progress -s "},
      {{"-CONFIG"}, "-CONFIG", {"-CONFIG", "-progress"}, "-CONFIG -progress"},
      {{"-Progress:%p", "a.jpg"}, "-Progress:%p a.jpg", {"-Progress:%p", "a.jpg"}, "-Progress:%p a.jpg"},
      {{"-s", "-progress10"}, "-s -progress10", {"-s", "-progress10"}, "-s -progress10"},
      // Data output takes the title form, which leaves ExifTool's output as it is.
      {{"-j", "-G1"}, "-j -G1", {"-progress:[%r]%f", "-j", "-G1"}, "-progress:[%r]%f -j -G1"},
      {{"-config", "c", "-CSV"}, "-config c -CSV", {"-config", "c", "-progress:[%r]%f", "-CSV"},
       "-config c -progress:[%r]%f -CSV"},
      {{"-X"}, "-X", {"-progress:[%r]%f", "-X"}, "-progress:[%r]%f -X"},
      // Tags read in from JSON are a write; -x excludes a tag.
      {{"-j=tags.json"}, "-j=tags.json", {"-progress", "-j=tags.json"}, "-progress -j=tags.json"},
      {{"-x", "Artist"}, "-x Artist", {"-progress", "-x", "Artist"}, "-progress -x Artist"},
  };
  for (const Case& c : cases) {
    TLaunch launch;
    launch.Program = "exiftool";
    launch.Arguments = c.args;
    launch.ParametersText = c.text;
    // The command line shown to the user must come back untouched, though both the arguments and
    // the parameters text change.
    launch.CommandLine = "shown";
    const TLaunch got = WithProgressSwitch(launch);
    EXPECT_EQ(got.Arguments, c.wantArgs) << c.text.toStdString();
    EXPECT_EQ(got.ParametersText, c.wantText) << c.text.toStdString();
    EXPECT_EQ(got.CommandLine, "shown");
  }
}

TEST(ProgressTitles, BecomeProgressLinesWhereverTheStreamIsCut) {
  struct Case {
    const char* name;
    QByteArray in, want;
  };
  // The counter moves from the front of the title to the end of the line: "[1/2]a.jpg" becomes
  // "======== a.jpg [1/2]". The empty title at the end disappears, and a message without a line
  // end gets one first, so the progress line starts on a line of its own. Titles without a valid
  // counter stay byte for byte.
  const Case cases[] = {
      {"a read", "\x1b]0;[1/2]a.jpg\a\x1b]0;[2/2]dir/b [x].jpg\a    2 image files read\n\x1b]0;\a",
       "======== a.jpg [1/2]\n======== dir/b [x].jpg [2/2]\n    2 image files read\n"},
      {"after an unended message", "Warning: odd\x1b]0;[3/9]c.jpg\a", "Warning: odd\n======== c.jpg [3/9]\n"},
      {"other titles and escapes stay", "\x1b]0;ExifTool 50%\a\x1b[1m[2/x]\n\x1b]0;[2/x]a\a",
       "\x1b]0;ExifTool 50%\a\x1b[1m[2/x]\n\x1b]0;[2/x]a\a"},
      {"an unended title is kept", "Error: x\n\x1b]0;[1/2]a.j", "Error: x\n\x1b]0;[1/2]a.j"},
  };
  for (const Case& c : cases) {
    // Both ends are included, so one of the two pieces may be empty, and the cuts also fall inside
    // the escape sequence.
    for (qsizetype cut = 0; cut <= c.in.size(); ++cut) {
      TProgressTitles titles;
      QByteArray got = titles.Lines(QByteArrayView(c.in).first(cut));
      got += titles.Lines(QByteArrayView(c.in).sliced(cut));
      // Gives back what was still being held, such as a title whose closing byte did not come.
      got += titles.Finish();
      EXPECT_EQ(got, c.want) << c.name << ", cut at " << cut;
    }
  }
}

// What a display of both streams in order shows: each piece tagged with its stream.
TEST(ProgressTitles, WaitForTheOutputsLineEndSoThatNoOutputLineIsBroken) {
  using S = TToolStream;
  struct Read {
    S stream;
    QByteArray bytes;
  };
  struct Case {
    const char* name;
    std::vector<Read> reads;
    QByteArray want;
  };
  // In the second case the output stops inside "B", so the title waits, and the warning and error
  // wait behind it to keep their order. The next output piece is divided after its first line end,
  // the errors go in there, and the rest follows. In the last case the closing count waits longer
  // still, until Finish.
  const Case cases[] = {
      {"at a line end at once",
       {{S::Output, "[{\n"}, {S::Errors, "\x1b]0;[1/2]a.jpg\a"}, {S::Output, "}]\n"}},
       "o[{\n|e======== a.jpg [1/2]\n|o}]\n"},
      {"in mid-line, with the errors after it",
       {{S::Output, "  \"A\": 1,\n  \"B"},
        {S::Errors, "\x1b]0;[2/2]b.jpg\aWarning: w\n"},
        {S::Errors, "Error: e\n"},
        {S::Output, "\": 2\n}]\n"}},
       "o  \"A\": 1,\n  \"B|o\": 2\n|e======== b.jpg [2/2]\nWarning: w\nError: e\n|o}]\n"},
      {"errors without a title pass at once, as ever",
       {{S::Output, "par"}, {S::Errors, "Warning: w\n"}, {S::Output, "t\n"}},
       "opar|eWarning: w\n|ot\n"},
      {"the end keeps what waits", {{S::Output, "cut"}, {S::Errors, "\x1b]0;[1/1]c\a"}}, "ocut|e======== c [1/1]\n"},
      {"the closing counts come after the last of the output",
       {{S::Output, "[{\n  \"A\": 1"}, {S::Errors, "\x1b]0;[1/1]a\a    1 image files read\n"}, {S::Output, ",\n}]\n"}},
       "o[{\n  \"A\": 1|o,\n|e======== a [1/1]\n|o}]\n|e    1 image files read\n"},
  };
  for (const Case& c : cases) {
    QByteArray got;
    // Builds a readable record: 'o' or 'e' for the stream, with '|' between pieces. Empty pieces
    // are left out, so they make no difference to the result.
    const TProgressTitles::TKeep keep = [&](S stream, QByteArrayView bytes) {
      if (bytes.isEmpty()) return;
      if (!got.isEmpty()) got += '|';
      got += (stream == S::Output ? 'o' : 'e');
      got += bytes;
    };
    TProgressTitles titles;
    for (const Read& r : c.reads) titles.Take(r.stream, r.bytes, keep);
    // Hands over what still waits, even if the output never reached a line end.
    titles.Finish(keep);
    EXPECT_EQ(got, c.want) << c.name;
  }
}

TEST(OutputFormat, IsTakenFromTheFirstDataLine) {
  struct Case {
    const char* head;
    TOutputFormat format;
  };
  // Progress lines, counts, warnings and blank lines are passed over before judging. A leading
  // bracket isn't enough for JSON, since "[ExifTool]" is a group name in text output, and CSV
  // needs "SourceFile," with the comma. Empty output counts as text.
  const Case cases[] = {
      {"======== a.jpg [1/2]\n[{\n  \"SourceFile\": \"a.jpg\"", TOutputFormat::Json},
      {"    2 image files read\n[{", TOutputFormat::Json},
      {"\n{\"a\":1}", TOutputFormat::Json},
      {"======== a.jpg [1/2]\n======== b.jpg [2/2]\nSourceFile,ImageSize\n", TOutputFormat::Csv},
      {"Warning: x\nSourceFile,ImageSize\n", TOutputFormat::Csv},
      {"======== a.jpg [1/2]\nImageSize : 8x8\n", TOutputFormat::Text},
      {"[ExifTool]      ExifToolVersion : 12.57\n", TOutputFormat::Text},
      {"[\n  {\n", TOutputFormat::Json},
      {"[]\n", TOutputFormat::Json},
      {"SourceFile: a.jpg", TOutputFormat::Text},
      {"", TOutputFormat::Text},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectOutputFormat(c.head), c.format) << c.head;
}

// Cuts each piece into at most step bytes while keeping its stream and order, so one case can be
// tried with many cuts.
QByteArray Filter(const QList<TSpoolPiece>& pieces, bool progress, TOutputFormat format, qsizetype step) {
  TSavedOutputFilter filter(progress, format);
  QByteArray out;
  for (const TSpoolPiece& p : pieces)
    for (qsizetype at = 0; at < p.Bytes.size(); at += step)
      out += filter.Feed(QByteArrayView(p.Bytes).sliced(at, std::min(step, p.Bytes.size() - at)), p.Stream);
  return out + filter.Finish();
}
// For input that is all standard output.
QByteArray Filter(const QByteArray& bytes, bool progress, TOutputFormat format, qsizetype step) {
  return Filter({{TToolStream::Output, bytes}}, progress, format, step);
}

TSpoolPiece Out(const QByteArray& bytes) { return {TToolStream::Output, bytes}; }
TSpoolPiece Err(const QByteArray& bytes) { return {TToolStream::Errors, bytes}; }

TEST(SavedOutput, KeepsTheToolsOwnOutputWithoutWhatTheProgressSwitchAdded) {
  struct Case {
    const char* name;
    QList<TSpoolPiece> in;
    // Whether the progress switch was added to the run. If not, lines that look like its own are
    // the tool's and stay.
    bool progress;
    TOutputFormat format;
    QByteArray want;
  };
  // With several files read, ExifTool prints the name lines itself, so only " [1/2]" is removed.
  // With one file, or when writing, the whole line goes. Two name lines in a row don't show which
  // it is: tag output after them keeps them, an "image files updated" count drops them. Text keeps
  // the error stream, while JSON and CSV leave it out. The byte lengths 23 and 6 are given because
  // the data has a zero byte, which would end a plain string.
  const Case cases[] = {
      {"reading several files: the names stay, the counts go",
       {Out("======== a.jpg [1/2]\nImageSize : 8x8\n======== b.jpg [2/2]\r\nImageSize : 9x9\n    2 image files read\n")},
       true, TOutputFormat::Text,
       "======== a.jpg\nImageSize : 8x8\n======== b.jpg\r\nImageSize : 9x9\n    2 image files read\n"},
      {"a tag's value that looks like a progress line is the tool's",
       {Out("======== a.jpg [1/2]\nComment : ======== evil.jpg [399/400]\n======== b.jpg [2/2]\nComment : x\n")}, true,
       TOutputFormat::Text, "======== a.jpg\nComment : ======== evil.jpg [399/400]\n======== b.jpg\nComment : x\n"},
      {"writing: the name lines were the switch's own",
       {Out("======== a.jpg [1/2]\n======== b.jpg [2/2]\n"), Err("Error: Not a valid JPG - b.jpg\n"),
        Out("    1 image files updated\n")},
       true, TOutputFormat::Text, "Error: Not a valid JPG - b.jpg\n    1 image files updated\n"},
      {"one file read", {Out("======== a.jpg [1/1]\nImageSize : 8x8\n")}, true, TOutputFormat::Text,
       "ImageSize : 8x8\n"},
      {"last progress line at the end: a read names its files", {Out("x\n======== a.jpg [1/2]")}, true,
       TOutputFormat::Text, "x\n======== a.jpg\n"},
      {"reading a file without the tags asked for",
       {Out("======== a.jpg [1/2]\n======== b.jpg [2/2]\nComment : x\n    2 image files read\n")}, true,
       TOutputFormat::Text, "======== a.jpg\n======== b.jpg\nComment : x\n    2 image files read\n"},
      {"without the switch nothing goes", {Out("======== a.jpg [1/2]\nrest")}, false, TOutputFormat::Text,
       "======== a.jpg [1/2]\nrest"},
      {"JSON is standard output alone",
       {Err("======== a1.jpg [1/2]\n"), Out("[{\n  \"SourceFile\": \"a1.jpg\"\n}"), Err("======== a2.jpg [2/2]\n"),
        Out(",\n{\n  \"SourceFile\": \"a2.jpg\"\n}"), Err("Error: File not found - x.jpg\n"), Out("]\n"),
        Err("    2 image files read\n")},
       true, TOutputFormat::Json, "[{\n  \"SourceFile\": \"a1.jpg\"\n},\n{\n  \"SourceFile\": \"a2.jpg\"\n}]\n"},
      {"CSV is standard output alone",
       {Err("======== a.jpg [1/2]\n======== b.jpg [2/2]\n"), Out("SourceFile,ImageSize\na.jpg,8x8\nb.jpg,9x9\n"),
        Err("    2 image files read\n")},
       true, TOutputFormat::Csv, "SourceFile,ImageSize\na.jpg,8x8\nb.jpg,9x9\n"},
      {"bytes that are not text pass unchanged", {Out(QByteArray("\xff\xfe\0\x01\n======== a [1/1]\n\x80", 23))},
       true, TOutputFormat::Text, QByteArray("\xff\xfe\0\x01\n\x80", 6)},
  };
  for (const Case& c : cases) {
    // 1000 is longer than any piece in the table, so that step feeds each piece whole.
    for (qsizetype step : {qsizetype(1), qsizetype(3), qsizetype(1000)})
      EXPECT_EQ(Filter(c.in, c.progress, c.format, step), c.want) << c.name << ", step " << step;
  }
  QJsonParseError error;
  // Index 7 is the JSON case above. A case put in before it would shift the index and make this
  // check something else.
  QJsonDocument::fromJson(Filter(cases[7].in, true, TOutputFormat::Json, 5), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError);
}

TEST(SavedOutput, PassesHugeLinesThroughWhole) {
  QByteArray in(100000, 'y');
  in += "\n======== a.jpg [1/1]\n";
  in += QByteArray(50000, 'z');
  // Only the progress line goes. The line end before it stays, and the last line, which has none,
  // gets none added.
  QByteArray want(100000, 'y');
  want += '\n';
  want += QByteArray(50000, 'z');
  // Pieces of 4096 bytes spread the first line over some 25 feeds, so the filter must join them
  // without losing or limiting anything.
  EXPECT_EQ(Filter(in, true, TOutputFormat::Text, 4096), want);
}

TEST(ClosingLines, SayWhatHappenedInAUsersWords) {
  // Finish is called here so that a last line without a line end is counted as well.
  auto parsed = [](const QByteArray& bytes) {
    auto p = std::make_shared<TProgressParser>();
    p->Feed(bytes);
    p->Finish();
    return p;
  };
  struct Case {
    int exitCode;
    bool stopped;
    QByteArray output;
    QString want;
  };
  // A stop at [3/5] means that two files are done and the third had begun, hence "after 2 of 5".
  // Exit codes 1 and 2 get an explanation, 3 only its number and 0 no mention, even when there are
  // error lines. A stopped run doesn't mention its 143, and without progress there is nothing to
  // say about files.
  const Case cases[] = {
      {0, false, "x\n", "Program finished."},
      {1, false, "Error: File not found - a.jpg\n", "Program finished.\nExit code 1. An error happened.\n1 error line (F8 goes to the next one)."},
      {2, false, "    1 files failed condition\n", "Program finished.\nExit code 2. No file matched the condition."},
      {3, false, "", "Program finished.\nExit code 3."},
      {0, false, "Warning: a\nWarning: b\nError: c\n",
       "Program finished.\n1 error line and 2 warning lines (F8 goes to the next one)."},
      {143, true, "======== a.jpg [1/5]\n======== b.jpg [2/5]\n======== c d.jpg [3/5]\n",
       "Program stopped.\nStopped after 2 of 5 files. File 3 (c d.jpg) had begun and is either written whole or left as it was."},
      {143, true, "no progress here\n", "Program stopped."},
  };
  for (const Case& c : cases) {
    TRunOutcome outcome;
    outcome.ExitCode = c.exitCode;
    outcome.Stopped = c.stopped;
    EXPECT_EQ(ClosingLines(outcome, *parsed(c.output)), c.want);
  }
  // A tool killed after the grace period, and what a stop left: named, never deleted.
  TRunOutcome killed;
  // Both flags are set because the kill comes after a stop that brought no end.
  killed.Stopped = killed.Killed = true;
  // Given in milliseconds and shown in seconds: 10000 becomes "10 s".
  killed.GraceMs = 10000;
  killed.LeftTemporaryFiles = {"/p/b.jpg_exiftool_tmp"};
  // Progress at [1/2] means that no file was finished. After a kill the message drops the promise
  // that the file is whole or unchanged and names it as possibly half-written instead.
  EXPECT_EQ(ClosingLines(killed, *parsed("======== /p/a.jpg [1/2]\n")),
            "Program stopped.\nStopped after 0 of 2 files. File 1 (/p/a.jpg) had begun.\n"
            "The tool showed no sign of work for 10 s after Stop and was killed: a file may be left half-written: "
            "/p/a.jpg.\nLeft behind by the stopped run (Corvane deleted nothing): /p/b.jpg_exiftool_tmp");
}

}  // namespace
