// What a run's output says about its progress and its problems, read as it streams.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QByteArrayView>
#include <optional>

#include "exec/CommandLine.h"
#include "exec/OutputSpool.h"
#include "exec/ProgressTitles.h"

namespace corvane {

// ExifTool's -progress switch names each file as it starts: "======== FILE [N/TOTAL]",
// a whole line of its own (on standard output with text output, on standard error
// with JSON or CSV).
struct TProgressLine {
  qint64 Index = 0;
  qint64 Total = 0;
  QString File;
};

// One whole line of the tool's bytes without its line break; a trailing carriage
// return is allowed. The file name is read in the system's code page, as the
// console does. Text before the marker makes it no progress line (a tag's value).
std::optional<TProgressLine> ParseProgressLine(QByteArrayView line);

enum class TLineKind { Plain, Error, Warning };
// ExifTool starts the lines of its own messages with "Error: " or "Warning: ", which
// in JSON output may follow the close of an object on the same line.
TLineKind ClassifyLine(QStringView line);
TLineKind ClassifyLine(QByteArrayView line);

// The launch with a progress switch added, unless the parameters already ask for
// progress. It goes after a leading -config pair, which must stay first. Where the
// output is data (JSON, CSV, XML), whose progress lines go to standard error anyway,
// the switch is kProgressTitleSwitch: -progress also turns on -v0, which flushes
// standard output at every print and makes a read of many files some 7 % slower.
// Text output and writes keep -progress, whose lines stand where ExifTool names
// each file.
TLaunch WithProgressSwitch(const TLaunch& launch);

// Reads the tool's bytes as they arrive, in chunks cut anywhere, each stream's lines
// on their own. Only cheap work per chunk: a search for line breaks and a look at
// the ends of each line.
class TProgressParser {
 public:
  void Feed(QByteArrayView bytes, TToolStream stream = TToolStream::Output);
  // The last lines may end without a line break.
  void Finish();

  // The last progress line seen (Index 0 before the first).
  qint64 Index() const { return FIndex; }
  qint64 Total() const { return FTotal; }
  const QString& File() const { return FFile; }
  bool SawProgress() const { return FTotal > 0; }
  int ErrorLines() const { return FErrors; }
  int WarningLines() const { return FWarnings; }
  // Counts the changes, so a view polling on its own timer sees whether to redraw.
  quint64 Generation() const { return FGeneration; }

 private:
  struct TPartial {
    // The unfinished last line, cut to its tail when it grows beyond any file name.
    QByteArray Bytes;
    bool Cut = false;
  };
  void Feed(QByteArrayView bytes, TPartial& partial);
  void Line(QByteArrayView line, bool startsLine);

  TPartial FOut, FErr;
  qint64 FIndex = 0, FTotal = 0;
  QString FFile;
  int FErrors = 0, FWarnings = 0;
  quint64 FGeneration = 0;
};

// What a run printed, as far as the extension of a saved copy goes.
enum class TOutputFormat { Text, Json, Csv };
// Looks at the first bytes of the tool's standard output, past progress lines and
// ExifTool's messages.
TOutputFormat DetectOutputFormat(QByteArrayView head);

// Turns the captured pieces into the tool's own output as a user keeps it, in
// pieces cut anywhere. JSON and CSV are standard output alone, byte for byte, as
// `exiftool ... > file` writes it: ExifTool's messages and counts go to standard
// error. Text is both streams in order, less the progress lines that Corvane asked
// for; where ExifTool would have named the file anyway (the text output of several
// files) the name line stays without its count. Nothing else is dropped.
class TSavedOutputFilter {
 public:
  TSavedOutputFilter(bool progressSwitch, TOutputFormat format) : FProgress(progressSwitch), FFormat(format) {}
  QByteArray Feed(QByteArrayView bytes, TToolStream stream = TToolStream::Output);
  QByteArray Finish();

 private:
  void Line(QByteArrayView line, bool ended, TToolStream stream, QByteArray& out);
  void FlushHeld(bool nextIsData, QByteArray& out);

  bool FProgress;
  TOutputFormat FFormat;
  QByteArray FOutPartial, FErrPartial;
  // A progress line kept back until the next line shows whether it names a file's output.
  QByteArray FHeld;
};

}  // namespace corvane
