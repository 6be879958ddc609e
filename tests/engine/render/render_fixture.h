#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/register_types.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace render_test {

// A fresh engine per test (720 x 1280 screen, 1/60 s frames) with the render types registered,
// and textures and sprites made in code that live as long as the test.
class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    engine::RegisterRenderTypes();
    engine_ = std::make_unique<engine::Engine>();
  }

  engine::Engine& engine() { return *engine_; }
  engine::Scene& scene() { return engine_->scenes().activeScene(); }

  engine::SceneObject* Object(const std::string& name, glm::vec3 position = glm::vec3(0.f)) {
    engine::SceneObject* object = scene().CreateObject(name);
    object->transform().SetPosition(position);
    return object;
  }

  // An orthographic main camera at z = -10 looking along +z, 5 units of half height.
  engine::Camera* MainCamera(glm::vec3 position = {0.f, 0.f, -10.f},
                             glm::vec3 eulerDegrees = glm::vec3(0.f)) {
    engine::SceneObject* object = Object("Main Camera", position);
    object->tag = "MainCamera";
    object->transform().SetEulerAngles(eulerDegrees);
    return object->AddComponent<engine::Camera>();
  }

  // A sprite over a whole texture of `width` x `height` pixels filled with one RGBA value.
  engine::Sprite* MakeSprite(int width, int height, float pixelsPerUnit,
                             std::uint32_t rgba = 0xffffffffu) {
    auto texture = std::make_unique<engine::Texture>(width, height);
    for (std::size_t i = 0; i < texture->pixels.size(); i += 4) {
      for (int c = 0; c < 4; ++c) {
        texture->pixels[i + c] = static_cast<std::uint8_t>(rgba >> (24 - 8 * c));
      }
    }
    auto sprite = std::make_unique<engine::Sprite>();
    sprite->texture = texture.get();
    sprite->pixelsPerUnit = pixelsPerUnit;
    engine::Sprite* result = sprite.get();
    textures_.push_back(std::move(texture));
    sprites_.push_back(std::move(sprite));
    return result;
  }

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::unique_ptr<engine::Texture>> textures_;
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// `point` nudged by -3 to 3 ulps along each axis in turn (21 points, `point` itself among
// them): near an edge, some land on each side of it.
inline std::vector<glm::vec3> NudgedByUlps(glm::vec3 point) {
  std::vector<glm::vec3> nudges;
  for (int axis = 0; axis < 3; ++axis) {
    for (int ulps = -3; ulps <= 3; ++ulps) {
      glm::vec3 nudged = point;
      for (int n = 0; n < std::abs(ulps); ++n)
        nudged[axis] = std::nextafter(nudged[axis], ulps < 0 ? -1e9f : 1e9f);
      nudges.push_back(nudged);
    }
  }
  return nudges;
}

}  // namespace render_test
