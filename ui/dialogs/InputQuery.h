// The one-line name dialog of New Preset and Rename Preset.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace corvane {

class TInputQueryDialog : public QDialog {
  Q_OBJECT

 public:
  TInputQueryDialog(const QString& caption, const QString& prompt, const QString& text, QWidget* parent = nullptr);
  QString Text() const;
  QLineEdit* Edit() const { return txtValue; }
  QPushButton* OkButton() const { return butOK; }

  // Typing cannot make the text longer; a longer proposed text stays whole.
  static constexpr int kMaxTyped = 255;

 private:
  QLineEdit* txtValue;
  QPushButton* butOK;
  QString FLastText;
};

}  // namespace corvane
