#include "platform/ProfileFile.h"

#include <algorithm>
#include <cstring>

#include "platform/CodePage.h"
#include "platform/SafeFile.h"
#include "platform/TextUtils.h"

namespace corvane {

namespace {
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

void AppendOneLine(std::string& out, std::string_view value) {
  const size_t from = out.size();
  out.append(value);
  for (size_t i = FindLineBreak(out, from); i < out.size(); i = FindLineBreak(out, i + 1)) out[i] = ' ';
}

uint32_t NoCaseHash(std::string_view s) {
  uint64_t h = 14695981039346656037ULL;  // FNV-1a over the lower-cased bytes
  for (char c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  // FNV leaves names that differ only in their last bytes ("Set1", "Set2") apart in
  // the low bits alone; tables take a slot from the high bits, so mix first.
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  h ^= h >> 33;
  return static_cast<uint32_t>(h >> 32);
}

// The line that starts at pos: where its text ends and where the next line starts.
// A line ends at CR LF, LF or CR.
struct TLineEnd {
  // For "ab", CR, LF, "cd" read from 0, End is 2 and Next is 4. A last line without a break has
  // both at the limit.
  size_t End, Next;
};
TLineEnd NextLine(std::string_view all, size_t pos, size_t limit) {
  const size_t end = FindLineBreak(all.substr(0, limit), pos);
  if (end == limit) return {end, limit};
  return {end, (all[end] == '\r' && end + 1 < limit && all[end + 1] == '\n') ? end + 2 : end + 1};
}

// The result is a view into line. "[ Main ] x" gives "Main" and "[]" gives an empty name, which is
// still a section; "[Main" is no header.
std::optional<std::string_view> HeaderNameOf(std::string_view line) {
  const std::string_view body = TrimBlanks(line);
  if (body.empty() || body.front() != '[') return std::nullopt;
  const size_t close = body.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimBlanks(body.substr(1, close - 1));
}

struct TKeyLine {
  std::string_view Key;
  size_t ValuePos;  // after the "="
};
std::optional<TKeyLine> KeyLineOf(std::string_view line) {
  const std::string_view body = TrimBlanks(line);
  if (!body.empty() && (body.front() == ';' || body.front() == '#')) return std::nullopt;
  // Searched in the whole line, not in body, so that ValuePos is an offset into what the caller
  // passed. "  a = 1" has its "=" at 4, which gives the key "a" and the value " 1".
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string_view key = TrimBlanks(line.substr(0, eq));
  if (key.empty()) return std::nullopt;
  return TKeyLine{key, eq + 1};
}

// Tables use open addressing with linear probing, at most three quarters full, so
// that a probe stays short; any size will do, so a table sized for what it holds
// wastes little.
size_t CapacityFor(size_t entries) { return std::max<size_t>(16, entries + entries / 3 + 1); }

// The first slot for a hash in a table of that size.
size_t Home(uint32_t hash, size_t size) { return static_cast<size_t>((uint64_t{hash} * size) >> 32); }
size_t After(size_t i, size_t size) { return i + 1 == size ? 0 : i + 1; }

// Lines that start with "[": at least every section of a file as programs write it.
size_t CountHeaderLines(std::string_view all) {
  // The first character has no line break before it, so it is counted here and left out by the
  // loop. Indented headers are missed, which costs only a later growth of the tables.
  size_t count = !all.empty() && all.front() == '[';
  for (const char* p = all.data(); (p = static_cast<const char*>(std::memchr(p, '[', static_cast<size_t>(all.data() + all.size() - p))));) {
    if (p > all.data() && (p[-1] == '\n' || p[-1] == '\r')) ++count;
    ++p;
  }
  return count;
}
}  // namespace

std::string_view TProfileFile::HeaderName(uint32_t section) const {
  const TSection& s = FSections[section];
  // An added section is named exactly as it was asked for.
  if (s.Begin == kNone) {
    const std::string& header = FEdited.at(section).front();
    return std::string_view(header).substr(1, header.size() - 2);
  }
  const std::string_view all(Data(), FSize);
  return *HeaderNameOf(all.substr(s.Begin, NextLine(all, s.Begin, s.End).End - s.Begin));
}

const std::vector<std::string>* TProfileFile::Edited(uint32_t section) const {
  if (FEdited.empty()) return nullptr;
  auto it = FEdited.find(section);
  return it == FEdited.end() ? nullptr : &it->second;
}

std::vector<std::string>& TProfileFile::Own(uint32_t section) {
  auto [it, added] = FEdited.try_emplace(section);
  if (added) {
    FKeyIndexes.erase(section);
    const TSection& s = FSections[section];
    const std::string_view all(Data(), FSize);
    for (size_t pos = s.Begin; pos < s.End;) {
      const TLineEnd line = NextLine(all, pos, s.End);
      it->second.emplace_back(all.substr(pos, line.End - pos));
      pos = line.Next;
    }
  }
  return it->second;
}

size_t TProfileFile::NameSlot(std::string_view name, uint32_t hash) const {
  for (size_t i = Home(hash, FNames.size());; i = After(i, FNames.size())) {
    const uint64_t v = FNames[i];
    if (v == 0 || ((v >> 32) == hash && AsciiEqualNoCase(HeaderName(static_cast<uint32_t>(v) - 1), name))) return i;
  }
}

void TProfileFile::AddName(uint32_t section, uint32_t hash, size_t slot) {
  FNames[slot] = (uint64_t{hash} << 32) | (section + 1);
  if (++FNamesUsed * 4 <= FNames.size() * 3) return;
  std::vector<uint64_t> bigger(FNames.size() * 2);
  for (uint64_t v : FNames) {
    if (v == 0) continue;
    size_t i = Home(static_cast<uint32_t>(v >> 32), bigger.size());
    while (bigger[i] != 0) i = After(i, bigger.size());
    bigger[i] = v;
  }
  FNames.swap(bigger);
}

TProfileFile TProfileFile::FromText(std::string text) {
  TProfileFile file;
  file.FText = std::move(text);
  file.Parse(file.FText.size());
  return file;
}

TProfileFile TProfileFile::FromView(std::string_view text) {
  TProfileFile file;
  file.FView = text.data();
  file.Parse(text.size());
  return file;
}

void TProfileFile::Parse(size_t size) {
  // Offsets are 32-bit; a larger text is not an INI file this program can mean.
  FSize = static_cast<uint32_t>(std::min<size_t>(size, kNone - 1));
  const std::string_view all(Data(), FSize);
  const size_t headers = CountHeaderLines(all);
  FSections.reserve(headers);
  FNames.assign(CapacityFor(headers), 0);
  // Only header lines are looked at now: keys are found in their section when asked.
  // A header line is a "[" after a line break and blanks, so only the "["s are visited.
  bool open = false;
  const char* base = all.data();
  for (size_t from = 0; from < all.size();) {
    const void* hit = std::memchr(base + from, '[', all.size() - from);
    if (!hit) break;
    const size_t bracket = static_cast<size_t>(static_cast<const char*>(hit) - base);
    from = bracket + 1;
    size_t pos = bracket;
    while (pos > 0 && (base[pos - 1] == ' ' || base[pos - 1] == '\t')) --pos;
    if (pos > 0 && base[pos - 1] != '\n' && base[pos - 1] != '\r') continue;
    const TLineEnd line = NextLine(all, pos, all.size());
    from = line.Next;
    if (auto name = HeaderNameOf(all.substr(pos, line.End - pos))) {
      if (open) FSections.back().End = static_cast<uint32_t>(pos);
      const uint32_t hash = NoCaseHash(*name);
      const size_t slot = NameSlot(*name, hash);
      // A repeated section is kept as it is and never read, however often it repeats.
      open = FNames[slot] == 0;
      if (open) {
        FSections.push_back({static_cast<uint32_t>(pos), FSize});
        AddName(static_cast<uint32_t>(FSections.size() - 1), hash, slot);
      }
    }
  }
}

TProfileFile TProfileFile::FromBytes(std::string bytes) {
  std::string text = DecodeFileText(std::move(bytes));
  // This has to come after decoding, since in UTF-16 a zero byte is half of each ASCII character.
  if (text.find('\0') != std::string::npos) std::erase(text, '\0');
  return FromText(std::move(text));
}

TProfileFile TProfileFile::FromFile(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  return bytes ? FromBytes(std::move(*bytes)) : TProfileFile();
}

int TProfileFile::SectionIndex(std::string_view section) const {
  if (FNames.empty()) return -1;
  return static_cast<int>(static_cast<uint32_t>(FNames[NameSlot(section, NoCaseHash(section))])) - 1;
}

// Sections are mostly a handful of keys, read in place; a large one gets an index
// of its keys the first time it is read.
constexpr uint32_t kIndexFromBytes = 1024;

std::string_view TProfileFile::KeyAt(uint32_t begin) const {
  const std::string_view all(Data(), FSize);
  return all.substr(begin, NextLine(all, begin, all.size()).End - begin);
}

// A slot holds a key's hash and where its line begins + 1 (0 = free), so that a
// line is read back only when the hash matches.
size_t TProfileFile::TKeyIndex::Slot(const TProfileFile& file, std::string_view key, uint32_t hash) const {
  for (size_t i = Home(hash, Slots.size());; i = After(i, Slots.size())) {
    const uint64_t v = Slots[i];
    // The upper 32 bits are the hash, the lower 32 the offset + 1. The lower half of a used slot
    // is thus never 0, even when the hash is. Only key lines are entered, so KeyLineOf has a
    // result to dereference.
    if (v == 0 || ((v >> 32) == hash && AsciiEqualNoCase(KeyLineOf(file.KeyAt(static_cast<uint32_t>(v) - 1))->Key, key)))
      return i;
  }
}

const TProfileFile::TKeyIndex& TProfileFile::KeyIndexOf(uint32_t section) const {
  auto [it, added] = FKeyIndexes.try_emplace(section);
  TKeyIndex& index = it->second;
  if (!added) return index;
  const TSection& s = FSections[section];
  const std::string_view all(Data(), FSize);
  for (size_t pos = NextLine(all, s.Begin, s.End).Next; pos < s.End;) {
    const TLineEnd line = NextLine(all, pos, s.End);
    if (KeyLineOf(all.substr(pos, line.End - pos))) ++index.KeyLines;
    pos = line.Next;
  }
  index.Slots.assign(CapacityFor(index.KeyLines), 0);
  for (size_t pos = NextLine(all, s.Begin, s.End).Next; pos < s.End;) {
    const TLineEnd line = NextLine(all, pos, s.End);
    if (auto key = KeyLineOf(all.substr(pos, line.End - pos))) {
      const uint32_t hash = NoCaseHash(key->Key);
      uint64_t& slot = index.Slots[index.Slot(*this, key->Key, hash)];
      // The first line with a key is the one read.
      if (slot == 0) slot = (uint64_t{hash} << 32) | (pos + 1);
    }
    pos = line.Next;
  }
  return index;
}

std::optional<std::string_view> TProfileFile::FindInText(uint32_t section, std::string_view key) const {
  const TSection& s = FSections[section];
  const std::string_view all(Data(), FSize);
  if (s.End - s.Begin > kIndexFromBytes) {
    const TKeyIndex& index = KeyIndexOf(section);
    const uint64_t v = index.Slots[index.Slot(*this, key, NoCaseHash(key))];
    if (v == 0) return std::nullopt;
    const std::string_view line = KeyAt(static_cast<uint32_t>(v) - 1);
    return line.substr(KeyLineOf(line)->ValuePos);
  }
  for (size_t pos = NextLine(all, s.Begin, s.End).Next; pos < s.End;) {
    const TLineEnd end = NextLine(all, pos, s.End);
    const std::string_view line = all.substr(pos, end.End - pos);
    if (auto k = KeyLineOf(line); k && AsciiEqualNoCase(k->Key, key)) return line.substr(k->ValuePos);
    pos = end.Next;
  }
  return std::nullopt;
}

// An index of -1 is accepted and finds nothing, so the result of SectionIndex can be passed on
// unchecked.
std::optional<std::string_view> TProfileFile::Find(int sectionIndex, std::string_view key) const {
  if (sectionIndex < 0) return std::nullopt;
  const auto section = static_cast<uint32_t>(sectionIndex);
  if (const auto* lines = Edited(section)) {
    for (size_t i = 1; i < lines->size(); ++i) {
      const std::string_view line = (*lines)[i];
      if (auto k = KeyLineOf(line); k && AsciiEqualNoCase(k->Key, key)) return line.substr(k->ValuePos);
    }
    // Must not go on to the text: an added section has no span there.
    return std::nullopt;
  }
  return FindInText(section, key);
}

TProfileFile::TKeyCursor TProfileFile::KeysOf(int sectionIndex) const {
  TKeyCursor cursor;
  if (sectionIndex < 0) return cursor;
  const auto section = static_cast<uint32_t>(sectionIndex);
  if ((cursor.Lines = Edited(section))) {
    cursor.Pos = 1;
    cursor.End = cursor.Lines->size();
    return cursor;
  }
  const TSection& s = FSections[section];
  cursor.Pos = NextLine(std::string_view(Data(), FSize), s.Begin, s.End).Next;
  cursor.End = s.End;
  return cursor;
}

bool TProfileFile::NextKey(TKeyCursor& cursor, std::string_view& key, std::string_view& value) const {
  const std::string_view all(Data(), FSize);
  while (cursor.Pos < cursor.End) {
    std::string_view line;
    if (cursor.Lines) {
      line = (*cursor.Lines)[cursor.Pos++];
    } else {
      const TLineEnd end = NextLine(all, cursor.Pos, cursor.End);
      line = all.substr(cursor.Pos, end.End - cursor.Pos);
      cursor.Pos = end.Next;
    }
    if (auto k = KeyLineOf(line)) {
      key = k->Key;
      value = line.substr(k->ValuePos);
      return true;
    }
  }
  return false;
}

std::optional<std::string_view> TProfileFile::FindNumber(int sectionIndex, std::string_view key) const {
  auto value = Find(sectionIndex, key);
  // Only trims; turning the text into a number is left to the caller. A key with nothing after "="
  // gives an empty view, not nullopt.
  if (value) value = TrimBlanks(*value);
  return value;
}

std::string TProfileFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  auto value = Find(section, key);
  // def stands in for a missing key only; "Key=" reads as an empty string.
  return std::string(value ? *value : def);
}

// A section written to becomes lines of its own; made for files of a few dozen
// lines (the settings file).
void TProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  int si = SectionIndex(section);
  if (si < 0) {
    const uint32_t hash = NoCaseHash(section);
    FSections.push_back({kNone, kNone});
    si = static_cast<int>(FSections.size() - 1);
    FEdited[static_cast<uint32_t>(si)].push_back("[" + std::string(section) + "]");
    if (FNames.empty()) FNames.assign(CapacityFor(1), 0);
    AddName(static_cast<uint32_t>(si), hash, NameSlot(section, hash));
  }
  std::vector<std::string>& lines = Own(static_cast<uint32_t>(si));
  size_t afterLastKey = 1;
  for (size_t i = 1; i < lines.size(); ++i) {
    const auto k = KeyLineOf(lines[i]);
    if (!k) continue;
    if (AsciiEqualNoCase(k->Key, key)) {
      std::string text(k->Key);  // the key as the file spells it
      text += '=';
      AppendOneLine(text, value);
      lines[i] = std::move(text);
      return;
    }
    afterLastKey = i + 1;
  }
  // A key goes after the section's last key, before trailing blank lines or comments.
  std::string text(key);
  text += '=';
  AppendOneLine(text, value);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(afterLastKey), std::move(text));
}

