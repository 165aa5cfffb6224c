// SPDX-License-Identifier: MIT
#pragma once
// A memory of whole words for the engine. No step of a walk ever spans a
// byte that occurs in no key with a replacement (a "separator"): such a
// byte matches nothing, so every candidate that holds it fails. The output
// of the letters between two separators therefore depends on those letters
// only, and prose repeats its words over and over: a word walked once is
// afterwards copied from here, one look-up instead of a step per few
// letters.
//
// Fixed size (2 MiB of places whatever the text, or 4 MiB for a method
// of many word keys, chosen when it is made), set-associative: a
// word has one set of Ways places, and within it a home place; a place is
// half a cache line, so that the 60,000 distinct words of a long Russian
// text nearly all fit. Real text brings new words to the end, most of them
// seen once, so a word earns its place by frequency: each place has a
// small count, raised by every hit, and each miss in a set lowers the
// count of the place under the set's clock hand and moves the hand on; a
// new word takes only a place whose count has fallen to zero. A rare word
// thus never pushes out a frequent one. Words of up to MaxWord bytes (16
// letters in Windows-1251, 8 Cyrillic letters in UTF-8) are kept; outputs
// of up to Inline bytes in the word's own place, longer ones in a pool of
// their own.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace orvalin::engine {

class TWordCache {
public:
  static constexpr size_t MaxWord = 16;
  static constexpr size_t KeyWords = MaxWord / 8;
  static constexpr size_t Inline = 12;
  static constexpr size_t Ways = 8;
  // Sets as a power of two: 8,192 by default; twice as many for a method
  // whose own key words would fill much of the cache (WalkMemory.h).
  static constexpr int DefaultSetBits = 13, LargeSetBits = 14;
  // Bytes readable after every kept output: outputs of up to Slack bytes
  // are copied with one fixed-size move.
  static constexpr size_t Slack = 32;
  // The pool of outputs longer than Inline; when full it starts over, and
  // the words whose outputs it held are forgotten.
  static constexpr size_t SpillBytes = size_t(1) << 20;
  // The count of a place saturates here: a word once frequent and then
  // gone gives way after as many turns of its set's clock hand.
  static constexpr uint8_t MaxCount = 15;
  // The longest output kept.
  static constexpr size_t MaxOutput = 255;

  struct TKey {
    uint64_t W[KeyWords]; // the bytes, zero beyond Len
    uint32_t Len;         // 0..MaxWord
    uint64_t Hash;
  };
  // One place, half a cache line: the word (Len 0: a free place), its
  // output (inline, or the offset of its output in the pool), how many
  // steps its walk took, and its count. A hit touches this place only.
  struct alignas(32) TEntry {
    uint64_t W[KeyWords];
    char Out[Inline];
    uint8_t Len;
    uint8_t Steps;
    uint8_t OutLen;
    uint8_t Count;
  };
  static_assert(sizeof(TEntry) == 32);

  // What a miss needs of a set to learn where the word might be without
  // reading its places (each a wait for memory): a tag of each place's
  // word (0: free). Eight bytes, so that a cache line holds the tags of
  // eight sets; the sets' clock hands are apart, as only a new word needs
  // its set's.
  struct alignas(8) TSetInfo {
    uint8_t Tags[Ways];
  };

  // The cache's memory, for look-ups in a loop that holds it in
  // registers; it never moves.
  struct TTable {
    TEntry* Entries;
    TSetInfo* Infos;
    const char* Spill;
    unsigned SetShift; // 64 less the set bits: a hash's set is its top bits
  };

  explicit TWordCache(int SetBits = DefaultSetBits);

  // The key of the Len (0..MaxWord) bytes at P. Avail: how many bytes at P
  // may be read (Len or more); MaxWord or more allows plain loads.
  static TKey Pack(const char* P, size_t Len, size_t Avail);
  // The same where MaxWord bytes at P may be read.
  static TKey PackReadable(const char* P, size_t Len);
  // The entry of Key (not the empty word, which two separators in a row
  // need no look-up for), its count raised; nullptr if Key is not kept.
  // May move the word to its home place (see FindAway).
  static const TEntry* Find(const TTable& Table, const TKey& Key);
  // Asks for the lines that Find and Insert of Key read, ahead of them.
  static void Prefetch(const TTable& Table, const TKey& Key) {
    __builtin_prefetch(&HomePlace(Table, Key), 1);
    __builtin_prefetch(&Table.Infos[SetOf(Table, Key)], 1);
  }
  // The same for every place of Key's set, where a word kept may be.
  static void PrefetchSet(const TTable& Table, const TKey& Key) {
    const char* Set = reinterpret_cast<const char*>(Table.Entries + SetOf(Table, Key) * Ways);
    for (size_t Line = 0; Line < Ways * sizeof(TEntry); Line += 64) __builtin_prefetch(Set + Line);
    __builtin_prefetch(&Table.Infos[SetOf(Table, Key)]);
  }
  // Once Key's set is at hand: the output of Key at its home place when it
  // lies in the pool (the place holds only its offset).
  static void PrefetchOutput(const TTable& Table, const TKey& Key) {
    const TEntry& E = HomePlace(Table, Key);
    if (E.OutLen > Inline && Holds(E, Key)) __builtin_prefetch(OutputOf(Table, E));
  }
  static const char* OutputOf(const TTable& Table, const TEntry& E) {
    if (E.OutLen <= Inline) [[likely]]
      return E.Out;
    uint32_t Off;
    std::memcpy(&Off, E.Out, sizeof Off);
    return Table.Spill + Off;
  }
  // The set from the hash's top bits, the home place and the tag from the
  // bits below them.
  static_assert(Ways == 8);
  static size_t SetOf(const TTable& T, const TKey& Key) { return size_t(Key.Hash >> T.SetShift); }
  static size_t HomeOf(const TTable& T, const TKey& Key) {
    return size_t(Key.Hash >> (T.SetShift - 3)) & (Ways - 1);
  }
  static uint8_t TagOf(const TTable& T, const TKey& Key) {
    return uint8_t(Key.Hash >> (T.SetShift - 11)) | 1u;
  }

