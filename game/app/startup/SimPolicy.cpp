#include "game/app/startup/SimPolicy.h"

#include <optional>

#include "game/core/CatalogueEnums.h"

namespace {

// Pages of the cat shop a visit looks back through for one it can pay for.
constexpr int kPagesPerVisit = 6;
constexpr const char* kDrag = " 0.25";
// An equipment row whose price is a video.
constexpr int kPaidByVideo = static_cast<int>(CurrencyEnums::CurrencyId::Ads);

std::string Cell(const nlohmann::json& c) {
  return "cell:" + std::to_string(c.value("x", 0)) + "," + std::to_string(c.value("y", 0));
}

bool Free(const nlohmann::json& c) { return !c.value("busy", false); }

std::vector<std::string> InShop(const nlohmann::json& state, const SimPlayer& player, SimMemory& memory) {
  const nlohmann::json& shop = state["shop"];
  const nlohmann::json& board = state["board"];
  const std::string page = shop.value("page", "");
  if (page == "cats" && player.buys) {
    if (shop.value("buy_enabled", false) && !shop.value("is_use_diamond", false) && board.value("free", 0) > 0)
      return {"tap button:InteractBuyCats", "wait 0.3"};
    if (memory.pagesBrowsed++ < kPagesPerVisit) return {"tap button:InteractPreviousCats", "wait 0.2"};
  }
  if (page == "equipment" && player.upgrades) {
    const nlohmann::json& rows = state["equipment"]["rows"];
    for (std::size_t i = 0; rows.is_array() && i < rows.size(); ++i)
      if (rows[i].value("enabled", false) && !rows[i].value("maxed", false) &&
          (player.watchesVideos || rows[i].value("currency", -1) != kPaidByVideo))
        return {"tap button:InteractUpgrade" + std::to_string(i), "wait 0.3"};
  }
  return {"tap button:InteractClose", "wait 0.3"};
}

}  // namespace

std::vector<std::string> DecideSimAction(const nlohmann::json& state, const SimPlayer& player, SimMemory& memory, double now) {
  if (!state.contains("board") || !state.contains("hud")) return {};
  // An ad on screen is watched to its end and closed.
  if (state.contains("ads") && state["ads"].value("showing", false)) {
    if (state["targets"].contains("button:CloseAd")) return {"tap button:CloseAd", "wait 0.3"};
    return {};
  }
  const nlohmann::json& dialog = state["dialog"];
  if (dialog.is_string()) {
    if (dialog.get<std::string>() == "ShopManager") return InShop(state, player, memory);
    // Every other card (a level's reward, the offline earnings, an unlock) is taken: doubled by a
    // video for a player who watches them, else closed by its own close button or Escape.
    const nlohmann::json& targets = state["targets"];
    if (player.watchesVideos && targets.is_object())
      for (const auto& [name, at] : targets.items())
        if (name.rfind("button:InteractDouble", 0) == 0 || name.rfind("button:InteractWatch", 0) == 0)
          return {"tap " + name, "wait 0.5"};
    if (targets.is_object())
      for (const auto& [name, at] : targets.items())
        if (name.rfind("button:InteractClose", 0) == 0) return {"tap " + name, "wait 0.3"};
    return {"key Escape", "wait 0.3"};
  }
  const nlohmann::json& board = state["board"];
  if (board.value("busy", false) || board.value("drag", false)) return {};
  const nlohmann::json& cells = board["cells"];

  if (player.opensBoxes) {
    for (const auto& c : cells)
      if (c.value("kind", "") == "box") return {"tap " + Cell(c), "wait 0.3"};
    const nlohmann::json& timer = state["hud"]["box_timer"];
    if (timer.value("current", 0.0) >= timer.value("max", 1.0) && board.value("free", 0) > 0)
      return {"tap button:GetReward", "wait 0.3"};
  }
  if (player.merges) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (cells[i].value("kind", "") != "cat" || !Free(cells[i])) continue;
      for (std::size_t k = i + 1; k < cells.size(); ++k)
        if (cells[k].value("kind", "") == "cat" && Free(cells[k]) && cells[k].value("level", -1) == cells[i].value("level", -2))
          return {"drag " + Cell(cells[k]) + " " + Cell(cells[i]) + kDrag, "wait 0.3"};
    }
  }
  // A cat out on the track comes back (a tap on its cell) when a board cat would merge with it
  // or when a higher cat waits on the board for its place.
  if (player.sendsToTrack || player.merges) {
    for (const auto& out : cells) {
      if (out.value("kind", "") != "cat" || Free(out)) continue;
      for (const auto& c : cells)
        if (c.value("kind", "") == "cat" && Free(c) &&
            ((player.merges && c.value("level", -1) == out.value("level", -2)) ||
             (player.sendsToTrack && c.value("level", -1) > out.value("level", 0))))
          return {"tap " + Cell(out), "wait 0.3"};
    }
  }
  if (player.sendsToTrack) {
    const nlohmann::json& track = state["track"];
    if (track.value("taken", 0) < track.value("bases", 0)) {
      std::optional<std::size_t> best;
      for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].value("kind", "") == "cat" && Free(cells[i]) &&
            (!best || cells[i].value("level", 0) > cells[*best].value("level", 0)))
          best = i;
      if (best) return {"drag " + Cell(cells[*best]) + " track" + kDrag, "wait 0.3"};
    }
  }
  if (player.buys && board.value("free", 0) > 0 && now - memory.lastShopVisit >= player.shopEverySeconds) {
    memory.lastShopVisit = now;
    memory.pagesBrowsed = 0;
    return {"tap button:OpenKittyShop", "wait 0.4"};
  }
  if (player.upgrades && now - memory.lastUpgradeVisit >= player.upgradeEverySeconds) {
    memory.lastUpgradeVisit = now;
    return {"tap button:OpenUpgradeShop", "wait 0.4"};
  }
  return {};
}
