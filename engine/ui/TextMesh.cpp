/*
 * Draws texts placed in the world as one textured quad each. Enabled meshes sit in a shared
 * registry that DrawAll walks in order; DrawOne gets the image from its TextRun and places it with
 * the object's world matrix.
 */
#include "engine/ui/TextMesh.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::ui {
namespace {
std::vector<TextMesh*>& Registry() {
  static std::vector<TextMesh*> meshes;
  return meshes;
}
}  // namespace

TextMesh& TextMesh::SetText(std::string_view text) {
  if (text != text_) {
    // The revision moves only on a real change, because TextRun compares it instead of the text to
    // decide whether to lay out again.
    text_.assign(text);
    ++revision_;
  }
  return *this;
}

void TextMesh::OnEnable() {
  auto& r = Registry();
  // Guards against a second entry, which would draw the mesh twice.
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void TextMesh::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void TextMesh::DrawAll(SDL_Renderer* renderer, float canvasScale, std::vector<DrawList::Quad>& out) {
  for (TextMesh* m : Registry()) m->DrawOne(renderer, canvasScale, out);
}

void TextMesh::DrawOne(SDL_Renderer* renderer, float canvasScale, std::vector<DrawList::Quad>& out) {
  if (color.a <= 0 || text_.empty() || pixelsPerUnit <= 0) return;
  TextRequest request;
  request.text = text_;
  request.revision = revision_;
  request.fontSize = fontSize;
  request.outlineWidth = outlineWidth;
  request.color = color;
  request.outlineColor = outlineColor;
  request.align = align;
  const TextImage* image = run_.Resolve(renderer, canvasScale, request);
  if (!image) return;
  // At canvas scale 2 and 100 pixels per unit, an image 200 pixels wide is 1 world unit. Resolve
  // has already returned null for a scale of zero or less.
  const float toWorld = 1.0f / (canvasScale * pixelsPerUnit);
  const float w = static_cast<float>(image->width) * toWorld, h = static_cast<float>(image->height) * toWorld;
  world_size_ = {w, h};
  const float x = -anchor.x * w, y = -anchor.y * h;
  const Affine2 m = transform().WorldMatrix();
  DrawList::Quad& q = out.emplace_back();
  q.texture = image->texture;
  // White, because the colours are baked into the texture; only the alpha is applied here.
  q.color = Color{1, 1, 1, color.a};
  q.sortingLayer = sortingLayer;
  q.sortingOrder = sortingOrder;
  const Vec2 local[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  // v is 1 at the lower y, since world y points up while the image's rows run down.
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    q.corners[i] = m.Apply(local[i]);
    q.uvs[i] = uvs[i];
  }
}

}  // namespace engine::ui
