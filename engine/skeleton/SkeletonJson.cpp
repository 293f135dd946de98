/*
 * Turns skeleton JSON into a SkeletonData, replacing names with indices and throwing
 * SkeletonDataError, with the path of the offending item, at the first problem found.
 * LoadSkeletonData reads the file and hands its text to ParseSkeletonData, which parses it and
 * passes the tree to a Reader. The Reader goes through the sections in dependency order, since
 * each one looks up names that earlier ones have put in `data_`. Attachment names are the
 * exception: skins, setup poses and animations can all add new ones to a slot, and the skin tables
 * are widened to match.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/AssetPath.h"

namespace engine {
namespace {

// File order is kept so that the first broken item in the file is the one reported.
using Json = nlohmann::ordered_json;

// Builds the quoted names in messages; characters inside `s` are not escaped.
std::string Quote(std::string_view s) {
  std::string q;
  q.reserve(s.size() + 2);
  q += '"';
  q += s;
  q += '"';
  return q;
}

// Together with Member this builds the paths in messages: Index("bones", 2) gives bones[2], and
// Member of that with "name" gives bones[2].name.
std::string Index(std::string_view where, std::size_t i) {
  return std::string(where) + "[" + std::to_string(i) + "]";
}

std::string Member(std::string_view where, std::string_view key) {
  return where.empty() ? std::string(key) : std::string(where) + "." + std::string(key);
}

// Holds the state of one load. It is good for a single Read, which moves `data_` out at the end,
// and it keeps only references to the source name and the image check, so both must outlive it.
class Reader {
 public:
  Reader(std::string_view source, const SkeletonImageCheck& imageExists)
      : source_(source), image_exists_(imageExists) {}

  SkeletonData Read(const Json& root);

 private:
  // Puts the source and path before the reason, as in "hero.json: bones[2].name: required"; an
  // empty `where` means the root, and its part is left out. Because it never returns, callers can
  // use the checked value right after it without an else branch.
  [[noreturn]] void Fail(std::string_view where, std::string_view what) const {
    std::string message(source_);
    message += ": ";
    if (!where.empty()) {
      message += where;
      message += ": ";
    }
    message += what;
    throw SkeletonDataError(message);
  }

  void RequireObject(const Json& j, std::string_view where) const {
    if (!j.is_object()) Fail(where, "must be an object");
  }

  // Rejects any key outside the list, so a misspelt optional field is reported instead of quietly
  // taking its default.
  void AllowKeys(const Json& j, std::string_view where, std::initializer_list<std::string_view> allowed,
                 std::string_view what = "unknown key") const {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) Fail(Member(where, it.key()), what);
  }

  // Only a missing key takes the fallback; an explicit null is present but not a number, so it
  // fails. The range is checked on the double, before it is narrowed to float.
  float Number(const Json& obj, std::string_view key, std::string_view where, float fallback) const {
    const auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) Fail(Member(where, key), "must be a number");
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e9) Fail(Member(where, key), "must be a finite number");
    return static_cast<float>(v);
  }

  // An optional text may be missing or empty, and both come back as an empty string; a required
  // one must be present and not empty, which lets callers rely on a first character.
  std::string Text(const Json& obj, std::string_view key, std::string_view where, bool required) const {
    const auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Fail(Member(where, key), "required");
      return {};
    }
    if (!it->is_string()) Fail(Member(where, key), "must be a string");
    std::string s = it->get<std::string>();
    if (required && s.empty()) Fail(Member(where, key), "must not be empty");
    return s;
  }

  Color ParseColor(const Json& j, std::string_view where) const {
    if (!j.is_string()) Fail(where, "must be an RRGGBBAA hex string");
    const std::string s = j.get<std::string>();
    const bool hex = std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!hex || (s.size() != 8 && s.size() != 6)) Fail(where, "must be an RRGGBBAA hex string");
    // The digit and length checks above must come first: stoi would throw on non-hex text, and
    // substr on a short string. "FF8000" gives 1, 0.502, 0 and, having no alpha digits, an alpha
    // of 1.
    const auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {channel(0), channel(2), channel(4), s.size() == 8 ? channel(6) : 1.0f};
  }

  // A key without a curve is linear. For a Bezier the two x values must lie within 0..1, while the
  // y values need only be finite and so may overshoot.
  Curve ParseCurve(const Json& key, std::string_view where) const {
    const auto it = key.find("curve");
    if (it == key.end()) return Curve::Linear();
    const std::string at = Member(where, "curve");
    if (it->is_string()) {
      if (*it == "linear") return Curve::Linear();
      if (*it == "stepped") return Curve::Stepped();
    } else if (it->is_array() && it->size() == 4 &&
               std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_number(); })) {
      float c[4];
      for (std::size_t i = 0; i < 4; ++i) {
        const double v = (*it)[i].get<double>();
        if (!std::isfinite(v)) Fail(at, "control points must be finite");
        c[i] = static_cast<float>(v);
      }
      // x outside [0, 1] would make the curve turn back in time: no single value per instant.
      if (c[0] < 0 || c[0] > 1 || c[2] < 0 || c[2] > 1) Fail(at, "cx1 and cx2 must be within 0..1");
      return Curve::Bezier(c[0], c[1], c[2], c[3]);
    }
    // Reached by an unknown word, an array that isn't four numbers, or any other type, since each
    // accepted form has returned by now.
    Fail(at, "must be \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
  }

  // Reads the time of key i of an array and checks the order; returns it.
  float KeyTime(const Json& key, std::string_view where, float previous, std::size_t i) const {
    // A missing time counts as 0, which suits a first key but fails on a later one once the time
    // has passed 0. Equal times are accepted: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 is refused.
    const float t = Number(key, "time", where, 0);
    if (t < 0) Fail(where, "time must not be negative");
    if (i > 0 && t < previous) Fail(where, "time must not decrease");
    return t;
  }

  // Walks one timeline's keys, checks what all kinds share, and leaves the fields of each kind to
  // `readKey`, which gets the key, its path and its checked time. `duration` is only ever raised,
  // so passing the same variable for every timeline of an animation leaves the latest time in it.
  // An empty array is refused, so a timeline that is written out has at least one key.
  template <class ReadKey>
  void ReadKeys(const Json& keys, std::string_view where, float& duration, ReadKey&& readKey) const {
    if (!keys.is_array()) Fail(where, "must be an array of keys");
    if (keys.empty()) Fail(where, "must have at least one key");
    float previous = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::string at = Index(where, i);
      RequireObject(keys[i], at);
      previous = KeyTime(keys[i], at, previous, i);
      duration = std::max(duration, previous);
      readKey(keys[i], at, previous);
    }
  }

  void ReadHeader(const Json& j);
  void ReadBones(const Json& j);
  void ReadSlots(const Json& j);
  void ReadSkins(const Json& j);
  void ResolveSetupAttachments();
  void ReadEvents(const Json& j);
  void ReadAnimation(const std::string& name, const Json& j);
  void CheckImage(const std::string& image, std::string_view where) const;
  int AttachmentName(int slot, const std::string& name, std::string_view where);

  std::string_view source_;
  const SkeletonImageCheck& image_exists_;
  SkeletonData data_;
  // The pointers lead into the parsed JSON tree, so that tree must stay alive and unchanged until
  // ResolveSetupAttachments has run.
  std::vector<const Json*> setup_attachment_;  // per slot, the raw value until skins are known
};

// The order of the calls here matters, not the order of sections in the file. Slots look up bones,
// skins look up slots, and animations look up bones, slots and events, so a section read too early
// would report valid names as unknown. Only `bones` is required; any other missing section leaves
// its lists empty.
SkeletonData Reader::Read(const Json& root) {
  RequireObject(root, "");
  data_.source = std::string(source_);
  AllowKeys(root, "", {"skeleton", "bones", "slots", "skins", "events", "animations"}, "unknown section");
  if (const auto it = root.find("skeleton"); it != root.end()) ReadHeader(*it);
  const auto bones = root.find("bones");
  if (bones == root.end()) Fail("bones", "required");
  ReadBones(*bones);
  if (const auto it = root.find("slots"); it != root.end()) ReadSlots(*it);
  if (const auto it = root.find("skins"); it != root.end()) ReadSkins(*it);
  // Called even without a skins section: the setup names are then still registered with their
  // slots, and there are no tables to widen.
  ResolveSetupAttachments();
  if (const auto it = root.find("events"); it != root.end()) ReadEvents(*it);
  if (const auto it = root.find("animations"); it != root.end()) {
    RequireObject(*it, "animations");
    for (auto a = it->begin(); a != it->end(); ++a) ReadAnimation(a.key(), a.value());
  }
  // A member is not moved from implicitly on return, so without std::move the whole data set would
  // be copied.
  return std::move(data_);
}

void Reader::ReadHeader(const Json& j) {
  // The header is free-form metadata beyond these fields (tools may stamp their own).
  RequireObject(j, "skeleton");
  data_.name = Text(j, "name", "skeleton", false);
  data_.width = Number(j, "width", "skeleton", 0);
  data_.height = Number(j, "height", "skeleton", 0);
  data_.fps = Number(j, "fps", "skeleton", 30);
}

void Reader::ReadBones(const Json& j) {
  if (!j.is_array() || j.empty()) Fail("bones", "must be a non-empty array");
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string at = Index("bones", i);
    const Json& b = j[i];
    RequireObject(b, at);
    AllowKeys(b, at, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
    BoneData bone;
    bone.name = Text(b, "name", at, true);
    if (data_.FindBone(bone.name) >= 0) Fail(Member(at, "name"), "duplicate bone " + Quote(bone.name));
    if (b.contains("parent")) {
      const std::string parent = Text(b, "parent", at, true);
      // The bone is added to the list only at the end of the loop, so naming itself or a later
      // bone as parent fails here. Every parent index is therefore smaller than its child's, and
      // one forward pass can compute the whole pose.
      bone.parent = data_.FindBone(parent);
      if (bone.parent < 0) Fail(Member(at, "parent"), "unknown bone " + Quote(parent) + " (parents are listed first)");
    }
    bone.x = Number(b, "x", at, 0);
    bone.y = Number(b, "y", at, 0);
    bone.rotation = Number(b, "rotation", at, 0);
    bone.scaleX = Number(b, "scaleX", at, 1);
    bone.scaleY = Number(b, "scaleY", at, 1);
    data_.bones.push_back(std::move(bone));
  }
}

void Reader::ReadSlots(const Json& j) {
  if (!j.is_array()) Fail("slots", "must be an array");
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string at = Index("slots", i);
    const Json& s = j[i];
    RequireObject(s, at);
    AllowKeys(s, at, {"name", "bone", "attachment", "color"});
    SlotData slot;
    slot.name = Text(s, "name", at, true);
    if (data_.FindSlot(slot.name) >= 0) Fail(Member(at, "name"), "duplicate slot " + Quote(slot.name));
    const std::string bone = Text(s, "bone", at, true);
    slot.bone = data_.FindBone(bone);
    if (slot.bone < 0) Fail(Member(at, "bone"), "unknown bone " + Quote(bone));
    if (const auto c = s.find("color"); c != s.end()) slot.color = ParseColor(*c, Member(at, "color"));
    const auto a = s.find("attachment");
    if (a != s.end() && !a->is_null() && !a->is_string()) Fail(Member(at, "attachment"), "must be a string or null");
    // One entry is pushed for each slot, nullptr included, so that this list and `data_.slots`
    // share the same indices.
    setup_attachment_.push_back(a != s.end() && a->is_string() ? &*a : nullptr);
    data_.slots.push_back(std::move(slot));
  }
}

void Reader::CheckImage(const std::string& image, std::string_view where) const {
  // Needs a non-empty path because of front(), which the required Text call before it ensures.
  // Only ".." as a whole path component is refused: "a/../b.svg" fails but "a/..b.svg" passes. Any
  // backslash is refused too.
  const bool escapes = image.front() == '/' || image.find('\\') != std::string::npos ||
                       image == ".." || image.rfind("../", 0) == 0 || image.find("/../") != std::string::npos ||
                       (image.size() >= 3 && image.compare(image.size() - 3, 3, "/..") == 0);
  if (escapes) Fail(where, "must be a relative path under assets/ without \"..\"");
  // An empty check function skips the existence test, so data can be parsed without the picture
  // files at hand.
  if (image_exists_ && !image_exists_(image)) Fail(where, "no picture " + Quote(image) + " under assets/");
}

void Reader::ReadSkins(const Json& j) {
  RequireObject(j, "skins");
  struct Entry {
    std::size_t skin;
    int slot;
    int name;
    int attachment;
  };
  // Table cells are collected here and written only after every skin has been read. A later skin
  // may still add names to a slot, so the width of a row isn't known until then.
  std::vector<Entry> entries;
  for (auto sk = j.begin(); sk != j.end(); ++sk) {
    const std::string skin_at = Member("skins", sk.key());
    RequireObject(sk.value(), skin_at);
    const std::size_t skin_index = data_.skins.size();
    // The table stays empty until the loops below have finished; the position in this list is the
    // skin's index from here on.
    data_.skins.push_back({sk.key(), {}});
    if (sk.key() == "default") data_.defaultSkin = static_cast<int>(skin_index);
    for (auto sl = sk->begin(); sl != sk->end(); ++sl) {
      const std::string slot_at = Member(skin_at, sl.key());
      const int slot = data_.FindSlot(sl.key());
      if (slot < 0) Fail(slot_at, "unknown slot");
      RequireObject(sl.value(), slot_at);
      auto& names = data_.slots[static_cast<std::size_t>(slot)].attachmentNames;
      for (auto at = sl->begin(); at != sl->end(); ++at) {
        const std::string where = Member(slot_at, at.key());
        const Json& a = at.value();
        RequireObject(a, where);
        AllowKeys(a, where, {"image", "x", "y", "rotation", "scaleX", "scaleY", "width", "height"});
        if (at.key().empty()) Fail(where, "attachment name must not be empty");
        AttachmentData att;
        att.image = Text(a, "image", where, true);
        CheckImage(att.image, Member(where, "image"));
        att.x = Number(a, "x", where, 0);
        att.y = Number(a, "y", where, 0);
        att.rotation = Number(a, "rotation", where, 0);
        att.scaleX = Number(a, "scaleX", where, 1);
        att.scaleY = Number(a, "scaleY", where, 1);
        // Checked apart from Number, whose fallback of 0 would otherwise report a missing size as
        // one that is too small.
        if (!a.contains("width")) Fail(Member(where, "width"), "required");
        if (!a.contains("height")) Fail(Member(where, "height"), "required");
        att.width = Number(a, "width", where, 0);
        att.height = Number(a, "height", where, 0);
        if (att.width <= 0) Fail(Member(where, "width"), "must be greater than 0");
        if (att.height <= 0) Fail(Member(where, "height"), "must be greater than 0");
        att.offset = Affine2::TRS({att.x, att.y}, att.rotation, {att.scaleX, att.scaleY});
        auto name_it = std::find(names.begin(), names.end(), at.key());
        // Names are shared by all skins of a slot, attachments are not. If two skins both define
        // "hat" for a slot, they use the same name index but each adds its own attachment. The
        // iterator is taken from insert because growing the vector may invalidate the old one.
        if (name_it == names.end()) name_it = names.insert(names.end(), at.key());
        entries.push_back({skin_index, slot, static_cast<int>(name_it - names.begin()),
                           static_cast<int>(data_.attachments.size())});
        data_.attachments.push_back(std::move(att));
      }
    }
  }
  // Gives every skin a row for each slot, as wide as that slot's full name list. With the names
  // hat and crown, a skin that has only the crown, as attachment 5, ends up with {-1, 5}, and the
  // -1 sends the lookup on to the default skin.
  for (auto& skin : data_.skins) {
    skin.table.resize(data_.slots.size());
    for (std::size_t s = 0; s < data_.slots.size(); ++s) skin.table[s].assign(data_.slots[s].attachmentNames.size(), -1);
  }
  for (const Entry& e : entries)
    data_.skins[e.skin].table[static_cast<std::size_t>(e.slot)][static_cast<std::size_t>(e.name)] = e.attachment;
}

// A name that no skin defines is not an error: a set's skins differ in the parts they carry (a
// crown from some level on), and a slot naming a part its skin lacks draws nothing.
int Reader::AttachmentName(int slot, const std::string& name, std::string_view /*where*/) {
  int index = data_.FindAttachmentName(slot, name);
  if (index >= 0) return index;
  auto& names = data_.slots[static_cast<std::size_t>(slot)].attachmentNames;
  names.push_back(name);
  // Every skin gets a -1 for the new name, so rows stay as wide as the name list and indices
  // already handed out keep their meaning.
  for (auto& skin : data_.skins)
    if (static_cast<std::size_t>(slot) < skin.table.size()) skin.table[static_cast<std::size_t>(slot)].push_back(-1);
  index = static_cast<int>(names.size()) - 1;
  return index;
}

