/*
 * Builds the HUD from a layout: its canvas of bars, counters and buttons, two canvases for
 * effects, and the pools those effects come from. BuildHud finds or creates the dispatchers, time
 * manager and pool manager first, then adds the HUD managers to an object that stays switched off.
 * BuildInterface creates the widgets and stores pointers to them in the UIGameManager, and
 * BuildEffectsCanvases registers the pool templates and gives the GameActionManager its two layer
 * roots. Only then is the managers' object switched on. Taps come back through a handle to the
 * UIGameManager, and a testing component copies what the widgets show into the state dump.
 */
#include "game/app/hud/HudBuild.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/testing/StateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/app/hud/GameActionManager.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/widgets/DialogWidgets.h"
#include "game/app/widgets/HitArea.h"
#include "game/app/widgets/WidgetCalls.h"
#include "game/app/hud/HudSpace.h"
#include "game/app/pools/PoolManager.h"
#include "game/app/hud/UIGameManager.h"
#include "game/content/Content.h"
#include "game/content/ContentFile.h"
#include "game/content/Pictures.h"
#include "game/core/EventDispatchers.h"
#include "game/core/PlayerData.h"
#include "game/core/TimeManager.h"

namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;
using PoolId = PoolEnums::PoolId;

// Returns the living T, or adds one to a new scene object; `name` matters only in the second case,
// so an existing T keeps whatever object it is on.
template <class T>
T& Ensure(engine::Scene& scene, const char* name) {
  if (T* t = T::Instance()) return *t;
  return scene.CreateObject(name).AddComponent<T>();
}

const engine::Sprite* Picture(const std::string& name) { return RequirePicture(name, "content/layout.json"); }

// Interface objects are placed by centre and size in reference pixels. `origin` is the reference
// centre of the parent widget, or none for a child of the canvas root (laid out from its top-left).
ui::RectTransform& Place(engine::Transform& parent, std::string name, Vec2 centre, Vec2 size, std::optional<Vec2> origin) {
  // Both centres are absolute layout pixels with y pointing down, while anchored positions point
  // up, hence the swapped y subtraction. A child centred at (110, 40) in a parent centred at (100,
  // 50) gets (10, 10): right and up. The middle pivot makes the anchored position mean the
  // widget's centre. An `origin` that is not the parent's real centre shifts the child by the
  // difference.
  ui::RectTransform& rt = ui::CreateUiObject(std::move(name), parent);
  rt.SetPivot({0.5f, 0.5f}).SetSizeDelta(size);
  if (origin)
    rt.SetAnchor({0.5f, 0.5f}).SetAnchoredPosition({centre.x - origin->x, origin->y - centre.y});
  else
    rt.SetAnchor({0, 1}).SetAnchoredPosition({centre.x, -centre.y});
  return rt;
}

// Pass false for `raycast` on pure decoration, so that the picture does not take a tap meant for
// what lies beneath it.
ui::Image& Img(ui::RectTransform& rt, const std::string& picture, bool raycast = true) {
  ui::Image& img = rt.gameObject().AddComponent<ui::Image>();
  img.SetSprite(Picture(picture));
  img.raycastTarget = raycast;
  return img;
}

struct Style {
  engine::Color colour, outline;
  float outlineWidth;
};

// Adds a text to `rt` itself, so the box is whatever size the caller gave that node. Best fit may
// shrink the text to half the asked size and no further: 40 can go down to 20.
ui::Text& Label(ui::RectTransform& rt, float size, const Style& s) {
  ui::Text& t = rt.gameObject().AddComponent<ui::Text>();
  t.SetFontSize(size).SetColor(s.colour).SetOutline(s.outlineWidth, s.outline);
  t.wordWrap = true;  // a second line where the box has room, before best fit shrinks it
  t.bestFit = true;
  t.minFontSize = size * 0.5f;
  return t;
}

// A stand-alone effect node on the effects canvas: at the canvas origin, moved by its Transform.
ui::RectTransform& FxNode(engine::Transform& parent, std::string name, Vec2 size) {
  ui::RectTransform& rt = ui::CreateUiObject(std::move(name), parent);
  // The anchor is the parent's lower left corner, so a position in canvas coordinates can be set
  // directly as the local position, as GameActionManager does with the results of
  // HudSpace::WorldToCanvas.
  rt.SetAnchor({0, 0}).SetPivot({0.5f, 0.5f}).SetSizeDelta(size).SetAnchoredPosition({0, 0});
  return rt;
}

// ---- pool templates ----

