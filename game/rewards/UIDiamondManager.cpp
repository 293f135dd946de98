/*
 * Shows the diamond dialog and the state of its free pack, as told by its caller; it keeps no
 * state of its own, and a handle that is empty is skipped.
 */
#include "game/rewards/UIDiamondManager.h"

#include "engine/core/GameObject.h"
#include "game/app/language/ApplicationLanguage.h"

void UIDiamondManager::Init() {
  if (DiamondItemView* view = _ItemViewFree.Get()) view->Init();
}

void UIDiamondManager::UpdateTime(std::string_view text) {
  if (engine::ui::Text* t = _TextNextTimeViewFree.Get()) t->SetText(text);
}

// The countdown text doubles as the call to watch: unlocking overwrites the time, while locking
// leaves the old words until the next UpdateTime.
void UIDiamondManager::UpdateState(bool is_unlocked) {
  if (DiamondItemView* view = _ItemViewFree.Get()) view->SetStateUnLock(is_unlocked);
  if (engine::ui::Button* b = _ButtonFree.Get()) b->SetInteractable(is_unlocked);
  if (is_unlocked) UpdateTime(ApplicationLanguage::Text_label_watch_now);
}

void UIDiamondManager::EnableHud() {
  if (engine::ui::RectTransform* root = _TransformHud.Get()) root->gameObject().SetActive(true);
  // The labels are written at each opening, so a language changed while the dialog was closed
  // shows correctly.
  RefreshLanguage();
}

void UIDiamondManager::DisableHud() {
  if (engine::ui::RectTransform* root = _TransformHud.Get()) root->gameObject().SetActive(false);
}

void UIDiamondManager::RefreshLanguage() {
  if (engine::ui::Text* t = _LabelDiamondShop.Get()) t->SetText(ApplicationLanguage::Text_label_diamond_shop);
  if (DiamondItemView* view = _ItemViewFree.Get()) view->RefreshLanguage();
}
