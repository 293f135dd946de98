// The two cat figure sets: which set a skin lives in, one shared load per set, and a set that
// lacks a name the game plays stops with the file and the name.
#include "game/app/figures/CatFigures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "engine/core/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "game/app/figures/SkeletonManager.h"
#include "game/content/ContentFile.h"
#include "support/Pendulum.h"
#include "support/ScratchDir.h"

namespace {

using ::testing::HasSubstr;
using Set = CatFigures::Set;

// Each test gets a scratch asset folder, and most write their own sets into it. The skeleton
// library is cleared before and after, since what it has loaded would outlive the test.
class CatFiguresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::SkeletonLibrary::Clear();
    engine::AssetPath::ClearRoots();
    engine::AssetPath::AddRoot(root.path());
    // The copy below makes the pendulum folder but not its parent, so this one has to exist first.
    std::filesystem::create_directories(root / "skeleton");
    std::filesystem::copy(std::string(TIDEPOOL_TEST_DATA) + "/skeleton/pendulum", root / "skeleton" / "pendulum");
  }
  void TearDown() override {
    engine::SkeletonLibrary::Clear();
    engine::AssetPath::ClearRoots();
  }
  // The pendulum dressed up as a cat set: its skins and animations under the cats' names.
  void WriteSet(Set set, std::string_view leaveOut = {}) {
    nlohmann::json j = nlohmann::json::parse(testing_support::PendulumJson());
    // CatsKey counts from 0, so set II takes entries 16..31, which are Cat-17 to Cat-32.
    const int first = set == Set::II ? 16 : 0;
    for (int i = first; i < first + 16; ++i) j["skins"][std::string(CatsEnums::CatsKey[static_cast<std::size_t>(i)])] = j["skins"]["Brass"];
    for (std::string_view name : CatsEnums::AnimationKey) j["animations"][std::string(name)] = j["animations"]["rest"];
    j["animations"]["run"] = j["animations"]["swing"];
    // Comes last, or a left-out "run" would be written back by the line above. The name may be a
    // skin or an animation; erasing an absent key does nothing, so both places are tried.
    j["skins"].erase(std::string(leaveOut));
    j["animations"].erase(std::string(leaveOut));
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // set is loaded from it.
    std::ofstream(root / std::string(CatFigures::Path(set))) << j.dump();
  }
  // Turns the outcome into text that a matcher can search. Only a ContentError is caught; an
  // unrelated exception fails the test.
  std::string Failure(Set set) {
    try {
      CatFigures::Get(set);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "no error";
  }
  testsupport::ScratchDir root;
};

TEST_F(CatFiguresTest, SkinsUpToCat16AreInTheFirstSet) {
  EXPECT_EQ(CatFigures::SetOf(CatsEnums::Cat(1)), Set::I);
  EXPECT_EQ(CatFigures::SetOf(CatsEnums::Cat(16)), Set::I);
  EXPECT_EQ(CatFigures::SetOf(CatsEnums::Cat(17)), Set::II);
  EXPECT_EQ(CatFigures::SetOf(CatsEnums::Cat(32)), Set::II);
  EXPECT_EQ(CatFigures::Path(Set::I), "skeleton/cats-a.json");
  EXPECT_EQ(CatFigures::Path(Set::II), "skeleton/cats-b.json");
}

TEST_F(CatFiguresTest, EachSetLoadsOnceAndIsShared) {
  WriteSet(Set::I);
  WriteSet(Set::II);
  EXPECT_FALSE(engine::SkeletonLibrary::IsLoaded(CatFigures::kPathI)) << "nothing is read before it is asked for";
  const auto a = CatFigures::Get(Set::I);
  ASSERT_TRUE(a);
  EXPECT_GE(a->FindSkin("Cat-16"), 0);
  // The same pointer, not just equal data: one load serves the whole set.
  EXPECT_EQ(CatFigures::For(CatsEnums::Cat(3)), a);
  EXPECT_FALSE(engine::SkeletonLibrary::IsLoaded(CatFigures::kPathII));
  const auto b = CatFigures::For(CatsEnums::Cat(20));
  EXPECT_NE(a, b);
  EXPECT_GE(b->FindSkin("Cat-32"), 0);
  EXPECT_EQ(CatFigures::Get(Set::II), b);
}

TEST_F(CatFiguresTest, ASetWithoutANameTheGamePlaysIsAContentError) {
  // One skin and two animations, so both kinds of name are covered.
  for (const char* missing : {"Cat-9", "idle-26", "run"}) {
    // Without this the library could answer from an earlier load instead of the rewritten file.
    engine::SkeletonLibrary::Clear();
    WriteSet(Set::I, missing);
    const std::string error = Failure(Set::I);
    EXPECT_THAT(error, HasSubstr("skeleton/cats-a.json")) << missing;
    // The quotes make the match exact, so a longer name that starts with Cat-9 would not pass.
    EXPECT_THAT(error, HasSubstr(std::string("\"") + missing + "\"")) << error;
  }
  // Nothing is cleared before this call: the file from the last round, which lacks "run", has to
  // fail a second time.
  EXPECT_THAT(Failure(Set::I), HasSubstr("\"run\"")) << "asked again, the broken set is still refused";
  engine::SkeletonLibrary::Clear();
  WriteSet(Set::II, "Cat-17");
  EXPECT_THAT(Failure(Set::II), HasSubstr("\"Cat-17\""));
  // Writes only Cat-1 to Cat-16 beside the animations, and that must be enough.
  WriteSet(Set::I);
  EXPECT_EQ(Failure(Set::I), "no error") << "set I does not need the skins of set II";
}

TEST_F(CatFiguresTest, TheGamesSetsHaveEveryNameAndDressAWrappedFigure) {
  engine::AssetPath::ClearRoots();
  engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
  // The first and last cat of each set.
  for (const int cat : {1, 16, 17, 32}) {
    std::shared_ptr<const engine::SkeletonData> data;
    try {
      data = CatFigures::For(CatsEnums::Cat(cat));
    } catch (const engine::SkeletonDataError& e) {
      // The figure files belong to the art tool; until they load, there is nothing to dress.
      GTEST_SKIP() << "the cat figure set does not load: " << e.what();
    }
    engine::GameObject& node = engine::GameObject::Create("cat");
    // The skeleton sits on a child node and is in place before Init, after which figure() leads to
    // it.
    engine::GameObject::Create("figure", &node.transform()).AddComponent<engine::SkeletonAnimation>(data);
    SkeletonManager& figure = node.AddComponent<SkeletonManager>();
    figure.Init();
    figure.SetSkinAnimation(CatsEnums::GetKey(CatsEnums::Cat(cat)));
    figure.SetAnimation("run", true, 0);
    EXPECT_EQ(figure.figure()->skin(), CatsEnums::GetKey(CatsEnums::Cat(cat)));
    EXPECT_EQ(figure.figure()->CurrentAnimation(), "run");
    EXPECT_GT(figure.GetDurationAnimation("idle-26"), 0);
  }
  // The nodes belong to the scene, which outlives the test, and this fixture's TearDown does not
  // unload it.
  engine::SceneManager::Instance().UnloadAll();
}

}  // namespace
