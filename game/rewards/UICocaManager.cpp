/*
 * Passes the exchange dialog's button presses to the manager and writes the texts it is given into
 * the labels. Each press but Close goes through one helper, which plays the tap sound and then
 * runs the operation on the current manager. The amount and the price arrive as finished text, so
 * nothing is calculated here.
 */
#include "game/rewards/UICocaManager.h"

#include "engine/core/GameObject.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/language/StringExtensions.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/rewards/CocaManager.h"

namespace {

// The manager is looked up at the press and not stored, so no pointer to it can go stale.
template <class F>
void Call(const engine::Component* from, F operation) {
  SoundManagerExtension::PlayAudioSound(from, AudioEnums::SoundId::TapOnButton);
  if (CocaManager* m = CocaManager::Instance()) operation(*m);
}

void SetText(const engine::Handle<engine::ui::Text>& label, std::string_view text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

void UICocaManager::Minus() { Call(this, [](CocaManager& m) { m.MinusValue(); }); }
void UICocaManager::Plus() { Call(this, [](CocaManager& m) { m.PlusValue(); }); }
void UICocaManager::Max() { Call(this, [](CocaManager& m) { m.MaxValue(); }); }
void UICocaManager::Min() { Call(this, [](CocaManager& m) { m.MinValue(); }); }
void UICocaManager::Exchange() { Call(this, [](CocaManager& m) { m.ExchangeValue(); }); }

// Hides the root directly and needs no manager, so the dialog can still be closed when that is
// gone.
void UICocaManager::Close() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  if (engine::ui::RectTransform* root = _TransformHud.Get()) root->gameObject().SetActive(false);
}

void UICocaManager::UpdateTextExchangeValue(std::string_view text, engine::Color colour) {
  if (engine::ui::Text* t = _IPValueExchange.Get()) t->SetText(text).SetColor(colour);
}

void UICocaManager::UpdateTextPrice(std::string_view text) { SetText(_TextPrice, text); }

void UICocaManager::RefreshLanguage() {
  using L = ApplicationLanguage;
  SetText(_LabelCurrencyExchange, L::Text_label_currency_exchange);
  SetText(_LabelExchange, L::Text_label_exchange);
  SetText(_LabelMax, L::Text_label_max);
  SetText(_LabelMin, L::Text_label_min);
  // The figure in the rate line is this literal; it is not read from the manager.
  SetText(_TextRate, StringExtensions::Format(L::Text_description_exchange_rate, {"10000"}));
}
