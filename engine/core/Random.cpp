/*
 * Produces the random numbers for two static streams, each with its own four-word state and draw
 * count. Seeding spreads one 64-bit seed over that state, and all the public draws go through
 * Next. Until the streams are set apart, stream 1 forwards to stream 0 and advances its state.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
// Advances x through the reference, so successive calls in Seed fill the state with different
// words.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
bool looks_apart = false;
}  // namespace

void SetLooksDrawApart(bool apart) { looks_apart = apart; }

template <int Stream>
void RandomStream<Stream>::Seed(std::uint64_t seed) {
  for (auto& s : state_) s = SplitMix(seed);
}

void SeedRandom(std::uint64_t seed) {
  Random::Seed(seed);
  // The altered seed keeps the two streams from running through the same sequence.
  LookRandom::Seed(seed ^ 0xA5A5A5A55A5A5A5Aull);
}

// xoshiro256**: fast, well distributed, and the same on every platform (unlike std distributions).
template <int Stream>
std::uint64_t RandomStream<Stream>::Next() {
  // Returns before the counter, so a forwarded draw counts for stream 0 only.
  if (Stream != 0 && !looks_apart) return RandomStream<0>::Next();
  ++draws_;
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

template <int Stream>
int RandomStream<Stream>::Range(int n) {
  if (n <= 0) return 0;
  // Lemire's multiply-shift with rejection: unbiased on [0, n).
  const auto bound = static_cast<std::uint64_t>(n);
  const std::uint64_t threshold = (0 - bound) % bound;
  for (;;) {
    const std::uint64_t r = Next() >> 32;
    // The upper half of the product scales r to [0, n): r = 2^31 with n = 6 gives 3. A rejected
    // value costs another draw.
    const std::uint64_t m = r * bound;
    if ((m & 0xFFFFFFFFull) >= threshold) return static_cast<int>(m >> 32);
  }
}

template <int Stream>
int RandomStream<Stream>::Range(int min, int max) { return max <= min ? min : min + Range(max - min); }

template <int Stream>
float RandomStream<Stream>::Value() {
  // 24 random bits over 2^24 - 1 steps reaches both 0 and 1.
  return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

template <int Stream>
float RandomStream<Stream>::Range(float min, float max) { return min + (max - min) * Value(); }

// Keeps 53 bits, the precision of a double, so the largest result is 1 - 2^-53 and never rounds up
// to 1.
template <int Stream>
double RandomStream<Stream>::Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

// The member templates are defined only here, so both streams must be instantiated here for other
// files to link.
template class RandomStream<0>;
template class RandomStream<1>;

}  // namespace engine
