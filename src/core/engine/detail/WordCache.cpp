#include "core/engine/detail/WordCache.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace orvalin::engine {

void TWordCache::TFree::operator()(void* P) const { std::free(P); }

// The pool is left uninitialized: only the bytes of kept outputs, and the
// slack after them, are ever read.
TWordCache::TWordCache() : Spill(new char[SpillBytes + Slack]) {
  constexpr size_t Bytes = Sets * Ways * sizeof(TEntry);
  Memory.reset(std::calloc(Bytes + alignof(TEntry), 1));
  if (!Memory) throw std::bad_alloc();
  const uintptr_t At = reinterpret_cast<uintptr_t>(Memory.get());
  Entries = reinterpret_cast<TEntry*>((At + alignof(TEntry) - 1) & ~uintptr_t(alignof(TEntry) - 1));
}

// Key away from its home place, moved home when it is used more than the
// word there, so that its next look-up finds it at once.
const TWordCache::TEntry* TWordCache::FindAway(const TTable& Table, const TKey& Key) {
  const size_t Home = HomeOf(Key);
  TEntry* const Row = Table.Entries + SetOf(Key) * Ways;
  for (size_t Way = 0; Way < Ways; ++Way) {
    if (Way == Home || !Holds(Row[Way], Key)) continue;
    const uint8_t Count = uint8_t(Row[Way].Count + (Row[Way].Count < MaxCount));
    Row[Way].Count = Count;
    if (Row[Home].Len != 0 && Row[Home].Count >= Count) return &Row[Way];
    std::swap(Row[Way], Row[Home]);
    return &Row[Home];
  }
  return nullptr;
}

bool TWordCache::Insert(const TKey& Key, std::string_view Output, size_t Steps) {
  if (Key.Len == 0 || Key.Len > MaxWord || Output.size() > UINT16_MAX) return false;
  TEntry* const Row = Entries + SetOf(Key) * Ways;
  const int Way = FreePlace(Row, HomeOf(Key));
  if (Way < 0) return false;
  TEntry& E = Row[Way];
  if (!Store(E, Output)) return false;
  std::memcpy(E.W, Key.W, sizeof E.W);
  E.Len = static_cast<uint8_t>(Key.Len);
  E.Steps = static_cast<uint8_t>(Steps);
  E.Count = 1;
  return true;
}

// A free place of the set Row (Home if it is), or else one whose count this
// miss lowers to zero (Home if it is one), freed; -1 when every word there
// is still in use.
int TWordCache::FreePlace(TEntry* Row, size_t Home) {
  if (Row[Home].Len == 0) return int(Home);
  for (size_t Way = 0; Way < Ways; ++Way)
    if (Row[Way].Len == 0) return int(Way);
  int Found = -1;
  for (size_t Way = 0; Way < Ways; ++Way) {
    Row[Way].Count = uint8_t(Row[Way].Count - (Row[Way].Count > 0));
    if (Row[Way].Count == 0 && (Found < 0 || Way == Home)) Found = int(Way);
  }
  if (Found >= 0) Row[Found].Len = 0; // free, in case the output has no room
  return Found;
}

// Writes Output into the free place E, inline or in the pool; false when it
// cannot be kept.
bool TWordCache::Store(TEntry& E, std::string_view Output) {
  std::memset(E.Out, 0, Inline);
  E.OutLen = static_cast<uint16_t>(Output.size());
  if (Output.size() <= Inline) {
    std::memcpy(E.Out, Output.data(), Output.size());
    return true;
  }
  if (Output.size() > SpillBytes) return false;
  if (SpillUsed + Output.size() > SpillBytes) ForgetSpilled();
  const uint32_t Off = static_cast<uint32_t>(SpillUsed);
  std::memcpy(Spill.get() + Off, Output.data(), Output.size());
  SpillUsed += Output.size();
  std::memcpy(E.Out, &Off, sizeof Off);
  return true;
}

// Empties the pool: every word whose output lies there is forgotten.
void TWordCache::ForgetSpilled() {
  for (size_t K = 0; K < Sets * Ways; ++K)
    if (Entries[K].Len != 0 && Entries[K].OutLen > Inline) Entries[K].Len = 0, Entries[K].Count = 0;
  SpillUsed = 0;
}

} // namespace orvalin::engine
