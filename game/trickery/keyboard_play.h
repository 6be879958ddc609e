#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

class TrickeryManager;

// The game's keys and the cups' pointer feedback. Keys become taps pushed at what they press,
// so they run through the same path as a finger (a key press lands in the next frame):
//   - while the label asks for a ball: the digits 1-5 pick the cup in that place from the left;
//     Left and Right move a focus over the cups in play (shown by `focusMarker` under the cup)
//     and Enter or Space picks the focused cup;
//   - while the item offer is shown: the digits 1-3 take the card in that place from the left
//     (Left, Right and Enter move over the cards as over every control; see engine::KeyFocus).
// While the player may pick, the cup under the mouse shows `hoverTint` and the focused one
// `focusTint` on its sprites. Its late-frame hook leaves the cups untinted in other states.
class KeyboardPlay : public engine::Behaviour {
  ENGINE_TYPE(KeyboardPlay)

 public:
  engine::Ref<engine::SpriteRenderer> focusMarker;  // shown under the focused cup; may be none
  engine::Color hoverTint{1.f, 0.93f, 0.72f, 1.f};
  engine::Color focusTint{1.f, 0.86f, 0.45f, 1.f};

  // The focused cup's place from the left among the cups in play; none while nothing has the
  // focus (it is dropped whenever the player may not pick).
  std::optional<int> focusedPlace() const { return focusedPlace_; }

  // Indices into `cups` of the cups in play, from the lowest world x.
  static std::vector<int> CupsFromTheLeft(const TrickeryManager& game);

 protected:
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  void GuessKeys(TrickeryManager& game);
  void OfferKeys(TrickeryManager& game);
  void TapCup(TrickeryManager& game, int cup);
  void Tint(TrickeryManager& game);
  struct CupSprite {
    std::size_t cup;  // index into the game's cups
    engine::SpriteRenderer* sprite;
  };
  // The live sprites of the active objects at and below each cup, in hierarchy order, found
  // again only after the scenes changed (see HierarchyChanges) or the cups did: the tints are
  // set every late frame.
  void FindCupSprites(const TrickeryManager& game);
  static void CollectSprites(const engine::SceneObject& object, std::size_t cup,
                             std::vector<CupSprite>& into);
  std::optional<int> focusedPlace_;
  int hoveredCup_ = -1;
  std::vector<CupSprite> cupSprites_;
  std::vector<const engine::SceneObject*> spriteCups_;  // the cups they were found under
  std::uint64_t spritesChanges_ = 0;
  bool spritesFound_ = false;
};
