#pragma once
// Where the HUD's screen points are in the world and back. Effects and the tutorial hand hand
// positions around in world units; the HUD lays itself out in reference pixels (y down) and its
// effects fly in canvas space (y up). With a live camera the mapping follows the window (a wide
// window shows more world beside the letterboxed canvas); without one the authored mapping of the
// layout is used.
#include "engine/core/Math.h"

namespace HudSpace {

// The layout's mapping: reference pixels per world unit and the reference pixel of the world origin.
void SetAuthoredMapping(float pxPerWorldUnit, engine::Vec2 worldOriginPx);

engine::Vec2 WorldToReference(engine::Vec3 world);
engine::Vec3 ReferenceToWorld(engine::Vec2 reference);
engine::Vec2 WorldToCanvas(engine::Vec3 world);
engine::Vec3 CanvasToWorld(engine::Vec2 canvas);
// Reference pixels that one world unit spans now.
float ReferencePerWorldUnit();

}  // namespace HudSpace
