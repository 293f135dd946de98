// The save as a text code: what goes in comes out, and a code that is not whole or not a save's is
// refused with its reason before anything is used.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SaveCode.h"

namespace {

using engine::SaveEntries;
namespace SaveCode = engine::SaveCode;

// Deliberately not in key order ("Talk", "Zero", "Big" come last), so a test comparing with
// decoded entries sorts it first. The values cover a negative number, the largest 32-bit integer,
// an empty text, and a text whose quotes, newline, tab and multi-byte characters must survive JSON
// escaping.
const SaveEntries kSave = {
    {"ItemStatic-0-1", 3},
    {"PlayerCoins", std::string("1234.5")},
    {"PlayerDiamonds", -7},
    {"PlayerLanguage", std::string("zh-CHS")},
    {"Talk", std::string("Ключ \"кот\"\n\t🐱")},
    {"Zero", std::string()},
    {"Big", 2147483647},
};

// Takes its argument by value, so kSave itself stays unsorted. Entries compare in order, and keys
// are unique, so sorting by key alone gives one definite sequence.
SaveEntries Sorted(SaveEntries e) {
  std::sort(e.begin(), e.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return e;
}

// A code made by hand around any JSON text, with a correct checksum: the checks after the
// checksum must stand on their own.
std::string CodeOf(const std::string& json) {
  // compressBound gives the worst-case size. compress2 reads it as the buffer's capacity and
  // overwrites it with the length really used; without the resize after it, the unused zero bytes
  // would be encoded and checksummed too.
  uLongf size = compressBound(static_cast<uLong>(json.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(json.data()),
            static_cast<uLong>(json.size()), 9);
  packed.resize(size);
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string b64;
  // Bits wait here until six make a character. At most 12 are pending at once, so older bits
  // shifted off the top of the unsigned value do no harm.
  std::uint32_t acc = 0;
  int bits = 0;
  for (unsigned char c : packed) {
    acc = (acc << 8) | c;
    bits += 8;
    while (bits >= 6) b64.push_back(kAlphabet[(acc >> (bits -= 6)) & 63]);
  }
  // The last 2 or 4 bits are moved to the top of a final group, with no '=' padding: a single byte
  // 0xFF gives '_' and then 110000, which is 48 or 'w'.
  if (bits > 0) b64.push_back(kAlphabet[(acc << (6 - bits)) & 63]);
  char crc[9];
  // The checksum covers the compressed bytes, not the JSON or the base64 text. Eight hex digits
  // and the terminator fill the nine chars exactly.
  std::snprintf(crc, sizeof crc, "%08lx",
                crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(packed.data()), static_cast<uInt>(packed.size())));
  return "TIDEPOOL-SAVE-1:" + b64 + ":" + crc;
}

TEST(SaveCodeTest, WhatGoesInComesOutAlsoWrappedOverLines) {
  const std::string code = SaveCode::Encode(Sorted(kSave));
  EXPECT_EQ(code.rfind("TIDEPOOL-SAVE-1:", 0), 0u);
  SaveEntries back;
  std::string why;
  ASSERT_TRUE(SaveCode::Decode(code, back, why)) << why;
  EXPECT_EQ(back, Sorted(kSave));

  // `back` still holds the first result here, so the comparison below also fails if Decode appends
  // instead of replacing.
  std::string wrapped = "  \n";
  for (std::size_t i = 0; i < code.size(); i += 20) wrapped += code.substr(i, 20) + "\r\n";
  ASSERT_TRUE(SaveCode::Decode(wrapped, back, why)) << why;
  EXPECT_EQ(back, Sorted(kSave));
}

TEST(SaveCodeTest, AStoreExportsAndTakesBackItsWholeSave) {
  engine::PrefsOpenResult a = engine::PreferenceStore::OpenInMemory();
  for (const auto& [key, value] : kSave) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) a.store->SetInt(key, *i);
    else a.store->SetString(key, std::get<std::string>(value));
  }
  engine::PrefsOpenResult b = engine::PreferenceStore::OpenInMemory();
  // A key the other save lacks: it must be gone afterwards, which tells a replacement from a
  // merge.
  b.store->SetInt("OnlyOnB", 1);
  SaveEntries entries;
  std::string why;
  ASSERT_TRUE(SaveCode::Decode(SaveCode::Encode(a.store->Entries()), entries, why)) << why;
  ASSERT_TRUE(b.store->ReplaceAll(entries));
  EXPECT_EQ(b.store->Entries(), a.store->Entries());
  EXPECT_FALSE(b.store->HasKey("OnlyOnB"));
}

