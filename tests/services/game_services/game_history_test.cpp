// The history of finished games over the local game services, as the game keeps and lists it.
#include "services/game_services/game_history.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "engine/render/builtin_sprites.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/register_types.h"
#include "presentation/pool/object_generator.h"
#include "presentation/register_types.h"
#include "sdk/game_services/local_game_services.h"
#include "services/game_services/history_list.h"
#include "tests/services/services_fixture.h"

namespace {

// Keeps the local game services in the test's data folder under the id device-x, the same id the
// long-history test writes its games for, so that the history and the leaderboard screen see one
// store.
class GameHistoryTest : public services_test::ServicesTest {
 protected:
  GameHistoryTest() {
    RegisterFrameworkTypes();
    RegisterPresentationTypes();
    engine::AddBuiltInSprites(engine().assets());
    services = &sdk::InstallLocalGameServices(engine(), dataFolder(), {"device-x", "Local"});
  }
  sdk::LocalGameServices* services = nullptr;
};

// Seconds since 1970 by the clock the history stamps games with. time() may read a coarser
// clock that lags it across a second's turn.
std::int64_t SecondsNow() {
  // The cast drops the fraction of a second, so readings taken before and after a Record bound its
  // stamp from both sides.
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Three records leave two games, because the true flag rewrites the newest entry instead of adding
// one. The list is newest first: 100 at index 0, the continued game with 3400 and 9 turns at index
// 1.
TEST_F(GameHistoryTest, AnEndedGameIsKeptAndAContinuedOneRewrittenWhenItEndsAgain) {
  const std::int64_t before = SecondsNow();
  GameHistory::Record(1200, 5, false);
  GameHistory::Record(3400, 9, true);  // the same game, continued, ended again
  GameHistory::Record(100, 1, false);  // the next game
  const std::vector<sdk::PlayedGame> games = GameHistory::Games();
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].score, 100);
  EXPECT_EQ(games[1].score, 3400);
  EXPECT_EQ(games[1].turns, 9);
  EXPECT_GE(games[1].playedAt, before);
  EXPECT_LE(games[1].playedAt, SecondsNow());
}

TEST(GameHistoryDate, IsLocalTimeToTheMinute) {
  const char* saved = std::getenv("TZ");
  // Copied into a string, because the setenv below may invalidate the pointer that getenv
  // returned.
  const std::string kept = saved ? saved : "";
  setenv("TZ", "UTC", 1);
  // The C library takes over a changed TZ for local time only when tzset reads it again.
  tzset();
  EXPECT_EQ(GameHistory::FormatDate(0), "1970-01-01 00:00");
  // This instant is 07:50:59, so the expected text shows that seconds are dropped, not rounded up
  // to 07:51.
  EXPECT_EQ(GameHistory::FormatDate(1798098659), "2026-12-24 07:50");
  // TZ belongs to the whole process, so it is put back, or removed if it was not set, for the
  // tests that run after this one.
  if (saved) {
    setenv("TZ", kept.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

// Fills the database with 100000 games and checks that the screen makes only a few row objects,
// more than 2 and fewer than 40, and uses them again when the list is scrolled.
TEST_F(GameHistoryTest, TheLeaderboardScreenListsALongHistoryWithAFewRows) {
  std::vector<sdk::PlayedGame> games(100000);
  for (std::size_t i = 0; i < games.size(); ++i) {
    // The last game, i = 99999, gets the score 999990 and 99999 % 30 + 1 = 10 turns, which the
    // first row has to show.
    games[i] = {0, static_cast<std::int64_t>(i) * 10, static_cast<int>(i % 30) + 1, 0};
  }
  {
    // The enclosing block ends this connection before the screen is opened on the same data.
    sdk::SqliteConnection connection(dataFolder() / "game_services.sqlite3");
    sdk::GameHistoryTable(connection).AddAll("device-x", games);
  }
  GameHistory::ShowOnLeaderboard();
  services->ShowLeaderboard();
  Step(2);
  sdk::LeaderboardScreen* screen = services->leaderboardScreen();
  ASSERT_NE(screen, nullptr);
  auto* panel = screen->sceneObject().GetComponentInChildren<GameHistoryPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_GT(panel->ShowItemCount(), 2);
  EXPECT_LT(panel->ShowItemCount(), 40);
  auto rows = screen->sceneObject().GetComponentsInChildren<GameHistoryRow>();
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(panel->ShowItemCount()));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0]->txtScore->text, "999990");  // newest first
  EXPECT_EQ(rows[0]->txtTurns->text, "10 turns");
  EXPECT_EQ(rows[1]->txtScore->text, "999980");

  // Jumping far down re-binds the same rows.
  panel->FocusItem(50000);
  Step(2);
  rows = screen->sceneObject().GetComponentsInChildren<GameHistoryRow>();
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(panel->ShowItemCount()));
  // Item 50000 counted from the newest is game 99999 - 50000 = 49999, with the score 499990. The
  // rows are searched for it, since the test does not fix which row object carries it.
  bool found = false;
  for (const GameHistoryRow* row : rows)
    found |= row->txtScore->text == "499990";
  EXPECT_TRUE(found);
}

