/*
 * Sends visit records from two sources, a repeating wait and the application's resume event. Init
 * connects both and then posts the first visit, and each path ends in ReqUserVisit. The package's
 * host must exist by then, or the repeating routine is dropped.
 */
#include "analytics_lite/feature/user_visit.h"

#include "analytics_lite/data/req_user_visit.h"
#include "analytics_lite/feature/analytics_lite_behaviour.h"
#include "analytics_lite/feature/net_dispatcher.h"
#include "analytics_lite/util/class_pool_scope.h"
#include "analytics_lite/zendrik_event_lite.h"
#include "engine/core/engine.h"

namespace Zendrik::AnalyticsLite::Feature {
namespace {

float RealTime() {
  return static_cast<float>(engine::Engine::Get().time().realTimeSinceStart());
}

}  // namespace

UserVisit::UserVisit(float interval, float resumeInterval)
    : _waitInterval{interval}, _waitResumeInterval{resumeInterval} {}

void UserVisit::Initialize(float interval, float resumeInterval) {
  // The constructor is private, out of make_shared's reach; Init calls shared_from_this, which
  // needs this shared_ptr to own the object first.
  std::shared_ptr<UserVisit> visit(new UserVisit(interval, resumeInterval));
  visit->Init();
}

void UserVisit::Init() {
  _sinceResumeTime = RealTime();
  AnalyticsLiteBehaviour::OnApplicationResume.Subscribe(
      [self = shared_from_this()] { self->OnApplicationResume(); });
  AnalyticsLiteBehaviour::StartCoroutine(UpdateInterval(shared_from_this()));
  ReqUserVisit();
}

engine::Routine UserVisit::UpdateInterval(std::shared_ptr<UserVisit> self) {
  for (;;) {
    co_await self->_waitInterval;
    self->ReqUserVisit();
  }
}

void UserVisit::OnApplicationResume() {
  const float now = RealTime();
  // With a threshold of 300 s and the last mark at 1000 s, a resume at 1299 s sends nothing, while
  // one at 1300 s sends and becomes the new mark.
  if (now >= _sinceResumeTime + static_cast<float>(_waitResumeInterval.seconds)) {
    _sinceResumeTime = now;
    ReqUserVisit();
  }
}

void UserVisit::ReqUserVisit() {
  auto record = Util::ClassPoolScope<Data::ReqUserVisit>::Spawn();
  NetDispatcher::Post(record.Value(), ZendrikEventLite::URL() + "/stat/uv");
}

}  // namespace Zendrik::AnalyticsLite::Feature
