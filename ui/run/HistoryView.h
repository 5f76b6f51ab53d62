// The run history in the window: past runs newest first, filterable, each with its
// command, files, outcome and output, and what can be done with one (run it again,
// on its failed files only, copy its command, save its arguments, undo it, delete
// its backups). It knows only the history and what the window hands it.
#pragma once

#include <QAction>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/RunHistory.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace corvane {

class IDialogs;

class THistoryView : public QWidget {
  Q_OBJECT
 public:
  // Runs a past run again as a run of the window: its tool, its arguments, these
  // names (full paths), in its folder.
  using TRunAgain = std::function<void(const TRunRecord& run, const QList<QByteArray>& names)>;
  THistoryView(TRunHistory& history, IDialogs& dialogs, TRunAgain runAgain, QWidget* parent = nullptr);

  // Centred on the window, within the screen the window is on.
  void PlaceOver(const QWidget* window);
  // Reads the history again, keeping the current run when it is still there.
  void Refresh();
  std::optional<TRunRecord> Current() const { return FCurrent; }

  QAction* actRunAgain;
  QAction* actRunAgainOnFailed;
  QAction* actCopyCommand;
  QAction* actSaveArgumentFile;
  QAction* actUndoRun;
  QAction* actDeleteBackups;

  // The command as the preview shows it.
  static QString CommandOf(const TRunRecord& run);

 private:
  void Fill();
  void ShowCurrent();
  void UpdateActions();
  void RunAgain(bool failedOnly);
  void CopyCommand();
  void SaveArgumentFile();
  void UndoRun();
  void DeleteBackups();
  QString Title() const;
  // Escape closes the window, as it closes a dialog.
  void keyPressEvent(QKeyEvent* event) override;

  TRunHistory& FHistory;
  IDialogs& FDialogs;
  TRunAgain FRunAgain;
  QList<TRunRecord> FRuns;
  std::optional<TRunRecord> FCurrent;
  QLineEdit* edHistoryFilter;
  QListWidget* lvHistory;
  QPlainTextEdit* txtHistoryRun;
};

}  // namespace corvane