void Reader::ResolveSetupAttachments() {
  for (std::size_t i = 0; i < data_.slots.size(); ++i) {
    // Slots with no setup attachment, or an empty name, keep the default of -1 and start out
    // showing nothing.
    if (!setup_attachment_[i]) continue;
    const std::string name = setup_attachment_[i]->get<std::string>();
    if (name.empty()) continue;
    data_.slots[i].attachment = AttachmentName(static_cast<int>(i), name, Member(Index("slots", i), "attachment"));
  }
}

void Reader::ReadEvents(const Json& j) {
  RequireObject(j, "events");
  for (auto e = j.begin(); e != j.end(); ++e) {
    const std::string at = Member("events", e.key());
    RequireObject(e.value(), at);
    // The empty list allows no fields at all: an event is just its name, and its value must be an
    // empty object.
    AllowKeys(e.value(), at, {});
    if (e.key().empty()) Fail(at, "event name must not be empty");
    data_.events.push_back({e.key()});
  }
}

// Builds the animation in a local and appends it once everything has been checked. All its
// timelines and events feed one `duration`. Reading it can also lengthen a slot's name list and
// the skin tables, through AttachmentName.
void Reader::ReadAnimation(const std::string& name, const Json& j) {
  const std::string at = Member("animations", name);
  RequireObject(j, at);
  AllowKeys(j, at, {"bones", "slots", "events"});
  AnimationData anim;
  anim.name = name;
  float duration = 0;

  if (const auto bones = j.find("bones"); bones != j.end()) {
    const std::string bones_at = Member(at, "bones");
    RequireObject(*bones, bones_at);
    for (auto b = bones->begin(); b != bones->end(); ++b) {
      const std::string bone_at = Member(bones_at, b.key());
      BoneTimeline timeline;
      timeline.bone = data_.FindBone(b.key());
      if (timeline.bone < 0) Fail(bone_at, "unknown bone");
      RequireObject(b.value(), bone_at);
      AllowKeys(b.value(), bone_at, {"rotate", "translate", "scale"}, "unknown timeline (rotate, translate, scale)");
      if (const auto r = b->find("rotate"); r != b->end())
        ReadKeys(*r, Member(bone_at, "rotate"), duration, [&](const Json& k, const std::string& where, float t) {
          AllowKeys(k, where, {"time", "angle", "curve"});
          timeline.rotate.push_back({t, Number(k, "angle", where, 0), ParseCurve(k, where)});
        });
      // Translate and scale share this reader and differ in the fallback, which is the value that
      // changes nothing: 0 where keys are added, 1 where they are multiplied. A scale key with
      // only "x": 2 therefore becomes (2, 1), where a fallback of 0 would flatten the figure.
      const auto pair = [&](const char* kind, float fallback, std::vector<PairKey>& out) {
        const auto it = b->find(kind);
        if (it == b->end()) return;
        ReadKeys(*it, Member(bone_at, kind), duration, [&](const Json& k, const std::string& where, float t) {
          AllowKeys(k, where, {"time", "x", "y", "curve"});
          out.push_back({t, Number(k, "x", where, fallback), Number(k, "y", where, fallback), ParseCurve(k, where)});
        });
      };
      pair("translate", 0, timeline.translate);
      pair("scale", 1, timeline.scale);
      // A bone listed with an empty object still gets an entry, with three empty key lists, so
      // code that plays the timelines must accept empty ones.
      anim.bones.push_back(std::move(timeline));
    }
  }

  if (const auto slots = j.find("slots"); slots != j.end()) {
    const std::string slots_at = Member(at, "slots");
    RequireObject(*slots, slots_at);
    for (auto s = slots->begin(); s != slots->end(); ++s) {
      const std::string slot_at = Member(slots_at, s.key());
      SlotTimeline timeline;
      timeline.slot = data_.FindSlot(s.key());
      if (timeline.slot < 0) Fail(slot_at, "unknown slot");
      RequireObject(s.value(), slot_at);
      AllowKeys(s.value(), slot_at, {"attachment", "color"}, "unknown timeline (attachment, color)");
      if (const auto a = s->find("attachment"); a != s->end())
        ReadKeys(*a, Member(slot_at, "attachment"), duration, [&](const Json& k, const std::string& where, float t) {
          AllowKeys(k, where, {"time", "name"});
          const auto n = k.find("name");
          // Hiding a slot has to be written out as null, so a forgotten name isn't taken for it.
          if (n == k.end()) Fail(Member(where, "name"), "required (null hides the slot)");
          if (!n->is_null() && !n->is_string()) Fail(Member(where, "name"), "must be a string or null");
          // Null and an empty string both stay at -1, which hides the slot. Any other name gets an
          // index, even if no skin defines it.
          int index = -1;
          if (n->is_string() && !n->get<std::string>().empty())
            index = AttachmentName(timeline.slot, n->get<std::string>(), Member(where, "name"));
          timeline.attachment.push_back({t, index});
        });
      if (const auto c = s->find("color"); c != s->end())
        ReadKeys(*c, Member(slot_at, "color"), duration, [&](const Json& k, const std::string& where, float t) {
          AllowKeys(k, where, {"time", "color", "curve"});
          const auto v = k.find("color");
          if (v == k.end()) Fail(Member(where, "color"), "required");
          timeline.color.push_back({t, ParseColor(*v, Member(where, "color")), ParseCurve(k, where)});
        });
      anim.slots.push_back(std::move(timeline));
    }
  }

  if (const auto events = j.find("events"); events != j.end()) {
    const std::string events_at = Member(at, "events");
    if (!events->is_array()) Fail(events_at, "must be an array");
    // Events don't go through ReadKeys, so an empty list is allowed here. Times still may not
    // decrease, which keeps the list sorted without a sort, and events at the same time stay in
    // file order.
    float previous = 0;
    for (std::size_t i = 0; i < events->size(); ++i) {
      const std::string where = Index(events_at, i);
      const Json& e = (*events)[i];
      RequireObject(e, where);
      AllowKeys(e, where, {"time", "name"});
      previous = KeyTime(e, where, previous, i);
      duration = std::max(duration, previous);
      const std::string event = Text(e, "name", where, true);
      const int index = data_.FindEvent(event);
      if (index < 0) Fail(Member(where, "name"), "unknown event " + Quote(event));
      anim.events.push_back({previous, index});
    }
  }
  // With a last rotate key at 0.8 and an event at 1.2 the duration is 1.2; an animation without
  // keys or events gets 0.
  anim.duration = duration;
  data_.animations.push_back(std::move(anim));
}

}  // namespace

