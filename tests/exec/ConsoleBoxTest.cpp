#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

#include "tests/exec/ExecFixtures.h"
#include "ui/ConsoleBox.h"

using namespace corvane;
using namespace corvane::test;

namespace {

TEST(ConsoleBox, AppendsAtTheEndAndKeepsTheUsersSelection) {
  TConsoleBox box;
  box.SetText("first line\nsecond line");
  QTextCursor selection = box.textCursor();
  selection.setPosition(0);
  selection.setPosition(5, QTextCursor::KeepAnchor);  // the user selects "first"
  box.setTextCursor(selection);
  box.AppendText("\ntool output");
  box.FlushAll();
  EXPECT_EQ(box.toPlainText(), "first line\nsecond line\ntool output");
  EXPECT_EQ(box.textCursor().selectedText(), "first");
}

TEST(ConsoleBox, BatchesOnATimerAndDeliversEverything) {
  TConsoleBox box;
  box.ClearText();
  for (int i = 0; i < 1000; ++i) box.AppendText(QString("line %1\n").arg(i));
  EXPECT_EQ(box.toPlainText(), "");  // nothing inserted per call
  EXPECT_EQ(box.FullText().count(u'\n'), 1000);
  EXPECT_TRUE(WaitUntil([&] { return box.toPlainText().count(u'\n') == 1000; }));
  box.AppendText("queued");
  box.SetText("replaced");  // drops what was queued
  QTest::qWait(3 * TConsoleBox::kFlushIntervalMs);
  EXPECT_EQ(box.toPlainText(), "replaced");
}

TEST(ConsoleBox, FollowsTheEndOnlyWhenTheViewWasThere) {
  TConsoleBox box;
  box.resize(300, 100);
  box.show();
  QString many;
  for (int i = 0; i < 200; ++i) many += QString("line %1\n").arg(i);
  box.SetText(many);
  QScrollBar* bar = box.verticalScrollBar();
  bar->setValue(bar->maximum());
  box.AppendText(many);
  box.FlushAll();
  EXPECT_EQ(bar->value(), bar->maximum());
  bar->setValue(10);
  box.AppendText(many);
  box.FlushAll();
  EXPECT_EQ(bar->value(), 10);
}

}  // namespace
