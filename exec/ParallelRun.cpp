/*
 * Splits a list of files into pieces, feeds them to several ExifTool processes kept open, and
 * joins their output so that it reads like one run in list order. WhyNotSplit turns down arguments
 * that need all the files at once, and ListFiles works out the names to share. A process gets its
 * next piece when both streams have shown their end markers, so pieces may end in any order, while
 * Emit passes them on by number. CSV tables, JSON arrays and closing counts are merged. Everything
 * after Start is driven by QProcess signals, so an event loop must run, as it does in Wait.
 */
#include "exec/ParallelRun.h"

#include <QEventLoop>
#include <QFile>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

#include "exec/ArgumentFile.h"
#include "exec/ProgressTitles.h"
#include "exec/ToolArguments.h"

namespace corvane {

namespace {

// The context of this file's texts.
struct ParallelRun {
  Q_DECLARE_TR_FUNCTIONS(ParallelRun)
};

// The group keeps both anchors around all the alternatives, so that "-o|-out" does not match
// -overwrite_original.
QRegularExpression Exact(const char* pattern, bool caseless = true) {
  return QRegularExpression(QString("^(?:%1)$").arg(QLatin1String(pattern)),
                            caseless ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
}

bool Is(const QString& a, const char* pattern, bool caseless = true) {
  return Exact(pattern, caseless).match(a).hasMatch();
}

// ExifTool's file counters in an output or source name (%c, %.3c, %+C, ...).
bool HasCounter(const QString& value) {
  static const QRegularExpression counter(QStringLiteral("%[-+.:0-9]*[cC]"));
  return counter.match(value).hasMatch();
}
// A code that puts the file's own name into the result (%f, %-2f, %F).
bool HasFileName(const QString& value) {
  static const QRegularExpression name(QStringLiteral("%[-+.:0-9]*[fF]"));
  return name.match(value).hasMatch();
}

// Whether a -p format (its text, or the file it names) prints a head, a tail or
// sections, which belong once to the whole run.
bool FormatHasHeadOrTail(const QString& value) {
  auto marks = [](const QByteArray& text) {
    return text.contains("#[HEAD]") || text.contains("#[TAIL]") || text.contains("#[SECT]");
  };
  if (marks(value.toUtf8())) return true;
  QFile file(value);
  // A format text names its tags with $, so a value that holds one is not tried as a file name. Of
  // a file, the first megabyte is searched.
  if (!value.contains('$') && file.open(QIODevice::ReadOnly)) return marks(file.read(1 << 20));
  return false;
}

// The closing counts: ExifTool prints each as "%5d words".
QByteArray CountLine(qint64 count, const QByteArray& words) {
  // A count of 12 with "image files read" gives "   12 image files read"; a count of more than
  // five digits is not cut.
  return QByteArray::number(count).rightJustified(5, ' ') + ' ' + words + '\n';
}

// "======== FILE [N/TOTAL]": where its index stands, and its value.
bool ProgressIndex(const QByteArray& line, qsizetype& open, qsizetype& close, qint64& index) {
  if (!line.startsWith(kProgressMarker)) return false;
  // Both brackets are searched from the right, so that brackets in the file's own name do no harm:
  // "======== a [1].jpg [3/20]" gives index 3.
  close = line.lastIndexOf(']');
  open = line.lastIndexOf(" [");
  if (open < 0 || close < open) return false;
  const qsizetype slash = line.indexOf('/', open);
  if (slash < 0 || slash > close) return false;
  bool ok = false;
  index = line.mid(open + 2, slash - open - 2).toLongLong(&ok);
  return ok;
}

// One CSV record: its fields as they stand, quotes included.
void CsvRecords(const QByteArray& text, QList<QList<QByteArray>>& records) {
  QList<QByteArray> fields;
  QByteArray field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A doubled quote inside a quoted field flips the state twice and leaves it quoted, so commas
    // and line breaks within quotes stay part of the field.
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == ',' || c == '\n')) {
      if (field.endsWith('\r')) field.chop(1);
      fields << field;
      field.clear();
      if (c == '\n') {
        records << fields;
        fields.clear();
      }
      continue;
    }
    field += c;
  }
  // The last record counts even when the text ends without a line break.
  if (!field.isEmpty() || !fields.isEmpty()) {
    fields << field;
    records << fields;
  }
}

// The tables of all parts as one: a column that one part lacks is empty there, and a
// column new to the union goes after the column before it in its own part, so that
// columns ExifTool sorted stay sorted.
QByteArray MergeCsv(const QList<QByteArray>& tables) {
  // With parts headed A,C and A,B,C the first gives the columns A,C; in the second, A is found at
  // 0, B is new and goes in at 1, and C is then found at 2, so the union is A,B,C.
  QList<QByteArray> columns;
  QList<QList<QList<QByteArray>>> parts;
  for (const QByteArray& table : tables) {
    QList<QList<QByteArray>> records;
    CsvRecords(table, records);
    if (records.isEmpty()) continue;
    // Starting before the first column lets a new column that leads its own part go to the very
    // front.
    qsizetype at = -1;
    for (const QByteArray& column : records.first()) {
      const qsizetype found = columns.indexOf(column);
      if (found >= 0) {
        at = found;
      } else {
        columns.insert(++at, column);
      }
    }
    parts << records;
  }
  if (parts.isEmpty()) return {};
  QByteArray out = columns.join(',') + '\n';
  for (const auto& records : parts) {
    // Maps each field of this part to its column in the union. It is worked out only now, because
    // a later part's insertions would have moved the positions.
    QList<qsizetype> where;
    for (const QByteArray& column : records.first()) where << columns.indexOf(column);
    for (qsizetype r = 1; r < records.size(); ++r) {
      QList<QByteArray> row(columns.size());
      // A record shorter than its header leaves the remaining columns empty, and fields beyond the
      // header are not taken over.
      for (qsizetype f = 0; f < records[r].size() && f < where.size(); ++f) row[where[f]] = records[r][f];
      out += row.join(',') + '\n';
    }
  }
  return out;
}

// Options that choose files rather than say what to do with them.
enum class TSelection { None, Flag, WithValue };
// WithValue tells ListFiles to take the next argument along with the option. The patterns for -r
// also match -r., which differs only in how deep the scan goes.
TSelection SelectionOption(const QString& a) {
  if (Is(a, "-r\\.?|-recurse\\.?")) return TSelection::Flag;
  if (Is(a, "--?ext(ension)?\\+?|-i|-ignore")) return TSelection::WithValue;
  return TSelection::None;
}

}  // namespace

