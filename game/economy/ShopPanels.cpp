/*
 * Builds the shop dialog and the new-cat announcement as widget trees on a canvas, and stores the
 * widgets in the managers and views that will fill them. Both builders keep one order: create the
 * manager on an inactive object, build the frame and its parts, connect the buttons, hide the
 * dialog, and activate the manager last. Positions and sizes come from ShopLayout by way of Place,
 * Caption, Bar and Figure. The equipment rows are counted from GameData when the dialog is built,
 * so that content has to be there beforehand for rows to appear.
 */
#include "game/economy/ShopPanels.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/figures/CatFigures.h"
#include "game/app/widgets/DialogWidgets.h"
#include "game/app/figures/SkeletonManager.h"
#include "game/app/figures/UIFigure.h"
#include "game/economy/ShopManager.h"
#include "game/economy/UIEquipmentView.h"
#include "game/economy/UIItemView.h"
#include "game/content/GameData.h"
#include "game/economy/UIUnlockManager.h"
#include "game/economy/UnlockManager.h"
#include "game/app/widgets/WidgetCalls.h"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using DialogWidgets::Box;
using Part = ShopLayout::Part;

namespace {

// Dereferences the lookup without a test, so `name` must be in the layout. LoadShopLayout
// guarantees this for the required lists; a new name used here has to be added to the matching
// list as well.
const Part& Of(const ShopLayout::Parts& parts, std::string_view name) { return parts.find(name)->second; }

// A part placed in `parent`, with its picture when it has one.
ui::RectTransform& Place(ui::RectTransform& parent, std::string_view name, const Part& p) {
  // The picture step is skipped for a part that names none. Parts whose Image is fetched straight
  // after placing, such as the glow, the arrows and the tabs, therefore need a picture in the
  // layout file.
  ui::RectTransform& b = Box(parent.transform(), name, p.centre, p.size);
  if (!p.picture.empty()) DialogWidgets::Picture(b, p.picture, p.slice);
  return b;
}

// A text filling a part (a child of the part's picture, when it has one).
ui::Text& Caption(ui::RectTransform& parent, std::string_view name, const Part& p, engine::Color colour,
                  bool outlined = false, ui::TextAnchor anchor = ui::TextAnchor::MiddleCenter) {
  // Either way the object called `name` is the one that holds the text. With a picture, the plate
  // takes the name with "Plate" added and the text becomes its child; without one, the placed box
  // carries the text itself.
  ui::RectTransform& b = Place(parent, p.picture.empty() ? name : std::string(name) + "Plate", p);
  ui::RectTransform& text = p.picture.empty() ? b : DialogWidgets::Fill(b.transform(), name);
  // Keeps the text off the plate's ends by 6% of the width on each side: a plate 200 wide leaves
  // 12 free at the left and 12 at the right, so 176 for the text.
  if (!p.picture.empty()) text.SetOffsets({p.size.x * 0.06f, 0}, {-p.size.x * 0.06f, 0});
  ui::Text& t = DialogWidgets::Label(text, p.font_size, colour, anchor);
  if (outlined) t.SetOutline(5, DialogWidgets::kOutline);
  return t;
}

// A bar: its frame, and the fill inside it growing from the left.
ui::Image& Bar(ui::RectTransform& parent, std::string_view name, const Part& p) {
  // Expects a part with a fill picture, which LoadShopLayout has checked for the earning and speed
  // bars of both dialogs.
  ui::RectTransform& frame = Place(parent, name, p);
  ui::RectTransform& fill = DialogWidgets::Fill(frame.transform(), std::string(name) + "Fill");
  // The inset keeps the fill within the frame's border. The fill amount starts at 0, so a bar
  // looks empty until its view sets a value.
  fill.Stretch(p.fill_inset);
  ui::Image& image = DialogWidgets::Picture(fill, p.fill);
  image.SetFilled(ui::FillMethod::Horizontal, ui::FillOrigin::Left);
  image.SetFillAmount(0);
  return image;
}

// One figure of a set under `node`, hidden until its wrapper shows it; the wrapper is on the
// figure's own object, so it never mistakes the other set's figure for its own.
SkeletonManager& Figure(ui::RectTransform& node, CatFigures::Set set, float height) {
  ui::RectTransform& box = DialogWidgets::Fill(node.transform(), set == CatFigures::Set::I ? "FigureI" : "FigureII");
  GameObject& go = box.gameObject();
  const auto data = CatFigures::Get(set);
  auto& figure = go.AddComponent<engine::SkeletonAnimation>(data);
  // A skeleton without a height gets scale 1 instead of a division by zero. Otherwise the scale is
  // a fifth above the plain fit: a node 300 high and data 600 high give 300 * 1.2 / 600 = 0.6,
  // where the plain fit would be 0.5.
  figure.SetPictureScale(data->height > 0 ? height * 1.2f / data->height : 1);  // sharp at the grown size
  // UIFigure and SkeletonManager are given the same animation, and all three sit on one object, so
  // activating or deactivating that object switches the whole figure.
  go.AddComponent<UIFigure>().SetFigure(figure);
  auto& manager = go.AddComponent<SkeletonManager>();
  manager.skeletonGraphics = &figure;
  go.SetActive(false);
  return manager;
}

// A wide button with its label above and its price (with a currency icon) below.
struct PriceButton {
  // These pointers hand the finished pieces back to BuildCatPage, which stores them in the view.
  // The struct owns none of them and is dropped once they are copied.
  ui::Button* button = nullptr;
  ui::Text* label = nullptr;
  ui::Text* price = nullptr;
  ui::Image* icon = nullptr;
  GameObject* banner = nullptr;
  ui::Text* banner_text = nullptr;
};

// Builds the buy and the upgrade button alike: only the plate, the names and the handler differ.
// The label, price, icon and discount parts are shared and are placed inside the button, so
// editing one of them in the layout changes both buttons.
PriceButton MakePriceButton(ui::RectTransform& page, const ShopLayout& layout, const char* name, const Part& plate,
                            std::function<void()> onClick, const char* labelName, const char* priceName) {
  const ShopLayout::Parts& s = layout.shop;
  PriceButton b;
  ui::RectTransform& box = Place(page, name, plate);
  b.button = &DialogWidgets::Tappable(box, name, std::move(onClick));
  // A copy, so that each button can use its own plate's font size without touching the shared
  // layout. The font_size written on button_label itself has no effect here.
  Part label = Of(s, "button_label");
  label.font_size = plate.font_size;
  b.label = &Caption(box, labelName, label, layout.light_text_colour, true);
  b.price = &Caption(box, priceName, Of(s, "button_price"), layout.light_text_colour, true, ui::TextAnchor::MiddleLeft);
  ui::RectTransform& icon = Place(box, std::string(priceName) + "Icon", Of(s, "button_icon"));
  b.icon = &DialogWidgets::Picture(icon, "ui/currency-coin");
  b.icon->preserveAspect = true;
  const Part& d = Of(s, "discount");
  ui::RectTransform& banner = Place(box, std::string(name) + "Discount", d);
  b.banner = &banner.gameObject();
  b.banner_text = &DialogWidgets::Label(DialogWidgets::Fill(banner.transform(), std::string(priceName) + "Discount"),
                                        d.font_size, layout.light_text_colour);
  b.banner_text->SetOutline(4, DialogWidgets::kOutline);
  // The banner starts hidden. Its text is a child, so activating the banner brings up both.
  b.banner->SetActive(false);
  return b;
}

void BuildCatPage(ui::RectTransform& panel, const ShopLayout& layout, ShopManager& manager) {
  const ShopLayout::Parts& s = layout.shop;
  ui::RectTransform& page = DialogWidgets::Fill(panel.transform(), "CatPage");
  // The view sits on the page's own object, so item_transform and cat_shop_view lead to the same
  // object, the one ShopManager shows and hides.
  UIItemView& view = page.gameObject().AddComponent<UIItemView>();
  manager.item_transform = &page.gameObject();
  manager.cat_shop_view = &view;

  Place(page, "Stage", Of(s, "stage"));
  Place(page, "Glow", Of(s, "glow")).gameObject().GetComponent<ui::Image>()->preserveAspect = true;
  view.text_counter = &Caption(page, "text_counter", Of(s, "counter"), layout.text_colour);

  const Part& figure = Of(s, "figure");
  ui::RectTransform& node = Place(page, "transform_cat", figure);
  view.transform_cat = &node.gameObject();
  // Both figures fill the same node and start inactive, so the view can change from one set to the
  // other without building anything.
  view.skeleton_manager_cat_I = &Figure(node, CatFigures::Set::I, figure.size.y);
  view.skeleton_manager_cat_II = &Figure(node, CatFigures::Set::II, figure.size.y);

  // Both pairs must have the same type for this list to compile, so the two handlers need matching
  // signatures.
  for (const auto& [name, handler] : {std::pair{"InteractPreviousCats", &UIItemView::InteractPreviousCats},
                                      std::pair{"InteractNextCats", &UIItemView::InteractNextCats}}) {
    // The name is a plain character pointer here. Comparing through string_view compares the text,
    // where == on two pointers would compare addresses.
    ui::RectTransform& arrow = Place(page, name, Of(s, name == std::string_view("InteractNextCats") ? "next" : "previous"));
    arrow.gameObject().GetComponent<ui::Image>()->preserveAspect = true;
    DialogWidgets::Tappable(arrow, name, widgets::CallWhileAlive(view, handler));
  }

  view.text_name = &Caption(page, "text_name", Of(s, "name"), layout.light_text_colour, true);
  view.text_upgrade_level = &Caption(page, "text_upgrade_level", Of(s, "upgrade_level"), layout.text_colour);
  Place(page, "EarningIcon", Of(s, "earning_icon")).gameObject().GetComponent<ui::Image>()->preserveAspect = true;
  view.label_earning = &Caption(page, "label_earning", Of(s, "earning_label"), layout.text_colour, false,
                                ui::TextAnchor::MiddleLeft);
  view.bar_earning = &Bar(page, "bar_earning", Of(s, "earning_bar"));
  Place(page, "SpeedIcon", Of(s, "speed_icon")).gameObject().GetComponent<ui::Image>()->preserveAspect = true;
  view.label_speed = &Caption(page, "label_speed", Of(s, "speed_label"), layout.text_colour, false,
                              ui::TextAnchor::MiddleLeft);
  view.bar_speed = &Bar(page, "bar_speed", Of(s, "speed_bar"));
  view.text_earning = &Caption(page, "text_earning", Of(s, "earning"), layout.light_text_colour, true);

  const PriceButton upgrade = MakePriceButton(page, layout, "InteractUpgradeCats", Of(s, "upgrade_button"),
                                              widgets::CallWhileAlive(view, &UIItemView::InteractUpgradeCats), "label_upgrade",
                                              "text_price_upgrade");
  const PriceButton buy = MakePriceButton(page, layout, "InteractBuyCats", Of(s, "buy_button"),
                                          widgets::CallWhileAlive(view, &UIItemView::InteractBuyCats), "label_buy", "text_price");
  // Switched off, each says why it does nothing (a silhouette, a price out of reach).
  upgrade.button->OnRefused(widgets::CallWhileAlive(view, &UIItemView::RefuseUpgradeCats));
  buy.button->OnRefused(widgets::CallWhileAlive(view, &UIItemView::RefuseBuyCats));
  view.button_upgrade = upgrade.button;
  view.label_upgrade = upgrade.label;
  view.text_price_upgrade = upgrade.price;
  view.icon_price_upgrade = &upgrade.icon->gameObject();
  view.banner_discount_upgrade = upgrade.banner;
  view.text_discount_upgrade = upgrade.banner_text;
  view.button_buy = buy.button;
  view.label_buy = buy.label;
  view.text_price = buy.price;
  // The buy button's icon is stored both as an Image, whose picture can be changed, and as an
  // object, which can be hidden. For the upgrade button only the object is stored.
  view.icon_currency = buy.icon;
  view.icon_price = &buy.icon->gameObject();
  view.banner_discount_buy = buy.banner;
  view.text_discount_buy = buy.banner_text;
}

void BuildEquipmentPage(ui::RectTransform& panel, const ShopLayout& layout, ShopManager& manager) {
  const ShopLayout::Parts& e = layout.equipment;
  ui::RectTransform& page = DialogWidgets::Fill(panel.transform(), "EquipmentPage");
  manager.upgrade_transform = &page.gameObject();
  ui::RectTransform& grid = DialogWidgets::Fill(page.transform(), "grid_upgrade");
  manager.grid_upgrade = &grid.gameObject();
  const GameData* data = GameData::Instance();
  // Without GameData the grid is still made and stored, but it holds no rows.
  const int rows = data ? data->EquipmentData.GetSize() : 0;
  // A copy that steps down the page: each pass places a row first and then moves the centre by one
  // row height plus the gap. With a first centre at 300, rows 180 high and a gap of 20, the
  // centres are 300, 500 and 700.
  Part row_part = Of(e, "row");
  for (int i = 0; i < rows; ++i) {
    const std::string name = "EquipmentRow" + std::to_string(i);
    ui::RectTransform& row = Place(grid, name, row_part);
    row_part.centre.y += row_part.size.y + layout.equipment_row_gap;
    UIEquipmentView& view = row.gameObject().AddComponent<UIEquipmentView>();
    ui::RectTransform& icon = Place(row, "icon_equipment", Of(e, "row_icon"));
    view.icon_equipment = &DialogWidgets::Picture(icon, "ui/equip-earn-coins");
    view.icon_equipment->preserveAspect = true;
    ui::Text& description = Caption(row, "text_description", Of(e, "row_description"), layout.text_colour);
    description.wordWrap = true;
    view.text_description = &description;
    view.text_level = &Caption(row, "text_level", Of(e, "row_level"), layout.text_colour);
    // Each row's button is published by its position ("InteractUpgrade0" ...).
    const Part& button_part = Of(e, "row_button");
    // The index keeps the button names distinct across rows, since each row is built from the same
    // parts.
    ui::RectTransform& button = Place(row, "InteractUpgrade" + std::to_string(i), button_part);
    view.button_upgrade = &DialogWidgets::Tappable(button, "InteractUpgrade" + std::to_string(i),
                                                   widgets::CallWhileAlive(view, &UIEquipmentView::InteractUpgrade));
    // The price and the currency icon are children of the button, so their parts are measured from
    // the button's corner. The icon, description and level above are measured from the row's.
    view.text_price = &Caption(button, "text_price", Of(e, "row_price"), layout.light_text_colour, true,
                               ui::TextAnchor::MiddleLeft);
    ui::RectTransform& currency = Place(button, "icon_currency", Of(e, "row_currency"));
    view.icon_currency = &DialogWidgets::Picture(currency, "ui/currency-coin");
    view.icon_currency->preserveAspect = true;
    // The view's place in this list equals its record's index i, the order InitUpgradeShop goes by
    // when it hands records to rows.
    manager.equipment_view_list.emplace_back(&view);
  }
}

}  // namespace

