/*
 * Shows the document's parameter sets in a list that can be filtered, and carries out the commands
 * on them. Commands that alter the document run inside FDoc.Change and return a TShowRows, from
 * which TListPart::Show picks the row to make current. New, Edit and ImportArguments share
 * EditSet, which writes to a set only after its dialog is accepted. Commands find their set
 * through Current(), a document index that stays right while a filter hides rows.
 */
#include "ui/lists/CatalogueList.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>

#include "exec/ArgumentFile.h"
#include "exec/CommandLine.h"
#include "platform/SafeFile.h"
#include "platform/TextUtils.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/FormEditSet.h"
#include "ui/widgets/Actions.h"
#include "ui/widgets/ToolRow.h"
#include "ui/widgets/UiText.h"

namespace corvane {

namespace {
// A memo's text on its way into the dialog and back. A text edit turns CR, LF and
// U+2029 into paragraph breaks, so an untouched memo gives back the text it was
// given; an edited one keeps what it shows (no-break spaces, U+2028) and ends its
// lines in CR LF.
class TMemoText {
 public:
  // FShown is read back from the memo after filling it, not taken from the text, so that Result
  // compares like with like. Given "a\nb", an untouched memo returns "a\nb"; once "c" is typed at
  // the end it returns "a\r\nbc".
  TMemoText(QPlainTextEdit* memo, const std::string& text) : FMemo(memo), FText(text) {
    memo->setPlainText(Q(text).replace("\r\n", "\n"));
    FShown = memo->document()->toRawText();
  }
  std::string Result() const {
    // The raw text is used because toPlainText would turn no-break spaces into ordinary ones.
    QString raw = FMemo->document()->toRawText();
    if (raw == FShown) return FText;
    return raw.replace(QChar::ParagraphSeparator, "\r\n").toStdString();
  }

 private:
  QPlainTextEdit* FMemo;
  std::string FText;
  QString FShown;
};
}  // namespace

TCatalogueList::TCatalogueList(TDocumentController& doc, IDialogs& dialogs, QWidget* client)
    : TListPart(TListKind::Sets, doc, dialogs, client) {
  actSetsNew = MakeAction(this, "actSetsNew", tr("New"), tr("New"), 0, [this] { New(); });
  actSetsEdit = MakeAction(this, "actSetsEdit", tr("&Edit"), tr("Edit"), 2, [this] { Edit(); });
  actSetsDuplicate = MakeAction(this, "actSetsDuplicate", tr("D&uplicate"), tr("Duplicate"), 1, [this] { Duplicate(); });
  actSetsDelete = MakeAction(this, "actSetsDelete", tr("&Delete"), tr("Delete"), 3, [this] { Delete(); });
  actAddUserSet = MakeAction(this, "actAddUserSet", tr("Add"), "", -1, [this] { AddToSelection(); });
  actSetsImportArguments =
      MakeAction(this, "actSetsImportArguments", tr("Import Argument &File..."), "", -1, [this] { ImportArguments(); });
  actSetsNew->setShortcut(Qt::CTRL | Qt::Key_N);
  actSetsDuplicate->setShortcut(Qt::CTRL | Qt::Key_D);

  // Null for an index outside the document, which the view then shows as empty text without a tip.
  // IndexOf gives such an index, -1, for a row past the filtered ones.
  const auto set = [this](int i) { return FDoc.Container().IsValidSetIndex(i) ? FDoc.Container().GetSet(i) : nullptr; };
  // View() and ToolRow() are null until this call, so the code that uses them has to come after
  // it.
  MakeView(
      "lbSets", "tbSets", [set](int i) { return set(i) ? Q(set(i)->Name) : QString(); },
      [set](int i) { return SetHint(set(i)); });
  // In a narrow row the highest numbers lose their captions first.
  for (const auto& [action, givesWay] :
       {std::pair{actSetsNew, 0}, {actSetsEdit, 1}, {actSetsDuplicate, 3}, {actSetsDelete, 2}})
    ToolRow()->AddButton(action, true, givesWay);
  // The order is that of TKeys: Enter and double-click add the set to the selection, Delete
  // deletes it. The two move keys stay null, so Ctrl+Up and Ctrl+Down go on to the view.
  SetKeys({actAddUserSet, actSetsDelete});
  SetContextMenu(MakeMenu(View()->window(), "pmnuSets", QString(),
                          {actSetsEdit, actSetsDuplicate, nullptr, actSetsDelete, nullptr, actSetsImportArguments}));
  SetEditKey(actSetsEdit);

  txtSetsFilter = new QLineEdit(View()->parentWidget());
  txtSetsFilter->setObjectName("txtSetsFilter");
  txtSetsFilter->setPlaceholderText(tr("Filter sets"));
  txtSetsFilter->setToolTip(tr("Shows only the sets whose name or parameters hold this text; Escape clears it"));
  txtSetsFilter->setClearButtonEnabled(true);
  // The field shares this object's eventFilter with the view, which MakeView has already hooked
  // up.
  txtSetsFilter->installEventFilter(this);
  connect(txtSetsFilter, &QLineEdit::textChanged, this, &TCatalogueList::FilterChanged);
  connect(this, &TListPart::FilterDropped, this, [this] {
    // FilterDropped comes from the middle of TListPart::Show, which has already removed the
    // filter. Without the blocker, clear() would call FilterChanged and start a second Filter
    // there; with it, FFilterText has to be emptied by hand.
    const QSignalBlocker quiet(txtSetsFilter);
    txtSetsFilter->clear();
    FFilterText.clear();
  });
}

void TCatalogueList::FilterChanged(const QString& text) {
  const QString wanted = text.trimmed();
  // Text that holds the last one can only keep fewer sets: only those are tried.
  const bool narrower = !FFilterText.isEmpty() && wanted.contains(FFilterText, Qt::CaseInsensitive);
  // Stored only after the comparison above, which needs the previous text. Going from "jp" to
  // "jpg" tries just the rows shown; going back to "jp" tries the whole document.
  FFilterText = wanted;
  if (wanted.isEmpty()) {
    Filter({});
    return;
  }
  // The rule is kept and run again whenever the document changes, so it holds its own copy of the
  // text and looks the set up by index each time.
  Filter(
      [this, wanted](int i) {
        const TParameterSet* set = FDoc.Container().GetSet(i);
        return Q(set->Name).contains(wanted, Qt::CaseInsensitive) || Q(set->Parameters).contains(wanted, Qt::CaseInsensitive);
      },
      narrower);
}

bool TCatalogueList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtSetsFilter && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape && !txtSetsFilter->text().isEmpty()) {
      // Clearing emits textChanged, and so removes the filter through FilterChanged. In an empty
      // field Escape is left to the usual handling.
      txtSetsFilter->clear();
      return true;
    }
    // Down and Enter go on into the narrowed list, at its first row.
    if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
      View()->setFocus();
      // The list takes no current row by itself on receiving the focus, so the first is set here,
      // unless the filter kept one current.
      if (Current() < 0 && View()->model()->rowCount() > 0) View()->setCurrentIndex(View()->model()->index(0, 0));
      return true;
    }
  }
  // The base class answers the view's keys, double-clicks and context menus, so events not used
  // here must reach it.
  return TListPart::eventFilter(watched, event);
}

