#include "engine/Utranslit.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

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

// A trie of the section's keys. Depth-1 nodes are the 256 entries of Root
// (node id = the byte); deeper nodes live in an open-addressing table of
// transitions (parent id, byte), and a node's id is 256 + its slot index.
// A depth-1 node always yields something: the rule's value, or the byte
// itself when there is no rule, which is what an unmatched step appends.
struct TTranslitMethod::TIndex {
  struct TValue {
    size_t Off = 0; // into Pool
    size_t Len = 0;
  };
  struct TRoot {
    TValue Out;
    bool HasChildren = false;
    int8_t State = 0; // 0 no entry yet, 1 "%EMPTY%", 2 a value
  };
  static constexpr uint64_t NoKey = ~uint64_t(0);
  static constexpr int64_t NoEntry = -1, Blocked = -2;
  struct TSlot {
    uint64_t Key = NoKey;
    int64_t Value = NoEntry; // index into Values, NoEntry or Blocked
  };

  int32_t MaxLength = 1;
  size_t ReachLength = 0;
  std::array<TRoot, 256> Root;
  std::vector<TSlot> Slots;
  unsigned Shift = 64;
  std::vector<TValue> Values;
  std::string Pool;

  TIndex(TCoolIni& Store, const std::string& Section);

  static uint64_t MakeKey(uint64_t Parent, unsigned char Byte) { return (Parent << 8) | Byte; }
  size_t Home(uint64_t Key) const {
    return static_cast<size_t>((Key * 0x9E3779B97F4A7C15ull) >> Shift);
  }
  // Slot index of the transition, or -1.
  int64_t Find(uint64_t Parent, unsigned char Byte) const {
    const uint64_t Key = MakeKey(Parent, Byte);
    const size_t Mask = Slots.size() - 1;
    for (size_t i = Home(Key);; i = (i + 1) & Mask) {
      if (Slots[i].Key == Key) return static_cast<int64_t>(i);
      if (Slots[i].Key == NoKey) return -1;
    }
  }
  size_t FindOrAdd(uint64_t Parent, unsigned char Byte) {
    const uint64_t Key = MakeKey(Parent, Byte);
    const size_t Mask = Slots.size() - 1;
    size_t i = Home(Key);
    while (Slots[i].Key != Key && Slots[i].Key != NoKey) i = (i + 1) & Mask;
    Slots[i].Key = Key;
    return i;
  }
  TValue AddValue(std::string_view Text) {
    TValue V{Pool.size(), Text.size()};
    Pool.append(Text);
    return V;
  }
  void AddEntry(std::string_view Key, std::string_view RawValue);

  template <bool Hooks>
  size_t Walk(std::string_view Text, size_t SafeEnd, std::string& Result,
              TProgressIndicator* Progress, TEventPump* Pump, int64_t PositionBase) const;
};

TTranslitMethod::TIndex::TIndex(TCoolIni& Store, const std::string& Section) {
  MaxLength = Store.ReadInteger(Section, "max", 1);
  Pool.reserve(256 + CopySlack);
  for (int b = 0; b < 256; ++b) Root[b].Out = AddValue(std::string(1, static_cast<char>(b)));
  const TCoolStringList* Entries = MaxLength > 0 ? Store.FindSection(Section) : nullptr;
  if (Entries != nullptr) {
    const size_t Max = static_cast<size_t>(MaxLength);
    // Every key byte past the first may add one transition; keys longer
    // than max are never tried and stay out.
    size_t Transitions = 0;
    for (int i = 0; i < Entries->Count(); ++i) {
      const size_t Eq = Entries->Strings(i).find('=');
      if (Eq != std::string::npos && Eq >= 2 && Eq <= Max) Transitions += Eq - 1;
    }
    size_t Size = 16;
    Shift = 60;
    while (Size < 2 * Transitions) Size *= 2, --Shift;
    Slots.assign(Size, TSlot{});
    for (int i = 0; i < Entries->Count(); ++i) {
      const std::string& Line = Entries->Strings(i);
      const size_t Eq = Line.find('=');
      if (Eq != std::string::npos && Eq >= 1 && Eq <= Max)
        AddEntry(std::string_view(Line).substr(0, Eq), std::string_view(Line).substr(Eq + 1));
    }
    ReachLength = std::min(ReachLength, Max);
  }
  Pool.append(CopySlack, '\0');
}

// The first entry of a key decides, "%EMPTY%" included.
void TTranslitMethod::TIndex::AddEntry(std::string_view Key, std::string_view RawValue) {
  const unsigned char First = static_cast<unsigned char>(Key[0]);
  int8_t* State = &Root[First].State;
  int64_t* SlotValue = nullptr;
  uint64_t Node = First;
  for (size_t d = 1; d < Key.size(); ++d) {
    Root[First].HasChildren = true;
    const size_t Slot = FindOrAdd(Node, static_cast<unsigned char>(Key[d]));
    SlotValue = &Slots[Slot].Value;
    Node = 256 + Slot;
  }
  if (SlotValue == nullptr ? *State != 0 : *SlotValue != NoEntry) return;
  const std::string Value = TCoolIni::UnquoteValue(RawValue);
  const bool Empty = Value == EmptySentinel;
  if (SlotValue == nullptr) {
    *State = Empty ? 1 : 2;
    if (!Empty) Root[First].Out = AddValue(Value);
  } else if (Empty) {
    *SlotValue = Blocked;
  } else {
    *SlotValue = static_cast<int64_t>(Values.size());
    Values.push_back(AddValue(Value));
  }
  if (!Empty) ReachLength = std::max(ReachLength, Key.size());
}

template <bool Hooks>
size_t TTranslitMethod::TIndex::Walk(std::string_view Text, size_t SafeEnd, std::string& Result,
                                     TProgressIndicator* Progress, TEventPump* Pump,
                                     int64_t PositionBase) const {
  const char* P = Text.data();
  const size_t L = Text.size();
  const char* Base = Pool.data();
  TOutput Out(Result, L + L / 2);
  size_t i = 0;
  while (i < SafeEnd) {
    if (Hooks && Progress) Progress->SetPosition(ClampToInt32(PositionBase + int64_t(i) + 1));
    const unsigned char First = static_cast<unsigned char>(P[i]);
    const TRoot& R = Root[First];
    const TValue* Best = &R.Out;
    size_t BestLen = 1;
    if (R.HasChildren) {
      // Longest candidate first is the deepest valued node on the path.
      const size_t Limit = std::min(ReachLength, L - i);
      uint64_t Node = First;
      for (size_t d = 1; d < Limit; ++d) {
        const int64_t Slot = Find(Node, static_cast<unsigned char>(P[i + d]));
        if (Slot < 0) break;
        const int64_t V = Slots[Slot].Value;
        if (V >= 0) Best = &Values[V], BestLen = d + 1;
        Node = 256 + uint64_t(Slot);
      }
    }
    Out.Put(Base + Best->Off, Best->Len);
    i += BestLen;
    if (Hooks && Pump) Pump->ProcessMessages();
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
