// SPDX-License-Identifier: MIT
// Walking a text with a method: word by word where the method has a word
// cache, else (and for what is left) step by step.
#include "core/engine/detail/Walker.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/engine/detail/Output.h"
#include "core/engine/detail/Steps.h"

namespace orvalin::engine {

namespace {

// Bits (not 0) without their lowest run of ones: the separators passed.
// Adding the lowest one carries through the run and clears it; a run up
// to bit 63 carries out of the word, leaving 0.
uint64_t PassRun(uint64_t Bits) { return Bits & (Bits + (Bits & (~Bits + 1))); }

// The known words of the block at Base, each with the separators after it
// when they are at most CopySlack and inside the block: from the word at
// At (the block's separators not yet passed in Bits), where the block ends
// before Limit (from where 32 bytes may be read) and, with hooks, as long
// as the pump's next call (Left steps on) falls after the word's steps (at
// most one a byte) and its separators'. Stops at the first word that is
// not such, or at the block's end, with At, Bits, Left and the cursor
// moved on; the rest is the caller's. Returns whether it stopped at a word
// the cache lacks. A loop of its own, without block reads, so that its few
// values stay in registers; the end of the text and the room for output
// are checked once for the block, not at every word.
template <bool WithHooks>
[[gnu::always_inline]] inline bool
CopyBlockWords(size_t& AtRef, uint64_t& BitsRef, uint32_t& LeftRef, TOutput& Out,
               TOutput::TCursor& CRef, size_t Base, const char* Text, size_t Limit,
               const TWordCache::TTable& Table) {
  static_assert(offsetof(TWordCache::TEntry, Out) + CopySlack <= sizeof(TWordCache::TEntry) &&
                TWordCache::Inline <= CopySlack && TWordCache::MaxWord + 2 * CopySlack <= 64);
  // Every word of a block copied the short way, at most one per two bytes
  // and one more for separators going on from the last block.
  constexpr size_t BlockRoom = 33 * (TWordCache::Inline + CopySlack) + CopySlack;
  if (Base + 64 > Limit) return false;
  size_t At = AtRef;
  uint64_t Bits = BitsRef;
  uint32_t Left = LeftRef;
  TOutput::TCursor C = CRef;
  Out.MakeRoom(C, BlockRoom);
  bool Missed = false;
  while (Bits != 0) {
    const unsigned Pos = unsigned(std::countr_zero(Bits));
    const size_t To = Base + Pos, Len = To - At;
    const size_t Run = size_t(std::countr_one(Bits >> Pos));
    if (Len > TWordCache::MaxWord || Run > CopySlack) break;
    if (WithHooks && Len + Run >= Left) break;
    if (Len == 0) [[unlikely]] {
      // Separators that go on from the last block, or from a word walked.
      TOutput::PutShort(C, Text + To, 0, Text + To, Run);
    } else {
      const TWordCache::TEntry* E =
          TWordCache::Find(Table, TWordCache::PackReadable(Text + At, Len));
      if (E == nullptr) {
        Missed = true;
        break;
      }
      // Only the output's own bytes are read: the place's count, just
      // raised by the look-up, lies after them.
      if (E->OutLen <= TWordCache::Inline) [[likely]]
        TOutput::PutShort<TWordCache::Inline>(C, E->Out, E->OutLen, Text + To, Run);
      else {
        Out.PutWord(C, TWordCache::OutputOf(Table, *E), E->OutLen, Text + To, Run, CopySlack);
        Out.MakeRoom(C, BlockRoom);
      }
      if (WithHooks) Left -= E->Steps;
    }
    if (WithHooks) Left -= uint32_t(Run);
    Bits = PassRun(Bits);
    At = To + Run;
  }
  AtRef = At;
  BitsRef = Bits;
  LeftRef = Left;
  CRef = C;
  return Missed;
}

// The walk of one text. WithHooks: a progress indicator or a pump is
// given. Longer: the method has keys of two bytes or more (only then can
// it have a trie and a word cache).
template <bool WithHooks, bool Longer>
class TWalker {
public:
  // A plain walk takes nothing into the next piece: it stops where its
  // next step has all it can see.
  struct TCarry {};

  TWalker(const TMethodIndex& AIndex, TWalkMemory& AMemory, std::string_view Text, TOutput& AOut,
          TCarry);

