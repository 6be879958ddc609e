#include "engine/app/clipboard.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

class Clipboards : public testing_support::EngineTest {};

TEST_F(Clipboards, WithoutOneInstalledTheTextIsKeptInMemory) {
  engine::Clipboard& clipboard = engine::Clipboard::Get();
  EXPECT_EQ(clipboard.Text(), "");
  EXPECT_TRUE(clipboard.Put("Shell Game daily 2026-12-24: 4200"));
  EXPECT_EQ(&engine::Clipboard::Get(), &clipboard) << "one clipboard for the engine";
  EXPECT_NE(dynamic_cast<engine::KeptClipboard*>(&clipboard), nullptr);
  EXPECT_EQ(engine::Clipboard::Get().Text(), "Shell Game daily 2026-12-24: 4200");
  clipboard.Put("");
  EXPECT_EQ(clipboard.Text(), "");
}

TEST_F(Clipboards, TheFirstInstalledClipboardServes) {
  engine::KeptClipboard& first = engine::InstallKeptClipboard(engine());
  engine::InstallKeptClipboard(engine());
  engine::Clipboard::Get().Put("first");
  EXPECT_EQ(first.Text(), "first");
}

}  // namespace
