// ExifTool argument files: a selection or a preset taken to plain ExifTool ("-@ FILE"),
// and a set made from such a file.
#include <QFileInfo>
#include <QRegularExpression>

#include "exec/ArgumentFile.h"
#include "exec/CommandLine.h"
#include "exec/Placeholders.h"
#include "platform/SafeFile.h"
#include "ui/Dialogs.h"
#include "ui/FormMain.h"

namespace corvane {

namespace {

const QString kArgumentFilter = "Argument files (*.args *.txt);;All files (*)";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A preset's name as a file name: no separators, nothing the desktops refuse.
QString FileNameFrom(QString name) {
  name.replace(QRegularExpression(R"([/\\:*?"<>|\x00-\x1f])"), "_");
  name = name.trimmed();
  return name.isEmpty() || name.startsWith('.') ? "arguments" + name : name;
}

// A set as a run splits it: each on its own, so that a quote never reaches the next.
TNamedParameters Named(const TParameterSet& set) {
  return {Q(set.Name), Q(LineBreaksToSpaces(set.Parameters))};
}

}  // namespace

void TfrmMain::SaveArgumentFile(const TParameters& parameters, const QString& proposedName) {
  auto refuse = [this](const QString& text) {
    FEnv.Dialogs->MessageBox(this, QMessageBox::Warning, "Save as Argument File", text, QMessageBox::Ok);
  };
  // The arguments exactly as a run passes them, with the values typed for them, and
  // refused where a run is refused.
  if (!parameters.ErrorText.isEmpty())
    return refuse("The parameters cannot be split into arguments: " + parameters.ErrorText + ".");
  QList<QByteArray> arguments;
  for (const QString& a : parameters.Arguments) arguments << a.toUtf8();
  QByteArray text;
  qsizetype failed = -1;
  QString reason;
  if (!EncodeArgumentFile(arguments, text, &failed, &reason))
    return refuse(QString("ExifTool could not read argument %1 (%2) back from a file: %3.")
                      .arg(failed + 1)
                      .arg(parameters.Arguments.value(failed), reason));
  QString path = QFileInfo(Q(FContainer->FileName)).absolutePath() + "/" + FileNameFrom(proposedName) + ".args";
  if (!FEnv.Dialogs->SaveFile(this, path, kArgumentFilter)) return;
  try {
    WriteFileSafely(path.toStdString(), text.toStdString(), false);
  } catch (const EWriteError& error) {
    FEnv.Dialogs->MessageBox(this, QMessageBox::Critical, "Save as Argument File", error.what(), QMessageBox::Ok);
  }
}

void TfrmMain::actUserSetsSaveArgumentsExecute() {
  QList<TNamedParameters> sets;
  for (int i = 0; i < FContainer->UserSetCount(); ++i) sets << Named(*FContainer->GetUserSet(i));
  TRunValues values;
  if (!AskRunValues(values)) return;
  SaveArgumentFile(SplitWithValues(QString(), sets, values), "selection");
}

void TfrmMain::actPresetSaveArgumentsExecute() {
  const int preset = Current(lbPresets);
  if (!FContainer->IsValidPresetIndex(preset)) return;
  const TBasicParameterSetList& list = FContainer->GetPreset(preset)->Sets;
  QList<TNamedParameters> sets;
  for (int j = 0; j < list.Count(); ++j) sets << Named(*list.GetItem(j));
  TRunValues values;
  if (!AskRunValues(values, preset)) return;
  SaveArgumentFile(SplitWithValues(QString(), sets, values), Q(FContainer->GetPreset(preset)->Name));
}

void TfrmMain::actSetsImportArgumentsExecute() {
  QString path;
  if (!FEnv.Dialogs->OpenFile(this, path, kArgumentFilter)) return;
  auto refuse = [this](const QString& text) {
    FEnv.Dialogs->MessageBox(this, QMessageBox::Warning, "Import Argument File", text, QMessageBox::Ok);
  };
  const auto bytes = QFileInfo(path).isFile() ? ReadFileBytes(path.toStdString()) : std::nullopt;
  if (!bytes) return refuse(QString("%1 cannot be read.").arg(path));
  QStringList arguments;
  for (const QByteArray& a : DecodeArgumentFile(QByteArray::fromStdString(*bytes))) {
    const QString text = QString::fromUtf8(a);
    const qsizetype n = arguments.size() + 1;
    if (text.toUtf8() != a) return refuse(QString("Argument %1 of %2 is not UTF-8 text.").arg(n).arg(path));
    // A set's parameters hold line breaks only between arguments.
    if (text.contains('\n') || text.contains('\r'))
      return refuse(QString("Argument %1 of %2 holds a line break, which a set's parameters cannot carry.")
                        .arg(n)
                        .arg(path));
    arguments << text;
  }
  auto set = std::make_unique<TParameterSet>();
  set->Name = QFileInfo(path).completeBaseName().toStdString();
  set->Parameters = JoinCommandLine(arguments).toStdString();
  set->Comments = "From the argument file " + QFileInfo(path).fileName().toStdString();
  if (!EditSet(set.get())) return;
  const int i = FContainer->AddSet(std::move(set));
  RefreshSets();
  SetCurrent(lbSets, i);
  UpdateActions();
}

}  // namespace corvane
