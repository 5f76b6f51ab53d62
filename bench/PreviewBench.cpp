// Previewing a write against the write itself: 50 generated photos, the same
// arguments, in interleaved pairs. The write makes the same 50 copies (-o into a
// fresh folder, removed after), so the ratio is what reading back and comparing add.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "PairRatio.h"
#include "exec/WritePreview.h"

using namespace corvane;

namespace {
const QString kExifTool = QStringLiteral("/usr/bin/exiftool");
constexpr int kPhotos = 50;
constexpr int kPairs = 7;
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  QStringList paths;
  QList<QByteArray> names;
  for (int i = 0; i < kPhotos; ++i) paths << dir.filePath(QString("photo%1.jpg").arg(i));
  if (QProcess::execute("convert", {"-size", "640x480", "plasma:", paths[0]}) != 0) return 1;
  for (int i = 1; i < kPhotos; ++i) QFile::copy(paths[0], paths[i]);
  if (QProcess::execute(kExifTool, QStringList{"-q", "-overwrite_original", "-Artist=Old", "-Make=Bench",
                                               "-DateTimeOriginal=2020:01:01 10:00:00"} +
                                       paths) != 0)
    return 1;
  for (const QString& p : paths) names << QFile::encodeName(p);
  const QStringList arguments{"-Artist=New", "-DateTimeOriginal+=1"};

  qsizetype changed = 0;
  const double ratio = MedianPairRatio(
      kPairs,
      [&] {
        return TimeMs([&] {
          TWritePreview preview(kExifTool, arguments, names);
          const TWritePreviewResult r = preview.Run();
          changed = 0;
          for (const TFilePreview& f : r.Files) changed += f.Changes.size();
        });
      },
      [&] {
        return TimeMs([&] {
          QTemporaryDir copies;
          QProcess::execute(kExifTool, QStringList{"-q", "-o", copies.path() + "/%d"} + arguments + paths);
        });
      });
  std::printf("previewed %d photos, %lld changes found\n", kPhotos, static_cast<long long>(changed));
  std::printf("ratio preview_vs_write %.3f\n", ratio);
  return changed == 2 * kPhotos ? 0 : 1;
}
