// A captured run shared among several ExifTool processes, shown in the console as
// a run of one.
#pragma once

#include <QString>
#include <optional>

#include "exec/CapturedRun.h"
#include "exec/ParallelRun.h"

namespace corvane {

struct TParallelPlan {
  // The files to share out; none when the run goes as one process.
  std::optional<TFileListing> Listing;
  int Workers = 1;
  // One line for the console: how the run is shared, or why it is not; may be empty.
  QString Note;
};

// Whether a run goes through `workers` processes: when it names files, its arguments
// allow it and ExifTool selects enough files. Asks ExifTool for the list of files.
TParallelPlan PlanParallelRun(const TLaunch& launch, int workers);

// Runs the plan's files as RunCaptured runs one process: one spool, one outcome, and
// the innermost run for the stops.
bool RunParallelCaptured(const TLaunch& launch, TParallelPlan plan, IConsole& console, QString& errorText,
                         TRunOutcome* outcome = nullptr);

}  // namespace corvane
