// One recipe per sound effect. Timbres stay soft and rounded (sines, gentle FM, filtered
// waves); the frequent sounds (taps, coins, the lap burst) are the shortest and plainest so they
// never tire the ear. Pitches lean on F major, the key of the music.
#include <algorithm>
#include <cmath>

#include "tools/sfxgen/Catalogue.h"
#include "tools/sfxgen/Effects.h"
#include "tools/sfxgen/Filters.h"
#include "tools/sfxgen/Voices.h"

namespace sfx {

namespace {

// A recipe's buffer has its designed length; voices that ring longer are cut there (and the
// finishing fade makes the cut soft), so no effect drags on.
Mono Empty(double seconds) { return Mono(Samples(seconds), 0.0f); }
void Add(Mono& out, const Mono& voice, double at, double gain) {
  size_t start = static_cast<size_t>(Samples(at));
  for (size_t i = 0; i < voice.size() && start + i < out.size(); ++i)
    out[start + i] += static_cast<float>(gain) * voice[i];
}
double Hz(double midi) { return MidiHz(midi); }

// Adds a small room: the clip grows by `tail` seconds for the reverb to ring out.
Mono Room(Mono dry, double wet, double tail, double size = 0.6, double room = 0.55) {
  // The voices were cut at the designed length: close them softly before the room rings on.
  FadeEdges(dry, 0.0, std::clamp(0.15 * Seconds(static_cast<int>(dry.size())), 0.01, 0.15));
  dry.resize(dry.size() + Samples(tail), 0.0f);
  Stereo rv = ApplyReverb(dry, ReverbSettings{room, 0.5, size, 0.012}, false);
  for (size_t i = 0; i < dry.size(); ++i) dry[i] += static_cast<float>(wet * 0.5 * (rv.left[i] + rv.right[i]));
  return dry;
}

Mono Softened(Mono x, double hz) {
  Biquad lp;
  lp.SetLowpass(hz, 0.6);
  for (float& s : x) s = lp.Process(s);
  return x;
}

Mono NoiseBurst(std::uint64_t seed, double decay, double lowpass_hz) {
  Rng rng(seed);
  Mono out(Samples(decay * 8.0));
  Biquad lp;
  lp.SetLowpass(lowpass_hz, 0.7);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<float>(lp.Process(rng.Noise()) * AttackDecay(Seconds(static_cast<int>(i)), 0.001, decay));
  return out;
}

const double kHighSparkle[] = {91, 93, 96, 98, 100};  // G6 A6 C7 D7 E7
const double kMidSparkle[] = {84, 86, 88, 91, 93};    // C6 D6 E6 G6 A6

// --- board ---------------------------------------------------------------------------------

// A runner crossing the end line: a small shower of coins. Plays on every lap, so it is brief.
Mono ExploseGold() {
  Mono out = Empty(0.45);
  Add(out, Blip(320, 170, 0.05, 0.035), 0.0, 0.35);
  Add(out, Bell(Hz(88), 0.1, 2.0, 0.8), 0.0, 0.5);
  Add(out, Bell(Hz(95), 0.12, 2.0, 0.7), 0.045, 0.42);
  Add(out, Sparkle(101, 5, 0.16, kHighSparkle, 4, 0.07), 0.02, 0.35);
  return Softened(out, 7000);
}

// Two cats become one: a bubbly pop that blooms into a bright little chord.
Mono MergeCompleted() {
  Mono out = Empty(0.7);
  Add(out, Blip(260, 880, 0.055, 0.05), 0.0, 0.75);
  Add(out, Mallet(Hz(72)), 0.035, 0.5);
  Add(out, Mallet(Hz(79)), 0.075, 0.42);
  Add(out, Bell(Hz(84), 0.28, 2.0, 0.7), 0.11, 0.42);
  Add(out, Sparkle(102, 5, 0.22, kHighSparkle, 5, 0.08), 0.12, 0.22);
  return Room(out, 0.25, 0.25);
}

// Tapping the box button: a hollow wooden knock.
Mono TapOnCraft() {
  Mono out = Empty(0.2);
  Add(out, WoodBlock(520, 0.045), 0.0, 0.8);
  Add(out, WoodBlock(790, 0.025), 0.012, 0.3);
  Add(out, Blip(700, 480, 0.03, 0.03), 0.0, 0.2);
  return out;
}

// A gift box opens: the lid whooshes off with a pop and the contents sparkle.
Mono BoxOpen() {
  Mono out = Empty(0.9);
  Add(out, Whoosh(103, 0.24, 500, 2600, 1.2), 0.0, 0.45);
  Add(out, Blip(340, 1050, 0.045, 0.05), 0.17, 0.7);
  Add(out, Bell(Hz(84), 0.3, 2.0, 0.8), 0.2, 0.32);
  Add(out, Bell(Hz(88), 0.3, 2.0, 0.8), 0.235, 0.3);
  Add(out, Bell(Hz(91), 0.34, 2.0, 0.8), 0.27, 0.3);
  Add(out, Sparkle(104, 8, 0.35, kHighSparkle, 5, 0.09), 0.22, 0.22);
  return Room(Softened(out, 8000), 0.22, 0.25);
}

// A box lands on its cell (with the overshoot of its drop): a soft thud and a small bounce.
Mono BoxAppear() {
  Mono out = Empty(0.35);
  Add(out, Blip(190, 70, 0.08, 0.07), 0.0, 1.0);
  Add(out, WoodBlock(310, 0.035), 0.0, 0.35);
  Add(out, Blip(170, 85, 0.05, 0.04), 0.12, 0.35);
  Add(out, WoodBlock(340, 0.025), 0.12, 0.12);
  return out;
}

// The dragged cat goes back to its cell: a soft falling "whoop" and a light landing.
Mono Backward() {
  Mono out = Empty(0.32);
  Add(out, Blip(720, 400, 0.12, 0.08), 0.0, 0.6);
  Add(out, WoodBlock(420, 0.03), 0.13, 0.35);
  return out;
}

// A cat is put on the track: a quick whoosh and a bright "go" of two rising notes.
Mono PutItemsEarning() {
  Mono out = Empty(0.6);
  Add(out, Whoosh(105, 0.2, 450, 2200, 1.3), 0.0, 0.35);
  Add(out, Mallet(Hz(79)), 0.07, 0.5);
  Add(out, Bell(Hz(84), 0.22, 2.0, 0.8), 0.14, 0.45);
  Add(out, Mallet(Hz(88)), 0.21, 0.25);
  return Room(out, 0.18, 0.2);
}

// A runner comes back to its cell: the same gesture falling, ending on a landing.
Mono PutItemsBack() {
  Mono out = Empty(0.5);
  Add(out, Whoosh(106, 0.2, 2200, 450, 1.3), 0.0, 0.35);
  Add(out, Mallet(Hz(88)), 0.05, 0.45);
  Add(out, Mallet(Hz(84)), 0.12, 0.45);
  Add(out, Blip(260, 120, 0.04, 0.04), 0.22, 0.45);
  Add(out, WoodBlock(380, 0.03), 0.22, 0.25);
  return out;
}

// Tapping a cat: a squishy little "pmk" with the faint tick of the coin it pays.
Mono TapOnItem() {
  Mono out = Empty(0.25);
  Add(out, Blip(500, 760, 0.025, 0.05), 0.0, 0.7);
  Add(out, Bell(Hz(96), 0.05, 2.0, 0.5), 0.04, 0.18);
  return out;
}

// --- cats ----------------------------------------------------------------------------------

Mono Meow() {
  CatVoice v;
  v.length = 0.6;
  v.pitch[0] = 520; v.pitch[1] = 760; v.pitch[2] = 450;
  v.peak_at = 0.35;
  v.vowels[0] = 0; v.vowels[1] = 1; v.vowels[2] = 2;
  v.seed = 21;
  return Room(Cat(v), 0.12, 0.15, 0.4, 0.4);
}

Mono Mew() {
  CatVoice v;
  v.length = 0.32;
  v.pitch[0] = 780; v.pitch[1] = 980; v.pitch[2] = 820;
  v.peak_at = 0.4;
  v.vowels[0] = 0; v.vowels[1] = 1; v.vowels[2] = 0;
  v.breath = 0.05;
  v.seed = 22;
  return Room(Cat(v), 0.12, 0.15, 0.4, 0.4);
}

// A purr that rolls into a rising chirp ("mrrrp").
Mono Trill() {
  CatVoice v;
  v.length = 0.55;
  v.pitch[0] = 330; v.pitch[1] = 380; v.pitch[2] = 640;
  v.peak_at = 0.6;
  v.vowels[0] = 2; v.vowels[1] = 2; v.vowels[2] = 1;
  v.breath = 0.25;
  v.purr_rate = 24.0;
  v.purr_until = 0.65;
  v.seed = 23;
  return Room(Cat(v), 0.12, 0.15, 0.4, 0.4);
}

// --- interface -----------------------------------------------------------------------------

// Button taps: three close cousins so repeated taps do not sound mechanical.
Mono TapA() {
  Mono out = Empty(0.12);
  Add(out, Blip(1150, 720, 0.03, 0.035), 0.0, 0.8);
  Add(out, WoodBlock(1700, 0.008), 0.0, 0.12);
  return out;
}
Mono TapB() {
  Mono out = Empty(0.12);
  Add(out, Blip(920, 620, 0.025, 0.04), 0.0, 0.8);
  Add(out, WoodBlock(1500, 0.008), 0.0, 0.12);
  return out;
}
Mono TapC() {
  Mono out = Empty(0.12);
  Add(out, Blip(980, 1300, 0.02, 0.03), 0.0, 0.75);
  Add(out, WoodBlock(1600, 0.008), 0.0, 0.12);
  return out;
}

Mono PopUpAppear() {
  Mono out = Empty(0.32);
  Add(out, Blip(420, 840, 0.07, 0.07), 0.0, 0.8);
  Add(out, Mallet(Hz(81)), 0.05, 0.25);
  return out;
}

// A speech bubble: two quick soft notes, like a message arriving.
Mono ChatBoxAppear() {
  Mono out = Empty(0.35);
  Add(out, Blip(600, 900, 0.04, 0.04), 0.0, 0.3);
  Add(out, Mallet(Hz(84), 0.1), 0.0, 0.6);
  Add(out, Mallet(Hz(89), 0.14), 0.07, 0.6);
  return out;
}

Mono DialogAppear() {
  Mono out = Empty(0.45);
  Add(out, Whoosh(107, 0.18, 400, 1600, 1.0), 0.0, 0.3);
  Add(out, Blip(500, 750, 0.05, 0.06), 0.08, 0.5);
  Add(out, Mallet(Hz(81)), 0.12, 0.35);
  return out;
}

// --- currencies ----------------------------------------------------------------------------

// A coin icon reaches the counter: the classic two-note coin, soft. Plays once per icon.
Mono Coins() {
  Mono out = Empty(0.32);
  Add(out, Bell(Hz(83), 0.045, 2.0, 0.7), 0.0, 0.55);
  Add(out, Bell(Hz(88), 0.16, 2.0, 0.9), 0.055, 0.6);
  return Softened(out, 7500);
}

// A diamond reaches the counter: a clear crystal ping with a glint.
Mono Diamonds() {
  Mono out = Empty(0.6);
  Add(out, Bell(Hz(93), 0.22, 2.76, 0.9), 0.0, 0.55);
  Add(out, Bell(Hz(100), 0.14, 2.0, 0.5), 0.04, 0.3);
  Add(out, Sparkle(108, 4, 0.2, kHighSparkle + 2, 3, 0.08), 0.06, 0.22);
  return Room(Softened(out, 8000), 0.2, 0.2);
}

// An experience star lands: a quick rising twinkle.
Mono Stars() {
  Mono out = Empty(0.5);
  const double notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) Add(out, Bell(Hz(notes[i]), 0.12, 2.0, 0.6), 0.035 * i, 0.4);
  Add(out, Sparkle(109, 4, 0.2, kHighSparkle, 5, 0.07), 0.12, 0.2);
  return Room(Softened(out, 8000), 0.2, 0.2);
}

Mono BalloonClick() {
  Mono out = Empty(0.55);
  Add(out, Blip(1000, 180, 0.035, 0.04), 0.0, 0.85);
  Add(out, NoiseBurst(110, 0.02, 2800), 0.0, 0.35);
  Add(out, Sparkle(111, 6, 0.3, kMidSparkle, 5, 0.09), 0.05, 0.3);
  return Room(out, 0.15, 0.2);
}

// Many coins pour in after a long absence.
Mono OfflineGetCoins() {
  Mono out = Empty(1.4);
  Rng rng(112);
  const double notes[] = {84, 88, 89, 91, 93, 96};
  double t = 0.0;
  for (int k = 0; k < 14; ++k) {
    double midi = notes[static_cast<int>(rng.Uniform() * 6) % 6];
    Add(out, Bell(Hz(midi), 0.08, 2.0, 0.7), t, 0.3 + 0.2 * rng.Uniform());
    t += 0.085 - 0.003 * k;
  }
  for (double n : {89.0, 93.0, 96.0}) Add(out, Bell(Hz(n), 0.35, 2.0, 0.6), t, 0.25);
  return Room(Softened(out, 7500), 0.2, 0.3);
}

// --- rewards and progress ------------------------------------------------------------------

Mono LuckyRewardAppear() {
  Mono out = Empty(1.3);
  const double run[] = {77, 81, 84, 89};
  for (int i = 0; i < 4; ++i) {
    Add(out, Mallet(Hz(run[i])), 0.06 * i, 0.45);
    Add(out, Bell(Hz(run[i]), 0.15, 2.0, 0.5), 0.06 * i, 0.2);
  }
  for (double n : {89.0, 93.0, 96.0}) Add(out, Bell(Hz(n), 0.5, 2.0, 0.6), 0.18, 0.25);
  Add(out, Sparkle(113, 8, 0.5, kHighSparkle, 5, 0.1), 0.2, 0.2);
  return Room(Softened(out, 8000), 0.25, 0.4, 0.8, 0.6);
}

// The spin starts: a clack, a whirr, and the pegs ticking past ever more slowly.
Mono ClickSpin() {
  Mono out = Empty(2.3);
  Add(out, WoodBlock(600, 0.04), 0.0, 0.6);
  Add(out, Whoosh(114, 0.7, 300, 900, 0.9), 0.0, 0.18);
  double t = 0.06, gap = 0.045;
  int k = 0;
  while (t < 2.1) {
    double fade = 1.0 - 0.5 * t / 2.1;
    Add(out, WoodBlock(k % 2 ? 1250 : 1180, 0.012), t, 0.45 * fade);
    t += gap;
    gap *= 1.075;
    ++k;
  }
  return Softened(out, 6000);
}

Mono NoticeMissionCompleted() {
  Mono out = Empty(0.9);
  Add(out, Bell(Hz(81), 0.3, 2.0, 0.8), 0.0, 0.45);
  Add(out, Mallet(Hz(81)), 0.0, 0.3);
  Add(out, Bell(Hz(86), 0.4, 2.0, 0.8), 0.13, 0.45);
  Add(out, Mallet(Hz(86)), 0.13, 0.3);
  return Room(Softened(out, 8000), 0.22, 0.3);
}

Mono ClaimReward() {
  Mono out = Empty(1.0);
  Add(out, Sparkle(115, 7, 0.25, kHighSparkle, 5, 0.08), 0.0, 0.3);
  Add(out, Blip(400, 900, 0.06, 0.05), 0.0, 0.4);
  for (double n : {77.0, 81.0, 84.0}) {
    Add(out, Mallet(Hz(n)), 0.06, 0.35);
    Add(out, Bell(Hz(n + 12), 0.4, 2.0, 0.6), 0.06, 0.18);
  }
  return Room(Softened(out, 8000), 0.22, 0.35);
}

// An upgrade bought: a fast rising arpeggio, a power-up.
Mono UpgradeLevelUp() {
  Mono out = Empty(0.9);
  const double run[] = {72, 76, 79, 84, 88, 91};
  for (int i = 0; i < 6; ++i) {
    Add(out, Pluck(Hz(run[i]), 0.05, 0.6), 0.045 * i, 0.3);
    Add(out, Mallet(Hz(run[i])), 0.045 * i, 0.35);
  }
  Add(out, Bell(Hz(96), 0.3, 2.0, 0.6), 0.27, 0.3);
  Add(out, Whoosh(116, 0.3, 400, 2500, 1.5), 0.0, 0.2);
  return Room(Softened(out, 8000), 0.2, 0.3);
}

// The player's level rises: a short brass fanfare in F with a ringing chord.
Mono PlayerLevelUp() {
  Mono out = Empty(2.0);
  const double pickup[] = {72, 77, 81};
  for (int i = 0; i < 3; ++i) {
    Add(out, Brass(Hz(pickup[i]), 0.09), 0.12 * i, 0.35);
    Add(out, Mallet(Hz(pickup[i] + 12)), 0.12 * i, 0.2);
  }
  const double chord[] = {65, 69, 72, 77};
  for (double n : chord) Add(out, Brass(Hz(n), 1.0), 0.36, 0.22);
  Add(out, Brass(Hz(84), 1.0), 0.36, 0.32);
  Add(out, Kick(0.8), 0.36, 0.5);
  for (double n : {89.0, 93.0, 96.0}) Add(out, Bell(Hz(n), 0.6, 2.0, 0.6), 0.36, 0.18);
  Add(out, Sparkle(117, 10, 0.9, kHighSparkle, 5, 0.12), 0.4, 0.18);
  return Room(Softened(out, 8000), 0.3, 0.45, 1.0, 0.7);
}

// A new cat is unlocked: a harp sweeps up into a bell chord over a soft pad.
Mono NewItems() {
  Mono out = Empty(2.0);
  const double scale[] = {65, 67, 69, 70, 72, 74, 76, 77, 79, 81, 82, 84, 86, 88, 89};
  for (int i = 0; i < 15; ++i) Add(out, Harp(Hz(scale[i]), 0.5, 200 + i), 0.03 * i, 0.22);
  for (double n : {65.0, 69.0, 72.0}) Add(out, Pad(Hz(n), 1.0), 0.3, 0.25);
  for (double n : {89.0, 93.0, 96.0}) Add(out, Bell(Hz(n), 0.7, 2.0, 0.7), 0.45, 0.22);
  Add(out, Mallet(Hz(77)), 0.45, 0.35);
  Add(out, Sparkle(118, 12, 1.0, kHighSparkle, 5, 0.12), 0.45, 0.18);
  return Room(Softened(out, 8000), 0.3, 0.45, 1.0, 0.7);
}

// Welcome back: a warm four-note greeting over an electric piano chord.
Mono WelcomeBackDialog() {
  Mono out = Empty(1.6);
  const double tune[] = {72, 77, 81, 84};
  for (int i = 0; i < 4; ++i) {
    Add(out, Mallet(Hz(tune[i])), 0.12 * i, 0.45);
    Add(out, Bell(Hz(tune[i] + 12), 0.25, 2.0, 0.5), 0.12 * i, 0.12);
  }
  for (double n : {53.0, 57.0, 60.0, 65.0}) Add(out, ElectricPiano(Hz(n), 0.6, 0.8), 0.36, 0.22);
  return Room(Softened(out, 8000), 0.25, 0.4, 0.8, 0.6);
}

Recipe Effect(const char* id, const char* file, Mono (*make)()) {
  return Recipe{id, file, false, [make] { return Channels{make()}; }};
}

}  // namespace