GameObject& MakeFlyingIcon(engine::Transform& parent, const HudPicture& look, FlyingKind kind) {
  ui::RectTransform& rt = FxNode(parent, kind == FlyingKind::Coins ? "FxItem_Coins" : "FxItem_Diamond", look.size);
  // Switched off before the icon component is added, so that a template neither shows nor starts
  // while it is being put together. The other templates keep the same order.
  rt.gameObject().SetActive(false);
  Img(rt, look.image, false);
  // GameActionManager::Launch looks for this component on the pooled object and gives the object
  // back unused when it is not there. The kind set here also decides which pool and which flight
  // timing the icon gets.
  rt.gameObject().AddComponent<FlyingIcon>(kind);
  return rt.gameObject();
}

// One pop effect: a root that carries the components, with the sparkles and the picture as its
// children. GameActionManager::OneShot only places the root and switches it on, so everything the
// pop needs must be set up here.
GameObject& MakePop(engine::Transform& parent, PoolId pool, const std::string& name, const HudPopLook& look) {
  ui::RectTransform& root = FxNode(parent, name, look.size);
  GameObject& go = root.gameObject();
  go.SetActive(false);
  ui::CanvasGroup& group = go.AddComponent<ui::CanvasGroup>();
  // The group covers the whole effect, so a pop over a button does not swallow the next tap on it.
  group.SetBlocksRaycasts(false);
  std::vector<engine::Handle<ui::RectTransform>> sparkles;
  for (int i = 0; i < look.sparkles; ++i) {
    // Centre and origin are both zero here, which makes the offset zero: these pieces start in the
    // middle of the root, and no layout coordinates are involved.
    ui::RectTransform& s = Place(root.transform(), "Sparkle", {0, 0}, {look.sparkleSize, look.sparkleSize}, Vec2{0, 0});
    Img(s, look.sparkleImage, false);
    sparkles.emplace_back(&s);
  }
  ui::RectTransform& picture = Place(root.transform(), "Picture", {0, 0}, look.size, Vec2{0, 0});
  Img(picture, look.image, false);
  FxPop::Look l{look.duration, look.startScale, look.endScale, look.spin, look.sparkleDistance};
  // The sparkle handles are moved in, so the local list must not be used after this line. The
  // animation and the pool component below are given the same duration and the same pool id; keep
  // them equal.
  go.AddComponent<FxPop>(pool, l, picture, std::move(sparkles), group);
  go.AddComponent<PoolComponent>(pool, look.duration);
  return go;
}

// Plain values only, so that a pool's template can hold its own copy for as long as the pool
// lives.
struct TextStyle {
  engine::Color colour;
  float size;
  engine::Color outline;
  float outlineWidth;
};

// The text sits on the root itself, and FXCoin gets it together with the pool id. FxDisplayGold
// fills in the value and the position each time one is taken out.
GameObject& MakeRaiseGold(engine::Transform& parent, Vec2 box, const TextStyle& style) {
  ui::RectTransform& rt = FxNode(parent, "FxUIRaiseGold", box);
  rt.gameObject().SetActive(false);
  ui::Text& t = Label(rt, style.size, {style.colour, style.outline, style.outlineWidth});
  rt.gameObject().AddComponent<FXCoin>(t, PoolId::FxUIRaiseGold);
  return rt.gameObject();
}

// Shared by the two level-up pools, which differ in look, name and pool id. Size and colour of the
// text come from `look`; of `style` only the outline is read.
GameObject& MakeLevelUp(engine::Transform& parent, PoolId pool, const HudLabelLook& look, const TextStyle& style) {
  ui::RectTransform& root = FxNode(parent, pool == PoolId::FxLevelUp ? "FxLevelUp" : "FxLevelUpItem", look.size);
  root.gameObject().SetActive(false);
  ui::RectTransform& label = Place(root.transform(), "Label", {0, 0}, look.size, Vec2{0, 0});
  Img(label, look.image, false);
  // The text box is wider than the picture, so that a longer wording need not shrink at once: a
  // label 100 wide with text size 30 gets a box of 200 by 45.
  ui::RectTransform& text = Place(label.transform(), "text_level_up", {0, 0}, {look.size.x * 2, look.textSize * 1.5f}, Vec2{0, 0});
  ui::Text& t = Label(text, look.textSize, {look.colour, style.outline, style.outlineWidth});
  root.gameObject().AddComponent<FxLevelUp>(label.gameObject(), t, pool);
  return root.gameObject();
}

