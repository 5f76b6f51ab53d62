/*
 * Shows what a run would write, and asks before a run that writes to many files.
 * TWritePreviewDialog is filled once, in its constructor, from a finished preview result: Summary
 * puts it into words and PreviewRows into table rows, whose paths are shortened against their
 * common folder. TMassWriteQuestion offers a preview, the run or a cancel. Neither dialog starts
 * anything itself: the choice is handed back as the dialog's result code, for the caller to act
 * on.
 */
#include "ui/run/WritePreviewView.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "exec/WritePreview.h"

namespace corvane {

namespace {

// The role decides what a click does through the box: AcceptRole makes it send accepted and
// RejectRole rejected, while ActionRole sends neither, so such a button needs a connection of its
// own.
QPushButton* Button(QDialogButtonBox* box, const char* name, const QString& text, QDialogButtonBox::ButtonRole role) {
  QPushButton* b = box->addButton(text, role);
  b->setObjectName(name);
  return b;
}

// The folder that holds every file shown, so that the table names them shortly.
QString CommonFolder(const QList<TPreviewRow>& rows) {
  if (rows.isEmpty()) return QString();
  QString common = QFileInfo(rows.first().File).path();
  // The slash after the folder keeps /p/a from claiming a file in /p/ab. The root already ends in
  // one and is compared as it is.
  auto holds = [&common](const QString& f) { return f.startsWith(common == u'/' ? common : common + u'/'); };
  for (const TPreviewRow& r : rows)
    while (!holds(r.File) && common.contains(u'/') && common != u'/') common = QFileInfo(common).path();
  return common;
}

// A path shortened against the folder: relative when inside it, whole otherwise.
QString Shown(const QString& path, const QString& folder) {
  // With the folder /p, the file /p/a/1.jpg is shown as a/1.jpg.
  if (folder.isEmpty() || !path.startsWith(folder)) return path;
  return QDir(folder).relativeFilePath(path);
}

}  // namespace

// The checks go from the strongest statement to the weakest: a refusal hides the rest, and a
// problem replaces the counts only when no file was looked at.
QString TWritePreviewDialog::Summary(const TWritePreviewResult& r) {
  if (!r.Refused.isEmpty()) return tr("This run cannot be previewed: %1.").arg(r.Refused);
  if (!r.Problem.isEmpty() && r.Files.isEmpty()) return tr("The preview failed: %1.").arg(r.Problem);
  if (r.TotalFiles == 0) return tr("This run would take no files, so nothing would change.");
  // The three counts are independent, so one file can be in several of them. A file that would
  // only be renamed counts as changing.
  qsizetype changing = 0, failing = 0, collisions = 0;
  for (const TFilePreview& f : r.Files) {
    if (!f.Changes.isEmpty() || !f.NewName.isEmpty()) ++changing;
    if (!f.Errors.isEmpty()) ++failing;
    if (f.Collision) ++collisions;
  }
  // Here tr fills %n and arg fills %1: with 5 files looked at and 2 of them changing, it reads 2
  // of 5.
  QString text = tr("%1 of %n file(s) would change", nullptr, static_cast<int>(r.Files.size())).arg(changing);
  if (failing) text += tr(", %n cannot be written", nullptr, static_cast<int>(failing));
  if (collisions) text += tr(", %n would be renamed to a name that is taken", nullptr, static_cast<int>(collisions));
  text += '.';
  // The counts above cover only the files looked at, so a preview cut short has to say that the
  // rest is unknown.
  if (r.More() > 0)
    text += ' ' + tr("These are the first %1 of %2 files; the other %3 were not looked at and may change too.")
                .arg(r.Files.size())
                .arg(r.TotalFiles)
                .arg(r.More());
  text += ' ' + tr("Nothing has been written.");
  return text;
}

TWritePreviewDialog::TWritePreviewDialog(const TWritePreviewResult& result, const QString& command, QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmWritePreview");
  setWindowTitle(tr("Preview Changes"));
  auto* commandLabel = new QLabel(command, this);
  commandLabel->setObjectName("lblPreviewCommand");
  commandLabel->setWordWrap(true);
  commandLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // This text is extended further down, once the rows have given their common folder.
  lblPreviewSummary = new QLabel(Summary(result), this);
  lblPreviewSummary->setObjectName("lblPreviewSummary");
  lblPreviewSummary->setWordWrap(true);

  const QList<TPreviewRow> rows = PreviewRows(result);
  tblPreview = new QTableWidget(static_cast<int>(rows.size()), 4, this);
  tblPreview->setObjectName("tblPreview");
  tblPreview->setHorizontalHeaderLabels({tr("File"), tr("Tag"), tr("Before"), tr("After")});
  tblPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblPreview->setSelectionBehavior(QAbstractItemView::SelectRows);
  tblPreview->setWordWrap(false);
  tblPreview->verticalHeader()->hide();
  // One line of text a row, so that a screen shows many rows.
  const int rowHeight = tblPreview->fontMetrics().height() + 6;
  // The minimum is set along with the default, because a header keeps its sections at least that
  // high and could otherwise make the rows taller.
  tblPreview->verticalHeader()->setMinimumSectionSize(rowHeight);
  tblPreview->verticalHeader()->setDefaultSectionSize(rowHeight);
  const QString folder = CommonFolder(rows);
  lblPreviewSummary->setText(lblPreviewSummary->text() +
                             (folder.isEmpty() ? QString() : "\n" + tr("Files in %1:").arg(QDir::toNativeSeparators(folder))));
  // The file of the row before. Three rows in succession for one file show its name on the first
  // and leave the next two blank, while the tooltip has the full path on all three.
  QString shownFile;
  for (int i = 0; i < rows.size(); ++i) {
    const TPreviewRow& r = rows[i];
    QString tag = r.Tag, before = r.Before, after = r.After;
    // A rename within the file's folder shows the two names alone.
    if (r.Kind == TPreviewRow::Rename) {
      // From /p/a.jpg to /p/b.jpg the cells show a.jpg and b.jpg; from /p/a.jpg to /q/b.jpg they
      // show both paths whole.
      const bool sameFolder = QFileInfo(r.Before).path() == QFileInfo(r.After).path();
      before = sameFolder ? QFileInfo(r.Before).fileName() : r.Before;
      after = sameFolder ? QFileInfo(r.After).fileName() : r.After;
    }
    if (r.Kind == TPreviewRow::Error) tag = tr("Error");
    if (r.Kind == TPreviewRow::Warning) tag = tr("Warning");
    if (r.Kind == TPreviewRow::NoChange) tag = tr("(no change)");
    if (r.Collision) after += QStringLiteral("  \u26a0 ") + tr("name taken");
    // The file's name once, on its first row.
    auto* file = new QTableWidgetItem(r.File == shownFile ? QString() : Shown(r.File, folder));
    file->setToolTip(r.File);
    shownFile = r.File;
    // The empty first entry stands in for the file column, which has its item already, so that the
    // index in cells is the column number.
    const QStringList cells{QString(), tag, before, after};
    tblPreview->setItem(i, 0, file);
    for (int c = 1; c < 4; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setToolTip(cells[c]);
      tblPreview->setItem(i, c, item);
    }
    // Marked by the palette's own colours, so a dark palette reads as well.
    if (r.Kind == TPreviewRow::Error || r.Collision)
      for (int c = 0; c < 4; ++c) {
        // This has to come after the cells are filled, since item returns null for a cell that has
        // none.
        QFont bold = tblPreview->item(i, c)->font();
        bold.setBold(true);
        tblPreview->item(i, c)->setFont(bold);
        tblPreview->item(i, c)->setForeground(palette().color(QPalette::Link));
      }
  }
  tblPreview->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Measures the columns by their contents; the caps at the end of the constructor then cut down
  // those that came out too wide.
  tblPreview->resizeColumnsToContents();
  tblPreview->horizontalHeader()->setStretchLastSection(true);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* run = Button(buttons, "butRun", tr("&Run"), QDialogButtonBox::AcceptRole);
  QPushButton* close = Button(buttons, "butClose", tr("Close"), QDialogButtonBox::RejectRole);
  // A refused preview normally blocks the run as well, except when the result says that the run
  // writes nothing.
  run->setEnabled(result.Refused.isEmpty() || result.WritesNothing);
  // Enter closes the dialog, so that starting the run takes a deliberate choice.
  close->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(commandLabel);
  layout->addWidget(lblPreviewSummary);
  layout->addWidget(tblPreview, 1);
  layout->addWidget(buttons);
  // Within the screen, whatever its scale.
  QSize size(1000, 520);
  // Uses the parent's screen, or the primary one without a parent, and takes at most nine tenths
  // of its free area: 1024 by 560 gives 922 by 504, while a large screen leaves the 1000 by 520.
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  // The column caps below are ninths of this width: at 1000 they are 111 for File and 222 each for
  // Tag and Before, which leaves about 445 for After. A column that needs less keeps its own
  // width.
  resize(size);
  // After is what the user came for: the others leave it at least a third.
  for (int c = 0; c < 3; ++c)
    tblPreview->setColumnWidth(c, std::min(tblPreview->columnWidth(c), size.width() * (c == 0 ? 1 : 2) / 9));
}

TMassWriteQuestion::TMassWriteQuestion(qsizetype files, qsizetype folders, bool keepsBackups, bool ofPreset,
                                       QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmMassWrite");
  setWindowTitle(tr("Write to Many Files?"));
  // Files and folders get a tr call each, because one call can pick the plural for one number
  // only. The last sentence speaks of the first files only above kPreviewFileLimit; at exactly
  // that number the preview still covers each file.
  auto* text = new QLabel(
      tr("This run writes to %1 in %2.\n%3", "the files and the folders they are in")
              .arg(tr("%Ln file(s)", nullptr, static_cast<int>(files)),
                   tr("%Ln folder(s)", nullptr, static_cast<int>(folders)),
                   keepsBackups ? tr("ExifTool keeps a copy of each original as NAME_original.")
                                : tr("No backups are kept: the originals are overwritten.")) +
          "\n\n" +
          (files > kPreviewFileLimit
               ? tr("Preview shows what would change in the first %1 files without writing anything.")
                     .arg(kPreviewFileLimit)
               : tr("Preview shows what would change in each file without writing anything.")),
      this);
  text->setObjectName("lblMassWrite");
  text->setWordWrap(true);
  // Kept for these very sets, whether a preset holds them or not.
  chkDontAsk = new QCheckBox(ofPreset ? tr("Don't ask again for this preset") : tr("Don't ask again for these sets"), this);
  chkDontAsk->setObjectName("chkDontAsk");
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* preview = Button(buttons, "butPreview", tr("&Preview"), QDialogButtonBox::ActionRole);
  QPushButton* run = Button(buttons, "butRun", tr("&Run"), QDialogButtonBox::ActionRole);
  QPushButton* cancel = Button(buttons, "butCancel", tr("Cancel"), QDialogButtonBox::RejectRole);
  // Enter leads to the preview, the choice that writes nothing.
  preview->setDefault(true);
  // Each button ends the dialog with a code of its own, as accept and reject could not tell three
  // answers apart.
  connect(preview, &QPushButton::clicked, this, [this] { done(Preview); });
  connect(run, &QPushButton::clicked, this, [this] { done(Run); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(Cancel); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(chkDontAsk);
  layout->addWidget(buttons);
}

}  // namespace corvane
