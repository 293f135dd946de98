#pragma once
// A bare engine for track tests: fresh scenes, clock, routines, tweens, seed and player record,
// and the frame step in the engine loop's order.
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "game/content/ItemNodeData.h"
#include "game/core/PlayerData.h"

namespace track_test {

inline void ResetPlayer() {
  PlayerData::Coins = 0;
  PlayerData::CoinUnit = 0;
  PlayerData::_LastCoinSaved = 0;
  PlayerData::_LastCoinUnitSaved = 0;
  PlayerData::Level = 1;
  PlayerData::TotalTimeSpeedUp = 0;
  PlayerData::ShopItemUpgradeProfitPercent.clear();
  PlayerData::EquipmentUpgrade.clear();
  Contains::MultiRewardFromCoins = 0;
  Contains::MultiRewardFromSpeed = 0;
}

inline void Reset() {
  engine::SceneManager::Instance().UnloadAll();
  engine::TweenManager::Instance().Clear();
  engine::Scheduler::Instance().Clear();
  engine::Time::Reset();
  engine::Random::Seed(7);
  ResetPlayer();
}

inline void Frame(float dt) {
  engine::Engine::StepFrame(dt);
}

inline void RunFor(float seconds, float dt = 1.0f / 60) {
  const int frames = static_cast<int>(seconds / dt + 0.5f);
  for (int i = 0; i < frames; ++i) Frame(dt);
}

// A level record with the fields the earnings read.
inline ItemNodeData Record(int level, float profitPerSec, int unit, float lapSeconds, float upgradeCoefficient = 1.1f) {
  ItemNodeData d;
  d.Level = level;
  d.ProfitPerSec = profitPerSec;
  d.ProfitPerSecUnit = unit;
  d.PerCircleTime = lapSeconds;
  d.ProfitPerUpgradeCoefficient = upgradeCoefficient;
  return d;
}

class TrackTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
};

}  // namespace track_test
