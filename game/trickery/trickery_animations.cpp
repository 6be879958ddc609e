// TrickeryManager: the cup row, the swap pairs and the routines that animate cups and balls.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/transform_tweens.h"
#include "game/trickery/trickery_manager.h"
#include "presentation/sound/sound_manager.h"

namespace {

constexpr float kLiftHeight = 0.2f;
constexpr float kRestHeight = 0.f;
constexpr float kBallWaitingOffsetZ = -1.f;
constexpr glm::vec3 kPresentationPoint{0.f, 0.f, -1.f};
constexpr float kPathBulgeZ = 0.75f;

// Gives null for an empty Ref, which lets LiftTo skip a missing cup while the calling routine
// still keeps its timing.
engine::Transform* TransformOf(const engine::Ref<engine::SceneObject>& object) {
  return object ? &object->transform() : nullptr;
}

void LiftTo(const engine::Ref<engine::SceneObject>& cup, float height, float duration) {
  if (engine::Transform* t = TransformOf(cup)) engine::MoveYTo(*t, height, duration);
}

void PlaySFX(E_SFX key) {
  SoundManager::Instance()->PlaySFX(key);
}

}  // namespace

// Lists every ordered pair of different cups: three cups give 3 * 2 = 6. The order matters because
// Swap sends the first cup along the positive z bulge and the second along the negative one. The
// list depends on cupCount and has to be rebuilt when that changes.
void TrickeryManager::SetSwapList() {
  swapList.clear();
  auto appendOnce = [this](SwapPair pair) {
    if (std::find(swapList.begin(), swapList.end(), pair) == swapList.end()) {
      swapList.push_back(pair);
    }
  };
  for (int i = 0; i < cupCount; ++i) {
    for (int j = i + 1; j < cupCount; ++j) {
      appendOnce({i, j});
      appendOnce({j, i});
    }
  }
}

int TrickeryManager::RandomCupIdx() {
  return engine::Engine::Get().random().Range(0, cupCount);
}

// Draws from swapList, so SetSwapList must have run with at least two cups; the indices it holds
// must also be valid in `cups`.
std::pair<engine::SceneObject*, engine::SceneObject*> TrickeryManager::GetRandomSwapObj() {
  const int count = static_cast<int>(swapList.size());
  const SwapPair pair =
      swapList[static_cast<std::size_t>(engine::Engine::Get().random().Range(0, count))];
  return {cups[static_cast<std::size_t>(pair.x)].Get(),
          cups[static_cast<std::size_t>(pair.y)].Get()};
}

void TrickeryManager::InitCupPosition() {
  // The row widens only beyond three cups and is centred on x 0. With a default length of 4, an
  // added length of 1 and five cups, the width is 4 + 2 = 6, the spacing 6 / 4 = 1.5, and the cups
  // stand at -3, -1.5, 0, 1.5 and 3. The spacing divides by cupCount - 1, so at least two cups are
  // required.
  const float width =
      defaultCupLength + addCupLength * static_cast<float>(std::max(cupCount - 3, 0));
  const float spacing = width / static_cast<float>(cupCount - 1);
  for (std::size_t c = 0; c < cups.size(); ++c) {
    engine::SceneObject* cup = cups[c].Get();
    if (!cup) continue;
    const int index = static_cast<int>(c);
    // Cups beyond the count are hidden, not removed, so a later call with a larger cupCount can
    // show them again.
    if (index > cupCount - 1) {
      cup->SetActive(false);
      continue;
    }
    cup->SetActive(true);
    cup->transform().SetPosition({spacing * static_cast<float>(index) - width * 0.5f, 0.f, 0.f});
  }
}

glm::vec3 TrickeryManager::GetBallPosition(int idx) const {
  return cups[static_cast<std::size_t>(idx)]->transform().position() +
         glm::vec3(0.f, 0.f, kBallWaitingOffsetZ);
}

