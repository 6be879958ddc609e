// The quick answers for shares of a turn: every answer given is ToScreen's, points clear of the
// edges are answered, and nothing is answered where nothing can be bounded.
#include "game/camera/trial_bound.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/transform.h"
#include "tests/engine/render/render_fixture.h"

namespace {

class TrialBoundTest : public render_test::RenderTest {
 protected:
  // A camera like the game's, under a parent turned by `parentEuler` (degrees), on a screen of
  // `width` x `height`.
  engine::Camera* Rig(glm::vec3 parentEuler, int width, int height) {
    engine().screen().Resize(width, height);
    engine::SceneObject* parent = Object("Rig");
    parent->transform().SetEulerAngles(parentEuler);
    engine::Camera* camera = MainCamera({0.f, 5.02f, -8.6603f});
    camera->transform().SetParent(&parent->transform(), false);
    camera->orthographicSize = 2.4f;
    return camera;
  }
};

// The world rotation the camera is tried at for `share`, as the camera assistant works it out.
glm::quat TrialRotation(const glm::quat& above, const glm::quat& rest, const ShareOfTurn& shares,
                        float share) {
  return above * glm::normalize(rest * shares.At(share));
}

// The answer at `share` of `bound` readied for these points.
std::optional<bool> Told(TrialBound& bound, const engine::CameraProjection& projection,
                         const glm::quat& above, const glm::quat& rest, const ShareOfTurn& shares,
                         const glm::vec3* points, std::size_t count, glm::vec2 size, float share) {
  bound.Prepare(projection, above, rest, shares, points, count, size);
  return bound.OnScreenAt(share);
}

bool OnScreen(glm::vec3 at, glm::vec2 size) {
  return at.x >= 0.f && at.x <= size.x && at.y >= 0.f && at.y <= size.y;
}

// Points put on, just inside and just outside every edge and corner of the screen at a few
// shares (nudged a few ulps along each axis), tried alone and four at a time at many shares,
// for turns of every size: each answer the bound gives is the exact projection's. Points at the
// centre and far off the screen are answered. One bound serves every case, so what it keeps
// between calls must follow every change of points, rotations and screen.
TEST_F(TrialBoundTest, EveryAnswerGivenIsTheExactProjections) {
  struct Case {
    const char* name;
    glm::vec3 parentEuler, restEuler, turnedEuler;
    int width, height;
  };
  const Case cases[] = {
      {"a shake of a few degrees", {0.f, 0.f, 0.f}, {30.f, 0.f, 0.f}, {33.f, -2.f, 4.f}, 720, 1280},
      {"under a turned parent, landscape",
       {0.f, 0.f, 5.f},
       {10.f, 20.f, 0.f},
       {10.f, 35.f, -12.f},
       1280,
       720},
      {"nearly a half turn", {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 170.f}, 720, 1280},
      {"a turn too small to slerp",
       {0.f, 0.f, 0.f},
       {30.f, 0.f, 0.f},
       {30.f, 0.f, 0.002f},
       900,
       1200},
  };
  const float builtAt[] = {0.25f, 0.6875f};
  TrialBound bound;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Camera* camera = Rig(c.parentEuler, c.width, c.height);
    const glm::vec2 size(static_cast<float>(c.width), static_cast<float>(c.height));
    const glm::quat rest = engine::QuaternionFromEuler(c.restEuler);
    const glm::quat turn = glm::inverse(rest) * engine::QuaternionFromEuler(c.turnedEuler);
    const ShareOfTurn shares(turn);
    const glm::quat above = camera->transform().parent()->rotation();

    std::vector<glm::vec3> points;
    std::vector<float> tried;
    for (int k = 0; k <= 256; ++k)
      tried.push_back(static_cast<float>(k) / 256.f);
    for (float share : builtAt) {
      camera->transform().SetLocalRotation(rest * shares.At(share));
      const glm::vec2 edges[] = {{0.f, 0.3f * size.y}, {size.x, 0.7f * size.y},
                                 {0.3f * size.x, 0.f}, {0.6f * size.x, size.y},
                                 {0.f, 0.f},           {size.x, size.y},
                                 {0.f, size.y},        {size.x, 0.f}};
      for (glm::vec2 edge : edges) {
        const std::vector<glm::vec3> nudged =
            render_test::NudgedByUlps(camera->ScreenToWorldPoint({edge, 9.f}));
        points.insert(points.end(), nudged.begin(), nudged.end());
      }
      for (int step = -3; step <= 3; ++step)
        tried.push_back(share + static_cast<float>(step) / 1024.f);

      const engine::CameraProjection there(*camera);
      const glm::vec3 centre = camera->ScreenToWorldPoint({size * 0.5f, 9.f});
      const glm::vec3 far = camera->ScreenToWorldPoint({-4000.f, 0.5f * size.y, 9.f});
      EXPECT_EQ(Told(bound, there, above, rest, shares, &centre, 1, size, share), true);
      EXPECT_EQ(Told(bound, there, above, rest, shares, &far, 1, size, share), false);
      points.push_back(centre);
      points.push_back(far);
    }
    const engine::CameraProjection projection(*camera);

    int told = 0;
    for (float share : tried) {
      const engine::CameraProjection exact =
          projection.TurnedTo(TrialRotation(above, rest, shares, share));
      for (std::size_t first = 0; first < points.size(); ++first) {
        const std::size_t count = first % 5 == 0 ? 4 : 1;
        if (first + count > points.size()) continue;
        bool allOn = true;
        for (std::size_t i = first; i < first + count; ++i)
          allOn = allOn && OnScreen(exact.ToScreen(points[i]), size);
        const std::optional<bool> answer =
            Told(bound, projection, above, rest, shares, &points[first], count, size, share);
        if (!answer) {
          // Every point not left open is on screen.
          ASSERT_TRUE(bound.bounded());
          std::vector<bool> open(count, false);
          for (const std::size_t i : bound.open())
            open[i] = true;
          ASSERT_FALSE(bound.open().empty());
          for (std::size_t i = 0; i < count; ++i) {
            ASSERT_TRUE(open[i] || OnScreen(exact.ToScreen(points[first + i]), size)) << i;
          }
          continue;
        }
        ++told;
        ASSERT_EQ(*answer, allOn) << "share " << share << ", points " << first << " to "
                                  << first + count - 1;
      }
    }
    EXPECT_GT(told, 0);
    camera->transform().parent()->sceneObject().SetActive(false);
  }
}