int TCatalogueList::DocumentCount() const { return FDoc.Container().SetCount(); }

void TCatalogueList::UpdateActions() {
  // actAddUserSet is not switched here; AddToSelection checks the row itself.
  const bool hasSet = Current() >= 0;
  actSetsEdit->setEnabled(hasSet);
  actSetsDelete->setEnabled(hasSet);
  actSetsDuplicate->setEnabled(hasSet);
}

bool TCatalogueList::EditSet(TParameterSet* set, const QString& caption) {
  if (!set) return false;
  TfrmEditSet dialog(FDoc.Container(), FDialogs, View()->window());
  if (!caption.isEmpty()) dialog.setWindowTitle(caption);
  dialog.txtName->setText(Q(set->Name));
  dialog.txtQuickSwapID->setText(QString::number(set->QuickSwapID));
  // Constructing these fills the memos and records what they show, so it has to happen before the
  // dialog runs.
  const TMemoText parameters(dialog.txtParameters, set->Parameters);
  const TMemoText comments(dialog.txtComments, set->Comments);
  // Shown but never read back: Edit relies on the GUID to find the set again after sorting.
  dialog.txtGUID->setText(Q(set->GUID));
  dialog.chkUseInPresetDefaultName->setChecked(set->UseInPresetDefaultName);
  dialog.txtName->setFocus();
  dialog.txtName->selectAll();
  if (FDialogs.ExecDialog(dialog) != QDialog::Accepted) return false;
  // From here on the set itself is altered, so an existing set must be edited within FDoc.Change.
  set->Name = Trim(dialog.txtName->text().toStdString());
  set->QuickSwapID = TfrmEditSet::ReadQuickSwapID(dialog.txtQuickSwapID->text());
  set->Parameters = parameters.Result();
  set->Comments = comments.Result();
  set->UseInPresetDefaultName = dialog.chkUseInPresetDefaultName->isChecked();
  return true;
}

void TCatalogueList::New() {
  FDoc.Change(tr("New Set"), [this] {
    TShowRows rows;
    auto set = std::make_unique<TParameterSet>();
    if (!EditSet(set.get())) return rows;  // never added: freed here
    rows.Sets = FDoc.Container().AddSet(std::move(set));
    return rows;
  });
}

void TCatalogueList::Edit(const QString& caption) {
  FDoc.Change(tr("Edit Set"), [this, caption] {
    TShowRows rows;
    TFileContainer& c = FDoc.Container();
    if (!c.IsValidSetIndex(Current())) return rows;
    TParameterSet* set = c.GetSet(Current());
    if (!EditSet(set, caption)) return rows;
    // Sorting can move the set, so its index is looked up afterwards by GUID. Where the set is
    // also in the selection, its row there is asked for too.
    c.SortSets();
    rows.Sets = c.IndexOfSet(set->GUID);
    if (const int u = c.IndexOfUserSet(set->GUID); u != -1) rows.UserSets = u;
    return rows;
  });
}

