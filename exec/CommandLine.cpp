#include "exec/CommandLine.h"

namespace corvane {

QStringList SplitParameters(const QString& line) {
  QStringList args;
  QString current;
  bool inArgument = false;
  enum { Plain, Single, Double } mode = Plain;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    switch (mode) {
      case Plain:
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
          if (inArgument) args << current;
          current.clear();
          inArgument = false;
        } else if (c == u'\'') {
          mode = Single, inArgument = true;
        } else if (c == u'"') {
          mode = Double, inArgument = true;
        } else {
          current += c, inArgument = true;
        }
        break;
      case Single:
        if (c == u'\'')
          mode = Plain;
        else
          current += c;
        break;
      case Double:
        if (c == u'"') {
          mode = Plain;
        } else if (c == u'\\' && i + 1 < line.size() && (line[i + 1] == u'"' || line[i + 1] == u'\\')) {
          current += line[++i];
        } else {
          current += c;
        }
        break;
    }
  }
  if (inArgument) args << current;
  return args;
}

static TLaunch Compose(const QString& toolPath, const QString& parametersText, const QString& parameterLine,
                       const QStringList& paths) {
  TLaunch launch;
  launch.ParametersText = parametersText;
  launch.CommandLine = u'"' + toolPath + QStringLiteral("\" ") + parametersText;
  launch.Program = toolPath;
  launch.Arguments = SplitParameters(parameterLine) + paths;
  return launch;
}

TLaunch ComposeRun(const QString& toolPath, const QString& parameterLine) {
  return Compose(toolPath, parameterLine, parameterLine, {});
}

TLaunch ComposeBrowseFolder(const QString& toolPath, const QString& parameterLine, const QString& folder) {
  return Compose(toolPath, parameterLine + QStringLiteral(" \"") + folder + u'"', parameterLine, {folder});
}

TLaunch ComposeDroppedFiles(const QString& toolPath, const QString& parameterLine, const QStringList& files) {
  QString text = parameterLine + u' ';
  for (const QString& f : files) text += u'"' + f + QStringLiteral("\" ");
  return Compose(toolPath, text, parameterLine, files);
}

}  // namespace corvane
