// The lines that close a run, in a user's words.
#pragma once

#include <QString>

#include "exec/CapturedRun.h"
#include "exec/ProgressParser.h"

namespace corvane {

// What ExifTool means by an exit code; empty for 0 and for codes it does not use.
QString ExitCodeMeaning(int exitCode);

// "Program finished." or "Program stopped.", then what there is to say: the exit
// code and its meaning, how far a stopped run came, how many error and warning lines
// the tool wrote. Lines are separated by line breaks; there is no trailing one.
QString ClosingLines(const TRunOutcome& outcome, const TProgressParser& output);

}  // namespace corvane
