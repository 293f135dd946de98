#pragma once
// The shop dialog and the new-cat announcement as the game builds them, on top of the HUD and the
// shell (save, bus, application manager, toast), with the real English texts, an equipment table
// a test may fill, and a stand-in board that counts its free cells and the boxes dropped on it.
#include <functional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/economy/ShopScene.h"
#include "game/app/figures/SkeletonManager.h"
#include "game/content/GameData.h"
#include "game/economy/ShopBoard.h"
#include "game/economy/ShopManager.h"
#include "game/economy/UIItemView.h"
#include "game/economy/UIUnlockManager.h"
#include "game/economy/UnlockManager.h"
#include "tests/game/app/hud/HudFixture.h"

namespace testsupport {

class ShopFixture : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    language = &engine::GameObject::Create("language").AddComponent<ApplicationLanguage>();
    data = &engine::GameObject::Create("data").AddComponent<GameData>();
    ShopBoardLink::Install(board);
    BuildShop(engine::SceneManager::Instance().activeScene());
    shop = ShopManager::Instance();
    unlock = UnlockManager::Instance();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(unlock, nullptr);
    page = shop->cat_shop_view.Get();
    view = unlock->_UiUnlockManager.Get();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(view, nullptr);
    Frame(0);
  }
  void TearDown() override {
    ShopBoardLink::Remove(board);
    HudFixture::TearDown();
  }

  static void SetCoins(double value, int unit) {
    PlayerData::Coins = value;
    PlayerData::CoinUnit = unit;
    PlayerData::SaveCoins();
  }
  static void SetDiamonds(int diamonds) {
    PlayerData::Diamonds = diamonds;
    PlayerData::SaveDiamonds();
  }
  static void SetLastLevelUnlocked(int level) {
    PlayerData::LastLevelUnlocked = level;
    PlayerData::SaveUnlockItemLevel();
  }
  // Steps the page to `level` with its arrows.
  void ShowLevel(int level) {
    while (page->level < level) page->InteractNextCats();
    while (page->level > level) page->InteractPreviousCats();
  }
  static bool Enabled(const engine::Handle<engine::ui::Button>& b) { return b && b->IsInteractableInHierarchy(); }
  static const std::string& Text(const engine::Handle<engine::ui::Text>& t) { return t->text(); }

  ApplicationLanguage* language = nullptr;
  GameData* data = nullptr;
  ShopManager* shop = nullptr;
  UnlockManager* unlock = nullptr;
  UIItemView* page = nullptr;
  UIUnlockManager* view = nullptr;
  std::vector<int> dropped;
  std::function<void()> onDrop;  // runs as a box lands, after it is counted

  // A stand-in board that counts its free cells (the HUD's) and the boxes dropped on it.
  struct StandInBoard : IShopBoard {
    ShopFixture& test;
    explicit StandInBoard(ShopFixture& t) : test(t) {}
    bool IsFreeIndexGrid() override { return test.free_cells > 0; }
    void SetBoxReward(int level) override {
      --test.free_cells;
      test.dropped.push_back(level);
      if (test.onDrop) test.onDrop();
    }
  } board{*this};
};

}  // namespace testsupport
