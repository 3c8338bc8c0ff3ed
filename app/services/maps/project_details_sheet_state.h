// The rules of the project details sheet, without a window: it shows the classic project record at once
// and refines itself from two background loads (the details payload and the unit inventory), each read
// through the loose project reader; the header's title, status, subtitle and status tone, the banner's
// images, the location behind "Open in Maps" and that map search link.
#pragma once

#include "models/projects/loose_project.h"
#include "models/projects/project_record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <boost/json/object.hpp>

#include <optional>

namespace projects {
class ApiService;
}

namespace project_details {

// The status chip's colour family; the widget maps it to the theme's colours.
enum class StatusTone { Green, Orange, Red, BlueGrey };

class ProjectDetailsSheetState {
public:
    explicit ProjectDetailsSheetState(projects::Project project);

    // The record's id text trimmed, else its integer id; none for a record read without any id (0).
    [[nodiscard]] static std::optional<QString> tryReadProjectId(const projects::Project& project);
    // The details payload, or none without an id (nothing asked) or on any failure. Never throws.
    [[nodiscard]] static QCoro::Task<std::optional<boost::json::object>> loadPayload(projects::ApiService& api,
                                                                                     projects::Project project);
    // The first 200 unit maps, or none without an id or on any failure. Never throws.
    [[nodiscard]] static QCoro::Task<QList<boost::json::object>> loadUnits(projects::ApiService& api,
                                                                         projects::Project project);

    // Each load's result, handed over once when it finishes (a failure as none / an empty list).
    void payloadFinished(std::optional<boost::json::object> payload);
    void unitsFinished(QList<boost::json::object> units);
    // Until both loads have finished.
    [[nodiscard]] bool loading() const { return !m_payloadDone || !m_unitsDone; }

    [[nodiscard]] const projects::Project& project() const { return m_project; }
    // Built afresh from what has arrived so far.
    [[nodiscard]] OrvandMapExtractor reader() const;
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString subtitle() const;
    // The payload's images when it has any, else the record's.
    [[nodiscard]] QStringList bannerImages() const;
    // The payload's point, else the record's; "Open in Maps" is enabled only with one.
    [[nodiscard]] std::optional<projects::LatLng> location() const;

    // District, developer and status (the payload's, else the record's), trimmed, blanks dropped, joined
    // with " • ".
    [[nodiscard]] static QString subtitleLine(const projects::Project& project, const OrvandMapExtractor& reader);
    [[nodiscard]] static StatusTone statusColor(const QString& status);
    // The status in upper case, "N/A" when blank.
    [[nodiscard]] static QString statusChipText(const QString& status);
    // The web map search for the point on `host` (a setting): "/maps/search/?api=1&query=<lat>,<lng>".
    [[nodiscard]] static QUrl mapsSearchUrl(const QString& host, projects::LatLng point);

private:
    projects::Project m_project;
    std::optional<boost::json::object> m_payload;
    QList<boost::json::object> m_units;
    bool m_payloadDone = false;
    bool m_unitsDone = false;
};

}  // namespace project_details
