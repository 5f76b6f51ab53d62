// The console under a captured run: streaming against putting the same text in at
// once, the longest freeze of the window, the cost of a run, how soon a written line
// shows, the tool's speed against writing to a file, and memory after much output.
// Every run goes the way the window runs it with Show Progress on: the -progress
// switch, progress lines in the stream, the output watch and the progress bar.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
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
#include "ui/ConsoleBox.h"
#include "ui/RunProgress.h"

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

// As the window runs a tool: the progress switch, the watch, the bar in the status area.
// False when the bar did not follow the stream's progress lines to their end.
bool RunWithProgress(const QStringList& args, TConsoleBox& box) {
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
  QString error;
  const bool ok = RunCaptured(WithProgressSwitch(Launch(args)), watch, error);
  bar->End(&watch.Parser());
  return ok && watch.Parser().Index() == watch.Parser().Total();
}

// Spreads `files` progress lines, as ExifTool prints them, through a tool's work.
QStringList WithFiles(const QStringList& work, int files) {
  QStringList args;
  for (int file = 1; file <= files; ++file) args << "--file" << QString("%1/%2").arg(file).arg(files) << work;
  return args;
}

bool progressLost = false;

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
    if (!RunWithProgress(args, box)) progressLost = true;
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
  for (int i = 0; i < 40; ++i) args << "--file" << QString("%1/40").arg(i + 1) << "--stamp" << "--sleep" << "37";
  if (!RunWithProgress(args, box)) progressLost = true;
  WaitForConsole(box);
  QObject::disconnect(hook);
  return Median(latencies);
}

// The tool's wall time writing 100 MB when Corvane captures it, and when it writes
// into a file of its own.
double CapturedToolMs(TConsoleBox& box, const QStringList& args) {
  box.ClearText();
  Settle(box);
  const double ms = TimeMs([&] {
    if (!RunWithProgress(args, box)) progressLost = true;
  });
  WaitForConsole(box);
  return ms;
}

double ToolToFileMs(const QStringList& args) {
  QTemporaryFile file;
  file.open();
  return TimeMs([&] {
    QProcess p;
    p.setStandardOutputFile(file.fileName());
    p.start(kTool, args);
    p.waitForFinished(-1);
  });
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
  const bool ok = RunWithProgress(WithFiles({"--lines", QString::number(500 * 1024 * 1024 / 80 / 100)}, 100), box);
  WaitForConsole(box);
  std::printf("%ld\n", PeakRssMb());
  return ok && box.LastOutput() && box.LastOutput()->Size() >= 500LL * 1024 * 1024 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TTimedApplication app(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "--peak-rss-child") == 0) return PeakRssChild();

  TConsoleBox box;
  box.resize(800, 300);
  box.show();

  const QString line = QString(79, u'x') + u'\n';
  QString text;
  text.reserve(kLines * 80);
  for (int i = 0; i < kLines; ++i) text += line;
  const QStringList lines20 = WithFiles({"--lines", QString::number(kLines / 100)}, 100);
  const double streamVsBulk =
      MedianPairRatio(3, [&] { return StreamMs(box, lines20); }, [&] { return BulkMs(box, text); });
  text.clear();
  text.squeeze();
  // The same volume as one line, for the stall figure.
  StreamMs(box, {"--bytes", QString::number(20 * 1024 * 1024)});

  const double runOverhead = MedianPairRatio(
      30,
      [&] {
        Settle(box);
        return TimeMs([&] { RunWithProgress({"--file", "1/1", "--exit", "0"}, box); });
      },
      [&] {
        Settle(box);
        return TimeMs([&] {
          QProcess p;
          p.start(kTool, {"--file", "1/1", "--exit", "0"});
          p.waitForFinished(-1);
        });
      });

  const double latency = MedianLatencyMs(box);

  const QStringList lines100 = WithFiles({"--lines", QString::number(100 * 1024 * 1024 / 80 / 100)}, 100);
  const double consoleVsFile =
      MedianPairRatio(5, [&] { return CapturedToolMs(box, lines100); }, [&] { return ToolToFileMs(lines100); });

  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {"--peak-rss-child"});
  child.waitForFinished(-1);
  const QByteArray peak = child.readAllStandardOutput().trimmed();

  std::printf("ratio stream_vs_bulk %.2f\n", streamVsBulk);
  std::printf("max_stall_ms %.0f\n", app.LongestMs);
  std::printf("max_stall_cpu_ms %.0f\n", app.LongestCpuMs);
  std::printf("max_tick_gap_ms %.0f\n", maxGapMs);
  std::printf("ratio run_overhead %.2f\n", runOverhead);
  std::printf("latency_ms_median %.1f\n", latency);
  std::printf("ratio console_vs_file %.2f\n", consoleVsFile);
  std::printf("peak_rss_mb %s\n", child.exitCode() == 0 ? peak.constData() : "failed");
  if (progressLost) std::printf("progress lines were lost\n");
  return progressLost ? 1 : 0;
}
