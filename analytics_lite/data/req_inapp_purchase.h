#pragma once

#include <string>

#include "analytics_lite/data/req_base.h"

namespace Zendrik::AnalyticsLite::Data {

// One in-app purchase. Internal to the package. Its own fields follow the base fields; all five
// are rewritten by SetParam on every use of a pooled record.
class ReqInappPurchase final : public ReqBase {
 public:
  std::string order_id;
  std::string product_id;
  std::string currency_code;
  std::string currency_price;  // already formatted by the caller
  std::string receipt;

  void SetParam(std::string p_order_id, std::string p_product_id, std::string p_currency_code,
                std::string p_currency_price, std::string p_receipt);

 protected:
  void WriteOwnFields(nlohmann::ordered_json& out) const override;
};

}  // namespace Zendrik::AnalyticsLite::Data
