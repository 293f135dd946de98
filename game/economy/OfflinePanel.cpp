/*
 * Builds the offline earnings dialog and joins three parts: the shared boost dialog frame, the
 * UIOfflineManager panel that holds the widgets, and the OfflineManager that runs the offer. Panel
 * and manager share one object, which is kept inactive until the widget fields are filled and is
 * then activated. Button taps go to the panel's methods. A state dump filler, registered once,
 * reports the current offer and the saved one side by side.
 */
#include "game/economy/OfflinePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/StateDump.h"
#include "game/content/Content.h"
#include "game/core/PlayerData.h"
#include "game/economy/OfflineManager.h"
#include "game/app/widgets/BoostDialog.h"
#include "game/app/widgets/WidgetCalls.h"

namespace {

namespace ui = engine::ui;

void AddStateFiller() {
  static bool added = false;
  if (added) return;
  added = true;
  engine::StateDump::AddFiller([](nlohmann::json& state) {
    OfflineManager* m = OfflineManager::Instance();
    UIOfflineManager* ui = m ? m->_UiOfflineManager.Get() : nullptr;
    // Reports null unless both the manager and its panel exist, since the fields below read from
    // both.
    if (!m || !ui) {
      state["offline"] = nullptr;
      return;
    }
    // "offer" is the amount held by the manager, multiplied once a choice is made, while
    // "saved_offer" is what the player data still owes. After the payment the first keeps its
    // amount and the second is zero.
    state["offline"] = {{"open", m->IsOpen()},
                        {"offer", {{"mantissa", m->_RevenueOffline}, {"unit", m->_RevenueUnit}, {"text", widgets::TextOf(ui->_TextRevenue)}}},
                        {"times", m->times()},
                        {"paid", m->paid()},
                        {"watch_ads_usable", ui->_IsWatchAds},
                        {"use_diamonds_usable", ui->_UseDiamonds && ui->_UseDiamonds->interactable},
                        {"saved_offer", {{"mantissa", PlayerData::OfflineOffer}, {"unit", PlayerData::OfflineOfferUnit},
                                         {"seconds", PlayerData::OfflineOfferSeconds}}},
                        {"last_online", PlayerData::_LastTimeOnline}};
    if (m->IsOpen())
      if (const ui::RectTransform* root = ui->_TransformBonusHud.Get()) AddDialogTexts(state, root->gameObject());
  }, {"offline", "texts"});
}

}  // namespace

void BuildOffline(engine::Scene& scene, const BoostsLayout& layout) {
  engine::GameObject& go = scene.CreateObject("OfflineManager");
  go.SetActive(false);  // the panel is linked before the manager wakes
  UIOfflineManager& panel = go.AddComponent<UIOfflineManager>();
  OfflineManager& manager = go.AddComponent<OfflineManager>();
  manager._UiOfflineManager = &panel;
  // If no content is loaded, the manager keeps its default offline data.
  if (Content::Loaded()) manager._OfflineData = Content::Get().offline;

  // The names WatchAdsForX2 and InteractUseDiamonds are used again below to look up the finished
  // buttons, so a rename has to be made in both places.
  const BoostHandlers handlers{{"DisableOfflineManager", widgets::CallWhileAlive(panel, &UIOfflineManager::InteractCollect)},
                               {"WatchAdsForX2", widgets::CallWhileAlive(panel, &UIOfflineManager::WatchAdsForX2)},
                               {"InteractUseDiamonds", widgets::CallWhileAlive(panel, &UIOfflineManager::InteractUseDiamonds)}};
  // Left only through one of the three choices: the frame's close button stays hidden.
  const BoostDialogParts parts = BuildBoostDialog(scene, "OfflineHud", layout, layout.offline, "OfflineClose", handlers);
  panel._TransformBonusHud = parts.root;
  panel._LabelOfflineEarning = parts.title;
  // Links each text of the dialog to the panel field of the same name. Looking names up with at()
  // makes a text absent from the layout fail here, during the build, instead of leaving a field
  // empty. The first entry spells out std::pair to give the list its element type.
  for (auto [name, field] : {std::pair{"_LabelEarned", &panel._LabelEarned}, {"_TextRevenue", &panel._TextRevenue},
                             {"_DescriptionTimeGoAway", &panel._DescriptionTimeGoAway},
                             {"_DescriptionGetRevenueFromAds", &panel._DescriptionGetRevenueFromAds},
                             {"_TextRevenueWatchAds", &panel._TextRevenueWatchAds},
                             {"_DescriptionGetRevenueFromDiamonds", &panel._DescriptionGetRevenueFromDiamonds},
                             {"_TextRevenueBuyDiamond", &panel._TextRevenueBuyDiamond},
                             {"_LabelDiamondLost", &panel._LabelDiamondLost}, {"_LabelCollect", &panel._LabelCollect}})
    *field = parts.texts.at(name);
  panel._IconReward = parts.pictures.at("_IconReward");
  ui::Button* watch = parts.buttons.at("WatchAdsForX2");
  panel._WatchAds = watch;
  // Its group fades it to half when switched off; the tint only greys it, so it looks as every
  // other switched-off button does.
  watch->disabledTint = {0.8f, 0.8f, 0.8f, 1};
  panel._GroupWatchAds = &watch->gameObject().AddComponent<ui::CanvasGroup>();
  ui::Button* diamonds = parts.buttons.at("InteractUseDiamonds");
  // A press on this button while it is switched off gets a handler of its own; the video button
  // has none.
  diamonds->OnRefused(widgets::CallWhileAlive(panel, &UIOfflineManager::RefuseUseDiamonds));
  panel._UseDiamonds = diamonds;
  // Activation wakes the manager, whose Awake calls Init on the panel through the link set above.
  // All the widget fields therefore have to be filled before this line.
  go.SetActive(true);
  AddStateFiller();
}
