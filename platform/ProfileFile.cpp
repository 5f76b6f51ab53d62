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
  for (size_t i = from; i < out.size(); ++i)
    if (out[i] == '\r' || out[i] == '\n') out[i] = ' ';
}
}  // namespace

size_t TProfileFile::TNoCaseHash::operator()(std::string_view s) const noexcept {
  uint64_t h = 14695981039346656037ULL;  // FNV-1a over the lower-cased bytes
  for (char c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  return static_cast<size_t>(h);
}

bool TProfileFile::TNoCaseEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  return AsciiEqualNoCase(a, b);
}

std::string_view TProfileFile::LineText(const TLine& line) const {
  if (line.Own != kNone) return FOwnText[line.Own];
  return std::string_view(FText).substr(line.Begin, line.Length);
}

int TProfileFile::FindLine(const TSection& section, std::string_view key) const {
  if (section.Index) {
    auto it = section.Index->find(key);
    return it == section.Index->end() ? -1 : static_cast<int>(it->second);
  }
  for (uint32_t i = section.First; i < section.End; ++i)
    if (FLines[i].ValuePos != kNone && AsciiEqualNoCase(KeyOf(FLines[i]), key)) return static_cast<int>(i);
  return -1;
}

void TProfileFile::BuildIndex(TSection& section) {
  section.Index.reset();
  if (section.KeyLines <= kIndexFrom) return;
  section.Index = std::make_unique<decltype(section.Index)::element_type>();
  for (uint32_t i = section.First; i < section.End; ++i)
    if (FLines[i].ValuePos != kNone) section.Index->try_emplace(KeyOf(FLines[i]), i);
}

TProfileFile TProfileFile::FromText(std::string text) {
  TProfileFile file;
  file.FText = std::move(text);
  const std::string_view all = file.FText;
  // Offsets are 32-bit; a larger text is not an INI file this program can mean.
  const size_t size = std::min<size_t>(all.size(), kNone - 1);
  const auto lines = static_cast<size_t>(std::count(all.begin(), all.end(), '\n'));
  file.FLines.reserve(lines + 1);
  file.FSectionIndex.reserve(lines / 6);
  size_t pos = 0;
  while (pos < size) {
    // memchr is far quicker than a loop over two characters.
    const char* base = all.data();
    const void* lf = std::memchr(base + pos, '\n', size - pos);
    size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - base) : size;
    if (const void* cr = std::memchr(base + pos, '\r', end - pos)) end = static_cast<size_t>(static_cast<const char*>(cr) - base);
    file.ParseLine(static_cast<uint32_t>(pos), static_cast<uint32_t>(end - pos));
    if (end == size) break;
    pos = (all[end] == '\r' && end + 1 < size && all[end + 1] == '\n') ? end + 2 : end + 1;
  }
  if (!file.FInRepeat) file.BuildIndex(file.FSections.back());
  file.FInRepeat = false;
  return file;
}

TProfileFile TProfileFile::FromFile(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return {};
  std::string text = DecodeFileText(std::move(*bytes));
  if (text.find('\0') != std::string::npos) std::erase(text, '\0');
  return FromText(std::move(text));
}

void TProfileFile::ParseLine(uint32_t begin, uint32_t length) {
  const std::string_view line = std::string_view(FText).substr(begin, length);
  const std::string_view body = TrimBlanks(line);
  const auto index = static_cast<uint32_t>(FLines.size());
  FLines.push_back({begin, length});
  if (!body.empty() && body.front() == '[') {
    const size_t close = body.find(']');
    if (close != std::string_view::npos) {
      const std::string_view name = TrimBlanks(body.substr(1, close - 1));
      if (!FInRepeat) BuildIndex(FSections.back());
      // A repeated section costs only its lines, however often it repeats.
      FInRepeat = FSectionIndex.contains(name);
      if (FInRepeat) return;
      FSections.push_back({index, index + 1, 0, index + 1, {}});
      FSectionIndex.try_emplace(name, static_cast<uint32_t>(FSections.size() - 1));
      return;
    }
  }
  if (FInRepeat) return;
  TSection& section = FSections.back();
  section.End = index + 1;
  const bool comment = !body.empty() && (body.front() == ';' || body.front() == '#');
  const size_t eq = comment ? std::string_view::npos : line.find('=');
  if (eq == std::string_view::npos) return;
  const std::string_view rawKey = line.substr(0, eq);
  const std::string_view key = TrimBlanks(rawKey);
  if (key.empty()) return;
  TLine& entry = FLines.back();
  entry.KeyBegin = static_cast<uint32_t>(key.data() - rawKey.data());
  entry.KeyLength = static_cast<uint32_t>(key.size());
  entry.ValuePos = static_cast<uint32_t>(eq + 1);
  ++section.KeyLines;
  section.AfterLastKey = index + 1;
}

