// SPDX-License-Identifier: MIT
#pragma once
// The words of a word list (WordList.h) by their text, each with its
// value, kept in the list's own bytes: preparing a method with a list of
// hundreds of thousands of words reads the file once and makes one table,
// no copy of a word and no allocation per word.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvalin::engine {

class TWordTable {
public:
  // Takes the list's bytes (the file as it is) and indexes its pairs; of
  // equal words the first decides. Returns the line that is no
  // WORD=VALUE (from 1), or 0.
  size_t Build(std::string Bytes);
  bool Empty() const { return Count == 0; }
  // The longest word, in UTF-8 characters.
  size_t LongestWord() const { return Longest; }
  // The value of the Len bytes at P, which has 7 more readable bytes after
  // them, or false. A value has CopySlack readable bytes after it.
  bool Find(const char* P, size_t Len, std::string_view& Value) const {
    const uint64_t H = HashOf(P, Len);
    const uint32_t Tag = TagOf(H);
    for (size_t S = H & Mask;; S = (S + 1) & Mask) {
      const TSlot& Slot = Slots[S];
      if (Slot.Tag == 0) return false;
      // A word is the bytes of its line before the first "=".
      if (Slot.Tag == Tag && Slot.Off + Len < Size && Bytes[Slot.Off + Len] == '=' &&
          std::char_traits<char>::compare(Bytes.data() + Slot.Off, P, Len) == 0) {
        Value = ValueAt(Slot.Off + Len + 1);
        return true;
      }
    }
  }

  // Asks for the slot where Find of the same bytes begins.
  void Prefetch(const char* P, size_t Len) const {
    __builtin_prefetch(&Slots[HashOf(P, Len) & Mask]);
  }

private:
  // A word at Off in Bytes (Tag 0: a free slot). The tag, bits of the hash
  // the slot's place does not take (never 0), spares nearly every
  // comparison with another word; a word's length and its value's are
  // found in the list's bytes, so that the table is half the size.
  struct TSlot {
    uint32_t Tag = 0, Off = 0;
  };
  static uint64_t HashOf(const char* P, size_t Len);
  static uint32_t TagOf(uint64_t Hash) { return uint32_t(Hash >> 32) | 1u; }
  void Insert(uint64_t Hash, size_t Off, size_t WordLen);
  // The value that begins at From: up to the line's end, less a CR there.
  std::string_view ValueAt(size_t From) const;

  std::string Bytes;
  std::vector<TSlot> Slots = std::vector<TSlot>(1); // at most half full
  size_t Size = 0; // the list's bytes, less the slack after them
  size_t Mask = 0, Count = 0, Longest = 0;
};

} // namespace orvalin::engine
