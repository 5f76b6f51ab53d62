// The tool's command line: the text the user sees, and how the tool is started.
#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

struct TLaunch {
  // What the console shows: the tool path in double quotes, one blank, the parameters.
  QString CommandLine;
  // Handed over whole on Windows, after the quoted tool path.
  QString ParametersText;
  // Elsewhere: the tool and its argument vector; no shell is ever started.
  QString Program;
  QStringList Arguments;
};

// Splits by shell quoting rules without any expansion: blanks (and tabs and line
// breaks) separate; '...' is literal; "..." groups, with \" and \\ as escapes; pieces
// next to each other join; a backslash outside quotes is an ordinary character.
QStringList SplitParameters(const QString& line);

// Run and Run Without Parameters (an empty parameter line).
TLaunch ComposeRun(const QString& toolPath, const QString& parameterLine);
// Browse Folder & Run: the folder in double quotes after two blanks.
TLaunch ComposeBrowseFolder(const QString& toolPath, const QString& parameterLine, const QString& folder);
// Dropped files: each path in double quotes, followed by one blank.
TLaunch ComposeDroppedFiles(const QString& toolPath, const QString& parameterLine, const QStringList& files);

}  // namespace corvane
