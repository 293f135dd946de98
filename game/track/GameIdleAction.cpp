/*
 * Gives each registered cat its own routine. It waits, earns, plays a sound and repeats until the
 * cat stops or is unregistered. Cats and handles share an index across two vectors, so both change
 * together.
 */
#include "game/track/GameIdleAction.h"

#include "engine/core/Random.h"
#include "game/app/sound/SoundManagerExtension.h"

using SoundId = AudioEnums::SoundId;

int GameIdleAction::IndexOf(const IIdle& idle) const {
  for (std::size_t i = 0; i < idle_object.size(); ++i)
    if (idle_object[i] == &idle) return static_cast<int>(i);
  return -1;
}

void GameIdleAction::RegisterIdle(IIdle& idle, float time) {
  // A routine that ended through IsStop stays listed, so the cat must be unregistered before it
  // can start again.
  if (IndexOf(idle) >= 0) return;
  idle_object.push_back(&idle);
  handle_idle_enumerator.push_back(engine::StartRoutine(*this, enumerator_idle(&idle, time)));
}

void GameIdleAction::UnRegisterIdle(IIdle& idle) {
  const int i = IndexOf(idle);
  if (i < 0) return;
  const auto at = static_cast<std::size_t>(i);
  // Stopped before the entry goes, because the routine holds a raw pointer to the cat.
  handle_idle_enumerator[at].Stop();
  idle_object.erase(idle_object.begin() + i);
  handle_idle_enumerator.erase(handle_idle_enumerator.begin() + i);
}

engine::Routine GameIdleAction::enumerator_idle(IIdle* idle, float time) {
  co_await engine::WaitForSeconds{static_cast<float>(engine::Random::Unit())};
  while (!idle->IsStop()) {
    co_await engine::WaitForSeconds{time};
    // Stopped during the wait: the cat went to the track or left the board.
    if (idle->IsStop()) break;
    idle->EarnCoins();
    SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnItem);
    // On average one pay in four adds a talk sound, and one in eight also refreshes the animation.
    if (engine::LookRandom::Value() < 0.25f) {
      SoundManagerExtension::PlayAudioSound(this, SoundId::ItemTouchTalk);
      if (engine::LookRandom::Value() < 0.5f) idle->RefreshAnimation();
    }
  }
}

void GameIdleAction::OnDestroy() {
  for (const engine::RoutineHandle& h : handle_idle_enumerator) h.Stop();
  idle_object.clear();
  handle_idle_enumerator.clear();
  SingletonDestroy();
}
