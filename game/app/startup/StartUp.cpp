/*
 * Brings the game up. BootGame stores the shell layout, registers the scenes, adds the state dump
 * fillers and then loads the first scene. That scene is registered as a closure, so BuildInitScene
 * runs only when the scene is loaded, and it reads the layout BootGame stored earlier. It creates
 * the managers inactive, sets them up and activates them one after another, with the GameInstance
 * coming last. The dump fillers share no state with the builder: on each dump they find the
 * managers through their singletons, and they cope with one that does not exist.
 */
#include "game/app/startup/StartUp.h"
#include "game/content/Content.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/testing/StateDump.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/messages/BubbleTalk.h"
#include "game/app/messages/BubbleTalkManager.h"
#include "game/app/shell/GameInstance.h"
#include "game/app/startup/GameScene.h"
#include "game/app/dev/LaunchSwitches.h"
#include "game/app/shell/LoadingManager.h"
#include "game/app/shell/LoadingScreen.h"
#include "game/app/shell/LogGame.h"
#include "game/app/messages/MessageManager.h"
#include "game/app/shell/SceneEnums.h"
#include "game/app/shell/SaveWatch.h"
#include "game/app/shell/ShellLayout.h"
#include "game/app/sound/SoundManager.h"
#include "game/app/sound/SoundRegister.h"
#include "game/app/sound/SoundTable.h"
#include "game/app/messages/UIMessageManager.h"
#include "game/app/widgets/WidgetCalls.h"
#include "game/core/EventDispatchers.h"

namespace {

using engine::GameObject;

// A manager on its own root object. The object stays inactive while the component is set up,
// so that its creation step (which takes the singleton slot and marks it persistent) sees the
// finished component.
template <class T, class... Args>
T& Manager(engine::Scene& scene, const char* name, Args&&... args) {
  GameObject& go = scene.CreateObject(name);
  go.SetActive(false);
  T& c = go.template AddComponent<T>(std::forward<Args>(args)...);
  c._IsPersistent = true;
  // The object is handed back still inactive: the caller finishes the setup and has to call
  // SetActive(true) itself, or the creation step does not run.
  return c;
}

std::string ClassName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence a unique_ptr that releases it with free
  // instead of delete. If demangling fails, the raw type name is returned, so the result is still
  // usable as a label.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// The first scene's pictures rasterised side by side, before its builder asks for them one by one:
// the first frame of the loading screen waits for them.
void PreloadShellPictures(const ShellLayout& look) {
  std::vector<std::string> names;
  // The list holds pointers, so a name is copied only once it is known not to be empty; an empty
  // name means there is no picture to rasterise.
  for (const std::string* name : {&look.loading.background, &look.loading.icon, &look.loading.bar_frame, &look.loading.bar_fill,
                                  &look.toast.picture, &look.notice.picture, &look.force.frame, &look.force.accept,
                                  &look.force.close, &look.force.star_empty, &look.force.star_full, &look.rate.frame,
                                  &look.rate.accept, &look.rate.close, &look.rate.star_empty, &look.rate.star_full})
    if (!name->empty()) names.push_back(*name);
  std::string error;
  engine::Sprites::Preload(names, error);  // a broken one is logged; the builder meets it as before
}

// The definition is default-made and no build function is set on it, so these scenes get no
// objects from here.
void RegisterEmptyScene(SceneEnums::SceneID id) {
  engine::SceneManager::Instance().Register(std::string(SceneEnums::GetSceneString(id)), [] { return engine::SceneDefinition{}; });
}

}  // namespace

