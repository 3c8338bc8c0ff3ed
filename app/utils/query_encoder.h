// The one form encoder of query strings and form bodies (application/x-www-form-urlencoded).
#pragma once

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace query_encoder {

using Pairs = std::vector<std::pair<QString, QString>>;

// UTF-8 bytes; letters, digits and "-", ".", "_", "~" as they are, a space as "+", every other byte
// percent-encoded in upper-case hex ("My Villa" → "My+Villa", "&" → "%26", "+" → "%2B").
[[nodiscard]] QString encodeComponent(QStringView text);

// "key=value" for each pair, in the order given, joined by "&".
[[nodiscard]] QString encode(const Pairs& pairs);

}  // namespace query_encoder
