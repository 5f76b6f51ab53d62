// Starting the tool plainly, and the reason for a failed start.
#pragma once

#include <QProcess>
#include <QString>

#include "exec/CommandLine.h"

namespace corvane {

// The system's reason for the last failed start on this thread, without trailing
// blanks, line breaks or full stops; empty when there is none.
QString LastErrorText();
void SetLastErrorText(const QString& text);

// The system's reason why the process did not start. QProcess words it as
// "<call>: <system message>"; this keeps the message.
QString SystemReason(const QProcess& process);

// Gives the process the tool and its arguments: the whole parameter text on
// Windows, the argument vector elsewhere.
void PrepareProcess(QProcess& process, const TLaunch& launch);

// Starts the tool with the program's own standard handles. True when it started;
// with wait, returns only when it has ended, and the window does not respond meanwhile.
bool RunProcess(const TLaunch& launch, bool wait);

}  // namespace corvane
