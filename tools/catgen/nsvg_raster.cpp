// Dev aid, not part of the build: rasterises SVG files with SDL_image (the engine's nanosvg
// path) so the preview can show exactly what the game will draw.
//   g++ -std=c++20 -O2 tools/catgen/nsvg_raster.cpp -o /tmp/nsvg_raster $(pkg-config --cflags --libs SDL2_image sdl2)
//   /tmp/nsvg_raster SCALE OUT_DIR ASSET_DIR relative/path.svg ...
// Writes OUT_DIR/relative/path.svg.png at SCALE times the file's own size; prints failures.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s SCALE OUT_DIR ASSET_DIR file.svg...\n", argv[0]);
    return 2;
  }
  const double scale = std::atof(argv[1]);
  const std::filesystem::path out = argv[2];
  const std::filesystem::path assets = argv[3];
  int failures = 0;
  for (int i = 4; i < argc; ++i) {
    const std::filesystem::path rel = argv[i];
    std::ifstream in(assets / rel);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    std::smatch w, h;
    if (!std::regex_search(s, w, std::regex("width=\"([0-9.]+)\"")) ||
        !std::regex_search(s, h, std::regex("height=\"([0-9.]+)\""))) {
      std::fprintf(stderr, "%s: no size\n", rel.c_str());
      ++failures;
      continue;
    }
    const int pw = static_cast<int>(std::stod(w[1]) * scale + 0.5);
    const int ph = static_cast<int>(std::stod(h[1]) * scale + 0.5);
    SDL_RWops* rw = SDL_RWFromConstMem(s.data(), static_cast<int>(s.size()));
    SDL_Surface* surf = IMG_LoadSizedSVG_RW(rw, pw, ph);
    SDL_RWclose(rw);
    if (!surf) {
      std::fprintf(stderr, "%s: %s\n", rel.c_str(), IMG_GetError());
      ++failures;
      continue;
    }
    const std::filesystem::path dst = out / (rel.string() + ".png");
    std::filesystem::create_directories(dst.parent_path());
    if (IMG_SavePNG(surf, dst.c_str()) != 0) {
      std::fprintf(stderr, "%s: %s\n", dst.c_str(), IMG_GetError());
      ++failures;
    }
    SDL_FreeSurface(surf);
  }
  return failures == 0 ? 0 : 1;
}
