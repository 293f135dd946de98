/*
 * Turns a list of save entries into one line of text and back. Encode builds a JSON document,
 * deflates it, writes it as base64url and appends the CRC-32 of the deflated bytes. Both Decode
 * overloads end in DecodeInto, which undoes those steps in reverse and stops at the first fault:
 * length, prefix, checksum, unpacking, JSON shape, then the keys and values. The checksum is
 * compared before zlib sees a byte, and the caller's list is filled only after the whole code has
 * passed.
 */
#include "engine/prefs/SaveCode.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace engine::SaveCode {
namespace {

// A character's position is its six-bit value in both directions, so reordering would make codes
// already handed out unreadable.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Prefix() { return "TIDEPOOL-SAVE-" + std::to_string(kVersion) + ":"; }

// Bytes enter `acc` at the low end and leave six bits at a time; bits that run off its top have
// already been written. Leftover bits are padded with zeros on the right, and no '=' is added. The
// single byte 0xFF gives 63, '_', then its last two ones become 110000 = 48, 'w': "_w".
std::string Base64Url(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::uint32_t acc = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    acc = (acc << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out.push_back(kAlphabet[(acc >> bits) & 63]);
    }
  }
  if (bits > 0) out.push_back(kAlphabet[(acc << (6 - bits)) & 63]);
  return out;
}

bool FromBase64Url(std::string_view text, std::string& bytes) {
  std::array<int, 256> value;
  // -1 marks bytes outside the alphabet; '=' is one of them, so padded base64 is refused.
  value.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  if (text.size() % 4 == 1) return false;  // no whole byte ends there
  bytes.clear();
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    const int v = value[static_cast<unsigned char>(c)];
    if (v < 0) return false;
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<char>((acc >> bits) & 0xff));
    }
  }
  return true;
}

std::uint32_t Crc(const std::string& bytes) {
  return static_cast<std::uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::string Deflate(const std::string& text) {
  // compressBound is the worst case for this length, so compress2 does not run out of room; it
  // then sets `size` to the length really used.
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                static_cast<uLong>(text.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

// Inflates at most kMaxPayloadBytes: a code that unpacks past it is refused, not followed.
bool Inflate(const std::string& packed, std::string& text, std::string& why) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    why = "the code cannot be unpacked here";
    return false;
  }
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  text.clear();
  std::array<char, 16384> chunk;
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_out = static_cast<uInt>(chunk.size());
    rc = inflate(&z, Z_NO_FLUSH);
    // Input that ends too early lands here: inflate can make no progress and returns Z_BUF_ERROR,
    // so the loop ends instead of spinning.
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    text.append(chunk.data(), chunk.size() - z.avail_out);
    // Checked after each chunk, so `text` never grows more than 16384 bytes past the limit.
    if (text.size() > kMaxPayloadBytes) {
      inflateEnd(&z);
      why = "the code unpacks to more than a save can hold";
      return false;
    }
  }
  // Bytes left over after the end of the stream count as damage too.
  const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  if (!whole) why = "the code is cut short or was changed";
  return whole;
}

// Accepts 0x21 to 0x7e only. Bytes of 0x80 and up fail whether char is signed (negative, so below
// the space) or unsigned (above 0x7f).
bool PlainKey(const std::string& key) {
  return !key.empty() && key.size() <= kMaxKeyBytes &&
         std::all_of(key.begin(), key.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

}  // namespace

std::string Encode(const SaveEntries& entries) {
  nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
  for (const auto& [key, value] : entries) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) prefs[key] = *i;
    else prefs[key] = std::get<std::string>(value);
  }
  const nlohmann::ordered_json doc = {{"game", "tidepool"}, {"version", kVersion}, {"prefs", prefs}};
  // With `replace`, a string that is not valid UTF-8 gets replacement characters; the default
  // handler would throw.
  const std::string packed = Deflate(doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  char crc[9];
  // Always eight lowercase digits, zeros in front included, because DecodeInto compares the
  // checksum as text.
  std::snprintf(crc, sizeof crc, "%08x", Crc(packed));
  return Prefix() + Base64Url(packed) + ":" + crc;
}

