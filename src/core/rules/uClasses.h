// SPDX-License-Identifier: MIT
#pragma once
// TCoolStringList: an ordered, unsorted list of texts with optional object
// pointers that the list does not own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/rules/PackedNumbers.h"

namespace orvalin {

// Lines of a text kept where they stand instead of copied: each is its
// place in Bytes (its first byte above 32) and its line number, and runs
// to the end of its line, trimmed. A store keeps its entries so, in the
// file's bytes that it holds, and its entry lists show them.
struct TLineTexts {
  std::string_view Bytes;
  TPackedNumbers Starts, Lines;
  size_t Count() const { return Starts.size(); }
  std::string_view Text(size_t Index) const;
  void Clear();
};

class TCoolStringList {
public:
  TCoolStringList() = default;
  // A list that shows Count lines of Lines from First, without copying
  // them: it cannot be added to, and Lines must outlive it.
  TCoolStringList(const TLineTexts& Lines, size_t First, size_t Count, bool IgnoreCase, bool Utf8);

  // How KeyIndex compares keys: true = without regard to letter case
  // (Windows-1251 letters, or Unicode simple case folding when Utf8),
  // false = byte for byte.
  bool IgnoreCase = true;
  // The texts are UTF-8 (of a UTF-8 rule file).
  bool Utf8 = false;

  // Equal without regard to letter case, in the given encoding.
  static bool SameText(std::string_view A, std::string_view B, bool Utf8);
  // A text that equals another's exactly when SameText holds for the two,
  // for hashing.
  static std::string FoldedText(std::string_view A, bool Utf8);

  int Count() const { return static_cast<int>(Shown ? ShownCount : Spans.size()); }
  // The text at Index, as a copy; Text gives it in place.
  std::string Strings(int Index) const { return std::string(Text(Index)); }
  // Valid until the list changes.
  std::string_view Text(int Index) const {
    if (Shown) return Shown->Text(ShownFirst + size_t(Index));
    const TSpan& S = Spans[size_t(Index)];
    return std::string_view(Pool.data() + S.Off, S.Len);
  }
  void* Objects(int Index) const {
    return ObjectList.empty() ? nullptr : ObjectList[size_t(Index)];
  }
  void SetObject(int Index, void* Object);
  // Room for Count entries of Bytes in all, with lines (and objects),
  // without growing.
  void Reserve(size_t Count, size_t Bytes, bool WithObjects);
  int Add(std::string_view S) { return AddObject(S, nullptr); }
  int AddObject(std::string_view S, void* Object, size_t Line = 0);
  // The line of the file an entry came from, from 1; 0 when not given.
  size_t LineOf(int Index) const {
    if (Shown) return Shown->Lines[ShownFirst + size_t(Index)];
    return LineList.empty() ? 0 : LineList[size_t(Index)];
  }
  void Clear();
  // Replaces the contents by the texts of Other (objects and lines are not
  // copied).
  void Assign(const TCoolStringList& Other);

  // Index of the first entry whose key (the text before its first "=",
  // not trimmed) equals Key under IgnoreCase, or -1.
  int KeyIndex(std::string_view Key) const;
  // The text after the first "=" of the entry at Index.
  std::string EntryValue(int Index) const;

private:
  // The texts one after another in one pool (a few bytes each, not a
  // string each). The objects and the lines are kept only once one is
  // given: a rule file's entry lists have no objects, and a list of names
  // no lines.
  struct TSpan {
    uint32_t Off, Len;
  };
  std::string Pool;
  std::vector<TSpan> Spans;
  std::vector<void*> ObjectList;
  std::vector<uint32_t> LineList;
  // Of a list that shows lines kept elsewhere.
  const TLineTexts* Shown = nullptr;
  size_t ShownFirst = 0, ShownCount = 0;
};

} // namespace orvalin
