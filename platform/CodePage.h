// Turns file bytes into UTF-8 text and back, as the two INI files are stored.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// A UTF-8 byte-order mark means UTF-8, a UTF-16LE or UTF-16BE one UTF-16. Otherwise
// the bytes are the system's 8-bit code page: the ANSI code page on Windows;
// elsewhere UTF-8, with each line that is not valid UTF-8 read as Windows-1252
// (made on Windows).
std::string DecodeFileText(std::string bytes);
// Whether DecodeFileText gives these bytes back as they are, told without a copy.
bool DecodesAsIs(std::string_view bytes);

// On Windows the ANSI code page when every character fits, else UTF-8 with a
// byte-order mark; elsewhere UTF-8 without one.
std::string EncodeFileText(std::string_view text);
// The same, taking the text: where the encoding keeps the bytes, no copy is made.
std::string MoveToFileText(std::string text);
// Whether the encoding keeps every text's bytes as they are (UTF-8 without a mark),
// so that a text may be encoded piece by piece.
#ifdef _WIN32
constexpr bool kFileTextAsIs = false;
#else
constexpr bool kFileTextAsIs = true;
#endif

std::string Windows1252ToUtf8(std::string_view bytes);
std::string Utf16LeToUtf8(std::string_view bytes);
std::string Utf16BeToUtf8(std::string_view bytes);
std::string Utf8OrWindows1252ByLine(std::string_view bytes);

}  // namespace corvane
