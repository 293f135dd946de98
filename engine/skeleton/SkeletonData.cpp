/*
 * Looks things up in a loaded SkeletonData by linear scans and table reads, changing nothing. The
 * Find methods turn a name into the index of its first match, or -1. ResolveAttachmentIndex takes
 * such indices through the skin tables to an attachment index, and ResolveAttachment turns that
 * into a pointer into `attachments`, which holds only while that vector is left alone.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine {
namespace {

template <class T>
int FindByName(const std::vector<T>& items, std::string_view name) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

int SkeletonData::FindBone(std::string_view n) const { return FindByName(bones, n); }
int SkeletonData::FindSlot(std::string_view n) const { return FindByName(slots, n); }
int SkeletonData::FindSkin(std::string_view n) const { return FindByName(skins, n); }
int SkeletonData::FindEvent(std::string_view n) const { return FindByName(events, n); }
int SkeletonData::FindAnimation(std::string_view n) const { return FindByName(animations, n); }

const AnimationData* SkeletonData::Animation(std::string_view n) const {
  const int i = FindAnimation(n);
  return i < 0 ? nullptr : &animations[static_cast<std::size_t>(i)];
}

int SkeletonData::FindAttachmentName(int slot, std::string_view n) const {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return -1;
  const auto& names = slots[static_cast<std::size_t>(slot)].attachmentNames;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == n) return static_cast<int>(i);
  return -1;
}

int SkeletonData::ResolveAttachmentIndex(int skin, int slot, int attachmentName) const {
  if (attachmentName < 0 || slot < 0 || slot >= static_cast<int>(slots.size())) return -1;
  const auto lookup = [&](int s) {
    if (s < 0 || s >= static_cast<int>(skins.size())) return -1;
    // The row is picked without a check, so each skin's table needs a row for every slot; a row
    // that is too short just counts as having no attachment.
    const auto& row = skins[static_cast<std::size_t>(s)].table[static_cast<std::size_t>(slot)];
    return attachmentName < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(attachmentName)] : -1;
  };
  const int found = lookup(skin);
  // With a row of {-1, 7} in `skin`, name 1 gives 7 and name 0 falls through to the default skin,
  // as does a `skin` of -1.
  return found >= 0 ? found : lookup(defaultSkin);
}

const AttachmentData* SkeletonData::ResolveAttachment(int skin, int slot, int attachmentName) const {
  const int i = ResolveAttachmentIndex(skin, slot, attachmentName);
  return i < 0 ? nullptr : &attachments[static_cast<std::size_t>(i)];
}

}  // namespace engine