void BuildShopDialog(engine::Scene& scene, ui::RectTransform& canvas, const ShopLayout& layout) {
  GameObject& manager_go = scene.CreateObject("ShopManager");
  // Awake runs InitShop, which needs the pages and rows made below. The object stays inactive
  // until they are stored, and the last line of this function lets it wake.
  manager_go.SetActive(false);
  ShopManager& manager = manager_go.AddComponent<ShopManager>();

  const DialogWidgets::Frame f = DialogWidgets::BuildFrame(canvas.transform(), "ShopHud", layout.FrameStyle(),
                                                           layout.shop_panel, "label_shop_title", "InteractClose");
  manager.shop_transform = &f.root->gameObject();
  manager.label_shop_title = f.title;
  ui::RectTransform& p = *f.panel;

  // Page tabs: the chosen page's tab is raised.
  const Part& cats_tab = Of(layout.shop, "tab_cats");
  const Part& equipment_tab = Of(layout.shop, "tab_equipment");
  // The two authored tab pictures double as the two states: the cats tab's picture is the raised
  // look and the equipment tab's the lowered one. ShowTabs gives them to either tab according to
  // the page.
  manager.tab_active_sprite = cats_tab.picture;
  manager.tab_inactive_sprite = equipment_tab.picture;
  ui::RectTransform& cats = Place(p, "TabKittyShop", cats_tab);
  ui::RectTransform& equipment = Place(p, "TabUpgradeShop", equipment_tab);
  manager.tab_cats = cats.gameObject().GetComponent<ui::Image>();
  manager.tab_equipment = equipment.gameObject().GetComponent<ui::Image>();
  DialogWidgets::Tappable(cats, "TabKittyShop", widgets::CallWhileAlive(manager, &ShopManager::EnableItemShop));
  DialogWidgets::Tappable(equipment, "TabUpgradeShop", widgets::CallWhileAlive(manager, &ShopManager::EnableEquipmentShop));
  // One label part, derived from the cats tab, serves both tabs, so it fits the equipment tab only
  // if the two are the same size. Clearing the picture stops Caption from adding a second plate. A
  // tab of 400 by 100 gives a label centred at 200, 50 that measures 340 by 70.
  Part tab_label = cats_tab;
  tab_label.picture.clear();
  tab_label.centre = cats_tab.size / 2;
  tab_label.size = {cats_tab.size.x * 0.85f, cats_tab.size.y * 0.7f};
  ui::Text& cats_label = Caption(cats, "label_title", tab_label, layout.light_text_colour, true);
  ui::Text& equipment_label = Caption(equipment, "label_tab_equipment", tab_label, layout.light_text_colour, true);
  manager.label_tab_equipment = &equipment_label;

  BuildCatPage(p, layout, manager);
  BuildEquipmentPage(p, layout, manager);
  // BuildCatPage has just set this handle, so the result is used without a null test; the call
  // must stay above this line.
  UIItemView* view = manager.cat_shop_view.Get();
  // This label sits on the cats tab but is stored in the cat view, and ShopManager::Open writes
  // the tab's name through that view.
  view->label_title = &cats_label;
  // One close button for both pages: the page that is open decides what it does.
  f.close->OnClick([m = engine::Handle<ShopManager>(&manager), v = engine::Handle<UIItemView>(view)] {
    // The page is decided at the moment of the click, not when the dialog is built. The handles
    // are resolved then too, so a click whose target is gone does nothing.
    if (ShopManager::IsEnabledItemShop) {
      if (UIItemView* page = v.Get()) page->InteractClose();
    } else if (ShopManager* shop = m.Get()) {
      shop->InteractCloseUpgradeShop();
    }
  });

  // Hidden before the manager wakes, so the dialog stays out of sight until ShopManager::Open
  // shows it.
  f.root->gameObject().SetActive(false);
  manager_go.SetActive(true);
}

