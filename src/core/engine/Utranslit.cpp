#include "engine/Utranslit.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/UtranslitTrie.h"
#include "rules/Utcoolini.h"
#include "rules/uClasses.h"

namespace orvalin {

namespace {

// A look-up that yields this text means "no replacement".
const std::string EmptySentinel = "%EMPTY%";

// Values are copied with fixed-size moves of this many bytes, so the value
// pool and the output always keep this much slack.
constexpr size_t CopySlack = 16;

int32_t ClampToInt32(int64_t Value) {
  return static_cast<int32_t>(std::clamp<int64_t>(Value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Appends to a std::string through a raw pointer; the string is grown
// ahead and cut to the written length when the writer goes, also when a
// hook throws.
class TOutput {
public:
  TOutput(std::string& AResult, size_t Expected) : Result(AResult) {
    const size_t Used = Result.size();
    Result.resize(Used + Expected + CopySlack);
    Reset(Used);
  }
  ~TOutput() { Result.resize(static_cast<size_t>(Dst - Result.data())); }
  TOutput(const TOutput&) = delete;
  TOutput& operator=(const TOutput&) = delete;

  void Put(const char* Src, size_t Len) {
    if (static_cast<size_t>(End - Dst) < Len + CopySlack) Grow(Len + CopySlack);
    // Src has CopySlack readable bytes after every value.
    if (Len <= CopySlack)
      std::memcpy(Dst, Src, CopySlack);
    else
      std::memcpy(Dst, Src, Len);
    Dst += Len;
  }

private:
  void Reset(size_t Used) {
    Dst = Result.data() + Used;
    End = Result.data() + Result.size();
  }
  void Grow(size_t Need) {
    const size_t Used = static_cast<size_t>(Dst - Result.data());
    Result.resize(std::max(Result.size() * 2, Used + Need));
    Reset(Used);
  }

  std::string& Result;
  char* Dst = nullptr;
  char* End = nullptr;
};

} // namespace

// A trie of the section's keys. A step reads the first two levels from
// tables: the depth-1 outputs (the rule's value, or the byte itself when
// there is no rule, which is what an unmatched step appends) and, for the
// bytes that begin longer keys, a row per first byte indexed by the class
// of the second byte. Deeper nodes live in a double array
// (UtranslitTrie.h). Reading depth 2 from a table saves a dependent load
// and a hard-to-predict branch on the many steps that end there.
struct TTranslitMethod::TIndex {
  // 32-bit offsets keep the table of values small; the pool of one method
  // never nears 4 GiB in practice, and is refused if it would.
  struct TValue {
    uint32_t Off = 0; // into Pool
    uint32_t Len = 0;
  };
  // What a node yields, at build time: nothing yet, "%EMPTY%" (which stops
  // later entries of the key), or else a value index.
  static constexpr int32_t NoEntry = engine::TKeyTrie::NoValue, Blocked = -2;
  // The depth-2 node of a first byte and a class (with its Base, to spare
  // the walk a load), and its value index or -1 when no key ends there.
  struct TPair {
    int32_t Node = -1;
    int32_t Base = 0;
    int32_t Value = -1;
  };
  struct TEntry {
    std::string_view Key, RawValue;
  };

  int32_t MaxLength = 1;
  size_t ReachLength = 0;
  // Values[b] is the depth-1 output of byte b; longer keys' values follow.
  std::vector<TValue> Values;
  std::array<int32_t, 256> States; // of the depth-1 nodes, at build time
  // Where the row of each first byte begins in Pairs (row 0: no longer key
  // begins with that byte).
  std::array<uint32_t, 256> Rows{};
  std::vector<TPair> Pairs;
  std::string Pool;
  std::unique_ptr<engine::TKeyTrie> Trie;

  TIndex(TCoolIni& Store, const std::string& Section);

  TValue AddValue(std::string_view Text) {
    if (Pool.size() + Text.size() + CopySlack > std::numeric_limits<uint32_t>::max())
      throw std::length_error("method values too large");
    TValue V{static_cast<uint32_t>(Pool.size()), static_cast<uint32_t>(Text.size())};
    Pool.append(Text);
    return V;
  }
  void AddValues(const std::vector<TEntry>& Entries);
  void AddPairs();

  template <bool Hooks, bool Longer>
  size_t Walk(std::string_view Text, size_t SafeEnd, std::string& Result,
              TProgressIndicator* Progress, TEventPump* Pump, int64_t PositionBase) const;
  template <bool Hooks>
  size_t Walk(std::string_view Text, size_t SafeEnd, std::string& Result,
              TProgressIndicator* Progress, TEventPump* Pump, int64_t PositionBase) const {
    if (ReachLength > 1)
      return Walk<Hooks, true>(Text, SafeEnd, Result, Progress, Pump, PositionBase);
    return Walk<Hooks, false>(Text, SafeEnd, Result, Progress, Pump, PositionBase);
  }
};

TTranslitMethod::TIndex::TIndex(TCoolIni& Store, const std::string& Section) {
  MaxLength = Store.ReadInteger(Section, "max", 1);
  Pool.reserve(256 + CopySlack);
  for (int b = 0; b < 256; ++b) Values.push_back(AddValue(std::string(1, static_cast<char>(b))));
  States.fill(NoEntry);
  // Keys longer than max are never tried and stay out; so does the empty
  // key, as a candidate is never empty.
  std::vector<TEntry> Entries;
  const TCoolStringList* List = MaxLength > 0 ? Store.FindSection(Section) : nullptr;
  for (int i = 0; List != nullptr && i < List->Count(); ++i) {
    const std::string_view Line = List->Strings(i);
    const size_t Eq = Line.find('=');
    if (Eq == std::string_view::npos || Eq == 0 || Eq > static_cast<size_t>(MaxLength)) continue;
    Entries.push_back(TEntry{Line.substr(0, Eq), Line.substr(Eq + 1)});
  }
  std::vector<std::string_view> Longer;
  for (const TEntry& E : Entries)
    if (E.Key.size() > 1) Longer.push_back(E.Key);
  Trie = std::make_unique<engine::TKeyTrie>(Longer);
  AddValues(Entries);
  Trie->Seal();
  AddPairs();
  Pool.append(CopySlack, '\0');
}

// The first entry of a key decides, "%EMPTY%" included.
void TTranslitMethod::TIndex::AddValues(const std::vector<TEntry>& Entries) {
  for (const TEntry& E : Entries) {
    const unsigned char First = static_cast<unsigned char>(E.Key[0]);
    int32_t& State = E.Key.size() == 1 ? States[First] : Trie->Value(Trie->Find(E.Key));
    if (State != NoEntry) continue;
    const std::string Value = TCoolIni::UnquoteValue(E.RawValue);
    if (Value == EmptySentinel) {
      State = Blocked;
      continue;
    }
    if (E.Key.size() == 1) {
      State = First;
      Values[First] = AddValue(Value);
    } else {
      State = static_cast<int32_t>(Values.size());
      Values.push_back(AddValue(Value));
    }
    ReachLength = std::max(ReachLength, E.Key.size());
  }
}

// One row per byte that begins a longer key, one pair per class of the
// second byte (class 0: a byte in no key, hence no node).
void TTranslitMethod::TIndex::AddPairs() {
  const size_t RowSize = size_t(Trie->ClassCount()) + 1;
  Pairs.assign(RowSize, TPair{});
  for (int b = 0; b < 256; ++b) {
    const int32_t Start = Trie->Start(static_cast<unsigned char>(b));
    if (Start < 0) continue;
    const size_t Row = Pairs.size();
    Rows[b] = static_cast<uint32_t>(Row);
    Pairs.resize(Row + RowSize);
    for (int c = 1; c < int(RowSize); ++c) {
      const int32_t Node = Trie->ChildByClass(Start, c);
      if (Node < 0) continue;
      TPair& Two = Pairs[Row + size_t(c)];
      Two.Node = Node;
      Two.Base = Trie->SlotData()[Node].Base;
      if (const int32_t V = Trie->Value(Node); V >= 0) Two.Value = V;
    }
  }
}

template <bool Hooks, bool Longer>
size_t TTranslitMethod::TIndex::Walk(std::string_view Text, size_t SafeEnd, std::string& Result,
                                     TProgressIndicator* Progress, TEventPump* Pump,
                                     int64_t PositionBase) const {
  const char* P = Text.data();
  const size_t L = Text.size();
  const char* Base = Pool.data();
  const size_t Reach = ReachLength;
  const engine::TKeyTrie::TSlot* Slots = Trie->SlotData();
  const int32_t* Classes = Trie->ClassData();
  const TValue* Outs = Values.data();
  const TPair* PairData = Pairs.data();
  const int32_t* NodeValues = Trie->ValueData();
  TOutput Out(Result, L + L / 2);
  // One step at i: appends its output, returns where the next one begins.
  auto Step = [&](size_t i) {
    const unsigned char First = static_cast<unsigned char>(P[i]);
    size_t Best = First, BestLen = 1;
    if (Longer && i + 1 < L) {
      // Longest candidate first is the deepest valued node on the path.
      const TPair& Two =
          PairData[Rows[First] + uint32_t(Classes[static_cast<unsigned char>(P[i + 1])])];
      if (Two.Value >= 0) Best = size_t(Two.Value), BestLen = 2;
      int32_t Node = Two.Node;
      if (Node >= 0) {
        const size_t Limit = std::min(Reach, L - i);
        int32_t NodeBase = Two.Base, BestNode = -1;
        for (size_t d = 2; d < Limit; ++d) {
          const int32_t Child = NodeBase + Classes[static_cast<unsigned char>(P[i + d])];
          const engine::TKeyTrie::TSlot S = Slots[Child];
          if (engine::TKeyTrie::Parent(S.Check) != Node) break;
          Node = Child;
          NodeBase = S.Base;
          if (S.Check < 0) BestNode = Child, BestLen = d + 1;
        }
        if (BestNode >= 0) Best = size_t(NodeValues[BestNode]);
      }
    }
    Out.Put(Base + Outs[Best].Off, Outs[Best].Len);
    return i + BestLen;
  };
  auto Position = [&](size_t i) { return ClampToInt32(PositionBase + int64_t(i) + 1); };

  size_t i = 0;
  const uint32_t Every = Hooks && Pump ? std::max<uint32_t>(Pump->StepsPerCall(), 1) : 1;
  if (!Hooks) {
    while (i < SafeEnd) i = Step(i);
  } else if (Every == 1) {
    // Position before every step, the pump after it.
    while (i < SafeEnd) {
      if (Progress) Progress->SetPosition(Position(i));
      i = Step(i);
      if (Pump) Pump->ProcessMessages();
    }
  } else {
    // Every steps, then the position of the last one and the pump. While
    // Every steps of at most Reach bytes cannot reach SafeEnd, the batch
    // counts steps only, as a walk without hooks counts bytes.
    const size_t Longest = std::max<size_t>(Reach, 1);
    while (i < SafeEnd) {
      size_t Last = i;
      if ((SafeEnd - i) / Longest >= Every) {
        for (uint32_t n = Every - 1; n > 0; --n) i = Step(i);
        Last = i;
        i = Step(i);
      } else {
        uint32_t Left = Every;
        do {
          Last = i;
          i = Step(i);
        } while (--Left > 0 && i < SafeEnd);
        if (Left > 0) break; // the text ended within the batch
      }
      if (Progress) Progress->SetPosition(Position(Last));
      Pump->ProcessMessages();
    }
  }
  return i;
}

TTranslitMethod::TTranslitMethod(TCoolIni& Store, const std::string& Section)
    : Index(std::make_unique<TIndex>(Store, Section)) {}
TTranslitMethod::~TTranslitMethod() = default;
TTranslitMethod::TTranslitMethod(TTranslitMethod&&) noexcept = default;
TTranslitMethod& TTranslitMethod::operator=(TTranslitMethod&&) noexcept = default;

int32_t TTranslitMethod::Max() const { return Index->MaxLength; }
size_t TTranslitMethod::Reach() const { return Index->ReachLength; }

size_t TTranslitMethod::Run(std::string_view Text, bool Final, std::string& Result,
                            TProgressIndicator* Progress, TEventPump* Pump,
                            int64_t PositionBase) const {
  size_t SafeEnd = Text.size();
  if (!Final) {
    const size_t Reach = Index->ReachLength;
    const size_t Lf = Text.rfind('\n');
    const size_t Inside = Text.size() >= Reach ? Text.size() - Reach + 1 : 0;
    SafeEnd = std::min(Text.size(), std::max(Inside, Lf == std::string_view::npos ? 0 : Lf + 1));
  }
  if (Progress || Pump)
    return Index->Walk<true>(Text, SafeEnd, Result, Progress, Pump, PositionBase);
  return Index->Walk<false>(Text, SafeEnd, Result, nullptr, nullptr, 0);
}

void TranslitText(std::string RuleFile, std::string Section, std::string Source,
                  std::string& Result, TProgressIndicator* Progress, TEventPump* Pump) {
  // The index holds copies of what it needs, so the store goes at once.
  std::unique_ptr<TTranslitMethod> Method;
  {
    TCoolIni Store(RuleFile, false);
    Method = std::make_unique<TTranslitMethod>(Store, Section);
  }
  if (Progress) {
    Progress->SetMin(0);
    Progress->SetMax(ClampToInt32(static_cast<int64_t>(Source.size())));
  }
  Method->Run(Source, true, Result, Progress, Pump, 0);
  if (Progress) Progress->SetPosition(0);
}

} // namespace orvalin
