/*
 * Assembles four reward features in the scene: each manager is created on an inactive object, its
 * widgets and button handlers are wired in, and only then is the object switched on, so that it
 * wakes with its handles filled. Content supplies the offers and texts, layout the places and
 * sizes, and the dialogs share one look with its sort order replaced. Parts are fetched from the
 * finished dialog by name, so the names here and in the layout must agree. The state dump and the
 * balloon target find the managers through Instance when asked, and keep no pointer from the
 * build.
 */
#include "game/rewards/BonusPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/testing/StateDump.h"
#include "engine/testing/Targets.h"
#include "game/app/widgets/BoostDialog.h"
#include "game/app/widgets/WidgetCalls.h"
#include "game/board/BoardTesting.h"
#include "game/content/ContentFile.h"
#include "game/rewards/BonusManager.h"
#include "game/rewards/BoostManager.h"
#include "game/rewards/CocaManager.h"
#include "game/rewards/DiamondManager.h"
#include "game/rewards/TextByKey.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;

constexpr int kBalloonLayer = 4;  // over the resting cats and their badges, under a lifted one
// Multiplied into the width and height given to the BonusManager, so a layout width of 1.5 becomes
// 1.8. The balloon's own transform is not scaled in this builder.
constexpr float kShownScale = 1.2f;

// Turns a pointer from the build into a handle with the type deduced. The components outlive this
// function's locals, so they keep handles and test Get() before use.
template <class T>
engine::Handle<T> H(T* t) {
  return engine::Handle<T>(t);
}

// These strings go into the state dump, so changing one changes what its readers have to match. A
// kind without a case of its own reads as "None".
const char* KindName(BonusEnums::BonusId id) {
  switch (id) {
    case BonusEnums::BonusId::FreeDiamonds: return "FreeDiamonds";
    case BonusEnums::BonusId::FreeCash: return "FreeCash";
    case BonusEnums::BonusId::X5Cash: return "X5Cash";
    default: return "None";
  }
}

// None gives a null pointer, which the dump writes as JSON null, so an exchange that can be made
// is told apart from each named refusal. The return after the switch covers a value outside the
// enum.
const char* RefusalName(CocaExchange::Refusal r) {
  switch (r) {
    case CocaExchange::Refusal::None: return nullptr;
    case CocaExchange::Refusal::Nothing: return "nothing";
    case CocaExchange::Refusal::Fraction: return "fraction";
    case CocaExchange::Refusal::NotEnough: return "not_enough";
  }
  return nullptr;
}

// Keeps mantissa and unit apart, as the game stores them: {1.5, 2} stands for 1.5 times a thousand
// squared, or 1,500,000.
nlohmann::json MoneyJson(double value, int unit) { return {{"mantissa", value}, {"unit", unit}}; }

// The balloon is built before the manager, which needs a handle to it. The picture sits on a child
// object, so moving or hiding the balloon takes the picture along.
void BuildBonus(engine::Scene& scene, const BoostsLayout& look, const BonusLayout& layout, const BonusContent& content) {
  GameObject& balloon = scene.CreateObject("BonusBalloon");
  balloon.transform().SetLocalPosition({layout.balloon_centre.x, layout.balloon_centre.y, 0});
  GameObject& body = scene.CreateObject("Body");
  body.transform().SetParent(&balloon.transform(), false);
  auto& r = body.AddComponent<engine::SpriteRenderer>();
  r.sprite = engine::Sprites::Get(layout.balloon_picture);
  r.sortingLayer = kBalloonLayer;
  // Starts hidden; until it is activated the dump reports it as not visible.
  balloon.SetActive(false);

  GameObject& go = scene.CreateObject("BonusManager");
  // Kept inactive while it is filled: on an active object the manager would wake as soon as it was
  // added, before the table and the handles are there.
  go.SetActive(false);
  BonusManager& m = go.AddComponent<BonusManager>();
  m._CurrencyData = content.balloon;
  m.transform_bonus_coins = H(&balloon);
  m.width_bonus_currency = layout.balloon_size.x * kShownScale;
  m.height_bonus_currency = layout.balloon_size.y * kShownScale;
  // The keys are the names by which the dialog's buttons find their action. InteractClose is also
  // passed to BuildBoostDialog by name, so both spellings must stay the same.
  const BoostHandlers handlers{{"InteractClose", widgets::CallWhileAlive(m, &BonusManager::InteractClose)},
                               {"InteractWatchAdsForReward", widgets::CallWhileAlive(m, &BonusManager::InteractWatchAdsForReward)}};
  const BoostDialogParts parts = BuildBoostDialog(scene, "BonusHud", look, layout.bonus, "InteractClose", handlers);
  m.transform_hub_reward = H(parts.root);
  m.label_bonus_reward = H(parts.title);
  m.label_value_get = H(parts.texts.at("label_value_get"));
  m.description_watch_ads = H(parts.texts.at("description_watch_ads"));
  m.text_watch_ads = H(parts.texts.at("text_watch_ads"));
  m.icon_reward = H(parts.pictures.at("icon_reward"));
  m.icon_currency_ui = H(parts.pictures.at("icon_currency_ui"));
  go.SetActive(true);
}

