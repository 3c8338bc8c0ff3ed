// JSON text as the maker's back end writes it, for stand-in answers.
#pragma once

#include <boost/json/fwd.hpp>

#include <string>

namespace backend_json {

// Compact, keys in insertion order, integers as integers and reals in their shortest form that reads
// back the same, always with a fraction or an exponent ("250000.0", "0.5", "1e+21"), never Boost.JSON's
// "2.5E5". NaN and infinities, which JSON cannot carry, are written as null.
[[nodiscard]] std::string write(const boost::json::value& value);

}  // namespace backend_json
