#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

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

// Collects what a run writes, all of it: Corvane's own text as it comes, and the
// innermost run's spool read on a short timer, as the console box does.
class TTextConsole : public IConsole {
 public:
  TTextConsole() {
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      if (!FTails.empty()) ReadAll(*FTails.back());
    });
  }
  void AppendText(const QString& text) override { Take(text); }
  void BeginToolOutput(std::shared_ptr<TOutputSpool> spool) override {
    Spool = spool;
    FTails.push_back(std::make_unique<TSpoolTail>(std::move(spool)));
    FTimer.start();
  }
  void EndToolOutput(const TOutputSpool& spool) override {
    if (FTails.empty() || FTails.back()->Spool().get() != &spool) return;
    ReadAll(*FTails.back());
    FTails.pop_back();
    if (FTails.empty()) FTimer.stop();
  }

  QString Text;
  // Pieces of text taken: own text, and each read that found tool output.
  int Writes = 0;
  std::function<void(const QString&)> OnAppend;
  std::shared_ptr<TOutputSpool> Spool;

 private:
  void Take(const QString& text) {
    if (text.isEmpty()) return;
    Text += text;
    ++Writes;
    if (OnAppend) OnAppend(text);
  }
  void ReadAll(TSpoolTail& tail) {
    while (!tail.AtEnd()) Take(tail.ReadMore(std::numeric_limits<int>::max(), 0).Text);
  }
  std::vector<std::unique_ptr<TSpoolTail>> FTails;
  QTimer FTimer;
};

// Does the action once the condition holds, looking every 10 ms while the event
// loop runs (a captured run's, say). Stops looking when the result goes.
inline std::unique_ptr<QTimer> When(std::function<bool()> condition, std::function<void()> action) {
  auto poll = std::make_unique<QTimer>();
  QTimer* raw = poll.get();
  QObject::connect(raw, &QTimer::timeout, [raw, condition, action] {
    if (!condition()) return;
    raw->stop();
    action();
  });
  raw->start(10);
  return poll;
}

}  // namespace corvane::test
