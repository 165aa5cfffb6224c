// SPDX-License-Identifier: MIT
// One step: the candidates from the longest key down; for each, its rules
// in file order, the first whose contexts hold decides; then, for a
// capitalised candidate of a method with capitals=1, the rules of its
// small form, whose value is written in capitals or with its first
// character made a capital. No rule holds: one character is copied.
#include "core/engine/detail/ContextWalker.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "core/codepage/Cp1251.h"
#include "core/codepage/Utf8Starts.h"
#include "core/engine/detail/Output.h"
#include "core/engine/detail/WordBlocks.h"

namespace orvalin::engine {

namespace {

// The outputs of the units at Stepped written again from D, a tame one's
// by its neighbours' classes (Left: the first one's left neighbour's).
[[gnu::noinline]] char* TameBlock(const TContextRules& Rules, const uint16_t* Units,
                                  uint64_t Stepped, unsigned LastStart, uint32_t Left, char* D) {
  for (uint64_t Bits = Stepped; Bits != 0; Bits &= Bits - 1) {
    const uint64_t After = Bits & (Bits - 1);
    const TUnit Unit = Units[std::countr_zero(Bits)];
    uint64_t Output = Rules.FixedOutput[Unit];
    if (Output & TContextRules::Tame) {
      const TUnit Right = Units[After != 0 ? unsigned(std::countr_zero(After)) : LastStart];
      Output = Rules.PackedDecision(Unit, Left, Rules.UnitSteps[Right].Class);
    }
    std::memcpy(D, &Output, sizeof Output);
    D += TContextRules::PackedLength(Output);
    Left = Rules.UnitSteps[Unit].Class;
  }
  return D;
}

// The outputs of the units at Stepped, each as it is, at D; null (and
// what was written there is no output) when one of them, or the unit at
// LastStart after them, is neither fixed nor tame. A loop of its own,
// apart from the block loop's, whose registers it would take.
[[gnu::noinline]] char* FixedBlock(const TContextRules& Rules, const uint16_t* Units,
                                   uint64_t Stepped, unsigned LastStart, uint32_t Left, char* D) {
  const uint64_t* const Fixed = Rules.FixedOutput.data();
  char* const From = D;
  uint64_t Marks = Fixed[Units[LastStart]];
  auto Put = [&](uint64_t Bits) {
    const uint64_t Output = Fixed[Units[unsigned(std::countr_zero(Bits))]];
    std::memcpy(D, &Output, sizeof Output);
    Marks |= Output;
    D += TContextRules::PackedLength(Output);
  };
  uint64_t Bits = Stepped;
  for (; Bits & (Bits - 1); Bits &= Bits - 1) { // two at a time
    Put(Bits);
    Bits &= Bits - 1;
    Put(Bits);
  }
  if (Bits != 0) Put(Bits);
  if (Marks & TContextRules::NotFixed) return nullptr;
  if (Marks & TContextRules::Tame) return TameBlock(Rules, Units, Stepped, LastStart, Left, From);
  return D;
}

using TBits = uint8_t;
constexpr TBits Letter = TContextRules::LetterBit, Capital = TContextRules::CapitalBit;

template <bool Utf8>
class TContextWalker {
public:
  using TCarry = TContextCarry;

  TContextWalker(const TContextRules& ARules, TWordCache* ACache, TFixedBlocks& AFixed,
                 std::string_view AText, TOutput& AOut, const TContextCarry& Carry)
      : Rules(ARules), Cache(ACache), Measure(AFixed),
        Table(ACache ? ACache->Table() : TWordCache::TTable{}),
        Words(ARules.LongestWord > 0 || ACache != nullptr), Text(AText), P(AText.data()),
        L(AText.size()), Out(AOut), Prev1(Carry.Prev1), Prev2(Carry.Prev2),
        Units(ARules.LongestKey + 1), Ends(ARules.LongestKey + 2), SmallEnds(ARules.LongestKey + 2),
        Capitalised(ARules.LongestKey + 2), Groups{
                                                std::vector<int32_t>(4 * ARules.LongestKey + 2),
                                                std::vector<int32_t>(4 * ARules.LongestKey + 2)} {}

