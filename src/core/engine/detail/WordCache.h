#pragma once
// A memory of whole words for the engine. No step of a walk ever spans a
// byte that occurs in no key with a replacement (a "separator"): such a
// byte matches nothing, so every candidate that holds it fails. The output
// of the letters between two separators therefore depends on those letters
// only, and prose repeats its words over and over: a word walked once is
// afterwards copied from here, one look-up instead of a step per few
// letters. Words of up to MaxWord bytes are kept, as two 64-bit halves;
// the empty word (two separators in a row) is always there.
//
// Bounded: the table (kept at most a quarter full, so 16,384 words) stops
// growing at MaxSlots and the outputs at MaxOutputBytes; after that, new
// words are walked and not kept. The walker turns the cache off for a text
// whose words rarely repeat.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace orvalin::engine {

class TWordCache {
public:
  static constexpr size_t MaxWord = 16;
  static constexpr size_t MaxSlots = size_t(1) << 16;
  static constexpr size_t MaxOutputBytes = size_t(2) << 20;
  // Bytes readable after every kept output: outputs of up to Slack bytes
  // are copied with one fixed-size move.
  static constexpr size_t Slack = 32;

  struct TKey {
    uint64_t Lo = 0, Hi = 0; // the bytes, zero beyond Len
    uint32_t Len = 0;        // 0..MaxWord
  };
  struct TEntry {
    uint64_t Lo = 0, Hi = 0;
    uint32_t Off = 0; // into Outputs()
    uint32_t OutLen = 0;
    uint8_t Len = Free;
    uint8_t Steps = 0; // of the walk over the word
  };
  static constexpr uint8_t Free = 0xFF; // the Len of a free slot

  // The table as it stands until the next Insert, for look-ups in a loop
  // that holds it in registers.
  struct TTable {
    const TEntry* Slots;
    size_t Mask;
    const char* Outputs; // each output followed by Slack readable bytes
  };

  TWordCache();

  // The key of the Len (0..MaxWord) bytes at P. Avail: how many bytes at P
  // may be read (Len or more); 16 or more allows two plain loads.
  static TKey Pack(const char* P, size_t Len, size_t Avail);
  static const TEntry* Find(const TTable& Table, const TKey& Key);

  TTable Table() const { return TTable{Slots.data(), Slots.size() - 1, Pool.data()}; }
  bool Enabled() const { return On; }
  void TurnOff() { On = false; }
  // Keeps Output as the word's, walked in Steps (1..MaxWord) steps, while
  // room remains. Call only for a word that Find did not find.
  void Insert(const TKey& Key, std::string_view Output, size_t Steps);

private:
  struct TMasks;
  static size_t Hash(const TKey& Key);
  void Place(const TEntry& E);

  std::vector<TEntry> Slots;
  size_t Used = 0;
  std::string Pool;
  bool On = true;
};

// Masks keeping the first Len bytes of the two halves, from a table: a
// branch on the length would be mispredicted as often as words change.
struct TWordCache::TMasks {
  uint64_t Lo[MaxWord + 1], Hi[MaxWord + 1];
  constexpr TMasks() : Lo(), Hi() {
    for (size_t Len = 0; Len <= MaxWord; ++Len) {
      for (size_t B = 0; B < Len; ++B) {
        if (B < 8)
          Lo[Len] |= uint64_t(0xFF) << (8 * B);
        else
          Hi[Len] |= uint64_t(0xFF) << (8 * (B - 8));
      }
    }
  }
};

inline TWordCache::TKey TWordCache::Pack(const char* P, size_t Len, size_t Avail) {
  TKey K;
  K.Len = static_cast<uint32_t>(Len);
  if (Avail >= 16) {
    std::memcpy(&K.Lo, P, 8);
    std::memcpy(&K.Hi, P + 8, 8);
  } else {
    unsigned char Bytes[16] = {};
    std::memcpy(Bytes, P, Len);
    std::memcpy(&K.Lo, Bytes, 8);
    std::memcpy(&K.Hi, Bytes + 8, 8);
  }
  // Keys are compared as whole halves, so the bytes past the word go.
  static constexpr TMasks Masks;
  K.Lo &= Masks.Lo[Len];
  K.Hi &= Masks.Hi[Len];
  return K;
}

inline size_t TWordCache::Hash(const TKey& Key) {
  const uint64_t H = (Key.Lo ^ (Key.Hi * 0xC2B2AE3D27D4EB4Full) ^ Key.Len) * 0x9E3779B97F4A7C15ull;
  return size_t(H ^ (H >> 29));
}

inline const TWordCache::TEntry* TWordCache::Find(const TTable& Table, const TKey& Key) {
  for (size_t S = Hash(Key);; ++S) {
    const TEntry& E = Table.Slots[S & Table.Mask];
    if (E.Lo == Key.Lo && E.Hi == Key.Hi && E.Len == Key.Len) return &E;
    if (E.Len == Free) return nullptr;
  }
}

} // namespace orvalin::engine
