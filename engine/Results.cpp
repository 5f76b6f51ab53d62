/*
 * Turns JSON or CSV output that arrives in chunks into a table, and keeps a filtered, sorted list
 * of its row numbers. The parser appends each chunk to a pending buffer, writes every complete
 * record as one row and leaves the unfinished tail for the next Feed; Finish must follow the last
 * chunk, to take a last CSV line or report a cut-off output. Cells point into text blocks that
 * stay where they are while the table grows. The order refers to rows by index: TakeNewRows merges
 * in what was added, while a new sort or filter starts again from row 0.
 */
#include "engine/Results.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace corvane {

// ---- the table -------------------------------------------------------------------

long TResultsTable::FindColumn(std::string_view name) const {
  // Only looks the name up; unlike Column, it does not add an unknown one.
  const auto it = FColumnIndex.find(std::string(name));
  return it == FColumnIndex.end() ? -1 : static_cast<long>(it->second);
}

const TResultsTable::TCell* TResultsTable::Find(size_t row, size_t column) const {
  // A row's cells lie side by side from First, so a scan of Count cells is enough. Null means the
  // row has no cell in that column, which differs from a cell with empty text.
  const TRow& r = FRows[row];
  for (uint32_t i = 0; i < r.Count; ++i) {
    const TCell& cell = FCells[r.First + i];
    if (cell.Column == column) return &cell;
  }
  return nullptr;
}

size_t TResultsTable::Column(std::string_view name) {
  // The size before the append is the new column's index: with three columns, a new name gets 3.
  // The map and FColumns must grow together for this to hold.
  const auto [it, added] = FColumnIndex.try_emplace(std::string(name), FColumns.size());
  if (added) FColumns.emplace_back(name);
  return it->second;
}

void TResultsTable::BeginRow() {
  // The row starts at the current end of FCells, so all its cells must be added before the next
  // BeginRow.
  FRows.push_back({FCells.size(), 0});
  FInRow = true;
}

void TResultsTable::AddCell(size_t column, std::string_view text) {
  // Needs a BeginRow first, since the cell goes to the last row. A second value for column X in
  // the same row goes to a column named "X (2)", created on first use.
  TRow& row = FRows.back();
  // A tag printed twice for one file (-a without groups) keeps both values.
  for (int copy = 2; Find(FRows.size() - 1, column); ++copy)
    column = Column(FColumns[column] + " (" + std::to_string(copy) + ")");
  FCells.push_back({static_cast<uint32_t>(column), static_cast<uint32_t>(text.size()), Keep(text)});
  ++row.Count;
}

void TResultsTable::EndRow() { FInRow = false; }

const char* TResultsTable::Keep(std::string_view text) {
  if (text.empty()) return "";
  constexpr size_t kBlock = 1 << 20;
  // A text is never split: if it does not fit, the rest of the block stays unused and a new block
  // starts. With 1,000,000 bytes of a 1,048,576-byte block used, a text of 50,000 bytes opens the
  // next one. A text larger than kBlock gets a block of exactly its size.
  if (text.size() > FBlockSize - FBlockUsed) {
    const size_t size = std::max(kBlock, text.size());
    FBlocks.push_back(std::make_unique<char[]>(size));
    FBlockSize = size;
    FBlockUsed = 0;
    FBlockBytes += size;
  }
  char* at = FBlocks.back().get() + FBlockUsed;
  // No terminating zero is written, so the pointer is only usable together with the size kept in
  // the cell.
  std::memcpy(at, text.data(), text.size());
  FBlockUsed += text.size();
  return at;
}

size_t TResultsTable::BytesHeld() const {
  // Blocks count in full, with their unused ends. Column names and their index are not included.
  return FBlockBytes + FCells.size() * sizeof(TCell) + FRows.capacity() * sizeof(TRow);
}

