/*
 * Turns recipes into finished clips and lists their files by id. RenderClip takes one recipe
 * through synthesis, trimming, loudness normalisation and 16-bit encoding, then measures what the
 * encoded bytes decode to. RenderAll spreads that work over threads that share an atomic index and
 * write to separate slots of the result.
 */
#include "tools/sfxgen/Catalogue.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "tools/sfxgen/Filters.h"

namespace sfx {

namespace {

// Effects: no DC, no tail below hearing in a game's mix (-50 dB under the peak), and a fade
// over the last 15 % (10..150 ms) so that a cut ring ends like a damped one.
void FinishEffect(Mono& x) {
  OnePole dc;
  dc.SetLowpass(20.0);
  for (float& s : x) s = dc.Highpass(s);
  float peak = 0.0f;
  for (float s : x) peak = std::max(peak, std::abs(s));
  const float floor = peak * 0.00316f;
  // With a peak of 0.5 the floor is 0.00158. In a silent buffer the floor is 0, no sample lies
  // below it, and the length stays as it was.
  size_t end = x.size();
  while (end > 0 && std::abs(x[end - 1]) < floor) --end;
  x.resize(std::min(x.size(), end + static_cast<size_t>(Samples(0.005))));
  double seconds = Seconds(static_cast<int>(x.size()));
  // A 0.4 s clip fades over 60 ms; a 2 s clip would get 300 ms and is held to 150 ms.
  FadeEdges(x, 0.0005, std::clamp(0.15 * seconds, 0.01, 0.15));
}

}  // namespace

std::vector<Recipe> Catalogue() {
  std::vector<Recipe> all = EffectRecipes();
  std::vector<Recipe> music = MusicRecipes();
  all.insert(all.end(), music.begin(), music.end());
  return all;
}

RenderedClip RenderClip(const Recipe& recipe) {
  RenderedClip out;
  Channels channels = recipe.render();
  // Comes before normalising, so that the gain is computed on the trimmed signal. Music skips it,
  // since a trimmed or faded end would break a loop's join.
  if (!recipe.music)
    for (Mono& ch : channels) FinishEffect(ch);
  NormaliseTarget target{recipe.music ? kMusicLufs : kEffectLufs, recipe.music, kTruePeakCeiling};
  out.gain_db = Normalise(channels, target, recipe.music);
  out.wav = EncodeWav(channels, kSampleRate, &out.clipped);
  out.channels = DecodeWav(out.wav)->channels;
  out.levels = Measure(out.channels, recipe.music);
  return out;
}

std::vector<RenderedClip> RenderAll(const std::vector<Recipe>& recipes, unsigned threads) {
  std::vector<RenderedClip> out(recipes.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic increment hands each index to one worker, so no two threads write the same slot.
    for (size_t i = next++; i < recipes.size(); i = next++) out[i] = RenderClip(recipes[i]);
  };
  threads = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(recipes.size())));
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread also works.
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return out;
}

std::string ManifestJson(const std::vector<Recipe>& recipes) {
  std::vector<std::string> ids;
  for (const Recipe& r : recipes)
    if (std::find(ids.begin(), ids.end(), r.id) == ids.end()) ids.push_back(r.id);
  std::string json = "{\n";
  for (size_t i = 0; i < ids.size(); ++i) {
    json += "  \"" + ids[i] + "\": [";
    bool first = true;
    for (const Recipe& r : recipes) {
      if (r.id != ids[i]) continue;
      json += (first ? "\"" : ", \"") + r.file + "\"";
      first = false;
    }
    json += i + 1 < ids.size() ? "],\n" : "]\n";
  }
  json += "}\n";
  return json;
}

}  // namespace sfx
