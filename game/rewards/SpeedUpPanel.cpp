/*
 * Builds the speed-up manager and its dialog on one inactive object, links the widgets by name,
 * and only then wakes it. If the HUD has its speed-up button, a badge component is added to that
 * button and brought up to date at once. A state-dump filler is registered last; it finds the
 * manager and the badge afresh on each call, so it keeps no pointer into the scene that was built.
 */
#include "game/rewards/SpeedUpPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/StateDump.h"
#include "game/app/hud/UIGameManager.h"
#include "game/core/PlayerData.h"
#include "game/app/widgets/BoostDialog.h"
#include "game/rewards/SpeedUpManager.h"
#include "game/rewards/UISpeedUpHub.h"
#include "game/app/widgets/WidgetCalls.h"

namespace {

namespace ui = engine::ui;

// The static flag keeps a second BuildSpeedUp from adding another filler. One is enough, as the
// lambda captures nothing and asks for the current instances.
void AddStateFiller() {
  static bool added = false;
  if (added) return;
  added = true;
  engine::StateDump::AddFiller([](nlohmann::json& state) {
    SpeedUpManager* m = SpeedUpManager::Instance();
    UISpeedUpManager* ui = m ? m->_UiSpeedUpManager.Get() : nullptr;
    // The key is written as null when there is nothing to report, so a reader finds "speed_up"
    // either way.
    if (!m || !ui) {
      state["speed_up"] = nullptr;
      return;
    }
    // Stays null unless the HUD, its button and the badge component are all there.
    nlohmann::json badge = nullptr;
    if (const UIGameManager* hud = UIGameManager::Instance())
      if (const engine::GameObject* button = hud->transform_speed_up_button.Get())
        if (const UISpeedUpHub* hub = button->GetComponent<UISpeedUpHub>())
          badge = {{"running", hub->_TransformTimeProcess && hub->_TransformTimeProcess->activeSelf()},
                   {"icon", hub->_TransformSpeedUpIcon && hub->_TransformSpeedUpIcon->activeSelf()},
                   {"text", widgets::TextOf(hub->_TextProcessTimeOnHud)}};
    state["speed_up"] = {{"open", m->IsOpen()},
                         {"running", m->IsReadyToUse},
                         {"enabled", SpeedUpManager::IsEnableSpeedUp()},
                         {"seconds", m->currentTime()},
                         {"saved", PlayerData::TotalTimeSpeedUp},
                         {"fill", ui->_ImageProcessTime ? ui->_ImageProcessTime->fillAmount : 0.0f},
                         {"time_text", widgets::TextOf(ui->_TextProcessTime)},
                         {"price", widgets::TextOf(ui->_TextDiamonds)},
                         {"badge", badge}};
    if (m->IsOpen())
      if (const ui::RectTransform* root = ui->_TransformSpeedUpHud.Get()) AddDialogTexts(state, root->gameObject());
  });
}

}  // namespace

void BuildSpeedUp(engine::Scene& scene, const BoostsLayout& layout) {
  engine::GameObject& go = scene.CreateObject("SpeedUpManager");
  go.SetActive(false);  // the panel is linked before the manager wakes
  UISpeedUpManager& panel = go.AddComponent<UISpeedUpManager>();
  SpeedUpManager& manager = go.AddComponent<SpeedUpManager>();
  manager._UiSpeedUpManager = &panel;

  // The first string of each pair is the button's name; BuySpeedUpDiamonds is looked up again
  // below for its rectangle, so both spellings must match.
  const BoostHandlers handlers{{"Close", widgets::CallWhileAlive(panel, &UISpeedUpManager::Close)},
                               {"FreeSpeedUp", widgets::CallWhileAlive(panel, &UISpeedUpManager::FreeSpeedUp)},
                               {"BuySpeedUpDiamonds", widgets::CallWhileAlive(panel, &UISpeedUpManager::BuySpeedUpDiamonds)}};
  const BoostDialogParts parts = BuildBoostDialog(scene, "SpeedUpHud", layout, layout.speed_up, "Close", handlers);
  // The panel's _TextDescription and _LabelFree get no widget here; writes to them are skipped by
  // the panel's own handle check.
  panel._TransformSpeedUpHud = parts.root;
  panel._LabelSpeedUp = parts.title;
  panel._TextFree = parts.texts.at("_TextFree");
  panel._TextDiamonds = parts.texts.at("_TextDiamonds");
  panel._TextProcessTime = parts.texts.at("_TextProcessTime");
  panel._DescriptionAddSeconds = parts.texts.at("_DescriptionAddSeconds");
  panel._DescriptionSpeedIn = parts.texts.at("_DescriptionSpeedIn");
  panel._ImageProcessTime = parts.bars.at("_ImageProcessTime");
  panel._ButtonDiamonds = parts.buttons.at("BuySpeedUpDiamonds")->gameObject().GetComponent<ui::RectTransform>();
  // Waking comes after the last link, since code that runs on waking may already use the panel.
  go.SetActive(true);

  // The badge: the running picture with the time left, in place of the button's own picture.
  if (const UIGameManager* hud = UIGameManager::Instance())
    if (engine::GameObject* button = hud->transform_speed_up_button.Get()) {
      const BoostBadgeParts badge = BuildBoostBadge(*button, layout.speed_up_badge);
      UISpeedUpHub& hub = button->AddComponent<UISpeedUpHub>();
      // The button's own picture is handed to the badge, which hides it while a countdown runs.
      hub._TransformSpeedUpIcon = button->FindChild("Picture");
      hub._TransformTimeProcess = badge.group;
      hub._TextProcessTimeOnHud = badge.text;
      hub.OnEnable();  // added after the button woke: apply the state now
    }
  AddStateFiller();
}
