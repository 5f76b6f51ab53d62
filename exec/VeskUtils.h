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

// Gives the process the tool, its arguments (placing the names first when the
// launch has not been placed yet) and an empty standard input, so that a tool that
// reads it meets its end at once. False with errorText when the launch must not
// start (parameters that do not split, a name that cannot be carried exactly).
bool PrepareProcess(QProcess& process, TLaunch& launch, QString& errorText);

// Starts the tool with the program's own standard output and error and an empty
// standard input. True when it started; with wait, returns only when it has ended,
// and the window does not respond meanwhile; exitCode then gets the tool's exit code
// (-1 when it crashed).
bool RunProcess(const TLaunch& launch, bool wait, int* exitCode = nullptr);

// Runs the file with -ver and reads ExifTool's version from what it writes. True
// with version ("12.57") when it is ExifTool; otherwise whyNot says what was found.
// With keepWindowLive the window goes on painting and taking events meanwhile.
bool CheckExifTool(const QString& path, QString& version, QString& whyNot, int timeoutMs = 15000,
                   bool keepWindowLive = false);

}  // namespace corvane
