#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Zendrik::AnalyticsLite::Data {

// A request record: the texts one report sends to the analytics server. The base fields are
// filled once, by the constructor, from the running application's facts (empty texts when no
// application is installed), and keep their values while the record is reused from its pool.
class ReqBase {
 public:
  virtual ~ReqBase() = default;

  std::string bundle_id;    // the application identifier
  std::string device_id;    // the device id kept in the data folder
  std::string platform;     // always "android"
  std::string app_version;  // the application's version text

  // One compact JSON object: the base fields, then the record's own, each in declaration
  // order, every value a JSON string with the standard escapes (non-ASCII stays UTF-8).
  // Raises nlohmann::json::type_error when a field is not valid UTF-8.
  std::string ToJson() const;

 protected:
  ReqBase();
  ReqBase(const ReqBase&) = default;
  ReqBase& operator=(const ReqBase&) = default;

  // Appends the record's own fields, in declaration order.
  virtual void WriteOwnFields(nlohmann::ordered_json& out) const = 0;
};

}  // namespace Zendrik::AnalyticsLite::Data
