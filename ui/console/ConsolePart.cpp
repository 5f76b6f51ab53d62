#include "ui/console/ConsolePart.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QSaveFile>
#include <QScrollBar>
#include <QTabBar>

#include "exec/ProgressParser.h"
#include "ui/console/ConsoleBox.h"
#include "ui/console/ConsoleFind.h"
#include "ui/console/ConsoleHighlighter.h"
#include "ui/console/ResultsView.h"
#include "ui/console/RunProgress.h"
#include "options/Options.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/widgets/Actions.h"

namespace corvane {

namespace {
enum { kConsoleTab, kResultsTab };

// The columns last chosen for a selection: entries "KEY<tab>COLUMN<tab>...".
QStringList ChosenColumns(const TProgramOptions& options, const QString& key) {
  for (const std::string& entry : options.ResultsColumns) {
    const QStringList fields = QString::fromStdString(entry).split(u'\t');
    // Splitting gives at least one field even for an empty entry, so first() has something to
    // return. An entry of KEY, A and B gives A and B.
    if (fields.first() == key) return fields.mid(1);
  }
  return {};
}

// Keeps the list with the latest choice first and one entry per key. The old entry goes before the
// new one is put in front, so the cut at the end drops the choice made longest ago. An empty
// column list just forgets the key.
void RememberColumns(TProgramOptions& options, const QString& key, const QStringList& columns) {
  auto& list = options.ResultsColumns;
  std::erase_if(list, [&](const std::string& e) { return QString::fromStdString(e).section(u'\t', 0, 0) == key; });
  if (!columns.isEmpty()) list.insert(list.begin(), (QStringList{key} + columns).join(u'\t').toStdString());
  if (list.size() > static_cast<size_t>(TProgramOptions::kResultsColumnsMax))
    list.resize(TProgramOptions::kResultsColumnsMax);
}
}  // namespace

TConsolePart::TConsolePart(IDialogs& dialogs, TProgramOptions& options, QWidget* client)
    : QObject(client), FDialogs(dialogs), FOptions(options) {
  FBox = new TConsoleBox(client);
  FBox->setObjectName("txtConsoleOutput");
  QFont mono("Courier New");
  mono.setStyleHint(QFont::Monospace);
  mono.setPixelSize(11);
  FBox->setFont(mono);
  FBox->setStyleSheet("QPlainTextEdit { background: palette(button); }");
  FBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FBox->SetText(tr("See Help menu for program documentation."));
  FProgress = new TRunProgress(client);
  // The bar counts the files up to the last line shown, never behind it.
  connect(FBox, &TConsoleBox::Shown, FProgress, &TRunProgress::Refresh);
  FFind = new TConsoleFind(FBox);

  actConsoleFind = MakeAction(this, "actConsoleFind", tr("&Find..."), tr("Find in the console"), -1, [this] { FFind->Open(); });
  actConsoleFindNext = MakeAction(this, "actConsoleFindNext", tr("Find &Next"), "", -1, [this] { FindAgain(false); });
  actConsoleFindPrevious =
      MakeAction(this, "actConsoleFindPrevious", tr("Find Pre&vious"), "", -1, [this] { FindAgain(true); });
  actConsoleNextProblem = MakeAction(this, "actConsoleNextProblem", tr("Next &Error or Warning"), "", -1,
                                     [this] { GoToProblemLine(*FBox, true); });
  actConsolePreviousProblem = MakeAction(this, "actConsolePreviousProblem", tr("&Previous Error or Warning"), "", -1,
                                         [this] { GoToProblemLine(*FBox, false); });
  actConsoleSaveOutput = MakeAction(this, "actConsoleSaveOutput", tr("&Save Output As..."),
                                    tr("Save what the tool printed in its last run"), -1, [this] { SaveOutput(); });
  actConsoleCopyOutput = MakeAction(this, "actConsoleCopyOutput", tr("Copy &Output"),
                                    tr("Copy what the tool printed in its last run"), -1, [this] { CopyOutput(); });
  actConsoleFind->setShortcut(QKeySequence::Find);
  actConsoleFindNext->setShortcut(QKeySequence(Qt::Key_F3));
  actConsoleFindPrevious->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
  actConsoleNextProblem->setShortcut(QKeySequence(Qt::Key_F8));
  actConsolePreviousProblem->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
  actConsoleCopyOutput->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  actConsoleSaveOutput->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));

  FMenu = MakeMenu(client->window(), "mnuConsole", tr("&Console"),
                   {actConsoleFind, actConsoleFindNext, actConsoleFindPrevious, nullptr, actConsoleNextProblem,
                    actConsolePreviousProblem, nullptr, actConsoleCopyOutput, actConsoleSaveOutput});
  connect(FMenu, &QMenu::aboutToShow, this, &TConsolePart::UpdateActions);
  FBox->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FBox, &QWidget::customContextMenuRequested, this, &TConsolePart::ContextMenu);

  // The Results tab shows only while a run's output makes a table.
  FTabs = new QTabBar(client);
  FTabs->setObjectName("tabConsole");
  FTabs->addTab(tr("Console"));
  FTabs->addTab(tr("Results"));
  FTabs->setDocumentMode(true);
  FTabs->setExpanding(false);
  FTabs->hide();
  FResults = new TResultsView(dialogs, client);
  FResults->hide();
  FResults->ColumnsChosen = [this](const QStringList& columns) { RememberColumns(FOptions, FResultsKey, columns); };
  connect(FTabs, &QTabBar::currentChanged, this, [this](int tab) { ShowTab(tab); });
  connect(&FResultsTimer, &QTimer::timeout, this, [this] { FollowResults(false); });
  UpdateActions();
}

