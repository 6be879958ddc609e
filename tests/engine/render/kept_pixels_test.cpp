/*
 * Checks which entries EndKeptPixelsFrame drops from a vector, going by texture lifetime, last use
 * and a byte budget, and that it moves the frame counter on. Each test builds its entries by hand,
 * ends a frame and compares the names left, in order.
 */
#include "engine/render/kept_pixels.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

// The upkeep of the caches of prepared pixels: which entries a drawn frame's end keeps.

namespace {

struct Entry {
  std::string name;
  std::weak_ptr<engine::ObjectLife> life;
  unsigned lastUsed = 0;
  std::size_t bytes = 0;
};

std::size_t Bytes(const Entry& entry) {
  return entry.bytes;
}

std::vector<std::string> Names(const std::vector<Entry>& entries) {
  std::vector<std::string> names;
  for (const Entry& entry : entries)
    names.push_back(entry.name);
  return names;
}

class KeptPixels : public ::testing::Test {
 protected:
  // The life is that of the fixture's texture, which outlasts the test body, so these entries can
  // only go for their age.
  Entry Made(const char* name, unsigned lastUsed, std::size_t bytes) const {
    return {name, texture_.Life(), lastUsed, bytes};
  }

  engine::Texture texture_{1, 1};
};

TEST_F(KeptPixels, StaleEntriesGoLeastRecentlyDrawnFirstUntilTheRestFitTheBudget) {
  unsigned frame = 200;
  std::vector<Entry> entries = {Made("recent", 190, 50), Made("older", 100, 30),
                                Made("oldest", 10, 30), Made("old", 120, 30)};
  // The four take 140 bytes: dropping "oldest" leaves 110 and "older" 80, which fits, so "old"
  // stays though stale.
  engine::EndKeptPixelsFrame(entries, frame, 100, Bytes);
  EXPECT_EQ(frame, 201u);
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"recent", "old"}));
  // What was drawn lately stays even over the budget.
  engine::EndKeptPixelsFrame(entries, frame, 10, Bytes);
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"recent"}));
}

TEST_F(KeptPixels, WithoutABudgetEveryStaleEntryGoes) {
  unsigned frame = 200;
  std::vector<Entry> entries = {Made("recent", 150, 1), Made("stale", 139, 1)};
  // At frame 200 these are 50 and 61 frames old, on either side of the age limit.
  engine::EndKeptPixelsFrame(entries, frame);
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"recent"}));
}

TEST_F(KeptPixels, AnEntryWhoseTextureIsGoneGoesAtOnce) {
  unsigned frame = 5;
  std::vector<Entry> entries = {Made("kept", 5, 1)};
  {
    const engine::Texture destroyed(1, 1);
    entries.push_back({"destroyed", destroyed.Life(), 5, 1});
  }
  // An empty weak_ptr counts as expired, like the destroyed texture's.
  entries.push_back({"released", std::weak_ptr<engine::ObjectLife>(), 5, 1});
  engine::EndKeptPixelsFrame(entries, frame, 1000, Bytes);
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"kept"}));
}

}  // namespace
