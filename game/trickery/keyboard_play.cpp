/*
 * Turns key presses into screen taps and colours the cups by focus and hover. OnFrame reads the
 * keys that suit the game's state, and TapCup or OfferKeys pushes a tap at the chosen target.
 * OnLateFrame then finds the cup under the pointer and tints the sprites. Both hooks share
 * focusedPlace_, a place counted from the left and not a cup index, so it is translated through
 * CupsFromTheLeft whenever a cup is needed.
 */
#include "game/trickery/keyboard_play.h"

#include <algorithm>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/hierarchy_changes.h"
#include "engine/data/field_table.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/render/physics.h"
#include "engine/ui/key_focus.h"
#include "engine/ui/ui_system.h"
#include "game/trickery/trickery_manager.h"

ENGINE_DEFINE_TYPE(KeyboardPlay, Behaviour) {
  fields.Field("focusMarker", &KeyboardPlay::focusMarker)
      .Field("hoverTint", &KeyboardPlay::hoverTint)
      .Field("focusTint", &KeyboardPlay::focusTint);
}

namespace {

constexpr engine::Key kDigits[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3,
                                   engine::Key::Num4, engine::Key::Num5};

// The keys GuessKeys reads.
constexpr engine::Key kGuessKeys[] = {engine::Key::Num1,  engine::Key::Num2,  engine::Key::Num3,
                                      engine::Key::Num4,  engine::Key::Num5,  engine::Key::Left,
                                      engine::Key::Right, engine::Key::Enter, engine::Key::Space};

// The places of `cups` in play: the first cupCount of them.
int PlacesInPlay(const TrickeryManager& game) {
  // Bounded by both numbers so that callers can index `cups` directly: a cupCount of 5 with four
  // entries gives 4.
  return std::min(game.cupCount, static_cast<int>(game.cups.size()));
}

// The number of cups CupsFromTheLeft lists.
int CupsInPlay(const TrickeryManager& game) {
  int count = 0;
  for (int i = 0; i < PlacesInPlay(game); ++i)
    count += game.cups[static_cast<std::size_t>(i)] ? 1 : 0;
  return count;
}

// The object of a cup's tap target, none for a cup without one.
const engine::SceneObject* TapTarget(const engine::SceneObject& cup) {
  // Looks at direct children only, which matches the hover test in OnLateFrame, where the hit
  // object's parent has to be the cup.
  for (const auto& child : cup.children()) {
    if (child->GetComponent<engine::Collider>()) return child.get();
  }
  return nullptr;
}

}  // namespace

std::vector<int> KeyboardPlay::CupsFromTheLeft(const TrickeryManager& game) {
  std::vector<int> order;
  for (int i = 0; i < PlacesInPlay(game); ++i) {
    if (game.cups[static_cast<std::size_t>(i)]) order.push_back(i);
  }
  // Shuffling moves the cups, so index and place differ: cups 0, 1 and 2 at x 1, -1 and 0 give the
  // order 1, 2, 0. Cups at the same x keep their index order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return game.cups[static_cast<std::size_t>(a)]->transform().position().x <
           game.cups[static_cast<std::size_t>(b)]->transform().position().x;
  });
  return order;
}

void KeyboardPlay::OnFrame() {
  TrickeryManager* game = TrickeryManager::Instance();
  if (!game) return;
  const bool guessing = game->State() == TrickeryManager::state::Guess;
  if (!guessing) focusedPlace_.reset();
  if (guessing) GuessKeys(*game);
  if (game->State() == TrickeryManager::state::Item) OfferKeys(*game);
}

