// SPDX-License-Identifier: MIT
#include "core/engine/detail/WordTable.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/codepage/Utf8Text.h"
#include "core/engine/detail/Output.h"
#include "core/rules/TextHash.h"
#include "core/rules/Trim.h"
#include "core/rules/WordList.h"

namespace orvalin::engine {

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
  // Counted 16 bytes at a time: a count that widens each byte's result
  // takes several times as long, a good part of preparing a list of
  // megabytes.
  const size_t Lines = CountByte(std::string_view(Bytes.data(), Size), '\n') + 1;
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
