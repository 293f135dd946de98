/*
 * LoadShellLayout turns the JSON file into a ShellLayout, section by section, using Reader's
 * helpers to convert and check each field. The result is built in a local value and returned, so a
 * failed load leaves the current layout untouched. The caller installs it with SetShellLayout, and
 * the rest of the shell reads it through GetShellLayout.
 */
#include "game/app/shell/ShellLayout.h"

#include <cmath>

#include "game/content/ContentFile.h"
#include "game/content/LayoutFields.h"

namespace {

using engine::Vec2;

// Bundles the field conversions with the picture check. It holds the check by reference, so a
// Reader must not outlive the function passed to it; an empty function turns the check off.
struct Reader {
  const std::function<bool(const std::string&)>& exists;

  Vec2 Point(const ContentRow& r, std::string_view field) const { return LayoutFields::Point(r, field); }

  std::string Picture(const ContentRow& r, std::string_view field) const { return LayoutFields::Picture(r, field, exists); }
  // Shared range for sizes in reference pixels, 0 to 4000.
  float Size(const ContentRow& r, std::string_view field) const { return static_cast<float>(r.Number(field, 0, 4000)); }
  ShellLayout::Box Box(const ContentRow& r, std::string_view centre, std::string_view size) const {
    return {Point(r, centre), Point(r, size)};
  }
  engine::Color Colour(const ContentRow& r, std::string_view field) const { return LayoutFields::Colour(r, field); }

  // `icon` tells whether the row has an icon size. The toast is read without one and keeps the
  // default 0, while the notice must go through the check.
  ShellLayout::Plate Plate(const ContentRow& r, bool icon) const {
    ShellLayout::Plate p;
    p.picture = Picture(r, "plate");
    p.box = Box(r, "centre", "size");
    p.slice = Size(r, "slice");
    p.font_size = Size(r, "font_size");
    if (icon) p.icon_size = Size(r, "icon_size");
    return p;
  }
  // `stars` selects the rating fields. The force panel is read without them, so its star pictures
  // stay empty and its star size 0.
  ShellLayout::Panel Panel(const ContentRow& r, bool stars) const {
    ShellLayout::Panel p;
    p.frame = Picture(r, "frame");
    p.box = Box(r, "centre", "size");
    p.slice = Size(r, "slice");
    p.font_size = Size(r, "font_size");
    p.accept = Picture(r, "accept");
    p.accept_button = Box(r, "accept_centre", "accept_size");
    p.button_font_size = Size(r, "button_font_size");
    p.close = Picture(r, "close");
    p.close_button = Box(r, "close_centre", "close_size");
    if (stars) {
      p.star_empty = Picture(r, "star_empty");
      p.star_full = Picture(r, "star_full");
      p.stars_centre = Point(r, "stars_centre");
      p.star_size = Size(r, "star_size");
    }
    return p;
  }
  std::vector<std::string> Pictures(const ContentRow& r, std::string_view field) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < r.Count(field); ++i) {
      const nlohmann::json& v = r.Element(field, i).json();
      // Checked before the conversion, so a wrong type is reported against this field instead of
      // surfacing as the JSON library's own type error.
      if (!v.is_string()) r.Fail(field, "needs picture names");
      const std::string name = v.get<std::string>();
      if (exists && !exists(name)) r.Fail(field, "no picture named '" + name + "'");
      out.push_back(name);
    }
    // An empty list is refused, so loaded talk icon lists hold at least one name.
    if (out.empty()) r.Fail(field, "needs at least one picture");
    return out;
  }
};

// A function-local static is created on first use, so the defaults are ready even for a caller
// that runs during static initialisation.
ShellLayout& Current() {
  static ShellLayout layout;
  return layout;
}

}  // namespace

ShellLayout LoadShellLayout(const std::filesystem::path& file, const std::function<bool(const std::string&)>& pictureExists) {
  const ContentFile f(file);
  const ContentRow root = f.root();
  const Reader rd{pictureExists};
  ShellLayout s;

  const ContentRow l = root.Object("loading");
  s.loading.background = rd.Picture(l, "background");
  s.loading.veil = rd.Colour(l, "veil");
  s.loading.icon = rd.Picture(l, "icon");
  s.loading.icon_box = rd.Box(l, "icon_centre", "icon_size");
  // Read with the extra flag because the title may be empty; BuildLoadingScreen then creates no
  // title label.
  s.loading.title = l.String("title", true);
  s.loading.title_centre = rd.Point(l, "title_centre");
  s.loading.title_font_size = rd.Size(l, "title_font_size");
  s.loading.bar_frame = rd.Picture(l, "bar_frame");
  s.loading.bar_fill = rd.Picture(l, "bar_fill");
  s.loading.bar = rd.Box(l, "bar_centre", "bar_size");
  s.loading.bar_inset = rd.Size(l, "bar_inset");
  s.loading.information_centre = rd.Point(l, "information_centre");
  s.loading.information_font_size = rd.Size(l, "information_font_size");
  s.loading.version_centre = rd.Point(l, "version_centre");
  s.loading.version_font_size = rd.Size(l, "version_font_size");
  s.loading.sort_order = l.Int("sort_order", -100000, 100000);

  const ContentRow m = root.Object("messages");
  s.messages_sort_order = m.Int("sort_order", -100000, 100000);
  s.toast = rd.Plate(m.Object("toast"), false);
  s.notice = rd.Plate(m.Object("notice"), true);
  s.force = rd.Panel(m.Object("force"), false);
  s.rate = rd.Panel(m.Object("rate"), true);

  const ContentRow t = root.Object("talk");
  s.talk.bubble = rd.Picture(t, "bubble");
  s.talk.offset = rd.Point(t, "offset");
  s.talk.size = rd.Point(t, "size");
  // Talk padding and icon size are in world units, so they have their own small ranges instead of
  // the pixel range of Size.
  s.talk.padding = static_cast<float>(t.Number("padding", 0, 10));
  s.talk.font_size = rd.Size(t, "font_size");
  s.talk.icon_size = static_cast<float>(t.Number("icon_size", 0, 100));
  s.talk.icons = rd.Pictures(t, "icons");
  s.talk.touch_icons = rd.Pictures(t, "touch_icons");
  return s;
}

// The reference stays valid for the whole run, but SetShellLayout assigns into the same object: a
// holder sees the new values, and pointers into the old strings or lists may dangle.
const ShellLayout& GetShellLayout() { return Current(); }
void SetShellLayout(ShellLayout layout) { Current() = std::move(layout); }
