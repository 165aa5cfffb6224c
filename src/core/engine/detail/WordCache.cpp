// SPDX-License-Identifier: MIT
#include "core/engine/detail/WordCache.h"

#include <sys/mman.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace orvalin::engine {

namespace {

constexpr size_t Huge = size_t(2) << 20;
// The places of the smallest cache fill a huge page exactly.
static_assert((size_t(1) << TWordCache::DefaultSetBits) * TWordCache::Ways *
                  sizeof(TWordCache::TEntry) % Huge ==
              0);

} // namespace

void TWordCache::TUnmap::operator()(void* P) const { munmap(P, Bytes); }

// One mapping of zeroed memory (every place free) that the system hands
// out as it is touched, so the pages a short text does not use cost
// nothing; the places start on a 2 MiB boundary and may be one huge page,
// one fault instead of 512 (where a fault costs microseconds, as in a
// virtual machine, that is milliseconds per run). The pool is only ever
// read where outputs were written.
TWordCache::TWordCache(int SetBits)
    : Memory(nullptr, TUnmap{0}), Sets(size_t(1) << SetBits), SetShift(unsigned(64 - SetBits)) {
  const size_t EntryBytes = Sets * Ways * sizeof(TEntry), InfoBytes = Sets * sizeof(TSetInfo);
  const size_t Bytes = EntryBytes + InfoBytes + Sets + SpillBytes + Slack + Huge;
  void* Map = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (Map == MAP_FAILED) throw std::bad_alloc();
  Memory = std::unique_ptr<void, TUnmap>(Map, TUnmap{Bytes});
  char* const At =
      reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(Map) + Huge - 1) & ~(Huge - 1));
#ifdef MADV_HUGEPAGE
  madvise(At, EntryBytes, MADV_HUGEPAGE);
#endif
  Entries = reinterpret_cast<TEntry*>(At);
  Infos = reinterpret_cast<TSetInfo*>(At + EntryBytes);
  Hands = reinterpret_cast<uint8_t*>(At + EntryBytes + InfoBytes);
  Spill = At + EntryBytes + InfoBytes + Sets;
}

// Key away from its home place, moved home when it is used more than the
// word there, so that its next look-up finds it at once.
const TWordCache::TEntry* TWordCache::FindAway(const TTable& Table, const TKey& Key) {
  const size_t Home = HomeOf(Table, Key);
  TEntry* const Row = Table.Entries + SetOf(Table, Key) * Ways;
  TSetInfo& Info = Table.Infos[SetOf(Table, Key)];
  // The places whose tag is Key's, all eight compared at once: a zero
  // byte of Tags ^ Tag marks one (the high bits of the bytes below it may
  // be wrong, the lowest one never is, and each is checked in full).
  uint64_t Tags;
  std::memcpy(&Tags, Info.Tags, sizeof Tags);
  const uint64_t Ones = 0x0101010101010101ull, Diff = Tags ^ (Ones * TagOf(Table, Key));
  for (uint64_t Marks = (Diff - Ones) & ~Diff & (Ones << 7); Marks != 0; Marks &= Marks - 1) {
    const size_t Way = size_t(std::countr_zero(Marks)) / 8;
    if (Way == Home || !Holds(Row[Way], Key)) continue;
    Count(Row[Way]);
    if (Info.Tags[Home] != 0 && Row[Home].Count >= Row[Way].Count) return &Row[Way];
    std::swap(Row[Way], Row[Home]);
    std::swap(Info.Tags[Way], Info.Tags[Home]);
    return &Row[Home];
  }
  return nullptr;
}

bool TWordCache::Insert(const TKey& Key, std::string_view Output, size_t Steps) {
  if (Key.Len == 0 || Key.Len > MaxWord || Output.size() > MaxOutput) return false;
  const TTable T = Table();
  const size_t S = SetOf(T, Key);
  const int Way = FreePlace(S, HomeOf(T, Key));
  if (Way < 0) return false;
  TEntry& E = Entries[S * Ways + size_t(Way)];
  if (!Store(E, Output)) return false;
  std::memcpy(E.W, Key.W, sizeof E.W);
  E.Len = static_cast<uint8_t>(Key.Len);
  E.Steps = static_cast<uint8_t>(Steps);
  E.Count = 1;
  Infos[S].Tags[Way] = TagOf(T, Key);
  return true;
}

// A free place of set S (Home if it is), or else the first of the next two
// under the clock hand whose count is zero, each passed over losing one;
// -1 when both are still in use. The place returned is freed.
int TWordCache::FreePlace(size_t S, size_t Home) {
  TSetInfo& Info = Infos[S];
  int Found = -1;
  if (Info.Tags[Home] == 0) Found = int(Home);
  for (size_t Way = 0; Way < Ways && Found < 0; ++Way)
    if (Info.Tags[Way] == 0) Found = int(Way);
  for (int Turn = 0; Turn < 2 && Found < 0; ++Turn) {
    const size_t Way = Hands[S];
    Hands[S] = uint8_t((Way + 1) % Ways);
    uint8_t& Count = Entries[S * Ways + Way].Count;
    if (Count == 0)
      Found = int(Way);
    else
      --Count;
  }
  if (Found >= 0) {
    Info.Tags[Found] = 0;
    Entries[S * Ways + size_t(Found)].Len = 0;
  }
  return Found;
}

// Writes Output into the free place E, inline or in the pool; false when it
// cannot be kept.
bool TWordCache::Store(TEntry& E, std::string_view Output) {
  std::memset(E.Out, 0, Inline);
  E.OutLen = static_cast<uint8_t>(Output.size());
  if (Output.size() <= Inline) {
    std::memcpy(E.Out, Output.data(), Output.size());
    return true;
  }
  if (SpillUsed + Output.size() > SpillBytes) ForgetSpilled();
  const uint32_t Off = static_cast<uint32_t>(SpillUsed);
  std::memcpy(Spill + Off, Output.data(), Output.size());
  SpillUsed += Output.size();
  std::memcpy(E.Out, &Off, sizeof Off);
  return true;
}

// Empties the pool: every word whose output lies there is forgotten.
void TWordCache::ForgetSpilled() {
  for (size_t K = 0; K < Sets * Ways; ++K) {
    if (Infos[K / Ways].Tags[K % Ways] == 0 || Entries[K].OutLen <= Inline) continue;
    Infos[K / Ways].Tags[K % Ways] = 0;
    Entries[K].Len = 0;
    Entries[K].Count = 0;
  }
  SpillUsed = 0;
}

} // namespace orvalin::engine
