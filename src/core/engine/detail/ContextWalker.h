// SPDX-License-Identifier: MIT
#pragma once
// Walking a text with a method that has context rules: what
// TTranslitMethod::Run does for a section that sets context=1.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/engine/detail/ContextRules.h"
#include "core/engine/detail/Walker.h"
#include "core/engine/detail/WordCache.h"

namespace orvalin::engine {

// The left context of a walk that goes on where the last one stopped: the
// last two characters consumed before it (NoUnit at the start of a text).
struct TContextCarry {
  TUnit Prev1 = NoUnit, Prev2 = NoUnit;
};

// How often a method's walks found blocks of fixed units
// (TContextRules::FixedOutput), over all its texts: blocks tried and
// found not to be, and the pause before blocks are tried again and the
// next one.
struct TFixedBlocks {
  uint32_t Tried = 0, Failed = 0, Pause = 0, Next = 0;
};

// Walks Text and appends to Result, with TTranslitMethod::Run's contract:
// a walk that is not Final stops before the first step that more text
// could change (one whose candidates or the two characters after them
// could reach past the text, unless an LF comes first) and leaves in Carry
// the left context of the next walk; a Final one ends the text and clears
// Carry. Sink: as TTranslitMethod::Run's. Cache: the words walked so far
// (for rules that cache words, TContextRules::CachesWords), or null.
// Fixed: the method's, kept from walk to walk.
size_t WalkContext(const TContextRules& Rules, TContextCarry& Carry, TWordCache* Cache,
                   TFixedBlocks& Fixed, std::string_view Text, bool Final, std::string& Result,
                   const THooks& Hooks, TOutputSink* Sink);

} // namespace orvalin::engine