// A setting of zero or less means one process for each thread the machine can run at once.
int ParallelWorkers(int setting) {
  if (setting > 0) return setting;
  return std::max(1, QThread::idealThreadCount());
}

// Walks the arguments as a command line and returns the first reason against sharing, or an empty
// text when there is none. Each test here is about a result that depends on the order or the whole
// set of files, on the process itself, or on input that cannot be divided.
QString WhyNotSplit(const QStringList& arguments) {
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString a = AsToolReadsIt(arguments[i]);
    const QString value = i + 1 < arguments.size() ? arguments[i + 1] : QString();
    if (Is(a, "-execute\\d*")) return ParallelRun::tr("-execute runs its commands one after another");
    if (Is(a, "-stay_open|-common_args")) return ParallelRun::tr("%1 belongs to one process's series of commands").arg(a);
    if (Is(a, "-config") && i > 0) return ParallelRun::tr("-config must come first");
    if (Is(a, "-use")) return ParallelRun::tr("-use loads a module for the whole process");
    if (Is(a, "-@")) return ParallelRun::tr("-@ reads arguments that Corvane does not see");
    // The reason names the option without its plus sign: "-csv+=tags.csv" is shown as "-csv=".
    if (Is(a, "-(csv|json|j)\\+?=.*")) return ParallelRun::tr("%1= reads the tags of every file from one file").arg(a.section('=', 0, 0).remove('+'));
    if (Is(a, "-fileorder\\d*")) return ParallelRun::tr("-fileOrder sorts all the files together");
    // Plain -progress passes, because EmitLine renumbers its lines for the whole run.
    if (Is(a, "-progress.+") && a != QLatin1StringView(kProgressTitleSwitch)) return ParallelRun::tr("%1 counts over all the files together").arg(a);
    if (Is(a, "-echo\\d*")) return ParallelRun::tr("%1 prints its text once per run").arg(a);
    if (Is(a, "-k|-pause")) return ParallelRun::tr("%1 waits for a key at the end of the run").arg(a);
    // Case matters for the short forms: to ExifTool, -x leaves out a tag and -H shows tag numbers
    // in hexadecimal, and neither makes a single document.
    if (Is(a, "-X|-h", false) || Is(a, "-xmlformat|-htmlformat|-php"))
      return ParallelRun::tr("XML, HTML and PHP output is one document for all the files");
    if (a == "-") return ParallelRun::tr("the run reads a file from standard input");
    if (a == "--") return ParallelRun::tr("-- ends the options");
    // A value without % is an extension, which gives every source an output file of its own. One
    // with % must also hold the file's name: "%d/%f.txt" passes, "%d/all.txt" is turned down. The
    // lists of short forms are matched by case, the long forms in either case.
    if (Is(a, "-w[!+]*|-textout[!+]*|-W[!+]*|-tagout[!+]*", false) || Is(a, "-textout[!+]*|-tagout[!+]*")) {
      if (HasCounter(value)) return ParallelRun::tr("%1 %2 numbers the output files in order (%c)").arg(a, value);
      if (value.contains('%') && !HasFileName(value))
        return ParallelRun::tr("%1 %2 writes the output of all files to one file").arg(a, value);
    }
    if (Is(a, "-o|-out")) {
      if (HasCounter(value)) return ParallelRun::tr("%1 %2 numbers the output files in order (%c)").arg(a, value);
      // Without a code, a closing slash or an existing folder, the value names one file, which the
      // processes would all be writing: "out/" passes, "out.jpg" does not.
      if (!value.contains('%') && !value.endsWith('/') && !QFileInfo(value).isDir())
        return ParallelRun::tr("%1 %2 writes one output file for all the files").arg(a, value);
    }
    if (Is(a, "-srcfile") && HasCounter(value)) return ParallelRun::tr("-srcfile %1 numbers the source files in order (%c)").arg(value);
    if (Is(a, "-tagsfromfile") && (value == "-" || value.startsWith("-@") || HasCounter(value)))
      return ParallelRun::tr("-tagsFromFile %1 takes its source files from a list in order").arg(value);
    if (Is(a, "-p|-printformat") && FormatHasHeadOrTail(value))
      return ParallelRun::tr("%1 prints a head, a tail or sections once for all the files").arg(a);
    if (OptionTakesValue(a)) {
      if (i + 1 == arguments.size()) return ParallelRun::tr("%1 still waits for its value").arg(a);
      // The value has been judged with its option above. Stepping over it keeps a value such as
      // "-" from being read as an argument of its own.
      ++i;
    }
  }
  QList<QByteArray> bytes;
  for (const QString& a : arguments) bytes << a.toUtf8();
  QByteArray lines;
  // HandOut sends these arguments with every piece in this same encoding, so what cannot be
  // encoded is found here, before any process starts. File names are not part of this test.
  if (!EncodeArgumentFile(bytes, lines)) return ParallelRun::tr("an argument cannot be handed to a kept ExifTool exactly");
  return QString();
}

namespace {

// The file extensions an ExifTool reads and writes, asked once per tool file.
struct TFileTypes {
  // Ok holds only when both lists were read and contain JPG, a sign that the output was
  // understood. Without it ListFiles does not scan folders itself but asks ExifTool.
  QSet<QByteArray> Readable, Writable;
  bool Ok = false;
};

const TFileTypes& ToolFileTypes(const QString& program) {
  static QHash<QString, TFileTypes> known;
  const QFileInfo tool(program);
  // Size and time are part of the key, so that a tool replaced under the same path is asked again.
  // A failed answer is kept under its key as well and not retried.
  const QString key = tool.absoluteFilePath() + '|' + QString::number(tool.size()) + '|' +
                      QString::number(tool.lastModified().toMSecsSinceEpoch());
  if (auto found = known.find(key); found != known.end()) return *found;
  TFileTypes types;
  QProcess p;
  p.start(program, {"-listf", "-listwf"});
  p.closeWriteChannel();
  if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
    QSet<QByteArray>* into = nullptr;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
      // Each heading chooses the set for the indented lines that follow it; lines before the first
      // heading are passed over.
      if (line.startsWith("Supported file extensions")) into = &types.Readable;
      else if (line.startsWith("Writable file extensions")) into = &types.Writable;
      else if (into && line.startsWith(' '))
        for (const QByteArray& ext : line.simplified().split(' ')) into->insert(ext);
    }
    types.Ok = types.Readable.contains("JPG") && types.Writable.contains("JPG");
  }
  return *known.insert(key, types);
}