// Nothing is answered where the bound does not hold: through a perspective lens, for too many
// points, for rotations far from unit length, for points or turns that are not finite.
TEST_F(TrialBoundTest, NothingIsToldWhereNothingIsBounded) {
  engine::Camera* camera = Rig(glm::vec3(0.f), 720, 1280);
  const glm::vec2 size(720.f, 1280.f);
  const glm::quat rest = engine::QuaternionFromEuler({30.f, 0.f, 0.f});
  const glm::quat turn = glm::inverse(rest) * engine::QuaternionFromEuler({32.f, 1.f, 0.f});
  const glm::quat none(1.f, 0.f, 0.f, 0.f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const glm::vec3 lost(nan, 0.f, 0.f);
  camera->transform().SetLocalRotation(rest * ShareOfTurn(turn).At(0.5f));
  const glm::vec3 centre = camera->ScreenToWorldPoint({360.f, 640.f, 9.f});
  const std::vector<glm::vec3> many(TrialBound::kMostPoints + 1, centre);
  const engine::CameraProjection ortho(*camera);
  TrialBound bound;
  ASSERT_EQ(Told(bound, ortho, none, rest, ShareOfTurn(turn), &centre, 1, size, 0.5f), true);

  struct Case {
    const char* name;
    bool perspective;
    glm::quat above, rest, turn;
    const glm::vec3* points;
    std::size_t count;
  };
  const Case cases[] = {
      {"perspective", true, none, rest, turn, &centre, 1},
      {"too many points", false, none, rest, turn, many.data(), many.size()},
      {"a parent's rotation twice too long", false, none * 2.f, rest, turn, &centre, 1},
      {"a rest not of unit length", false, none, rest * 0.9f, turn, &centre, 1},
      {"a turn not finite", false, none, rest, glm::quat(nan, 0.f, 0.f, 0.f), &centre, 1},
      {"a point not finite", false, none, rest, turn, &lost, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->orthographic = !c.perspective;
    const engine::CameraProjection projection(*camera);
    bound.Prepare(projection, c.above, c.rest, ShareOfTurn(c.turn), c.points, c.count, size);
    EXPECT_FALSE(bound.bounded());
    for (float share : {0.f, 0.5f, 1.f})
      EXPECT_EQ(bound.OnScreenAt(share), std::nullopt);
    // The same bound answers again once it is readied for what it can bound.
    EXPECT_EQ(Told(bound, ortho, none, rest, ShareOfTurn(turn), &centre, 1, size, 0.5f), true);
  }
}

}  // namespace
