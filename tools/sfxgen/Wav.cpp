/*
 * Converts float channels to a 16-bit PCM WAV image in memory and back, and moves byte buffers to
 * and from disk. The Put helpers append and the Get helpers read in little endian order whatever
 * the host uses. Encoding and decoding share the scale 32767, and neither touches the file system.
 */
#include "tools/sfxgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sfx {

namespace {
void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xff));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}
void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
// The getters don't check bounds; the caller must have made sure that the bytes exist.
std::uint32_t Get16(const Bytes& b, size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t Get32(const Bytes& b, size_t at) { return Get16(b, at) | (Get16(b, at + 2) << 16); }
}  // namespace

Bytes EncodeWav(const Channels& channels, int sample_rate, int* clipped) {
  // The first channel sets the frame count, so the others must be at least as long.
  const std::uint32_t count = channels.empty() ? 0 : static_cast<std::uint32_t>(channels[0].size());
  const std::uint32_t nch = static_cast<std::uint32_t>(channels.size());
  const std::uint32_t data_bytes = count * nch * 2;
  Bytes b;
  b.reserve(44 + data_bytes);
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own 8-byte header, hence 36 and not 44. For 400 stereo frames,
  // data is 1600 bytes and this is 1636.
  Put32(b, 36 + data_bytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, nch);
  Put32(b, static_cast<std::uint32_t>(sample_rate));
  Put32(b, static_cast<std::uint32_t>(sample_rate) * nch * 2);
  Put16(b, nch * 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, data_bytes);
  int over = 0;
  for (std::uint32_t i = 0; i < count; ++i)
    for (const Mono& ch : channels) {
      double v = std::round(static_cast<double>(ch[i]) * 32767.0);
      // Counted per sample and before clamping, as clamping hides the overshoot. Exactly 1.0 or
      // -1.0 is not counted.
      if (v > 32767.0 || v < -32767.0) ++over;
      v = std::clamp(v, -32768.0, 32767.0);
      Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
  if (clipped) *clipped = over;
  return b;
}

std::optional<WavData> DecodeWav(const Bytes& b, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<WavData> {
    if (error) *error = why;
    return std::nullopt;
  };
  // The size test comes first so that the comparisons stay inside the buffer.
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return fail("not a RIFF/WAVE file");
  WavData out;
  int nch = 0;
  bool have_fmt = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::uint32_t size = Get32(b, at + 4);
    size_t body = at + 8;
    // Checked for every chunk, even skipped ones, before its body is read.
    if (body + size > b.size()) return fail("chunk runs past the end of the file");
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
      if (size < 16) return fail("fmt chunk too short");
      if (Get16(b, body) != 1) return fail("not PCM");
      nch = static_cast<int>(Get16(b, body + 2));
      out.sample_rate = static_cast<int>(Get32(b, body + 4));
      out.bits = static_cast<int>(Get16(b, body + 14));
      // Rejecting zero channels here also keeps the frame division below from dividing by zero.
      if (out.bits != 16 || nch < 1) return fail("only 16-bit PCM with at least one channel");
      have_fmt = true;
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      if (!have_fmt) return fail("data before fmt");
      // An incomplete last frame is dropped: 10 bytes of stereo give 2 frames.
      size_t frames = size / (2 * nch);
      out.channels.assign(nch, Mono(frames));
      for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < nch; ++c) {
          auto v = static_cast<std::int16_t>(Get16(b, body + (i * nch + c) * 2));
          out.channels[c][i] = static_cast<float>(v / 32767.0);
        }
      return out;
    }
    // Chunks are padded to an even length that `size` doesn't include, so a 5-byte body advances
    // by 6. Unknown chunks are skipped this way.
    at = body + size + (size & 1);
  }
  return fail("no data chunk");
}

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

std::optional<Bytes> ReadFile(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  // An empty file gives an empty buffer; nullopt means that it couldn't be opened.
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace sfx
