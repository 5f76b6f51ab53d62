/*
 * Settles which ExifTool a run starts when the open sets file names a different one from the
 * user's. Choose may put up a question and keeps the answer in FAnswers; Known decides from the
 * same answers but never asks, and gives a note instead. The answers are held in memory only, as
 * long as this object lives.
 */
#include "ui/run/ToolChoice.h"

#include <QCoreApplication>

#include "options/Options.h"
#include "platform/TextUtils.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/document/DocumentController.h"

namespace corvane {

namespace {
QString NoneOr(const QString& tool) {
  return tool.isEmpty() ? QCoreApplication::translate("ToolChoice", "(none)") : tool;
}
}  // namespace

TToolChoice::TToolChoice(TDocumentController& doc, const TProgramOptions& options, IDialogs& dialogs, QWidget* window)
    : FDoc(doc), FOptions(options), FDialogs(dialogs), FWindow(window) {}

QString TToolChoice::UsersToolPath() const { return QString::fromStdString(Trim(FOptions.GetProgramPath())); }

QString TToolChoice::DocumentTool() const { return QString::fromStdString(Trim(FDoc.Container().ProgramPath)); }

// The tool is part of the key, so a Yes given for one path does not cover another path that the
// same file names later.
QString TToolChoice::DocumentKey() const {
  return QString::fromStdString(FDoc.Container().FileName) + u'\n' + DocumentTool();
}

bool TToolChoice::Choose(QString& tool) {
  const QString document = DocumentTool();
  const QString mine = UsersToolPath();
  tool = document.isEmpty() ? mine : document;
  // When the document names no tool, this can return true with an empty tool, if the user has set
  // none either.
  if (document.isEmpty() || document == mine) return true;
  const auto known = FAnswers.find(DocumentKey());
  if (known != FAnswers.end()) {
    tool = known->second ? document : mine;
    return true;
  }
  // A sets file from someone else must not start a program the user never saw.
  const QString text = QCoreApplication::translate(
                           "ToolChoice",
                           "This sets file names its own ExifTool:\n\n%1\n\nThe one you chose is:\n\n%2\n\n"
                           "Yes runs the sets file's tool, No runs yours, Cancel runs nothing. "
                           "The answer holds for this sets file until Corvane ends.")
                           .arg(document, NoneOr(mine));
  const auto answer = FDialogs.MessageBox(FWindow, QMessageBox::Question,
                                          QCoreApplication::translate("ToolChoice", "Which ExifTool?"), text,
                                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  // Cancel or a closed box stores no answer, so the next run asks again. The document's path is
  // already in tool by now, so a caller must not use it after false.
  if (answer != QMessageBox::Yes && answer != QMessageBox::No) return false;
  FAnswers[DocumentKey()] = answer == QMessageBox::Yes;
  tool = answer == QMessageBox::Yes ? document : mine;
  return true;
}

QString TToolChoice::Known(QString& note) const {
  const QString document = DocumentTool();
  const QString mine = UsersToolPath();
  note.clear();
  if (document.isEmpty() || document == mine) return document.isEmpty() ? mine : document;
  const auto known = FAnswers.find(DocumentKey());
  if (known != FAnswers.end()) return known->second ? document : mine;
  note = QCoreApplication::translate(
             "ToolChoice",
             "\n\nThis sets file names its own ExifTool (shown above). Run asks first whether to run it "
             "or yours: %1")
             .arg(NoneOr(mine));
  // Returned for showing, though the user has not agreed to it yet; a run has to go through
  // Choose.
  return document;
}

}  // namespace corvane
