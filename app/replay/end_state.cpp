/*
 * Writes the facts of a game's state into one text and hashes it, so that two runs can be compared
 * by a score and a short digest.
 */
#include "app/replay/end_state.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/engine.h"
#include "game/trickery/trickery_manager.h"

namespace {

// FNV-1a, 64 bits.
std::uint64_t Fnv(const std::string& text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  // Unsigned, so a byte above 127 is not sign-extended into the upper bits of the hash.
  for (const unsigned char c : text)
    hash = (hash ^ c) * 0x100000001b3ull;
  return hash;
}

}  // namespace

EndState EndState::Of(engine::Engine& engine) {
  EndState end;
  std::string facts = engine.scenes().activeScene().name();
  if (auto* game = engine.scenes().FindFirstObjectOfType<TrickeryManager>()) {
    end.score = game->score;
    char line[256];
    // Field order and decimals are part of the digest: changing either makes replays recorded
    // earlier compare as different.
    std::snprintf(line, sizeof line, "|%d %d %d %d %d %.6f %d %d %d %d %d", game->score,
                  static_cast<int>(game->State()), game->cupCount, game->ballCount,
                  game->shuffleCount, static_cast<double>(game->speed), game->isContinue ? 1 : 0,
                  game->turnsPlayed, game->answerCup, game->answerBall, game->select);
    facts += line;
    for (const auto& cup : game->cups) {
      if (!cup) continue;
      const glm::vec3 at = cup->transform().position();
      std::snprintf(line, sizeof line, "|%.4f %.4f %.4f %d", static_cast<double>(at.x),
                    static_cast<double>(at.y), static_cast<double>(at.z),
                    cup->activeSelf() ? 1 : 0);
      facts += line;
    }
  }
  char hex[17];
  // Zero-padded to 16 digits, which with the closing null fill `hex` exactly.
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv(facts)));
  end.digest = hex;
  return end;
}
