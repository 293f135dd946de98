#pragma once
// Sound files made by the tests themselves: a sine in a WAV, and the header pages of an Ogg stream
// (enough for reading its length; not decodable).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

using Bytes = std::vector<unsigned char>;

inline void Put16(Bytes& b, unsigned v) { b.insert(b.end(), {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)}); }
inline void Put32(Bytes& b, std::uint32_t v) { Put16(b, v & 0xffff), Put16(b, v >> 16); }
inline void Put64(Bytes& b, std::uint64_t v) { Put32(b, static_cast<std::uint32_t>(v)), Put32(b, static_cast<std::uint32_t>(v >> 32)); }
inline void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + std::char_traits<char>::length(tag)); }

struct WavSpec {
  int rate = 22050;
  int channels = 1;
  int bits = 16;        // 8 or 16 for PCM, 32 with isFloat
  bool isFloat = false;
  std::uint32_t frames = 11025;
  bool listChunkFirst = false;  // an odd-sized LIST chunk before "fmt " and "data"
  bool openSize = false;        // data size left as 0xFFFFFFFF, as streaming writers do
};

// A 440 Hz sine at half scale.
inline Bytes SineWav(const WavSpec& s) {
  const int bytesPerSample = s.bits / 8;
  const std::uint32_t dataBytes = s.frames * static_cast<std::uint32_t>(s.channels * bytesPerSample);
  Bytes b;
  PutTag(b, "RIFF");
  Put32(b, 0);  // patched below
  PutTag(b, "WAVE");
  if (s.listChunkFirst) {
    PutTag(b, "LIST");
    Put32(b, 5);
    PutTag(b, "INFOx");
    b.push_back(0);  // pad byte of the odd-sized chunk
  }
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, s.isFloat ? 3 : 1);
  Put16(b, static_cast<unsigned>(s.channels));
  Put32(b, static_cast<std::uint32_t>(s.rate));
  Put32(b, static_cast<std::uint32_t>(s.rate * s.channels * bytesPerSample));
  Put16(b, static_cast<unsigned>(s.channels * bytesPerSample));
  Put16(b, static_cast<unsigned>(s.bits));
  PutTag(b, "data");
  Put32(b, s.openSize ? 0xFFFFFFFFu : dataBytes);
  for (std::uint32_t i = 0; i < s.frames; ++i) {
    const double v = 0.5 * std::sin(2 * M_PI * 440.0 * i / s.rate);
    for (int c = 0; c < s.channels; ++c) {
      if (s.isFloat) {
        float f = static_cast<float>(v);
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        Put32(b, u);
      } else if (s.bits == 8) {
        b.push_back(static_cast<unsigned char>(128 + std::lround(v * 127)));
      } else {
        Put16(b, static_cast<unsigned>(static_cast<std::int16_t>(std::lround(v * 32767))));
      }
    }
  }
  const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<unsigned char>(riff >> (8 * i));
  return b;
}

inline void OggPage(Bytes& b, std::uint64_t granule, std::uint32_t serial, const Bytes& packet) {
  PutTag(b, "OggS");
  b.push_back(0);  // version
  b.push_back(0);  // type
  Put64(b, granule);
  Put32(b, serial);
  Put32(b, 0);  // sequence
  Put32(b, 0);  // crc, not checked when reading the length
  b.push_back(1);
  b.push_back(static_cast<unsigned char>(packet.size()));
  b.insert(b.end(), packet.begin(), packet.end());
}

// An identification page, a data page and, optionally, a last page where no packet ends.
inline Bytes OggStream(bool opus, int rate, int channels, std::uint64_t lastGranule, unsigned preSkip = 0,
                       bool trailingOpenPage = false) {
  Bytes id;
  if (opus) {
    PutTag(id, "OpusHead");
    id.push_back(1);
    id.push_back(static_cast<unsigned char>(channels));
    Put16(id, preSkip);
    Put32(id, static_cast<std::uint32_t>(rate));
    Put16(id, 0);
    id.push_back(0);
  } else {
    id.push_back(1);
    PutTag(id, "vorbis");
    Put32(id, 0);
    id.push_back(static_cast<unsigned char>(channels));
    Put32(id, static_cast<std::uint32_t>(rate));
    Put32(id, 0), Put32(id, 0), Put32(id, 0);
    id.push_back(0xb8);
    id.push_back(1);
  }
  Bytes b;
  OggPage(b, 0, 77, id);
  OggPage(b, lastGranule, 77, Bytes(40, 0x55));
  OggPage(b, lastGranule * 4, 99, Bytes(10, 0x11));  // another stream's page must not count
  if (trailingOpenPage) OggPage(b, ~std::uint64_t{0}, 77, Bytes(30, 0x22));
  return b;
}

inline void WriteBytes(const std::filesystem::path& p, const Bytes& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
