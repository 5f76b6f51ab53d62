// Follows a run's output for what it says about progress and problems.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "exec/CapturedRun.h"
#include "exec/OutputSpool.h"
#include "exec/ProgressParser.h"

namespace corvane {

// Stands between a run and its console: passes everything on, and reads the run's
// spool with a reader of its own on a timer, so neither the tool nor the display
// waits for it. Every byte is read once, whatever the console skips to keep up.
// Says at once when the spool can keep no more.
class TOutputWatch : public QObject, public IConsole {
 public:
  explicit TOutputWatch(IConsole& console);

  void AppendText(const QString& text) override;
  void BeginToolOutput(std::shared_ptr<TOutputSpool> spool) override;
  // Reads the rest before the console shows it, so the closing lines can count it.
  void EndToolOutput(const TOutputSpool& spool) override;

  // Told when the run's spool is there, before any output.
  std::function<void(const std::shared_ptr<TOutputSpool>&)> OnBegin;

  const TProgressParser& Parser() const { return FParser; }
  // The spool of the run being followed (null before it starts).
  const std::shared_ptr<TOutputSpool>& Spool() const { return FSpool; }
  // Reads what the spool gained, within a time budget unless all is asked for.
  void Poll(bool all = false);

  static constexpr int kPollMs = 100;

 private:
  IConsole& FConsole;
  std::shared_ptr<TOutputSpool> FSpool;
  qint64 FPosition = 0;
  bool FToldCut = false;
  TProgressParser FParser;
  QTimer FTimer;
};

}  // namespace corvane
