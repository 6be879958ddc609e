/*
 * Checks when a social network start-up answers its callback: on the next frame with the local
 * backend, after a set number of frames with the scripted one. Callbacks count or flip a local
 * variable, and Step moves the frames on which answers can arrive.
 */
#include "sdk/social/social_network.h"

#include <gtest/gtest.h>

#include "tests/sdk/sdk_fixture.h"

namespace {

using SocialNetwork = sdk_test::SdkTest;

TEST_F(SocialNetwork, TheLocalStandInStartsOnTheNextFrame) {
  int answers = 0;
  sdk::social_network::Init([&] { ++answers; });
  EXPECT_FALSE(sdk::social_network::IsInitialized());
  EXPECT_EQ(answers, 0);
  Step();
  EXPECT_TRUE(sdk::social_network::IsInitialized());
  EXPECT_EQ(answers, 1);
  sdk::social_network::Init();  // no callback: nothing to answer
  Step();
  EXPECT_EQ(answers, 1);
}

TEST_F(SocialNetwork, TheScriptedOneAnswersAsScriptedAndRecordsEveryRequest) {
  sdk::ScriptedSocialNetwork& scripted = sdk::InstallScriptedSocialNetwork(engine());
  scripted.latencyFrames = 3;
  bool answered = false;
  sdk::social_network::Init([&] { answered = true; });
  // Two frames are one short of the latency of 3, so only the Step after the check brings the
  // answer.
  Step(2);
  EXPECT_FALSE(answered);
  Step();
  EXPECT_TRUE(answered);

  sdk::ScriptedSocialNetwork refusing;
  refusing.refuse = true;
  refusing.Initialize([&] { answered = false; });
  EXPECT_EQ(refusing.initializeFrames.size(), 1u);
  EXPECT_FALSE(refusing.initialized());
}

}  // namespace
