// The layout pass: every control's bounds from the client size, the splitter's
// place, the text height and the tool bars' button height.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <algorithm>

#include "controls/mSizeGrip.h"
#include "controls/mSplitter.h"
#include "ui/console/ConsoleBox.h"
#include "ui/console/ConsolePart.h"
#include "ui/console/RunProgress.h"
#include "ui/lists/CatalogueList.h"
#include "ui/lists/PresetsList.h"
#include "ui/lists/SelectionList.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/widgets/ToolRow.h"
#include "ui/window/FormMain.h"

namespace corvane {

void TfrmMain::ArrangeControls() {
  // Until the window is shown the client area has no size of its own yet; laying
  // out against it would clamp the splitter to nothing.
  if (!FClient || !SizeGrip || !FClient->isVisible()) return;
  // While minimised the client keeps its restored size, so this lays out as restored.
  const int CW = FClient->width(), CH = FClient->height();
  const int TH = fontMetrics().height();
  const int buttonHeight = 22;  // the tool buttons' height
  QWidget *tbSets = FSets->ToolRow(), *tbUserSets = FSelection->ToolRow(), *tbPresets = FPresets->ToolRow();
  QListView *lbSets = FSets->View(), *lbUserSets = FSelection->View(), *lbPresets = FPresets->View();
  TRunProgress *progress = FConsole->Progress();

  int t = splitterV->y();
  if (t > CH - splitterV->Max()) t = CH - splitterV->Max();
  splitterV->setGeometry(0, t, CW, splitterV->height());
  SizeGrip->setGeometry(CW - 17, CH - 17, 17, 17);
  lblStatusBar->setGeometry(8, CH - TH - 4, lblStatusBar->width(), 24);
  // A run's progress sits at the right end of the status line.
  const int progressWidth = std::min(420, CW - 8 - 17 - 8);
  progress->setGeometry(CW - 17 - 4 - progressWidth, CH - TH - 5, progressWidth, TH + 4);
  const int below = splitterV->y() + splitterV->height();
  FConsole->Place(QRect(8, below, CW - 16, lblStatusBar->y() - 3 - below));
  const int col = (CW - 48) / 3;
  lblSetsCaption->setGeometry(8, 8, col, 25);
  tbSets->setGeometry(8, lblSetsCaption->y() + TH + 3, lblSetsCaption->width(), buttonHeight + 3);
  lbSets->setGeometry(8, tbSets->y() + tbSets->height(), tbSets->width(),
                      splitterV->y() - tbSets->y() - buttonHeight - 3);
  grpUserSets->setGeometry(lbSets->x() + lbSets->width() + 7, lblSetsCaption->y(), col + 18,
                           lbSets->y() + lbSets->height() + 10);
  tbUserSets->setGeometry(tbSets->x() + tbSets->width() + 16, tbSets->y(), tbSets->width(), tbSets->height());
  lbUserSets->setGeometry(tbUserSets->x(), lbSets->y(), lbSets->width(), lbSets->height());
  tbPresets->setGeometry(tbUserSets->x() + tbUserSets->width() + 16, tbUserSets->y(),
                         CW - lbUserSets->x() - lbUserSets->width() - 24, tbUserSets->height());
  lblPresetsCaption->setGeometry(tbPresets->x(), lblSetsCaption->y(), tbPresets->width(), 25);
  lbPresets->setGeometry(tbPresets->x(), lbSets->y(), tbPresets->width(), lbSets->height());
  // The catalogue's filter box takes the foot of its column.
  const int filterHeight = FSets->txtSetsFilter->sizeHint().height();
  lbSets->setGeometry(lbSets->x(), lbSets->y(), lbSets->width(), std::max(0, lbSets->height() - filterHeight - 3));
  FSets->txtSetsFilter->setGeometry(lbSets->x(), lbSets->y() + lbSets->height() + 3, lbSets->width(), filterHeight);
}

}  // namespace corvane
