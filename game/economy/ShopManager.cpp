/*
 * Runs the shop dialog, whose two pages share one frame and are shown one at a time.
 * EnableItemShop and EnableEquipmentShop both go through Open to take the dialog slot before they
 * swap pages and tabs; DisableHud undoes this and works out the notices again. Between Awake and
 * OnDestroy the manager listens for RefreshUICoins, passing it to the cat page and, while the
 * equipment page is open, to its rows. RefreshNoticeEquipments stores the lowest coin price and
 * may arm the badge, which a later coin refresh lights through UIGameManager.
 */
#include "game/economy/ShopManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/hud/HudSpace.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/DialogTouch.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/economy/ShopRules.h"
#include "game/economy/UIEquipmentView.h"
#include "game/economy/UIItemView.h"
#include "engine/core/Random.h"
#include "game/app/hud/UIGameManager.h"
#include "game/content/GameData.h"
#include "game/core/Money.h"

namespace {
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
void SetText(const engine::Handle<engine::ui::Text>& text, std::string_view value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}
}  // namespace

// A manager that fails the singleton check stops before it touches the static flags or registers.
// InitShop has to precede RefreshNoticeEquipments, which reads the prices held by the rows.
void ShopManager::Awake() {
  if (!SingletonAwake()) return;
  IsEnabledItemShop = false;
  IsEnableEquipmentShop = false;
  InitShop();
  HandleOnRefreshUiCoins = MakeEventCallback([this](const EventPayload&) { OnRefreshUiCoins(); });
  // registered_ remembers the outcome, so Start tries again only after a failure and OnDestroy
  // removes only what was added.
  registered_ = ActionManagerExtension::RegisterActionEvent(this, ActionEnums::ActionID::RefreshUICoins,
                                                            HandleOnRefreshUiCoins) != nullptr;
  RefreshNotice();
  RefreshNoticeEquipments();
}

void ShopManager::Start() {
  // The bus may have woken after this manager.
  if (!registered_)
    registered_ = ActionManagerExtension::RegisterActionEvent(this, ActionEnums::ActionID::RefreshUICoins,
                                                              HandleOnRefreshUiCoins) != nullptr;
}

void ShopManager::OnDestroy() {
  if (registered_)
    ActionManagerExtension::RemoveActionEvent(this, ActionEnums::ActionID::RefreshUICoins, HandleOnRefreshUiCoins);
  registered_ = false;
  SingletonDestroy();
}

// Leaves the equipment page as the visible one, in step with the initial value of last_page_.
void ShopManager::InitShop() {
  SetShown(item_transform, false);
  SetShown(upgrade_transform, true);
  InitCatsShop();
  InitUpgradeShop();
}

void ShopManager::InitUpgradeShop() {
  const GameData* data = GameData::Instance();
  if (!data) return;
  // The builder made one row per record, in record order.
  std::size_t row = 0;
  // Stops at whichever list ends first. A null record does not use up a row, so with a null at
  // index 1 record 2 fills row 1. A row whose view is gone is still counted, which keeps later
  // records from shifting.
  for (int i = 0; i < data->EquipmentData.GetSize() && row < equipment_view_list.size(); ++i) {
    const EquipmentData* record = data->EquipmentData.GetData(i);
    if (!record) continue;
    if (UIEquipmentView* view = equipment_view_list[row].Get()) {
      view->InitUpgradeItems(record->AbilityId);
      view->RefreshUpgrade();
      view->RefreshUi();
    }
    ++row;
  }
}

void ShopManager::RefreshInteractEquipments() {
  for (const auto& v : equipment_view_list)
    if (UIEquipmentView* view = v.Get()) view->RefreshInteract();
}

void ShopManager::RefreshLanguageEquipments() {
  for (const auto& v : equipment_view_list)
    if (UIEquipmentView* view = v.Get()) view->RefreshLanguage();
}

// Finds the cheapest next upgrade among the rows that are priced in coins and not maxed, and keeps
// it as the price the badge waits for. With no such row, the earlier price and armed state stay as
// they were.
void ShopManager::RefreshNoticeEquipments() {
  bool any = false;
  Money lowest;
  for (const auto& v : equipment_view_list) {
    const UIEquipmentView* view = v.Get();
    // Only coin prices: a badge the coins cannot answer would never mean "affordable now".
    if (!view || view->currency_id != CurrencyEnums::CurrencyId::Cash || view->IsMaxed()) continue;
    // `any` guards the first comparison, because the default Money in `lowest` is not a real
    // price.
    const Money price = Money{view->price_real_upgrade, view->price_unit_real_upgrade}.Normalised();
    if (!any || price <= lowest) lowest = price;  // on a tie, the later row's
    any = true;
  }
  if (!any) return;
  last_price_notice = lowest.value;
  last_price_unit_notice = lowest.unit;
  // A price still out of reach arms the badge every time. One that can already be paid arms it
  // only when the random draw falls under 0.5, and the next coin refresh then lights it if the
  // coins still suffice.
  const bool below = Money{PlayerData::Coins, PlayerData::CoinUnit}.Normalised() < lowest;
  is_enabled_notice = below || engine::LookRandom::Value() < 0.5f;
}

void ShopManager::InitCatsShop() {
  UIItemView* view = cat_shop_view.Get();
  if (!view) return;
  view->InitParameters(CurrencyEnums::CurrencyId::Cash, 1);
  view->SetId(CatsEnums::CatsId{0});
  view->RefreshUI(true, true, false);
}

