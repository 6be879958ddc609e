#include "engine/app/url_opener.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

class UrlOpeners : public testing_support::EngineTest {};

TEST_F(UrlOpeners, WithoutOneInstalledAddressesAreRecordedAndNothingOpens) {
  engine::UrlOpener& opener = engine::UrlOpener::Get();
  opener.Open("https://example.org/a");
  engine::UrlOpener::Get().Open("http://example.org/b?p=1");
  EXPECT_EQ(&engine::UrlOpener::Get(), &opener) << "one opener for the engine";
  const auto* recorder = dynamic_cast<engine::RecordingUrlOpener*>(&opener);
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->opened(),
            (std::vector<std::string>{"https://example.org/a", "http://example.org/b?p=1"}));
}

TEST_F(UrlOpeners, TheFirstInstalledOpenerServes) {
  engine::RecordingUrlOpener& first = engine::InstallRecordingUrlOpener(engine());
  engine::InstallRecordingUrlOpener(engine());
  engine::UrlOpener::Get().Open("https://example.org/");
  EXPECT_EQ(first.opened().size(), 1u);
}

}  // namespace