  // The stepper of the walk driver (WalkDriver.h): no steps of its own
  // way first.
  size_t Lead(size_t, bool, const THooks&, uint32_t, uint32_t&) { return 0; }
  // The step at I; returns where the next one begins.
  size_t Step(size_t I, TOutput::TCursor& C) {
    Cursor = &C;
    return Step(I);
  }
  // The quick steps from I that need no more than a table look-up, then
  // one step.
  template <bool Counted>
  size_t Steps(size_t I, size_t End, uint32_t& Budget, size_t& Last, TOutput::TCursor& C) {
    Cursor = &C;
    if constexpr (!Counted) {
      if (Cache != nullptr && Rules.CachesWords && I >= KeptFrom) {
        const size_t J = KeptWords(I, End, C);
        if (J > I) return J;
      }
    }
    size_t Near = End;
    if constexpr (Utf8) {
      if (!Words) { // the blocks do not stop where a word may begin
        I = Rules.Direct ? BlockLoop<true, Counted>(I, End, Budget, Last, C)
                         : BlockLoop<false, Counted>(I, End, Budget, Last, C);
        if (Counted && Budget == 0) return I;
        // What the blocks cannot take, a unit at a time for a while.
        Near = std::min(End, I + codepage::StartsBlock);
      }
    }
    if (Words)
      I = Rules.Direct ? QuickLoop<true, Counted, true>(I, Near, Budget, Last)
                       : QuickLoop<false, Counted, true>(I, Near, Budget, Last);
    else
      I = Rules.Direct ? QuickLoop<true, Counted, false>(I, Near, Budget, Last)
                       : QuickLoop<false, Counted, false>(I, Near, Budget, Last);
    if (I >= Near || (Counted && Budget == 0)) return I;
    if (Counted) {
      Last = I;
      --Budget;
    }
    return Step(I);
  }
  TContextCarry Carry() const { return {Prev1, Prev2}; }

private:
  size_t Step(size_t I) {
    if (Rules.Fast) {
      TUnit U;
      const size_t Len = Decode(I, U);
      if (U < Rules.PlanUnits && !BeginsWord(U) && PlanDecides(I, U, Len))
        return QuickStep(I, U, Len);
    }
    return FullStep(I);
  }
  // The words the cache holds from I on, with the separators between
  // them, a block at a time; returns where they end.
  size_t KeptWords(size_t I, size_t End, TOutput::TCursor& C) {
    const size_t Stop = std::min(End, L > WordBlockReach ? L - WordBlockReach : 0);
    if (I >= Stop) return I;
    if (!Rules.WordSeparators->Has(static_cast<unsigned char>(P[I])) &&
        ClassAround(Prev1, Prev2) != 0)
      return I;
    const TKeptWords Kept =
        CopyKeptWords(*Rules.WordSeparators, Table, P, I, Stop, Out, C, BlockPlans);
    KeptFrom = Kept.Retry;
    if (Kept.Retry > Kept.At) AskForListWord(Kept.At, Kept.Retry);
    if (Kept.At > I) { // whole characters: the last two are the next step's left
      const size_t Last = UnitBefore(I, Kept.At);
      Prev2 = Last > I ? UnitAt(UnitBefore(I, Last)) : Prev1;
      Prev1 = UnitAt(Last);
    }
    return Kept.At;
  }
  // The word list's slot of the ASCII word [From, To), asked for while the
  // walk gets to it: the list is far bigger than a processor's caches.
  void AskForListWord(size_t From, size_t To) const {
    constexpr size_t Longest = 2 * TWordCache::MaxWord;
    if (Rules.LongestWord == 0 || To - From > Longest) return;
    char Lower[Longest + 8] = {};
    for (size_t K = From; K < To; ++K) {
      const auto B = static_cast<unsigned char>(P[K]);
      if (B >= 0x80) return;
      Lower[K - From] = static_cast<char>(Rules.ByteLower[B]);
    }
    Rules.Words.Prefetch(Lower, To - From);
  }
  // Where the unit that ends at J begins, in a run of whole units from I.
  size_t UnitBefore(size_t I, size_t J) const {
    size_t S = J - 1;
    if constexpr (Utf8)
      while (S > I && (static_cast<unsigned char>(P[S]) & 0xC0) == 0x80) --S;
    return S;
  }
  // Whether a step at the unit U begins a word the word list or the cache
  // may hold.
  bool BeginsWord(TUnit U) const { return Words && (Kind(U) & Letter) && !(Kind(Prev1) & Letter); }
  // A step inside a word: never a whole word's.
  size_t InWordStep(size_t I) {
    if (Rules.Fast) {
      TUnit U;
      const size_t Len = Decode(I, U);
      if (U < Rules.PlanUnits && PlanDecides(I, U, Len)) return QuickStep(I, U, Len);
    }
    return RulesStep(I);
  }
  // Whether the step of U (Len bytes at I) is its plan's: a unit that
  // begins longer keys takes its own rules where the unit after it, as it
  // is and in small letters, goes on none of them (the letters of a way
  // back, most of which begin a digraph).
  bool PlanDecides(size_t I, TUnit U, size_t Len) const {
    const TUnitPlan& Plan = Rules.Plans[U];
    if (Plan.Simple) return true;
    if (!Plan.Short) return false;
    if (I + Len >= L) return true;
    TUnit V;
    Decode(I + Len, V);
    if (Rules.GoesOn(U, V)) return false;
    return !(Rules.Capitals && (Kind(U) & Capital)) ||
           !Rules.GoesOn(Rules.LowerOf(U), Rules.LowerOf(V));
  }
  // Output through the driver's cursor.
  void Put(const char* Src, size_t Len) { Out.Put(*Cursor, Src, Len); }
  void PutByte(char Byte) { Out.PutByte(*Cursor, Byte); }
  // Quick steps from I up to End while they need no more than a table
  // look-up; with Counted at most Budget steps, which it takes off Budget,
  // Last where the last one began; with Words, up to the first letter
  // after no letter, where a word of the word list may begin. Returns
  // where they stopped.
  template <bool Direct, bool Counted, bool Words>
  size_t QuickLoop(size_t I, size_t End, uint32_t& Budget, size_t& Last);
  // The same steps of UTF-8 a block at a time, while the blocks hold ASCII
  // and two-byte sequences only; Counted, Budget and Last as in QuickLoop.
  template <bool Direct, bool Counted>
  size_t BlockLoop(size_t I, size_t End, uint32_t& Budget, size_t& Last, TOutput::TCursor& CRef);

