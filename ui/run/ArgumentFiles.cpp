/*
 * Saves the selection or the current preset as an argument file. Both ways collect the sets, ask
 * for the values a run would ask for, split the text and hand the result to Save. Save refuses
 * what cannot be split or encoded before it asks for a path, so a file dialog appears only when
 * there is something to write. The actions follow the document's Changed signal.
 */
#include "ui/run/ArgumentFiles.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "exec/ArgumentFile.h"
#include "exec/CommandLine.h"
#include "exec/Placeholders.h"
#include "options/Options.h"
#include "platform/SafeFile.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/document/DocumentController.h"
#include "ui/run/ValuesForm.h"
#include "ui/widgets/Actions.h"
#include "ui/widgets/UiText.h"

namespace corvane {

namespace {

// A preset's name as a file name: no separators, nothing the desktops refuse.
QString FileNameFrom(QString name) {
  // Each refused character becomes one underscore: "a/b: c" gives "a_b_ c". Trimming comes
  // afterwards, so a tab at the end is kept as an underscore.
  name.replace(QRegularExpression(R"([/\\:*?"<>|\x00-\x1f])"), "_");
  name = name.trimmed();
  // An empty name becomes "arguments", and ".web" becomes "arguments.web", so the name never
  // starts with a dot.
  return name.isEmpty() || name.startsWith('.') ? "arguments" + name : name;
}

// A set as a run splits it: each on its own, so that a quote never reaches the next.
TNamedParameters Named(const TParameterSet& set) { return {Q(set.Name), Q(LineBreaksToSpaces(set.Parameters))}; }

}  // namespace

TArgumentFiles::TArgumentFiles(TDocumentController& doc, TProgramOptions& options, IDialogs& dialogs, IShell& shell,
                               QWidget* window)
    : QObject(window), FDoc(doc), FOptions(options), FDialogs(dialogs), FShell(shell), FWindow(window) {
  actUserSetsSaveArguments =
      MakeAction(this, "actUserSetsSaveArguments", tr("&Save as Argument File..."), "", -1, [this] { SaveSelection(); });
  actPresetSaveArguments =
      MakeAction(this, "actPresetSaveArguments", tr("&Save as Argument File..."), "", -1, [this] { SavePreset(); });
  connect(&doc, &TDocumentController::Changed, this, &TArgumentFiles::UpdateActions);
}

// CurrentPreset may still be unset when this runs, so it is tested before it is called.
void TArgumentFiles::UpdateActions() {
  actUserSetsSaveArguments->setEnabled(FDoc.Container().UserSetCount() > 0);
  actPresetSaveArguments->setEnabled(CurrentPreset && CurrentPreset() >= 0);
}

void TArgumentFiles::Save(const TParameters& parameters, const QString& proposedName) {
  auto refuse = [this](const QString& text) {
    FDialogs.MessageBox(FWindow, QMessageBox::Warning, tr("Save as Argument File"), text, QMessageBox::Ok);
  };
  // The arguments exactly as a run passes them, with the values typed for them, and
  // refused where a run is refused.
  if (!parameters.ErrorText.isEmpty())
    return refuse(tr("The parameters cannot be split into arguments: %1.").arg(parameters.ErrorText));
  QList<QByteArray> arguments;
  for (const QString& a : parameters.Arguments) arguments << a.toUtf8();
  QByteArray text;
  // Counted from zero, so the message adds one: index 0 is reported as argument 1.
  qsizetype failed = -1;
  QString reason;
  if (!EncodeArgumentFile(arguments, text, &failed, &reason))
    return refuse(tr("ExifTool could not read argument %1 (%2) back from a file: %3.")
                      .arg(failed + 1)
                      .arg(parameters.Arguments.value(failed), reason));
  // Proposes a place beside the document's own file: for "/data/my.sets" and a preset "Web" that
  // is "/data/Web.args".
  QString path = QFileInfo(Q(FDoc.Container().FileName)).absolutePath() + "/" + FileNameFrom(proposedName) + ".args";
  if (!FDialogs.SaveFile(FWindow, path, ArgumentFilter())) return;
  try {
    WriteFileSafely(path.toStdString(), text.toStdString(), false);
  } catch (const EWriteError& error) {
    FDialogs.MessageBox(FWindow, QMessageBox::Critical, tr("Save as Argument File"), WriteErrorText(error), QMessageBox::Ok);
  }
}

void TArgumentFiles::SaveSelection() {
  QList<TNamedParameters> sets;
  for (int i = 0; i < FDoc.Container().UserSetCount(); ++i) sets << Named(*FDoc.Container().GetUserSet(i));
  TRunValues values;
  // Cancelling the values ends the command before anything is split or written.
  if (!AskRunValues(FDoc.Container(), FOptions, FDialogs, FShell, FWindow, values)) return;
  Save(SplitWithValues(QString(), sets, values), tr("selection", "a file name"));
}

void TArgumentFiles::SavePreset() {
  // Without a callback the index is -1, which the check below turns away along with a row that has
  // no preset.
  const int preset = CurrentPreset ? CurrentPreset() : -1;
  if (!FDoc.Container().IsValidPresetIndex(preset)) return;
  const TBasicParameterSetList& list = FDoc.Container().GetPreset(preset)->Sets;
  QList<TNamedParameters> sets;
  for (int j = 0; j < list.Count(); ++j) sets << Named(*list.GetItem(j));
  TRunValues values;
  if (!AskRunValues(FDoc.Container(), FOptions, FDialogs, FShell, FWindow, values, preset)) return;
  Save(SplitWithValues(QString(), sets, values), Q(FDoc.Container().GetPreset(preset)->Name));
}

}  // namespace corvane