// ---- reading JSON ----------------------------------------------------------------

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void AppendUtf8(std::string& out, uint32_t code) {
  // The caller must have replaced surrogates already; none are tested here. As an example, 0xE9
  // takes two bytes: 0xC0 | 3 gives C3, and 0x80 | 0x29 gives A9.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// What -b puts in JSON for binary data; the table shows its size, not the bytes.
bool BinaryText(std::string& value) {
  constexpr std::string_view kPrefix = "base64:";
  if (value.compare(0, kPrefix.size(), kPrefix) != 0) return false;
  size_t chars = value.size() - kPrefix.size();
  size_t padding = 0;
  while (padding < 2 && chars > padding && value[value.size() - 1 - padding] == '=') ++padding;
  // Four characters stand for three bytes, less one for each padding sign: 8 characters ending in
  // "==" give 6 - 2 = 4 bytes. Padding counts only when the length is a multiple of four.
  const size_t bytes = chars / 4 * 3 - (chars % 4 == 0 ? padding : 0);
  value = "(Binary data " + std::to_string(bytes) + " bytes)";
  return true;
}

// One record's text, read strictly.
struct TJsonReader {
  // S is only a view, so the text must outlive the reader. P is the next byte to read, and after a
  // failure it stays where reading stopped.
  std::string_view S;
  size_t P = 0;
  std::string Why;

  void Ws() {
    while (P < S.size() && IsSpace(S[P])) ++P;
  }
  bool Fail(const char* why) {
    // The first reason wins. A failure passes up through callers that call Fail again with broader
    // words, and the innermost one says the most.
    if (Why.empty()) Why = why;
    return false;
  }
  bool Expect(char c) {
    // Blanks are skipped even when c is not found, but no reason is recorded, so callers can use
    // this to probe for an optional comma or closing bracket.
    Ws();
    if (P < S.size() && S[P] == c) return ++P, true;
    return false;
  }
  bool Hex4(uint32_t& code) {
    if (P + 4 > S.size()) return Fail("an escape in a text is cut short");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = S[P++];
      code <<= 4;
      if (c >= '0' && c <= '9') code |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') code |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') code |= static_cast<uint32_t>(c - 'A' + 10);
      else return Fail("an escape in a text is not hexadecimal");
    }
    return true;
  }
  bool String(std::string& out) {
    out.clear();
    if (!Expect('"')) return Fail("a text was expected");
    for (;;) {
      // Plain text is copied in whole runs up to the next quote or backslash, after a check of the
      // run for raw control characters.
      const size_t run = S.find_first_of("\"\\", P);
      if (run == std::string_view::npos) return Fail("a text is never closed");
      for (size_t i = P; i < run; ++i)
        if (static_cast<unsigned char>(S[i]) < 0x20) return Fail("a text holds a control character");
      out.append(S.substr(P, run - P));
      P = run + 1;
      if (S[run] == '"') return true;
      if (P >= S.size()) return Fail("a text is never closed");
      const char e = S[P++];
      switch (e) {
        case '"': case '\\': case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t code;
          if (!Hex4(code)) return false;
          // Characters above U+FFFF come as two escapes. D83D followed by DE00 gives 0x10000 +
          // (0x3D << 10) + 0x200 = 0x1F600. If the second is not a low surrogate, the first
          // becomes U+FFFD and the second is handled as a character of its own.
          if (code >= 0xD800 && code < 0xDC00 && P + 6 <= S.size() && S[P] == '\\' && S[P + 1] == 'u') {
            P += 2;
            uint32_t low;
            if (!Hex4(low)) return false;
            if (low >= 0xDC00 && low < 0xE000) code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            else AppendUtf8(out, 0xFFFD), code = low;
          }
          // A surrogate left without its partner has no UTF-8 form, so it is replaced too.
          if (code >= 0xD800 && code < 0xE000) code = 0xFFFD;
          AppendUtf8(out, code);
          break;
        }
        default: return Fail("a text holds an unknown escape");
      }
    }
  }
  // A number or true, false, null, as written.
  bool Word(std::string& out) {
    const size_t start = P;
    while (P < S.size() && (std::isalnum(static_cast<unsigned char>(S[P])) || S[P] == '-' || S[P] == '+' ||
                            S[P] == '.'))
      ++P;
    const std::string_view word = S.substr(start, P - start);
    if (word == "true" || word == "false" || word == "null") return out.assign(word), true;
    double number;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), number);
    // from_chars also accepts words such as nan, hence the test of the first character. It must
    // also use up the whole word, so 12abc fails. Only the check uses the number; the text is kept
    // as written, so 1.50 stays 1.50.
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() ||
        !(std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-'))
      return Fail("a value is not valid JSON");
    out.assign(word);
    return true;
  }
  // Skips any value, checking it, for the nested ones that show as their JSON.
  bool Skip(int depth = 0) {
    // Each level is a recursive call, so the limit also bounds the stack that deeply nested input
    // can take.
    if (depth > 64) return Fail("values are nested too deeply");
    Ws();
    if (P >= S.size()) return Fail("a value is missing");
    std::string scratch;
    const char c = S[P];
    if (c == '"') return String(scratch);
    if (c == '[' || c == '{') {
      const char close = c == '[' ? ']' : '}';
      ++P;
      // The empty case is tested first because the loop demands a value on every pass. That is
      // also why a comma before the closing bracket fails.
      if (Expect(close)) return true;
      do {
        if (c == '{' && (!String(scratch) || !Expect(':'))) return Fail("a record's name was expected");
        if (!Skip(depth + 1)) return false;
      } while (Expect(','));
      return Expect(close) || Fail("a list or record is not closed properly");
    }
    return Word(scratch);
  }
  // The slice as compact JSON: blanks outside texts dropped.
  static void Compact(std::string_view raw, std::string& out) {
    // Expects a slice that Skip has accepted, so its quotes are balanced. The escape flag keeps \"
    // from ending a text. {"a": "x y"} becomes {"a":"x y"}: the blank inside the text stays.
    bool inString = false, escape = false;
    for (const char c : raw) {
      if (inString) {
        if (escape) escape = false;
        else if (c == '\\') escape = true;
        else if (c == '"') inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (IsSpace(c)) {
        continue;
      }
      out += c;
    }
  }
  // A tag's value as the table shows it: texts as they read, a list's items joined
  // as ExifTool joins them in its other outputs, a structure as compact JSON.
  bool Value(std::string& out) {
    Ws();
    if (P >= S.size()) return Fail("a value is missing");
    const char c = S[P];
    if (c == '"') {
      if (!String(out)) return false;
      // The result can be ignored: the value is either rewritten or left as it was.
      BinaryText(out);
      return true;
    }
    if (c == '{') {
      const size_t start = P;
      if (!Skip()) return false;
      out.clear();
      Compact(S.substr(start, P - start), out);
      return true;
    }
    if (c == '[') {
      ++P;
      // ["a", 1, {"b": 2}] becomes: a, 1, {"b":2}. An empty list gives an empty text, not a
      // failure. Nested values start at depth 1 because this list is already one level.
      out.clear();
      if (Expect(']')) return true;
      std::string item;
      bool first = true;
      do {
        Ws();
        if (P < S.size() && (S[P] == '[' || S[P] == '{')) {
          const size_t start = P;
          if (!Skip(1)) return false;
          item.clear();
          Compact(S.substr(start, P - start), item);
        } else if (P < S.size() && S[P] == '"') {
          if (!String(item)) return false;
          BinaryText(item);
        } else if (!Word(item)) {
          return false;
        }
        if (!first) out += ", ";
        out += item;
        first = false;
      } while (Expect(','));
      return Expect(']') || Fail("a list is not closed properly");
    }
    return Word(out);
  }
};

}  // namespace

