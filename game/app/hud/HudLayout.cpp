/*
 * Turns two JSON content files into one HudLayout: places, sizes and pictures of the interface
 * from layout.json, then colours, effect looks and pool sizes from hud.json. Small readers check
 * one kind of value each and report a bad one through the row's Fail, with the file-level
 * functions built on top of them. The readers count on Fail not returning, since the following
 * lines use the value as already checked. Loading does not install anything: SetHudLayout stores a
 * layout, and CurrentHudLayout hands out a pointer to it.
 */
#include "game/app/hud/HudLayout.h"

#include <optional>

#include "game/app/hud/HudButtons.h"
#include "game/content/ContentFile.h"

namespace {

using engine::Vec2;

// The lower limit applies to both components. Its default is far below zero so that offsets and
// positions may be negative.
Vec2 Pair(const ContentRow& row, std::string_view field, float min = -100000) {
  const nlohmann::json& v = row.Field(field);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) row.Fail(field, "expected [x, y]");
  const Vec2 p{v[0].get<float>(), v[1].get<float>()};
  if (p.x < min || p.y < min) row.Fail(field, "must not be below " + std::to_string(static_cast<int>(min)));
  return p;
}

// Pair already refuses negatives; the extra test refuses zero, so [0, 40] passes Pair and fails
// here.
Vec2 Size(const ContentRow& row, std::string_view field) {
  const Vec2 s = Pair(row, field, 0);
  if (s.x <= 0 || s.y <= 0) row.Fail(field, "a size must be positive");
  return s;
}

// Checks only the shape and the number types; a zero or negative width or height is let through.
engine::Rect RectOf(const ContentRow& row, std::string_view field) {
  const nlohmann::json& v = row.Field(field);
  if (!v.is_array() || v.size() != 4) row.Fail(field, "expected [x, y, width, height]");
  for (const auto& n : v)
    if (!n.is_number()) row.Fail(field, "expected [x, y, width, height]");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

// Channels must be written as integers, so 128.0 is refused. The type is tested before the value
// is converted, which keeps a string on the Fail path. 255 becomes 1.0, 128 about 0.502, and alpha
// is fixed at 1.
engine::Color Rgb(const ContentRow& row, std::string_view field) {
  const nlohmann::json& v = row.Field(field);
  if (!v.is_array() || v.size() != 3) row.Fail(field, "expected [r, g, b]");
  for (const auto& c : v)
    if (!c.is_number_integer() || c.get<int>() < 0 || c.get<int>() > 255) row.Fail(field, "channels are 0..255");
  return {v[0].get<int>() / 255.0f, v[1].get<int>() / 255.0f, v[2].get<int>() / 255.0f, 1};
}

// "ui/coin.svg" -> "ui/coin": the sprite name of a picture file.
std::string Picture(const ContentRow& row, std::string_view field) {
  std::string file = row.String(field);
  // The length test comes first because a shorter name would make the subtraction wrap around.
  // Using <= also refuses a bare ".svg", so the resulting sprite name is never empty. The
  // comparison is case-sensitive: "coin.SVG" fails.
  constexpr std::string_view ext = ".svg";
  if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0)
    row.Fail(field, "expected an .svg picture, got \"" + file + "\"");
  return file.substr(0, file.size() - ext.size());
}

// The picture's field name can be changed because the experience bar keeps its picture under
// "frame".
HudPicture Placed(const ContentRow& row, std::string_view image = "image") {
  return {Pair(row, "centre"), Size(row, "size"), Picture(row, image)};
}

// The button is optional and stays an empty string when absent. Its name cannot be checked yet, as
// the buttons are read later; ReadLayout does that at its end.
HudCounter Counter(const ContentRow& row) {
  HudCounter c;
  c.plate = Placed(row);
  c.icon = Placed(row.Object("icon"));
  c.textCentre = Pair(row, "text_centre");
  c.textSize = static_cast<float>(row.Number("text_size", 8, 200));
  if (row.Has("button")) c.button = row.String("button");
  return c;
}

HudPool Pool(const ContentRow& row) {
  const ContentRow p = row.Object("pool");
  return {p.Int("quantity", 0, 500), p.Bool("expand")};
}

// No centre is read, since the label is placed when the effect is shown.
HudLabelLook Label(const ContentRow& row) {
  HudLabelLook l;
  l.image = Picture(row, "image");
  l.size = Size(row, "size");
  l.textSize = static_cast<float>(row.Number("text_size", 8, 200));
  l.colour = Rgb(row, "colour");
  l.pool = Pool(row);
  return l;
}

