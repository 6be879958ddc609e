/*
 * Checks that nested log captures each take only their own lines, and that asking for an engine
 * when none is running ends the process with a message.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

TEST(LogCapture, NestedCapturesHandTheSinkBack) {
  engine::ScopedLogCapture outer;
  {
    engine::ScopedLogCapture inner;
    engine::LogWarning("inner line");
    EXPECT_EQ(inner.Text(), "inner line\n");
  }
  engine::LogWarning("outer line");
  EXPECT_EQ(outer.Text(), "outer line\n");
  EXPECT_EQ(outer.Count(engine::LogLevel::Warning), 1);
}

TEST(LookupDeathTest, EngineWithNoneRunningStopsWithAMessage) {
  ASSERT_EQ(engine::Engine::Current(), nullptr);
  EXPECT_DEATH(engine::Engine::Get(), "fatal: Engine::Get\\(\\) with no engine running");
}
