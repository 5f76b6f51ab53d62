// A big batch through several ExifTool processes against one: 2,000 generated
// photos, read (-j -G1) and written (-Artist=... -overwrite_original), in
// interleaved pairs. Run it on the cores it should use (taskset): Auto takes one
// process per core it may run on.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "bench/PairRatio.h"
#include "exec/ParallelRun.h"

using namespace corvane;

namespace {

const QString kExifTool = QStringLiteral("/usr/bin/exiftool");
constexpr int kPhotos = 2000;

// ExifTool on its own, its output read and dropped as Corvane reads it.
double Direct(const QStringList& arguments, const QString& folder, QByteArray* out = nullptr) {
  return TimeMs([&] {
    QProcess p;
    p.setProgram(kExifTool);
    p.setArguments(arguments + QStringList{folder});
    p.setStandardInputFile(QProcess::nullDevice());
    p.start();
    QByteArray all;
    while (p.state() != QProcess::NotRunning && p.waitForReadyRead(-1)) all += p.readAllStandardOutput();
    p.waitForFinished(-1);
    all += p.readAllStandardOutput();
    if (out) *out = all;
  });
}

// Corvane's whole way: the listing, then the processes, with output put together.
double Shared(const QStringList& arguments, const QString& folder, int workers, QByteArray* out = nullptr) {
  return TimeMs([&] {
    TLaunch launch = ComposeDroppedFiles(kExifTool, TParameters(JoinCommandLine(arguments)), QStringList{folder});
    TParallelRun run(kExifTool, ListFiles(launch), workers);
    QByteArray all;
    run.OnOutput = [&](TToolStream stream, const QByteArray& bytes) {
      if (stream == TToolStream::Output) all += bytes;
    };
    QString error;
    if (!run.Start(error)) {
      std::fprintf(stderr, "cannot start: %s\n", qPrintable(error));
      std::exit(1);
    }
    run.Wait();
    if (out) *out = all;
  });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int pairs = argc > 1 ? std::max(5, std::atoi(argv[1])) : 5;
  QTemporaryDir dir;
  const QString photos = dir.path() + "/photos";
  QDir().mkpath(photos);
  // One small JPEG with a little metadata, copied.
  const QString first = photos + "/p0000.jpg";
  if (QProcess::execute("convert", {"-size", "160x120", "gradient:red-blue", "-quality", "85", first}) != 0 ||
      QProcess::execute(kExifTool, {"-q", "-overwrite_original", "-Make=Corvane", "-Model=Bench",
                                    "-DateTimeOriginal=2026:01:02 03:04:05", "-Comment=a photo", first}) != 0) {
    std::fprintf(stderr, "cannot make the photo\n");
    return 1;
  }
  for (int i = 1; i < kPhotos; ++i) QFile::copy(first, photos + QString("/p%1.jpg").arg(i, 4, 10, QChar('0')));
  const int workers = ParallelWorkers(0);
  std::printf("%d photos, Auto = %d processes, %d pairs\n", kPhotos, workers, pairs);

  // The same output both ways, or the figures mean nothing.
  const QStringList read = {"-j", "-G1"};
  QByteArray a, b;
  Direct(read, photos, &a);
  Shared(read, photos, workers, &b);
  // File access times may differ between the two reads; compare the rest.
  auto stable = [](QByteArray json) {
    QList<QByteArray> lines = json.split('\n');
    lines.removeIf([](const QByteArray& l) { return l.contains("FileAccessDate") || l.contains("FileInodeChangeDate"); });
    return lines.join('\n');
  };
  if (stable(a) != stable(b)) {
    std::fprintf(stderr, "the shared read's output differs from ExifTool's own\n");
    return 1;
  }

  const double readRatio = MedianPairRatio(
      pairs, [&] { return Shared(read, photos, workers); }, [&] { return Direct(read, photos); });
  std::printf("ratio parallel_vs_single_read %.3f\n", readRatio);
  std::fflush(stdout);

  // Each write gives a new value, so that every file is written on both sides.
  int round = 0;
  auto write = [&] { return QStringList{"-overwrite_original", QString("-Artist=X%1").arg(++round)}; };
  const double writeRatio = MedianPairRatio(
      pairs, [&] { return Shared(write(), photos, workers); }, [&] { return Direct(write(), photos); });
  std::printf("ratio parallel_vs_single_write %.3f\n", writeRatio);
  std::fflush(stdout);

  const double oneReadRatio = MedianPairRatio(
      pairs, [&] { return Shared(read, photos, 1); }, [&] { return Direct(read, photos); });
  std::printf("ratio one_worker_vs_exiftool_read %.3f\n", oneReadRatio);
  const double oneWriteRatio = MedianPairRatio(
      pairs, [&] { return Shared(write(), photos, 1); }, [&] { return Direct(write(), photos); });
  std::printf("ratio one_worker_vs_exiftool_write %.3f\n", oneWriteRatio);
  return 0;
}
