// Where a run's output goes as it arrives: a private file that keeps every byte of
// both streams in the order read, and a reader that follows it for the console
// without ever holding the writer up.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace corvane {

// Which of the tool's streams bytes came from.
enum class TToolStream : char { Output = 'o', Errors = 'e' };

struct TSpoolPiece {
  TToolStream Stream = TToolStream::Output;
  QByteArray Bytes;
};

// Everything one run's tool wrote, and nothing else (no header or closing lines of
// Corvane's own), as pieces tagged with their stream, so that standard output can
// be kept apart from standard error while the order between them stays. One writer
// (which may be another thread) appends; readers on the window's thread see whole
// pieces only. The file lives in the temporary folder, readable by its owner only,
// and is removed with this object.
class TOutputSpool {
 public:
  TOutputSpool() = default;
  TOutputSpool(const TOutputSpool&) = delete;
  TOutputSpool& operator=(const TOutputSpool&) = delete;

  // A new, empty spool; false with the reason when no file could be made.
  static std::shared_ptr<TOutputSpool> Create(QString& errorText);
  // Removes the spools that a Corvane which did not end normally left behind: only
  // this user's files with the spool's name whose program is no longer running.
  // Returns how many went.
  static int RemoveLeftovers(const QString& folder = QString());

  QString FileName() const { return FFile.fileName(); }
  // Adds bytes of one stream. False when they could not all be kept (a full disk);
  // from then on nothing more is kept, and Failure says from where and why.
  bool Append(QByteArrayView bytes, TToolStream stream = TToolStream::Output);
  // The tool's bytes kept, both streams.
  qint64 Size() const { return FDataSize.load(std::memory_order_acquire); }
  // Where the whole pieces end in the file; positions below are file positions.
  qint64 End() const { return FEnd.load(std::memory_order_acquire); }

  struct TFailure {
    qint64 At = -1;  // the tool's bytes kept before the cut; -1: none
    QString Reason;
  };
  TFailure Failure() const;
  bool Failed() const { return FFailed.load(std::memory_order_acquire); }

  // Reads whole pieces from position (a piece boundary) on, while their bytes stay
  // within maxBytes (always at least one piece), and moves position past them.
  QList<TSpoolPiece> Read(qint64& position, qint64 maxBytes) const;
  // The same pieces handed to visit in place, without a copy of each.
  void Visit(qint64& position, qint64 maxBytes, const std::function<void(TToolStream, QByteArrayView)>& visit) const;
  // A piece boundary at most a few hundred kilobytes before position.
  qint64 BoundaryBefore(qint64 position) const;
  // Every byte of one stream, or of both in order (small spools: tests, the clipboard).
  QByteArray ReadAll(const TToolStream* only = nullptr) const;

  // The largest piece; larger appends are cut into pieces of this size.
  static constexpr qint64 kMaxPiece = 64 * 1024;

 private:
  static constexpr qint64 kHeader = 5;
  static constexpr qint64 kIndexStep = 256 * 1024;
  QTemporaryFile FFile;
  mutable QFile FReader;
  std::atomic<qint64> FEnd{0};
  std::atomic<qint64> FDataSize{0};
  std::atomic<bool> FFailed{false};
  mutable QMutex FLock;
  TFailure FFailure;
  std::vector<qint64> FIndex;  // piece boundaries, about kIndexStep apart
};

// Follows a spool as it grows and turns its bytes into text for display, both
// streams in order; text of one stream that follows the other's unfinished line
// starts on a line of its own. Reads about what it is asked for per call; when the
// writer is further ahead than the reader means to catch up, the older part is
// passed over and the text resumes at a line start, so that what is shown is
// always the newest output.
class TSpoolTail {
 public:
  explicit TSpoolTail(std::shared_ptr<TOutputSpool> spool);

  struct TChunk {
    QString Text;
    // Spool bytes passed over just before Text.
    qint64 Skipped = 0;
  };
  // Reads what the spool gained, about maxBytes of it. When more than
  // maxBytes + keepBytes wait, all but about the last keepBytes are passed over first.
  TChunk ReadMore(qint64 maxBytes, qint64 keepBytes);
  bool AtEnd() const { return FPosition >= FSpool->End(); }
  qint64 Position() const { return FPosition; }
  const std::shared_ptr<TOutputSpool>& Spool() const { return FSpool; }

 private:
  std::shared_ptr<TOutputSpool> FSpool;
  qint64 FPosition = 0;
  // One decoder per stream for the whole run, so that a character split between
  // two reads is joined; started afresh only after a skip.
  QStringDecoder FOutDecoder{QStringDecoder::System};
  QStringDecoder FErrDecoder{QStringDecoder::System};
  TToolStream FLastStream = TToolStream::Output;
  bool FAtLineStart = true;
};

}  // namespace corvane
