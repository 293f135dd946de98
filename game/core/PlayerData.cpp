#include "game/core/PlayerData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "game/core/Version.h"
#include "game/core/CatalogueEnums.h"
#include "game/core/Helper.h"
#include "game/core/Prefs.h"

namespace {

constexpr const char* kDefaultStamp = "01/01/2000";

// Where the load in progress collects what it replaced (an import's check), if anywhere.
std::vector<std::string>* loadProblems = nullptr;

void Warn(std::string_view key, const std::string& problem) {
  engine::Log::Warning("save: '" + std::string(key) + "' " + problem + "; using the default");
  if (loadProblems) loadProblems->push_back("'" + std::string(key) + "' " + problem);
}

// An int that must lie in [min, max]; anything else loads as the default.
int ReadInt(std::string_view key, int fallback, int min, int max) {
  const int v = Prefs::GetInt(key, fallback);
  if (v < min || v > max) {
    Warn(key, "holds " + std::to_string(v) + ", outside " + std::to_string(min) + ".." + std::to_string(max));
    return fallback;
  }
  return v;
}

constexpr int kNoUpperBound = 2'147'483'647;
// Far past any amount play reaches (the catalogue ends near unit 6), and far enough from the
// int's end that raising a saved mantissa cannot run the unit over it.
constexpr int kMaxSavedUnit = 1 << 20;

// `lastValue` and `lastUnit` take what the store holds, not the normalised amount: the next save
// compares against them, and a unit the store still holds differently must be written with the
// next mantissa (3.5 at unit 1 loads as 3500 at unit 0; writing 3500 alone would mean 3.5 M).
void ReadBalance(const char* mantissaKey, const char* unitKey, double& value, int& unit, double& lastValue,
                 int& lastUnit) {
  const std::string text = Prefs::GetString(mantissaKey, "0");
  if (!PlayerData::ParseMantissa(text, value) || value < 0) {
    Warn(mantissaKey, "holds '" + text + "', not an amount");
    value = 0;
    // Whatever the store holds is not this amount: the next save writes the mantissa.
    lastValue = std::numeric_limits<double>::quiet_NaN();
  } else {
    lastValue = value;
  }
  lastUnit = Prefs::GetInt(unitKey, 0);
  unit = ReadInt(unitKey, 0, 0, kMaxSavedUnit);
  // An amount saved by hand may not be normalised; the game's arithmetic and its comparisons
  // rely on it: raised (at most 1 000 000) and lowered (at least 1000 unless at unit 0; zero has
  // no unit).
  Helper::FixUnit(value, unit);
  Helper::FixNumber(value, unit);
}

std::string ReadStamp(const char* key, const std::string& fallback) {
  std::string text = Prefs::GetString(key, fallback);
  Helper::UtcTime t;
  if (!Helper::TryParseUtcTime(text, t)) {
    Warn(key, "holds '" + text + "', not a time stamp");
    return fallback;
  }
  return text;
}

void ReadList(std::vector<int>& list, const char* prefix, int size) {
  list.assign(static_cast<std::size_t>(size), 0);
  for (int i = 0; i < size; ++i) list[static_cast<std::size_t>(i)] = ReadInt(Prefs::Key(prefix, i), 0, 0, kNoUpperBound);
}

// The mantissa's text in a caller's buffer: saving a balance on every lap must not allocate.
std::string_view MantissaChars(char (&text)[64], double value) {
  auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  if (ec != std::errc()) return "0";
  return std::string_view(text, static_cast<std::size_t>(end - text));
}

// Mantissa and unit go in one commit: a kill between the two would leave the one beside the
// other's old value, an amount a thousand times off. `exact` writes any change of the mantissa;
// otherwise only a change of its integer part counts (a lap's few coins at a high unit).
void SaveBalance(const char* mantissaKey, const char* unitKey, double value, int unit, double& lastValue, int& lastUnit,
                 bool exact) {
  const bool mantissa = exact ? !(value == lastValue) : !(std::trunc(value) == std::trunc(lastValue));
  const bool unitMoved = unit != lastUnit;
  if (!mantissa && !unitMoved) return;
  // A single write commits alone; the lap's save stays one plain write.
  std::optional<Prefs::Batch> batch;
  if (mantissa && unitMoved) batch.emplace();
  if (mantissa) {
    char text[64];
    Prefs::SetString(mantissaKey, MantissaChars(text, value));
    lastValue = value;
  }
  if (unitMoved) {
    Prefs::SetInt(unitKey, unit);
    lastUnit = unit;
  }
}

// Entry `index` of a list, 0 when the index is outside it (a caller error that must not crash).
int Entry(const std::vector<int>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : 0;
}

void SetEntry(std::vector<int>& list, int index, int value) {
  if (index < 0) return;
  if (static_cast<std::size_t>(index) >= list.size()) list.resize(static_cast<std::size_t>(index) + 1, 0);
  list[static_cast<std::size_t>(index)] = value;
}

void SaveCounter(std::vector<int>& list, const char* prefix, int level, int n) {
  if (level < 1) return;
  SetEntry(list, level - 1, n);
  Prefs::SetInt(Prefs::Key(prefix, level - 1), n);
}

bool Flag(const char* key, int fallback) { return Prefs::GetInt(key, fallback) == 1; }

}  // namespace