// The templates are called again whenever an expanding pool runs dry, so they keep copies of
// what they need.
void BuildPools(engine::Transform& fxRoot, const HudLayout& h) {
  // GameActionManager::ActiveEffects leaves out the child with exactly this name, because the
  // holder is always on the layer without being an effect. Rename it in both places or it will be
  // listed as one.
  ui::RectTransform& holder = ui::CreateUiObject("HudPools", fxRoot);
  holder.Stretch();
  std::vector<PoolData> data;
  const HudPicture coin = h.flyingCoin, diamond = h.flyingDiamond;
  data.push_back({PoolId::FxItem_Coins, [coin](engine::Transform& p) -> GameObject& { return MakeFlyingIcon(p, coin, FlyingKind::Coins); },
                  h.flyingCoinPool.quantity, h.flyingCoinPool.expand});
  data.push_back({PoolId::FxItem_Diamond, [diamond](engine::Transform& p) -> GameObject& { return MakeFlyingIcon(p, diamond, FlyingKind::Diamonds); },
                  h.flyingDiamondPool.quantity, h.flyingDiamondPool.expand});
  const TextStyle gold{h.raiseGoldColour, h.raiseGoldTextSize, h.outlineColour, h.outlineWidth};
  const Vec2 box = h.raiseGoldBox;
  data.push_back({PoolId::FxUIRaiseGold, [box, gold](engine::Transform& p) -> GameObject& { return MakeRaiseGold(p, box, gold); },
                  h.raiseGoldPool.quantity, h.raiseGoldPool.expand});
  // Each name is both the key of the look in the layout's effects and the name of the created
  // objects, which is also the name the state dump lists. A layout must therefore have an entry
  // for all six.
  const std::pair<PoolId, const char*> pops[] = {{PoolId::FxExplode_Firework, "FxExplode_Firework"}, {PoolId::FxTapUpgrade, "FxTapUpgrade"},
                                                 {PoolId::FxTapFlower, "FxTapFlower"},               {PoolId::FxTapCoins, "FxTapCoins"},
                                                 {PoolId::FxTapBox, "FxTapBox"},                     {PoolId::FxTapDiamonds, "FxTapDiamonds"}};
  for (const auto& [id, name] : pops) {
    const HudPopLook look = h.effects.at(name);
    // Own copies of the loop's names: before C++20 a lambda cannot capture a structured binding,
    // and the string no longer depends on the table above.
    const std::string n = name;
    const PoolId pool = id;
    data.push_back({pool, [pool, n, look](engine::Transform& p) -> GameObject& { return MakePop(p, pool, n, look); }, look.pool.quantity,
                    look.pool.expand});
  }
  // White and size 0 are never drawn, since MakeLevelUp takes only the outline from this style.
  const TextStyle outline{engine::Color::White(), 0, h.outlineColour, h.outlineWidth};
  for (const auto& [id, look] : {std::pair{PoolId::FxLevelUp, h.levelUp}, std::pair{PoolId::FxLevelUpItem, h.levelUpItem}}) {
    const PoolId pool = id;
    // A copy again, because the pairs of the loop's list are gone once the loop ends, while the
    // template is still called later.
    const HudLabelLook l = look;
    data.push_back({pool, [pool, l, outline](engine::Transform& p) -> GameObject& { return MakeLevelUp(p, pool, l, outline); },
                    l.pool.quantity, l.pool.expand});
  }
  // The list is moved into the component, which makes this the last step: an entry added to `data`
  // after it would reach no pool. BuildHud has made sure of a PoolManager by now.
  holder.gameObject().AddComponent<PoolRegister>(std::move(data));
}

// ---- the interface ----

using HudRef = engine::Handle<UIGameManager>;

template <class T>
engine::Handle<T> HandleTo(T& t) {
  return engine::Handle<T>(&t);
}

// A button of the HUD: an invisible hit area named after its handler, its picture inside.
ui::RectTransform& MakeButton(engine::Transform& root, const HudButton& b, HudRef hud, void (*action)(UIGameManager&)) {
  // No origin is passed, so `root` has to be the canvas root and the button's centre is measured
  // from its top left.
  ui::RectTransform& area = Place(root, b.name, b.centre, b.hitSize, std::nullopt);
  area.gameObject().AddComponent<HitArea>();
  // The callback keeps a handle instead of a reference: a tap that comes after the HUD is
  // destroyed finds nothing and is ignored. `action` is called unchecked, so callers must not pass
  // null.
  DialogWidgets::Tappable(area, b.name, [hud, action] {
    if (UIGameManager* m = hud.Get()) action(*m);
  });
  return area;
}

