#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A data file that cannot be used. The message names the file, the object path, the component
// and the field, as far as they are known.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
