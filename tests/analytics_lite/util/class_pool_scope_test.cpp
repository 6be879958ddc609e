/*
 * Checks that a pool lends instances and takes them back when the scope is disposed of, ends, or
 * is unwound by an exception. The stack of free instances is static for each pooled type and
 * outlives a test, so the tests clear it before they count. A returned instance is not reset: it
 * keeps its values, which the last test shows with the facts of an earlier application.
 */
#include "analytics_lite/util/class_pool_scope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "analytics_lite/data/req_base.h"
#include "tests/analytics_lite/analytics_world.h"
#include "tests/support/temp_folder.h"

namespace {

using Zendrik::AnalyticsLite::Util::ClassPoolScope;

struct Counted {
  // Counts over the whole process, so a test compares it with a value noted beforehand.
  static inline int made = 0;
  Counted() : serial(++made) {}
  int serial;
  std::string note;
};
using CountedPool = ClassPoolScope<Counted>;

TEST(ClassPoolScope, ReusesInstancesLastInFirstOutAndKeepsTheirValues) {
  CountedPool::Stack().clear();
  const int before = Counted::made;
  {
    auto first = CountedPool::Spawn();
    auto second = CountedPool::Spawn();
    first.Value().note = "first";
    second.Value().note = "second";
    EXPECT_EQ(Counted::made, before + 2);  // the stack was empty both times
    second.Dispose();
    second.Dispose();  // gives back once only
  }                    // first goes back here, on top of second
  ASSERT_EQ(CountedPool::Stack().size(), 2u);

  auto top = CountedPool::Spawn();
  auto next = CountedPool::Spawn();
  // The stack held second and then first on top of it, so the first Spawn yields "first".
  EXPECT_EQ(top.Value().note, "first");
  EXPECT_EQ(next.Value().note, "second");
  EXPECT_EQ(Counted::made, before + 2);
  auto fresh = CountedPool::Spawn();
  // Both pooled instances are lent out, so this one had to be constructed.
  EXPECT_EQ(fresh.Value().serial, before + 3);
  EXPECT_EQ(fresh.Value().note, "");
}

TEST(ClassPoolScope, AnErrorWhileLentStillGivesTheInstanceBack) {
  CountedPool::Stack().clear();
  EXPECT_THROW(
      {
        auto scope = CountedPool::Spawn();
        scope.Value().note = "kept";
        throw std::runtime_error("while posting");
      },
      std::runtime_error);
  ASSERT_EQ(CountedPool::Stack().size(), 1u);
  // Unwinding ended the scope, and the note set before the throw is still there.
  EXPECT_EQ(CountedPool::Stack().back()->note, "kept");
}

// A record with no fields of its own, pooled apart from the package's records.
class ProbeRecord final : public Zendrik::AnalyticsLite::Data::ReqBase {
 protected:
  void WriteOwnFields(nlohmann::ordered_json&) const override {}
};

TEST(ClassPoolScope, PooledRecordKeepsTheBaseFieldsOfItsConstruction) {
  testing_support::TempFolder folder;
  ClassPoolScope<ProbeRecord>::Stack().clear();
  {
    analytics_test::AnalyticsWorld world("", folder.Path() / "first");
    // The unnamed scope ends with this statement, which leaves one record on the stack, built from
    // this world's facts.
    ClassPoolScope<ProbeRecord>::Spawn();
  }
  // Another application, with other facts, borrows the same instance.
  engine::Engine other;
  engine::Settings settings;
  settings.Set("applicationIdentifier", "com.other.app");
  settings.Set("applicationVersion", "9.9");
  settings.Set("preferenceKey", "other key");
  engine::Application::Install(other, settings, folder.Path() / "other");

  auto again = ClassPoolScope<ProbeRecord>::Spawn();
  EXPECT_EQ(again.Value().bundle_id, "com.trickery.shellgame");
  EXPECT_EQ(again.Value().device_id, analytics_test::kDeviceId);
  EXPECT_EQ(again.Value().platform, "android");
  EXPECT_EQ(again.Value().app_version, "0.1.0");
  // A record constructed now does read the new application, so the old values above come from the
  // pooled instance.
  EXPECT_EQ(ProbeRecord().bundle_id, "com.other.app");
}

}  // namespace
