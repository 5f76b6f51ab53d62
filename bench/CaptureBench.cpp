// The console under a captured run: streaming against putting the same text in at
// once, the longest freeze of the window, the cost of a run, how soon a written line
// shows, the tool's speed against writing to a file (100 MB, and 1 GB to the console's
// last line), and memory after much output.
// Each figure is measured twice: plain captured runs, then runs the way the window
// makes them with Show Progress on (the -progress switch, progress lines in the
// stream, the output watch and the progress bar); the second set's names end in
// "_with_progress".
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "PairRatio.h"
#include "exec/CapturedRun.h"
#include "exec/OutputWatch.h"
#include "ui/console/ConsoleBox.h"
#include "ui/console/RunProgress.h"
#include "ui/run/RunRecording.h"

using namespace corvane;

namespace {

const QString kTool = QStringLiteral(CORVANE_BIN_DIR "/fake_tool");
constexpr int kLines = 20 * 1024 * 1024 / 80;  // 20 MB of 80-character lines

TLaunch Launch(const QStringList& args) {
  TLaunch launch;
  launch.Program = kTool;
  launch.Arguments = args;
  return launch;
}

bool withProgress = false;
bool progressLost = false;

// As the window runs a tool: with progress, the switch, the watch and the bar in the
// status area. False when the bar did not follow the stream's progress lines to their end.
bool RunAsWindow(const QStringList& args, TConsoleBox& box) {
  QString error;
  if (!withProgress) return RunCaptured(Launch(args), box, error);
  // Inside a shown window, as in the status area: a bar of its own would be a window
  // of its own, shown and hidden with every run.
  static QWidget* host = [] {
    auto* w = new QWidget;
    w->resize(800, 40);
    w->show();
    return w;
  }();
  static TRunProgress* bar = new TRunProgress(host);
  TOutputWatch watch(box);
  bar->Begin(&watch.Parser());
  const bool ok = RunCaptured(WithProgressSwitch(Launch(args)), watch, error);
  bar->End(&watch.Parser());
  return ok && watch.Parser().Index() == watch.Parser().Total();
}

// A tool writing `lines` lines of 80 characters; with progress, naming a file before
// each hundredth of them as ExifTool's progress does.
QStringList LinesArgs(long lines) {
  if (!withProgress) return {"--lines", QString::number(lines)};
  QStringList args;
  for (int file = 1; file <= 100; ++file)
    args << "--file" << QString("%1/100").arg(file) << "--lines" << QString::number(lines / 100);
  return args;
}

// The same with a progress line first, when there is progress.
QStringList WithFile(const QStringList& work) {
  return withProgress ? QStringList{"--file", "1/1"} + work : work;
}

// Waits until the console has taken all that was queued, keeping the window live.
void WaitForConsole(TConsoleBox& box) {
  while (box.HasPending()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Times every event that the window's thread handles: a flush of the console is one
// timer event, so its whole work (reading, inserting, laying out, scrolling) is in it,
// and so is each paint.
class TTimedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    if (!Watching) return QApplication::notify(receiver, event);
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = ThreadCpuMs();
    const bool result = QApplication::notify(receiver, event);
    LongestMs = std::max(LongestMs, clock.nsecsElapsed() / 1e6);
    LongestCpuMs = std::max(LongestCpuMs, ThreadCpuMs() - cpuBefore);
    return result;
  }
  bool Watching = false;
  double LongestMs = 0;
  // The same in processor time: on a machine shared with other work, the wall time
  // also holds the time the thread waited for a processor.
  double LongestCpuMs = 0;

 private:
  static double ThreadCpuMs() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
#else
    return 0;
#endif
  }
};

// A timer that should tick every 5 ms: its longest gap is how long the window froze,
// whatever froze it, the machine's other work included.
class TStallWatch {
 public:
  TStallWatch() {
    QObject::connect(&FTicker, &QTimer::timeout, [this] {
      Worst = std::max(Worst, static_cast<double>(FSince.restart()));
    });
    FTicker.start(5);
    FSince.start();
  }
  double Worst = 0;

 private:
  QTimer FTicker;
  QElapsedTimer FSince;
};

double maxGapMs = 0;

// Lets the window finish what earlier steps left for it, so that no timed step
// pays for another's painting.
void Settle(TConsoleBox& box) {
  WaitForConsole(box);
  QCoreApplication::processEvents();
}

double StreamMs(TConsoleBox& box, const QStringList& args) {
  box.ClearText();
  Settle(box);
  auto* app = static_cast<TTimedApplication*>(QCoreApplication::instance());
  app->Watching = true;
  TStallWatch watch;
  const double ms = TimeMs([&] {
    if (!RunAsWindow(args, box)) progressLost = true;
    WaitForConsole(box);
  });
  QCoreApplication::processEvents();  // the last paint
  app->Watching = false;
  maxGapMs = std::max(maxGapMs, watch.Worst);
  return ms;
}

double BulkMs(TConsoleBox& box, const QString& text) {
  box.ClearText();
  Settle(box);
  return TimeMs([&] {
    box.setPlainText(text);
    QCoreApplication::processEvents();
  });
}

