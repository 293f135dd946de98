#pragma once
// 16-bit PCM WAV files (RIFF, little endian), written and read without any library.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/sfxgen/Loudness.h"

namespace sfx {

using Bytes = std::vector<std::uint8_t>;

// Rounds to 16 bits; samples outside [-1, 1] are clamped and counted in `clipped`.
Bytes EncodeWav(const Channels& channels, int sample_rate, int* clipped = nullptr);

struct WavData {
  int sample_rate = 0;
  int bits = 0;
  Channels channels;  // scaled to [-1, 1)
};
// Reads what EncodeWav writes (PCM 16-bit, any channel count); nullopt with `error` set otherwise.
std::optional<WavData> DecodeWav(const Bytes& bytes, std::string* error = nullptr);

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes);
std::optional<Bytes> ReadFile(const std::filesystem::path& path);

}  // namespace sfx