void TResultsParser::Feed(std::string_view bytes) {
  if (Stopped()) return;
  // A chunk may end anywhere, even inside an escape or a UTF-8 character, because only complete
  // records are parsed.
  FPending.append(bytes);
  if (FFormat == TResultsFormat::Json)
    FeedJson();
  else
    FeedCsv();
}

void TResultsParser::Stop(size_t at, const std::string& why) {
  // at is an offset into FPending, so the lines must be counted before the buffer is dropped. Rows
  // finished earlier stay in the table. Callers must return at once, since their pointers into the
  // buffer are no longer valid.
  const size_t line =
      FConsumedLines + static_cast<size_t>(std::count(FPending.begin(), FPending.begin() + std::min(at, FPending.size()), '\n'));
  FProblem = "Parsing stopped at line " + std::to_string(line) + ": " + why + ".";
  FPending.clear();
  FPending.shrink_to_fit();
}

bool TResultsParser::ParseObject(std::string_view text, std::string& why) {
  TJsonReader r;
  r.S = text;
  // Cells are collected first and reach the table only when the whole record has been read, so a
  // broken record leaves neither half a row nor new columns.
  std::vector<std::pair<std::string, std::string>> cells;
  std::string key, value;
  r.P = 1;  // past the opening brace
  if (!r.Expect('}')) {
    do {
      if (!r.String(key)) return why = "a tag name was expected", false;
      if (!r.Expect(':')) return why = "a colon was expected after \"" + key + "\"", false;
      if (!r.Value(value)) return why = r.Why + " (tag \"" + key + "\")", false;
      // key and value can be reused after the move, since String and Value clear or overwrite
      // their output before adding to it.
      cells.emplace_back(std::move(key), std::move(value));
    } while (r.Expect(','));
    if (!r.Expect('}')) return why = "a comma or the record's end was expected", false;
  }
  FTable.BeginRow();
  for (const auto& [name, text] : cells) FTable.AddCell(FTable.Column(name), text);
  FTable.EndRow();
  return true;
}

