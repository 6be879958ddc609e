/*
 * Keeps the book of review tickets for the backends and finds the backend that serves the running
 * engine. A ticket is a serial number that stays in unspent_ from its grant until the launch that
 * spends it.
 */
#include "sdk/review/review_backend.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "sdk/review/local_review.h"

namespace sdk {

ReviewTicket ReviewBackend::GrantTicket() {
  unspent_.push_back(++lastSerial_);
  return {lastSerial_};
}

bool ReviewBackend::SpendTicket(const ReviewTicket& ticket) {
  const auto found = std::find(unspent_.begin(), unspent_.end(), ticket.serial);
  // Serials start at 1, so 0 can stand for no ticket.
  if (ticket.serial == 0 || found == unspent_.end()) return false;
  unspent_.erase(found);
  return true;
}

ReviewBackend* CurrentReviewBackend() {
  engine::Engine& engine = engine::Engine::Get();
  if (auto* backend = engine.GetSystem<ReviewBackend>()) return backend;
  if (auto* application = engine.GetSystem<engine::Application>()) {
    return &InstallLocalReview(engine, LocalReviewSettings::From(application->settings()));
  }
  engine::LogError("Review: no review backend and no application settings; no sheet shown");
  return nullptr;
}

}  // namespace sdk
