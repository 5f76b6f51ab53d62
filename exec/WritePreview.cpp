/*
 * Shows what a writing ExifTool run would change by writing the tags into copies in a temporary
 * folder and asking for renames as -TestName. Run turns down what it cannot imitate, lists the
 * files, cuts the list to the limit and hands one batch of commands to RunTool. The output is
 * split at echoed markers, then tags, messages and new names are matched to files by absolute
 * path. RunTool keeps its process in FProcess while an event loop runs, which is how Stop can end
 * it. PreviewRows flattens the result for PreviewText, while PreviewJson reads the result itself.
 */
#include "exec/WritePreview.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "engine/Results.h"
#include "exec/CommandLine.h"
#include "exec/ToolArguments.h"

namespace corvane {

namespace {

// The context of the preview's texts.
struct WritePreview {
  Q_DECLARE_TR_FUNCTIONS(WritePreview)
};

// Calls look(index, argument as the tool reads it, lower case) for each option,
// passing over the values of those that take one.
template <class Look>
void EachOption(const QStringList& arguments, Look look) {
  // Unlike a search, this visits every option; a callback that wants only the first match has to
  // remember that it has one. The index lets callers mark arguments by position, so equal
  // arguments stay apart.
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString a = AsToolReadsIt(arguments[i]);
    if (!a.startsWith(u'-') || a.size() < 2) continue;
    look(i, a, a.toLower());
    if (OptionTakesValue(a)) ++i;
  }
}

const QRegularExpression& RenameAssignment() {
  // Captures the tag, the operator and the value: -System:FileName<$CreateDate.jpg gives
  // "FileName", "<" and "$CreateDate.jpg". The dot matches line breaks too, so a value that holds
  // one is captured whole.
  static const QRegularExpression re(QStringLiteral("^-(?:[\\w-]+:)?(filename|directory|testname)(=|<)(.*)$"),
                                     QRegularExpression::CaseInsensitiveOption |
                                         QRegularExpression::DotMatchesEverythingOption);
  return re;
}

// A rename as -TestName asks it: ExifTool then says where each file would go and
// renames nothing. A directory keeps the file's own name.
QString AsTestName(const QRegularExpressionMatch& m) {
  const bool directory = m.captured(1).compare(QStringLiteral("directory"), Qt::CaseInsensitive) == 0;
  const QString op = m.captured(2);
  QString value = m.captured(3);
  if (directory) {
    // -Directory<TAG copies a tag; in a string the tag needs a $.
    if (op == u'<' && !value.contains(u'$')) value = "${" + value + '}';
    // %f and %e are the file's own name and extension. So -Directory=out becomes
    // -TestName=out/%f.%e, and -Directory<CreateDate becomes -TestName<${CreateDate}/%f.%e.
    value += QStringLiteral("/%f.%e");
  }
  return "-TestName" + op + value;
}

struct TSplitArguments {
  QStringList Write;   // the arguments less the renames
  QStringList Rename;  // the arguments with renames as -TestName and no other writes
  bool Writes = false, Renames = false;
};

TSplitArguments SplitRenames(const QStringList& arguments) {
  static const QRegularExpression assigns(QStringLiteral("^-[^=<>]*(=|<)"));
  static const QRegularExpression writers(QStringLiteral("^-(tagsfromfile|addtagsfromfile|alltagsfromfile|geotag)$"));
  // Positions in arguments, filled in a first pass over the options. The second pass walks all
  // arguments, values included.
  QSet<qsizetype> renames, writes, dropped;
  EachOption(arguments, [&](qsizetype i, const QString& a, const QString& lower) {
    // Tested before assigns, which would match -FileName=x as well and send the rename to the
    // copies as an ordinary write.
    if (RenameAssignment().match(a).hasMatch()) renames.insert(i);
    else if (assigns.match(a).hasMatch() || writers.match(lower).hasMatch()) writes.insert(i);
    // Lists of failed files are the run's own, not the preview's.
    else if (lower.startsWith(QStringLiteral("-efile"))) dropped.insert(i), dropped.insert(i + 1);
    // Beside -o, -overwrite_original moves the original into the copies' folder,
    // which the preview then removes: the user's photo would be gone.
    else if (lower.startsWith(QStringLiteral("-overwrite_original"))) dropped.insert(i);
  });
  TSplitArguments s;
  s.Writes = !writes.isEmpty();
  s.Renames = !renames.isEmpty();
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    if (dropped.contains(i)) continue;
    // An argument in none of the sets goes to both lists, since options such as -if or -d bear on
    // writes and renames alike. For -Artist=Bob -d %Y -FileName<$CreateDate, Write is -Artist=Bob
    // -d %Y and Rename is -d %Y -TestName<$CreateDate.
    if (!renames.contains(i)) s.Write << arguments[i];
    if (renames.contains(i)) s.Rename << AsTestName(RenameAssignment().match(AsToolReadsIt(arguments[i])));
    // Copying from another file stays: a rename may take its value from there.
    else if (!writes.contains(i) || arguments[i].toLower().contains(QStringLiteral("fromfile"))) s.Rename << arguments[i];
  }
  return s;
}

