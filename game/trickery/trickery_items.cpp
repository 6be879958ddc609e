// TrickeryManager: the item offer, the item effects and the speech bubble.
#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "game/score/score_points.h"
#include "game/trickery/trickery_manager.h"
#include "presentation/sound/sound_manager.h"
#include "services/ads/interstitial_ad_component.h"

namespace {

// The six kinds less the three that can be dropped leave three candidates, exactly what three
// draws without repetition need. A larger offer or one more drop could make a draw from an empty
// list.
constexpr int kOfferSize = 3;

// What each item adds to the game.
constexpr float kSpeedFactor = 1.25f;  // Speed: swaps this much faster
constexpr int kShakeStep = 2;          // CameraShake: degrees of shake
constexpr int kCupStep = 1;            // CupCount
constexpr int kShuffleStep = 2;        // ShuffleCount: swaps per turn
constexpr int kBallStep = 1;           // BallCount

}  // namespace

void TrickeryManager::InitSelectItem() {
  std::vector<ItemTypeEnum> candidates;
  for (int kind = 0; kind < kItemTypeCount; ++kind)
    candidates.push_back(static_cast<ItemTypeEnum>(kind));
  auto drop = [&candidates](ItemTypeEnum kind) { std::erase(candidates, kind); };
  // GetItem adds without a limit, so leaving a kind out of the offer is what holds its count at
  // the maximum. At ballCount 4 the kind may still be offered and leads to 5; from then on it is
  // dropped.
  if (ballCount >= kMostBalls) drop(ItemTypeEnum::BallCount);
  if (cupCount >= kMostCups) drop(ItemTypeEnum::CupCount);
  if (!ad || !ad->isAdLoaded()) drop(ItemTypeEnum::Advertisement);

  // The cup and swap draws use this same source, so in a daily game the offer's draws also move
  // the seeded sequence on.
  engine::Random& random = engine::Engine::Get().random();
  for (int k = 0; k < kOfferSize && k < static_cast<int>(selectItems.size()); ++k) {
    const int drawn = random.Range(0, static_cast<int>(candidates.size()));
    const ItemTypeEnum kind = candidates[static_cast<std::size_t>(drawn)];
    // Removing the drawn kind keeps the cards of one offer different from each other.
    candidates.erase(candidates.begin() + drawn);
    SelectItemUI* card = selectItems[static_cast<std::size_t>(k)].Get();
    const ItemBase* definition = datas.count(kind) ? datas.at(kind).Get() : nullptr;
    if (card && definition) card->Initialize(*definition);
  }
}

void TrickeryManager::GetItem(ItemTypeEnum item, int gained) {
  SoundManager::Instance()->PlaySFX(E_SFX::skill_acquired);
  score = AddPoints(score, gained);
  switch (item) {
    case ItemTypeEnum::Speed:
      // The factor compounds: two of these take speed from 1 to 1.5625 and one swap from 0.5 to
      // 0.32 seconds.
      speed *= kSpeedFactor;
      break;
    case ItemTypeEnum::CameraShake:
      shakeStrength += kShakeStep;
      break;
    case ItemTypeEnum::CupCount:
      cupCount += kCupStep;
      break;
    case ItemTypeEnum::ShuffleCount:
      shuffleCount += kShuffleStep;
      break;
    case ItemTypeEnum::Advertisement:
      if (ad) ad->Show();
      break;
    case ItemTypeEnum::BallCount:
      ballCount += kBallStep;
      break;
  }
  const auto definition = datas.find(item);
  OwnItemUI* icon = nullptr;
  if (itemUI && definition != datas.end() && definition->second) {
    icon = itemUI->Create(*definition->second);
  }
  if (scoreUI) scoreUI->Refresh(score);
  if (takeEffects) {
    // The taken card is found by its kind. Both the card and the icon may be null when they are
    // passed on.
    const auto card = std::find_if(selectItems.begin(), selectItems.end(),
                                   [item](const auto& c) { return c && c->item == item; });
    takeEffects->Play(card != selectItems.end() ? card->Get() : nullptr, icon, gained);
  }
  // Comes after the switch because entering Wait lays out the cups, which must already use the new
  // cupCount.
  SetState(state::Wait);
}

void TrickeryManager::OnClickItem(OwnItemUI* item) {
  if (!speechBubble || !item) return;
  engine::SceneObject& bubble = speechBubble->sceneObject();
  // Only a visible bubble on the same icon closes. A tap on another icon moves the open bubble
  // there.
  if (bubble.activeSelf() && speechBubble->Target.Get() == &item->sceneObject()) {
    OnDeSelectItem();
    return;
  }
  speechBubble->SetTarget(item);
  bubble.SetActive(true);
  SoundManager::Instance()->PlaySFX(E_SFX::popup_open);
}

void TrickeryManager::OnDeSelectItem() {
  // Sounds even without a bubble, and also on ResetGame, which ends with this call.
  SoundManager::Instance()->PlaySFX(E_SFX::popup_open);
  if (!speechBubble) return;
  speechBubble->SetTarget(nullptr);
  speechBubble->sceneObject().SetActive(false);
}
