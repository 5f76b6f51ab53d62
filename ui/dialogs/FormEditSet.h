// The Edit Set dialog: shows one parameter set and collects its new values.
#pragma once

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace corvane {

class IDialogs;
class TFileContainer;

class TfrmEditSet : public QDialog {
  Q_OBJECT

 public:
  TfrmEditSet(const TFileContainer& container, IDialogs& dialogs, QWidget* parent);

  // The group ID text as the dialog reads it back: decimal or "$", "0x", "0X", "x",
  // "X" hexadecimal after optional leading blanks and sign; -1 when it is no integer.
  static int32_t ReadQuickSwapID(const QString& text);

  bool ValidateInput();
  void butOKClick();
  void butCopyFromClick();

  QPushButton* butOK;
  QPushButton* butCancel;
  QLineEdit* txtName;
  QPlainTextEdit* txtParameters;
  QPlainTextEdit* txtComments;
  QCheckBox* chkUseInPresetDefaultName;
  QLineEdit* txtGUID;
  QLabel* lblName;
  QLabel* lblParameters;
  QLabel* lblComments;
  QLabel* lblQuickSwapID;
  QMenu* pmnuCopyFrom;
  QLineEdit* txtQuickSwapID;
  QPushButton* butCopyFrom;
  // Under the parameters: the arguments they make, or why they cannot be split.
  QLabel* lblArguments;

 private:
  void txtParametersChange();

  const TFileContainer& FContainer;
  IDialogs& FDialogs;
};

}  // namespace corvane