  // Whether the block loop tries the next block as fixed units
  // (TContextRules::FixedOutput), and what it found: where more than a
  // quarter of a window of blocks are not, tried again after a pause, a
  // longer one each time.
  static constexpr uint32_t FixedWindow = 256, FirstPause = 1024, LongestPause = uint32_t(1) << 20;
  bool FixedTurn() {
    if (Measure.Pause == 0) return true;
    --Measure.Pause;
    return false;
  }
  void FixedJudged(bool Written) {
    ++Measure.Tried;
    Measure.Failed += !Written;
    if (Measure.Tried < FixedWindow) return;
    const bool Pays = 4 * Measure.Failed <= Measure.Tried;
    Measure.Next =
        Pays ? FirstPause : std::min(LongestPause, std::max(FirstPause, 2 * Measure.Next));
    if (!Pays) Measure.Pause = Measure.Next;
    Measure.Tried = Measure.Failed = 0;
  }
  // The unit at J and its length in bytes.
  size_t Decode(size_t J, TUnit& Unit) const {
    const auto B = static_cast<unsigned char>(P[J]);
    if (!Utf8 || B < 0x80) {
      Unit = B;
      return 1;
    }
    char32_t C = 0;
    size_t Bad = 0;
    const size_t Len = cp1251::DecodeUtf8(Text, J, C, Bad);
    Unit = Len > 0 ? C : InvalidUnit + B;
    return Len > 0 ? Len : Bad;
  }
  TUnit UnitAt(size_t J) const {
    TUnit U = NoUnit;
    if (J < L) Decode(J, U);
    return U;
  }
  TBits Kind(TUnit U) const { return Rules.KindOf(U); }
  // The neighbour Near with Past beyond it, away from the candidate.
  TNeighbour Around(TUnit Near, TUnit Past) const {
    return Rules.NeighbourOf(Near, Rules.LooksPast(Near) && Rules.IsCapital(Past));
  }
  // The left neighbour of a candidate, and the right one of a candidate
  // that ends at J.
  TNeighbour LeftNeighbour() const { return Around(Prev1, Prev2); }
  TNeighbour RightNeighbour(size_t J) const {
    TUnit R1 = NoUnit;
    if (J >= L) return Around(NoUnit, NoUnit);
    const size_t Len = Decode(J, R1);
    return Around(R1, Rules.LooksPast(R1) ? UnitAt(J + Len) : NoUnit);
  }
  // The same as classes of the quick tables, read from them where they
  // hold the unit.
  uint32_t ClassAround(TUnit Near, TUnit Past) const {
    if (Near < Rules.PlanUnits) return Rules.PairClass[2 * Near + Rules.IsCapital(Past)];
    return Rules.ClassOf(Around(Near, Past));
  }
  uint32_t RightClass(size_t J) const {
    TUnit R1 = NoUnit;
    if (J >= L) return ClassAround(NoUnit, NoUnit);
    const size_t Len = Decode(J, R1);
    return ClassAround(R1, Rules.LooksPast(R1) ? UnitAt(J + Len) : NoUnit);
  }
  size_t FullStep(size_t I);
  size_t RulesStep(size_t I);
  // The letters from I up to the first unit that is none (End; Ended when
  // that unit is in the text), their last two units (the two before I for
  // none), how many, how many capitals, whether the first is one.
  struct TWord {
    size_t End = 0, Count = 0, Capitals = 0;
    bool FirstCapital = false, Ended = false;
    TUnit Last = NoUnit, BeforeLast = NoUnit;
  };
  TWord ScanWord(size_t I);
  size_t WholeWord(size_t I);
  bool ListWord(size_t I, const TWord& W);
  size_t QuickStep(size_t I, TUnit U, size_t Len);
  static size_t SidesHolding(const TNeighbour& N, TContextSide* Sides);
  const TContextRule* FirstHolding(int32_t Group, size_t J) const;
  const TContextRule* Chosen(int32_t Group, size_t N);
  int32_t GroupOf(const char* Key, size_t Len) const;
  bool TryGroup(int32_t Group, size_t N, bool Small);
  size_t Candidates(size_t I);
  // A walk of the key trie along a candidate's bytes (or its small form's):
  // the node of the bytes walked, while a key goes on.
  struct TTrieWalk {
    int32_t Node = -1;
    size_t Depth = 0;
    bool Alive = true;
  };
  void Walk(TTrieWalk& W, const char* Bytes, size_t Len, std::vector<int32_t>& Found) const;
  int32_t GroupAt(const TTrieWalk& W, const std::vector<int32_t>& Found, const char* Bytes,
                  size_t Len) const;
  bool InCapitals(size_t N) const;
  void Consumed(size_t N) {
    Prev2 = N >= 2 ? Units[N - 2] : Prev1;
    Prev1 = Units[N - 1];
  }