// The options by which ExifTool chooses the files in a folder, with their values.
QStringList SelectionOptions(const QStringList& arguments, bool& filtersNamedFiles) {
  static const QRegularExpression selection(
      QStringLiteral("^(-r\\.?|-recurse\\.?|--?ext(ension)?\\+?|-i|-ignore|-fileorder\\d?)$"));
  QStringList options;
  filtersNamedFiles = false;
  EachOption(arguments, [&](qsizetype i, const QString& a, const QString& lower) {
    if (!selection.match(lower).hasMatch()) return;
    options << a;
    if (OptionTakesValue(a) && i + 1 < arguments.size()) options << arguments[i + 1];
    // An extension filter can turn down a file that was named outright, so ListFiles must then ask
    // the tool even when no folder was given. The other options here do not raise the flag.
    if (lower.contains(QStringLiteral("ext"))) filtersNamedFiles = true;
  });
  return options;
}

// "img2" before "img10": runs of digits compare by their value, the rest by letter.
bool NaturalLess(const QString& a, const QString& b) {
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i].isDigit() && b[j].isDigit()) {
      qsizetype ei = i, ej = j;
      while (ei < a.size() && a[ei].isDigit()) ++ei;
      while (ej < b.size() && b[ej].isDigit()) ++ej;
      QStringView x = QStringView(a).sliced(i, ei - i), y = QStringView(b).sliced(j, ej - j);
      while (x.size() > 1 && x[0] == u'0') x = x.sliced(1);
      while (y.size() > 1 && y[0] == u'0') y = y.sliced(1);
      // With leading zeros gone, the longer run is the larger number, and equal lengths compare
      // digit by digit. Nothing is converted, so a run of any length cannot overflow. For img2 and
      // img10 the lengths are 1 and 2, so img2 comes first.
      if (x.size() != y.size()) return x.size() < y.size();
      if (const int c = x.compare(y)) return c < 0;
      i = ei, j = ej;
      continue;
    }
    const QChar x = a[i].toCaseFolded(), y = b[j].toCaseFolded();
    if (x != y) return x < y;
    ++i, ++j;
  }
  // One name is used up: the one with less left comes first, so "img" is before "img2". "img7" and
  // "img07" both end with nothing left and count as equal.
  return a.size() - i < b.size() - j;
}