  // The stepper of the walk driver (WalkDriver.h): whole words first, then
  // steps through the trie.
  size_t Lead(size_t End, bool AFinal, const THooks& AHooks, uint32_t AEvery, uint32_t& Left);
  size_t Step(size_t At, TOutput::TCursor& C) const { return ByTrie(At, C); }
  template <bool Counted>
  size_t Steps(size_t At, size_t End, uint32_t& Budget, size_t& Last, TOutput::TCursor& C) const;
  TCarry Carry() const { return {}; }

private:
  // Whole words from the start of the text: the common ones in a loop of
  // their own, the uncommon ones out of line.
  struct TWordScan {
    size_t At = 0;               // where the next word begins
    size_t Next = 0;             // the next block to read
    size_t Base = 0;             // the block whose separators Bits holds
    uint64_t Bits = 0;           // its separators not yet passed
    uint64_t AfterSeparator = 1; // the text's start counts as one
    size_t Seen = 0;             // words of the current window
    size_t Window = 0;           // its length
    uint32_t Left = 0;           // steps to the pump's next call
    const TWordCache::TEntry* Kept = nullptr;
  };
  static constexpr size_t NoWord = SIZE_MAX;
  size_t WalkWords(uint32_t& Left);
  [[gnu::noinline]] size_t CopyKnownWords(TWordScan& S);
  bool CacheEarnsItsPlace(TWordScan& S);
  uint64_t SeparatorsOf(size_t Block) const;
  [[gnu::noinline]] uint32_t UncommonWord(size_t From, size_t To, const TWordCache::TEntry* Kept,
                                          uint32_t Left);
  size_t StepsOfWord(size_t From, size_t To, uint32_t& Left);
  template <class TStep>
  size_t StepsBy(const TStep& Step, size_t From, size_t To, uint32_t& Left);

  void UseTrie() { ByTrie.Use(Memory.TrieOf(Index)); }
  void Call(size_t At) const { Hooks->Call(At); }

