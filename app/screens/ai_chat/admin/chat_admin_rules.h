// The administration console's reading rules: how a service row's values show, the Overview's tiles
// and columns, the limit row, the ledger amount, drop-down options, whole-number fields and who sees the
// console's entry. No widgets.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace chat_admin {

// The text form of a row's value ("3", "12.5", "true", "x"); the fallback when missing or null.
[[nodiscard]] QString textOf(const boost::json::object& row, std::string_view key, const QString& fallback = {});
// A flag counts as set only when its JSON value is true.
[[nodiscard]] bool isSet(const boost::json::object& row, std::string_view key);
// The row's "id" as an integer; none when missing or not a whole number (such a row offers no delete).
[[nodiscard]] std::optional<std::int64_t> rowId(const boost::json::object& row);
// The trimmed text as a whole decimal number ("+3", "12.5", "1e3" and "" give none).
[[nodiscard]] std::optional<std::int64_t> wholeNumber(const QString& text);

// The console's entry shows for a user type that, lower-cased, contains "admin".
[[nodiscard]] bool showsAdminEntry(const QString& userType);

struct OverviewTile {
    QString label;
    QString key;
    QString icon;  // icon name of the design system
    QString value;
};
// The eight tiles, in order; a missing or null statistic shows "0".
[[nodiscard]] QList<OverviewTile> overviewTiles(const boost::json::object& stats);
// 4 columns when the window is wider than 700 logical pixels, else 2.
[[nodiscard]] int overviewColumns(int windowWidth);

// "global  ·  daily ∞  ·  monthly 300", "user #42  ·  daily 20  ·  monthly ∞".
[[nodiscard]] QString limitRowText(const boost::json::object& limit);
// A limit's "enabled" is true or 1.
[[nodiscard]] bool limitEnabled(const boost::json::object& limit);

struct LedgerAmount {
    QString text;       // "+25", "-25", "0"
    bool negative = false;  // red when below 0, green otherwise
};
[[nodiscard]] LedgerAmount ledgerAmount(const boost::json::object& entry);
// "User #7 · grant · -".
[[nodiscard]] QString ledgerLine(const boost::json::object& entry);

// The options of a drop-down: a current value outside them comes first, so that it stays visible.
[[nodiscard]] QStringList dropdownOptions(const QString& current, const QStringList& options);

}  // namespace chat_admin
