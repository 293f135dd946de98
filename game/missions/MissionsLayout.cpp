/*
 * Fills a MissionsLayout from its JSON file in one pass: the shared values first, then the panel,
 * the mission row and the tour. Reader handles the shapes that recur (a box, a picture in a box, a
 * label in a box), while single fields go straight through LayoutFields or a ranged number read.
 * The picture check given by the caller is handed to each picture read, so a picture name is
 * tested where it is read.
 */
#include "game/missions/MissionsLayout.h"

#include "game/content/ContentFile.h"
#include "game/content/LayoutFields.h"
#include "game/core/MissionEnums.h"

namespace {

using LayoutFields::PictureCheck;

struct Reader {
  // Held by reference, so a Reader must not outlive the check it was made with; the one made here
  // lives only for the load call.
  const PictureCheck& exists;

  MissionsLayout::Box Box(const ContentRow& r) const { return {LayoutFields::Point(r, "centre"), LayoutFields::Extent(r, "size")}; }
  MissionsLayout::Picture Picture(const ContentRow& r) const {
    MissionsLayout::Picture p;
    p.picture = LayoutFields::Picture(r, "picture", exists);
    p.box = Box(r);
    // The slice may be left out here and then counts as 0, whereas the panel's own slice is read
    // without that fallback.
    p.slice = r.Has("slice") ? LayoutFields::Size(r, "slice") : 0;
    return p;
  }
  MissionsLayout::Label Label(const ContentRow& r) const {
    MissionsLayout::Label l;
    l.box = Box(r);
    l.font_size = static_cast<float>(r.Number("font_size", 8, 200));
    return l;
  }
};

}  // namespace

MissionsLayout LoadMissionsLayout(const std::filesystem::path& file, const std::function<bool(const std::string&)>& pictureExists) {
  // Keeps only the file's own name: assets/content/missions-layout.json is passed on as
  // content/missions-layout.json.
  const ContentFile content(file, "content/" + file.filename().string());
  const ContentRow root = content.root();
  const Reader read{pictureExists};
  MissionsLayout l;
  l.sort_order = root.Int("sort_order", 0, 899);
  l.backdrop = LayoutFields::Colour(root, "backdrop");
  l.text_colour = LayoutFields::Colour(root, "text_colour");

  const ContentRow panel = root.Object("panel");
  l.panel.frame = LayoutFields::Picture(panel, "frame", pictureExists);
  l.panel.box = read.Box(panel);
  l.panel.slice = LayoutFields::Size(panel, "slice");
  const ContentRow title = panel.Object("title");
  l.panel.title.picture = read.Picture(title);
  l.panel.title.font_size = static_cast<float>(title.Number("font_size", 8, 200));
  l.panel.close = read.Picture(panel.Object("close"));
  l.countdown = read.Label(root.Object("countdown"));
  l.out_of_quests = read.Label(root.Object("out_of_quests"));

  const ContentRow row = root.Object("row");
  l.row.plate = read.Picture(row.Object("plate"));
  l.row.first_centre_y = static_cast<float>(row.Number("first_centre_y", 0, 4000));
  // At least 1, because a step of 0 would put the rows at one height.
  l.row.step_y = static_cast<float>(row.Number("step_y", 1, 4000));
  l.row.icon = read.Picture(row.Object("icon"));
  l.row.description = read.Label(row.Object("description"));
  const ContentRow bar = row.Object("bar");
  // Frame, box and slice come from the bar object itself; the fill adds just a picture name and an
  // inset, with no box of its own.
  l.row.bar_frame = read.Picture(bar);
  l.row.bar_fill = LayoutFields::Picture(bar, "fill", pictureExists);
  l.row.bar_inset = LayoutFields::Size(bar, "inset");
  l.row.progress = read.Label(row.Object("progress"));
  const ContentRow reward = row.Object("reward");
  l.row.reward_icon = read.Box(reward.Object("icon"));
  l.row.reward_value = read.Label(reward.Object("value"));
  l.row.reward_step_x = static_cast<float>(reward.Number("step_x", 0, 4000));
  const ContentRow claim = row.Object("claim");
  l.row.claim = read.Picture(claim);
  // Only a name is read, so the waiting picture has no box or slice apart from the claim
  // picture's.
  l.row.claim_waiting = LayoutFields::Picture(claim, "waiting", pictureExists);
  l.row.claim_label = read.Label(claim.Object("label"));
  const ContentRow icons = row.Object("icons");
  // Goes by the known mission keys, not by what the file lists: a key without a picture gets no
  // map entry, so a lookup in icons has to cope with a miss.
  for (std::string_view key : MissionEnums::MissionKey)
    if (icons.Has(key)) l.row.icons[std::string(key)] = LayoutFields::Picture(icons, key, pictureExists);

  const ContentRow tour = root.Object("tour");
  l.tour.sort_order = tour.Int("sort_order", 0, 899);
  l.tour.hints = tour.Bool("hints");
  l.tour.hint_after_seconds = static_cast<float>(tour.Number("hint_after_seconds", 1, 3600));
  l.tour.hand = read.Picture(tour.Object("hand"));
  l.tour.hand_tip = LayoutFields::Point(tour, "hand_tip");
  l.tour.dim = LayoutFields::Colour(tour, "dim");
  l.tour.board = read.Picture(tour.Object("board"));
  l.tour.text = read.Label(tour.Object("text"));
  l.tour.figure = read.Picture(tour.Object("figure"));
  return l;
}
