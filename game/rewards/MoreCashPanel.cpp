/*
 * Assembles the more-cash feature in a scene and reports it in the state dump. BuildMoreCash
 * creates the manager asleep, links the dialog's widgets and handlers to it, wakes it, and then
 * puts the badge on the HUD button if that button exists. The dump filler is registered last and
 * finds the current manager afresh at each dump, so it isn't tied to the scene that was built
 * first.
 */
#include "game/rewards/MoreCashPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/StateDump.h"
#include "game/core/PlayerData.h"
#include "game/app/widgets/BoostDialog.h"
#include "game/rewards/MoreCashManager.h"
#include "game/rewards/UIMoreCashHub.h"
#include "game/app/widgets/WidgetCalls.h"

namespace {

namespace ui = engine::ui;

// Gives null when the scene, its HudCanvas or the named child is missing; both callers then leave
// the badge out.
engine::GameObject* HudButton(const engine::Scene* scene, std::string_view name) {
  engine::GameObject* canvas = scene ? scene->Find("HudCanvas") : nullptr;
  return canvas ? canvas->FindChild(name) : nullptr;
}

void AddStateFiller() {
  // The flag lasts for the whole process, so building a second scene does not register the filler
  // again.
  static bool added = false;
  if (added) return;
  added = true;
  engine::StateDump::AddFiller([](nlohmann::json& state) {
    MoreCashManager* m = MoreCashManager::Instance();
    if (!m) {
      // An explicit null tells a reader of the dump that no manager exists, as opposed to one that
      // is idle.
      state["more_cash"] = nullptr;
      return;
    }
    nlohmann::json badge = nullptr;
    if (engine::GameObject* button = HudButton(m->gameObject().scene(), "InteractMoreCash"))
      if (const UIMoreCashHub* hub = button->GetComponent<UIMoreCashHub>())
        badge = {{"running", hub->_TransformTimeProcess && hub->_TransformTimeProcess->activeSelf()},
                 {"text", widgets::TextOf(hub->_TextProcessTimeOnHud)}};
    const ui::Button* watch = m->button_watch_ads.Get();
    // Here "seconds" comes from the countdown object and "saved" from PlayerData, so a dump shows
    // whether the two agree. A missing bar reads as 0 and a missing button as unusable.
    state["more_cash"] = {{"open", m->IsEnable},
                          {"running", m->IsReadyToUse},
                          {"seconds", m->currentTime()},
                          {"saved", PlayerData::TotalTimeMoreCash},
                          {"fill", m->time_process_bar ? m->time_process_bar->fillAmount : 0.0f},
                          {"time_text", widgets::TextOf(m->text_time_duration)},
                          {"watch_ads_usable", watch && watch->interactable},
                          {"multi_reward_from_coins", Contains::MultiRewardFromCoins},
                          {"multi_reward_from_speed", Contains::MultiRewardFromSpeed},
                          {"multi_reward_pending", m->multiRewardPending()},
                          {"badge", badge}};
    if (m->IsEnable)
      if (const ui::RectTransform* root = m->transform_hub.Get()) AddDialogTexts(state, root->gameObject());
  });
}

}  // namespace

void BuildMoreCash(engine::Scene& scene, const BoostsLayout& layout) {
  engine::GameObject& go = scene.CreateObject("MoreCashManager");
  go.SetActive(false);  // the widgets are linked before the manager wakes
  MoreCashManager& m = go.AddComponent<MoreCashManager>();
  // The handlers are bound to the manager through CallWhileAlive, since the buttons are separate
  // objects that may outlive it.
  const BoostHandlers handlers{{"InteractClose", widgets::CallWhileAlive(m, &MoreCashManager::InteractClose)},
                               {"InteractWatchAds", widgets::CallWhileAlive(m, &MoreCashManager::InteractWatchAds)}};
  const BoostDialogParts parts = BuildBoostDialog(scene, "MoreCashHud", layout, layout.more_cash, "InteractClose", handlers);
  m.transform_hub = parts.root;
  m.label_title = parts.title;
  m.text_time_duration = parts.texts.at("text_time_duration");
  m.text_watch_ads = parts.texts.at("text_watch_ads");
  m.label_get_profit = parts.texts.at("label_get_profit");
  m.label_description = parts.texts.at("label_description");
  m.time_process_bar = parts.bars.at("time_process_bar");
  m.button_watch_ads = parts.buttons.at("InteractWatchAds");
  // A switched-off button does not reach InteractWatchAds; its taps come here and get the
  // explanation.
  parts.buttons.at("InteractWatchAds")->OnRefused(widgets::CallWhileAlive(m, &MoreCashManager::RefuseWatchAds));
  // Waking runs Awake, which restores the countdown and posts the state, so it must come after the
  // last widget link and before the badge below applies that state.
  go.SetActive(true);

  if (engine::GameObject* button = HudButton(&scene, "InteractMoreCash")) {
    const BoostBadgeParts badge = BuildBoostBadge(*button, layout.more_cash_badge);
    UIMoreCashHub& hub = button->AddComponent<UIMoreCashHub>();
    hub._TransformTimeProcess = badge.group;
    hub._TextProcessTimeOnHud = badge.text;
    hub.OnEnable();  // added after the button woke: apply the state now
  }
  AddStateFiller();
}
