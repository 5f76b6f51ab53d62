// One of the window's three lists: the view over the document, its row of tool
// buttons, its context menu, its current row and the keys it answers. The
// catalogue, the selection and the presets each add their own commands.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "ui/document/DocumentController.h"

class QAction;
class QListView;
class QMenu;
class QPoint;
class QWidget;

namespace corvane {

class IDialogs;
class TToolRow;
class TVirtualListModel;

class TParameterSet;

// A set's name and comments as its row's tip: names are cut short in narrow
// columns, and comments show nowhere else.
QString SetHint(const TParameterSet* set);

// Which list a part is, for the rows a change asks for.
enum class TListKind { Sets, UserSets, Presets };

class TListPart : public QObject {
  Q_OBJECT

 public:
  // The commands that keys and the mouse give on the list's rows.
  struct TKeys {
    QAction* Activate = nullptr;  // Enter and double-click
    QAction* Delete = nullptr;
    QAction* MoveUp = nullptr;  // Ctrl+Up and Ctrl+Down
    QAction* MoveDown = nullptr;
  };

  TListPart(TListKind kind, TDocumentController& doc, IDialogs& dialogs, QWidget* client);

  QListView* View() const { return FView; }
  TToolRow* ToolRow() const { return FToolRow; }
  QMenu* ContextMenu() const { return FMenu; }
  // The current row (its index in the document, whatever a filter hides), -1 for none.
  int Current() const;
  void SetCurrent(int row);

 signals:
  void CurrentChanged();
  // A change asked for a row the filter hid: the filter is gone, so that it shows.
  void FilterDropped();

 protected:
  // The view and its tool row, named `name` and `toolRowName`; rows are asked for
  // their text (and tip) only when shown.
  void MakeView(const char* name, const char* toolRowName, std::function<QString(int)> rowText,
                std::function<QString(int)> rowHint = {});
  void SetKeys(const TKeys& keys) { FKeys = keys; }
  void SetContextMenu(QMenu* menu) { FMenu = menu; }
  // F2 gives this command while the list has the focus.
  void SetEditKey(QAction* action);
  // The list's length in the document, and its commands' enabling rules.
  virtual int DocumentCount() const = 0;
  virtual void UpdateActions() = 0;
  // The row that stands where `remembered` stood once the list lost a row.
  int RowAfterRemoval(int remembered) const;
  // Shows only the rows for which `matches` holds; all of them without it. With
  // `narrower` the rule keeps no row that the last one hid, so only the rows shown
  // are tried again.
  void Filter(std::function<bool(int)> matches, bool narrower = false);
  bool eventFilter(QObject* watched, QEvent* event) override;

  TDocumentController& FDoc;
  IDialogs& FDialogs;

 private:
  void Show(const TShowRows& rows);
  // Between the view's rows and the document's indexes while a filter hides some.
  int IndexOf(int row) const;
  int RowOf(int index) const;
  void Refilter(const std::vector<int>& candidates, bool all);
  void ContextPopup(const QPoint& at);
  void KeyboardContextPopup();

  TListKind FKind;
  QWidget* FClient;
  QListView* FView = nullptr;
  TVirtualListModel* FModel = nullptr;
  TToolRow* FToolRow = nullptr;
  QMenu* FMenu = nullptr;
  TKeys FKeys;
  std::function<bool(int)> FMatches;
  std::vector<int> FShown;  // the document indexes shown, in order, while FMatches is set
  int FFilteredCount = 0;   // the document's length when they were found
  int FBeforeFilter = -1;   // the row current when the filter began
};

}  // namespace corvane
