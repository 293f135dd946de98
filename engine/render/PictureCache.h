#pragma once
// Rasterised SVG pictures kept on disk between runs, so that a later start copies texels instead
// of rasterising. A picture is found by the SVG's text, its size in texels and the rasteriser
// (this format and the SDL_image version): an edited picture or a new rasteriser misses and is
// made again. A damaged or foreign file reads as a miss, is removed, and the picture is rasterised
// and written anew; nothing here can stop the game. Writes go to a temporary file renamed into
// place, so a kill or a second copy of the game never leaves half a picture under a real name.
//
// Off until a folder is set. Load and Store only touch files (no shared state): safe on the
// rasterising worker threads.
#include <filesystem>
#include <string_view>

#include "engine/render/SdlPtr.h"

namespace engine::PictureCache {

// $XDG_CACHE_HOME/tidepool/pictures, else $HOME/.cache/tidepool/pictures (relative paths are
// ignored, as the XDG rules say); empty when neither is set.
std::filesystem::path DefaultDir();
// Where pictures are kept; empty turns the cache off. Set before pictures load.
void SetDir(std::filesystem::path dir);
const std::filesystem::path& Dir();

// The file a picture of `svg` at `width` x `height` texels is kept in (in Dir()).
std::filesystem::path FileFor(std::string_view svg, int width, int height);
// The kept picture (RGBA, straight alpha), or null: off, not kept yet, or damaged (then removed).
SurfacePtr Load(std::string_view svg, int width, int height);
// Keeps `picture` for `svg`; false when it could not be written (a full disk, no folder): the
// picture is only rasterised again next time.
bool Store(std::string_view svg, const SDL_Surface& picture);

}  // namespace engine::PictureCache