// The one form in which files are compared here, as keys of the index and as new names. It works
// on the path's text, so symbolic links are not resolved.
QString Absolute(const QByteArray& name) { return QDir::cleanPath(QFileInfo(QFile::decodeName(name)).absoluteFilePath()); }

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The parts of a run's output that each command's closing echo ends.
QList<QByteArray> Sections(const QByteArray& output, const QByteArray& marker, int count) {
  QList<QByteArray> parts;
  qsizetype from = 0;
  for (int k = 0; k < count; ++k) {
    const QByteArray end = marker + QByteArray::number(k) + '\n';
    const qsizetype at = output.indexOf(end, from);
    // With a marker missing, as after a crash, this part takes the rest and the later ones are
    // empty. The list therefore has count entries whatever the output, and Run can index it
    // without checking.
    parts << output.mid(from, at < 0 ? -1 : at - from);
    from = at < 0 ? output.size() : at + end.size();
  }
  return parts;
}

// "Error: MESSAGE - FILE" and "Warning: ..." lines, given to the file they name.
void TakeMessages(const QByteArray& err, QList<TFilePreview>& files, const QHash<QString, qsizetype>& index,
                  QStringList& general, bool renames) {
  static const QRegularExpression exists(QStringLiteral("^File '(.*)' (already exists|would exist)$"));
  for (const QByteArray& raw : err.split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.isEmpty()) continue;
    const bool error = line.startsWith(QStringLiteral("Error: "));
    const bool warning = line.startsWith(QStringLiteral("Warning: "));
    qsizetype at = -1, cut = line.size();
    QString message;
    // Both messages and file names may hold " - ", so cuts are tried from the right until the rest
    // is a known file. In "Error: Not valid - /p/a - b.jpg" the first try, "b.jpg", is unknown;
    // the second finds "/p/a - b.jpg" and leaves "Not valid". The 7 and 9 are the lengths of
    // "Error: " and "Warning: ".
    while ((error || warning) && (cut = line.lastIndexOf(QStringLiteral(" - "), cut - 1)) > 0) {
      const auto found = index.constFind(line.mid(cut + 3));
      if (found != index.constEnd()) {
        at = *found;
        message = line.mid(error ? 7 : 9, cut - (error ? 7 : 9));
        break;
      }
    }
    // "Warning: No writable tags set from FILE" names its file another way.
    for (auto i = index.constBegin(); at < 0 && i != index.constEnd(); ++i)
      if (line.endsWith(u' ' + i.key())) {
        // The name is not set off by a dash here, so the message keeps it and loses only its
        // prefix.
        at = *i;
        message = line.mid(error ? 7 : warning ? 9 : 0);
      }
    if (at < 0) {
      general << line;
      continue;
    }
    TFilePreview& f = files[at];
    if (renames) {
      // A taken name is reported as a collision of the rename and not as an error too. An
      // unchanged name is no news either, and NewName then stays empty.
      const QRegularExpressionMatch m = exists.match(message);
      if (m.hasMatch()) {
        f.NewName = Absolute(QFile::encodeName(m.captured(1)));
        f.Collision = true;
        continue;
      }
      if (message == QStringLiteral("File name is unchanged")) continue;
    }
    (error ? f.Errors : f.Warnings) << message;
  }
}

// Tags that differ between any original and its copy whatever was asked: where the
// copy lies and when it was made. They show only when the arguments name them.
bool AlwaysDiffers(const std::string& tag, const QString& argumentsLower) {
  if (tag == "SourceFile" || tag == "ExifTool:ExifToolVersion") return true;
  // Tags come with their group because the read-back uses -G1, so only names that begin with
  // "System:" go on from here.
  if (tag.rfind("System:", 0) != 0) return false;
  if (tag == "System:Directory" || tag == "System:FileName" || tag == "System:FileAccessDate" ||
      tag == "System:FileInodeChangeDate")
    return true;
  // The 7 drops "System:". For example, System:FileModifyDate shows when the arguments hold
  // "filemodifydate", as -FileModifyDate<CreateDate does. The text must already be in lower case.
  // The tags tested above stay hidden even when named.
  return !argumentsLower.contains(QString::fromStdString(tag.substr(7)).toLower());
}

}  // namespace

