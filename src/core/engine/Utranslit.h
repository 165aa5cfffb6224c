#pragma once
// The transliteration engine: greedy longest-match substitution by one
// method (one section) of the rule file.
#include <cstdint>
#include <string>
#include <string_view>

namespace orvalin {

class TCoolIni;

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
class TEventPump {
public:
  virtual ~TEventPump() = default;
  virtual void ProcessMessages() = 0;
};

// One method prepared for fast look-ups: an index of the section built
// once, giving exactly what a scan of the entries in file order gives
// (the first entry of a key decides; a value "%EMPTY%" counts as absent).
class TTranslitMethod {
public:
  // Reads "max" and indexes the section's entries (keys byte for byte).
  TTranslitMethod(TCoolIni& Store, const std::string& Section);
  ~TTranslitMethod();
  TTranslitMethod(const TTranslitMethod&) = delete;
  TTranslitMethod& operator=(const TTranslitMethod&) = delete;

  int32_t Max() const;
  // The longest candidate that can ever match: min(max, longest key), 0
  // when no look-up is ever made. A piece of text longer than this needs
  // no more context.
  size_t Reach() const;

  // Walks Text and appends to Result. With Final set the whole text is
  // walked, candidates cut short at its end. Without it, the walk stops
  // before the first step whose candidates could reach past the end of
  // Text (more text may follow) and returns how many bytes it consumed;
  // the caller carries the rest over to the next piece.
  size_t Run(std::string_view Text, bool Final, std::string& Result,
             TProgressIndicator* Progress = nullptr, TEventPump* Pump = nullptr,
             int64_t PositionBase = 0) const;

private:
  struct TIndex;
  TIndex* Index;
};

// Rewrites Source by the method of Section in the rule file RuleFile and
// appends the output to Result. Reads the rule file afresh at every call.
void TranslitText(std::string RuleFile, std::string Section, std::string Source,
                  std::string& Result, TProgressIndicator* Progress,
                  TEventPump* Pump = nullptr);

} // namespace orvalin
