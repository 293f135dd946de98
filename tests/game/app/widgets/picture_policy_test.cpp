// A picture missing from the content, or broken, stops the build of the screen that names it with
// a content error naming the content file and the picture; no stand-in is drawn instead.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprites.h"
#include "engine/ui/UiTree.h"
#include "game/app/widgets/DialogWidgets.h"
#include "game/content/ContentFile.h"
#include "game/content/Pictures.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using PicturePolicy = engine::testing_support::PictureTest;

struct Case {
  const char* picture;
  const char* file;  // the picture file the message names
};
const Case kFaulty[] = {
    {"no_such_picture", "svg/no_such_picture.svg"},
    {"test_broken", "test_broken.svg"},
};

TEST_F(PicturePolicy, AFaultyPictureIsAContentErrorNamingWhereAndTheFile) {
  for (const Case& c : kFaulty) {
    try {
      RequirePicture(c.picture, "content/settings.json");
      ADD_FAILURE() << c.picture << " was accepted";
    } catch (const ContentError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind("content/settings.json: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.picture), std::string::npos) << message;
      EXPECT_NE(message.find(c.file), std::string::npos) << message;
    }
  }
  const engine::Sprite* good = RequirePicture("test_red_square", "content/settings.json");
  EXPECT_EQ(good, engine::Sprites::Get("test_red_square"));
}

TEST_F(PicturePolicy, TheKitsPictureStopsTheBuildInsteadOfDrawingTheStandIn) {
  engine::Scene scene("picture policy");
  engine::GameObject& root = scene.CreateObject("Root");
  engine::ui::RectTransform& canvas = root.AddComponent<engine::ui::RectTransform>();
  engine::ui::RectTransform& box = DialogWidgets::Box(canvas.transform(), "Box", {50, 50}, {100, 100});
  for (const Case& c : kFaulty) EXPECT_THROW(DialogWidgets::Picture(box, c.picture), ContentError) << c.picture;
  EXPECT_EQ(DialogWidgets::Picture(box, "test_red_square").sprite, engine::Sprites::Get("test_red_square"));
}

}  // namespace