void TResultsParser::FeedJson() {
  const size_t n = FPending.size();
  // Scanning resumes where the last call ended, with state, depth and string flags kept in
  // members, so the start of a long record is not scanned again for each chunk. This loop only
  // finds where records end; ParseObject does the strict reading.
  size_t i = FScan;
  const char* s = FPending.data();
  while (i < n) {
    const char c = s[i];
    if (FState == kInRecord) {
      if (FInString) {
        // Most of a record is text: jump to the next quote or backslash.
        if (FEscape) {
          // The character after a backslash may come only with the next chunk, so skipping it is a
          // remembered state and not a jump of two.
          FEscape = false;
          ++i;
          continue;
        }
        const void* hit = nullptr;
        const char* q = static_cast<const char*>(std::memchr(s + i, '"', n - i));
        // The search for a backslash stops at the quote already found, so a hit here comes first
        // and takes precedence. In ab\"c" the backslash at 2 wins over the quote at 3, which is
        // then skipped as escaped, and the text ends at 5.
        const char* b = static_cast<const char*>(std::memchr(s + i, '\\', (q ? q : s + n) - (s + i)));
        hit = b ? b : q;
        if (!hit) {
          i = n;
          break;
        }
        i = static_cast<size_t>(static_cast<const char*>(hit) - s);
        if (s[i] == '\\') FEscape = true;
        else FInString = false;
        ++i;
        continue;
      }
      if (c == '"') {
        FInString = true;
      } else if (c == '{' || c == '[') {
        // Both kinds of bracket share one counter and are not matched by kind; a record closed by
        // the wrong one is refused in ParseObject.
        ++FDepth;
      } else if ((c == '}' || c == ']') && --FDepth == 0) {
        std::string why;
        if (!ParseObject(std::string_view(s + FRecordStart, i + 1 - FRecordStart), why)) return Stop(FRecordStart, why);
        FState = kInArray;
      }
      ++i;
      continue;
    }
    if (IsSpace(c) || (FState == kInArray && c == ',')) {
      ++i;
    } else if (FState == kOutside && c == '[') {
      FState = kInArray;
      ++i;
    } else if (FState == kInArray && c == ']') {
      // Back outside, another list may follow in the same output.
      FState = kOutside;
      ++i;
    } else if (FState == kInArray && c == '{') {
      FState = kInRecord;
      FRecordStart = i;
      FDepth = 1;
      FInString = FEscape = false;
      ++i;
    } else {
      return Stop(i, FState == kOutside ? "the output is not a JSON list of files" : "a file's record was expected");
    }
  }
  // Keep only the unfinished record.
  const size_t keep = FState == kInRecord ? FRecordStart : i;
  FConsumedLines += static_cast<size_t>(std::count(FPending.begin(), FPending.begin() + keep, '\n'));
  FPending.erase(0, keep);
  FRecordStart = 0;
  FScan = i - keep;
}

