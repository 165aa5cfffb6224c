// SPDX-License-Identifier: MIT
#pragma once
// The writer of the engine's output: appends to a std::string through a
// raw pointer, with values copied by fixed-size moves. The string is
// reserved ahead and grown a block at a time: a std::string cannot be
// written past its size, and growing it fills the new room with zeros, so
// growing it all ahead (half again the text's length, most of it never
// used) would cost more than the walk itself on fresh memory; a block is
// filled while it is in the processor's cache, just before it is written.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "core/engine/Utranslit.h"
#include "core/engine/detail/WordCache.h"

namespace orvalin::engine {

// Values are copied with fixed-size moves of this many bytes, so the value
// pool and the output always keep this much slack.
inline constexpr size_t CopySlack = 16;

// Finish cuts the string to what is written; so does the destructor, also
// when a hook throws. With a sink, whenever room is wanted and the string
// holds TOutputSink::PartSize bytes or more of this writer's output, they
// go to the sink and leave the string (unless pinned).
class TOutput {
public:
  static constexpr size_t Block = size_t(64) << 10;

  TOutput(std::string& AResult, size_t Expected, TOutputSink* ASink = nullptr)
      : Result(AResult), Sink(ASink), Base(AResult.size()) {
    if (Sink) Expected = std::min(Expected, TOutputSink::PartSize + Block);
    // Only reserved: pages of the string never written are never touched.
    // A short text's room is its own, not a whole block filled at every
    // Run (64 KiB of zeros cost a 20-letter name twenty times its walk).
    Result.reserve(Base + Expected + CopySlack);
    Extend(Base, std::min(Block, Expected + CopySlack));
  }
  ~TOutput() { Finish(); }
  TOutput(const TOutput&) = delete;
  TOutput& operator=(const TOutput&) = delete;

  // The write position and end for a loop of its own to hold in
  // registers: a byte stored through the output's pointer may alias any
  // field in memory, this writer's own included, which would then be
  // loaded again after every store. Give it back before any other use of
  // the writer.
  struct TCursor {
    char* Dst;
    char* End;
  };
  TCursor Take() const { return TCursor{Dst, End}; }
  void Give(const TCursor& C) { Dst = C.Dst; }
  // A cursor taken for the length of a loop, given back when the loop
  // ends, also by an exception from a hook, so that the output written so
  // far is kept.
  class THeld {
  public:
    explicit THeld(TOutput& AOut) : C(AOut.Take()), Out(AOut) {}
    ~THeld() { Out.Give(C); }
    THeld(const THeld&) = delete;
    THeld& operator=(const THeld&) = delete;
    TCursor C;

  private:
    TOutput& Out;
  };

  // A copy of a cursor for a loop of its own (a cursor given by reference
  // may not stay in a register), given back when the loop ends.
  class TCopy {
  public:
    explicit TCopy(TCursor& AFrom) : C(AFrom), From(AFrom) {}
    ~TCopy() { From = C; }
    TCopy(const TCopy&) = delete;
    TCopy& operator=(const TCopy&) = delete;
    TCursor C;

  private:
    TCursor& From;
  };

  // A value's output; Src has CopySlack readable bytes after it.
  void Put(TCursor& C, const char* Src, size_t Len) {
    if (static_cast<size_t>(C.End - C.Dst) < Len + CopySlack) [[unlikely]]
      Room(C, Len + CopySlack);
    if (Len <= CopySlack)
      std::memcpy(C.Dst, Src, CopySlack);
    else
      std::memcpy(C.Dst, Src, Len);
    C.Dst += Len;
  }
  void Put(const char* Src, size_t Len) {
    TCursor C = Take();
    Put(C, Src, Len);
    Give(C);
  }
  // A word's output and then the Run (1..64) bytes at Bytes, of which
  // Readable may be read; Src has TWordCache::Slack readable bytes after
  // the output. One check of room for both.
  void PutWord(TCursor& C, const char* Src, size_t Len, const char* Bytes, size_t Run,
               size_t Readable) {
    constexpr size_t Fixed = TWordCache::Slack, MaxRun = 64;
    if (static_cast<size_t>(C.End - C.Dst) < Len + MaxRun + Fixed) [[unlikely]]
      Room(C, Len + MaxRun + Fixed);
    if (Len <= Fixed)
      std::memcpy(C.Dst, Src, Fixed);
    else
      std::memcpy(C.Dst, Src, Len);
    char* const At = C.Dst + Len;
    if (Run <= CopySlack && Readable >= CopySlack)
      std::memcpy(At, Bytes, CopySlack);
    else
      std::memcpy(At, Bytes, Run);
    C.Dst = At + Run;
  }
  // Whether N bytes can be written at the cursor as it is.
  static bool Fits(const TCursor& C, size_t N) { return static_cast<size_t>(C.End - C.Dst) >= N; }
  // Room for N bytes at the cursor.
  void MakeRoom(TCursor& C, size_t N) {
    if (!Fits(C, N)) [[unlikely]]
      Room(C, N);
  }
  // Len (0..Read) of the Read bytes at Src, then Run (0..CopySlack) of the
  // CopySlack bytes at Bytes, where the cursor Fits 2 * CopySlack: two
  // fixed-size moves and no branch. A smaller Read keeps the first load off
  // bytes after Src's that were just stored (it would wait for them).
  template <size_t Read = CopySlack>
  static void PutShort(TCursor& C, const char* Src, size_t Len, const char* Bytes, size_t Run) {
    static_assert(Read <= CopySlack);
    std::memcpy(C.Dst, Src, Read);
    std::memcpy(C.Dst + Len, Bytes, CopySlack);
    C.Dst += Len + Run;
  }
  void PutByte(TCursor& C, char Byte) {
    if (C.Dst == C.End) [[unlikely]]
      Room(C, 1);
    *C.Dst++ = Byte;
  }
  void PutByte(char Byte) {
    TCursor C = Take();
    PutByte(C, Byte);
    Give(C);
  }
  // How much the string holds, this writer's output included.
  size_t Size() const { return static_cast<size_t>(Dst - Result.data()); }
  // What was written since Size() returned Mark.
  std::string_view Since(size_t Mark) const {
    return std::string_view(Result.data() + Mark, Size() - Mark);
  }
  void Finish() { Result.resize(Size()); }
  // While pinned, the output stays in the string (it is read back).
  void Pin(bool On) { Pinned = On; }

private:
  // Grows the string to Used + Need bytes (the reserve makes this a fill
  // of the new room, seldom a move) and points the writer at byte Used.
  void Extend(size_t Used, size_t Need) {
    Result.resize(Used + Need);
    Dst = Result.data() + Used;
    End = Result.data() + Result.size();
  }
  [[gnu::noinline]] void Room(size_t Need) {
    if (Sink != nullptr && !Pinned && Size() - Base >= TOutputSink::PartSize) {
      Sink->Take(std::string_view(Result.data() + Base, Size() - Base));
      Dst = Result.data() + Base;
      if (static_cast<size_t>(End - Dst) >= Need) return;
    }
    Extend(Size(), std::max(Need, Block));
  }
  void Room(TCursor& C, size_t Need) {
    Give(C);
    Room(Need);
    C = Take();
  }

  std::string& Result;
  TOutputSink* const Sink;
  const size_t Base; // where this writer's output begins
  bool Pinned = false;
  char* Dst = nullptr;
  char* End = nullptr;
};

} // namespace orvalin::engine
