#pragma once
// The clip list of the game: which clip files exist, which SoundId/MusicId each serves, and how
// a clip is rendered, finished, normalised and encoded.
#include <functional>
#include <string>
#include <vector>

#include "tools/sfxgen/Loudness.h"
#include "tools/sfxgen/Wav.h"

namespace sfx {

struct Recipe {
  std::string id;    // the SoundId or MusicId name the game looks the clip up by
  std::string file;  // file name under sound/
  bool music = false;
  std::function<Channels()> render;
};

// Loudness targets: effects by their loudest 400 ms, music integrated; both under the ceiling.
inline constexpr double kEffectLufs = -16.0;
inline constexpr double kMusicLufs = -20.0;
inline constexpr double kTruePeakCeiling = -1.5;  // dBTP aimed at; -1.0 is the hard limit
inline constexpr double kTruePeakLimit = -1.0;

std::vector<Recipe> EffectRecipes();  // SfxRecipes.cpp
std::vector<Recipe> MusicRecipes();   // Music.cpp
std::vector<Recipe> Catalogue();      // effects, then music

struct RenderedClip {
  Channels channels;  // as written: decoded back from the 16-bit data
  Levels levels;      // of the written data
  double gain_db = 0; // normalisation gain
  int clipped = 0;    // samples that did not fit in 16 bits
  Bytes wav;
};
RenderedClip RenderClip(const Recipe& recipe);
// Renders every recipe, on up to `threads` threads; the result is the same for any count.
std::vector<RenderedClip> RenderAll(const std::vector<Recipe>& recipes, unsigned threads);

// {"SoundId or MusicId name": ["file.wav", ...], ...} in catalogue order.
std::string ManifestJson(const std::vector<Recipe>& recipes);

}  // namespace sfx
