/*
 * Loads the reward tables from JSON and answers draws and lookups on them. LoadBonusContent checks
 * each row while it reads and throws at the first bad one, so a caller gets complete tables or
 * none. A balloon draw sums the weights, takes a random number below the sum and walks the entries
 * until the running sum reaches it. The spans and text keys of time jumps are fixed here in code,
 * while their icons and prices come from the file.
 */
#include "game/content/BonusData.h"

#include <algorithm>

#include "engine/core/AssetPath.h"
#include "engine/core/Random.h"
#include "game/content/Content.h"
#include "game/content/ContentFile.h"
#include "game/content/LayoutFields.h"

namespace {

using BonusEnums::BonusId;
using TimeJumpId = BoostData::TimeJumpId;

struct JumpRow {
  long long seconds;
  std::string_view description, touch;
};
// Indexed by the TimeJumpId value, so the rows must stay in the order of that enumeration.
constexpr JumpRow kJumps[] = {
    {86400, "Text_description_time_jump_1_day", "buy_boost_1_day"},
    {604800, "Text_description_time_jump_7_day", "buy_boost_7_day"},
    {1209600, "Text_description_time_jump_14_day", "buy_boost_14_day"},
    {2592000, "Text_description_time_jump_30_day", "buy_boost_30_day"},
};

// A negative id turns into a huge unsigned index, so the single comparison rejects values on both
// sides of the table.
const JumpRow* JumpOf(TimeJumpId id) {
  const auto i = static_cast<std::size_t>(id);
  return i < std::size(kJumps) ? &kJumps[i] : nullptr;
}

}  // namespace

// The loader caps a weight at 1,000,000, so an int holds the sum of up to 2,147 rows at that cap.
int BonusData::TotalWeight() const {
  int total = 0;
  for (const BonusProperty& p : _BonusProperties) total += p.Percents;
  return total;
}

BonusId BonusData::DrawBonus(int r) const {
  int sum = 0;
  for (const BonusProperty& p : _BonusProperties) {
    // Without this skip an entry of weight 0 at the front would win at r = 0, since 0 >= 0. With
    // weights 0, 3, 2 and r = 0 the second entry is returned.
    if (p.Percents <= 0) continue;
    sum += p.Percents;
    if (sum >= r) return p.BonusId;
  }
  // Reached when no running sum gets to r, for instance when no weight is above 0.
  return _BonusProperties.empty() ? BonusId::None : _BonusProperties.back().BonusId;
}

BonusId BonusData::GetRandomBonus() const {
  const int total = TotalWeight();
  return DrawBonus(total > 0 ? engine::Random::Range(total) : 0);
}

int BonusData::GetQuantity(BonusId id) const {
  for (const BonusProperty& p : _BonusProperties)
    if (p.BonusId == id) return p.quantity;
  // Must come before the random pick, which needs at least one entry to index.
  if (_BonusProperties.empty()) return 0;
  return _BonusProperties[static_cast<std::size_t>(engine::Random::Range(static_cast<int>(_BonusProperties.size())))].quantity;
}

std::string BonusData::GetIcon(BonusId id) const {
  for (const BonusProperty& p : _BonusProperties)
    if (p.BonusId == id) return p.Icon;
  return {};
}

long long BoostData::Seconds(TimeJumpId id) {
  const JumpRow* j = JumpOf(id);
  return j ? j->seconds : 0;
}
std::string_view BoostData::DescriptionKey(TimeJumpId id) {
  const JumpRow* j = JumpOf(id);
  return j ? j->description : std::string_view();
}
std::string_view BoostData::TouchName(TimeJumpId id) {
  const JumpRow* j = JumpOf(id);
  return j ? j->touch : std::string_view();
}

BonusContent LoadBonusContent(const std::filesystem::path& file, const std::function<bool(const std::string&)>& pictureExists) {
  const ContentFile f(file, "content/" + file.filename().string());
  const ContentRow root = f.root();
  BonusContent c;

  const std::size_t kinds = root.Count("balloon");
  if (kinds == 0) root.Fail("balloon", "holds no bonus kind");
  for (std::size_t i = 0; i < kinds; ++i) {
    const ContentRow r = root.Element("balloon", i);
    BonusProperty p;
    // The balloon pays only these three; the other kinds have no payment in its flow.
    static constexpr BonusId kPaid[] = {BonusId::FreeDiamonds, BonusId::FreeCash, BonusId::X5Cash};
    // Choice returns a position in its name list, so that list and kPaid must keep the same order.
    p.BonusId = kPaid[r.Choice("kind", {"FreeDiamonds", "FreeCash", "X5Cash"})];
    p.quantity = r.Int("quantity", 1, 1'000'000);
    p.Icon = LayoutFields::Picture(r, "icon", pictureExists);
    p.Percents = r.Int("weight", 0, 1'000'000);
    c.balloon._BonusProperties.push_back(std::move(p));
  }
  if (c.balloon.TotalWeight() <= 0) root.Fail("balloon", "has no kind with a weight above 0");

  const ContentRow pack = root.Object("free_pack");
  c.free_pack.Value = pack.Int("diamonds", 1, 1'000'000);
  c.free_pack.caption = pack.String("caption");
  if (pack.Has("sale")) c.free_pack.sale = pack.String("sale", true);
  c.free_pack.picture = LayoutFields::Picture(pack, "picture", pictureExists);

  const std::size_t jumps = root.Count("time_jumps");
  for (std::size_t i = 0; i < jumps; ++i) {
    const ContentRow r = root.Element("time_jumps", i);
    BoostData::BoostProperty p;
    // The position is cast straight to the enumeration, so the names must follow its values:
    // "SevenDay" gives 1, which is also its row in kJumps.
    p.time_jump_id = static_cast<TimeJumpId>(r.Choice("span", {"OneDay", "SevenDay", "FourteenDay", "ThirtyDay"}));
    p.icon = LayoutFields::Picture(r, "icon", pictureExists);
    p.price_diamonds = r.Int("price_diamonds", 1, 1'000'000);
    c.boosts.boost_properties.push_back(std::move(p));
  }
  return c;
}

BonusContent GameBonusContent() {
  return LoadBonusContent(
      Content::Dir() / "bonus.json", [](const std::string& name) { return engine::AssetPath::Exists("svg/" + name + ".svg"); });
}
