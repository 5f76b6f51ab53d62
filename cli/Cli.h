// Runs without the window: presets and sets from scripts and file managers. Needs
// no display: only Qt Core is used on this path.
#pragma once

#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <string>

namespace corvane {

// Exit codes of Corvane's own; any other code is the tool's.
enum TCliExitCode {
  kExitUsage = 64,          // the command line is wrong
  kExitBadParameters = 65,  // a set's parameters cannot be split into arguments
  kExitSetsFile = 66,       // the sets file is missing or cannot be read
  kExitUnknownName = 67,    // no preset or set of that name, or several
  kExitNoRun = 68,          // the history has no run of that ID, or cannot be read
  kExitNoTool = 69,         // no tool found, or it could not be started
  kExitNoPreview = 70,      // the run cannot be previewed (it reads standard input, runs -execute ...)
  kExitLeftAlone = 71,      // an undo or a deletion of backups left files as they were
};

struct TCliRequest {
  enum TAction {
    None, Help, Version, ListPresets, ListSets, RunPreset, RunSets,
    History, Rerun, RerunFailed, UndoRun, DeleteBackups
  } Action = None;
  QString PresetName;
  QStringList SetNames;
  QString SetsFile;  // empty: the window's document
  QString Tool;      // empty: the user's own ExifTool
  QMap<QString, QString> Values;  // --set NAME=VALUE
  QStringList Paths;
  QList<int> PathIndexes;     // where each path stands in the arguments
  QList<QByteArray> RawPaths;  // the same names as bytes, when known
  bool PrintCommand = false;
  bool Verbose = false;
  bool Json = false;
  int Jobs = -1;        // --jobs: processes for the run; 0 one per core, -1 the option's value
  int ShardPart = 0;    // --shard K/N: run only part K of N (0: the whole run)
  int ShardParts = 0;
  bool Preview = false;  // show what the run would change, and change nothing
  QString RunId;  // a run of the history: its number, or "last"
  QString Error;  // a usage error, in words
};

// Whether the arguments (the program first) are for the command line rather than
// the window: any word that begins with "--" before a "--", except Qt's own options.
bool WantsNoWindow(const QStringList& arguments);

// Why the window cannot open here (on Linux, no display to open it on), in words for
// standard error; empty when it can.
QString WhyNoWindow(const QStringList& arguments, const QProcessEnvironment& environment);

TCliRequest ParseCliArguments(const QStringList& arguments);

// Where the program's files are; the real program takes them from its own path.
struct TCliEnv {
  std::string ProgramFile;
  std::string SettingsFileName;
  std::string DefaultSetsFile;
  QString HistoryFolder;  // empty: the per-user one
  std::FILE* Out = stdout;
  std::FILE* Err = stderr;
};

// Carries out the request; returns the process's exit code.
int RunCli(const TCliRequest& request, const TCliEnv& env);

// Program entry for the runs without the window.
int CliMain(int argc, char** argv);

}  // namespace corvane
