/*
 * Pins down the exact JSON text that the request records serialise to: the order of the fields,
 * the escapes, and the refusal of a text that is not UTF-8. Each record is built while the
 * fixture's world is alive, because the expected base fields are the identifier, version and
 * device id that this world installs. Nothing is posted here.
 */
#include <gtest/gtest.h>

#include <string>

#include "analytics_lite/data/req_inapp_purchase.h"
#include "analytics_lite/data/req_user_visit.h"
#include "tests/analytics_lite/analytics_world.h"
#include "tests/support/temp_folder.h"

namespace {

using Zendrik::AnalyticsLite::Data::ReqInappPurchase;
using Zendrik::AnalyticsLite::Data::ReqUserVisit;

class Records : public ::testing::Test {
 protected:
  testing_support::TempFolder folder_;
  // Must stay below folder_: members are built in declaration order and this one reads
  // folder_.Path().
  analytics_test::AnalyticsWorld world_{"http://127.0.0.1:1", folder_.Path()};
};

TEST_F(Records, UserVisitIsTheFourBaseFieldsInOrder) {
  EXPECT_EQ(ReqUserVisit().ToJson(), analytics_test::kVisitBody);
}

TEST_F(Records, PurchaseFollowsTheBaseFieldsWithItsOwnInOrder) {
  ReqInappPurchase purchase;
  purchase.SetParam("GPA.1", "coins_100", "USD", "0.99", "token");
  EXPECT_EQ(
      purchase.ToJson(),
      R"({"bundle_id":"com.trickery.shellgame","device_id":"0123456789abcdef0123456789abcdef",)"
      R"("platform":"android","app_version":"0.1.0","order_id":"GPA.1",)"
      R"("product_id":"coins_100","currency_code":"USD","currency_price":"0.99",)"
      R"("receipt":"token"})");
}

TEST_F(Records, TextsAreWrittenWithTheStandardEscapes) {
  struct Case {
    const char* text;
    const char* written;
  };
  // The bell text is two literals because a hex escape takes in every hex digit after it, so the e
  // of "end" would join \x01.
  const Case cases[] = {
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(C:\receipts\1)", R"("C:\\receipts\\1")"},
      {"line\nnext\ttab\rreturn", R"("line\nnext\ttab\rreturn")"},
      {"bell\x01"
       "end",
       R"("bell\u0001end")"},
      {"a/b", R"("a/b")"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2",
       "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2\""},
      {"", R"("")"},
  };
  for (const Case& c : cases) {
    ReqInappPurchase purchase;
    purchase.SetParam("o", "p", "c", "1", c.text);
    const std::string json = purchase.ToJson();
    const std::string expectedEnd = std::string(R"("receipt":)") + c.written + "}";
    // With the smaller of the two sizes the offset cannot wrap below zero, so a JSON text that is
    // too short fails the comparison instead of making substr throw.
    EXPECT_EQ(json.substr(json.size() - std::min(json.size(), expectedEnd.size())), expectedEnd)
        << json;
  }
}

TEST_F(Records, TextThatIsNotUtf8CannotBeSerialised) {
  ReqInappPurchase purchase;
  // \xC3 opens a two-byte sequence whose second byte is absent.
  purchase.SetParam("o", "p", "c", "1", "broken \xC3");
  EXPECT_THROW(purchase.ToJson(), nlohmann::json::type_error);
}

}  // namespace
