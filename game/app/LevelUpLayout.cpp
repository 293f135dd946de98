/*
 * Reads the level-up dialog's layout from a content file into one plain struct, checking values as
 * they are read. Small readers turn a field into a point, a size, a colour or a picture name;
 * larger ones combine them into placed pictures, rewards, buttons and the spin clip.
 * LoadLevelUpLayout walks the file's objects from the root and hands each to the reader that fits.
 * A bad value goes to the row's Fail with its field name, and the code after such a call counts on
 * Fail not returning.
 */
#include "game/app/LevelUpLayout.h"

#include <cmath>

#include "game/content/ContentFile.h"

namespace {

using engine::Vec2;
using Layout = LevelUpLayout;
using Check = std::function<bool(const std::string&)>;

// Both numbers share one range. The message prints the bounds cut to whole numbers, so pass whole
// bounds.
Vec2 Point(const ContentRow& r, std::string_view field, double min = -4000, double max = 4000) {
  if (r.Count(field) != 2) r.Fail(field, "needs two numbers");
  float v[2];
  for (std::size_t i = 0; i < 2; ++i) {
    const nlohmann::json& e = r.Element(field, i).json();
    // The type test must come first: get<double> on a string or a bool throws the JSON library's
    // own error, which would not name the field.
    if (!e.is_number() || !std::isfinite(e.get<double>()) || e.get<double>() < min || e.get<double>() > max)
      r.Fail(field, "needs two numbers in " + std::to_string(static_cast<int>(min)) + ".." + std::to_string(static_cast<int>(max)));
    v[i] = static_cast<float>(e.get<double>());
  }
  return {v[0], v[1]};
}

float Size(const ContentRow& r, std::string_view field) { return static_cast<float>(r.Number(field, 0, 4000)); }

// Channels are written 0..255 and kept as 0..1, so 51 becomes 0.2. Alpha has to be given too,
// since three numbers are refused.
engine::Color Colour(const ContentRow& r, std::string_view field) {
  if (r.Count(field) != 4) r.Fail(field, "needs four numbers 0..255 (red, green, blue, alpha)");
  float c[4];
  for (std::size_t i = 0; i < 4; ++i) {
    const nlohmann::json& v = r.Element(field, i).json();
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 255) r.Fail(field, "needs four numbers 0..255");
    c[i] = static_cast<float>(v.get<double>() / 255.0);
  }
  return {c[0], c[1], c[2], c[3]};
}

// With an empty `exists` the name is taken unchecked, so a layout can be read without a picture
// list.
std::string PictureName(const ContentRow& r, std::string_view field, const Check& exists) {
  std::string name = r.String(field);
  if (exists && !exists(name)) r.Fail(field, "no picture named '" + name + "'");
  return name;
}

// The size starts at 1, so a box cannot be empty or turned inside out, while a centre may be
// negative.
Layout::Box BoxOf(const ContentRow& r) { return {Point(r, "centre"), Point(r, "size", 1, 4000)}; }

Layout::Picture Placed(const ContentRow& r, const Check& exists, bool sliced = false) {
  Layout::Picture p;
  p.picture = PictureName(r, "picture", exists);
  p.box = BoxOf(r);
  // Without `sliced` the field is not read and the struct keeps its default.
  if (sliced) p.slice = Size(r, "slice");
  return p;
}

Layout::Reward Reward(const ContentRow& r, const Check& exists) {
  Layout::Reward w;
  w.plate = Placed(r, exists, true);
  w.icon = PictureName(r, "icon", exists);
  w.icon_size = Size(r, "icon_size");
  return w;
}

Layout::Button Button(const ContentRow& r, const Check& exists) {
  Layout::Button b;
  b.plate = Placed(r, exists, true);
  b.icon = r.String("icon", true);
  // A button may go without an icon, so an empty name skips the lookup that a reward's icon gets.
  if (!b.icon.empty() && exists && !exists(b.icon)) r.Fail("icon", "no picture named '" + b.icon + "'");
  b.icon_size = Size(r, "icon_size");
  b.font_size = Size(r, "font_size");
  return b;
}

SpinClipData Spin(const ContentRow& root) {
  SpinClipData clip;
  const std::size_t n = root.Count("spin");
  if (n < 2) root.Fail("spin", "needs at least two keys");
  for (std::size_t i = 0; i < n; ++i) {
    const ContentRow k = root.Element("spin", i);
    SpinClipData::Key key;
    key.time = static_cast<float>(k.Number("time", 0, 10));
    key.angle = static_cast<float>(k.Number("angle", -3600, 3600));
    key.flip = static_cast<float>(k.Number("flip", -1, 1));
    if (i == 0 && key.time != 0) k.Fail("time", "the first key starts the clip: 0");
    // Compared after narrowing to float, so two times that round to the same float are refused as
    // well. Keys at 0, 0.2 and 0.2 fail on the third.
    if (i > 0 && key.time <= clip.keys.back().time) k.Fail("time", "keys must follow each other in time");
    clip.keys.push_back(key);
  }
  return clip;
}

}  // namespace

LevelUpLayout LoadLevelUpLayout(const std::filesystem::path& file, const Check& exists) {
  const ContentFile f(file, "content/" + file.filename().string());
  const ContentRow root = f.root();
  Layout l;
  l.sort_order = root.Int("sort_order", -100000, 100000);
  l.backdrop = Colour(root, "backdrop");
  l.text_colour = Colour(root, "text_colour");
  l.board = Placed(root.Object("board"), exists, true);

  const ContentRow title = root.Object("title");
  l.title = Placed(title, exists);
  l.title_font_size = Size(title, "font_size");

  const ContentRow rays = root.Object("rays");
  l.rays.picture = Placed(rays, exists);
  l.rays.seconds_per_turn = static_cast<float>(rays.Number("seconds_per_turn", 0, 600));
  l.rays.pulse_scale = static_cast<float>(rays.Number("pulse_scale", 0, 1));
  l.rays.pulse_seconds = static_cast<float>(rays.Number("pulse_seconds", 0, 600));

  const ContentRow number = root.Object("number");
  l.number.star = Placed(number, exists);
  l.number.text_offset = Point(number, "text_offset");
  l.number.font_size = Size(number, "font_size");

  const ContentRow label = root.Object("reward_label");
  l.reward_label = BoxOf(label);
  l.reward_label_font_size = Size(label, "font_size");

  const ContentRow rewards = root.Object("rewards");
  l.reward_font_size = Size(rewards, "font_size");
  l.diamonds = Reward(rewards.Object("diamonds"), exists);
  l.coins = Reward(rewards.Object("coins"), exists);

  l.double_reward = Button(root.Object("double_reward"), exists);
  l.close_reward = Button(root.Object("close_reward"), exists);
  l.spin = Spin(root);
  return l;
}