// ---- reading CSV -----------------------------------------------------------------

void TResultsParser::FeedCsv() {
  const size_t n = FPending.size();
  size_t recordStart = 0;
  std::vector<std::string> fields;
  std::string field;
  for (size_t i = FScan; i < n; ++i) {
    const char c = FPending[i];
    // A doubled quote flips the flag twice and so changes nothing in the end. A line break while
    // the flag is set belongs to the field, not to the end of the record.
    if (c == '"') FInString = !FInString;
    if (c != '\n' || FInString) continue;
    // A whole record: split it into fields.
    std::string_view record(FPending.data() + recordStart, i - recordStart);
    if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
    fields.clear();
    field.clear();
    bool quoted = false;
    for (size_t k = 0; k < record.size(); ++k) {
      const char d = record[k];
      if (quoted) {
        // Two quotes inside a quoted field stand for one: "a""b" reads as a"b. The extra ++k
        // passes the second.
        if (d == '"' && k + 1 < record.size() && record[k + 1] == '"') field += '"', ++k;
        else if (d == '"') quoted = false;
        else field += d;
      } else if (d == '"') {
        quoted = true;
      } else if (d == ',') {
        fields.push_back(std::move(field));
        field.clear();
      } else {
        field += d;
      }
    }
    // The last field has no comma after it, so it is added here. An empty record therefore gives
    // one empty field, which is how blank lines are recognised below.
    fields.push_back(std::move(field));
    if (!FCsvHeader) {
      // Two header fields with the same name get the same column index; AddCell then separates
      // their values within a row.
      for (const std::string& name : fields) FCsvColumns.push_back(FTable.Column(name));
      FCsvHeader = true;
    } else if (fields.size() > FCsvColumns.size()) {
      return Stop(recordStart, "a line has more fields than the header names");
    } else if (!(fields.size() == 1 && fields[0].empty())) {
      // A line may have fewer fields than the header; the remaining columns then have no cell in
      // this row.
      FTable.BeginRow();
      for (size_t k = 0; k < fields.size(); ++k) {
        // ExifTool leaves a field empty where the file has no such tag.
        if (fields[k].empty()) continue;
        BinaryText(fields[k]);
        FTable.AddCell(FCsvColumns[k], fields[k]);
      }
      FTable.EndRow();
    }
    recordStart = i + 1;
  }
  FConsumedLines += static_cast<size_t>(std::count(FPending.begin(), FPending.begin() + recordStart, '\n'));
  FPending.erase(0, recordStart);
  // The tail has been scanned in full, and FInString keeps its quote state, so the next call
  // starts at the first new byte.
  FScan = FPending.size();
}

void TResultsParser::Finish() {
  if (Stopped()) return;
  if (FFormat == TResultsFormat::Csv) {
    // Must come before the added line break, which inside quotes would only be taken as text.
    if (FInString) return Stop(0, "the output ends inside a quoted field");
    // A last line without a line break is completed by feeding one.
    if (!FPending.empty()) Feed("\n");
    return;
  }
  // FeedJson leaves the unfinished record at the front of FPending, so offset 0 names the line on
  // which it began. An output that never opened a list ends without a problem.
  if (FState == kInRecord) return Stop(0, "the output ends inside a file's record");
  if (FState == kInArray) return Stop(FPending.size(), "the output ends before the list of files is closed");
}

