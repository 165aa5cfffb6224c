// SPDX-License-Identifier: MIT
#pragma once
// The index of a method with context rules (a section that sets
// context=1): its rules by key in file order, with their contexts, and what
// the walk needs to know of the characters of its text. Built once, read
// only afterwards.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/engine/detail/ByteSet.h"
#include "core/engine/detail/KeyTable.h"
#include "core/engine/detail/KeyTrie.h"
#include "core/engine/detail/MethodIndex.h"
#include "core/engine/detail/WordTable.h"
#include "core/rules/ContextKey.h"
#include "core/rules/RuleSet.h"

namespace orvalin {

class TRuleSet;

namespace engine {

// A character of the text as the walk sees it: a byte of a Windows-1251
// text, a code point of a UTF-8 one; a maximal ill-formed UTF-8 sequence
// is one unit of its own (Invalid plus its first byte), which is no letter
// and equals no character of a rule; NoUnit stands before the start and
// after the end of the text.
using TUnit = char32_t;
inline constexpr TUnit InvalidUnit = 0x110000, NoUnit = 0xFFFFFFFF;

struct TContextSide {
  TContextKind Kind = TContextKind::None;
  TUnit Lower = 0; // Character: its small form
};

// A neighbour of a candidate as the context items see it: a letter or
// not, a capital as <capital> has it or not, and its small form (NoUnit
// outside the text).
struct TNeighbour {
  bool Letter = false, Capital = false;
  TUnit Lower = NoUnit;
};

struct TContextRule {
  TContextSide Left, Right;
  // The value; and for a capital candidate that takes the rule of its
  // small form, the value in capitals and with its first character made a
  // capital.
  TValue Value, Upper, Title;
};

// The one-character step of a unit that begins no longer key: its rules
// and, after them, the rules of its small letter (Derived).
struct TFastRule {
  TContextSide Left, Right;
  TValue Value, Upper, Title;
  bool Derived = false;
};
struct TUnitPlan {
  uint32_t First = 0, Count = 0; // its rules in FastRules
  bool Simple = false;           // one-character steps only
  // It begins longer keys, and its own rules decide where the unit after
  // it goes on none of them (TContextRules::GoesOn).
  bool Short = false;
  // Its output is Decisions[Base + Maps[Map + Left]
  // + Maps[Map + ClassCount + Right]] by the classes of its neighbours; in
  // a Direct method Decisions[Base + ((Left << 4 | Right) & Map)], Map 0
  // when the output is one whatever the neighbours.
  uint32_t Base = 0, Map = 0;
};

class TContextRules {
public:
  enum : uint8_t { LetterBit = 1, CapitalBit = 2, ExtraBit = 4 };
  // The most characters the contexts may name for the quick steps: a
  // neighbour's class (ClassOf) then fits a byte.
  static constexpr size_t MaxContextChars = 59;

  // Null when the section does not opt in (no entry context=1): the
  // method then runs as every other.
  // RuleFile: the rule file's path, beside which the section's word list
  // (words=FILE) is read.
  static std::unique_ptr<const TContextRules> Of(const TRuleSet& Set,
                                                 const std::string& RuleFile = {});

  bool Utf8 = false;
  bool Capitals = false;
  int32_t MaxLength = 1;
  // The longest key that can ever be tried, in characters, and how many
  // bytes a step may read: its candidates and two characters after them.
  size_t LongestKey = 0;
  size_t Reach = 0;
  size_t LongestValue = 1;

  TKeyTable Keys; // a key's state: its group of rules
  // The rules of group G: Rules[GroupStart[G]] up to Rules[GroupStart[G + 1]],
  // in file order, with no two of the same contexts (the later one would
  // never be reached).
  std::vector<uint32_t> GroupStart;
  std::vector<TContextRule> Rules;
  // The rule of each group and pair of contexts (ContextsKey), by which a
  // group of more than IndexedFrom rules is decided: at most four items of
  // a side hold for a neighbour, so a step asks for at most 16 pairs,
  // however many rules its key has.
  TKeyTable Contexts;
  // By group, which pairs of kinds of context items its rules have (bit
  // KindPair): a pair no rule has needs no look-up.
  std::vector<uint32_t> GroupKinds;
  static uint32_t KindPair(TContextKind Left, TContextKind Right) {
    return uint32_t(1) << (uint32_t(Left) * 5 + uint32_t(Right));
  }
  static constexpr uint32_t IndexedFrom = 16;
  static constexpr size_t ContextsKeySize = 14;
  static void ContextsKey(int32_t Group, const TContextSide& Left, const TContextSide& Right,
                          char* Out);
  // The keys of two bytes or more with their groups as values: a full step
  // walks it along its candidate, so that it reads no further than a key
  // goes on and finds the group of each length on the way.
  std::optional<TKeyTrie> Trie;
  std::string Pool; // the values, with CopySlack bytes after the last one
  // Windows-1251: each byte's kind (LetterBit, CapitalBit, ExtraBit), its
  // small form, and the group of the one-byte key it is (or -1; in UTF-8
  // too, for ASCII).
  std::array<uint8_t, 256> ByteKinds{};
  std::array<unsigned char, 256> ByteLower{};
  std::array<int32_t, 256> ByteGroup{};
  // UTF-8: the section's extra letters.
  std::vector<char32_t> ExtraLetters;

