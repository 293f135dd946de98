/*
 * Makes the shell's rectangles, pictures and labels as objects in the scene tree. Box or Fill
 * comes first, and Picture or Label then adds its component to the rectangle returned.
 */
#include "game/app/widgets/ShellWidgets.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"

namespace ShellWidgets {

namespace ui = engine::ui;

ui::RectTransform& Box(engine::Transform& parent, std::string_view name, engine::Vec2 centre, engine::Vec2 size) {
  ui::RectTransform& rt = ui::CreateUiObject(std::string(name), parent);
  // Layout y runs down and interface y runs up from the top-left anchor, so centre (80, 40) is
  // stored as (80, -40).
  rt.SetAnchor({0, 1}).SetPivot({0.5f, 0.5f}).SetAnchoredPosition({centre.x, -centre.y}).SetSizeDelta(size);
  return rt;
}

ui::RectTransform& Fill(engine::Transform& parent, std::string_view name) {
  ui::RectTransform& rt = ui::CreateUiObject(std::string(name), parent);
  rt.Stretch();
  return rt;
}

ui::Image& Picture(ui::RectTransform& box, std::string_view sprite, float slice) {
  ui::Image& image = box.gameObject().AddComponent<ui::Image>();
  image.SetSprite(engine::Sprites::Get(sprite));
  // Without a sprite there is no size to take fractions of, so the image stays unsliced.
  if (slice > 0 && image.sprite) {
    // Sprite sizes are world units of 100 reference pixels.
    const float w = image.sprite->size.x * 100, h = image.sprite->size.y * 100;
    // A slice of 30 on a sprite 1.2 units wide, 120 pixels, gives a fraction of 0.25.
    const float fx = w > 0 ? slice / w : 0, fy = h > 0 ? slice / h : 0;
    image.SetSliced({slice, slice, slice, slice}, {fx, fy, fx, fy});
  }
  return image;
}

ui::Text& Label(ui::RectTransform& box, float fontSize, engine::Color colour) {
  return box.gameObject().AddComponent<ui::Text>().SetFontSize(fontSize).SetColor(colour);
}

}  // namespace ShellWidgets