// ExifTool's type of a file found in a folder: the extension in capitals (TIF
// read as TIFF), or the whole name where there is none. Empty when ExifTool would
// have to look further (a name ending in a parenthesis without an extension).
QByteArray TypeKey(const QByteArray& name, bool& unsure) {
  // "photo.tif" gives TIFF and "README" gives README. In "name." nothing follows the dot, so the
  // whole name "NAME." is the key.
  const qsizetype dot = name.lastIndexOf('.');
  QByteArray ext = dot >= 0 && dot + 1 < name.size() ? name.mid(dot + 1).toUpper() : QByteArray();
  if (ext == "TIF") ext = "TIFF";
  if (ext.isEmpty()) {
    // The flag is only raised here, not lowered, so a caller starts it at false.
    unsure = unsure || name.endsWith(')');
    ext = name.toUpper();
  }
  return ext;
}

// Whether ExifTool would write files with these arguments, and so take only the
// types it can write from a folder (its -o with a type of its own aside).
bool WritesFiles(const QStringList& arguments) {
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString a = AsToolReadsIt(arguments[i]);
    // These write without any assignment among the arguments.
    if (Is(a, "-tagsfromfile|-alltagsfromfile|-geotag|-geosync|-geotime|-delete_original!?|-restore_original|-o|-out"))
      return true;
    // An assignment or a copy to a tag: -Artist=Me, -Keywords+=sea and
    // "-DateTimeOriginal<FileModifyDate" match. A second dash at the start does not.
    if (Is(a, "-[^-=<>][^=<>]*[-+^]?[=<].*")) return true;
    if (OptionTakesValue(a)) ++i;
  }
  return false;
}

// The folder scan of ExifTool (without -ext or -i): a folder's entries in the order
// the system lists them; subfolders (with -r, not those whose name begins with a
// dot unless -r.) where they come; files of the types it reads or, when writing,
// writes.
bool ScanFolder(const QByteArray& folder, int recurse, bool writing, const TFileTypes& types,
                QList<QByteArray>& files, qint64& scanned) {
#ifdef Q_OS_UNIX
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return false;
  // The names are all collected and the folder closed before any subfolder is entered, so a deep
  // tree does not keep one folder open per level, nor is one open while events are processed.
  QList<QByteArray> entries;
  while (const dirent* entry = ::readdir(dir)) entries << QByteArray(entry->d_name);
  ::closedir(dir);
  const QByteArray base = folder.endsWith('/') ? folder : folder + '/';
  for (qsizetype e = 0; e < entries.size(); ++e) {
    const QByteArray& entry = entries[e];
    // A folder of a great many files keeps the window live while it is scanned.
    if (e % 4096 == 4095) QCoreApplication::processEvents();
    const QByteArray path = base + entry;
    struct stat info {};
    // A link to a folder counts as a folder, since stat follows links. An entry that stat cannot
    // read is treated as a file and judged by its name.
    if (::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
      if (!recurse) continue;
      // With 1, names that begin with a dot are left out. With 2 they are entered, except "." and
      // "..", which would lead the scan back into itself or up out of the tree.
      if (entry.startsWith('.') && (recurse == 1 || entry == "." || entry == "..")) continue;
      if (!ScanFolder(path, recurse, writing, types, files, scanned)) return false;
      continue;
    }
    bool unsure = false;
    const QByteArray type = TypeKey(entry, unsure);
    // One doubtful name gives up the whole scan, and ListFiles turns to ExifTool for the answer.
    if (unsure) return false;
    if ((writing ? types.Writable : types.Readable).contains(type)) files << path;
  }
  ++scanned;
  return true;
#else
  Q_UNUSED(folder);
  Q_UNUSED(recurse);
  Q_UNUSED(writing);
  Q_UNUSED(types);
  Q_UNUSED(files);
  Q_UNUSED(scanned);
  return false;
#endif
}

}  // namespace

// Sorts the arguments into those that choose files, those a process needs at its start, those
// every piece repeats, and names. It then scans folders itself where it can tell what ExifTool
// would pick, and otherwise runs ExifTool to list them. ErrorText says why the list cannot be
// used; no files and no error means that nothing was named or selected.
TFileListing ListFiles(const TLaunch& launch, const QString& workingFolder) {
  TFileListing result;
  QStringList selection, shared;
  QList<QByteArray> names;
  const QStringList& args = launch.Arguments;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString a = AsToolReadsIt(args[i]);
    // A leading -config and its file go on the command line of each process, where Start puts them
    // ahead of -stay_open, and not into the commands sent later.
    if (i == 0 && Is(a, "-config") && args.size() > 1) {
      result.ProcessArguments << args[0] << args[1];
      ++i;
      continue;
    }
    const TSelection kind = SelectionOption(a);
    if (kind != TSelection::None) {
      // These serve the listing only. The pieces name their files one by one, so they are not sent
      // the options that chose them.
      selection << args[i];
      if (kind == TSelection::WithValue && i + 1 < args.size()) selection << args[++i];
      continue;
    }
    if (!ReadsAsOption(args[i])) {
      // A word of the parameters that is no option's value names a file.
      names << NativeName(args[i]);
      continue;
    }
    result.CommonArguments << args[i];
    // The listing gets these two as well as the pieces, so that it runs under the same settings.
    const bool listingNeeds = Is(a, "-charset|-api");
    if (listingNeeds) shared << args[i];
    if (OptionTakesValue(a) && i + 1 < args.size()) {
      result.CommonArguments << args[i + 1];
      if (listingNeeds) shared << args[i + 1];
      ++i;
    }
  }
  for (const QByteArray& name : launch.Names) names << NameForTool(name);
  if (names.isEmpty()) return result;
  const bool writing = WritesFiles(result.CommonArguments);
  for (const QString& a : result.CommonArguments)
    if (Is(a, "-o|-out") && !result.CommonArguments.endsWith(a)) {
      // For "-o %d/%f.xmp" the type worked out below is XMP. ExifTool then picks files by that
      // output type, which neither the scan nor the listing here follows.
      const QString value = result.CommonArguments[result.CommonArguments.indexOf(a) + 1];
      bool unsure = false;
      if (!value.endsWith('/') && !QFileInfo(value).isDir() &&
          ToolFileTypes(launch.Program).Readable.contains(TypeKey(QFileInfo(value).fileName().toUtf8(), unsure))) {
        result.ErrorText = ParallelRun::tr("%1 %2 chooses the files by the type it writes").arg(a, value);
        return result;
      }
    }
  const QDir folder(workingFolder.isEmpty() ? QDir::currentPath() : workingFolder);
  // The system calls here need a full path, because this program's current folder may not be the
  // one the processes are to run in.
  auto inFolder = [&](const QByteArray& name) {
    return QFile::encodeName(folder.absoluteFilePath(QFile::decodeName(name)));
  };

  // Folders with the plain options are scanned here as ExifTool scans them, which
  // costs a fraction of asking it.
  const TFileTypes& types = ToolFileTypes(launch.Program);
  // 0 stays in the folder, 1 enters subfolders, 2 also those whose names begin with a dot. A later
  // -r does not lower a 2.
  int recurse = 0;
  bool plain = types.Ok;
  // Only the recursion options keep the scan plain; -ext, -i or the value of either leaves the
  // choice to ExifTool.
  for (const QString& s : selection) {
    if (Is(s, "-r|-recurse")) recurse = std::max(recurse, 1);
    else if (Is(s, "-r\\.|-recurse\\.")) recurse = 2;
    else plain = false;
  }
  for (const QString& a : shared) plain = plain && !Is(a, "-charset");
