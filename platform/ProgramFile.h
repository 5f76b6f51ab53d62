// Where the program file is and where its two files live.
#pragma once

#include <string>

namespace corvane {

// Full path of the running program file, UTF-8.
std::string ProgramFilePath();

// The path with the extension of its file name (from the last full stop after the
// last path separator) replaced by ext; a name without one gets ext appended.
std::string ChangeFileExt(const std::string& path, const std::string& ext);

// The text after the last path separator (on Windows also "/" and ":").
std::string ExtractFileName(const std::string& path);
// The folder part with its trailing separator.
std::string ExtractFilePath(const std::string& path);

// The per-user configuration folder: %APPDATA%\Corvane on Windows, else
// $XDG_CONFIG_HOME/corvane or ~/.config/corvane.
std::string UserConfigFolder();

// The program's own file with extension ext (".ini", ".sets"): beside the program
// when its folder is writable and is not an installed bin folder (one beside
// share/corvane), else "corvane" + ext in the per-user folder.
std::string ProgramDataFile(const std::string& programFile, const std::string& ext);

// The catalogue a new user may begin with, as installed beside the program
// (<prefix>/share/corvane/examples/starter.sets for <prefix>/bin/corvane); empty when
// there is none.
std::string StarterCatalogueFile(const std::string& programFile);

// "exiftool.exe" on Windows, "exiftool" elsewhere.
const char* ToolFileName();

bool FileExists(const std::string& path);

}  // namespace corvane
