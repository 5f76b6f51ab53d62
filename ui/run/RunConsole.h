// What the run commands need from the console and the status area; the window
// hands them its console through this.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace corvane {

class IConsole;
class TOutputSpool;
class TProgressParser;

class IRunConsole {
 public:
  virtual ~IRunConsole() = default;
  // Where a run's output goes as it arrives.
  virtual IConsole& Output() = 0;
  // Empties the console for a run.
  virtual void Clear() = 0;
  // Replaces the console's text, as previews do.
  virtual void Show(const QString& text) = 0;
  virtual void Append(const QString& text) = 0;
  // Shows everything queued now, before the run holds the event loop.
  virtual void Flush() = 0;
  // How many runs wait for the running one.
  virtual void SetWaiting(qsizetype runs) = 0;
  // A captured run reading its progress into parser begins or ends; readNow brings
  // the parser up to what the run has printed so far.
  virtual void RunBegins(const TProgressParser* parser, std::function<void()> readNow) = 0;
  virtual void RunEnds(const TProgressParser* parser) = 0;
  // A run's output begins; progressSwitch: Corvane added the progress switch.
  virtual void ToolOutputBegins(const std::shared_ptr<TOutputSpool>& spool, bool progressSwitch) = 0;
  // Which selection the next run is of, for the columns its table shows.
  virtual void SetResultsKey(const QString& key) = 0;
};

}  // namespace corvane
