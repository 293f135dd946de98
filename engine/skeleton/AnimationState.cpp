/*
 * Moves each track's clock forward, turns the span just played into notices, and blends the result
 * into a pose. Update cuts a step wherever a queued entry comes due, plays the outgoing entry up
 * to that moment, switches, and gives the rest to the incoming one. Notices pile up in one shared
 * list in the order they happen and wait there for DispatchNotices. Apply only reads the clocks
 * that Update left behind, so it may run repeatedly between updates without advancing anything.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The predecessor's time at which a queued entry takes over.
double StartTime(const TrackEntry& predecessor, float delay) {
  if (delay > 0) return delay;
  const double duration = predecessor.animation->duration;
  double end = predecessor.time;
  // A loop ends at the next multiple of the duration: at 5 s of a 2 s loop that is 6, and at
  // exactly 4 s it is also 6, a whole loop later. A single entry already past its end counts from
  // where it is now.
  if (duration > 0)
    end = predecessor.loop ? duration * (std::floor(predecessor.time / duration) + 1) : std::max(duration, end);
  // A negative delay pulls the takeover forward, but not into the past: end 6 with delay -0.5
  // gives 5.5, while delay -3 at time 5 gives 5.
  return std::max(predecessor.time, end + delay);
}

}  // namespace

float TrackEntry::AnimationTime() const {
  const double duration = animation ? animation->duration : 0;
  if (duration <= 0) return 0;
  return static_cast<float>(loop ? std::fmod(time, duration) : std::min(time, duration));
}

AnimationState::AnimationState(const SkeletonData& data) : data_(data) {}

AnimationState::Track* AnimationState::Ensure(int track) {
  if (track < 0 || track >= kMaxTracks) return nullptr;
  // Asking for track 3 first also creates 0 to 2, inactive. Growing may move the tracks, so a
  // Track pointer or reference must not be kept across another Ensure.
  if (track >= static_cast<int>(tracks_.size())) tracks_.resize(static_cast<std::size_t>(track) + 1);
  return &tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::Notice(AnimationNoticeKind kind, int track, const TrackEntry& entry, const EventData* event,
                            float time) {
  notices_.push_back({kind, track, entry.animation, event, time, entry.completions});
}

void AnimationState::Switch(Track& t, int track, const TrackEntry& incoming) {
  if (t.active) {
    Notice(AnimationNoticeKind::End, track, t.current);
    const float mix = Mix(*t.current.animation, *incoming.animation);
    t.mixing = mix > 0;
    if (t.mixing) {
      // Two-way only: whatever the outgoing entry was still fading from is dropped.
      t.from = t.current;
      t.mix_time = 0;
      t.mix_duration = mix;
    }
  } else {
    t.mixing = false;
  }
  t.active = true;
  t.current = incoming;
  t.current.time = 0;
  t.current.completions = 0;
  t.current.startAt = -1;
  Notice(AnimationNoticeKind::Start, track, t.current);
}

bool AnimationState::SetAnimation(int track, const AnimationData& animation, bool loop) {
  Track* t = Ensure(track);
  if (!t) return false;
  t->queue.clear();
  TrackEntry entry;
  entry.animation = &animation;
  entry.loop = loop;
  Switch(*t, track, entry);
  return true;
}

bool AnimationState::AddAnimation(int track, const AnimationData& animation, bool loop, float delay) {
  Track* t = Ensure(track);
  if (!t) return false;
  // Nothing is playing that a delay could be measured against, so it is ignored here.
  if (!t->active) return SetAnimation(track, animation, loop);
  TrackEntry entry;
  entry.animation = &animation;
  entry.loop = loop;
  // An infinite delay would never come due and would block the queue behind it.
  entry.delay = std::isfinite(delay) ? delay : 0;
  t->queue.push_back(entry);
  // Only the head of the queue has a predecessor that is already playing; Update works out the
  // others when they move up. Fixing the time now pins it to the current loop: at 1.5 s of a 2 s
  // loop it is 2, but worked out after the wrap it would be 4.
  if (t->queue.size() == 1) t->queue.front().startAt = StartTime(t->current, entry.delay);
  return true;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  Track& t = tracks_[static_cast<std::size_t>(track)];
  t.queue.clear();
  // Clearing cuts the fade too, so the track stops contributing at once.
  t.mixing = false;
  if (!t.active) return;
  t.active = false;
  Notice(AnimationNoticeKind::End, track, t.current);
}

void AnimationState::ClearTracks() {
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

void AnimationState::SetMix(const AnimationData& from, const AnimationData& to, float seconds) {
  // Negative and NaN lengths become 0. Such a rule is still stored, and makes this pair switch at
  // once even when the default mix is longer.
  seconds = seconds > 0 ? seconds : 0;
  for (MixRule& rule : mixes_)
    if (rule.from == &from && rule.to == &to) {
      rule.seconds = seconds;
      return;
    }
  mixes_.push_back({&from, &to, seconds});
}

float AnimationState::Mix(const AnimationData& from, const AnimationData& to) const {
  for (const MixRule& rule : mixes_)
    if (rule.from == &from && rule.to == &to) return rule.seconds;
  return default_mix_;
}

void AnimationState::Events(int track, const TrackEntry& entry, double from, double to, bool includeEnd) {
  const auto& keys = entry.animation->events;
  // The binary search needs the keys sorted by time. A key exactly at `from` is delivered; one
  // exactly at `to` only with includeEnd.
  auto it = std::lower_bound(keys.begin(), keys.end(), from, [](const EventKey& k, double t) { return k.time < t; });
  for (; it != keys.end() && (it->time < to || (includeEnd && it->time <= to)); ++it)
    Notice(AnimationNoticeKind::Event, track, entry, &data_.events[static_cast<std::size_t>(it->event)], it->time);
}

// Plays the entry from t0 to t1, both in unwrapped seconds, and notes what lies between. An empty
// span delivers nothing, not even a key at t0.
void AnimationState::Advance(int track, TrackEntry& e, double t0, double t1) {
  if (!(t1 > t0)) return;
  e.time = t1;
  const double duration = e.animation->duration;
  const auto complete = [&] {
    ++e.completions;
    Notice(AnimationNoticeKind::Complete, track, e, nullptr, static_cast<float>(duration));
  };
  if (duration <= 0) {
    // Nothing to play: a looping entry completes once per update, a single one once.
    if (e.loop || t0 == 0) {
      Events(track, e, 0, 0, true);
      complete();
    }
    return;
  }
  if (!e.loop) {
    // The end was reported by an earlier update; time goes on growing past it, and this keeps
    // Complete from repeating.
    if (t0 >= duration) return;
    if (t1 >= duration) {
      Events(track, e, t0, duration, true);
      complete();
    } else {
      Events(track, e, t0, t1, false);
    }
    return;
  }
  // Looping: each loop's events lie in [start, end]; a key at 0 belongs to the loop it starts and
  // one at the end to the loop it ends, so consecutive updates never deliver a key twice.
  const double k0 = std::floor(t0 / duration), k1 = std::floor(t1 / duration);
  if (k1 == k0) {
    Events(track, e, t0 - k0 * duration, t1 - k0 * duration, false);
    return;
  }
  // From 0.5 to 3.25 in a 1 s loop: the rest of the first loop and its Complete, two whole loops
  // with one each, then the keys before 0.25. That makes three completions.
  Events(track, e, t0 - k0 * duration, duration, true);
  complete();
  const double inner = k1 - k0 - 1;  // loops entirely inside this update
  int reported = 1;
  for (double k = 0; k < inner; ++k) {
    if (reported >= kMaxLoopsReported) {
      // The loop finished above counts as the first report. With 20 inner loops, 15 more are
      // reported and the other 5 are only added to the count, giving 21 in total.
      e.completions += static_cast<int>(inner - k);
      break;
    }
    Events(track, e, 0, duration, true);
    complete();
    ++reported;
  }
  Events(track, e, 0, t1 - k1 * duration, false);
}

void AnimationState::Update(float seconds) {
  const double step = static_cast<double>(seconds) * time_scale_;
  if (!(step > 0)) return;  // also refuses NaN; playback only runs forwards
  for (int index = 0; index < static_cast<int>(tracks_.size()); ++index) {
    Track& t = tracks_[static_cast<std::size_t>(index)];
    if (!t.active) continue;
    double remaining = step;
    double mix_step = step;  // the part of this update after the last switch
    for (;;) {
      TrackEntry& cur = t.current;
      const double t0 = cur.time, t1 = t0 + remaining;
      if (!t.queue.empty()) {
        TrackEntry& next = t.queue.front();
        if (next.startAt < 0) next.startAt = StartTime(cur, next.delay);
        if (next.startAt <= t1) {
          // With 0.5 s to play, an entry at 1.8 and a takeover at 2, the old entry gets 0.2 s and
          // the new one starts with the remaining 0.3 s.
          const double at = std::max(t0, next.startAt);
          Advance(index, cur, t0, at);
          cur.time = at;
          remaining = t1 - at;
          // `next` refers into the queue, so it is copied before erase removes it.
          const TrackEntry incoming = next;
          t.queue.erase(t.queue.begin());
          Switch(t, index, incoming);
          mix_step = remaining;
          continue;
        }
      }
      Advance(index, cur, t0, t1);
      break;
    }
    if (t.mixing) {
      // The fading entry's clock is moved directly, not through Advance, so it produces no more
      // events or completions.
      t.from.time += mix_step;
      t.mix_time += static_cast<float>(mix_step);
      if (t.mix_time >= t.mix_duration) t.mixing = false;
    }
  }
}

void AnimationState::Apply(SkeletonPose& pose) const {
  for (const Track& t : tracks_) {
    if (!t.active) continue;
    const TrackEntry& cur = t.current;
    if (!t.mixing) {
      ApplyAnimation(pose, data_, *cur.animation, cur.AnimationTime(), 1);
      continue;
    }
    const float a = Clamp01(t.mix_time / t.mix_duration);
    // Keeps the pose as the lower tracks left it; this must happen before the current animation
    // writes to it. With 0.05 s of a 0.2 s fade done, the incoming entry weighs 0.25 and the
    // outgoing 0.75. mix_duration is above 0 whenever a track is mixing.
    base_.bones = pose.bones;  // same size every frame: no allocation after the first
    base_.slotColor = pose.slotColor;
    ApplyAnimation(pose, data_, *cur.animation, cur.AnimationTime(), a);
    ApplyAnimationRelative(pose, data_, *t.from.animation, t.from.AnimationTime(), 1 - a, base_);
  }
}

// The pointer leads into the track list: a switch changes what it shows, and a call that adds
// tracks may invalidate it.
const TrackEntry* AnimationState::Current(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  const Track& t = tracks_[static_cast<std::size_t>(track)];
  return t.active ? &t.current : nullptr;
}

bool AnimationState::IsMixing(int track) const {
  return track >= 0 && track < static_cast<int>(tracks_.size()) && tracks_[static_cast<std::size_t>(track)].mixing;
}

}  // namespace engine