QString WhyNotPreviewable(const QStringList& arguments, const QList<QByteArray>& names) {
  if (names.contains(QByteArrayLiteral("-"))) return WritePreview::tr("it reads a file from standard input (-)");
  QString why;
  EachOption(arguments, [&](qsizetype i, const QString& a, const QString& lower) {
    // EachOption cannot be stopped, so this keeps the first reason found.
    if (!why.isEmpty()) return;
    static const QRegularExpression several(QStringLiteral("^-(execute\\d*|common_args|stay_open)$"));
    static const QRegularExpression outputs(QStringLiteral("^-(o|out|srcfile|w[!+]*|textout[!+]*|tagout[!+]*)$"));
    if (several.match(lower).hasMatch())
      why = WritePreview::tr("it runs several commands (%1); preview each command as a run of its own").arg(a);
    else if (lower == QStringLiteral("-@"))
      why = WritePreview::tr("it reads more arguments from %1, which the preview cannot see")
                .arg(i + 1 < arguments.size() ? arguments[i + 1] : WritePreview::tr("a file"));
    else if (outputs.match(lower).hasMatch() || a.startsWith(QStringLiteral("-W")))
      why = WritePreview::tr("it writes files of its own (%1), which the preview would have to write too").arg(a);
    else if (lower == QStringLiteral("-delete_original") || lower == QStringLiteral("-delete_original!") ||
             lower == QStringLiteral("-restore_original"))
      why = WritePreview::tr("it deletes or puts back backup files (%1) and changes no tags").arg(a);
  });
  if (!why.isEmpty()) return why;
  // Comes last so that a run such as -delete_original gets its own reason rather than the general
  // one. An empty return means that the run can be previewed.
  const TSplitArguments split = SplitRenames(arguments);
  if (!split.Writes && !split.Renames) return WritePreview::tr("it writes nothing, so nothing would change");
  return QString();
}

qsizetype FolderCount(const QStringList& files) {
  QSet<QString> folders;
  for (const QString& f : files) folders.insert(QFileInfo(f).path());
  return folders.size();
}

bool TWritePreview::ListFiles(QStringList& files, QString& problem) {
  files.clear();
  bool filters = false;
  const QStringList selection = SelectionOptions(FArguments, filters);
  QStringList absolute;
  bool folders = false;
  QSet<QString> seen;
  for (const QByteArray& n : FNames) {
    const QString a = Absolute(n);
    folders = folders || QFileInfo(a).isDir();
    if (!seen.contains(a)) absolute << a, seen.insert(a);
  }
  // Plain names with no filter are already the answer, so the tool need not start.
  if (!folders && !filters) {
    files = absolute;
    return true;
  }
  // -fast5 reads nothing of a file but its name: quick on thousands, though a large
  // tree on a slow disk still takes its time, so the window stays live meanwhile.
  QByteArray out, err;
  bool crashed = false;
  if (!RunTool(QStringList{"-q", "-q", "-fast5", "-j", "-SourceFile"} + selection + absolute, out, err, problem, &crashed))
    return false;
  // RunTool also returns true after a crash; without this test a list cut short would pass for the
  // whole.
  if (crashed) {
    problem = WritePreview::tr("%1 could not list the files: it ended unexpectedly").arg(FTool);
    return false;
  }
  TResultsTable table;
  TResultsParser parser(table, TResultsFormat::Json);
  parser.Feed(out.toStdString());
  parser.Finish();
  const long column = table.FindColumn("SourceFile");
  // Without a SourceFile column, as when the tool found nothing, column is negative and files
  // stays empty. That is no problem to report: Run then returns without previewing.
  for (size_t row = 0; column >= 0 && row < table.RowCount(); ++row) {
    const QString f = QDir::cleanPath(Text(table.Value(row, static_cast<size_t>(column))));
    if (!seen.contains(f) || !folders) files << f;
  }
  return true;
}

