// Program-wide options and the settings file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TRect&) const = default;
};

struct TScreenSize {
  int Width = 0, Height = 0;
};

// Supplies the primary screen's size; the window toolkit installs it at start so
// that this module stays free of the toolkit. Without it, 1024 x 768 is assumed.
void SetPrimaryScreenSizeHook(std::function<TScreenSize()> hook);

class TProgramOptions {
 public:
  // Defaults; the settings file is the program file with ".ini" (see ProgramDataFile).
  TProgramOptions();
  explicit TProgramOptions(std::string settingsFileName);

  std::string ProgramPath;
  // Captured runs go through one ExifTool kept running instead of a process each.
  bool KeepExifToolRunning = true;
  bool SaveSetsOnExit = true;
  bool CaptureConsoleOutput = true;
  // Captured runs ask ExifTool to name each file as it starts, for the progress bar.
  bool ShowProgress = true;
  std::string SettingsFileName;
  int32_t SplitterPos = 300;
  // The folder that "Browse Folder & Run..." chose last; it opens there next time.
  std::string LastFolder;
  int32_t WindowLeft = 0, WindowTop = 0, WindowRight = 0, WindowBottom = 0;
  // Sets files opened last, most recent first (File > Recent Files).
  static constexpr int kRecentFilesMax = 8;
  std::vector<std::string> RecentFiles;
  // The sets file that a start without one on the command line opens, when it is
  // still there; empty for the one beside the program.
  std::string LastSetsFile;
  // The values last typed at run time, for the last selections that asked for some,
  // most recent first: each "KEY<tab>VALUES", in a form of the window's own.
  static constexpr int kRunValuesMax = 20;
  std::vector<std::string> RunValues;
  // The results table's columns chosen for the last selections, most recent first:
  // each "KEY<tab>COLUMN<tab>COLUMN...", KEY as for RunValues.
  static constexpr int kResultsColumnsMax = 20;
  std::vector<std::string> ResultsColumns;
  // Read runs that print neither JSON nor CSV get -j, so that they fill the table.
  bool ShowResultsTable = false;
  // How many ExifTool processes share a run on many files: 0 is one per core, 1 is
  // one process for every run.
  int32_t ParallelRuns = 0;
  // A run that writes to more files than this asks first; 0 never asks.
  int32_t MassWriteThreshold = 20;
  // The selections (keys as for RunValues) whose writing runs never ask, newest first.
  static constexpr int kMassWriteNotAskedMax = 50;
  std::vector<std::string> MassWriteNotAsked;

  void SetDefaults();
  static TRect GetDefaultWindowRect();
  // A file that is missing leaves the defaults; one that is there but cannot be
  // read (a folder, a pipe, no permission) too, and says why in LoadProblem.
  void Load();
  std::string LoadProblem;
  // Keeps every other key and section of the file; throws EWriteError.
  void Save() const;
  void SetProgramPath(const std::string& path);
  // The stored path, else the tool beside the program file, else the first one in
  // the search path (PATH), else empty.
  std::string GetProgramPath() const;

  // Where the program file lies; the tool fallback looks beside it.
  std::string ProgramFile;
};

}  // namespace corvane
