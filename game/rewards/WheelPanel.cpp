/*
 * Assembles the lucky wheel dialog from the layout and the wheel data, and connects its buttons
 * and reward card to the manager. One game object holds the view and the manager; the view keeps
 * pointers to widgets built under a separate dialog root, and the manager reaches them through the
 * view. That object stays inactive while the pointers are filled and is activated near the end,
 * when the dialog root and the card are already hidden. A state dump filler then reports manager,
 * view and saved player data as one record.
 */
#include "game/rewards/WheelPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/StateDump.h"
#include "game/app/widgets/BoostDialog.h"
#include "game/app/widgets/DialogWidgets.h"
#include "game/app/widgets/WidgetCalls.h"
#include "game/content/Content.h"
#include "game/content/GameConfig.h"
#include "game/core/PlayerData.h"
#include "game/rewards/WheelLuckyManager.h"

namespace {

namespace ui = engine::ui;
using engine::Vec2;

// The static flag outlives the scene, so building the dialog again adds no second filler. The
// filler looks the manager up at each dump instead of capturing a pointer, which would dangle once
// the scene is gone.
void AddStateFiller() {
  static bool added = false;
  if (added) return;
  added = true;
  engine::StateDump::AddFiller([](nlohmann::json& state) {
    WheelLuckyManager* m = WheelLuckyManager::Instance();
    UIWheelLucky* view = m ? m->_UiWheelLucky.Get() : nullptr;
    if (!m || !view) {
      state["wheel"] = nullptr;
      return;
    }
    // Segment 0 is a real segment, so a negative value means that nothing is pending, and the dump
    // then reports -1.
    const bool pending = PlayerData::WheelRewardPending >= 0;
    state["wheel"] = {{"open", m->IsOpen()},
                      {"turns", PlayerData::_LastNumberTurnSpin},
                      {"next_turn_seconds", m->_TimeForWaiting},
                      {"countdown", m->isReadyUpdate()},
                      {"next_turn_text", widgets::TextOf(view->_TextNextTime)},
                      {"turning", view->IsReadyRotation},
                      {"angle", view->GetAngleRotation()},
                      {"busy", m->IsBusy},
                      {"ready_to_collect", m->IsReadyToGetReward},
                      {"segment", m->_RewardIndex},
                      {"reward", m->_RewardIndex >= 0 ? static_cast<int>(m->_RewardId) : -1},
                      {"quantity", m->_WheelLuckyData.GetQuantity(m->_RewardIndex)},
                      {"pending_segment", pending ? PlayerData::WheelRewardPending : -1},
                      {"boxes_owed", PlayerData::WheelBoxesOwed},
                      {"ad_credit", PlayerData::IsWatchAdsForSpin},
                      {"card_shown", view->IsRewardShown()}};
    if (m->IsOpen())
      if (const ui::RectTransform* root = view->_TransformWheelLuckyHud.Get()) AddDialogTexts(state, root->gameObject());
  });
}

// The top of the turn count in reference pixels (the frame is placed on the 1080 x 1920 canvas).
float TurnCountTop(const BoostsLayout::Dialog& dialog) {
  // Boxes are stored as centre and size, and a text's centre counts from the panel's top edge. A
  // panel centred at y 960 and 1200 high starts at 360; a text centred at 1000 in it and 80 high
  // then starts at 360 + 1000 - 40 = 1320.
  const SettingsLayout::Box& panel = dialog.panel.box;
  for (const BoostsLayout::Text& text : dialog.texts)
    if (text.name == "_TextNumberSpin") return panel.centre.y - panel.size.y / 2 + text.box.centre.y - text.box.size.y / 2;
  // Without that text in the layout, the panel's bottom edge is the limit.
  return panel.centre.y + panel.size.y / 2;
}

}  // namespace

