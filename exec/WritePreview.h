// What a writing run would do to each file, found without touching one: ExifTool
// writes into private copies (-o), renames are asked of -TestName, the tags of
// original and copy are read back and compared, and the copies are removed.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QProcess;

namespace corvane {

// How many files a preview looks at; the rest are counted.
inline constexpr int kPreviewFileLimit = 50;

struct TTagChange {
  QString Tag;  // GROUP:NAME as ExifTool's -G1 names it
  QString Before, After;  // empty: the file has no such tag (before) or loses it (after)
  bool HadBefore = true, HasAfter = true;
};

struct TFilePreview {
  QString Name;  // the file's absolute path
  QList<TTagChange> Changes;
  QString NewName;  // the path a rename would give it; empty when none
  bool Collision = false;  // that path is taken, or another file of the run gets it too
  // A write together with a rename makes a new file there and leaves the original
  // as it was, unless -overwrite_original* is given.
  bool OriginalKept = false;
  QStringList Errors, Warnings;
};

struct TWritePreviewResult {
  QList<TFilePreview> Files;  // the first ones ExifTool would take
  qsizetype TotalFiles = 0;   // all it would take
  qsizetype More() const { return TotalFiles - Files.size(); }
  // Why nothing was previewed (a run that writes nothing, reads standard input ...).
  QString Refused;
  bool WritesNothing = false;  // refused only because nothing would change
  // What ExifTool said that names none of the files.
  QStringList Messages;
  // The tool could not be started or said nothing that could be read.
  QString Problem;
  bool Stopped = false;
  // 0, or 1 when ExifTool could not write some file, as its own runs end.
  int ExitCode = 0;
};

// One line of the before -> after table; a file with nothing to show has one row.
struct TPreviewRow {
  enum TKind { Change, Rename, Error, Warning, NoChange } Kind = Change;
  QString File, Tag, Before, After;
  bool Collision = false;
  bool OriginalKept = false;
};
QList<TPreviewRow> PreviewRows(const TWritePreviewResult& result);
// For the command line: the table as text, and as JSON for programs.
QString PreviewText(const TWritePreviewResult& result);
QJsonObject PreviewJson(const TWritePreviewResult& result);

// The number of distinct folders the files lie in.
qsizetype FolderCount(const QStringList& files);

// Why these arguments cannot be previewed: they read standard input or more
// arguments, run several commands, or write files of their own; empty when they can.
QString WhyNotPreviewable(const QStringList& arguments, const QList<QByteArray>& names);

class TWritePreview : public QObject {
 public:
  TWritePreview(QString tool, QStringList arguments, QList<QByteArray> names, int limit = kPreviewFileLimit);
  // Blocks, with events processed, until the preview is done or stopped.
  TWritePreviewResult Run();
  // The files ExifTool would take for these arguments and names, by its own rules
  // for folders (-r, -ext, -i, -fileorder), in its order, as absolute paths. Named
  // files are taken as named unless -ext could leave some out. Blocks, with events
  // processed, as Run does; false when stopped, or with problem when the tool could
  // not list them.
  bool ListFiles(QStringList& files, QString& problem);
  // Ends the tool at once (it writes only into the private copies) and Run or
  // ListFiles returns.
  void Stop();
  bool Stopped() const { return FStopped; }
  // The private folder of the copies while Run goes; empty otherwise.
  QString Folder() const { return FFolder; }
  // Called when each tool process has started, for a caller that waits on one.
  std::function<void()> OnToolStarted;

 private:
  // crashed, when given, tells whether the tool ended by a signal it was not sent.
  bool RunTool(const QStringList& arguments, QByteArray& out, QByteArray& err, QString& problem,
               bool* crashed = nullptr);

  QString FTool;
  QStringList FArguments;
  QList<QByteArray> FNames;
  int FLimit;
  QString FFolder;
  bool FStopped = false;
  QProcess* FProcess = nullptr;
};

}  // namespace corvane
