// "Save replay" on the end popup: a game played through taps, saved at its end, replays to the
// same score and end-state digest.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "app/autoplay.h"
#include "app/boot.h"
#include "app/replay/end_state.h"
#include "app/replay/replay_calendar.h"
#include "app/replay/replay_run.h"
#include "app/replay/replay_saver.h"
#include "engine/ui/rect_transform.h"
#include "framework/popup/popup_manager.h"
#include "game/daily/daily_start.h"
#include "game/score/save_replay_button.h"
#include "game/trickery/keyboard_play.h"
#include "game/trickery/trickery_manager.h"

namespace {

constexpr const char* kDay =
    "2031-05-17";  // not today: the replay must take the day it was recorded
constexpr const char* kNextDay = "2031-05-18";
constexpr int kSettleFrames = 20;

BootOptions GameBoot(const std::filesystem::path& data, std::uint32_t seed,
                     const std::string& day) {
  BootOptions boot;
  boot.assetRoot = "assets";  // tests run in the source folder
  boot.settings = engine::Settings::FromFile("config/settings.json");
  boot.settings.Set(kDailyDaySetting, day);
  boot.dataFolder = data;
  boot.seed = seed;
  boot.fixedFrameStep = kReplayFrameStep;
  boot.scene = "Game";
  return boot;
}

void TapMiddleOf(engine::Engine& engine, const engine::SceneObject& object) {
  const auto corners =
      static_cast<const engine::RectTransform&>(object.transform()).GetWorldCorners();
  engine.input().PushTap((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
}

std::vector<std::filesystem::path> SavedReplays(const std::filesystem::path& data) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::exists(data / "replays")) return files;
  for (const auto& entry : std::filesystem::directory_iterator(data / "replays"))
    files.push_back(entry.path());
  return files;
}

// Plays games through taps up to the end popup of the last, presses "Save replay" there and
// answers the file. The first `dailyGames` games (at least one game is played) start by the
// Daily control, each playing the day `now` answers at its press; the bot starts the others and
// makes the picks, right with `rightChance`, continuing once a game and then giving up.
std::filesystem::path PlayAndSave(const std::filesystem::path& data, int dailyGames,
                                  double rightChance, EndState& shown,
                                  const std::function<DailyDate()>& now = DailyDayNow) {
  const BootOptions boot = GameBoot(data, 31, kDay);
  ReplayRecorder recorder;
  std::string error;
  auto world = Boot(boot, error);
  if (!world) ADD_FAILURE() << error;
  engine::Engine& engine = world->engine();
  EXPECT_TRUE(recorder.Start({SHELLGAME_VERSION, boot.seed, "Game", {720, 1280}, kDay, false},
                             engine, {}, error));
  InstallReplaySaver(engine, recorder, data);
  DailyDate lastPlayed;
  InstallReplayCalendar(engine, &recorder, nullptr, [&] { return lastPlayed = now(); });
  std::ostringstream ignored;
  Autoplay bot(engine, 1000, 5, ignored, rightChance);
  int frame = 0;
  const auto step = [&] {
    recorder.BeforeFrame(frame++);
    world->Frame();
  };
  for (int i = 0; i < 3; ++i)
    step();
  TrickeryManager* game = TrickeryManager::Instance();
  PopupManager* popups = PopupManager::Instance();
  const int games = std::max(1, dailyGames);
  int started = 0;
  for (int i = 0; i < 200000 && !(started == games && popups->GetCurrentPopup()); ++i) {
    const bool fresh = game->GameIsFresh();
    if (fresh && started < dailyGames && !popups->GetCurrentPopup()) {
      for (const auto& ui : game->WaitUIs) {
        if (auto* control = ui->GetComponentInChildren<ButtonDailyStart>()) {
          TapMiddleOf(engine, control->sceneObject());
        }
      }
    } else {
      bot.BeforeFrame();
    }
    step();
    if (fresh && !game->GameIsFresh()) ++started;
  }
  EXPECT_EQ(started, games);
  for (int i = 0; i < kSettleFrames; ++i)
    step();
  auto* save =
      popups->GetCurrentPopup()
          ? popups->GetCurrentPopup()->sceneObject().GetComponentInChildren<SaveReplayButton>()
          : nullptr;
  if (!save) {
    ADD_FAILURE() << "no Save replay on the end popup";
    return {};
  }
  EXPECT_TRUE(save->button->interactable());
  TapMiddleOf(engine, save->sceneObject());
  step();
  shown = EndState::Of(engine);
  for (int i = 0; i < kSettleFrames; ++i)
    step();
  EXPECT_EQ(save->label->text, "REPLAY SAVED");
  EXPECT_EQ(game->dailyDay, dailyGames > 0 ? lastPlayed.Text() : "");
  const auto files = SavedReplays(data);
  return files.size() == 1 ? files.front() : std::filesystem::path();
}

// Plays `file` back in a world of its own (the head's seed and day, a fresh data folder) and
// answers how it ended.
EndState Replay(const std::filesystem::path& file, ReplayEnd& recorded) {
  std::string error;
  auto replay = LoadReplay(file, SHELLGAME_VERSION, error);
  if (!replay) {
    ADD_FAILURE() << error;
    return {};
  }
  recorded = replay->end;
  const ScratchDataFolder data;
  auto world = Boot(GameBoot(data.path(), replay->head.seed, replay->head.day), error);
  ReplayPlayer player(std::move(*replay));
  InstallReplayCalendar(world->engine(), nullptr, &player);
  for (int frame = 0; frame < recorded.frames; ++frame) {
    player.BeforeFrame(frame, world->engine());
    world->Frame();
  }
  return EndState::Of(world->engine());
}

class SaveReplay : public ::testing::TestWithParam<bool> {};

TEST_P(SaveReplay, AGameSavedAtItsEndReplaysToTheSameScoreAndDigest) {
  const bool daily = GetParam();
  const ScratchDataFolder data;
  EndState shown;
  const auto file = PlayAndSave(data.path(), daily ? 1 : 0, 0.75, shown);
  ASSERT_FALSE(file.empty()) << "one replay in " << data.path();
  EXPECT_EQ(file.extension(), ".jsonl");

  ReplayEnd recorded;
  const EndState replayed = Replay(file, recorded);
  EXPECT_EQ(recorded.score, shown.score);
  EXPECT_EQ(recorded.digest, shown.digest);
  EXPECT_EQ(replayed.score, recorded.score);
  EXPECT_EQ(replayed.digest, recorded.digest);
  EXPECT_GT(recorded.score, 0) << "a game with a right pick or two";
}

INSTANTIATE_TEST_SUITE_P(App, SaveReplay, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Daily" : "Free"; });

// `file`'s lines but those of presses of the Daily control, in a file beside it: a replay as
// recorded before presses had lines.
std::filesystem::path WithoutPressLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  const auto older = file.parent_path() / "older.jsonl";
  std::ofstream out(older);
  int dropped = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"day\"") != std::string::npos && line.find("\"replay\"") == std::string::npos) {
      ++dropped;
      continue;
    }
    out << line << "\n";
  }
  EXPECT_GT(dropped, 0);
  return older;
}