  // The quick one-character steps, when the contexts name at most
  // MaxContextChars characters: the plans of the units below PlanUnits
  // (every byte, or the code points of 2-byte UTF-8 sequences and below),
  // and by small form below PlanUnits which context character it is
  // (its place in ContextChars plus one, or 0).
  bool Fast = false;
  size_t PlanUnits = 0;
  std::vector<TUnitPlan> Plans;
  // Whether a key of two units or more begins with First then Second.
  bool GoesOn(TUnit First, TUnit Second) const {
    return std::binary_search(KeyStarts.begin(), KeyStarts.end(), uint64_t(First) << 32 | Second);
  }
  std::vector<TFastRule> FastRules;
  std::vector<char32_t> ContextChars; // small forms, sorted
  std::vector<uint8_t> CharOfLower;
  std::vector<uint64_t> KeyStarts; // first unit << 32 | second, sorted

  // What a quick step writes is read from a table instead: a row per unit
  // with rules, by the classes of its two neighbours (ClassOf) as the
  // unit's rules tell them apart (Maps), holding the output (the unit
  // itself when no rule holds). No branch on the text's letters, which no
  // predictor guesses.
  uint32_t ClassCount = 0;
  // At most three context characters: 16 classes, and rows of all their
  // pairs without maps.
  bool Direct = false;
  static constexpr uint32_t DirectShift = 4;
  // The output of a quick step of the unit of Plan between neighbours of
  // the classes Left and Right.
  const TValue& Decision(const TUnitPlan& Plan, uint32_t Left, uint32_t Right) const {
    if (Direct) return Decisions[Plan.Base + (((Left << DirectShift) | Right) & Plan.Map)];
    const uint16_t* Map = Maps.data() + Plan.Map;
    return Decisions[Plan.Base + Map[Left] + Map[ClassCount + Right]];
  }
  std::vector<TValue> Decisions;
  // The same outputs in place for the quick loops, a value of up to 15
  // bytes with its length, saving the read of the pool; a longer one has
  // Len = LongValue and stays in the pool, and its unit LongOutput.
  struct TInline {
    char Bytes[15];
    uint8_t Len;
  };
  static constexpr uint8_t LongValue = 0xFF;
  std::vector<TInline> Inline;
  // And for the block loop, the outputs of up to 7 bytes in a word each,
  // the length in its last byte (the word's highest on this processor):
  // one load and one store a step. A longer one is 0, and its unit
  // WideOutput.
  std::vector<uint64_t> Packed;
  static uint64_t PackedLength(uint64_t Word) {
    if constexpr (std::endian::native == std::endian::little) return Word >> 56;
    return Word & 0xFF;
  }
  // By unit below PlanUnits, its output as in Packed when it is one and
  // the same beside every unit that is such too (a fixed unit), of up to
  // 6 bytes. Else, of length 0 and with a bit of the seventh byte, which no
  // fixed unit's output has: Tame for a unit that a fixed one may have as
  // a neighbour and the quick tables decide, whose output is its
  // PackedDecision; NotFixed for any other. A run of fixed units is
  // written without a look at any neighbour, a tame one among them by its
  // neighbours' classes. By class, whether a fixed unit has it as a
  // neighbour: the left neighbour of such a run must.
  std::vector<uint64_t> FixedOutput;
  std::vector<uint8_t> FixedNeighbour;
  static constexpr int SeventhByte = std::endian::native == std::endian::little ? 48 : 8;
  static constexpr uint64_t NotFixed = uint64_t(0x80) << SeventhByte, Tame = uint64_t(0x40)
                                                                             << SeventhByte;
  // The block loop's output of a unit below PlanUnits with quick steps
  // between neighbours of the classes Left and Right.
  uint64_t PackedDecision(TUnit Unit, uint32_t Left, uint32_t Right) const {
    return Packed[size_t(&Decision(Plans[Unit], Left, Right) - Decisions.data())];
  }
  // By unit, two maps of ClassCount entries, the left neighbour's class to
  // where its row begins and the right one's to its column; the first
  // two, all zero, serve every unit whose output is one whatever the
  // neighbours.
  std::vector<uint16_t> Maps;
  // A neighbour's letter, capital and which context character: all a
  // rule can test, as one number.
  uint32_t ClassOf(const TNeighbour& N) const {
    return uint32_t(N.Letter) | uint32_t(N.Capital) << 1 | CharOf(N.Lower) << 2;
  }
  // By unit below PlanUnits: its class as a neighbour, at 2 * u when the
  // character past it is no capital, at 2 * u + 1 when it is one; whether
  // it is a capital; and its step: Base as in its plan, where its maps
  // begin (LeftMap = Map, RightMap = Map + ClassCount; in a Direct method
  // both are the plan's Map), its class, and why it must be stepped alone
  // (Alone, 0 when it need not). One load gives a quick step both its own
  // step and the class of the neighbour it looks at.
  std::vector<uint8_t> PairClass;
  std::vector<uint8_t> UnitCapital;
  struct TUnitStep {
    uint32_t Base = 0, LeftMap = 0, RightMap = 0;
    uint16_t Class = 0, Alone = 0;
  };
  std::vector<TUnitStep> UnitSteps;
  // Why: an extra letter, whose class depends on the character past it;
  // a unit that takes the full step; an output too long to be held in
  // place (Inline), which takes one quick step alone; one too long for a
  // word of Packed, which the block loop leaves to the unit loop.
  enum : uint16_t { ExtraLetter = 1, FullOnly = 2, LongOutput = 4, WideOutput = 8 };
  static constexpr uint16_t QuickAlone = ExtraLetter | FullOnly | LongOutput;