// Lambdas without captures convert to plain function pointers, so the result can be copied into a
// tap callback and owns nothing. A new panel needs its case here, since MakeButton does not check
// for null.
void (*PanelAction(HudPanel panel))(UIGameManager&) {
  switch (panel) {
    case HudPanel::OpenShop: return [](UIGameManager& m) { m.OpenShop(); };
    case HudPanel::OpenKittyShop: return [](UIGameManager& m) { m.OpenKittyShop(); };
    case HudPanel::OpenUpgradeShop: return [](UIGameManager& m) { m.OpenUpgradeShop(); };
    case HudPanel::OpenSpeedUp: return [](UIGameManager& m) { m.OpenSpeedUp(); };
    case HudPanel::OpenTradeCoca: return [](UIGameManager& m) { m.OpenTradeCoca(); };
    case HudPanel::OpenDiamondsShop: return [](UIGameManager& m) { m.OpenDiamondsShop(); };
    case HudPanel::OpenWheelLucky: return [](UIGameManager& m) { m.OpenWheelLucky(); };
    case HudPanel::OpenSettings: return [](UIGameManager& m) { m.OpenSettings(); };
    case HudPanel::OpenMission: return [](UIGameManager& m) { m.OpenMission(); };
    case HudPanel::InteractMoreCash: return [](UIGameManager& m) { m.InteractMoreCash(); };
    case HudPanel::InteractFoodShop: return [](UIGameManager& m) { m.InteractFoodShop(); };
    case HudPanel::InteractBoostShop: return [](UIGameManager& m) { m.InteractBoostShop(); };
  }
  return nullptr;
}

// Finds the panel by the exact handler name, and the first matching rule wins. An empty result
// means the name opens no panel; BuildInterface then accepts only the box button.
std::optional<HudPanel> PanelOf(std::string_view handler) {
  for (const HudPanelRule& r : kHudPanelRules)
    if (r.handler == handler) return r.panel;
  return std::nullopt;
}

Style TextStyleOf(const HudLayout& h) { return {h.textColour, h.outlineColour, h.outlineWidth}; }

// A counter: plate, icon and text, inside the button that opens its shop when it has one.
struct CounterParts {
  // None of these are owned: they point at scene objects, and BuildInterface copies them into the
  // UIGameManager. The group is used only for the diamonds.
  GameObject* group = nullptr;
  GameObject* icon = nullptr;
  ui::Text* text = nullptr;
};
CounterParts MakeCounter(engine::Transform& root, const char* name, const HudCounter& c, const HudLayout& h, HudRef hud) {
  CounterParts parts;
  ui::RectTransform& group = Place(root, name, c.plate.centre, c.plate.size, std::nullopt);
  parts.group = &group.gameObject();
  // Parent and origin must change together. If the button area becomes the holder while the origin
  // stays at the plate's centre, all three pieces shift by the distance between the two centres.
  // With the plate at x 200 and the button at x 230, the plate goes to -30 inside the button and
  // so stays at 200.
  engine::Transform* holder = &group.transform();
  Vec2 origin = c.plate.centre;
  if (!c.button.empty()) {
    // The result is used without a check: a counter that names a button needs that button in the
    // layout.
    const HudButton& b = *h.Button(c.button);
    const std::optional<HudPanel> panel = PanelOf(b.name);
    ui::RectTransform& area = Place(group.transform(), b.name, b.centre, b.hitSize, c.plate.centre);
    area.gameObject().AddComponent<HitArea>();
    // A button without a panel still gets its hit area, but its tap does nothing; the callback
    // tests for null.
    void (*action)(UIGameManager&) = panel ? PanelAction(*panel) : nullptr;
    DialogWidgets::Tappable(area, b.name, [hud, action] {
      if (UIGameManager* m = hud.Get(); m && action) action(*m);
    });
    holder = &area.transform();
    origin = b.centre;
  }
  Img(Place(*holder, "Plate", c.plate.centre, c.plate.size, origin), c.plate.image);
  ui::RectTransform& icon = Place(*holder, "Icon", c.icon.centre, c.icon.size, origin);
  Img(icon, c.icon.image);
  parts.icon = &icon.gameObject();
  // The text runs from the icon to the plate's edge, centred where the layout puts it.
  const float iconRight = c.icon.centre.x + c.icon.size.x / 2;
  // The box is symmetric about the text's centre, so the tighter side sets the width. With the
  // icon ending at 100, the plate at 260 and the text centred at 170, there is room for 70 and 90,
  // and the width is 2 x 70 = 140.
  const float plateRight = c.plate.centre.x + c.plate.size.x / 2;
  const float width = 2 * std::min(c.textCentre.x - iconRight, plateRight - c.textCentre.x);
  // At least one text size wide, which also covers a centre so close to the icon that the computed
  // width is zero or negative.
  ui::RectTransform& text = Place(*holder, std::string("_Text") + name, c.textCentre, {std::max(width, c.textSize), c.textSize * 1.4f}, origin);
  parts.text = &Label(text, c.textSize, TextStyleOf(h));
  return parts;
}

