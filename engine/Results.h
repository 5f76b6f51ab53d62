// What a read run found, as a table: one row per file, a column per tag, values as
// ExifTool printed them; read from its -j or -csv output as it arrives, and sorted
// and filtered without copying a value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvane {

class TResultsTable {
 public:
  struct TCell {
    uint32_t Column;
    uint32_t Size;
    const char* Text;
    std::string_view Value() const { return {Text, Size}; }
  };

  size_t RowCount() const { return FRows.size(); }
  size_t ColumnCount() const { return FColumns.size(); }
  const std::string& ColumnName(size_t column) const { return FColumns[column]; }
  // The column of that name; -1 when no file had it.
  long FindColumn(std::string_view name) const;
  // The file's value of the tag; null when the file has none.
  const TCell* Find(size_t row, size_t column) const;
  std::string_view Value(size_t row, size_t column) const {
    const TCell* cell = Find(row, column);
    return cell ? cell->Value() : std::string_view();
  }
  // Every tag of the file, in the order printed.
  size_t CellCount(size_t row) const { return FRows[row].Count; }
  const TCell& Cell(size_t row, size_t index) const { return FCells[FRows[row].First + index]; }

  // Building, a row at a time.
  size_t Column(std::string_view name);
  void BeginRow();
  void AddCell(size_t column, std::string_view text);
  void EndRow();
  // Bytes held for the values and cells, for the measures.
  size_t BytesHeld() const;

 private:
  const char* Keep(std::string_view text);

  struct TRow {
    size_t First = 0;
    uint32_t Count = 0;
  };
  std::vector<std::string> FColumns;
  std::unordered_map<std::string, size_t> FColumnIndex;
  std::vector<TRow> FRows;
  // Blocks keep every value where it was written, so a cell's pointer stays good
  // and growth never copies the values.
  std::deque<TCell> FCells;
  std::vector<std::unique_ptr<char[]>> FBlocks;
  size_t FBlockUsed = 0, FBlockSize = 0, FBlockBytes = 0;
  bool FInRow = false;
};

enum class TResultsFormat { Json, Csv };

// Reads ExifTool's standard output in pieces cut anywhere and adds each file's row
// as soon as it is whole. At the first thing that is not what the format allows,
// it stops: the rows before stay, and Problem says where.
class TResultsParser {
 public:
  TResultsParser(TResultsTable& table, TResultsFormat format) : FTable(table), FFormat(format) {}
  void Feed(std::string_view bytes);
  // The output has ended; an unfinished record is a problem too.
  void Finish();
  bool Stopped() const { return !FProblem.empty(); }
  // Empty, or e.g. "Parsing stopped at line 12: the output ends inside a file's record."
  const std::string& Problem() const { return FProblem; }

 private:
  void FeedJson();
  void FeedCsv();
  bool ParseObject(std::string_view text, std::string& why);
  void Stop(size_t at, const std::string& why);

  TResultsTable& FTable;
  TResultsFormat FFormat;
  std::string FPending;      // bytes not yet turned into rows
  size_t FScan = 0;          // where the scan of FPending stands
  size_t FConsumedLines = 1; // the line of FPending's first byte
  // The JSON scan: outside any array, inside one between records, inside a record.
  enum { kOutside, kInArray, kInRecord } FState = kOutside;
  int FDepth = 0;
  bool FInString = false, FEscape = false;
  size_t FRecordStart = 0;
  // CSV: the header's columns.
  std::vector<size_t> FCsvColumns;
  bool FCsvHeader = false;
  std::string FProblem;
};

// How a value sorts: numbers by value (ExifTool's "1/200", "24.0 mm" and file sizes
// too), then dates and times in ExifTool's form by the moment, then text without
// regard to letter case; a file without the tag last either way.
struct TSortKey {
  uint8_t Class = 3;  // 0 number, 1 date, 2 text, 3 none
  double Number = 0;
  std::string_view Text;
  // A text's first 16 bytes, folded, for comparisons that need not reach the text.
  uint64_t Head[2] = {0, 0};
};
TSortKey SortKeyOf(const TResultsTable::TCell* cell);
// Whether a sorts before b ascending (ties: neither).
bool SortsBefore(const TSortKey& a, const TSortKey& b);

// Which rows show, in which order: the table's rows that match the filter text (in
// any of the given columns, letter case aside), sorted by one column. Rows added
// to the table later join in place.
class TResultsOrder {
 public:
  explicit TResultsOrder(const TResultsTable& table) : FTable(table) {}
  size_t Count() const { return FRows.size(); }
  size_t Row(size_t position) const { return FRows[position]; }
  const std::vector<uint32_t>& Rows() const { return FRows; }

  // column -1: the order in which the files came.
  void SetSort(long column, bool descending);
  long SortColumn() const { return FSortColumn; }
  bool Descending() const { return FDescending; }
  void SetFilter(std::string text, std::vector<size_t> columns);
  // Takes in the table's rows added since; true when the shown order changed
  // elsewhere than at the end.
  bool TakeNewRows();
  // How many of the rows added since match the filter.
  size_t NewMatches() const;

 private:
  bool Matches(size_t row) const;
  bool Less(uint32_t x, uint32_t y) const;
  void Rebuild();
  void SortRange(std::vector<uint32_t>& rows) const;

  const TResultsTable& FTable;
  std::vector<uint32_t> FRows;
  size_t FSeen = 0;
  long FSortColumn = -1;
  bool FDescending = false;
  std::vector<TSortKey> FKeys;  // per table row, for the sort column
  std::string FFilter;          // lower case
  std::vector<size_t> FFilterColumns;
};

}  // namespace corvane