// Each manager is activated before the next one is created, so its creation step has run by the
// time later lines rely on it. Keep whatever a manager needs on waking between its Manager call
// and its SetActive(true).
void BuildInitScene(engine::Scene& scene, const std::string& language, const std::vector<std::string>& switches) {
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.AddComponent<engine::Camera>().backgroundColor = engine::Color::Hex(kInitSceneColour);

  const ShellLayout& look = GetShellLayout();
  // The two dispatchers have nothing to set up, so they are activated in the same statement, ahead
  // of the managers that follow.
  Manager<ActionEventDispatcher>(scene, "ActionEventDispatcher").gameObject().SetActive(true);
  Manager<MissionEventDispatcher>(scene, "MissionEventDispatcher").gameObject().SetActive(true);

  ApplicationManager& app = Manager<ApplicationManager>(scene, "ApplicationManager");
  app.gameObject().SetActive(true);

  ApplicationLanguage& lang = Manager<ApplicationLanguage>(scene, "ApplicationLanguage");
  lang.gameObject().SetActive(true);
  // Comes after the activation above, so the choice is made on a manager that is already awake,
  // and before the message and loading screens are built.
  if (!language.empty()) lang.ChooseLanguage(language);  // as if picked in the dialog

  SoundManager& sound = Manager<SoundManager>(scene, "SoundManager");
  SoundTable table = LoadSoundTable();
  // The register is added while the object is still inactive, so it is in place when the
  // SoundManager wakes. Both lists are moved out of `table`, which must not be read after this.
  sound.gameObject().AddComponent<SoundRegister>(std::move(table.soundItems), std::move(table.musicItems));
  sound.gameObject().SetActive(true);

  MessageManager& messages = Manager<MessageManager>(scene, "MessageManager");
  // The message widgets are built under the manager's own transform, so they belong to the
  // persistent object, and the link is set before activation so that the manager wakes with it.
  messages._UiMessageManager = &UIMessageManager::Build(messages.transform(), look);
  messages.gameObject().SetActive(true);

  BubbleTalkManager& talk = Manager<BubbleTalkManager>(scene, "BubbleTalkManager");
  talk.Talk_Icon = look.talk.icons;
  talk.Touch_Talk_Icon = look.talk.touch_icons;
  talk.gameObject().SetActive(true);

  LoadingManager& loading = Manager<LoadingManager>(scene, "LoadingManager");
  BuildLoadingScreen(loading, loading.transform(), look.loading);
  loading.gameObject().SetActive(true);

  // This object does not go through Manager, so there is no _IsPersistent flag to keep it alive:
  // the explicit DontDestroyOnLoad does that. The same holds for LaunchSwitches below.
  GameObject& saveWatch = scene.CreateObject("SaveWatch");
  saveWatch.AddComponent<SaveWatch>();
  engine::SceneManager::Instance().DontDestroyOnLoad(saveWatch);

  if (!switches.empty()) {
    GameObject& dev = scene.CreateObject("LaunchSwitches");
    dev.AddComponent<LaunchSwitches>(switches);
    engine::SceneManager::Instance().DontDestroyOnLoad(dev);
  }
  // Added last, when the managers above are all awake, because this component is what moves the
  // game on to the scene it is given.
  scene.CreateObject("GameInstance").AddComponent<GameInstance>(SceneEnums::SceneID::SceneDev);
}

void AddShellStateFiller() {
  // The lambda runs at dump time, so the managers are looked up afresh each time. A missing
  // manager gives null, false, 0 or an empty list under its usual key; only "toast_rect" is left
  // out altogether, when no toast shows.
  engine::StateDump::AddFiller([](nlohmann::json& state) {
    ApplicationManager* app = ApplicationManager::Instance();
    IDialog* dialog = app ? app->CurrentDialog() : nullptr;
    // Dereferencing inside typeid makes it name the concrete dialog class rather than the IDialog
    // interface.
    state["dialog"] = dialog ? nlohmann::json(ClassName(typeid(*dialog))) : nlohmann::json(nullptr);

    MessageManager* m = MessageManager::Instance();
    UIMessageManager* ui = m ? m->_UiMessageManager.Get() : nullptr;
    // Gives the label's text only while its widget is visible, so text left over in a hidden label
    // is reported as null.
    auto shown = [ui](const UIMessageManager::Widget& w, const UIMessageManager::Label& l) {
      return ui && UIMessageManager::Shown(w) ? nlohmann::json(widgets::TextOf(l)) : nlohmann::json(nullptr);
    };
    // The test of `ui` out here is needed although `shown` makes it too: the arguments are read
    // through `ui` before the lambda is entered.
    state["toast"] = ui ? shown(ui->_TransformMessageHud, ui->_MessageText) : nlohmann::json(nullptr);
    if (ui && UIMessageManager::Shown(ui->_TransformMessageHud)) {
      const engine::Rect r = ui->_TransformMessageHud->GetWorldRect();  // reference pixels
      state["toast_rect"] = {r.x, r.y, r.w, r.h};
    }
    state["notice"] = ui ? shown(ui->_TransformNoticeHud, ui->_NoticeText) : nlohmann::json(nullptr);
    state["rate_panel"] = ui && UIMessageManager::Shown(ui->transform_rate_hud);
    state["force_message"] = ui ? shown(ui->_TransformForceGroup, ui->_ForceText) : nlohmann::json(nullptr);
    // The bubble showing now: its line, or "" for an icon; null when none shows.
    const BubbleTalkManager* talk = BubbleTalkManager::Instance();
    // A current talk of another class, or no current talk, casts to null and is reported as no
    // line.
    const auto* bubble = talk ? dynamic_cast<const BubbleTalk*>(talk->currentTalk()) : nullptr;
    state["talk"] = {{"talkers", talk ? talk->talkers() : 0},
                     {"line", bubble && bubble->showing() ? nlohmann::json(bubble->text_talk && bubble->text_talk->gameObject().activeSelf()
                                                                              ? bubble->text_talk->text()
                                                                              : std::string())
                                                          : nlohmann::json(nullptr)}};
    LoadingManager* loading = LoadingManager::Instance();
    state["loading"] = loading && loading->IsLoading();
    state["scene"] = engine::SceneManager::Instance().activeScene().name();
    state["language"] = ApplicationLanguage::LoadedLanguage();

    // Starts as an array so that readers can iterate over it in every case. Without an in-memory
    // notification service it stays empty, so an empty list alone does not prove that nothing is
    // scheduled.
    nlohmann::json pending = nlohmann::json::array();
    if (const engine::MemoryNotificationService* n = engine::LocalNotifications::Memory())
      for (const engine::NotificationRequest& r : n->pending())
        pending.push_back({{"id", r.id}, {"delay", r.delaySeconds}, {"title", r.title}, {"text", r.text}, {"channel", r.channel}});
    state["notifications"] = pending;
  });
}

