/*
 * Reads the settings layout file into a SettingsLayout, checking values as it goes.
 * LoadSettingsLayout opens the file, reads the top-level fields itself and gives the settings,
 * language and choice objects to Reader, whose larger methods are built from its small ones for
 * boxes, pictures and panels. A field that fails its check throws, so the caller gets a complete
 * layout or none.
 */
#include "game/app/widgets/SettingsLayout.h"

#include <cmath>

#include "game/content/ContentFile.h"
#include "game/content/LayoutFields.h"

namespace {

using engine::Vec2;
using Layout = SettingsLayout;

using LayoutFields::Colour;
using LayoutFields::Extent;
using LayoutFields::Point;
using LayoutFields::Size;

// Carries the picture check through the nested reads, so that each picture name goes through the
// same test.
struct Reader {
  // Held by reference: the function given to LoadSettingsLayout must outlive the Reader, which it
  // does because the Reader is local to that call.
  const std::function<bool(const std::string&)>& exists;

  // Positions may be negative, for a part that hangs over its panel's edge, but stay within 4000
  // reference pixels either way.
  static float Coordinate(const ContentRow& r, std::string_view field) {
    return static_cast<float>(r.Number(field, -4000, 4000));
  }
  // The field names can be changed for rows that hold more than one box, as the language button
  // does with its flag and check mark. It is static because it needs no picture check.
  static Layout::Box Box(const ContentRow& r, std::string_view centre = "centre", std::string_view size = "size") {
    return {Point(r, centre), Extent(r, size)};
  }

  std::string Picture(const ContentRow& r, std::string_view field) const { return LayoutFields::Picture(r, field, exists); }
  // The "slice" field is read only when `sliced` is set; otherwise slice stays 0, which the
  // picture builders take as a plain, unsliced picture.
  Layout::Picture Placed(const ContentRow& r, bool sliced = false) const {
    Layout::Picture p;
    p.picture = Picture(r, "picture");
    p.box = Box(r);
    if (sliced) p.slice = Size(r, "slice");
    return p;
  }
  Layout::Panel Panel(const ContentRow& r) const {
    Layout::Panel p;
    p.frame = Picture(r, "frame");
    p.box = Box(r);
    p.slice = Size(r, "slice");
    // The title object holds the ribbon's picture and box and also the font size, so the same row
    // is read for both.
    const ContentRow title = r.Object("title");
    p.title.picture = Placed(title);
    p.title.font_size = Size(title, "font_size");
    p.close = Placed(r.Object("close"));
    return p;
  }

  // Each nested object of the file is fetched once and its fields are read from that row, so an
  // error points at the object that holds the bad field.
  Layout::Settings Settings(const ContentRow& r) const {
    Layout::Settings s;
    s.panel = Panel(r);

    const ContentRow row = r.Object("row");
    s.row.plate = Picture(row, "plate");
    s.row.slice = Size(row, "slice");
    s.row.size = Extent(row, "size");
    // Rows are described by the first one's centre and a step: with a first centre of 200 and a
    // step of 110, the third row is centred at 420.
    s.row.first_centre_y = Coordinate(row, "first_centre_y");
    s.row.step_y = Size(row, "step_y");
    s.row.icon_x = Coordinate(row, "icon_x");
    s.row.icon_size = Size(row, "icon_size");
    s.row.label_left = Coordinate(row, "label_left");
    s.row.label_right = Coordinate(row, "label_right");
    // Equal edges fail too, so a label is always left with a width above zero.
    if (s.row.label_right <= s.row.label_left) row.Fail("label_right", "must lie right of label_left");
    s.row.font_size = Size(row, "font_size");

    const ContentRow sw = r.Object("switch");
    s.toggle.on = Picture(sw, "on");
    s.toggle.off = Picture(sw, "off");
    s.toggle.knob = Picture(sw, "knob");
    s.toggle.centre_x = Coordinate(sw, "centre_x");
    s.toggle.track_size = Extent(sw, "track_size");
    s.toggle.knob_size = Extent(sw, "knob_size");
    // A knob exactly as wide as the track passes; a wider one could not lie within it.
    if (s.toggle.knob_size.x > s.toggle.track_size.x) sw.Fail("knob_size", "is wider than the track");

    const ContentRow icons = r.Object("icons");
    s.icon_sound = Picture(icons, "sound");
    s.icon_music = Picture(icons, "music");
    s.icon_battery = Picture(icons, "battery");
    s.icon_notification = Picture(icons, "notification");
    s.icon_language = Picture(icons, "language");
    s.icon_notation = Picture(icons, "notation");
    s.icon_export = Picture(icons, "export");
    s.icon_import = Picture(icons, "import");

    const ContentRow flag = r.Object("flag");
    s.flag_centre_x = Coordinate(flag, "centre_x");
    s.flag_size = Extent(flag, "size");

    const ContentRow rate = r.Object("rate");
    // The plate's picture, box and slice share one object with the icon fields, so Placed and the
    // reads below use the same row.
    s.rate.plate = Placed(rate, true);
    s.rate.icon = Picture(rate, "icon");
    s.rate.icon_size = Size(rate, "icon_size");
    s.rate.font_size = Size(rate, "font_size");

    const ContentRow follow = r.Object("follow");
    s.follow = Box(follow);
    s.follow_font_size = Size(follow, "font_size");

    const ContentRow social = r.Object("social");
    // Both social buttons share one plate, size and icon size; only their icons and centres
    // differ.
    s.social_plate = Picture(social, "picture");
    s.social_slice = Size(social, "slice");
    s.twitter_icon = Picture(social, "twitter_icon");
    s.social_icon = Picture(social, "social_icon");
    s.twitter_centre = Point(social, "twitter_centre");
    s.social_centre = Point(social, "social_centre");
    s.social_size = Extent(social, "size");
    s.social_icon_size = Size(social, "icon_size");

    const ContentRow version = r.Object("version");
    s.version = Box(version);
    s.version_font_size = Size(version, "font_size");
    return s;
  }

