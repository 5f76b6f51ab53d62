/*
 * Asks for one line of text and limits what is typed to kMaxTyped characters, while a longer
 * proposed text is kept. FLastText holds the last accepted text, to which a refused edit returns.
 * Text() gives the field's content after Cancel too, so the dialog's result has to be checked
 * first.
 */
#include "ui/dialogs/InputQuery.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace corvane {

TInputQueryDialog::TInputQueryDialog(const QString& caption, const QString& prompt, const QString& text,
                                     QWidget* parent)
    : QDialog(parent), FLastText(text) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(prompt, this));
  txtValue = new QLineEdit(text, this);
  txtValue->setObjectName("txtValue");
  txtValue->selectAll();
  // Wide enough to show a proposed preset name whole, within reason.
  const int wanted = txtValue->fontMetrics().horizontalAdvance(text) + 24;
  txtValue->setMinimumWidth(std::clamp(wanted, 320, 640));
  layout->addWidget(txtValue);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  butOK = buttons->button(QDialogButtonBox::Ok);
  butOK->setDefault(true);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // QLineEdit::setMaxLength would cut a longer proposed name at once.
  connect(txtValue, &QLineEdit::textEdited, this, [this](const QString& edited) {
    // Only growth is refused: 300 proposed characters may shrink to 299, but going back to 300 is
    // undone. The cursor steps back by the surplus, and setText sends no textEdited, so this
    // handler does not run again.
    if (edited.size() > kMaxTyped && edited.size() > FLastText.size()) {
      const int cursor = txtValue->cursorPosition() - static_cast<int>(edited.size() - FLastText.size());
      txtValue->setText(FLastText);
      txtValue->setCursorPosition(std::max(0, cursor));
      return;
    }
    FLastText = edited;
  });
}

QString TInputQueryDialog::Text() const { return txtValue->text(); }

}  // namespace corvane
