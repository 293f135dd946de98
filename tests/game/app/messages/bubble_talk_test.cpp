// The cats' talk bubbles: one at a time, shown for 2 to 3 s, random pings every 5 to 10 s, taps
// ignored while a bubble shows, and talkers that leave are never chosen again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Sprites.h"
#include "engine/routine/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/messages/BubbleTalk.h"
#include "game/app/messages/BubbleTalkManager.h"

namespace {

// A talker that notes what it was asked to do.
class FakeTalker : public engine::Component, public ITalk {
 public:
  // Counters rather than a flag let a test tell one showing from two; showing() derives the
  // present state, so 2 enables and 1 disable read as shown, and 2 of each as hidden.
  int enables = 0, disables = 0;
  std::string line;
  const engine::Sprite* icon = nullptr;
  void Enable() override { ++enables; }
  void Disable() override { ++disables; }
  // Registration goes through the manager's instance, so a BubbleTalkManager has to exist before a
  // talker registers; SetUp creates it first.
  void Register() override { BubbleTalkManager::Instance()->Register(this); }
  void UnRegister() override { BubbleTalkManager::Instance()->UnRegister(this); }
  // Each Init call empties what the other one sets, so line and icon together tell which kind of
  // content came last. Disable leaves both alone, which lets a test still read them after the
  // bubble is gone.
  void InitTextTalk(std::string_view m) override {
    line = m;
    icon = nullptr;
  }
  void InitSpriteTalk(const engine::Sprite* i) override {
    icon = i;
    line.clear();
  }
  bool CanTalk() override { return room; }
  bool showing() const { return enables > disables; }
  bool room = true;  // its bubble would cover nobody
};

class BubbleTalkTest : public ::testing::Test {
 protected:
  // Reset has to come before the manager is created, because it unloads every scene and would take
  // the new manager with it.
  void SetUp() override {
    engine::Log::SetQuiet(true);
    Reset();
    engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    // The touch and random tables hold one entry each and differ from one another, so the content
    // a talker receives shows which of the two paths chose it.
    ApplicationLanguage::Text_talk_random = {"Meow!"};
    ApplicationLanguage::Text_talk_touch = {"Hehe!"};
    manager = &engine::GameObject::Create("talk").AddComponent<BubbleTalkManager>();
    manager->Talk_Icon = {"ui/icon-heart"};
    manager->Touch_Talk_Icon = {"ui/icon-star-full"};
  }
  void TearDown() override { Reset(); }
  // Scenes, routines, tweens, the clock and the random sequence are shared by the whole process,
  // so each is put back here. The fixed seed makes the draws repeat from run to run.
  static void Reset() {
    engine::SceneManager::Instance().UnloadAll();
    engine::Scheduler::Instance().Clear();
    engine::TweenManager::Instance().Clear();
    engine::Time::Reset();
    engine::Random::Seed(11);
  }
  static void Run(double seconds) {
    // Steps whole frames of 0.05 s, so Run(1.95) makes 39 of them. The small tolerance stops the
    // rounding left by repeated subtraction from adding one frame too many, which would matter to
    // the tests that check just before a limit.
    for (; seconds > 1e-6; seconds -= 0.05) {
      engine::Engine::StepFrame(0.05f);
    }
  }
  // The fake does not register itself on creation, so the helper does it; each talker sits on its
  // own game object and can be destroyed alone.
  FakeTalker& Talker(const char* name) {
    FakeTalker& t = engine::GameObject::Create(name).AddComponent<FakeTalker>();
    t.Register();
    return t;
  }
  BubbleTalkManager* manager = nullptr;
};

TEST_F(BubbleTalkTest, ATapMakesACatAnswerForTwoToThreeSeconds) {
  FakeTalker& cat = Talker("cat");
  manager->PingTalk(&cat);
  EXPECT_TRUE(manager->IsBusy());
  EXPECT_TRUE(cat.showing());
  // A tap may be answered with either a text or an icon, so both count, but the content must come
  // from the touch tables.
  EXPECT_TRUE(cat.line == "Hehe!" || cat.icon == engine::Sprites::Get("ui/icon-star-full")) << "a touch line or a touch icon";
  // 1.95 s is just short of the 2 s minimum; the further 1.1 s below reach 3.05 s, just past the 3
  // s maximum. The test therefore holds for whatever duration was drawn.
  Run(1.95);
  EXPECT_TRUE(cat.showing());
  Run(1.1);
  EXPECT_FALSE(cat.showing());
  EXPECT_FALSE(manager->IsBusy());
}

TEST_F(BubbleTalkTest, TappingAnotherCatWhileABubbleShowsDoesNothing) {
  FakeTalker& a = Talker("a");
  FakeTalker& b = Talker("b");
  manager->PingTalk(&a);
  manager->PingTalk(&b);
  EXPECT_EQ(b.enables, 0);
  EXPECT_EQ(manager->currentTalk(), &a);
}

TEST_F(BubbleTalkTest, RandomPingsPickRegisteredTalkersAndShowLinesAndIcons) {
  std::vector<FakeTalker*> cats = {&Talker("a"), &Talker("b"), &Talker("c")};
  int lines = 0, icons = 0;
  for (int round = 0; round < 40; ++round) {
    Run(10.5);  // at most 10 s between pings, at most 3 s shown
    // Content is cleared after each round, so a cat adds at most one line and one icon per round.
    // It is read even when the bubble has already been hidden.
    for (FakeTalker* c : cats) {
      if (!c->line.empty()) ++lines;
      if (c->icon) ++icons;
      c->line.clear();
      c->icon = nullptr;
    }
  }
  for (FakeTalker* c : cats) EXPECT_GT(c->enables, 0) << "every cat gets a turn";
  EXPECT_GT(lines, 0);
  EXPECT_GT(icons, 0);
  int total = 0;
  for (FakeTalker* c : cats) total += c->enables;
  // The rounds last 40 * 10.5 = 420 s in all. 420 / 13 is about 32.3, so at least 33 pings are
  // needed; 420 / 5 + 1 allows at most 85, the extra one covering a ping at the edge of the span.
  EXPECT_GE(total, 40 * 10.5 / 13) << "a ping at least every 13 s (10 s wait, up to 3 s shown)";
  EXPECT_LE(total, 40 * 10.5 / 5 + 1) << "never more than one every 5 s";
}

TEST_F(BubbleTalkTest, ACatThatLeavesKeepsItsBubbleUntilTheHideButIsNeverChosenAgain) {
  FakeTalker& a = Talker("a");
  FakeTalker& b = Talker("b");
  manager->PingTalk(&a);
  // Leaving the list must not cancel the hide that is already due: the bubble still gets its
  // single Disable within the 3 s maximum.
  a.UnRegister();
  Run(3.1);
  EXPECT_EQ(a.disables, 1) << "hidden by the hide routine as usual";
  const int before = a.enables;
  // 200 s hold about 15 cycles even at the slowest pace of 13 s, so a stale entry for the first
  // cat would almost surely be drawn at some point.
  Run(200);
  EXPECT_EQ(a.enables, before);
  EXPECT_GT(b.enables, 0);
}

TEST_F(BubbleTalkTest, ACatWithoutRoomForItsBubblePassesItsTurnAndIgnoresATap) {
  FakeTalker& cramped = Talker("cramped");
  FakeTalker& free = Talker("free");
  cramped.room = false;
  // A refused tap must leave the manager idle. If it stayed busy with no bubble up, later taps and
  // pings would be ignored.
  manager->PingTalk(&cramped);
  EXPECT_FALSE(manager->IsBusy()) << "no bubble, so the next tap or ping may show one";
  EXPECT_EQ(cramped.enables, 0);
  Run(200);
  EXPECT_EQ(cramped.enables, 0);
  // At 13 s per cycle, 200 s give about 15 pings. Were the turns of the cramped cat simply lost,
  // roughly half would go missing and the count would probably fall short of 13.
  EXPECT_GT(free.enables, 13) << "every ping lands on the one with room";

  free.room = false;
  const int before = free.enables;
  // Now nobody has room, so no new bubble may start. The minute also gives a bubble still up from
  // the previous run time to hide before IsBusy is checked.
  Run(60);
  EXPECT_EQ(free.enables, before);
  EXPECT_FALSE(manager->IsBusy());
}

TEST_F(BubbleTalkTest, ACatThatCameToRestTwiceLeavesTheTalkersWithOneUnregistration) {
  FakeTalker& a = Talker("a");
  // A second registration of the same talker must not add a second entry, or the single UnRegister
  // below would leave one behind and the random loop could still choose the cat.
  a.Register();  // a box opened on it, then a runner came home: it rests again
  EXPECT_EQ(manager->talkers(), 1u);
  a.UnRegister();  // off to the track
  EXPECT_EQ(manager->talkers(), 0u);
  Run(60);
  EXPECT_EQ(a.enables, 0) << "a cat on the track does not talk from its empty cell";
}

TEST_F(BubbleTalkTest, ADestroyedCatIsForgottenEvenWhileItsBubbleShows) {
  FakeTalker& a = Talker("a");
  manager->PingTalk(&a);
  // FakeTalker has no teardown that unregisters it, so the manager itself has to notice that its
  // current talker is gone, end the busy state and drop the entry.
  a.gameObject().Destroy();
  Run(3.1);
  EXPECT_FALSE(manager->IsBusy());
  EXPECT_EQ(manager->talkers(), 0u);
  // 20 s exceed the longest wait of 10 s, so a random ping falls due while no talker is left. The
  // test passes by getting through it without a crash.
  Run(20);  // the random loop must not pick it
  SUCCEED();
}

TEST_F(BubbleTalkTest, TheBubbleOnACatPopsInWithTextOrIconAndOutAgain) {
  engine::GameObject& cat = engine::GameObject::Create("cat");
  ShellLayout::Talk look;
  look.bubble = "ui/speech-bubble";
  look.size = {2.2f, 1.1f};
  BubbleTalk& bubble = BubbleTalk::Attach(cat, look, 20);
  bubble.Register();
  EXPECT_FALSE(bubble.showing());
  EXPECT_EQ(manager->talkers(), 1u);

  bubble.Enable();
  bubble.InitTextTalk("Meow!");
  EXPECT_TRUE(bubble.showing());
  EXPECT_EQ(bubble.text_talk->text(), "Meow!");
  EXPECT_TRUE(bubble.text_talk->gameObject().activeSelf());
  EXPECT_FALSE(bubble.sprite_talk->gameObject().activeSelf());
  // The pop-in is a tween; a quarter of a second is enough for it to end at exactly full scale.
  Run(0.25);
  EXPECT_FLOAT_EQ(bubble.transform_text->transform().localScale().x, 1);

  // Content can be swapped while the bubble is up, without another Enable; text and icon are
  // exclusive, so one object goes off as the other comes on.
  bubble.InitSpriteTalk(engine::Sprites::Get("ui/icon-heart"));
  EXPECT_FALSE(bubble.text_talk->gameObject().activeSelf());
  EXPECT_TRUE(bubble.sprite_talk->gameObject().activeSelf());

  bubble.Disable();
  bubble.Enable();  // finishes the shrink first, so it stays shown
  // A shrink left running from the Disable would hide the bubble within this time, so waiting it
  // out proves that the later Enable won.
  Run(0.25);
  EXPECT_TRUE(bubble.showing());
  bubble.Disable();
  Run(0.25);
  EXPECT_FALSE(bubble.showing());

  cat.Destroy();
  // The destruction needs a frame to be carried out before the talker count can be checked.
  Run(0.05);
  EXPECT_EQ(manager->talkers(), 0u) << "a destroyed bubble leaves the talkers";
}

}  // namespace
