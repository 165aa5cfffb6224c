// SPDX-License-Identifier: MIT
#pragma once
// One input transliterated by several threads: cut just after line feeds
// into pieces that the workers walk at once, the outputs written in the
// order of the input, byte for byte the output of one walk (no key holds
// a line feed: see StreamTranslator.h). At most Threads() + 2 pieces are in
// memory at a time. A line longer than a piece is walked by the caller's
// thread, streamed as without threads, and so is a piece that failed or
// whose output would be too large: its error is the one a single thread
// reports. A regular file is read by the workers themselves, each its own
// piece (RunAt).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliOptions.h"

namespace orvalin {
class TTranslitMethod;
}

namespace orvalin::cli {

class TByteSink;
class TInputFile;
class TPieceWorkers;
struct TPiece;

class TPieceStream {
public:
  // Reads up to Size bytes into Buffer; fewer only at the end of the input.
  using TReader = std::function<size_t(char* Buffer, size_t Size)>;

  // Method: the caller's own, for what it walks itself. Encoding: Utf8 or
  // Windows1251.
  TPieceStream(TPieceWorkers& Workers, const TTranslitMethod& Method, TEncoding Encoding,
               TByteSink& Sink, size_t PieceSize);
  ~TPieceStream();
  TPieceStream(const TPieceStream&) = delete;
  TPieceStream& operator=(const TPieceStream&) = delete;

  // Called once, before the output of the first piece with invalid UTF-8.
  std::function<void()> OnInvalidUtf8;
  // The bytes of the input whose output is written so far.
  std::function<void(uint64_t)> OnWritten;

  // The whole input, to its end.
  void Run(const TReader& Read);
  // A regular file from its descriptor's offset to its end, which the
  // offset is left at. This thread only finds where the pieces end; the
  // workers read them.
  void RunAt(TInputFile& File);

private:
  // Fills Piece after the carry, up to its last line feed unless the input
  // ends; false when nothing was left.
  bool ReadPiece(const TReader& Read, TPiece& Piece);
  // The bytes from At to just after the last line feed within a piece,
  // or to the end of File (AtEnd then); npos when a whole piece holds no
  // line feed.
  size_t CutAt(const TInputFile& File, uint64_t At);
  // Streams the line longer than a piece that starts at At; returns
  // where the next piece starts.
  uint64_t StreamLongLineAt(const TInputFile& File, uint64_t At);
  void Submit(TPiece& Piece);
  void WriteOldest();
  // Streams a line longer than a piece, starting with First, up to just
  // after its line feed; the rest of what is read goes to the carry.
  void StreamLongLine(const TReader& Read, const std::string& First);
  // A piece a worker left, walked here as without threads.
  void Redo(const std::string& Input);
  void Written(std::string_view Input);
  void WarnInvalid();

  TPieceWorkers& Workers;
  const TTranslitMethod& Method;
  TEncoding Encoding;
  TByteSink& Sink;
  size_t PieceSize;
  std::vector<std::unique_ptr<TPiece>> Free;
  std::vector<std::unique_ptr<TPiece>> InFlight; // in the order of the input
  std::string Carry;                             // read after the last piece's line feed
  std::string Probe;                             // RunAt: the end of a piece, to find its cut
  bool AtEnd = false;
  bool Warned = false;
  // Only a UTF-8 method's output turned into Windows-1251 names lines.
  bool CountLines;
  size_t Line = 1; // of the next byte not yet written
  uint64_t Done = 0;
};

} // namespace orvalin::cli