// Fills the widget fields of `hud` while building. Optional pieces such as the aura, the effects
// or the box ring get their field only if the layout has them, so readers of those fields must
// expect null, as HudTesting does.
void BuildInterface(engine::Scene& scene, const HudLayout& h, UIGameManager& hud) {
  GameObject& canvasGo = scene.CreateObject("HudCanvas");
  canvasGo.AddComponent<ui::Canvas>().sortOrder = h.sortOrder;
  canvasGo.AddComponent<ui::RectTransform>().Stretch();
  engine::Transform& root = canvasGo.transform();
  const HudRef ref = HandleTo(hud);
  const Style style = TextStyleOf(h);

  Img(Place(root, "TopBar", h.topBar.Center(), {h.topBar.w, h.topBar.h}, std::nullopt), h.topBarImage);
  Img(Place(root, "BottomBar", h.bottomBar.Center(), {h.bottomBar.w, h.bottomBar.h}, std::nullopt), h.bottomBarImage);

  ui::RectTransform& earning = Place(root, "EarningLine", h.earningLine.centre, h.earningLine.size, std::nullopt);
  Img(earning, h.earningLine.image);
  ui::RectTransform& earningText =
      Place(earning.transform(), "_TextProfitPerSec", h.earningLine.centre, {h.earningLine.size.x - h.earningTextSize, h.earningLine.size.y}, h.earningLine.centre);
  hud._TextProfitPerSec = &Label(earningText, h.earningTextSize, style);

  ui::RectTransform& badge = Place(root, "HubLevel", h.levelBadge.centre, h.levelBadge.size, std::nullopt);
  Img(badge, h.levelBadge.image);
  hud._TransformHubLevel = &badge.gameObject();
  ui::RectTransform& level = Place(badge.transform(), "_TextLevel", h.levelTextCentre, {h.levelBadge.size.x * 0.8f, h.levelTextSize * 1.3f}, h.levelBadge.centre);
  hud._TextLevel = &Label(level, h.levelTextSize, style);

  ui::RectTransform& exp = Place(root, "HubExp", h.expFrame.centre, h.expFrame.size, std::nullopt);
  Img(exp, h.expFrame.image);
  // The inset counts on both sides: a frame of 300 by 40 with an inset of 4 leaves a fill of 292
  // by 32.
  const Vec2 fillSize{h.expFrame.size.x - 2 * h.expFillInset, h.expFrame.size.y - 2 * h.expFillInset};
  ui::Image& fill = Img(Place(exp.transform(), "_LevelProcess", h.expFrame.centre, fillSize, h.expFrame.centre), h.expFill);
  // The bar keeps its full size and shows only a part from the left; it starts empty until the HUD
  // sets the amount.
  fill.SetFilled(ui::FillMethod::Horizontal, ui::FillOrigin::Left);
  fill.SetFillAmount(0);
  hud._LevelProcess = &fill;
  ui::RectTransform& expText = Place(exp.transform(), "_TextExp", h.expTextCentre, {fillSize.x, h.expTextSize * 1.3f}, h.expFrame.centre);
  hud._TextExp = &Label(expText, h.expTextSize, style);

  // The icon, not the plate, is stored as each counter's hub.
  const CounterParts coins = MakeCounter(root, "Coins", h.coins, h, ref);
  hud._TextCoins = coins.text;
  hud._TransformHubCoins = coins.icon;
  const CounterParts diamonds = MakeCounter(root, "Diamonds", h.diamonds, h, ref);
  hud._TextDiamonds = diamonds.text;
  hud._TransformHubDiamonds = diamonds.icon;
  hud.transform_diamonds = diamonds.group;
  const CounterParts coca = MakeCounter(root, "Coca", h.coca, h, ref);
  hud._TextCoca = coca.text;
  hud._TransformHubCoca = coca.icon;

  for (const auto& [name, b] : h.buttons) {
    // MakeCounter has already built these two inside their counters; without the skip each would
    // appear twice.
    if (name == h.diamonds.button || name == h.coca.button) continue;  // laid over their counters
    const std::optional<HudPanel> panel = PanelOf(name);
    if (!panel && name != kBoxButton) continue;  // no handler of that name
    // Only the box button gets past the check above without a panel, so the fallback can go
    // straight to GetReward.
    void (*action)(UIGameManager&) = panel ? PanelAction(*panel) : [](UIGameManager& m) { m.GetReward(); };
    ui::RectTransform& area = MakeButton(root, b, ref, action);
    engine::Transform& at = area.transform();
    // Pieces given b.centre as both centre and origin sit in the middle of the hit area. Aura,
    // effect and ring are created before the picture, so they come ahead of it among the area's
    // children.
    if (b.aura) {
      ui::RectTransform& aura = Place(at, "_FxMissionAura", b.centre, b.aura->size, b.centre);
      Img(aura, b.aura->image, false);
      aura.gameObject().SetActive(false);
      hud._FxMissionAura = &aura.gameObject();
    }
    if (b.effect) {
      // Any button other than OpenSpeedUp that has an effect is stored as FxMultiCoins, so a
      // layout should give an effect to one other button at most; a later one would replace the
      // earlier.
      ui::RectTransform& fx = Place(at, name == "OpenSpeedUp" ? "FxSpeedUp" : "FxMultiCoins", b.centre, b.effect->size, b.centre);
      Img(fx, b.effect->image, false);
      FxLoop& loop = fx.gameObject().AddComponent<FxLoop>(h.ambientSecondsPerTurn, h.ambientPulseScale, h.ambientPulseSeconds);
      fx.gameObject().SetActive(false);
      (name == "OpenSpeedUp" ? hud.FxSpeedUp : hud.FxMultiCoins) = &loop;
    }
    if (name == kBoxButton) {
      Img(Place(at, "RingBack", b.centre, b.size, b.centre), b.ringBack);
      // Same size and place as its back, which shows through where the ring is not filled yet.
      ui::Image& ring = Img(Place(at, "_ImageProcessTimeGetReward", b.centre, b.size, b.centre), b.ringFill);
      ring.SetFilled(ui::FillMethod::Radial360, ui::FillOrigin::Top, true);
      ring.SetFillAmount(0);
      hud._ImageProcessTimeGetReward = &ring;
    }
    ui::RectTransform& picture = Place(at, "Picture", b.centre, b.size, b.centre);
    Img(picture, b.image);
    if (name == kBoxButton) {
      hud.transform_box = &picture.gameObject();
      // Across the lower part of the ring: says why a full ring drops nothing.
      ui::RectTransform& full = Place(at, "_TextBoardFull", b.centre + Vec2{0, b.size.y * 0.36f}, {b.size.x * 1.1f, h.expTextSize * 1.6f}, b.centre);
      ui::Text& label = Label(full, h.expTextSize * 1.2f, style);
      // The wording is read while the HUD is being built, so ApplicationLanguage must hold its
      // texts by then.
      label.SetText(ApplicationLanguage::Text_label_board_full);
      full.gameObject().SetActive(false);
      hud._TextBoardFull = &label;
    }
    if (name == "OpenWheelLucky") {
      // The disc's centre is an offset from the button, not a layout position, so b.centre is
      // added here and taken off again by Place. The mission notice below works the same way.
      ui::RectTransform& disc = Place(at, "IconLuckyWheel", b.centre + h.luckyWheelDisc.centre, h.luckyWheelDisc.size, b.centre);
      Img(disc, h.luckyWheelDisc.image, false);
      hud.transform_icon_lucky_wheel = &disc.gameObject();
      hud.luckyWheelSecondsPerTurn = h.luckyWheelSecondsPerTurn;
    }
    if (b.noticeBadge) {
      // Unlike the disc, a badge's centre is an absolute layout position: with the button at (500,
      // 900) and the badge at (530, 870), it lands 30 right of and 30 above the middle.
      ui::RectTransform& n = Place(at, "Notice", b.noticeBadge->centre, h.noticeBadgeSize, b.centre);
      Img(n, b.noticeBadge->image, false);
      n.gameObject().SetActive(false);
      if (name == "OpenKittyShop") hud.transform_notice_shop = &n.gameObject();
      if (name == "OpenShop") hud.transform_notice_shop_main = &n.gameObject();
      if (name == "OpenUpgradeShop") hud.transform_notice_equipments = &n.gameObject();
    }
    if (name == "OpenMission") {
      ui::RectTransform& n = Place(at, "icon_new_mission", b.centre + h.missionNoticeOffset, h.missionNoticeSize, b.centre);
      Img(n, h.missionNoticeImage, false);
      n.gameObject().SetActive(false);
      hud.icon_new_mission = &n.gameObject();
    }
    // These three fields point at the whole hit area, so switching one off removes the picture and
    // the tap together.
    if (name == "OpenSpeedUp") hud.transform_speed_up_button = &area.gameObject();
    if (name == "OpenUpgradeShop") hud.transform_equipments_button = &area.gameObject();
    if (name == "OpenKittyShop") hud.transform_shop_button = &area.gameObject();
    // A hidden button is still built in full, with its fields set, so it can be shown later just
    // by switching its area on.
    if (!b.visible) area.gameObject().SetActive(false);
  }
}

