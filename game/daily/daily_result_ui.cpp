/*
 * Fills the end popup from running_game's scores and handles the copy press. OnCreate binds the
 * button once; Refresh runs on each enable and rewrites texts and visibility, which also turns a
 * "COPIED!" left by an earlier press back into "COPY RESULT". Both Refresh and OnClickCopy ask
 * running_game::DailyDay for the day, and empty text there means the game was not a daily one.
 */
#include "game/daily/daily_result_ui.h"

#include <string>

#include "engine/app/clipboard.h"
#include "engine/data/field_table.h"
#include "game/daily/daily_challenge.h"
#include "game/turn/running_game.h"
#include "services/game_services/daily_scores.h"

namespace {

constexpr const char* kCopyText = "COPY RESULT";
constexpr const char* kCopiedText = "COPIED!";
constexpr const char* kNewBestText = "NEW BEST!";
constexpr const char* kNewDailyBestText = "NEW DAILY BEST!";

}  // namespace

ENGINE_DEFINE_TYPE(DailyResultUI, engine::Behaviour) {
  fields.Field("bests", &DailyResultUI::bests)
      .Field("newBest", &DailyResultUI::newBest)
      .Field("copyButton", &DailyResultUI::copyButton)
      .Field("copyLabel", &DailyResultUI::copyLabel)
      .Field("rowPartner", &DailyResultUI::rowPartner);
}

void DailyResultUI::OnCreate() {
  if (!copyButton) return;
  engine::Ref<DailyResultUI> self(this);
  copyButton->onClick.AddListener([self] {
    if (self) self->OnClickCopy();
  });
}

void DailyResultUI::Refresh() {
  const std::string day = running_game::DailyDay();
  std::string text = "BEST " + std::to_string(running_game::BestScore());
  if (!day.empty()) {
    const auto dailyBest = DailyScores::Best(day);
    // With no best stored for the day, the game's own score stands in, so a first daily game of
    // 3100 still reads "DAILY BEST 3100".
    text += "   DAILY BEST " + std::to_string(dailyBest.value_or(running_game::Score()));
  }
  if (bests) bests->text = text;
  if (newBest) {
    const bool beat = running_game::BeatBest();
    newBest->sceneObject().SetActive(beat || running_game::BeatDailyBest());
    // Beating the all-time best takes precedence when both were beaten. When neither was, the
    // daily text is set too, but its object is hidden.
    newBest->text = beat ? kNewBestText : kNewDailyBestText;
  }
  if (copyButton) copyButton->sceneObject().SetActive(!day.empty());
  if (copyLabel) copyLabel->text = kCopyText;
  if (rowPartner) {
    const glm::vec2 at = rowPartner->anchoredPosition();
    rowPartner->SetAnchoredPosition({day.empty() ? 0.f : -kRowOffset, at.y});
  }
}

void DailyResultUI::OnClickCopy() {
  const auto day = DailyDate::Parse(running_game::DailyDay());
  if (!day) return;
  // The label changes only if Put reports success, and then stays so until the next Refresh.
  if (engine::Clipboard::Get().Put(DailyResultText(*day, running_game::Score())) && copyLabel) {
    copyLabel->text = kCopiedText;
  }
}
