// Console reporter that also keeps each benchmark's mean time, so that the
// benchmark can print ratios measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) Seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  double Time(const std::string& name) const {
    auto it = Seconds.find(name);
    return it == Seconds.end() ? 0.0 : it->second;
  }
  std::map<std::string, double> Seconds;
};
