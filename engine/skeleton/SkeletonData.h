#pragma once
// The shared, read-only description of a skeletal figure set: bones, slots, skins, attachments,
// events and animations, as loaded from one JSON file (see FORMAT.md). Many figures play from one
// SkeletonData at once; everything that changes per figure lives in SkeletonPose and
// AnimationState. Names are resolved to indices at load so that playback never compares strings.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Curve.h"

namespace engine {

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone; -1 for a root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // setup pose, local to the parent
};

struct SlotData {
  std::string name;
  int bone = 0;
  int attachment = -1;  // setup attachment: index into attachmentNames, -1 for none
  Color color = Color::White();
  // Every attachment name this slot can show in any skin or timeline; indices into it are what
  // skins, poses and timelines use.
  std::vector<std::string> attachmentNames;
};

struct AttachmentData {
  std::string image;  // SVG path under assets/
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // offset, local to the slot's bone
  float width = 0, height = 0;  // drawn size in reference pixels, centred on the offset
  Affine2 offset;               // the offset above as a matrix
};

struct SkinData {
  std::string name;
  // [slot][attachment name index] -> index into SkeletonData::attachments, -1 where this skin
  // has none.
  std::vector<std::vector<int>> table;
};

struct EventData {
  std::string name;
};

struct RotateKey {
  float time = 0;
  float angle = 0;
  Curve curve;
};

struct PairKey {  // translate (x, y added) and scale (x, y multiplied)
  float time = 0;
  float x = 0, y = 0;
  Curve curve;
};

struct BoneTimeline {
  int bone = 0;
  std::vector<RotateKey> rotate;
  std::vector<PairKey> translate;
  std::vector<PairKey> scale;
};

struct AttachmentKey {
  float time = 0;
  int attachment = -1;  // index into the slot's attachmentNames; -1 hides the slot
};

struct ColorKey {
  float time = 0;
  Color color = Color::White();
  Curve curve;
};

struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> attachment;
  std::vector<ColorKey> color;
};

struct EventKey {
  float time = 0;
  int event = 0;  // index into SkeletonData::events
};

struct AnimationData {
  std::string name;
  float duration = 0;  // the last key or event time
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<EventKey> events;  // sorted by time
};

struct SkeletonData {
  std::string source;  // the file it was read from, for messages
  std::string name;
  float width = 0, height = 0, fps = 30;
  std::vector<BoneData> bones;          // parents first
  std::vector<SlotData> slots;          // draw order
  std::vector<AttachmentData> attachments;  // of every skin
  std::vector<SkinData> skins;
  int defaultSkin = -1;                 // the skin named "default", if any
  std::vector<EventData> events;
  std::vector<AnimationData> animations;

  // -1 (or nullptr) when there is none of that name.
  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  int FindSkin(std::string_view name) const;
  int FindEvent(std::string_view name) const;
  int FindAnimation(std::string_view name) const;
  const AnimationData* Animation(std::string_view name) const;
  int FindAttachmentName(int slot, std::string_view name) const;
  // The attachment a slot shows for an attachment name: from `skin`, else from the default skin;
  // nullptr when neither has it (or the index is -1).
  const AttachmentData* ResolveAttachment(int skin, int slot, int attachmentName) const;
  int ResolveAttachmentIndex(int skin, int slot, int attachmentName) const;
};

}  // namespace engine
