/*
 * Reads the layout of the boost dialogs and their HUD badges from a JSON content file into
 * BoostsLayout. Small readers each turn one row into one struct, and DialogOf combines them into a
 * whole dialog. Require then compares that dialog with the names its builder will look up, so a
 * missing or doubled name is reported while the file is read and not when a part is used.
 * LoadBoostsLayout does this for the four built-in dialogs, and ReadBoostDialog for a single row
 * with needs given by its caller.
 */
#include "game/app/widgets/BoostsLayout.h"

#include "engine/core/AssetPath.h"
#include "game/content/Content.h"
#include "game/content/ContentFile.h"
#include "game/content/LayoutFields.h"

namespace {

using Layout = BoostsLayout;
using Check = LayoutFields::PictureCheck;
using LayoutFields::Point;
using LayoutFields::Size;

Layout::Box BoxOf(const ContentRow& r) { return {Point(r, "centre"), LayoutFields::Extent(r, "size")}; }

Layout::Picture PictureOf(const ContentRow& r, const Check& exists) {
  Layout::Picture p;
  p.name = r.String("name");
  p.picture = LayoutFields::Picture(r, "picture", exists);
  p.box = BoxOf(r);
  // Optional: without the field the struct's default slice stays.
  if (r.Has("slice")) p.slice = Size(r, "slice");
  return p;
}

Layout::Text TextOf(const ContentRow& r) {
  Layout::Text t;
  t.name = r.String("name");
  t.box = BoxOf(r);
  // The font size is read with the limits 8 and 400; "white" may be left out and then keeps its
  // default.
  t.font_size = static_cast<float>(r.Number("font_size", 8, 400));
  if (r.Has("white")) t.white = r.Bool("white");
  return t;
}

// Reads an optional array: an absent field gives an empty vector, otherwise `read` turns each
// element into a T, in file order. Drawing order depends on this, since the dialog builder walks
// the lists from front to back.
template <class T, class Read>
std::vector<T> List(const ContentRow& r, std::string_view field, Read read) {
  std::vector<T> out;
  if (!r.Has(field)) return out;
  const std::size_t n = r.Count(field);
  for (std::size_t i = 0; i < n; ++i) out.push_back(read(r.Element(field, i)));
  return out;
}

// Unlike the lists of a dialog, nothing here is tested with Has first: frame, title and close are
// read unconditionally, even for a dialog that turns its close button off with "use_close".
SettingsLayout::Panel PanelOf(const ContentRow& r, const Check& exists) {
  SettingsLayout::Panel p;
  p.frame = LayoutFields::Picture(r, "frame", exists);
  p.box = BoxOf(r);
  p.slice = Size(r, "slice");
  const ContentRow title = r.Object("title");
  p.title.picture.picture = LayoutFields::Picture(title, "picture", exists);
  p.title.picture.box = BoxOf(title);
  p.title.font_size = Size(title, "font_size");
  const ContentRow close = r.Object("close");
  p.close.picture = LayoutFields::Picture(close, "picture", exists);
  p.close.box = BoxOf(close);
  return p;
}

// The four lists may each be absent, so a dialog with nothing but a panel gets through this
// function; it is left to Require to notice that something needed is not there.
Layout::Dialog DialogOf(const ContentRow& r, const Check& exists) {
  Layout::Dialog d;
  d.panel = PanelOf(r, exists);
  if (r.Has("use_close")) d.close = r.Bool("use_close");
  d.pictures = List<Layout::Picture>(r, "pictures", [&](const ContentRow& e) { return PictureOf(e, exists); });
  d.texts = List<Layout::Text>(r, "texts", [](const ContentRow& e) { return TextOf(e); });
  d.bars = List<Layout::Bar>(r, "bars", [&](const ContentRow& e) {
    Layout::Bar b;
    b.name = e.String("name");
    b.frame = LayoutFields::Picture(e, "frame", exists);
    b.fill = LayoutFields::Picture(e, "fill", exists);
    b.box = BoxOf(e);
    b.slice = Size(e, "slice");
    b.inset = Size(e, "inset");
    return b;
  });
  d.buttons = List<Layout::Button>(r, "buttons", [&](const ContentRow& e) {
    Layout::Button b;
    b.name = e.String("name");
    b.plate = LayoutFields::Picture(e, "picture", exists);
    b.box = BoxOf(e);
    b.slice = Size(e, "slice");
    b.icons = List<Layout::Picture>(e, "icons", [&](const ContentRow& i) { return PictureOf(i, exists); });
    b.labels = List<Layout::Text>(e, "labels", [](const ContentRow& l) { return TextOf(l); });
    return b;
  });
  return d;
}

// Every name a builder looks up, present exactly once in its kind (labels and icons of buttons
// count as texts and pictures).
void Require(const ContentRow& r, const Layout::Dialog& d, const BoostsLayoutNeeds& needs) {
  // Adds the comparison itself, 1 for a match and 0 otherwise, so the result tells a missing name
  // (0) from a repeated one (2 or more).
  auto count = [](const auto& list, const std::string& name) {
    int n = 0;
    for (const auto& e : list) n += e.name == name;
    return n;
  };
  // `counter` decides where a kind is looked for. A count of 0 for "_TextFree" reports "text
  // '_TextFree' is missing", and a count of 2 reports that it is there more than once. Names
  // outside `needs` are not looked at, so a layout may hold extra decoration.
  auto check = [&](const std::vector<std::string>& names, auto counter, const char* kind) {
    for (const std::string& name : names) {
      const int n = counter(name);
      if (n != 1) r.Fail(std::string(kind) + " '" + name + "' " + (n == 0 ? "is missing" : "is there more than once"));
    }
  };
  // Button labels are added to the dialog's own texts because the builder puts both into one map:
  // one "_TextDiamonds" in each place counts 2 and is refused. Pictures and button icons are
  // treated alike below.
  check(needs.texts, [&](const std::string& name) {
    int n = count(d.texts, name);
    for (const auto& b : d.buttons) n += count(b.labels, name);
    return n;
  }, "text");
  check(needs.pictures, [&](const std::string& name) {
    int n = count(d.pictures, name);
    for (const auto& b : d.buttons) n += count(b.icons, name);
    return n;
  }, "picture");
  check(needs.bars, [&](const std::string& name) { return count(d.bars, name); }, "bar");
  // The frame's close button does not count here, as it is part of the panel and not of
  // `d.buttons`.
  check(needs.buttons, [&](const std::string& name) { return count(d.buttons, name); }, "button");
}

// Both parts are read unconditionally, so a badge needs a plate as well as a text.
Layout::Badge BadgeOf(const ContentRow& r, const Check& exists) {
  Layout::Badge b;
  b.plate = PictureOf(r.Object("plate"), exists);
  b.text = TextOf(r.Object("text"));
  return b;
}

}  // namespace