void BuildWheelLucky(engine::Scene& scene, const BoostsLayout& layout) {
  engine::GameObject& go = scene.CreateObject("WheelLuckyManager");
  go.SetActive(false);  // the dialog is linked before the manager wakes
  UIWheelLucky& view = go.AddComponent<UIWheelLucky>();
  WheelLuckyManager& manager = go.AddComponent<WheelLuckyManager>();
  manager._UiWheelLucky = &view;
  manager._WheelLuckyData = LoadWheelLuckyData(Content::Dir());
  const WheelLuckyData& data = manager._WheelLuckyData;

  const BoostHandlers handlers{
      {"Close", widgets::CallWhileAlive(manager, &WheelLuckyManager::DisableWheelLuckyManager)},
      {"DoSpinLuckyWheel", widgets::CallWhileAlive(manager, &WheelLuckyManager::DoSpinLuckyWheel)},
      {"DoSpinLuckyGem", widgets::CallWhileAlive(manager, &WheelLuckyManager::DoSpinLuckyGem)}};
  const BoostDialogParts parts = BuildBoostDialog(scene, "WheelLuckyHud", layout, layout.lucky_wheel, "Close", handlers);
  view._TransformWheelLuckyHud = parts.root;
  view._LabelWheelLucky = parts.title;
  view._TextNumberSpin = parts.texts.at("_TextNumberSpin");
  view._TextNextTime = parts.texts.at("_TextNextTime");
  view._LabelFree = parts.texts.at("_LabelFree");
  parts.texts.at("_TextDiamonds")->SetText(std::to_string(GameConfig::DiamondsForSpin));
  view.spin_button = parts.buttons.at("DoSpinLuckyWheel");
  view.gem_button = parts.buttons.at("DoSpinLuckyGem");

  // The segments: a picture and an amount each, upright at the top when their segment is there.
  ui::Image& disc_image = *parts.pictures.at("Disc");
  ui::RectTransform& disc = *disc_image.gameObject().GetComponent<ui::RectTransform>();
  view._TransformLuckyWheel = &disc;
  const Vec2 size = disc.sizeDelta;
  const Vec2 centre = size / 2;
  // Degrees per segment: 8 parts give 45.
  const float seg = 360.0f / static_cast<float>(data._MaxPartItem);
  for (int i = 0; i < data._MaxPartItem; ++i) {
    // The half step aims at the middle of a segment. With 8 parts, segment 0 spans 0 to 45 degrees
    // clockwise from the top and its picture sits at 22.5.
    const float clockwise = seg * (static_cast<float>(i) + 0.5f);
    const float rad = clockwise * 3.14159265f / 180.0f;
    // Zero degrees points up and y grows downwards, hence sine for x and minus cosine for y. On a
    // disc 800 wide, segment 0 of 8 at radius 264 lands near (501, 156).
    auto at = [&](float r) { return Vec2{centre.x + r * std::sin(rad), centre.y - r * std::cos(rad)}; };
    // The sizes scale with the disc so that picture and amount stay apart. At a width of 800 the
    // picture covers radii 196 to 332 and the amount below it 116 to 172.
    ui::RectTransform& icon = DialogWidgets::Box(disc.transform(), "Segment" + std::to_string(i), at(size.x * 0.33f),
                                                 {size.x * 0.17f, size.x * 0.17f});
    // This tilt cancels out when the disc turns by the same angle the other way to bring the
    // segment to the top.
    icon.transform().SetLocalRotation(-clockwise);
    ui::Image& picture = DialogWidgets::Picture(icon, data.GetIcon(i));
    picture.preserveAspect = true;
    // Pictures and amounts are appended in segment order, so the index drawn by the manager also
    // finds its widgets in both lists.
    view._ImageIcons.emplace_back(&picture);
    ui::RectTransform& amount = DialogWidgets::Box(disc.transform(), "SegmentAmount" + std::to_string(i), at(size.x * 0.18f),
                                                   {size.x * 0.15f, size.x * 0.07f});
    amount.transform().SetLocalRotation(-clockwise);
    ui::Text& text = DialogWidgets::Label(amount, size.x * 0.05f, engine::Color::White());
    text.SetOutline(4, DialogWidgets::kOutline);
    view._TextRenderer.emplace_back(&text);
  }

  // The speech bubble above the disc.
  engine::Transform& panel = *disc.transform().parent();
  // The bubble hangs on the disc's parent, not on the disc, so it stays still while the wheel
  // turns.
  ui::RectTransform& bubble = DialogWidgets::Box(panel, "box_chat_hud", {450, 150}, {780, 110});
  DialogWidgets::Picture(bubble, "ui/speech-bubble", 40);
  // The text keeps to the bubble's body: the bottom band of the nine-sliced picture is its tail,
  // where a wrapped second line would spill out of the bubble.
  view.box_chat_content = &DialogWidgets::Label(DialogWidgets::Box(bubble.transform(), "box_chat_content", {390, 37}, {730, 60}),
                                                40, layout.text_colour);
  view.box_chat_hud = &bubble.gameObject();
  bubble.gameObject().SetActive(false);

  // The reward card over the whole dialog: a tap anywhere on it collects.
  ui::RectTransform& card = DialogWidgets::Fill(parts.root->transform(), "_TransformReward");
  ui::Image& dim = card.gameObject().AddComponent<ui::Image>();
  dim.SetColor(engine::Color{0.16f, 0.10f, 0.07f, 0.72f});
  view._PanelImageReward = &dim;
  DialogWidgets::Tappable(card, "TapToGetReward", widgets::CallWhileAlive(manager, &WheelLuckyManager::TapToGetReward));
  const Vec2 screen{1080, 1920};
  ui::RectTransform& glow = DialogWidgets::Box(card.transform(), "_FxTransformReward", {screen.x / 2, 860}, {620, 620});
  DialogWidgets::Picture(glow, "fx/soft-glow").preserveAspect = true;
  view._FxTransformReward = &glow.gameObject();
  ui::RectTransform& sprite = DialogWidgets::Box(card.transform(), "transform_sprite_reward", {screen.x / 2, 860}, {340, 340});
  view._SpriteReward = &DialogWidgets::Picture(sprite, "rewards/reward-box");
  view._SpriteReward->preserveAspect = true;
  view.transform_sprite_reward = &sprite.gameObject();
  // The amount is a child of the reward picture and moves with it. In that 340 unit box, x 170 is
  // the middle, and a centre at y 390 with a height of 100 puts the text at 340 to 440, directly
  // under the picture.
  ui::RectTransform& amount = DialogWidgets::Box(sprite.transform(), "_TextRewardAmount", {170, 390}, {500, 100});
  view._TextRewardAmount = &DialogWidgets::Label(amount, 80, engine::Color::White());
  view._TextRewardAmount->SetOutline(6, DialogWidgets::kOutline);
  // "Tap to close" sits in the gap between the amount and the turn count, which the card's dim
  // leaves readable: over either, the two texts ran into each other.
  const float amount_bottom = 860 - 340.0f / 2 + 390 + 100.0f / 2;
  // The amount ends at 860 - 170 + 390 + 50 = 1130. With a turn count starting at 1320 the centre
  // is 1225, and the 90 unit label covers 1180 to 1270, clear of both. Moving the reward picture
  // or the amount means changing the numbers in this sum too.
  const float tap_centre = (amount_bottom + TurnCountTop(layout.lucky_wheel)) / 2;
  ui::RectTransform& tap = DialogWidgets::Box(card.transform(), "_LabelTapClose", {screen.x / 2, tap_centre}, {700, 90});
  view._LabelTapClose = &DialogWidgets::Label(tap, 54, engine::Color::White());
  view._LabelTapClose->SetOutline(5, DialogWidgets::kOutline);
  view._TransformTapCloseReward = &tap.gameObject();
  view._TransformReward = &card.gameObject();
  card.gameObject().SetActive(false);

  parts.root->gameObject().SetActive(false);
  // This must follow the last assignment to the view, because waking the manager earlier would let
  // it meet empty handles.
  go.SetActive(true);
  AddStateFiller();
}
