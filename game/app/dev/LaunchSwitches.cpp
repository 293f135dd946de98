#include "game/app/dev/LaunchSwitches.h"

#include "engine/core/Scene.h"
#include "engine/render/Sprites.h"
#include "game/board/BasePlaneComponent.h"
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

// Makes the first cat resting on the board say `line`, or a random line when it is empty. The
// cats are the board's children and talk through their own bubbles; a cat out on the track has
// left its cell and stays silent. False while no cat rests on the board.
bool TalkOnFirstCat(const std::string& line, std::vector<BasePlaneComponent*>& cats) {
  engine::Scene& scene = engine::SceneManager::Instance().activeScene();
  cats.clear();
  for (const auto& root : scene.roots()) root->GetComponentsInChildren(cats);
  BubbleTalk* first = nullptr;
  for (BasePlaneComponent* cat : cats)
    if (!cat->IsBusy() && (first = cat->bubble_talk.Get())) break;
  BubbleTalkManager* talk = BubbleTalkManager::InstanceAwake();
  if (!talk || !first) return false;
  talk->PingTalk(first);
  if (!line.empty()) first->InitTextTalk(line);
  return true;
}

}  // namespace

void LaunchSwitches::Update() {
  if (switches_.empty()) return;
  if (engine::SceneManager::Instance().activeScene().name() != SceneEnums::GetSceneString(SceneEnums::SceneID::SceneDev)) return;
  if (LoadingManager* l = LoadingManager::Instance(); l && l->IsLoading()) return;
  // A fresh board has no cat yet: the line waits for the first one to land.
  if (talk_pending_ && TalkOnFirstCat(*talk_pending_, cats_)) {
    LogGame::Log("--set talk: shown");
    talk_pending_.reset();
  }
  if (done_) return;
  done_ = true;
  MessageManager* m = MessageManager::InstanceAwake();
  if (!m) return;
  for (const auto& [name, value] : switches_) {
    if (name == "talk") {
      talk_pending_ = value;
      continue;
    }
    LogGame::Log("--set " + name + ": shown");
    if (name == "toast") m->ShowMessage(value);
    if (name == "notice") m->ShowNotice(value, engine::Sprites::Get("rewards/reward-diamonds"));
    if (name == "force") m->ShowForceMessage(value, true, nullptr, nullptr);
    if (name == "rate") m->ShowRate(true);
  }
}
