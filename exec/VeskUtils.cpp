#include "exec/VeskUtils.h"

#include <QRegularExpression>

namespace corvane {

namespace {
thread_local QString lastError;

}  // namespace

QString SystemReason(const QProcess& process) {
  static const QRegularExpression prefix(QStringLiteral("^(execve?p?|posix_spawnp?|fork|CreateProcess): "));
  QString text = process.errorString();
  text.remove(prefix);
  return text;
}

QString LastErrorText() {
  QString text = lastError;
  while (!text.isEmpty() && (text.back().unicode() < 33 || text.back() == u'.')) text.chop(1);
  return text;
}

void SetLastErrorText(const QString& text) { lastError = text; }

void PrepareProcess(QProcess& process, const TLaunch& launch) {
  process.setProgram(launch.Program);
#ifdef Q_OS_WIN
  process.setNativeArguments(launch.ParametersText);
#else
  process.setArguments(launch.Arguments);
#endif
}

bool RunProcess(const TLaunch& launch, bool wait) {
  QProcess process;
  PrepareProcess(process, launch);
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  if (!wait) {
    qint64 pid = 0;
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
  return true;
}

}  // namespace corvane
