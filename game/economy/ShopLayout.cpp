/*
 * Turns the shop's layout JSON into a ShopLayout, checking values as it reads them. LoadShopLayout
 * reads the root fields, then hands sections to Panel for the frame, title and close button and to
 * Parts for the named pieces. Parts checks each section against its list of required names, so the
 * code that builds the dialogs can look those names up without testing for them.
 */
#include "game/economy/ShopLayout.h"

#include <cmath>
#include <span>

#include "game/content/ContentFile.h"
#include "game/content/LayoutFields.h"

namespace {

using engine::Vec2;
using LayoutFields::Colour;
using LayoutFields::Picture;
using LayoutFields::PictureCheck;
using LayoutFields::Point;

SettingsLayout::Picture Placed(const ContentRow& r, const PictureCheck& exists) {
  SettingsLayout::Picture p;
  p.picture = Picture(r, "picture", exists);
  p.box = {Point(r, "centre"), LayoutFields::Extent(r, "size")};
  return p;
}

SettingsLayout::Panel Panel(const ContentRow& r, const PictureCheck& exists) {
  SettingsLayout::Panel p;
  p.frame = Picture(r, "frame", exists);
  p.box = {Point(r, "centre"), LayoutFields::Extent(r, "size")};
  p.slice = static_cast<float>(r.Number("slice", 0, 4000));
  const ContentRow title = r.Object("title");
  p.title.picture = Placed(title, exists);
  p.title.font_size = static_cast<float>(title.Number("font_size", 8, 400));
  p.close = Placed(r.Object("close"), exists);
  return p;
}

// Reads every entry under "parts", so a name outside the required list is kept rather than
// refused. Absent optional fields leave the Part defaults, such as a font size of 40 and no
// picture.
ShopLayout::Parts Parts(const ContentRow& section, std::span<const std::string_view> required, const PictureCheck& exists) {
  const ContentRow parts = section.Object("parts");
  ShopLayout::Parts out;
  for (auto it = parts.json().begin(); it != parts.json().end(); ++it) {
    const ContentRow r = parts.Object(it.key());
    ShopLayout::Part p;
    p.centre = Point(r, "centre");
    p.size = LayoutFields::Extent(r, "size");
    if (r.Has("picture")) p.picture = Picture(r, "picture", exists);
    if (r.Has("slice")) p.slice = static_cast<float>(r.Number("slice", 0, 4000));
    if (r.Has("font_size")) p.font_size = static_cast<float>(r.Number("font_size", 8, 400));
    if (r.Has("fill")) p.fill = Picture(r, "fill", exists);
    if (r.Has("fill_inset")) p.fill_inset = static_cast<float>(r.Number("fill_inset", 0, 200));
    out.emplace(it.key(), std::move(p));
  }
  for (std::string_view name : required)
    if (!out.contains(name)) parts.Fail(name, "missing");
  return out;
}

}  // namespace

// Copies just the backdrop and text colour. The panel is not part of the result, so the frame
// builder has to be given it separately.
SettingsLayout ShopLayout::FrameStyle() const {
  SettingsLayout s;
  s.backdrop = backdrop;
  s.text_colour = text_colour;
  return s;
}

ShopLayout LoadShopLayout(const std::filesystem::path& file, const PictureCheck& exists) {
  const ContentFile f(file, "content/" + file.filename().string());
  const ContentRow root = f.root();
  ShopLayout l;
  l.sort_order = root.Int("sort_order", -1000, 1000);
  l.backdrop = Colour(root, "backdrop");
  l.text_colour = Colour(root, "text_colour");
  l.light_text_colour = Colour(root, "light_text_colour");
  const ContentRow shop = root.Object("shop");
  l.shop_panel = Panel(shop, exists);
  l.shop = Parts(shop, kShopParts, exists);
  l.equipment = Parts(root.Object("equipment"), kEquipmentParts, exists);
  l.equipment_row_gap = static_cast<float>(root.Object("equipment").Number("row_gap", 0, 400));
  const ContentRow unlock = root.Object("unlock");
  l.unlock_panel = Panel(unlock, exists);
  l.unlock = Parts(unlock, kUnlockParts, exists);
  // Parts lets a bar omit its fill, so the four bars are checked here. The lookups need no end
  // test because both names are in kShopParts and kUnlockParts, which Parts has already enforced.
  for (const char* bar : {"earning_bar", "speed_bar"}) {
    if (l.shop.find(bar)->second.fill.empty()) shop.Object("parts").Object(bar).Fail("fill", "missing");
    if (l.unlock.find(bar)->second.fill.empty()) unlock.Object("parts").Object(bar).Fail("fill", "missing");
  }
  return l;
}
