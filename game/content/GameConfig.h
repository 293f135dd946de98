/*
 * Holds numbers shared across the game as static members, so they are read by name without an
 * instance. The inline static members can be assigned at run time and exist once for the whole
 * program, so a value set in one place is seen everywhere. The constexpr members are fixed at
 * compile time, and changing one means rebuilding the code that includes it. Nothing here locks,
 * so assignments belong before other threads start reading.
 */
#pragma once
// The game's tunables. The first group is set when the application manager starts; the rest are
// fixed rules of the game.
#include <string>

#include "engine/core/Math.h"

struct GameConfig {
  static inline int _DefaultNumberBaseActive = 1;
  static inline int _NumberBasePlusForEachLevel = 1;
  // LoadLevels limits MaxItemInPlay with its own literal 15 and does not read this value, so
  // raising it here does not let levels.json go higher.
  static inline int _MaxNumberBaseActiveForEarning = 15;
  static inline int _DiamondBuySpeedUp = 3;
  // This and _MaxLevelItem are 0 until assigned, so code that reads them too early sees a highest
  // level of 0.
  static inline int _MaxLevel = 0;      // highest player level
  static inline int _MaxLevelItem = 0;  // highest cat level; merging stops there

  static constexpr int TimeSpeedUp = 150;
  static constexpr float MaxTimeSpeedUp = 480.0f;
  static constexpr int TimeMoreCash = 1800;
  static constexpr int MaxTimeMultiRewardCoins = 120;
  static constexpr int AdsShopFullScreen = 4;
  static constexpr int AdsTimeReloadFullscreen = 120;
  static constexpr int NextTimeWaitingForSpin = 600;
  static constexpr int MaxNumberTurnForSpin = 3;
  static constexpr int DiamondsForSpin = 2;
  static constexpr int MaxTimeForNextDailyQuest = 86400;
  static constexpr int MaxTimeWaitingAdsForFreeDiamonds = 120;
  static constexpr int MaxTimeWaitingAppearCurrency = 30;
  static constexpr int DiamondUseForRevenueOffline = 5;
  static constexpr int RevenueCanGetFromAds = 7;
  static constexpr int RevenueCanGetFromDiamond = 3;
  static constexpr int DefaultCoinEarn = 1;
  static constexpr double PercentCoinEarnFromHitItem = 0.05;
  static constexpr double PercentCoinEarnFromIdle = 0.1;
  static constexpr int UnlockLuckyWheelLevel = 2;
  static constexpr int UnlockBoosterLevel = 3;
  static constexpr int UnlockMissionLevel = 3;

  // Set once from the content before first use.
  static inline std::string VersionLabel = "v{0}";
  static inline std::string URL_DeepLink;
};

// Motion durations in seconds.
struct Durations {
  // Several durations share a value, but none is derived from another: motions that must end
  // together have to be changed together.
  static constexpr float DurationMovingMerge = 0.2f;
  static constexpr float DurationMoving = 0.1f;
  static constexpr float DurationMovingLine = 0.5f;
  static constexpr float DurationShakeScale = 0.2f;
  static constexpr float DurationShake = 0.1f;
  static constexpr float DurationFillAmount = 0.2f;
  static constexpr float DurationTimeScale = 0.25f;
  static constexpr float DurationScale = 0.2f;
  static constexpr float DurationDrop = 0.2f;
  static constexpr float DurationMovingUpFx = 0.5f;
  static constexpr float DurationMovingBack = 1.0f;
  static constexpr float DurationFade = 0.35f;
  static constexpr float DurationMovingHand = 1.0f;
};

// Shared interface constants.
struct VariablesEnums {
  static constexpr float AnimationDurationFade = 0.5f;
  static constexpr float FillAmountDurationFade = 0.2f;
  static constexpr float AnimationDurationShake = 0.3f;
  static constexpr float VolumeMusicPlayer = 0.6f;
  static constexpr float VolumeSoundPlayer = 1.0f;
  static constexpr float WaitForSeconds = 1.0f;
  static constexpr float WaitForHalfSeconds = 0.5f;
  // A fixed 0.25, not computed from the length of a frame.
  static constexpr float WaitForDoubleFrame = 0.25f;
  static constexpr engine::Vec3 AnimationShakeLength{0.1f, 0.1f, 0.1f};
};

// Shared positions; Vector3Null stands for no position.
struct Vector {
  static constexpr engine::Vec3 Vector3One{1, 1, 1};
  static constexpr engine::Vec3 Vector3Zero{0, 0, 0};
  // An ordinary vector used as a marker, so test for it before doing arithmetic: with an offset
  // added it no longer compares equal. LoadBoard keeps the grid centre within 100 of the origin on
  // both axes, far from this value.
  static constexpr engine::Vec3 Vector3Null{10000, 10000, 10000};
  static constexpr engine::Vec3 Vector3PunchScale{0.1f, 0.1f, 0.1f};
};