void BuildUnlockDialog(engine::Scene& scene, ui::RectTransform& canvas, const ShopLayout& layout) {
  GameObject& manager_go = scene.CreateObject("UnlockManager");
  // Held inactive for the same reason as the shop's manager: UnlockManager and its view share this
  // object and should wake with their handles already filled.
  manager_go.SetActive(false);
  UnlockManager& manager = manager_go.AddComponent<UnlockManager>();
  // The view's appearance is a routine: it lives on this object, which stays active.
  UIUnlockManager& view = manager_go.AddComponent<UIUnlockManager>();
  manager._UiUnlockManager = &view;

  const ShopLayout::Parts& u = layout.unlock;
  const DialogWidgets::Frame f = DialogWidgets::BuildFrame(canvas.transform(), "UnlockHud", layout.FrameStyle(),
                                                           layout.unlock_panel, "_LabelUnlocked", "Close");
  f.close->OnClick(widgets::CallWhileAlive(view, &UIUnlockManager::Close));
  view._TransformUnlockHud = &f.root->gameObject();
  view._LabelUnlocked = f.title;
  ui::RectTransform& p = *f.panel;

  Place(p, "Stage", Of(u, "stage"));
  Place(p, "Rays", Of(u, "rays")).gameObject().GetComponent<ui::Image>()->preserveAspect = true;
  const Part& figure = Of(u, "figure");
  ui::RectTransform& node = Place(p, "transform_cat", figure);
  view.transform_cat = &node.gameObject();
  view.skeleton_manager_cat_I = &Figure(node, CatFigures::Set::I, figure.size.y);
  view.skeleton_manager_cat_II = &Figure(node, CatFigures::Set::II, figure.size.y);

  ui::RectTransform& bubble = Place(p, "transform_talk_chat", Of(u, "bubble"));
  view.transform_talk_chat = &bubble.gameObject();
  ui::Text& talk = Caption(bubble, "label_talk_chat", Of(u, "bubble_text"), layout.text_colour);
  talk.wordWrap = true;
  view.label_talk_chat = &talk;
  // The bubble has its own hidden state, so showing the dialog does not bring it up;
  // transform_talk_chat has to be activated separately.
  bubble.gameObject().SetActive(false);

  view._NameItem = &Caption(p, "_NameItem", Of(u, "name"), layout.light_text_colour, true);
  view.label_level = &Caption(p, "label_level", Of(u, "level"), layout.text_colour);
  view.label_earning_coin_value = &Caption(p, "label_earning_coin_value", Of(u, "earning"), layout.light_text_colour, true);
  Place(p, "EarningIcon", Of(u, "earning_icon")).gameObject().GetComponent<ui::Image>()->preserveAspect = true;
  view._LabelEarning = &Caption(p, "_LabelEarning", Of(u, "earning_label"), layout.text_colour, false,
                                ui::TextAnchor::MiddleLeft);
  view._ProcessBarEarning = &Bar(p, "_ProcessBarEarning", Of(u, "earning_bar"));
  Place(p, "SpeedIcon", Of(u, "speed_icon")).gameObject().GetComponent<ui::Image>()->preserveAspect = true;
  view._LabelSpeed = &Caption(p, "_LabelSpeed", Of(u, "speed_label"), layout.text_colour, false,
                              ui::TextAnchor::MiddleLeft);
  view._ProcessBarSpeed = &Bar(p, "_ProcessBarSpeed", Of(u, "speed_bar"));

  // The share icon, label, coin and value are children of this button, so their parts are measured
  // from the button's corner and move with it.
  ui::RectTransform& share = Place(p, "ShareSocial", Of(u, "share_button"));
  DialogWidgets::Tappable(share, "ShareSocial", widgets::CallWhileAlive(view, &UIUnlockManager::ShareSocial));
  Place(share, "ShareIcon", Of(u, "share_icon")).gameObject().GetComponent<ui::Image>()->preserveAspect = true;
  // The label takes its font size from share_button, as the price buttons do from their plates, so
  // the font_size on share_label is not used.
  Part share_label = Of(u, "share_label");
  share_label.font_size = Of(u, "share_button").font_size;
  view.label_share = &Caption(share, "label_share", share_label, layout.light_text_colour, true);
  Place(share, "ShareCoin", Of(u, "share_coin")).gameObject().GetComponent<ui::Image>()->preserveAspect = true;
  view.label_value_share = &Caption(share, "label_value_share", Of(u, "share_value"), layout.light_text_colour, true,
                                    ui::TextAnchor::MiddleLeft);

  // Only the widgets under the root are hidden; the view's object is separate and is activated on
  // the next line.
  f.root->gameObject().SetActive(false);
  manager_go.SetActive(true);
}
