/*
 * Runs sdk::IsAdUnitId over a table of ids, one test per row, and compares its answer with the
 * expected one. The accepted form is a non-empty app id, one slash and exactly ten digits.
 */
#include "sdk/ads/ad_unit_id.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct UnitIdCase {
  std::string id;
  bool valid;
};
// GoogleTest finds this by argument-dependent lookup and uses it to describe a parameter, so it
// must stay in the namespace of UnitIdCase.
void PrintTo(const UnitIdCase& c, std::ostream* os) {
  *os << '"' << c.id << (c.valid ? "\" valid" : "\" refused");
}

class AdUnitIdForm : public ::testing::TestWithParam<UnitIdCase> {};

TEST_P(AdUnitIdForm, AcceptsAppIdSlashTenDigitsOnly) {
  EXPECT_EQ(sdk::IsAdUnitId(GetParam().id), GetParam().valid) << GetParam().id;
}

INSTANTIATE_TEST_SUITE_P(
    Ids, AdUnitIdForm,
    ::testing::Values(UnitIdCase{"ca-app-pub-0000000000000000/0000000001", true},
                      UnitIdCase{"pub1/1234567890", true}, UnitIdCase{"", false},
                      UnitIdCase{"ca-app-pub-0000000000000000", false},  // no unit part
                      UnitIdCase{"/1234567890", false},                  // no app id part
                      UnitIdCase{"ca-app-pub-0/123456789", false},       // nine digits
                      UnitIdCase{"ca-app-pub-0/12345678901", false},     // eleven digits
                      UnitIdCase{"ca-app-pub-0/12345x7890", false},      // a letter
                      UnitIdCase{"ca-app-pub-0/1234567890/1", false},    // a second slash
                      UnitIdCase{"ca app pub/1234567890", false},        // spaces
                      UnitIdCase{"ca-app-pub-0~1234567890", false}));    // wrong separator

}  // namespace