#ifndef Q_OS_UNIX
  plain = false;
#else
  if (plain) {
    QList<QByteArray> files;
    qint64 scanned = 0;
    for (const QByteArray& name : names) {
      struct stat info {};
      if (::stat(inFolder(name).constData(), &info) != 0) {
        plain = false;  // ExifTool's own words for a name that is not there
        break;
      }
      // A file named outright is taken whatever its type; only what is found inside folders is
      // filtered.
      if (!S_ISDIR(info.st_mode)) {
        files << name;
        continue;
      }
      // The scan runs on the full path; the names keep the form given.
      QList<QByteArray> found;
      if (!ScanFolder(inFolder(name), recurse, writing, types, found, scanned)) {
        plain = false;
        break;
      }
      // For the name "pics" in the folder /data, the scan finds "/data/pics/a/b.jpg"; cutting off
      // "/data/pics/" and putting "pics/" in front gives "pics/a/b.jpg", the form ExifTool would
      // print.
      const QByteArray full = inFolder(name), given = name.endsWith('/') ? name : name + '/';
      const QByteArray fullBase = full.endsWith('/') ? full : full + '/';
      for (const QByteArray& f : found) files << given + f.mid(fullBase.size());
    }
    if (plain) {
      result.Files = files;
      result.DirectoriesScanned = scanned;
      return result;
    }
  }
#endif

  TLaunch listing;
  listing.Program = launch.Program;
  // FileName keeps the JSON small, as only the SourceFile that comes with each entry is used, and
  // -fast5 keeps ExifTool from reading more of the files than that needs.
  listing.Arguments = result.ProcessArguments + QStringList{"-fast5", "-j", "-FileName"} + selection + shared;
  listing.Names = names;
  if (!PlaceNames(listing, result.ErrorText)) return result;
  QProcess process;
  process.setProgram(listing.Program);
  process.setArguments(listing.ProcessArguments());
  if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
  // A loop of its own waits for the process, so that the window stays live during a long listing.
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  // A program that cannot be started sends no finished signal, so this is what ends the loop in
  // that case.
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) loop.quit();
  });
  QByteArray out;
  QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] { out += process.readAllStandardOutput(); });
  process.start();
  process.closeWriteChannel();
  // If the start has failed by now, the signal that would quit the loop has already passed and
  // exec would not return.
  if (process.state() != QProcess::NotRunning) loop.exec();
  out += process.readAllStandardOutput();
  if (process.error() == QProcess::FailedToStart) {
    result.ErrorText = ParallelRun::tr("the files could not be listed: %1").arg(process.errorString());
    return result;
  }
  for (const QByteArray& line : process.readAllStandardError().split('\n')) {
    qint64 count = 0;
    QByteArray words;
    // split took the line break off, and IsCountLine is given the line with it back on.
    if (IsCountLine(line + '\n', &count, &words) && words == "directories scanned") result.DirectoriesScanned = count;
    if (line.startsWith("Error") && result.ErrorText.isEmpty())
      result.ErrorText = ParallelRun::tr("ExifTool could not list every file (%1)").arg(QString::fromUtf8(line.trimmed()));
  }
  if (!result.ErrorText.isEmpty()) return result;
  for (const QJsonValue& v : QJsonDocument::fromJson(out).array()) {
    const QByteArray file = NativeName(v.toObject().value("SourceFile").toString());
    // A name that did not survive the listing's text would be another file, or none.
    if (!QFileInfo::exists(folder.absoluteFilePath(QFile::decodeName(file)))) {
      result.ErrorText = ParallelRun::tr("a file name could not be listed exactly (%1)").arg(ShownName(file));
      result.Files.clear();
      return result;
    }
    result.Files << file;
  }
  // The listing reads; a run that writes takes from folders only the types it
  // writes, unless -ext chose them (--ext only leaves some out).
  const bool extChosen = std::any_of(selection.begin(), selection.end(), [](const QString& s) { return Is(s, "-ext(ension)?\\+?"); });
  if (writing && !extChosen && types.Ok) {
    // Names given outright stay in the list even if their type cannot be written; the filter is
    // for files found in folders.
    const QSet<QByteArray> given(names.begin(), names.end());
    result.Files.removeIf([&](const QByteArray& f) {
      bool unsure = false;
      return !given.contains(f) && !types.Writable.contains(TypeKey(f.mid(f.lastIndexOf('/') + 1), unsure));
    });
  }
  return result;
}

// The shares are cut from the sorted list, so they do not depend on the order in which the files
// came, but each is returned in the caller's order. Ten files in three parts are cut at 3 and 6,
// giving 3, 3 and 4. A part outside 1 to parts gets nothing.
QList<QByteArray> ShardOf(const QList<QByteArray>& files, int part, int parts) {
  if (parts < 1 || part < 1 || part > parts) return {};
  QList<QByteArray> sorted = files;
  std::sort(sorted.begin(), sorted.end());
  const qsizetype n = sorted.size();
  const qsizetype from = n * (part - 1) / parts, to = n * part / parts;
  const QSet<QByteArray> mine(sorted.begin() + from, sorted.begin() + to);
  QList<QByteArray> result;
  for (const QByteArray& f : files)
    if (mine.contains(f)) result << f;
  return result;
}

