#pragma once
// A picture filling its object's rectangle: a sprite (or a plain colour when there is none),
// whole, nine-sliced for frames and panels, or partly filled for bars and radial timers.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills grow from Left or Right, vertical ones from Bottom or Top; a radial fill starts
// at the middle of that edge.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
 public:
  const Sprite* sprite = nullptr;  // owned by its atlas
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = FillOrigin::Top;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool preserveAspect = false;  // Simple and Filled: keep the sprite's proportions, centred
  // Sliced: border widths in reference pixels and the same borders as fractions of the sprite.
  SliceBorder border;
  SliceBorder borderUv;
  bool fillCenter = true;

  Image& SetSprite(const Sprite* s) {
    sprite = s;
    return *this;
  }
  Image& SetColor(Color c) {
    color = c;
    return *this;
  }
  Image& SetFillAmount(float amount) {
    fillAmount = Clamp01(amount);
    return *this;
  }
  Image& SetFilled(FillMethod method, FillOrigin origin, bool clockwise = true);
  Image& SetSliced(SliceBorder referencePixels, SliceBorder spriteFractions);

  void Draw(const UiDrawContext& ctx, UiQuads& out) override;

  // The rectangle the picture covers within the object's own rectangle.
  Rect DrawnRect(const Rect& rect) const;
};

}  // namespace engine::ui
