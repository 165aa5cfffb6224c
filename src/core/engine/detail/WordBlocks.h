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
#include <cstring>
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
  TWordCache::TKey Keys[Block / 2];
};

inline void PlanBlock(const TByteSet& Separators, const TWordCache::TTable& Table,
                      const char* Text, size_t Base, TBlockPlan& Plan) {
  Plan.Base = Base;
  Plan.Bits = Separators.Bits64(Text + Base);
  size_t Words = 0;
  for (uint64_t Rest = Plan.Bits, From = 0; Rest != 0;) {
    const unsigned Pos = unsigned(std::countr_zero(Rest));
    if (Pos > From) {
      if (Pos - From > TWordCache::MaxWord) break;
      Plan.Keys[Words] = TWordCache::PackReadable(Text + Base + From, Pos - From);
      TWordCache::PrefetchSet(Table, Plan.Keys[Words++]);
    }
    From = Pos + size_t(std::countr_one(Rest >> Pos));
    Rest = From >= Block ? 0 : Rest & (~uint64_t(0) << From);
  }
  Plan.Words = Words;
}

inline void PrefetchOutputs(const TWordCache::TTable& Table, const TBlockPlan& Plan) {
  for (size_t K = 0; K < Plan.Words; ++K) TWordCache::PrefetchOutput(Table, Plan.Keys[K]);
}

// Where the block after Plan's begins when all of Plan's is copied: after
// its last separator (Plan's base when it has none).
inline size_t NextBlock(const TBlockPlan& Plan) {
  if (Plan.Bits == 0) return Plan.Base;
  return Plan.Base + Block - size_t(std::countl_zero(Plan.Bits));
}

} // namespace word_blocks_detail

// From At, a step's start that is a separator or a word whose left
// neighbour is of class 0, each word the cache holds and the separators
// after it, while they begin before Stop (Stop + WordBlockReach at most
// the text's size). Stops at a word the cache lacks (its separator is
// Retry), one longer than the cache keeps, or one running over 64 bytes.
// What it passes is whole characters: separators, and words as the walk
// kept them. The next block is planned while one is copied.
inline TKeptWords CopyKeptWords(const TByteSet& Separators, const TWordCache::TTable& Table,
                                const char* Text, size_t At, size_t Stop, TOutput& Out,
                                TOutput::TCursor& CRef) {
  using namespace word_blocks_detail;
  static_assert(offsetof(TWordCache::TEntry, Out) + CopySlack <= sizeof(TWordCache::TEntry) &&
                TWordCache::Inline <= CopySlack);
  // A block's words written the short way, one per two bytes at most, its
  // separators and the last move's slack.
  constexpr size_t BlockRoom = Block / 2 * TWordCache::Inline + Block + 2 * CopySlack;
  TOutput::TCursor C = CRef;
  TKeptWords Kept{At, At};
  TBlockPlan Plans[3];
  TBlockPlan* Now = &Plans[0];
  TBlockPlan* Ahead = &Plans[1];
  TBlockPlan* Later = &Plans[2];
  // Plans Ahead, then Later, after Plan, where they lie before Stop.
  auto PlanAfter = [&](const TBlockPlan& Plan, TBlockPlan& Next) {
    const size_t At = NextBlock(Plan);
    if (At > Plan.Base && At < Stop && Next.Base != At) PlanBlock(Separators, Table, Text, At, Next);
  };
  while (At < Stop) {
    if (Now->Base != At) PlanBlock(Separators, Table, Text, At, *Now);
    const size_t Base = At;
    PlanAfter(*Now, *Ahead);
    if (Ahead->Base == NextBlock(*Now)) {
      PlanAfter(*Ahead, *Later);
      PrefetchOutputs(Table, *Ahead);
    }
    uint64_t Bits = Now->Bits;
    Out.MakeRoom(C, BlockRoom);
    size_t Word = 0;
    size_t Cur = 0; // At - Base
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
            Len <= TWordCache::MaxWord ? TWordCache::Find(Table, Now->Keys[Word++]) : nullptr;
        if (E == nullptr) {
          Kept.Retry = To;
          Stopped = true;
          break;
        }
        if (E->OutLen <= TWordCache::Inline) [[likely]] {
          // Only the output's own bytes are read: the place's count, just
          // raised, lies after them, and a load across that store would
          // wait for it.
          std::memcpy(C.Dst, E->Out, TWordCache::Inline);
          std::memcpy(C.Dst + E->OutLen, Text + To, CopySlack);
          C.Dst += E->OutLen + Run;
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
    if (At == Base) { // no separator in the block: a word of 64 bytes or more
      Kept.Retry = Base + Block;
      break;
    }
    std::swap(Now, Ahead);
    std::swap(Ahead, Later);
  }
  Kept.At = At;
  Kept.Retry = std::max(Kept.Retry, At);
  CRef = C;
  return Kept;
}

} // namespace orvalin::engine
