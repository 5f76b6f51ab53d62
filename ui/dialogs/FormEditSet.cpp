/*
 * Builds the fixed-size dialog for one parameter set, with its controls at pixel positions, and
 * checks the input before the dialog is accepted. An edit of the parameters splits the text again
 * and rewrites the line beneath with the arguments or with the reason they cannot be made. OK goes
 * through the name check, while Cancel rejects directly. The container is just read here, to offer
 * the group IDs of its sets in a menu, and a picked ID lands in the text field and nowhere else.
 */
#include "ui/dialogs/FormEditSet.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <limits>

#include "engine/Engine.h"
#include "exec/CommandLine.h"
#include "exec/Placeholders.h"
#include "platform/ProgramFile.h"
#include "platform/TextUtils.h"
#include "ui/widgets/ActionImages.h"
#include "ui/widgets/Contrast.h"
#include "ui/dialogs/Dialogs.h"

namespace corvane {

namespace {
// Returns the control with its own type, so that making, naming and placing it fit in one
// assignment. The position is in pixels within the parent.
template <class T>
T* Place(T* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(name);
  control->setGeometry(left, top, width, height);
  return control;
}

// The buddy takes the focus when the letter after "&" in the caption is pressed with Alt, so the
// edit has to exist before its label. The width and the height of 13 are provisional, as the
// constructor fits the labels to their captions afterwards.
QLabel* Label(QWidget* parent, const char* name, const QString& caption, QWidget* buddy, int left, int top, int width) {
  auto* label = Place(new QLabel(caption, parent), name, left, top, width, 13);
  label->setBuddy(buddy);
  return label;
}
}  // namespace

TfrmEditSet::TfrmEditSet(const TFileContainer& container, IDialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FContainer(container),
      FDialogs(dialogs) {
  setObjectName("frmEditSet");
  setWindowTitle(tr("Edit Set"));
  setFixedSize(562, 455);
  setFont(QFont("Tahoma", 8));

  txtName = Place(new QLineEdit(this), "txtName", 16, 30, 193, 21);
  // QLineEdit cuts text at 32767 characters unless told otherwise.
  txtName->setMaxLength(std::numeric_limits<int>::max());  // a stored name of any length comes back whole
  // A line under the parameters shows how they split, while the user types.
  txtParameters = Place(new QPlainTextEdit(this), "txtParameters", 17, 76, 528, 121);
  lblArguments = Place(new QLabel(this), "lblArguments", 17, 198, 528, 15);
  // The line shows what the user typed; with the format left to detection, an argument like
  // <b>x</b> would be drawn as markup instead of as written.
  lblArguments->setTextFormat(Qt::PlainText);
  txtComments = Place(new QPlainTextEdit(this), "txtComments", 17, 238, 528, 89);
  for (QPlainTextEdit* memo : {txtParameters, txtComments}) {
    // Tab leaves the memo for the next control instead of putting a tab character into the
    // parameters or comments.
    memo->setTabChangesFocus(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  }
  chkUseInPresetDefaultName =
      Place(new QCheckBox(tr("Include name of this set when generating name for new preset"), this),
            "chkUseInPresetDefaultName", 17, 333, 440, 22);
  txtQuickSwapID = Place(new QLineEdit(this), "txtQuickSwapID", 17, 380, 54, 21);
  butCopyFrom = Place(new QPushButton(tr("Copy From"), this), "butCopyFrom", 77, 379, 97, 23);
  butCopyFrom->setIcon(ActionImage(10));
  butCopyFrom->setLayoutDirection(Qt::RightToLeft);  // the triangle right of the caption
  txtGUID = Place(new QLineEdit(this), "txtGUID", 17, 422, 249, 21);
  txtGUID->setReadOnly(true);
  txtGUID->setFrame(false);
  // A click can still focus the field, so its text can be selected and copied, but Tab passes it
  // by.
  txtGUID->setFocusPolicy(Qt::ClickFocus);
  txtGUID->setStyleSheet("background: palette(button);");
  QFont small("Tahoma");
  small.setPixelSize(9);
  txtGUID->setFont(small);
  butOK = Place(new QPushButton(tr("OK"), this), "butOK", 389, 416, 75, 23);
  butOK->setDefault(true);
  butCancel = Place(new QPushButton(tr("Cancel"), this), "butCancel", 470, 416, 75, 23);
  // A focused button takes Enter; anywhere else Enter means OK.
  for (QPushButton* button : {butOK, butCancel, butCopyFrom}) button->setAutoDefault(true);

  lblName = Label(this, "lblName", tr("&Name:"), txtName, 16, 11, 31);
  lblParameters = Label(this, "lblParameters",
                        tr("Command line &parameters (switches to pass to %1):").arg(ToolFileName()),
                        txtParameters, 17, 57, 297);
  lblComments = Label(this, "lblComments", tr("Co&mments:"), txtComments, 17, 219, 54);
  lblQuickSwapID = Label(this, "lblQuickSwapID", tr("&Quick swap group ID:"), txtQuickSwapID, 17, 361, 103);
  // Translated captions, and the tool's file name within one of them, have no fixed length, so the
  // widths given above cannot be relied on.
  for (QLabel* label : {lblName, lblParameters, lblComments, lblQuickSwapID}) label->adjustSize();
  pmnuCopyFrom = new QMenu(this);
  pmnuCopyFrom->setObjectName("pmnuCopyFrom");

  setTabOrder(txtName, txtParameters);
  setTabOrder(txtParameters, txtComments);
  setTabOrder(txtComments, chkUseInPresetDefaultName);
  setTabOrder(chkUseInPresetDefaultName, txtQuickSwapID);
  setTabOrder(txtQuickSwapID, butCopyFrom);
  setTabOrder(butCopyFrom, butOK);
  setTabOrder(butOK, butCancel);

  connect(butOK, &QPushButton::clicked, this, &TfrmEditSet::butOKClick);
  connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(butCopyFrom, &QPushButton::clicked, this, &TfrmEditSet::butCopyFromClick);
  connect(txtParameters, &QPlainTextEdit::textChanged, this, &TfrmEditSet::txtParametersChange);
  // An empty box has sent no textChanged yet, so the line beneath it is filled by hand this once.
  txtParametersChange();
}

void TfrmEditSet::txtParametersChange() {
  // Split as a run splits it: the line breaks become blanks first.
  const QString text = txtParameters->toPlainText().replace(u'\n', u' ');
  // Both calls below work on lists of named sets, so the text goes in as a list of one with an
  // empty name. Splitting and scanning the same list keeps the arguments and the run-time
  // questions in step.
  const QList<TNamedParameters> set{{QString(), text}};
  const TParameters split = SplitShowingPlaceholders(set);
  const TPlaceholderScan scan = ScanPlaceholders(set);
  QString shown, tip;
  if (!split.ErrorText.isEmpty()) {
    // The set is the one being edited: its name adds nothing here.
    const QString unnamed = SetErrorText(QString(), QString());
    // With no name and no reason, SetErrorText yields just its lead-in. It is cut off where the
    // message begins with it; a message worded otherwise is shown whole.
    const QString problem = split.ErrorText.startsWith(unnamed) ? split.ErrorText.mid(unnamed.size()) : split.ErrorText;
    shown = tr("Cannot be run: %1.").arg(problem);
    tip = shown;
    ShowAsProblem(*lblArguments, true);
  } else {
    QStringList bracketed, asks;
    // The brackets show where one argument ends and the next begins: x and "b c" appear as [x] [b
    // c], which blanks alone would not tell apart.
    for (const QString& a : split.Arguments) bracketed << u'[' + a + u']';
    for (const TPlaceholder& p : scan.Placeholders) asks << p.Describe();
    shown = split.Arguments.isEmpty()
                ? tr("No arguments.")
                : tr("%n argument(s): %1", nullptr, static_cast<int>(split.Arguments.size())).arg(bracketed.join(u' '));
    tip = FormatArgumentList(split.Arguments);
    if (!asks.isEmpty()) {
      // The questions go in front because the label is cut at its right end: a long list of
      // arguments then loses its tail, not the notice that the run will ask.
      const QString asked = tr("Asks at run time for %1.").arg(asks.join(tr(", ", "between the names of a list")));
      shown = asked + u' ' + shown;
      tip = asked + u'\n' + tip;
    }
    ShowAsProblem(*lblArguments, false);
  }
  lblArguments->setToolTip(tip);
  // The label alone is shortened to its width. The tooltip holds the details, and the accessible
  // description the uncut line, so a screen reader does not stop at the ellipsis.
  lblArguments->setText(lblArguments->fontMetrics().elidedText(shown, Qt::ElideRight, lblArguments->width()));
  lblArguments->setAccessibleDescription(shown);
}

// "$1F" gives 31 and "abc" gives -1. A typed "-1" gives -1 too, so the result does not tell that
// number from unreadable text.
int32_t TfrmEditSet::ReadQuickSwapID(const QString& text) {
  return ParseInt32(text.toStdString(), IntSyntax::Lenient).value_or(-1);
}

// A name made of blanks counts as empty, but trimming serves the test alone: the field keeps the
// text as typed. Nothing else is checked, so a group ID that is no number does not hold up OK. The
// focus moves before the message, so the user is back in the name field once it closes.
bool TfrmEditSet::ValidateInput() {
  if (!QString::fromStdString(Trim(txtName->text().toStdString())).isEmpty()) return true;
  txtName->setFocus();
  FDialogs.MessageBox(this, QMessageBox::Critical, tr("Error"), tr("Please enter name for your paramter set!"),
                      QMessageBox::Ok);
  return false;
}

void TfrmEditSet::butOKClick() {
  if (ValidateInput()) accept();
}

// The menu is filled at the first click and kept while it has entries, so later clicks show the
// sets as they were then.
void TfrmEditSet::butCopyFromClick() {
  if (pmnuCopyFrom->isEmpty()) {
    for (int i = 0; i < FContainer.SetCount(); ++i) {
      const TParameterSet* set = FContainer.GetSet(i);
      // A menu reads a single "&" as the mark of a key: undoubled, "R&D" would appear as "RD".
      QAction* item = pmnuCopyFrom->addAction(QString::fromStdString(set->Name).replace("&", "&&"));
      // The ID is copied into the handler, which runs long after the loop and so must not hold on
      // to the set's pointer.
      const int32_t tag = set->QuickSwapID;
      connect(item, &QAction::triggered, this, [this, tag] { txtQuickSwapID->setText(QString::number(tag)); });
    }
  }
  // The point at x 0 and y equal to the height is the button's lower left corner, so the menu
  // drops down beneath it; PopupMenu wants it in screen coordinates.
  FDialogs.PopupMenu(*pmnuCopyFrom, butCopyFrom->mapToGlobal(QPoint(0, butCopyFrom->height())));
}

}  // namespace corvane
