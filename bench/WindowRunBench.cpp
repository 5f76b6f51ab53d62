// The window's run of the real ExifTool on 2,000 generated photos (a JSON read,
// -j -G1, dropped onto the window with the default options: captured, with
// progress), timed until the console shows the closing lines, against ExifTool
// alone writing the same job to a file; and Corvane's own processor time per run.
// ExifTool starts afresh on both sides (Keep ExifTool Running off), and as one
// process (Parallel Runs 1, --jobs 1), so that the pairs compare the same tool's work. Also the window's start with a catalogue of
// 20,000 sets against an empty one, each in a new process of this program, from
// the process's start to the window's first paint. And the command line's
// --run-preset, a read and a write, against ExifTool alone doing the same.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/resource.h>
#include <time.h>

#include "PairRatio.h"
#include "engine/Engine.h"
#include "exec/VeskShellUtils.h"
#include "ui/console/ConsoleBox.h"
#include "ui/console/ConsolePart.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/document/DocumentController.h"
#include "ui/run/RunController.h"
#include "ui/run/RunTargets.h"
#include "ui/window/FormMain.h"

using namespace corvane;

namespace {

const QString kExifTool = QStringLiteral("/usr/bin/exiftool");
const QString kCorvane = QStringLiteral(CORVANE_BIN_DIR "/corvane");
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
  bool OpenFiles(QWidget*, const QString&, QStringList&) override { return false; }
  bool SaveFile(QWidget*, QString&, const QString&) override { return false; }
  void PopupMenu(QMenu&, const QPoint&) override {}
};

class TNoShell : public IShell {
 public:
  bool ShellOpen(const QString&) override { return false; }
  bool BrowseForFolder(QWidget*, QString&, const QString&) override { return false; }
};

bool Run(const QString& program, const QStringList& args, const QString& outputFile = {},
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(environment);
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

qint64 MonotonicNs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// A run that went wrong makes the figures worthless: say which, once each.
void Failed(bool& ok, const char* what) {
  std::fprintf(stderr, "%s\n", what);
  ok = false;
}

// A document of n sets, n/10 presets of 20 references and a selection of n/20.
void MakeSetsFile(const QString& path, int sets) {
  TFileContainer c;
  c.FileName = path.toStdString();
  for (int i = 0; i < sets; ++i) {
    auto set = std::make_unique<TParameterSet>();
    set->Name = "Parameter set number " + std::to_string(i);
    set->Parameters = "-overwrite_original -P -DateTimeOriginal+=\"0:0:0 1:0:0\" -ext jpg " + std::to_string(i);
    set->Comments = "Shifts the dates by one hour<crlf>and keeps the file times";
    set->QuickSwapID = i % 7;
    c.AddSet(std::move(set));
  }
  for (int i = 0; i < sets / 20; ++i) c.AddUserSet(c.GetSet((i * 53) % sets));
  for (int p = 0; p < sets / 10; ++p) {
    TBasicParameterSetList& refs = c.GetPreset(c.AddPreset("Preset " + std::to_string(p)))->Sets;
    refs.Clear();
    for (int j = 0; j < 20; ++j) refs.Add(c.GetSet((p * 37 + j * 101) % sets));
  }
  c.SaveToFile();
}

TMainWindowEnv WindowEnv(const QString& folder, const QString& setsFile) {
  TMainWindowEnv env;
  env.ProgramFile = (folder + "/corvane").toStdString();
  env.SettingsFileName = (folder + "/corvane.ini").toStdString();
  env.DefaultSetsFile = setsFile.toStdString();
  // The runs' history stays with the benchmark's files, out of this user's.
  env.HistoryFolder = folder + "/history";
  return env;
}

TMainWindowEnv WindowEnv(const QString& folder, const QString& setsFile, IDialogs& dialogs, IShell& shell) {
  TMainWindowEnv env = WindowEnv(folder, setsFile);
  env.Dialogs = &dialogs;
  env.Shell = &shell;
  return env;
}

// In a new process: the window opens the sets file, read ahead from the process's
// start as the program does; prints the milliseconds from the parent's clock
// reading (when it started this process) to the first paint.
int StartupChild(int argc, char** argv, const QString& folder, const QString& setsFile, qint64 startedNs) {
  TMainWindowEnv env = WindowEnv(folder, setsFile);
  env.StartRead = PrefetchStartDocument(env.SettingsFileName, env.DefaultSetsFile, {});
  QApplication app(argc, argv);
  TNoDialogs dialogs;
  TNoShell shell;
  qint64 paintedNs = -1;
  struct TFirstPaint : QObject {
    qint64* At;
    explicit TFirstPaint(qint64* at) : At(at) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint && *At < 0) *At = MonotonicNs();
      return false;
    }
  } filter(&paintedNs);
  app.installEventFilter(&filter);
  env.Dialogs = &dialogs;
  env.Shell = &shell;
  TfrmMain window(env);
  window.show();
  if (!QTest::qWaitFor([&] { return paintedNs >= 0; }, 60000)) return 1;
  std::printf("%.3f\n", (paintedNs - startedNs) / 1e6);
  std::fflush(stdout);
  return 0;
}