TWritePreview::TWritePreview(QString tool, QStringList arguments, QList<QByteArray> names, int limit)
    : FTool(std::move(tool)), FArguments(std::move(arguments)), FNames(std::move(names)), FLimit(limit) {}

void TWritePreview::Stop() {
  // Set before the kill, because RunTool reads it once its loop has ended. With no process
  // running, the flag alone keeps the next loop from starting, until Run resets it.
  FStopped = true;
  if (FProcess) FProcess->kill();
}

bool TWritePreview::RunTool(const QStringList& arguments, QByteArray& out, QByteArray& err, QString& problem,
                           bool* crashed) {
  QProcess process;
  process.setProgram(FTool);
  process.setArguments(arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  // A process that fails to start never sends finished, so this must end the loop for it.
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) loop.quit();
  });
  FProcess = &process;
  process.start();
  // The callback may call Stop, and a quick tool may already have ended. The next line tests for
  // both, as the loop could otherwise wait for a signal that has already gone by.
  if (process.waitForStarted(-1) && OnToolStarted) OnToolStarted();
  if (process.state() != QProcess::NotRunning && !FStopped) loop.exec();
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished(-1);
  }
  // The process lives on this function's stack, so Stop must not find it after the return.
  FProcess = nullptr;
  if (process.error() == QProcess::FailedToStart) {
    problem = WritePreview::tr("cannot start %1: %2").arg(FTool, process.errorString());
    return false;
  }
  out = process.readAllStandardOutput();
  err = process.readAllStandardError();
  if (crashed) *crashed = process.exitStatus() != QProcess::NormalExit;
  // A stopped run returns false with problem untouched. Callers tell it from a failed start by
  // FStopped.
  return !FStopped;
}

