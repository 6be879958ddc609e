#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/data/data_error.h"
#include "tests/support/engine_fixture.h"

namespace {

class Applications : public testing_support::EngineTest {};
using ApplicationsDeathTest = Applications;

}  // namespace

TEST(Settings, DottedKeysDefaultsAndOverlay) {
  engine::Settings base(nlohmann::json::parse(
      R"({"ads": {"banner": "a", "delay": 2}, "URL": "", "flag": true, "ratio": 0.5})"));
  EXPECT_EQ(base.GetString("ads.banner"), "a");
  EXPECT_EQ(base.GetInt("ads.delay"), 2);
  EXPECT_EQ(base.GetInt("ads.banner", 7), 7);  // another type answers the default
  EXPECT_EQ(base.GetString("ads.missing.deeper", "none"), "none");
  EXPECT_TRUE(base.GetBool("flag"));
  EXPECT_DOUBLE_EQ(base.GetDouble("ratio"), 0.5);

  base.Overlay(engine::Settings(nlohmann::json::parse(R"({"ads": {"banner": "b"}, "URL": "x"})")));
  EXPECT_EQ(base.GetString("ads.banner"), "b");
  EXPECT_EQ(base.GetInt("ads.delay"), 2);  // untouched siblings stay
  EXPECT_EQ(base.GetString("URL"), "x");
  base.Set("new.nested", 3);
  EXPECT_EQ(base.GetInt("new.nested"), 3);
}

TEST(Settings, AWholeNumberAnIntCannotHoldAnswersTheDefault) {
  const engine::Settings settings = engine::Settings::FromText(
      R"({"big": 4294967299, "low": -2147483649, "edge": -2147483648})", "s.json");
  EXPECT_EQ(settings.GetInt("big", 5), 5);
  EXPECT_EQ(settings.GetInt("low", 5), 5);
  EXPECT_EQ(settings.GetInt("edge", 5), -2147483648);
  EXPECT_DOUBLE_EQ(settings.GetDouble("big"), 4294967299.0);
}

TEST(Settings, TextThatIsNotAnObjectOrTooLargeANumberIsADataError) {
  for (const char* text : {"[1, 2]", R"({"delay": 1e400})", R"({"a": )"}) {
    SCOPED_TRACE(text);
    try {
      engine::Settings::FromText(text, "overlay.json");
      ADD_FAILURE() << "accepted";
    } catch (const engine::DataError& error) {
      EXPECT_EQ(std::string(error.what()).rfind("overlay.json: ", 0), 0u) << error.what();
    }
  }
}

TEST_F(ApplicationsDeathTest, GetWithNoneInstalledStopsWithAMessage) {
  EXPECT_DEATH(engine::Application::Get(), "fatal: Application::Get\\(\\) with no application");
}

TEST_F(Applications, DeviceIdIsMadeOnceAndKept) {
  engine::Settings settings;
  settings.Set("preferenceKey", "test key");
  const std::string first = engine::Application(settings, root() / "data").deviceId();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(engine::Application(settings, root() / "data").deviceId(), first);
  EXPECT_NE(engine::Application(settings, root() / "other").deviceId(), first);
}

// Starting needs no id, so none is read or written until one is asked for.
TEST_F(Applications, DeviceIdIsMadeWhenFirstAskedFor) {
  engine::Settings settings;
  settings.Set("preferenceKey", "test key");
  const engine::Application application(settings, root() / "data");
  EXPECT_FALSE(std::filesystem::exists(root() / "data" / "device_id"));
  const std::string id = application.deviceId();
  EXPECT_TRUE(std::filesystem::is_regular_file(root() / "data" / "device_id"));
  EXPECT_EQ(application.deviceId(), id);
  EXPECT_EQ(engine::Application(settings, root() / "data").deviceId(), id);
}

// A device id file that is a FIFO, a device or endless is not read from: a fresh id replaces it.
TEST_F(Applications, DeviceIdFromASpecialOrHugeFileIsMadeAnew) {
  engine::Settings settings;
  settings.Set("preferenceKey", "test key");
  const auto data = root() / "data";
  const auto file = data / "device_id";
  const std::vector<std::function<void()>> plants = {
      [&] { ::mkfifo(file.c_str(), 0600); },
      [&] { std::filesystem::create_symlink("/dev/zero", file); },
      [&] { std::ofstream(file) << std::string(32, 'a') << std::string(1 << 20, 'b'); },
  };
  for (const auto& plant : plants) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    plant();
    const std::string id = engine::Application(settings, data).deviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_NE(id, std::string(32, 'a'));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
  }
}

TEST_F(Applications, PreferencesLiveInTheDataFolderUnderTheConfiguredKey) {
  engine::Settings settings;
  settings.Set("preferenceKey", "test key");
  engine::Application::Install(engine(), settings, root() / "data");
  engine::Application::Get().prefs().SetInt("maxScore", 12);
  EXPECT_TRUE(std::filesystem::exists(root() / "data" / "preferences.bin"));
  EXPECT_EQ(engine::Application(settings, root() / "data").prefs().GetInt("maxScore"), 12);
}

// A device id file that holds anything but an id is replaced, and that is said once: the next
// start reads the new id quietly.
TEST_F(Applications, TamperedDeviceIdIsReplacedAndReportedOnce) {
  engine::Settings settings;
  settings.Set("preferenceKey", "test key");
  for (const std::string& tampered :
       {std::string("short"), std::string(32, 'z'), std::string(32, 'A'), std::string(100, 'a')}) {
    SCOPED_TRACE(tampered);
    std::filesystem::create_directories(root() / "data");
    std::ofstream(root() / "data" / "device_id", std::ios::trunc) << tampered << "\n";
    std::string replaced;
    {
      engine::ScopedLogCapture log;
      replaced = engine::Application(settings, root() / "data").deviceId();
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << log.Text();
      EXPECT_NE(log.Text().find("device id"), std::string::npos) << log.Text();
    }
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_NE(replaced, tampered);
    engine::ScopedLogCapture log;
    EXPECT_EQ(engine::Application(settings, root() / "data").deviceId(), replaced);
    EXPECT_EQ(log.Text(), "");
  }
}