// A run left open past midnight: its second daily game plays the new day, and the replay plays
// each game on the day it was played, though its head names the first.
TEST(SaveReplay, DailyGamesEitherSideOfMidnightReplayEachOnItsOwnDay) {
  const ScratchDataFolder data;
  int presses = 0;
  const auto now = [&presses] { return *DailyDate::Parse(++presses == 1 ? kDay : kNextDay); };
  EndState shown;
  const auto file = PlayAndSave(data.path(), 2, 0.75, shown, now);
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(presses, 2);
  std::string error;
  const auto saved = LoadReplay(file, SHELLGAME_VERSION, error);
  ASSERT_TRUE(saved) << error;
  EXPECT_EQ(saved->head.day, kDay);
  ASSERT_EQ(saved->days.size(), 2u);
  EXPECT_EQ(saved->days[0].day, kDay);
  EXPECT_EQ(saved->days[1].day, kNextDay);

  ReplayEnd recorded;
  const EndState replayed = Replay(file, recorded);
  EXPECT_EQ(recorded.digest, shown.digest);
  EXPECT_EQ(replayed.score, recorded.score);
  EXPECT_EQ(replayed.digest, recorded.digest);
  // Without its press lines the second game would play the head's day, a game of other cups.
  const EndState onTheHeadsDay = Replay(WithoutPressLines(file), recorded);
  EXPECT_NE(onTheHeadsDay.digest, recorded.digest);
}

