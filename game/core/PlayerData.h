#pragma once
// The saved player record: static fields, one preference key each, loaded once at start-up and
// written at the moment a value changes (a change over several keys in one Prefs::Batch).
#include <string>
#include <vector>

#include "game/core/EquipmentEnums.h"
#include "game/core/MissionEnums.h"
#include "game/core/Notation.h"
#include "game/core/TutorialEnums.h"

struct PlayerData {
  static inline double Coins = 0;
  static inline int CoinUnit = 0;
  static inline double Coca = 0;
  static inline int CocaUnit = 0;
  static inline int Diamonds = 0;
  static inline int Level = 1;
  static inline int LastLevelUnlocked = 1;
  static inline int Exp = 0;
  // The highest level whose level-up reward was taken; the levels above it up to `Level` still
  // owe theirs (a kill or a quit before the claim) and are offered again at the next start.
  static inline int LevelRewardClaimed = 1;
  static constexpr int kMaxLevelRewardsOwed = 16;
  static inline int TotalTimeSpeedUp = 0;
  static inline int TotalTimeMoreCash = 0;
  static inline int TotalTimeMultiRewardCoins = 0;
  static inline int _LastNumberTurnSpin = 3;
  static inline bool IsWatchAdsForSpin = false;
  // The wheel segment drawn and not yet collected (-1: none), saved with the turn it cost so a
  // kill between the stop and the collect neither loses nor doubles it; and the gift boxes won
  // that are still waiting for free cells.
  static inline int WheelRewardPending = -1;
  static inline int WheelBoxesOwed = 0;
  static constexpr int kMaxWheelBoxesOwed = 100;
  static inline std::string _LastTimeForSpeedUp = "01/01/2000";
  static inline std::string _LastTimeForMoreCash = "01/01/2000";
  static inline std::string _LastTimeOnline = "01/01/2000";
  static inline std::string _LastTimeSpinLucky = "01/01/2000";
  static inline std::string _LastTimeWatchAdsForFreeDiamonds = "01/01/2000";
  static inline std::string _LastTimeMultiRewardCoins = "01/01/2000";
  static inline std::string _LastTimeDailyQuest = "01/01/2000";
  static inline std::string _LastTimeAppearBonusCurrency = "01/01/2000";
  static inline std::string DefaultLanguage = "en";
  // The player picked DefaultLanguage in the language dialog: it stays whatever the device says.
  // Until then the game follows the device language.
  static inline bool LanguageChosen = false;
  // How every amount on screen reads; all texts of amounts follow it at once.
  static inline Notation NumberNotation = Notation::Suffix;
  static inline std::vector<int> ShopItemProfitPercent;
  static inline std::vector<int> ShopItemUpgradeProfitPercent;
  // Per cat level: the shop badge's offer (its next upgrade) was seen; 1 seen, 0 not.
  static inline std::vector<int> ShopNoticeSeen;
  static inline std::vector<int> TutorialId;
  static inline std::vector<int> MissionId;
  static inline std::vector<int> MissionLevel;
  static inline std::vector<int> EquipmentUpgrade;
  // The welcome-back offer not yet collected: saved before it is shown, cleared in the write that
  // pays it, so that a kill neither loses nor doubles it.
  static inline double OfflineOffer = 0;
  static inline int OfflineOfferUnit = 0;
  static inline int OfflineOfferSeconds = 0;  // the effective time it pays for
  static inline double _LastCoinSaved = 0;
  static inline int _LastCoinUnitSaved = 0;
  static inline double _LastCocaSaved = 0;
  static inline int _LastCocaUnitSaved = 0;

  // What the saved values are checked against: the content's highest levels and the language the
  // device offers when none was chosen.
  struct Limits {
    int maxPlayerLevel = 1000;
    int maxItemLevel = 32;
    std::string defaultLanguage = "en";  // the device language
  };
  // Reads every field. A stored value that does not parse, is not finite, is negative where it
  // cannot be, or lies outside the tables loads as the key's default and is logged by key.
  // `problems`, when given, gets one sentence per value that loaded as its default.
  static void Load(const Limits& limits, std::vector<std::string>* problems = nullptr);
  static void Load() { Load(Limits{}); }