// Manager, dialog and pack view are three components on one object. Closing goes to the manager
// but buying goes straight to the pack view, and the handles lead from manager to dialog to pack,
// which is the path the state dump follows.
void BuildDiamondShop(engine::Scene& scene, const BoostsLayout& look, const BonusLayout& layout, const BonusContent& content) {
  // Tested before the shop creates any object, so a mistyped key stops the build with the key in
  // the message and leaves no half-built shop behind.
  if (!TextByKey(content.free_pack.caption))
    throw ContentError("content/bonus.json: free_pack.caption: no text key named '" + content.free_pack.caption + "'");
  GameObject& go = scene.CreateObject("DiamondManager");
  go.SetActive(false);
  DiamondManager& m = go.AddComponent<DiamondManager>();
  UIDiamondManager& dialog = go.AddComponent<UIDiamondManager>();
  DiamondItemView& pack = go.AddComponent<DiamondItemView>();
  const BoostHandlers handlers{{"InteractClose", widgets::CallWhileAlive(m, &DiamondManager::InteractClose)},
                               {"DoBuy", widgets::CallWhileAlive(pack, &DiamondItemView::DoBuy)}};
  const BoostDialogParts parts = BuildBoostDialog(scene, "DiamondHud", look, layout.diamond_shop, "InteractClose", handlers);
  pack.record = content.free_pack;
  pack._TextPrices = H(parts.texts.at("_TextPrices"));
  pack._TextValue = H(parts.texts.at("_TextValue"));
  pack._TextSalePercents = H(parts.texts.at("_TextSalePercents"));
  // Takes the game object of the picture, while _ImagePack takes the picture itself; this part can
  // so be switched on and off as a whole.
  pack._TransformSale = H(&parts.pictures.at("_TransformSale")->gameObject());
  pack._ImagePack = H(parts.pictures.at("_ImagePack"));
  dialog._TransformHud = H(parts.root);
  dialog._ItemViewFree = H(&pack);
  dialog._TextNextTimeViewFree = H(parts.texts.at("_TextNextTimeViewFree"));
  dialog._LabelDiamondShop = H(parts.title);
  dialog._ButtonFree = H(parts.buttons.at("DoBuy"));
  m._UiDiamondManager = H(&dialog);
  go.SetActive(true);
}

// The close button calls DisableHud directly, which does nothing when the dialog is not open. The
// other five buttons call the dialog component, not the manager that holds the amount.
void BuildExchange(engine::Scene& scene, const BoostsLayout& look, const BonusLayout& layout) {
  GameObject& go = scene.CreateObject("CocaManager");
  go.SetActive(false);
  CocaManager& m = go.AddComponent<CocaManager>();
  UICocaManager& dialog = go.AddComponent<UICocaManager>();
  const BoostHandlers handlers{{"InteractClose", widgets::CallWhileAlive(m, &CocaManager::DisableHud)},
                               {"Minus", widgets::CallWhileAlive(dialog, &UICocaManager::Minus)},
                               {"Plus", widgets::CallWhileAlive(dialog, &UICocaManager::Plus)},
                               {"Min", widgets::CallWhileAlive(dialog, &UICocaManager::Min)},
                               {"Max", widgets::CallWhileAlive(dialog, &UICocaManager::Max)},
                               {"Exchange", widgets::CallWhileAlive(dialog, &UICocaManager::Exchange)}};
  const BoostDialogParts parts = BuildBoostDialog(scene, "ExchangeHud", look, layout.exchange, "InteractClose", handlers);
  dialog._TransformHud = H(parts.root);
  dialog._LabelCurrencyExchange = H(parts.title);
  dialog._IPValueExchange = H(parts.texts.at("_IPValueExchange"));
  dialog._LabelExchange = H(parts.texts.at("_LabelExchange"));
  dialog._LabelMax = H(parts.texts.at("_LabelMax"));
  dialog._LabelMin = H(parts.texts.at("_LabelMin"));
  dialog._TextPrice = H(parts.texts.at("_TextPrice"));
  dialog._TextRate = H(parts.texts.at("_TextRate"));
  // Spelled as the UTF-8 bytes of U+2212, so the text does not depend on the encoding of the
  // source. Both signs are set once, as they need no translation.
  parts.texts.at("MinusSign")->SetText("\xe2\x88\x92");  // the minus sign
  parts.texts.at("PlusSign")->SetText("+");
  m._UiCocaManager = H(&dialog);
  go.SetActive(true);
}