// Aims at four pieces per worker, so that a slow piece does not leave the other processes idle,
// but at no fewer than about 16 files each unless the workers would then go short. 1000 files for
// 4 workers make 16 pieces of 62 or 63; 100 files make 6 of 16 or 17. No files make one piece of
// size 0.
QList<qsizetype> PieceSizes(qsizetype files, int workers) {
  workers = std::max(1, workers);
  qsizetype pieces = std::min<qsizetype>(qsizetype(workers) * 4, std::max<qsizetype>(1, files / 2));
  // Pieces too small cost a command each for little work.
  pieces = std::max<qsizetype>(std::min<qsizetype>(pieces, files / 16), std::min<qsizetype>(workers, files / 2));
  pieces = std::max<qsizetype>(1, pieces);
  QList<qsizetype> sizes;
  // Differences of rounded running totals: the sizes add up to exactly files and differ by one at
  // most.
  for (qsizetype p = 0; p < pieces; ++p) sizes << files * (p + 1) / pieces - files * p / pieces;
  return sizes;
}

// One run of neighbouring files from the list, with the output held until its turn. Lines before
// Emitted have been passed on. Progress is the index, counted from 1, in the last progress line
// seen. OutDone and ErrDone are set by the end marker of each stream. Done means that no more
// output is expected, also for a piece that failed or was not run; Ran means that it was handed to
// a worker.
struct TParallelRun::TPiece {
  qsizetype First = 0, Count = 0;
  QList<std::pair<TToolStream, QByteArray>> Lines;
  qsizetype Emitted = 0;
  qint64 Progress = 0;
  bool OutDone = false, ErrDone = false, Done = false, Ran = false;
  // Ran to its end, every file done.
  bool Completed = false;
  int Status = 0;
};

// One kept process. Piece is its index in FPieces, or -1 while it has no work. Out and Err hold
// the start of a line whose end has not arrived. Signal handlers refer to the worker, so it must
// stay at one address, which is why FWorkers holds pointers.
struct TParallelRun::TWorker {
  std::unique_ptr<QProcess> Process;
  std::unique_ptr<TStopGuard> Guard;
  int Piece = -1;
  QByteArray Out, Err;
  TProgressTitles Titles;
  qint64 BytesRead = 0;
  bool Ended = false;
};

// The pieces are cut in list order, so passing them on by number restores that order whichever
// process ran them.
TParallelRun::TParallelRun(const QString& program, TFileListing listing, int workers)
    : FProgram(program), FListing(std::move(listing)) {
  const QList<qsizetype> sizes = PieceSizes(FListing.Files.size(), workers);
  qsizetype first = 0;
  for (qsizetype size : sizes) {
    auto piece = std::make_unique<TPiece>();
    piece->First = first;
    piece->Count = size;
    first += size;
    FPieces.push_back(std::move(piece));
  }
  // A process beyond the number of pieces would have nothing to do.
  FWorkerCount = static_cast<int>(std::min<size_t>(std::max(1, workers), FPieces.size()));
  // Unpredictable, so that no text a photo holds can pass for the end of a command.
  FMark = QByteArray::number(QRandomGenerator::system()->bounded(1000000000u) + 1000000000ull);
  for (const QString& a : FListing.CommonArguments) {
    if (Is(a, "-j|-json")) FFormat = TFormat::Json;
    if (Is(a, "-csv")) FFormat = TFormat::Csv;
    if (Is(a, "-progress") || a == QLatin1StringView(kProgressTitleSwitch)) FProgressAsked = true;
  }
}

TParallelRun::~TParallelRun() {
  // A part still writing is stopped as Stop does, never cut mid-file.
  if (Running()) {
    Stop();
    for (auto& w : FWorkers)
      if (!w->Ended && w->Process->state() != QProcess::NotRunning) w->Process->waitForFinished(kStopGraceMs + 5000);
  }
  // The handlers refer to this object and to the workers, so they are cut off before the processes
  // are destroyed and might still send signals.
  for (auto& w : FWorkers) w->Process->disconnect();
}

// Fails only when the first process cannot be started. If a later one cannot, the run goes on with
// those already there, since pieces belong to no process beforehand. Wait or Stop after a failed
// start returns at once, as FFinished is set.
bool TParallelRun::Start(QString& errorText) {
  for (int n = 0; n < FWorkerCount; ++n) {
    auto worker = std::make_unique<TWorker>();
    TWorker& w = *worker;
    w.Process = std::make_unique<QProcess>();
    w.Process->setProgram(FProgram);
    // With "-@ -" the process reads its commands from standard input, where HandOut writes them,
    // and -stay_open keeps it waiting for the next one.
    w.Process->setArguments(FListing.ProcessArguments + QStringList{"-stay_open", "True", "-@", "-"});
    if (!FFolder.isEmpty()) w.Process->setWorkingDirectory(FFolder);
    PlaceInOwnGroup(*w.Process);
    w.Guard = std::make_unique<TStopGuard>([&w] { return w.BytesRead; });
    connect(w.Process.get(), &QProcess::readyReadStandardOutput, this, [this, &w] { Read(w, TToolStream::Output); });
    connect(w.Process.get(), &QProcess::readyReadStandardError, this, [this, &w] { Read(w, TToolStream::Errors); });
    connect(w.Process.get(), &QProcess::finished, this, [this, &w] { WorkerEnded(w); });
    w.Process->start();
    if (!w.Process->waitForStarted(-1)) {
      if (n == 0) {
        errorText = w.Process->errorString();
        FFinished = true;
        return false;
      }
      break;
    }
    w.Guard->SetProcess(w.Process->processId(), w.Process.get());
    // The worker joins FWorkers before it gets a piece, so that Stop can reach every process that
    // has work.
    FWorkers.push_back(std::move(worker));
    HandOut(*FWorkers.back());
  }
  return true;
}