void TConsolePart::Place(const QRect& area) {
  // Kept so that the pane can be laid out again when the tab bar comes or goes without a resize.
  FArea = area;
  QRect rest = area;
  // isHidden tells whether the bar itself was hidden; isVisible would also be false while a parent
  // is not shown yet.
  if (!FTabs->isHidden()) {
    const int h = FTabs->sizeHint().height();
    FTabs->setGeometry(area.x(), area.y(), area.width(), h);
    // setTop leaves the bottom edge where it is, so the views shrink by the bar's height: with the
    // area at y 100 and a bar of 24 they start at 124.
    rest.setTop(area.y() + h);
  }
  FBox->setGeometry(rest);
  FResults->setGeometry(rest);
}

void TConsolePart::ShowTab(int tab) {
  const bool table = tab == kResultsTab && !FTabs->isHidden();
  // The console comes back where it was left, or at its end if it was there: a hidden
  // box lays out anew when shown, which would leave it anywhere.
  QScrollBar* bar = FBox->verticalScrollBar();
  if (table && FBox->isVisible()) {
    FConsoleAtEnd = bar->value() >= bar->maximum();
    FConsoleScroll = bar->value();
  }
  const bool comesBack = !table && FBox->isHidden();
  FResults->setVisible(table);
  FBox->setVisible(!table);
  if (comesBack) {
    // Once more after the box has laid out what came while it was hidden.
    const auto place = [bar, end = FConsoleAtEnd, at = FConsoleScroll] { bar->setValue(end ? bar->maximum() : at); };
    place();
    QTimer::singleShot(0, bar, place);
  }
  if (FTabs->currentIndex() != tab) FTabs->setCurrentIndex(tab);
}

void TConsolePart::FollowResults(bool all) {
  if (!FResultsSpool) return;
  QElapsedTimer clock;
  clock.start();
  // Parsing is quick, but a run can print hundreds of megabytes: a tick stops after
  // a few milliseconds and the next goes on.
  constexpr qint64 kBlock = 1 << 20, kBudgetMs = 8;
  const qint64 end = FResultsSpool->End();
  while (FResultsAt < end && (all || clock.elapsed() < kBudgetMs)) {
    const qint64 before = FResultsAt;
    for (const TSpoolPiece& piece : FResultsSpool->Read(FResultsAt, kBlock)) {
      // ExifTool's messages and progress go to standard error; the data is the rest.
      if (piece.Stream != TToolStream::Output) continue;
      if (FFormatKnown) {
        FResults->Feed(piece.Bytes);
        continue;
      }
      FHead += piece.Bytes;
      const QByteArray start = FHead.trimmed();
      // The first line tells; a bracket and the character after it tell at once.
      if (start.isEmpty() || (!FHead.contains('\n') && (!start.startsWith('[') || start.size() < 2))) continue;
      FFormatKnown = true;
      const TOutputFormat format = DetectOutputFormat(FHead);
      if (format == TOutputFormat::Text) {
        FResultsSpool.reset();
        FResultsTimer.stop();
        FResults->Drop();
        FTabs->hide();
        ShowTab(kConsoleTab);
        Place(FArea);
        return;
      }
      FResults->Begin(format == TOutputFormat::Json ? TResultsFormat::Json : TResultsFormat::Csv,
                      ChosenColumns(FOptions, FResultsKey));
      FResults->Feed(FHead);
      FHead.clear();
      const bool wasVisible = !FTabs->isHidden();
      FTabs->show();
      if (!wasVisible) Place(FArea);
      ShowTab(kResultsTab);
    }
    if (FResultsAt == before) break;
  }
}

