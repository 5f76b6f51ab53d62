// Small text helpers shared by the model and the two INI files. Text is UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Removes every leading and trailing character whose code is 32 or less.
std::string Trim(std::string_view text);

// Folds only A-Z to a-z; no locale.
std::string AsciiLower(std::string_view text);
bool AsciiEqualNoCase(std::string_view a, std::string_view b);

// Integer syntaxes of the program's three readers. All read a 32-bit signed value;
// hexadecimal digits form a 32-bit pattern (up to eight significant digits), so
// "$FFFFFFFF" is -1.
enum class IntSyntax {
  // Sets file: optional sign, then decimal digits or hex after "0x", "0X" or "$".
  SetsFile,
  // Settings file: optional sign and decimal digits; or, when the text starts with
  // "0x"/"0X" and is at least three characters long, hex digits.
  SettingsFile,
  // Edit Set dialog: optional leading blanks, optional sign, decimal digits or hex
  // after "$", "0x", "0X", "x" or "X".
  Lenient,
};
std::optional<int32_t> ParseInt32(std::string_view text, IntSyntax syntax);

// Decimal text, "-" before negative values.
std::string IntToStr(int64_t value);

// Decodes UTF-8 one UTF-16 code unit at a time; invalid bytes give U+FFFD.
class Utf16Units {
 public:
  explicit Utf16Units(std::string_view text) : FText(text) {}
  // False at the end of the text.
  bool Next(char16_t& unit);

 private:
  std::string_view FText;
  size_t FPos = 0;
  char16_t FPendingLow = 0;
};

bool IsValidUtf8(std::string_view bytes);
// Where the first CR or LF at or after from is; text.size() when there is none.
size_t FindLineBreak(std::string_view text, size_t from);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace corvane
