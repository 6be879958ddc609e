// What a taken card shows, in the committed game scene: the icon's flight into the bar and the
// points rising into the score, with the game's own state left as taking the card makes it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/items/own_item_ui.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/pool/object_generator.h"
#include "tests/game/game_world.h"

namespace game_test {
namespace {

using State = TrickeryManager::state;
using TakeEffects = GameWorldWithoutAds;

glm::vec3 Centre(const engine::SceneObject& object) {
  const auto corners =
      static_cast<const engine::RectTransform&>(object.transform()).GetWorldCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

// The effect copies now out under the effect parent, by name.
std::vector<engine::SceneObject*> EffectsNamed(const std::string& name) {
  std::vector<engine::SceneObject*> found;
  engine::Transform& parent = *EffectManager::Instance()->effectParent;
  for (int i = 0; i < parent.childCount(); ++i) {
    engine::SceneObject& child = parent.GetChild(i)->sceneObject();
    if (child.name == name && child.activeSelf()) found.push_back(&child);
  }
  return found;
}

TEST_F(TakeEffects, TheIconFliesFromTheCardIntoTheBarAndThePointsRise) {
  manager->InitSelectItem();
  manager->SetState(State::Item);
  SelectItemUI& card = *manager->selectItems[1];
  const glm::vec3 cardIcon = Centre(card.image->sceneObject());
  const int points = card.score;
  Tap(card.sceneObject());

  engine::Transform& contents = *manager->itemUI->contents;
  ASSERT_EQ(contents.childCount(), 1);
  OwnItemUI* icon = contents.GetChild(0)->sceneObject().GetComponent<OwnItemUI>();
  EXPECT_EQ(icon->image->color.a, 0.f);  // see-through until the copy lands
  EXPECT_EQ(manager->State(), State::Wait);
  EXPECT_EQ(manager->score, points);

  Step(2);
  auto flights = EffectsNamed("FlyingIcon");
  ASSERT_EQ(flights.size(), 1u);
  engine::SceneObject& flight = *flights[0];
  EXPECT_EQ(flight.GetComponent<engine::Image>()->sprite.Get(), icon->image->sprite.Get());
  EXPECT_NEAR(flight.transform().position().x, cardIcon.x, 30.f);
  EXPECT_NEAR(flight.transform().position().y, cardIcon.y, 30.f);
  auto labels = EffectsNamed("PointsLabel");
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->GetComponent<engine::Text>()->text, "+" + std::to_string(points));

  Step(40);  // the flight is over
  EXPECT_EQ(icon->image->color.a, 1.f);
  EXPECT_TRUE(EffectsNamed("FlyingIcon").empty());
  Step(20);
  EXPECT_TRUE(EffectsNamed("PointsLabel").empty());
  EXPECT_EQ(manager->score, points);
}

TEST_F(TakeEffects, TheFlightEndsOnTheIconsPlace) {
  manager->InitSelectItem();
  manager->SetState(State::Item);
  Tap(manager->selectItems[0]->sceneObject());
  Step(32);  // the frame the flight's time is up: it lands, still out
  auto flights = EffectsNamed("FlyingIcon");
  ASSERT_EQ(flights.size(), 1u);
  const glm::vec3 landing = Centre(manager->itemUI->contents->GetChild(0)->sceneObject());
  EXPECT_NEAR(flights[0]->transform().position().x, landing.x, 1.f);
  EXPECT_NEAR(flights[0]->transform().position().y, landing.y, 1.f);
}

// The points rise under the score, right-aligned with its digits, and have faded out before
// their glyphs would reach the digits' bottom.
TEST_F(TakeEffects, ThePointsFadeOutUnderTheScoreWithoutMeetingItsDigits) {
  manager->InitSelectItem();
  manager->SetState(State::Item);
  manager->selectItems[0]->Initialize(*manager->datas.at(ItemTypeEnum::Speed));
  Tap(manager->selectItems[0]->sceneObject());

  const auto& score =
      static_cast<const engine::RectTransform&>(manager->scoreUI->sceneObject().transform());
  const float unit = score.lossyScale().y;
  const float digitsBottom =
      Centre(score.sceneObject()).y - manager->scoreUI->text->fontSize * 0.5f * unit;
  const float scoreRight = score.GetWorldCorners()[2].x;
  int framesShown = 0;
  float lastAlpha = 1.f;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    auto labels = EffectsNamed("PointsLabel");
    if (labels.empty()) break;
    ++framesShown;
    const auto& rect = static_cast<const engine::RectTransform&>(labels[0]->transform());
    const auto* text = labels[0]->GetComponent<engine::Text>();
    const float glyphsTop = Centre(*labels[0]).y + text->fontSize * 0.5f * unit;
    EXPECT_NEAR(rect.GetWorldCorners()[2].x, scoreRight, 1.f) << "frame " << frame;
    if (text->color.a > 0.f) {
      EXPECT_LT(glyphsTop, digitsBottom) << "frame " << frame;
    }
    lastAlpha = text->color.a;
  }
  EXPECT_GT(framesShown, 30);
  EXPECT_LT(lastAlpha, 0.1f);
  EXPECT_TRUE(EffectsNamed("PointsLabel").empty());
}

// A multiplier card taken at score 0 gives nothing, and nothing rises: no "+0".
TEST_F(TakeEffects, ACardWorthNothingRaisesNoPoints) {
  manager->InitSelectItem();
  manager->SetState(State::Item);
  manager->selectItems[2]->Initialize(*manager->datas.at(ItemTypeEnum::CameraShake));
  ASSERT_EQ(manager->selectItems[2]->score, 0);
  Tap(manager->selectItems[2]->sceneObject());
  Step(2);
  EXPECT_TRUE(EffectsNamed("PointsLabel").empty());
  EXPECT_EQ(EffectsNamed("FlyingIcon").size(), 1u);  // the icon still flies into the bar
}

}  // namespace
}  // namespace game_test
