/*
 * Builds the level-up dialog in code from a loaded layout and links its parts to the
 * LevelPlayerManager that runs it. The manager is created first, then the canvas, the hub with its
 * backdrop, the board, and everything that stands on the board. Each part is stored in a field of
 * the manager as it is made, and the two buttons call back into the manager. The hub is hidden at
 * the end, and a state dump filler is registered that reports the dialog from the manager's
 * fields.
 */
#include "game/economy/LevelUpPanel.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/StateDump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"
#include "game/app/widgets/DialogWidgets.h"
#include "game/app/hud/HudEffects.h"
#include "game/economy/LevelUpLayout.h"
#include "game/economy/SpinClip.h"
#include "game/content/Content.h"
#include "game/economy/LevelPlayerManager.h"
#include "game/app/widgets/WidgetCalls.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using Layout = LevelUpLayout;
using DialogWidgets::Box;

ui::Text& OutlinedLabel(ui::RectTransform& box, float fontSize, engine::Color colour) {
  ui::Text& t = DialogWidgets::Label(box, fontSize, colour);
  t.SetOutline(5, DialogWidgets::kOutline);
  return t;
}

// A reward plate: the currency's icon on the left, its amount beside it.
ui::Text& RewardPlate(ui::RectTransform& board, const char* name, const char* textName, const Layout::Reward& r,
                      float fontSize) {
  ui::RectTransform& plate = Box(board.transform(), name, r.plate.box);
  DialogWidgets::Picture(plate, r.plate.picture, r.plate.slice);
  const Vec2 size = r.plate.box.size;
  // Positions are counted from the plate's top-left corner. For a plate of 300 by 100 with an icon
  // of 80, the icon's centre is at x 55, the text starts at 55 + 40 + 8 = 103 and ends at 276, so
  // its box is 173 wide around x 189.5.
  const float icon_x = size.y * 0.55f;
  ui::RectTransform& icon = Box(plate.transform(), "Icon", {icon_x, size.y / 2}, {r.icon_size, r.icon_size});
  DialogWidgets::Picture(icon, r.icon).preserveAspect = true;
  const float left = icon_x + r.icon_size / 2 + 8, right = size.x - 24;
  ui::RectTransform& text = Box(plate.transform(), textName, {(left + right) / 2, size.y / 2}, {right - left, size.y * 0.7f});
  return OutlinedLabel(text, fontSize, engine::Color::White());
}

// A wide button: its plate (the button), an icon on the left when given, and its label.
ui::Text& WideButton(ui::RectTransform& board, const char* name, const char* labelName, const Layout::Button& b,
                     std::function<void()> onClick, ui::RectTransform*& out) {
  ui::RectTransform& plate = Box(board.transform(), name, b.plate.box);
  DialogWidgets::Picture(plate, b.plate.picture, b.plate.slice);
  DialogWidgets::Tappable(plate, name, std::move(onClick));
  // The function returns the label, so the button's own rect goes back through this reference.
  out = &plate;
  const Vec2 size = b.plate.box.size;
  // Without an icon the label keeps 30 on both sides: a button of 400 by 100 gets a label 340 wide
  // around x 200. With an icon of 60 the label starts at 60 + 30 + 10 = 100 and is 270 wide around
  // x 235. Icon and label are centred at 0.45 of the height, a little above the middle.
  float left = 30;
  if (!b.icon.empty()) {
    const float icon_x = size.y * 0.6f;
    ui::RectTransform& icon = Box(plate.transform(), "Icon", {icon_x, size.y * 0.45f}, {b.icon_size, b.icon_size});
    DialogWidgets::Picture(icon, b.icon).preserveAspect = true;
    left = icon_x + b.icon_size / 2 + 10;
  }
  const float right = size.x - 30;
  ui::RectTransform& label = Box(plate.transform(), labelName, {(left + right) / 2, size.y * 0.45f}, {right - left, size.y * 0.6f});
  return OutlinedLabel(label, b.font_size, engine::Color::White());
}

// Walks up the parents from the object itself, so the root counts as being under itself.
bool Under(const GameObject& object, const GameObject& root) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

