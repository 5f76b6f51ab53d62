// Where a run's output goes as it arrives: a private file that keeps every byte,
// and a reader that follows it for the console without ever holding the writer up.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <memory>

namespace corvane {

// Everything one run's tool wrote, and nothing else (no header or closing lines of
// Corvane's own). A captured tool writes into the file itself; a producer that reads
// a tool's output on its own feeds it with Append. The file lives in the temporary
// folder, readable by its owner only, and is removed with this object.
class TOutputSpool {
 public:
  TOutputSpool() = default;
  TOutputSpool(const TOutputSpool&) = delete;
  TOutputSpool& operator=(const TOutputSpool&) = delete;

  // A new, empty spool; false with the reason when no file could be made.
  static std::shared_ptr<TOutputSpool> Create(QString& errorText);

  QString FileName() const { return FFile.fileName(); }
  // False when the bytes could not all be written (a full disk).
  bool Append(QByteArrayView bytes);
  // Bytes held now, including what a tool is still writing.
  qint64 Size() const;
  // Up to maxBytes from offset; fewer at the end.
  QByteArray Read(qint64 offset, qint64 maxBytes) const;
  // Copies bytes [from, to) (to = -1: the end) to out; false on a read or write error.
  bool CopyTo(QIODevice& out, qint64 from = 0, qint64 to = -1) const;

 private:
  QTemporaryFile FFile;
  mutable QFile FReader;
};

// Follows a spool as it grows and turns its bytes into text for display. Reads at
// most what it is asked for per call; when the writer is further ahead than the
// reader means to catch up, the older part is passed over and the text resumes at
// a line start, so that what is shown is always the newest output.
class TSpoolTail {
 public:
  explicit TSpoolTail(std::shared_ptr<TOutputSpool> spool);

  struct TChunk {
    QString Text;
    // Spool bytes passed over just before Text.
    qint64 Skipped = 0;
  };
  // Reads what the spool gained, at most maxBytes of it. When more than
  // maxBytes + keepBytes wait, all but the last keepBytes are passed over first.
  TChunk ReadMore(qint64 maxBytes, qint64 keepBytes);
  bool AtEnd() const { return FPosition >= FSpool->Size(); }
  qint64 Position() const { return FPosition; }
  const std::shared_ptr<TOutputSpool>& Spool() const { return FSpool; }

 private:
  std::shared_ptr<TOutputSpool> FSpool;
  qint64 FPosition = 0;
  // One decoder for the whole stream, so that a character split between two reads
  // is joined; started afresh only after a skip.
  QStringDecoder FDecoder{QStringDecoder::System};
};

}  // namespace corvane