TWritePreviewResult TWritePreview::Run() {
  TWritePreviewResult result;
  FStopped = false;
  result.Refused = WhyNotPreviewable(FArguments, FNames);
  if (!result.Refused.isEmpty()) {
    const TSplitArguments split = SplitRenames(FArguments);
    // The refusal is only a text for the reader; this flag lets callers tell a run without writes
    // or renames from one that cannot be imitated.
    result.WritesNothing = !split.Writes && !split.Renames;
    return result;
  }
  QStringList files;
  if (!ListFiles(files, result.Problem)) {
    result.Stopped = FStopped;
    return result;
  }
  // Taken before the cut to FLimit, so the result can say how many files were left out.
  result.TotalFiles = files.size();
  // A folder's files come in the file system's order, which means nothing to a
  // reader: the first files are the first as a file manager lists them.
  if (std::any_of(FNames.cbegin(), FNames.cend(), [](const QByteArray& n) { return QFileInfo(QFile::decodeName(n)).isDir(); })) {
    std::stable_sort(files.begin(), files.end(), NaturalLess);
  }
  files = files.mid(0, FLimit);
  QHash<QString, qsizetype> index;
  for (const QString& f : files) {
    // Holds positions in result.Files, so that list must keep its order and size for as long as
    // the index is used.
    index.insert(f, result.Files.size());
    result.Files.append(TFilePreview());
    result.Files.last().Name = f;
  }
  if (files.isEmpty()) return result;

  // Private to this user, and removed when this returns, stopped or not.
  QTemporaryDir copies(QDir::tempPath() + QStringLiteral("/corvane-preview-XXXXXX"));
  if (!copies.isValid()) {
    result.Problem = WritePreview::tr("no private folder for the copies: %1").arg(copies.errorString());
    return result;
  }
  const QString folder = QDir::cleanPath(copies.path());
  FFolder = folder;
  const TSplitArguments split = SplitRenames(FArguments);
  // One ExifTool for everything: write the copies, read originals and copies, ask
  // for the renames; each command ends with an echo that marks its end.
  const QByteArray marker = "{corvane-preview-" + QByteArray::number(QCoreApplication::applicationPid()) + '-';
  QStringList arguments;
  int commands = 0;
  auto end = [&] {
    // -echo3 writes to standard output and -echo4 to standard error once the command's files are
    // done, so both streams can be cut at the same number. The commands count from 0, and the
    // final count is what Sections is given.
    const QString m = QString::fromLatin1(marker) + QString::number(commands++);
    arguments << "-echo3" << m << "-echo4" << m;
  };
  if (split.Writes) {
    // %d is the original's absolute folder, so copies of files of the same name
    // in different folders stay apart.
    arguments << "-o" << folder + "/%d" << split.Write << files;
    end();
    // Reads the originals and, through -r, the copies in one go. -G1 gives the group names that
    // AlwaysDiffers looks for, and -e leaves out Composite tags, which are only calculated from
    // others.
    arguments << "-execute" << "-j" << "-G1" << "-e" << "-q" << files << "-r" << folder;
    end();
  }
  if (split.Renames) {
    // -execute separates commands, so it is needed only when the write and the read-back come
    // first.
    if (!arguments.isEmpty()) arguments << "-execute";
    arguments << split.Rename << files;
    end();
  }
  QByteArray out, err;
  const bool finished = RunTool(arguments, out, err, result.Problem);
  FFolder.clear();
  if (!finished) {
    result.Stopped = FStopped;
    result.Files.clear();
    return result;
  }
  const QList<QByteArray> outs = Sections(out, marker, commands), errs = Sections(err, marker, commands);
  // Which section holds the renames: 0 when they are the only command, 2 after the write and the
  // read-back.
  int command = 0;
  QStringList general;
  if (split.Writes) {
    TakeMessages(errs[0], result.Files, index, general, false);
    TResultsTable table;
    TResultsParser parser(table, TResultsFormat::Json);
    parser.Feed(outs[1].toStdString());
    parser.Finish();
    // The comparison still goes on with the rows that the table holds.
    if (parser.Stopped()) result.Problem = WritePreview::tr("the tags could not be read back: %1").arg(QString::fromStdString(parser.Problem()));
    const long source = table.FindColumn("SourceFile");
    QHash<QString, size_t> original, copy;
    for (size_t row = 0; source >= 0 && row < table.RowCount(); ++row) {
      const QString name = QDir::cleanPath(Text(table.Value(row, static_cast<size_t>(source))));
      // Takes the temporary folder off again: with "/tmp/p" as folder, "/tmp/p/home/a.jpg" becomes
      // "/home/a.jpg", the original's own key. The added slash keeps a neighbour such as "/tmp/p2"
      // from matching.
      if (name.startsWith(folder + u'/')) copy.insert(QDir::cleanPath(name.mid(folder.size())), row);
      else original.insert(name, row);
    }
    const QString lower = split.Write.join(u' ').toLower();
    for (TFilePreview& f : result.Files) {
      const auto o = original.constFind(f.Name), c = copy.constFind(f.Name);
      if (c == copy.constEnd()) continue;  // not written: an error, a failed condition, or nothing to change
      // The values are views into the table, so neither may outlive it.
      QHash<std::string, std::string_view> before;
      if (o != original.constEnd())
        for (size_t k = 0; k < table.CellCount(*o); ++k) {
          const TResultsTable::TCell& cell = table.Cell(*o, k);
          before.insert(table.ColumnName(cell.Column), cell.Value());
        }
      for (size_t k = 0; k < table.CellCount(*c); ++k) {
        const TResultsTable::TCell& cell = table.Cell(*c, k);
        const std::string& tag = table.ColumnName(cell.Column);
        if (AlwaysDiffers(tag, lower)) continue;
        const auto was = before.find(tag);
        if (was == before.end())
          f.Changes.append({QString::fromStdString(tag), QString(), Text(cell.Value()), false, true});
        else if (*was != cell.Value())
          f.Changes.append({QString::fromStdString(tag), Text(*was), Text(cell.Value()), true, true});
        // Taken out whether the value changed or not, so what stays in before is what the copy
        // lacks. Tags passed over by AlwaysDiffers stay in as well, which is why the next loop
        // asks it again.
        if (was != before.end()) before.erase(was);
      }
      // Walks the original's cells rather than before, as a hash has no order and the removed tags
      // should come in the order read.
      if (o != original.constEnd())
        for (size_t k = 0; k < table.CellCount(*o); ++k) {
          const TResultsTable::TCell& cell = table.Cell(*o, k);
          const std::string& tag = table.ColumnName(cell.Column);
          if (before.contains(tag) && !AlwaysDiffers(tag, lower))
            f.Changes.append({QString::fromStdString(tag), Text(cell.Value()), QString(), true, false});
        }
    }
    command = 2;
  }
  if (split.Renames) {
    TakeMessages(errs[command], result.Files, index, general, true);
    for (const QByteArray& raw : outs[command].split('\n')) {
      const QString line = QString::fromUtf8(raw);
      const qsizetype arrow = line.indexOf(QStringLiteral("' --> '"));
      if (!line.startsWith(u'\'') || arrow < 0 || !line.endsWith(u'\'')) continue;
      // A name may hold the arrow itself: the file is the one named that way.
      for (qsizetype at = arrow; at >= 0; at = line.indexOf(QStringLiteral("' --> '"), at + 1)) {
        // The arrow with its quotes is 7 characters long. In "'/a' --> '/b'", 13 characters, at is
        // 3: the old name is the 2 characters from 1, the new one the 13 - 3 - 8 = 2 from 10,
        // without the closing quote.
        const auto found = index.constFind(line.mid(1, at - 1));
        if (found == index.constEnd()) continue;
        // A relative new name is relative to where ExifTool runs, as in the run itself.
        result.Files[*found].NewName = Absolute(QFile::encodeName(line.mid(at + 7, line.size() - at - 8)));
        break;
      }
    }
    // Asks the full arguments, because SplitRenames has taken -overwrite_original out of both
    // lists.
    const bool keeps = KeepsBackups(FArguments);
    for (TFilePreview& f : result.Files) f.OriginalKept = !f.NewName.isEmpty() && split.Writes && keeps;
    // Two files of this run sent to the same name collide too.
    QHash<QString, int> targets;
    // Counts first and marks afterwards, so that the first file sent to a name is marked as well
    // as the later ones.
    for (const TFilePreview& f : result.Files)
      if (!f.NewName.isEmpty()) ++targets[f.NewName];
    for (TFilePreview& f : result.Files)
      if (!f.NewName.isEmpty() && targets.value(f.NewName) > 1)
        f.Collision = true;
  }
  // The write and the rename may both give the same message; it is shown once.
  for (const QString& line : general)
    if (!result.Messages.contains(line)) result.Messages << line;
  // Only errors tied to a file count; general messages leave the exit code alone.
  for (const TFilePreview& f : result.Files)
    if (!f.Errors.isEmpty()) result.ExitCode = 1;
  return result;
}

