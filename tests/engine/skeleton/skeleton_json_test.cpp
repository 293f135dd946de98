/*
 * Checks that skeleton JSON becomes SkeletonData, with names turned into indices, and that bad
 * input is refused with a SkeletonDataError giving the source, the path to the faulty item and the
 * rule it breaks. The refusals start from the valid pendulum text, change one member and compare
 * the message. Further tests load from disk through AssetPath and SkeletonLibrary, which keep
 * state for the whole process and so are reset around each of them. A part name that no skin
 * carries is the exception: it is accepted and resolves to nothing.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/AssetPath.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "support/Pendulum.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;
using testing_support::Pendulum;
using testing_support::PendulumJson;

TEST(SkeletonJson, ReadsThePendulum) {
  const SkeletonData& d = *Pendulum();
  EXPECT_EQ(d.name, "pendulum");
  ASSERT_EQ(d.bones.size(), 3u);
  // Parents are kept as indices into bones, so the bob hangs from bone 1, the arm.
  EXPECT_EQ(d.bones[2].parent, 1);
  EXPECT_FLOAT_EQ(d.bones[1].rotation, -90);
  EXPECT_FLOAT_EQ(d.bones[1].scaleX, 1.5f);
  EXPECT_FLOAT_EQ(d.bones[1].scaleY, 1);  // default

  ASSERT_EQ(d.slots.size(), 2u);
  EXPECT_EQ(d.slots[0].name, "rod");
  EXPECT_EQ(d.slots[1].color, (Color{1, 1, 1, 0xcc / 255.0f}));
  EXPECT_EQ(d.slots[0].color, Color::White());

  EXPECT_EQ(d.skins[static_cast<std::size_t>(d.defaultSkin)].name, "default");
  // Skin -1 means that no skin is chosen, and the lookup then uses the default skin.
  const AttachmentData* rod = d.ResolveAttachment(-1, 0, d.slots[0].attachment);
  ASSERT_NE(rod, nullptr);
  EXPECT_EQ(rod->image, "skeleton/pendulum/rod.svg");
  EXPECT_FLOAT_EQ(rod->x, 50);
  EXPECT_FLOAT_EQ(rod->width, 100);

  const AnimationData* swing = d.Animation("swing");
  ASSERT_NE(swing, nullptr);
  EXPECT_FLOAT_EQ(swing->duration, 2);  // the last key and the last event
  ASSERT_EQ(swing->bones[0].rotate.size(), 3u);
  EXPECT_EQ(swing->bones[0].rotate[1].curve.type, CurveType::Bezier);
  EXPECT_FLOAT_EQ(swing->bones[0].rotate[1].curve.x2, 0.58f);
  ASSERT_EQ(swing->events.size(), 2u);
  // A timeline's event holds an index into the skeleton's events, not a name.
  EXPECT_EQ(d.events[static_cast<std::size_t>(swing->events[1].event)].name, "tock");

  const AnimationData* rest = d.Animation("rest");
  ASSERT_NE(rest, nullptr);
  EXPECT_FLOAT_EQ(rest->duration, 1);
  EXPECT_EQ(rest->bones[0].translate[0].curve.type, CurveType::Stepped);
  // A null name in the JSON becomes -1, the index that stands for no attachment.
  EXPECT_EQ(rest->slots[0].attachment[0].attachment, -1);  // null hides
}

// One change to the valid pendulum text. The pointer is a JSON pointer such as /bones/1/name, and
// the message leaves out the file name, which the test puts in front.
struct Broken {
  const char* pointer;
  std::optional<Json> value;  // nullopt removes the member
  std::string message;
};

class SkeletonJsonValidation : public ::testing::TestWithParam<Broken> {};

TEST_P(SkeletonJsonValidation, NamesFileSectionAndItem) {
  const Broken& b = GetParam();
  Json j = Json::parse(PendulumJson());
  // Indexing with a pointer creates a missing last member, so a case can add a key, such as /ik,
  // as well as replace one. Removal goes through the parent and erases by the pointer's last part,
  // which therefore has to be an object key and not an array index.
  const Json::json_pointer p(b.pointer);
  if (b.value)
    j[p] = *b.value;
  else
    j[p.parent_pointer()].erase(p.back());
  try {
    // No picture check is passed, so these cases depend on the text alone and need no files.
    ParseSkeletonData(j.dump(), "skeleton/pendulum.json");
    FAIL() << "accepted; expected: " << b.message;
  } catch (const SkeletonDataError& e) {
    // The whole message is compared, so rewording an error in the parser means changing the table
    // too.
    EXPECT_EQ(std::string(e.what()), std::string("skeleton/pendulum.json: ") + b.message);
  }
}

// A macro and not a constant, because the table joins it to the path before it as adjacent string
// literals.
#define BAD_CURVE R"(must be "linear", "stepped" or [cx1, cy1, cx2, cy2])"

// Each case parses the text afresh, so changes do not add up. Some are chosen with care: "bob" as
// the arm's parent does exist, but at index 2, after the arm at index 1. A curve's cx must lie
// within 0..1, while cy is not limited by that rule, as overshooting curves need.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SkeletonJsonValidation,
    ::testing::Values(
        Broken{"/bones", std::nullopt, "bones: required"},
        Broken{"/bones", Json::array(), "bones: must be a non-empty array"},
        Broken{"/bones/1/name", std::nullopt, "bones[1].name: required"},
        Broken{"/bones/2/name", "arm", R"(bones[2].name: duplicate bone "arm")"},
        Broken{"/bones/1/parent", "bob", R"(bones[1].parent: unknown bone "bob" (parents are listed first))"},
        Broken{"/bones/1/x", "10", "bones[1].x: must be a number"},
        Broken{"/bones/1/rotaton", 5, "bones[1].rotaton: unknown key"},
        Broken{"/slots/0/bone", "leg", R"(slots[0].bone: unknown bone "leg")"},
        Broken{"/slots/1/color", "fff", "slots[1].color: must be an RRGGBBAA hex string"},
        Broken{"/skins/Brass/tail", Json::object(), "skins.Brass.tail: unknown slot"},
        Broken{"/skins/default/rod/rod/image", std::nullopt, "skins.default.rod.rod.image: required"},
        Broken{"/skins/default/rod/rod/width", 0, "skins.default.rod.rod.width: must be greater than 0"},
        Broken{"/skins/default/rod/rod/height", std::nullopt, "skins.default.rod.rod.height: required"},
        Broken{"/skins/default/rod/rod/image", "../../etc/passwd",
               R"(skins.default.rod.rod.image: must be a relative path under assets/ without "..")"},
        Broken{"/skins/default/rod/rod/image", "/etc/passwd",
               R"(skins.default.rod.rod.image: must be a relative path under assets/ without "..")"},
        Broken{"/events/tick/int", 1, "events.tick.int: unknown key"},
        Broken{"/animations/swing/bones/leg", Json::object(), "animations.swing.bones.leg: unknown bone"},
        Broken{"/animations/swing/bones/arm/twist", Json::array(),
               "animations.swing.bones.arm.twist: unknown timeline (rotate, translate, scale)"},
        Broken{"/animations/swing/bones/arm/rotate/2/time", 0.5,
               "animations.swing.bones.arm.rotate[2]: time must not decrease"},
        Broken{"/animations/swing/bones/arm/rotate/0/time", -1,
               "animations.swing.bones.arm.rotate[0]: time must not be negative"},
        Broken{"/animations/swing/bones/arm/rotate", Json::array(),
               "animations.swing.bones.arm.rotate: must have at least one key"},
        Broken{"/animations/swing/bones/arm/rotate/1/curve", "smooth",
               "animations.swing.bones.arm.rotate[1].curve: " BAD_CURVE},
        Broken{"/animations/swing/bones/arm/rotate/1/curve", Json::array({0.5, 0, 0.5}),
               "animations.swing.bones.arm.rotate[1].curve: " BAD_CURVE},
        Broken{"/animations/swing/bones/arm/rotate/1/curve", Json::array({1.5, 0, 0.5, 1}),
               "animations.swing.bones.arm.rotate[1].curve: cx1 and cx2 must be within 0..1"},
        Broken{"/animations/rest/bones/root/translate/1/x", true,
               "animations.rest.bones.root.translate[1].x: must be a number"},
        Broken{"/animations/swing/slots/bob/color/1/color", "red",
               "animations.swing.slots.bob.color[1].color: must be an RRGGBBAA hex string"},
        Broken{"/animations/rest/slots/lamp", Json::object(), "animations.rest.slots.lamp: unknown slot"},
        Broken{"/animations/swing/events/0/name", "tack", R"(animations.swing.events[0].name: unknown event "tack")"},
        Broken{"/animations/swing/events/1/time", 0.1, "animations.swing.events[1]: time must not decrease"},
        Broken{"/ik", Json::array(), "ik: unknown section"}));

TEST(SkeletonJson, RefusesTextThatIsNotJson) {
  try {
    ParseSkeletonData("{\"bones\": [", "skeleton/cats-a.json");
    FAIL();
  } catch (const SkeletonDataError& e) {
    // rfind with position 0 tests for a prefix. Only the start is fixed, since the rest of the
    // text comes from the JSON library.
    EXPECT_EQ(std::string(e.what()).rfind("skeleton/cats-a.json: not valid JSON: parse error at line 1", 0), 0u)
        << e.what();
  }
}

TEST(SkeletonJson, NamesAMissingPicture) {
  // Stands in for the disk: every picture exists except one, so the error must name exactly that
  // attachment.
  const auto exists = [](std::string_view image) { return image != "skeleton/pendulum/bob-lit.svg"; };
  EXPECT_THROW(
      {
        try {
          ParseSkeletonData(PendulumJson(), "skeleton/pendulum.json", exists);
        } catch (const SkeletonDataError& e) {
          EXPECT_STREQ(e.what(), "skeleton/pendulum.json: skins.default.bob.bob-lit.image: no picture "
                                 "\"skeleton/pendulum/bob-lit.svg\" under assets/");
          // Thrown on so that EXPECT_THROW sees it. The inner catch only reads the text, and the
          // outer check fails if nothing was thrown at all.
          throw;
        }
      },
      SkeletonDataError);
}

class SkeletonFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetPath::ClearRoots();
    AssetPath::AddRoot(TIDEPOOL_TEST_DATA);
    // A set cached by an earlier test would be returned without reading the files under the root
    // just added.
    SkeletonLibrary::Clear();
  }
  void TearDown() override {
    SkeletonLibrary::Clear();
    AssetPath::ClearRoots();
  }
};

TEST_F(SkeletonFiles, LoadsThroughAssetPathAndFindsThePictures) {
  const SkeletonData d = LoadSkeletonData("skeleton/pendulum.json");
  EXPECT_EQ(d.source, "skeleton/pendulum.json");
  // Attachments of all skins are counted together: rod, bob and bob-lit from the default skin and
  // the bob from "Brass".
  EXPECT_EQ(d.attachments.size(), 4u);
}

TEST_F(SkeletonFiles, NamesAMissingFile) {
  try {
    LoadSkeletonData("skeleton/nothing.json");
    FAIL();
  } catch (const SkeletonDataError& e) {
    // Only the start is compared, because what follows "cannot read" is not fixed by this test.
    EXPECT_EQ(std::string(e.what()).rfind("skeleton/nothing.json: cannot read ", 0), 0u) << e.what();
  }
}

TEST_F(SkeletonFiles, LibraryLoadsEachSetOnce) {
  const auto a = SkeletonLibrary::Get("skeleton/pendulum.json");
  const auto b = SkeletonLibrary::Get("skeleton/pendulum.json");
  // Equal addresses show that the second call returned the loaded set and did not parse the file
  // again.
  EXPECT_EQ(a.get(), b.get());
  EXPECT_TRUE(SkeletonLibrary::IsLoaded("skeleton/pendulum.json"));
  EXPECT_THROW(SkeletonLibrary::Get("skeleton/nothing.json"), SkeletonDataError);
  // A failed load leaves no entry behind, so the name does not count as loaded.
  EXPECT_FALSE(SkeletonLibrary::IsLoaded("skeleton/nothing.json"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Skins of one set differ in the parts they carry: a slot may name a part that no skin of this
// file has, and then draws nothing.
TEST(SkeletonJson, AnAttachmentNoSkinHasIsAcceptedAndResolvesToNothing) {
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(testing_support::PendulumJson());
  // Renames the part in the slot's setup and, on the next line, in an animation key, the two
  // places that can name an attachment.
  j["slots"][1]["attachment"] = "ball";
  j["animations"]["swing"]["slots"]["bob"]["attachment"][1]["name"] = "bob-dim";
  const SkeletonData d = ParseSkeletonData(j.dump(), "skeleton/pendulum.json");
  const int ball = d.FindAttachmentName(1, "ball");
  // The unknown name still gets an index of its own, so it stays distinct from -1, which means
  // hidden; only resolving it against the skins comes back empty.
  ASSERT_GE(ball, 0);
  EXPECT_EQ(d.slots[1].attachment, ball);
  EXPECT_EQ(d.ResolveAttachment(-1, 1, ball), nullptr);
  EXPECT_GE(d.FindAttachmentName(1, "bob-dim"), 0);
}

}  // namespace
}  // namespace engine
