// SPDX-License-Identifier: MIT
#pragma once
// What the runs of one method learn and keep for the runs after them.
// Every walk changes it, so one method must not walk two texts at once.
#include <cstddef>
#include <memory>

#include "core/engine/detail/MethodIndex.h"
#include "core/engine/detail/WordCache.h"

namespace orvalin::engine {

struct TWalkMemory {
  // Building the trie of a big method costs more than walking megabytes of
  // prose word by word, which needs only the key table for the few words
  // it has not seen: the trie is built when a walk first takes steps one
  // by one in earnest.
  std::unique_ptr<const TTrieTables> Trie;
  // Words walked through the key table so far; past a limit an unknown
  // word builds the trie, which steps far faster.
  size_t ProbedWords = 0;
  // The outputs of the words walked so far (methods with separators only).
  std::unique_ptr<TWordCache> Words;
  // The word cache's current window, which goes on from piece to piece:
  // words counted, words not found, and its length. The first window is
  // short, and begins with a shorter look: a text whose words never
  // repeat shows it at once, while prose finds more than a third of its
  // first words already.
  static constexpr size_t FirstLook = size_t(1) << 9, FirstWindow = size_t(1) << 12,
                          LaterWindow = size_t(1) << 14;
  size_t WindowSeen = 0, WindowUnknown = 0, WindowLength = FirstLook;

  // A method of many longer keys gets a cache twice the size: the key
  // words it is given (up to half of it) would otherwise crowd out the
  // text's own, which then miss at every sighting.
  static constexpr size_t ManyKeys = size_t(1) << 13;
  explicit TWalkMemory(const TMethodIndex& Index) {
    if (Index.Separators)
      Words = std::make_unique<TWordCache>(
          Index.Keys.Count() >= ManyKeys ? TWordCache::LargeSetBits : TWordCache::DefaultSetBits);
  }
  // Once, when words are first walked through the trie: the word cache
  // is given every key that can be a whole word, with its value.
  void KeepKeyWords(const TMethodIndex& Index);
  bool KeyWordsKept = false;

  const TTrieTables& TrieOf(const TMethodIndex& Index) {
    if (!Trie) Trie = std::make_unique<const TTrieTables>(Index);
    return *Trie;
  }
};

} // namespace orvalin::engine