QList<TPreviewRow> PreviewRows(const TWritePreviewResult& result) {
  QList<TPreviewRow> rows;
  for (const TFilePreview& f : result.Files) {
    const qsizetype first = rows.size();
    // Errors and warnings carry their text in the field for the old value, where PreviewText looks
    // for it.
    for (const QString& e : f.Errors) rows.append({TPreviewRow::Error, f.Name, QString(), e, QString(), false});
    if (!f.NewName.isEmpty())
      rows.append({TPreviewRow::Rename, f.Name,
                   f.OriginalKept ? WritePreview::tr("(new file; original kept)") : WritePreview::tr("(file name)"),
                   f.Name, f.NewName, f.Collision, f.OriginalKept});
    for (const TTagChange& c : f.Changes)
      rows.append({TPreviewRow::Change, f.Name, c.Tag, c.HadBefore ? c.Before : WritePreview::tr("(none)"),
                   c.HasAfter ? c.After : WritePreview::tr("(removed)"), false});
    for (const QString& w : f.Warnings) rows.append({TPreviewRow::Warning, f.Name, QString(), w, QString(), false});
    // Gives each file at least one row, so a file without changes is still listed.
    if (rows.size() == first) rows.append({TPreviewRow::NoChange, f.Name, QString(), QString(), QString(), false});
  }
  return rows;
}

