/*
 * Checks how a launch is put together from a tool, a parameter line and file names, and how text
 * is split into arguments and joined back. The Compose functions yield both a line to show and the
 * arguments to pass, and the two may differ, as with names that are not UTF-8. Splitting follows
 * either POSIX or Windows quoting, and a failure carries its kind, its position and a sentence
 * that travels on into the launch. Most tests are tables of input and expected result, so a new
 * rule usually needs just a new row.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "exec/CommandLine.h"
#include "exec/PerlCode.h"

using namespace corvane;

namespace {

const QString kTool = QStringLiteral("C:\\Tools\\exiftool.exe");
const QString kLine = QStringLiteral("-one -two -three ");  // two sets, each followed by a blank

TEST(CommandLine, ReproducesTheFourExampleLines) {
  // The blanks are part of the expected text. The quoted tool is followed by one blank and then
  // the line as it stands, with its own final blank. A folder adds another blank before its quote,
  // which gives two in a row even when the line is empty. Dropped files add that same blank, and
  // one more after each name.
  EXPECT_EQ(ComposeRun(kTool, kLine).CommandLine, "\"C:\\Tools\\exiftool.exe\" -one -two -three ");
  EXPECT_EQ(ComposeRun(kTool, "").CommandLine, "\"C:\\Tools\\exiftool.exe\" ");
  EXPECT_EQ(ComposeBrowseFolder(kTool, kLine, QString("D:\\Photos")).CommandLine,
            "\"C:\\Tools\\exiftool.exe\" -one -two -three  \"D:\\Photos\"");
  EXPECT_EQ(ComposeDroppedFiles(kTool, kLine, QStringList{"D:\\a.jpg", "D:\\b.jpg"}).CommandLine,
            "\"C:\\Tools\\exiftool.exe\" -one -two -three  \"D:\\a.jpg\" \"D:\\b.jpg\" ");
  EXPECT_EQ(ComposeBrowseFolder(kTool, "", QString("C:\\")).CommandLine, "\"C:\\Tools\\exiftool.exe\"  \"C:\\\"");
}

TEST(CommandLine, PathsBecomeOneArgumentEachAndAreNeverSplit) {
  const QStringList files = {"a b.jpg", "-rf", "x\"y$z`;.jpg", "/long/" + QString(300, 'n')};
  const TLaunch launch = ComposeDroppedFiles("/usr/bin/exiftool", "-s -G ", files);
  EXPECT_EQ(launch.Program, "/usr/bin/exiftool");
  // Just the name with a leading hyphen changes, to ./-rf. The quote, the dollar sign, the
  // backtick and the 300-letter name pass as they are, since no shell reads them.
  EXPECT_EQ(launch.ProcessArguments(), QStringList({"-s", "-G", "a b.jpg", "./-rf"}) + files.mid(2));
  // An empty parameter line must add no empty argument in front of the folder.
  EXPECT_EQ(ComposeBrowseFolder("t", "", QString("/my photos")).ProcessArguments(), QStringList({"/my photos"}));
  // A name that is not UTF-8 is shown with its odd bytes spelled out.
  const TLaunch odd = ComposeDroppedFiles("t", "", QList<QByteArray>{"/x/caf\xE9.jpg"});
  EXPECT_EQ(odd.CommandLine, "\"t\"  \"/x/caf\\xE9.jpg\" ");
  // FF can never occur in UTF-8, so it is spelled out, while C3 A9 is a whole character and stays.
  // E2 82 starts a three-byte character that breaks off, so both of its bytes are spelled out.
  EXPECT_EQ(ShownName("\xFF\xC3\xA9\xE2\x82"), "\\xFF\u00e9\\xE2\\x82");
}

// ExifTool's own rule: a leading "-" or U+2212 MINUS SIGN makes an option, whatever follows.
TEST(CommandLine, NamesThatExifToolWouldReadAsOptionsNameTheirFile) {
  // The table gives each name and the form in which it must be passed. Names with the minus sign
  // are written as two literals, because a letter such as a would otherwise be taken into the hex
  // escape before it.
  const struct {
    const char* Name;
    const char* Passed;
  } cases[] = {
      {"-overwrite_original", "./-overwrite_original"},
      {"\xE2\x88\x92" "all=", "./\xE2\x88\x92" "all="},  // "−all=", the minus sign
      {"--", "./--"},
      {"-execute", "./-execute"},
      {"-", "./-"},
      {"a-b.jpg", "a-b.jpg"},
      {"/photos/-x.jpg", "/photos/-x.jpg"},
      {"\xE2\x80\x93x.jpg", "\xE2\x80\x93x.jpg"},  // an en dash is no option
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TLaunch dropped = ComposeDroppedFiles("exiftool", "-Artist=X ", QList<QByteArray>{c.Name});
    EXPECT_EQ(dropped.Names, QList<QByteArray>{c.Passed});
    EXPECT_TRUE(dropped.CommandLine.endsWith(u'"' + QString::fromUtf8(c.Passed) + "\" "));
    EXPECT_EQ(ComposeBrowseFolder("exiftool", "", QByteArray(c.Name)).Names, QList<QByteArray>{c.Passed});
    // The check exists for raw bytes and for decoded text, and both must give the same answer for
    // the same name.
    EXPECT_EQ(ReadsAsOption(QByteArray(c.Name)), ReadsAsOption(QString::fromUtf8(c.Name)));
  }
  EXPECT_EQ(AsToolReadsIt(QString::fromUtf8("\xE2\x88\x92" "execute")), "-execute");
}

TEST(PerlCode, FoundWhereExifToolRunsIt) {
  // Options that take code are reported together with their value, matched without regard to case
  // and also with a minus sign in front. Of the -api settings just Filter and FilterW count. In
  // other arguments code is a semicolon inside ${...}, so "$5; thanks" and ${Make#} yield nothing.
  const struct {
    QStringList Arguments;
    QStringList Found;
  } cases[] = {
      {{"-if", "$Make eq 'Canon'", "-Artist=X"}, {"-if $Make eq 'Canon'"}},
      {{"-IF2", "1"}, {"-IF2 1"}},
      {{"\u2212if", "1"}, {"\u2212if 1"}},
      {{"-config", "team.config", "-s"}, {"-config team.config"}},
      {{"-api", "Filter=s/ /_/g"}, {"-api Filter=s/ /_/g"}},
      {{"-api", "filterw=tr/a/b/"}, {"-api filterw=tr/a/b/"}},
      {{"-api", "LargeFileSupport=1"}, {}},
      {{"-p", "${FileName;s/\\.jpg$//}"}, {"${FileName;s/\\.jpg$//}"}},
      {{"-FileName<${DateTimeOriginal;tr/:/-/}.%e"}, {"-FileName<${DateTimeOriginal;tr/:/-/}.%e"}},
      {{"-p", "$FileName ${ImageSize} ${Make#}"}, {}},
      {{"-Comment=pay $5; thanks"}, {}},
      {{"-if"}, {}},  // nothing follows: no condition
  };
  for (const auto& c : cases)
    EXPECT_EQ(PerlCodeArguments(c.Arguments), c.Found) << c.Arguments.join(' ').toStdString();
}

TEST(CommandLine, ParametersSplitSetBySetAndNameTheSetThatFails) {
  const QList<TNamedParameters> sets = {{"Author", "-Artist=\"O'Brien\""}, {"Keep", "-overwrite_original"}};
  TParameters p = SplitParameterSets("line", sets, TSplitStyle::Posix);
  // The line is handed through as given; the arguments come from the sets alone.
  EXPECT_EQ(p.Line, "line");
  EXPECT_EQ(p.Arguments, QStringList({"-Artist=O'Brien", "-overwrite_original"}));
  EXPECT_TRUE(p.ErrorText.isEmpty());
  // A quote opened in one set never reaches into the next.
  p = SplitParameterSets("", {{"Draft", "-Comment=\"draft"}, {"Close", "quote\""}}, TSplitStyle::Posix);
  EXPECT_TRUE(p.Arguments.isEmpty());
  // -Comment= takes nine characters, so the quote is the tenth. Split as one text, the quote in
  // the second set would have closed it and hidden the mistake.
  EXPECT_EQ(p.ErrorText, "set \"Draft\": the double quote at character 10 is never closed");
  const TLaunch launch = ComposeRun("t", p);
  // The error has to reach the launch, since that is what the caller goes on with.
  EXPECT_EQ(launch.ErrorText, p.ErrorText);
}

struct TSplitCase {
  QString line;
  QStringList args;
};

TEST(SplitCommandLine, PosixQuotingWithoutExpansion) {
  // Single quotes keep everything as it is. Inside double quotes a backslash acts just before a
  // quote, a backslash, a dollar sign, a backtick or a line break, so \n stays two characters. A
  // backslash before a line break, CR LF included, removes both. Quoted and bare parts that touch
  // form one argument, and an empty pair of quotes is an argument too.
  const TSplitCase cases[] = {
      {"", {}},
      {"   ", {}},
      {"-a  -b\t-c\r\n-d ", {"-a", "-b", "-c", "-d"}},
      {"-if \"$Make eq 'Canon'\"", {"-if", "$Make eq 'Canon'"}},
      {"'$HOME `x` \\n ~ *'", {"$HOME `x` \\n ~ *"}},
      {"$HOME ~ *.jpg", {"$HOME", "~", "*.jpg"}},
      {"\"a \\\"q\\\" \\\\ \\$ \\` \\n\"", {"a \"q\" \\ $ ` \\n"}},
      {"-tag=\"a b\"c'd e'", {"-tag=a bcd e"}},
      {"\"\" ''", {"", ""}},
      {"-Artist=\"O'Brien\" -overwrite_original", {"-Artist=O'Brien", "-overwrite_original"}},
      {"-Artist=O\\'Brien", {"-Artist=O'Brien"}},
      {"a\\ b \\\"c \\\\d", {"a b", "\"c", "\\d"}},
      {"C:\\\\dir\\\\x ;|&", {"C:\\dir\\x", ";|&"}},
      {"-a\\\n-b -c\\\r\n-d", {"-a-b", "-c-d"}},
      {"\"one\\\ntwo\" 'three\nfour'", {"onetwo", "three\nfour"}},
      {"\"tab\there\"", {"tab\there"}},
      {"-Comment=caf\u00e9 \u65e5\u672c", {"-Comment=caf\u00e9", "\u65e5\u672c"}},
  };
  for (const auto& c : cases) {
    const TSplitResult r = SplitCommandLine(c.line, TSplitStyle::Posix);
    EXPECT_TRUE(r.Ok()) << c.line.toStdString() << ": " << r.ErrorText().toStdString();
    EXPECT_EQ(r.Arguments, c.args) << c.line.toStdString();
  }
}

TEST(SplitCommandLine, WindowsRuntimeRules) {
  // Backslashes are plain unless a double quote follows them, so C:\dir\x stays whole. Inside
  // quotes a doubled quote stands for one, which turns "say ""hi""" into say "hi". A single quote
  // has no meaning here and does not hold 'a b' together.
  const TSplitCase cases[] = {
      {"", {}},
      {"-a  -b\t-c", {"-a", "-b", "-c"}},
      {"C:\\dir\\x \"C:\\My Photos\\\\\" -d", {"C:\\dir\\x", "C:\\My Photos\\", "-d"}},
      {"a\\\\\\\"b", {"a\\\"b"}},     // 3 backslashes + quote: one backslash, literal quote
      {"a\\\\\"b c\"", {"a\\b c"}},    // 2 backslashes + quote: one backslash, quote groups
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"-Artist=O'Brien 'a b'", {"-Artist=O'Brien", "'a", "b'"}},
      {"\"\" x", {"", "x"}},
      {"-if \"$Make eq 'Canon'\"", {"-if", "$Make eq 'Canon'"}},
  };
  for (const auto& c : cases) {
    const TSplitResult r = SplitCommandLine(c.line, TSplitStyle::Windows);
    EXPECT_TRUE(r.Ok()) << c.line.toStdString();
    EXPECT_EQ(r.Arguments, c.args) << c.line.toStdString();
  }
}

TEST(SplitCommandLine, RefusesWhatItCannotSplitAndSaysWhereAndWhy) {
  // The position counts from 0 and names the opening quote, while the sentence counts from 1:
  // position 9 is character 10. In the last row the doubled quote is a literal one, so the quote
  // at 0 is still open at the end. Rows with an empty text leave the sentence unchecked.
  const struct {
    TSplitStyle style;
    QString line;
    TSplitResult::TError error;
    qsizetype position;
    QString text;
  } cases[] = {
      {TSplitStyle::Posix, "-Artist=O'Brien -overwrite_original", TSplitResult::UnbalancedSingleQuote, 9,
       "the single quote at character 10 is never closed"},
      {TSplitStyle::Posix, "-Comment=\"draft -overwrite_original", TSplitResult::UnbalancedDoubleQuote, 9,
       "the double quote at character 10 is never closed"},
      {TSplitStyle::Posix, "-a 'ok' \"x\\\"", TSplitResult::UnbalancedDoubleQuote, 8, {}},
      {TSplitStyle::Posix, "-a \"it's\" 'b", TSplitResult::UnbalancedSingleQuote, 10, {}},
      {TSplitStyle::Posix, "-o out\\", TSplitResult::TrailingEscape, 6,
       "the backslash at character 7 ends the text and escapes nothing"},
      {TSplitStyle::Windows, "-Comment=\"draft -x", TSplitResult::UnbalancedDoubleQuote, 9, {}},
      {TSplitStyle::Windows, "\"a\"\" b", TSplitResult::UnbalancedDoubleQuote, 0, {}},
  };
  for (const auto& c : cases) {
    const TSplitResult r = SplitCommandLine(c.line, c.style);
    EXPECT_EQ(r.Error, c.error) << c.line.toStdString();
    EXPECT_EQ(r.ErrorPosition, c.position) << c.line.toStdString();
    // Arguments finished before the fault are dropped as well, so nobody can run half a line.
    EXPECT_TRUE(r.Arguments.isEmpty()) << c.line.toStdString();
    if (!c.text.isEmpty()) {
      EXPECT_EQ(r.ErrorText(), c.text);
    }
  }
  EXPECT_TRUE(SplitCommandLine("-a").ErrorText().isEmpty());
}

TEST(JoinCommandLine, SplitsBackToTheSameArguments) {
  QStringList awkward = {"",        " ",         "a b",    "'",      "\"",      "\\",       "\\\\\"", "a\\",
                         "a\\\\",  "$HOME",     "`x`",    "*?[]",   "-Artist=O'Brien",    "tab\there",
                         "\"\"",   "x\ny",      "caf\u00e9", "C:\\My Photos\\", "#not a comment", ";|&<>"};
  // And some random ones.
  QRandomGenerator random(13);
  // The fixed seed gives the same strings on every run, so a failure can be repeated. The alphabet
  // is mostly characters that quoting has to deal with, and lengths go from 0 to 7.
  const QString alphabet = QStringLiteral(" \t\"'\\$`ab-=\n");
  for (int i = 0; i < 300; ++i) {
    QString s;
    for (int k = random.bounded(8); k > 0; --k) s += alphabet[random.bounded(alphabet.size())];
    awkward << s;
  }
  for (TSplitStyle style : {TSplitStyle::Posix, TSplitStyle::Windows}) {
    for (const QString& a : awkward) {
      // Windows command lines cannot carry a line break in a way every tool reads alike.
      if (style == TSplitStyle::Windows && a.contains(u'\n')) continue;
      // The second argument shows damage at the end of the first. A final backslash left bare
      // would swallow the blank between them, and an empty argument left unquoted would vanish.
      const TSplitResult r = SplitCommandLine(JoinCommandLine({a, "next"}, style), style);
      EXPECT_TRUE(r.Ok());
      EXPECT_EQ(r.Arguments, QStringList({a, "next"})) << a.toStdString();
    }
  }
  EXPECT_EQ(JoinCommandLine({"-a", "b c"}, TSplitStyle::Posix), "-a 'b c'");
  EXPECT_EQ(JoinCommandLine({"-a", "b c"}, TSplitStyle::Windows), "-a \"b c\"");
}

TEST(FormatArgumentList, OneBracketedArgumentPerLine) {
  // The brackets make blanks and empty arguments visible. CR LF turns into a single sign, so each
  // argument keeps to one line.
  EXPECT_EQ(FormatArgumentList({"-a", " b ", "", "x\r\ny"}), "[-a]\n[ b ]\n[]\n[x\u21B5y]");
  EXPECT_EQ(FormatArgumentList({}), "");
}

}  // namespace
