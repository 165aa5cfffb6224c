// SPDX-License-Identifier: MIT
#include "core/rules/PackedNumbers.h"

namespace orvalin {

void TPackedNumbers::Reserve(size_t ACount) {
  const size_t Blocks = (ACount + BlockSize - 1) / BlockSize;
  Heads.reserve(2 * Blocks);
  Steps.reserve(Blocks * BlockSize);
}

void TPackedNumbers::PushBack(uint32_t Number) {
  const size_t Block = Count / BlockSize;
  if (Count % BlockSize == 0) {
    Heads.push_back(Number);
    Heads.push_back(Narrow);
    Steps.resize(Steps.size() + BlockSize, 0);
  }
  const uint32_t First = Heads[2 * Block];
  if (Heads[2 * Block + 1] == Narrow && (Number < First || Number - First > UINT16_MAX))
    Widen(Block);
  if (Heads[2 * Block + 1] == Narrow)
    Steps[Count] = uint16_t(Number - First);
  else
    Wide[Heads[2 * Block + 1] * BlockSize + Count % BlockSize] = Number;
  ++Count;
}

// The numbers so far of Block, whole.
void TPackedNumbers::Widen(size_t Block) {
  const size_t At = Wide.size();
  Wide.resize(At + BlockSize, 0);
  for (size_t I = Block * BlockSize; I < Count; ++I)
    Wide[At + I % BlockSize] = Heads[2 * Block] + Steps[I];
  Heads[2 * Block + 1] = uint32_t(At / BlockSize);
}

// A block kept in part is written over by the numbers that follow; the
// room of a wide block dropped whole stays unused.
void TPackedNumbers::Truncate(size_t ACount) {
  if (ACount >= Count) return;
  const size_t Blocks = (ACount + BlockSize - 1) / BlockSize;
  Heads.resize(2 * Blocks);
  Steps.resize(Blocks * BlockSize);
  Count = ACount;
}

void TPackedNumbers::Clear() {
  Heads.clear();
  Steps.clear();
  Wide.clear();
  Count = 0;
}

} // namespace orvalin
