// SPDX-License-Identifier: MIT
#pragma once
// The transliteration engine: greedy longest-match substitution by one
// method (one section) of the rule file.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvalin {

class TCoolIni;

namespace engine {
class TPreparedMethod;
} // namespace engine

// The progress bar the engine moves: three integer settings, set in the
// order Min, Max at the start, Position at every step and 0 at the end.
class TProgressIndicator {
public:
  virtual ~TProgressIndicator() = default;
  virtual void SetMin(int32_t Value) = 0;
  virtual void SetMax(int32_t Value) = 0;
  virtual void SetPosition(int32_t Value) = 0;
};

// "Process pending events", called after every step. The implementation
// decides by itself how often it really pumps events.
//
// A pump that only acts every so often says so through StepsPerCall: the
// engine then calls it after every that many steps only, and sets the
// progress Position (to the position of the step just made) right before
// each call instead of at every step, since a position is only ever seen
// when events are processed. A virtual call per character would otherwise
// cost as much as the walk of a simple method. The default, 1, keeps one
// Position per step and one call after it. Without a pump, Position is set
// at every step.
class TEventPump {
public:
  virtual ~TEventPump() = default;
  virtual void ProcessMessages() = 0;
  // Read once per Run; 0 counts as 1.
  virtual uint32_t StepsPerCall() const { return 1; }
};

// Takes a walk's output in parts as it grows, so that a walk of a piece
// whose every step gives a long value needs no room for all of it at once.
class TOutputSink {
public:
  // The least a part holds (a part may hold one step's output more).
  static constexpr size_t PartSize = size_t(1) << 20;
  virtual ~TOutputSink() = default;
  virtual void Take(std::string_view Output) = 0;
};

// One method prepared for fast look-ups: an index of the section built
// once, giving exactly what a scan of the entries in file order gives
// (the first entry of a key decides; a value "%EMPTY%" counts as absent).
// The index copies what it needs: the store may be destroyed afterwards.
// Runs remember what they learn for later Runs (the outputs of the words
// they walk, the trie of the keys) in the method's walk memory: Run is
// const towards the index only, so one method must not Run on two threads
// at once.
class TTranslitMethod {
public:
  // Reads "max" and indexes the section's entries (keys byte for byte).
  // A section with an entry context=1 has context rules instead (see the
  // README's rule file format): its settings are no rules there, and its
  // keys may name the characters around the text they replace.
  // The section is found as TCoolIni finds it (from its LastSection), so
  // pass a fresh store to get the first section of that name. A method too
  // big to index (values or keys over 4 GiB, or keys with over 2^31
  // prefixes) throws std::length_error, as running out of memory would:
  // here, or from the first Run that needs the trie of the keys, which is
  // built only then.
  // A section's word list (words=FILE) lies beside RuleFile, by default
  // the store's own file (give it for a store on a copy of the file).
  TTranslitMethod(TCoolIni& Store, const std::string& Section, const std::string& RuleFile = {});
  ~TTranslitMethod();
  TTranslitMethod(TTranslitMethod&&) noexcept;
  TTranslitMethod& operator=(TTranslitMethod&&) noexcept;
  TTranslitMethod(const TTranslitMethod&) = delete;
  TTranslitMethod& operator=(const TTranslitMethod&) = delete;

  // In characters: bytes of a Windows-1251 method, code points of a UTF-8
  // one.
  int32_t Max() const;
  // The longest candidate, in bytes, that can ever match: the longest key
  // that has a replacement and is no longer than max; 0 when no look-up
  // can ever match. With context rules: the most bytes a step reads, its
  // longest candidate and the two characters after it.
  size_t Reach() const;
  // The rule file was UTF-8: keys and values are UTF-8, the text to walk
  // should be too. The walk is the same byte walk either way; a byte that
  // is not part of valid UTF-8 matches no key and is copied in place.
  bool IsUtf8() const { return Utf8; }
  // The most bytes one step can append: the longest value in use, at
  // least 1 (an unmatched byte). Bounds the output of a piece of text.
  size_t LongestStep() const;

  // Walks Text and appends to Result (which must not be touched by the
  // hooks meanwhile). Every step sets Progress's Position to PositionBase
  // plus the 1-based position of the step in Text (clamped to int32), and
  // calls Pump after the step; Min, Max and the final 0 are the caller's.
  // With a pump whose StepsPerCall() is N > 1, the Position and the pump
  // call come after every N-th step of this Run only (see TEventPump).
  //
  // Final: the whole text is walked, candidates cut short at its end, as
  // one call of TranslitText does; returns Text.size().
  //
  // Not Final: more text may follow. The walk stops before the first step
  // that could end differently once more text arrives, and returns the
  // number of bytes consumed; the caller keeps Text[consumed..] and puts
  // it in front of the next piece. A step at i is safe when all its
  // candidates lie inside Text (i + Reach() <= size), or when an LF lies
  // at or after i: no key holds an LF, so every candidate reaching that
  // far fails whatever follows. With context rules the method remembers
  // the characters consumed last, the left context of the next piece's
  // first step, until a Final Run ends the text. Hence:
  //  - concatenating the outputs of Run(piece, false) over the pieces, with
  //    the carry-over, plus a final Run(rest, true), gives byte for byte
  //    the output of one Run(whole, true);
  //  - a piece that ends just after an LF is always consumed whole, so a
  //    text cut after LFs may also be walked piece by piece with Final set.
  //
  // With a Sink, the output goes to it in parts of TOutputSink::PartSize
  // bytes or a little more while the walk goes on, taken out of Result;
  // the last part stays in Result. The output in all is the same.
  size_t Run(std::string_view Text, bool Final, std::string& Result,
             TProgressIndicator* Progress = nullptr, TEventPump* Pump = nullptr,
             int64_t PositionBase = 0, TOutputSink* Sink = nullptr) const;

  // The same method for another thread: what was prepared (the index, the
  // rules, a word list) is shared, read-only, and the walk memory (what
  // Runs learn, the trie of the keys) is its own, new. Far cheaper than
  // preparing the section again; the shared part lives as long as either.
  TTranslitMethod Another() const;

  // For measuring: builds now the trie of the longer keys, which a walk
  // otherwise builds when it first steps one by one in earnest.
  void PrepareTrie() const;
  // For measuring what the cache of words earns: every later Run walks
  // every word step by step through the trie.
  void DisableWordCache();

private:
  TTranslitMethod(std::unique_ptr<engine::TPreparedMethod> APrepared, bool AUtf8);

  // A plain method or one with context rules, chosen once; its walk state
  // is changed by every Run.
  std::unique_ptr<engine::TPreparedMethod> Prepared;
  bool Utf8 = false;
};

// Rewrites Source by the method of Section in the rule file RuleFile and
// appends the output to Result. Reads the rule file afresh at every call
// (a missing one is created empty). Progress, when given, ends at Min 0,
// Max = the length of Source (clamped to int32), Position 0.
void TranslitText(const std::string& RuleFile, const std::string& Section,
                  const std::string& Source, std::string& Result, TProgressIndicator* Progress,
                  TEventPump* Pump = nullptr);

} // namespace orvalin
