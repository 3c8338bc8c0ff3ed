// A published manager's profile page state: the member, then the developer's projects, each load with
// its own generation (a refresh drops older answers), and the project search.
#pragma once

#include "models/qova/qova_directory.h"
#include "networks/qova/qova_directory_api.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <vector>

class QovaProfileState final : public QObject {
    Q_OBJECT
public:
    QovaProfileState(QString directoryId, QovaDirectoryApi api, QObject* parent = nullptr);
    ~QovaProfileState() override;

    // The member, then its projects.
    void load();
    // The projects of the loaded member again (nothing without one).
    void loadProjects();
    void setProjectQuery(const QString& query);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] const std::optional<QovaMember>& member() const { return m_member; }
    [[nodiscard]] bool projectsLoading() const { return m_projectsLoading; }
    [[nodiscard]] bool projectsFailed() const { return m_projectsFailed; }
    [[nodiscard]] const std::vector<QovaPublicProject>& projects() const { return m_projects; }
    // The projects whose folded "name area" holds every term of the search, in the server's order.
    [[nodiscard]] std::vector<const QovaPublicProject*> shownProjects() const;
    [[nodiscard]] const QString& projectQuery() const { return m_projectQuery; }

    // "QOVA number: …", "ZELTO person ID: …" and "Developer projects · N" (the network's copy).
    [[nodiscard]] QString numberLine() const;
    [[nodiscard]] QString personLine() const;
    [[nodiscard]] QString projectsHeading() const;

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> runMember(QPointer<QovaProfileState> self, quint64 generation, QovaDirectoryApi api,
                                       QString directoryId);
    static QCoro::Task<void> runProjects(QPointer<QovaProfileState> self, quint64 generation, QovaDirectoryApi api,
                                         QovaMember member);

    QString m_directoryId;
    QovaDirectoryApi m_api;
    std::optional<QovaMember> m_member;
    std::vector<QovaPublicProject> m_projects;
    QString m_projectQuery;
    bool m_loading = true;
    bool m_failed = false;
    bool m_projectsLoading = true;
    bool m_projectsFailed = false;
    quint64 m_generation = 0;
    quint64 m_projectsGeneration = 0;
};
