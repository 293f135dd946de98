#include "game/app/dev/LaunchSwitches.h"

#include "engine/core/Scene.h"
#include "engine/render/Sprites.h"
#include "game/app/messages/BubbleTalk.h"
#include "game/app/messages/BubbleTalkManager.h"
#include "game/app/shell/LoadingManager.h"
#include "game/app/shell/ShellLayout.h"
#include "game/app/shell/LogGame.h"
#include "game/app/messages/MessageManager.h"
#include "game/app/shell/SceneEnums.h"

LaunchSwitches::LaunchSwitches(const std::vector<std::string>& extra) {
  for (const std::string& s : extra) {
    const std::size_t eq = s.find('=');
    std::string name = s.substr(0, eq);
    if (name != "toast" && name != "notice" && name != "force" && name != "rate" && name != "talk") continue;
    switches_.emplace_back(std::move(name), eq == std::string::npos ? std::string() : s.substr(eq + 1));
  }
}

namespace {

// Gives every cat of the scene a bubble (on an unscaled anchor at its feet) and makes the first
// one say `line`, or a random line when it is empty.
void TalkOnEveryCat(const std::string& line) {
  engine::Scene& scene = engine::SceneManager::Instance().activeScene();
  std::vector<engine::GameObject*> cats;
  for (const auto& root : scene.roots())
    if (root->name() == "Cat") cats.push_back(root.get());
  BubbleTalkManager* talk = BubbleTalkManager::InstanceAwake();
  BubbleTalk* first = nullptr;
  for (engine::GameObject* cat : cats) {
    engine::GameObject& anchor = scene.CreateObject("TalkAnchor");
    anchor.transform().SetLocalPosition(cat->transform().localPosition());
    BubbleTalk& bubble = BubbleTalk::Attach(anchor, GetShellLayout().talk, 20);
    bubble.Register();
    if (!first) first = &bubble;
  }
  if (!talk || !first) return;
  talk->PingTalk(first);
  if (!line.empty()) first->InitTextTalk(line);
}

}  // namespace

void LaunchSwitches::Update() {
  if (done_ || switches_.empty()) return;
  if (engine::SceneManager::Instance().activeScene().name() != SceneEnums::GetSceneString(SceneEnums::SceneID::SceneDev)) return;
  if (LoadingManager* l = LoadingManager::Instance(); l && l->IsLoading()) return;
  done_ = true;
  MessageManager* m = MessageManager::InstanceAwake();
  if (!m) return;
  for (const auto& [name, value] : switches_) {
    LogGame::Log("--set " + name + ": shown");
    if (name == "toast") m->ShowMessage(value);
    if (name == "notice") m->ShowNotice(value, engine::Sprites::Get("rewards/reward-diamonds"));
    if (name == "force") m->ShowForceMessage(value, true, nullptr, nullptr);
    if (name == "rate") m->ShowRate(true);
    if (name == "talk") TalkOnEveryCat(value);
  }
}