void TCatalogueList::Duplicate() {
  FDoc.Change(tr("Duplicate Set"), [this] {
    TFileContainer& c = FDoc.Container();
    if (!c.IsValidSetIndex(Current())) return TShowRows();
    // Copied now, since the text is needed after the container has changed.
    const QString original = Q(c.GetSet(Current())->Name);
    TShowRows rows;
    rows.Sets = c.DuplicateSet(Current(), true);
    const TParameterSet* copy = c.GetSet(rows.Sets);
    // The copy is current when its Edit Set dialog opens, and one step with it; a
    // cancelled dialog keeps the copy as it was made.
    FDoc.Announce(rows);
    // Edit takes no index and works on Current(), which is why the copy has to be announced first.
    Edit(tr("Edit Set - New Copy of \"%1\"").arg(original));
    // The copy's name is read after the dialog, so the step carries the name the user gave it
    // there.
    FDoc.Undo().NameStep(tr("Duplicate \"%1\" as \"%2\"").arg(original, Q(copy->Name)));
    return TShowRows();
  });
}

void TCatalogueList::Delete() {
  FDoc.Change(tr("Delete Set"), [this] {
    TFileContainer& c = FDoc.Container();
    const int current = Current();
    if (!c.IsValidSetIndex(current)) return TShowRows();
    const QString text = tr("Please press OK to confirm deletion of set \"%1\".\r\n\r\n"
                            "Note: Deleting a set will also remove all references to it in your presets and "
                            "current selection.")
                             .arg(Q(c.GetSet(current)->Name));
    if (FDialogs.MessageBox(View()->window(), QMessageBox::Warning, tr("Confirm"), text,
                            QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
      return TShowRows();
    // Must come before RowAfterRemoval, which reads the new length. Deleting index 4 of 5 sets
    // leaves 4, and min(4, 3) makes row 3 current; deleting index 1 keeps 1, where the next set
    // now stands.
    c.DeleteSet(current);
    TShowRows rows;
    rows.Sets = RowAfterRemoval(current);
    return rows;
  });
}

void TCatalogueList::AddToSelection() {
  FDoc.Change(tr("Add to Selection"), [this] {
    TShowRows rows;
    TFileContainer& c = FDoc.Container();
    // The row asked for is in the selection list; with no current set nothing is added.
    if (c.IsValidSetIndex(Current())) rows.UserSets = c.AddUserSet(c.GetSet(Current()));
    return rows;
  });
}

void TCatalogueList::ImportArguments() {
  FDoc.Change(tr("Import Argument File"), [this] {
    // Returns an empty TShowRows so that a refusal can be the command's own result. Refusals come
    // before a set is made, so a bad argument never leaves a partial import.
    auto refuse = [this](const QString& text) {
      FDialogs.MessageBox(View()->window(), QMessageBox::Warning, tr("Import Argument File"), text, QMessageBox::Ok);
      return TShowRows();
    };
    QString path;
    if (!FDialogs.OpenFile(View()->window(), path, ArgumentFilter())) return TShowRows();
    // The isFile test turns folders away before a read is tried; they get the same message as a
    // failed read.
    const auto bytes = QFileInfo(path).isFile() ? ReadFileBytes(path.toStdString()) : std::nullopt;
    if (!bytes) return refuse(tr("%1 cannot be read.").arg(path));
    QStringList arguments;
    for (const QByteArray& a : DecodeArgumentFile(QByteArray::fromStdString(*bytes))) {
      const QString text = QString::fromUtf8(a);
      // Counts from one: the arguments before this one have all been appended, so the third is met
      // with a size of 2.
      const qsizetype n = arguments.size() + 1;
      // fromUtf8 puts U+FFFD in place of bytes it cannot decode, so converting back gives
      // different bytes. A lone 0xE9, for instance, comes back as three bytes.
      if (text.toUtf8() != a) return refuse(tr("Argument %1 of %2 is not UTF-8 text.").arg(n).arg(path));
      // A set's parameters hold line breaks only between arguments.
      if (text.contains('\n') || text.contains('\r'))
        return refuse(
            tr("Argument %1 of %2 holds a line break, which a set's parameters cannot carry.").arg(n).arg(path));
      arguments << text;
    }
    auto set = std::make_unique<TParameterSet>();
    // Only the last suffix is dropped: "web.small.args" gives "web.small".
    set->Name = QFileInfo(path).completeBaseName().toStdString();
    set->Parameters = JoinCommandLine(arguments).toStdString();
    set->Comments = tr("From the argument file %1").arg(QFileInfo(path).fileName()).toStdString();
    TShowRows rows;
    // The imported set is offered for editing first; on cancel it is freed without having joined
    // the document.
    if (!EditSet(set.get())) return rows;
    rows.Sets = FDoc.Container().AddSet(std::move(set));
    return rows;
  });
}

}  // namespace corvane
