// The Results table: a -j -G1 run of the real ExifTool over 2,000 photos with the
// table filling during the run against the same run with the table off; sorting
// 100,000 files by a text column against parsing their JSON; the memory that
// 100,000 files of 40 tags take against their JSON text.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <string>

#include "PairRatio.h"
#include "app/ResultsModel.h"
#include "engine/Results.h"
#include "exec/CapturedRun.h"
#include "exec/OutputWatch.h"
#include "options/Options.h"
#include "ui/console/ConsoleBox.h"
#include "ui/console/ConsolePart.h"
#include "ui/console/ResultsView.h"
#include "ui/dialogs/Dialogs.h"

using namespace corvane;

namespace {

// ExifTool-like records: 40 tags of numbers, dates and texts per file.
std::string MakeJson(int files) {
  std::string json = "[";
  for (int f = 0; f < files; ++f) {
    json += f ? ",\n{\n" : "{\n";
    json += "  \"SourceFile\": \"/photos/2024/IMG_" + std::to_string(100000 + f) + ".jpg\"";
    for (int t = 1; t < 40; ++t) {
      json += ",\n  \"Group" + std::to_string(t % 5) + ":Tag" + std::to_string(t) + "\": ";
      const unsigned v = static_cast<unsigned>(f) * 2654435761u + static_cast<unsigned>(t) * 40503u;
      if (t % 3 == 0)
        json += std::to_string(v % 100000);
      else if (t % 3 == 1)
        json += "\"20" + std::to_string(10 + v % 15) + ":0" + std::to_string(1 + v % 9) + ":1" +
                std::to_string(v % 10) + " 12:" + std::to_string(10 + v % 50) + ":00\"";
      else
        json += "\"Value " + std::to_string(v % 7919) + " of some text\"";
    }
    json += "\n}";
  }
  return json + "]\n";
}

void Parse(const std::string& json, TResultsTable& table) {
  TResultsParser parser(table, TResultsFormat::Json);
  constexpr size_t kPiece = 1 << 20;
  for (size_t at = 0; at < json.size(); at += kPiece) parser.Feed(std::string_view(json).substr(at, kPiece));
  parser.Finish();
}

// The process's own peak (VmHWM): getrusage's would carry the parent's over exec.
long PeakRssKb() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return 0;
}

// In a process of its own: the table of a JSON file read in pieces, as a run's
// spool is read; prints the peak memory that the table added, in kB.
int MemoryChild(const char* file) {
  QFile in(QString::fromLocal8Bit(file));
  if (!in.open(QIODevice::ReadOnly)) return 1;
  const long before = PeakRssKb();
  TResultsTable table;
  TResultsParser parser(table, TResultsFormat::Json);
  while (!in.atEnd()) {
    const QByteArray piece = in.read(1 << 20);
    parser.Feed(std::string_view(piece.constData(), static_cast<size_t>(piece.size())));
  }
  parser.Finish();
  std::printf("%ld %zu\n", PeakRssKb() - before, table.RowCount());
  return 0;
}

void MeasureSortAndMemory() {
  const std::string json = MakeJson(100000);
  TResultsTable table;
  Parse(json, table);
  const long column = table.FindColumn("Group2:Tag2");  // text
  const double sortVsParse = MedianPairRatio(
      5,
      [&] {
        TResultsOrder order(table);
        return TimeMs([&] { order.SetSort(column, false); });
      },
      [&] {
        TResultsTable fresh;
        return TimeMs([&] { Parse(json, fresh); });
      });
  std::printf("ratio sort_vs_parse %.3f\n", sortVsParse);
  std::printf("ratio table_bytes_vs_json %.2f\n", static_cast<double>(table.BytesHeld()) / static_cast<double>(json.size()));

  QTemporaryDir folder;
  const QString file = folder.filePath("files.json");
  QFile out(file);
  out.open(QIODevice::WriteOnly);
  out.write(json.data(), static_cast<qint64>(json.size()));
  out.close();
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {"--memory-child", file});
  child.waitForFinished(-1);
  const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
  if (child.exitCode() == 0 && fields.size() == 2)
    std::printf("ratio peak_memory_vs_json %.2f\n", fields[0].toDouble() * 1024 / static_cast<double>(json.size()));
  else
    std::printf("peak_memory_vs_json failed\n");
  std::fflush(stdout);
}

// A run as the window makes it: the console, and with the table on, the console
// part following the run's output into the table.
double RunMs(TConsolePart& part, const TLaunch& launch, bool table) {
  TOutputWatch watch(*part.Box());
  watch.OnBegin = [&](const std::shared_ptr<TOutputSpool>& spool) {
    if (table) part.ToolOutputBegins(spool, false);
  };
  part.Clear();
  return TimeMs([&] {
    QString error;
    RunCaptured(launch, watch, error);
    if (table) part.RunEnds();
  });
}

void MeasureRun() {
  QTemporaryDir folder;
  const QString first = folder.filePath("photo 0.jpg");
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  picture.save(first, "JPEG");
  QProcess::execute("/usr/bin/exiftool", {"-q", "-overwrite_original", "-Make=Canon", "-Model=EOS R5", "-ISO=400",
                                          "-DateTimeOriginal=2024:05:01 10:00:00", "-Keywords=sea", "-Keywords=sun",
                                          "-Artist=Someone", first});
  for (int i = 1; i < 2000; ++i) QFile::copy(first, folder.filePath(QString("photo %1.jpg").arg(i)));

  QWidget client;
  client.resize(900, 500);
  TSystemDialogs dialogs;
  TProgramOptions options;
  TConsolePart part(dialogs, options, &client);
  part.Place(QRect(0, 0, 900, 500));
  client.show();
  TLaunch launch;
  launch.Program = "/usr/bin/exiftool";
  launch.Arguments = {"-j", "-G1", folder.path()};
  RunMs(part, launch, true);  // ExifTool's own start-up warms up once
  const double ratio = MedianPairRatio(
      5, [&] { return RunMs(part, launch, true); }, [&] { return RunMs(part, launch, false); });
  const bool filled = part.Results()->Model() && part.Results()->Model()->rowCount() == 2000;
  std::printf("ratio table_run_vs_console_run %.3f\n", ratio);
  if (!filled) std::printf("the table did not hold 2000 files\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc > 2 && std::strcmp(argv[1], "--memory-child") == 0) return MemoryChild(argv[2]);
  MeasureSortAndMemory();
  if (QFile::exists("/usr/bin/exiftool")) MeasureRun();
  return 0;
}
