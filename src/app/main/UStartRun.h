#pragma once
// The engine run of the Start command, with the window's progress bar and
// event processing. The engine could call hooks after every character, but
// at several hundred MB/s two calls per character would double its time:
// the text is walked in pieces instead, and the bar is updated and events
// are processed between pieces, a few dozen times a second at most.
#include <QElapsedTimer>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Utranslit.h"

class QProgressBar;

// Stores the engine's values; Flush shows them on the bar.
class TProgressBarIndicator : public orvalin::TProgressIndicator {
public:
  explicit TProgressBarIndicator(QProgressBar* ABar) : Bar(ABar) {}
  void SetMin(int32_t Value) override { Min = Value; }
  void SetMax(int32_t Value) override { Max = Value; }
  void SetPosition(int32_t Value) override { Position = Value; }
  void Flush();

private:
  QProgressBar* Bar;
  int32_t Min = 0;
  int32_t Max = 100;
  int32_t Position = 0;
};

// Flushes the progress, calls Hook (if any) and processes pending events,
// when at least IntervalMs have passed since the last time.
class TQtEventPump : public orvalin::TEventPump {
public:
  TQtEventPump(TProgressBarIndicator& AProgress, int AIntervalMs,
               std::function<void()> AHook);
  void ProcessMessages() override;

private:
  TProgressBarIndicator& Progress;
  int IntervalMs;
  std::function<void()> Hook;
  QElapsedTimer Timer;
};

// What TranslitText does with hooks (a store of its own on RuleFile with
// keys compared byte for byte; Min 0, Max the length, Position 0 at the
// end; the same Result), the hooks called once per piece of text.
void TranslitInPieces(const std::string& RuleFile, const std::string& Section,
                      std::string_view Source, std::string& Result,
                      orvalin::TProgressIndicator& Progress, orvalin::TEventPump& Pump,
                      size_t PieceBytes = 64 * 1024);
