// The window's run of the real ExifTool on 2,000 generated photos (a JSON read,
// -j -G1, dropped onto the window with the default options: captured, with
// progress), timed until the console shows the closing lines, against ExifTool
// alone writing the same job to a file; and Corvane's own processor time per run.
// ExifTool starts afresh on both sides (Keep ExifTool Running off), so that the
// pairs compare the same tool's work.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/resource.h>

#include "PairRatio.h"
#include "exec/VeskShellUtils.h"
#include "ui/ConsoleBox.h"
#include "ui/Dialogs.h"
#include "ui/FormMain.h"

using namespace corvane;

namespace {

const QString kExifTool = QStringLiteral("/usr/bin/exiftool");
constexpr int kPhotos = 2000;
constexpr int kPairs = 5;

// No dialog is expected during a run: each is cancelled.
class TNoDialogs : public IDialogs {
 public:
  int ExecDialog(QDialog&) override { return QDialog::Rejected; }
  QMessageBox::StandardButton MessageBox(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                         QMessageBox::StandardButtons) override {
    std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    return QMessageBox::Cancel;
  }
  int Choose(QWidget*, QMessageBox::Icon, const QString&, const QString&, const QStringList&) override { return -1; }
  bool OpenFile(QWidget*, QString&, const QString&) override { return false; }
  bool SaveFile(QWidget*, QString&, const QString&) override { return false; }
  void PopupMenu(QMenu&, const QPoint&) override {}
};

class TNoShell : public IShell {
 public:
  bool ShellOpen(const QString&) override { return false; }
  bool BrowseForFolder(QWidget*, QString&, const QString&) override { return false; }
};

bool Run(const QString& program, const QStringList& args, const QString& outputFile = {}) {
  QProcess p;
  if (!outputFile.isEmpty()) p.setStandardOutputFile(outputFile);
  p.start(program, args);
  return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Small JPEGs with a few tags, made once: one by ImageMagick and ExifTool, copied.
QList<QByteArray> MakePhotos(const QString& folder) {
  const QString first = folder + "/photo0000.jpg";
  if (!Run("convert", {"-size", "64x48", "gradient:skyblue-navy", first}) ||
      !Run(kExifTool, {"-q", "-overwrite_original", "-Artist=Jane Doe", "-Copyright=(c) 2026 Jane Doe",
                       "-Keywords=beach", "-Keywords=sun", "-DateTimeOriginal=2026:05:01 12:00:00",
                       "-Comment=A sunny day", first}))
    return {};
  QList<QByteArray> names{QFile::encodeName(first)};
  for (int i = 1; i < kPhotos; ++i) {
    const QString name = folder + QString("/photo%1.jpg").arg(i, 4, 10, QChar('0'));
    if (!QFile::copy(first, name)) return {};
    names << QFile::encodeName(name);
  }
  return names;
}

double ProcessCpuS() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!QFile::exists(kExifTool)) {
    std::printf("no ExifTool at %s\n", qPrintable(kExifTool));
    return 1;
  }
  QTemporaryDir dir;
  const QString photos = dir.path() + "/photos";
  QDir().mkpath(photos);
  const QList<QByteArray> names = MakePhotos(photos);
  if (names.size() != kPhotos) {
    std::printf("could not make the photos (ImageMagick's convert and ExifTool are needed)\n");
    return 1;
  }

  // The window's own files: the tool, a process per run, and one set picked.
  const QString guid = "{6F1C2A9E-0B7D-4C43-9A51-3E2B7D0C9F11}";
  QFile ini(dir.path() + "/corvane.ini");
  ini.open(QIODevice::WriteOnly);
  ini.write(("[General]\r\nProgramPath=" + kExifTool + "\r\nKeepExifToolRunning=0\r\n").toUtf8());
  ini.close();
  QFile sets(dir.path() + "/corvane.sets");
  sets.open(QIODevice::WriteOnly);
  sets.write(("[General]\r\nProgramPath=\r\nSetsCount=1\r\nUserSetsCount=1\r\nPresetsCount=0\r\n"
              "[Set1]\r\nName=JSON with groups\r\nGUID=" + guid +
              "\r\nParameters=-j -G1\r\nComments=\r\nQuickSwapID=0\r\nUseInPresetDefaultName=1\r\n"
              "[UserSets]\r\nSet1=" + guid + "\r\n").toUtf8());
  sets.close();

  TNoDialogs dialogs;
  TNoShell shell;
  TMainWindowEnv env;
  env.ProgramFile = (dir.path() + "/corvane").toStdString();
  env.SettingsFileName = ini.fileName().toStdString();
  env.DefaultSetsFile = sets.fileName().toStdString();
  env.Dialogs = &dialogs;
  env.Shell = &shell;
  TfrmMain window(env);
  window.resize(1000, 700);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  TConsoleBox& console = *window.txtConsoleOutput;

  QStringList toolArgs{"-j", "-G1"};
  for (const QByteArray& n : names) toolArgs << QFile::decodeName(n);
  const QString toFile = dir.path() + "/alone.json";

  bool ok = true;
  std::vector<double> cpu;
  auto windowRun = [&] {
    console.ClearText();
    QCoreApplication::processEvents();
    const double cpuBefore = ProcessCpuS();
    const double ms = TimeMs([&] {
      window.DropNames(names);
      // The run is over for the user when the console shows its closing lines.
      if (!QTest::qWaitFor([&] { return console.document()->lastBlock().text() == "Program finished." && !console.HasPending(); },
                           600000))
        ok = false;
    });
    cpu.push_back(ProcessCpuS() - cpuBefore);
    return ms;
  };
  auto toolAlone = [&] {
    return TimeMs([&] {
      if (!Run(kExifTool, toolArgs, toFile)) ok = false;
    });
  };
  windowRun();  // the first run pays for what is loaded once
  cpu.clear();
  const double ratio = MedianPairRatio(kPairs, windowRun, toolAlone);
  std::printf("ratio window_run_vs_tool %.2f\n", ratio);
  std::printf("corvane_cpu_s_per_run %.2f\n", Median(cpu));
  if (!ok) std::printf("a run did not finish as expected\n");
  return ok ? 0 : 1;
}