double MedianLatencyMs(TConsoleBox& box) {
  box.ClearText();
  Settle(box);
  std::vector<double> latencies;
  auto hook = QObject::connect(box.document(), &QTextDocument::contentsChange, [&](int from, int, int added) {
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
    QTextCursor c(box.document());
    c.setPosition(from);
    c.setPosition(std::min(from + added, box.document()->characterCount() - 1), QTextCursor::KeepAnchor);
    for (const QString& line : c.selectedText().split(QChar::ParagraphSeparator))
      if (line.startsWith("stamp ")) latencies.push_back((now - line.mid(6).toLongLong()) / 1e6);
  });
  QStringList args;
  for (int i = 0; i < 40; ++i) {
    if (withProgress) args << "--file" << QString("%1/40").arg(i + 1);
    args << "--stamp" << "--sleep" << "37";
  }
  if (!RunAsWindow(args, box)) progressLost = true;
  WaitForConsole(box);
  QObject::disconnect(hook);
  return Median(latencies);
}

// A tool's run timed twice: by the tool's own clock from its first line to its last
// (is the tool held up?), and from its start until the run is over for Corvane, all
// of its output read (when the closing lines can show).
struct TToolTimes {
  double ToolMs = 0, RunMs = 0;
};

double StampSpanMs(const QByteArray& head, const QByteArray& tail) {
  const qsizetype first = head.indexOf("stamp "), last = tail.lastIndexOf("stamp ");
  if (first < 0 || last < 0) return -1;
  auto at = [](const QByteArray& text, qsizetype from) {
    return text.mid(from + 6, text.indexOf('\n', from) - from - 6).toLongLong();
  };
  return (at(tail, last) - at(head, first)) / 1e6;
}

TToolTimes CapturedTool(TConsoleBox& box, const QStringList& work) {
  const QStringList args = QStringList{"--stamp"} + work + QStringList{"--stamp"};
  box.ClearText();
  Settle(box);
  TToolTimes t;
  t.RunMs = TimeMs([&] {
    if (!RunAsWindow(args, box)) progressLost = true;
  });
  WaitForConsole(box);
  if (const auto spool = box.LastOutput()) {
    // The first and the last bytes of standard output, where the stamps are.
    const TToolStream out = TToolStream::Output;
    qint64 at = 0;
    QByteArray head, tail;
    for (const TSpoolPiece& p : spool->Read(at, 4096))
      if (p.Stream == out) head += p.Bytes;
    for (at = spool->BoundaryBefore(std::max<qint64>(0, spool->End() - 4096)); at < spool->End();)
      for (const TSpoolPiece& p : spool->Read(at, 1 << 20))
        if (p.Stream == out) tail = (tail + p.Bytes).right(4096);
    t.ToolMs = StampSpanMs(head, tail);
  }
  return t;
}

TToolTimes ToolToFile(const QStringList& work) {
  const QStringList args = QStringList{"--stamp"} + work + QStringList{"--stamp"};
  QTemporaryFile file;
  file.open();
  TToolTimes t;
  t.RunMs = TimeMs([&] {
    QProcess p;
    p.setStandardOutputFile(file.fileName());
    p.start(kTool, args);
    p.waitForFinished(-1);
  });
  QFile out(file.fileName());
  out.open(QIODevice::ReadOnly);
  const QByteArray head = out.read(4096);
  out.seek(std::max<qint64>(0, out.size() - 4096));
  t.ToolMs = StampSpanMs(head, out.read(4096));
  return t;
}

long PeakRssMb() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
  return -1;
}

// Run in a process of its own, so that nothing else this benchmark did counts.
int PeakRssChild() {
  TConsoleBox box;
  box.resize(800, 300);
  box.show();
  const bool ok = RunAsWindow(LinesArgs(500 * 1024 * 1024 / 80), box);
  WaitForConsole(box);
  std::printf("%ld\n", PeakRssMb());
  return ok && box.LastOutput() && box.LastOutput()->Size() >= 500LL * 1024 * 1024 ? 0 : 1;
}