void KeyboardPlay::GuessKeys(TrickeryManager& game) {
  engine::Input& input = engine::Engine::Get().input();
  // Most frames press none of the keys: then only the focus follows the number of cups, which
  // needs no order.
  const bool keyDown = std::any_of(std::begin(kGuessKeys), std::end(kGuessKeys),
                                   [&](engine::Key key) { return input.GetKeyDown(key); });
  if (!keyDown) {
    const int count = CupsInPlay(game);
    // Moves a focus past the end to the last cup: place 4 becomes 2 when three cups remain.
    if (count > 0 && focusedPlace_ && *focusedPlace_ >= count) focusedPlace_ = count - 1;
    return;
  }
  const std::vector<int> order = CupsFromTheLeft(game);
  if (order.empty()) return;
  const int count = static_cast<int>(order.size());
  // The loop ends at the number of cups, so with three cups the digits 4 and 5 are not taken.
  for (int place = 0; place < count && place < 5; ++place) {
    if (input.TakeKeyDown(kDigits[place])) {
      TapCup(game, order[static_cast<std::size_t>(place)]);
      return;
    }
  }
  // Without a focus, Right starts at the leftmost cup and Left at the rightmost. Both wrap: with
  // three cups, Right from 2 gives 3 % 3 = 0 and Left from 0 gives (0 + 2) % 3 = 2. Adding count
  // before subtracting keeps the remainder from going negative.
  if (input.TakeKeyDown(engine::Key::Right)) {
    focusedPlace_ = focusedPlace_ ? (*focusedPlace_ + 1) % count : 0;
  } else if (input.TakeKeyDown(engine::Key::Left)) {
    focusedPlace_ = focusedPlace_ ? (*focusedPlace_ + count - 1) % count : count - 1;
  }
  // The clamp in the early return above is skipped on a frame with a key press, so it is repeated
  // here before the place is used as an index into `order`.
  if (focusedPlace_ && *focusedPlace_ >= count) focusedPlace_ = count - 1;
  // Both keys are taken before the test, even with no focus; taking them inside the condition
  // would leave Space untaken whenever Enter was pressed too.
  const bool enter = input.TakeKeyDown(engine::Key::Enter);
  const bool space = input.TakeKeyDown(engine::Key::Space);
  if (focusedPlace_ && (enter || space)) {
    TapCup(game, order[static_cast<std::size_t>(*focusedPlace_)]);
  }
}

void KeyboardPlay::OfferKeys(TrickeryManager& game) {
  engine::Input& input = engine::Engine::Get().input();
  // The cards are ordered only for a frame that presses one of their digits.
  if (std::none_of(std::begin(kDigits), std::begin(kDigits) + 3,
                   [&](engine::Key key) { return input.GetKeyDown(key); })) {
    return;
  }
  std::vector<const engine::SceneObject*> cards;
  for (const auto& card : game.selectItems) {
    // Hidden cards get no place: if the leftmost of three is inactive, digit 1 takes the next one.
    if (card && card->sceneObject().activeInHierarchy()) cards.push_back(&card->sceneObject());
  }
  // Ordered by screen position, the same measure that places the tap below.
  std::stable_sort(cards.begin(), cards.end(), [](const auto* a, const auto* b) {
    return engine::ScreenCentre(*a).x < engine::ScreenCentre(*b).x;
  });
  for (std::size_t place = 0; place < cards.size() && place < 3; ++place) {
    if (input.TakeKeyDown(kDigits[place])) {
      input.PushTapFromKey(engine::ScreenCentre(*cards[place]));
      return;
    }
  }
}

// Expects an index whose cup is present, as CupsFromTheLeft returns. Without a camera or a tap
// target nothing is pushed, though the key has already been taken by the caller.
void KeyboardPlay::TapCup(TrickeryManager& game, int cup) {
  const engine::Camera* camera = game.camAssistant ? game.camAssistant->Cam() : nullptr;
  const engine::SceneObject* target = TapTarget(*game.cups[static_cast<std::size_t>(cup)]);
  if (!camera || !target) return;
  engine::Engine::Get().input().PushTapFromKey(
      glm::vec2(camera->WorldToScreenPoint(target->transform().position())));
}

