// What sharing sets shows: the export dialog, and the texts of an import.
#include "ui/document/ExportImport.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include "exec/CommandLine.h"
#include "exec/PerlCode.h"
#include "platform/TextUtils.h"
#include "ui/widgets/UiText.h"

namespace corvane {

namespace {

// Rows keep the order of `rows`, so a row number is also the index of its preset or set. The items
// cannot be selected, only ticked, and belong to the list.
QListWidget* CheckList(const char* name, const QStringList& rows, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  for (const QString& row : rows) {
    auto* item = new QListWidgetItem(row, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  return list;
}

// The ticked row numbers in rising order, which the export takes as indexes into the container.
std::vector<int> Checked(const QListWidget* list) {
  std::vector<int> rows;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) rows.push_back(i);
  return rows;
}


// "a, b and 3 more": enough to recognise them without a list the length of the file.
QString Some(const std::vector<std::string>& names) {
  // Eight names are shown in full; with ten, the first eight are quoted and followed by "and 2
  // more".
  constexpr size_t kShown = 8;
  QStringList shown;
  for (size_t i = 0; i < names.size() && i < kShown; ++i)
    shown << TExportDialog::tr("\"%1\"", "a name quoted in a list").arg(Q(names[i]));
  const QString text = shown.join(TExportDialog::tr(", ", "between the names of a list"));
  if (names.size() <= kShown) return text;
  return TExportDialog::tr("%1 and %2 more").arg(text).arg(names.size() - kShown);
}

}  // namespace

// Fills both lists in the container's own order and takes only the names. Choice returns
// positions, so the container must not be reordered or changed between building the dialog and
// exporting.
TExportDialog::TExportDialog(const TFileContainer& doc, QWidget* parent) : QDialog(parent) {
  setObjectName("frmExport");
  setWindowTitle(tr("Export"));
  auto* layout = new QGridLayout(this);
  chkEverything = new QCheckBox(tr("Everything: all sets and all presets"), this);
  chkEverything->setObjectName("chkEverything");
  // Set before the signals are connected, so it does not reach UpdateControls; the call at the end
  // of the constructor brings the lists and the button into their first state.
  chkEverything->setChecked(true);
  layout->addWidget(chkEverything, 0, 0, 1, 2);
  QStringList presets, sets;
  for (int i = 0; i < doc.PresetCount(); ++i) presets << Q(doc.GetPreset(i)->Name);
  for (int i = 0; i < doc.SetCount(); ++i) sets << Q(doc.GetSet(i)->Name);
  layout->addWidget(new QLabel(tr("Presets (with the sets they use):"), this), 1, 0);
  layout->addWidget(new QLabel(tr("Sets:"), this), 1, 1);
  lstPresets = CheckList("lstPresets", presets, this);
  lstSets = CheckList("lstSets", sets, this);
  layout->addWidget(lstPresets, 2, 0);
  layout->addWidget(lstSets, 2, 1);
  chkSelection = new QCheckBox(tr("Also the current selection"), this);
  chkSelection->setObjectName("chkSelection");
  // Without a user set there is no selection to send along, so the box cannot be ticked.
  chkSelection->setEnabled(doc.UserSetCount() > 0);
  layout->addWidget(chkSelection, 3, 0, 1, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  butOK = buttons->button(QDialogButtonBox::Ok);
  butOK->setObjectName("butOK");
  butOK->setText(tr("Export..."));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("butCancel");
  layout->addWidget(buttons, 4, 0, 1, 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(chkEverything, &QCheckBox::toggled, this, &TExportDialog::UpdateControls);
  connect(chkSelection, &QCheckBox::toggled, this, &TExportDialog::UpdateControls);
  connect(lstPresets, &QListWidget::itemChanged, this, &TExportDialog::UpdateControls);
  connect(lstSets, &QListWidget::itemChanged, this, &TExportDialog::UpdateControls);
  UpdateControls();
}

// Runs at each tick. OK is available only while something would be exported: with Everything off,
// at least one preset, one set or the selection must be ticked. Disabled lists keep their ticks,
// which are back in force when Everything is turned off.
void TExportDialog::UpdateControls() {
  const bool everything = chkEverything->isChecked();
  lstPresets->setEnabled(!everything);
  lstSets->setEnabled(!everything);
  butOK->setEnabled(everything || chkSelection->isChecked() || !Checked(lstPresets).empty() ||
                    !Checked(lstSets).empty());
}

// Ticks left in the disabled lists are not passed on: with Everything on, both index lists stay
// empty. The selection is independent of that and can go along in either case.
TExportChoice TExportDialog::Choice() const {
  TExportChoice choice;
  choice.Everything = chkEverything->isChecked();
  if (!choice.Everything) {
    choice.Presets = Checked(lstPresets);
    choice.Sets = Checked(lstSets);
  }
  choice.IncludeSelection = chkSelection->isEnabled() && chkSelection->isChecked();
  return choice;
}

// Builds one question for sets and presets together, leaving out the paragraph of a kind without
// conflicts. The three answers it describes must match the buttons TSharing::Import offers.
QString ConflictQuestion(const TImportPlan& plan, const QString& fileName) {
  QStringList paragraphs{
      TExportDialog::tr("Some of what %1 holds is in your document already, with other content:").arg(fileName)};
  // One and many have separate texts, so a single conflict reads "1 set" even where no translation
  // supplies plural forms.
  if (const int n = static_cast<int>(plan.ConflictingSets.size()); n > 0)
    paragraphs << (n == 1 ? TExportDialog::tr("1 set: %1") : TExportDialog::tr("%n sets: %1", nullptr, n))
                      .arg(Some(plan.ConflictingSets));
  if (const int n = static_cast<int>(plan.ConflictingPresets.size()); n > 0)
    paragraphs << (n == 1 ? TExportDialog::tr("1 preset: %1") : TExportDialog::tr("%n presets: %1", nullptr, n))
                      .arg(Some(plan.ConflictingPresets));
  paragraphs << TExportDialog::tr(
      "Keep both (the imported ones get a number, such as \"Name (2)\"), replace yours with the "
      "imported ones, or skip them? The answer holds for all of them.");
  return paragraphs.join("\n\n");
}

// Lists arguments, not sets: a set with two pieces of Perl code takes two lines. Fifteen in all
// give twelve lines and "and 3 more", which keeps the message box at a readable height but still
// tells the full number.
QString PerlCodeNotice(const TFileContainer& incoming, const QString& fileName) {
  constexpr int kShown = 12;
  QStringList lines;
  int more = 0;
  for (int i = 0; i < incoming.SetCount(); ++i) {
    const TParameterSet& set = *incoming.GetSet(i);
    // Parameters may be written over several lines; the breaks become spaces first, so that the
    // text is split as one command line.
    for (const QString& code : PerlCodeArguments(SplitParameters(Q(LineBreaksToSpaces(set.Parameters))))) {
      if (lines.size() < kShown)
        lines << TExportDialog::tr("\"%1\": %2", "a set's name and its Perl code").arg(Q(set.Name), code);
      else
        ++more;
    }
  }
  // The empty text tells the import to go on without asking.
  if (lines.isEmpty()) return QString();
  if (more > 0) lines << TExportDialog::tr("and %1 more").arg(more);
  // Both values go in with a single arg call. Chained calls would search the inserted text again,
  // and a "%2" in a file name or in Perl code would be taken for a placeholder.
  return TExportDialog::tr(
             "Some sets in %1 have ExifTool run Perl code, which can do anything your account can:\n\n%2\n\n"
             "Import them only if you trust where the file comes from.")
      .arg(fileName, lines.join("\n"));
}

QString ImportSummaryText(const TImportSummary& s, const QString& fileName) {
  // Counts of zero are left out: 2 added, 0 replaced, 1 skipped and 0 unchanged give "2 added, 1
  // skipped". If all four are zero, the text is "none", so the line is never blank.
  auto parts = [](int added, int replaced, int skipped, int unchanged) {
    QStringList parts;
    if (added) parts << TExportDialog::tr("%n added", nullptr, added);
    if (replaced) parts << TExportDialog::tr("%n replaced", nullptr, replaced);
    if (skipped) parts << TExportDialog::tr("%n skipped", nullptr, skipped);
    if (unchanged) parts << TExportDialog::tr("%n already there", nullptr, unchanged);
    return parts.isEmpty() ? TExportDialog::tr("none") : parts.join(TExportDialog::tr(", ", "between the names of a list"));
  };
  return TExportDialog::tr("Imported from %1.\n\nSets: %2\nPresets: %3")
      .arg(fileName, parts(s.SetsAdded, s.SetsReplaced, s.SetsSkipped, s.SetsUnchanged),
           parts(s.PresetsAdded, s.PresetsReplaced, s.PresetsSkipped, s.PresetsUnchanged));
}

}  // namespace corvane