size_t TProfileFile::SectionCount() const { return FSections.size(); }

std::string_view TProfileFile::SectionName(size_t i) const { return HeaderName(static_cast<uint32_t>(i)); }

size_t TProfileFile::KeyCount(std::string_view section) const {
  const int si = SectionIndex(section);
  if (si < 0) return 0;
  const auto index = static_cast<uint32_t>(si);
  size_t count = 0;
  if (const auto* lines = Edited(index)) {
    for (size_t i = 1; i < lines->size(); ++i) count += KeyLineOf((*lines)[i]).has_value();
    return count;
  }
  const TSection& s = FSections[index];
  if (s.End - s.Begin > kIndexFromBytes) return KeyIndexOf(index).KeyLines;
  const std::string_view all(Data(), FSize);
  for (size_t pos = NextLine(all, s.Begin, s.End).Next; pos < s.End;) {
    const TLineEnd line = NextLine(all, pos, s.End);
    count += KeyLineOf(all.substr(pos, line.End - pos)).has_value();
    pos = line.Next;
  }
  return count;
}

void TProfileFile::AppendLines(std::string& out, uint32_t from, uint32_t to) const {
  const std::string_view all(Data(), FSize);
  for (size_t pos = from; pos < to;) {
    const TLineEnd line = NextLine(all, pos, to);
    out.append(all.substr(pos, line.End - pos));
    out += "\r\n";
    pos = line.Next;
  }
}