void TParallelRun::HandOut(TWorker& w) {
  w.Piece = -1;
  if (FStopping || FNextPiece >= FPieces.size()) {
    // Ends the process in order. It has no piece by then, so WorkerEnded does not take its end for
    // a failure.
    w.Process->write("-stay_open\nFalse\n");
    w.Process->closeWriteChannel();
    return;
  }
  const int n = static_cast<int>(FNextPiece++);
  TPiece& piece = *FPieces[size_t(n)];
  piece.Ran = true;
  w.Piece = n;
  QList<QByteArray> arguments;
  for (const QString& a : FListing.CommonArguments) arguments << a.toUtf8();
  for (qsizetype i = 0; i < piece.Count; ++i) arguments << FListing.Files[piece.First + i];
  QByteArray text;
  QString reason;
  // A piece that cannot be encoded counts as run with status 1, which ExitCode then reports. Emit
  // is called because no output will arrive to release the pieces after it, and the worker goes
  // straight on to the next piece.
  if (!EncodeArgumentFile(arguments, text, nullptr, &reason)) {
    FNotes << ParallelRun::tr("Files %1 to %2 were not run: %3").arg(piece.First + 1).arg(piece.First + piece.Count).arg(reason);
    piece.Status = 1;
    piece.Done = true;
    Emit();
    HandOut(w);
    return;
  }
  // The piece's index makes each marker differ from those of the other pieces: mark 1234567890 and
  // piece 3 give 12345678903.
  const QByteArray number = FMark + QByteArray::number(n);
#ifdef Q_OS_WIN
  text += "-charset\nfilename=utf8\n";
#endif
  // ExifTool prints the -echo4 text to standard error after the command, with its status filled
  // in, and "{ready...}" to standard output for -execute with a number. Two markers are needed,
  // because the two pipes are read independently and one may lag behind the other.
  w.Process->write("-echo4\n{status" + number + ":${status}}\n" + text + "-execute" + number + '\n');
}

void TParallelRun::Read(TWorker& w, TToolStream stream) {
  const bool out = stream == TToolStream::Output;
  const QByteArray bytes = out ? w.Process->readAllStandardOutput() : w.Process->readAllStandardError();
  w.BytesRead += bytes.size();
  QByteArray& buffer = out ? w.Out : w.Err;
  buffer += out ? bytes : w.Titles.Lines(bytes);
  // Only whole lines go on. Of "ab\ncd" the first line is passed and "cd" stays in the buffer
  // until its line break arrives or WorkerEnded takes it.
  qsizetype from = 0;
  for (qsizetype end; (end = buffer.indexOf('\n', from)) >= 0; from = end + 1) Line(w, stream, buffer.mid(from, end + 1 - from));
  buffer.remove(0, from);
}

void TParallelRun::Line(TWorker& w, TToolStream stream, QByteArray line) {
  // Without a piece there is nothing the line could belong to, so it is dropped.
  if (w.Piece < 0) return;
  TPiece& piece = *FPieces[size_t(w.Piece)];
  const QByteArray number = FMark + QByteArray::number(w.Piece);
  // The command's end marker may follow output that ended without a line break.
  bool ends = false;
  if (stream == TToolStream::Output) {
    // The marker is looked for at the end of the line, not as the whole of it: "abc{ready...}"
    // leaves "abc" as output without a line break.
    const QByteArray ready = "{ready" + number + "}\n";
    if (line.endsWith(ready)) {
      line.chop(ready.size());
      ends = piece.OutDone = true;
    }
  } else {
    const QByteArray status = "{status" + number + ':';
    if (const qsizetype at = line.indexOf(status); at >= 0 && line.endsWith("}\n")) {
      // Takes the digits between the colon and the closing "}\n", hence the 2: a line ending in
      // ":2}\n" gives status 2.
      piece.Status = line.mid(at + status.size(), line.size() - at - status.size() - 2).toInt();
      line.truncate(at);
      ends = piece.ErrDone = true;
    }
  }
  if (!line.isEmpty()) {
    qsizetype open, close;
    qint64 index;
    if (ProgressIndex(line, open, close, index)) {
      piece.Progress = index;
      if (OnProgress) OnProgress(Done(), Total());
    }
    piece.Lines.append({stream, line});
  }
  // Whichever marker comes second ends the piece. By now the text in front of it has been added to
  // the lines.
  if (ends && piece.OutDone && piece.ErrDone) {
    PieceDone(w);
    return;
  }
  // Pieces whose turn has not come only collect their lines.
  if (static_cast<size_t>(w.Piece) == FNextEmit) Emit();
}

// Done must be set before Emit, which takes the closing counts only from a finished piece. HandOut
// comes last because it gives the worker another piece.
void TParallelRun::PieceDone(TWorker& w) {
  TPiece& piece = *FPieces[size_t(w.Piece)];
  piece.Done = piece.Completed = true;
  piece.Progress = piece.Count;
  if (OnProgress) OnProgress(Done(), Total());
  Emit();
  HandOut(w);
}

void TParallelRun::WorkerEnded(TWorker& w) {
  if (w.Ended) return;
  w.Ended = true;
  w.Guard->Ended();
  // What is still in the pipes is read before the piece is judged, so that its last lines are not
  // lost.
  Read(w, TToolStream::Output);
  Read(w, TToolStream::Errors);
  w.Err += w.Titles.Finish();
  if (w.Piece >= 0) {
    TPiece& piece = *FPieces[size_t(w.Piece)];
    for (const auto& [stream, rest] : {std::pair{TToolStream::Output, w.Out}, std::pair{TToolStream::Errors, w.Err}})
      if (!rest.isEmpty()) piece.Lines.append({stream, rest});
    // An abnormal end is set apart by adding 128. An exit code of 0 becomes 1, since a process
    // that ends with a piece in hand has not finished it.
    const int code = w.Process->exitStatus() == QProcess::NormalExit ? w.Process->exitCode() : 128 + w.Process->exitCode();
    piece.Status = code == 0 ? 1 : code;
    piece.Done = true;
    if (FStopping) PutBackHalfRenamed(piece);
    if (!FStopping)
      FNotes << ParallelRun::tr("An ExifTool process ended during files %1 to %2 (exit code %3).")
                    .arg(piece.First + 1)
                    .arg(piece.First + piece.Count)
                    .arg(code);
    w.Piece = -1;
  }
  // The last process to end closes the run. Pieces nobody took are marked done, so that they do
  // not hold Emit up.
  const bool anyLeft = std::any_of(FWorkers.begin(), FWorkers.end(), [](const auto& x) { return !x->Ended; });
  if (!anyLeft) {
    qsizetype notRun = 0;
    for (size_t p = FNextPiece; p < FPieces.size(); ++p) {
      notRun += FPieces[p]->Count;
      FPieces[p]->Done = true;
    }
    if (notRun > 0 && !FStopping) FNotes << ParallelRun::tr("%1 files were not run.").arg(notRun);
    FNextPiece = FPieces.size();
    Finish();
  } else {
    // Other processes go on, and the piece that ended here may have been the one later pieces were
    // waiting for.
    Emit();
  }
}

