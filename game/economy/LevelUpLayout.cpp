/*
 * Turns the level-up dialog's JSON file into a LevelUpLayout, checking values as it reads them.
 * LoadLevelUpLayout opens the file and hands each named section to a small helper, which fills one
 * box, picture, reward plate, button or spin clip. The helpers report a bad value through the row
 * it came from, so the error can name the field. The struct is returned only once the whole file
 * has been read.
 */
#include "game/economy/LevelUpLayout.h"

#include <cmath>

#include "game/content/ContentFile.h"
#include "game/content/LayoutFields.h"

namespace {

using engine::Vec2;
using Layout = LevelUpLayout;
using Check = LayoutFields::PictureCheck;
using LayoutFields::Colour;
using LayoutFields::Picture;
using LayoutFields::Point;
using LayoutFields::Size;

Layout::Box BoxOf(const ContentRow& r) { return {Point(r, "centre"), LayoutFields::Extent(r, "size")}; }

// The slice border is read only when asked for: the board, the reward plates and the buttons are
// stretched to their boxes, so their rows need a "slice" field, while the title, the rays and the
// star keep the struct's default.
Layout::Picture Placed(const ContentRow& r, const Check& exists, bool sliced = false) {
  Layout::Picture p;
  p.picture = Picture(r, "picture", exists);
  p.box = BoxOf(r);
  if (sliced) p.slice = Size(r, "slice");
  return p;
}

Layout::Reward Reward(const ContentRow& r, const Check& exists) {
  Layout::Reward w;
  w.plate = Placed(r, exists, true);
  w.icon = Picture(r, "icon", exists);
  w.icon_size = Size(r, "icon_size");
  return w;
}

Layout::Button Button(const ContentRow& r, const Check& exists) {
  Layout::Button b;
  b.plate = Placed(r, exists, true);
  b.icon = r.String("icon", true);
  // An empty icon name is accepted and gives a button with a label only. With a null check any
  // name passes.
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
