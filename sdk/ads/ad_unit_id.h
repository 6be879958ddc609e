#pragma once

#include <string_view>

namespace sdk {

// Whether `unitId` has the form of an ad unit identifier: the publisher's app id part (one or
// more letters, digits and dashes), a slash, then exactly ten digits.
bool IsAdUnitId(std::string_view unitId);

}  // namespace sdk
