/*
 * Carries the texts of a purchase from SetParam into the object that ReqBase::ToJson builds.
 */
#include "analytics_lite/data/req_inapp_purchase.h"

namespace Zendrik::AnalyticsLite::Data {

// The parameters are taken by value and moved on, so a temporary such as the formatted price is
// not copied again.
void ReqInappPurchase::SetParam(std::string p_order_id, std::string p_product_id,
                                std::string p_currency_code, std::string p_currency_price,
                                std::string p_receipt) {
  order_id = std::move(p_order_id);
  product_id = std::move(p_product_id);
  currency_code = std::move(p_currency_code);
  currency_price = std::move(p_currency_price);
  receipt = std::move(p_receipt);
}

void ReqInappPurchase::WriteOwnFields(nlohmann::ordered_json& out) const {
  out["order_id"] = order_id;
  out["product_id"] = product_id;
  out["currency_code"] = currency_code;
  out["currency_price"] = currency_price;
  out["receipt"] = receipt;
}

}  // namespace Zendrik::AnalyticsLite::Data
