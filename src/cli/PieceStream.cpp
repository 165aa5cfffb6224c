// SPDX-License-Identifier: MIT
#include "cli/PieceStream.h"

#include <algorithm>

#include "cli/ByteSink.h"
#include "cli/InputFile.h"
#include "cli/PieceWorkers.h"
#include "cli/StreamTranslator.h"
#include "core/engine/Utranslit.h"

namespace orvalin::cli {

TPieceStream::TPieceStream(TPieceWorkers& AWorkers, const TTranslitMethod& AMethod,
                           TEncoding AEncoding, TByteSink& ASink, size_t APieceSize)
    : Workers(AWorkers), Method(AMethod), Encoding(AEncoding), Sink(ASink),
      PieceSize(std::max<size_t>(APieceSize, 1)),
      CountLines(AMethod.IsUtf8() && AEncoding == TEncoding::Windows1251) {
  for (size_t I = 0; I < Workers.Threads() + 2; ++I) Free.push_back(std::make_unique<TPiece>());
}

// The workers may still be walking pieces of this stream.
TPieceStream::~TPieceStream() { Workers.Cancel(); }

void TPieceStream::Run(const TReader& Read) {
  for (;;) {
    while (!AtEnd && !Free.empty()) {
      TPiece& Piece = *Free.back();
      if (!ReadPiece(Read, Piece)) break;
      if (Piece.Input.back() != '\n' && !AtEnd) {
        // No line feed in a whole piece: the line goes on past it.
        while (!InFlight.empty()) WriteOldest();
        StreamLongLine(Read, Piece.Input);
        continue;
      }
      Piece.File = nullptr;
      Submit(Piece);
    }
    if (InFlight.empty()) return;
    WriteOldest();
  }
}

void TPieceStream::RunAt(TInputFile& File) {
  uint64_t At = File.Offset();
  for (;;) {
    while (!AtEnd && !Free.empty()) {
      const size_t Length = CutAt(File, At);
      if (Length == std::string::npos) {
        while (!InFlight.empty()) WriteOldest();
        At = StreamLongLineAt(File, At);
        continue;
      }
      if (Length == 0) break;
      TPiece& Piece = *Free.back();
      Piece.File = &File;
      Piece.Offset = At;
      Piece.Length = Length;
      At += Length;
      Submit(Piece);
    }
    if (InFlight.empty()) break;
    WriteOldest();
  }
  File.SeekTo(At);
}

size_t TPieceStream::CutAt(const TInputFile& File, uint64_t At) {
  const uint64_t Size = File.SizeNow();
  if (Size <= At || Size - At <= PieceSize) {
    AtEnd = true;
    return Size <= At ? 0 : static_cast<size_t>(Size - At);
  }
  // Lines are short as a rule: a little of the piece's end finds the cut.
  constexpr size_t FirstProbe = size_t(4) << 10, LaterProbes = size_t(64) << 10;
  for (size_t End = PieceSize, Step = FirstProbe; End > 0; Step = LaterProbes) {
    const size_t From = End - std::min(Step, End);
    Probe.resize(End - From);
    const size_t Got = File.ReadAt(Probe.data(), End - From, At + From);
    if (Got < End - From) { // the file shrank meanwhile: it ends here
      AtEnd = true;
      return From + Got;
    }
    const size_t Lf = Probe.rfind('\n');
    if (Lf != std::string::npos) return From + Lf + 1;
    End = From;
  }
  return std::string::npos;
}

uint64_t TPieceStream::StreamLongLineAt(const TInputFile& File, uint64_t At) {
  const TReader Read = [&File, &At](char* Buffer, size_t Size) {
    const size_t Got = File.ReadAt(Buffer, Size, At);
    At += Got;
    return Got;
  };
  std::string First(PieceSize, '\0');
  First.resize(Read(First.data(), PieceSize));
  StreamLongLine(Read, First);
  // What it read past the line feed is the next piece's.
  At -= Carry.size();
  Carry.clear();
  return At;
}

void TPieceStream::Submit(TPiece& Piece) {
  Piece.Encoding = Encoding;
  InFlight.push_back(std::move(Free.back()));
  Free.pop_back();
  Workers.Submit(Piece);
}

bool TPieceStream::ReadPiece(const TReader& Read, TPiece& Piece) {
  // Resized first, then the carry put in: only what it grows by (the last
  // piece's carry, as a rule) is cleared.
  const size_t Have = Carry.size();
  Piece.Input.resize(PieceSize);
  Carry.copy(Piece.Input.data(), Have);
  const size_t Got = Read(Piece.Input.data() + Have, PieceSize - Have);
  Piece.Input.resize(Have + Got);
  AtEnd = Have + Got < PieceSize;
  const size_t Lf = AtEnd ? std::string::npos : Piece.Input.rfind('\n');
  Carry.assign(Piece.Input, Lf == std::string::npos ? Piece.Input.size() : Lf + 1);
  Piece.Input.resize(Piece.Input.size() - Carry.size());
  return !Piece.Input.empty();
}

void TPieceStream::WriteOldest() {
  TPiece& Piece = *InFlight.front();
  Workers.WaitFor(Piece);
  if (Piece.State == TPiece::TState::Redo) {
    // Read again here, where a failure to read is reported.
    if (Piece.File) ReadInput(Piece);
    Redo(Piece.Input);
  } else {
    if (Piece.InvalidUtf8) WarnInvalid();
    Sink.Write(Piece.Output);
  }
  Written(Piece.Input);
  Free.push_back(std::move(InFlight.front()));
  InFlight.erase(InFlight.begin());
}

void TPieceStream::StreamLongLine(const TReader& Read, const std::string& First) {
  TStreamTranslator Streamer(Method, Encoding, Sink, Line);
  Streamer.OnInvalidUtf8 = [this] { WarnInvalid(); };
  Streamer.Feed(First);
  Written(First);
  std::string Part(PieceSize, '\0');
  for (;;) {
    Part.resize(PieceSize);
    Part.resize(Read(Part.data(), PieceSize));
    AtEnd = Part.size() < PieceSize;
    const size_t Lf = Part.find('\n');
    // At the end of the input the streamer takes the rest too.
    const size_t End = Lf == std::string::npos || AtEnd ? Part.size() : Lf + 1;
    const std::string_view Head = std::string_view(Part).substr(0, End);
    Streamer.Feed(Head);
    Written(Head);
    if (AtEnd || Lf != std::string::npos) {
      Streamer.Finish();
      Carry.assign(Part, End);
      return;
    }
  }
}

void TPieceStream::Redo(const std::string& Input) {
  TStreamTranslator Streamer(Method, Encoding, Sink, Line);
  Streamer.OnInvalidUtf8 = [this] { WarnInvalid(); };
  Streamer.Feed(Input);
  Streamer.Finish();
}

void TPieceStream::Written(std::string_view Input) {
  if (CountLines) Line += static_cast<size_t>(std::count(Input.begin(), Input.end(), '\n'));
  Done += Input.size();
  if (OnWritten) OnWritten(Done);
}

void TPieceStream::WarnInvalid() {
  if (Warned) return;
  Warned = true;
  if (OnInvalidUtf8) OnInvalidUtf8();
}

} // namespace orvalin::cli