namespace {

bool DecodeInto(std::string_view input, SaveEntries& entries, std::string& why, Fault& fault) {
  // Damaged is the answer for the refusals below unless a branch names another fault.
  fault = Fault::Damaged;
  if (input.size() > kMaxCodeBytes) {
    why = "the code is longer than any save";
    return false;
  }
  std::string code;
  code.reserve(input.size());
  for (char c : input)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') code.push_back(c);
  if (code.rfind("TIDEPOOL-SAVE-", 0) != 0) {
    fault = Fault::NotACode;
    why = "this is not a save code of this game (it starts with TIDEPOOL-SAVE-)";
    return false;
  }
  // A code starting "TIDEPOOL-SAVE-2:" passes the test above and fails this one while kVersion is
  // 1, which tells another version from text that is no code.
  if (code.rfind(Prefix(), 0) != 0) {
    fault = Fault::OtherVersion;
    why = "the code was made by another version of the game (this one reads version " + std::to_string(kVersion) + ")";
    return false;
  }
  const std::string_view body = std::string_view(code).substr(Prefix().size());
  // The base64url alphabet has no colon, so the last one must be the separator before the
  // checksum.
  const std::size_t colon = body.rfind(':');
  if (colon == std::string_view::npos || body.size() - colon - 1 != 8) {
    why = "the code has no checksum at its end";
    return false;
  }
  std::string packed;
  if (!FromBase64Url(body.substr(0, colon), packed)) {
    why = "the code holds characters a save code never has";
    return false;
  }
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08x", Crc(packed));
  if (body.substr(colon + 1) != crc) {
    why = "the code's checksum does not match: a part is missing or was changed";
    return false;
  }
  std::string text;
  if (!Inflate(packed, text, why)) return false;
  // The `false` turns exceptions off: broken JSON comes back as a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || doc.value("game", "") != "tidepool" || !doc.contains("version") ||
      doc["version"] != kVersion || !doc.contains("prefs") || !doc["prefs"].is_object()) {
    why = "the code does not hold a save";
    return false;
  }
  for (const auto& [key, value] : doc["prefs"].items()) {
    if (!PlainKey(key)) {
      why = "the code holds a key a save never has";
      return false;
    }
    if (value.is_number_integer()) {
      const auto v = value.get<std::int64_t>();
      if (v < INT32_MIN || v > INT32_MAX) {
        why = "\"" + key + "\" holds a number out of range";
        return false;
      }
      entries.emplace_back(key, static_cast<std::int32_t>(v));
    } else if (value.is_string()) {
      std::string s = value.get<std::string>();
      if (s.size() > kMaxValueBytes) {
        why = "\"" + key + "\" holds a text longer than a save keeps";
        return false;
      }
      entries.emplace_back(key, std::move(s));
    } else {
      why = "\"" + key + "\" holds neither a whole number nor a text";
      return false;
    }
  }
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  fault = Fault::None;
  return true;
}

}  // namespace

// DecodeInto appends entries as it goes and may fail halfway, so it fills a local list; on failure
// the caller's list is left empty, not half read.
bool Decode(std::string_view code, SaveEntries& entries, std::string& why, Fault& fault) {
  SaveEntries read;
  entries.clear();
  if (!DecodeInto(code, read, why, fault)) return false;
  entries = std::move(read);
  return true;
}

bool Decode(std::string_view code, SaveEntries& entries, std::string& why) {
  Fault fault = Fault::None;
  return Decode(code, entries, why, fault);
}

bool LooksLikeCode(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && text.substr(first).rfind("TIDEPOOL-SAVE-", 0) == 0;
}

}  // namespace engine::SaveCode
