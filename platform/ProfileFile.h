// INI files held in memory: parsed once, answered from memory, written back whole.
//
// How hand-edited files are read (the program itself writes only "[Section]" and
// "Key=value" lines):
// - Section and key names match without regard to ASCII letter case.
// - A section line is "[" name "]", blanks around it and around the name allowed;
//   text after the "]" is ignored.
// - A key line holds "=": the key is the text before the first "=" with blanks
//   around it removed; the value is everything after that "=", exactly as written
//   (blanks, quotes, further "=" and ";" included), so every value reads back as it
//   was written, at any length.
// - Lines whose first non-blank character is ";" or "#" are comments; they, blank
//   lines and any other line without "=" are ignored but kept when the file is saved.
// - A section or key that appears twice: the first one is read and written; the
//   later ones are kept as they are.
// - NUL characters are dropped; lines may end in CR LF, LF or CR.
// A value written with a CR or LF inside has each of them turned into a blank, so
// that every value stays on its one line.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvane {

class TProfileFile {
 public:
  TProfileFile() = default;
  static TProfileFile FromText(std::string text);
  // A missing or unreadable file gives an empty profile.
  static TProfileFile FromFile(const std::string& path);

  // -1 when there is no such section.
  int SectionIndex(std::string_view section) const;
  std::optional<std::string_view> Find(int sectionIndex, std::string_view key) const;
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const {
    return Find(SectionIndex(section), key);
  }
  // A number or boolean value: blanks and tabs around it do not count.
  std::optional<std::string_view> FindNumber(int sectionIndex, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  // Replaces the key's value in place, or adds the key after its section's last key,
  // or adds the section at the end of the file.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  size_t SectionCount() const;
  // The name of section i (0 .. SectionCount() - 1) as the file spells it; a
  // repeated section counts once.
  std::string_view SectionName(size_t i) const;
  // Key lines in the section, repeated keys included.
  size_t KeyCount(std::string_view section) const;

  // The whole file as text, lines ending in CR LF.
  std::string ToText() const;
  // Encodes as the platform stores INI files and writes safely (throws EWriteError).
  void SaveToFile(const std::string& path, bool keepBackup) const;

 private:
  // Names compare without regard to ASCII letter case.
  struct TNoCaseHash {
    size_t operator()(std::string_view s) const noexcept;
  };
  struct TNoCaseEqual {
    bool operator()(std::string_view a, std::string_view b) const noexcept;
  };
  static constexpr uint32_t kNone = UINT32_MAX;
  static constexpr uint32_t kIndexFrom = 16;

  // A line is a slice of the file's text until it is written, then text of its own,
  // so that reading a large file does not allocate per line.
  struct TLine {
    uint32_t Begin = 0, Length = 0;
    uint32_t Own = kNone;  // index into FOwnText when rewritten or added
    uint32_t KeyBegin = 0, KeyLength = 0;
    uint32_t ValuePos = kNone;  // after the "=" of a key line
  };
  // Lines [First, End); First is the header line, except in the preamble.
  struct TSection {
    uint32_t First = 0, End = 0;
    uint32_t KeyLines = 0;
    uint32_t AfterLastKey = 0;
    // Sections are mostly a handful of keys, searched in place; large ones get an
    // index (lower-case key -> first line with it).
    std::unique_ptr<std::unordered_map<std::string_view, uint32_t, TNoCaseHash, TNoCaseEqual>> Index;
  };

  std::string_view LineText(const TLine& line) const;
  std::string_view KeyOf(const TLine& line) const { return LineText(line).substr(line.KeyBegin, line.KeyLength); }
  int FindLine(const TSection& section, std::string_view key) const;
  void BuildIndex(TSection& section);
  void ParseLine(uint32_t begin, uint32_t length);

  // The maps below hold views into these two: neither moves its characters.
  std::string FText;                 // the text that was parsed
  std::deque<std::string> FOwnText;  // lines written since
  std::vector<TLine> FLines;
  std::vector<TSection> FSections = std::vector<TSection>(1);  // [0]: lines before any section
  std::unordered_map<std::string_view, uint32_t, TNoCaseHash, TNoCaseEqual> FSectionIndex;
  // While parsing: the lines belong to a repeated section, kept but never read.
  bool FInRepeat = false;
};

// Writes a new INI text section by section, key by key, in the order given; values
// are kept on one line as WriteString keeps them.
class TIniTextWriter {
 public:
  void Section(std::string_view name);
  void Key(std::string_view key, std::string_view value);
  const std::string& Text() const { return FText; }

 private:
  std::string FText;
};

}  // namespace corvane