  // A balance is written when the integer part of its mantissa or its unit changed (a lap's
  // credit); the exact forms write any change (what the player is paid or pays, the pause step).
  static void SaveCoins();
  static void SaveCoca();
  static void SaveCoinsExact();
  static void SaveCocaExact();
  // Both balances as they are now, in one commit.
  static void SaveBalancesExact();
  static void SaveDiamonds();
  static void SaveLevel();
  static void SaveExp();
  static void SaveLevelRewardClaimed();
  static void SaveUnlockItemLevel();
  static void SaveTotalTimeSpeedUp();
  static void SaveTotalTimeMoreCash();
  static void SaveTotalTimeMultiRewardCoins();
  static void SaveNumberTurnSpin();
  static void SaveLastTimeOnline();
  static void SaveLastTimeSpinLucky();
  static void SaveLastTimeWatchAdsForFreeDiamonds();
  static void SaveLastTimeAppearBonusCurrency();
  static void SaveLastTimeMultiRewardCoins();
  static void SaveTimeDailyQuest();
  static void SaveTimeForSpeedUp();
  static void SaveTimeForMoreCash();
  // DefaultLanguage with LanguageChosen, in one write.
  static void SaveDefaultLanguage();
  static void SaveNumberNotation();
  static void SaveOfflineOffer();
  static void SaveSateWatchAdsForSpin(bool is_completed);
  static void SaveWheelRewardPending();
  static void SaveWheelBoxesOwed();

  static void SaveItemMoving(int item_level, int xColumn, int yRow);
  static int LoadItemMoving(int xColumn, int yRow);
  static void SaveItemStatic(int item_level, int xColumn, int yRow);
  static int LoadLevelItemStatic(int xColumn, int yRow);
  static void SaveItemHead(int item_id, int xColumn, int yRow);
  static int LoadLevelItemHead(int xColumn, int yRow);
  static void SaveItemGlass(int item_id, int xColumn, int yRow);
  static int LoadLevelItemGlass(int xColumn, int yRow);
  static void SaveTotalItemMoving(int value);

  static void SaveItemProfitCoefficient(int itemLevel, int numberBuy);
  static int GetNumberBuyItemProfitCoefficient(int itemLevel);
  static void SaveItemUpgradeProfitCoefficient(int item_level, int number_buy);
  static int GetNumberUpgradeItemProfitCoefficient(int item_level);
  static bool IsShopNoticeSeen(int item_level);
  static void SaveShopNoticeSeen(int item_level, bool seen);  // writes only a change

  static void SaveTutorial(TutorialEnums::TutorialId id, bool isComplete);
  static bool IsTutorialCompleted(TutorialEnums::TutorialId id);
  static int GetMissionValue(MissionEnums::MissionId id);
  static void SaveMissionValue(MissionEnums::MissionId id, int value);
  static int GetMissionLevel(MissionEnums::MissionId id);
  static void SaveMissionLevel(MissionEnums::MissionId id, int level);
  static void SaveEquipmentUpgrade(EquipmentEnums::AbilityId id, int level);
  static int GetEquipmentUpgrade(EquipmentEnums::AbilityId id);

  static bool IsOpenRate();
  static void SetIsOpenRate(bool opened);

  // The mantissa's text: the general decimal form with at most 15 significant digits, the same
  // whatever the device's number format.
  static std::string MantissaText(double value);
  static bool ParseMantissa(const std::string& text, double& value);
};

// Device settings, read and written straight through to the store, and run-time tunables.
struct Contains {
  static bool IsSoundOn();
  static void SetIsSoundOn(bool on);
  static bool IsMusicOn();
  static void SetIsMusicOn(bool on);
  static bool IsBatteryOn();
  static void SetIsBatteryOn(bool on);
  static bool IsNotificationOn();
  static void SetIsNotificationOn(bool on);
  static std::string LastVersionUpdate();
  static void SetLastVersionUpdate(const std::string& code);

  static inline int time_to_push = 36000;
  static inline float MultiRewardFromCoins = 0;
  static inline float MultiRewardFromSpeed = 0;
  static inline int StartIndexPoint = 0;
  static inline int ExpNeedReach = 0;
  static constexpr float ShakeScale = 0.2f;
};
