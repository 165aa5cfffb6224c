// Walking a text with a method: word by word where the method has a word
// cache, else (and for what is left) step by step.
#include "core/engine/detail/Walker.h"

#include <bit>

#include "core/engine/detail/Output.h"
#include "core/engine/detail/Steps.h"

namespace orvalin::engine {

namespace {

// Where a walk that more text may follow stops: before the first step that
// could end differently once more text arrives. A step at I is safe when
// all its candidates lie inside Text (I + Reach <= size), or when an LF
// lies at or after I: no key holds an LF, so every candidate reaching that
// far fails whatever follows.
size_t SafeEndOf(std::string_view Text, size_t Reach) {
  const size_t Lf = Text.rfind('\n');
  const size_t Inside = Text.size() >= Reach ? Text.size() - Reach + 1 : 0;
  return std::min(Text.size(), std::max(Inside, Lf == std::string_view::npos ? 0 : Lf + 1));
}

// The walk of one text. WithHooks: a progress indicator or a pump is
// given. Longer: the method has keys of two bytes or more (only then can
// it have a trie and a word cache).
template <bool WithHooks, bool Longer>
class TWalker {
public:
  TWalker(const TMethodIndex& AIndex, TWalkMemory& AMemory, std::string_view Text, bool AFinal,
          TOutput& AOut, const THooks& AHooks);
  // Returns where the walk stopped.
  size_t Walk();

private:
  // The three loops of single steps from At up to SafeEnd; each returns
  // where it stopped.
  size_t StepsWithoutHooks(size_t At) const;
  size_t StepsCallingEach(size_t At) const;
  size_t StepsInBatches(size_t At);

  // Whole words from the start of the text, and their uncommon cases.
  size_t WalkWords();
  [[gnu::noinline]] uint32_t UncommonWord(size_t From, size_t To, const TWordCache::TEntry* Kept,
                                          uint32_t Left);
  size_t StepsOfWord(size_t From, size_t To, uint32_t& Left);
  template <class TStep>
  size_t StepsBy(const TStep& Step, size_t From, size_t To, uint32_t& Left);

  void UseTrie() { ByTrie.Use(Memory.TrieOf(Index)); }
  int32_t Position(size_t At) const { return ClampToInt32(Hooks.PositionBase + int64_t(At) + 1); }
  // The position of the step at At, then the pump (a batching one).
  void Call(size_t At) {
    if (Hooks.Progress) Hooks.Progress->SetPosition(Position(At));
    Hooks.Pump->ProcessMessages();
  }