// ---- sorting ---------------------------------------------------------------------

namespace {

std::string_view Trim(std::string_view v) {
  while (!v.empty() && IsSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsSpace(v.back())) v.remove_suffix(1);
  return v;
}

// A plain decimal number, the whole of text.
bool Decimal(std::string_view text, double& value) {
  if (text.empty()) return false;
  const char c = text[0];
  if (!(std::isdigit(static_cast<unsigned char>(c)) || ((c == '-' || c == '+' || c == '.') && text.size() > 1)))
    return false;
  // from_chars does not take a leading plus sign.
  if (c == '+') text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the text, so "12 mm" fails here and is left to NumberOf. The finite test
  // drops "-inf", which passes the test of the first character.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool NumberOf(std::string_view text, double& value) {
  text = Trim(text);
  if (Decimal(text, value)) return true;
  // A fraction, as ExifTool prints exposure times.
  if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
    // "1/250" gives 0.004. A zero below the slash makes it no number, and a text with a slash is
    // not tried as a number with a unit.
    double over;
    if (Decimal(text.substr(0, slash), value) && Decimal(text.substr(slash + 1), over) && over != 0)
      return value /= over, true;
    return false;
  }
  // A number and its unit ("24.0 mm", "4.1 kB"); sizes by their bytes.
  const size_t blank = text.find(' ');
  if (blank == std::string_view::npos || !Decimal(text.substr(0, blank), value)) return false;
  const std::string_view unit = text.substr(blank + 1);
  // Up to five letters count as a unit, but only the sizes below change the value: "24.0 mm" is
  // 24, "4.1 kB" is 4.1 * 1024 = 4198.4, and "2 m" sorts before "24 mm".
  if (unit.empty() || unit.size() > 5) return false;
  for (const char u : unit)
    if (!std::isalpha(static_cast<unsigned char>(u))) return false;
  static constexpr std::string_view kSizes[] = {"bytes", "kB", "MB", "GB", "TB"};
  // The position in the table is the power of 1024, so "bytes" at 0 needs no step.
  for (size_t k = 1; k < std::size(kSizes); ++k)
    if (unit == kSizes[k]) value *= std::pow(1024.0, static_cast<double>(k));
  return true;
}

