/*
 * Builds interface objects by code: Box and Fill make the rectangles, and Picture, the label
 * functions and Tappable each add one component to a rectangle they are given. BuildFrame combines
 * them into the part that dialogs share and hands back pointers, so the caller can fill the panel,
 * set the title and attach the close handler. The objects belong to the scene tree under the given
 * parent, not to the returned Frame.
 */
#include "game/app/widgets/DialogWidgets.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/app/widgets/DialogBackdrop.h"
#include "game/content/Pictures.h"

namespace DialogWidgets {

namespace ui = engine::ui;

ui::RectTransform& Box(engine::Transform& parent, std::string_view name, engine::Vec2 centre, engine::Vec2 size) {
  ui::RectTransform& rt = ui::CreateUiObject(std::string(name), parent);
  // The anchor is the parent's top-left corner and interface y grows upward, so the layout's
  // downward y is negated: centre (300, 120) becomes anchored position (300, -120).
  rt.SetAnchor({0, 1}).SetPivot({0.5f, 0.5f}).SetAnchoredPosition({centre.x, -centre.y}).SetSizeDelta(size);
  return rt;
}

ui::RectTransform& Box(engine::Transform& parent, std::string_view name, const SettingsLayout::Box& box) {
  return Box(parent, name, box.centre, box.size);
}

ui::RectTransform& Fill(engine::Transform& parent, std::string_view name) {
  ui::RectTransform& rt = ui::CreateUiObject(std::string(name), parent);
  rt.Stretch();
  return rt;
}

ui::Image& Picture(ui::RectTransform& box, std::string_view sprite, float slice) {
  ui::Image& image = box.gameObject().AddComponent<ui::Image>();
  image.SetSprite(RequirePicture(sprite, "interface layout"));
  if (slice > 0 && image.sprite) {
    // Sprite sizes are world units of 100 reference pixels.
    const float w = image.sprite->size.x * 100, h = image.sprite->size.y * 100;
    // Borders are given twice, in reference pixels and as fractions of the sprite: a sprite 2
    // units wide is 200 pixels, so a slice of 50 gives 0.25. A side of zero size gives 0 instead
    // of a division by zero.
    const float fx = w > 0 ? slice / w : 0, fy = h > 0 ? slice / h : 0;
    image.SetSliced({slice, slice, slice, slice}, {fx, fy, fx, fy});
  }
  return image;
}

ui::Text& PlainLabel(ui::RectTransform& box, float fontSize, engine::Color colour) {
  return box.gameObject().AddComponent<ui::Text>().SetFontSize(fontSize).SetColor(colour);
}

ui::Text& Label(ui::RectTransform& box, float fontSize, engine::Color colour, ui::TextAnchor alignment) {
  ui::Text& t = box.gameObject().AddComponent<ui::Text>();
  t.SetFontSize(fontSize).SetColor(colour).SetAlignment(alignment);
  // A text too wide for its box takes a second line where the box is tall enough, before best
  // fit shrinks it.
  t.bestFit = true;
  t.wordWrap = true;
  // Best fit stops at half the asked size, so a 44 label shrinks to 22 at the smallest.
  t.minFontSize = fontSize * 0.5f;
  return t;
}

ui::Button& Tappable(ui::RectTransform& box, std::string_view name, std::function<void()> onClick) {
  return box.gameObject().AddComponent<ui::Button>().SetName(std::string(name)).OnClick(std::move(onClick));
}

Frame BuildFrame(engine::Transform& parent, std::string_view name, const SettingsLayout& layout,
                 const SettingsLayout::Panel& panel, std::string_view titleName, std::string_view closeName) {
  Frame f;
  f.root = &Fill(parent, name);
  f.root->gameObject().AddComponent<ui::Image>().SetColor(layout.backdrop);
  f.panel = &Box(f.root->transform(), "Frame", panel.box);
  Picture(*f.panel, panel.frame, panel.slice);

  ui::RectTransform& ribbon = Box(f.panel->transform(), "TitleRibbon", panel.title.picture.box);
  Picture(ribbon, panel.title.picture.picture);
  // For a ribbon of 500 by 100 the title loses 80 at each end, 20 below and 12 above.
  ui::RectTransform& title = Fill(ribbon.transform(), titleName);
  // The ribbon's folded ends and its lower shadow hold no text.
  title.SetOffsets({ribbon.sizeDelta.x * 0.16f, ribbon.sizeDelta.y * 0.2f},
                   {-ribbon.sizeDelta.x * 0.16f, -ribbon.sizeDelta.y * 0.12f});
  f.title = &Label(title, panel.title.font_size, engine::Color::White());
  f.title->SetOutline(5, kOutline);

  ui::RectTransform& close = Box(f.panel->transform(), closeName, panel.close.box);
  Picture(close, panel.close.picture);
  // The handler starts empty, so the dialog must set one; until then BackOut finds no onClick and
  // returns false.
  f.close = &Tappable(close, closeName, nullptr);
  // This link is what lets the back keys and backdrop taps reach the close button.
  f.root->gameObject().AddComponent<DialogBackdrop>().close = engine::Handle<ui::Button>(f.close);
  return f;
}

}  // namespace DialogWidgets