// Counters are read before buttons, so the checks that tie them together have to stay after the
// button loop.
void ReadLayout(const std::filesystem::path& file, HudLayout& h) {
  const ContentFile content(file, "content/layout.json");
  const ContentRow root = content.root();
  h.pxPerWorldUnit = static_cast<float>(root.Number("px_per_world_unit", 1, 10000));
  h.worldOriginPx = Pair(root, "world_origin_px");

  const ContentRow hud = root.Object("hud");
  const ContentRow top = hud.Object("top_bar");
  h.topBar = RectOf(top, "rect");
  h.topBarImage = Picture(top, "image");
  const ContentRow bottom = hud.Object("bottom_bar");
  h.bottomBar = RectOf(bottom, "rect");
  h.bottomBarImage = Picture(bottom, "image");

  const ContentRow level = hud.Object("level_badge");
  h.levelBadge = Placed(level);
  h.levelTextCentre = Pair(level, "text_centre");
  h.levelTextSize = static_cast<float>(level.Number("text_size", 8, 200));

  const ContentRow exp = hud.Object("exp_bar");
  h.expFrame = Placed(exp, "frame");
  h.expFill = Picture(exp, "fill");
  h.expFillInset = static_cast<float>(exp.Number("fill_inset", 0, 100));
  h.expTextCentre = Pair(exp, "text_centre");
  h.expTextSize = static_cast<float>(exp.Number("text_size", 8, 200));

  h.coins = Counter(hud.Object("coins"));
  h.diamonds = Counter(hud.Object("diamonds"));
  h.coca = Counter(hud.Object("coca"));

  const ContentRow earning = hud.Object("earning_line");
  h.earningLine = Placed(earning);
  h.earningTextSize = static_cast<float>(earning.Number("text_size", 8, 200));

  const ContentRow buttons = root.Object("buttons");
  for (const auto& [name, value] : buttons.json().items()) {
    if (!value.is_object()) continue;  // comments
    const ContentRow b = buttons.Object(name);
    HudButton button;
    button.name = name;
    button.centre = Pair(b, "centre");
    button.size = Size(b, "size");
    // Without its own hit size a button is tapped over exactly its drawn size.
    button.hitSize = b.Has("hit_size") ? Size(b, "hit_size") : button.size;
    button.image = Picture(b, "image");
    button.visible = b.Bool("visible");
    if (b.Has("notice_badge")) {
      const ContentRow n = b.Object("notice_badge");
      // The size is left empty here; one notice_badge_size for the badges is read from hud.json in
      // ReadLooks.
      button.noticeBadge = HudPicture{Pair(n, "centre"), {}, Picture(n, "image")};
    }
    if (b.Has("aura")) {
      const ContentRow a = b.Object("aura");
      // The aura and the effect borrow the button's centre, so moving the button in the content
      // moves them too.
      button.aura = HudPicture{button.centre, Size(a, "size"), Picture(a, "image")};
    }
    if (b.Has("effect")) {
      const ContentRow e = b.Object("effect");
      button.effect = HudPicture{button.centre, Size(e, "size"), Picture(e, "image")};
    }
    // Only the box button has a progress ring, so the ring pictures are read for this name alone.
    if (name == kBoxButton) {
      button.ringBack = Picture(b, "ring_back");
      button.ringFill = Picture(b.Object("ring_fill"), "image");
    }
    h.buttons.emplace(name, std::move(button));
  }
  // A handler without a button could never be tapped; a counter naming a missing button is a typo.
  if (!h.Button(kBoxButton)) buttons.Fail(kBoxButton, "missing");
  // The check runs one way: every handler in the rule table needs a button, but a button outside
  // the table loads without complaint.
  for (const HudPanelRule& rule : kHudPanelRules)
    if (!h.Button(rule.handler)) buttons.Fail(rule.handler, "missing");
  for (const HudCounter* c : {&h.coins, &h.diamonds, &h.coca})
    if (!c->button.empty() && !h.Button(c->button)) hud.Fail("button", "\"" + c->button + "\" is not among the buttons");
}