  Layout::Language Language(const ContentRow& r) const {
    Layout::Language l;
    l.panel = Panel(r);
    const ContentRow list = r.Object("list");
    l.list = Box(list);
    // Accepts 1 to 6 columns, so code that lays out the list never gets zero.
    l.columns = list.Int("columns", 1, 6);
    l.spacing = Size(list, "spacing");
    l.padding = Size(list, "padding");

    const ContentRow b = r.Object("button");
    l.button.plate = Picture(b, "plate");
    l.button.slice = Size(b, "slice");
    l.button.size = Extent(b, "size");
    l.button.selected_tint = Colour(b, "selected_tint");
    // The flag and the check mark lie in the button's own row, where "size" already means the
    // button, so their boxes use prefixed field names.
    l.button.flag = Box(b, "flag_centre", "flag_size");
    l.button.label_left = Coordinate(b, "label_left");
    l.button.label_right = Coordinate(b, "label_right");
    // The same rule as for the settings rows: the label must have a positive width.
    if (l.button.label_right <= l.button.label_left) b.Fail("label_right", "must lie right of label_left");
    l.button.font_size = Size(b, "font_size");
    l.button.check.picture = Picture(b, "check");
    l.button.check.box = Box(b, "check_centre", "check_size");
    return l;
  }

  // Both answers are read as sliced plates, so each must give a "slice" as well as its picture and
  // box.
  Layout::Choice Choice(const ContentRow& r) const {
    Layout::Choice c;
    c.panel = Panel(r);
    const ContentRow body = r.Object("body");
    c.body = Box(body);
    c.body_font_size = Size(body, "font_size");
    const ContentRow accept = r.Object("accept");
    c.accept = Placed(accept, true);
    c.accept_font_size = Size(accept, "font_size");
    const ContentRow decline = r.Object("decline");
    c.decline = Placed(decline, true);
    c.decline_font_size = Size(decline, "font_size");
    return c;
  }
};

}  // namespace

SettingsLayout LoadSettingsLayout(const std::filesystem::path& file,
                                  const std::function<bool(const std::string&)>& pictureExists) {
  // The layout keeps its own strings and numbers, so it stays valid after this file object is
  // gone.
  const ContentFile f(file);
  const ContentRow root = f.root();
  const Reader rd{pictureExists};
  SettingsLayout s;
  s.sort_order = root.Int("sort_order", -100000, 100000);
  s.backdrop = Colour(root, "backdrop");
  s.text_colour = Colour(root, "text_colour");
  // An empty address is allowed: the link button then hands it on and the platform decides.
  s.twitter_fanpage = root.String("twitter_fanpage", true);
  // This address may be empty as well, by the same rule.
  s.social_fanpage = root.String("social_fanpage", true);
  const ContentRow hud = root.Object("hud_button");
  s.hud_button.name = hud.String("name");
  s.hud_button.picture = rd.Picture(hud, "picture");
  s.hud_button.box = Reader::Box(hud);
  s.settings = rd.Settings(root.Object("settings"));
  s.language = rd.Language(root.Object("language"));
  s.choice = rd.Choice(root.Object("choice"));
  return s;
}