void AddStateFiller() {
  // Building the dialog again, for another scene say, must not register a second filler. The one
  // filler holds no pointer to a manager but asks for the current instance at each dump, so it
  // also serves a manager built later.
  static bool added = false;
  if (added) return;
  added = true;
  engine::StateDump::AddFiller([](nlohmann::json& state) {
    LevelPlayerManager* m = LevelPlayerManager::Instance();
    if (!m) {
      state["level_up"] = nullptr;
      return;
    }
    state["level_up"] = {{"open", m->IsOpen()},
                         {"animating", m->is_animation_level},
                         {"waiting", m->IsWaiting()},
                         {"level", m->level()},
                         {"queued", m->queuedLevels()},
                         {"diamonds", widgets::TextOf(m->reward_text_diamonds)},
                         {"coins", widgets::TextOf(m->reward_text_coins)}};
    const ui::RectTransform* hub = m->transform_hub.Get();
    // A closed dialog reports its flags and reward texts but no bounds, and adds nothing to
    // "texts".
    if (!m->IsOpen() || !hub) return;
    // Bounds in reference pixels [x, y, w, h], so a check can see the pop stay on the card.
    const auto bounds = [](const ui::RectTransform* r) -> nlohmann::json {
      if (!r) return nullptr;
      const engine::Rect b = r->GetWorldRect();
      return {b.x, b.y, b.w, b.h};
    };
    state["level_up"]["number_rect"] = bounds(m->transform_number.Get());
    state["level_up"]["card_rect"] = bounds(m->transform_board.Get());
    const ui::Text* reward = m->label_reward.Get();
    state["level_up"]["reward_label_rect"] = bounds(reward ? reward->gameObject().GetComponent<ui::RectTransform>() : nullptr);
    nlohmann::json& texts = state["texts"];
    // The "texts" object is shared with other dialogs, so it is created only when it is not there
    // yet; replacing it would drop what they wrote. Entries are keyed by object name, so the last
    // visible text wins if two under the hub share one.
    if (!texts.is_object()) texts = nlohmann::json::object();
    std::vector<ui::Text*> shown;
    ui::CollectVisibleTexts(shown);
    for (const ui::Text* t : shown)
      if (Under(t->gameObject(), hub->gameObject())) texts[t->gameObject().name()] = t->text();
  }, {"level_up", "texts"});
}

}  // namespace

void BuildLevelUp(engine::Scene& scene) {
  // A picture exists for the layout check when there is an SVG of that name in the assets, so a
  // misspelt name fails here, before any object has been created.
  const Layout layout =
      LoadLevelUpLayout(Content::Dir() / "levelup-layout.json",
                        [](const std::string& name) { return engine::AssetPath::Exists("svg/" + name + ".svg"); });
  BuildLevelUp(scene, layout);
}

