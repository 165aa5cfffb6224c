#pragma once
// The engine's progress and event hooks for the Start command. Both are
// called after every character, so they only store values and count down;
// the progress bar is updated and events are processed a few dozen times a
// second at most.
#include <QElapsedTimer>
#include <cstdint>
#include <functional>

#include "engine/Utranslit.h"

class QProgressBar;

class TProgressBarIndicator : public orvalin::TProgressIndicator {
public:
  explicit TProgressBarIndicator(QProgressBar* ABar) : Bar(ABar) {}
  void SetMin(int32_t Value) override { Min = Value; }
  void SetMax(int32_t Value) override { Max = Value; }
  void SetPosition(int32_t Value) override { Position = Value; }
  // Shows the stored values on the bar.
  void Flush();

private:
  QProgressBar* Bar;
  int32_t Min = 0;
  int32_t Max = 100;
  int32_t Position = 0;
};

class TQtEventPump : public orvalin::TEventPump {
public:
  // Progress is flushed and Hook (if any) called before each round of
  // event processing; a round happens at most every IntervalMs.
  TQtEventPump(TProgressBarIndicator& AProgress, int AIntervalMs,
               std::function<void()> AHook);
  void ProcessMessages() override {
    if (--Countdown != 0) return;
    Countdown = StepsPerCheck;
    if (Timer.elapsed() >= IntervalMs) Pump();
  }

private:
  static constexpr unsigned StepsPerCheck = 2048;
  void Pump();

  TProgressBarIndicator& Progress;
  int IntervalMs;
  std::function<void()> Hook;
  QElapsedTimer Timer;
  unsigned Countdown = StepsPerCheck;
};
