/*
 * Leaves the object untouched, so ToJson yields the base fields alone.
 */
#include "analytics_lite/data/req_user_visit.h"

namespace Zendrik::AnalyticsLite::Data {

void ReqUserVisit::WriteOwnFields(nlohmann::ordered_json&) const {}

}  // namespace Zendrik::AnalyticsLite::Data
