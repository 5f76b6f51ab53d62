// The console under a captured run: streaming against putting the same text in at
// once, the cost of a run, and how soon a written line shows. Every run goes the way
// the window runs it with Show Progress on: the -progress switch, progress lines in
// the stream, the output watch and the progress bar.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "RatioReporter.h"
#include "exec/CapturedRun.h"
#include "exec/OutputWatch.h"
#include "ui/ConsoleBox.h"
#include "ui/RunProgress.h"

using namespace corvane;

namespace {

const QString kTool = QStringLiteral(CORVANE_BIN_DIR "/fake_tool");
constexpr int kLines = 20 * 1024 * 1024 / 80;  // 20 MB of 80-character lines
double maxStallMs = 0;

TLaunch Launch(const QStringList& args) {
  TLaunch launch;
  launch.Program = kTool;
  launch.Arguments = args;
  return launch;
}

// As the window runs a tool: the progress switch, the watch, the bar in the status area.
bool RunWithProgress(const QStringList& args, TConsoleBox& box) {
  static TRunProgress* bar = new TRunProgress;
  TOutputWatch watch(box);
  bar->Begin(&watch.Parser());
  QString error;
  const bool ok = RunCaptured(WithProgressSwitch(Launch(args)), watch, error);
  bar->End(&watch.Parser());
  return ok && watch.Parser().Index() == watch.Parser().Total();
}

// The stream names a file every 1 % of the output, as ExifTool's progress does.
QStringList StreamArgs() {
  QStringList args;
  for (int file = 1; file <= 100; ++file)
    args << "--file" << QString("%1/100").arg(file) << "--lines" << QString::number(kLines / 100);
  return args;
}

// Waits until the console has taken all that was queued, keeping the window live.
void WaitForConsole(TConsoleBox& box) {
  while (box.HasPending()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_StreamToConsole(benchmark::State& state) {
  TConsoleBox box;
  box.resize(800, 300);
  box.show();
  for (auto _ : state) {
    box.ClearText();
    // A timer that should tick every 5 ms: its longest gap is how long the window froze.
    QElapsedTimer sinceTick;
    QTimer ticker;
    double worst = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      worst = std::max(worst, static_cast<double>(sinceTick.restart()));
    });
    ticker.start(5);
    sinceTick.start();
    if (!RunWithProgress(StreamArgs(), box)) state.SkipWithError("progress lost");
    WaitForConsole(box);
    ticker.stop();
    maxStallMs = std::max(maxStallMs, worst);
    if (!box.LastOutput() || box.LastOutput()->Size() < kLines / 100 * 100 * 80) state.SkipWithError("output lost");
  }
}

void BM_BulkSetPlainText(benchmark::State& state) {
  TConsoleBox box;
  box.resize(800, 300);
  box.show();
  const QString line = QString(79, u'x') + u'\n';
  QString text;
  text.reserve(kLines * 80);
  for (int i = 0; i < kLines; ++i) text += line;
  for (auto _ : state) {
    box.ClearText();
    box.setPlainText(text);
    QCoreApplication::processEvents();
  }
}

void BM_CapturedRunOfQuickTool(benchmark::State& state) {
  TConsoleBox box;
  for (auto _ : state) RunWithProgress({"--file", "1/1", "--exit", "0"}, box);
}

void BM_PlainQProcessOfQuickTool(benchmark::State& state) {
  for (auto _ : state) {
    QProcess p;
    p.start(kTool, {"--file", "1/1", "--exit", "0"});
    p.waitForFinished(-1);
  }
}

double MedianLatencyMs() {
  std::vector<double> latencies;
  TConsoleBox box;
  box.show();
  QObject::connect(box.document(), &QTextDocument::contentsChange, [&](int from, int, int added) {
    QTextCursor c(box.document());
    c.setPosition(from);
    c.setPosition(std::min(from + added, box.document()->characterCount() - 1), QTextCursor::KeepAnchor);
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::steady_clock::now().time_since_epoch()).count();
    for (const QString& line : c.selectedText().split(QChar::ParagraphSeparator))
      if (line.startsWith("stamp ")) latencies.push_back((now - line.mid(6).toLongLong()) / 1e6);
  });
  QStringList args;
  for (int i = 0; i < 40; ++i) args << "--file" << QString("%1/40").arg(i + 1) << "--stamp" << "--sleep" << "37";
  RunWithProgress(args, box);
  WaitForConsole(box);
  std::sort(latencies.begin(), latencies.end());
  return latencies.empty() ? -1 : latencies[latencies.size() / 2];
}

BENCHMARK(BM_StreamToConsole)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BulkSetPlainText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CapturedRunOfQuickTool)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PlainQProcessOfQuickTool)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double latency = MedianLatencyMs();
  std::printf("ratio stream_vs_bulk %.2f\n",
              reporter.Time("BM_StreamToConsole/iterations:3") / reporter.Time("BM_BulkSetPlainText/iterations:3"));
  std::printf("max_stall_ms %.0f\n", maxStallMs);
  std::printf("ratio run_overhead %.2f\n",
              reporter.Time("BM_CapturedRunOfQuickTool/min_time:2.000") /
                  reporter.Time("BM_PlainQProcessOfQuickTool/min_time:2.000"));
  std::printf("latency_ms_median %.1f\n", latency);
  benchmark::Shutdown();
  return 0;
}
