// One day's verified sales activity of Dubai's official areas: the service's answer for a requested date
// with the time it arrived, checked as a whole (any inconsistency: not verified, no features), including
// an answer for the last available earlier day. The open-data and OpenStreetMap hosts the answer must
// cite are settings (ZELTO_DUBAI_OPEN_DATA_HOST, ZELTO_OPENSTREETMAP_HOST).
#pragma once

#include "models/intelligence/intelligence_v3_models.h"

#include <boost/json/object.hpp>

#include <vector>

struct V3ActivityHosts {
    QString openData = QStringLiteral("www.dubailand.gov.ae");
    QString openStreetMap = QStringLiteral("www.openstreetmap.org");

    // The settings, else the defaults above.
    [[nodiscard]] static V3ActivityHosts fromSettings();
};

class IntelligenceV3AreaActivity {
public:
    IntelligenceV3AreaActivity(boost::json::object payload, QString requestedDate, dart::DartDateTime receivedAt,
                               V3ActivityHosts hosts = V3ActivityHosts::fromSettings());

    [[nodiscard]] const boost::json::object& payload() const { return m_payload; }
    [[nodiscard]] const QString& requestedDate() const { return m_requestedDate; }
    [[nodiscard]] const dart::DartDateTime& receivedAt() const { return m_receivedAt; }

    [[nodiscard]] QString date() const;
    [[nodiscard]] std::vector<boost::json::object> areas() const;
    [[nodiscard]] bool isLastAvailable() const;
    [[nodiscard]] bool verified() const;
    [[nodiscard]] std::vector<boost::json::object> features() const;

private:
    [[nodiscard]] bool datedFallback(const dart::DartDateTime& generatedAt) const;

    boost::json::object m_payload;
    QString m_requestedDate;
    dart::DartDateTime m_receivedAt;
    V3ActivityHosts m_hosts;
};
