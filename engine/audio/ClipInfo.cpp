/*
 * Works out a sound's length, rate and channels from its bytes. ReadClipInfo clears the result and
 * picks a reader by the leading tags. ReadWav walks the chunks forward to the data chunk, while
 * ReadOgg takes the format from the first page and searches backwards for the page that gives the
 * length. Numbers are little-endian and put together byte by byte, so alignment and the host's
 * byte order do not matter. After a failure, info may be partly filled.
 */
#include "engine/audio/ClipInfo.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint64_t U64(const unsigned char* p) { return U32(p) | static_cast<std::uint64_t>(U32(p + 4)) << 32; }
bool Is(std::span<const unsigned char> b, std::size_t at, const char* tag) {
  std::size_t n = std::strlen(tag);
  return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

bool ReadWav(std::span<const unsigned char> b, ClipInfo& info, std::string& error) {
  std::uint16_t format = 0, blockAlign = 0;
  std::uint32_t byteRate = 0;
  bool haveFormat = false;
  // Chunks start after the 12-byte RIFF header; each has a 4-byte tag and a 4-byte size before its
  // body.
  for (std::size_t at = 12; at + 8 <= b.size();) {
    std::uint32_t size = U32(&b[at + 4]);
    std::size_t body = at + 8;
    if (Is(b, at, "fmt ")) {
      if (size < 16 || body + 16 > b.size()) break;
      format = U16(&b[body]);
      info.channels = U16(&b[body + 2]);
      info.sampleRate = static_cast<int>(U32(&b[body + 4]));
      byteRate = U32(&b[body + 8]);
      blockAlign = U16(&b[body + 12]);
      haveFormat = true;
    } else if (Is(b, at, "data")) {
      if (!haveFormat) {
        error = "the data chunk comes before the format chunk";
        return false;
      }
      if (info.channels <= 0 || info.sampleRate <= 0 || blockAlign == 0 || byteRate == 0) {
        error = "the format chunk has no channels, rate or block size";
        return false;
      }
      // Writers that stream leave the size open (0 or ~0): the data runs to the end of the file.
      std::size_t available = b.size() - body;
      // A size larger than what is left is cut to it: a claim of 1000 bytes with 600 remaining
      // counts as 600.
      std::size_t bytes = size == 0 || size > available ? available : size;
      const bool frames = format == 1 || format == 3 || format == 0xFFFE;  // PCM, float, extensible
      // The integer division drops an incomplete last frame: 176,403 bytes in blocks of 4 are
      // 44,100 frames, one second at 44,100 Hz. A compressed block holds many samples, so there
      // the byte rate gives the time: 16,000 bytes at 8,000 per second last 2 seconds.
      info.seconds = frames ? static_cast<double>(bytes / blockAlign) / info.sampleRate
                            : static_cast<double>(bytes) / byteRate;
      return true;
    }
    // Bodies are padded to an even length: one of 5 bytes starting at 20 puts the next chunk at
    // 26.
    at = body + size + (size & 1);
    if (at < body) break;  // the size wrapped around
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}

// Ogg page header: "OggS", version, type, granule (8), serial (4), sequence (4), crc (4),
// segment count, segment table, then the packet data.
constexpr std::size_t kPageHeader = 27;

bool ReadOgg(std::span<const unsigned char> b, ClipInfo& info, std::string& error) {
  // Byte 26 is the number of entries in the segment table, one byte each. With one entry the
  // packet starts at 28.
  if (b.size() < kPageHeader || b[26] == 0 || kPageHeader + b[26] > b.size()) {
    error = "the first Ogg page is cut short";
    return false;
  }
  const std::uint32_t serial = U32(&b[14]);
  const std::size_t packet = kPageHeader + b[26];
  std::uint64_t preSkip = 0;
  int granuleRate = 0;
  if (Is(b, packet, "\x01vorbis") && packet + 16 <= b.size()) {
    info.channels = b[packet + 11];
    info.sampleRate = static_cast<int>(U32(&b[packet + 12]));
    granuleRate = info.sampleRate;
  } else if (Is(b, packet, "OpusHead") && packet + 16 <= b.size()) {
    info.channels = b[packet + 9];
    // Opus counts these leading samples in its granules, though they are not heard, so they come
    // off the total below.
    preSkip = U16(&b[packet + 10]);
    info.sampleRate = static_cast<int>(U32(&b[packet + 12]));
    granuleRate = 48000;  // Opus counts granules at 48 kHz whatever the input rate was
  } else {
    error = "an Ogg stream that is neither Vorbis nor Opus";
    return false;
  }
  if (info.channels <= 0 || granuleRate <= 0) {
    error = "the Ogg stream header has no channels or rate";
    return false;
  }
  // The last page of the stream that ends a packet holds the total sample count.
  for (std::size_t at = b.size() - kPageHeader + 1; at-- > 0;) {
    // The search starts at the last place where a whole page header fits and moves towards the
    // front, so the first match is the last page. Checking the version byte and the serial passes
    // over other streams and most chance "OggS" bytes inside packet data.
    if (b[at] != 'O' || !Is(b, at, "OggS") || b[at + 4] != 0 || U32(&b[at + 14]) != serial) continue;
    std::uint64_t granule = U64(&b[at + 6]);
    if (granule == ~std::uint64_t{0}) continue;  // no packet ends on this page
    // A granule of 96,312 with a pre-skip of 312 gives 96,000 / 48,000 = 2 seconds. The comparison
    // keeps the unsigned subtraction from wrapping when the granule is the smaller.
    info.seconds = granule > preSkip ? static_cast<double>(granule - preSkip) / granuleRate : 0.0;
    return true;
  }
  error = "no Ogg page gives the stream length";
  return false;
}

}  // namespace

bool ReadClipInfo(std::span<const unsigned char> bytes, ClipInfo& info, std::string& error) {
  info = {};
  if (Is(bytes, 0, "RIFF") && Is(bytes, 8, "WAVE")) return ReadWav(bytes, info, error);
  if (Is(bytes, 0, "OggS")) return ReadOgg(bytes, info, error);
  error = bytes.empty() ? "the file is empty" : "not a WAV or Ogg file";
  return false;
}

}  // namespace engine
