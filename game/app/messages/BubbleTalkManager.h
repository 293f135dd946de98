#pragma once
// Makes the resting cats talk: every 5 to 10 s, when no bubble shows, a random registered talker
// says a random line or shows a random icon for 2 to 3 s; a tap on a cat makes it answer.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
#include "game/app/messages/ITalk.h"
#include "game/core/Singleton.h"

class BubbleTalkManager : public Singleton<BubbleTalkManager> {
 public:
  static constexpr float kPingMin = 5.0f, kPingMax = 10.0f;
  static constexpr float kShowMin = 2.0f, kShowMax = 3.0f;

  explicit BubbleTalkManager(bool persistent = false) { _IsPersistent = persistent; }

  std::vector<std::string> Talk_Icon;        // picture names
  std::vector<std::string> Touch_Talk_Icon;
  bool IsUpdate = false;
  bool IsEnabled = false;

  // Talkers are kept weakly: one whose object is destroyed is forgotten.
  void Register(ITalk* talk);
  void UnRegister(ITalk* talk);
  // A tap on a talker: it answers unless a bubble shows already.
  void PingTalk(ITalk* talk);
  // Show a bubble on the talker; false when it has no room for it now.
  bool SetTalkTouch(ITalk* talk);
  bool SetTalk(ITalk* talk);
  void RandomPingTalk();
  void DisableTalk(ITalk* talk);
  bool IsBusy() const { return IsEnabled; }
  const engine::Sprite* GetRandomTalkIcon() const;
  const engine::Sprite* GetTouchTalkIcon() const;

  std::size_t talkers() const;
  ITalk* currentTalk() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Talker {
    ITalk* talk = nullptr;
    engine::Handle<engine::Component> owner;
    bool tracked = false;
    bool Alive() const { return !tracked || static_cast<bool>(owner); }
  };
  // True when it shows; false (nothing changes) when what it would say has no room there.
  bool Show(ITalk* talk, const std::vector<std::string>& icons, bool touch);
  void Prune();
  engine::Routine RandomLoop();
  engine::Routine Leave(ITalk* talk);

  std::vector<Talker> iTalk;
  engine::RoutineHandle handle_iLeave;
  Talker _current_Talk;
};
