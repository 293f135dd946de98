#pragma once
// Opens and closes the shop dialog and chooses its page: the cat page (UIItemView) or the
// equipment page (a UIEquipmentView row per equipment record). Holds the dialog's place
// in the open-dialog slot: opening it closes any other dialog and stops board touches. Follows
// coin changes for the cat page's buttons and the HUD's shop badge.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/app/shell/IDialog.h"
#include "game/core/EventPayload.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}
}  // namespace engine
class UIItemView;
class UIEquipmentView;

class ShopManager : public Singleton<ShopManager>, public IDialog {
 public:
  engine::Handle<engine::GameObject> shop_transform, item_transform, upgrade_transform;
  engine::Handle<UIItemView> cat_shop_view;
  // The equipment page's rows, made by the builder in record order.
  engine::Handle<engine::GameObject> grid_upgrade;
  std::vector<engine::Handle<UIEquipmentView>> equipment_view_list;
  // The equipment badge: armed with the lowest next price, shown once coins reach it.
  double last_price_notice = 0;
  int last_price_unit_notice = 0;
  bool is_enabled_notice = false;
  // The two page tabs above the pages and their labels; the chosen one shows as raised.
  engine::Handle<engine::ui::Image> tab_cats, tab_equipment;
  engine::Handle<engine::ui::Text> label_shop_title, label_tab_equipment;
  std::string tab_active_sprite, tab_inactive_sprite;

  static inline bool IsEnabledItemShop = false;
  static inline bool IsEnableEquipmentShop = false;

  // Opens the dialog as it was left (the equipment page until a page was chosen).
  void EnableHud() override;
  // Does nothing while the dialog is closed, so a stray close cannot empty another dialog's slot.
  void DisableHud() override;
  void EnableItemShop();
  void EnableEquipmentShop();
  void InteractCloseUpgradeShop();
  bool IsOpen() const;
  void InitUpgradeShop();
  void RefreshInteractEquipments();
  void RefreshLanguageEquipments();
  void RefreshNoticeEquipments();
  // World position of the cat page's upgrade price (the guided tour points at it).
  engine::Vec3 GetPositionUpgradeItems() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  enum class Page { Equipment, Cats };
  // Registers in the dialog slot, stops board touches and shows the dialog.
  void Open();
  void ShowTabs(Page page);
  void InitShop();
  void InitCatsShop();
  void OnRefreshUiCoins();
  void RefreshNotice();

  EventCallback HandleOnRefreshUiCoins;
  bool registered_ = false;
  Page last_page_ = Page::Equipment;
};