BoostsLayout LoadBoostsLayout(const std::filesystem::path& file, const std::function<bool(const std::string&)>& pictureExists) {
  const ContentFile f(file, "content/" + file.filename().string());
  const ContentRow root = f.root();
  Layout l;
  l.sort_order = root.Int("sort_order", 0, 899);
  l.backdrop = LayoutFields::Colour(root, "backdrop");
  l.text_colour = LayoutFields::Colour(root, "text_colour");
  // The lists stand in the order pictures, texts, bars, buttons, and an empty {} holds the place
  // of a kind with no required names. The names must match those in the JSON file exactly, so a
  // rename has to be made in both.
  const BoostsLayoutNeeds offline{{"_IconReward"},
                                  {"_LabelEarned", "_TextRevenue", "_DescriptionTimeGoAway", "_DescriptionGetRevenueFromAds",
                                   "_TextRevenueWatchAds", "_DescriptionGetRevenueFromDiamonds", "_TextRevenueBuyDiamond",
                                   "_LabelDiamondLost", "_LabelCollect"},
                                  {},
                                  {"WatchAdsForX2", "InteractUseDiamonds", "DisableOfflineManager"}};
  const BoostsLayoutNeeds speed_up{{},
                                   {"_DescriptionSpeedIn", "_TextProcessTime", "_DescriptionAddSeconds", "_TextFree", "_TextDiamonds"},
                                   {"_ImageProcessTime"},
                                   {"FreeSpeedUp", "BuySpeedUpDiamonds"}};
  const BoostsLayoutNeeds more_cash{{},
                                    {"label_get_profit", "text_time_duration", "label_description", "text_watch_ads"},
                                    {"time_process_bar"},
                                    {"InteractWatchAds"}};
  const BoostsLayoutNeeds lucky_wheel{{"Disc", "Pointer", "Hub"},
                                      {"_TextNumberSpin", "_TextNextTime", "_LabelFree", "_TextDiamonds"},
                                      {},
                                      {"DoSpinLuckyWheel", "DoSpinLuckyGem"}};
  // Ties each JSON field to the member it fills and the names it must contain. A further dialog
  // needs a row here, or it is neither read nor checked.
  const std::pair<const char*, std::pair<Layout::Dialog*, const BoostsLayoutNeeds*>> dialogs[] = {
      {"offline", {&l.offline, &offline}}, {"speed_up", {&l.speed_up, &speed_up}}, {"more_cash", {&l.more_cash, &more_cash}},
      {"lucky_wheel", {&l.lucky_wheel, &lucky_wheel}}};
  for (const auto& [field, target] : dialogs) {
    const ContentRow r = root.Object(field);
    *target.first = DialogOf(r, pictureExists);
    // Checked straight after reading, with the dialog's own row, so a failure is raised on the
    // dialog it concerns.
    Require(r, *target.first, *target.second);
  }
  // Badges skip Require: their plate and text are fixed members, not parts found by name.
  l.speed_up_badge = BadgeOf(root.Object("speed_up_badge"), pictureExists);
  l.more_cash_badge = BadgeOf(root.Object("more_cash_badge"), pictureExists);
  return l;
}

// Gives a dialog kept in some other content row the same reading and the same name check as the
// built-in ones.
BoostsLayout::Dialog ReadBoostDialog(const ContentRow& row, const std::function<bool(const std::string&)>& pictureExists,
                                     const BoostsLayoutNeeds& needs) {
  Layout::Dialog d = DialogOf(row, pictureExists);
  Require(row, d, needs);
  return d;
}

// The file is read and checked again on each call, as nothing is cached here; a caller that needs
// the layout repeatedly should keep the result.
BoostsLayout GameBoostsLayout() {
  return LoadBoostsLayout(Content::Dir() / "boosts-layout.json",
                          [](const std::string& name) { return engine::AssetPath::Exists("svg/" + name + ".svg"); });
}
