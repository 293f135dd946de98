/*
 * Moves pooled tween records through time and writes the resulting values to transforms, setters
 * or other tweens. Update walks the active list and hands each root tween's share of the frame to
 * Step, which spends the delay, captures the start value, counts loops, calls Apply and then runs
 * the callbacks. A sequence takes the same entry but goes on to StepSequence, which feeds its
 * children back into Step. Handles are an index plus a generation, and a kill raises the
 * generation, so old handles stop resolving at once. The slot itself is recycled later by Compact,
 * which waits until depth_ is zero because callers up the stack still hold references to records.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

namespace {

// Loop ends within this much of the end count as reached, so that a run of float frame times
// summing to the duration up to rounding still ends on that frame.
constexpr double kEpsilon = 1e-6;
// Added when a sequence must carry a child to its end, for the same reason.
constexpr double kLanding = 1e-3;

// Counts nesting for the length of a scope, exceptions included. Compact and Update both refuse to
// run while the count is above zero. Copying is deleted because a second destructor would lower
// the count twice.
struct DepthGuard {
  explicit DepthGuard(int& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  int& depth;
};

float NonNegative(float v) { return v > 0 ? v : 0; }  // NaN reads as 0 too

// Components whose bit is clear keep their value: axes 5 writes x and z and leaves y alone.
void Mask(Vec3& into, const float* v, std::uint8_t axes) {
  if (axes & 1) into.x = v[0];
  if (axes & 2) into.y = v[1];
  if (axes & 4) into.z = v[2];
}

void Store(float* out, Vec3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

// Offsets are measured from the start value, not from the previous leg, and the ease runs anew on
// each leg. With legs of 1 s and 3 s, t = 0.5 gives s = 2, which is past the first leg, so u = (2
// - 1) / 3 between offsets[0] and offsets[1]. Needs one leg duration per offset.
Vec3 LegOffset(const TweenRecord& r, float t) {
  const std::size_t n = r.offsets.size();
  if (n == 0) return {};
  if (t >= 1 || !(r.duration > 0)) return r.offsets.back();
  const float s = t * r.duration;
  float acc = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float len = r.legDurations[i];
    // The last leg also takes whatever rounding leaves beyond the summed durations.
    if (s <= acc + len || i + 1 == n) {
      // A leg of no length counts as done, which avoids dividing by zero.
      const float u = len > 0 ? std::clamp((s - acc) / len, 0.0f, 1.0f) : 1.0f;
      const Vec3 a = i == 0 ? Vec3::Zero() : r.offsets[i - 1];
      const Vec3 b = r.offsets[i];
      return u >= 1 ? b : a + (b - a) * EaseValue(r.ease, u);
    }
    acc += len;
  }
  return r.offsets.back();
}

}  // namespace

TweenManager& TweenManager::Instance() {
  static TweenManager instance;
  return instance;
}

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// The high bits pick the chunk and the low eight the slot: index 600 is chunk 2, slot 88. Growing
// chunks_ moves the pointers but not the records, so a TweenRecord reference survives allocations
// made by callbacks. The index is not checked here.
TweenRecord& TweenManager::At(std::uint32_t index) const { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }

// The generation test rejects handles to an earlier use of the slot; the size test must come first
// because At does no bounds check.
bool TweenManager::Alive(std::uint32_t index, std::uint32_t generation) const {
  if (index >= size_) return false;
  const TweenRecord& r = At(index);
  return r.generation == generation && r.state == TweenState::Live;
}

TweenRecord* TweenManager::Resolve(const Tween& tween) const {
  return Alive(tween.index_, tween.generation_) ? &At(tween.index_) : nullptr;
}

std::size_t TweenManager::activeCount() const { return live_; }

// Room comes in whole chunks of 256, so asking for 300 gives 512 records. The count covers records
// already in use, not extra ones.
void TweenManager::Reserve(std::size_t count) {
  while (chunks_.size() * kChunkSize < count) chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
  active_.reserve(count);
  free_.reserve(count);
  dying_.reserve(count);
}

// Reuses the top of the free stack before touching a new slot. The generation is deliberately not
// among the fields reset below, since resetting it could make an old handle match the new tween.
Tween TweenManager::Allocate() {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    // With one chunk and size_ at 256, 256 >> 8 is 1, so a second chunk is added before the index
    // is handed out.
    if ((size_ >> kChunkBits) >= chunks_.size()) chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
    index = size_++;
  }
  TweenRecord& r = At(index);
  // Buffers and callbacks were emptied on release; only the plain fields need their defaults.
  r.state = TweenState::Live;
  r.drive = TweenDrive::None;
  r.shape = TweenShape::None;
  r.property = TweenProperty::Any;
  r.ease = kDefaultEase;
  r.loopType = LoopType::Restart;
  r.axes = 0b1111;
  r.paused = r.unscaled = r.started = r.hasTarget = r.finished = r.orient = false;
  r.loops = 1;
  r.completed = 0;
  r.position = 0;
  r.duration = r.delay = r.delayLeft = 0;
  r.timeScale = 1;
  r.orientOffset = 0;
  std::fill(std::begin(r.from), std::end(r.from), 0.0f);
  std::fill(std::begin(r.to), std::end(r.to), 0.0f);
  r.node = nullptr;
  r.transform = nullptr;
  r.parent = r.drivenIndex = r.rampIndex = kNoTween;
  r.drivenGeneration = r.rampGeneration = 0;
  r.lastAt = 0;
  r.pathCursor = 0;
  active_.push_back(index);
  ++live_;
  return Tween(index, r.generation);
}

// Ends a tween without running callbacks. The record stays in active_ with its buffers intact
// until Compact, so code still using the reference can return normally. The state test makes a
// second kill harmless to the counters, and killing a sequence takes its live children along,
// nested ones included.
void TweenManager::KillSilently(TweenRecord& r) {
  if (r.state != TweenState::Live) return;
  r.state = TweenState::Dead;
  // Zero is skipped on wrap-around, so a killed slot never carries the generation that Allocate
  // gives to unset links.
  if (++r.generation == 0) r.generation = 1;
  --live_;
  ++dead_;
  if (r.drive == TweenDrive::Sequence)
    for (const SequenceItem& item : r.items)
      if (item.index != kNoTween && Alive(item.index, item.generation)) KillSilently(At(item.index));
}

// Destroys captured callback state and drops the data, but leaves the generation alone. Clearing
// the vectors keeps their capacity for the slot's next tween.
void TweenManager::Release(TweenRecord& r) {
  r.onComplete = nullptr;
  r.onStep = nullptr;
  r.onUpdate = nullptr;
  r.getFloat = nullptr;
  r.setFloat = nullptr;
  r.getVector = nullptr;
  r.setVector = nullptr;
  r.getColour = nullptr;
  r.setColour = nullptr;
  r.target.Reset();
  r.offsets.clear();
  r.legDurations.clear();
  r.path.points.clear();
  r.path.lengths.clear();
  r.path.samples.clear();
  r.sharedPath.reset();
  r.items.clear();
  r.state = TweenState::Free;
}

// Splits active_ in place, keeping creation order for the survivors, and returns dead slots to the
// free stack.
void TweenManager::Compact() {
  if (depth_ > 0 || dead_ == 0) return;
  // Reset before any release, because destructors run by Release may kill further tweens; those
  // are counted afresh and picked up by the next call.
  dead_ = 0;
  DepthGuard guard(depth_);  // releasing runs destructors of captured state; keep them from recursing here
  std::size_t kept = 0;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    const std::uint32_t index = active_[i];
    if (At(index).state == TweenState::Dead) dying_.push_back(index);
    else active_[kept++] = index;
  }
  active_.resize(kept);
  // Slots go onto the free stack after this loop, so a tween created by a destructor here cannot
  // land in a record still being released.
  for (std::size_t i = 0; i < dying_.size(); ++i) Release(At(dying_[i]));
  // Latest first onto the stack, so that new tweens take the lowest slots in order.
  for (std::size_t i = dying_.size(); i-- > 0;) free_.push_back(dying_[i]);
  dying_.clear();
}

// Called from inside a callback this still kills at once, but Compact returns early and the
// records wait for a later one.
void TweenManager::Clear() {
  for (std::size_t i = 0; i < active_.size(); ++i) KillSilently(At(active_[i]));
  Compact();
}

namespace {

// Runs a stored callback without letting it destroy itself mid-call: it is moved out for the
// call and put back if its tween is still alive and nobody stored a new one meanwhile.
template <class IsAlive>
bool InvokeSlot(std::function<void()>& slot, int& depth, IsAlive alive) {
  if (!slot) return true;
  std::function<void()> fn = std::move(slot);
  // A moved-from std::function has an unspecified state, so the slot is emptied explicitly for the
  // test after the call.
  slot = nullptr;
  {
    DepthGuard guard(depth);
    fn();
  }
  // False tells the caller to stop working on this tween.
  if (!alive()) return false;
  if (!slot) slot = std::move(fn);
  return true;
}

}  // namespace

// Captures the start value when motion begins rather than at creation, so a delayed tween departs
// from wherever the value is by then. Drives without a case here, such as paths and sequences,
// have nothing to capture.
void TweenManager::Startup(TweenRecord& r) {
  // Set before the getters run, so a getter that calls Goto on its own tween does not enter here
  // again.
  r.started = true;
  Transform* tf = r.transform;
  switch (r.drive) {
    case TweenDrive::LocalPosition: Store(r.from, tf->localPosition()); break;
    case TweenDrive::Position: Store(r.from, tf->position()); break;
    case TweenDrive::LocalScale: Store(r.from, tf->localScale()); break;
    case TweenDrive::LocalRotation: r.from[0] = tf->localRotation(); break;
    case TweenDrive::Rotation: r.from[0] = tf->rotation(); break;
    case TweenDrive::Float: r.from[0] = r.getFloat ? r.getFloat() : 0.0f; break;
    case TweenDrive::Vector:
      if (r.getVector) Store(r.from, r.getVector());
      break;
    case TweenDrive::Colour:
      if (r.getColour) {
        const Color c = r.getColour();
        r.from[0] = c.r, r.from[1] = c.g, r.from[2] = c.b, r.from[3] = c.a;
      }
      break;
    case TweenDrive::TimeScale:
      if (Alive(r.drivenIndex, r.drivenGeneration)) r.from[0] = At(r.drivenIndex).timeScale;
      break;
    default: break;
  }
}

// Writes the value for fraction t of one loop. With Yoyo, odd loops run in reverse: loop 1 at t =
// 0.25 is drawn at 0.75. User setters run from here and may kill the tween, so callers must check
// that it is alive before using it further.
void TweenManager::Apply(TweenRecord& r, std::int64_t loopIndex, float t) {
  const bool backwards = r.loopType == LoopType::Yoyo && (loopIndex & 1) != 0;
  if (backwards) t = 1 - t;
  float v[4] = {0, 0, 0, 0};
  switch (r.shape) {
    case TweenShape::None: return;
    case TweenShape::Lerp: {
      // At the end the value is the end value itself, not start + change, which may round.
      const float e = EaseValue(r.ease, t);
      for (int k = 0; k < 4; ++k) v[k] = t >= 1 ? r.to[k] : r.from[k] + (r.to[k] - r.from[k]) * e;
      break;
    }
    case TweenShape::Legs: {
      const Vec3 off = LegOffset(r, t);
      // Offsets are added to the captured start, which is what makes the legs relative.
      v[0] = r.from[0] + off.x;
      v[1] = r.from[1] + off.y;
      v[2] = r.from[2] + off.z;
      break;
    }
    case TweenShape::Path: {
      const CatmullRomPath& path = r.Path();
      const PathSample at = SamplePath(path, EaseValue(r.ease, t) * path.length(), &r.pathCursor);
      const bool local = r.drive == TweenDrive::LocalPath;
      if (local) r.transform->SetLocalPosition(at.position);
      else r.transform->SetPosition(at.position);
      if (r.orient) {
        // On the way back the tangent is turned round so that the node faces the way it travels.
        const Vec3 dir = backwards ? -at.tangent : at.tangent;
        // Below a length of about 1e-6 in the xy plane the direction gives no usable angle, so the
        // rotation is left as it was.
        if (dir.x * dir.x + dir.y * dir.y > 1e-12f) {
          const float degrees = std::atan2(dir.y, dir.x) * kRadToDeg + r.orientOffset;
          if (local) r.transform->SetLocalRotation(degrees);
          else r.transform->SetRotation(degrees);
        }
      }
      return;
    }
  }
  switch (r.drive) {
    case TweenDrive::LocalPosition: {
      // Read back first so that axes outside the mask keep their current value, for instance one
      // written by another tween.
      Vec3 p = r.transform->localPosition();
      Mask(p, v, r.axes);
      r.transform->SetLocalPosition(p);
      break;
    }
    case TweenDrive::Position: {
      Vec3 p = r.transform->position();
      Mask(p, v, r.axes);
      r.transform->SetPosition(p);
      break;
    }
    case TweenDrive::LocalScale: {
      Vec3 s = r.transform->localScale();
      Mask(s, v, r.axes);
      r.transform->SetLocalScale(s);
      break;
    }
    case TweenDrive::LocalRotation: r.transform->SetLocalRotation(v[0]); break;
    case TweenDrive::Rotation: r.transform->SetRotation(v[0]); break;
    case TweenDrive::Float:
      if (r.setFloat) r.setFloat(v[0]);
      break;
    case TweenDrive::Vector:
      if (r.setVector) r.setVector(Vec3(v[0], v[1], v[2]));
      break;
    case TweenDrive::Colour:
      if (r.setColour) r.setColour(Color{v[0], v[1], v[2], v[3]});
      break;
    case TweenDrive::TimeScale:
      // The driven tween may have died since the last frame, and an ease that overshoots below
      // zero must not give it a negative time scale.
      if (Alive(r.drivenIndex, r.drivenGeneration)) At(r.drivenIndex).timeScale = NonNegative(v[0]);
      break;
    default: break;
  }
}

// Ends a tween that has used up its loops. Children are only marked finished, while root tweens
// are killed.
void TweenManager::Finish(std::uint32_t index) {
  TweenRecord& r = At(index);
  if (r.parent != kNoTween) {
    // A sequence child stays until its sequence ends, so that a looping sequence can replay it.
    r.finished = true;
    const std::uint32_t generation = r.generation;
    InvokeSlot(r.onComplete, depth_, [&] { return Alive(index, generation); });
    return;
  }
  std::function<void()> callback = std::move(r.onComplete);
  r.onComplete = nullptr;
  // Killed before the callback runs, so inside it the handle is already inactive and a Kill on the
  // same target does not count this tween. The callback was moved out first and lives on the stack
  // during the call.
  KillSilently(r);
  if (callback) {
    DepthGuard guard(depth_);
    callback();
  }
}

// Advances one tween by delta seconds and returns whether it is still alive. A root tween that
// ends here returns false; a finished sequence child normally returns true.
bool TweenManager::Step(std::uint32_t index, double delta) {
  TweenRecord& r = At(index);
  const std::uint32_t generation = r.generation;
  auto alive = [&] { return Alive(index, generation); };
  if (r.delayLeft > 0) {
    if (delta < r.delayLeft) {
      r.delayLeft -= static_cast<float>(delta);
      return true;
    }
    // Time left over after the delay goes into the motion: 0.1 s of delay and a 0.25 s step leave
    // 0.15 s to play.
    delta -= r.delayLeft;
    r.delayLeft = 0;
  }
  if (!r.started) {
    Startup(r);
    if (!alive()) return false;  // a getter may kill its own tween
  }
  if (r.drive == TweenDrive::Sequence) return StepSequence(index, delta);

  const bool endless = r.loops < 0;
  const std::int64_t loops = endless ? 0 : std::max<std::int64_t>(1, r.loops);
  const double length = r.duration;
  double position = r.position + delta;
  std::int64_t crossed = 0;
  bool finished = false;
  if (!(length > 0)) {
    crossed = 1;  // a loop of no length passes once per step
    position = 0;
  } else if (position >= length - kEpsilon) {
    // A long step can pass several loops: duration 0.5 and position 1.2 cross 2 loops and leave
    // 0.2.
    const double whole = std::floor((position + kEpsilon) / length);
    // The cap keeps the cast to an integer in range when a huge step meets a tiny duration.
    crossed = whole < 1e12 ? static_cast<std::int64_t>(whole) : std::int64_t{1000000000000};
    // An end accepted within kEpsilon would otherwise leave a slightly negative rest.
    position = std::max(0.0, position - static_cast<double>(crossed) * length);
  }
  // Surplus loops are cut off: with 3 loops, 2 done and 4 crossed, one counts.
  if (!endless && r.completed + crossed >= loops) {
    crossed = loops - r.completed;
    finished = true;
    position = std::max(0.0, length);
  }
  r.completed += crossed;
  r.position = position;
  // At the end the index names the last loop played, not the one after it. Two Yoyo loops thus
  // finish on index 1, where t = 1 is flipped to 0 and the value is back at its start.
  const std::int64_t loopIndex = finished ? loops - 1 : r.completed;
  Apply(r, loopIndex, finished || !(length > 0) ? 1.0f : static_cast<float>(position / length));
  if (!alive()) return false;
  if (!InvokeSlot(r.onUpdate, depth_, alive)) return false;
  // Runs once for each loop crossed, though the value was applied only at the final position. On
  // the last step these calls come before onComplete.
  for (std::int64_t k = 0; k < crossed; ++k)
    if (!InvokeSlot(r.onStep, depth_, alive)) return false;
  if (finished) Finish(index);
  return alive();
}

// Plays the window from the old position to the new one, cut at each loop end. With length 2,
// position 1.5 and delta 1, the children get 1.5 to 2, are rewound, then get 0 to 0.5.
bool TweenManager::StepSequence(std::uint32_t index, double delta) {
  TweenRecord& s = At(index);
  const std::uint32_t generation = s.generation;
  auto alive = [&] { return Alive(index, generation); };
  const bool endless = s.loops < 0;
  const std::int64_t loops = endless ? 0 : std::max<std::int64_t>(1, s.loops);
  const double length = s.duration;
  double from = s.position, to = s.position + delta;
  for (;;) {
    AdvanceChildren(index, from, std::min(to, length));
    if (!alive()) return false;
    if (length > 0 && to < length - kEpsilon) {
      s.position = to;
      break;
    }
    ++s.completed;
    if (!endless && s.completed >= loops) {
      s.position = length;
      if (!InvokeSlot(s.onUpdate, depth_, alive)) return false;
      if (!InvokeSlot(s.onStep, depth_, alive)) return false;
      Finish(index);
      return alive();
    }
    // Called while the children still stand at their end values; Rewind puts them back afterwards.
    if (!InvokeSlot(s.onStep, depth_, alive)) return false;
    Rewind(s);
    // A sequence of no length makes one pass per step, since it would otherwise use up no time and
    // never leave the loop.
    if (!(length > 0)) {
      s.position = 0;
      break;
    }
    to = std::max(0.0, to - length);
    from = 0;
  }
  return InvokeSlot(s.onUpdate, depth_, alive);
}

// Gives each item its part of the window from `from` to `to`, in the order the items were added,
// not by start time. Children run on the sequence's clock: their own pause, time scale and
// unscaled setting are not consulted.
void TweenManager::AdvanceChildren(std::uint32_t index, double from, double to) {
  TweenRecord& s = At(index);
  const std::uint32_t generation = s.generation;
  auto alive = [&] { return Alive(index, generation); };
  // Items cannot be added once the sequence runs, so the vector is stable here.
  for (std::size_t k = 0; k < s.items.size(); ++k) {
    SequenceItem& item = s.items[k];
    if (to + kEpsilon < item.at) continue;
    if (item.index == kNoTween) {
      if (item.fired) continue;
      // Marked before the call and cleared by Rewind, so a callback runs once per pass.
      item.fired = true;
      if (!InvokeSlot(item.call, depth_, alive)) return;
      continue;
    }
    if (!Alive(item.index, item.generation)) continue;
    TweenRecord& child = At(item.index);
    if (child.finished) continue;
    // A child that lost its target drops out alone, and the rest of the sequence plays on.
    if (child.hasTarget && !child.target.Get()) {
      KillSilently(child);
      continue;
    }
    // The overlap of the window with the child's span, in the child's own time. For a child at 1
    // with span 2 and a window of 0.5 to 1.75 it is 0.75 - 0 = 0.75.
    double d = std::max(0.0, std::min(item.span, to - item.at) - std::max(0.0, from - item.at));
    if (to >= item.at + item.span - kEpsilon) d += kLanding;
    Step(item.index, d);
    // Callbacks of the child may have killed the sequence, and with it the remaining items'
    // tweens.
    if (!alive()) return;
  }
}

// Returns the children to their beginning for the next loop. Their started flag and captured start
// values stay, so each loop replays from the same values instead of capturing new ones.
void TweenManager::Rewind(TweenRecord& s) {
  // Latest first, so that where two children drive the same value the earliest start wins.
  for (std::size_t k = s.items.size(); k-- > 0;) {
    SequenceItem& item = s.items[k];
    if (item.index == kNoTween) {
      item.fired = false;
      continue;
    }
    if (!Alive(item.index, item.generation)) continue;
    TweenRecord& c = At(item.index);
    c.delayLeft = c.delay;
    // A child that never started has written nothing, so there is no value to put back.
    if (!c.started) continue;
    c.completed = 0;
    c.position = 0;
    c.finished = false;
    if (c.drive == TweenDrive::Sequence) Rewind(c);
    else if (!(c.hasTarget && !c.target.Get())) Apply(c, 0, 0);
  }
}

// Jumps a root tween to its end by stepping over what is left of its last loop. With 3 loops of 2
// s, none done and position 0.5, completed becomes 2 and the step is 1.5 s plus kLanding. Loops
// skipped this way do not run onStep; the last one does. Tweens that are endless or have lost
// their target are killed without callbacks.
void TweenManager::CompleteRecord(std::uint32_t index) {
  TweenRecord& r = At(index);
  if (r.state != TweenState::Live || r.parent != kNoTween) return;
  const bool driveGone = r.drive == TweenDrive::TimeScale && !Alive(r.drivenIndex, r.drivenGeneration);
  if ((r.hasTarget && !r.target.Get()) || r.loops < 0 || driveGone) {
    KillSilently(r);  // endless motion has no end to jump to
    return;
  }
  // Apply calls user setters without a guard of its own; this one keeps a Clear made there from
  // recycling the record in use.
  DepthGuard guard(depth_);
  r.delayLeft = 0;
  const std::int64_t loops = std::max<std::int64_t>(1, r.loops);
  r.completed = std::max<std::int64_t>(r.completed, loops - 1);
  Step(index, std::max(0.0, static_cast<double>(r.duration) - r.position) + kLanding);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  if (depth_ > 0) {
    Log::Warning("TweenManager::Update called from inside a tween callback; ignored");
    return;
  }
  {
    // The inner block ends this guard before Compact below, which would do nothing while the depth
    // is above zero.
    DepthGuard guard(depth_);
    const double scaled = NonNegative(deltaTime), unscaled = NonNegative(unscaledDeltaTime);
    // Tweens created during this update first move on the next one.
    const std::size_t count = active_.size();
    // Loops by index because callbacks may append to active_ and reallocate it.
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t index = active_[i];
      TweenRecord& r = At(index);
      // Sequence children are moved by their sequence; stepping them here too would advance them
      // twice.
      if (r.state != TweenState::Live || r.parent != kNoTween) continue;
      if (r.hasTarget && !r.target.Get()) {
        KillSilently(r);
        continue;
      }
      if (r.drive == TweenDrive::TimeScale && !Alive(r.drivenIndex, r.drivenGeneration)) {
        KillSilently(r);
        continue;
      }
      if (r.paused) continue;
      const double d = (r.unscaled ? unscaled : scaled) * r.timeScale;
      // With no time to spend, a running tween is skipped and its callbacks stay quiet. One that
      // has not started still takes a step of 0, which captures its start value once no delay is
      // left.
      if (!(d > 0) && r.started && !(r.delayLeft > 0)) continue;
      Step(index, d > 0 ? d : 0.0);
    }
  }
  Compact();
}

// Finds the smallest remaining time among playing root tweens that have an end callback. With 3
// loops of 2 s, 1 done, position 0.5 and time scale 2, 3.5 s of motion remain, which is 1.75 s on
// the clock.
double TweenManager::SecondsToNextEnd() const {
  double next = std::numeric_limits<double>::infinity();
  for (const std::uint32_t index : active_) {
    const TweenRecord& r = At(index);
    if (r.state != TweenState::Live || r.parent != kNoTween || r.paused) continue;
    // A ramp of another tween's time scale changes its pace every frame.
    if (r.drive == TweenDrive::TimeScale) return 0;
    if (!r.onComplete || r.loops < 0) continue;
    // A time scale of zero never reaches the end, and dividing by it must be avoided.
    if (!(r.timeScale > 0)) continue;
    double left = r.delayLeft;
    if (r.drive == TweenDrive::Sequence || r.duration > 0)
      left += static_cast<double>(std::max<std::int64_t>(1, r.loops) - r.completed) * r.duration - r.position;
    next = std::min(next, std::max(0.0, left) / r.timeScale);
  }
  return next;
}

// Acts on root tweens only, so a sequence child is not matched by its target. Callbacks run by
// completing one tween may kill later entries, which the state test then skips. Nothing is
// recycled here; that waits for the next Compact.
int TweenManager::Kill(const Object* target, TweenProperty property, bool complete) {
  if (!target) return 0;
  int count = 0;
  const std::size_t n = active_.size();  // tweens created by callbacks below are left alone
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t index = active_[i];
    TweenRecord& r = At(index);
    if (r.state != TweenState::Live || r.parent != kNoTween || r.target.Get() != target) continue;
    if (property != TweenProperty::Any && r.property != property) continue;
    ++count;
    if (complete) CompleteRecord(index);
    else KillSilently(r);
  }
  return count;
}

int TweenManager::Complete(const Object* target, TweenProperty property) { return Kill(target, property, true); }

int TweenManager::KillNode(const GameObject& node, bool complete) {
  int count = 0;
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t index = active_[i];
    TweenRecord& r = At(index);
    // The node is kept as a plain pointer, so the target must still exist for the comparison to
    // mean anything.
    if (r.state != TweenState::Live || r.parent != kNoTween || r.node != &node || !r.target.Get()) continue;
    ++count;
    if (complete) CompleteRecord(index);
    else KillSilently(r);
  }
  return count;
}

// Paused and delayed tweens count as well; children of a sequence do not.
bool TweenManager::IsTweening(const Object* target, TweenProperty property) const {
  if (!target) return false;
  for (const std::uint32_t index : active_) {
    const TweenRecord& r = At(index);
    if (r.state == TweenState::Live && r.parent == kNoTween && r.target.Get() == target &&
        (property == TweenProperty::Any || r.property == property))
      return true;
  }
  return false;
}

// ---- creation ----

TweenRecord& TweenAccess::Create(Object* target, TweenDrive drive, TweenShape shape, TweenProperty property,
                                 float duration, Tween& handle) {
  TweenManager& m = TweenManager::Instance();
  handle = m.Allocate();
  TweenRecord& r = m.At(handle.index_);
  r.drive = drive;
  r.shape = shape;
  r.property = property;
  r.duration = NonNegative(duration);
  if (target) {
    // Tells a tween that never had a target from one whose target has been destroyed, which the
    // update loop must kill.
    r.hasTarget = true;
    r.target = Handle<Object>(target);
    // Component targets are recorded under their game object, which is how KillNode finds them.
    if (auto* object = dynamic_cast<GameObject*>(target)) r.node = object;
    else if (auto* component = dynamic_cast<Component*>(target)) r.node = &component->gameObject();
  }
  return r;
}

TweenRecord* TweenAccess::Resolve(const Tween& handle) { return TweenManager::Instance().Resolve(handle); }

// ---- Tween ----

namespace {
TweenManager& Manager() { return TweenManager::Instance(); }
}  // namespace

// Like the setters below, does nothing on a handle that no longer resolves and returns the handle
// for chaining. It is const because the record changes, not the handle.
Tween Tween::SetEase(Ease ease) const {
  if (TweenRecord* r = Manager().Resolve(*this)) r->ease = ease;
  return *this;
}

// Restarts the wait even when the tween is already moving, since Step spends delayLeft first. A
// sequence reads the delay when the tween joins, so a later change is not part of the child's
// span.
Tween Tween::SetDelay(float seconds) const {
  if (TweenRecord* r = Manager().Resolve(*this)) r->delay = r->delayLeft = NonNegative(seconds);
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (TweenRecord* r = Manager().Resolve(*this)) {
    // Zero means one loop, and any negative count is stored as -1 for endless.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  }
  return *this;
}

Tween Tween::SetTimeScale(float scale) const {
  if (TweenRecord* r = Manager().Resolve(*this)) r->timeScale = NonNegative(scale);
  return *this;
}

Tween Tween::SetUnscaledTime(bool unscaled) const {
  if (TweenRecord* r = Manager().Resolve(*this)) r->unscaled = unscaled;
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (TweenRecord* r = Manager().Resolve(*this)) r->onComplete = std::move(callback);
  return *this;
}

Tween Tween::OnStepComplete(std::function<void()> callback) const {
  if (TweenRecord* r = Manager().Resolve(*this)) r->onStep = std::move(callback);
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
  if (TweenRecord* r = Manager().Resolve(*this)) r->onUpdate = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) const {
  TweenManager& m = Manager();
  TweenRecord* r = m.Resolve(*this);
  if (!r || r->parent != kNoTween) return;  // a sequence's children go with their sequence
  if (complete) m.CompleteRecord(index_);
  else m.KillSilently(*r);
}

void Tween::Complete() const {
  if (Manager().Resolve(*this)) Manager().CompleteRecord(index_);
}

// Update passes over a paused root tween before spending any time, so its delay stands still too.
void Tween::Pause() const {
  if (TweenRecord* r = Manager().Resolve(*this)) r->paused = true;
}

void Tween::Play() const {
  if (TweenRecord* r = Manager().Resolve(*this)) r->paused = false;
}

// Moves a root tween to a time counted over all its loops, without its delay. With length 2 and 3
// loops, 4.5 s gives loop 2 at position 0.5. Reaching the total completes the tween, callbacks
// included; any other jump runs no step or update callbacks.
void Tween::Goto(float seconds, bool andPlay) const {
  TweenManager& m = Manager();
  TweenRecord* r = m.Resolve(*this);
  if (!r || r->parent != kNoTween || r->drive == TweenDrive::Sequence) return;
  if (r->hasTarget && !r->target.Get()) {
    m.KillSilently(*r);
    return;
  }
  const double length = r->duration;
  const bool endless = r->loops < 0;
  const double total = endless ? std::numeric_limits<double>::infinity() : length * std::max(1, r->loops);
  const double at = std::clamp(static_cast<double>(NonNegative(seconds)), 0.0, total);
  if (!endless && at >= total - kEpsilon) {
    m.CompleteRecord(index_);
    return;
  }
  DepthGuard guard(m.depth_);
  if (!r->started) {
    m.Startup(*r);
    // A getter run by Startup may have killed the tween.
    if (!m.Resolve(*this)) return;
  }
  // Length zero gets this far only for endless tweens, since a finite one has a total of 0 and was
  // completed above.
  r->completed = length > 0 ? static_cast<std::int64_t>(std::floor(at / length)) : 0;
  r->position = length > 0 ? at - static_cast<double>(r->completed) * length : 0;
  m.Apply(*r, r->completed, length > 0 ? static_cast<float>(r->position / length) : 0.0f);
  // Resolved again because a setter called by Apply may have killed the tween.
  if (TweenRecord* still = m.Resolve(*this)) still->paused = !andPlay;
}

void Tween::GotoWaypoint(int index, bool andPlay) const {
  TweenManager& m = Manager();
  TweenRecord* r = m.Resolve(*this);
  if (!r || r->shape != TweenShape::Path || r->parent != kNoTween) return;
  if (r->hasTarget && !r->target.Get()) {
    m.KillSilently(*r);
    return;
  }
  // Stays in the current loop: the loop count (laps paid so far) does not change.
  const CatmullRomPath& path = r->Path();
  const float total = path.length();
  // The waypoint's share of the path length serves both as the share of the duration and as t; a
  // path of no length stays at 0.
  const double share = total > 0 ? WaypointDistance(path, index) / total : 0.0;
  DepthGuard guard(m.depth_);
  // Set directly, without Startup, because a path has no start value to capture.
  r->started = true;
  r->position = share * r->duration;
  r->pathCursor = 0;
  m.Apply(*r, r->completed, static_cast<float>(share));
  r->paused = !andPlay;
}

// Creates a second tween that drives this one's time scale. Its start value is captured on its
// first step, not here.
Tween Tween::DOTimeScale(float end, float duration) const {
  TweenManager& m = Manager();
  TweenRecord* r = m.Resolve(*this);
  if (!r) return {};
  // One ramp at a time: an older one still running would write the same field in each frame.
  if (m.Alive(r->rampIndex, r->rampGeneration)) m.KillSilently(m.At(r->rampIndex));
  Tween handle;
  // The ramp shares the target, so killing all of the target's tweens takes the ramp with it. The
  // reference r stays valid although this call may add a chunk.
  TweenRecord& ramp = TweenAccess::Create(r->hasTarget ? r->target.Get() : nullptr, TweenDrive::TimeScale, TweenShape::Lerp,
                                          TweenProperty::TimeScale, duration, handle);
  ramp.drivenIndex = index_;
  ramp.drivenGeneration = generation_;
  ramp.to[0] = NonNegative(end);
  r->rampIndex = handle.index_;
  r->rampGeneration = handle.generation_;
  return handle;
}

bool Tween::IsActive() const { return Manager().Resolve(*this) != nullptr; }

// Walks up through the enclosing sequences: a child plays only while each of them is live,
// unpaused and unfinished. A child still waiting for its turn counts as playing.
bool Tween::IsPlaying() const {
  TweenManager& m = Manager();
  const TweenRecord* r = m.Resolve(*this);
  while (r && !r->paused && !r->finished) {
    if (r->parent == kNoTween) return true;
    r = &m.At(r->parent);
    if (r->state != TweenState::Live) return false;
  }
  return false;
}

float Tween::timeScale() const {
  const TweenRecord* r = Manager().Resolve(*this);
  return r ? r->timeScale : 0.0f;
}

float Tween::duration() const {
  const TweenRecord* r = Manager().Resolve(*this);
  return r ? r->duration : 0.0f;
}

// Time within the current loop, delay excluded. At 4.5 s into 3 loops of 2 s this is 0.5 and
// completedLoops is 2.
float Tween::elapsed() const {
  const TweenRecord* r = Manager().Resolve(*this);
  return r ? static_cast<float>(r->position) : 0.0f;
}

int Tween::completedLoops() const {
  const TweenRecord* r = Manager().Resolve(*this);
  // The count is kept in 64 bits, so it is capped before the cast to int.
  return r ? static_cast<int>(std::min<std::int64_t>(r->completed, std::numeric_limits<int>::max())) : 0;
}

// ---- Sequence ----

namespace {

// Append starts at the sequence's current end, Join together with the tween added last, Insert at
// a given time.
enum class Placement { Append, Join, Insert };

bool CanGrow(const TweenRecord* s) {
  if (!s || s->drive != TweenDrive::Sequence) return false;
  // Children are measured and placed on adding, and AdvanceChildren holds references into the item
  // vector, so growth stops at the start.
  if (s->started) {
    Log::Warning("a sequence cannot change once it has started; the item was not added");
    return false;
  }
  return true;
}

void AddToSequence(const Sequence& sequence, Tween tween, Placement placement, double at) {
  TweenRecord* s = TweenAccess::Resolve(sequence);
  if (!CanGrow(s)) return;
  TweenRecord* child = TweenAccess::Resolve(tween);
  if (!child || child == s || child->parent != kNoTween || child->started) {
    Log::Warning("only a live tween that has not started and is in no sequence can join a sequence");
    return;
  }
  // An endless child has no span, so the sequence could not know its own length.
  if (child->loops < 0) {
    Log::Warning("an endless tween cannot join a sequence; it was killed");
    tween.Kill();
    return;
  }
  // Delay plus all loops: a 0.5 s delay and 3 loops of 2 s take 6.5 s.
  const double span = static_cast<double>(child->delay) + static_cast<double>(child->duration) * std::max(1, child->loops);
  // Joining a 3 s tween to a first one of 2 s starts it at 0 and makes the sequence 3 s long, so
  // the next Append starts at 3.
  const double start = placement == Placement::Append ? s->duration : placement == Placement::Join ? s->lastAt : at;
  // From here on Update and the bulk kills leave the tween to its sequence.
  child->parent = TweenAccess::IndexOf(sequence);
  SequenceItem item;
  item.at = start;
  item.span = span;
  item.index = TweenAccess::IndexOf(tween);
  item.generation = TweenAccess::GenerationOf(tween);
  s->items.push_back(std::move(item));
  // Intervals and callbacks do not move this mark, so a Join after them still starts with the last
  // tween.
  s->lastAt = start;
  s->duration = std::max(s->duration, static_cast<float>(start + span));
}

}  // namespace

Sequence Sequence::Append(Tween tween) const {
  AddToSequence(*this, tween, Placement::Append, 0);
  return *this;
}

Sequence Sequence::Join(Tween tween) const {
  AddToSequence(*this, tween, Placement::Join, 0);
  return *this;
}

Sequence Sequence::Insert(float atSeconds, Tween tween) const {
  AddToSequence(*this, tween, Placement::Insert, NonNegative(atSeconds));
  return *this;
}

// An interval adds no item; it moves the end, which is where the next Append starts.
Sequence Sequence::AppendInterval(float seconds) const {
  TweenRecord* s = Manager().Resolve(*this);
  if (CanGrow(s)) s->duration += NonNegative(seconds);
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  TweenRecord* s = Manager().Resolve(*this);
  // The test must come before the read of s->duration, since it also covers a handle that did not
  // resolve.
  if (CanGrow(s)) return InsertCallback(s->duration, std::move(callback));
  return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
  TweenRecord* s = Manager().Resolve(*this);
  if (!CanGrow(s)) return *this;
  SequenceItem item;
  item.at = NonNegative(atSeconds);
  item.call = std::move(callback);
  s->items.push_back(std::move(item));
  // A callback placed past the end lengthens the sequence so that playback reaches it.
  s->duration = std::max(s->duration, NonNegative(atSeconds));
  return *this;
}

}  // namespace engine
