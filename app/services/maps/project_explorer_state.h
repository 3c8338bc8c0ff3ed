// The project explorer's state without a window: three loads at once (the details record, the unit
// inventory and the developer-network bundle, each with its own fallback), only the newest load
// applied, and every value shown read from the details record through its ordered dotted paths with the
// classic project record behind it.
#pragma once

#include "models/projects/project_record.h"
#include "services/maps/project_files.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <functional>
#include <optional>

namespace project_explorer_page {

class ProjectExplorerState final : public QObject {
    Q_OBJECT
public:
    struct Loaders {
        std::function<QCoro::Task<boost::json::object>(QString key)> details;
        std::function<QCoro::Task<QList<boost::json::object>>(QString key)> units;
        std::function<QCoro::Task<project_files::NetworkBundle>(projects::Project)> bundle;
        // The masked documents of the details record and the bundle (none where unset).
        std::function<QList<MaskedFileItem>(const boost::json::object& details, const projects::Project&,
                                                       const project_files::NetworkBundle&)>
            documents;
    };

    ProjectExplorerState(projects::Project project, Loaders loaders, QObject* parent = nullptr);

    // (Re)loads the three sources at once; a newer load makes an older one's results count for nothing.
    QCoro::Task<void> load();

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] const projects::Project& project() const { return m_project; }
    [[nodiscard]] const std::optional<boost::json::object>& details() const { return m_details; }
    [[nodiscard]] const QList<boost::json::object>& units() const { return m_units; }
    [[nodiscard]] const project_files::NetworkBundle& bundle() const { return m_bundle; }
    [[nodiscard]] const QList<MaskedFileItem>& documents() const { return m_documents; }

    // The values shown: the details record's first path that gives a value, else the project record's.
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString status() const;
    [[nodiscard]] QString handover() const;
    [[nodiscard]] QString ownership() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] QString district() const;
    [[nodiscard]] QString address() const;
    [[nodiscard]] std::optional<projects::LatLng> latLng() const;
    [[nodiscard]] QString developer() const;
    [[nodiscard]] QString developerAbout() const;
    [[nodiscard]] QString developerPhone() const;
    [[nodiscard]] QString developerWebsite() const;
    [[nodiscard]] QString launchDate() const;
    [[nodiscard]] QString constructionStatus() const;
    [[nodiscard]] QStringList amenities() const;
    [[nodiscard]] QStringList images() const;

    // The dotted-path readers over the details record (none before it arrived).
    [[nodiscard]] const boost::json::value* readPath(std::string_view path) const;
    [[nodiscard]] std::optional<QString> readString(std::initializer_list<std::string_view> paths) const;
    [[nodiscard]] std::optional<double> readNum(std::initializer_list<std::string_view> paths) const;

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> run(QPointer<ProjectExplorerState> self, quint64 generation);

    projects::Project m_project;
    Loaders m_loaders;
    quint64 m_generation = 0;
    bool m_loading = true;
    QString m_error;
    std::optional<boost::json::object> m_details;
    boost::json::value m_detailsValue;  // the same, for the path readers (null before it arrived)
    QList<boost::json::object> m_units;
    project_files::NetworkBundle m_bundle;
    QList<MaskedFileItem> m_documents;
};

// Each item a text ("name", else "title", else "label" of a map), trimmed, blanks dropped.
[[nodiscard]] QStringList normalizeAmenityNames(const boost::json::array& items);
// A pushed explorer page's motion at progress t (0 to 1): its opacity and how far below its place it
// stands, as a share of its height. Entering (380 ms) it fades in (ease-out) while rising from 4 %
// below (ease-out cubic); leaving (280 ms) it does the reverse.
struct PageMotion {
    double opacity = 1;
    double rise = 0;
};
inline constexpr int kEnterMs = 380;
inline constexpr int kLeaveMs = 280;
inline constexpr double kEnterRise = 0.04;
[[nodiscard]] PageMotion enterMotion(double t);
[[nodiscard]] PageMotion leaveMotion(double t);

// Exactly 1100 pixels and wider use the desktop layout.
inline constexpr int kDesktopFrom = 1100;
[[nodiscard]] inline bool isDesktopWidth(int width) { return width >= kDesktopFrom; }

}  // namespace project_explorer_page