// A replay recorded before presses had lines: its daily game plays the head's day.
TEST(SaveReplay, AnOlderDailyReplayPlaysTheHeadsDay) {
  const ScratchDataFolder data;
  EndState shown;
  const auto file = PlayAndSave(data.path(), 1, 0.75, shown);
  ASSERT_FALSE(file.empty());
  ReplayEnd recorded;
  const EndState replayed = Replay(WithoutPressLines(file), recorded);
  EXPECT_EQ(replayed.score, recorded.score);
  EXPECT_EQ(replayed.digest, recorded.digest);
}

// A game played by keys alone: the taps the keys make are the program's own, so the recording
// holds the keys and nothing else, and the replay makes the same taps again and ends the same.
TEST(SaveReplay, AGameByKeysAloneRecordsOnlyItsKeysAndReplaysTheSame) {
  const ScratchDataFolder data;
  const BootOptions boot = GameBoot(data.path(), 12, kDay);
  std::string error;
  auto world = Boot(boot, error);
  ASSERT_TRUE(world) << error;
  engine::Engine& engine = world->engine();
  ReplayRecorder recorder;
  ASSERT_TRUE(recorder.Start({SHELLGAME_VERSION, boot.seed, "Game", {720, 1280}, kDay, false},
                             engine, {}, error));
  int frame = 0;
  const auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      recorder.BeforeFrame(frame++);
      world->Frame();
    }
  };
  const auto press = [&](engine::Key key) {
    engine.input().PushKeyDown(key);
    step(1);
    engine.input().PushKeyUp(key);
    step(1);
  };
  TrickeryManager* game = TrickeryManager::Instance();
  const auto until = [&](TrickeryManager::state wanted) {
    for (int i = 0; i < 5000 && game->State() != wanted; ++i)
      step(1);
    ASSERT_EQ(game->State(), wanted);
  };
  constexpr engine::Key kDigits[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3};
  step(3);
  press(engine::Key::Enter);  // start
  until(TrickeryManager::state::Guess);
  const std::vector<int> order = KeyboardPlay::CupsFromTheLeft(*game);
  const auto place = std::find(order.begin(), order.end(), game->answerCup) - order.begin();
  press(kDigits[place]);  // the right cup
  until(TrickeryManager::state::Item);
  // A card through the focus: the first one that shows no ad, so the game goes on at once.
  int card = 0;
  while (game->selectItems[static_cast<std::size_t>(card)]->item == ItemTypeEnum::Advertisement)
    ++card;
  for (int right = 0; right <= card; ++right)
    press(engine::Key::Right);
  press(engine::Key::Enter);
  until(TrickeryManager::state::Wait);
  step(kSettleFrames);
  press(engine::Key::Enter);
  until(TrickeryManager::state::Guess);
  press(kDigits[(place + 1) % 3]);  // a miss
  for (int i = 0; i < 5000 && !PopupManager::Instance()->GetCurrentPopup(); ++i)
    step(1);
  step(kSettleFrames);
  ASSERT_NE(PopupManager::Instance()->GetCurrentPopup(), nullptr);
  ASSERT_EQ(game->itemUI->contents->childCount(), 1) << "the card was taken";

  const auto lines = recorder.Snapshot(engine, frame);
  ASSERT_TRUE(lines);
  const auto recording = ReadReplay(*lines, SHELLGAME_VERSION, error);
  ASSERT_TRUE(recording) << error;
  for (const ReplayEvent& event : recording->events) {
    EXPECT_TRUE(event.event.kind == engine::InputEvent::Kind::KeyDown ||
                event.event.kind == engine::InputEvent::Kind::KeyUp)
        << "a pointer event at frame " << event.frame;
  }
  const auto file = data.path() / "keys.jsonl";
  std::ofstream(file) << *lines;
  world.reset();
  ReplayEnd recorded;
  const EndState replayed = Replay(file, recorded);
  EXPECT_EQ(replayed.score, recorded.score);
  EXPECT_EQ(replayed.digest, recorded.digest);
}

TEST(SaveReplay, WithoutARecordingTheButtonIsOff) {
  const ScratchDataFolder data;
  std::string error;
  auto world = Boot(GameBoot(data.path(), 3, kDay), error);
  ASSERT_TRUE(world) << error;
  TrickeryManager::Instance()->GameOver();
  for (int i = 0; i < kSettleFrames; ++i)
    world->Frame();
  auto* save = PopupManager::Instance()
                   ->GetCurrentPopup()
                   ->sceneObject()
                   .GetComponentInChildren<SaveReplayButton>();
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(save->button->interactable());
}

}  // namespace
