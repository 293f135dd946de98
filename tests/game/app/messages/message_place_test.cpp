// Where the toast and the notice stand: over any dialog the shipped layouts open, neither plate
// covers the dialog's title ribbon (a refusal toast over the shop hid the word "Shop").
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/app/shell/ShellLayout.h"
#include "game/app/widgets/BoostsLayout.h"
#include "game/app/widgets/SettingsLayout.h"
#include "game/economy/LevelUpLayout.h"
#include "game/economy/ShopLayout.h"
#include "game/missions/MissionsLayout.h"
#include "game/rewards/BonusLayout.h"

namespace {

// A box in reference pixels of the canvas (origin top left, y down).
struct Span {
  std::string name;
  // Since y grows downward, top is the smaller number and bottom the larger; the overlap test
  // below relies on this order.
  float top, bottom, left, right;
};

// A centre of (540, 300) and a size of (400, 100) give top 250, bottom 350, left 340 and right
// 740.
Span Around(std::string name, engine::Vec2 centre, engine::Vec2 size) {
  return {std::move(name), centre.y - size.y / 2, centre.y + size.y / 2, centre.x - size.x / 2, centre.x + size.x / 2};
}

// A title placed from the top-left corner of its frame.
Span Title(std::string name, const SettingsLayout::Box& frame, const SettingsLayout::Box& title) {
  // A frame centred at (540, 960) with size (800, 1000) has its corner at (140, 460); a title
  // centre of (400, 50) then lands at (540, 510) on the canvas. Without this step the title could
  // not be compared with the plates, which are already in canvas pixels.
  const engine::Vec2 corner = frame.centre - frame.size / 2;
  return Around(std::move(name), corner + title.centre, title.size);
}

// The layouts are read from the asset directory, so an edit of the JSON alone can make this test
// fail.
std::filesystem::path Content(const char* file) { return std::filesystem::path(TIDEPOOL_ASSET_DIR) / "content" / file; }

std::vector<Span> ShippedTitles() {
  std::vector<Span> titles;
  // Title copies the numbers out of the panel, so a span stays valid after the layout it came from
  // is gone.
  auto panel = [&](std::string name, const SettingsLayout::Panel& p) { titles.push_back(Title(std::move(name), p.box, p.title.picture.box)); };
  const BoostsLayout boosts = LoadBoostsLayout(Content("boosts-layout.json"));
  // The list holds pointers into the layout loaded above, which must therefore stay alive through
  // the loop. The first pair spells out its type and the others take it over.
  for (auto [name, dialog] : {std::pair{"offline", &boosts.offline}, {"speed-up", &boosts.speed_up}, {"more cash", &boosts.more_cash},
                              {"wheel", &boosts.lucky_wheel}})
    panel(name, dialog->panel);
  const BonusLayout bonus = LoadBonusLayout(Content("bonus-layout.json"), Content("layout.json"), 4);
  for (auto [name, dialog] : {std::pair{"bonus", &bonus.bonus}, {"diamond shop", &bonus.diamond_shop}, {"exchange", &bonus.exchange},
                              {"boost shop", &bonus.boost_shop}})
    panel(name, dialog->panel);
  const ShopLayout shop = LoadShopLayout(Content("shop-layout.json"));
  panel("shop", shop.shop_panel);
  panel("unlock", shop.unlock_panel);
  const SettingsLayout settings = LoadSettingsLayout(Content("settings.json"));
  panel("settings", settings.settings.panel);
  panel("language", settings.language.panel);
  // The layout is a temporary here; it lasts until the end of the statement, by which time its
  // title has been copied.
  panel("missions", LoadMissionsLayout(Content("missions-layout.json")).panel);
  const LevelUpLayout level = LoadLevelUpLayout(Content("levelup-layout.json"));
  // Level-up has a board and a title box of its own instead of a Panel, so it goes to Title
  // directly.
  titles.push_back(Title("level-up", level.board.box, level.title.box));
  return titles;
}

TEST(MessagePlace, NeitherTheToastNorTheNoticeCoversADialogTitle) {
  const ShellLayout shell = LoadShellLayout(Content("shell.json"));
  const std::vector<Span> titles = ShippedTitles();
  for (const Span& plate : {Around("toast", shell.toast.box.centre, shell.toast.box.size),
                            Around("notice", shell.notice.box.centre, shell.notice.box.size)}) {
    // Moving a plate up is the easy way to clear the titles, so this keeps it from leaving the top
    // of the screen.
    EXPECT_GE(plate.top, 0) << plate.name << " on the screen";
    for (const Span& title : titles) {
      // Two boxes are apart as soon as one axis separates them, and touching edges count as apart.
      // A plate at 40..160 clears a title at 160..240; with a title at 150..240 the rows overlap,
      // and only separate columns would still pass.
      const bool apart = plate.bottom <= title.top || title.bottom <= plate.top || plate.right <= title.left || title.right <= plate.left;
      EXPECT_TRUE(apart) << "the " << plate.name << " (" << plate.top << ".." << plate.bottom << ") covers the " << title.name
                         << " title (" << title.top << ".." << title.bottom << ")";
    }
  }
}

}  // namespace