int Digits(std::string_view text, size_t at, size_t count) {
  int v = 0;
  for (size_t k = at; k < at + count; ++k) {
    // Any missing or non-digit character gives -1, so a result of 0 or more also proves that text
    // reaches at + count. DateOf relies on this before it reads the separators.
    if (k >= text.size() || !std::isdigit(static_cast<unsigned char>(text[k]))) return -1;
    v = v * 10 + (text[k] - '0');
  }
  return v;
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
long DaysFromCivil(long y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // is the last day of its year.
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted by 399 to round down to their
  // 400-year era.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and the last term moves day 0 to 1970-01-01. That date gives era 4,
  // yoe 369, doy 306 and doe 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<long>(doe) - 719468;
}

// ExifTool's "YYYY:MM:DD[ HH:MM[:SS[.ss]]][Z|+HH:MM]", as seconds; zero months and
// days ("0000:00:00") sort before the first of their year or month.
bool DateOf(std::string_view text, double& value) {
  text = Trim(text);
  const int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  // The digit tests must come first: they prove that the text has ten characters before positions
  // 4 and 7 are read.
  if (y < 0 || mo < 0 || d < 0 || text[4] != ':' || text[7] != ':' || mo > 12 || d > 31) return false;
  // Days are added to the first of the month, so day 0 falls on the day before it, and a day
  // beyond the month's end runs on: 2023:02:31 counts as 3 March.
  value = static_cast<double>(DaysFromCivil(y, mo == 0 ? 1 : static_cast<unsigned>(mo), 1) + d - 1) * 86400.0;
  size_t p = 10;
  if (p < text.size()) {
    if (text[p] != ' ' && text[p] != 'T') return false;
    const int h = Digits(text, p + 1, 2), mi = Digits(text, p + 4, 2);
    if (h < 0 || mi < 0 || text[p + 3] != ':') return false;
    value += h * 3600.0 + mi * 60.0;
    p += 6;
    if (p < text.size() && text[p] == ':') {
      const int sec = Digits(text, p + 1, 2);
      if (sec < 0) return false;
      value += sec;
      p += 3;
      if (p < text.size() && text[p] == '.') {
        double scale = 0.1;
        for (++p; p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])); ++p, scale /= 10)
          value += (text[p] - '0') * scale;
      }
    }
    if (p < text.size() && text[p] == 'Z') {
      ++p;
    } else if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
      const int oh = Digits(text, p + 1, 2), om = Digits(text, p + 4, 2);
      if (oh < 0 || om < 0 || text[p + 3] != ':') return false;
      // Taking the offset away puts times with a zone on UTC: 12:00+02:00 counts as 10:00. A time
      // without a zone is used as it stands.
      value -= (text[p] == '+' ? 1 : -1) * (oh * 3600.0 + om * 60.0);
      p += 6;
    }
    // Anything left over means the text is not a date, and SortKeyOf then treats it as plain text.
    if (p != text.size()) return false;
  }
  return true;
}

// ASCII letters without regard to case; other bytes as they are. No locale call per
// character: sorting 100,000 files makes millions of these.
inline unsigned char Fold(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}

