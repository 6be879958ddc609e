#include <gtest/gtest.h>

#include "engine/data/clone.h"
#include "engine/data/data_error.h"
#include "tests/engine/anim/anim_test_fixture.h"

namespace engine {
namespace {

using test::Curtain;

class ClipDataTest : public test::AnimTest {};

constexpr const char* kCoverClip = R"({
  "type": "AnimationClip", "length": 1, "loop": false,
  "tracks": [
    {"component": "Curtain", "field": "alpha",
     "keys": [{"time": 0.5, "value": 1}, {"time": 0, "value": 0}]},
    {"component": "Curtain", "field": "tint",
     "keys": [{"time": 0, "value": "#ff0000"}, {"time": 1, "value": [0, 0, 1, 1]}]},
    {"path": "Panel", "field": "active", "keys": [{"time": 0, "value": false}]}
  ],
  "events": [{"time": 0.5, "name": "OnCovered"}]
})";

constexpr const char* kCurtainTemplate = R"({
  "name": "Curtain",
  "components": [
    {"type": "Curtain"},
    {"type": "Animator", "defaultState": "Cover", "updateMode": "Unscaled",
     "states": [{"name": "Cover", "clip": "asset:anim/cover"}]}
  ],
  "children": [{"name": "Panel"}]
})";

TEST_F(ClipDataTest, AClipReadsFromDataWithKeysInTimeOrder) {
  WriteAsset("anim/cover.asset.json", kCoverClip);
  auto* clip = engine().assets().Load<AnimationClip>("anim/cover");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->Length(), 1.f);
  ASSERT_EQ(clip->tracks.size(), 3u);
  EXPECT_EQ(clip->tracks[0].keys.front().time, 0.f);
  EXPECT_EQ(clip->tracks[0].Sample(0.25f), AnimationValue::Number(0.5f));
  EXPECT_EQ(clip->tracks[1].keys.front().value, AnimationValue::Of(Color{1, 0, 0, 1}));
  EXPECT_TRUE(clip->tracks[2].IsActiveFlag());
  ASSERT_EQ(clip->events.size(), 1u);
  EXPECT_EQ(clip->events[0].name, "OnCovered");
}

TEST_F(ClipDataTest, AnAnimatorFromATemplatePlaysItsDefaultStateUnscaled) {
  WriteAsset("anim/cover.asset.json", kCoverClip);
  WriteAsset("prefabs/curtain.template.json", kCurtainTemplate);
  auto* original = engine().assets().Load<SceneObject>("prefabs/curtain");
  ASSERT_NE(original, nullptr);
  SceneObject* copy = Instantiate(*original);
  auto* curtain = copy->GetComponent<Curtain>();
  EXPECT_EQ(copy->GetComponent<Animator>()->GetCurrentStateName(), "Cover");
  EXPECT_FALSE(copy->transform().Find("Panel")->sceneObject().activeSelf());

  engine().time().timeScale = 0.f;
  StepSeconds(0.25);
  EXPECT_NEAR(curtain->alpha, 0.5f, 1e-4f);
  StepSeconds(0.25);
  EXPECT_EQ(curtain->calls, std::vector<std::string>{"OnCovered"});
}

TEST_F(ClipDataTest, BrokenClipsNameWhatIsWrong) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"type": "AnimationClip", "tracks": [{"component": "Curtain", "field": "alpha",
           "keys": [{"time": 0, "value": 1}, {"time": 1, "value": [1, 2]}]}]})",
       "mixes values of different shapes"},
      {R"({"type": "AnimationClip", "tracks": [{"component": "Curtain", "field": "alpha",
           "keys": []}]})",
       "has no keys"},
      {R"({"type": "AnimationClip", "tracks": [{"field": "alpha", "keys": [{"time": 0, "value": 1}]}]})",
       "names no component"},
      {R"({"type": "AnimationClip", "events": [{"time": 0, "name": "A", "when": 1}]})",
       "unknown key 'when'"},
      {R"({"type": "AnimationClip", "tracks": [{"component": "Curtain", "field": "alpha",
           "keys": [{"time": 0, "value": {"a": 1}}]}]})",
       "expected a number, an array of numbers, a colour or true/false"},
  };
  for (const auto& c : cases) {
    WriteAsset("anim/broken.asset.json", c.json);
    engine().assets().Unload("anim/broken");
    try {
      engine().assets().LoadOrThrow("anim/broken");
      ADD_FAILURE() << "loaded: " << c.json;
    } catch (const DataError& error) {
      const std::string what = error.what();
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      EXPECT_NE(what.find("broken.asset.json"), std::string::npos) << what;
    }
  }
}

TEST_F(ClipDataTest, CodeBuiltKeysStayInOrderAndRefuseOtherShapes) {
  AnimationClip& clip = NewClip("anim/code");
  clip.AddKey("", "Curtain", "alpha", 1.f, AnimationValue::Number(1.f))
      .AddKey("", "Curtain", "alpha", 0.f, AnimationValue::Number(0.f))
      .AddKey("", "Curtain", "alpha", 1.f, AnimationValue::Number(0.5f));
  ScopedLogCapture log;
  clip.AddKey("", "Curtain", "alpha", 2.f, AnimationValue::Flag(true));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  ASSERT_EQ(clip.tracks.size(), 1u);
  ASSERT_EQ(clip.tracks[0].keys.size(), 2u);
  EXPECT_EQ(clip.tracks[0].keys[1].value, AnimationValue::Number(0.5f));
  EXPECT_FLOAT_EQ(clip.Length(), 1.f);
}

}  // namespace
}  // namespace engine
