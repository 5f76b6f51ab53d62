/*
 * Keeps the program's settings as plain members, fills them from an INI file and writes them back.
 * Construction only sets defaults, with a window centred on the screen the installed hook reports;
 * Load then lays the file's values over them, and Save merges the members into the file as it
 * stands at that moment. Load and Save use one section and the same key names, so a key renamed in
 * one must be renamed in the other. Where the tool lies is worked out anew on each request, not
 * stored.
 */
#include "options/Options.h"

#include "platform/ProfileFile.h"
#include "platform/ProgramFile.h"
#include "platform/SafeFile.h"
#include "platform/TextUtils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace corvane {

namespace {
// A local static is made on first use, so the hook can be installed even while other files'
// globals are still being initialized. The reference lets one function serve for both setting and
// calling it.
std::function<TScreenSize()>& ScreenHook() {
  static std::function<TScreenSize()> hook;
  return hook;
}
constexpr const char* kSection = "General";

// The tool as the system's shell would find it: the first folder of PATH that holds
// it (as an executable file, outside Windows).
std::string FindOnSearchPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
#ifdef _WIN32
  const char separator = ';', slash = '\\';
#else
  const char separator = ':', slash = '/';
#endif
  const std::string list = path;
  size_t start = 0;
  // For "/usr/bin:/bin" the separator is found at 8, so start becomes 9; the second search finds
  // none, end becomes 13 and start 14, past the size, which ends the loop.
  while (start <= list.size()) {
    size_t end = list.find(separator, start);
    if (end == std::string::npos) end = list.size();
    std::string folder = list.substr(start, end - start);
    // Moves on before the empty entry is skipped below, or the loop would stay on that entry
    // forever.
    start = end + 1;
    // An empty entry means the current folder to a shell; a tool found there is a
    // matter of chance, so it is not taken.
    if (folder.empty()) continue;
    if (folder.back() != slash && folder.back() != '/') folder += slash;
    const std::string candidate = folder + name;
#ifdef _WIN32
    if (FileExists(candidate)) return candidate;
#else
    // A file of that name without execute permission is passed over and the search goes on in
    // later folders.
    if (FileExists(candidate) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
#endif
  }
  return {};
}
}  // namespace

// Has to be called before options are constructed, since the constructor works out the window
// position; a later hook counts only at the next SetDefaults or GetDefaultWindowRect.
void SetPrimaryScreenSizeHook(std::function<TScreenSize()> hook) { ScreenHook() = std::move(hook); }

TProgramOptions::TProgramOptions() : TProgramOptions(ProgramDataFile(ProgramFilePath(), ".ini")) {}

// Reads nothing from disk: the members hold defaults until Load is called.
TProgramOptions::TProgramOptions(std::string settingsFileName)
    : SettingsFileName(std::move(settingsFileName)), ProgramFile(ProgramFilePath()) {
  SetDefaults();
}

void TProgramOptions::SetDefaults() {
  SaveSetsOnExit = true;
  KeepExifToolRunning = true;
  CaptureConsoleOutput = true;
  ShowProgress = true;
  MassWriteThreshold = 20;
  ParallelRuns = 0;
  SplitterPos = 300;
  const TRect r = GetDefaultWindowRect();
  WindowLeft = r.Left;
  WindowTop = r.Top;
  WindowRight = r.Right;
  WindowBottom = r.Bottom;
}

// Centres an 800 x 550 window: on 1024 x 768 that gives Left 112, Top 109, Right 912, Bottom 659.
// On a smaller screen Left or Top turns negative.
TRect TProgramOptions::GetDefaultWindowRect() {
  TScreenSize screen{1024, 768};
  if (ScreenHook()) screen = ScreenHook()();
  TRect r;
  r.Left = screen.Width / 2 - 400;
  r.Top = screen.Height / 2 - 275;
  r.Right = r.Left + 800;
  r.Bottom = r.Top + 550;
  return r;
}

