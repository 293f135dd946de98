#pragma once
// A small emitter for bursts and trails. Particles live in a fixed pool (sized once, at Awake) and
// are drawn through the DrawList. Its random draws come from its own generator, so effects never
// shift the game's seeded draws.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Settings {
    const Sprite* sprite = nullptr;  // nullptr: a soft round dot
    int maxParticles = 64;           // pool size, fixed once the component wakes
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;  // seconds
    float speedMin = 1.5f, speedMax = 3.0f;        // world units per second
    float direction = 90;            // degrees in the emitter's space; 0 is +x, 90 is up
    float spread = 360;              // full cone angle around `direction`, degrees
    Vec2 gravity{0, 0};              // world units per second squared
    float startSize = 0.25f, endSize = 0;  // world units across the sprite's longer side
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    float emissionRate = 0;          // particles per second while playing (trails)
    bool worldSpace = true;          // false: particles follow the emitter
    bool playOnEnable = false;
    bool unscaledTime = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
  };
  Settings settings;

  // Spawns `count` particles now (a burst); beyond the pool size the oldest are not replaced.
  void Emit(int count);
  // Starts or stops continuous emission at `emissionRate`; Stop lets live particles finish.
  void Play();
  void Stop(bool clear = false);
  void Clear();
  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || alive_ > 0; }
  int particleCount() const { return alive_; }
  // Reseeds this emitter's generator (tests and reproducible captures).
  void Seed(std::uint32_t seed) { rng_ = seed ? seed : 1; }

  // Steps the simulation by `seconds` (Update calls it with the frame time).
  void Simulate(float seconds);

  struct ParticleView {
    Vec2 position;  // world units, in world space or the emitter's space
    float size;
    Color color;
  };
  ParticleView particle(int i) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  ~ParticleSystem() override;

  static void SubmitAll();

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, lifetime;
  };
  void Allocate();
  void Spawn(Vec2 origin);
  float Random01();
  void Submit() const;

  std::vector<Particle> pool_;
  int alive_ = 0;
  bool playing_ = false;
  float emit_carry_ = 0;
  Vec2 last_origin_;
  bool has_last_origin_ = false;
  std::uint32_t rng_ = 2463534242u;
};

}  // namespace engine
