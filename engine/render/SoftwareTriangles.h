#pragma once
// SDL 2.26's software renderer maps the texels of a filled triangle with 32-bit products of the
// triangle's area (in half pixels) and its texel coordinates. Past 2^31 they wrap and the blitter
// reads far outside the texture: a big rotated picture from a 2048 atlas page at phone sizes
// crashed the game. Quads it fills as triangles are cut into pieces that stay well inside.
#include <SDL.h>

namespace engine {

// Pieces per side for a quad (lower-left, lower-right, upper-right, upper-left) drawn by the
// software renderer from a texture of this size: 1 when it can be drawn whole, which is always
// the case for an upright rectangle (SDL copies those instead of filling triangles).
int SoftwarePiecesPerSide(const SDL_Vertex quad[4], int textureWidth, int textureHeight);

// Writes pieces*pieces quads in the same corner order that cover `quad` exactly (the corners
// and texture coordinates interpolated across it) to `out`.
void SplitQuad(const SDL_Vertex quad[4], int pieces, SDL_Vertex* out);

}  // namespace engine
