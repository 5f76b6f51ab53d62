#include "platform/ProfileFile.h"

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

std::string OneLine(std::string_view value) {
  std::string out(value);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}
}  // namespace

TProfileFile TProfileFile::FromText(std::string_view text) {
  TProfileFile file;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    file.ParseLine(text.substr(pos, end - pos));
    if (end == text.size()) break;
    pos = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? end + 2 : end + 1;
  }
  return file;
}

TProfileFile TProfileFile::FromFile(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return {};
  std::string text = DecodeFileText(*bytes);
  if (text.find('\0') != std::string::npos) std::erase(text, '\0');
  return FromText(text);
}

void TProfileFile::ParseLine(std::string_view line) {
  std::string_view body = TrimBlanks(line);
  if (!body.empty() && body.front() == '[') {
    size_t close = body.find(']');
    if (close != std::string_view::npos) {
      std::string name = AsciiLower(TrimBlanks(body.substr(1, close - 1)));
      FSections.emplace_back();
      FSections.back().Lines.push_back({std::string(line), std::string::npos});
      FSectionIndex.try_emplace(std::move(name), FSections.size() - 1);
      return;
    }
  }
  TSection& section = FSections.back();
  TLine entry{std::string(line), std::string::npos};
  const bool comment = !body.empty() && (body.front() == ';' || body.front() == '#');
  size_t eq = comment ? std::string_view::npos : line.find('=');
  if (eq != std::string_view::npos) {
    std::string key = AsciiLower(TrimBlanks(line.substr(0, eq)));
    if (!key.empty()) {
      entry.ValuePos = eq + 1;
      section.Keys.try_emplace(std::move(key), section.Lines.size());
      section.AfterLastKey = section.Lines.size() + 1;
    }
  }
  section.Lines.push_back(std::move(entry));
}

const TProfileFile::TSection* TProfileFile::FindSection(std::string_view section) const {
  auto it = FSectionIndex.find(AsciiLower(section));
  return it == FSectionIndex.end() ? nullptr : &FSections[it->second];
}

std::optional<std::string_view> TProfileFile::Find(std::string_view section, std::string_view key) const {
  const TSection* s = FindSection(section);
  if (!s) return std::nullopt;
  auto it = s->Keys.find(AsciiLower(key));
  if (it == s->Keys.end()) return std::nullopt;
  const TLine& line = s->Lines[it->second];
  return std::string_view(line.Text).substr(line.ValuePos);
}

std::string TProfileFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  auto value = Find(section, key);
  return std::string(value ? *value : def);
}

void TProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const std::string sectionKey = AsciiLower(section);
  auto sit = FSectionIndex.find(sectionKey);
  if (sit == FSectionIndex.end()) {
    FSections.emplace_back();
    FSections.back().Lines.push_back({"[" + std::string(section) + "]", std::string::npos});
    sit = FSectionIndex.emplace(sectionKey, FSections.size() - 1).first;
  }
  TSection& s = FSections[sit->second];
  std::string keyLower = AsciiLower(key);
  auto kit = s.Keys.find(keyLower);
  if (kit != s.Keys.end()) {
    TLine& line = s.Lines[kit->second];
    line.Text.resize(line.ValuePos);
    line.Text += OneLine(value);
    return;
  }
  // A key goes after the section's last key, before trailing blank lines or comments.
  const size_t at = s.AfterLastKey;
  TLine line{std::string(key) + "=" + OneLine(value), key.size() + 1};
  if (at == s.Lines.size()) {
    s.Lines.push_back(std::move(line));
  } else {
    s.Lines.insert(s.Lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    for (auto& [name, index] : s.Keys)
      if (index >= at) ++index;
  }
  s.Keys.emplace(std::move(keyLower), at);
  s.AfterLastKey = at + 1;
}

size_t TProfileFile::SectionCount() const { return FSections.size() - 1; }

size_t TProfileFile::KeyCount(std::string_view section) const {
  const TSection* s = FindSection(section);
  return s ? s->Keys.size() : 0;
}

std::string TProfileFile::ToText() const {
  size_t size = 0;
  for (const auto& s : FSections)
    for (const auto& l : s.Lines) size += l.Text.size() + 2;
  std::string out;
  out.reserve(size);
  for (const auto& s : FSections)
    for (const auto& l : s.Lines) {
      out += l.Text;
      out += "\r\n";
    }
  return out;
}

void TProfileFile::SaveToFile(const std::string& path, bool keepBackup) const {
  WriteFileSafely(path, EncodeFileText(ToText()), keepBackup);
}

}  // namespace corvane
