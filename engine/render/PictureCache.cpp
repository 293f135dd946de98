/*
 * Stores each rasterised picture as one file: a 48-byte header, then RGBA rows without padding.
 * FileFor derives the name from the SVG text and the size. Load accepts a file only if its length,
 * header and texel hash all agree with the request, and Store writes that same layout. The folder
 * given to SetDir is the only changeable state held in memory, and both Load and Store give up at
 * once while it is empty.
 */
#include "engine/render/PictureCache.h"

#include <unistd.h>

#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace engine::PictureCache {
namespace {

// Bumped whenever what is kept for the same SVG and size changes (the format, how texels are made).
constexpr std::uint32_t kFormat = 1;
constexpr char kMagic[4] = {'T', 'P', 'P', 'C'};
// Bounds a picture at 16384 * 16384 * 4 bytes, which is 1 GiB of texels.
constexpr int kLargestSide = 16384;

struct Header {
  char magic[4];
  std::uint32_t format;
  std::uint32_t rasteriser;  // SDL_image's version, as SDL_VERSIONNUM makes it
  std::uint32_t width, height;
  std::uint32_t unused;
  std::uint64_t svg_hash, svg_size, texel_hash;
};
// The struct goes to disk as raw bytes, so it must have no hidden padding: 4 + 5 * 4 + 3 * 8 = 48.
// The unused field brings the 64-bit members to offset 24.
static_assert(sizeof(Header) == 48);

std::filesystem::path& Folder() {
  static std::filesystem::path dir;
  return dir;
}

// FNV-1a. Passing h continues an earlier hash, as HashTexels does for the end of a row.
std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t h = 0xcbf29ce484222325ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}

// The texels eight bytes at a time: a full-screen picture is checked in a few milliseconds.
std::uint64_t HashTexels(const SDL_Surface& s) {
  std::uint64_t h = 0x9e3779b97f4a7c15ull;
  // Counts only the texels' bytes, not the pitch, so row padding cannot change the hash.
  const std::size_t row = static_cast<std::size_t>(s.w) * 4;
  for (int y = 0; y < s.h; ++y) {
    const auto* p = static_cast<const unsigned char*>(s.pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(s.pitch);
    std::size_t i = 0;
    for (; i + 8 <= row; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      h = (h ^ word) * 0x100000001b3ull;
      // Multiplying carries differences only towards the high bits; this folds them back down.
      h ^= h >> 29;
    }
    // An odd width leaves four bytes over; an even one leaves none, and h comes back unchanged.
    h = HashBytes(p + i, row - i, h);
  }
  return h;
}

std::uint32_t Rasteriser() {
  const SDL_version* v = IMG_Linked_Version();
  return v ? static_cast<std::uint32_t>(SDL_VERSIONNUM(v->major, v->minor, v->patch)) : 0;
}

std::filesystem::path FromEnvironment(const char* name, const char* below) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  const std::filesystem::path base(value);
  if (!base.is_absolute()) return {};
  return base / below;
}

void Discard(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

}  // namespace

std::filesystem::path DefaultDir() {
  std::filesystem::path dir = FromEnvironment("XDG_CACHE_HOME", "tidepool");
  if (dir.empty()) dir = FromEnvironment("HOME", ".cache/tidepool");
  // Appending to an empty path would yield a relative "pictures" folder, so empty is passed
  // through.
  return dir.empty() ? dir : dir / "pictures";
}

void SetDir(std::filesystem::path dir) { Folder() = std::move(dir); }

const std::filesystem::path& Dir() { return Folder(); }

std::filesystem::path FileFor(std::string_view svg, int width, int height) {
  char name[64];
  // The rasteriser is not part of the name, so a picture stored by a new one replaces the old
  // file.
  std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba", static_cast<unsigned long long>(HashBytes(svg.data(), svg.size())),
                width, height);
  return Folder() / name;
}

SurfacePtr Load(std::string_view svg, int width, int height) {
  if (Folder().empty() || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return nullptr;
  const std::filesystem::path file = FileFor(svg, width, height);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;  // not kept yet (or not a file: never read)
  const std::uint64_t texel_bytes = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  Header h{};
  // The length is checked before reading: a 100 x 50 picture must be exactly 48 + 20000 = 20048
  // bytes. The fields are compared only once the header has been read in full.
  const bool header_ok = !ec && size == sizeof(Header) + texel_bytes && in.read(reinterpret_cast<char*>(&h), sizeof h) &&
                         std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.format == kFormat &&
                         h.rasteriser == Rasteriser() && h.width == static_cast<std::uint32_t>(width) &&
                         h.height == static_cast<std::uint32_t>(height) && h.svg_size == svg.size() &&
                         h.svg_hash == HashBytes(svg.data(), svg.size());
  SurfacePtr picture;
  if (header_ok) picture.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!picture) {
    // A surface that could not be allocated says nothing about the file, so only a bad header
    // removes it.
    if (!header_ok) Discard(file);
    return nullptr;
  }
  bool read = true;
  // Read row by row, since the surface's pitch may be larger than width * 4.
  for (int y = 0; y < height && read; ++y)
    read = static_cast<bool>(in.read(static_cast<char*>(picture->pixels) + static_cast<std::ptrdiff_t>(y) * picture->pitch,
                                     static_cast<std::streamsize>(width) * 4));
  if (!read || HashTexels(*picture) != h.texel_hash) {
    Discard(file);
    return nullptr;
  }
  return picture;
}

bool Store(std::string_view svg, const SDL_Surface& picture) {
  if (Folder().empty() || picture.w <= 0 || picture.h <= 0 || picture.w > kLargestSide || picture.h > kLargestSide) return false;
  SurfacePtr rgba;
  const SDL_Surface* src = &picture;
  // Hashing and writing both assume four bytes per texel in RGBA order. rgba owns the converted
  // copy until the function returns.
  if (picture.format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba.reset(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&picture), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return false;
    src = rgba.get();
  }
  std::error_code ec;
  // The error is not checked here: without a folder the temporary file fails to open, and the test
  // after close() reports it.
  std::filesystem::create_directories(Folder(), ec);
  const std::filesystem::path file = FileFor(svg, src->w, src->h);
  // A name of its own per process and thread: two writers of one picture never share a file.
  std::filesystem::path temporary = file;
  temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.format = kFormat;
  h.rasteriser = Rasteriser();
  h.width = static_cast<std::uint32_t>(src->w);
  h.height = static_cast<std::uint32_t>(src->h);
  h.svg_hash = HashBytes(svg.data(), svg.size());
  h.svg_size = svg.size();
  h.texel_hash = HashTexels(*src);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    for (int y = 0; y < src->h && out; ++y)
      out.write(static_cast<const char*>(src->pixels) + static_cast<std::ptrdiff_t>(y) * src->pitch,
                static_cast<std::streamsize>(src->w) * 4);
    // Closing flushes the buffer, so a full disk may show only now; the stream must be tested
    // after this.
    out.close();
    if (!out) {
      Discard(temporary);
      return false;
    }
  }
  // Replaces an earlier file of that name in one step. It also sets ec anew, so the result
  // reflects the rename and not create_directories.
  std::filesystem::rename(temporary, file, ec);
  if (ec) Discard(temporary);
  return !ec;
}

}  // namespace engine::PictureCache