QString TParallelRun::PathOf(qsizetype file) const {
  const QString name = QFile::decodeName(FListing.Files[file]);
  return FFolder.isEmpty() ? QFileInfo(name).absoluteFilePath() : QDir(FFolder).absoluteFilePath(name);
}

void TParallelRun::PutBackHalfRenamed(const TPiece& piece) {
  // A stopped ExifTool may leave a photo only in its backup, which holds it as it was.
  for (qsizetype i = 0; i < piece.Count; ++i) {
    const QString path = PathOf(piece.First + i);
    switch (PutBackFromBackup(path)) {
      case TPutBack::NotNeeded:
        break;
      case TPutBack::Done:
        FNotes << ParallelRun::tr("Put back as it was from its backup after the stop: %1").arg(path);
        break;
      case TPutBack::Failed:
        FNotes << ParallelRun::tr("Only the backup is left after the stop: %1_original").arg(path);
    }
  }
}

// Works on from FNextEmit through as many pieces as it can. If pieces 1 and 2 end while 0 is
// running, they wait; when 0 ends, one call passes on all three. A running piece at its turn has
// its lines passed on as they come.
void TParallelRun::Emit() {
  while (FNextEmit < FPieces.size()) {
    TPiece& piece = *FPieces[FNextEmit];
    qsizetype end = piece.Lines.size();
    if (piece.Done) {
      TakeCounts(piece);
      // TakeCounts has removed lines, so the end is taken anew.
      end = piece.Lines.size();
    } else {
      // From a line that may turn out to be a closing count on, the lines wait for
      // the part's end.
      for (qsizetype k = piece.Emitted; k < end; ++k)
        if (IsCountLine(piece.Lines[k].second)) end = k;
    }
    for (; piece.Emitted < end; ++piece.Emitted) {
      const auto& [stream, line] = piece.Lines[piece.Emitted];
      EmitLine(piece, stream, line);
    }
    if (!piece.Done) return;
    piece.Emitted = piece.Lines.size();
    ++FNextEmit;
  }
}

void TParallelRun::TakeCounts(TPiece& piece) {
  // Each stream's closing counts are its last lines; the other stream may come after.
  QList<qsizetype> counts;
  for (const TToolStream stream : {TToolStream::Output, TToolStream::Errors}) {
    // Goes back from the end of the stream to its first line that is no count, and not past
    // Emitted, as lines already passed on cannot be taken back.
    for (qsizetype k = piece.Lines.size() - 1; k >= piece.Emitted; --k) {
      if (piece.Lines[k].first != stream) continue;
      if (!IsCountLine(piece.Lines[k].second)) break;
      counts << k;
    }
  }
  std::sort(counts.begin(), counts.end());
  qsizetype previous = -1;  // where the last count taken stands among the sums
  for (qsizetype k : counts) {
    qint64 count = 0;
    QByteArray words;
    IsCountLine(piece.Lines[k].second, &count, &words);
    FCountStream = piece.Lines[k].first;
    qsizetype at = FCountWords.indexOf(words);
    if (at < 0) {
      // In ExifTool's order: after the count that came before it in this part.
      at = previous + 1;
      FCountWords.insert(at, words);
      FCounts.insert(at, 0);
    }
    // If one part reports 5 files updated and another 3 updated and 2 unchanged, the sums are 8
    // and 2.
    FCounts[at] += count;
    previous = at;
  }
  // Removing from the back keeps the remaining indexes right.
  for (qsizetype i = counts.size() - 1; i >= 0; --i) piece.Lines.removeAt(counts[i]);
}

void TParallelRun::EmitLine(TPiece& piece, TToolStream stream, const QByteArray& line) {
  QByteArray text = line;
  qsizetype open, close;
  qint64 index;
  // The index within the piece becomes one within the run: in a piece that starts after 16 files,
  // "[3/17]" of 100 files becomes "[19/100]".
  if (FProgressAsked && ProgressIndex(text, open, close, index))
    text = text.left(open + 2) + QByteArray::number(piece.First + index) + '/' + QByteArray::number(Total()) +
           text.mid(close);
  if (stream == TToolStream::Output && FFormat == TFormat::Csv) return;  // merged at the end
  // A message about the arguments, not a file, comes from every part alike.
  if (stream == TToolStream::Errors && (text.startsWith("Warning: ") || text.startsWith("Error: ") ||
                                        text.startsWith("Nothing to do."))) {
    // A message with " - " names the file it is about and passes each time; others are shown once
    // for the whole run.
    if (!text.contains(" - ") && FMessagesSeen.contains(text)) return;
    FMessagesSeen.insert(text);
  }
  if (stream == TToolStream::Output && FFormat == TFormat::Json) {
    // The parts' arrays become one. The first "[{" goes out as it is and the closing "}]" is held
    // back. When the next part opens, the held close goes out as "}," and the new "[{" as "{".
    // Finish sends the last close.
    if (text.startsWith('[')) {
      if (FJsonOpen) {
        // The array goes on: the last part's close becomes a separator.
        if (!FJsonClose.isEmpty()) Send(stream, FJsonClose.replace("}]", "},"));
        FJsonClose.clear();
        text.remove(0, 1);
      }
      FJsonOpen = true;
    } else if (text.startsWith("}]")) {
      FJsonClose = text;
      return;
    } else if (!FJsonClose.isEmpty()) {
      // Another line follows instead of a new array, so the held one goes out ahead of it to keep
      // the order.
      Send(stream, FJsonClose);
      FJsonClose.clear();
    }
  }
  Send(stream, text);
}

void TParallelRun::Send(TToolStream stream, const QByteArray& bytes) {
  if (OnOutput && !bytes.isEmpty()) OnOutput(stream, bytes);
}

