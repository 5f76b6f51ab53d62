#include "exec/OutputSpool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <climits>
#include <sys/uio.h>
#include <unistd.h>
#endif

namespace corvane {

namespace {

// A piece: its stream's tag, its length (four bytes, least significant first), its bytes.
void PutHeader(char* at, TToolStream stream, qint64 length) {
  at[0] = static_cast<char>(stream);
  for (int i = 0; i < 4; ++i) at[1 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
}

qint64 HeaderLength(const char* at) {
  qint64 length = 0;
  for (int i = 0; i < 4; ++i) length |= static_cast<qint64>(static_cast<uchar>(at[1 + i])) << (8 * i);
  return length;
}

bool ProgramGone(qint64 pid) {
#ifdef Q_OS_UNIX
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
#else
  // Windows keeps a file that a running program holds open from being removed.
  Q_UNUSED(pid);
  return true;
#endif
}

}  // namespace

std::shared_ptr<TOutputSpool> TOutputSpool::Create(QString& errorText) {
  auto spool = std::make_shared<TOutputSpool>();
  // The program's id in the name tells a later start whose file it is.
  spool->FFile.setFileTemplate(
      QString("%1/corvane-output-%2-XXXXXX.txt").arg(QDir::tempPath()).arg(QCoreApplication::applicationPid()));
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
  spool->FIndex.push_back(0);
  return spool;
}

int TOutputSpool::RemoveLeftovers(const QString& folder) {
  static const QRegularExpression name(QStringLiteral("^corvane-output-(\\d+)-[A-Za-z0-9]{6}\\.txt$"));
  const QDir dir(folder.isEmpty() ? QDir::tempPath() : folder);
  int removed = 0;
  for (const QFileInfo& file : dir.entryInfoList({"corvane-output-*.txt"}, QDir::Files | QDir::Hidden)) {
    const auto m = name.match(file.fileName());
    if (!m.hasMatch() || file.isSymLink()) continue;
    const qint64 pid = m.captured(1).toLongLong();
    if (pid == QCoreApplication::applicationPid() || !ProgramGone(pid)) continue;
#ifdef Q_OS_UNIX
    if (file.ownerId() != ::getuid()) continue;
#endif
    if (QFile::remove(file.absoluteFilePath())) ++removed;
  }
  return removed;
}

bool TOutputSpool::Append(QByteArrayView bytes, TToolStream stream) {
  if (bytes.isEmpty()) return true;
  if (Failed()) return false;
  const qsizetype pieces = (bytes.size() + kMaxPiece - 1) / kMaxPiece;
  std::vector<std::array<char, kHeader>> headers(static_cast<size_t>(pieces));
  for (qsizetype i = 0; i < pieces; ++i)
    PutHeader(headers[static_cast<size_t>(i)].data(), stream, std::min<qsizetype>(kMaxPiece, bytes.size() - i * kMaxPiece));
  const qint64 framedSize = bytes.size() + pieces * kHeader;
  const qint64 end = End();
  // A piece that is not whole in the file is never shown: End stays before it.
  QString reason;
#ifdef Q_OS_UNIX
  // Headers and bytes go straight from where they are, in one call where the system
  // takes them all, so that the system's reason is known when it refuses.
  std::vector<iovec> parts;
  parts.reserve(static_cast<size_t>(2 * pieces));
  for (qsizetype i = 0; i < pieces; ++i) {
    parts.push_back({headers[static_cast<size_t>(i)].data(), static_cast<size_t>(kHeader)});
    const qsizetype from = i * kMaxPiece;
    parts.push_back({const_cast<char*>(bytes.data() + from),
                     static_cast<size_t>(std::min<qsizetype>(kMaxPiece, bytes.size() - from))});
  }
  bool ok = true;
  for (size_t first = 0; ok && first < parts.size();) {
    const int count = static_cast<int>(std::min<size_t>(parts.size() - first, IOV_MAX));
    ssize_t n = ::writev(FFile.handle(), parts.data() + first, count);
    if (n > 0) {
      // Past what was written, the first part perhaps written in part.
      while (first < parts.size() && static_cast<size_t>(n) >= parts[first].iov_len) n -= static_cast<ssize_t>(parts[first++].iov_len);
      if (n > 0) {
        parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + n;
        parts[first].iov_len -= static_cast<size_t>(n);
      }
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      ok = false, reason = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC));
    }
  }
#else
  QByteArray framed;
  framed.reserve(framedSize);
  for (qsizetype i = 0; i < pieces; ++i) {
    framed.append(headers[static_cast<size_t>(i)].data(), kHeader);
    framed.append(bytes.sliced(i * kMaxPiece, std::min<qsizetype>(kMaxPiece, bytes.size() - i * kMaxPiece)));
  }
  const bool ok = FFile.write(framed) == framed.size() && FFile.flush();
  if (!ok) reason = FFile.errorString();
#endif
  if (!ok) {
    QMutexLocker lock(&FLock);
    FFailure.At = Size();
    FFailure.Reason = reason;
    FFailed.store(true, std::memory_order_release);
    return false;
  }
  {
    QMutexLocker lock(&FLock);
    if (end + framedSize - FIndex.back() >= kIndexStep) FIndex.push_back(end + framedSize);
  }
  FDataSize.store(Size() + bytes.size(), std::memory_order_release);
  FEnd.store(end + framedSize, std::memory_order_release);
  return true;
}

