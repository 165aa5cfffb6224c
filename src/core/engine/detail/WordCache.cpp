#include "core/engine/detail/WordCache.h"

namespace orvalin::engine {

// The places and the pool are left uninitialized (a free tag says a place
// holds nothing), so the pages that a short text does not use are never
// touched.
TWordCache::TWordCache()
    : SetTable(std::make_unique<TSet[]>(Sets)), Entries(new TEntry[Sets * Ways]),
      Spill(new char[SpillBytes + Slack]) {}

bool TWordCache::Insert(const TKey& Key, std::string_view Output, size_t Steps) {
  if (Key.Len == 0 || Key.Len > MaxWord || Output.size() > UINT16_MAX) return false;
  const size_t S = SetOf(Key);
  TSet& Set = SetTable[S];
  const int Way = FreePlace(Set);
  if (Way < 0) return false;
  TEntry& E = Entries[S * Ways + size_t(Way)];
  std::memcpy(E.W, Key.W, sizeof E.W);
  E.Len = static_cast<uint8_t>(Key.Len);
  E.Steps = static_cast<uint8_t>(Steps);
  if (!Store(E, Output)) return false;
  Set.Tags[Way] = TagOf(Key);
  Set.Counts[Way] = 1;
  return true;
}

// A free place of Set, or else the first whose count this miss lowers to
// zero; -1 when every word there is still in use.
int TWordCache::FreePlace(TSet& Set) {
  for (size_t Way = 0; Way < Ways; ++Way)
    if (Set.Tags[Way] == 0) return int(Way);
  int Found = -1;
  for (size_t Way = 0; Way < Ways; ++Way) {
    Set.Counts[Way] = uint8_t(Set.Counts[Way] - (Set.Counts[Way] > 0));
    if (Set.Counts[Way] == 0 && Found < 0) Found = int(Way);
  }
  if (Found >= 0) Set.Tags[Found] = 0; // freed, in case the output has no room
  return Found;
}

// Writes Output into E, inline or in the pool; false when it cannot be kept.
bool TWordCache::Store(TEntry& E, std::string_view Output) {
  std::memset(E.Out, 0, Inline);
  E.OutLen = static_cast<uint16_t>(Output.size());
  if (Output.size() <= Inline) {
    std::memcpy(E.Out, Output.data(), Output.size());
    return true;
  }
  if (SpillUsed + Output.size() > SpillBytes) ForgetSpilled();
  if (Output.size() > SpillBytes) return false;
  const uint32_t Off = static_cast<uint32_t>(SpillUsed);
  std::memcpy(Spill.get() + Off, Output.data(), Output.size());
  SpillUsed += Output.size();
  std::memcpy(E.Out, &Off, sizeof Off);
  return true;
}

// Empties the pool: every word whose output lies there is forgotten.
void TWordCache::ForgetSpilled() {
  for (size_t S = 0; S < Sets; ++S)
    for (size_t Way = 0; Way < Ways; ++Way)
      if (SetTable[S].Tags[Way] != 0 && Entries[S * Ways + Way].OutLen > Inline)
        SetTable[S].Tags[Way] = 0, SetTable[S].Counts[Way] = 0;
  SpillUsed = 0;
}

} // namespace orvalin::engine