// Reads what the timer has not reached yet, then closes the table. No spool here means that the
// output already proved to be plain text, or that no run was being followed.
void TConsolePart::RunEnds() {
  FResultsTimer.stop();
  if (!FResultsSpool) return;
  FollowResults(true);
  // FollowResults may have settled the format only just now, so the test has to come after it.
  if (!FFormatKnown) {
    // Output too short to tell, or none: the table of an earlier run stays no longer.
    FResults->Drop();
    FTabs->hide();
    ShowTab(kConsoleTab);
    Place(FArea);
  }
  FResults->Finish();
  FResultsSpool.reset();
}

// The edit control's own menu (Copy, Select All) with the console's commands below.
void TConsolePart::ContextMenu(const QPoint& at) {
  std::unique_ptr<QMenu> menu(FBox->createStandardContextMenu(at));
  menu->setObjectName("pmnuConsole");
  // Qt's Select All comes without an access key; its keys after the tab stay.
  if (auto* all = menu->findChild<QAction*>("select-all")) {
    const qsizetype tab = all->text().indexOf(u'\t');
    all->setText(tr("Select &All") + (tab < 0 ? QString() : all->text().mid(tab)));
  }
  menu->addSeparator();
  menu->addActions({actConsoleFind, actConsoleNextProblem, actConsolePreviousProblem});
  menu->addSeparator();
  menu->addActions({actConsoleCopyOutput, actConsoleSaveOutput});
  UpdateActions();
  FDialogs.PopupMenu(*menu, FBox->viewport()->mapToGlobal(at));
}

std::shared_ptr<TOutputSpool> TConsolePart::LastToolOutput() const { return FBox->LastOutput(); }

void TConsolePart::Clear() {
  FBox->ClearText();
  FPreviewOverOutput = false;
  UpdateActions();
}

void TConsolePart::ShowPreview(const QString& text) {
  FBox->SetText(text);
  // SetText leaves the last run's spool in the box, so a preview covers some output only if there
  // has been a run since the last Clear.
  FPreviewOverOutput = LastToolOutput() != nullptr;
  UpdateActions();
}

void TConsolePart::ToolOutputBegins(const std::shared_ptr<TOutputSpool>& spool, bool progressSwitch) {
  // Remembers which spool came from a run with the progress switch. A later run without it needs
  // no reset, as its spool is another object and the comparison when saving or copying fails.
  if (progressSwitch) FProgressSpool = spool;
  FPreviewOverOutput = false;
  // Only the reading state starts afresh. The table of an earlier run stays on view until this
  // run's format is known or the run ends.
  FResultsSpool = spool;
  FResultsAt = 0;
  FHead.clear();
  FFormatKnown = false;
  FResultsTimer.start(100);
  // The commands are enabled here only if the box already has a spool, since UpdateActions asks
  // the box.
  UpdateActions();
}

void TConsolePart::UpdateActions() {
  const bool haveOutput = LastToolOutput() != nullptr;
  actConsoleSaveOutput->setEnabled(haveOutput);
  actConsoleCopyOutput->setEnabled(haveOutput);
  // A preview shows in the console now, but the run before it is still one command away.
  actConsoleCopyOutput->setText(FPreviewOverOutput ? tr("Copy &Output of the Last Run") : tr("Copy &Output"));
  actConsoleSaveOutput->setText(FPreviewOverOutput ? tr("&Save Output of the Last Run As...") : tr("&Save Output As..."));
}

