// SPDX-License-Identifier: MIT
#include "core/engine/detail/ContextRules.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/codepage/Cp1251.h"
#include "core/codepage/Letters.h"
#include "core/codepage/Utf8Text.h"
#include "core/rules/WordList.h"

namespace orvalin::engine {

namespace {

// The code points of a UTF-8 text; a byte that is not valid UTF-8 (none
// in a store's texts) stands for its Windows-1251 character.
std::vector<char32_t> CodePointsOf(std::string_view Text) {
  std::vector<char32_t> Out;
  for (size_t I = 0; I < Text.size();) {
    char32_t C = 0;
    size_t Bad = 0;
    const size_t Len = cp1251::DecodeUtf8(Text, I, C, Bad);
    Out.push_back(Len > 0 ? C : cp1251::ToUnicode(static_cast<unsigned char>(Text[I])));
    I += Len > 0 ? Len : 1;
  }
  return Out;
}

} // namespace

std::unique_ptr<const TContextRules> TContextRules::Of(const TRuleSet& Set,
                                                       const std::string& RuleFile) {
  if (!Set.Settings.Context) return nullptr;
  auto Rules = std::make_unique<TContextRules>();
  Rules->Utf8 = Set.Utf8;
  Rules->Capitals = Set.Settings.Capitals;
  Rules->MaxLength = Set.Settings.Max;
  Rules->AddCharacters(std::string(Set.Settings.Letters));
  std::vector<TParsedRule> Parsed;
  for (const TRuleEntry& E : Set.Entries)
    if (Rules->MaxLength > 0 && E.IsContextRule()) Rules->AddRule(E, Parsed);
  Rules->AddGroups(Parsed);
  Rules->AddTrie();
  Rules->AddPlans(Parsed);
  if (Rules->Utf8 && !Set.Settings.Words.empty())
    Rules->AddWords(WordListPath(RuleFile, Set.Settings.Words));
  Rules->CachesWords = (Rules->LongestWord > 0 || !Rules->Fast) && Rules->KeysStayInWords();
  if (Rules->CachesWords) Rules->AddWordSeparators();
  Rules->Pool.append(CopySlack, '\0');
  const size_t CharBytes = Rules->Utf8 ? 4 : 1;
  // A word is looked at whole, and the character after it.
  const size_t Longest = std::max(Rules->LongestKey, Rules->LongestWord);
  Rules->Reach = Longest == 0 ? 0 : (Longest + 2) * CharBytes;
  Rules->LongestValue = std::max(Rules->LongestValue, CharBytes);
  return Rules;
}

// A list that cannot be read is none: the rules alone apply (the rule
// file check reports it).
void TContextRules::AddWords(const std::string& Path) {
  std::string Bytes;
  if (Path.empty() || !ReadWordListBytes(Path, Bytes)) return;
  Words.Build(std::move(Bytes));
  LongestWord = Words.LongestWord();
}

bool TContextRules::KeysStayInWords() const {
  for (size_t K = 0; K < Keys.Count(); ++K) {
    size_t Letters = 0, Units = 0;
    const std::string_view Key = Keys.Key(K);
    if (Utf8) {
      for (char32_t C : CodePointsOf(Key)) Letters += (KindOf(C) & LetterBit) != 0, ++Units;
    } else {
      for (char C : Key)
        Letters += (KindOf(static_cast<unsigned char>(C)) & LetterBit) != 0, ++Units;
    }
    if (Letters != 0 && Letters != Units) return false;
  }
  return true;
}

// A separator is a character of one byte (ASCII in UTF-8), no letter and
// of class 0 beside whatever, that begins no key: a step at it writes it.
void TContextRules::AddWordSeparators() {
  std::array<bool, 256> Is{};
  for (size_t B = 0; B < (Utf8 ? 0x80u : 256u); ++B) {
    const char Byte = static_cast<char>(B);
    const TUnit U = TUnit(B);
    Is[B] = ClassOf(NeighbourOf(U, false)) == 0 && ClassOf(NeighbourOf(U, true)) == 0 &&
            ByteGroup[B] < 0 && Keys.Find(&Byte, 1) < 0 && (!Trie || Trie->Start(uint8_t(B)) < 0);
  }
  WordSeparators.emplace(Is);
}

// The kinds of the bytes, or the extra letters of a UTF-8 method.
void TContextRules::AddCharacters(const std::string& Letters) {
  for (int B = 0; B < 256; ++B) {
    const auto Byte = static_cast<unsigned char>(B);
    ByteKinds[Byte] = uint8_t((cp1251::IsLetter(Byte) ? LetterBit : 0) |
                              (cp1251::IsCapital(Byte) ? CapitalBit : 0));
    ByteLower[Byte] = cp1251::ToLower(Byte);
  }
  ByteGroup.fill(-1);
  if (!Utf8) {
    for (char C : Letters) ByteKinds[static_cast<unsigned char>(C)] |= LetterBit | ExtraBit;
    return;
  }
  ExtraLetters = CodePointsOf(Letters);
  std::sort(ExtraLetters.begin(), ExtraLetters.end());
  // ASCII is read from the table alone (Utf8KindOf).
  for (char32_t C : ExtraLetters)
    if (C < 0x80) ByteKinds[C] |= LetterBit | ExtraBit;
}

uint8_t TContextRules::Utf8KindOf(char32_t CodePoint) const {
  if (CodePoint < 0x80) return ByteKinds[CodePoint];
  uint8_t Kind = uint8_t((unicode::IsLetter(CodePoint) ? LetterBit : 0) |
                         (unicode::IsCapital(CodePoint) ? CapitalBit : 0));
  if (std::binary_search(ExtraLetters.begin(), ExtraLetters.end(), CodePoint))
    Kind |= LetterBit | ExtraBit;
  return Kind;
}

TUnit TContextRules::LowerOf(TUnit Unit) const {
  if (!Utf8) return Unit < 256 ? ByteLower[Unit] : Unit;
  if (Unit < 0x80) return ByteLower[Unit];
  return Unit < InvalidUnit ? unicode::ToLower(Unit) : Unit;
}

void TContextRules::AppendLower(std::string& Bytes, TUnit Unit) const {
  if (Utf8)
    utf8::AppendCodePoint(Bytes, LowerOf(Unit));
  else
    Bytes += static_cast<char>(LowerOf(Unit));
}

TContextSide TContextRules::SideOf(const TContextItem& Item) const {
  TContextSide Side{Item.Kind, 0};
  if (Item.Kind == TContextKind::Character)
    Side.Lower = LowerOf(Utf8 ? CodePointsOf(Item.Character).front()
                              : TUnit(static_cast<unsigned char>(Item.Character[0])));
  return Side;
}

// The value in capitals (All), or with its first letter in title case: a
// value may begin with a sign (the dot of "·e").
std::string TContextRules::Cased(std::string_view Value, bool All) const {
  std::string Out;
  AppendCased(Out, Value, All);
  return Out;
}

void TContextRules::AppendCased(std::string& Out, std::string_view Value, bool All) const {
  bool Before = true; // no letter yet
  if (!Utf8) {
    for (char C : Value) {
      const unsigned char Byte = static_cast<unsigned char>(C);
      Out += static_cast<char>(All || Before ? cp1251::ToUpper(Byte) : Byte);
      Before = Before && !cp1251::IsLetter(Byte);
    }
    return;
  }
  for (size_t I = 0; I < Value.size();) {
    char32_t C = 0;
    size_t Bad = 0;
    const size_t Len = cp1251::DecodeUtf8(Value, I, C, Bad);
    if (Len == 0) C = cp1251::ToUnicode(static_cast<unsigned char>(Value[I]));
    I += Len > 0 ? Len : 1;
    utf8::AppendCodePoint(Out, All ? unicode::ToUpper(C) : Before ? unicode::ToTitle(C) : C);
    Before = Before && !unicode::IsLetter(C);
  }
}

// Keys longer than max are never tried.
void TContextRules::AddRule(const TRuleEntry& Entry, std::vector<TParsedRule>& Out) {
  if (Entry.Length > static_cast<size_t>(MaxLength)) return;
  TContextRule Rule{SideOf(Entry.Left), SideOf(Entry.Right), AddValue(Entry.Value), {}, {}};
  if (Capitals) {
    Rule.Upper = AddValue(Cased(Entry.Value, true));
    Rule.Title = AddValue(Cased(Entry.Value, false));
  }
  LongestKey = std::max(LongestKey, Entry.Length);
  Out.push_back(TParsedRule{std::string(Entry.Key), Rule});
}

void TContextRules::ContextsKey(int32_t Group, const TContextSide& Left, const TContextSide& Right,
                                char* Out) {
  std::memcpy(Out, &Group, 4);
  Out[4] = static_cast<char>(Left.Kind);
  std::memcpy(Out + 5, &Left.Lower, 4);
  Out[9] = static_cast<char>(Right.Kind);
  std::memcpy(Out + 10, &Right.Lower, 4);
}

// The rules of each key together, in file order; of rules with the same
// contexts only the first.
void TContextRules::AddGroups(std::vector<TParsedRule>& Parsed) {
  constexpr uint32_t Unreached = UINT32_MAX;
  std::vector<uint32_t> GroupOf;
  std::vector<uint32_t> Counts;
  Contexts.Reserve(Parsed.size());
  char Pair[ContextsKeySize];
  for (const TParsedRule& P : Parsed) {
    int32_t& State = Keys.Insert(P.Key);
    if (State < 0) {
      State = static_cast<int32_t>(Counts.size());
      Counts.push_back(0);
      if (P.Key.size() == 1 && (!Utf8 || static_cast<unsigned char>(P.Key[0]) < 0x80))
        ByteGroup[static_cast<unsigned char>(P.Key[0])] = State;
    }
    const int32_t Group = State;
    ContextsKey(Group, P.Rule.Left, P.Rule.Right, Pair);
    int32_t& First = Contexts.Insert(std::string_view(Pair, ContextsKeySize));
    if (First != TKeyTable::NoState) {
      GroupOf.push_back(Unreached);
      continue;
    }
    First = 0; // its place in Rules, below
    GroupOf.push_back(uint32_t(Group));
    ++Counts[size_t(Group)];
  }
  GroupKinds.assign(Counts.size(), 0);
  for (size_t K = 0; K < Parsed.size(); ++K)
    if (GroupOf[K] != Unreached)
      GroupKinds[GroupOf[K]] |= KindPair(Parsed[K].Rule.Left.Kind, Parsed[K].Rule.Right.Kind);
  GroupStart.assign(Counts.size() + 1, 0);
  for (size_t G = 0; G < Counts.size(); ++G) GroupStart[G + 1] = GroupStart[G] + Counts[G];
  std::vector<uint32_t> Next(GroupStart.begin(), GroupStart.end() - 1);
  Rules.resize(GroupStart.back());
  for (size_t K = 0; K < Parsed.size(); ++K) {
    if (GroupOf[K] == Unreached) continue;
    const uint32_t At = Next[GroupOf[K]]++;
    Rules[At] = Parsed[K].Rule;
    ContextsKey(int32_t(GroupOf[K]), Rules[At].Left, Rules[At].Right, Pair);
    Contexts.Insert(std::string_view(Pair, ContextsKeySize)) = int32_t(At);
  }
}

void TContextRules::AddTrie() {
  std::vector<TKeyTrie::TKeyValue> Longer;
  for (size_t K = 0; K < Keys.Count(); ++K)
    if (Keys.Key(K).size() >= 2) Longer.push_back({Keys.Key(K), Keys.State(K)});
  if (!Longer.empty()) Trie.emplace(Longer);
}

std::string TContextRules::Encoded(TUnit Unit) const {
  std::string Bytes;
  if (Utf8)
    utf8::AppendCodePoint(Bytes, Unit);
  else
    Bytes += static_cast<char>(Unit);
  return Bytes;
}

// Which context character a small form is: its place in ContextChars
// plus one, or 0.
uint32_t TContextRules::CharOf(TUnit Lower) const {
  if (Lower < CharOfLower.size()) return CharOfLower[Lower];
  const auto It = std::lower_bound(ContextChars.begin(), ContextChars.end(), Lower);
  return It != ContextChars.end() && *It == Lower ? uint32_t(It - ContextChars.begin()) + 1 : 0;
}

// A neighbour of each class (ClassOf gives the class back; the classes of
// a Direct method past its characters, which no neighbour has, get none).
TNeighbour TContextRules::NeighbourOfClass(uint32_t Class) const {
  const uint32_t Char = Class >> 2;
  return TNeighbour{(Class & 1) != 0, (Class & 2) != 0,
                    Char > 0 && Char <= ContextChars.size() ? ContextChars[Char - 1] : NoUnit};
}

void TContextRules::AddPlanRules(int32_t Group, bool Derived) {
  if (Group < 0) return;
  for (uint32_t R = GroupStart[size_t(Group)]; R < GroupStart[size_t(Group) + 1]; ++R)
    FastRules.push_back(TFastRule{Rules[R].Left, Rules[R].Right, Rules[R].Value, Rules[R].Upper,
                                  Rules[R].Title, Derived});
}

// The plans of the units below PlanUnits: a unit that begins a longer key
// (or whose small letter does, for a capital that takes its rules) takes
// the walk's full step.
void TContextRules::AddPlans(const std::vector<TParsedRule>& Parsed) {
  for (const TContextRule& R : Rules)
    for (const TContextSide* Side : {&R.Left, &R.Right})
      if (Side->Kind == TContextKind::Character) ContextChars.push_back(Side->Lower);
  std::sort(ContextChars.begin(), ContextChars.end());
  ContextChars.erase(std::unique(ContextChars.begin(), ContextChars.end()), ContextChars.end());
  if (ContextChars.size() > MaxContextChars) return;
  PlanUnits = Utf8 ? 0x800 : 256;
  CharOfLower.assign(PlanUnits, 0);
  for (size_t K = 0; K < ContextChars.size(); ++K)
    if (ContextChars[K] < PlanUnits) CharOfLower[ContextChars[K]] = uint8_t(K + 1);
  std::vector<bool> BeginsLonger(PlanUnits);
  for (const TParsedRule& P : Parsed) {
    TUnit First = static_cast<unsigned char>(P.Key[0]), Second = 0;
    const bool Longer = (Utf8 ? utf8::CharCount(P.Key) : P.Key.size()) > 1;
    if (!Longer) continue;
    if (Utf8) {
      const auto Units = CodePointsOf(P.Key);
      First = Units[0], Second = Units[1];
    } else {
      Second = static_cast<unsigned char>(P.Key[1]);
    }
    if (First < PlanUnits) BeginsLonger[First] = true;
    KeyStarts.push_back(uint64_t(First) << 32 | Second);
  }
  std::sort(KeyStarts.begin(), KeyStarts.end());
  KeyStarts.erase(std::unique(KeyStarts.begin(), KeyStarts.end()), KeyStarts.end());
  Plans.resize(PlanUnits);
  for (TUnit U = 0; U < PlanUnits; ++U) {
    const bool Derives = Capitals && (KindOf(U) & CapitalBit);
    const TUnit Small = LowerOf(U);
    TUnitPlan& Plan = Plans[U];
    Plan.Simple = !BeginsLonger[U] && !(Derives && (Small >= PlanUnits || BeginsLonger[Small]));
    Plan.Short = !Plan.Simple && !(Derives && Small >= PlanUnits);
    if (!Plan.Simple && !Plan.Short) continue;
    Plan.First = static_cast<uint32_t>(FastRules.size());
    const std::string Key = Encoded(U);
    AddPlanRules(Keys.Find(Key.data(), Key.size()), false);
    if (Derives) {
      const std::string SmallKey = Encoded(Small);
      AddPlanRules(Keys.Find(SmallKey.data(), SmallKey.size()), true);
    }
    Plan.Count = static_cast<uint32_t>(FastRules.size()) - Plan.First;
  }
  Fast = true;
  ClassCount = uint32_t(4 * (ContextChars.size() + 1));
  Direct = ClassCount <= (1u << DirectShift);
  if (Direct) ClassCount = 1u << DirectShift;
  Maps.assign(2 * ClassCount, 0);
  for (TUnit U = 0; U < PlanUnits; ++U)
    if (Plans[U].Simple || Plans[U].Short) AddDecisions(Plans[U], U);
  PairClass.resize(2 * PlanUnits);
  UnitSteps.resize(PlanUnits);
  UnitCapital.resize(PlanUnits);
  // Each unit's decisions run up to the next unit's, in the order made:
  // the longest of its outputs.
  std::vector<uint32_t> Longest(PlanUnits);
  for (uint32_t U = uint32_t(PlanUnits), End = uint32_t(Decisions.size()); U-- > 0;) {
    if (!Plans[U].Simple && !Plans[U].Short) continue;
    for (uint32_t K = Plans[U].Base; K < End; ++K)
      Longest[U] = std::max(Longest[U], Decisions[K].Len);
    End = Plans[U].Base;
  }
  for (TUnit U = 0; U < PlanUnits; ++U) {
    PairClass[2 * U] = uint8_t(ClassOf(NeighbourOf(U, false)));
    PairClass[2 * U + 1] = uint8_t(ClassOf(NeighbourOf(U, true)));
    UnitCapital[U] = IsCapital(U) ? 1 : 0;
    const uint16_t Alone =
        uint16_t((LooksPast(U) ? ExtraLetter : 0) | (Plans[U].Simple ? 0 : FullOnly) |
                 (Longest[U] > sizeof(TInline::Bytes) ? LongOutput : 0) |
                 (Longest[U] >= sizeof(uint64_t) ? WideOutput : 0));
    UnitSteps[U] = TUnitStep{Plans[U].Base, Plans[U].Map, Plans[U].Map + (Direct ? 0 : ClassCount),
                             PairClass[2 * U], Alone};
  }
  Inline.resize(Decisions.size());
  Packed.resize(Decisions.size());
  for (size_t K = 0; K < Decisions.size(); ++K) {
    const TValue V = Decisions[K];
    TInline& In = Inline[K];
    In.Len = V.Len < sizeof In.Bytes + 1 ? uint8_t(V.Len) : LongValue;
    if (In.Len != LongValue) std::memcpy(In.Bytes, Pool.data() + V.Off, V.Len);
    if (V.Len >= sizeof(uint64_t)) continue;
    char Bytes[sizeof(uint64_t)] = {};
    std::memcpy(Bytes, Pool.data() + V.Off, V.Len);
    Bytes[sizeof Bytes - 1] = char(V.Len);
    std::memcpy(&Packed[K], Bytes, sizeof Bytes);
  }
  AddFixedOutputs();
}

// The units whose output is one beside any unit of the same kind: found
// by leaving out, until none is left to leave out, each unit whose output
// differs by the classes of the units still in.
void TContextRules::AddFixedOutputs() {
  if (!Utf8) return; // for the block loop of UTF-8
  FixedOutput.assign(PlanUnits, NotFixed);
  FixedNeighbour.assign(ClassCount, 0);
  std::vector<bool> In(PlanUnits);
  for (TUnit U = 0; U < PlanUnits; ++U)
    In[U] = Plans[U].Simple && UnitSteps[U].Alone == 0 && PairClass[2 * U] == PairClass[2 * U + 1];
  for (bool Changed = true; Changed;) {
    Changed = false;
    std::vector<uint32_t> Classes;
    std::fill(FixedNeighbour.begin(), FixedNeighbour.end(), 0);
    for (TUnit U = 0; U < PlanUnits; ++U)
      if (In[U] && !FixedNeighbour[PairClass[2 * U]]) {
        FixedNeighbour[PairClass[2 * U]] = 1;
        Classes.push_back(PairClass[2 * U]);
      }
    for (TUnit U = 0; U < PlanUnits; ++U) {
      if (!In[U] || Plans[U].Count == 0) continue; // a unit without rules is itself
      const uint64_t First = PackedDecision(U, Classes[0], Classes[0]);
      for (uint32_t Left : Classes)
        for (uint32_t Right : Classes)
          if (In[U] && PackedDecision(U, Left, Right) != First) In[U] = false, Changed = true;
    }
  }
  for (TUnit U = 0; U < PlanUnits; ++U) {
    if (!Plans[U].Simple || UnitSteps[U].Alone != 0) continue;
    const uint64_t Output = PackedDecision(U, PairClass[2 * U], PairClass[2 * U]);
    if (In[U] && PackedLength(Output) < sizeof(uint64_t) - 1)
      FixedOutput[U] = Output;
    else if (PairClass[2 * U] == PairClass[2 * U + 1] && FixedNeighbour[PairClass[2 * U]])
      FixedOutput[U] = Tame;
  }
}

// The classes of one side's neighbour as the unit's rules tell them apart
// (which of them hold, and whether it is a capital when a rule is
// derived): a number for each class, and in Shown one class of each
// number.
std::vector<uint8_t> TContextRules::SideClasses(const TUnitPlan& Plan, bool Left,
                                                std::vector<uint32_t>& Shown) const {
  std::vector<std::string> Kinds;
  std::vector<uint8_t> Numbers;
  for (uint32_t Class = 0; Class < ClassCount; ++Class) {
    const TNeighbour N = NeighbourOfClass(Class);
    std::string Kind;
    for (uint32_t K = Plan.First; K < Plan.First + Plan.Count; ++K) {
      const TFastRule& Rule = FastRules[K];
      Kind += Holds(Left ? Rule.Left : Rule.Right, N) ? '1' : '0';
      if (Rule.Derived) Kind += N.Capital ? 'C' : 'c';
    }
    const auto It = std::find(Kinds.begin(), Kinds.end(), Kind);
    Numbers.push_back(uint8_t(It - Kinds.begin()));
    if (It == Kinds.end()) {
      Kinds.push_back(Kind);
      Shown.push_back(Class);
    }
  }
  return Numbers;
}

// The first rule that holds for each pair of neighbour classes, as the
// quick step's loop finds it.
void TContextRules::AddDecisions(TUnitPlan& Plan, TUnit Unit) {
  const TValue Copy = AddValue(Encoded(Unit));
  Plan.Base = static_cast<uint32_t>(Decisions.size());
  Plan.Map = 0;
  if (Plan.Count == 0) {
    Decisions.push_back(Copy);
    return;
  }
  std::vector<uint32_t> Rows, Columns;
  const std::vector<uint8_t> LeftMap = SideClasses(Plan, true, Rows);
  const std::vector<uint8_t> RightMap = SideClasses(Plan, false, Columns);
  for (uint32_t L : Rows)
    for (uint32_t R : Columns) {
      const TNeighbour Left = NeighbourOfClass(L), Right = NeighbourOfClass(R);
      TValue V = Copy;
      for (uint32_t K = Plan.First; K < Plan.First + Plan.Count; ++K) {
        const TFastRule& Rule = FastRules[K];
        if (!Holds(Rule.Left, Left) || !Holds(Rule.Right, Right)) continue;
        V = !Rule.Derived ? Rule.Value : Left.Capital || Right.Capital ? Rule.Upper : Rule.Title;
        break;
      }
      Decisions.push_back(V);
    }
  if (Rows.size() * Columns.size() == 1) return;
  if (Direct) { // the row of every pair of classes instead
    const std::vector<TValue> Compact(Decisions.begin() + Plan.Base, Decisions.end());
    Decisions.resize(Plan.Base);
    for (uint32_t L = 0; L < ClassCount; ++L)
      for (uint32_t R = 0; R < ClassCount; ++R)
        Decisions.push_back(Compact[LeftMap[L] * Columns.size() + RightMap[R]]);
    Plan.Map = 0xFFFFFFFF;
    return;
  }
  static_assert((4 * (MaxContextChars + 1)) * (4 * (MaxContextChars + 1)) <= 0x10000,
                "a row's start fits a map's entry");
  Plan.Map = static_cast<uint32_t>(Maps.size());
  for (uint8_t Row : LeftMap) Maps.push_back(uint16_t(Row * Columns.size()));
  Maps.insert(Maps.end(), RightMap.begin(), RightMap.end());
}

TValue TContextRules::AddValue(std::string_view Text) {
  return AppendValue(Pool, LongestValue, Text);
}

} // namespace orvalin::engine
