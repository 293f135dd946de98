/*
 * Chooses who speaks, what is said and for how long, with one bubble at a time. RandomLoop and
 * PingTalk both end in Show, which prepares the content, asks the talker for room, enables it and
 * starts the Leave timer; DisableTalk ends the turn. IsEnabled marks the turn as taken: it is set
 * before a talker is tried and given back if none can speak. Talkers are raw pointers paired with
 * a handle to their component, so Alive must be asked before one that may have been destroyed is
 * called.
 */
#include "game/app/messages/BubbleTalkManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/Sprites.h"
#include "game/app/language/ApplicationLanguage.h"

namespace {

const engine::Sprite* RandomIcon(const std::vector<std::string>& icons) {
  if (icons.empty()) return nullptr;
  return engine::Sprites::Get(icons[static_cast<std::size_t>(engine::LookRandom::Range(static_cast<int>(icons.size())))]);
}

}  // namespace

void BubbleTalkManager::Awake() {
  if (!SingletonAwake()) return;
  // Must be set before the routine starts, because RandomLoop runs only while it is true.
  IsUpdate = true;
  engine::StartRoutine(*this, RandomLoop());
}

void BubbleTalkManager::OnDestroy() {
  IsUpdate = false;
  SingletonDestroy();
}

engine::Routine BubbleTalkManager::RandomLoop() {
  while (IsUpdate) {
    // The attempt comes before the wait. When a bubble is showing the turn is skipped, and the
    // next attempt comes after a fresh random wait.
    if (!IsEnabled) RandomPingTalk();
    co_await engine::WaitForSeconds{engine::LookRandom::Range(kPingMin, kPingMax)};
  }
}

void BubbleTalkManager::Prune() {
  std::erase_if(iTalk, [](const Talker& t) { return !t.Alive(); });
}

void BubbleTalkManager::Register(ITalk* talk) {
  if (!talk) return;
  // A cat comes to rest more than once (a box opens, a runner comes home): listed twice, one
  // unregistration on its way to the track would leave it talking from its empty cell.
  if (std::any_of(iTalk.begin(), iTalk.end(), [talk](const Talker& t) { return t.talk == talk; })) return;
  Talker t;
  t.talk = talk;
  // A talker that is not a component gives a null handle and stays untracked; Alive then holds
  // until it is unregistered.
  t.owner = dynamic_cast<engine::Component*>(talk);
  t.tracked = static_cast<bool>(t.owner);
  iTalk.push_back(t);
}

void BubbleTalkManager::UnRegister(ITalk* talk) {
  // Only the addresses are compared, so an entry can be removed without calling into its talker. A
  // bubble already showing is left to its timer.
  auto it = std::find_if(iTalk.begin(), iTalk.end(), [talk](const Talker& t) { return t.talk == talk; });
  if (it != iTalk.end()) iTalk.erase(it);
}

std::size_t BubbleTalkManager::talkers() const {
  return static_cast<std::size_t>(std::count_if(iTalk.begin(), iTalk.end(), [](const Talker& t) { return t.Alive(); }));
}

ITalk* BubbleTalkManager::currentTalk() const { return _current_Talk.Alive() ? _current_Talk.talk : nullptr; }

void BubbleTalkManager::RandomPingTalk() {
  // Removes destroyed talkers first, so the loop below calls only into live ones.
  Prune();
  if (IsEnabled || iTalk.empty()) return;
  IsEnabled = true;
  // A random talker; one whose bubble has no room now (it would cover a neighbour or the HUD)
  // passes the turn to the next.
  const std::size_t n = iTalk.size();
  const auto first = static_cast<std::size_t>(engine::LookRandom::Range(static_cast<int>(n)));
  // Goes once round the list from a random start: with three talkers and a start at 2 the order is
  // 2, 0, 1.
  for (std::size_t i = 0; i < n; ++i)
    if (SetTalk(iTalk[(first + i) % n].talk)) return;
  IsEnabled = false;
}

// The talker need not be registered; only a running turn or a null pointer makes the tap go
// unanswered.
void BubbleTalkManager::PingTalk(ITalk* talk) {
  if (IsEnabled || !talk) return;
  IsEnabled = true;
  if (!SetTalkTouch(talk)) IsEnabled = false;
}

bool BubbleTalkManager::SetTalk(ITalk* talk) { return Show(talk, Talk_Icon, false); }
bool BubbleTalkManager::SetTalkTouch(ITalk* talk) { return Show(talk, Touch_Talk_Icon, true); }

bool BubbleTalkManager::Show(ITalk* talk, const std::vector<std::string>& icons, bool touch) {
  if (!talk) return false;
  // What it says first: its size decides whether, and on which side, it has room.
  if (engine::LookRandom::Value() < 0.5f && !icons.empty()) {
    talk->InitSpriteTalk(RandomIcon(icons));
  } else {
    talk->InitTextTalk(touch ? ApplicationLanguage::GetTextTouch() : ApplicationLanguage::GetTextTalk());
  }
  if (!talk->CanTalk()) return false;
  _current_Talk.talk = talk;
  _current_Talk.owner = dynamic_cast<engine::Component*>(talk);
  _current_Talk.tracked = static_cast<bool>(_current_Talk.owner);
  talk->Enable();
  // The previous timer is stopped before its handle is overwritten, so only the newest turn has a
  // timer.
  handle_iLeave.Stop();
  handle_iLeave = engine::StartRoutine(*this, Leave(talk));
  return true;
}

engine::Routine BubbleTalkManager::Leave(ITalk* talk) {
  co_await engine::WaitForSeconds{engine::LookRandom::Range(kShowMin, kShowMax)};
  // The handle is dropped first because DisableTalk stops whatever it holds, which here would be
  // this very routine.
  handle_iLeave = {};
  DisableTalk(talk);
}

void BubbleTalkManager::DisableTalk(ITalk* talk) {
  // A call for a talker that is not the current one is ignored, so it cannot end another's turn.
  if (!talk || talk != _current_Talk.talk) return;
  handle_iLeave.Stop();
  IsEnabled = false;
  // Read before the record is cleared. A destroyed talker still frees the turn, but its Disable is
  // not called.
  const bool alive = _current_Talk.Alive();
  _current_Talk = {};
  if (alive) talk->Disable();
}

const engine::Sprite* BubbleTalkManager::GetRandomTalkIcon() const { return RandomIcon(Talk_Icon); }
const engine::Sprite* BubbleTalkManager::GetTouchTalkIcon() const { return RandomIcon(Touch_Talk_Icon); }
