/*
 * Passes daily scores to the local game services, and answers none when another backend, or no
 * backend, is current.
 */
#include "services/game_services/daily_scores.h"

#include "sdk/game_services/local_game_services.h"

namespace {

sdk::LocalGameServices* LocalBackend() {
  // The cast gives null for a backend of another type and for a null pointer alike, so callers
  // need one check.
  return dynamic_cast<sdk::LocalGameServices*>(sdk::CurrentGameServices());
}

}  // namespace

std::optional<std::int64_t> DailyScores::Record(const std::string& day, std::int64_t score) {
  sdk::LocalGameServices* backend = LocalBackend();
  return backend ? backend->SubmitDailyScore(day, score) : std::nullopt;
}

std::optional<std::int64_t> DailyScores::Best(const std::string& day) {
  sdk::LocalGameServices* backend = LocalBackend();
  return backend ? backend->DailyBest(day) : std::nullopt;
}
