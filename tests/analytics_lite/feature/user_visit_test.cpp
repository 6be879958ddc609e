/*
 * Runs the package through tables of moments in real time and compares the number of visits the
 * server has received after each one. Loading the first scene sends the start-up visit at 0 s;
 * from then on frames and resumes at chosen times may each add visits. Every schedule gets a
 * server, a world and a data folder of its own, so counts start afresh.
 */
#include "analytics_lite/feature/user_visit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/analytics_lite/analytics_world.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/support/temp_folder.h"

namespace {

// One moment of a schedule: a frame or a resume at `at` seconds of real time, and the number
// of visits the server has received once the posts of that moment finished.
struct Moment {
  enum Kind { Frame, Resume, OfflineFrame } kind;
  double at;
  // A running total that includes the start-up visit, not the number added by this moment.
  std::size_t visits;
};

struct Schedule {
  const char* name;
  // In rising order of time, since each moment builds on the state the earlier ones left.
  std::vector<Moment> moments;
};

// Two rules add up: in the last schedule the resume at 1300 is over 300 s after the start-up and
// the 1200 s wait has ended too, so 1 + 1 + 1 gives 3.
TEST(UserVisit, FollowsItsScheduleOnRealTime) {
  // Every schedule starts with the start-up visit at 0 s.
  const std::vector<Schedule> schedules = {
      {"one every 1200 s",
       {{Moment::Frame, 1199.9, 1},
        {Moment::Frame, 1200, 2},
        {Moment::Frame, 2399.9, 2},
        {Moment::Frame, 2400, 3}}},
      {"a resume needs 300 s since the last start-up or resume visit",
       {{Moment::Resume, 299, 1},
        {Moment::Resume, 300, 2},
        {Moment::Resume, 599, 2},
        {Moment::Resume, 600, 3}}},
      {"a periodic visit, a resume ten seconds later, then the period goes on unchanged",
       {{Moment::Frame, 1200, 2},
        {Moment::Resume, 1210, 3},
        {Moment::Frame, 2399.9, 3},
        {Moment::Frame, 2400, 4}}},
      {"a periodic visit does not count as a resume visit",
       {{Moment::Resume, 400, 2}, {Moment::Frame, 1200, 3}, {Moment::Resume, 1250, 4}}},
      {"a visit without network is dropped and the period goes on",
       {{Moment::OfflineFrame, 1200, 1}, {Moment::Frame, 2399.9, 1}, {Moment::Frame, 2400, 2}}},
      {"a wait that ended during a pause sends on the first frame after the resume too",
       {{Moment::Resume, 1300, 3}}},
  };
  testing_support::TempFolder folder;
  int index = 0;
  for (const Schedule& schedule : schedules) {
    SCOPED_TRACE(schedule.name);
    engine::test::LoopbackServer server;
    analytics_test::AnalyticsWorld world(server.url(), folder.Path() / std::to_string(index++));
    world.LoadFirstScene();
    world.Settle();
    ASSERT_EQ(server.count(), 1u) << "the start-up visit";
    for (const Moment& moment : schedule.moments) {
      SCOPED_TRACE(moment.at);
      if (moment.kind == Moment::Resume) {
        world.ResumeAt(moment.at);
      } else {
        // Lives until StepAt has settled its posts and ends before the next moment, so one offline
        // frame does not cut off the later ones.
        engine::NetworkReachability::ScopedOverride network(moment.kind == Moment::Frame);
        world.StepAt(moment.at);
      }
      EXPECT_EQ(server.count(), moment.visits);
    }
    for (const auto& visit : server.received()) {
      EXPECT_EQ(visit.path, "/stat/uv");
      EXPECT_EQ(visit.body, analytics_test::kVisitBody);
    }
  }
}

}  // namespace
