// The order in which the engine calls a component's lifecycle steps, and deferred destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;

// Checks the order of component callbacks by having each Recorder append its tag and the
// callback's name to a shared log, which the tests compare with an expected sequence. Frame runs
// one engine frame on a scene. The log is declared before the scene in each test, so it outlives
// the components that hold a pointer to it. The last two tests cover objects without per-frame
// work, which the scene passes over until something gives them some.
struct Recorder : Component {
  std::vector<std::string>* log;
  std::string tag;
  Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
  void Awake() override { log->push_back(tag + ".Awake"); }
  void OnEnable() override { log->push_back(tag + ".OnEnable"); }
  void Start() override { log->push_back(tag + ".Start"); }
  void Update() override { log->push_back(tag + ".Update"); }
  void LateUpdate() override { log->push_back(tag + ".LateUpdate"); }
  void OnDisable() override { log->push_back(tag + ".OnDisable"); }
  void OnDestroy() override { log->push_back(tag + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { log->push_back(tag + (p ? ".Pause" : ".Resume")); }
};

// Destroyed objects are flushed last, so an object destroyed during a frame still gets both passes
// of it.
void Frame(Scene& s) {
  s.Update();
  s.LateUpdate();
  s.FlushDestroyed();
}

using Log = std::vector<std::string>;

TEST(ComponentLifecycle, ActiveObjectRunsAwakeEnableStartUpdateLateInOrder) {
  Log log;
  Scene scene("t");
  GameObject& go = scene.CreateObject("a");
  go.AddComponent<Recorder>(&log, "a");
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first one.
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
  Frame(scene);
  Frame(scene);
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(ComponentLifecycle, InactiveObjectDefersAwakeUntilActivated) {
  Log log;
  Scene scene("t");
  GameObject& go = scene.CreateObject("a");
  go.SetActive(false);
  go.AddComponent<Recorder>(&log, "a");
  Frame(scene);
  EXPECT_TRUE(log.empty());
  go.SetActive(true);
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
  // Switching off and on again repeats OnEnable but not Awake, which runs once in a component's
  // life.
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST(ComponentLifecycle, DeactivatingParentDisablesChildrenButKeepsTheirOwnFlag) {
  Log log;
  Scene scene("t");
  GameObject& parent = scene.CreateObject("p");
  GameObject& child = GameObject::Create("c", &parent.transform());
  (void)child;
  scene.CreateObject("unused");
  child.AddComponent<Recorder>(&log, "c");
  // Drops the Awake and OnEnable entries, so that only the effect of the parent's switch is
  // compared.
  log.clear();
  parent.SetActive(false);
  EXPECT_EQ(log, (Log{"c.OnDisable"}));
  // The child's own flag is untouched; only the state that takes its ancestors into account
  // changes. That lets the child come back as it was when the parent does.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  Frame(scene);
  EXPECT_EQ(log, (Log{"c.OnDisable"})) << "no updates while the parent is inactive";
}

TEST(ComponentLifecycle, DisabledComponentSkipsUpdatesButStartWaitsForIt) {
  Log log;
  Scene scene("t");
  GameObject& go = scene.CreateObject("a");
  auto& r = go.AddComponent<Recorder>(&log, "a");
  // Disabled before its first frame: OnDisable runs at once, although Start hasn't run yet.
  r.SetEnabled(false);
  Frame(scene);
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  r.SetEnabled(true);
  Frame(scene);
  EXPECT_EQ(log.back(), "a.LateUpdate");
  // The last three entries are Start, Update and LateUpdate, so Start was held back until the
  // component was enabled.
  EXPECT_EQ(log[log.size() - 3], "a.Start");
}

TEST(ComponentLifecycle, DestroyTakesEffectAtEndOfFrameWithDisableThenDestroy) {
  Log log;
  Scene scene("t");
  GameObject& go = scene.CreateObject("a");
  go.AddComponent<Recorder>(&log, "a");
  GameObject& child = GameObject::Create("b", &go.transform());
  child.AddComponent<Recorder>(&log, "b");
  // Handles, because plain references to these objects would dangle after the flush.
  engine::Handle<GameObject> h(&go), hc(&child);
  Frame(scene);
  log.clear();

  go.Destroy();
  EXPECT_TRUE(h) << "still there until the frame ends";
  // The frame is run step by step here so that the log can be checked before the flush.
  scene.Update();
  scene.LateUpdate();
  EXPECT_EQ(log, (Log{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  // The parent's component gets both OnDisable and OnDestroy before the child's gets either.
  scene.FlushDestroyed();
  EXPECT_EQ(log, (Log{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy", "b.OnDisable",
                      "b.OnDestroy"}));
  EXPECT_FALSE(h);
  EXPECT_FALSE(hc);
  EXPECT_TRUE(scene.roots().empty());
}

TEST(ComponentLifecycle, ComponentDestroyRemovesOnlyThatComponent) {
  Log log;
  Scene scene("t");
  GameObject& go = scene.CreateObject("a");
  auto& r = go.AddComponent<Recorder>(&log, "a");
  go.AddComponent<Recorder>(&log, "b");
  engine::Handle<Recorder> hr(&r);
  Frame(scene);
  r.Destroy();
  // The first Recorder still exists until the flush, but lookups skip it, so the second one is
  // found.
  EXPECT_EQ(go.GetComponent<Recorder>()->tag, "b") << "a pending component is no longer found";
  Frame(scene);
  EXPECT_FALSE(hr);
  EXPECT_EQ(go.components().size(), 1u);
}

TEST(ComponentLifecycle, ObjectsCreatedDuringUpdateStartNextFrameAtTheLatest) {
  Log log;
  Scene scene("t");
  struct Spawner : Component {
    Log* log;
    Scene* scene;
    bool spawned = false;
    Spawner(Log* l, Scene* s) : log(l), scene(s) {}
    void Update() override {
      // Without this guard a new object would appear in every frame.
      if (spawned) return;
      spawned = true;
      scene->CreateObject("late").AddComponent<Recorder>(log, "late");
    }
  };
  scene.CreateObject("s").AddComponent<Spawner>(&log, &scene);
  Frame(scene);
  Frame(scene);
  // The object is made while the scene is in its update pass, so its Start may come in that frame
  // or the next. Two frames are run and the position of Start is left open.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "late.Awake");
  EXPECT_NE(std::find(log.begin(), log.end(), "late.Start"), log.end());
}

TEST(ComponentLifecycle, PauseReachesInactiveAwokenComponentsToo) {
  Log log;
  Scene scene("t");
  GameObject& go = scene.CreateObject("a");
  go.AddComponent<Recorder>(&log, "a");
  // Switched off only after Awake has run; the pause call goes by that, not by whether the object
  // is active.
  go.SetActive(false);
  log.clear();
  scene.Pause(true);
  scene.Pause(false);
  EXPECT_EQ(log, (Log{"a.Pause", "a.Resume"}));
}

}  // namespace

// Objects whose components have nothing to update are passed over; what changes that is seen.
TEST(ComponentLifecycle, AComponentAddedToAQuietObjectStartsAndUpdates) {
  // Overrides only Start, so once started it has nothing left to do in a frame.
  struct Quiet : Component {
    int* starts;
    explicit Quiet(int* s) : starts(s) {}
    void Start() override { ++*starts; }
  };
  struct OnlyLate : Component {
    Log* log;
    explicit OnlyLate(Log* l) : log(l) {}
    void LateUpdate() override { log->push_back("late"); }
  };
  Log log;
  int starts = 0;
  Scene scene("t");
  GameObject& go = scene.CreateObject("a");
  go.AddComponent<Quiet>(&starts);
  GameObject& child = GameObject::Create("child", &go.transform());
  child.AddComponent<Quiet>(&starts);
  // The first frame runs the Starts; the others give the scene the chance to pass the objects
  // over, and would show a second Start.
  for (int i = 0; i < 3; ++i) Frame(scene);
  EXPECT_EQ(starts, 2) << "each started once";

  // The quiet parent still passes its frames on to a child that has work.
  child.AddComponent<Recorder>(&log, "c");
  Frame(scene);
  EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));

  // A component added to the quiet object itself, and one added while it was disabled.
  log.clear();
  go.AddComponent<Recorder>(&log, "a");
  Frame(scene);
  // Each pass goes through the whole tree, parent before child: all Updates come first, then all
  // LateUpdates.
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
  log.clear();
  GameObject& other = scene.CreateObject("b");
  other.AddComponent<Quiet>(&starts);
  auto& late = other.AddComponent<OnlyLate>(&log);
  // Disabled while frames go by, so the object has no active work and may be passed over. Enabling
  // the component again must bring it back.
  late.SetEnabled(false);
  for (int i = 0; i < 2; ++i) Frame(scene);
  late.SetEnabled(true);
  log.clear();
  Frame(scene);
  EXPECT_EQ(log, (Log{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "late"}));
  // Two from the parent and child above and one from the new object; none was started again when
  // its object woke.
  EXPECT_EQ(starts, 3);
}

// A branch of quiet objects is passed over whole; whatever brings work into it is seen on the
// next frame: a component added deep in it (also by a later sibling during a pass), an object
// switched on in it, an object moved or made under it.
TEST(ComponentLifecycle, AQuietBranchWakesForWhateverBringsWorkIntoIt) {
  struct Quiet : Component {};
  // Adds a component to another object from inside the update pass, then clears its target so that
  // this happens once.
  struct Adder : Component {
    GameObject* target = nullptr;
    Log* log = nullptr;
    void Update() override {
      if (!target) return;
      target->AddComponent<Recorder>(log, "added");
      target = nullptr;
    }
  };
  Log log;
  Scene scene("t");
  GameObject& root = scene.CreateObject("root");
  root.AddComponent<Quiet>();
  GameObject& mid = GameObject::Create("mid", &root.transform());
  mid.AddComponent<Quiet>();
  GameObject& leaf = GameObject::Create("leaf", &mid.transform());
  leaf.AddComponent<Quiet>();
  GameObject& off = GameObject::Create("off", &mid.transform());
  // Switched off before the Recorder is added, so Awake is deferred and the log stays empty during
  // the quiet frames.
  off.SetActive(false);
  off.AddComponent<Recorder>(&log, "off");
  GameObject& busy = GameObject::Create("busy", &root.transform());
  // The tree is now root with mid and busy below it, and leaf and off below mid. Adder has an
  // Update, so work remains under root while the mid branch is quiet.
  Adder& adder = busy.AddComponent<Adder>();
  for (int i = 0; i < 3; ++i) Frame(scene);
  ASSERT_TRUE(log.empty());

  leaf.AddComponent<Recorder>(&log, "leaf");
  Frame(scene);
  EXPECT_EQ(log, (Log{"leaf.Awake", "leaf.OnEnable", "leaf.Start", "leaf.Update", "leaf.LateUpdate"}));
  log.clear();
  leaf.GetComponent<Recorder>()->Destroy();
  // Runs until the branch is quiet again, so that the next case has to wake it and doesn't profit
  // from this one. The same is done after the later cases.
  for (int i = 0; i < 3; ++i) Frame(scene);
  log.clear();

  off.SetActive(true);
  Frame(scene);
  EXPECT_EQ(log, (Log{"off.Awake", "off.OnEnable", "off.Start", "off.Update", "off.LateUpdate"}));
  log.clear();
  off.GetComponent<Recorder>()->Destroy();
  for (int i = 0; i < 3; ++i) Frame(scene);
  log.clear();

  // The busy sibling, updated after the quiet branch, adds to it during the pass.
  adder.target = &leaf;
  adder.log = &log;
  // The pass has already gone by leaf when the component is added, so its Start falls in the next
  // frame, the one checked below.
  Frame(scene);
  log.clear();
  Frame(scene);
  EXPECT_EQ(log, (Log{"added.Start", "added.Update", "added.LateUpdate"}));
  log.clear();
  leaf.GetComponent<Recorder>()->Destroy();
  for (int i = 0; i < 3; ++i) Frame(scene);
  log.clear();

  GameObject& outside = scene.CreateObject("outside");
  outside.AddComponent<Recorder>(&log, "moved");
  // Lets the component start outside first, so after the move only its regular updates are
  // expected.
  Frame(scene);
  outside.transform().SetParent(&leaf.transform());
  log.clear();
  Frame(scene);
  EXPECT_EQ(log, (Log{"moved.Update", "moved.LateUpdate"}));
  log.clear();
  GameObject::Create("made", &leaf.transform()).AddComponent<Recorder>(&log, "made");
  Frame(scene);
  // Made was woken during AddComponent, so those entries precede the frame. Within each pass moved
  // comes first, being the earlier child of leaf.
  EXPECT_EQ(log, (Log{"made.Awake", "made.OnEnable", "moved.Update", "made.Start", "made.Update", "moved.LateUpdate", "made.LateUpdate"}));
}
