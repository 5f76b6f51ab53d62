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

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvane {

class TProfileFile {
 public:
  TProfileFile() = default;
  static TProfileFile FromText(std::string_view text);
  // A missing or unreadable file gives an empty profile.
  static TProfileFile FromFile(const std::string& path);

  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  // Replaces the key's value in place, or adds the key after its section's last key,
  // or adds the section at the end of the file.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  size_t SectionCount() const;
  size_t KeyCount(std::string_view section) const;

  // The whole file as text, lines ending in CR LF.
  std::string ToText() const;
  // Encodes as the platform stores INI files and writes safely (throws EWriteError).
  void SaveToFile(const std::string& path, bool keepBackup) const;

 private:
  struct TLine {
    std::string Text;
    size_t ValuePos = std::string::npos;  // after the "=" of a key line
  };
  struct TSection {
    std::vector<TLine> Lines;  // the header line first, except in the preamble
    std::unordered_map<std::string, size_t> Keys;  // lower-case key -> line
    size_t AfterLastKey = 1;
  };

  void ParseLine(std::string_view line);
  const TSection* FindSection(std::string_view section) const;

  std::vector<TSection> FSections = std::vector<TSection>(1);  // [0]: lines before any section
  std::unordered_map<std::string, size_t> FSectionIndex;  // lower-case name -> section
};

}  // namespace corvane
