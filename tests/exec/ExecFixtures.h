#pragma once

#include <QImage>
#include <QString>
#include <QTest>
#include <functional>
#include <QStringList>

#include "exec/CapturedRun.h"

namespace corvane::test {

// Qt's QTRY_ macros report to Qt Test, not to GoogleTest: wait with this instead.
template <class Predicate>
bool WaitUntil(Predicate predicate, int timeoutMs = 10000) {
  return QTest::qWaitFor(predicate, timeoutMs);
}

// Writes a small one-colour JPEG for the real tool to read; false when it could not.
inline bool MakeTestJpeg(const QString& path, int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  return picture.save(path, "JPEG");
}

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
