// SPDX-License-Identifier: MIT
#pragma once
// The words a context walk keeps (TWordCache), copied a block of text at a
// time. A separator here is a byte that is a character of its own, no
// letter, of class 0 to every context item, and that begins no key: a step
// at it writes it whatever is around. Between two of them a word's output
// is the cache's, so the separators of 64 bytes are found as bits at once
// and each word costs one look-up and two fixed-size moves, the word's
// output and the separators after it, with no branch per byte (where a
// word ends is what no branch predictor guesses).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/engine/detail/ByteSet.h"
#include "core/engine/detail/Output.h"
#include "core/engine/detail/WordCache.h"

namespace orvalin::engine {

// How far past where it may stop CopyKeptWords reads: a block, and a
// word's key from the block's last byte.
inline constexpr size_t WordBlockReach = 64 + TWordCache::MaxWord;

struct TKeptWords {
  size_t At;    // where the copying stopped
  size_t Retry; // a later copying is no use before this: a separator
};

namespace word_blocks_detail {

constexpr size_t Block = 64;

// A block's separators and the keys of its words that end in it, as far
// as they are no longer than the cache keeps, each word's places asked
// for: the places of a text's words are far more than a processor's
// nearest caches hold, and a wait for each in turn would be most of the
// time. Two blocks ahead its places are asked for; one block ahead, the
// outputs that lie in the cache's pool (most outputs of Cyrillic words).
struct TBlockPlan {
  size_t Base = SIZE_MAX;
  uint64_t Bits = 0;
  size_t Words = 0;
  size_t Keyed = 0; // the words from here on have no key (a long one first)
  TWordCache::TKey Keys[Block / 2];
};

inline void PlanBlock(const TByteSet& Separators, const TWordCache::TTable& Table,
                      const char* Text, size_t Base, TBlockPlan& Plan) {
  Plan.Base = Base;
  Plan.Bits = Separators.Bits64(Text + Base);
  size_t Words = 0;
  Plan.Keyed = Block;
  for (uint64_t Rest = Plan.Bits, From = 0; Rest != 0;) {
    const unsigned Pos = unsigned(std::countr_zero(Rest));
    if (Pos > From) {
      if (Pos - From > TWordCache::MaxWord) {
        Plan.Keyed = From;
        break;
      }
      Plan.Keys[Words] = TWordCache::PackReadable(Text + Base + From, Pos - From);
      TWordCache::PrefetchSet(Table, Plan.Keys[Words++]);
    }
    From = Pos + size_t(std::countr_one(Rest >> Pos));
    Rest = From >= Block ? 0 : Rest & (~uint64_t(0) << From);
  }
  Plan.Words = Words;
}

// Where the block after Plan's begins when all of Plan's is copied: after
// its last separator (Plan's base when it has none).
inline size_t NextBlock(const TBlockPlan& Plan) {
  if (Plan.Bits == 0) return Plan.Base;
  return Plan.Base + Block - size_t(std::countl_zero(Plan.Bits));
}

// Whether the copying can go on at At with Plan: At lies in its block, at
// a separator or a word's start, before the words it has no key of; then
// Cur is At's place in the block and Word its word's key.
inline bool GoesOnAt(const TBlockPlan& Plan, size_t At, size_t& Cur, size_t& Word) {
  if (Plan.Base == SIZE_MAX || At < Plan.Base || At >= NextBlock(Plan) ||
      At - Plan.Base >= Plan.Keyed)
    return false;
  Cur = At - Plan.Base;
  const bool AtSeparator = (Plan.Bits >> Cur) & 1;
  if (Cur > 0 && !AtSeparator && !((Plan.Bits >> (Cur - 1)) & 1)) return false;
  // The words that begin before Cur.
  const uint64_t Before = Plan.Bits & ~(~uint64_t(0) << Cur);
  const uint64_t Starts = ~Before & ((Before << 1) | 1) & ~(~uint64_t(0) << Cur);
  Word = size_t(std::popcount(Starts));
  return true;
}

inline void PrefetchOutputs(const TWordCache::TTable& Table, const TBlockPlan& Plan) {
  for (size_t K = 0; K < Plan.Words; ++K) TWordCache::PrefetchOutput(Table, Plan.Keys[K]);
}

} // namespace word_blocks_detail

// The plans of a walk's copying, kept from one copying to the next: a
// copying stops at every word the cache lacks, and goes on after it in
// the blocks already planned.
struct TWordBlockPlans {
  static constexpr size_t Depth = 3;
  word_blocks_detail::TBlockPlan Plans[Depth];
  size_t Head = 0; // Plans[Head % Depth] is the block copied now
};

// From At, a step's start that is a separator or a word whose left
// neighbour is of class 0, each word the cache holds and the separators
// after it, while they begin before Stop (Stop + WordBlockReach at most
// the text's size). Stops at a word the cache lacks (its separator is
// Retry), one longer than the cache keeps, or one running over 64 bytes.
// What it passes is whole characters: separators, and words as the walk
// kept them. The next blocks are planned while one is copied.
inline TKeptWords CopyKeptWords(const TByteSet& Separators, const TWordCache::TTable& Table,
                                const char* Text, size_t At, size_t Stop, TOutput& Out,
                                TOutput::TCursor& CRef, TWordBlockPlans& State) {
  using namespace word_blocks_detail;
  static_assert(offsetof(TWordCache::TEntry, Out) + CopySlack <= sizeof(TWordCache::TEntry) &&
                TWordCache::Inline <= CopySlack);
  // A block's words written the short way, one per two bytes at most, its
  // separators and the last move's slack.
  constexpr size_t BlockRoom = Block / 2 * TWordCache::Inline + Block + 2 * CopySlack;
  constexpr size_t Depth = TWordBlockPlans::Depth;
  TOutput::TCursor C = CRef;
  TKeptWords Kept{At, At};
  // Plans the block after Plan into Next, where it lies before Stop.
  auto PlanAfter = [&](const TBlockPlan& Plan, TBlockPlan& Next) {
    const size_t From = NextBlock(Plan);
    if (From <= Plan.Base || From >= Stop) return false;
    if (Next.Base != From) PlanBlock(Separators, Table, Text, From, Next);
    return true;
  };
  while (At < Stop) {
    size_t Cur = 0, Word = 0; // At - Base, and its word's key
    size_t Ahead = 0;
    while (Ahead < Depth && !GoesOnAt(State.Plans[(State.Head + Ahead) % Depth], At, Cur, Word))
      ++Ahead;
    if (Ahead < Depth) {
      State.Head += Ahead;
    } else {
      PlanBlock(Separators, Table, Text, At, State.Plans[State.Head % Depth]);
      Cur = Word = 0;
    }
    TBlockPlan& Now = State.Plans[State.Head % Depth];
    TBlockPlan& Next = State.Plans[(State.Head + 1) % Depth];
    if (PlanAfter(Now, Next) && PlanAfter(Next, State.Plans[(State.Head + 2) % Depth]))
      PrefetchOutputs(Table, Next);
    const size_t Base = Now.Base, From = At;
    uint64_t Bits = Now.Bits & (~uint64_t(0) << Cur);
    Out.MakeRoom(C, BlockRoom);
    bool Stopped = false;
    while (Bits != 0) {
      const unsigned Pos = unsigned(std::countr_zero(Bits));
      const size_t To = Base + Pos;
      // The separators after Pos, as far as one move takes them and none
      // begins at Stop or later.
      size_t Run = std::min<size_t>(size_t(std::countr_one(Bits >> Pos)), CopySlack);
      Run = To >= Stop ? 0 : std::min(Run, Stop - To);
      if (Pos > Cur) {
        const size_t Len = Pos - Cur;
        const TWordCache::TEntry* E =
            Len <= TWordCache::MaxWord ? TWordCache::Find(Table, Now.Keys[Word++]) : nullptr;
        if (E == nullptr) {
          Kept.Retry = To;
          Stopped = true;
          break;
        }
        if (E->OutLen <= TWordCache::Inline) [[likely]] {
          // Only the output's own bytes are read: the place's count, just
          // raised, lies after them.
          TOutput::PutShort<TWordCache::Inline>(C, E->Out, E->OutLen, Text + To, Run);
        } else {
          Out.PutWord(C, TWordCache::OutputOf(Table, *E), E->OutLen, Text + To, Run, CopySlack);
          Out.MakeRoom(C, BlockRoom);
        }
      } else { // separators (At is before Stop, so Run is 1 or more)
        TOutput::PutShort(C, Text + To, 0, Text + To, Run);
      }
      At = To + Run;
      Cur = Pos + Run;
      if (At >= Stop || Cur >= Block) break;
      Bits &= ~uint64_t(0) << Cur;
    }
    if (Stopped) break;
    if (At == From) { // no separator up to the block's end: a word too long
      Kept.Retry = Base + Block;
      break;
    }
    ++State.Head;
  }
  Kept.At = At;
  Kept.Retry = std::max(Kept.Retry, At);
  CRef = C;
  return Kept;
}

} // namespace orvalin::engine