void TProgramOptions::Load() {
  TFileRead read = ReadFileChecked(SettingsFileName);
  LoadProblem = read.Status == TFileRead::Failed ? read.Error : std::string();
  // A missing or unreadable file is treated as an empty one, so the code below needs no case of
  // its own: numbers keep their current values, while texts and lists end up empty.
  const TProfileFile ini = read.Status == TFileRead::Ok ? TProfileFile::FromBytes(std::move(read.Bytes)) : TProfileFile();
  SetProgramPath(ini.ReadString(kSection, "ProgramPath", ""));
  // Gives the value the member already has when the key is missing or is no valid number, which is
  // why SetDefaults must have run before.
  auto readInt = [&](const char* key, int32_t current) {
    auto value = ini.FindNumber(ini.SectionIndex(kSection), key);
    return value ? ParseInt32(*value, IntSyntax::SettingsFile).value_or(current) : current;
  };
  CaptureConsoleOutput = readInt("CaptureConsoleOutput", CaptureConsoleOutput ? 1 : 0) != 0;
  ShowProgress = readInt("ShowProgress", ShowProgress ? 1 : 0) != 0;
  SplitterPos = readInt("SplitterPos", SplitterPos);
  LastFolder = ini.ReadString(kSection, "LastFolder", "");
  WindowLeft = readInt("WindowLeft", WindowLeft);
  WindowTop = readInt("WindowTop", WindowTop);
  WindowRight = readInt("WindowRight", WindowRight);
  WindowBottom = readInt("WindowBottom", WindowBottom);
  RecentFiles.clear();
  // Empty entries are dropped and the rest move up: with only RecentFile1 and RecentFile3 filled,
  // the list has two entries, and the next Save writes them as 1 and 2 and empties 3. The lists
  // below work alike.
  for (int i = 1; i <= kRecentFilesMax; ++i) {
    std::string file = ini.ReadString(kSection, "RecentFile" + std::to_string(i), "");
    if (!file.empty()) RecentFiles.push_back(std::move(file));
  }
  LastSetsFile = ini.ReadString(kSection, "LastSetsFile", "");
  RunValues.clear();
  for (int i = 1; i <= kRunValuesMax; ++i) {
    std::string entry = ini.ReadString(kSection, "RunValues" + std::to_string(i), "");
    if (!entry.empty()) RunValues.push_back(std::move(entry));
  }
  ResultsColumns.clear();
  for (int i = 1; i <= kResultsColumnsMax; ++i) {
    std::string entry = ini.ReadString(kSection, "ResultsColumns" + std::to_string(i), "");
    if (!entry.empty()) ResultsColumns.push_back(std::move(entry));
  }
  ShowResultsTable = readInt("ShowResultsTable", ShowResultsTable ? 1 : 0) != 0;
  // A negative number in the file counts as 0, so it turns the question off.
  MassWriteThreshold = std::max(0, readInt("MassWriteThreshold", MassWriteThreshold));
  MassWriteNotAsked.clear();
  for (int i = 1; i <= kMassWriteNotAskedMax; ++i) {
    std::string entry = ini.ReadString(kSection, "MassWriteNotAsked" + std::to_string(i), "");
    if (!entry.empty()) MassWriteNotAsked.push_back(std::move(entry));
  }
  KeepExifToolRunning = readInt("KeepExifToolRunning", KeepExifToolRunning ? 1 : 0) != 0;
  ParallelRuns = std::max(0, readInt("ParallelRuns", ParallelRuns));
}

