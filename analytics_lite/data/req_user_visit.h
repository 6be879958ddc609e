#pragma once

#include "analytics_lite/data/req_base.h"

namespace Zendrik::AnalyticsLite::Data {

// The user-visit heartbeat: the base fields only. Internal to the package.
class ReqUserVisit final : public ReqBase {
 protected:
  void WriteOwnFields(nlohmann::ordered_json& out) const override;
};

}  // namespace Zendrik::AnalyticsLite::Data
