// The market-intelligence service's records as the intelligence map reads them: the tolerant value
// readers every intelligence answer goes through (texts, numbers, dates, map points, name keys), the
// project whitelist, and IntelligenceV3Entity, one building, area, transaction, project or market record
// with its layer and its lazily computed key, server id, title, area, developer, amounts and point.
#pragma once

#include "utils/dart_values.h"
#include "utils/geo/web_mercator.h"

#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

enum class IntelligenceV3Layer { buildings, areas, transactions, projects, market, all };
enum class IntelligenceV3LocationKind { api, unavailable };

// "buildings", "areas", …: the value name used in entity keys and catalogue progress names.
[[nodiscard]] QString v3LayerName(IntelligenceV3Layer layer);
[[nodiscard]] std::optional<IntelligenceV3Layer> v3LayerFromName(QStringView name);

using V3Paths = std::initializer_list<std::string_view>;

// Key paths ("period.start") resolved step by step through objects only; none for a missing key or a
// step into a non-object.
[[nodiscard]] const boost::json::value* v3Resolve(const boost::json::value& value, std::string_view path);
[[nodiscard]] const boost::json::value* v3Resolve(const boost::json::object& object, std::string_view path);

// The text form of a double as the service's own numbers print ("1200.0", "0.1", "1e-7").
[[nodiscard]] QString v3NumberText(double value);
// The text form of a finite JSON number (integers as digits); empty for anything else.
[[nodiscard]] QString v3JsonNumberText(const boost::json::value& value);

// A JSON text as it is (untrimmed); empty for anything else.
[[nodiscard]] QString v3StringOf(const boost::json::value* value);
// A JSON text equal to `text`.
[[nodiscard]] bool v3IsText(const boost::json::value* value, std::string_view text);
// A JSON number written as an integer.
[[nodiscard]] std::optional<std::int64_t> v3IntegerOf(const boost::json::value* value);

// The trimmed text of the first path holding a non-blank text or a finite number; empty when none.
[[nodiscard]] QString v3Text(const boost::json::value& value, V3Paths paths);
[[nodiscard]] QString v3Text(const boost::json::object& object, V3Paths paths);
[[nodiscard]] QString v3Text(const boost::json::object& object, const std::vector<std::string>& paths);
// The first finite number: JSON numbers, or texts with "," and "%" removed; "NaN"/"Infinity" skipped.
[[nodiscard]] std::optional<double> v3Number(const boost::json::value& value, V3Paths paths);
[[nodiscard]] std::optional<double> v3Number(const boost::json::object& object, V3Paths paths);
[[nodiscard]] std::optional<double> v3Number(const boost::json::object& object, const std::string& path);
// One value read as a number (no path).
[[nodiscard]] std::optional<double> v3NumberOf(const boost::json::value* value);
// Texts only: a real calendar date prefix, then ISO-8601, then "dd/mm/yyyy" (UTC midnight).
[[nodiscard]] std::optional<dart::DartDateTime> v3Date(const boost::json::value* value);
[[nodiscard]] std::optional<dart::DartDateTime> v3Date(const QString& text);
// A map point from the record's own keys, "location", "center", "coordinates", GeoJSON shapes; the point
// 0, 0 and out-of-range values are refused.
[[nodiscard]] std::optional<LatLng> v3Location(const boost::json::object& record);
// Lower case, hamza/madda alef → alef, alef maksura → yeh, Arabic vowel marks removed, blanks collapsed.
[[nodiscard]] QString v3Normalize(const QString& text);
// The 20 whitelisted keys of a project record with a non-null value, in whitelist order.
[[nodiscard]] boost::json::object v3ProjectIdentity(const boost::json::object& project);

class IntelligenceV3Entity {
public:
    IntelligenceV3Entity(boost::json::object record, IntelligenceV3Layer layer);

    [[nodiscard]] IntelligenceV3Layer layer() const { return m_layer; }
    [[nodiscard]] const boost::json::object& record() const { return m_record; }

    [[nodiscard]] const QString& serverId() const;
    [[nodiscard]] const QString& title() const;
    [[nodiscard]] const QString& area() const;
    [[nodiscard]] const QString& developer() const;
    [[nodiscard]] std::optional<double> amount() const;
    [[nodiscard]] std::optional<double> startingPrice() const;
    [[nodiscard]] std::optional<LatLng> apiLocation() const;
    [[nodiscard]] std::optional<LatLng> location() const { return apiLocation(); }
    [[nodiscard]] IntelligenceV3LocationKind locationKind() const;
    [[nodiscard]] const QString& key() const;

    // Computes every lazy field now (on the worker that built the entity, before it is handed over).
    void warm() const;

private:
    IntelligenceV3Layer m_layer;
    boost::json::object m_record;
    mutable std::optional<QString> m_serverId;
    mutable std::optional<QString> m_title;
    mutable std::optional<QString> m_area;
    mutable std::optional<QString> m_developer;
    mutable std::optional<std::optional<double>> m_amount;
    mutable std::optional<std::optional<double>> m_startingPrice;
    mutable std::optional<std::optional<LatLng>> m_location;
    mutable std::optional<QString> m_key;
};

using IntelligenceV3EntityPtr = std::shared_ptr<const IntelligenceV3Entity>;
using IntelligenceV3Entities = std::vector<IntelligenceV3EntityPtr>;

[[nodiscard]] IntelligenceV3EntityPtr makeV3Entity(boost::json::object record, IntelligenceV3Layer layer);