void TParallelRun::Finish() {
  if (FFinished) return;
  // Marks every piece as done, so that Emit runs through to the last one.
  for (auto& piece : FPieces) piece->Done = true;
  Emit();
  if (FFormat == TFormat::Csv) {
    QList<QByteArray> tables;
    // EmitLine sent none of the table rows, but they are still in the pieces' lines, already
    // without the closing counts. Those lines must therefore be kept after they are emitted.
    for (const auto& piece : FPieces) {
      QByteArray table;
      for (const auto& [stream, line] : piece->Lines)
        if (stream == TToolStream::Output) table += line;
      tables << table;
    }
    Send(TToolStream::Output, MergeCsv(tables));
  }
  if (!FJsonClose.isEmpty()) Send(TToolStream::Output, FJsonClose);
  FJsonClose.clear();
  // A stopped ExifTool prints no counts; the sums of the parts that ended would
  // leave out the files done in those that were stopped.
  if (!FCountWords.isEmpty() && !FStopping) {
    QByteArray counts;
    // The processes were given files, not folders, so the number of folders comes from the
    // listing.
    if (FListing.DirectoriesScanned > 0 && !FCountWords.contains("directories scanned"))
      counts += CountLine(FListing.DirectoriesScanned, "directories scanned");
    for (qsizetype k = 0; k < FCountWords.size(); ++k) counts += CountLine(FCounts[k], FCountWords[k]);
    Send(FCountStream, counts);
  }
  // Set before the callback, so that whoever is told already finds the run over.
  FFinished = true;
  if (OnFinished) OnFinished();
}

void TParallelRun::Stop(int graceMs) {
  if (FFinished) return;
  // Set before any process is touched, so that a piece that ends meanwhile does not bring its
  // worker another one.
  FStopping = true;
  for (auto& w : FWorkers) {
    if (w->Ended) continue;
    if (w->Piece >= 0)
      w->Guard->Stop(graceMs);
    else
      w->Process->closeWriteChannel();
  }
}

void TParallelRun::Wait() {
  // A run that is over sends no further call to quit the loop.
  if (FFinished) return;
  QEventLoop loop;
  // The handler set by the caller still runs and is put back afterwards, because the one put in
  // its place refers to the local loop.
  auto finished = OnFinished;
  OnFinished = [&] {
    if (finished) finished();
    loop.quit();
  };
  loop.exec();
  OnFinished = finished;
}

bool TParallelRun::Running() const { return !FWorkers.empty() && !FFinished; }

// To ExifTool, status 2 means that every file failed the -if condition, so a part's 2 holds for
// the run only if all the parts that ran say so: 2, 0, 2 give 0 and 2, 2 give 2. Any other failure
// outweighs it: 0, 1, 2 give 1.
int TParallelRun::ExitCode() const {
  if (FStopping) {
    // After a stop the processes' own exit codes count too, and a part's 2 is taken as 0, since
    // the files not reached were not tested.
    int code = 0;
    for (const auto& w : FWorkers)
      if (w->Process->exitStatus() != QProcess::NormalExit || w->Process->exitCode() != 0)
        code = std::max(code, w->Process->exitStatus() == QProcess::NormalExit ? w->Process->exitCode()
                                                                               : 128 + w->Process->exitCode());
    for (const auto& p : FPieces)
      if (p->Ran) code = std::max(code, p->Status == 2 ? 0 : p->Status);
    return code;
  }
  int worst = 0;
  bool allFailedCondition = true, any = false;
  for (const auto& p : FPieces) {
    if (!p->Ran) continue;
    any = true;
    if (p->Status != 2) allFailedCondition = false;
    if (p->Status != 0 && p->Status != 2) worst = std::max(worst, p->Status);
  }
  if (worst != 0) return worst;
  return any && allFailedCondition ? 2 : 0;
}

bool TParallelRun::Killed() const {
  return std::any_of(FWorkers.begin(), FWorkers.end(), [](const auto& w) { return w->Guard->Killed(); });
}

QStringList TParallelRun::HalfWritten() const {
  QStringList files;
  for (const auto& w : FWorkers) files << w->Guard->OpenForWriting();
  return files;
}

namespace {

// A few of the names, and how many more there are.
QString FewOf(const QStringList& names) {
  constexpr qsizetype kFew = 5;
  // Six names are still shown in full, so the text does not end in "and 1 more"; seven give five
  // names "and 2 more".
  if (names.size() <= kFew + 1) return names.join(", ");
  return QCoreApplication::translate("ParallelRun", "%1 and %2 more")
      .arg(names.first(kFew).join(", "))
      .arg(names.size() - kFew);
}

}  // namespace

// Each file is counted as done, begun, left or unknown. With progress lines, a piece of 10 stopped
// at index 4 gives 3 done, the fourth begun and 6 left. Without them, nothing tells how far an
// unfinished piece came, so all its files are unknown.
QString TParallelRun::StopReport() const {
  qint64 done = 0, left = 0, unknown = 0;
  QStringList begun;
  for (const auto& p : FPieces) {
    if (!p->Ran) {
      left += p->Count;
    } else if (p->Completed) {
      done += p->Count;
    } else if (FProgressAsked) {
      // A progress line names a file as it begins: none, and the part was not begun.
      done += std::max<qint64>(0, p->Progress - 1);
      if (p->Progress > 0) begun << PathOf(p->First + p->Progress - 1);
      left += p->Count - p->Progress;
    } else {
      unknown += p->Count;
    }
  }
  const QString processes = QString::number(FWorkers.size());
  if (unknown > 0)
    return QCoreApplication::translate("ParallelRun",
                                       "Stopped: %1 of %2 files are done and %3 were left as they were; %4 files "
                                       "were in the hands of the %5 ExifTool processes, each of them either written "
                                       "whole or left as it was.")
        .arg(done).arg(Total()).arg(left).arg(unknown).arg(processes);
  // Unknown files and begun ones do not occur together, because FProgressAsked is the same for all
  // pieces.
  if (begun.isEmpty())
    return QCoreApplication::translate("ParallelRun", "Stopped: %1 of %2 files are done and %3 were left as they were.")
        .arg(done).arg(Total()).arg(left);
  return QCoreApplication::translate("ParallelRun",
                                     "Stopped: %1 of %2 files are done and %3 were left as they were. Those that "
                                     "had begun (%4) are each either written whole or left as they were.")
      .arg(done).arg(Total()).arg(left).arg(FewOf(begun));
}

// A measure of how far the run has come, not of success: a piece that failed counts in full once
// it has ended. StopReport goes by Completed instead.
qint64 TParallelRun::Done() const {
  qint64 done = 0;
  for (const auto& p : FPieces) done += p->Done ? p->Count : std::min<qint64>(p->Progress, p->Count);
  return done;
}

}  // namespace corvane
