#include "exec/OutputSpool.h"

#include <QDir>

namespace corvane {

std::shared_ptr<TOutputSpool> TOutputSpool::Create(QString& errorText) {
  auto spool = std::make_shared<TOutputSpool>();
  spool->FFile.setFileTemplate(QDir::tempPath() + "/corvane-output-XXXXXX.txt");
  // QTemporaryFile makes the file readable and writable by its owner only.
  if (!spool->FFile.open()) {
    errorText = spool->FFile.errorString();
    return nullptr;
  }
  spool->FReader.setFileName(spool->FFile.fileName());
  if (!spool->FReader.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    errorText = spool->FReader.errorString();
    return nullptr;
  }
  return spool;
}

bool TOutputSpool::Append(QByteArrayView bytes) {
  if (bytes.isEmpty()) return true;
  // A tool may have written into the file meanwhile: always add at its end.
  if (!FFile.seek(FFile.size())) return false;
  const bool ok = FFile.write(bytes.data(), bytes.size()) == bytes.size();
  return FFile.flush() && ok;
}

qint64 TOutputSpool::Size() const { return FReader.size(); }

QByteArray TOutputSpool::Read(qint64 offset, qint64 maxBytes) const {
  if (maxBytes <= 0 || !FReader.seek(offset)) return {};
  return FReader.read(maxBytes);
}

bool TOutputSpool::CopyTo(QIODevice& out, qint64 from, qint64 to) const {
  if (to < 0) to = Size();
  constexpr qint64 kBlock = 1 << 20;
  for (qint64 pos = from; pos < to;) {
    const QByteArray block = Read(pos, std::min(kBlock, to - pos));
    if (block.isEmpty()) return false;
    if (out.write(block) != block.size()) return false;
    pos += block.size();
  }
  return true;
}

TSpoolTail::TSpoolTail(std::shared_ptr<TOutputSpool> spool) : FSpool(std::move(spool)) {}

TSpoolTail::TChunk TSpoolTail::ReadMore(qint64 maxBytes, qint64 keepBytes) {
  TChunk chunk;
  const qint64 size = FSpool->Size();
  if (size - FPosition > maxBytes + keepBytes) {
    chunk.Skipped = size - keepBytes - FPosition;
    FPosition = size - keepBytes;
    FDecoder.resetState();
    QByteArray head = FSpool->Read(FPosition, std::min(keepBytes, maxBytes));
    // Resume at the next line start; within one very long line, at the next
    // character start (a UTF-8 continuation byte never starts one).
    qsizetype drop = head.indexOf('\n');
    if (drop >= 0) {
      ++drop;
    } else {
      drop = 0;
      while (drop < head.size() && drop < 3 && (static_cast<uchar>(head[drop]) & 0xC0) == 0x80) ++drop;
    }
    chunk.Skipped += drop;
    FPosition += drop;
  }
  const QByteArray bytes = FSpool->Read(FPosition, maxBytes);
  FPosition += bytes.size();
  chunk.Text = FDecoder.decode(bytes);
  chunk.Text.remove(QChar(u'\0'));
  return chunk;
}

}  // namespace corvane
