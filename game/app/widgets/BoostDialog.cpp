/*
 * Turns a dialog description from the boosts layout into UI objects and returns pointers to them
 * by name. BuildBoostDialog makes a canvas and the shared frame, then adds pictures, bars, buttons
 * and texts in drawing order, and leaves the dialog hidden. BuildBoostBadge does the same on a
 * small scale over an existing button, and AddDialogTexts reads the visible texts back for the
 * state dump.
 */
#include "game/app/widgets/BoostDialog.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"
#include "game/app/widgets/DialogWidgets.h"

namespace {

namespace ui = engine::ui;
using DialogWidgets::Box;

// `colour` applies only to a text not marked white; a white one ignores it and gets an outline
// instead.
ui::Text& LabelOf(ui::RectTransform& parent, const BoostsLayout::Text& t, engine::Color colour) {
  ui::RectTransform& box = Box(parent.transform(), t.name, t.box);
  ui::Text& text = DialogWidgets::Label(box, t.font_size, t.white ? engine::Color::White() : colour);
  if (t.white) text.SetOutline(5, DialogWidgets::kOutline);
  return text;
}

ui::Image& PictureOf(ui::RectTransform& parent, const BoostsLayout::Picture& p) {
  ui::RectTransform& box = Box(parent.transform(), p.name, p.box);
  ui::Image& image = DialogWidgets::Picture(box, p.picture, p.slice);
  // An unsliced picture keeps its proportions inside the box, while a sliced one is stretched to
  // fill it. Raycasts are turned off so that an icon on a button does not take the tap meant for
  // the button.
  image.preserveAspect = p.slice == 0;
  image.raycastTarget = false;
  return image;
}

// Climbs from the object to the top of its tree; `root` itself counts as being under `root`.
bool Under(const engine::GameObject& object, const engine::GameObject& root) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

}  // namespace

BoostDialogParts BuildBoostDialog(engine::Scene& scene, std::string_view name, const BoostsLayout& layout,
                                  const BoostsLayout::Dialog& dialog, std::string_view closeName, const BoostHandlers& handlers) {
  engine::GameObject& canvas_go = scene.CreateObject(std::string(name) + "Canvas");
  canvas_go.AddComponent<ui::Canvas>().sortOrder = layout.sort_order;
  ui::RectTransform& canvas = canvas_go.AddComponent<ui::RectTransform>();
  canvas.Stretch();

  // Only the backdrop is taken from this layout; the panel is passed to BuildFrame separately, so
  // the other fields keep their defaults.
  SettingsLayout look;
  look.backdrop = layout.backdrop;
  const DialogWidgets::Frame frame = DialogWidgets::BuildFrame(canvas.transform(), name, look, dialog.panel, "label_title", closeName);
  BoostDialogParts parts;
  parts.root = frame.root;
  parts.title = frame.title;
  // A button without an entry gets an empty function. The action is returned as a copy, so
  // `handlers` need not outlive this call.
  auto handler = [&handlers](std::string_view button) -> std::function<void()> {
    auto it = handlers.find(button);
    return it == handlers.end() ? std::function<void()>() : it->second;
  };
  frame.close->OnClick(handler(closeName));
  // A dialog without a close button still has the object, merely inactive, so its entry in
  // `parts.buttons` is there in both cases.
  frame.close->gameObject().SetActive(dialog.close);
  parts.buttons[std::string(closeName)] = frame.close;
  ui::RectTransform& panel = *frame.panel;

  for (const BoostsLayout::Picture& p : dialog.pictures) parts.pictures[p.name] = &PictureOf(panel, p);
  for (const BoostsLayout::Bar& b : dialog.bars) {
    ui::RectTransform& box = Box(panel.transform(), b.name, b.box);
    DialogWidgets::Picture(box, b.frame, b.slice);
    ui::RectTransform& fill = DialogWidgets::Fill(box.transform(), b.name + "Fill");
    fill.Stretch(b.inset);
    // The fill lies `inset` inside the frame, so its slice shrinks by the same amount: slice 20
    // and inset 4 give 16. A slice of 0 stays 0 and does not turn negative.
    ui::Image& image = DialogWidgets::Picture(fill, b.fill, b.slice > 0 ? b.slice - b.inset : 0);
    image.SetFilled(ui::FillMethod::Horizontal, ui::FillOrigin::Left);
    image.SetFillAmount(0);
    parts.bars[b.name] = &image;
  }
  for (const BoostsLayout::Button& b : dialog.buttons) {
    ui::RectTransform& plate = Box(panel.transform(), b.name, b.box);
    DialogWidgets::Picture(plate, b.plate, b.slice);
    parts.buttons[b.name] = &DialogWidgets::Tappable(plate, b.name, handler(b.name));
    // Icons and labels go into the same maps as the dialog's own pictures and texts, so a name
    // used twice would leave only the later object reachable.
    for (const BoostsLayout::Picture& icon : b.icons) parts.pictures[icon.name] = &PictureOf(plate, icon);
    for (const BoostsLayout::Text& label : b.labels) parts.texts[label.name] = &LabelOf(plate, label, layout.text_colour);
  }
  // Texts last: a text laid over a picture or a bar is drawn above it.
  for (const BoostsLayout::Text& t : dialog.texts) parts.texts[t.name] = &LabelOf(panel, t, layout.text_colour);
  parts.root->gameObject().SetActive(false);
  return parts;
}

BoostBadgeParts BuildBoostBadge(engine::GameObject& button, const BoostsLayout::Badge& badge) {
  ui::RectTransform* area = button.GetComponent<ui::RectTransform>();
  BoostBadgeParts parts;
  // A button object without a RectTransform gets no badge: both pointers are null, and the caller
  // has to check for that.
  if (!area) return parts;
  // Placed from the button's centre: the layout's centre is an offset from it.
  const engine::Vec2 centre = area->sizeDelta * 0.5f;
  BoostsLayout::Picture plate = badge.plate;
  plate.box.centre = plate.box.centre + centre;
  ui::Image& image = PictureOf(*area, plate);
  parts.group = &image.gameObject();
  BoostsLayout::Text text = badge.text;
  ui::RectTransform* group = image.gameObject().GetComponent<ui::RectTransform>();
  ui::Text& label = LabelOf(*group, text, engine::Color::White());
  parts.text = &label;
  parts.group->SetActive(false);
  return parts;
}

void AddDialogTexts(nlohmann::json& state, const engine::GameObject& root) {
  nlohmann::json& texts = state["texts"];
  // Entries already in an existing object are kept; anything else under this key is replaced by an
  // empty object.
  if (!texts.is_object()) texts = nlohmann::json::object();
  // Static so that its storage is reused from one dump to the next, which is why it is emptied
  // before it is filled.
  static std::vector<ui::Text*> shown;
  shown.clear();
  ui::CollectVisibleTexts(shown);
  for (const ui::Text* t : shown)
    if (Under(t->gameObject(), root)) texts[t->gameObject().name()] = t->text();
}
