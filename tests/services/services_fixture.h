#pragma once

#include <nlohmann/json.hpp>

#include "services/register_types.h"
#include "tests/sdk/sdk_fixture.h"

namespace services_test {

inline constexpr const char* kBannerUnit = "ca-app-pub-0000000000000000/0000000001";
inline constexpr const char* kInterstitialUnit = "ca-app-pub-0000000000000000/0000000002";
inline constexpr const char* kLeaderboard = "board_high_score_test";

// The sdk fixture with the services' types and an application whose settings carry the ad
// units and the leaderboard id.
class ServicesTest : public sdk_test::SdkTest {
 protected:
  ServicesTest() {
    RegisterServicesTypes();
    InstallApplication(Settings());
  }

  static nlohmann::json Settings() {
    return {{"ads", {{"bannerAdUnitId", kBannerUnit}, {"interstitialAdUnitId", kInterstitialUnit}}},
            {"gameServices", {{"leaderboard_high_score", kLeaderboard}}}};
  }
};

}  // namespace services_test
