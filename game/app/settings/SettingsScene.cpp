/*
 * Assembles the dialogs of one scene on a shared canvas and connects them to the HUD, the game
 * services and the state dump. BuildSettings loads the layout first, because the canvas order and
 * the builders depend on it. The services are connected after the leaderboard dialog is built,
 * since that step looks up the screen made there. Callbacks registered here find their managers
 * through the singletons when they run, so they hold no pointer into a scene that may be gone.
 */
#include "game/app/settings/SettingsScene.h"
#include "game/content/Content.h"

#include <vector>

#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/testing/StateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiTree.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/widgets/DialogWidgets.h"
#include "game/app/settings/ChoiceDialog.h"
#include "game/app/settings/SaveCodeManager.h"
#include "game/app/settings/SettingManager.h"
#include "game/app/widgets/SettingsLayout.h"
#include "game/app/settings/SettingsPanels.h"
#include "game/app/settings/UILanguageManager.h"
#include "game/app/settings/UILeaderboardManager.h"
#include "game/app/settings/UISettingManager.h"
#include "engine/platform/GameServices.h"
#include "game/services/ServiceManager.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/core/SaveTransfer.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using Layout = SettingsLayout;

// A stand-in for the HUD's settings button, so a player can reach the panel in a scene whose HUD
// has none yet.
void HudButtonIfMissing(engine::Scene& scene, ui::RectTransform& canvas, const Layout& layout) {
  // An existing button is recognised by its name alone, so a HUD that has its own must use the
  // layout's name or the scene ends up with two.
  std::vector<ui::Button*> buttons;
  for (const auto& root : scene.roots()) root->GetComponentsInChildren(buttons, true);
  for (const ui::Button* b : buttons)
    if (b->name == layout.hud_button.name) return;
  ui::RectTransform& b = DialogWidgets::Box(canvas.transform(), layout.hud_button.name, layout.hud_button.box);
  DialogWidgets::Picture(b, layout.hud_button.picture).preserveAspect = true;
  // The manager is looked up at the moment of the tap. It cannot be captured here, because
  // BuildSettings calls this function before the settings panel and its manager exist.
  DialogWidgets::Tappable(b, layout.hud_button.name, [] {
    if (SettingManager* m = SettingManager::InstanceAwake()) m->EnableHud();
  });
}

// Walks up the parents from the object itself, so the root counts as being under itself.
bool Under(const GameObject& object, const GameObject& root) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

// The static flag keeps the filler to one registration however many scenes call BuildSettings.
// That is why the filler asks for the current instances at each dump instead of capturing those of
// the first scene.
void AddStateFiller() {
  static bool added = false;
  if (added) return;
  added = true;
  engine::StateDump::AddFiller([](nlohmann::json& state) {
    std::vector<const GameObject*> roots;
    if (SettingManager* s = SettingManager::Instance(); s && s->IsOpen())
      if (UISettingManager* panel = s->_UiSettingManager.Get()) roots.push_back(&panel->gameObject());
    if (UILanguageManager* l = UILanguageManager::Instance(); l && l->IsOpen())
      if (ui::RectTransform* hub = l->_TransformHub.Get()) roots.push_back(&hub->gameObject());
    if (UILeaderboardManager* b = UILeaderboardManager::Instance(); b && b->IsOpen())
      if (ui::RectTransform* hub = b->_TransformHub.Get()) roots.push_back(&hub->gameObject());
    SaveCodeManager* codes = SaveCodeManager::Instance();
    if (codes)
      for (const ChoiceDialog* d : {static_cast<const ChoiceDialog*>(codes->_ImportDialog.Get()),
                                    static_cast<const ChoiceDialog*>(codes->_BackupDialog.Get())})
        if (d && d->IsOpen())
          if (ui::RectTransform* hub = d->_TransformHub.Get()) roots.push_back(&hub->gameObject());
    // Texts already collected in the state are kept, and a new object is made only if there is
    // none. Entries are keyed by object name, so when two visible texts share a name the later one
    // replaces the earlier.
    nlohmann::json& texts = state["texts"];
    if (!texts.is_object()) texts = nlohmann::json::object();
    std::vector<ui::Text*> shown;
    ui::CollectVisibleTexts(shown);
    for (const ui::Text* t : shown)
      for (const GameObject* root : roots)
        if (Under(t->gameObject(), *root)) texts[t->gameObject().name()] = t->text();

    const ui::FontLibrary& fonts = ui::FontLibrary::Instance();
    state["settings"] = {{"sound", Contains::IsSoundOn()},
                         {"music", Contains::IsMusicOn()},
                         {"battery_saver", Contains::IsBatteryOn()},
                         {"notification", Contains::IsNotificationOn()},
                         {"target_fps", engine::Engine::Instance().targetFrameRate()},
                         {"font_language", fonts.language()},
                         {"font_family", fonts.face().family}};
    // With no manager or an empty source the field is null rather than an empty string. An offer
    // counts as pending as long as its key exists in the preferences, whatever value it holds.
    state["save_code"] = {{"last_import_from", codes && !codes->lastSource().empty() ? nlohmann::json(codes->lastSource()) : nlohmann::json(nullptr)},
                          {"offer_pending", Prefs::HasKey(SaveTransfer::kBackupOfferKey)}};
  }, {"texts", "settings", "save_code"});
}

// The desktop's game services show their board in this scene's leaderboard screen.
void ShowLocalLeaderboard() {
  ServiceManager* services = ServiceManager::Instance();
  // The cast yields null for other kinds of game services, and those are left untouched.
  auto* local = services ? dynamic_cast<engine::platform::LocalGameServices*>(services->games()) : nullptr;
  if (!local) return;
  if (UILeaderboardManager* screen = UILeaderboardManager::InstanceAwake()) screen->board = local;
  local->SetShow([] {
    if (UILeaderboardManager* screen = UILeaderboardManager::InstanceAwake()) screen->EnableHud();
  });
}

}  // namespace

void BuildSettings(engine::Scene& scene) {
  // The second argument lets the loader ask whether a picture exists: the name "ui/gear" is looked
  // up as "svg/ui/gear.svg".
  const Layout layout =
      LoadSettingsLayout(Content::Dir() / "settings.json",
                         [](const std::string& name) { return engine::AssetPath::Exists("svg/" + name + ".svg"); });
  GameObject& canvas_go = scene.CreateObject("Dialogs");
  canvas_go.AddComponent<ui::Canvas>().sortOrder = layout.sort_order;
  ui::RectTransform& canvas = canvas_go.AddComponent<ui::RectTransform>();
  canvas.Stretch();

  HudButtonIfMissing(scene, canvas, layout);
  const ApplicationLanguage* language = ApplicationLanguage::InstanceAwake();
  // Without an ApplicationLanguage the dialogs are still built, with an empty flag table.
  const LanguageIcon flags = language ? language->_LanguageIcon : LanguageIcon{};
  BuildSettingsPanel(scene, canvas, layout, flags);
  BuildLanguageDialog(scene, canvas, layout, flags);
  BuildLeaderboardDialog(scene, canvas, layout);
  BuildSaveDialogs(scene, canvas, layout);
  ShowLocalLeaderboard();
  AddStateFiller();
}