std::string PlayerData::MantissaText(double value) {
  char text[64];
  return std::string(MantissaChars(text, value));
}

bool PlayerData::ParseMantissa(const std::string& text, double& value) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

void PlayerData::Load(const Limits& limits, std::vector<std::string>* problems) {
  struct Collect {
    explicit Collect(std::vector<std::string>* p) { loadProblems = p; }
    ~Collect() { loadProblems = nullptr; }
  } collect(problems);
  ReadBalance("PlayerCoins", "PlayerCoinsUnit", Coins, CoinUnit, _LastCoinSaved, _LastCoinUnitSaved);
  LastLevelUnlocked = ReadInt("PlayerLevelUnlocked", 1, 1, limits.maxItemLevel);
  Diamonds = ReadInt("PlayerDiamonds", 0, 0, kNoUpperBound);
  ReadBalance("PlayerCoca", "PlayerCocaUnit", Coca, CocaUnit, _LastCocaSaved, _LastCocaUnitSaved);
  Level = ReadInt("PlayerLevel", 1, 1, limits.maxPlayerLevel);
  TotalTimeSpeedUp = ReadInt("PlayerTotalTimeSpeedUp", 0, 0, kNoUpperBound);
  TotalTimeMoreCash = ReadInt("PlayerTotalTimeMoreCash", 0, 0, kNoUpperBound);
  TotalTimeMultiRewardCoins = ReadInt("PlayerTotalTimeMultiRewardCoins", 0, 0, kNoUpperBound);
  Exp = ReadInt("PlayerExp", 0, 0, kNoUpperBound);
  // Missing in a save from before the key: every reward up to the level was taken.
  LevelRewardClaimed = ReadInt("PlayerLevelRewardClaimed", Level, std::max(1, Level - kMaxLevelRewardsOwed), Level);
  ReadList(ShopItemProfitPercent, "ShopBuyTimeItem", CatsEnums::GetSize());
  ReadList(ShopItemUpgradeProfitPercent, "ShopUpgradeTimeItem", CatsEnums::GetSize());
  ReadList(ShopNoticeSeen, "ShopNoticeSeen", CatsEnums::GetSize());
  {
    // The offer is not a balance the lap saves compare with: what the store held is not kept.
    double heldValue = 0;
    int heldUnit = 0;
    ReadBalance("PlayerOfflineOffer", "PlayerOfflineOfferUnit", OfflineOffer, OfflineOfferUnit, heldValue, heldUnit);
  }
  OfflineOfferSeconds = ReadInt("PlayerOfflineOfferSeconds", 0, 0, kNoUpperBound);
  _LastTimeOnline = ReadStamp("PlayerTimeOnline", Helper::GetUtcTimeString());
  _LastTimeForSpeedUp = ReadStamp("PlayerTimeSpeedUp", kDefaultStamp);
  _LastTimeForMoreCash = ReadStamp("PlayerTimeMoreCash", kDefaultStamp);
  _LastTimeSpinLucky = ReadStamp("PlayerTimeSpin", kDefaultStamp);
  _LastTimeWatchAdsForFreeDiamonds = ReadStamp("PlayerTimeWatchAdsFreeDiamonds", kDefaultStamp);
  _LastTimeMultiRewardCoins = ReadStamp("PlayerMultiRewardCoins", kDefaultStamp);
  _LastTimeDailyQuest = ReadStamp("PlayerTimeDailyQuest", kDefaultStamp);
  _LastTimeAppearBonusCurrency = ReadStamp("PlayerAppearCurrency", kDefaultStamp);
  _LastNumberTurnSpin = ReadInt("PlayerNumberTurnSpin", 3, 0, 3);
  ReadList(TutorialId, "TutorialId", TutorialEnums::GetSizeTutorial());
  const bool languageSaved = Prefs::HasKey("PlayerLanguage");
  DefaultLanguage = Prefs::GetString("PlayerLanguage", limits.defaultLanguage);
  // A save from before the flag: only a choice can have stored a language other than English
  // (the former default) and the device's own.
  LanguageChosen = Prefs::HasKey("PlayerLanguageChosen")
                       ? Flag("PlayerLanguageChosen", 0)
                       : languageSaved && DefaultLanguage != "en" && DefaultLanguage != limits.defaultLanguage;
  NumberNotation = static_cast<Notation>(ReadInt("PlayerNumberNotation", 0, 0, kNotationCount - 1));
  ReadList(MissionId, "MissionId", MissionEnums::GetSize());
  ReadList(MissionLevel, "MissionLevel", MissionEnums::GetSize());
  ReadList(EquipmentUpgrade, "EquipmentUpgrade", EquipmentEnums::GetLength());
  IsWatchAdsForSpin = Flag("PlayerWatchForSpin", 0);
  WheelRewardPending = ReadInt("PlayerWheelReward", -1, -1, 63);
  WheelBoxesOwed = ReadInt("PlayerWheelBoxesOwed", 0, 0, kMaxWheelBoxesOwed);
}