void BuildLevelUp(engine::Scene& scene, const Layout& layout) {
  GameObject& manager_go = scene.CreateObject("LevelPlayerManager");
  LevelPlayerManager& m = manager_go.AddComponent<LevelPlayerManager>();

  GameObject& canvas_go = scene.CreateObject("LevelUpCanvas");
  canvas_go.AddComponent<ui::Canvas>().sortOrder = layout.sort_order;
  ui::RectTransform& canvas = canvas_go.AddComponent<ui::RectTransform>();
  canvas.Stretch();

  // The backdrop takes every tap outside the board.
  ui::RectTransform& hub = DialogWidgets::Fill(canvas.transform(), "LevelUpHud");
  hub.gameObject().AddComponent<ui::Image>().SetColor(layout.backdrop);
  m.transform_hub = &hub;

  ui::RectTransform& board = Box(hub.transform(), "Board", layout.board.box);
  DialogWidgets::Picture(board, layout.board.picture, layout.board.slice);
  m.transform_board = &board;

  ui::RectTransform& rays = Box(board.transform(), "Rays", layout.rays.picture.box);
  DialogWidgets::Picture(rays, layout.rays.picture.picture).preserveAspect = true;
  m.rays = &rays.gameObject().AddComponent<FxLoop>(layout.rays.seconds_per_turn, layout.rays.pulse_scale,
                                                   layout.rays.pulse_seconds);

  ui::RectTransform& number = Box(board.transform(), "Number", layout.number.star.box);
  DialogWidgets::Picture(number, layout.number.star.picture).preserveAspect = true;
  SpinClip& spin = number.gameObject().AddComponent<SpinClip>(layout.spin);
  // The clip sits on the same node as the star and starts switched off, so that building the
  // dialog does not set the number turning. The manager gets a handle to it below.
  spin.SetEnabled(false);
  m.transform_number = &number;
  m.animation_rotation_level = &spin;
  const Vec2 star = layout.number.star.box.size;
  // The number pops to 2.5 times its size: its text is laid out that large and shown at 0.4, so
  // that it is drawn from a raster of its largest size and stays sharp all through the pop (the
  // star's picture is drawn that large already).
  constexpr float kPop = 2.5f;
  // For a star of 200 by 200 the text box is laid out 200 * 0.7 * 2.5 = 350 wide and scaled by 1 /
  // 2.5, so it covers 140, or 70% of the star. The font size is multiplied by the same factor: 120
  // is laid out at 300 and appears as 120. Box, font and outline must all keep using kPop, or
  // their proportions change.
  ui::RectTransform& digits =
      Box(number.transform(), "text_level", star / 2 + layout.number.text_offset, star * 0.7f * kPop);
  digits.transform().SetLocalScale({1 / kPop, 1 / kPop, 1});
  ui::Text& level_text = OutlinedLabel(digits, layout.number.font_size * kPop, engine::Color::White());
  // Replaces the width of 5 set by OutlinedLabel: 8 * 2.5 = 20 in the enlarged text, which appears
  // as 8 after the scaling.
  level_text.SetOutline(8 * kPop, DialogWidgets::kOutline);
  m.text_level = &level_text;

  ui::RectTransform& ribbon = Box(board.transform(), "TitleRibbon", layout.title.box);
  DialogWidgets::Picture(ribbon, layout.title.picture);
  // The label first fills the ribbon and is then inset by shares of the ribbon's size. On a ribbon
  // of 500 by 100 that takes 80 off each side and 20 and 12 off the height, leaving 340 by 68 for
  // the text.
  ui::RectTransform& title = DialogWidgets::Fill(ribbon.transform(), "label_level_up");
  // The ribbon's folded ends and its lower shadow hold no text.
  title.SetOffsets({ribbon.sizeDelta.x * 0.16f, ribbon.sizeDelta.y * 0.2f},
                   {-ribbon.sizeDelta.x * 0.16f, -ribbon.sizeDelta.y * 0.12f});
  m.label_level_up = &OutlinedLabel(title, layout.title_font_size, engine::Color::White());

  ui::RectTransform& reward_label = Box(board.transform(), "label_reward", layout.reward_label);
  m.label_reward = &DialogWidgets::Label(reward_label, layout.reward_label_font_size, layout.text_colour);

  m.reward_text_diamonds = &RewardPlate(board, "RewardDiamonds", "reward_text_diamonds", layout.diamonds, layout.reward_font_size);
  m.reward_text_coins = &RewardPlate(board, "RewardCoins", "reward_text_coins", layout.coins, layout.reward_font_size);

  // One variable serves both buttons: each WideButton call overwrites it, so it has to be copied
  // into the manager's field before the next call.
  ui::RectTransform* button = nullptr;
  m.label_reward_double = &WideButton(board, "InteractDoubleReward", "label_reward_double", layout.double_reward,
                                      widgets::CallWhileAlive(m, &LevelPlayerManager::InteractDoubleReward), button);
  m.transform_double_reward = button;
  m.label_claim = &WideButton(board, "InteractCloseLevelUp", "label_claim", layout.close_reward,
                              widgets::CallWhileAlive(m, &LevelPlayerManager::InteractClose), button);
  m.transform_close_reward = button;

  // Hiding the hub hides the backdrop and the board together. The manager lives on an object of
  // its own, outside the canvas, so it stays active while the dialog is hidden.
  hub.gameObject().SetActive(false);
  AddStateFiller();
}
