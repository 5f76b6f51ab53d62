// Reading a tool's standard output and standard error on a thread of their own, so
// that the tool never waits for the window and the order between the two streams is
// the order in which they came.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <thread>

#include "exec/OutputSpool.h"

namespace corvane {

#ifdef Q_OS_UNIX
class TStreamReader {
 public:
  // Called on the reader's thread, in the order read.
  using TSink = std::function<void(TToolStream stream, QByteArrayView bytes)>;

  TStreamReader() = default;
  ~TStreamReader();
  TStreamReader(const TStreamReader&) = delete;
  TStreamReader& operator=(const TStreamReader&) = delete;

  // Makes the pipes; false with the system's reason.
  bool Open(QString& errorText);
  // The ends that the tool's standard output and error are to be.
  int OutWriter() const { return FOut[1]; }
  int ErrWriter() const { return FErr[1]; }
  // The tool has started with the write ends: only it holds them now.
  void Start(TSink sink);
  // The tool has ended: reads what it left in the pipes, then stops, without
  // waiting for what it started and that may still hold them.
  void Finish();

 private:
  void Loop(const TSink& sink);

  int FOut[2] = {-1, -1}, FErr[2] = {-1, -1}, FWake[2] = {-1, -1};
  std::thread FThread;
};
#endif

}  // namespace corvane