// Fills the same HudLayout as ReadLayout but sets other fields, and uses nothing that ReadLayout
// stored.
void ReadLooks(const std::filesystem::path& file, HudLayout& h) {
  const ContentFile content(file, "content/hud.json");
  const ContentRow root = content.root();
  h.sortOrder = root.Int("sort_order", -100000, 100000);
  h.effectsSortOrder = root.Int("effects_sort_order", -100000, 100000);
  h.dialogEffectsSortOrder = root.Int("dialog_effects_sort_order", -100000, 100000);
  h.textColour = Rgb(root, "text_colour");
  h.outlineColour = Rgb(root, "outline_colour");
  h.outlineWidth = static_cast<float>(root.Number("outline_width", 0, 40));

  const ContentRow coin = root.Object("flying_coin");
  h.flyingCoin = {{}, Size(coin, "size"), Picture(coin, "image")};
  h.flyingCoinPool = Pool(coin);
  const ContentRow diamond = root.Object("flying_diamond");
  h.flyingDiamond = {{}, Size(diamond, "size"), Picture(diamond, "image")};
  h.flyingDiamondPool = Pool(diamond);

  const ContentRow gold = root.Object("raise_gold");
  h.raiseGoldTextSize = static_cast<float>(gold.Number("text_size", 8, 200));
  h.raiseGoldColour = Rgb(gold, "colour");
  h.raiseGoldBox = Size(gold, "box");
  h.raiseGoldPool = Pool(gold);

  const ContentRow effects = root.Object("effects");
  // The names are fixed here and become the keys of h.effects. An entry in the content under
  // another name is not picked up until it is added to this list.
  for (const char* pool : {"FxExplode_Firework", "FxTapUpgrade", "FxTapFlower", "FxTapCoins", "FxTapBox", "FxTapDiamonds"}) {
    const ContentRow e = effects.Object(pool);
    HudPopLook look;
    look.image = Picture(e, "image");
    look.size = Size(e, "size");
    // The lower limit stays above zero because FxPop divides its elapsed time by the duration.
    look.duration = static_cast<float>(e.Number("duration", 0.05, 10));
    look.startScale = static_cast<float>(e.Number("start_scale", 0, 10));
    look.endScale = static_cast<float>(e.Number("end_scale", 0, 10));
    // FxPop takes spin in degrees over the whole pop, so the limits allow ten full turns either
    // way.
    look.spin = static_cast<float>(e.Number("spin", -3600, 3600));
    look.sparkles = e.Int("sparkles", 0, 32);
    look.sparkleImage = Picture(e, "sparkle_image");
    look.sparkleSize = static_cast<float>(e.Number("sparkle_size", 1, 1000));
    look.sparkleDistance = static_cast<float>(e.Number("sparkle_distance", 0, 2000));
    look.pool = Pool(e);
    h.effects.emplace(pool, std::move(look));
  }

  const ContentRow levelUp = root.Object("level_up");
  h.levelUp = Label(levelUp.Object("FxLevelUp"));
  h.levelUpItem = Label(levelUp.Object("FxLevelUpItem"));

  const ContentRow ambient = root.Object("ambient");
  // FxLoop treats a period of zero as "off", which these limits exclude for both turn and pulse. A
  // pulse_scale of 0 still gives a flat pulse, and the upper limit of 1 keeps 1 + scale * sin from
  // going below zero.
  h.ambientSecondsPerTurn = static_cast<float>(ambient.Number("spin_seconds_per_turn", 0.1, 600));
  h.ambientPulseScale = static_cast<float>(ambient.Number("pulse_scale", 0, 1));
  h.ambientPulseSeconds = static_cast<float>(ambient.Number("pulse_seconds", 0.05, 60));
  const ContentRow wheel = root.Object("lucky_wheel_attention");
  // The centre field holds an offset here, not a canvas position as it does for the placed
  // pictures.
  h.luckyWheelDisc = {Pair(wheel, "offset"), Size(wheel, "size"), Picture(wheel, "image")};
  h.luckyWheelSecondsPerTurn = static_cast<float>(wheel.Number("seconds_per_turn", 0.1, 600));

  const ContentRow mission = root.Object("mission_notice");
  h.missionNoticeOffset = Pair(mission, "offset");
  h.missionNoticeImage = Picture(mission, "image");
  h.missionNoticeSize = Size(mission, "size");
  h.noticeBadgeSize = Size(root, "notice_badge_size");
}

}  // namespace

HudLayout LoadHudLayout(const std::filesystem::path& contentDir) { return LoadHudLayout(contentDir, contentDir); }

// The layout is built in a local value, so a failure in either file leaves the stored current
// layout untouched.
HudLayout LoadHudLayout(const std::filesystem::path& layoutDir, const std::filesystem::path& looksDir) {
  HudLayout h;
  ReadLayout(layoutDir / "layout.json", h);
  ReadLooks(looksDir / "hud.json", h);
  return h;
}

namespace {
// A static inside a function is created on first use, so callers do not depend on the order in
// which globals are initialised.
std::optional<HudLayout>& Current() {
  static std::optional<HudLayout> layout;
  return layout;
}
}  // namespace

void SetHudLayout(HudLayout layout) { Current() = std::move(layout); }
// Null until a layout has been set. A later SetHudLayout assigns into the same storage, so do not
// keep references to strings or buttons inside the layout across that call.
const HudLayout* CurrentHudLayout() { return Current() ? &*Current() : nullptr; }