void KeyboardPlay::OnLateFrame() {
  TrickeryManager* game = TrickeryManager::Instance();
  if (!game) return;
  // Cleared before each search, so a cup the pointer has left loses its hover tint in this same
  // late frame.
  hoveredCup_ = -1;
  const engine::Camera* camera = game->camAssistant ? game->camAssistant->Cam() : nullptr;
  const bool guessing = game->State() == TrickeryManager::state::Guess;
  // Set after the frame's routines, so the next frame's keys already see a pick that began in
  // this one.
  if (auto* keys = engine::Engine::Get().GetSystem<engine::KeyFocus>()) {
    keys->arrowsMoveFocus = !guessing;
  }
  // Also dropped here, before Tint, so that a state change later than OnFrame does not leave the
  // focus tint and marker showing for this frame.
  if (!guessing) focusedPlace_.reset();
  const glm::vec2 pointer = engine::Engine::Get().input().mousePosition();
  engine::RaycastHit hit;
  if (guessing && camera && engine::Physics::Raycast(camera->ScreenPointToRay(pointer), hit) &&
      hit.sceneObject) {
    int cup = -1;
    for (std::size_t i = 0; i < game->cups.size(); ++i) {
      // The ray hits the tap target, a child of the cup, so it is the parent that is compared with
      // the cups.
      if (game->cups[i].Get() == hit.sceneObject->parent()) cup = static_cast<int>(i);
    }
    // A pointer over UI points at that UI, not at the cup beneath it (asked only over a cup).
    auto* ui = engine::Engine::Get().GetSystem<engine::UiSystem>();
    if (cup >= 0 && !(ui && !ui->RaycastAll(pointer).empty())) hoveredCup_ = cup;
  }
  Tint(*game);
}

void KeyboardPlay::CollectSprites(const engine::SceneObject& object, std::size_t cup,
                                  std::vector<CupSprite>& into) {
  // An inactive object ends the walk for its whole branch.
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components()) {
    if (component->Type().IsA(engine::SpriteRenderer::StaticType()) &&
        !component->IsDestroyRequested()) {
      into.push_back({cup, static_cast<engine::SpriteRenderer*>(component.get())});
    }
  }
  for (const auto& child : object.children())
    CollectSprites(*child, cup, into);
}

void KeyboardPlay::FindCupSprites(const TrickeryManager& game) {
  // The list holds raw sprite pointers, so it is reused only while the hierarchy's change count
  // and every cup pointer match those of the last search. spritesFound_ forces the first search
  // even if the change count is still 0.
  bool same = spritesFound_ && spritesChanges_ == engine::HierarchyChanges() &&
              spriteCups_.size() == game.cups.size();
  for (std::size_t i = 0; same && i < game.cups.size(); ++i)
    same = spriteCups_[i] == game.cups[i].Get();
  if (same) return;
  cupSprites_.clear();
  spriteCups_.clear();
  for (std::size_t i = 0; i < game.cups.size(); ++i) {
    const engine::SceneObject* cup = game.cups[i].Get();
    spriteCups_.push_back(cup);
    if (cup) CollectSprites(*cup, i, cupSprites_);
  }
  spritesChanges_ = engine::HierarchyChanges();
  spritesFound_ = true;
}

void KeyboardPlay::Tint(TrickeryManager& game) {
  int focusedCup = -1;
  if (focusedPlace_) {
    const std::vector<int> order = CupsFromTheLeft(game);
    // The number of cups may have dropped since the keys were read; a place past the end then
    // shows no focus.
    if (*focusedPlace_ < static_cast<int>(order.size())) {
      focusedCup = order[static_cast<std::size_t>(*focusedPlace_)];
    }
  }
  FindCupSprites(game);
  for (const CupSprite& found : cupSprites_) {
    const int cup = static_cast<int>(found.cup);
    // Focus wins over hover when both fall on one cup. The colour is written on every late frame
    // that has a game, default colour included, so a colour set on these sprites elsewhere does
    // not last.
    found.sprite->color = cup == focusedCup    ? focusTint
                          : cup == hoveredCup_ ? hoverTint
                                               : engine::Color{};
  }
  if (!focusMarker) return;
  focusMarker->sceneObject().SetActive(focusedCup >= 0);
  if (focusedCup >= 0) {
    const glm::vec3 base = game.cups[static_cast<std::size_t>(focusedCup)]->transform().position();
    const glm::vec3 at = focusMarker->transform().position();
    // Follows the cup in x and y but keeps the marker's own depth.
    focusMarker->transform().SetPosition({base.x, base.y, at.z});
  }
}
