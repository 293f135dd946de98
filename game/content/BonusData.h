#pragma once
// The small rewards' authored tables (assets/content/bonus.json): the balloon's bonus kinds with
// their weights and seconds of profit, the free diamond pack, and the time-jump offers.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace BonusEnums {
enum class BonusId { None = 0, X5RewardCoins = 1, RandomBox = 2, FreeDiamonds = 3, FreeCash = 4, X5Cash = 5 };
}

struct BonusProperty {
  BonusEnums::BonusId BonusId = BonusEnums::BonusId::None;
  int quantity = 0;  // diamonds, or seconds of profit for the cash kinds
  std::string Icon;  // picture name
  int Percents = 0;  // selection weight
};

struct BonusData {
  std::vector<BonusProperty> _BonusProperties;

  // r uniform in [0, total weight); the first entry whose running sum of weights is at least r
  // (entries of weight 0 are never drawn).
  BonusEnums::BonusId GetRandomBonus() const;
  BonusEnums::BonusId DrawBonus(int r) const;
  int TotalWeight() const;
  // The first entry of the kind; a uniformly drawn entry's quantity when the kind is absent.
  int GetQuantity(BonusEnums::BonusId id) const;
  // The first entry's picture of the kind; empty when absent.
  std::string GetIcon(BonusEnums::BonusId id) const;
};

// The free pack of the diamond dialog.
struct FreeDiamondPack {
  int Value = 0;         // diamonds
  std::string caption;   // a text key
  std::string sale;      // a sale badge text; empty: no badge
  std::string picture;
};

struct BoostData {
  enum class TimeJumpId { OneDay = 0, SevenDay = 1, FourteenDay = 2, ThirtyDay = 3 };
  struct BoostProperty {
    TimeJumpId time_jump_id = TimeJumpId::OneDay;
    std::string icon;
    int price_diamonds = 0;
  };
  std::vector<BoostProperty> boost_properties;

  int GetSize() const { return static_cast<int>(boost_properties.size()); }
  const BoostProperty& GetBoost(int index) const { return boost_properties.at(static_cast<std::size_t>(index)); }

  // The span of a jump in seconds; 0 for a value outside the enumeration.
  static long long Seconds(TimeJumpId id);
  // The description text key and the touch name; empty outside the enumeration.
  static std::string_view DescriptionKey(TimeJumpId id);
  static std::string_view TouchName(TimeJumpId id);
};

struct BonusContent {
  BonusData balloon;
  FreeDiamondPack free_pack;
  BoostData boosts;
};

// Reads and checks the file; throws ContentError naming the file, row and field at fault.
BonusContent LoadBonusContent(const std::filesystem::path& file,
                              const std::function<bool(const std::string&)>& pictureExists = nullptr);
// The tables of this run's content folder.
BonusContent GameBonusContent();
