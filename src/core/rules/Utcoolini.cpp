// SPDX-License-Identifier: MIT
#include "core/rules/Utcoolini.h"

#include <algorithm>

#include "core/codepage/Utf8Text.h"
#include "core/rules/RuleFileError.h"
#include "core/rules/RuleLine.h"
#include "core/rules/RuleText.h"
#include "core/rules/Trim.h"
#include "core/rules/Uconvert.h"

namespace orvalin {

TCoolIni::TCoolIni(const std::string& AFileName, bool AIgnoreCase) {
  // A file that cannot be opened reads as empty; a failure part-way is
  // an error, never a store that silently lacks the rest.
  try {
    Load(AFileName, AIgnoreCase);
  } catch (...) {
    Clear();
    RethrowAsRuleFileError(AFileName);
  }
}

TCoolIni::TCoolIni(TRuleText&& Text, bool AIgnoreCase) : IgnoreCase(AIgnoreCase) {
  Parse(std::move(Text));
}

TCoolIni::~TCoolIni() { Clear(); }

void TCoolIni::Clear() {
  EntryLists.clear();
  Alone.clear();
  Entries.Clear();
  FirstEntries.Clear();
  InOrder = 0;
  Headers.Clear();
  HeaderLines.Clear();
  LineCount = 0;
  Text.clear();
}

void TCoolIni::Load(const std::string& AFileName, bool AIgnoreCase) {
  FileName = AFileName;
  IgnoreCase = AIgnoreCase;
  LastSection = 0;
  Clear();
  Parse(ReadRuleText(FileName));
}

// The lines stay where they are in the file's bytes: a header or an entry
// costs a few bytes beside its text, not a copy of it.
void TCoolIni::Parse(TRuleText&& Read) {
  Found = Read.Found;
  Utf8 = Read.IsUtf8();
  // A stray byte never joins a line to the next, so the whole text decodes
  // as its lines one by one would.
  Text = Read.HasStrays() ? utf8::WithCp1251Strays(Read.Bytes) : std::move(Read.Bytes);
  Read.Bytes = std::string();
  if (Text.size() > UINT32_MAX) throw std::length_error("rule file too large");
  FindHeaders();
}

namespace {

// Calls Header(At) for the "[" at At of each header line, in order. Only
// the lines that hold a "[" are looked at, and each of them once.
template <class F> void EachHeader(std::string_view All, F&& Header) {
  size_t Pos = 0; // the start of a line
  for (;;) {
    const size_t At = All.find('[', Pos);
    if (At == std::string_view::npos) return;
    size_t Before = At;
    while (Before > Pos && IsBlank(All[Before - 1]) && All[Before - 1] != '\n') --Before;
    const size_t End = std::min(All.find('\n', At), All.size());
    if (Before == Pos || All[Before - 1] == '\n') {
      size_t Last = End; // past the line's last byte above 32
      while (Last > At && IsBlank(All[Last - 1])) --Last;
      if (Last - 1 > At && All[Last - 1] == ']') Header(At);
    }
    if (End == All.size()) return;
    Pos = End + 1;
  }
}

} // namespace

// Room for the headers, counted first: a column that grows holds up to
// three times its numbers while it moves.
void TCoolIni::FindHeaders() {
  const std::string_view All(Text);
  size_t Count = 0;
  EachHeader(All, [&](size_t) { ++Count; });
  Headers.Reserve(Count);
  HeaderLines.Reserve(Count);
  size_t Counted = 0, Line = 1; // the line of the byte at Counted
  EachHeader(All, [&](size_t At) {
    Line += CountByte(All.substr(Counted, At - Counted), '\n');
    Counted = At;
    Headers.PushBack(uint32_t(At));
    HeaderLines.PushBack(uint32_t(std::min<size_t>(Line, UINT32_MAX)));
  });
  LineCount = Line + CountByte(All.substr(Counted), '\n');
}

// Never changed once made, so stores on any thread may share them.
TCoolStringList& TCoolIni::EmptyEntryList(bool IgnoreCase, bool Utf8) {
  static TCoolStringList Lists[2][2];
  static const bool Made = [] {
    for (int C = 0; C < 2; ++C)
      for (int U = 0; U < 2; ++U) {
        Lists[C][U].IgnoreCase = C != 0;
        Lists[C][U].Utf8 = U != 0;
      }
    return true;
  }();
  (void)Made;
  return Lists[IgnoreCase ? 1 : 0][Utf8 ? 1 : 0];
}

std::string_view TCoolIni::SectionName(int Index) const {
  const std::string_view Rest = std::string_view(Text).substr(Headers[size_t(Index)]);
  const std::string_view Header = TrimView(Rest.substr(0, Rest.find('\n')));
  return TrimView(Header.substr(1, Header.size() - 2));
}

namespace {

// Calls Entry(At, Line) for each entry line after the header at HeaderAt
// (on line HeaderLine), up to the next header or the end: At is the place
// of its first byte above 32.
template <class F>
void EachEntry(std::string_view All, size_t HeaderAt, uint32_t HeaderLine, F&& Entry) {
  size_t Pos = std::min(All.find('\n', HeaderAt), All.size()) + 1;
  std::string_view Line;
  for (uint32_t Number = HeaderLine + 1; NextLine(All, Pos, Line); ++Number) {
    const TLineKind Kind = LineKindOf(Line);
    if (Kind == TLineKind::Header) return;
    if (Kind == TLineKind::Entry) Entry(uint32_t(size_t(TrimView(Line).data() - All.data())), Number);
  }
}

} // namespace

void TCoolIni::ReadEntries(int Index, TLineTexts& Into) const {
  EachEntry(Text, Headers[size_t(Index)], HeaderLines[size_t(Index)],
            [&Into](uint32_t At, uint32_t Line) {
              Into.Starts.PushBack(At);
              Into.Lines.PushBack(Line);
            });
}

// Up to the section at Index; a section read alone before is left there.
void TCoolIni::ReadInOrder(int Index) const {
  if (InOrder == 0) {
    // Every entry holds a "=" on a line of its own.
    const size_t FirstHeader = Headers.empty() ? Text.size() : Headers[0];
    const size_t Most = std::min(CountByte(std::string_view(Text).substr(FirstHeader), '='),
                                 LineCount - Headers.size());
    Entries.Bytes = Text;
    Entries.Starts.Reserve(Most);
    Entries.Lines.Reserve(Most);
    FirstEntries.Reserve(Headers.size());
  }
  for (; InOrder <= size_t(Index); ++InOrder) {
    const size_t Before = Entries.Count();
    try {
      FirstEntries.PushBack(uint32_t(Before));
      if (!Alone.contains(int(InOrder))) ReadEntries(int(InOrder), Entries);
    } catch (...) {
      // Memory ran out part-way: the section is read again when asked.
      FirstEntries.Truncate(InOrder);
      Entries.Starts.Truncate(Before);
      Entries.Lines.Truncate(Before);
      throw;
    }
  }
}

// The first section asked for is read alone, in columns of its size: a
// run of one method reads no other. From the second on, the sections are
// read in file order, as a store that lists them all asks for them.
const TLineTexts& TCoolIni::EntriesOf(int Index, size_t& First, size_t& Count) const {
  if (const auto It = Alone.find(Index); It != Alone.end()) {
    First = 0;
    Count = It->second.Count();
    return It->second;
  }
  if (size_t(Index) >= InOrder) {
    if (InOrder == 0 && Alone.empty()) {
      TLineTexts Lines;
      Lines.Bytes = Text;
      size_t Counted = 0;
      EachEntry(Text, Headers[size_t(Index)], HeaderLines[size_t(Index)],
                [&Counted](uint32_t, uint32_t) { ++Counted; });
      Lines.Starts.Reserve(Counted);
      Lines.Lines.Reserve(Counted);
      ReadEntries(Index, Lines);
      const TLineTexts& Made = Alone.emplace(Index, std::move(Lines)).first->second;
      First = 0;
      Count = Made.Count();
      return Made;
    }
    ReadInOrder(Index);
  }
  First = FirstEntries[size_t(Index)];
  Count = (size_t(Index) + 1 < InOrder ? FirstEntries[size_t(Index) + 1] : Entries.Count()) - First;
  return Entries;
}

TCoolStringList TCoolIni::SectionEntries(int Index) const {
  size_t First = 0, Count = 0;
  const TLineTexts& Lines = EntriesOf(Index, First, Count);
  return TCoolStringList(Lines, First, Count, IgnoreCase, Utf8);
}

bool TCoolIni::NameIs(int Index, std::string_view Section) const {
  return TCoolStringList::SameText(SectionName(Index), Section, Utf8);
}

int TCoolIni::FindSectionIndex(std::string_view Section) {
  const int Count = SectionCount();
  if (Count == 0) return -1;
  if (LastSection < 0 || LastSection >= Count) LastSection = 0;
  // From the section found last to the end, then from the start.
  for (int I = LastSection; I < Count; ++I)
    if (NameIs(I, Section)) return LastSection = I;
  for (int I = 0; I < LastSection; ++I)
    if (NameIs(I, Section)) return LastSection = I;
  return -1;
}

const TCoolStringList* TCoolIni::FindSection(std::string_view Section) {
  const int Index = FindSectionIndex(Section);
  if (Index < 0) return nullptr;
  std::unique_ptr<TCoolStringList>& List = EntryLists[Index];
  if (!List) {
    TCoolStringList Entries = SectionEntries(Index);
    // A section without entries shares one empty list of the store's
    // comparison: a file of many headers costs no list each.
    if (Entries.Count() == 0) {
      EntryLists.erase(Index);
      return &EmptyEntryList(IgnoreCase, Utf8);
    }
    List = std::make_unique<TCoolStringList>(std::move(Entries));
  }
  return List.get();
}

int TCoolIni::FindKey(std::string_view Section, std::string_view Key,
                      const TCoolStringList*& EntryList) {
  const TCoolStringList* List = FindSection(Section);
  if (List == nullptr) return -1;
  EntryList = List;
  return List->KeyIndex(Key);
}

std::string_view TCoolIni::UnquoteView(std::string_view RawValue) {
  std::string_view Value = TrimView(RawValue);
  if (!Value.empty() && Value.front() == '"' && Value.back() == '"') {
    // One pair only; a lone quote counts as both ends and leaves nothing.
    Value = Value.size() >= 2 ? Value.substr(1, Value.size() - 2) : std::string_view();
  }
  return Value;
}

std::string TCoolIni::UnquoteValue(std::string_view RawValue) {
  return std::string(UnquoteView(RawValue));
}

std::string TCoolIni::ReadString(std::string_view Section, std::string_view Key,
                                 const std::string& Default) {
  const TCoolStringList* List = nullptr;
  const int Index = FindKey(Section, Key, List);
  if (Index < 0) return Default;
  return UnquoteValue(List->EntryValue(Index));
}

int32_t TCoolIni::ReadInteger(std::string_view Section, std::string_view Key, int32_t Default) {
  const std::string Text = ReadString(Section, Key, std::string());
  if (Text.empty()) return Default;
  return StrToIntOrDefault(Text, Default);
}

void TCoolIni::ReadSections(TCoolStringList& List) const {
  List.Clear();
  List.Reserve(size_t(SectionCount()), 0, false);
  for (int I = 0; I < SectionCount(); ++I) List.Add(SectionName(I));
}

} // namespace orvalin