int CompareFolded(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t k = 0; k < n; ++k) {
    const unsigned char x = Fold(a[k]), y = Fold(b[k]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Texts that differ only in case still get a fixed order, by their raw bytes: ABC before abc.
  // Only identical texts give 0.
  return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

bool ContainsFolded(std::string_view text, std::string_view lowerNeedle) {
  if (lowerNeedle.size() > text.size()) return false;
  // Only the text is folded here, so the needle must already be lower case, as SetFilter makes it.
  const auto hit = std::search(text.begin(), text.end(), lowerNeedle.begin(), lowerNeedle.end(),
                               [](char a, char b) { return Fold(a) == static_cast<unsigned char>(b); });
  return hit != text.end();
}

}  // namespace

TSortKey SortKeyOf(const TResultsTable::TCell* cell) {
  if (!cell) return {};
  TSortKey key;
  key.Text = cell->Value();
  // The order of the tests decides the class: numbers, then dates, then other text. A failed test
  // may leave a value in Number, which is not used for class 2.
  if (NumberOf(key.Text, key.Number)) key.Class = 0;
  else if (DateOf(key.Text, key.Number)) key.Class = 1;
  else key.Class = 2;
  // The first 16 folded bytes are packed with the first one highest, so comparing two integers
  // gives the order of the bytes. "ab" gives Head[0] = 0x6162000000000000; the zeros put it before
  // any longer text with that start, such as "abc".
  if (key.Class == 2)
    for (size_t k = 0; k < 16 && k < key.Text.size(); ++k)
      key.Head[k / 8] |= static_cast<uint64_t>(Fold(key.Text[k])) << (56 - 8 * (k % 8));
  return key;
}

bool SortsBefore(const TSortKey& a, const TSortKey& b) {
  if (a.Class != b.Class) return a.Class < b.Class;
  if (a.Class == 2) {
    if (a.Head[0] != b.Head[0]) return a.Head[0] < b.Head[0];
    if (a.Head[1] != b.Head[1]) return a.Head[1] < b.Head[1];
    // Equal heads settle nothing beyond 16 bytes, so the full texts decide.
    return CompareFolded(a.Text, b.Text) < 0;
  }
  if (a.Class == 3) return false;
  return a.Number < b.Number;
}

// ---- the shown order -------------------------------------------------------------

void TResultsOrder::SetSort(long column, bool descending) {
  FSortColumn = column;
  FDescending = descending;
  // The keys belong to the old column and must go before Rebuild, which only adds those that are
  // missing.
  FKeys.clear();
  Rebuild();
}

void TResultsOrder::SetFilter(std::string text, std::vector<size_t> columns) {
  // Folded once here, because ContainsFolded folds only the text it searches.
  for (char& c : text) c = static_cast<char>(Fold(c));
  FFilter = std::move(text);
  FFilterColumns = std::move(columns);
  Rebuild();
}

bool TResultsOrder::Matches(size_t row) const {
  // An empty filter passes every row, even one without cells. Otherwise one matching cell is
  // enough, among the chosen columns if any were given.
  if (FFilter.empty()) return true;
  if (FFilterColumns.empty()) {
    for (size_t k = 0; k < FTable.CellCount(row); ++k)
      if (ContainsFolded(FTable.Cell(row, k).Value(), FFilter)) return true;
    return false;
  }
  for (const size_t column : FFilterColumns)
    if (ContainsFolded(FTable.Value(row, column), FFilter)) return true;
  return false;
}

void TResultsOrder::SortRange(std::vector<uint32_t>& rows) const {
  if (FSortColumn < 0) return;
  // Stable, so rows with equal keys keep their order in the table.
  std::stable_sort(rows.begin(), rows.end(), [this](uint32_t x, uint32_t y) { return Less(x, y); });
}

bool TResultsOrder::Less(uint32_t x, uint32_t y) const {
  const TSortKey &kx = FKeys[x], &ky = FKeys[y];
  // Files without the tag stay last either way.
  if (kx.Class == 3 || ky.Class == 3) return kx.Class < ky.Class;
  // Descending swaps the arguments instead of negating the result: a negated test would be true
  // both ways for equal keys, which the sort does not allow.
  return FDescending ? SortsBefore(ky, kx) : SortsBefore(kx, ky);
}

void TResultsOrder::Rebuild() {
  FRows.clear();
  // Makes every row count as new. The keys stay, so a change of filter does not compute them
  // again.
  FSeen = 0;
  TakeNewRows();
}

size_t TResultsOrder::NewMatches() const {
  size_t count = 0;
  // Counts without taking: FSeen and the shown rows are unchanged.
  for (size_t r = FSeen; r < FTable.RowCount(); ++r) count += Matches(r);
  return count;
}

bool TResultsOrder::TakeNewRows() {
  const size_t count = FTable.RowCount();
  // Every row gets a key, matching or not, because Less finds keys by row number and a later
  // filter may let the row in.
  if (FSortColumn >= 0)
    for (size_t r = FKeys.size(); r < count; ++r)
      FKeys.push_back(SortKeyOf(FTable.Find(r, static_cast<size_t>(FSortColumn))));
  std::vector<uint32_t> added;
  for (size_t r = FSeen; r < count; ++r)
    if (Matches(r)) added.push_back(static_cast<uint32_t>(r));
  // Rows that did not match count as seen too, and are tested again only after Rebuild.
  FSeen = count;
  if (added.empty()) return false;
  SortRange(added);
  const size_t before = FRows.size();
  FRows.insert(FRows.end(), added.begin(), added.end());
  if (FSortColumn < 0 || before == 0) return false;
  // Both parts are already sorted, so 100 rows added to 900 need a sort of 100 and one merge. On
  // equal keys the earlier rows stay in front. True tells the caller that rows already shown may
  // have moved; a plain append or a first fill returns false.
  std::inplace_merge(FRows.begin(), FRows.begin() + static_cast<long>(before), FRows.end(),
                     [this](uint32_t x, uint32_t y) { return Less(x, y); });
  return true;
}

}  // namespace corvane