std::vector<Recipe> EffectRecipes() {
  return {
      Effect("ExploseGold", "explose_gold.wav", ExploseGold),
      Effect("MergeCompleted", "merge_completed.wav", MergeCompleted),
      Effect("TapOnCraft", "tap_on_craft.wav", TapOnCraft),
      Effect("BoxOpen", "box_open.wav", BoxOpen),
      Effect("BoxAppear", "box_appear.wav", BoxAppear),
      Effect("TapOnButton", "tap_on_button_1.wav", TapA),
      Effect("TapOnButton", "tap_on_button_2.wav", TapB),
      Effect("TapOnButton", "tap_on_button_3.wav", TapC),
      Effect("Backward", "backward.wav", Backward),
      Effect("Diamonds", "diamonds.wav", Diamonds),
      Effect("Coins", "coins.wav", Coins),
      Effect("Stars", "stars.wav", Stars),
      Effect("LuckyRewardAppear", "lucky_reward_appear.wav", LuckyRewardAppear),
      Effect("PopUpAppear", "pop_up_appear.wav", PopUpAppear),
      Effect("ChatBoxAppear", "chat_box_appear.wav", ChatBoxAppear),
      Effect("TapOnItem", "tap_on_item.wav", TapOnItem),
      Effect("PutItemsEarning", "put_items_earning.wav", PutItemsEarning),
      Effect("PutItemsBack", "put_items_back.wav", PutItemsBack),
      Effect("ItemTouchTalk", "item_touch_talk_meow.wav", Meow),
      Effect("ItemTouchTalk", "item_touch_talk_mew.wav", Mew),
      Effect("ItemTouchTalk", "item_touch_talk_trill.wav", Trill),
      Effect("DialogAppear", "dialog_appear.wav", DialogAppear),
      Effect("WelcomeBackDialog", "welcome_back_dialog.wav", WelcomeBackDialog),
      Effect("BalloonClick", "balloon_click.wav", BalloonClick),
      Effect("UpgradeLevelUp", "upgrade_level_up.wav", UpgradeLevelUp),
      Effect("PlayerLevelUp", "player_level_up.wav", PlayerLevelUp),
      Effect("ClickSpin", "click_spin.wav", ClickSpin),
      Effect("OfflineGetCoins", "offline_get_coins.wav", OfflineGetCoins),
      Effect("NoticeMissionCompleted", "notice_mission_completed.wav", NoticeMissionCompleted),
      Effect("ClaimReward", "claim_reward.wav", ClaimReward),
      Effect("NewItems", "new_items.wav", NewItems),
  };
}

}  // namespace sfx
