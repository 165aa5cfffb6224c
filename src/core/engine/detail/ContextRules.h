#pragma once
// The index of a method with context rules (a section that sets
// context=1): its rules by key in file order, with their contexts, and what
// the walk needs to know of the characters of its text. Built once, read
// only afterwards.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/detail/KeyTable.h"
#include "core/engine/detail/MethodIndex.h"
#include "core/rules/ContextKey.h"

namespace orvalin {

class TCoolIni;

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

struct TContextRule {
  TContextSide Left, Right;
  // The value; and for a capital candidate that takes the rule of its
  // small form, the value in capitals and with its first character made a
  // capital.
  TValue Value, Upper, Title;
};

class TContextRules {
public:
  enum : uint8_t { LetterBit = 1, CapitalBit = 2, ExtraBit = 4 };

  // Null when the section does not opt in (no entry context=1): the
  // method then runs as every other.
  static std::unique_ptr<const TContextRules> Of(TCoolIni& Store, const std::string& Section);

  bool Utf8 = false;
  bool Capitals = false;
  int32_t MaxLength = 1;
  // The longest key that can ever be tried, in characters, and how many
  // bytes a step may read: its candidates and two characters after them.
  size_t LongestKey = 0;
  size_t Reach = 0;
  size_t LongestValue = 1;

  TKeyTable Keys; // a key's state: its group of rules
  // The rules of group G: Rules[GroupStart[G]] up to Rules[GroupStart[G + 1]].
  std::vector<uint32_t> GroupStart;
  std::vector<TContextRule> Rules;
  std::string Pool; // the values, with CopySlack bytes after the last one
  // Windows-1251: each byte's kind (LetterBit, CapitalBit, ExtraBit), its
  // small form, and the group of the one-byte key it is (or -1).
  std::array<uint8_t, 256> ByteKinds{};
  std::array<unsigned char, 256> ByteLower{};
  std::array<int32_t, 256> ByteGroup{};
  // UTF-8: the section's extra letters.
  std::vector<char32_t> ExtraLetters;

  // The kind bits of a unit (NoUnit and invalid units have none).
  uint8_t KindOf(TUnit Unit) const {
    if (!Utf8) return Unit < 256 ? ByteKinds[Unit] : 0;
    return Unit < InvalidUnit ? Utf8KindOf(Unit) : 0;
  }
  TUnit LowerOf(TUnit Unit) const;
  // Appends the small form of a unit in the method's encoding.
  void AppendLower(std::string& Bytes, TUnit Unit) const;

private:
  struct TParsedRule {
    std::string Key;
    TContextRule Rule;
  };
  uint8_t Utf8KindOf(char32_t CodePoint) const;
  void AddCharacters(const std::string& Letters);
  bool AddRule(const TContextKey& Key, std::string_view Value, std::vector<TParsedRule>& Out);
  void AddGroups(std::vector<TParsedRule>& Parsed);
  TValue AddValue(std::string_view Text);
  TContextSide SideOf(const TContextItem& Item) const;
  std::string Cased(std::string_view Value, bool All) const;
};

} // namespace engine
} // namespace orvalin