// The number of offers decides how many handlers, row objects and list entries there are, and one
// index ties them together: with four offers it runs from 0 to 3 in each. The layout must hold
// parts for the same number of rows.
void BuildBoostShop(engine::Scene& scene, const BoostsLayout& look, const BonusLayout& layout, const BonusContent& content) {
  GameObject& go = scene.CreateObject("BoostManager");
  go.SetActive(false);
  BoostManager& m = go.AddComponent<BoostManager>();
  BoostHandlers handlers{{"InteractClose", widgets::CallWhileAlive(m, &BoostManager::InteractClose)}};
  const int rows = content.boosts.GetSize();
  // The handlers have to exist before the dialog is built, while the rows can only be filled from
  // its parts afterwards, hence two loops. Each lambda copies its own index and holds a handle, so
  // a press after the manager is gone does nothing.
  for (int i = 0; i < rows; ++i)
    handlers[BoostRowPart("InteractBuy", i)] = [h = engine::Handle<BoostManager>(&m), i] {
      if (BoostManager* b = h.Get()) b->InteractBuy(i);
    };
  const BoostDialogParts parts = BuildBoostDialog(scene, "BoostHud", look, layout.boost_shop, "InteractClose", handlers);
  m.transform_hub = H(parts.root);
  m.label_title = H(parts.title);
  m.label_description = H(parts.texts.at("label_description"));
  for (int i = 0; i < rows; ++i) {
    GameObject& row_go = scene.CreateObject(BoostRowPart("BoostRow", i));
    // Placed under the shop's object, which is still inactive, so the row does not become active
    // before the shop does.
    row_go.transform().SetParent(&go.transform(), false);
    BoostProperty& row = row_go.AddComponent<BoostProperty>();
    row.description_jump_time = H(parts.texts.at(BoostRowPart("description_jump_time_", i)));
    row.description_value_coins = H(parts.texts.at(BoostRowPart("description_value_coins_", i)));
    row.label_price_buy = H(parts.texts.at(BoostRowPart("label_price_buy_", i)));
    row.icon = H(parts.pictures.at(BoostRowPart("icon", i)));
    ui::Button* buy = parts.buttons.at(BoostRowPart("InteractBuy", i));
    // A press on a switched-off button comes here instead of to InteractBuy, so the player hears
    // and reads why nothing was bought.
    buy->OnRefused(widgets::CallWhileAlive(row, &BoostProperty::RefuseBuy));
    row.button_buy = H(buy);
    // Init writes the span, price and icon through the handles set above; called earlier, it would
    // find them empty and the row would stay blank.
    row.Init(content.boosts.GetBoost(i));
    // The position in this list is the index that InteractBuy(i) uses, so rows must be added in
    // the order of the offers.
    m.boost_properties.push_back(H(&row));
  }
  go.SetActive(true);
}

