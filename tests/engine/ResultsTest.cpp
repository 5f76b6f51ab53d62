/*
 * Checks the path from tool output to displayed rows: TResultsParser takes JSON or CSV text in
 * pieces and writes records into a TResultsTable, and TResultsOrder sorts and filters the rows of
 * that table without changing it. Parse feeds a text in pieces of a chosen size and then calls
 * Finish, which lets the parser report output that was cut short. Rows turns the table into
 * strings to compare, and Shown reads one column in display order. Parser and order both work on a
 * table they are given, so rows parsed later reach an existing order through TakeNewRows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Results.h"

using namespace corvane;

namespace {

// Every row as "Tag=value|Tag=value", in the order printed.
std::vector<std::string> Rows(const TResultsTable& t) {
  std::vector<std::string> rows;
  for (size_t r = 0; r < t.RowCount(); ++r) {
    std::string row;
    // A row holds cells just for the tags it has, so an absent tag leaves no entry in the text.
    for (size_t k = 0; k < t.CellCount(r); ++k) {
      const auto& cell = t.Cell(r, k);
      row += (k ? "|" : "") + t.ColumnName(cell.Column) + "=" + std::string(cell.Value());
    }
    rows.push_back(row);
  }
  return rows;
}

TResultsTable Parse(const std::string& text, TResultsFormat format, std::string* problem = nullptr,
                    size_t piece = std::string::npos) {
  TResultsTable table;
  TResultsParser parser(table, format);
  // With the default piece, npos, substr takes the whole text and adding npos to 0 gives a value
  // no smaller than the size, so the loop runs once.
  for (size_t at = 0; at < text.size(); at += piece) parser.Feed(std::string_view(text).substr(at, piece));
  parser.Finish();
  if (problem) *problem = parser.Problem();
  return table;
}

// The two records bring together what is hard to cut: a list, escaped quotes, a surrogate pair,
// brackets inside a string and a nested object.
const std::string kTwoFiles =
    "[{\n  \"SourceFile\": \"a.jpg\",\n  \"IFD0:Make\": \"Canon\",\n  \"ExifIFD:ISO\": 100,\n"
    "  \"IPTC:Keywords\": [\"sun\",\"sea\"],\n  \"Caption\": \"say \\\"hi\\\"\\n\\u00e9\\ud83d\\ude00 {]\"\n},\n"
    "{\n  \"SourceFile\": \"b.jpg\",\n  \"IFD0:Make\": \"Nikon\",\n  \"XMP:Struct\": {\"A\": 1, \"B\": [\"x\", 2]}\n}]\n";

TEST(ResultsParser, JsonInAnyPiecesGivesTheSameRows) {
  // Lists are joined with ", ", while a nested object stays JSON text with its spacing removed.
  const std::vector<std::string> expected = {
      "SourceFile=a.jpg|IFD0:Make=Canon|ExifIFD:ISO=100|IPTC:Keywords=sun, sea|Caption=say \"hi\"\n\xC3\xA9"
      "\xF0\x9F\x98\x80 {]",
      "SourceFile=b.jpg|IFD0:Make=Nikon|XMP:Struct={\"A\":1,\"B\":[\"x\",2]}"};
  // Pieces of one byte split every escape and number, so the parser's state has to survive from
  // one Feed to the next.
  for (const size_t piece : {size_t(1), size_t(2), size_t(7), std::string::npos}) {
    std::string problem;
    const TResultsTable t = Parse(kTwoFiles, TResultsFormat::Json, &problem, piece);
    EXPECT_EQ(Rows(t), expected) << "pieces of " << piece;
    EXPECT_EQ(problem, "");
  }
}

TEST(ResultsParser, RowsAppearAsSoonAsTheirRecordEnds) {
  TResultsTable t;
  TResultsParser parser(t, TResultsFormat::Json);
  const size_t second = kTwoFiles.find("{\n  \"SourceFile\": \"b.jpg\"");
  // The second record is preceded by a comma and a line break, so stopping two bytes short ends
  // the piece right on the first record's closing brace. The row must be there without waiting for
  // the comma.
  parser.Feed(std::string_view(kTwoFiles).substr(0, second - 2));
  EXPECT_EQ(t.RowCount(), 1u);
  parser.Feed(std::string_view(kTwoFiles).substr(second - 2));
  EXPECT_EQ(t.RowCount(), 2u);
}

TEST(ResultsParser, BadOrCutOutputKeepsTheRowsBeforeAndSaysWhere) {
  const std::string first = "[{\n  \"SourceFile\": \"a.jpg\",\n  \"ISO\": 100\n},\n";
  struct Case {
    std::string Text, Problem;
  } cases[] = {
      {first + "{\n  \"SourceFile\": \"b.jpg\",\n  \"IS",
       "Parsing stopped at line 5: the output ends inside a file's record."},
      {first, "Parsing stopped at line 5: the output ends before the list of files is closed."},
      {first + "Warning: something odd - b.jpg\n{\"SourceFile\": \"c.jpg\"}]",
       "Parsing stopped at line 5: a file's record was expected."},
      {first + "{\n  \"SourceFile\": \"b.jpg\",\n  \"ISO\": 1OO\n}]",
       "Parsing stopped at line 5: a value is not valid JSON (tag \"ISO\")."},
      {first + "{\"SourceFile\" \"b.jpg\"}]", "Parsing stopped at line 5: a colon was expected after \"SourceFile\"."},
      {"    1 image files read\n", "Parsing stopped at line 1: the output is not a JSON list of files."},
  };
  for (const Case& c : cases) {
    std::string problem;
    const TResultsTable t = Parse(c.Text, TResultsFormat::Json, &problem, 3);
    EXPECT_EQ(problem, c.Problem) << c.Text;
    // The last text never opens a list and gives no row. The others keep the first record, and
    // parsing doesn't resume, so c.jpg after the warning is not read.
    EXPECT_EQ(t.RowCount(), c.Text == cases[5].Text ? 0u : 1u) << c.Text;
  }
}

TEST(ResultsParser, BinaryValuesShowTheirSize) {
  const std::string text =
      "[{\"SourceFile\": \"a.jpg\", \"ThumbnailImage\": \"base64:/9j/4AAQ\", \"Icc\": \"base64:AAE=\","
      " \"Preview\": \"(Binary data 475 bytes, use -b option to extract)\", \"List\": [\"base64:AAAA\"]}]";
  const TResultsTable t = Parse(text, TResultsFormat::Json);
  ASSERT_EQ(t.RowCount(), 1u);
  // Four base64 characters stand for three bytes, less one for each "=": eight characters give 6
  // bytes, and "AAE=" gives 2.
  EXPECT_EQ(t.Value(0, t.FindColumn("ThumbnailImage")), "(Binary data 6 bytes)");
  EXPECT_EQ(t.Value(0, t.FindColumn("Icc")), "(Binary data 2 bytes)");
  // A value that already describes binary data is passed through as it is.
  EXPECT_EQ(t.Value(0, t.FindColumn("Preview")), "(Binary data 475 bytes, use -b option to extract)");
  EXPECT_EQ(t.Value(0, t.FindColumn("List")), "(Binary data 3 bytes)");
}

TEST(ResultsParser, SeveralListsAndRepeatedTags) {
  // One list per -execute; -a without groups can print a tag twice.
  const TResultsTable t =
      Parse("[{\"SourceFile\":\"a\",\"Make\":\"X\",\"Make\":\"Y\"}]\n[{\"SourceFile\":\"b\"}]\n", TResultsFormat::Json);
  // The second Make gets a column of its own, "Make (2)", so neither value is lost, and the second
  // list adds its rows to the same table.
  EXPECT_EQ(Rows(t), (std::vector<std::string>{"SourceFile=a|Make=X|Make (2)=Y", "SourceFile=b"}));
}

TEST(ResultsParser, Csv) {
  const std::string text =
      "SourceFile,IFD0:Make,ExifIFD:ISO,IPTC:Keywords\r\na.jpg,Canon,100,\"a, \"\"b\"\"\"\r\n"
      "b.jpg,Nikon,,\"two\nlines\"\r\nc.jpg,,,base64:AAAA\r\n";
  for (const size_t piece : {size_t(1), size_t(5), std::string::npos}) {
    std::string problem;
    const TResultsTable t = Parse(text, TResultsFormat::Csv, &problem, piece);
    // The quoted field keeps its comma, and its doubled quotes become single ones. Nikon's empty
    // ISO field makes no cell, and a line break inside quotes doesn't end the row.
    EXPECT_EQ(Rows(t), (std::vector<std::string>{"SourceFile=a.jpg|IFD0:Make=Canon|ExifIFD:ISO=100|IPTC:Keywords=a, \"b\"",
                                                 "SourceFile=b.jpg|IFD0:Make=Nikon|IPTC:Keywords=two\nlines",
                                                 "SourceFile=c.jpg|IPTC:Keywords=(Binary data 3 bytes)"}));
    EXPECT_EQ(problem, "");
  }
  std::string problem;
  // A line with three fields under two names is dropped whole, not stored in part.
  EXPECT_EQ(Parse("A,B\nx,y,z\n", TResultsFormat::Csv, &problem).RowCount(), 0u);
  EXPECT_EQ(problem, "Parsing stopped at line 2: a line has more fields than the header names.");
  // The unfinished row is dropped too, although its first field was complete.
  EXPECT_EQ(Parse("A,B\nx,\"y", TResultsFormat::Csv, &problem).RowCount(), 0u);
  EXPECT_EQ(problem, "Parsing stopped at line 2: the output ends inside a quoted field.");
}

std::vector<std::string> Shown(const TResultsTable& t, const TResultsOrder& order, const char* column) {
  std::vector<std::string> values;
  for (size_t k = 0; k < order.Count(); ++k) values.emplace_back(t.Value(order.Row(k), t.FindColumn(column)));
  return values;
}

// An empty value leaves the tag out of that file's record. The others go in unescaped, so they
// must not contain quotes or backslashes.
std::string JsonOf(const char* column, const std::vector<std::string>& values) {
  std::string text = "[";
  for (size_t k = 0; k < values.size(); ++k)
    text += std::string(k ? "," : "") + "{\"SourceFile\":\"f" + std::to_string(k) + "\"" +
            (values[k].empty() ? "" : std::string(",\"") + column + "\":\"" + values[k] + "\"") + "}";
  return text + "]";
}

TEST(ResultsOrder, SortsNumbersDatesAndTextAsTheyRead) {
  // Values compare by what they mean: 1/200 is 0.005 and comes before 1/30, and 900 kB before 2
  // MB. 10:00 at +02:00 is 08:00 UTC and comes before 10:00 with no zone. Numbers come before
  // text, and "B" before "b" although "b" arrived first.
  struct Case {
    std::vector<std::string> Values, Ascending;
  } cases[] = {
      {{"10", "9", "-1.5", "", "1e2"}, {"-1.5", "9", "10", "1e2", ""}},
      {{"1/200", "1/30", "0.5", "2"}, {"1/200", "1/30", "0.5", "2"}},
      {{"24.0 mm", "105.0 mm", "7.5 mm"}, {"7.5 mm", "24.0 mm", "105.0 mm"}},
      {{"2 MB", "900 kB", "575 bytes"}, {"575 bytes", "900 kB", "2 MB"}},
      {{"2024:01:02 10:00:00", "2023:12:31 23:59:59", "2024:01:02 10:00:00+02:00", "0000:00:00 00:00:00",
        "2024:01:01"},
       {"0000:00:00 00:00:00", "2023:12:31 23:59:59", "2024:01:01", "2024:01:02 10:00:00+02:00",
        "2024:01:02 10:00:00"}},
      {{"b", "B", "a", "10", "Ä"}, {"10", "a", "B", "b", "Ä"}},
  };
  for (const Case& c : cases) {
    const TResultsTable t = Parse(JsonOf("Tag", c.Values), TResultsFormat::Json);
    TResultsOrder order(t);
    order.SetSort(t.FindColumn("Tag"), false);
    EXPECT_EQ(Shown(t, order, "Tag"), c.Ascending);
    order.SetSort(t.FindColumn("Tag"), true);
    // Descending is the exact reverse except for the missing value: reversing the first case puts
    // "" in front, and it is then moved back to the end.
    std::vector<std::string> descending(c.Ascending.rbegin(), c.Ascending.rend());
    // A file without the tag stays last either way.
    if (descending.front().empty()) descending.erase(descending.begin()), descending.push_back("");
    EXPECT_EQ(Shown(t, order, "Tag"), descending);
  }
}

TEST(ResultsOrder, FilterAndRowsThatArriveLaterJoinInPlace) {
  TResultsTable t;
  TResultsParser parser(t, TResultsFormat::Json);
  // The list is left open on purpose, so the order is built while more rows are still to come.
  parser.Feed("[{\"SourceFile\":\"a\",\"ISO\":400,\"Make\":\"Canon\"},{\"SourceFile\":\"b\",\"ISO\":100,\"Make\":\"Nikon\"}");
  TResultsOrder order(t);
  order.SetSort(t.FindColumn("ISO"), false);
  EXPECT_EQ(Shown(t, order, "SourceFile"), (std::vector<std::string>{"b", "a"}));
  parser.Feed(",{\"SourceFile\":\"c\",\"ISO\":200,\"Make\":\"canon\"},{\"SourceFile\":\"d\",\"ISO\":50,\"Make\":\"Sony\"}]");
  // The new rows are placed by the current sort: ISO 50 goes first and 200 between 100 and 400,
  // giving d, b, c, a.
  EXPECT_TRUE(order.TakeNewRows());
  EXPECT_EQ(Shown(t, order, "SourceFile"), (std::vector<std::string>{"d", "b", "c", "a"}));

  // The filter ignores case and looks just in the columns listed. The sort still holds, so c with
  // 200 precedes a with 400.
  order.SetFilter("CANON", {static_cast<size_t>(t.FindColumn("Make"))});
  EXPECT_EQ(Shown(t, order, "SourceFile"), (std::vector<std::string>{"c", "a"}));
  // The same text matches no SourceFile, so no row is left, even though Make still contains it.
  order.SetFilter("CANON", {static_cast<size_t>(t.FindColumn("SourceFile"))});
  EXPECT_EQ(order.Count(), 0u);
  order.SetFilter("", {});
  // Column -1 means no sorting, which brings back the order of arrival.
  order.SetSort(-1, false);
  EXPECT_EQ(Shown(t, order, "SourceFile"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // Nothing has been parsed since the last call, so there are no rows to take.
  EXPECT_FALSE(order.TakeNewRows());
}

}  // namespace
