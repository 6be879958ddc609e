/*
 * Builds the ready-made tweens of a Transform and adds them to the tween runner. Moves, scaling
 * and rotation go through TransformValueTo, which pairs a getter and a setter with an end value;
 * paths and shakes need prepared data and so have their own tween types. Those two read the
 * transform and build their data in Begin, then turn progress into an absolute pose in Render, so
 * nothing accumulates from frame to frame.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/tween/sampled_path.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/value_tween.h"

namespace engine {
namespace {

class PathTween final : public EasedTween {
 public:
  PathTween(Transform& transform, std::vector<glm::vec3> points) : points_(std::move(points)) {
    target = &transform;
  }

 protected:
  // The current position becomes the curve's first point. Given no points, the path is that single
  // position and the transform stays there.
  void Begin() override {
    points_.insert(points_.begin(), Subject().position());
    path_ = SampledPath(points_);
  }
  void Render(float progress) override {
    Subject().SetPosition(path_.AtFraction(progress, piece_));
  }

 private:
  Transform& Subject() const { return *static_cast<Transform*>(target.Get()); }

  std::vector<glm::vec3> points_;
  SampledPath path_{{}};
  std::size_t piece_ = 0;  // where the last render was on the path
};

class ShakeTween final : public EasedTween {
 public:
  ShakeTween(Transform& transform, glm::vec3 strength, int vibrato, float randomness, bool fadeOut)
      : strength_(strength),
        vibrato_(vibrato),
        randomness_(std::clamp(randomness, 0.f, 180.f)),
        fadeOut_(fadeOut) {
    target = &transform;
  }

 protected:
  // Picks all offsets up front, so Render depends only on progress. The first and last stay zero,
  // which starts and ends the shake at rest_. Vibrato 10 over 0.5 s gives 5 pieces and 6 offsets;
  // the minimum of 2 pieces leaves at least one offset between the zeros.
  void Begin() override {
    rest_ = Subject().localRotation();
    const int pieces =
        std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato_) * duration)));
    Random& random = Engine::Get().random();
    offsets_.assign(static_cast<std::size_t>(pieces) + 1, glm::vec3(0.f));
    glm::vec3 direction = RandomDirection(random);
    for (int i = 1; i < pieces; ++i) {
      // Reversing the last direction makes the shake swing back and forth; a randomness of 0 keeps
      // it on one line.
      direction = Turn(-direction, random);
      // With 5 pieces the fade gives the inner offsets 0.8, 0.6, 0.4 and 0.2 of the strength.
      const float amplitude =
          fadeOut_ ? 1.f - static_cast<float>(i) / static_cast<float>(pieces) : 1.f;
      offsets_[static_cast<std::size_t>(i)] = strength_ * direction * amplitude;
    }
  }

  void Render(float progress) override {
    const float along = std::clamp(progress, 0.f, 1.f) * static_cast<float>(offsets_.size() - 1);
    // Capped so that i + 1 stays in range: with 6 offsets, progress 1 gives along 5 but i 4, and
    // the blend lands on the last offset. Progress 0.5 gives 2.5, halfway between offsets 2 and 3.
    const std::size_t i = std::min(static_cast<std::size_t>(along), offsets_.size() - 2);
    const glm::vec3 offset =
        Interpolate(offsets_[i], offsets_[i + 1], along - static_cast<float>(i));
    Subject().SetLocalRotation(rest_ * QuaternionFromEuler(offset));
  }

 private:
  Transform& Subject() const { return *static_cast<Transform*>(target.Get()); }

  static glm::vec3 RandomDirection(Random& random) {
    const glm::vec3 v(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f));
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : glm::vec3(1.f, 0.f, 0.f);
  }

  // Turns `direction` by up to `randomness_` degrees towards a random side.
  glm::vec3 Turn(glm::vec3 direction, Random& random) const {
    const glm::vec3 other = RandomDirection(random);
    // Removing the part of `other` that lies along `direction` leaves a side at right angles to
    // it; this holds only for a unit `direction`.
    glm::vec3 side = other - glm::dot(other, direction) * direction;
    const float sideLength = glm::length(side);
    if (sideLength < 1e-4f) return direction;
    side /= sideLength;
    const float angle = glm::radians(random.Range(-randomness_, randomness_));
    return glm::normalize(direction * std::cos(angle) + side * std::sin(angle));
  }

  glm::vec3 strength_;
  int vibrato_;
  float randomness_;
  bool fadeOut_;
  glm::quat rest_{1.f, 0.f, 0.f, 0.f};
  std::vector<glm::vec3> offsets_;
};

template <class T, class Get, class Set>
Tween TransformValueTo(Transform& transform, Get get, Set set, T end, float duration) {
  // The lambdas keep this pointer beyond the call; having the transform as target lets TweenState
  // end the tween once it is gone.
  Transform* t = &transform;
  return ValueTo<T>(
      transform, [t, get] { return get(*t); }, [t, set](T value) { set(*t, value); }, end,
      duration);
}

}  // namespace

Tween MoveTo(Transform& transform, glm::vec3 end, float duration) {
  return TransformValueTo(
      transform, [](Transform& t) { return t.position(); },
      [](Transform& t, glm::vec3 v) { t.SetPosition(v); }, end, duration);
}

Tween LocalMoveTo(Transform& transform, glm::vec3 end, float duration) {
  return TransformValueTo(
      transform, [](Transform& t) { return t.localPosition(); },
      [](Transform& t, glm::vec3 v) { t.SetLocalPosition(v); }, end, duration);
}

Tween MoveYTo(Transform& transform, float endY, float duration) {
  return TransformValueTo(
      transform, [](Transform& t) { return t.position().y; },
      [](Transform& t, float y) {
        // Read afresh at each step so that x and z changed by others survive.
        glm::vec3 p = t.position();
        p.y = y;
        t.SetPosition(p);
      },
      endY, duration);
}

Tween PathTo(Transform& transform, std::vector<glm::vec3> points, float duration) {
  auto tween = std::make_shared<PathTween>(transform, std::move(points));
  tween->duration = duration;
  return Tweens().Add(std::move(tween));
}

Tween ScaleTo(Transform& transform, glm::vec3 end, float duration) {
  return TransformValueTo(
      transform, [](Transform& t) { return t.localScale(); },
      [](Transform& t, glm::vec3 v) { t.SetLocalScale(v); }, end, duration);
}

Tween RotateTo(Transform& transform, glm::vec3 endDegrees, float duration) {
  return TransformValueTo(
      transform, [](Transform& t) { return t.localRotation(); },
      [](Transform& t, glm::quat q) { t.SetLocalRotation(q); }, QuaternionFromEuler(endDegrees),
      duration);
}

Tween ShakeRotation(Transform& transform, float duration, glm::vec3 strength, int vibrato,
                    float randomness, bool fadeOut) {
  auto tween = std::make_shared<ShakeTween>(transform, strength, vibrato, randomness, fadeOut);
  tween->duration = duration;
  // Replaces the default ease; a later SetEase on the returned handle still wins.
  tween->ease = Ease::Linear;
  return Tweens().Add(std::move(tween));
}

}  // namespace engine
