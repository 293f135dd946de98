/*
 * Simulates particles in a fixed pool and queues the live ones as sprites in the DrawList. Live
 * particles fill pool_[0, alive_): Spawn appends at the end, and Simulate moves the last one into
 * a dead one's slot, so pool order is not age order. Enabled emitters sit in a shared registry,
 * which SubmitAll walks to queue their particles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprites.h"

#include <SDL.h>

namespace engine {
namespace {

std::vector<ParticleSystem*>& Registry() {
  static std::vector<ParticleSystem*> list;
  return list;
}
void Unregister(ParticleSystem* p) {
  auto& list = Registry();
  list.erase(std::remove(list.begin(), list.end(), p), list.end());
}

std::uint32_t NextSeed() {
  static std::uint32_t counter = 0x9E3779B9u;
  counter = counter * 1664525u + 1013904223u;
  // Xorshift turns zero into zero for ever, so a zero seed is replaced here and in Seed.
  return counter ? counter : 1;
}

// A soft white disc, generated once.
const Sprite* Dot() {
  static const Sprite* dot = nullptr;
  // The pointer is reused only while Sprites still finds the same sprite under this name;
  // otherwise the disc is built again.
  if (dot && Sprites::Find("\x01particle-dot") == dot) return dot;
  constexpr int n = 32;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - n / 2.0f) / (n / 2.0f);
      const float dy = (static_cast<float>(y) + 0.5f - n / 2.0f) / (n / 2.0f);
      const float d = std::sqrt(dx * dx + dy * dy);
      // Opaque out to two thirds of the radius, then fading to nothing at the rim: d = 0.8 gives
      // 0.6.
      const float a = Clamp01((1.0f - d) * 3.0f);
      auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<Uint8>(a * 255.0f + 0.5f);
    }
  dot = Sprites::FromSurface("\x01particle-dot", s, {n, n});
  SDL_FreeSurface(s);
  return dot;
}

}  // namespace

float ParticleSystem::Random01() {
  // xorshift32: cheap, and private to this emitter.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // 24 bits fit a float exactly, so the result stays below 1; converting all 32 could round up to
  // 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Allocate() {
  // Spawn calls this too, so an Emit that comes before Awake still finds a pool.
  if (pool_.empty()) pool_.resize(static_cast<std::size_t>(std::max(1, settings.maxParticles)));
}

void ParticleSystem::Awake() {
  // Replaces the generator's state, so a Seed call has to come after Awake to count.
  rng_ = NextSeed();
  Allocate();
}

void ParticleSystem::OnEnable() {
  Unregister(this);
  Registry().push_back(this);
  // Forgets where the emitter was, so the first emission after enabling does not draw a trail from
  // the old place.
  has_last_origin_ = false;
  if (settings.playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  Unregister(this);
  // alive_ is left as it is: live particles stay in the pool but are not queued while the emitter
  // is off the registry.
  playing_ = false;
}

ParticleSystem::~ParticleSystem() { Unregister(this); }

void ParticleSystem::Spawn(Vec2 origin) {
  Allocate();
  if (alive_ >= static_cast<int>(pool_.size())) return;
  Particle& p = pool_[static_cast<std::size_t>(alive_++)];
  float angle = settings.direction + (Random01() - 0.5f) * settings.spread;
  // In local space Submit applies the emitter's matrix to the positions, so adding the rotation
  // here would turn the particles twice.
  if (settings.worldSpace) angle += transform().rotation();
  const float speed = Lerp(settings.speedMin, settings.speedMax, Random01());
  p.position = origin;
  p.velocity = {std::cos(angle * kDegToRad) * speed, std::sin(angle * kDegToRad) * speed};
  p.age = 0;
  // The floor keeps the division by lifetime in particle() away from zero.
  p.lifetime = std::max(1e-3f, Lerp(settings.lifetimeMin, settings.lifetimeMax, Random01()));
}

void ParticleSystem::Emit(int count) {
  const Vec2 origin = settings.worldSpace ? transform().position().xy() : Vec2{};
  for (int i = 0; i < count; ++i) Spawn(origin);
}

void ParticleSystem::Play() {
  playing_ = true;
  emit_carry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { alive_ = 0; }

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (int i = 0; i < alive_;) {
    Particle& p = pool_[static_cast<std::size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // i stays put, because the particle moved into this slot has not been stepped yet. When the
      // dead one is itself the last, the shrunken alive_ ends the loop.
      p = pool_[static_cast<std::size_t>(--alive_)];
      continue;
    }
    p.velocity += settings.gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_ || settings.emissionRate <= 0) return;
  const Vec2 origin = settings.worldSpace ? transform().position().xy() : Vec2{};
  const Vec2 from = has_last_origin_ ? last_origin_ : origin;
  emit_carry_ += settings.emissionRate * dt;
  // The fraction waits for later steps: at 20 per second and dt 0.08, 1.6 are due, so one spawns
  // and 0.6 stays; the next step has 2.2 and spawns two.
  const int n = static_cast<int>(emit_carry_);
  emit_carry_ -= static_cast<float>(n);
  // Spread a frame's new particles along the emitter's path, so a fast trail does not clump.
  for (int k = 0; k < n; ++k) {
    // Starting from k + 1 puts the last particle on the current origin and none on the previous
    // one: four particles land at 0.25, 0.5, 0.75 and 1 of the way.
    const float t = static_cast<float>(k + 1) / static_cast<float>(n);
    Spawn(from + (origin - from) * t);
  }
  last_origin_ = origin;
  has_last_origin_ = true;
}

void ParticleSystem::Update() { Simulate(settings.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

ParticleSystem::ParticleView ParticleSystem::particle(int i) const {
  const Particle& p = pool_[static_cast<std::size_t>(i)];
  const float t = Clamp01(p.age / p.lifetime);
  return {p.position, Lerp(settings.startSize, settings.endSize, t), Color::Lerp(settings.startColor, settings.endColor, t)};
}

void ParticleSystem::Submit() const {
  if (alive_ == 0) return;
  const Sprite* sprite = settings.sprite ? settings.sprite : Dot();
  if (!sprite) return;
  const float longer = std::max({sprite->size.x, sprite->size.y, 1e-6f});
  const Affine2 parent = settings.worldSpace ? Affine2{} : transform().WorldMatrix();
  DrawItem item;
  item.sprite = sprite;
  item.sortingLayer = settings.sortingLayer;
  item.sortingOrder = settings.sortingOrder;
  for (int i = 0; i < alive_; ++i) {
    const ParticleView v = particle(i);
    if (v.size <= 0 || v.color.a <= 0) continue;
    // Scales by the longer side: a 2 x 1 sprite at size 0.5 gets 0.25 and is drawn 0.5 x 0.25.
    const float s = v.size / longer;
    item.world = parent * Affine2{s, 0, 0, s, v.position.x, v.position.y};
    item.color = v.color;
    DrawList::Add(item);
  }
}

void ParticleSystem::SubmitAll() {
  // Emitters go in the order they were enabled, which decides who is drawn on top when layer and
  // order are equal.
  for (const ParticleSystem* p : Registry()) p->Submit();
}

}  // namespace engine