int TProfileFile::SectionIndex(std::string_view section) const {
  auto it = FSectionIndex.find(section);
  return it == FSectionIndex.end() ? -1 : static_cast<int>(it->second);
}

std::optional<std::string_view> TProfileFile::Find(int sectionIndex, std::string_view key) const {
  if (sectionIndex < 0) return std::nullopt;
  const int line = FindLine(FSections[static_cast<size_t>(sectionIndex)], key);
  if (line < 0) return std::nullopt;
  const TLine& l = FLines[static_cast<size_t>(line)];
  return LineText(l).substr(l.ValuePos);
}

std::optional<std::string_view> TProfileFile::FindNumber(int sectionIndex, std::string_view key) const {
  auto value = Find(sectionIndex, key);
  if (value) value = TrimBlanks(*value);
  return value;
}

std::string TProfileFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  auto value = Find(section, key);
  return std::string(value ? *value : def);
}

// Made for files of a few dozen lines (the settings file): an added line moves the
// lines after it.
void TProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  int si = SectionIndex(section);
  if (si < 0) {
    const auto header = static_cast<uint32_t>(FLines.size());
    FOwnText.push_back("[" + std::string(section) + "]");
    FLines.push_back({0, 0, static_cast<uint32_t>(FOwnText.size() - 1)});
    FSections.push_back({header, header + 1, 0, header + 1, {}});
    si = static_cast<int>(FSections.size() - 1);
    FSectionIndex.emplace(std::string_view(FOwnText.back()).substr(1, section.size()), static_cast<uint32_t>(si));
  }
  TSection& s = FSections[static_cast<size_t>(si)];
  std::string text(key);
  text += '=';
  AppendOneLine(text, value);
  const int existing = FindLine(s, key);
  if (existing >= 0) {
    TLine& line = FLines[static_cast<size_t>(existing)];
    text.replace(0, key.size(), KeyOf(line));  // keep the key as the file spells it
    FOwnText.push_back(std::move(text));
    line = {0, 0, static_cast<uint32_t>(FOwnText.size() - 1), 0, line.KeyLength,
            static_cast<uint32_t>(line.KeyLength + 1)};
    return;
  }
  // A key goes after the section's last key, before trailing blank lines or comments.
  const uint32_t at = s.AfterLastKey;
  FOwnText.push_back(std::move(text));
  FLines.insert(FLines.begin() + at, {0, 0, static_cast<uint32_t>(FOwnText.size() - 1), 0,
                                      static_cast<uint32_t>(key.size()), static_cast<uint32_t>(key.size() + 1)});
  for (auto& other : FSections) {
    if (other.First >= at) ++other.First;
    if (other.End >= at) ++other.End;
    if (other.AfterLastKey > at) ++other.AfterLastKey;
    if (other.Index)
      for (auto& [name, line] : *other.Index)
        if (line >= at) ++line;
  }
  ++s.KeyLines;
  s.AfterLastKey = at + 1;
  if (s.KeyLines == kIndexFrom + 1)
    BuildIndex(s);
  else if (s.Index)
    s.Index->try_emplace(KeyOf(FLines[at]), at);
}

size_t TProfileFile::SectionCount() const { return FSections.size() - 1; }

std::string_view TProfileFile::SectionName(size_t i) const {
  const std::string_view header = TrimBlanks(LineText(FLines[FSections[i + 1].First]));
  return TrimBlanks(header.substr(1, header.find(']') - 1));
}

size_t TProfileFile::KeyCount(std::string_view section) const {
  const int si = SectionIndex(section);
  return si < 0 ? 0 : FSections[static_cast<size_t>(si)].KeyLines;
}

std::string TProfileFile::ToText() const {
  std::string out;
  out.reserve(FText.size() + FLines.size() * 2);
  for (const TLine& line : FLines) {
    out.append(LineText(line));
    out += "\r\n";
  }
  return out;
}

void TProfileFile::SaveToFile(const std::string& path, bool keepBackup) const {
  WriteFileSafely(path, EncodeFileText(ToText()), keepBackup);
}

void TIniTextWriter::Section(std::string_view name) {
  FText += '[';
  FText.append(name);
  FText += "]\r\n";
}

void TIniTextWriter::Key(std::string_view key, std::string_view value) {
  FText.append(key);
  FText += '=';
  AppendOneLine(FText, value);
  FText += "\r\n";
}

}  // namespace corvane
