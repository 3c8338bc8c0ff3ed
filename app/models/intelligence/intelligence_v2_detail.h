// One record's detail in the second-generation intelligence workspace: its properties with the matched
// detail payloads merged over them, its de-duplicated history (transactions, price, rental and building
// records) newest first, and how complete, cached and failure-free the gathering was.
#pragma once

#include "models/intelligence/intelligence_v2_entity.h"

#include <QString>

#include <boost/json/object.hpp>

#include <optional>
#include <stdexcept>
#include <vector>

class IntelligenceV2Event {
public:
    IntelligenceV2Event(QString label, boost::json::object fields)
        : m_label(std::move(label)), m_fields(std::move(fields)) {}

    // "Transaction", "Price record", "Rental record" or "Building record".
    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] const boost::json::object& fields() const { return m_fields; }
    [[nodiscard]] std::optional<dart::DartDateTime> date() const;
    [[nodiscard]] std::optional<double> amount() const;
    [[nodiscard]] QString description() const;
    // label ":" id, else label ":" ISO date (or "null") ":" amount ":" description.
    [[nodiscard]] QString key() const;

private:
    QString m_label;
    boost::json::object m_fields;
};

struct IntelligenceV2Detail {
    boost::json::object fields;
    std::vector<IntelligenceV2Event> events;
    bool complete = false;
    bool historyAvailable = false;
    bool cached = false;
    std::optional<QString> message;
};

inline constexpr char kV2DetailsUnavailable[] = "Some details are unavailable. Retry to refresh.";

// The detail read was cancelled through its token.
class IntelligenceV2Cancelled : public std::runtime_error {
public:
    IntelligenceV2Cancelled() : std::runtime_error("Request cancelled.") {}
};

// Whether a transaction row belongs to a building record: by building id when both have one, else by
// normalised building name and area.
[[nodiscard]] bool v2BelongsToBuilding(const boost::json::object& row, const IntelligenceV2Entity& entity);