std::string TProfileFile::ToText() const {
  std::string out;
  out.reserve(FSize + FSize / 16 + 64);
  // Between and after the sections: lines before the first one and repeated sections.
  uint32_t done = 0;
  // Parsed sections stand in FSections in file order, so done only moves forward and the text
  // between two spans is copied once.
  for (uint32_t i = 0; i < FSections.size(); ++i) {
    const TSection& s = FSections[i];
    if (s.Begin == kNone) continue;
    AppendLines(out, done, s.Begin);
    if (const auto* lines = Edited(i)) {
      for (const std::string& line : *lines) {
        out += line;
        out += "\r\n";
      }
    } else {
      AppendLines(out, s.Begin, s.End);
    }
    done = s.End;
  }
  // Takes in repeated sections after the last span, and the whole text when it has no sections.
  AppendLines(out, done, FSize);
  // Added sections follow in the order they were created. The text before them always ends in CR
  // LF by now, so a new header starts on its own line.
  for (uint32_t i = 0; i < FSections.size(); ++i) {
    if (FSections[i].Begin != kNone) continue;
    for (const std::string& line : FEdited.at(i)) {
      out += line;
      out += "\r\n";
    }
  }
  return out;
}

void TProfileFile::SaveToFile(const std::string& path, bool keepBackup) const {
  WriteFileSafely(path, EncodeFileText(ToText()), keepBackup);
}

// The name is written as given; one with a "]" or a line break in it would not read back the same.
void TIniTextWriter::Section(std::string_view name) {
  FText += '[';
  FText.append(name);
  FText += "]\r\n";
}

// Only the value is kept to one line. The key goes in unchanged, so it must hold no "=" or line
// break and not start with ";", "#" or "[".
void TIniTextWriter::Key(std::string_view key, std::string_view value) {
  FText.append(key);
  FText += '=';
  AppendOneLine(FText, value);
  FText += "\r\n";
}

void TIniTextWriter::KeyOneLine(std::string_view key, std::string_view value) {
  FText.append(key);
  FText += '=';
  FText.append(value);
  FText += "\r\n";
}

}  // namespace corvane
