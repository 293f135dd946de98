/*
 * Ties the interface to the frame: the pointer is processed with the same metrics calculation that
 * drawing uses, then Draw queues world texts and canvases, and Shutdown releases what they used.
 */
#include "engine/ui/UiFrame.h"

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {
// Draw uses this one buffer for both passes.
std::vector<DrawList::Quad>& Buffer() {
  static std::vector<DrawList::Quad> quads;  // reused: no allocation once it has grown
  return quads;
}
}  // namespace

void ProcessPointer() { EventSystem::Instance().Process(ComputeCanvasMetrics(RenderContext::PixelSize())); }

void Draw() {
  const CanvasMetrics metrics = ComputeCanvasMetrics(RenderContext::PixelSize());
  SetCurrentMetrics(metrics);
  SDL_Renderer* renderer = RenderContext::Sdl();
  TextCache::Instance().DestroyRetired();  // last frame's quads are drawn
  auto& quads = Buffer();
  quads.clear();
  TextMesh::DrawAll(renderer, metrics.scale, quads);
  for (const DrawList::Quad& q : quads) DrawList::AddQuad(q);
  // Emptied between the passes, or the world quads would be added again as screen quads.
  quads.clear();
  DrawCanvases(metrics, renderer, quads);
  for (const DrawList::Quad& q : quads) DrawList::AddScreen(q);
}

void Shutdown() {
  // Needs the renderer still alive, as it destroys textures.
  TextCache::Instance().Clear();
  FontLibrary::CloseAllFaces();
  EventSystem::Instance().Reset();
}

}  // namespace engine::ui