  const TMethodIndex& Index;
  TWalkMemory& Memory;
  const char* const P; // the text
  const size_t L;
  // The word walk's piece and hooks, as Lead was given them: whether the
  // text ends here, where the walk stops, and a batching pump's calls
  // after every Every steps.
  bool Final = false;
  size_t SafeEnd = 0;
  const THooks* Hooks = nullptr;
  uint32_t Every = 1;
  TOutput& Out;
  TTrieStep<Longer> ByTrie; // ready once UseTrie has run (Longer only)
  const TTableStep ByTable;
};

template <bool WithHooks, bool Longer>
TWalker<WithHooks, Longer>::TWalker(const TMethodIndex& AIndex, TWalkMemory& AMemory,
                                    std::string_view Text, TOutput& AOut, TCarry)
    : Index(AIndex), Memory(AMemory), P(Text.data()), L(Text.size()),
      Out(AOut), ByTrie{{P, L, AIndex.Pool.data(), AIndex.Bytes.data(), AIndex.ReachLength, &Out}},
      ByTable{{P, L, AIndex.Pool.data(), AIndex.Bytes.data(), AIndex.ReachLength, &Out},
              &AIndex.Keys,
              AIndex.Starts.data()} {}

// Whole words first, where the method has a word cache; the exact
// per-step hooks need every step and go the long way. The word walk's
// steps count towards the driver's first batch.
template <bool WithHooks, bool Longer>
size_t TWalker<WithHooks, Longer>::Lead(size_t End, bool AFinal, const THooks& AHooks,
                                        uint32_t AEvery, uint32_t& Left) {
  Final = AFinal;
  SafeEnd = End;
  Hooks = &AHooks;
  Every = AEvery;
  size_t At = 0;
  if constexpr (Longer) {
    if (Memory.Trie) UseTrie();
    if (Memory.Words && Memory.Words->Enabled() && (!WithHooks || Every > 1)) At = WalkWords(Left);
    if (At < SafeEnd && !ByTrie.Ready()) UseTrie();
  }
  return At;
}

// The loops read the text's fields into locals: the output's byte stores
// may alias any field, which would be loaded again at every step. Counted:
// while a batch of steps of at most Reach bytes cannot reach End, it
// counts steps only, as a walk without hooks counts bytes.
template <bool WithHooks, bool Longer>
template <bool Counted>
size_t TWalker<WithHooks, Longer>::Steps(size_t At, size_t End, uint32_t& Budget, size_t& Last,
                                         TOutput::TCursor& CRef) const {
  const TTrieStep<Longer> Step = ByTrie;
  TOutput::TCopy Copy(CRef);
  TOutput::TCursor& C = Copy.C;
  if constexpr (!Counted) {
    while (At < End) At = Step(At, C);
    return At;
  }
  const size_t Longest = std::max<size_t>(Index.ReachLength, 1);
  if ((End - At) / Longest >= Budget) {
    for (uint32_t N = Budget - 1; N > 0; --N) At = Step(At, C);
    Last = At;
    Budget = 0;
    return Step(At, C);
  }
  do {
    Last = At;
    At = Step(At, C);
  } while (--Budget > 0 && At < End);
  return At;
}

// Each word (the bytes up to the next separator) is copied from the cache,
// or else walked and kept; then its separator is copied, the one-byte step
// it is. With hooks, steps count towards the pump's batch, Left of it to
// go. Stops where a word might go on in the next piece, at SafeEnd, or when
// the cache turns itself off; returns where the walk goes on.
//
// The cache is judged in windows of words (the first of 4,096, then of
// 16,384, going on from piece to piece): one where fewer than a third of
// them were known (prose repeats far more, even while the cache is still
// empty) turns it off for good, and so does a first look at 512 words
// that found fewer than a tenth. Words are counted a block at a time (the
// empty ones, two separators in a row, left out: they cost nothing either
// way), unknown ones as they come. The separators of each 64-byte block
// are found as bits, without a branch per byte (where a word ends is what
// a branch predictor cannot guess); then a word ends at each bit.
template <bool WithHooks, bool Longer>
size_t TWalker<WithHooks, Longer>::WalkWords(uint32_t& Left) {
  TWordScan S;
  S.Left = Left;
  S.Seen = Memory.WindowSeen;
  S.Window = Memory.WindowLength;
  auto Stop = [&] {
    Left = S.Left;
    Memory.WindowSeen = S.Seen;
    return S.At;
  };
  if (SafeEnd == 0) return Stop();
  for (;;) {
    const size_t Separator = CopyKnownWords(S);
    if (Separator != NoWord) {
      S.Left = UncommonWord(S.At, Separator, S.Kept, S.Left);
      S.At = Separator + 1;
      if (S.At >= SafeEnd) return Stop();
    } else if (S.At >= SafeEnd) {
      return Stop();
    } else if (S.Seen >= S.Window) {
      if (!CacheEarnsItsPlace(S)) {
        Memory.Words->TurnOff();
        return Stop();
      }
    } else {
      break; // the end of the text
    }
  }
  // The text ends inside a word, which may go on in the next piece.
  if (Final && S.At < L) {
    StepsOfWord(S.At, L, S.Left);
    S.At = L;
  }
  return Stop();
}

// The verdict at the end of a window, and the next window: the first look
// must find a tenth of its words (its words count towards the first
// window), every window after it a third.
template <bool WithHooks, bool Longer>
bool TWalker<WithHooks, Longer>::CacheEarnsItsPlace(TWordScan& S) {
  if (S.Window == TWalkMemory::FirstLook) {
    S.Window = Memory.WindowLength = TWalkMemory::FirstWindow;
    return 10 * Memory.WindowUnknown <= 9 * S.Seen;
  }
  if (3 * Memory.WindowUnknown > 2 * S.Seen) return false;
  S.Seen = Memory.WindowUnknown = 0;
  S.Window = Memory.WindowLength = TWalkMemory::LaterWindow;
  return true;
}

// The common words of the word walk: from S.At, words found in the cache
// are copied (when the pump's next call falls after their steps and their
// separator's), and empty words need no look-up; without hooks, words the
// cache lacks are walked and kept here too. Returns the separator of the
// first word that is none of these, S.At its start and S.Kept its entry
// if it has one; or NoWord at SafeEnd, at a full window or at the end of
// the text.
template <bool WithHooks, bool Longer>
size_t TWalker<WithHooks, Longer>::CopyKnownWords(TWordScan& S) {
  const char* const Text = P;
  const size_t Size = L, End = SafeEnd;
  const TWordCache::TTable Table = Memory.Words->Table();
  TOutput::THeld Held(Out);
  TOutput::TCursor& Cursor = Held.C;
  const size_t Limit = std::min(End, Size >= 32 ? Size - 32 : 0);
  TWordScan W = S;
  W.Kept = nullptr;
  size_t Result = NoWord;
  while (W.At < End) {
    if (W.Bits == 0) {
      if (W.Next >= Size || W.Seen >= W.Window) break;
      W.Base = W.Next;
      W.Next += 64;
      W.Bits = SeparatorsOf(W.Base);
      W.Seen += size_t(std::popcount(W.Bits & ~((W.Bits << 1) | W.AfterSeparator)));
      W.AfterSeparator = W.Bits >> 63;
      continue;
    }
    // Most words need only a copy.
    const bool Missed =
        CopyBlockWords<WithHooks>(W.At, W.Bits, W.Left, Out, Cursor, W.Base, Text, Limit, Table);
    if (W.Bits == 0 || W.At >= End) continue;
    if (Missed) {
      const size_t To = W.Base + size_t(std::countr_zero(W.Bits));
      if constexpr (WithHooks) { // the caller's, as its pump may throw
        Result = To;
        break;
      } else { // walked and kept here, without leaving this loop
        Out.Give(Cursor);
        UncommonWord(W.At, To, nullptr, W.Left);
        Cursor = Out.Take();
        W.Bits &= W.Bits - 1;
        W.At = To + 1;
        continue;
      }
    }
    const size_t To = W.Base + size_t(std::countr_zero(W.Bits));
    if (To == W.At) {
      if (WithHooks && W.Left <= 1u) [[unlikely]] { // the pump's turn
        Result = To;
        break;
      }
      Out.PutByte(Cursor, Text[To]);
      if (WithHooks) --W.Left;
    } else {
      if (To - W.At > TWordCache::MaxWord) [[unlikely]] {
        Result = To;
        break;
      }
      W.Kept = TWordCache::Find(Table, TWordCache::Pack(Text + W.At, To - W.At, Size - W.At));
      if (W.Kept == nullptr || (WithHooks && W.Kept->Steps + 1u >= W.Left)) [[unlikely]] {
        Result = To;
        break;
      }
      // Without hooks the separators that follow go with it: each is a
      // step of one byte that gives the byte itself, and copying them at
      // once spares the loop a turn (and a mispredicted branch) for each
      // empty word.
      const unsigned Pos = unsigned(To - W.Base);
      const size_t Run = WithHooks ? 1 : size_t(std::countr_one(W.Bits >> Pos));
      Out.PutWord(Cursor, TWordCache::OutputOf(Table, *W.Kept), W.Kept->OutLen, Text + To, Run,
                  Size - To);
      if (WithHooks) W.Left -= W.Kept->Steps + 1u;
      W.Kept = nullptr;
      W.Bits = WithHooks ? W.Bits & (W.Bits - 1) : PassRun(W.Bits);
      W.At = To + Run;
      continue;
    }
    W.Bits &= W.Bits - 1;
    W.At = To + 1;
  }
  // The word returned is the caller's: the next call goes on after it.
  if (Result != NoWord) W.Bits &= W.Bits - 1;
  S = W;
  return Result;
}

// The separators of the 64 bytes from Block (fewer at the end of the text)
// as bits.
template <bool WithHooks, bool Longer>
uint64_t TWalker<WithHooks, Longer>::SeparatorsOf(size_t Block) const {
  const TByteSet& IsSeparator = *Index.Separators;
  if (L - Block >= 64) return IsSeparator.Bits64(P + Block);
  uint64_t Bits = 0;
  for (size_t K = 0; K < L - Block; ++K)
    Bits |= uint64_t(IsSeparator.Has(static_cast<unsigned char>(P[Block + K]))) << K;
  return Bits;
}

// Appends the output of the word [From, To) and of its separator at To;
// Kept is the word's entry if it has one. Returns the new Left.
template <bool WithHooks, bool Longer>
uint32_t TWalker<WithHooks, Longer>::UncommonWord(size_t From, size_t To,
                                                  const TWordCache::TEntry* Kept, uint32_t Left) {
  if (To - From > TWordCache::MaxWord) {
    ++Memory.WindowUnknown;
    StepsOfWord(From, To, Left);             // a long word: walked, not kept
  } else if (Kept == nullptr && To > From) { // not the empty word
    ++Memory.WindowUnknown;
    const size_t Mark = Out.Size();
    Out.Pin(true); // its output is read back
    const size_t Steps = StepsOfWord(From, To, Left);
    Out.Pin(false);
    Memory.Words->Insert(TWordCache::Pack(P + From, To - From, L - From), Out.Since(Mark), Steps);
  } else {
    StepsOfWord(From, To, Left); // for the pump call's exact position
  }
  // Once words are walked through the trie, the cache takes the method's
  // key words (after this word is kept: it may be one of them).
  if (ByTrie.Ready() && !Memory.KeyWordsKept) Memory.KeepKeyWords(Index);
  Out.PutByte(P[To]);
  if (WithHooks && --Left == 0) {
    Left = Every;
    Call(To);
  }
  return Left;
}

// A word is walked through the key table until the trie exists (built when
// a long word needs it, or after enough words probed): probing costs a
// hash look-up per candidate, a fraction of a microsecond a word, and
// building the trie about a fifth of a microsecond per key. Words are
// probed until they have cost about a quarter of what the trie would: a
// short text, or one of few distinct words, never pays for the trie, and
// one of many distinct words pays little before it is built. Returns the
// word's number of steps.
template <bool WithHooks, bool Longer>
size_t TWalker<WithHooks, Longer>::StepsOfWord(size_t From, size_t To, uint32_t& Left) {
  const size_t ProbeLimit = Index.Keys.Count() / 20;
  if (!ByTrie.Ready() && To - From <= TWordCache::MaxWord && Memory.ProbedWords < ProbeLimit) {
    ++Memory.ProbedWords;
    // No candidate reaching the separator at To can have a replacement:
    // the word's end is the text's end to the probes.
    TTableStep InWord = ByTable;
    InWord.L = To;
    return StepsBy(InWord, From, To, Left);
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
  TOutput::THeld Held(Out);
  for (; From < To; ++Steps) {
    const size_t Next = Step(From, Held.C);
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
              std::string& Result, const THooks& Hooks, TOutputSink* Sink);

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
  const size_t Walked = WalkBy<false, Longer>(Index, Memory, Text.substr(0, Sample), false, Scratch,
                                              THooks{}, nullptr);
  if (Walked == 0) return Text.size() + Text.size() / 2;
  const double PerByte = double(Scratch.size()) / double(Walked);
  return size_t(double(Text.size()) * PerByte * 1.0625) + Sample;
}

template <bool WithHooks, bool Longer>
size_t WalkBy(const TMethodIndex& Index, TWalkMemory& Memory, std::string_view Text, bool Final,
              std::string& Result, const THooks& Hooks, TOutputSink* Sink) {
  using TStepper = TWalker<WithHooks, Longer>;
  typename TStepper::TCarry None;
  const TPiece Piece{
      Text, Final, Index.ReachLength, Result, ExpectedOutput<Longer>(Index, Memory, Text), Sink};
  return DriveWalk<WithHooks, TStepper>(Piece, Hooks, None, Index, Memory);
}

template <bool WithHooks>
size_t WalkWith(const TMethodIndex& Index, TWalkMemory& Memory, std::string_view Text, bool Final,
                std::string& Result, const THooks& Hooks, TOutputSink* Sink) {
  if (Index.ReachLength > 1)
    return WalkBy<WithHooks, true>(Index, Memory, Text, Final, Result, Hooks, Sink);
  return WalkBy<WithHooks, false>(Index, Memory, Text, Final, Result, Hooks, Sink);
}

} // namespace

size_t Walk(const TMethodIndex& Index, TWalkMemory& Memory, std::string_view Text, bool Final,
            std::string& Result, const THooks& Hooks, TOutputSink* Sink) {
  if (Hooks.Any()) return WalkWith<true>(Index, Memory, Text, Final, Result, Hooks, Sink);
  return WalkWith<false>(Index, Memory, Text, Final, Result, THooks{}, Sink);
}

} // namespace orvalin::engine
