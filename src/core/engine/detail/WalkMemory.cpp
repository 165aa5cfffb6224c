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
  const size_t Count = std::min(Index.Keys.Count(), TWordCache::Sets * TWordCache::Ways / 2);
  for (size_t K = 0; K < Count; ++K) {
    const int32_t State = Index.Keys.State(K);
    const std::string_view Key = Index.Keys.Key(K);
    if (State < 0 || Key.size() > TWordCache::MaxWord) continue;
    const TWordCache::TKey Word = TWordCache::Pack(Key.data(), Key.size(), Key.size());
    if (TWordCache::Find(Table, Word) != nullptr) continue;
    const TValue& V = Index.Values[size_t(State)];
    Words->Insert(Word, std::string_view(Index.Pool).substr(V.Off, V.Len), 1);
  }
}

} // namespace orvalin::engine
