#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"
#include "engine/tween/interpolate.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_runner.h"

namespace engine {

// Tweens a value reached through a getter and a setter, from the value the getter answers
// when the tween begins (after its delay) to `end`. T is float, glm::vec2/3/4, Color or
// glm::quat. The setter is never called once `target` is gone.
template <class T>
class ValueTween final : public EasedTween {
 public:
  ValueTween(Object& owner, std::function<T()> get, std::function<void(T)> set, T end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {
    target = &owner;
  }

 protected:
  void Begin() override { start_ = get_(); }
  void Render(float progress) override { set_(Interpolate(start_, end_, progress)); }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T start_{};
  T end_;
};

// One-line tweens of any value, e.g. a canvas group's alpha:
//   ValueTo(group, [&] { return group.alpha; }, [&](float a) { group.alpha = a; }, 1.f, 0.3f);
template <class T>
Tween ValueTo(Object& target, std::type_identity_t<std::function<T()>> get,
              std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
  auto tween = std::make_shared<ValueTween<T>>(target, std::move(get), std::move(set), end);
  tween->duration = duration;
  return Tweens().Add(std::move(tween));
}

}  // namespace engine