void PlayerData::SaveCoins() {
  SaveBalance("PlayerCoins", "PlayerCoinsUnit", Coins, CoinUnit, _LastCoinSaved, _LastCoinUnitSaved, false);
}
void PlayerData::SaveCoca() { SaveBalance("PlayerCoca", "PlayerCocaUnit", Coca, CocaUnit, _LastCocaSaved, _LastCocaUnitSaved, false); }
void PlayerData::SaveCoinsExact() {
  SaveBalance("PlayerCoins", "PlayerCoinsUnit", Coins, CoinUnit, _LastCoinSaved, _LastCoinUnitSaved, true);
}
void PlayerData::SaveCocaExact() { SaveBalance("PlayerCoca", "PlayerCocaUnit", Coca, CocaUnit, _LastCocaSaved, _LastCocaUnitSaved, true); }
void PlayerData::SaveBalancesExact() {
  Prefs::Batch batch;
  SaveCoinsExact();
  SaveCocaExact();
}
void PlayerData::SaveDiamonds() { Prefs::SetInt("PlayerDiamonds", Diamonds); }
void PlayerData::SaveLevel() { Prefs::SetInt("PlayerLevel", Level); }
void PlayerData::SaveExp() { Prefs::SetInt("PlayerExp", Exp); }
void PlayerData::SaveLevelRewardClaimed() { Prefs::SetInt("PlayerLevelRewardClaimed", LevelRewardClaimed); }
void PlayerData::SaveUnlockItemLevel() { Prefs::SetInt("PlayerLevelUnlocked", LastLevelUnlocked); }
void PlayerData::SaveTotalTimeSpeedUp() { Prefs::SetInt("PlayerTotalTimeSpeedUp", TotalTimeSpeedUp); }
void PlayerData::SaveTotalTimeMoreCash() { Prefs::SetInt("PlayerTotalTimeMoreCash", TotalTimeMoreCash); }
void PlayerData::SaveTotalTimeMultiRewardCoins() { Prefs::SetInt("PlayerTotalTimeMultiRewardCoins", TotalTimeMultiRewardCoins); }
void PlayerData::SaveNumberTurnSpin() { Prefs::SetInt("PlayerNumberTurnSpin", _LastNumberTurnSpin); }
void PlayerData::SaveLastTimeOnline() { Prefs::SetString("PlayerTimeOnline", _LastTimeOnline); }
void PlayerData::SaveLastTimeSpinLucky() { Prefs::SetString("PlayerTimeSpin", _LastTimeSpinLucky); }
void PlayerData::SaveLastTimeWatchAdsForFreeDiamonds() { Prefs::SetString("PlayerTimeWatchAdsFreeDiamonds", _LastTimeWatchAdsForFreeDiamonds); }
void PlayerData::SaveLastTimeAppearBonusCurrency() { Prefs::SetString("PlayerAppearCurrency", _LastTimeAppearBonusCurrency); }
void PlayerData::SaveLastTimeMultiRewardCoins() { Prefs::SetString("PlayerMultiRewardCoins", _LastTimeMultiRewardCoins); }
void PlayerData::SaveTimeDailyQuest() { Prefs::SetString("PlayerTimeDailyQuest", _LastTimeDailyQuest); }
void PlayerData::SaveTimeForSpeedUp() { Prefs::SetString("PlayerTimeSpeedUp", _LastTimeForSpeedUp); }
void PlayerData::SaveTimeForMoreCash() { Prefs::SetString("PlayerTimeMoreCash", _LastTimeForMoreCash); }
void PlayerData::SaveOfflineOffer() {
  char text[64];
  Prefs::SetString("PlayerOfflineOffer", MantissaChars(text, OfflineOffer));
  Prefs::SetInt("PlayerOfflineOfferUnit", OfflineOfferUnit);
  Prefs::SetInt("PlayerOfflineOfferSeconds", OfflineOfferSeconds);
}
void PlayerData::SaveDefaultLanguage() {
  Prefs::Batch batch;
  Prefs::SetString("PlayerLanguage", DefaultLanguage);
  Prefs::SetInt("PlayerLanguageChosen", LanguageChosen ? 1 : 0);
}
void PlayerData::SaveNumberNotation() { Prefs::SetInt("PlayerNumberNotation", static_cast<int>(NumberNotation)); }
void PlayerData::SaveWheelRewardPending() { Prefs::SetInt("PlayerWheelReward", WheelRewardPending); }
void PlayerData::SaveWheelBoxesOwed() { Prefs::SetInt("PlayerWheelBoxesOwed", WheelBoxesOwed); }
void PlayerData::SaveSateWatchAdsForSpin(bool is_completed) {
  IsWatchAdsForSpin = is_completed;
  Prefs::SetInt("PlayerWatchForSpin", is_completed ? 1 : 0);
}

