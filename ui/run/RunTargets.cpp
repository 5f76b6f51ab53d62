/*
 * Decides what a run runs on and passes that target to the run controller, which does the running.
 * The pickers and a plain drop end in the private RunOn, which stores the target in FLast before
 * the run, so that a later repeat finds it; a drop meant as a preview branches off earlier and
 * goes to the change preview. Names travel as the file system's bytes, while the folder the
 * pickers open at is kept as text in the options.
 */
#include "ui/run/RunTargets.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "exec/VeskShellUtils.h"
#include "exec/VeskUtils.h"
#include "options/Options.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/run/ChangePreview.h"
#include "ui/run/RunController.h"
#include "ui/widgets/Actions.h"

namespace corvane {

TRunTargets::TRunTargets(TRunController& runs, TProgramOptions& options, IDialogs& dialogs, IShell& shell,
                         QWidget* window)
    : QObject(&runs), FRuns(runs), FOptions(options), FDialogs(dialogs), FShell(shell), FWindow(window) {
  actRunBrowseFolder = MakeAction(this, "actRunBrowseFolder", tr("&Browse Folder && Run..."), "", -1, [this] { Browse(); });
  actRunChooseFiles = MakeAction(this, "actRunChooseFiles", tr("&Choose Files && Run..."),
                                 tr("Run with the selected parameters on files you choose"), -1, [this] { ChooseFiles(); });
  actRunAgain = MakeAction(this, "actRunAgain", tr("Run &Again on the Same Files"),
                           tr("Run the selected parameters on the files or folder of the last run"), -1,
                           [this] { RunOn(FLast, QString()); });
  actRunBrowseFolder->setShortcut(Qt::CTRL | Qt::Key_B);
  actRunChooseFiles->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_B);
  actRunAgain->setShortcut(Qt::CTRL | Qt::Key_R);
  // Off until Remember has a target: FLast starts as Nothing, which this action would otherwise
  // run on.
  actRunAgain->setEnabled(false);
}

QString TRunTargets::LastFolder() const {
  const QString last = QString::fromStdString(FOptions.LastFolder);
  return !last.isEmpty() && QFileInfo(last).isDir() ? last : QString();
}

void TRunTargets::Remember(const TRunTarget& target) {
  FLast = target;
  actRunAgain->setEnabled(true);
}

// Remembering comes first, so the target can be repeated even when the user then declines the
// run's questions.
void TRunTargets::RunOn(const TRunTarget& target, const QString& header) {
  Remember(target);
  FRuns.RunOn(target, header);
}

void TRunTargets::RunOnLastOrChoose() {
  // A drop of nothing but non-local items leaves a Files target without names, which is treated
  // here like no last run.
  if (FLast.Kind == TRunTarget::Nothing || FLast.Names.isEmpty()) return ChooseFiles();
  RunOn(FLast, QString());
}

void TRunTargets::Browse() {
  // The picker opens where it was last used, while that folder is still there.
  BrowseFolder = LastFolder();
  if (!FShell.BrowseForFolder(FWindow, BrowseFolder,
                              tr("Select folder that contains files you want to process with ExifTool:")))
    return;
  // Stored only once the picker was accepted, so a cancelled one leaves the option as it was.
  FOptions.LastFolder = BrowseFolder.toStdString();
  RunOn({TRunTarget::Folder, {NativeName(BrowseFolder)}, BrowseFolder}, QString());
}

void TRunTargets::ChooseFiles() {
  QStringList files;
  if (!FDialogs.OpenFiles(FWindow, LastFolder(), files)) return;
  FOptions.LastFolder = QFileInfo(files.first()).absolutePath().toStdString();
  QList<QByteArray> names;
  for (const QString& file : files) names << NativeName(file);
  RunOn({TRunTarget::Files, names, QString()}, QString());
}

void TRunTargets::DropFiles(const QStringList& paths) {
  QList<QByteArray> names;
  for (const QString& p : paths) names << NativeName(p);
  DropNames(names);
}

// An empty name stands for a dropped item that is no local file: it is left out of the target but
// counted in the header. Three items with one web address among them run on two names and say 3. A
// preview returns before RunOn, so FLast is not set here.
void TRunTargets::DropNames(const QList<QByteArray>& names, bool preview) {
  QList<QByteArray> readable;
  for (const QByteArray& n : names)
    if (!n.isEmpty()) readable << n;
  if (preview) return FRuns.ChangePreview().PreviewOn({TRunTarget::Files, readable, QString()});
  RunOn({TRunTarget::Files, readable, QString()}, tr("%n item(s) dropped. ", nullptr, static_cast<int>(names.size())));
}

QList<QByteArray> TRunTargets::DroppedNames(const QMimeData& data) {
  QList<QByteArray> names;
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) {
      // Keeps the item's place, so that the list is as long as the drop and DropNames can count
      // it.
      names << QByteArray();
      continue;
    }
#ifdef Q_OS_WIN
    names << NativeName(QDir::toNativeSeparators(url.toLocalFile()));
#else
    // The address carries the name's bytes percent-encoded; decoding it as text would
    // change a name that is not valid UTF-8.
    names << QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
#endif
  }
  return names;
}

}  // namespace corvane