// The canvas fills the screen and may be sorted above the dialogs, so its group lets every touch
// through; otherwise it would block what lies below.
GameObject& EffectsCanvas(engine::Scene& scene, const char* name, int sortOrder) {
  GameObject& canvasGo = scene.CreateObject(name);
  canvasGo.AddComponent<ui::Canvas>().sortOrder = sortOrder;
  canvasGo.AddComponent<ui::RectTransform>().Stretch();
  canvasGo.AddComponent<ui::CanvasGroup>().SetBlocksRaycasts(false).SetInteractable(false);
  return canvasGo;
}

// Two layers share the pools: one under the dialogs, one over them (GameActionManager::PutOn
// moves an effect onto the layer it is asked for).
void BuildEffectsCanvases(engine::Scene& scene, const HudLayout& h, GameActionManager& actions) {
  GameObject& under = EffectsCanvas(scene, "HudFxCanvas", h.effectsSortOrder);
  GameObject& over = EffectsCanvas(scene, "DialogFxCanvas", h.dialogEffectsSortOrder);
  // All pools are created under the lower canvas; an effect asked for over the dialogs is moved
  // when it is taken out.
  BuildPools(under.transform(), h);
  // Without these roots PutOn leaves an effect under its current parent, so they are set before
  // the managers wake.
  actions.SetLayers(under, over);
}