void PlayerData::SaveItemMoving(int item_level, int xColumn, int yRow) { Prefs::SetInt(Prefs::Key("ItemMoving", xColumn, yRow), item_level); }
int PlayerData::LoadItemMoving(int xColumn, int yRow) { return Prefs::GetInt(Prefs::Key("ItemMoving", xColumn, yRow), -1); }
void PlayerData::SaveItemStatic(int item_level, int xColumn, int yRow) { Prefs::SetInt(Prefs::Key("ItemStatic", xColumn, yRow), item_level); }
int PlayerData::LoadLevelItemStatic(int xColumn, int yRow) { return Prefs::GetInt(Prefs::Key("ItemStatic", xColumn, yRow), -1); }
void PlayerData::SaveItemHead(int item_id, int xColumn, int yRow) { Prefs::SetInt(Prefs::Key("ItemHead", xColumn, yRow), item_id); }
int PlayerData::LoadLevelItemHead(int xColumn, int yRow) { return Prefs::GetInt(Prefs::Key("ItemHead", xColumn, yRow), -1); }
void PlayerData::SaveItemGlass(int item_id, int xColumn, int yRow) { Prefs::SetInt(Prefs::Key("ItemGlass", xColumn, yRow), item_id); }
int PlayerData::LoadLevelItemGlass(int xColumn, int yRow) { return Prefs::GetInt(Prefs::Key("ItemGlass", xColumn, yRow), -1); }
void PlayerData::SaveTotalItemMoving(int value) { Prefs::SetInt("PlayerTotalItemMoving", value); }

