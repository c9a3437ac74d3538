/*
 * Exercises the scene side of the platform without a window: object lifetimes, the object tree,
 * hit tests, rounding, input and the camera. An Engine is given a headless front end and a
 * function that fills a scene. LoadScene runs that function, and RunFrame makes the start and
 * update calls and then carries out pending destruction and reloads. SceneTest shares one small
 * scene between the lifetime tests, and its Recorder components log their calls in a global list.
 * The later tests build their own scenes or use Input, Camera and RoundToInt alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/Rounding.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/HeadlessFrontEnd.h"

namespace platform {
namespace {

// Global because the Recorders are created inside the scene function and have no link to the
// fixture. The fixture clears it before loading, so tests don't see each other's calls.
std::vector<std::string> calls;

class Recorder : public ComponentOf<Recorder> {
 public:
  void Awake() override { calls.push_back("awake " + gameObject().name()); }
  void Start() override { calls.push_back("start " + gameObject().name()); }
  void Update() override { calls.push_back("update " + gameObject().name()); }
};

// A class-level value of the kind the game keeps across scene loads.
int loadsSeen = 0;

// Loads a scene with an active object "a" and an object "b" under the inactive "hidden". Both "a"
// and "b" carry a Recorder, so the log shows what an inactive ancestor holds back.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest()
      : frontEnd_("/nonexistent", HeadlessFrontEnd::LogEcho::Silent),
        engine_(frontEnd_, [](Scene& scene) {
          ++loadsSeen;
          scene.CreateObject("a").AddComponent<Recorder>();
          GameObject& hidden = scene.CreateObject("hidden");
          hidden.SetActive(false);
          scene.CreateObject("b", {}, &hidden).AddComponent<Recorder>();
        }) {
    // Both globals are reset before LoadScene, so what the load itself logs is kept: two awake
    // calls and one load seen.
    calls.clear();
    loadsSeen = 0;
    engine_.LoadScene();
  }
  Scene& scene() { return engine_.scene(); }

  // Has to stay above `engine_`: members are built in the order of declaration, and the engine is
  // constructed with this front end.
  HeadlessFrontEnd frontEnd_;
  Engine engine_;
};

// Awake reaches "b" although its parent is inactive, while Start and Update don't.
TEST_F(SceneTest, EveryCreationCallComesBeforeAnyFirstFrameCall) {
  EXPECT_EQ(calls, (std::vector<std::string>{"awake a", "awake b"}));
  engine_.RunFrame(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"awake a", "awake b", "start a", "update a"}));
}

TEST_F(SceneTest, AnObjectStartsOnTheFirstFrameOnWhichItIsActiveInTheHierarchy) {
  engine_.RunFrame(0.1);
  calls.clear();
  // The object is searched for in the full list because it is inactive, and Find passes over what
  // isn't active in the hierarchy, as the check on "b" shows.
  GameObject* hidden = nullptr;
  for (const auto& object : scene().objects()) {
    if (object->name() == "hidden") {
      hidden = object.get();
    }
  }
  EXPECT_EQ(scene().Find("b"), nullptr);
  hidden->SetActive(true);
  engine_.RunFrame(0.1);
  // "b" starts before "a" is updated: the start calls of a frame all come ahead of its update
  // calls.
  EXPECT_EQ(calls, (std::vector<std::string>{"start b", "update a", "update b"}));
}

TEST_F(SceneTest, AComponentAddedBetweenFramesIsCreatedAtOnceAndStartsBeforeTheNextEveryFrameCalls) {
  engine_.RunFrame(0.1);
  calls.clear();
  scene().CreateObject("late").AddComponent<Recorder>();
  EXPECT_EQ(calls, std::vector<std::string>{"awake late"});
  engine_.RunFrame(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"awake late", "start late", "update a", "update late"}));
}

TEST_F(SceneTest, ADestroyedObjectIsGoneForLookupsAtOnceAndRemovedAtTheEndOfTheFrame) {
  GameObject* a = scene().Find("a");
  GameObject& child = scene().CreateObject("child", {}, a);
  const ObjectId childId = child.id();
  scene().Destroy(*a);
  EXPECT_EQ(scene().Find("a"), nullptr);
  EXPECT_EQ(scene().Find(childId), nullptr);
  // The Recorder on "b" still exists but sits under an inactive parent, so it isn't found either.
  EXPECT_EQ(scene().FindComponent<Recorder>(), nullptr);
  // Counted after Destroy, and "a" and its child are still in the list. Only the end of the frame
  // takes out these two.
  const std::size_t before = scene().objects().size();
  engine_.RunFrame(0.1);
  EXPECT_EQ(scene().objects().size(), before - 2);
}

TEST_F(SceneTest, AReloadTakesEffectAtTheEndOfTheFrameAndClassLevelValuesSurvive) {
  // Compared only until the frame has run. After that the object it points to is gone with the old
  // scene.
  GameObject* before = scene().Find("a");
  engine_.ReloadScene();
  EXPECT_EQ(scene().Find("a"), before);
  engine_.RunFrame(0.1);
  EXPECT_EQ(loadsSeen, 2);
  EXPECT_NE(scene().Find("a"), nullptr);
}

// An object attached under an object already marked for destruction kept a parent that was
// freed at the end of the frame.
TEST_F(SceneTest, AnObjectAttachedOrCreatedUnderAnObjectMarkedForDestructionGoesWithIt) {
  GameObject& dying = scene().CreateObject("dying");
  GameObject& attached = scene().CreateObject("attached");
  scene().CreateObject("attachedChild", {}, &attached);
  scene().Destroy(dying);
  attached.SetParent(&dying);
  scene().CreateObject("created", {}, &dying);
  EXPECT_EQ(scene().FindEvenIfHidden("attachedChild"), nullptr) << "gone for lookups at once";
  engine_.RunFrame(0.1);
  for (const auto& object : scene().objects()) {
    // Searching for the part "attached" catches both "attached" and "attachedChild".
    EXPECT_EQ(object->name().find("attached"), std::string::npos) << object->name();
    EXPECT_NE(object->name(), "created");
  }
}

// Ids started again at 1 in every scene, so an id kept across a reload named another object.
TEST_F(SceneTest, ObjectIdsAreNeverGivenTwiceInARun) {
  ObjectId highestBefore = kNoObject;
  for (const auto& object : scene().objects()) {
    highestBefore = std::max(highestBefore, object->id());
  }
  engine_.ReloadScene();
  engine_.RunFrame(0.1);
  for (const auto& object : scene().objects()) {
    EXPECT_GT(object->id(), highestBefore) << object->name();
  }
  // An id kept from the old scene finds nothing in the new one, and so can't lead to a different
  // object.
  EXPECT_EQ(scene().Find(highestBefore), nullptr);
}

// A front end that notes which sources' clips are stopped.
class StopRecordingFrontEnd : public HeadlessFrontEnd {
 public:
  StopRecordingFrontEnd() : HeadlessFrontEnd("/nonexistent", LogEcho::Silent) {}
  void StopClip(std::uint64_t sourceKey) override { stopped.push_back(sourceKey); }

  std::vector<std::uint64_t> stopped;
};

// The music loop of the old scene went on playing after a restart.
TEST(AudioSourceTest, ASourceThatGoesStopsTheLoopItPlaysAndLetsAClipPlayedOncePlayOut) {
  StopRecordingFrontEnd frontEnd;
  Engine engine(frontEnd, [](Scene& scene) {
    AudioSource& music = scene.CreateObject("music").AddComponent<AudioSource>();
    music.clip = AudioClip{"music"};
    music.loop = true;
    scene.CreateObject("click").AddComponent<AudioSource>().clip = AudioClip{"click"};
    scene.CreateObject("silent").AddComponent<AudioSource>().loop = true;
  });
  engine.LoadScene();
  engine.RunFrame(0.1);
  // Read before the reload, while the object still exists. The key passed to StopClip is expected
  // to equal this object id.
  const ObjectId music = engine.scene().Find("music")->id();
  for (const char* name : {"music", "click", "silent"}) {
    engine.scene().Find(name)->RequireComponent<AudioSource>().Play();
  }
  engine.ReloadScene();
  engine.RunFrame(0.1);
  EXPECT_EQ(frontEnd.stopped, std::vector<std::uint64_t>{music});
}

// The test build defined NDEBUG, so the tree's own checks never ran where the tests run.
TEST(SceneTreeDeathTest, AttachingAnObjectUnderItsOwnDescendantFailsAnAssertion) {
  HeadlessFrontEnd frontEnd("/nonexistent", HeadlessFrontEnd::LogEcho::Silent);
  Engine engine(frontEnd, [](Scene&) {});
  engine.LoadScene();
  GameObject& root = engine.scene().CreateObject("root");
  GameObject& child = engine.scene().CreateObject("child", {}, &root);
  // The pattern is looked for in the text that the failed assertion prints, so it depends on
  // assertions being compiled in and on that name occurring in the checked expression.
  EXPECT_DEATH(root.SetParent(&child), "IsDescendantOf");
}

TEST(SceneTreeDeathTest, AMissingRequiredComponentEndsTheProgramNamingTheObject) {
  HeadlessFrontEnd frontEnd("/nonexistent", HeadlessFrontEnd::LogEcho::Silent);
  Engine engine(frontEnd, [](Scene&) {});
  engine.LoadScene();
  const GameObject& bare = engine.scene().CreateObject("bare");
  EXPECT_DEATH(static_cast<void>(bare.RequireComponent<BoxCollider>()), "object bare .* carries no component");
}

// Attaching leaves the child at (5, 5, 5). After that the child follows its parent: moving the
// parent by (1, 0, -1) gives (6, 5, 4), and taking it from (2, 2, 2) to the origin shifts the
// child by -2 on each axis to (4, 3, 2).
TEST(SceneTree, ObjectsKeepTheirWorldPositionWhenAttachedAndCarryTheirDescendants) {
  HeadlessFrontEnd frontEnd("/nonexistent", HeadlessFrontEnd::LogEcho::Silent);
  Engine engine(frontEnd, [](Scene&) {});
  engine.LoadScene();
  Scene& scene = engine.scene();
  GameObject& parent = scene.CreateObject("parent", {1, 2, 3});
  GameObject& child = scene.CreateObject("child", {5, 5, 5});
  child.SetParent(&parent);
  EXPECT_EQ(child.position(), (Vector3{5, 5, 5}));
  parent.Translate({1, 0, -1});
  EXPECT_EQ(child.position(), (Vector3{6, 5, 4}));
  parent.SetPosition({0, 0, 0});
  EXPECT_EQ(child.position(), (Vector3{4, 3, 2}));

  GameObject& original = scene.CreateTemplate("template");
  original.SetTag("Card");
  original.AddComponent<SpriteRenderer>().sprite = Picture{"face"};
  // The position given is in world space even though a parent is named, and the parent stands at
  // the origin here.
  GameObject& copy = scene.Instantiate(original, {7, 8, 9}, &parent);
  EXPECT_EQ(copy.position(), (Vector3{7, 8, 9}));
  EXPECT_EQ(copy.parent(), &parent);
  EXPECT_EQ(copy.tag(), "Card");
  EXPECT_EQ(copy.GetComponent<SpriteRenderer>()->sprite, Picture{"face"});
  // The copy keeps the template's name, and the template itself isn't found by lookups.
  EXPECT_EQ(scene.Find("template"), &copy);
  EXPECT_EQ(parent.children(), (std::vector<GameObject*>{&child, &copy}));
}

TEST(SceneTree, DescendantsComeDepthFirstEachBeforeItsChildrenSkippingInactiveOnes) {
  HeadlessFrontEnd frontEnd("/nonexistent", HeadlessFrontEnd::LogEcho::Silent);
  Engine engine(frontEnd, [](Scene&) {});
  engine.LoadScene();
  Scene& scene = engine.scene();
  GameObject& root = scene.CreateObject("root");
  GameObject& first = scene.CreateObject("first", {}, &root);
  scene.CreateObject("firstChild", {}, &first);
  scene.CreateObject("inactive", {}, &root).SetActive(false);
  scene.CreateObject("second", {}, &root);
  std::vector<std::string> names;
  for (const GameObject* object : scene.SelfAndActiveDescendants(root)) {
    names.push_back(object->name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"root", "first", "firstChild", "second"}));
}

// A smaller z is nearer. The boxes are centred on their objects, so "far" covers x from -1 to 1
// and "near" covers -0.5 to 1.5. At 0.2 both are hit and "near" wins; at -0.9 only "far" is left.
// "hidden" would be nearest of all but is inactive.
TEST(HitTest, ReportsTheNearestColliderUnderThePoint) {
  HeadlessFrontEnd frontEnd("/nonexistent", HeadlessFrontEnd::LogEcho::Silent);
  Engine engine(frontEnd, [](Scene&) {});
  engine.LoadScene();
  Scene& scene = engine.scene();
  auto addBox = [&scene](const char* name, Vector3 at) -> GameObject& {
    GameObject& object = scene.CreateObject(name, at);
    object.AddComponent<BoxCollider>().size = {2, 2};
    return object;
  };
  addBox("far", {0, 0, 1});
  GameObject& near = addBox("near", {0.5F, 0, -1});
  GameObject& hidden = addBox("hidden", {0, 0, -5});
  hidden.SetActive(false);
  EXPECT_EQ(OverlapPoint(scene, {0.2F, 0, 0}), &near);
  EXPECT_EQ(OverlapPoint(scene, {-0.9F, 0, 0})->name(), "far");
  EXPECT_EQ(OverlapPoint(scene, {5, 5, 0}), nullptr);
  EXPECT_EQ(OverlapPointIgnoring(scene, {0.2F, 0, 0}, {near.id()})->name(), "far") << "what lies under a dragged card";
  // At 1.2 only "near" lies under the point, so ignoring it leaves nothing.
  EXPECT_EQ(OverlapPointIgnoring(scene, {1.2F, 0, 0}, {near.id()}), nullptr);
}

// At equal depth the hit test reported the object made first, while the one made last is drawn
// over it; and a collider ignored its object's scale, which the drawing applies.
TEST(HitTest, ReportsWhatIsDrawnInFrontAndScalesCollidersAsTheyAreDrawn) {
  HeadlessFrontEnd frontEnd("/nonexistent", HeadlessFrontEnd::LogEcho::Silent);
  Engine engine(frontEnd, [](Scene&) {});
  engine.LoadScene();
  Scene& scene = engine.scene();
  scene.CreateObject("made first").AddComponent<BoxCollider>().size = {2, 2};
  GameObject& madeLast = scene.CreateObject("made last");
  madeLast.AddComponent<BoxCollider>().size = {2, 2};
  EXPECT_EQ(OverlapPoint(scene, {0.2F, 0, 0}), &madeLast);

  GameObject& scaled = scene.CreateObject("scaled", {10, 0, 0});
  // The child's unit box takes on its parent's scale: 2 wide and 3 high, with the sign of the -3
  // making no difference to its extent. Around (10, 0) it reaches x from 9 to 11 and y from -1.5
  // to 1.5, so 10.9 hits and 11.1 misses.
  scaled.SetLocalScale({2, -3, 1});
  GameObject& child = scene.CreateObject("child", {10, 0, 0}, &scaled);
  child.AddComponent<BoxCollider>().size = {1, 1};
  EXPECT_EQ(OverlapPoint(scene, {10.9F, 1.4F, 0}), &child);
  EXPECT_EQ(OverlapPoint(scene, {11.1F, 0, 0}), nullptr);
}

// Ties go to the even neighbour, so 0.5 gives 0 and 1.5 and 2.5 both give 2. Rounding halves
// upwards would fail on 0.5, 2.5 and 60.5.
TEST(Rounding, HalvesGoToTheEvenInteger) {
  const std::vector<std::pair<double, int>> cases{{0.5, 0},  {1.5, 2},   {2.5, 2},  {60.5, 60}, {61.5, 62},
                                                  {2.49, 2}, {2.51, 3},  {-0.5, 0}, {-1.5, -2}, {7.0, 7}};
  for (const auto& [value, rounded] : cases) {
    EXPECT_EQ(RoundToInt(value), rounded) << value;
  }
}

// Converting a value beyond the integer's range was undefined (3e9 seconds on the clock).
TEST(Rounding, ValuesBeyondTheRangeGiveItsNearestEndAndNotANumberGivesZero) {
  constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::lowest();
  // The values near the ends check that rounding and limiting work together: 2147483646.5 is a tie
  // inside the range and goes to the even 2147483646, while -2147483648.6 would round to one below
  // the lowest value and is held at it.
  const std::vector<std::pair<double, std::int32_t>> cases{
      {3e9, kHighest},
      {-3e9, kLowest},
      {2147483647.4, kHighest},
      {2147483646.5, 2147483646},
      {-2147483648.6, kLowest},
      {std::numeric_limits<double>::infinity(), kHighest},
      {-std::numeric_limits<double>::infinity(), kLowest},
      {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& [value, rounded] : cases) {
    EXPECT_EQ(RoundToInt(value), rounded) << value;
  }
}

// Press and release both arrive before the first frame. They have to be spread over two frames, or
// a quick tap would be lost to code that looks only once a frame.
TEST(Input, AFingerThatComesDownBeginsOnExactlyOneFrameAndEndsOnTheNext) {
  Input input;
  input.FingerDown({10, 20});
  input.FingerUp({10, 20});
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  input.BeginFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(Input, AHeldFingerBeginsOnceAndAQuickSecondTapBeginsAgain) {
  Input input;
  input.FingerDown({1, 1});
  input.BeginFrame();
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.FingerMoved({2, 2});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // The release and the new press fall between two frames. The next frame reports the new press at
  // its own position and doesn't show the end of the first touch.
  input.FingerUp({2, 2});
  input.FingerDown({3, 3});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, (ScreenPoint{3, 3}));
}

TEST(Input, TheMouseButtonCountsOnTheFrameAfterItsPress) {
  Input input;
  input.MouseButtonDown({4, 5});
  // Events wait until BeginFrame, so the press isn't visible yet. It then holds for one frame
  // only.
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition(), (ScreenPoint{4, 5}));
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButtonDown(0));
}

// The view of 10 by 20 units has to fit on 1000 by 1000 pixels, so the tighter side decides: 1000
// / 20 = 50 pixels a unit, and not 1000 / 10 = 100.
TEST(Camera, ConvertsBetweenScreenAndWorldKeepingTheProportions) {
  Camera camera;
  camera.SetView({0, 0, -10}, {10, 20});
  camera.SetScreenSize(1000, 1000);
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 50);
  // Screen y grows downwards and world y upwards. The top edge is 500 pixels above the centre, so
  // y is 500 / 50 = 10. The other way, (3, -4) gives 500 + 150 = 650 and 500 + 200 = 700.
  const Vector3 world = camera.ScreenToWorldPoint({500, 0});
  EXPECT_FLOAT_EQ(world.x, 0);
  EXPECT_FLOAT_EQ(world.y, 10);
  const ScreenPoint back = camera.WorldToScreenPoint({3, -4, 0});
  EXPECT_FLOAT_EQ(back.x, 650);
  EXPECT_FLOAT_EQ(back.y, 700);
}

}  // namespace
}  // namespace platform
