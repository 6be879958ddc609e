// The item offer, the cards, taking items, the owned-items bar and the speech bubble, in the
// committed game scene.
#include <gtest/gtest.h>
#include <ostream>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/items/own_item_ui.h"
#include "tests/game/game_world.h"

namespace game_test {
namespace {

using State = TrickeryManager::state;
using ItemOffer = GameWorldWithoutAds;
using ItemOfferWithAd = GameWorld;
using ItemCards = GameWorldWithoutAds;
using OwnedItems = GameWorldWithoutAds;

// The kinds come back in card order, so a caller that cares only about which kinds were offered
// has to sort them or put them in a set.
std::vector<ItemTypeEnum> Offer(TrickeryManager& manager) {
  std::vector<ItemTypeEnum> offer;
  for (const auto& card : manager.selectItems)
    offer.push_back(card->item);
  return offer;
}

// The reference points into the manager's own data, so it is good only while the test's world
// lives.
const ItemBase& Definition(TrickeryManager& manager, ItemTypeEnum kind) {
  return *manager.datas.at(kind);
}

// The world x of the middle of a UI object's rect, and its left and right edges.
float MiddleX(const engine::SceneObject& object) {
  // Corners 0 and 2 are opposite each other, so half their sum is the middle. The cast is
  // unchecked: pass only objects whose transform is a RectTransform.
  const auto corners =
      static_cast<const engine::RectTransform&>(object.transform()).GetWorldCorners();
  return (corners[0].x + corners[2].x) * 0.5f;
}

// Icons are listed in child order. A child without an OwnItemUI would add a null entry.
std::vector<OwnItemUI*> Icons(TrickeryManager& manager) {
  std::vector<OwnItemUI*> icons;
  engine::Transform& contents = *manager.itemUI->contents;
  for (int i = 0; i < contents.childCount(); ++i)
    icons.push_back(contents.GetChild(i)->sceneObject().GetComponent<OwnItemUI>());
  return icons;
}

TEST_F(ItemOffer, AtFiveCupsAndFiveBallsWithoutAnAdOnlySpeedShakeAndSwapsAreOffered) {
  manager->cupCount = 5;
  manager->ballCount = 5;
  std::set<std::vector<ItemTypeEnum>> orders;
  for (int draw = 0; draw < 30; ++draw) {
    manager->InitSelectItem();
    std::vector<ItemTypeEnum> kinds = Offer(*manager);
    // Stored before the sort below; sorted lists would all be equal and the set would never grow
    // past one.
    orders.insert(kinds);
    std::sort(kinds.begin(), kinds.end());
    // The drawn kinds are sorted, so this list has to stay in ascending enum order as well.
    EXPECT_EQ(kinds, (std::vector<ItemTypeEnum>{ItemTypeEnum::Speed, ItemTypeEnum::CameraShake,
                                                ItemTypeEnum::ShuffleCount}));
  }
  EXPECT_GT(orders.size(), 1u);  // the order is drawn
}

TEST_F(ItemOfferWithAd, ALoadedInterstitialPutsTheAdItemAmongTheCandidates) {
  // The fixture's frames have already let the load answer. Without a loaded ad the draws below
  // would prove nothing, so the test stops here.
  ASSERT_TRUE(manager->ad->isAdLoaded());
  manager->cupCount = 5;
  manager->ballCount = 5;
  bool adOffered = false;
  for (int draw = 0; draw < 30; ++draw) {
    manager->InitSelectItem();
    const auto kinds = Offer(*manager);
    // Three distinct kinds means that no kind is offered twice in one draw.
    EXPECT_EQ(std::set<ItemTypeEnum>(kinds.begin(), kinds.end()).size(), 3u);
    // Gathered over all draws, since a single offer may leave the ad item out: there are more
    // candidates than cards.
    adOffered |= std::count(kinds.begin(), kinds.end(), ItemTypeEnum::Advertisement) == 1;
  }
  EXPECT_TRUE(adOffered);
}

TEST_F(ItemCards, ARandomValueCardIsAMultipleOfAHundredFrom500To1500) {
  SelectItemUI& card = *manager->selectItems[0];
  std::set<int> seen;
  for (int draw = 0; draw < 300; ++draw) {
    // The same card is set up again on each pass, so every Initialize has to draw a new value and
    // rewrite the text.
    card.Initialize(Definition(*manager, ItemTypeEnum::Speed));
    ASSERT_GE(card.score, 500);
    ASSERT_LE(card.score, 1500);
    ASSERT_EQ(card.score % 100, 0);
    ASSERT_EQ(card.txtScore->text, std::to_string(card.score));
    seen.insert(card.score);
  }
  // From 500 to 1500 in steps of 100 there are (1500 - 500) / 100 + 1 = 11 values, and 300 draws
  // are plenty to meet each of them.
  EXPECT_EQ(seen.size(), 11u);
  EXPECT_EQ(card.item, ItemTypeEnum::Speed);
  EXPECT_EQ(card.txtDesc->text, Definition(*manager, ItemTypeEnum::Speed).Desc());
  EXPECT_EQ(card.image->sprite.Get(), Definition(*manager, ItemTypeEnum::Speed).Icon());
}

// The top of int, where a growing score has to stop, as going past it would be signed overflow.
constexpr int kLargestScore = std::numeric_limits<int>::max();

struct MultiplierCase {
  int scoreBefore;
  int scoreAfter;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MultiplierCase; without it a failing case is printed as raw bytes.
void PrintTo(const MultiplierCase& c, std::ostream* os) {
  *os << c.scoreBefore << " to " << c.scoreAfter;
}

// GameWorld already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MultiplierCard : public GameWorldWithoutAds,
                       public ::testing::WithParamInterface<MultiplierCase> {};

TEST_P(MultiplierCard, TakenByATapIsWorthTheScoreAtTheOffer) {
  const ItemBase& ball = Definition(*manager, ItemTypeEnum::BallCount);
  ASSERT_TRUE(ball.IsMultiplyScore());
  // Set before Initialize, so the card is offered at this score.
  manager->score = GetParam().scoreBefore;
  SelectItemUI& card = *manager->selectItems[1];
  card.Initialize(ball);
  EXPECT_EQ(card.txtScore->text, "x" + std::to_string(ball.Score()));
  // The item UI objects have to be up before the tap can land on the card.
  manager->SetState(State::Item);

  Tap(card.sceneObject());

  EXPECT_EQ(manager->score, GetParam().scoreAfter);
  EXPECT_EQ(manager->scoreUI->text->text, std::to_string(GetParam().scoreAfter));
  EXPECT_EQ(manager->ballCount, 2);
  EXPECT_EQ(manager->State(), State::Wait);
}

// Zero stays zero, and 2300 becomes 4600. Half the largest score plus one is 1073741824, the
// smallest score whose double, 2147483648, no longer fits an int.
INSTANTIATE_TEST_SUITE_P(Scores, MultiplierCard,
                         ::testing::Values(MultiplierCase{0, 0}, MultiplierCase{2300, 4600},
                                           // a long game stops at the largest score
                                           MultiplierCase{kLargestScore / 2 + 1, kLargestScore},
                                           MultiplierCase{kLargestScore, kLargestScore}));

TEST_F(OwnedItems, SpeedTakenTwiceGivesOnePointFiveSixTwoFiveAndTwoIcons) {
  SelectItemUI& card = *manager->selectItems[0];
  for (int take = 0; take < 2; ++take) {
    card.Initialize(Definition(*manager, ItemTypeEnum::Speed));
    // Taking a card leaves the Item state, so it is entered again for each take.
    manager->SetState(State::Item);
    Tap(card.sceneObject());
  }
  // 1.5625 is 1.25 x 1.25: the takes compound, where adding 0.25 twice would give 1.5.
  EXPECT_FLOAT_EQ(manager->speed, 1.5625f);
  const auto icons = Icons(*manager);
  ASSERT_EQ(icons.size(), 2u);
  for (OwnItemUI* icon : icons)
    EXPECT_EQ(icon->strDesc(), Definition(*manager, ItemTypeEnum::Speed).Desc());
  Step();  // the bar lays its icons out in a row
  EXPECT_GT(icons[1]->transform().position().x, icons[0]->transform().position().x);
}

TEST_F(OwnedItems, TappingIconsOpensSwitchesAndClosesTheBubbleWithItsArrowOnTheIcon) {
  for (ItemTypeEnum kind : {ItemTypeEnum::Speed, ItemTypeEnum::CupCount}) {
    manager->GetItem(kind, 500);
  }
  // Tap aims at the icons' rects, so they need a frame to be laid out first.
  Step();
  const auto icons = Icons(*manager);
  ASSERT_EQ(icons.size(), 2u);
  SpeechBubble& bubble = *manager->speechBubble;
  // Reads the position anew at each call, because the arrow moves between icons.
  auto arrowX = [&] { return bubble.arrow->transform().position().x; };

  Tap(icons[0]->sceneObject());
  EXPECT_TRUE(bubble.sceneObject().activeSelf());
  EXPECT_EQ(bubble.txt->text, Definition(*manager, ItemTypeEnum::Speed).Desc());
  // The text is checked right after the tap, the arrow one frame later, once the bubble has been
  // placed.
  Step();
  EXPECT_FLOAT_EQ(arrowX(), MiddleX(icons[0]->sceneObject()));

  Tap(icons[1]->sceneObject());
  EXPECT_TRUE(bubble.sceneObject().activeSelf());
  EXPECT_EQ(bubble.txt->text, Definition(*manager, ItemTypeEnum::CupCount).Desc());
  Step();
  EXPECT_FLOAT_EQ(arrowX(), MiddleX(icons[1]->sceneObject()));

  // A second tap on the icon that opened the bubble closes it and clears its target.
  Tap(icons[1]->sceneObject());
  EXPECT_FALSE(bubble.sceneObject().activeSelf());
  EXPECT_FALSE(bubble.Target);
}

// Many icons, portrait and landscape: the bar spans the table's column, the icons stay in it,
// below the cups; the bubble for the first and the last icon stays on the screen with its arrow
// on the icon's middle.
class OwnedItemsAtWindowShapes : public GameWorldWithoutAds,
                                 public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(OwnedItemsAtWindowShapes, ManyIconsStayInTheBarAndTheBubblePointsAtEachOnScreen) {
  engine().screen().Resize(GetParam().x, GetParam().y);
  for (int i = 0; i < 40; ++i)
    manager->GetItem(i % 2 ? ItemTypeEnum::Speed : ItemTypeEnum::ShuffleCount, 500);
  Step(2);
  const auto bar =
      static_cast<const engine::RectTransform&>(manager->itemUI->transform()).GetWorldCorners();
  // The bar spans the table's column less a margin: all the window in portrait, the centred
  // column in a wide window.
  const auto width = static_cast<float>(GetParam().x);
  // In a 720 x 1280 window the column is the full 720, so the bar must lie between 0 and 720 and
  // be wider than 648.
  const float column =
      std::min(width, static_cast<float>(GetParam().y) * manager->camAssistant->widestAspect);
  EXPECT_GE(bar[0].x, (width - column) / 2.f);
  EXPECT_LE(bar[2].x, (width + column) / 2.f);
  EXPECT_GT(bar[2].x - bar[0].x, 0.9f * column);
  // The edges add up to twice the middle, so a tolerance of 1 lets the middle be half a pixel off.
  EXPECT_NEAR(bar[0].x + bar[2].x, width, 1.f) << "centred";
  const engine::Camera* camera = manager->camAssistant->Cam();
  for (const auto& cup : manager->cups) {
    if (!cup->activeSelf()) continue;
    // The cup's place in the table is projected to screen pixels, the units the bar's corners are
    // compared in.
    const glm::vec3 base = camera->WorldToScreenPoint(cup->transform().position());
    EXPECT_GT(base.y, bar[2].y) << "the bar stays below the cups";
  }
  const auto icons = Icons(*manager);
  for (OwnItemUI* icon : {icons.front(), icons.back()}) {
    const auto corners =
        static_cast<const engine::RectTransform&>(icon->transform()).GetWorldCorners();
    if (icon == icons.back()) {
      EXPECT_GE(corners[0].y, bar[0].y - 0.5f);
      EXPECT_LE(corners[2].y, bar[2].y + 0.5f);
    }
    // Called directly instead of through a tap, so the check does not depend on the icon being
    // reachable at this window shape.
    manager->OnClickItem(icon);
    Step();
    SpeechBubble& bubble = *manager->speechBubble;
    EXPECT_NEAR(bubble.arrow->transform().position().x, MiddleX(icon->sceneObject()), 0.01f);
    const auto box =
        static_cast<const engine::RectTransform&>(bubble.transform()).GetWorldCorners();
    EXPECT_GE(box[0].x, 0.f);
    EXPECT_LE(box[2].x, static_cast<float>(GetParam().x));
    EXPECT_GE(box[0].y, bar[2].y) << "the bubble stands above the bar";
    EXPECT_LE(box[2].y, static_cast<float>(GetParam().y));
    // Ends the selection, so the next icon starts with none before it.
    manager->OnDeSelectItem();
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OwnedItemsAtWindowShapes,
                         ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(360, 640),
                                           glm::ivec2(1280, 720), glm::ivec2(1920, 1080),
                                           glm::ivec2(800, 800), glm::ivec2(720, 1600),
                                           glm::ivec2(1024, 768), glm::ivec2(1440, 900),
                                           glm::ivec2(1000, 900), glm::ivec2(1024, 1024)),
                         [](const auto& shape) {
                           // Test names may hold only letters, digits and underscores, hence the
                           // x, as in 720x1280.
                           return std::to_string(shape.param.x) + "x" +
                                  std::to_string(shape.param.y);
                         });

TEST_F(OwnedItems, ResetEmptiesTheBarHidesTheBubbleAndShowsZero) {
  manager->GetItem(ItemTypeEnum::ShuffleCount, 700);
  manager->GetItem(ItemTypeEnum::CameraShake, 900);
  Step();
  // Opens the bubble first, so the reset has something to hide.
  manager->OnClickItem(Icons(*manager)[0]);
  ASSERT_TRUE(manager->speechBubble->sceneObject().activeSelf());

  manager->ResetGame();

  // No frame runs after ResetGame, so the icons must have left the row by the time it returns.
  EXPECT_TRUE(Icons(*manager).empty());
  EXPECT_FALSE(manager->speechBubble->sceneObject().activeSelf());
  EXPECT_EQ(manager->scoreUI->text->text, "0");
  EXPECT_EQ(manager->shuffleCount, 10);
  EXPECT_EQ(manager->shakeStrength, 0);

  // An item taken after the reset has to bring exactly one icon, with its own text and nothing
  // left from the two before.
  manager->GetItem(ItemTypeEnum::Speed, 500);
  const auto icons = Icons(*manager);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0]->strDesc(), Definition(*manager, ItemTypeEnum::Speed).Desc());
}

}  // namespace
}  // namespace game_test