void PlayerData::SaveItemProfitCoefficient(int itemLevel, int numberBuy) {
  SaveCounter(ShopItemProfitPercent, "ShopBuyTimeItem", itemLevel, numberBuy);
}
int PlayerData::GetNumberBuyItemProfitCoefficient(int itemLevel) { return Entry(ShopItemProfitPercent, itemLevel - 1); }
void PlayerData::SaveItemUpgradeProfitCoefficient(int item_level, int number_buy) {
  SaveCounter(ShopItemUpgradeProfitPercent, "ShopUpgradeTimeItem", item_level, number_buy);
}
int PlayerData::GetNumberUpgradeItemProfitCoefficient(int item_level) { return Entry(ShopItemUpgradeProfitPercent, item_level - 1); }
bool PlayerData::IsShopNoticeSeen(int item_level) { return Entry(ShopNoticeSeen, item_level - 1) == 1; }
void PlayerData::SaveShopNoticeSeen(int item_level, bool seen) {
  if (item_level < 1 || IsShopNoticeSeen(item_level) == seen) return;
  SaveCounter(ShopNoticeSeen, "ShopNoticeSeen", item_level, seen ? 1 : 0);
}

void PlayerData::SaveTutorial(TutorialEnums::TutorialId id, bool isComplete) {
  const int i = static_cast<int>(id);
  SetEntry(TutorialId, i, isComplete ? 1 : 0);
  Prefs::SetInt(Prefs::Key("TutorialId", i), isComplete ? 1 : 0);
}
bool PlayerData::IsTutorialCompleted(TutorialEnums::TutorialId id) { return Entry(TutorialId, static_cast<int>(id)) == 1; }
int PlayerData::GetMissionValue(MissionEnums::MissionId id) { return Entry(MissionId, static_cast<int>(id)); }
void PlayerData::SaveMissionValue(MissionEnums::MissionId id, int value) {
  SetEntry(MissionId, static_cast<int>(id), value);
  Prefs::SetInt(Prefs::Key("MissionId", static_cast<int>(id)), value);
}
int PlayerData::GetMissionLevel(MissionEnums::MissionId id) { return Entry(MissionLevel, static_cast<int>(id)); }
void PlayerData::SaveMissionLevel(MissionEnums::MissionId id, int level) {
  SetEntry(MissionLevel, static_cast<int>(id), level);
  Prefs::SetInt(Prefs::Key("MissionLevel", static_cast<int>(id)), level);
}
void PlayerData::SaveEquipmentUpgrade(EquipmentEnums::AbilityId id, int level) {
  SetEntry(EquipmentUpgrade, static_cast<int>(id), level);
  Prefs::SetInt(Prefs::Key("EquipmentUpgrade", static_cast<int>(id)), level);
}
int PlayerData::GetEquipmentUpgrade(EquipmentEnums::AbilityId id) { return Entry(EquipmentUpgrade, static_cast<int>(id)); }

bool PlayerData::IsOpenRate() { return Flag("RateOpened", 0); }
void PlayerData::SetIsOpenRate(bool opened) { Prefs::SetInt("RateOpened", opened ? 1 : 0); }

bool Contains::IsSoundOn() { return Flag("IsSoundOn", 1); }
void Contains::SetIsSoundOn(bool on) { Prefs::SetInt("IsSoundOn", on ? 1 : 0); }
bool Contains::IsMusicOn() { return Flag("IsMusicOn", 1); }
void Contains::SetIsMusicOn(bool on) { Prefs::SetInt("IsMusicOn", on ? 1 : 0); }
bool Contains::IsBatteryOn() { return Flag("IsBatteryOn", 0); }
void Contains::SetIsBatteryOn(bool on) { Prefs::SetInt("IsBatteryOn", on ? 1 : 0); }
bool Contains::IsNotificationOn() { return Flag("IsNotificationOn", 1); }
void Contains::SetIsNotificationOn(bool on) { Prefs::SetInt("IsNotificationOn", on ? 1 : 0); }
std::string Contains::LastVersionUpdate() { return Prefs::GetString("VersionUpdate", Version::bundleVersion); }
void Contains::SetLastVersionUpdate(const std::string& code) { Prefs::SetString("VersionUpdate", code); }
