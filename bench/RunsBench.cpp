// Small captured runs through the real ExifTool: one kept process against a process
// per run, in interleaved pairs, and how soon the kept process's output shows.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "exec/KeptExifTool.h"

using namespace corvane;

namespace {

// Times the same small ExifTool read in two ways, through one long-lived process and through a
// process per run, and prints the medians. Each run gets a fresh console, which holds the clock,
// the captured text and the moment output was first seen. One untimed run of each kind comes
// first, then the pairs alternate, so slow drift in the machine's load touches both sides alike.
// Output that differs from the expected text ends the program, so no failed run enters the
// figures.
constexpr int kPairs = 50;
const QString kExifTool = QStringLiteral("/usr/bin/exiftool");

// Notes when the tool's first byte reaches the spool that the console follows.
class TTimedConsole : public IConsole {
 public:
  TTimedConsole() {
    // Polling each millisecond bounds how finely the first output can be timed, and it needs a
    // running event loop.
    FPoll.setInterval(1);
    QObject::connect(&FPoll, &QTimer::timeout, [this] {
      if (FSpool && FSpool->Size() > 0 && FirstOutputMs < 0) FirstOutputMs = Clock.nsecsElapsed() / 1e6;
    });
  }
  void AppendText(const QString&) override {}
  void BeginToolOutput(std::shared_ptr<TOutputSpool> spool) override {
    FSpool = std::move(spool);
    FPoll.start();
  }
  void EndToolOutput(const TOutputSpool& spool) override {
    FPoll.stop();
    // A run can end before a tick has seen its bytes; the end of the run then stands as the first
    // output time.
    if (FirstOutputMs < 0 && spool.Size() > 0) FirstOutputMs = Clock.nsecsElapsed() / 1e6;
    Text = QString::fromUtf8(spool.ReadAll());
  }
  QElapsedTimer Clock;
  QString Text;
  // Negative means no output seen yet, so only the first sighting is recorded.
  double FirstOutputMs = -1;

 private:
  std::shared_ptr<TOutputSpool> FSpool;
  QTimer FPoll;
};

// Takes a copy, so sorting leaves the caller's order alone. Needs at least one value; 50 values
// give the mean of the sorted items 24 and 25, counted from 0.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Must precede the application object, which picks its platform plugin when constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  const QString photo = dir.filePath("photo.jpg");
  QImage picture(16, 12, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  if (!picture.save(photo, "JPEG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(photo));
    return 1;
  }
  TLaunch launch;
  launch.Program = kExifTool;
  launch.Arguments = {"-s", "-ImageSize", photo};
  const QString expected = "ImageSize                       : 16x12\n";

  TKeptExifTool kept;
  auto run = [&](bool keep, double* firstOutputMs) {
    TTimedConsole console;
    QString error;
    console.Clock.start();
    const bool started = keep ? kept.Run(launch, console, error) : RunCaptured(launch, console, error);
    const double ms = console.Clock.nsecsElapsed() / 1e6;
    if (!started || console.Text != expected) {
      std::fprintf(stderr, "unexpected output: %s %s\n", qPrintable(error), qPrintable(console.Text));
      std::exit(1);
    }
    if (firstOutputMs) *firstOutputMs = console.FirstOutputMs;
    return ms;
  };
  if (!kept.IsExifTool(kExifTool)) {
    std::fprintf(stderr, "%s is not ExifTool\n", qPrintable(kExifTool));
    return 1;
  }
  // The kept process's own start belongs to the first run only.
  run(true, nullptr);
  run(false, nullptr);

  std::vector<double> ratios, firstOutput, keptMs, separateMs;
  for (int i = 0; i < kPairs; ++i) {
    double first = 0;
    const double k = run(true, &first);
    const double s = run(false, nullptr);
    // Divided within the pair: 5 ms against 50 ms gives 0.1, and below 1 the kept process is
    // faster.
    ratios.push_back(k / s);
    firstOutput.push_back(first);
    keptMs.push_back(k);
    separateMs.push_back(s);
  }
  std::printf("kept_ms_median %.2f\n", Median(keptMs));
  std::printf("separate_ms_median %.2f\n", Median(separateMs));
  std::printf("ratio kept_vs_separate %.4f\n", Median(ratios));
  std::printf("first_output_ms_median %.2f\n", Median(firstOutput));
  return 0;
}
