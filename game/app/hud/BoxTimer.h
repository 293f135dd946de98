#pragma once
// The box button's refill timer: a box drops by itself every `_MaxTimeGetReward` seconds and each
// tap brings the next one 1.5 s nearer. A full ring means a box is due: it drops on the first frame
// a cell is free, so a full board holds the ring full (and says so) only until a cell frees.
// Plain arithmetic: delivering a box is the caller's `deliver`, which answers whether a box could
// be dropped.
#include <algorithm>

struct BoxTimer {
  static constexpr float kDefaultSeconds = 8.0f;
  static constexpr float kTapSeconds = 1.5f;
  static constexpr float kRestBelow = 0.1f;  // a tap that leaves less than this empties the timer
  static constexpr float kRunOut = 1e-4f;    // frame times summing to the period, up to rounding

  float _CurrentProcessTimeGetReward = kDefaultSeconds;
  float _MaxTimeGetReward = kDefaultSeconds;
  bool is_max_time_touch = false;  // the last delivery failed: the board was full

  // The box button's fill: 0 just after a box, 1 when the next one is due.
  float Fill() const {
    if (_MaxTimeGetReward <= 0) return 1;
    return std::clamp(1 - _CurrentProcessTimeGetReward / _MaxTimeGetReward, 0.0f, 1.0f);
  }

  // One delivery attempt: resets the timer on success, remembers a full board otherwise.
  template <class Deliver>
  bool Craft(Deliver&& deliver) {
    if (deliver()) {
      _CurrentProcessTimeGetReward = _MaxTimeGetReward;
      is_max_time_touch = false;
      return true;
    }
    is_max_time_touch = true;
    return false;
  }

  // The frame step: counts down, and a timer that has run out delivers as soon as it can (a
  // board found full is asked again every frame; `deliver` only looks for a free cell then). The
  // next period starts where the last one ran out, inside the frame: a box every
  // `_MaxTimeGetReward` seconds whatever the frames, and a long frame does not push back the rest.
  template <class Deliver>
  void Tick(float dt, Deliver&& deliver) {
    float over = 0;
    if (_CurrentProcessTimeGetReward > kRunOut) {
      _CurrentProcessTimeGetReward -= dt;
      if (_CurrentProcessTimeGetReward > kRunOut) return;
      over = std::max(0.0f, -_CurrentProcessTimeGetReward);
      _CurrentProcessTimeGetReward = 0;
    }
    if (Craft(deliver) && over > 0)
      _CurrentProcessTimeGetReward = std::max(kRestBelow, _CurrentProcessTimeGetReward - over);
  }

  enum class TapResult { Shortened, Delivered, BoardFull };
  // A tap: shortens a running timer; on a timer at 0 it asks for the box now. A tap that leaves
  // less than the rest threshold leaves 0, which the next frame delivers.
  template <class Deliver>
  TapResult Tap(Deliver&& deliver) {
    if (_CurrentProcessTimeGetReward > 0) {
      _CurrentProcessTimeGetReward = std::clamp(_CurrentProcessTimeGetReward - kTapSeconds, 0.0f, _MaxTimeGetReward);
      if (_CurrentProcessTimeGetReward < kRestBelow) _CurrentProcessTimeGetReward = 0;
      return TapResult::Shortened;
    }
    return Craft(deliver) ? TapResult::Delivered : TapResult::BoardFull;
  }
};
