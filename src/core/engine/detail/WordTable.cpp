// SPDX-License-Identifier: MIT
#include "core/engine/detail/WordTable.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/codepage/Utf8Text.h"
#include "core/engine/detail/Output.h"
#include "core/rules/TextHash.h"
#include "core/rules/WordList.h"

namespace orvalin::engine {

namespace {

// The LFs of N bytes at P, 16 at a time where the processor can: a count
// that widens each byte's result takes several times as long, a good part
// of preparing a list of megabytes.
size_t LineFeedsOf(const char* P, size_t N) {
  size_t Count = 0, K = 0;
#if defined(__SSE2__) && defined(__x86_64__)
  const __m128i Lf = _mm_set1_epi8('\n');
  while (N - K >= 16) {
    __m128i Counts = _mm_setzero_si128(); // per byte, so at most 255 rounds
    for (size_t Round = std::min<size_t>((N - K) / 16, 255); Round > 0; --Round, K += 16) {
      const __m128i Bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + K));
      Counts = _mm_sub_epi8(Counts, _mm_cmpeq_epi8(Bytes, Lf));
    }
    const __m128i Sums = _mm_sad_epu8(Counts, _mm_setzero_si128());
    Count += size_t(_mm_cvtsi128_si64(Sums)) + size_t(_mm_extract_epi16(Sums, 4));
  }
#endif
  return Count + size_t(std::count(P + K, P + N, '\n'));
}

} // namespace

uint64_t TWordTable::HashOf(const char* P, size_t Len) { return TextHashPadded(P, Len); }

// The table is sized once from the lines, and each word's slot is asked for
// a few words ahead of its insert: the slots are far bigger than a cache,
// and a wait for memory per word would be most of the time.
size_t TWordTable::Build(std::string List) {
  Bytes = std::move(List);
  Size = Bytes.size();
  // What a value's copy may read past it, and a word's hash (the last
  // word is followed by its "=" at least).
  Bytes.append(CopySlack, '\0');
  if (Bytes.size() > std::numeric_limits<uint32_t>::max())
    throw std::length_error("word list too large");
  const size_t Lines = LineFeedsOf(Bytes.data(), Size) + 1;
  size_t Room = 2;
  while (Room < 2 * Lines) Room *= 2;
  Slots.assign(Room, TSlot{});
  Mask = Room - 1;
  Count = Longest = 0;
  struct TPending {
    uint64_t Hash;
    size_t Off, WordLen;
  };
  constexpr size_t Ahead = 16;
  TPending Ring[Ahead];
  size_t Queued = 0;
  const size_t BadLine = ForEachWordPair(
      std::string_view(Bytes).substr(0, Size), [&](std::string_view Word, std::string_view) {
        TPending& P = Ring[Queued % Ahead];
        if (Queued >= Ahead) Insert(P.Hash, P.Off, P.WordLen);
        P = TPending{HashOf(Word.data(), Word.size()), size_t(Word.data() - Bytes.data()),
                     Word.size()};
        __builtin_prefetch(&Slots[P.Hash & Mask], 1);
        ++Queued;
        // No word has more characters than bytes.
        if (Word.size() > Longest) Longest = std::max(Longest, utf8::CharCount(Word));
      });
  for (size_t K = Queued > Ahead ? Queued - Ahead : 0; K < Queued; ++K) {
    const TPending& P = Ring[K % Ahead];
    Insert(P.Hash, P.Off, P.WordLen);
  }
  return BadLine;
}

void TWordTable::Insert(uint64_t Hash, size_t Off, size_t WordLen) {
  const uint32_t Tag = TagOf(Hash);
  size_t S = Hash & Mask;
  for (; Slots[S].Tag != 0; S = (S + 1) & Mask) {
    const TSlot& Slot = Slots[S];
    if (Slot.Tag == Tag && Slot.Off + WordLen < Size && Bytes[Slot.Off + WordLen] == '=' &&
        Bytes.compare(Slot.Off, WordLen, Bytes, Off, WordLen) == 0)
      return; // the first decides
  }
  Slots[S] = TSlot{Tag, uint32_t(Off)};
  ++Count;
}

std::string_view TWordTable::ValueAt(size_t From) const {
  const void* Lf = std::memchr(Bytes.data() + From, '\n', Size - From);
  size_t To = Lf ? size_t(static_cast<const char*>(Lf) - Bytes.data()) : Size;
  if (To > From && Bytes[To - 1] == '\r') --To;
  return std::string_view(Bytes.data() + From, To - From);
}

} // namespace orvalin::engine