  // The kind bits of a unit (NoUnit and invalid units have none).
  uint8_t KindOf(TUnit Unit) const {
    if (!Utf8 || Unit < 0x80) return Unit < 256 ? ByteKinds[Unit] : 0;
    return Unit < InvalidUnit ? Utf8KindOf(Unit) : 0;
  }
  bool IsCapital(TUnit Unit) const { return KindOf(Unit) & CapitalBit; }
  // Whether the unit past a neighbour can change what it is: only past an
  // extra letter.
  bool LooksPast(TUnit Near) const { return KindOf(Near) & ExtraBit; }
  // The neighbour Near, CapitalPast when the unit past it (away from the
  // candidate) is a capital. Its Capital is <capital>'s: a capital
  // letter, or an extra letter with a capital past it.
  TNeighbour NeighbourOf(TUnit Near, bool CapitalPast) const {
    const uint8_t Kind = KindOf(Near);
    return TNeighbour{(Kind & LetterBit) != 0,
                      (Kind & CapitalBit) != 0 || ((Kind & ExtraBit) != 0 && CapitalPast),
                      Near == NoUnit ? NoUnit : LowerOf(Near)};
  }
  // Whether the context item Side holds for the neighbour N: the one
  // predicate of each item.
  static bool Holds(const TContextSide& Side, const TNeighbour& N) {
    switch (Side.Kind) {
    case TContextKind::None: return true;
    case TContextKind::Boundary: return !N.Letter;
    case TContextKind::Letter: return N.Letter;
    case TContextKind::Capital: return N.Capital;
    case TContextKind::Character: return N.Lower != NoUnit && N.Lower == Side.Lower;
    }
    return false;
  }
  TUnit LowerOf(TUnit Unit) const;
  // Appends the small form of a unit in the method's encoding.
  void AppendLower(std::string& Bytes, TUnit Unit) const;
  // The value in capitals (All), or with its first letter in title case.
  std::string Cased(std::string_view Value, bool All) const;
  void AppendCased(std::string& Out, std::string_view Value, bool All) const;

  // The word list of a UTF-8 section (words=FILE): a word's value by its
  // small form, the longest word in characters (0: no list). A word of the
  // text is looked up whole before the rules of its letters: a quick step
  // never begins a word.
  TWordTable Words;
  size_t LongestWord = 0;
  // Whether a walk keeps the rules' output of whole words (TWordCache):
  // every key is all letters or has none, so no step runs into a word or
  // out of it, and a word's steps depend on it alone once the characters
  // on both sides are of class 0 (no letter, no capital, no context
  // character), which the walk checks. It pays where letters take the
  // full step: in a section with a word list (a way back, whose Latin
  // letters begin longer keys) or without the quick steps.
  bool CachesWords = false;
  // For such a walk, the bytes it copies a block at a time between the
  // words it keeps (WordBlocks.h).
  std::optional<TByteSet> WordSeparators;

private:
  struct TParsedRule {
    std::string Key;
    TContextRule Rule;
  };
  uint8_t Utf8KindOf(char32_t CodePoint) const;
  uint32_t CharOf(TUnit Lower) const;
  TNeighbour NeighbourOfClass(uint32_t Class) const;
  std::string Encoded(TUnit Unit) const;
  void AddPlans(const std::vector<TParsedRule>& Parsed);
  void AddPlanRules(int32_t Group, bool Derived);
  void AddDecisions(TUnitPlan& Plan, TUnit Unit);
  void AddFixedOutputs();
  std::vector<uint8_t> SideClasses(const TUnitPlan& Plan, bool Left,
                                   std::vector<uint32_t>& Shown) const;
  void AddCharacters(const std::string& Letters);
  void AddRule(const TRuleEntry& Entry, std::vector<TParsedRule>& Out);
  void AddGroups(std::vector<TParsedRule>& Parsed);
  void AddTrie();
  TValue AddValue(std::string_view Text);
  void AddWords(const std::string& Path);
  bool KeysStayInWords() const;
  void AddWordSeparators();
  TContextSide SideOf(const TContextItem& Item) const;
};

} // namespace engine
} // namespace orvalin
