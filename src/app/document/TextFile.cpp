#include "app/document/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <system_error>

#include "core/files/AtomicFile.h"

namespace orvalin {

namespace {

// Reads at most MaxDocumentBytes + 1 bytes, so that neither a huge file nor
// an endless device is read whole.
QByteArray ReadWhole(QFile& File) {
  constexpr qint64 Chunk = qint64(16) * 1024 * 1024;
  QByteArray Bytes;
  if (!File.isSequential()) Bytes.reserve(File.size());
  for (;;) {
    const qint64 Have = Bytes.size();
    const qint64 Want = std::min(Chunk, MaxDocumentBytes + 1 - Have);
    if (Want <= 0) break;
    Bytes.resize(Have + Want);
    const qint64 Got = File.read(Bytes.data() + Have, Want);
    if (Got < 0) throw EFileError(QString::fromLatin1(StreamReadError));
    Bytes.resize(Have + Got);
    if (Got == 0) break; // end of file: reads block until data or end
  }
  return Bytes;
}

} // namespace

TDecodedText LoadTextFile(const QString& FileName) {
  QFile File(FileName);
  if (QFileInfo(FileName).isDir() || !File.open(QIODevice::ReadOnly))
    throw EFileError(CannotOpenFileMessage(QFileInfo(FileName).absoluteFilePath()));
  if (!File.isSequential() && File.size() > MaxDocumentBytes)
    throw EFileError(QString::fromLatin1(TextExceedsCapacity));
  const QByteArray Bytes = ReadWhole(File);
  if (Bytes.size() > MaxDocumentBytes) throw EFileError(QString::fromLatin1(TextExceedsCapacity));
  return DecodeDocument(Bytes);
}

void SaveTextFile(const QString& FileName, const QByteArray& Bytes) {
  const QString FullName = QFileInfo(FileName).absoluteFilePath();
  std::optional<TAtomicFile> File;
  try {
    File.emplace(QFile::encodeName(FullName).toStdString());
  } catch (const std::system_error&) {
    throw EFileError(CannotCreateFileMessage(FullName));
  }
  try {
    File->Write(std::string_view(Bytes.constData(), static_cast<size_t>(Bytes.size())));
    File->Commit();
  } catch (const std::system_error&) {
    throw EFileError(QString::fromLatin1(StreamWriteError));
  }
}

} // namespace orvalin