void TConsolePart::FindAgain(bool backward) {
  // The search text outlives the bar, so Find Next works with the bar closed. The bar opens only
  // when there is nothing to search for.
  if (FFind->Edit()->text().isEmpty())
    FFind->Open();
  else if (backward)
    FFind->FindPrevious();
  else
    FFind->FindNext();
}

namespace {
// Hands the tool's own output to sink in pieces; false when the spool could not be read.
template <class Sink>
bool ReadToolOutput(const TOutputSpool& spool, bool progressSwitch, TOutputFormat format, Sink sink) {
  TSavedOutputFilter filter(progressSwitch, format);
  constexpr qint64 kBlock = 1 << 20;
  // Taken once, so that output still being written cannot keep the loop going.
  const qint64 end = spool.End();
  for (qint64 at = 0; at < end;) {
    const qint64 before = at;
    for (const TSpoolPiece& piece : spool.Read(at, kBlock))
      if (!sink(filter.Feed(piece.Bytes, piece.Stream))) return false;
    // A read that does not advance before the end counts as a failure, so a caller does not take
    // part of the output for the whole.
    if (at == before) return false;
  }
  // The filter's closing bytes pass through the same sink, so a failed write of them is reported
  // too.
  return sink(filter.Finish());
}

// What the output is, from the first bytes of the tool's standard output.
TOutputFormat FormatOf(const TOutputSpool& spool) {
  constexpr qint64 kHead = 64 * 1024;
  QByteArray head;
  // Only standard output counts towards the limit. If a run begins with 200 KB of messages,
  // reading goes on past them until 64 KB of data is gathered or the spool ends.
  for (qint64 at = 0; at < spool.End() && head.size() < kHead;) {
    const qint64 before = at;
    for (const TSpoolPiece& piece : spool.Read(at, kHead))
      if (piece.Stream == TToolStream::Output) head += piece.Bytes;
    if (at == before) break;
  }
  return DetectOutputFormat(head);
}
// Beyond this the clipboard is the wrong place: a file keeps any amount.
constexpr qint64 kClipboardLimit = 64 << 20;
}  // namespace

void TConsolePart::SaveOutput() {
  const std::shared_ptr<TOutputSpool> spool = LastToolOutput();
  if (!spool) return;
  const TOutputFormat format = FormatOf(*spool);
  QString filter, name = tr("ExifTool output", "a file name");
  switch (format) {
    case TOutputFormat::Json:
      filter = tr("JSON files (*.json)") + ";;", name += ".json";
      break;
    case TOutputFormat::Csv:
      filter = tr("CSV files (*.csv)") + ";;", name += ".csv";
      break;
    case TOutputFormat::Text:
      break;
  }
  if (format == TOutputFormat::Text) name += ".txt";
  filter += tr("Text files (*.txt);;All files (*)");
  QString path = name;
  if (!FDialogs.SaveFile(FBox->window(), path, filter)) return;
  // Written whole or not at all: a failed save leaves the file that was there.
  QSaveFile file(path);
  const bool ok = file.open(QIODevice::WriteOnly) &&
                  ReadToolOutput(*spool, spool == FProgressSpool.lock(), format,
                                 [&](const QByteArray& bytes) { return file.write(bytes) == bytes.size(); }) &&
                  file.commit();
  if (!ok)
    FDialogs.MessageBox(FBox->window(), QMessageBox::Critical, FBox->window()->windowTitle(),
                        QCoreApplication::translate("UiText", "Unable to write to %1").arg(QDir::toNativeSeparators(path)),
                        QMessageBox::Ok);
}

void TConsolePart::CopyOutput() {
  const std::shared_ptr<TOutputSpool> spool = LastToolOutput();
  if (!spool) return;
  if (spool->Size() > kClipboardLimit) {
    FDialogs.MessageBox(FBox->window(), QMessageBox::Information, FBox->window()->windowTitle(),
                        tr("The output is too large for the clipboard. Use Save Output As... to keep it."),
                        QMessageBox::Ok);
    return;
  }
  const TOutputFormat format = FormatOf(*spool);
  QByteArray bytes;
  ReadToolOutput(*spool, spool == FProgressSpool.lock(), format, [&](const QByteArray& piece) {
    bytes += piece;
    return true;
  });
  // As the console reads it: the system's code page, without zero characters.
  QApplication::clipboard()->setText(QString::fromLocal8Bit(bytes).remove(QChar(u'\0')));
}

}  // namespace corvane