// ---- opening and closing ----

bool ShopManager::IsOpen() const {
  const engine::GameObject* hud = shop_transform.Get();
  return hud && hud->activeSelf();
}

// Also runs on a tab change while the dialog is already open, so each step here must bear
// repeating.
void ShopManager::Open() {
  DialogTouch::Open(*this);
  SetShown(shop_transform, true);
  SetText(label_shop_title, ApplicationLanguage::Text_label_shop);
  SetText(label_tab_equipment, ApplicationLanguage::Text_label_upgrade);
  // Both tabs are named whichever page opens (the cat page's own labels come with the page).
  if (UIItemView* view = cat_shop_view.Get()) SetText(view->label_title, ApplicationLanguage::Text_label_shop_kitty);
}

void ShopManager::ShowTabs(Page page) {
  const engine::Sprite* active = engine::Sprites::Get(tab_active_sprite);
  const engine::Sprite* inactive = engine::Sprites::Get(tab_inactive_sprite);
  if (engine::ui::Image* t = tab_cats.Get()) t->SetSprite(page == Page::Cats ? active : inactive);
  if (engine::ui::Image* t = tab_equipment.Get()) t->SetSprite(page == Page::Equipment ? active : inactive);
}

void ShopManager::EnableHud() {
  // The page left visible is the one the player last chose; the cat page needs its refresh to
  // follow the coins again, so it is opened the full way.
  if (last_page_ == Page::Cats)
    EnableItemShop();
  else
    EnableEquipmentShop();
}

void ShopManager::EnableItemShop() {
  // Must be read before the flag is set further down. Tapping the cats tab while already on that
  // page gives false, so the cat being viewed stays.
  const bool entering = !IsEnabledItemShop;  // from outside the shop or from its other tab
  Open();
  last_page_ = Page::Cats;
  // The id shown is one less than NextCatToBuy's result: a result of 5 shows CatsId 4.
  if (UIItemView* view = cat_shop_view.Get()) {
    // Each visit starts on the next cat to buy, never on a silhouette left from the last one.
    if (entering) view->ShowCat(CatsEnums::CatsId{ShopRules::NextCatToBuy(PlayerData::LastLevelUnlocked) - 1});
    view->OnPageOpened();
    view->SetState(true);
    view->RefreshLanguage();
    view->RefreshEnabled();
  }
  SetShown(item_transform, true);
  SetShown(upgrade_transform, false);
  ShowTabs(Page::Cats);
  IsEnabledItemShop = true;
  IsEnableEquipmentShop = false;
}

void ShopManager::EnableEquipmentShop() {
  // Set ahead of the OnRefreshUiCoins call at the end, which refreshes the rows' buttons only
  // while this flag is true.
  IsEnableEquipmentShop = true;
  IsEnabledItemShop = false;
  Open();
  last_page_ = Page::Equipment;
  if (UIItemView* view = cat_shop_view.Get()) view->SetState(false);
  SetShown(item_transform, false);
  SetShown(upgrade_transform, true);
  ShowTabs(Page::Equipment);
  // Whole rows: the prices follow the number notation, which may have changed since the last visit.
  for (const auto& v : equipment_view_list)
    if (UIEquipmentView* view = v.Get()) view->RefreshUi();
  // Changing page raises no coin event, so the handler is called directly to bring the buttons up
  // to date. It can also light an armed badge.
  OnRefreshUiCoins();
}

void ShopManager::DisableHud() {
  if (!IsOpen()) return;
  SetShown(shop_transform, false);
  DialogTouch::Close(*this);
  if (UIItemView* view = cat_shop_view.Get()) view->SetState(false);
  // Purchases during the visit may have changed the next prices, so both notices are worked out
  // again on closing.
  RefreshNotice();
  RefreshNoticeEquipments();
  IsEnabledItemShop = false;
  IsEnableEquipmentShop = false;
}

void ShopManager::InteractCloseUpgradeShop() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  DisableHud();
}

// ---- coins and the badge ----

void ShopManager::RefreshNotice() {
  if (UIItemView* view = cat_shop_view.Get()) view->RefreshNotice();
}

void ShopManager::OnRefreshUiCoins() {
  if (UIItemView* view = cat_shop_view.Get()) view->OnRefreshUiCoins();
  if (IsEnableEquipmentShop) RefreshInteractEquipments();
  // The badge fires once per arming: reaching the stored price clears the flag, even without a HUD
  // to show it, and only RefreshNoticeEquipments can set it again. With a stored price of 500, 499
  // coins of the same unit leave it armed and exactly 500 light it.
  if (is_enabled_notice &&
      !(Money{PlayerData::Coins, PlayerData::CoinUnit}.Normalised() < Money{last_price_notice, last_price_unit_notice}.Normalised())) {
    is_enabled_notice = false;
    if (UIGameManager* hud = UIGameManager::Instance()) hud->SetStateNoticeEquipments(true);
  }
}

// Falls back to the origin at the first missing link, be it the view, its price text or the
// rectangle.
engine::Vec3 ShopManager::GetPositionUpgradeItems() const {
  const UIItemView* view = cat_shop_view.Get();
  const engine::ui::Text* t = view ? view->text_price_upgrade.Get() : nullptr;
  const engine::ui::RectTransform* rt = t ? t->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  return rt ? HudSpace::ReferenceToWorld(rt->GetWorldCenter()) : engine::Vec3{0, 0, 0};
}