TEST(SaveCodeTest, BadCodesAreRefusedWithTheirReason) {
  const std::string good = SaveCode::Encode(Sorted(kSave));
  std::string flipped = good;
  // Position 30 is past the 16-character prefix, and the new character is always a different one
  // from the alphabet, so only the checksum can notice.
  flipped[30] = flipped[30] == 'A' ? 'B' : 'A';
  // 9 MiB of one letter packs into a short code, so the limit on the code's length lets it through
  // and the limit on unpacked size has to stop it.
  const std::string bomb = CodeOf(R"({"game":"tidepool","version":1,"prefs":{"k":")" + std::string(9u << 20, 'a') + "\"}}");
  struct Case {
    const char* what;
    std::string code;
    const char* reason;
  };
  // Each reason is a fragment looked for in the message. "Version 10" shows that the number is
  // read whole, not matched by its first digit; 4294967296 is 2^32, which would become 0 if cut to
  // 32 bits.
  const Case cases[] = {
      {"empty", "", "not a save code"},
      {"another text", "hello", "not a save code"},
      {"a later version", "TIDEPOOL-SAVE-2:" + good.substr(16), "another version"},
      {"version 10", "TIDEPOOL-SAVE-10:" + good.substr(16), "another version"},
      {"no checksum", good.substr(0, good.rfind(':')), "no checksum"},
      {"cut short", good.substr(0, 40) + good.substr(good.rfind(':')), "checksum"},
      {"one character changed", flipped, "checksum"},
      {"a foreign character", good.substr(0, 20) + "*" + good.substr(21), "characters"},
      {"longer than any save", std::string(SaveCode::kMaxCodeBytes + 1, 'A'), "longer"},
      {"unpacks past a save", bomb, "more than a save"},
      {"not JSON", CodeOf("{not json"), "does not hold a save"},
      {"another game's", CodeOf(R"({"game":"other","version":1,"prefs":{}})"), "does not hold a save"},
      {"prefs a list", CodeOf(R"({"game":"tidepool","version":1,"prefs":[1]})"), "does not hold a save"},
      {"a fraction", CodeOf(R"({"game":"tidepool","version":1,"prefs":{"PlayerLevel":1.5}})"), "\"PlayerLevel\" holds neither"},
      {"a true", CodeOf(R"({"game":"tidepool","version":1,"prefs":{"Sound":true}})"), "\"Sound\" holds neither"},
      {"past 32 bits", CodeOf(R"({"game":"tidepool","version":1,"prefs":{"PlayerDiamonds":4294967296}})"), "out of range"},
      {"a key with a space", CodeOf(R"({"game":"tidepool","version":1,"prefs":{"a b":1}})"), "a key"},
      {"a key with a newline", CodeOf(R"({"game":"tidepool","version":1,"prefs":{"a\nb":1}})"), "a key"},
      {"an empty key", CodeOf(R"({"game":"tidepool","version":1,"prefs":{"":1}})"), "a key"},
      {"a long text", CodeOf(R"({"game":"tidepool","version":1,"prefs":{"t":")" + std::string(SaveCode::kMaxValueBytes + 1, 'x') + "\"}}"), "longer than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts filled so that the check for emptiness proves a refused code clears the output.
    SaveEntries entries = {{"left", 1}};
    std::string why;
    SaveCode::Fault fault = SaveCode::Fault::None;
    EXPECT_FALSE(SaveCode::Decode(c.code, entries, why, fault));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_TRUE(entries.empty());
    // The kind a player is told: no code at all, a code of another version, or a damaged one.
    const std::string reason = c.reason;
    // Derived from the reason's exact text: rewording "not a save code" or "another version" in
    // the table turns the expected kind into Damaged.
    const SaveCode::Fault kind = reason == "not a save code"   ? SaveCode::Fault::NotACode
                                 : reason == "another version" ? SaveCode::Fault::OtherVersion
                                                               : SaveCode::Fault::Damaged;
    EXPECT_EQ(fault, kind);
    // The prefix test is needed for the overlong run of 'A's, which counts as Damaged yet does not
    // look like a code.
    EXPECT_EQ(SaveCode::LooksLikeCode(c.code), kind != SaveCode::Fault::NotACode && c.code.rfind("TIDEPOOL", 0) == 0);
  }
}

// Leading blanks are skipped but other text before the prefix is not, and neither the version nor
// an empty body matters.
TEST(SaveCodeTest, TextStartingAsACodeLooksLikeOneWhateverFollows) {
  EXPECT_TRUE(SaveCode::LooksLikeCode(" \n\tTIDEPOOL-SAVE-1:abc"));
  EXPECT_TRUE(SaveCode::LooksLikeCode("TIDEPOOL-SAVE-9:"));
  EXPECT_FALSE(SaveCode::LooksLikeCode("my code: TIDEPOOL-SAVE-1:abc"));
  EXPECT_FALSE(SaveCode::LooksLikeCode("  "));
  EXPECT_FALSE(SaveCode::LooksLikeCode("https://example.org"));
}

}  // namespace