// Every figure of one kind of run, each on a line of its own.
void Measure(TTimedApplication& app, const char* suffix) {
  TConsoleBox box;
  box.resize(800, 300);
  box.show();
  app.LongestMs = app.LongestCpuMs = maxGapMs = 0;

  // The console keeps the last MaxLines lines: putting in at once what it ends up
  // showing is the same document work as streaming the whole output through it.
  const QString line = QString(79, u'x') + u'\n';
  const int shown = std::min(kLines, TConsoleBox::kMaxLines);
  QString text;
  text.reserve(shown * 80);
  for (int i = 0; i < shown; ++i) text += line;
  const QStringList lines20 = LinesArgs(kLines);
  const double streamVsBulk =
      MedianPairRatio(9, [&] { return StreamMs(box, lines20); }, [&] { return BulkMs(box, text); });
  text.clear();
  text.squeeze();
  // The same volume as one line, for the stall figure.
  StreamMs(box, {"--bytes", QString::number(20 * 1024 * 1024)});

  const QStringList quick = WithFile({"--exit", "0"});
  const double runOverhead = MedianPairRatio(
      30,
      [&] {
        Settle(box);
        return TimeMs([&] { RunAsWindow(quick, box); });
      },
      [&] {
        Settle(box);
        return TimeMs([&] {
          QProcess p;
          p.start(kTool, quick);
          p.waitForFinished(-1);
        });
      });

  const double latency = MedianLatencyMs(box);

  const QStringList lines100 = LinesArgs(100 * 1024 * 1024 / 80);
  std::vector<double> toolRatios, runRatios;
  for (int i = 0; i < 5; ++i) {
    const TToolTimes captured = CapturedTool(box, lines100);
    const TToolTimes toFile = ToolToFile(lines100);
    toolRatios.push_back(captured.ToolMs / toFile.ToolMs);
    runRatios.push_back(captured.RunMs / toFile.RunMs);
  }

  // 1 GB of fast output: the window's run until the console has taken the last of it
  // (the closing lines can show), against the same tool writing it to a file.
  const QStringList lines1g = LinesArgs(1024L * 1024 * 1024 / 80);
  const double gigabyteRatio = MedianPairRatio(
      5,
      [&] {
        box.ClearText();
        Settle(box);
        return TimeMs([&] {
          if (!RunAsWindow(lines1g, box)) progressLost = true;
          WaitForConsole(box);
        });
      },
      [&] { return ToolToFile(lines1g).RunMs; });

  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {"--peak-rss-child", withProgress ? "progress" : "plain"});
  child.waitForFinished(-1);
  const QByteArray peak = child.readAllStandardOutput().trimmed();

  std::printf("ratio stream_vs_bulk%s %.2f\n", suffix, streamVsBulk);
  std::printf("max_stall_ms%s %.0f\n", suffix, app.LongestMs);
  std::printf("max_stall_cpu_ms%s %.0f\n", suffix, app.LongestCpuMs);
  std::printf("max_tick_gap_ms%s %.0f\n", suffix, maxGapMs);
  std::printf("ratio run_overhead%s %.2f\n", suffix, runOverhead);
  std::printf("latency_ms_median%s %.1f\n", suffix, latency);
  std::printf("ratio console_vs_file%s %.2f\n", suffix, Median(toolRatios));
  std::printf("ratio console_run_vs_file%s %.2f\n", suffix, Median(runRatios));
  std::printf("ratio console_run_vs_file_1gb%s %.2f\n", suffix, gigabyteRatio);
  std::printf("peak_rss_mb%s %s\n", suffix, child.exitCode() == 0 ? peak.constData() : "failed");
  std::fflush(stdout);
}

// The quick run of run_overhead, kept in a run history as the window keeps it,
// against the same run unrecorded.
void MeasureHistory() {
  TConsoleBox box;
  box.resize(800, 300);
  box.show();
  QTemporaryDir folder;
  TRunHistory history(folder.path());
  history.Open();
  const QStringList quick{"--exit", "0"};
  auto run = [&](TRunHistory* into) {
    Settle(box);
    return TimeMs([&] {
      TLaunch launch = Launch(quick);
      // The window looks up the tool's version for the record (asked once, then kept).
      const QString version = into ? into->ToolVersion(kTool, [] { return QString(); }) : QString();
      TRecordedRun recorded(into, launch, "quick", version);
      TRunOutcome outcome;
      QString error;
      const bool started = RunCaptured(launch, box, error, &outcome);
      recorded.Finish(outcome, started, box.LastOutput().get());
    });
  };
  run(&history);  // the first run creates the database
  const double ratio = MedianPairRatio(101, [&] { return run(&history); }, [&] { return run(nullptr); });
  std::printf("ratio run_with_history_vs_without %.3f\n", ratio);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TTimedApplication app(argc, argv);
  if (argc > 2 && std::strcmp(argv[1], "--peak-rss-child") == 0) {
    withProgress = std::strcmp(argv[2], "progress") == 0;
    return PeakRssChild();
  }
  if (argc > 2 && std::strcmp(argv[1], "--one-gigabyte") == 0) {
    // One run of the 1 GB figure, for a profiler.
    withProgress = std::strcmp(argv[2], "progress") == 0;
    TConsoleBox box;
    box.resize(800, 300);
    box.show();
    const long megabytes = argc > 3 ? std::atol(argv[3]) : 1024;  // less under a slow profiler
    const bool ok = RunAsWindow(LinesArgs(megabytes * 1024 * 1024 / 80), box);
    WaitForConsole(box);
    timespec cpu;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("corvane_cpu_s %.3f", cpu.tv_sec + cpu.tv_nsec / 1e9);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    std::printf(" (the window's thread %.3f)\n", cpu.tv_sec + cpu.tv_nsec / 1e9);
    return ok ? 0 : 1;
  }
  MeasureHistory();
  if (argc > 1 && std::strcmp(argv[1], "--history-only") == 0) return 0;
  Measure(app, "");
  withProgress = true;
  Measure(app, "_with_progress");
  if (progressLost) std::printf("progress lines were lost\n");
  return progressLost ? 1 : 0;
}
