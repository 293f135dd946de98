#pragma once
// Playback of animations on numbered tracks: what plays, since when, what comes next, crossfades,
// and the notices (start, end, complete, event) that playback produces. Independent of any
// GameObject or renderer; SkeletonAnimation drives one per figure.
//
// Tracks are applied in ascending order; a higher track overrides the channels it keys.
// Notices are queued while the state changes and handed out by DispatchNotices afterwards, so a
// listener may start another animation from inside a notice.
#include <cstdint>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"

namespace engine {

enum class AnimationNoticeKind : std::uint8_t {
  Start,     // an entry became current on its track
  End,       // an entry stopped being current (replaced or cleared); it may still fade out
  Complete,  // an entry reached the end of its animation (every loop when looping)
  Event,     // playback passed an event key
};

struct AnimationNotice {
  AnimationNoticeKind kind = AnimationNoticeKind::Start;
  int track = 0;
  const AnimationData* animation = nullptr;
  const EventData* event = nullptr;  // Event notices only
  float time = 0;                    // Event: the key's time; Complete: the animation's duration
  int completions = 0;               // Complete: how often the entry has completed, this one included
};

struct TrackEntry {
  const AnimationData* animation = nullptr;
  bool loop = false;
  double time = 0;      // seconds played, not wrapped
  int completions = 0;
  float delay = 0;      // queued entries: as given to AddAnimation
  double startAt = -1;  // first queued entry: predecessor's time at which it takes over

  // Seconds into the animation: wrapped when looping, held at the end when not.
  float AnimationTime() const;
};

class AnimationState {
 public:
  static constexpr int kMaxTracks = 8;
  // A frame spanning more loops than this reports only this many (a stalled figure must not
  // flood its listeners); the loop count stays right.
  static constexpr int kMaxLoopsReported = 16;

  explicit AnimationState(const SkeletonData& data);  // `data` must outlive the state

  // Plays `animation` on `track` now, replacing what plays there and dropping what was queued.
  // False for a track outside 0..kMaxTracks-1.
  bool SetAnimation(int track, const AnimationData& animation, bool loop);
  // Queues `animation` after the last entry of `track`. delay > 0: it takes over when its
  // predecessor has played that many seconds; delay <= 0: at the end of the predecessor's
  // current loop (or its end), moved earlier by -delay. On an empty track it plays at once.
  bool AddAnimation(int track, const AnimationData& animation, bool loop, float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();

  // Crossfade length when `to` replaces `from`; 0 (the default) switches at once.
  void SetMix(const AnimationData& from, const AnimationData& to, float seconds);
  void SetDefaultMix(float seconds) { default_mix_ = seconds > 0 ? seconds : 0; }
  float Mix(const AnimationData& from, const AnimationData& to) const;

  float timeScale() const { return time_scale_; }
  void SetTimeScale(float scale) { time_scale_ = scale > 0 ? scale : 0; }

  // Moves every track on by `seconds` times the time scale, queueing notices.
  void Update(float seconds);
  // Applies every track to `pose` (normally just put in the setup pose).
  void Apply(SkeletonPose& pose) const;

  // nullptr when the track is empty.
  const TrackEntry* Current(int track) const;
  bool IsMixing(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  // Hands every queued notice to `listener` in order, including those that listeners cause
  // meanwhile; a call made from inside a listener returns at once.
  template <class Listener>
  void DispatchNotices(Listener&& listener) {
    if (dispatching_) return;
    dispatching_ = true;
    struct Done {
      AnimationState& s;
      ~Done() {
        s.notices_.clear();
        s.dispatching_ = false;
      }
    } done{*this};
    for (std::size_t i = 0; i < notices_.size(); ++i) {
      const AnimationNotice notice = notices_[i];  // a copy: listeners may add notices
      listener(notice);
    }
  }
  std::size_t pendingNotices() const { return notices_.size(); }

 private:
  struct Track {
    bool active = false;
    TrackEntry current;
    bool mixing = false;
    TrackEntry from;
    float mix_time = 0, mix_duration = 0;
    std::vector<TrackEntry> queue;
  };
  struct MixRule {
    const AnimationData* from;
    const AnimationData* to;
    float seconds;
  };

  Track* Ensure(int track);
  void Switch(Track& t, int track, const TrackEntry& incoming);
  void Advance(int track, TrackEntry& entry, double t0, double t1);
  void Events(int track, const TrackEntry& entry, double from, double to, bool includeEnd);
  void Notice(AnimationNoticeKind kind, int track, const TrackEntry& entry, const EventData* event = nullptr,
              float time = 0);

  const SkeletonData& data_;
  std::vector<Track> tracks_;
  std::vector<MixRule> mixes_;
  float default_mix_ = 0;
  float time_scale_ = 1;
  std::vector<AnimationNotice> notices_;
  bool dispatching_ = false;
  mutable SkeletonPose base_;  // scratch for crossfades, reused
};

}  // namespace engine
