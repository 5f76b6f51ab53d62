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
// Reading builds indexes on first use, so one profile is read from one thread.
#pragma once

#include <cstdint>
#include <functional>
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
  // The text is not copied, and must outlive the profile (and every view it gives).
  static TProfileFile FromView(std::string_view text);
  // A file's bytes in whatever encoding the platform stores INI files.
  static TProfileFile FromBytes(std::string bytes);
  // A missing or unreadable file gives an empty profile.
  static TProfileFile FromFile(const std::string& path);

  // -1 when there is no such section.
  int SectionIndex(std::string_view section) const;
  std::optional<std::string_view> Find(int sectionIndex, std::string_view key) const;
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const {
    return Find(SectionIndex(section), key);
  }
  // Each key line of the section in file order, repeated keys included, until f
  // returns false: a reader that wants many keys of a section reads it once. The
  // first line of a key is the one Find reads.
  template <class F>
  void ForEachKey(int sectionIndex, F&& f) const {
    TKeyCursor cursor = KeysOf(sectionIndex);
    std::string_view key, value;
    while (NextKey(cursor, key, value))
      if (!f(key, value)) return;
  }
  // A number or boolean value: blanks and tabs around it do not count.
  std::optional<std::string_view> FindNumber(int sectionIndex, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  // Replaces the key's value in place, or adds the key after its section's last key,
  // or adds the section at the end of the file.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  size_t SectionCount() const;
  // How much text was parsed, in bytes.
  size_t TextSize() const { return FSize; }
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
  static constexpr uint32_t kNone = UINT32_MAX;

  // Where ForEachKey is in a section: a line of the text, or of the edited lines.
  struct TKeyCursor {
    const std::vector<std::string>* Lines = nullptr;
    size_t Pos = 0, End = 0;
  };
  TKeyCursor KeysOf(int sectionIndex) const;
  bool NextKey(TKeyCursor& cursor, std::string_view& key, std::string_view& value) const;

  // A section is the span of the text from its header line to the next header line;
  // what is inside is found by reading that span when asked. A file of any shape
  // then costs its text and a few bytes per section, never a record per line.
  struct TSection {
    uint32_t Begin = kNone;  // the header line; kNone for a section added since
    uint32_t End = kNone;    // where its lines end
  };
  // Keys of a large section: open addressing over each key's hash and where its
  // first line begins, a few bytes per key.
  struct TKeyIndex {
    std::vector<uint64_t> Slots;
    uint32_t KeyLines = 0;
    size_t Slot(const TProfileFile& file, std::string_view key, uint32_t hash) const;
  };

  std::string_view HeaderName(uint32_t section) const;
  // Lines of a section edited or added since parsing, header first.
  const std::vector<std::string>* Edited(uint32_t section) const;
  std::vector<std::string>& Own(uint32_t section);
  std::optional<std::string_view> FindInText(uint32_t section, std::string_view key) const;
  std::string_view KeyAt(uint32_t begin) const;
  const TKeyIndex& KeyIndexOf(uint32_t section) const;
  // The slot of the section with that name, or the free slot where it would go.
  size_t NameSlot(std::string_view name, uint32_t hash) const;
  void AddName(uint32_t section, uint32_t hash, size_t slot);
  void AppendLines(std::string& out, uint32_t from, uint32_t to) const;

  // Finds the sections of the first size bytes of Data().
  void Parse(size_t size);
  const char* Data() const { return FView ? FView : FText.data(); }

  std::string FText;  // the text that was parsed, unless it is another's
  const char* FView = nullptr;
  uint32_t FSize = 0;  // how much of it was parsed
  std::vector<TSection> FSections;
  // The name's hash above the section number + 1 (0 = free), found by the hash: a
  // probe compares hashes in the table itself, and only a match reads the name back
  // from the text, so a section costs a few bytes, not a copy of its name.
  std::vector<uint64_t> FNames;
  size_t FNamesUsed = 0;
  std::unordered_map<uint32_t, std::vector<std::string>> FEdited;
  // Built on first use, only for the large sections that are read.
  mutable std::unordered_map<uint32_t, TKeyIndex> FKeyIndexes;
};

// Writes a new INI text section by section, key by key, in the order given; values
// are kept on one line as WriteString keeps them.
class TIniTextWriter {
 public:
  void Section(std::string_view name);
  void Key(std::string_view key, std::string_view value);
  // The same for a value that the caller knows to hold no CR or LF (a number, or text
  // it has looked at already): written without another look.
  void KeyOneLine(std::string_view key, std::string_view value);
  // Room for a text of about that size, so that a large file grows once.
  void Reserve(size_t bytes) { FText.reserve(bytes); }
  const std::string& Text() const { return FText; }
  // Empties the text and keeps its room, for a writer that hands its text on in pieces.
  void Clear() { FText.clear(); }
  std::string Take() { return std::move(FText); }

 private:
  std::string FText;
};

}  // namespace corvane
