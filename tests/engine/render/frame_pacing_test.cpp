#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/screen_fit.h"

using engine::FramePacer;

TEST(FramePacing, WaitsOutEachFrameOnASchedule) {
  FramePacer pacer;
  // Frames end at these moments (seconds), at 50 frames a second (20 ms a frame).
  struct Step {
    double now;
    unsigned wait;
  };
  const Step steps[] = {
      {1.0000, 0},   // the first frame starts the schedule: next deadline 1.020
      {1.0055, 14},  // 5.5 ms of work: wait to 1.020, rounded down
      {1.0245, 15},  // woke 4.5 ms late, the schedule holds: deadline 1.040
      {1.0655, 0},   // 5.5 ms past its 1.060 deadline: no wait, the schedule is kept
      {1.0705, 9},   // catching up: deadline 1.080
      {1.2005, 0},   // far behind (more than a frame): a new schedule from now
      {1.2130, 7},   // deadline 1.2205
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.now);
    EXPECT_EQ(pacer.WaitMilliseconds(step.now, 50), step.wait);
  }
}

TEST(FramePacing, UnsetRateMeansSixty) {
  EXPECT_DOUBLE_EQ(FramePacer::PeriodFor(-1), 1.0 / 60.0);
  EXPECT_DOUBLE_EQ(FramePacer::PeriodFor(0), 1.0 / 60.0);
  EXPECT_DOUBLE_EQ(FramePacer::PeriodFor(30), 1.0 / 30.0);
  FramePacer pacer;
  pacer.WaitMilliseconds(0.0, -1);
  EXPECT_EQ(pacer.WaitMilliseconds(0.0, -1), 16u);
}

TEST(WindowFit, ScalesThePortraitReferenceToTheUsableDisplay) {
  struct Case {
    glm::ivec2 usable;
    glm::ivec2 window;
  };
  const Case cases[] = {
      {{1920, 1032}, {580, 1032}},   // a landscape desktop: fills the height
      {{2560, 2112}, {1188, 2112}},  // a tall display: grows
      {{400, 1400}, {400, 711}},     // a narrow one: the width decides
      {{0, 0}, {720, 1280}},         // unknown: as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usable.x);
    EXPECT_EQ(engine::FitWindowSize({720, 1280}, c.usable), c.window);
  }
}

TEST(WindowFit, AnAskedSizeOnlyShrinksToTheDisplay) {
  struct Case {
    glm::ivec2 asked;
    glm::ivec2 usable;
    glm::ivec2 window;
  };
  const Case cases[] = {
      {{360, 640}, {2000, 1352}, {360, 640}},    // fits: as asked, not grown
      {{1280, 720}, {1920, 1032}, {1280, 720}},  // landscape that fits
      {{720, 1280}, {1920, 1032}, {580, 1032}},  // too tall: shrinks, keeping its shape
      {{2400, 800}, {1920, 1032}, {1920, 640}},  // too wide: the width decides
      {{720, 1280}, {0, 0}, {720, 1280}},        // unknown display: as asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked.x);
    EXPECT_EQ(engine::FitWindowSize(c.asked, c.usable, false), c.window);
  }
}

TEST(WindowFit, SimulatedSafeAreaScalesWithTheScreen) {
  engine::FrontEndOptions options;
  options.safeArea = glm::vec4(0.f, 60.f, 720.f, 1160.f);
  engine::Screen screen;
  engine::ApplyScreenSize(screen, 360, 640, options);
  EXPECT_EQ(screen.width, 360);
  EXPECT_EQ(screen.height, 640);
  EXPECT_EQ(screen.safeArea, glm::vec4(0.f, 30.f, 360.f, 580.f));

  options.safeArea.reset();
  engine::ApplyScreenSize(screen, 500, 900, options);
  EXPECT_EQ(screen.safeArea, glm::vec4(0.f, 0.f, 500.f, 900.f));
}
