// Values typed at run time go into exactly one argument each, whatever they hold.
#include <gtest/gtest.h>

#include "exec/Placeholders.h"
#include "tests/TempDir.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Builds what a run with several parameter sets would pass on: the sets are named S1, S2 and so
// on, and their texts are joined with a blank after each. {"-s", "-G"} gives the line "-s -G ",
// whose last blank also shows in the Line of the result. The sets go along with the line so that
// an error can name the one it comes from.
TParameters Split(const QStringList& texts, const TRunValues& values) {
  QList<TNamedParameters> sets;
  QString line;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    sets.append({QStringLiteral("S%1").arg(i + 1), texts[i]});
    line += texts[i] + u' ';
  }
  return SplitWithValues(line, sets, values, TSplitStyle::Posix);
}

// Blanks and quotes in a value have no effect on the split: "it's" inside a quoted argument does
// not close the quote, and an empty value still makes an argument. A value is not searched for
// placeholders either, so {{B}} inside the value of A stays as typed and no value for B is asked
// for. Defaults follow the same rule: "%Y %m" stays in one argument with the "%%-c.%%e" after it.
TEST(Placeholders, ValuesFillTheirOwnArgumentAndNothingElse) {
  const struct {
    QStringList Texts;
    TRunValues Values;
    QStringList Arguments;
  } cases[] = {
      {{"-s -G"}, {}, {"-s", "-G"}},  // no placeholder: as before
      {{"-Artist={{Artist}}"}, {{"Artist", "Jane Doe"}}, {"-Artist=Jane Doe"}},
      {{"'-Comment={{Text}} and more'"}, {{"Text", "it's"}}, {"-Comment=it's and more"}},
      // Hostile values stay one argument's text: quotes, blanks, line breaks, a dash,
      // shell words, and what looks like another placeholder.
      {{"-Artist={{A}}", "x{{A}}y"},
       {{"A", "a\" -all= 'b'\n-execute $HOME `id` {{B}}"}},
       {"-Artist=a\" -all= 'b'\n-execute $HOME `id` {{B}}", "xa\" -all= 'b'\n-execute $HOME `id` {{B}}y"}},
      {{"{{Flag}}"}, {{"Flag", "-overwrite_original"}}, {"-overwrite_original"}},
      {{"{{Empty}} -s"}, {{"Empty", ""}}, {"", "-s"}},
      {{"-d {{Pattern=%Y %m}}%%-c.%%e"}, {}, {"-d", "%Y %m%%-c.%%e"}},  // a default with a blank
      {{"-Mode={{M:choice(a b|c)=c}}"}, {{"M", "a b"}}, {"-Mode=a b"}},
      {{"-p {{{{x}} {{N=1}}"}, {}, {"-p", "{{x}}", "1"}},  // {{{{ is a literal {{
      {{"-Artist={{A}}", "-Copyright={{A}}"}, {{"A", "Jo"}}, {"-Artist=Jo", "-Copyright=Jo"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Texts.join(" | ").toStdString());
    const TParameters p = Split(c.Texts, c.Values);
    EXPECT_EQ(p.ErrorText, QString());
    EXPECT_EQ(p.Arguments, c.Arguments);
  }
  // The line shows the values used.
  EXPECT_EQ(Split({"-Artist={{Artist}}", "-d {{P=%Y}}"}, {{"Artist", "Jo"}}).Line, "-Artist=Jo -d %Y ");
}

// Positions count from 1 within the set's own text, not within the joined line: "-Artist=" has 8
// characters, so the open placeholder in S2 is at character 9 although "-s " comes before it in
// the line. A default is checked like a typed value, and one name may not be asked for with two
// kinds, even across sets.
TEST(Placeholders, ProblemsNameTheSetAndWhere) {
  const struct {
    QStringList Texts;
    TRunValues Values;
    const char* Error;
  } cases[] = {
      {{"-s", "-Artist={{Artist"}, {}, "set \"S2\": the placeholder at character 9 is never closed"},
      {{"{{Shift:speed}}"}, {}, "set \"S1\": the placeholder at character 1 has the unknown kind \"speed\""},
      {{"{{1x}}"}, {}, "set \"S1\": the placeholder at character 1 is not {{Name}}"},
      {{"{{S:timeshift=soon}}"}, {}, "its default \"soon\" is not a time shift"},
      {{"-Artist={{Artist}}"}, {}, "set \"S1\": no value for {{Artist}}"},
      {{"{{S:timeshift}}"}, {{"S", "+1 hour"}}, "set \"S1\": {{S}}: \"+1 hour\" is not a time shift"},
      {{"{{M:choice(a|b)}}"}, {{"M", "c"}}, "\"c\" is not one of a, b"},
      {{"{{T:file}}"}, {{"T", "/no/such/track.gpx"}}, "there is no file \"/no/such/track.gpx\""},
      {{"{{X}}", "{{X:datetime}}"}, {}, "set \"S2\": {{X}} is asked for as X (text) and as X (datetime)"},
      {{"'-Comment={{C}}"}, {{"C", "x"}}, "set \"S1\": the single quote"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Texts.join(" | ").toStdString());
    const TParameters p = Split(c.Texts, c.Values);
    // An error leaves no arguments at all, so a caller cannot run the tool with half of them.
    EXPECT_TRUE(p.Arguments.isEmpty());
    // The rows give just the telling part of a message, hence contains and not equality.
    EXPECT_TRUE(p.ErrorText.contains(QString::fromUtf8(c.Error))) << p.ErrorText.toStdString();
  }
}

TEST(Placeholders, KindsTakeWhatExifToolTakes) {
  TempDir dir;
  // The File kind wants an existing file and the Folder kind an existing folder, so the test makes
  // a real file; its folder is then refused as a File and accepted as a Folder.
  WriteAll(dir.File("track.gpx"), "<gpx/>");
  TPlaceholder p;
  const struct {
    TPlaceholder::TKind Kind;
    QString Value;
    bool Ok;
  } cases[] = {
      {TPlaceholder::TimeShift, "+1:30", true},
      {TPlaceholder::TimeShift, "-0:0:1 2:00:00", true},
      {TPlaceholder::TimeShift, "1", true},
      {TPlaceholder::TimeShift, "0:0:0 0:0:1.5", true},
      {TPlaceholder::TimeShift, "", false},
      {TPlaceholder::TimeShift, "1h", false},
      {TPlaceholder::DateTime, "2024:05:01 12:00:00", true},
      {TPlaceholder::DateTime, "2024:05:01 12:00:00+02:00", true},
      {TPlaceholder::DateTime, "2024-05-01", false},
      {TPlaceholder::File, QString::fromStdString(dir.File("track.gpx")), true},
      {TPlaceholder::File, QString::fromStdString(dir.Path()), false},
      {TPlaceholder::Folder, QString::fromStdString(dir.Path()), true},
      {TPlaceholder::Text, "", true},
  };
  for (const auto& c : cases) {
    p.Kind = c.Kind;
    // ValueProblem returns an empty text when the value fits. An empty value fits Text but not
    // TimeShift.
    EXPECT_EQ(ValueProblem(p, c.Value).isEmpty(), c.Ok) << p.Describe().toStdString() << " " << c.Value.toStdString();
  }
}

TEST(Placeholders, ScanListsEachNameOnceWithTheSetThatAsksFirst) {
  const TPlaceholderScan scan = ScanPlaceholders(
      {{"Shift", "-globalTimeShift {{Shift:timeshift=+1}}"}, {"Tag", "-Artist={{Artist}} -Credit={{Artist}}"}});
  ASSERT_TRUE(scan.Ok());
  // Three placeholders are written but two are listed, as {{Artist}} stands twice in the set Tag.
  ASSERT_EQ(scan.Placeholders.size(), 2);
  EXPECT_EQ(scan.Placeholders[0].Describe(), "Shift (timeshift)");
  EXPECT_EQ(scan.Placeholders[0].Default, "+1");
  EXPECT_EQ(scan.Placeholders[1].Describe(), "Artist (text)");
  EXPECT_EQ(scan.Placeholders[1].SetName, "Tag");
  // Remembered values win over defaults, unless they no longer fit.
  const TRunValues start = StartingValues(scan.Placeholders, {{"Shift", "soon"}, {"Artist", "Jo"}});
  // "soon" is not a time shift, so Shift falls back to its default "+1"; Artist has no default and
  // takes the remembered "Jo".
  EXPECT_EQ(start, (TRunValues{{"Shift", "+1"}, {"Artist", "Jo"}}));
}

}  // namespace