  const TContextRules& Rules;
  TWordCache* const Cache; // null: no words kept
  TFixedBlocks& Measure;
  const TWordCache::TTable Table;
  const bool Words; // whole words first: the list or the cache
  const std::string_view Text;
  const char* const P;
  const size_t L;
  TOutput& Out;
  TOutput::TCursor* Cursor = nullptr; // the driver's, for the steps of one call
  TUnit Prev1, Prev2;
  // No block is tried before this: the last one tried holds something
  // else up to here, so the unit steps take it.
  size_t BlocksFrom = 0;
  // No kept words are copied before this: the last copying stopped at a
  // word up to here that the cache lacks.
  size_t KeptFrom = 0;
  TWordBlockPlans BlockPlans; // the blocks planned ahead of the copying
  // The step's candidate: its units, and where each ends (Ends[0] = I);
  // its small form and where the small form of each length ends; whether
  // each length is capitalised (its first character a capital, and all
  // its letters capitals or none after the first); the group of each
  // length in bytes found by the trie walks, of the text and of the small
  // form.
  std::vector<TUnit> Units;
  std::vector<size_t> Ends;
  std::string Small;
  std::string Cased; // a list word's value cased as the word
  std::vector<size_t> SmallEnds;
  std::vector<uint8_t> Capitalised;
  TTrieWalk Walks[2];
  std::vector<int32_t> Groups[2];
  // The rules that groups of many chose between neighbours of two classes
  // (Chosen): Key 0 is a free slot.
  struct TChoice {
    uint64_t Key = 0;
    int32_t Rule = -1;
  };
  static constexpr int ChoiceBits = 10;
  std::vector<TChoice> Choices;
  size_t ChoicesKept = 0;
};

// The context items that hold for the neighbour N: None, Boundary or
// Letter, Capital, and its character.
template <bool Utf8>
size_t TContextWalker<Utf8>::SidesHolding(const TNeighbour& N, TContextSide* Sides) {
  size_t Count = 0;
  Sides[Count++] = TContextSide{TContextKind::None, 0};
  Sides[Count++] = TContextSide{N.Letter ? TContextKind::Letter : TContextKind::Boundary, 0};
  if (N.Capital) Sides[Count++] = TContextSide{TContextKind::Capital, 0};
  if (N.Lower != NoUnit) Sides[Count++] = TContextSide{TContextKind::Character, N.Lower};
  return Count;
}

// The first rule of Group, in file order, whose contexts hold around the
// candidate that ends at J, found by the pairs of items that hold.
template <bool Utf8>
const TContextRule* TContextWalker<Utf8>::FirstHolding(int32_t Group, size_t J) const {
  TContextSide Lefts[4], Rights[4];
  const size_t NL = SidesHolding(LeftNeighbour(), Lefts);
  const size_t NR = SidesHolding(RightNeighbour(J), Rights);
  int32_t First = -1;
  char Pair[TContextRules::ContextsKeySize];
  const uint32_t Kinds = Rules.GroupKinds[size_t(Group)];
  for (size_t A = 0; A < NL; ++A)
    for (size_t B = 0; B < NR; ++B) {
      if (!(Kinds & TContextRules::KindPair(Lefts[A].Kind, Rights[B].Kind))) continue;
      TContextRules::ContextsKey(Group, Lefts[A], Rights[B], Pair);
      const int32_t Rule = Rules.Contexts.Find(Pair, sizeof Pair);
      if (Rule >= 0 && (First < 0 || Rule < First)) First = Rule;
    }
  return First < 0 ? nullptr : Rules.Rules.data() + First;
}

// The same rule found once for each group and pair of its neighbours'
// classes, which tell apart all that context items can: a walk meets the
// same few pairs over and over, and the pairs' look-ups cost far more.
template <bool Utf8>
const TContextRule* TContextWalker<Utf8>::Chosen(int32_t Group, size_t N) {
  const uint32_t Left = ClassAround(Prev1, Prev2), Right = RightClass(Ends[N]);
  if ((Left | Right) >> 16) return FirstHolding(Group, Ends[N]);
  const uint64_t Key = (uint64_t(uint32_t(Group)) << 32 | Left << 16 | Right) + 1;
  constexpr size_t Slots = size_t(1) << ChoiceBits;
  if (Choices.empty()) Choices.resize(Slots);
  size_t S = size_t((Key * 0x9E3779B97F4A7C15ull) >> (64 - ChoiceBits));
  for (; Choices[S].Key != 0; S = (S + 1) & (Slots - 1))
    if (Choices[S].Key == Key)
      return Choices[S].Rule < 0 ? nullptr : Rules.Rules.data() + Choices[S].Rule;
  const TContextRule* Rule = FirstHolding(Group, Ends[N]);
  if (ChoicesKept < Slots / 2) { // at most half full: the probes stay short
    Choices[S] = TChoice{Key, Rule ? int32_t(Rule - Rules.Rules.data()) : -1};
    ++ChoicesKept;
  }
  return Rule;
}

template <bool Utf8>
int32_t TContextWalker<Utf8>::GroupOf(const char* Key, size_t Len) const {
  if (Len == 1 && (!Utf8 || static_cast<unsigned char>(*Key) < 0x80))
    return Rules.ByteGroup[static_cast<unsigned char>(*Key)];
  return Rules.Keys.Find(Key, Len);
}

// The rules of Group for the candidate of N units; Small: the candidate
// takes the rules of its small form.
template <bool Utf8>
bool TContextWalker<Utf8>::TryGroup(int32_t Group, size_t N, bool Small) {
  if (Group < 0) return false;
  const TContextRule* Rule = Rules.Rules.data() + Rules.GroupStart[size_t(Group)];
  const TContextRule* End = Rules.Rules.data() + Rules.GroupStart[size_t(Group) + 1];
  if (size_t(End - Rule) > TContextRules::IndexedFrom) {
    Rule = Chosen(Group, N);
    if (Rule == nullptr) return false;
  } else { // the neighbours worked out once, the right one when a rule asks
    const TNeighbour Left = LeftNeighbour();
    TNeighbour Right;
    bool HaveRight = false;
    for (; Rule != End; ++Rule) {
      if (!TContextRules::Holds(Rule->Left, Left)) continue;
      if (Rule->Right.Kind == TContextKind::None) break;
      if (!HaveRight) Right = RightNeighbour(Ends[N]), HaveRight = true;
      if (TContextRules::Holds(Rule->Right, Right)) break;
    }
    if (Rule == End) return false;
  }
  const TValue V = !Small ? Rule->Value : InCapitals(N) ? Rule->Upper : Rule->Title;
  Put(Rules.Pool.data() + V.Off, V.Len);
  Consumed(N);
  return true;
}

// A capitalised candidate's value goes in capitals when it has two
// letters or more, all capitals, or a capital stands before it, or it is
// one letter with a capital after it.
template <bool Utf8>
bool TContextWalker<Utf8>::InCapitals(size_t N) const {
  size_t Letters = 0;
  bool All = true;
  for (size_t K = 0; K < N; ++K) {
    const TBits B = Kind(Units[K]);
    if (!(B & Letter)) continue;
    ++Letters;
    All = All && (B & Capital);
  }
  if (Letters >= 2 && All) return true;
  if (LeftNeighbour().Capital) return true;
  return N == 1 && RightNeighbour(Ends[1]).Capital;
}

// A unit that begins no longer key: its rules, then its small letter's;
// each side's context one AND with the neighbour's signature.
template <bool Utf8>
size_t TContextWalker<Utf8>::QuickStep(size_t I, TUnit U, size_t Len) {
  const TUnitPlan& Plan = Rules.Plans[U];
  if (Plan.Count == 0) {
    for (size_t J = I; J < I + Len; ++J) PutByte(P[J]);
  } else {
    const TValue V = Rules.Decision(Plan, ClassAround(Prev1, Prev2), RightClass(I + Len));
    Put(Rules.Pool.data() + V.Off, V.Len);
  }
  Prev2 = Prev1;
  Prev1 = U;
  return I + Len;
}

// The loop keeps the tables and the left neighbour's class in locals: the
// output's byte stores may alias any field.
template <bool Utf8>
template <bool Direct, bool Counted, bool Words>
[[gnu::flatten]] size_t TContextWalker<Utf8>::QuickLoop(size_t I, size_t End, uint32_t& Budget,
                                                        size_t& Last) {
  // Room for three units of up to two bytes: the step's and two after it.
  const size_t Tail = Utf8 ? 6 : 2;
  const size_t Stop = std::min(End, L >= Tail ? L - Tail : 0);
  if (!Rules.Fast || I >= Stop) return I;
  const auto* T = reinterpret_cast<const unsigned char*>(P);
  // The unit at J and its length when it is below PlanUnits (every byte;
  // ASCII and the 2-byte sequences of UTF-8); else 0.
  auto Small = [T](size_t J, TUnit& U) -> size_t {
    const unsigned char B0 = T[J];
    if (!Utf8 || B0 < 0x80) {
      U = B0;
      return 1;
    }
    const unsigned char B1 = T[J + 1];
    if (B0 < 0xC2 || B0 >= 0xE0 || (B1 & 0xC0) != 0x80) return 0;
    U = TUnit(B0 & 0x1F) << 6 | (B1 & 0x3F);
    return 2;
  };
  TUnit U = 0;
  size_t N = Small(I, U);
  if (N == 0) return I;
  const TContextRules::TUnitStep* const Steps = Rules.UnitSteps.data();
  const TContextRules::TInline* const Inline = Rules.Inline.data();
  const uint8_t* const Pair = Rules.PairClass.data();
  const uint8_t* const Capital = Rules.UnitCapital.data();
  const uint16_t* const Maps = Rules.Maps.data();
  TUnit P1 = Prev1, P2 = Prev2;
  uint32_t Left = ClassAround(P1, P2);
  // The output goes through a buffer of the loop's own, whose write
  // position stays in a register (the output's own is a field, reloaded
  // after every store).
  constexpr size_t BufferSize = 4096;
  alignas(16) char Buffer[BufferSize + 2 * CopySlack];
  char* D = Buffer;
  auto Flush = [&] {
    if (D != Buffer) Put(Buffer, size_t(D - Buffer));
    D = Buffer;
  };
  // The class of the unit U at I as its neighbours see it, as the last
  // step found it as its right neighbour.
  TContextRules::TUnitStep Step = Steps[U];
  uint32_t Here = Step.Class;
  uint32_t Allowed = Budget;
  size_t LastAt = Last;
  while (I < Stop && (!Counted || Allowed > 0)) {
    // Bit 0 of a class: a letter. A letter with none before it:
    if (Words && (Here & 1) && !(Left & 1)) break;
    TUnit U1 = 0;
    const size_t N1 = Small(I + N, U1);
    if (N1 == 0) break;
    const TContextRules::TUnitStep NextStep = Steps[U1];
    const uint32_t Next = NextStep.Class;
    uint32_t Right = Next, NextLeft = Here;
    if ((NextStep.Alone | Step.Alone) & TContextRules::QuickAlone) [[unlikely]] {
      TUnit U2 = 0;
      if ((Step.Alone & (TContextRules::FullOnly | TContextRules::LongOutput)) ||
          Small(I + N + N1, U2) == 0)
        break;
      Right = Pair[2 * U1 + Capital[U2]];
      NextLeft = ClassAround(U, P1);
    }
    const size_t K =
        Direct ? Step.Base + (((Left << TContextRules::DirectShift) | Right) & Step.LeftMap)
               : Step.Base + Maps[Step.LeftMap + Left] + Maps[Step.RightMap + Right];
    const TContextRules::TInline& In = Inline[K];
    std::memcpy(D, &In, sizeof In);
    D += In.Len;
    if (D >= Buffer + BufferSize) [[unlikely]]
      Flush();
    Left = NextLeft;
    Here = Next;
    P2 = P1;
    P1 = U;
    if (Counted) {
      LastAt = I;
      --Allowed;
    }
    I += N;
    U = U1;
    N = N1;
    Step = NextStep;
  }
  Budget = Allowed;
  Last = LastAt;
  Flush();
  Prev1 = P1;
  Prev2 = P2;
  return I;
}

// The units' places come from the block's bit mask of starts and their
// code points are decoded all at once, so no unit waits on the one
// before it and no branch guesses at their lengths. A step reads the same
// tables as in QuickLoop, its left neighbour's part of the look-up taken
// when the unit is read as the right neighbour of the one before; the
// last unit of a block, whose right neighbour may lie past it, begins the
// next block. Few values stay live in the loop, so that all of them stay
// in registers: where the units before the next step lie is found again
// from the mask once a block ends.
template <bool Utf8>
template <bool Direct, bool Counted>
[[gnu::noinline]] size_t TContextWalker<Utf8>::BlockLoop(size_t I, size_t End, uint32_t& Budget,
                                                         size_t& Last, TOutput::TCursor& CRef) {
  constexpr size_t Block = codepage::StartsBlock;
  // A block and the byte after it are read.
  if (!Rules.Fast || Rules.Inline.empty() || L < Block + 1) return I;
  const size_t Stop = std::min(End, L - Block - 1);
  if (I >= Stop || I < BlocksFrom || (Counted && Budget == 0)) return I;
  const auto* T = reinterpret_cast<const unsigned char*>(P);
  const TContextRules::TUnitStep* const Steps = Rules.UnitSteps.data();
  const uint64_t* const Packed = Rules.Packed.data();
  const uint16_t* const Maps = Rules.Maps.data();
  // A side's part of the place of a decision.
  auto Part = [Maps](uint32_t Map, uint32_t Class) -> uint32_t {
    if (Direct) return Class & Map;
    return Maps[Map + Class];
  };
  // Every step of a block written by a fixed-size copy.
  constexpr size_t Room = Block * sizeof(uint64_t) + CopySlack;
  TOutput::TCopy Copy(CRef);
  TOutput::TCursor& C = Copy.C;
  uint32_t Left = ClassAround(Prev1, Prev2);
  while (I < Stop) {
    uint64_t Starts = 0;
    if (!codepage::ShortStarts(T + I, Starts)) {
      BlocksFrom = I + Block;
      break;
    }
    // The units after the one at I, up to the first that begins at End or
    // past it.
    uint64_t Rest = Starts & (Starts - 1);
    if (End - I < Block) {
      const uint64_t Beyond = Rest & (~uint64_t(0) << (End - I));
      if (Beyond != 0) Rest &= ~uint64_t(0) >> (63 - std::countr_zero(Beyond));
    }
    if (Counted && Budget < uint32_t(std::popcount(Rest))) { // its first Budget steps
      uint64_t Over = Rest;
      for (uint32_t K = 0; K < Budget; ++K) Over &= Over - 1;
      Rest &= ~Over;
    }
    const unsigned LastStart = 63 - unsigned(std::countl_zero(Rest));
    alignas(16) uint16_t Units[Block];
    codepage::ShortUnits(T + I, Units);
    const TContextRules::TUnitStep& First = Steps[Units[0]];
    if (First.Alone != 0) break;
    Out.MakeRoom(C, Room);
    char* D = C.Dst;
    if (Rules.FixedNeighbour[Left] && FixedTurn()) {
      const uint64_t Stepped = (Rest | 1) & ~(uint64_t(1) << LastStart);
      char* const Written = FixedBlock(Rules, Units, Stepped, LastStart, Left, D);
      FixedJudged(Written != nullptr);
      if (Written != nullptr) {
        C.Dst = Written;
        const unsigned Latest = 63 - unsigned(std::countl_zero(Stepped));
        const uint64_t Before = Stepped & ~(uint64_t(1) << Latest);
        Prev2 = Before != 0 ? Units[63 - unsigned(std::countl_zero(Before))] : Prev1;
        Prev1 = Units[Latest];
        Left = Steps[Prev1].Class;
        if (Counted) {
          Budget -= uint32_t(std::popcount(Stepped));
          Last = I + Latest;
        }
        I += LastStart;
        if (Counted && Budget == 0) break;
        continue;
      }
    }
    // The unit to step: its decision's place less the right neighbour's
    // part, its right map and its class. Each unit is looked at as a right
    // neighbour before it is stepped.
    size_t Place =
        First.Base + Part(First.LeftMap, Direct ? Left << TContextRules::DirectShift : Left);
    uint32_t RightMap = First.RightMap, Class = First.Class;
    auto StepBefore = [&](const TContextRules::TUnitStep& Next) {
      const uint64_t Output = Packed[Place + Part(RightMap, Next.Class)];
      Place = Next.Base + Part(Next.LeftMap, Direct ? Class << TContextRules::DirectShift : Class);
      RightMap = Next.RightMap;
      Class = Next.Class;
      std::memcpy(D, &Output, sizeof Output);
      D += TContextRules::PackedLength(Output);
    };
    auto NextAt = [&](uint64_t Bits) -> const TContextRules::TUnitStep& {
      return Steps[Units[unsigned(std::countr_zero(Bits))]];
    };
    while (Rest != 0) { // two steps at a time while they can
      const uint64_t Rest2 = Rest & (Rest - 1);
      if (Rest2 != 0) {
        const TContextRules::TUnitStep &N1 = NextAt(Rest), &N2 = NextAt(Rest2);
        if ((N1.Alone | N2.Alone) == 0) [[likely]] {
          StepBefore(N1);
          StepBefore(N2);
          Rest = Rest2 & (Rest2 - 1);
          continue;
        }
      }
      const TContextRules::TUnitStep& Next = NextAt(Rest);
      if (Next.Alone != 0) [[unlikely]]
        break;
      StepBefore(Next);
      Rest &= Rest - 1;
    }
    C.Dst = D;
    // Where the unit not yet stepped begins, and the two units before it.
    const unsigned Cut = Rest != 0 ? unsigned(std::countr_zero(Rest)) : LastStart + 1;
    uint64_t Done = Starts & (~uint64_t(0) >> (64 - Cut)); // Cut is 1 to 64
    const unsigned At = 63 - unsigned(std::countl_zero(Done));
    Done &= ~(uint64_t(1) << At);
    if (Done != 0) {
      if (Counted) Budget -= uint32_t(std::popcount(Done));
      const unsigned Latest = 63 - unsigned(std::countl_zero(Done));
      if (Counted) Last = I + Latest;
      Done &= ~(uint64_t(1) << Latest);
      Prev2 = Done != 0 ? Units[63 - unsigned(std::countl_zero(Done))] : Prev1;
      Prev1 = Units[Latest];
      Left = Steps[Prev1].Class;
    }
    I += At;
    if (Rest != 0 || (Counted && Budget == 0)) break;
  }
  return I;
}

// Len more bytes of a candidate (or of its small form) along the trie; a
// key that ends on the way leaves its group in Found at its length.
template <bool Utf8>
void TContextWalker<Utf8>::Walk(TTrieWalk& W, const char* Bytes, size_t Len,
                                std::vector<int32_t>& Found) const {
  for (size_t K = 0; K < Len && W.Alive; ++K) {
    const auto B = static_cast<unsigned char>(Bytes[K]);
    W.Node = W.Depth == 0 ? Rules.Trie->Start(B) : Rules.Trie->Child(W.Node, B);
    W.Alive = W.Node >= 0;
    if (!W.Alive) break;
    ++W.Depth;
    if (W.Depth >= 2) Found[W.Depth] = Rules.Trie->Value(W.Node);
  }
}

// The group of the Len bytes at Bytes, which a trie walk went along as far
// as it could.
template <bool Utf8>
int32_t TContextWalker<Utf8>::GroupAt(const TTrieWalk& W, const std::vector<int32_t>& Found,
                                      const char* Bytes, size_t Len) const {
  if (Len == 1) return GroupOf(Bytes, 1);
  return Len <= W.Depth ? Found[Len] : -1;
}

// The units from I as far as a key, or a small form's key, can go on
// (at most the longest key); returns how many.
template <bool Utf8>
size_t TContextWalker<Utf8>::Candidates(size_t I) {
  TTrieWalk& Raw = Walks[0];
  TTrieWalk& Lower = Walks[1];
  Raw = Lower = TTrieWalk{};
  Raw.Alive = Rules.Trie.has_value();
  Lower.Alive = Raw.Alive && Rules.Capitals;
  Small.clear();
  bool All = true, Any = false;
  size_t N = 0;
  Ends[0] = I;
  SmallEnds[0] = 0;
  for (size_t J = I; J < L && N < Units.size() - 1;) {
    TUnit U;
    const size_t Next = J + Decode(J, U);
    if (U >= InvalidUnit && N > 0) break; // no key holds one
    Units[N] = U;
    Ends[++N] = Next;
    if (U >= InvalidUnit) break;
    const uint8_t K = Kind(U);
    if (N > 1 && (K & Letter)) {
      All = All && (K & Capital);
      Any = Any || (K & Capital);
    }
    Capitalised[N] = (Kind(Units[0]) & Capital) && (All || !Any);
    if (Raw.Alive) Walk(Raw, P + J, Next - J, Groups[0]);
    // Only a candidate that begins with a capital takes its small form's
    // rules.
    if (!Capitalised[1]) Lower.Alive = false;
    if (Rules.Capitals && Capitalised[1]) {
      Rules.AppendLower(Small, U);
      SmallEnds[N] = Small.size();
      if (Lower.Alive)
        Walk(Lower, Small.data() + SmallEnds[N - 1], SmallEnds[N] - SmallEnds[N - 1], Groups[1]);
    }
    if (!Raw.Alive && !Lower.Alive && N >= 1) break;
    J = Next;
  }
  return N;
}

template <bool Utf8>
typename TContextWalker<Utf8>::TWord TContextWalker<Utf8>::ScanWord(size_t I) {
  TWord W;
  W.Last = Prev1;
  W.BeforeLast = Prev2;
  size_t J = I;
  while (J < L) {
    TUnit U;
    const size_t Len = Decode(J, U);
    const TBits B = Kind(U);
    if (!(B & Letter)) break;
    ++W.Count;
    if (B & Capital) {
      ++W.Capitals;
      W.FirstCapital = W.FirstCapital || W.Count == 1;
    }
    W.BeforeLast = W.Last;
    W.Last = U;
    J += Len;
    // Too long for the list and the cache: the rules' steps.
    if (W.Count > Rules.LongestWord && (!Cache || J - I > TWordCache::MaxWord)) break;
  }
  W.End = J;
  W.Ended = J < L;
  return W;
}

// A whole word at I, a letter with no letter before it: as the cache
// keeps it, or by the word list, or walked. Between two units of class 0
// a word's output depends on its letters alone: the cache keeps it, the
// list's output too. Returns I when neither decides.
template <bool Utf8>
size_t TContextWalker<Utf8>::WholeWord(size_t I) {
  if (Kind(Prev1) & Letter) return I;
  const TWord W = ScanWord(I);
  if (W.Count == 0) return I;
  const size_t Len = W.End - I;
  const bool Keeps = Cache != nullptr && W.Ended && Len <= TWordCache::MaxWord &&
                     ClassAround(Prev1, Prev2) == 0 && RightClass(W.End) == 0;
  if (!Keeps) return Rules.LongestWord > 0 && ListWord(I, W) ? W.End : I;
  const TWordCache::TKey Key = TWordCache::Pack(P + I, Len, L - I);
  if (const TWordCache::TEntry* E = TWordCache::Find(Table, Key)) {
    Put(TWordCache::OutputOf(Table, *E), E->OutLen);
    Prev2 = W.BeforeLast;
    Prev1 = W.Last;
    return W.End;
  }
  Out.Give(*Cursor);
  const size_t Mark = Out.Size();
  Out.Pin(true); // its output is read back
  size_t At = I, Steps = 1;
  if (Rules.LongestWord > 0 && ListWord(I, W))
    At = W.End;
  else
    for (Steps = 0; At < W.End; ++Steps) At = InWordStep(At);
  Out.Give(*Cursor);
  Out.Pin(false);
  if (At == W.End) Cache->Insert(Key, Out.Since(Mark), Steps);
  return At;
}

// A word of the word list: in small letters, with a capital first letter
// or in capitals (two letters or more), its value cased alike.
template <bool Utf8>
bool TContextWalker<Utf8>::ListWord(size_t I, const TWord& W) {
  if (W.Count > Rules.LongestWord) return false;
  const bool All = W.Count >= 2 && W.Capitals == W.Count;
  if (W.Capitals > 0 && !All && !(W.FirstCapital && W.Capitals == 1)) return false;
  Small.clear();
  for (size_t J = I; J < W.End;) {
    TUnit U;
    J += Decode(J, U);
    Rules.AppendLower(Small, U);
  }
  std::string_view Value;
  const size_t SmallLen = Small.size();
  Small.append(7, '\0'); // what the table's hash may read past it
  if (!Rules.Words.Find(Small.data(), SmallLen, Value)) return false;
  if (W.Capitals == 0) {
    Put(Value.data(), Value.size());
  } else {
    Cased.clear();
    Rules.AppendCased(Cased, Value, All);
    const size_t Len = Cased.size();
    Cased.append(CopySlack, '\0'); // what a value's copy may read past it
    Put(Cased.data(), Len);
  }
  Prev2 = W.BeforeLast;
  Prev1 = W.Last;
  return true;
}

template <bool Utf8>
size_t TContextWalker<Utf8>::FullStep(size_t I) {
  if (Words) {
    const size_t End = WholeWord(I);
    if (End > I) return End;
  }
  return RulesStep(I);
}

// The candidates from the longest; no rule holds: one unit copied.
template <bool Utf8>
size_t TContextWalker<Utf8>::RulesStep(size_t I) {
  const size_t N = Candidates(I);
  if (N == 0) { // a method without rules
    Ends[1] = I + Decode(I, Units[0]);
  } else if (Units[0] < InvalidUnit) {
    for (size_t Len = N; Len >= 1; --Len) {
      if (TryGroup(GroupAt(Walks[0], Groups[0], P + I, Ends[Len] - I), Len, false))
        return Ends[Len];
      if (!Rules.Capitals || !Capitalised[Len]) continue;
      if (TryGroup(GroupAt(Walks[1], Groups[1], Small.data(), SmallEnds[Len]), Len, true))
        return Ends[Len];
    }
  }
  for (size_t J = I; J < Ends[1]; ++J) PutByte(P[J]);
  Consumed(1);
  return Ends[1];
}

template <bool Utf8, bool WithHooks>
size_t Walk(const TContextRules& Rules, TContextCarry& Carry, TWordCache* Cache,
            TFixedBlocks& Fixed, std::string_view Text, bool Final, std::string& Result,
            const THooks& Hooks, TOutputSink* Sink) {
  const TPiece Piece{Text, Final, Rules.Reach, Result, Text.size() + Text.size() / 2, Sink};
  // With hooks every step is its own, for the progress of each.
  TWordCache* Words = WithHooks ? nullptr : Cache;
  return DriveWalk<WithHooks, TContextWalker<Utf8>>(Piece, Hooks, Carry, Rules, Words, Fixed);
}

template <bool Utf8>
size_t WalkWith(const TContextRules& Rules, TContextCarry& Carry, TWordCache* Cache,
                TFixedBlocks& Fixed, std::string_view Text, bool Final, std::string& Result,
                const THooks& Hooks, TOutputSink* Sink) {
  if (Hooks.Any())
    return Walk<Utf8, true>(Rules, Carry, Cache, Fixed, Text, Final, Result, Hooks, Sink);
  return Walk<Utf8, false>(Rules, Carry, Cache, Fixed, Text, Final, Result, Hooks, Sink);
}

} // namespace

size_t WalkContext(const TContextRules& Rules, TContextCarry& Carry, TWordCache* Cache,
                   TFixedBlocks& Fixed, std::string_view Text, bool Final, std::string& Result,
                   const THooks& Hooks, TOutputSink* Sink) {
  if (Rules.Utf8)
    return WalkWith<true>(Rules, Carry, Cache, Fixed, Text, Final, Result, Hooks, Sink);
  return WalkWith<false>(Rules, Carry, Cache, Fixed, Text, Final, Result, Hooks, Sink);
}

} // namespace orvalin::engine