QString PreviewText(const TWritePreviewResult& result) {
  if (!result.Refused.isEmpty()) return WritePreview::tr("Nothing to preview: %1.").arg(result.Refused) + '\n';
  if (result.TotalFiles == 0) return WritePreview::tr("Nothing to preview: the run would take no files.") + '\n';
  QString text;
  QString file;
  for (const TPreviewRow& r : PreviewRows(result)) {
    // Relies on a file's rows being next to each other, as PreviewRows leaves them.
    if (r.File != file) {
      if (!file.isEmpty()) text += '\n';
      file = r.File;
      text += file + '\n';
    }
    switch (r.Kind) {
      case TPreviewRow::Change:
        // One arg call with three texts fills them in together, so a tag value that itself holds
        // "%2" is printed as it is.
        text += QString("  %1: %2 -> %3\n").arg(r.Tag, r.Before, r.After);
        break;
      case TPreviewRow::Rename:
        text += "  " +
                (r.OriginalKept ? WritePreview::tr("written as: %1 -> %2 (the original stays)")
                                : WritePreview::tr("renamed: %1 -> %2"))
                    .arg(r.Before, r.After) +
                (r.Collision ? "  " + WritePreview::tr("(COLLISION: that name is taken)") : QString()) + '\n';
        break;
      case TPreviewRow::Error: text += "  " + WritePreview::tr("error: %1").arg(r.Before) + '\n'; break;
      case TPreviewRow::Warning: text += "  " + WritePreview::tr("warning: %1").arg(r.Before) + '\n'; break;
      case TPreviewRow::NoChange: text += "  " + WritePreview::tr("no change") + '\n'; break;
    }
  }
  for (const QString& m : result.Messages) text += "\n" + m + '\n';
  if (result.More() > 0)
    text += "\n" + WritePreview::tr("... and %1 more file(s) not previewed (%2 in all).").arg(result.More()).arg(result.TotalFiles) +
            '\n';
  return text;
}

QJsonObject PreviewJson(const TWritePreviewResult& result) {
  QJsonArray files;
  for (const TFilePreview& f : result.Files) {
    QJsonArray changes;
    // null stands for a tag that is not there, which keeps it apart from a tag with an empty
    // value.
    for (const TTagChange& c : f.Changes)
      changes.append(QJsonObject{{"tag", c.Tag},
                                 {"before", c.HadBefore ? QJsonValue(c.Before) : QJsonValue()},
                                 {"after", c.HasAfter ? QJsonValue(c.After) : QJsonValue()}});
    QJsonObject o{{"file", f.Name},
                  {"changes", changes},
                  {"errors", QJsonArray::fromStringList(f.Errors)},
                  {"warnings", QJsonArray::fromStringList(f.Warnings)}};
    if (!f.NewName.isEmpty())
      o["rename"] = QJsonObject{{"to", f.NewName}, {"collision", f.Collision}, {"original_kept", f.OriginalKept}};
    files.append(o);
  }
  QJsonObject o{{"files", files},
                {"total_files", result.TotalFiles},
                {"previewed_files", result.Files.size()},
                {"more_files", result.More()}};
  // These keys appear only when there is something to say, so a reader must allow for their
  // absence.
  if (!result.Messages.isEmpty()) o["messages"] = QJsonArray::fromStringList(result.Messages);
  if (!result.Refused.isEmpty()) o["refused"] = result.Refused;
  if (!result.Problem.isEmpty()) o["problem"] = result.Problem;
  return o;
}

}  // namespace corvane