TOutputSpool::TFailure TOutputSpool::Failure() const {
  QMutexLocker lock(&FLock);
  return FFailure;
}

QList<TSpoolPiece> TOutputSpool::Read(qint64& position, qint64 maxBytes) const {
  QList<TSpoolPiece> pieces;
  Visit(position, maxBytes, [&](TToolStream stream, QByteArrayView bytes) { pieces.append({stream, bytes.toByteArray()}); });
  return pieces;
}

void TOutputSpool::Visit(qint64& position, qint64 maxBytes,
                         const std::function<void(TToolStream, QByteArrayView)>& visit) const {
  const qint64 end = End();
  if (position >= end || !FReader.seek(position)) return;
  // One read for the block; a piece that reaches beyond it waits for the next call,
  // unless it is the first.
  const QByteArray block = FReader.read(std::min(end - position, std::max<qint64>(maxBytes, 0) + kHeader));
  qint64 at = 0, taken = 0;
  bool any = false;
  while (at + kHeader <= block.size()) {
    const qint64 length = HeaderLength(block.constData() + at);
    const auto stream = static_cast<TToolStream>(block[at]);
    if (at + kHeader + length > block.size()) {
      if (any) break;
      // The first piece is larger than asked: read it whole.
      if (!FReader.seek(position + kHeader)) break;
      const QByteArray whole = FReader.read(length);
      visit(stream, whole);
      at = kHeader + whole.size();
      break;
    }
    if (any && taken + length > maxBytes) break;
    visit(stream, QByteArrayView(block).sliced(at + kHeader, length));
    any = true;
    taken += length;
    at += kHeader + length;
  }
  position += at;
}

qint64 TOutputSpool::BoundaryBefore(qint64 position) const {
  QMutexLocker lock(&FLock);
  auto it = std::upper_bound(FIndex.begin(), FIndex.end(), position);
  return it == FIndex.begin() ? 0 : *(it - 1);
}

QByteArray TOutputSpool::ReadAll(const TToolStream* only) const {
  QByteArray all;
  for (qint64 at = 0; at < End();) {
    const qint64 before = at;
    for (const TSpoolPiece& piece : Read(at, 1 << 20))
      if (!only || piece.Stream == *only) all += piece.Bytes;
    if (at == before) break;
  }
  return all;
}

TSpoolTail::TSpoolTail(std::shared_ptr<TOutputSpool> spool) : FSpool(std::move(spool)) {}

TSpoolTail::TChunk TSpoolTail::ReadMore(qint64 maxBytes, qint64 keepBytes) {
  TChunk chunk;
  const qint64 end = FSpool->End();
  bool skipped = false;
  if (end - FPosition > maxBytes + keepBytes) {
    const qint64 resume = std::max(FPosition, FSpool->BoundaryBefore(end - keepBytes));
    if (resume > FPosition) {
      chunk.Skipped = resume - FPosition;
      FPosition = resume;
      FOutDecoder.resetState();
      FErrDecoder.resetState();
      skipped = true;
    }
  }
  const QList<TSpoolPiece> pieces = FSpool->Read(FPosition, maxBytes);
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    QByteArrayView bytes = pieces[i].Bytes;
    if (skipped && i == 0) {
      // Resume at the next line start; within one very long line, at the next
      // character start (a UTF-8 continuation byte never starts one).
      qsizetype drop = bytes.indexOf('\n');
      if (drop >= 0) {
        ++drop;
      } else {
        drop = 0;
        while (drop < bytes.size() && drop < 3 && (static_cast<uchar>(bytes[drop]) & 0xC0) == 0x80) ++drop;
      }
      chunk.Skipped += drop;
      bytes = bytes.sliced(drop);
      FAtLineStart = true;
    }
    if (bytes.isEmpty()) continue;
    QStringDecoder& decoder = pieces[i].Stream == TToolStream::Errors ? FErrDecoder : FOutDecoder;
    QString text = decoder.decode(bytes);
    if (text.isEmpty()) continue;
    if (pieces[i].Stream != FLastStream && !FAtLineStart) chunk.Text += u'\n';
    FLastStream = pieces[i].Stream;
    FAtLineStart = text.endsWith(u'\n');
    chunk.Text += text;
  }
  chunk.Text.remove(QChar(u'\0'));
  return chunk;
}

}  // namespace corvane
