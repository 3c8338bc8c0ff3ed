// The developer network's own copy table: its fixed texts in Arabic while the layout reads right to
// left, in English otherwise (it follows the direction, not the language code).
#pragma once

#include <QString>

namespace qova_copy {

[[nodiscard]] QString qovaCopy(const QString& english);
// The same for an explicit direction (tests, and widgets that know theirs).
[[nodiscard]] QString qovaCopy(const QString& english, bool rightToLeft);

}  // namespace qova_copy
