// Which ExifTool a run starts: the user's own, or the one a sets file names, but
// that one only after the user said so.
#pragma once

#include <QString>
#include <map>

class QWidget;

namespace corvane {

class IDialogs;
class TDocumentController;
class TProgramOptions;

class TToolChoice {
 public:
  TToolChoice(TDocumentController& doc, const TProgramOptions& options, IDialogs& dialogs, QWidget* window);

  // The tool a run starts, asking once per document and session when the document
  // names its own. False when the user cancelled.
  bool Choose(QString& tool);
  // The tool a run would start without asking anything; `note` says when Run would
  // ask first.
  QString Known(QString& note) const;

 private:
  QString UsersToolPath() const;
  QString DocumentTool() const;
  QString DocumentKey() const;

  TDocumentController& FDoc;
  const TProgramOptions& FOptions;
  IDialogs& FDialogs;
  QWidget* FWindow;
  std::map<QString, bool> FAnswers;  // true: run the document's tool
};

}  // namespace corvane
