// Places second-generation intelligence records that carry only names (an area, a building or project
// name, a project id) on the map: at the one launch project they match without doubt, else at the centre
// of their area's projects, else nowhere. Built once from the areas reference (names and aliases) and the
// launch projects with coordinates; never changed afterwards. Ambiguity always means no placement.
#pragma once

#include "models/intelligence/intelligence_v2_entity.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <boost/json/object.hpp>

#include <mutex>
#include <vector>

// A name's comparison key: runs of - _ / . , ( ) become one space, then v3Normalize.
[[nodiscard]] QString v2GeoName(const QString& name);

class IntelligenceV2SpatialIndex {
public:
    IntelligenceV2SpatialIndex(const std::vector<boost::json::object>& areaRows,
                               std::vector<boost::json::object> projectRows);

    // The entity itself, or a copy placed at a project or an area centre.
    [[nodiscard]] IntelligenceV2EntityPtr locate(const IntelligenceV2EntityPtr& entity) const;

    [[nodiscard]] std::optional<LatLng> areaCentre(const QString& areaKey) const;

private:
    [[nodiscard]] QString areaOf(const QString& name) const;
    [[nodiscard]] QString geoNameOf(const QString& name) const;

    QHash<QString, QSet<QString>> m_aliases;
    QHash<QString, IntelligenceV2Entities> m_projectsById;
    QHash<QString, IntelligenceV2Entities> m_projectsByAreaTitle;
    QHash<QString, LatLng> m_areaCentres;
    mutable std::mutex m_namesLock;
    mutable QHash<QString, QString> m_names;
};
