// The progress that ExifTool reports as a terminal's title, read as progress lines.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>

#include "exec/OutputSpool.h"

namespace corvane {

// ExifTool sets a terminal's title for each file with it: "ESC ] 0 ; [N/TOTAL]FILE
// BEL" on standard error (the title form has no effect on Windows, where it runs a
// command per file instead, so there -progress is used throughout).
inline constexpr char kProgressTitleSwitch[] = "-progress:[%r]%f";

// How the line of a file's progress begins: "======== FILE [N/TOTAL]".
inline constexpr QByteArrayView kProgressMarker = "======== ";

// ExifTool's closing counts, "    2 image files read": whether text begins with one
// (a number that ends five places in, then a word).
bool StartsCountLine(QByteArrayView text);
// A whole count line, its line break included, and its number and words.
bool IsCountLine(const QByteArray& line, qint64* count = nullptr, QByteArray* words = nullptr);

// Turns the titles that kProgressTitleSwitch asks for into the lines that -progress
// prints ("======== FILE [N/TOTAL]"), each on a line of its own, and drops the empty
// title that ends a command, so that whatever reads a run's standard error sees one
// form. Other bytes, other titles included, pass unchanged. A title cut between two
// reads is held back until its end arrives.
class TProgressTitles {
 public:
  // Standard error's bytes as they are read, with the titles turned into lines.
  QByteArray Lines(QByteArrayView bytes);
  // What is held back, as it came.
  QByteArray Finish();

  // Both streams of one process as they are read: calls keep with what to keep, in
  // order. ExifTool's output is not flushed at every print with the title form, so
  // it arrives cut in mid-line; a progress line read then waits, with the error
  // stream after it, for the output's next line end, so that a display of both
  // streams in order does not break the output's line there. The closing counts,
  // which ExifTool prints before the last of its output is flushed, wait for the end.
  using TKeep = std::function<void(TToolStream, QByteArrayView)>;
  void Take(TToolStream stream, QByteArrayView bytes, const TKeep& keep);
  // Keeps what still waits: at the end of the process's output, or of a command's.
  void Finish(const TKeep& keep);

 private:
  // Lines, and where the first progress line made of a title begins (-1: none).
  QByteArray Translate(QByteArrayView bytes, qsizetype& firstLine);
  void Release(const TKeep& keep);

  QByteArray FHeld;
  bool FAtLineStart = true;
  // Of the process as a whole: the error stream that waits, whether output ended a line.
  QByteArray FWaiting;
  bool FOutputAtLineStart = true;
  // The error stream from the closing counts on.
  QByteArray FClosing;
};

}  // namespace corvane