  TTable Table() const { return TTable{Entries, Infos, Spill, SetShift}; }
  size_t Places() const { return Sets * Ways; }
  bool Enabled() const { return On; }
  void TurnOff() { On = false; }
  // Keeps Output as the word's, walked in Steps (0..MaxWord) steps, if its
  // set has a free place or the clock finds one whose count is zero. Call
  // only for a word that Find did not find. Returns whether it was kept.
  bool Insert(const TKey& Key, std::string_view Output, size_t Steps);

private:
  // The place where Key is first looked for, and where a frequent word
  // nearly always is; whether it holds Key; a hit's count raised.
  static TEntry& HomePlace(const TTable& Table, const TKey& Key) {
    // The set's bits and the home's three below them, at once.
    return Table.Entries[size_t(Key.Hash >> (Table.SetShift - 3))];
  }
  static bool Holds(const TEntry& E, const TKey& Key);
  static void Count(TEntry& E) {
    // Stored even when full: whether a word's count is still rising follows
    // no pattern a branch predictor can learn, and the store goes to the
    // line just read.
    E.Count = uint8_t(E.Count + (E.Count < MaxCount));
  }
  [[gnu::noinline]] static const TEntry* FindAway(const TTable& Table, const TKey& Key);
  int FreePlace(size_t Set, size_t Home);
  bool Store(TEntry& E, std::string_view Output);
  void ForgetSpilled();

  struct TUnmap {
    size_t Bytes;
    void operator()(void* P) const;
  };
  std::unique_ptr<void, TUnmap> Memory; // the places, set infos and hands, the pool
  size_t Sets;
  unsigned SetShift;
  TEntry* Entries;
  TSetInfo* Infos;
  uint8_t* Hands;
  char* Spill;
  size_t SpillUsed = 0;
  bool On = true;
};

// Masks keeping the first Len bytes of the four words, from a table: a
// branch on the length would be mispredicted as often as words change.
namespace word_cache_detail {
struct TMasks {
  uint64_t M[TWordCache::MaxWord + 1][TWordCache::KeyWords];
  constexpr TMasks() : M() {
    for (size_t Len = 0; Len <= TWordCache::MaxWord; ++Len)
      for (size_t B = 0; B < Len; ++B) M[Len][B / 8] |= uint64_t(0xFF) << (8 * (B % 8));
  }
};
inline constexpr TMasks Masks;
} // namespace word_cache_detail

inline TWordCache::TKey TWordCache::Pack(const char* P, size_t Len, size_t Avail) {
  if (Avail >= MaxWord) [[likely]]
    return PackReadable(P, Len);
  char Bytes[MaxWord] = {};
  std::memcpy(Bytes, P, Len);
  return PackReadable(Bytes, Len);
}

inline TWordCache::TKey TWordCache::PackReadable(const char* P, size_t Len) {
  TKey K;
  K.Len = static_cast<uint32_t>(Len);
  // Plain loads straight into registers, and the bytes past the word
  // masked off: keys are compared as whole words.
  const uint64_t* M = word_cache_detail::Masks.M[Len];
  for (size_t I = 0; I < KeyWords; ++I) {
    std::memcpy(&K.W[I], P + 8 * I, 8);
    K.W[I] &= M[I];
  }
  // Two products side by side; their upper bits depend on every bit of
  // the word, and the set, home and tag are taken from there.
  K.Hash = (K.W[0] ^ Len) * 0x9E3779B97F4A7C15ull + K.W[1] * 0xC2B2AE3D27D4EB4Full;
  return K;
}

inline bool TWordCache::Holds(const TEntry& E, const TKey& Key) {
  const uint64_t Diff = (E.W[0] ^ Key.W[0]) | (E.W[1] ^ Key.W[1]);
  return Diff == 0 && E.Len == Key.Len;
}

// The word's home place first: its address comes from the hash alone, and
// a frequent word is nearly always there.
inline const TWordCache::TEntry* TWordCache::Find(const TTable& Table, const TKey& Key) {
  TEntry& E = HomePlace(Table, Key);
  if (Holds(E, Key)) [[likely]] {
    Count(E);
    return &E;
  }
  return FindAway(Table, Key);
}

} // namespace orvalin::engine