// ---- testing hooks ----

// Adds the HUD to the state snapshot while the HUD lives.
class HudTesting : public engine::Component {
 public:
  // The filler captures nothing and looks up the managers at each snapshot. Its id is kept because
  // OnDestroy needs it to take the filler out again.
  void Awake() override { filler_ = engine::StateDump::AddFiller([](nlohmann::json& state) { Fill(state); }); }
  void OnDestroy() override { engine::StateDump::RemoveFiller(filler_); }

 private:
  // With no manager the list is empty, so the dump has an array in either case.
  static nlohmann::json EffectNames(const GameActionManager* actions, FxLayer layer) {
    std::vector<std::string> names;
    if (actions) actions->ActiveEffects(layer, names);
    return names;
  }

  static void Fill(nlohmann::json& state) {
    // Every text a player can see now, by widget name ("#2", "#3" ... for repeated names).
    nlohmann::json& texts = state["texts"];
    // Texts already put there by another filler are kept; a missing or non-object value is
    // replaced, because the keys below need an object.
    if (!texts.is_object()) texts = nlohmann::json::object();
    // Static only to reuse its memory between snapshots; it is cleared first so that no pointer
    // from an earlier snapshot is read.
    static std::vector<ui::Text*> visible;
    visible.clear();
    ui::CollectVisibleTexts(visible);
    for (ui::Text* t : visible) {
      std::string key = t->gameObject().name();
      // Counts up to the first free key: three texts named "Label" become "Label", "Label#2" and
      // "Label#3", in the order they were collected.
      for (int n = 2; texts.contains(key); ++n) key = t->gameObject().name() + "#" + std::to_string(n);
      texts[key] = t->text();
    }
    const UIGameManager* hud = UIGameManager::Instance();
    // The visible texts above are reported even without a HUD; everything from here on needs one.
    if (!hud) return;
    // Adds one key and leaves the rest of the player's coins entry alone, whereas the coca entry
    // below is written whole.
    state["player"]["coins"]["text"] = widgets::TextOf(hud->_TextCoins);
    state["player"]["coca"] = {{"mantissa", PlayerData::Coca}, {"unit", PlayerData::CocaUnit}, {"text", widgets::TextOf(hud->_TextCoca)}};
    const BoxTimer& box = hud->boxTimer();
    const ui::Image* ring = hud->_ImageProcessTimeGetReward.Get();
    const GameActionManager* actions = GameActionManager::Instance();
    // Replaces the whole "hud" entry. A widget that was not built reads as 0 or false, and the
    // full label is null while hidden, which tells a hidden label from an empty one.
    state["hud"] = {
        {"counters",
         {{"coins", widgets::TextOf(hud->_TextCoins)},
          {"diamonds", widgets::TextOf(hud->_TextDiamonds)},
          {"coca", widgets::TextOf(hud->_TextCoca)},
          {"level", widgets::TextOf(hud->_TextLevel)},
          {"exp", widgets::TextOf(hud->_TextExp)},
          {"exp_fill", hud->_LevelProcess ? hud->_LevelProcess->fillAmount : 0.0f},
          {"earning", widgets::TextOf(hud->_TextProfitPerSec)}}},
        {"box_timer",
         {{"current", box._CurrentProcessTimeGetReward},
          {"max", box._MaxTimeGetReward},
          {"fill", ring ? ring->fillAmount : 0.0f},
          {"board_full", box.is_max_time_touch},
          {"full_label", hud->_TextBoardFull && hud->_TextBoardFull->gameObject().activeInHierarchy() ? nlohmann::json(widgets::TextOf(hud->_TextBoardFull))
                                                                                                  : nlohmann::json(nullptr)}}},
        {"interact_ready", hud->interactReady()},
        {"notice_shop", hud->noticeShop()},
        {"notice_equipments", hud->noticeEquipments()},
        {"fx_multi_coins", hud->FxMultiCoins && hud->FxMultiCoins->isPlaying()},
        {"fx_speed_up", hud->FxSpeedUp && hud->FxSpeedUp->isPlaying()},
        {"lucky_wheel_spinning", hud->luckyWheelSpinning()},
        {"mission_notice", hud->icon_new_mission && hud->icon_new_mission->activeSelf()},
        {"flying", actions ? actions->flyingCount() : 0},
        {"effects_under_dialogs", EffectNames(actions, FxLayer::UnderDialogs)},
        {"effects_over_dialogs", EffectNames(actions, FxLayer::OverDialogs)},
        {"last_touch_button", hud->lastTouchButton()}};
  }
  int filler_ = -1;
};