  const TMethodIndex& Index;
  TWalkMemory& Memory;
  const char* const P; // the text
  const size_t L;
  const bool Final;
  const size_t SafeEnd;
  const THooks Hooks;
  // A batching pump is called after every Every steps; Done steps of the
  // current batch are made.
  const uint32_t Every;
  uint32_t Done = 0;
  TOutput& Out;
  TTrieStep<Longer> ByTrie; // ready once UseTrie has run (Longer only)
  const TTableStep ByTable;
  // Words of the word walk's current window not found in the cache.
  size_t Unknown = 0;
};

template <bool WithHooks, bool Longer>
TWalker<WithHooks, Longer>::TWalker(const TMethodIndex& AIndex, TWalkMemory& AMemory,
                                    std::string_view Text, bool AFinal, TOutput& AOut,
                                    const THooks& AHooks)
    : Index(AIndex), Memory(AMemory), P(Text.data()), L(Text.size()), Final(AFinal),
      SafeEnd(AFinal ? L : SafeEndOf(Text, AIndex.ReachLength)), Hooks(AHooks),
      Every(WithHooks && AHooks.Pump ? std::max<uint32_t>(AHooks.Pump->StepsPerCall(), 1) : 1),
      Out(AOut), ByTrie{{P, L, AIndex.Pool.data(), AIndex.Values.data(), AIndex.ReachLength, &Out}},
      ByTable{{P, L, AIndex.Pool.data(), AIndex.Values.data(), AIndex.ReachLength, &Out},
              &AIndex.Keys} {}

template <bool WithHooks, bool Longer>
size_t TWalker<WithHooks, Longer>::Walk() {
  size_t At = 0;
  // Whole words first, where the method has a word cache; the exact
  // per-step hooks need every step and go the long way.
  if constexpr (Longer) {
    if (Memory.Trie) UseTrie();
    if (Memory.Words && Memory.Words->Enabled() && (!WithHooks || Every > 1)) At = WalkWords();
    if (At < SafeEnd && !ByTrie.Ready()) UseTrie();
  }
  if (!WithHooks) return StepsWithoutHooks(At);
  if (Every == 1) return StepsCallingEach(At);
  return StepsInBatches(At);
}

// The loops read the text's fields into locals: the output's byte stores
// may alias any field, which would be loaded again at every step.
template <bool WithHooks, bool Longer>
size_t TWalker<WithHooks, Longer>::StepsWithoutHooks(size_t At) const {
  const TTrieStep<Longer> Step = ByTrie;
  const size_t End = SafeEnd;
  while (At < End) At = Step(At);
  return At;
}

// The position before every step, the pump after it.
template <bool WithHooks, bool Longer>
size_t TWalker<WithHooks, Longer>::StepsCallingEach(size_t At) const {
  const TTrieStep<Longer> Step = ByTrie;
  const size_t End = SafeEnd;
  while (At < End) {
    if (Hooks.Progress) Hooks.Progress->SetPosition(Position(At));
    At = Step(At);
    if (Hooks.Pump) Hooks.Pump->ProcessMessages();
  }
  return At;
}

// Every steps, then the position of the last one and the pump (the first
// batch takes what the word walk left of its batch). While a batch of
// steps of at most Reach bytes cannot reach SafeEnd, it counts steps only,
// as a walk without hooks counts bytes.
template <bool WithHooks, bool Longer>
size_t TWalker<WithHooks, Longer>::StepsInBatches(size_t At) {
  const TTrieStep<Longer> Step = ByTrie;
  const size_t End = SafeEnd;
  const size_t Longest = std::max<size_t>(Index.ReachLength, 1);
  while (At < End) {
    const uint32_t Want = Every - Done;
    Done = 0;
    size_t Last = At;
    if ((End - At) / Longest >= Want) {
      for (uint32_t N = Want - 1; N > 0; --N) At = Step(At);
      Last = At;
      At = Step(At);
    } else {
      uint32_t Left = Want;
      do {
        Last = At;
        At = Step(At);
      } while (--Left > 0 && At < End);
      if (Left > 0) break; // the text ended within the batch
    }
    Call(Last);
  }
  return At;
}

// Each word (the bytes up to the next separator) is copied from the cache,
// or else walked and kept; then its separator is copied, the one-byte step
// it is. With hooks, steps count towards the pump's batch, Left of it to
// go. Stops where a word might go on in the next piece, at SafeEnd, or when
// the cache turns itself off; returns where the walk goes on.
template <bool WithHooks, bool Longer>
size_t TWalker<WithHooks, Longer>::WalkWords() {
  const char* const Text = P;
  const size_t Size = L;
  const size_t End = SafeEnd;
  const TByteSet& IsSeparator = *Index.Separators;
  TWordCache& Cache = *Memory.Words;
  const TWordCache::TTable Table = Cache.Table();
  uint32_t Left = Every - Done;

  // The cache is judged in windows of words: one where fewer than a third
  // of them were known (prose repeats far more, even while the cache is
  // still empty) turns it off for good. Words are counted a block at a
  // time (the empty ones, two separators in a row, left out: they cost
  // nothing either way), unknown ones as they come.
  constexpr size_t Window = size_t(1) << 14;
  size_t Seen = 0;
  // Appends the output of the word [From, To) and of its separator at To.
  // The uncommon words go out of line: kept in the loop, their code would
  // crowd the registers of the common one (a copy and a few counts), and a
  // count pushed to memory costs a store and a load per word.
  auto Word = [&](size_t From, size_t To) {
    // Two separators in a row: no word, nothing to look up.
    if (To == From) {
      if (WithHooks && Left <= 1u) {
        Left = UncommonWord(From, To, nullptr, Left); // the pump's turn
      } else {
        Out.PutByte(Text[To]);
        if (WithHooks) --Left;
      }
      return;
    }
    if (To - From <= TWordCache::MaxWord) [[likely]] {
      const TWordCache::TEntry* Kept =
          TWordCache::Find(Table, TWordCache::Pack(Text + From, To - From, Size - From));
      // Copied when the pump's next call falls after the word's steps and
      // its separator's.
      if (Kept != nullptr && !(WithHooks && Kept->Steps + 1u >= Left)) [[likely]] {
        Out.PutWord(TWordCache::OutputOf(Table, *Kept), Kept->OutLen, Text[To]);
        if (WithHooks) Left -= Kept->Steps + 1u;
        return;
      }
      Left = UncommonWord(From, To, Kept, Left);
    } else {
      Left = UncommonWord(From, To, nullptr, Left);
    }
  };

  // The separators of each 64-byte block as bits, found without a branch
  // per byte (where a word ends is what a branch predictor cannot guess);
  // then a word ends at each bit.
  size_t At = 0; // where the next word begins
  auto Stop = [&] {
    Done = Every - Left;
    return At;
  };
  if (End == 0) return Stop();
  uint64_t AfterSeparator = 1; // the text's start counts as one
  for (size_t Block = 0; Block < Size; Block += 64) {
    uint64_t Bits = 0;
    if (Size - Block >= 64) {
      Bits = IsSeparator.Bits64(Text + Block);
    } else {
      for (size_t K = 0; K < Size - Block; ++K)
        Bits |= uint64_t(IsSeparator.Has(static_cast<unsigned char>(Text[Block + K]))) << K;
    }
    Seen += size_t(std::popcount(Bits & ~((Bits << 1) | AfterSeparator)));
    AfterSeparator = Bits >> 63;
    for (; Bits != 0; Bits &= Bits - 1) {
      const size_t Separator = Block + size_t(std::countr_zero(Bits));
      Word(At, Separator);
      At = Separator + 1;
      if (At >= End) [[unlikely]]
        return Stop();
    }
    if (Seen >= Window) [[unlikely]] {
      if (3 * Unknown > 2 * Seen) {
        Cache.TurnOff();
        return Stop();
      }
      Seen = Unknown = 0;
    }
  }
  // The text ends inside a word, which may go on in the next piece.
  if (Final && At < Size) {
    StepsOfWord(At, Size, Left);
    At = Size;
  }
  return Stop();
}

// Appends the output of the word [From, To) and of its separator at To;
// Kept is the word's entry if it has one. Returns the new Left.
template <bool WithHooks, bool Longer>
uint32_t TWalker<WithHooks, Longer>::UncommonWord(size_t From, size_t To,
                                                  const TWordCache::TEntry* Kept, uint32_t Left) {
  if (To - From > TWordCache::MaxWord) {
    ++Unknown;
    StepsOfWord(From, To, Left);             // a long word: walked, not kept
  } else if (Kept == nullptr && To > From) { // not the empty word
    ++Unknown;
    const size_t Mark = Out.Size();
    const size_t Steps = StepsOfWord(From, To, Left);
    Memory.Words->Insert(TWordCache::Pack(P + From, To - From, L - From), Out.Since(Mark), Steps);
  } else {
    StepsOfWord(From, To, Left); // for the pump call's exact position
  }
  Out.PutByte(P[To]);
  if (WithHooks && --Left == 0) {
    Left = Every;
    Call(To);
  }
  return Left;
}

// A word is walked through the key table until the trie exists (built when
// a long word needs it, or after enough words probed): probing costs a
// hash look-up per candidate, building the trie of a big method as much as
// probing some thousands of words. Returns the word's number of steps.
template <bool WithHooks, bool Longer>
size_t TWalker<WithHooks, Longer>::StepsOfWord(size_t From, size_t To, uint32_t& Left) {
  constexpr size_t ProbeLimit = 4096;
  if (!ByTrie.Ready() && To - From <= TWordCache::MaxWord && Memory.ProbedWords < ProbeLimit) {
    ++Memory.ProbedWords;
    return StepsBy(ByTable, From, To, Left);
  }
  if (!ByTrie.Ready()) UseTrie();
  return StepsBy(ByTrie, From, To, Left);
}

// Steps from From to To one by one, each counted towards the pump's batch
// with Left steps to go; returns how many.
template <bool WithHooks, bool Longer>
template <class TStep>
size_t TWalker<WithHooks, Longer>::StepsBy(const TStep& Step, size_t From, size_t To,
                                           uint32_t& Left) {
  size_t Steps = 0;
  for (; From < To; ++Steps) {
    const size_t Next = Step(From);
    if (WithHooks && --Left == 0) {
      Left = Every;
      Call(From);
    }
    From = Next;
  }
  return Steps;
}

template <bool WithHooks, bool Longer>
size_t WalkBy(const TMethodIndex& Index, TWalkMemory& Memory, std::string_view Text, bool Final,
              std::string& Result, const THooks& Hooks);

// How much output to reserve for Text: half again its length, or for a
// long text what a walk of its first bytes gives, scaled to the whole. A
// reservation far beyond the output would be fresh pages at every call
// once it passes the allocator's threshold for mapping them (32 MiB with
// glibc), one too small is moved as it grows. The sample goes through
// WalkBy itself: a second walker in the same function would keep the
// compiler from inlining the walk, and the output's fields from staying
// in registers.
template <bool Longer>
size_t ExpectedOutput(const TMethodIndex& Index, TWalkMemory& Memory, std::string_view Text) {
  constexpr size_t Sample = size_t(16) << 10;
  if (Text.size() <= 256 * Sample) return Text.size() + Text.size() / 2;
  std::string Scratch;
  const size_t Walked =
      WalkBy<false, Longer>(Index, Memory, Text.substr(0, Sample), false, Scratch, THooks{});
  if (Walked == 0) return Text.size() + Text.size() / 2;
  const double PerByte = double(Scratch.size()) / double(Walked);
  return size_t(double(Text.size()) * PerByte * 1.0625) + Sample;
}

// The output is a local of its own, not a field of the walker: only so
// does the compiler keep its write position in a register in the loops.
template <bool WithHooks, bool Longer>
size_t WalkBy(const TMethodIndex& Index, TWalkMemory& Memory, std::string_view Text, bool Final,
              std::string& Result, const THooks& Hooks) {
  TOutput Out(Result, ExpectedOutput<Longer>(Index, Memory, Text));
  const size_t Walked = TWalker<WithHooks, Longer>(Index, Memory, Text, Final, Out, Hooks).Walk();
  Out.Finish();
  return Walked;
}

template <bool WithHooks>
size_t WalkWith(const TMethodIndex& Index, TWalkMemory& Memory, std::string_view Text, bool Final,
                std::string& Result, const THooks& Hooks) {
  if (Index.ReachLength > 1)
    return WalkBy<WithHooks, true>(Index, Memory, Text, Final, Result, Hooks);
  return WalkBy<WithHooks, false>(Index, Memory, Text, Final, Result, Hooks);
}

} // namespace

size_t Walk(const TMethodIndex& Index, TWalkMemory& Memory, std::string_view Text, bool Final,
            std::string& Result, const THooks& Hooks) {
  if (Hooks.Progress || Hooks.Pump)
    return WalkWith<true>(Index, Memory, Text, Final, Result, Hooks);
  return WalkWith<false>(Index, Memory, Text, Final, Result, THooks{});
}

} // namespace orvalin::engine
