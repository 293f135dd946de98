#include "game/board/CatAccessories.h"

CatAccessories::CatAccessories(engine::GameObject& holder, engine::SkeletonAnimation& figure) : figure_(&figure) {
  glasses_ = &holder.AddComponent<engine::BoneAttachment>(kGlassesBone, &figure);
  hat_ = &holder.AddComponent<engine::BoneAttachment>(kHatBone, &figure);
}

bool CatAccessories::wearsHat() const { return hat_ && hat_->sprite; }
bool CatAccessories::wearsGlasses() const { return glasses_ && glasses_->sprite; }

void CatAccessories::SetHat(const engine::Sprite* picture) {
  if (!hat_) return;
  hat_->SetSprite(picture);
  ApplyCrownRule(picture != nullptr);
}

void CatAccessories::SetGlasses(const engine::Sprite* picture) {
  if (glasses_) glasses_->SetSprite(picture);
}

void CatAccessories::SetFigure(engine::SkeletonAnimation& figure) {
  if (figure_.Get() == &figure) return;
  ApplyCrownRule(false);  // the figure left behind shows its crown again
  figure_ = &figure;
  if (hat_) hat_->SetFigure(&figure);
  if (glasses_) glasses_->SetFigure(&figure);
  ApplyCrownRule(wearsHat());
}

void CatAccessories::ApplyCrownRule(bool hatOn) {
  engine::SkeletonAnimation* figure = figure_.Get();
  // Skins below the crown's level draw nothing in that slot either way.
  if (figure && figure->data().FindSlot(kCrownSlot) >= 0) figure->SetSlotVisible(kCrownSlot, !hatOn);
}
