/*
 * Starts the tool through QProcess, either as the user's launch or as a short -ver check.
 * PrepareProcess fills in the process and can turn a launch down before anything starts;
 * RunProcess then starts it and leaves the reason for a failure in a text kept per thread, for
 * LastErrorText. CheckExifTool stands apart from both: it takes a bare path and reports through
 * whyNot.
 */
#include "exec/VeskUtils.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>

namespace corvane {

namespace {
// One per thread, so a failed start on one does not replace the reason on another. A later start
// that succeeds does not clear it.
thread_local QString lastError;

}  // namespace

QString SystemReason(const QProcess& process) {
  // "execve: Permission denied" becomes "Permission denied". Text without such a prefix stays
  // whole.
  static const QRegularExpression prefix(QStringLiteral("^(execve?p?|posix_spawnp?|fork|CreateProcess): "));
  QString text = process.errorString();
  text.remove(prefix);
  return text;
}

QString LastErrorText() {
  // Trims a copy, so the stored text stays as set: "Access is denied." with a line break after it
  // gives "Access is denied".
  QString text = lastError;
  while (!text.isEmpty() && (text.back().unicode() < 33 || text.back() == u'.')) text.chop(1);
  return text;
}

void SetLastErrorText(const QString& text) { lastError = text; }

bool PrepareProcess(QProcess& process, TLaunch& launch, QString& errorText) {
  errorText.clear();
  if (!launch.ErrorText.isEmpty()) {
    errorText = launch.ErrorText;
    return false;
  }
  if (!launch.Placed && !PlaceNames(launch, errorText)) return false;
  process.setProgram(launch.Program);
#ifdef Q_OS_WIN
  // A Windows program gets its arguments as one string, so the quoting is done here rather than by
  // QProcess.
  process.setNativeArguments(JoinCommandLine(launch.ProcessArguments(), TSplitStyle::Windows));
#else
  process.setArguments(launch.ProcessArguments());
#endif
  process.setStandardInputFile(QProcess::nullDevice());
  return true;
}

bool RunProcess(const TLaunch& launch, bool wait, int* exitCode) {
  QProcess process;
  // PrepareProcess may place the names in the launch it is given, and the caller's is const.
  TLaunch placed = launch;
  QString errorText;
  if (!PrepareProcess(process, placed, errorText)) {
    SetLastErrorText(errorText);
    return false;
  }
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  if (!wait) {
    qint64 pid = 0;
    // A detached tool outlives this function; one begun with start() would be killed when process
    // is destroyed on return.
    if (process.startDetached(&pid)) return true;
    SetLastErrorText(SystemReason(process));
    return false;
  }
  process.start();
  if (!process.waitForStarted(-1)) {
    SetLastErrorText(SystemReason(process));
    return false;
  }
  process.waitForFinished(-1);
  if (exitCode) *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return true;
}

namespace {

bool WaitForEnd(QProcess& process, int timeoutMs, bool keepWindowLive) {
  if (!keepWindowLive) return process.waitForFinished(timeoutMs);
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(timeoutMs);
  // A tool that has already ended will not signal again, and the loop would then sit until the
  // time limit.
  if (process.state() != QProcess::NotRunning) loop.exec();
  return process.state() == QProcess::NotRunning;
}

}  // namespace

bool CheckExifTool(const QString& path, QString& version, QString& whyNot, int timeoutMs, bool keepWindowLive) {
  version.clear();
  whyNot.clear();
  QProcess process;
  process.setProgram(path);
  process.setArguments({QStringLiteral("-ver")});
  process.setStandardInputFile(QProcess::nullDevice());
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start();
  if (!process.waitForStarted(-1)) {
    whyNot = QCoreApplication::translate("VeskUtils", "it does not start: %1").arg(SystemReason(process));
    return false;
  }
  if (!WaitForEnd(process, timeoutMs, keepWindowLive)) {
    // After the kill, the wait lets the process really end before its QProcess is destroyed.
    process.kill();
    process.waitForFinished(-1);
    whyNot = QCoreApplication::translate("VeskUtils", "it did not answer -ver within %1 seconds").arg(timeoutMs / 1000);
    return false;
  }
  const QString out = QString::fromLocal8Bit(process.readAll()).trimmed();
  // ExifTool answers -ver with its version number alone, e.g. "12.57".
  static const QRegularExpression versionLine(QStringLiteral("^\\d+\\.\\d+$"));
  if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && versionLine.match(out).hasMatch()) {
    version = out;
    return true;
  }
  QString first = out.section(u'\n', 0, 0).trimmed();
  // Another program may answer with pages of usage text; its first line, cut to 80 characters, is
  // enough to recognise it.
  if (first.size() > 80) first = first.left(80) + QStringLiteral("...");
  if (first.isEmpty())
    whyNot = QCoreApplication::translate("VeskUtils", "it answered -ver with nothing (exit code %1)").arg(process.exitCode());
  else
    whyNot = QCoreApplication::translate("VeskUtils", "it answered -ver with \"%1\", not a version number").arg(first);
  return false;
}

}  // namespace corvane
