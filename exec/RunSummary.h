// The lines that close a run, in a user's words.
#pragma once

#include <QString>

#include "exec/CapturedRun.h"
#include "exec/OutputSpool.h"
#include "exec/ProgressParser.h"

namespace corvane {

// What ExifTool means by an exit code; empty for 0 and for codes it does not use.
QString ExitCodeMeaning(int exitCode);

// "Program finished." or "Program stopped.", then what there is to say: the exit
// code and its meaning, how far a stopped run came, a kill after the grace period
// and the file it may have left half-written, ExifTool's temporary files that a
// stop left, output that could not be kept, how many error and warning lines the
// tool wrote. Lines are separated by line breaks; there is no trailing one.
QString ClosingLines(const TRunOutcome& outcome, const TProgressParser& output, const TOutputSpool* spool = nullptr);

// The console's note when the output stops being kept.
QString OutputCutText(const TOutputSpool& spool);

}  // namespace corvane
