// The module API's rules that need no network: which paths may be called, the checks every request body
// passes before it is sent, the checks of the analyses' answers against what was asked, and the
// selection body of the records the user picked. Failures are IntelligenceV3ModuleError.
#pragma once

#include "models/intelligence/intelligence_v3_models.h"

#include <boost/json/object.hpp>

namespace v3_module_rules {

inline constexpr std::size_t kMaxBodyBytes = 16'384;

// "^/(tools|capabilities|filters|markets|projects|areas)(/[A-Za-z0-9_-]{1,100})?$".
[[nodiscard]] bool getAllowed(const QString& path);
// "/compare", "/customer-twin/matches", "/opportunities", "/tools/deal-check", "/tools/mortgage-cash", "/present".
[[nodiscard]] bool postAllowed(const QString& path);
// The body checks and the path's checks, in order; throws the first that fails.
void validateBody(const QString& path, const boost::json::object& body);
// The answer of a POST checked against the body sent; the (possibly trimmed) answer.
[[nodiscard]] boost::json::object checkAnswer(const QString& path, const boost::json::object& sent,
                                              boost::json::object answer);

}  // namespace v3_module_rules

// {"scope", "ids"} of records of one scope type (canonical ids in order, each once).
[[nodiscard]] boost::json::object v3ModuleSelection(const IntelligenceV3Entities& entities);
