// SPDX-License-Identifier: MIT
#include "core/engine/detail/WalkMemory.h"

#include <algorithm>

namespace orvalin::engine {

// A key with a replacement holds no separator, so a word that is exactly
// such a key is walked in one step (no longer candidate can have a
// replacement): its output is the key's value. A text of many distinct
// words meets the method's most frequent words first, and each of their
// first sightings is a look-up instead of a walk through the trie.
void TWalkMemory::KeepKeyWords(const TMethodIndex& Index) {
  KeyWordsKept = true;
  if (!Words || !Words->Enabled()) return;
  const TWordCache::TTable Table = Words->Table();
  // Half the cache at most: the text's own words need the rest.
  const size_t Count = std::min(Index.Keys.Count(), Words->Places() / 2);
  // In batches whose places are fetched ahead: each key's place is a line
  // of fresh memory, and one wait after another would cost more than
  // building the trie.
  constexpr size_t Batch = 32;
  TWordCache::TKey Keys[Batch];
  int32_t States[Batch];
  for (size_t From = 0; From < Count; From += Batch) {
    size_t N = 0;
    for (size_t K = From; K < std::min(Count, From + Batch); ++K) {
      const std::string_view Key = Index.Keys.Key(K);
      if (Index.Keys.State(K) < 0 || Key.size() > TWordCache::MaxWord) continue;
      Keys[N] = TWordCache::Pack(Key.data(), Key.size(), Key.size());
      States[N++] = Index.Keys.State(K);
      TWordCache::Prefetch(Table, Keys[N - 1]);
    }
    for (size_t I = 0; I < N; ++I) {
      if (TWordCache::Find(Table, Keys[I]) != nullptr) continue;
      const TValue V = Index.Value(States[I]);
      Words->Insert(Keys[I], std::string_view(Index.Pool.data() + V.Off, V.Len), 1);
    }
  }
}

} // namespace orvalin::engine