// `source` only labels messages and is stored in the result; no file is opened under that name
// here. Malformed JSON is rethrown as SkeletonDataError, so callers see the same type as for bad
// content.
SkeletonData ParseSkeletonData(std::string_view json, std::string_view source, const SkeletonImageCheck& imageExists) {
  Json root;
  try {
    root = Json::parse(json.begin(), json.end());
  } catch (const Json::parse_error& e) {
    // nlohmann's text starts with its own tag; keep the part that says where and what.
    std::string what = e.what();
    if (const auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
    throw SkeletonDataError(std::string(source) + ": not valid JSON: " + what);
  }
  // The temporary Reader refers to `root`, `source` and `imageExists`, which all last until Read
  // has returned its result by value.
  return Reader(source, imageExists).Read(root);
}

// The relative path serves as the source name in messages, and the resolved one is added only when
// the file can't be opened, to show where it was looked for.
SkeletonData LoadSkeletonData(std::string_view relativePath) {
  const std::filesystem::path path = AssetPath::Resolve(relativePath);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SkeletonDataError(std::string(relativePath) + ": cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  // Unlike a bare ParseSkeletonData call without a check, loading from disk requires every
  // attachment's picture to exist. The function object made from the lambda lives until this call
  // ends, which covers the Reader's reference to it.
  return ParseSkeletonData(text.str(), relativePath, [](std::string_view image) { return AssetPath::Exists(image); });
}

}  // namespace engine