void TProgramOptions::Save() const {
  // The file is read first so that every key of other programs and hands is kept; a
  // file that is there but cannot be read is left alone, or those keys would be lost.
  // (A folder in its place is refused by the write itself.)
  TFileRead read = ReadFileChecked(SettingsFileName);
  // With an error code is_directory does not throw; if the check itself fails it returns false,
  // and the save is refused with EWriteError.
  std::error_code ec;
  if (read.Status == TFileRead::Failed && !std::filesystem::is_directory(PathFromUtf8(SettingsFileName), ec))
    throw EWriteError(SettingsFileName, "it is there but cannot be read (" + read.Error + "), so it is left as it is");
  TProfileFile ini = read.Status == TFileRead::Ok ? TProfileFile::FromBytes(std::move(read.Bytes)) : TProfileFile();
  ini.WriteString(kSection, "ProgramPath", ProgramPath);
  ini.WriteString(kSection, "CaptureConsoleOutput", CaptureConsoleOutput ? "1" : "0");
  ini.WriteString(kSection, "ShowProgress", ShowProgress ? "1" : "0");
  ini.WriteString(kSection, "SplitterPos", IntToStr(SplitterPos));
  ini.WriteString(kSection, "WindowLeft", IntToStr(WindowLeft));
  ini.WriteString(kSection, "WindowTop", IntToStr(WindowTop));
  ini.WriteString(kSection, "WindowRight", IntToStr(WindowRight));
  ini.WriteString(kSection, "WindowBottom", IntToStr(WindowBottom));
  ini.WriteString(kSection, "KeepExifToolRunning", KeepExifToolRunning ? "1" : "0");
  // Keys that most files never need are written once there is something in them.
  auto writeIfUsed = [&](const std::string& key, const std::string& value) {
    // A key already in the file is written even when its value is now empty; otherwise the old
    // value would stay there and come back at the next Load.
    if (!value.empty() || ini.Find(kSection, key)) ini.WriteString(kSection, key, value);
  };
  // The default 0 is passed as an empty text, so it adds no key to a file that has none.
  writeIfUsed("ParallelRuns", ParallelRuns == 0 ? std::string() : IntToStr(ParallelRuns));
  writeIfUsed("LastFolder", LastFolder);
  // Runs over every possible key, not just the entries in use: with three files, RecentFile4 to
  // RecentFile8 get an empty value if they exist. Entries beyond the maximum are not stored.
  for (int i = 1; i <= kRecentFilesMax; ++i)
    writeIfUsed("RecentFile" + std::to_string(i), i <= static_cast<int>(RecentFiles.size()) ? RecentFiles[static_cast<size_t>(i - 1)] : "");
  writeIfUsed("LastSetsFile", LastSetsFile);
  for (int i = 1; i <= kRunValuesMax; ++i)
    writeIfUsed("RunValues" + std::to_string(i), i <= static_cast<int>(RunValues.size()) ? RunValues[static_cast<size_t>(i - 1)] : "");
  for (int i = 1; i <= kResultsColumnsMax; ++i)
    writeIfUsed("ResultsColumns" + std::to_string(i),
                i <= static_cast<int>(ResultsColumns.size()) ? ResultsColumns[static_cast<size_t>(i - 1)] : "");
  if (ShowResultsTable || ini.Find(kSection, "ShowResultsTable"))
    ini.WriteString(kSection, "ShowResultsTable", ShowResultsTable ? "1" : "0");
  // The 20 repeats the default from SetDefaults and must change with it, or a chosen value equal
  // to the old default would not be stored in a file without the key.
  if (MassWriteThreshold != 20 || ini.Find(kSection, "MassWriteThreshold"))
    ini.WriteString(kSection, "MassWriteThreshold", IntToStr(MassWriteThreshold));
  for (int i = 1; i <= kMassWriteNotAskedMax; ++i)
    writeIfUsed("MassWriteNotAsked" + std::to_string(i),
                i <= static_cast<int>(MassWriteNotAsked.size()) ? MassWriteNotAsked[static_cast<size_t>(i - 1)] : "");
  ini.SaveToFile(SettingsFileName, false);
}

// A path of nothing but spaces becomes empty, which brings back the search in GetProgramPath.
void TProgramOptions::SetProgramPath(const std::string& path) { ProgramPath = Trim(path); }

std::string TProgramOptions::GetProgramPath() const {
  // A stored path is returned without checking that the file exists, so a wrong one is not
  // replaced by a tool found elsewhere.
  if (!ProgramPath.empty()) return ProgramPath;
  const std::string beside = ExtractFilePath(ProgramFile) + ToolFileName();
  return FileExists(beside) ? beside : FindOnSearchPath(ToolFileName());
}

}  // namespace corvane
