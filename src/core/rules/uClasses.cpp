// SPDX-License-Identifier: MIT
#include "core/rules/uClasses.h"

#include <algorithm>
#include <stdexcept>

#include "core/codepage/CaseFolding.h"
#include "core/codepage/Cp1251.h"
#include "core/rules/Trim.h"

namespace orvalin {

std::string_view TLineTexts::Text(size_t Index) const {
  const std::string_view Rest = Bytes.substr(Starts[Index]);
  return TrimView(Rest.substr(0, Rest.find('\n')));
}

void TLineTexts::Clear() {
  Bytes = std::string_view();
  Starts.Clear();
  Lines.Clear();
}

TCoolStringList::TCoolStringList(const TLineTexts& Lines, size_t First, size_t ACount,
                                 bool AIgnoreCase, bool AUtf8)
    : IgnoreCase(AIgnoreCase), Utf8(AUtf8), Shown(&Lines), ShownFirst(First), ShownCount(ACount) {}

int TCoolStringList::AddObject(std::string_view S, void* Object, size_t Line) {
  if (Shown) throw std::logic_error("a list of lines kept elsewhere cannot be added to");
  // 32-bit places keep an entry small; a pool that would pass 4 GiB is
  // refused like memory that runs out.
  if (Pool.size() + S.size() > UINT32_MAX) throw std::length_error("list of texts too large");
  Spans.push_back(TSpan{static_cast<uint32_t>(Pool.size()), static_cast<uint32_t>(S.size())});
  Pool.append(S);
  const size_t Size = Spans.size();
  if (Object != nullptr || !ObjectList.empty()) {
    ObjectList.resize(Size - 1, nullptr);
    ObjectList.push_back(Object);
  }
  if (Line != 0 || !LineList.empty()) {
    LineList.resize(Size - 1, 0);
    // A file of over 4 billion lines cannot be held anyway.
    LineList.push_back(static_cast<uint32_t>(std::min<size_t>(Line, UINT32_MAX)));
  }
  return Count() - 1;
}

void TCoolStringList::SetObject(int Index, void* Object) {
  if (Shown) throw std::logic_error("a list of lines kept elsewhere holds no objects");
  if (ObjectList.empty()) ObjectList.resize(Spans.size(), nullptr);
  ObjectList[size_t(Index)] = Object;
}

void TCoolStringList::Reserve(size_t Count, size_t Bytes, bool WithObjects) {
  Spans.reserve(Count);
  Pool.reserve(Bytes);
  LineList.reserve(Count);
  if (WithObjects) ObjectList.reserve(Count);
}

void TCoolStringList::Clear() {
  Shown = nullptr;
  ShownFirst = ShownCount = 0;
  Pool.clear();
  Spans.clear();
  ObjectList.clear();
  LineList.clear();
}

void TCoolStringList::Assign(const TCoolStringList& Other) {
  if (&Other == this) return;
  Clear();
  if (Other.Shown) {
    Reserve(size_t(Other.Count()), 0, false);
    for (int I = 0; I < Other.Count(); ++I) Add(Other.Text(I));
    return;
  }
  Pool = Other.Pool;
  Spans = Other.Spans;
  ObjectList.clear();
  LineList.clear();
}

bool TCoolStringList::SameText(std::string_view A, std::string_view B, bool Utf8) {
  return Utf8 ? utf8::SameText(A, B) : cp1251::SameText(A, B);
}

std::string TCoolStringList::FoldedText(std::string_view A, bool Utf8) {
  std::string Out;
  if (!Utf8) {
    for (char C : A) Out += static_cast<char>(cp1251::ToLower(static_cast<unsigned char>(C)));
    return Out;
  }
  for (char32_t U : utf8::Folded(A))
    for (int K = 0; K < 4; ++K) Out += static_cast<char>((U >> (8 * K)) & 0xFF);
  return Out;
}

int TCoolStringList::KeyIndex(std::string_view Key) const {
  for (int I = 0; I < Count(); ++I) {
    const std::string_view Entry = Text(I);
    const size_t Eq = Entry.find('=');
    if (Eq == std::string_view::npos) continue;
    const std::string_view EntryKey(Entry.data(), Eq); // not trimmed
    if (IgnoreCase ? SameText(EntryKey, Key, Utf8) : EntryKey == Key) return I;
  }
  return -1;
}

std::string TCoolStringList::EntryValue(int Index) const {
  const std::string_view Entry = Text(Index);
  const size_t Eq = Entry.find('=');
  if (Eq == std::string_view::npos) return std::string();
  return std::string(Entry.substr(Eq + 1));
}

} // namespace orvalin