// The player-level tunables belong to the application manager; a scene without one gets them
// from the content here, so that experience works the same.
void EnsureLevelTunables() {
  // A top level of 0 means nobody has set the tunables; any other value is left alone.
  if (GameConfig::_MaxLevel != 0 || !Content::Loaded()) return;
  const LevelData& levels = Content::Get().levels;
  // Both are needed together: with a top level of 0, GameActionManager::EarnExp would return at
  // once for every gain, and without the needed experience the first gain would already raise the
  // level.
  GameConfig::_MaxLevel = levels.GetMaxLevel();
  Contains::ExpNeedReach = levels.GetExpWithLevel(PlayerData::Level);
}

}  // namespace

// Uses the layout that is already current and reads one from the content folder only when there is
// none.
void BuildHud(engine::Scene& scene, const HudManagersExtra& addToManagers) {
  if (const HudLayout* current = CurrentHudLayout()) {
    BuildHud(scene, *current, addToManagers);
    return;
  }
  BuildHud(scene, LoadHudLayout(engine::AssetPath::Resolve("content")), addToManagers);
}

// The order matters: singletons, the world-to-canvas mapping and the level tunables come first, so
// that they are in place when the managers wake on the last line.
void BuildHud(engine::Scene& scene, const HudLayout& layout, const HudManagersExtra& addToManagers) {
  Ensure<ActionEventDispatcher>(scene, "ActionEventDispatcher");
  Ensure<MissionEventDispatcher>(scene, "MissionEventDispatcher");
  Ensure<TimeManager>(scene, "TimeManager");
  Ensure<PoolManager>(scene, "PoolManager");
  HudSpace::SetAuthoredMapping(layout.pxPerWorldUnit, layout.worldOriginPx);
  EnsureLevelTunables();

  GameObject& managers = scene.CreateObject("HudManagers");
  managers.SetActive(false);  // every widget handed over before the managers wake
  GameActionManager& actions = managers.AddComponent<GameActionManager>();
  UIGameManager& hud = managers.AddComponent<UIGameManager>();
  managers.AddComponent<HudTesting>();
  // Optional. It runs while the managers are still off and before BuildInterface, so the callback
  // can add components but must not expect the HUD's widget fields to be filled.
  if (addToManagers) addToManagers(managers);
  BuildInterface(scene, layout, hud);
  BuildEffectsCanvases(scene, layout, actions);
  // Wakes all the managers at once, with widgets, pools and layers ready; anything they need on
  // waking has to be set above this line.
  managers.SetActive(true);
}
