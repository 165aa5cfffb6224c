#include "engine/Utranslit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/UbyteSet.h"
#include "engine/UtranslitCache.h"
#include "engine/UtranslitKeys.h"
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
  // A word's output and then the byte After; Src has TWordCache::Slack
  // readable bytes after the output. One check of room for both.
  void PutWord(const char* Src, size_t Len, char After) {
    constexpr size_t Fixed = engine::TWordCache::Slack;
    if (static_cast<size_t>(End - Dst) < Len + 1 + Fixed) Grow(Len + 1 + Fixed);
    if (Len <= Fixed)
      std::memcpy(Dst, Src, Fixed);
    else
      std::memcpy(Dst, Src, Len);
    Dst[Len] = After;
    Dst += Len + 1;
  }
  void PutByte(char C) {
    if (static_cast<size_t>(End - Dst) < 1 + CopySlack) Grow(1 + CopySlack);
    *Dst++ = C;
  }
  // What was written since Size() returned Mark.
  size_t Size() const { return static_cast<size_t>(Dst - Result.data()); }
  std::string_view Since(size_t Mark) const {
    return std::string_view(Result.data() + Mark, Size() - Mark);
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
//
// Building the trie of a big method costs more than walking megabytes of
// prose word by word, which needs only the key table (UtranslitKeys.h) for
// the few words it has not seen: the trie is built when a walk first takes
// steps one by one in earnest.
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
  engine::TKeyTable Keys;          // the longer keys and their states
  std::string Pool;
  struct TDeep {
    std::unique_ptr<engine::TKeyTrie> Trie;
    // Where the row of each first byte begins in Pairs (row 0: no longer
    // key begins with that byte).
    std::array<uint32_t, 256> Rows{};
    std::vector<TPair> Pairs;
  };
  // Built by Deeper() when first needed; a walk then reads it only.
  mutable std::unique_ptr<TDeep> Deep;

  // One step: everything it reads, as plain values that a walk's loop
  // keeps in registers when it holds a copy of its own.
  template <bool Longer>
  struct TStepper {
    const char* P;
    size_t L;
    const char* Base;
    size_t Reach;
    const TValue* Outs;
    TOutput* Out;
    // The trie, once Use has run (methods with longer keys only).
    const engine::TKeyTrie::TSlot* Slots = nullptr;
    const int32_t* Classes = nullptr;
    const TPair* PairData = nullptr;
    const uint32_t* Rows = nullptr;
    const int32_t* NodeValues = nullptr;

    void Use(const TDeep& D) {
      Slots = D.Trie->SlotData();
      Classes = D.Trie->ClassData();
      PairData = D.Pairs.data();
      Rows = D.Rows.data();
      NodeValues = D.Trie->ValueData();
    }
    bool HasTrie() const { return Slots != nullptr; }
    // The step at i: appends its output, returns where the next one begins.
    size_t operator()(size_t i) const {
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
      Out->Put(Base + Outs[Best].Off, Outs[Best].Len);
      return i + BestLen;
    }
  };
  // Words of the word walk found by the key table so far; past a limit a
  // miss builds the trie, which steps far faster.
  mutable size_t ProbedWords = 0;
  // Bytes in no key that has a replacement: no step spans one, so the
  // words between them are walked once and then copied (methods with
  // longer keys only; one word-at-a-time look-up beats one step per byte
  // only when steps can be longer than a byte).
  std::optional<engine::TByteSet> Separators;
  std::unique_ptr<engine::TWordCache> Words;

  TIndex(TCoolIni& Store, const std::string& Section);

  TValue AddValue(std::string_view Text) {
    if (Pool.size() + Text.size() + CopySlack > std::numeric_limits<uint32_t>::max())
      throw std::length_error("method values too large");
    TValue V{static_cast<uint32_t>(Pool.size()), static_cast<uint32_t>(Text.size())};
    Pool.append(Text);
    return V;
  }
  std::array<bool, 256> AddValues(const std::vector<TEntry>& Entries);
  const TDeep& Deeper() const;
  void AddPairs(TDeep& D) const;
  void AddSeparators(const std::array<bool, 256>& InKeys);

  template <bool Hooks, class TStep, class TProbe, class TLoad, class TCall>
  size_t WalkWords(std::string_view Text, bool Final, size_t SafeEnd, TOutput& Out, TStep& Step,
                   TProbe& Probe, TLoad& LoadTrie, TCall& Call, uint32_t& Done,
                   uint32_t Every) const;
  template <bool Hooks, bool Longer>
  size_t Walk(std::string_view Text, bool Final, size_t SafeEnd, std::string& Result,
              TProgressIndicator* Progress, TEventPump* Pump, int64_t PositionBase) const;
  template <bool Hooks>
  size_t Walk(std::string_view Text, bool Final, size_t SafeEnd, std::string& Result,
              TProgressIndicator* Progress, TEventPump* Pump, int64_t PositionBase) const {
    if (ReachLength > 1)
      return Walk<Hooks, true>(Text, Final, SafeEnd, Result, Progress, Pump, PositionBase);
    return Walk<Hooks, false>(Text, Final, SafeEnd, Result, Progress, Pump, PositionBase);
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
  const std::array<bool, 256> InKeys = AddValues(Entries);
  Pool.append(CopySlack, '\0');
  if (ReachLength > 1) AddSeparators(InKeys);
}

// The first entry of a key decides, "%EMPTY%" included. Returns which bytes
// occur in keys that have a replacement.
std::array<bool, 256> TTranslitMethod::TIndex::AddValues(const std::vector<TEntry>& Entries) {
  std::array<bool, 256> InKeys{};
  for (const TEntry& E : Entries) {
    const unsigned char First = static_cast<unsigned char>(E.Key[0]);
    int32_t& State = E.Key.size() == 1 ? States[First] : Keys.Insert(E.Key);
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
    for (char C : E.Key) InKeys[static_cast<unsigned char>(C)] = true;
  }
  return InKeys;
}

// The trie of the longer keys, with their values, and its depth-2 table.
const TTranslitMethod::TIndex::TDeep& TTranslitMethod::TIndex::Deeper() const {
  if (Deep) return *Deep;
  auto D = std::make_unique<TDeep>();
  std::vector<std::string_view> Longer;
  Longer.reserve(Keys.Count());
  for (size_t k = 0; k < Keys.Count(); ++k) Longer.push_back(Keys.Key(k));
  D->Trie = std::make_unique<engine::TKeyTrie>(Longer);
  for (size_t k = 0; k < Keys.Count(); ++k)
    if (Keys.State(k) >= 0) D->Trie->Value(D->Trie->Find(Keys.Key(k))) = Keys.State(k);
  D->Trie->Seal();
  AddPairs(*D);
  Deep = std::move(D);
  return *Deep;
}

// One row per byte that begins a longer key, one pair per class of the
// second byte (class 0: a byte in no key, hence no node).
void TTranslitMethod::TIndex::AddPairs(TDeep& D) const {
  const engine::TKeyTrie* Trie = D.Trie.get();
  std::vector<TPair>& Pairs = D.Pairs;
  const size_t RowSize = size_t(Trie->ClassCount()) + 1;
  Pairs.assign(RowSize, TPair{});
  for (int b = 0; b < 256; ++b) {
    const int32_t Start = Trie->Start(static_cast<unsigned char>(b));
    if (Start < 0) continue;
    const size_t Row = Pairs.size();
    D.Rows[size_t(b)] = static_cast<uint32_t>(Row);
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

// Separators: the bytes of no key whose first entry gives a replacement.
void TTranslitMethod::TIndex::AddSeparators(const std::array<bool, 256>& InKeys) {
  std::array<bool, 256> Separator;
  for (int b = 0; b < 256; ++b) Separator[size_t(b)] = !InKeys[size_t(b)];
  Separators.emplace(Separator);
  Words = std::make_unique<engine::TWordCache>();
}

// Walks Text word by word from its start: each word (the bytes up to the
// next separator) is copied from the cache, or else walked and kept; then
// its separator is copied, the one-byte step it is. A word is walked by
// Probe until the trie exists (LoadTrie builds it, when a long word needs
// it or after enough words probed), by Step after. With Hooks, steps count
// towards the pump's batch of Every steps, of which Done are made, and
// Call(At) sets the position of the step at At and pumps. Stops where a
// word might go on in the next piece, at SafeEnd, or when the cache turns
// itself off; returns where the walk goes on.
template <bool Hooks, class TStep, class TProbe, class TLoad, class TCall>
size_t TTranslitMethod::TIndex::WalkWords(std::string_view Text, bool Final, size_t SafeEnd,
                                          TOutput& Out, TStep& Step, TProbe& Probe,
                                          TLoad& LoadTrie, TCall& Call, uint32_t& Done,
                                          uint32_t Every) const {
  using engine::TWordCache;
  const char* P = Text.data();
  const size_t L = Text.size();
  const engine::TByteSet& IsSeparator = *Separators;
  TWordCache& Cache = *Words;
  TWordCache::TTable Table = Cache.Table();
  // Steps left before the pump's next call.
  uint32_t Left = Every - Done;

  // The uncommon words, out of line: one not in the cache, a long one, or
  // one that holds the pump's next call. Kept in the loop, their code would
  // crowd the registers of the common one (a copy and a few counts), and a
  // count pushed to memory costs a store and a load per word, one after
  // the other.
  struct TSlow {
    TStep& Step;
    TProbe& Probe;
    TLoad& LoadTrie;
    TCall& Call;
    TOutput& Out;
    TWordCache& Cache;
    const char* P;
    size_t L;
    uint32_t Every;
    size_t& ProbedWords;
    bool HaveTrie;
    size_t Unknown = 0;

    // Steps from From to To, one by one, by Probe or Step, each counted
    // towards the batch with Left steps to go; returns how many.
    size_t StepsBy(bool ByProbe, size_t From, size_t To, uint32_t& Left) {
      size_t Steps = 0;
      for (; From < To; ++Steps) {
        const size_t Next = ByProbe ? Probe(From) : Step(From);
        if (Hooks && --Left == 0) {
          Left = Every;
          Call(From);
        }
        From = Next;
      }
      return Steps;
    }
    // A word is walked through the key table until the trie exists (built
    // when a long word needs it, or after enough words probed): probing a
    // short word costs about a microsecond, building the trie of a big
    // method several milliseconds.
    size_t Walked(size_t From, size_t To, uint32_t& Left) {
      constexpr size_t ProbeLimit = 4096;
      if (!HaveTrie && To - From <= TWordCache::MaxWord && ProbedWords < ProbeLimit) {
        ++ProbedWords;
        return StepsBy(true, From, To, Left);
      }
      if (!HaveTrie) {
        LoadTrie();
        HaveTrie = true;
      }
      return StepsBy(false, From, To, Left);
    }
    // Appends the output of the word [From, To) and of its separator at
    // To; Kept is the word's entry if it has one. Returns the new Left.
    [[gnu::noinline]] uint32_t Word(size_t From, size_t To, const TWordCache::TEntry* Kept,
                                    uint32_t Left) {
      if (To - From > TWordCache::MaxWord) {
        ++Unknown;
        Walked(From, To, Left); // a long word: walked, not kept
      } else if (Kept == nullptr) {
        ++Unknown;
        const size_t Mark = Out.Size();
        const size_t Steps = Walked(From, To, Left);
        Cache.Insert(TWordCache::Pack(P + From, To - From, L - From), Out.Since(Mark), Steps);
      } else {
        Walked(From, To, Left); // for the pump call's exact position
      }
      Out.PutByte(P[To]);
      if (Hooks && --Left == 0) {
        Left = Every;
        Call(To);
      }
      return Left;
    }
  } Slow{Step, Probe, LoadTrie, Call, Out, Cache, P, L, Every, ProbedWords, Deep != nullptr};

  // The cache is judged in windows of words: one where fewer than a third
  // of them were known (prose repeats far more, even while the cache is
  // still empty) turns it off for good. Words are counted a block at a
  // time, unknown ones as they come.
  constexpr size_t Window = size_t(1) << 14;
  size_t Seen = 0;
  // Appends the output of the word [From, To) and of its separator at To.
  auto Word = [&](size_t From, size_t To) {
    if (To - From <= TWordCache::MaxWord) [[likely]] {
      const TWordCache::TEntry* Kept =
          TWordCache::Find(Table, TWordCache::Pack(P + From, To - From, L - From));
      // Copied when the pump's next call falls after the word's steps and
      // its separator's.
      if (Kept != nullptr && !(Hooks && Kept->Steps + 1u >= Left)) [[likely]] {
        Out.PutWord(Table.Outputs + Kept->Off, Kept->OutLen, P[To]);
        if (Hooks) Left -= Kept->Steps + 1u;
        return;
      }
      Left = Slow.Word(From, To, Kept, Left);
    } else {
      Left = Slow.Word(From, To, nullptr, Left);
    }
    Table = Cache.Table();
  };

  // The separators of each 64-byte block as bits, found without a branch
  // per byte (where a word ends is what a branch predictor cannot guess);
  // then a word ends at each bit. No step spans a separator, so a word's
  // steps end at its separator, which is copied as the one-byte step it is.
  size_t i = 0; // where the next word begins
  auto Stop = [&] {
    Done = Every - Left;
    return i;
  };
  if (SafeEnd == 0) return Stop();
  for (size_t Block = 0; Block < L; Block += 64) {
    uint64_t Bits = 0;
    if (L - Block >= 64) {
      Bits = IsSeparator.Bits64(P + Block);
    } else {
      for (size_t k = 0; k < L - Block; ++k)
        Bits |= uint64_t(IsSeparator.Has(static_cast<unsigned char>(P[Block + k]))) << k;
    }
    Seen += size_t(std::popcount(Bits));
    for (; Bits != 0; Bits &= Bits - 1) {
      const size_t e = Block + size_t(std::countr_zero(Bits));
      Word(i, e);
      i = e + 1;
      if (i >= SafeEnd) [[unlikely]]
        return Stop();
    }
    if (Seen >= Window) [[unlikely]] {
      if (3 * Slow.Unknown > 2 * Seen) {
        Cache.TurnOff();
        return Stop();
      }
      Seen = Slow.Unknown = 0;
    }
  }
  // The text ends inside a word, which may go on in the next piece.
  if (Final && i < L) {
    Slow.Walked(i, L, Left);
    i = L;
  }
  return Stop();
}

template <bool Hooks, bool Longer>
size_t TTranslitMethod::TIndex::Walk(std::string_view Text, bool Final, size_t SafeEnd,
                                     std::string& Result,
                                     TProgressIndicator* Progress, TEventPump* Pump,
                                     int64_t PositionBase) const {
  const char* P = Text.data();
  const size_t L = Text.size();
  const char* Base = Pool.data();
  const size_t Reach = ReachLength;
  const TValue* Outs = Values.data();
  TOutput Out(Result, L + L / 2);
  TStepper<Longer> Stepper{P, L, Base, Reach, Outs, &Out};
  auto LoadTrie = [&] { Stepper.Use(Deeper()); };
  auto Step = [&Stepper](size_t i) { return Stepper(i); };
  // The same step found by asking the key table for every candidate,
  // longest first: slower per step, but needs no trie.
  auto Probe = [&](size_t i) {
    size_t Best = static_cast<unsigned char>(P[i]), BestLen = 1;
    for (size_t n = std::min(Reach, L - i); n >= 2; --n) {
      if (const int32_t State = Keys.Find(P + i, n); State >= 0) {
        Best = size_t(State);
        BestLen = n;
        break;
      }
    }
    Out.Put(Base + Outs[Best].Off, Outs[Best].Len);
    return i + BestLen;
  };
  auto Position = [&](size_t i) { return ClampToInt32(PositionBase + int64_t(i) + 1); };

  size_t i = 0;
  const uint32_t Every = Hooks && Pump ? std::max<uint32_t>(Pump->StepsPerCall(), 1) : 1;
  // Steps made of the current batch, when the pump batches.
  uint32_t Done = 0;
  auto Call = [&](size_t At) {
    if (Progress) Progress->SetPosition(Position(At));
    Pump->ProcessMessages();
  };
  // Whole words first, where the method has a word cache; the exact
  // per-step hooks need every step and go the long way.
  if constexpr (Longer) {
    if (Deep) LoadTrie();
    if (Words && Words->Enabled() && (!Hooks || Every > 1))
      i = WalkWords<Hooks>(Text, Final, SafeEnd, Out, Step, Probe, LoadTrie, Call, Done, Every);
    if (i < SafeEnd && !Stepper.HasTrie()) LoadTrie();
  }
  // The steps one by one, through a copy of the stepper of their own.
  const TStepper<Longer> StepHere = Stepper;

  if (!Hooks) {
    while (i < SafeEnd) i = StepHere(i);
  } else if (Every == 1) {
    // Position before every step, the pump after it.
    while (i < SafeEnd) {
      if (Progress) Progress->SetPosition(Position(i));
      i = StepHere(i);
      if (Pump) Pump->ProcessMessages();
    }
  } else {
    // Every steps, then the position of the last one and the pump (the
    // first batch takes what the word walk left of its batch). While a
    // batch of steps of at most Reach bytes cannot reach SafeEnd, it counts
    // steps only, as a walk without hooks counts bytes.
    const size_t Longest = std::max<size_t>(Reach, 1);
    while (i < SafeEnd) {
      const uint32_t Want = Every - Done;
      Done = 0;
      size_t Last = i;
      if ((SafeEnd - i) / Longest >= Want) {
        for (uint32_t n = Want - 1; n > 0; --n) i = StepHere(i);
        Last = i;
        i = StepHere(i);
      } else {
        uint32_t Left = Want;
        do {
          Last = i;
          i = StepHere(i);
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
    return Index->Walk<true>(Text, Final, SafeEnd, Result, Progress, Pump, PositionBase);
  return Index->Walk<false>(Text, Final, SafeEnd, Result, nullptr, nullptr, 0);
}

void TranslitText(const std::string& RuleFile, const std::string& Section,
                  const std::string& Source, std::string& Result, TProgressIndicator* Progress,
                  TEventPump* Pump) {
  // The walk appends to Result while it reads Source.
  if (&Source == &Result) {
    const std::string Copy = Source;
    TranslitText(RuleFile, Section, Copy, Result, Progress, Pump);
    return;
  }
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
