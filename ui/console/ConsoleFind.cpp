/*
 * Searches the console and steps between its problem lines by moving the caret and selection,
 * which are the only record of where a search stands. Buttons, Enter and outside callers all end
 * in Find, which starts from the console's current selection and leaves the match selected for the
 * next call. The bar is a child of the console and watches it through an event filter, so that it
 * is placed again when the console's size changes. GoToProblemLine needs no bar and works on the
 * console passed to it.
 */
#include "ui/console/ConsoleFind.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>

#include "exec/ProgressParser.h"
#include "ui/console/ConsoleBox.h"
#include "ui/console/ConsoleHighlighter.h"

namespace corvane {

TConsoleFind::TConsoleFind(TConsoleBox* console) : QFrame(console), FConsole(console) {
  setObjectName("ConsoleFind");
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(4);
  FEdit = new QLineEdit(this);
  FEdit->setObjectName("txtFind");
  FEdit->setPlaceholderText(tr("Find"));
  FEdit->setClearButtonEnabled(true);
  FEdit->setMinimumWidth(160);
  auto button = [this](const char* name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    return b;
  };
  FPrevious = button("butFindPrevious", QString::fromUtf8("\u25B2"), tr("Find Previous (Shift+F3)"));
  FNext = button("butFindNext", QString::fromUtf8("\u25BC"), tr("Find Next (F3)"));
  FMatchCase = new QCheckBox(tr("Match case"), this);
  FMatchCase->setObjectName("chkMatchCase");
  FStatus = new QLabel(this);
  FStatus->setObjectName("lblFindStatus");
  // Room for the answer from the start, so that it moves nothing when it comes.
  FStatus->setMinimumWidth(FStatus->fontMetrics().horizontalAdvance(tr("Not found")));
  FClose = button("butFindClose", QString::fromUtf8("\u2715"), tr("Close (Escape)"));
  layout->addWidget(FEdit);
  layout->addWidget(FPrevious);
  layout->addWidget(FNext);
  layout->addWidget(FMatchCase);
  layout->addWidget(FStatus);
  layout->addWidget(FClose);
  connect(FNext, &QToolButton::clicked, this, &TConsoleFind::FindNext);
  connect(FPrevious, &QToolButton::clicked, this, &TConsoleFind::FindPrevious);
  connect(FClose, &QToolButton::clicked, this, &TConsoleFind::Close);
  // textEdited comes only from the user's typing, not from setText, so Open clears the status
  // itself.
  connect(FEdit, &QLineEdit::textEdited, this, [this] { FStatus->clear(); });
  FEdit->installEventFilter(this);
  // The console's events are watched for its resizes, the edit's for Escape and Enter.
  console->installEventFilter(this);
  hide();
}

void TConsoleFind::Open() {
  const QString selected = FConsole->textCursor().selectedText();
  // selectedText gives line breaks as paragraph separators. A selection across lines is left out
  // because the document's search matches within one block only; the previous search text then
  // stays.
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) FEdit->setText(selected);
  FStatus->clear();
  // Resizes are ignored while the bar is hidden, so its place is worked out afresh at each
  // opening.
  Place();
  show();
  raise();
  FEdit->setFocus();
  FEdit->selectAll();
}

void TConsoleFind::Close() {
  hide();
  // Gives back the strip that Place reserved; otherwise an empty band would stay above the text.
  FConsole->SetTopMargin(0);
  FConsole->setFocus();
}

QString TConsoleFind::Status() const { return FStatus->text(); }

bool TConsoleFind::FindNext() { return Find(false); }
bool TConsoleFind::FindPrevious() { return Find(true); }

bool TConsoleFind::Find(bool backward) {
  const QString text = FEdit->text();
  if (text.isEmpty()) return false;
  QTextDocument::FindFlags flags;
  if (backward) flags |= QTextDocument::FindBackward;
  if (FMatchCase->isChecked()) flags |= QTextDocument::FindCaseSensitively;
  QTextDocument* doc = FConsole->document();
  // With a selection, the search starts past its end, or before its start when going backward, so
  // repeating it moves on from the last match.
  QTextCursor found = doc->find(text, FConsole->textCursor(), flags);
  if (found.isNull()) {
    // The second search covers the whole document from the other end, so a sole match that is
    // already selected is found again.
    QTextCursor from(doc);
    if (backward) from.movePosition(QTextCursor::End);
    found = doc->find(text, from, flags);
  }
  if (found.isNull()) {
    FStatus->setText(tr("Not found"));
    return false;
  }
  FStatus->clear();
  FConsole->setTextCursor(found);
  FConsole->ensureCursorVisible();
  return true;
}

void TConsoleFind::Place() {
  adjustSize();
  const int scroll = FConsole->verticalScrollBar()->isVisible() ? FConsole->verticalScrollBar()->width() : 0;
  // In a console 600 wide with a 16 wide scroll bar, a bar wanting 400 gets it and starts at 182.
  // At a console width of 300 it is cut to 280 and starts at 2.
  const int width = std::min(sizeHint().width(), FConsole->width() - scroll - 4);
  setGeometry(FConsole->width() - scroll - width - 2, 2, width, sizeHint().height());
  FConsole->SetTopMargin(sizeHint().height() + 2);
}

bool TConsoleFind::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FConsole && event->type() == QEvent::Resize && isVisible()) Place();
  if (watched == FEdit) {
    // Escape closes the bar here, ahead of any window-wide use of the key.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      // Accepting the override makes Qt deliver Escape as an ordinary key press, handled below,
      // instead of triggering the window's shortcut that stops a run.
      event->accept();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape) {
        Close();
        return true;
      }
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        Find(key->modifiers() & Qt::ShiftModifier);
        return true;
      }
    }
  }
  return QFrame::eventFilter(watched, event);
}

bool GoToProblemLine(QPlainTextEdit& console, bool forward) {
  auto isProblem = [](const QTextBlock& b) {
    if (ClassifyLine(QStringView(b.text())) == TLineKind::Plain) return false;
    auto it = b.begin();
    // The format of the line's first fragment decides, so Corvane's own lines are passed over even
    // when their wording classifies as a problem.
    return it.atEnd() || !IsOwnText(it.fragment().charFormat());
  };
  QTextDocument* doc = console.document();
  const QTextBlock start = doc->findBlock(console.textCursor().selectionStart());
  // From the caret's line when nothing is selected yet, else from the one after it.
  const bool onStart = !console.textCursor().hasSelection() && isProblem(start) && forward;
  QTextBlock b = onStart ? start : (forward ? start.next() : start.previous());
  for (int pass = 0; pass < 2; ++pass) {
    for (; b.isValid(); b = forward ? b.next() : b.previous()) {
      if (!isProblem(b)) continue;
      QTextCursor c(b);
      // Selecting the line also marks it as visited: the next call sees a selection and starts
      // beyond it.
      c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      console.setTextCursor(c);
      console.ensureCursorVisible();
      return true;
    }
    b = forward ? doc->firstBlock() : doc->lastBlock();
  }
  return false;
}

}  // namespace corvane
