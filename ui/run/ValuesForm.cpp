/*
 * Collects the values that the placeholders in a run's parameter sets need, and remembers them for
 * later runs. AskRunValues drives it: it scans the sets, offers the remembered values as starting
 * ones, shows TValuesForm and stores what was accepted. The form makes one editor per placeholder
 * and checks them again after each edit, so that OK is enabled only while ValueProblem finds
 * nothing. The remembered values sit in options.RunValues, newest first with one entry per
 * selection, and both the lookup and the trimming rely on that order.
 */
#include "ui/run/ValuesForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "exec/VeskShellUtils.h"
#include "engine/Engine.h"
#include "options/Options.h"
#include "platform/TextUtils.h"
#include "platform/SafeFile.h"
#include "ui/dialogs/Dialogs.h"

namespace corvane {

namespace {

QString Hint(const TPlaceholder& p) {
  switch (p.Kind) {
    case TPlaceholder::TimeShift:
      return TValuesForm::tr("+1:30 is an hour and a half later; -0:0:1 2:00:00 a day and two hours earlier");
    case TPlaceholder::DateTime:
      return QStringLiteral("2024:05:01 12:00:00");
    default:
      return QString();
  }
}

// The cast relies on the constructor making no editors other than combo boxes and line edits.
QString TextOf(const QWidget* editor) {
  if (const auto* combo = qobject_cast<const QComboBox*>(editor)) return combo->currentText();
  return static_cast<const QLineEdit*>(editor)->text();
}

}  // namespace

TValuesForm::TValuesForm(const QList<TPlaceholder>& placeholders, const TRunValues& start, IDialogs& dialogs,
                         IShell& shell, QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmValues");
  setWindowTitle(tr("Values for This Run"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addWidget(new QLabel(tr("The selected sets ask for these values:"), this));
  layout->addLayout(form);
  for (const TPlaceholder& p : placeholders) {
    // The editor holds the value, the row is what the layout shows. They differ only for a file or
    // folder, where the row wraps the edit together with its Browse button.
    QWidget* editor;
    QWidget* row;
    if (p.Kind == TPlaceholder::Choice) {
      auto* combo = new QComboBox(this);
      combo->addItems(p.Choices);
      // A remembered value that is no longer among the choices matches no item, so the first
      // choice stays selected.
      combo->setCurrentText(start.value(p.Name));
      // Connected after the starting value is set: UpdateControls uses lblProblem and butOK, which
      // are made only after this loop.
      connect(combo, &QComboBox::currentTextChanged, this, &TValuesForm::UpdateControls);
      editor = row = combo;
    } else {
      auto* edit = new QLineEdit(start.value(p.Name), this);
      edit->setPlaceholderText(Hint(p));
      edit->setToolTip(Hint(p));
      connect(edit, &QLineEdit::textChanged, this, &TValuesForm::UpdateControls);
      editor = row = edit;
      if (p.Kind == TPlaceholder::File || p.Kind == TPlaceholder::Folder) {
        row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* browse = new QPushButton(tr("Browse..."), row);
        browse->setObjectName("butBrowse" + p.Name);
        line->addWidget(edit, 1);
        line->addWidget(browse);
        const bool file = p.Kind == TPlaceholder::File;
        // The lambda holds dialogs and shell by reference, so both must outlive the form. Its
        // setText sends textChanged, so a picked path is checked like a typed one.
        connect(browse, &QPushButton::clicked, this, [this, edit, file, &dialogs, &shell] {
          QString path = edit->text();
          const bool chosen = file ? dialogs.OpenFile(this, path, tr("All files (*)"))
                                   : shell.BrowseForFolder(this, path, tr("Choose a folder:"));
          if (chosen) edit->setText(path);
        });
      }
    }
    editor->setObjectName("txtValue" + p.Name);
    // Both texts go in with one arg call, so a %2 inside the first is not taken for a place to
    // fill.
    auto* label = new QLabel(tr("%1 (set \"%2\"):").arg(p.Describe(), p.SetName), this);
    label->setBuddy(editor);
    form->addRow(label, row);
    FFields.append({p, editor});
  }
  lblProblem = new QLabel(this);
  lblProblem->setObjectName("lblProblem");
  lblProblem->setWordWrap(true);
  layout->addWidget(lblProblem);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  butOK = buttons->button(QDialogButtonBox::Ok);
  butOK->setObjectName("butOK");
  butOK->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("butCancel");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Sets OK and the problem line for the starting values, before the user has edited anything.
  UpdateControls();
}

TRunValues TValuesForm::Values() const {
  TRunValues values;
  for (const TField& f : FFields) values[f.Placeholder.Name] = TextOf(f.Editor);
  return values;
}

QWidget* TValuesForm::Field(const QString& name) const {
  for (const TField& f : FFields)
    if (f.Placeholder.Name == name) return f.Editor;
  return nullptr;
}

// Shows one problem at a time, the first in the order of the fields; the next appears once that
// one is put right.
void TValuesForm::UpdateControls() {
  QString problem;
  for (const TField& f : FFields) {
    problem = ValueProblem(f.Placeholder, TextOf(f.Editor));
    if (!problem.isEmpty()) {
      problem = tr("%1: %2.", "a value's name and what is wrong with it").arg(f.Placeholder.Name, problem);
      break;
    }
  }
  lblProblem->setText(problem);
  butOK->setEnabled(problem.isEmpty());
}

// The order counts: the sets A,B and B,A are hashed as different texts, so each order is looked up
// on its own.
QString RunValuesKey(const QStringList& setGuids) {
  return QString::number(HashBytes(setGuids.join(u',').toStdString()), 16);
}

// Each entry: the key, a tab, then "name=value&..." percent-encoded, so that any value
// keeps to its one line of the settings file.
// The selection's own values first; a name it never had takes the latest value that
// any other selection gave it, so an artist typed once is offered everywhere.
TRunValues RememberedRunValues(const TProgramOptions& options, const QString& key) {
  TRunValues own, elsewhere;
  for (const std::string& entry : options.RunValues) {
    const QString text = QString::fromStdString(entry);
    TRunValues& into = text.section(u'\t', 0, 0) == key ? own : elsewhere;
    // An & or = inside a name or value is stored percent-encoded, so these splits meet separators
    // alone: Artist=A%26B gives the name Artist and the value A&B.
    for (const QString& pair : text.section(u'\t', 1).split(u'&', Qt::SkipEmptyParts)) {
      const QString name = QUrl::fromPercentEncoding(pair.section(u'=', 0, 0).toUtf8());
      // The first value met wins, and RememberRunValues puts new entries in front, so that is the
      // latest one.
      if (!into.contains(name)) into[name] = QUrl::fromPercentEncoding(pair.section(u'=', 1).toUtf8());
    }
  }
  // Fills in only names that are missing: a value this selection last left empty stays empty.
  for (auto v = elsewhere.cbegin(); v != elsewhere.cend(); ++v)
    if (!own.contains(v.key())) own[v.key()] = v.value();
  return own;
}

void RememberRunValues(TProgramOptions& options, const QString& key, const TRunValues& values) {
  QStringList pairs;
  for (auto v = values.cbegin(); v != values.cend(); ++v)
    pairs << QString::fromLatin1(QUrl::toPercentEncoding(v.key()) + '=' + QUrl::toPercentEncoding(v.value()));
  auto& list = options.RunValues;
  // The old entry goes before the new one is put in front, so a key has one entry and the list
  // runs from the latest used to the longest unused. The resize below therefore drops the longest
  // unused.
  std::erase_if(list, [&](const std::string& e) { return QString::fromStdString(e).section(u'\t', 0, 0) == key; });
  list.insert(list.begin(), (key + u'\t' + pairs.join(u'&')).toStdString());
  if (list.size() > static_cast<size_t>(TProgramOptions::kRunValuesMax)) list.resize(TProgramOptions::kRunValuesMax);
}

bool AskRunValues(const TFileContainer& doc, TProgramOptions& options, IDialogs& dialogs, IShell& shell,
                  QWidget* parent, TRunValues& values, int preset) {
  // Cleared first, so that a cancel, or sets without placeholders, cannot leave the values of an
  // earlier run.
  values.clear();
  QList<TNamedParameters> sets;
  QStringList guids;
  const auto add = [&](const TParameterSet& set) {
    sets.append({QString::fromStdString(set.Name), QString::fromStdString(LineBreaksToSpaces(set.Parameters))});
    guids << QString::fromStdString(set.GUID);
  };
  // Index 0 is a preset as well; only a negative index means the current selection.
  if (preset >= 0)
    for (int j = 0; j < doc.GetPreset(preset)->Sets.Count(); ++j) add(*doc.GetPreset(preset)->Sets.GetItem(j));
  else
    for (int i = 0; i < doc.UserSetCount(); ++i) add(*doc.GetUserSet(i));
  const TPlaceholderScan scan = ScanPlaceholders(sets);
  // A set whose placeholders cannot be read is named by the run itself.
  if (!scan.Ok() || scan.Placeholders.isEmpty()) return true;
  // Made from the GUIDs alone, so a preset and a selection with the same GUIDs in the same order
  // share their values.
  const QString key = RunValuesKey(guids);
  TValuesForm form(scan.Placeholders, StartingValues(scan.Placeholders, RememberedRunValues(options, key)), dialogs,
                   shell, parent);
  // What was typed before a cancel is neither returned nor remembered.
  if (dialogs.ExecDialog(form) != QDialog::Accepted) return false;
  values = form.Values();
  RememberRunValues(options, key, values);
  return true;
}

}  // namespace corvane
