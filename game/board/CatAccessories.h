#pragma once
// What a cat wears: a hat on its figure's `hat` bone and glasses on its `glasses` bone, each
// picture centred on the bone, turned and scaled with it, drawn over the figure (glasses first,
// so a brim may cover the top of a frame). A hat takes the place of the crown and the halo
// while it is worn: a grand crown pokes through a low hat, and a halo would sit on a sun hat's
// top but vanish behind a top hat.
//
// Pictures are named as in the accessory tables ("accessories/hat-3") and rasterised for the
// figure's picture scale, so they are as sharp as the cat. The board's cats and the gallery
// dress figures through this; a cat that moves between the two figure sets calls SetFigure and
// keeps what it wears.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/skeleton/BoneAttachment.h"
#include "engine/skeleton/SkeletonAnimation.h"

class CatAccessories {
 public:
  static constexpr std::string_view kHatBone = "hat";
  static constexpr std::string_view kGlassesBone = "glasses";
  // What a hat replaces on the head.
  static constexpr std::array<std::string_view, 2> kUnderHatSlots = {"crown", "halo"};

  CatAccessories() = default;
  // Adds the two attachments to `holder` (the figure's own object, after its SkeletonAnimation,
  // or any object whose LateUpdate runs after the figure's).
  CatAccessories(engine::GameObject& holder, engine::SkeletonAnimation& figure);

  // An empty name takes the accessory off.
  void SetHat(std::string_view picture);
  void SetGlasses(std::string_view picture);
  // Moves both accessories (and what the hat replaces) to another figure.
  void SetFigure(engine::SkeletonAnimation& figure);

  bool wearsHat() const;
  bool wearsGlasses() const;
  engine::BoneAttachment* hat() const { return hat_.Get(); }
  engine::BoneAttachment* glasses() const { return glasses_.Get(); }

 private:
  void ApplyHatRule(bool hatOn);
  void Dress(engine::BoneAttachment* on, const std::string& picture) const;
  engine::Handle<engine::SkeletonAnimation> figure_;
  engine::Handle<engine::BoneAttachment> hat_, glasses_;
  std::string hat_picture_, glasses_picture_;
};