double StartupMs(const QString& folder, const QString& setsFile) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(),
              {"--startup-child", folder, setsFile, QString::number(MonotonicNs())});
  child.waitForFinished(-1);
  bool ok = false;
  const double ms = child.readAllStandardOutput().trimmed().toDouble(&ok);
  return ok && child.exitCode() == 0 ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 5 && std::strcmp(argv[1], "--startup-child") == 0)
    return StartupChild(argc, argv, argv[2], argv[3], std::atoll(argv[4]));
  QApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--startup") == 0) {
    // Only the start-up figure, for profiling: one start with the named sets file.
    std::printf("%.1f\n", StartupMs(QDir::tempPath(), argv[2]));
    return 0;
  }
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
  ini.write(("[General]\r\nProgramPath=" + kExifTool + "\r\nKeepExifToolRunning=0\r\nParallelRuns=1\r\n").toUtf8());
  ini.close();
  QFile sets(dir.path() + "/corvane.sets");
  sets.open(QIODevice::WriteOnly);
  sets.write(("[General]\r\nProgramPath=\r\nSetsCount=1\r\nUserSetsCount=1\r\nPresetsCount=0\r\n"
              "[Set1]\r\nName=JSON with groups\r\nGUID=" + guid +
              "\r\nParameters=-j -G1\r\nComments=\r\nQuickSwapID=0\r\nUseInPresetDefaultName=1\r\n"
              "[UserSets]\r\nSet1=" + guid + "\r\n").toUtf8());
  sets.close();

  // The catalogues that start-up opens are written now, well before, as a user's
  // catalogue was saved some time before the program starts.
  for (const char* side : {"/empty", "/large"}) QDir().mkpath(dir.path() + side);
  const QString emptySets = dir.path() + "/empty/corvane.sets", largeSets = dir.path() + "/large/corvane.sets";
  MakeSetsFile(emptySets, 0);
  MakeSetsFile(largeSets, 20000);

  TNoDialogs dialogs;
  TNoShell shell;
  TfrmMain window(WindowEnv(dir.path(), sets.fileName(), dialogs, shell));
  window.resize(1000, 700);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  TConsoleBox& console = *window.ConsolePart().Box();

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
      window.Runs().Targets().DropNames(names);
      // The run is over for the user when the console shows its closing lines.
      if (!QTest::qWaitFor([&] { return console.document()->lastBlock().text() == "Program finished." && !console.HasPending(); },
                           600000))
        Failed(ok, "the window's run did not show its closing lines");
    });
    cpu.push_back(ProcessCpuS() - cpuBefore);
    return ms;
  };
  auto toolAlone = [&] {
    return TimeMs([&] {
      if (!Run(kExifTool, toolArgs, toFile)) Failed(ok, "ExifTool alone failed");
    });
  };
  windowRun();  // the first run pays for what is loaded once
  cpu.clear();
  const double ratio = MedianPairRatio(kPairs, windowRun, toolAlone);
  std::printf("ratio window_run_vs_tool %.2f\n", ratio);
  std::printf("corvane_cpu_s_per_run %.2f\n", Median(cpu));

  // Start-up: each side in a new process, with its own settings folder.
  std::vector<double> largeMs, emptyMs;
  const double startup = MedianPairRatio(
      9,
      [&] {
        largeMs.push_back(StartupMs(dir.path() + "/large", largeSets));
        if (largeMs.back() < 0) Failed(ok, "a start-up with 20,000 sets failed");
        return largeMs.back();
      },
      [&] {
        emptyMs.push_back(StartupMs(dir.path() + "/empty", emptySets));
        if (emptyMs.back() < 0) Failed(ok, "an empty start-up failed");
        return emptyMs.back();
      });
  std::printf("startup_ms_20000_sets %.0f\n", Median(largeMs));
  std::printf("startup_ms_empty %.0f\n", Median(emptyMs));
  std::printf("ratio startup_20000_vs_empty %.2f\n", startup);

  // The command line: a preset that reads and one that writes, each against ExifTool
  // alone with the same arguments, output to a file on both sides. The run history
  // is kept, as for any user, in a folder of this benchmark's own.
  const QString headlessSets = dir.path() + "/headless.sets";
  QFile headless(headlessSets);
  headless.open(QIODevice::WriteOnly);
  headless.write("[General]\r\nProgramPath=\r\nSetsCount=2\r\nUserSetsCount=0\r\nPresetsCount=2\r\n"
                 "[Set1]\r\nName=JSON with groups\r\nGUID={1B0D6E35-7A2C-4F1E-9C3B-5D4E6F708192}\r\n"
                 "Parameters=-j -G1\r\nComments=\r\nQuickSwapID=0\r\nUseInPresetDefaultName=1\r\n"
                 "[Set2]\r\nName=Comment\r\nGUID={2C1E7F46-8B3D-4021-AD4C-6E5F708192A3}\r\n"
                 "Parameters=-overwrite_original -Comment=Headless\r\nComments=\r\nQuickSwapID=0\r\n"
                 "UseInPresetDefaultName=1\r\n"
                 "[Preset1]\r\nName=Read\r\nSetsCount=1\r\nSet1={1B0D6E35-7A2C-4F1E-9C3B-5D4E6F708192}\r\n"
                 "[Preset2]\r\nName=Write\r\nSetsCount=1\r\nSet1={2C1E7F46-8B3D-4021-AD4C-6E5F708192A3}\r\n");
  headless.close();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("CORVANE_HISTORY_DIR", dir.path() + "/history");
  QStringList files;
  for (const QByteArray& n : names) files << QFile::decodeName(n);
  const QString headlessOut = dir.path() + "/headless.out";
  for (const auto& [preset, args] : {std::pair<QString, QStringList>{"Read", {"-j", "-G1"}},
                                     std::pair<QString, QStringList>{"Write", {"-overwrite_original", "-Comment=Headless"}}}) {
    const double headlessRatio = MedianPairRatio(
        kPairs,
        [&] {
          return TimeMs([&] {
            if (!Run(kCorvane,
                     QStringList{"--run-preset", preset, "--sets", headlessSets, "--tool", kExifTool, "--jobs", "1", "--"} +
                         files,
                     headlessOut, environment))
              Failed(ok, "a command-line run failed");
          });
        },
        [&] {
          return TimeMs([&] {
            if (!Run(kExifTool, args + files, headlessOut)) Failed(ok, "ExifTool alone failed");
          });
        });
    std::printf("ratio headless_%s_vs_tool %.2f\n", qPrintable(preset.toLower()), headlessRatio);
  }
  if (!ok) std::printf("a run did not finish as expected\n");
  return ok ? 0 : 1;
}
