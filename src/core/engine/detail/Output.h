#pragma once
// The writer of the engine's output: values are copied by fixed-size moves
// through a raw pointer into a small buffer of its own, which goes to the
// end of the result string a block at a time. A std::string cannot be
// written past its size without first being filled, and filling ahead of
// the walk (half again the text's length, most of it never used) costs
// more than the walk itself on fresh memory; the block stays in the
// processor's cache, so its copy costs little.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/engine/detail/WordCache.h"

namespace orvalin::engine {

// Values are copied with fixed-size moves of this many bytes, so the value
// pool and the output always keep this much slack.
inline constexpr size_t CopySlack = 16;

// Finish appends what is written to the result; so does the destructor
// when a hook throws, as far as memory allows.
class TOutput {
public:
  static constexpr size_t Block = size_t(16) << 10;

  TOutput(std::string& AResult, size_t Expected)
      : Result(AResult), Buffer(new char[Block]), Capacity(Block) {
    // Only reserved: pages of the string never written are never touched.
    Result.reserve(Result.size() + Expected);
    Reset();
  }
  ~TOutput() {
    try {
      Finish();
    } catch (...) {
      // Unwinding already; the output of a failed walk is not used.
    }
  }
  TOutput(const TOutput&) = delete;
  TOutput& operator=(const TOutput&) = delete;

  void Put(const char* Src, size_t Len) {
    if (static_cast<size_t>(End - Dst) < Len + CopySlack) [[unlikely]]
      Room(Len + CopySlack);
    // Src has CopySlack readable bytes after every value.
    if (Len <= CopySlack)
      std::memcpy(Dst, Src, CopySlack);
    else
      std::memcpy(Dst, Src, Len);
    Dst += Len;
  }
  // A word's output and then the byte After; Src has TWordCache::Slack
  // readable bytes after the output. One check of room for both.
  void PutWord(const char* Src, size_t Len, char After) {
    constexpr size_t Fixed = TWordCache::Slack;
    if (static_cast<size_t>(End - Dst) < Len + 1 + Fixed) [[unlikely]]
      Room(Len + 1 + Fixed);
    if (Len <= Fixed)
      std::memcpy(Dst, Src, Fixed);
    else
      std::memcpy(Dst, Src, Len);
    Dst[Len] = After;
    Dst += Len + 1;
  }
  void PutByte(char C) {
    if (Dst == End) [[unlikely]]
      Room(1);
    *Dst++ = C;
  }
  // How much is written, in all.
  size_t Size() const { return Flushed + Written(); }
  // What was written since Size() returned Mark, while it is still in the
  // buffer.
  std::optional<std::string_view> Since(size_t Mark) const {
    if (Mark < Flushed) return std::nullopt;
    return std::string_view(Buffer.get() + (Mark - Flushed), Size() - Mark);
  }
  void Finish() {
    Result.append(Buffer.get(), Written());
    Flushed += Written();
    Reset();
  }

private:
  size_t Written() const { return static_cast<size_t>(Dst - Buffer.get()); }
  void Reset() {
    Dst = Buffer.get();
    End = Dst + Capacity;
  }
  // Empties the buffer, and makes it hold Need bytes at least.
  [[gnu::noinline]] void Room(size_t Need) {
    Finish();
    if (Need > Capacity) {
      Buffer.reset(new char[Need]);
      Capacity = Need;
      Reset();
    }
  }

  std::string& Result;
  std::unique_ptr<char[]> Buffer;
  size_t Capacity;
  size_t Flushed = 0; // bytes of this writer's already in Result
  char* Dst = nullptr;
  char* End = nullptr;
};

} // namespace orvalin::engine