engine::Routine TrickeryManager::BallAnimation(int ballIdx, int cupIdx, float delay,
                                               float duration) {
  // Refs are held across the waits and tested after each one, since the objects may be gone by
  // then.
  const engine::Ref<engine::SceneObject> dropped = ball[static_cast<std::size_t>(ballIdx)];
  const engine::Ref<engine::SceneObject> cup = cups[static_cast<std::size_t>(cupIdx)];
  PlaySFX(E_SFX::cup_putontable);
  if (dropped) {
    dropped->SetActive(true);
    // `delay` is both the ball's travel time and the wait that follows. The whole routine takes
    // delay + 2 * duration: 0.5 and 0.3 give 1.1 seconds.
    engine::MoveTo(dropped->transform(), GetBallPosition(cupIdx), delay);
  }
  co_await engine::WaitSeconds{delay};

  // The target is read before the lift starts, so the ball heads for the cup's position on the
  // table and not for the raised one.
  if (dropped && cup) engine::MoveTo(dropped->transform(), cup->transform().position(), duration);
  LiftTo(cup, kLiftHeight, duration);
  co_await engine::WaitSeconds{duration};

  LiftTo(cup, kRestHeight, duration);
  co_await engine::WaitSeconds{duration};

  // Hidden only once the cup is down again and the ball has been covered.
  if (dropped) dropped->SetActive(false);
}

engine::Routine TrickeryManager::Swap(engine::SceneObject* A, engine::SceneObject* B,
                                      float duration) {
  PlaySFX(E_SFX::cup_shuffle);
  // Both positions are read before either move starts, so each cup aims at where the other stood
  // and not at a point along its path.
  const glm::vec3 pA = A->transform().position();
  const glm::vec3 pB = B->transform().position();
  // The moves run side by side and last as long as the wait below, so whoever awaits Swap resumes
  // when both are due to end.
  StartRoutine(Move(A, pB, duration, true));
  StartRoutine(Move(B, pA, duration, false));
  co_await engine::WaitSeconds{duration};
}

engine::Routine TrickeryManager::Move(engine::SceneObject* obj, glm::vec3 pos, float duration,
                                      bool isForth) {
  const glm::vec3 start = obj->transform().position();
  // Halfway in x, pushed aside in z so the two cups pass without meeting: from x -2 to 2 at z 0,
  // one goes through z 0.75 and the other through -0.75.
  const glm::vec3 middle{(start.x + pos.x) * 0.5f, pos.y,
                         pos.z + (isForth ? kPathBulgeZ : -kPathBulgeZ)};
  // The path tween starts from the object's position by itself.
  engine::PathTo(obj->transform(), {middle, pos}, duration);
  co_await engine::WaitSeconds{duration};
}

engine::Routine TrickeryManager::OpenAnswerAnimation(int selected, int answer, float duration,
                                                     float delay) {
  const bool wrong = selected != answer;
  const engine::Ref<engine::SceneObject> picked = cups[static_cast<std::size_t>(selected)];
  const engine::Ref<engine::SceneObject> answerCupObject = cups[static_cast<std::size_t>(answer)];
  const engine::Ref<engine::SceneObject> found = ball[static_cast<std::size_t>(answerBall)];
  // A wrong pick first raises and lowers the chosen cup, adding 2 * (duration + delay) before the
  // answer is shown. With 0.3 and 0.5, a right pick takes 1.1 seconds and a wrong one 2.7.
  if (wrong) {
    PlaySFX(E_SFX::cup_putontable);
    LiftTo(picked, kLiftHeight, duration);
    co_await engine::WaitSeconds{duration + delay};
    LiftTo(picked, kRestHeight, duration);
    co_await engine::WaitSeconds{duration + delay};
  }

  if (found && answerCupObject) {
    // Placed while the cup still covers it and before it is activated, so the ball does not appear
    // at its old position.
    found->transform().SetPosition(answerCupObject->transform().position());
    found->SetActive(true);
  }
  PlaySFX(E_SFX::cup_putontable);
  LiftTo(answerCupObject, kLiftHeight, duration);
  co_await engine::WaitSeconds{duration + delay};

  LiftTo(answerCupObject, kRestHeight, duration);
  if (found) engine::MoveTo(found->transform(), kPresentationPoint, duration);
  co_await engine::WaitSeconds{duration};

  // Called last, so the game ends only after the answer has been shown. After a right pick the
  // routine simply finishes, leaving the ball visible at the presentation point.
  if (wrong) GameOver();
}