// How far best fit shrank each visible text in the last drawn frame (1: not at all), by its
// parent's and its own name, with its lines: a label shrunk far below its neighbours shows here.
void AddTextFitFiller() {
  engine::StateDump::AddFiller([](nlohmann::json& state) {
    std::vector<engine::ui::Text*> texts;
    engine::ui::CollectVisibleTexts(texts);
    nlohmann::json fit = nlohmann::json::object();
    for (const engine::ui::Text* t : texts) {
      // Texts without best fit have no shrink to report, and a rendered size of 0 leaves nothing
      // to measure.
      if (!t->bestFit || t->text().empty() || t->renderedPixelSize() == 0) continue;
      const engine::Transform* parent = t->gameObject().transform().parent();
      // The key is "parent/name", or the bare name for an object without a parent. Texts that
      // share both names share one entry, which holds the last one visited.
      const std::string name = (parent ? parent->gameObject().name() + "/" : std::string()) + t->gameObject().name();
      const std::string& lines = t->renderedLines();
      // Rounded to two decimals: 0.8372 becomes 83.72, then 84, then 0.84. The line count is the
      // number of line breaks plus one, so "a\nb" gives 2.
      fit[name] = {{"shrink", std::round(t->renderedShrink() * 100) / 100},
                   {"lines", 1 + std::count(lines.begin(), lines.end(), '\n')},
                   {"text", t->text()}};
    }
    state["text_fit"] = std::move(fit);
  }, {"text_fit"});
}

bool BootGame(const engine::LaunchOptions& options, const SaveNotice& notice, std::string& error) {
  // Has to come first: both the preloading below and BuildInitScene read the layout through
  // GetShellLayout. The callback tells the loader whether a picture name has an SVG among the
  // assets.
  SetShellLayout(LoadShellLayout(Content::Dir() / "shell.json",
                                 [](const std::string& name) { return engine::AssetPath::Exists("svg/" + name + ".svg"); }));
  RegisterGameScene(notice);
  RegisterEmptyScene(SceneEnums::SceneID::SceneEmpty);
  RegisterEmptyScene(SceneEnums::SceneID::SceneLoading);
  // Copied out of `options` because the closures below are kept by the scene manager and can run
  // after this call has returned, when a reference to `options` could dangle.
  const std::string language = options.language;
  const std::vector<std::string> switches = options.extra;
  engine::SceneManager::Instance().Register(std::string(SceneEnums::GetSceneString(SceneEnums::SceneID::SceneInit)), [language, switches] {
    engine::SceneDefinition d;
    d.build = [language, switches](engine::Scene& s) { BuildInitScene(s, language, switches); };
    return d;
  });
  AddShellStateFiller();
  AddTextFitFiller();
  PreloadShellPictures(GetShellLayout());
  // The scene is found by its registered name, so this follows the registrations. On failure the
  // scenes and dump fillers registered above stay registered.
  if (!engine::SceneManager::Instance().LoadSceneImmediate(SceneEnums::GetSceneString(SceneEnums::SceneID::SceneInit))) {
    error = "the first scene could not be loaded";
    return false;
  }
  return true;
}
