/*
 * Dresses a figure through two bone attachments and hides the head parts a hat replaces. The
 * picture names are kept beside the attachments, because a change of figure has to fetch the
 * sprites again at the new picture scale. Each hat or figure change ends by applying the hat rule.
 */
#include "game/board/CatAccessories.h"

#include "engine/render/Sprites.h"

CatAccessories::CatAccessories(engine::GameObject& holder, engine::SkeletonAnimation& figure) : figure_(&figure) {
  glasses_ = &holder.AddComponent<engine::BoneAttachment>(kGlassesBone, &figure);
  hat_ = &holder.AddComponent<engine::BoneAttachment>(kHatBone, &figure);
}

bool CatAccessories::wearsHat() const { return hat_ && hat_->sprite; }
bool CatAccessories::wearsGlasses() const { return glasses_ && glasses_->sprite; }

void CatAccessories::Dress(engine::BoneAttachment* on, const std::string& picture) const {
  if (!on) return;
  const engine::SkeletonAnimation* figure = figure_.Get();
  // An empty name clears the sprite; with no figure the picture is fetched at scale 1.
  on->SetSprite(picture.empty() ? nullptr : engine::Sprites::GetScaled(picture, figure ? figure->pictureScale() : 1));
}

void CatAccessories::SetHat(std::string_view picture) {
  hat_picture_ = picture;
  Dress(hat_.Get(), hat_picture_);
  // Follows the sprite now on the attachment, not the name, so the crown and halo are hidden only
  // while a hat picture is set.
  ApplyHatRule(wearsHat());
}

void CatAccessories::SetGlasses(std::string_view picture) {
  glasses_picture_ = picture;
  Dress(glasses_.Get(), glasses_picture_);
}

void CatAccessories::SetFigure(engine::SkeletonAnimation& figure) {
  if (figure_.Get() == &figure) return;
  ApplyHatRule(false);  // the figure left behind shows its crown and halo again
  figure_ = &figure;
  if (hat_) hat_->SetFigure(&figure);
  if (glasses_) glasses_->SetFigure(&figure);
  Dress(hat_.Get(), hat_picture_);  // at the new figure's picture scale
  Dress(glasses_.Get(), glasses_picture_);
  ApplyHatRule(wearsHat());
}

void CatAccessories::ApplyHatRule(bool hatOn) {
  engine::SkeletonAnimation* figure = figure_.Get();
  // Figures without one of these slots are allowed; the lookup below skips it.
  if (!figure) return;
  // Skins below a feature's level draw nothing in its slot either way.
  for (std::string_view slot : kUnderHatSlots)
    if (figure->data().FindSlot(slot) >= 0) figure->SetSlotVisible(slot, !hatOn);
}