// In the smallest window the list is scaled with the rest of the screen: a row's score, turns
// and date stand apart, inside the screen.
TEST_F(GameHistoryTest, AtTheSmallestWindowARowsTextsStandApart) {
  engine().screen().Resize(360, 640);
  GameHistory::Record(1234567, 25, false);
  GameHistory::ShowOnLeaderboard();
  services->ShowLeaderboard();
  Step(2);
  sdk::LeaderboardScreen* screen = services->leaderboardScreen();
  ASSERT_NE(screen, nullptr);
  auto rows = screen->sceneObject().GetComponentsInChildren<GameHistoryRow>();
  ASSERT_FALSE(rows.empty());
  std::vector<std::array<float, 4>> boxes;
  for (const engine::Text* text :
       {rows[0]->txtScore.Get(), rows[0]->txtTurns.Get(), rows[0]->txtDate.Get()}) {
    const auto corners =
        static_cast<const engine::RectTransform&>(text->transform()).GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so index 0 of a box is its left edge and index 2
    // its right edge.
    boxes.push_back({corners[0].x, corners[0].y, corners[2].x, corners[2].y});
    // The text fits across its rect at a glyph width of half its drawn size.
    const float drawnSize = text->fontSize * text->transform().lossyScale().y;
    // For example, the seven digits of the score at a drawn size of 20 would need 0.5 * 20 * 7 =
    // 70 units of width.
    EXPECT_LE(0.5f * drawnSize * static_cast<float>(text->text.size()), corners[2].x - corners[0].x)
        << text->text;
    EXPECT_GE(corners[0].x, 0.f) << text->text;
    EXPECT_LE(corners[2].x, 360.f) << text->text;
  }
  for (std::size_t i = 1; i < boxes.size(); ++i) {
    // Neighbours are compared in the order score, turns, date; half a unit of slack allows for
    // rounding where two rects touch.
    EXPECT_LE(boxes[i - 1][2], boxes[i][0] + 0.5f) << "texts " << i - 1 << " and " << i;
  }
}

// With nothing recorded the panel makes no rows and shows its note in their place.
TEST_F(GameHistoryTest, NoGamesShowsTheNote) {
  GameHistory::ShowOnLeaderboard();
  services->ShowLeaderboard();
  Step(2);
  sdk::LeaderboardScreen* screen = services->leaderboardScreen();
  ASSERT_NE(screen, nullptr);
  auto* panel = screen->sceneObject().GetComponentInChildren<GameHistoryPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->emptyNote);
  EXPECT_TRUE(panel->emptyNote->activeSelf());
  EXPECT_EQ(panel->ShowItemCount(), 0);
}

}  // namespace
