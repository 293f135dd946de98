#pragma once
// Where posed figures meet the renderer. The pose maths knows nothing of textures: the visible
// parts of a pose are listed by ForEachPart, and the two hooks below turn them into sprites and
// submit them. The application installs the hooks once (resolver: the SVG atlas; submit:
// DrawList::Add); without hooks figures animate but draw nothing (tests, tools).
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"

namespace engine {

// The sprite for an attachment picture: `image` is its SVG path under assets/, `size` its drawn
// size in reference pixels (the attachment's size times the figure's picture scale), for
// rasterising at the right resolution. nullptr: not drawable.
using SpriteResolver = std::function<const Sprite*(std::string_view image, Vec2 size)>;
using DrawSubmit = void (*)(const DrawItem& item);

struct SkeletonRenderHooks {
  SpriteResolver resolve;
  DrawSubmit submit = nullptr;
};

// Installs the hooks every SkeletonAnimation draws through and makes every figure resolve its
// sprites again.
void SetSkeletonRenderHooks(SkeletonRenderHooks hooks);
const SkeletonRenderHooks& GetSkeletonRenderHooks();
// Makes every figure resolve its sprites again (after an atlas was rebuilt or released).
void InvalidateSkeletonSprites();
// Bumped by the two calls above; figures compare it with the one their cache was built under.
unsigned SkeletonSpriteGeneration();

// One visible part of a posed figure: the attachment drawn `attachment.width` x `.height`,
// centred on the origin of `world`.
struct SkeletonPart {
  int slot = 0;
  int attachmentIndex = 0;  // into SkeletonData::attachments
  const AttachmentData* attachment = nullptr;
  Affine2 world;            // figure * bone world * attachment offset
  Color color;              // tint * slot colour
};

// Calls f(const SkeletonPart&) for each slot with an attachment, in draw order. `figure` maps
// figure space to the target space (world, or a canvas for interface figures).
template <class F>
void ForEachPart(const SkeletonData& data, const SkeletonPose& pose, int skin, const Affine2& figure, Color tint,
                 F&& f) {
  for (std::size_t s = 0; s < data.slots.size(); ++s) {
    const int index = data.ResolveAttachmentIndex(skin, static_cast<int>(s), pose.slotAttachment[s]);
    if (index < 0) continue;
    SkeletonPart part;
    part.slot = static_cast<int>(s);
    part.attachmentIndex = index;
    part.attachment = &data.attachments[static_cast<std::size_t>(index)];
    part.world = figure * pose.world[static_cast<std::size_t>(data.slots[s].bone)] * part.attachment->offset;
    part.color = tint * pose.slotColor[s];
    f(static_cast<const SkeletonPart&>(part));
  }
}

// The DrawItem matrix that stretches `sprite` over `part`: the sprite's pivot is its origin and
// its size is in world units, so it is scaled to the attachment's size and moved to its centre.
Affine2 SpriteMatrixForPart(const SkeletonPart& part, const Sprite& sprite);

// The part's four corners through its matrix: lower-left, lower-right, upper-right, upper-left.
void PartCorners(const SkeletonPart& part, Vec2 out[4]);

}  // namespace engine
