// The one form that asks every value a run needs before it starts.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include "exec/Placeholders.h"

class QLabel;
class QPushButton;
class QWidget;

namespace corvane {

class IDialogs;
class IShell;
class TFileContainer;
class TProgramOptions;

class TValuesForm : public QDialog {
  Q_OBJECT

 public:
  // One field per placeholder, typed by its kind and filled with the starting values.
  TValuesForm(const QList<TPlaceholder>& placeholders, const TRunValues& start, IDialogs& dialogs, IShell& shell,
              QWidget* parent = nullptr);

  TRunValues Values() const;
  // The field of the placeholder Name: a QLineEdit, or a QComboBox for a choice.
  QWidget* Field(const QString& name) const;

  QLabel* lblProblem;
  QPushButton* butOK;

 private:
  void UpdateControls();

  struct TField {
    TPlaceholder Placeholder;
    QWidget* Editor = nullptr;
  };
  QList<TField> FFields;
};

// The values last used for a selection (its sets' identities, in order), and
// remembering them for its next run.
QString RunValuesKey(const QStringList& setGuids);
TRunValues RememberedRunValues(const TProgramOptions& options, const QString& key);
void RememberRunValues(TProgramOptions& options, const QString& key, const TRunValues& values);

// Asks every value that the selection's sets (or a preset's) need at once, offering
// the values typed last time; false when the user cancelled (nothing may run then).
bool AskRunValues(const TFileContainer& doc, TProgramOptions& options, IDialogs& dialogs, IShell& shell,
                  QWidget* parent, TRunValues& values, int preset = -1);

}  // namespace corvane
