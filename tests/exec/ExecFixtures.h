#pragma once

#include <QString>
#include <QStringList>

#include "exec/CapturedRun.h"

namespace corvane::test {

inline QString FakeTool() { return QStringLiteral(CORVANE_BIN_DIR "/fake_tool"); }

// Collects what a run writes.
class TTextConsole : public IConsole {
 public:
  void AppendText(const QString& text) override {
    Text += text;
    ++Writes;
    if (OnAppend) OnAppend(text);
  }
  QString Text;
  int Writes = 0;
  std::function<void(const QString&)> OnAppend;
};

}  // namespace corvane::test