// Registers once per run of the program, however often the scene is built, since a second filler
// would only repeat the first. The lambdas capture nothing and so do not hold on to a destroyed
// scene.
void AddStateFiller() {
  static bool added = false;
  if (added) return;
  added = true;
  engine::StateDump::AddFiller([](nlohmann::json& state) {
    if (const BonusManager* m = BonusManager::Instance()) {
      const GameObject* balloon = m->transform_bonus_coins.Get();
      state["bonus"] = {{"open", m->IsEnable},
                        {"shown", m->is_enabled_bonus_currency},
                        {"kind", KindName(m->_BonusCurrencyId)},
                        {"wait", m->is_enabled_bonus_currency ? 0 : m->waitLeft()},
                        {"offer", MoneyJson(m->profit.value, m->profit.unit)},
                        {"offer_text", widgets::TextOf(m->label_value_get)},
                        {"visible", balloon && balloon->activeInHierarchy()}};
      // The texts of a dialog are added just while it is open, so the dump does not list words the
      // player cannot see.
      if (m->IsEnable)
        if (const ui::RectTransform* root = m->transform_hub_reward.Get()) AddDialogTexts(state, root->gameObject());
    }
    if (const DiamondManager* m = DiamondManager::Instance()) {
      const UIDiamondManager* dialog = m->_UiDiamondManager.Get();
      // Each link may be empty, so the lookup falls back to null step by step. The fields then
      // read false, 0 or an empty string, and the keys stay in place for the reader.
      const DiamondItemView* pack = dialog ? dialog->_ItemViewFree.Get() : nullptr;
      state["diamond_shop"] = {{"open", m->IsEnable},
                               {"locked", pack && pack->IsLocked},
                               {"wait", m->_TimeForWaiting},
                               {"pack", pack ? pack->record.Value : 0},
                               {"text", dialog ? widgets::TextOf(dialog->_TextNextTimeViewFree) : std::string()}};
      if (m->IsEnable && dialog)
        if (const ui::RectTransform* root = dialog->_TransformHud.Get()) AddDialogTexts(state, root->gameObject());
    }
    if (const CocaManager* m = CocaManager::Instance()) {
      const UICocaManager* dialog = m->_UiCocaManager.Get();
      // Worked out at the moment of the dump from the amount in the dialog and the coins now
      // owned, so it can change without a press.
      const char* refusal = RefusalName(m->refusal());
      state["exchange"] = {{"open", m->IsEnable},
                           {"amount", MoneyJson(m->_ExchangeValue, m->_ExchangeUnit)},
                           {"price", MoneyJson(m->_Coin, m->_CoinUnit)},
                           {"refusal", refusal ? nlohmann::json(refusal) : nlohmann::json(nullptr)},
                           {"amount_text", dialog ? widgets::TextOf(dialog->_IPValueExchange) : std::string()}};
      if (m->IsEnable && dialog)
        if (const ui::RectTransform* root = dialog->_TransformHud.Get()) AddDialogTexts(state, root->gameObject());
    }
    if (const BoostManager* m = BoostManager::Instance()) {
      nlohmann::json rows = nlohmann::json::array();
      // A row that no longer exists is skipped, so later entries move up and their place here no
      // longer equals their shop index.
      for (const engine::Handle<BoostProperty>& h : m->boost_properties)
        if (const BoostProperty* row = h.Get())
          rows.push_back({{"seconds", BoostData::Seconds(row->time_jump_id)},
                          {"price", row->price_buy},
                          {"payout", MoneyJson(row->profit, row->profit_unit)},
                          {"buy_enabled", row->button_buy && row->button_buy->interactable},
                          {"text", widgets::TextOf(row->description_value_coins)}});
      state["boost_shop"] = {{"open", m->IsEnable}, {"rows", rows}};
      if (m->IsEnable)
        if (const ui::RectTransform* root = m->transform_hub.Get()) AddDialogTexts(state, root->gameObject());
    }
  });
  // Without a showing balloon there is no target at all, rather than an old position. The place is
  // read at each request, so it follows the balloon as it moves.
  engine::Targets::Publish("bonus_balloon", []() -> std::optional<engine::Vec2> {
    const BonusManager* m = BonusManager::Instance();
    const GameObject* balloon = m ? m->transform_bonus_coins.Get() : nullptr;
    if (!balloon || !m->is_enabled_bonus_currency) return std::nullopt;
    return BoardTesting::WorldToReference(balloon->transform().position());
  });
}

}  // namespace

void BuildBonusRewards(engine::Scene& scene, const BoostsLayout& look, const BonusLayout& layout, const BonusContent& content) {
  // The caller's look is const and may serve other dialogs, so the sort order is changed on a
  // copy.
  BoostsLayout above = look;
  above.sort_order = layout.sort_order;
  BuildBonus(scene, above, layout, content);
  BuildDiamondShop(scene, above, layout, content);
  BuildExchange(scene, above, layout);
  BuildBoostShop(scene, above, layout, content);
  AddStateFiller();
}

void BuildBonusRewards(engine::Scene& scene, const BoostsLayout& look) {
  // Content is read first because its number of boosts shapes the layout; that keeps the row parts
  // and the offers equal in number.
  const BonusContent content = GameBonusContent();
  BuildBonusRewards(scene, look, GameBonusLayout(content.boosts.GetSize()), content);
}
