// The CRM's in-memory store over its repository: the seven lists with indexes by id, lead scores kept
// per change, the counted busy state, keyed changes, and every save, delete and log of the module.
#pragma once

#include "models/crm/crm_records.h"
#include "services/crm/crm_repository.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

enum class LeadsFocus { all, purchased, website, hot, dueFollowUp };

// Listeners registered by id; a notification calls each of them.
class CrmNotifier {
public:
    using Listener = std::function<void()>;
    int addListener(Listener listener);
    void removeListener(int id);
    void clearListeners() { m_listeners.clear(); }
    [[nodiscard]] bool hasListeners() const { return !m_listeners.empty(); }

protected:
    void notifyAll();

private:
    std::map<int, Listener> m_listeners;
    int m_nextId = 1;
};

// The counted busy state behind the CRM's busy overlay.
class AppBusyController : public CrmNotifier {
public:
    static inline const QString kIdleLabel = QStringLiteral("Loading...");

    void start(const QString& label);
    void end();
    void dispose() { clearListeners(); }

    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] bool isBusy() const { return m_count > 0; }

private:
    int m_count = 0;
    QString m_label = kIdleLabel;
};

// The save was confirmed by the back end but its activity entry could not be written.
class CrmSaveWarning : public std::runtime_error {
public:
    explicit CrmSaveWarning(const QString& message);
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_message;
};

class AppState : public CrmNotifier {
public:
    using IsTeamManager = std::function<bool()>;

    // `isTeamManager` answers whether the signed-in user may assign leads (the session store's rule).
    AppState(std::unique_ptr<LaravelRepository> repository, IsTeamManager isTeamManager);
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    [[nodiscard]] LaravelRepository& repository() { return *m_repository; }
    [[nodiscard]] AppBusyController& busy() { return m_busy; }

    [[nodiscard]] const std::vector<Lead>& leads() const { return m_leads; }
    [[nodiscard]] const std::vector<Client>& clients() const { return m_clients; }
    [[nodiscard]] const std::vector<Developer>& developers() const { return m_developers; }
    [[nodiscard]] const std::vector<Project>& projects() const { return m_projects; }
    [[nodiscard]] const std::vector<Deal>& deals() const { return m_deals; }
    [[nodiscard]] const std::vector<FollowUpTask>& tasks() const { return m_tasks; }
    [[nodiscard]] const std::vector<Activity>& activities() const { return m_activities; }
    [[nodiscard]] const std::vector<CrmTeamEmployee>& teamEmployees() const { return m_teamEmployees; }
    // Records the last load skipped as unreadable (a page can say how many).
    [[nodiscard]] const CrmSkippedRecords& skippedRecords() const { return m_repository->skippedRecords(); }

    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] std::exception_ptr loadError() const { return m_loadError; }
    [[nodiscard]] bool disposed() const { return m_disposed; }
    // False once the store is destroyed: long work outside the store checks it after every wait.
    [[nodiscard]] std::shared_ptr<const bool> lifeToken() const { return m_alive; }
    [[nodiscard]] bool isMutating(const QString& key) const { return m_mutationKeys.contains(key); }
    // Bumped whenever the leads list is replaced; lead searches keep their results while it stays.
    [[nodiscard]] std::uint64_t leadsGeneration() const { return m_leadsGeneration; }

    std::optional<LeadsFocus> pendingLeadsFocus;

    [[nodiscard]] QCoro::Task<void> init();
    void dispose();
    void notifyListeners();
    [[nodiscard]] QCoro::Task<void> refreshAll();
    [[nodiscard]] QCoro::Task<void> syncNow();
    [[nodiscard]] QCoro::Task<void> importData();
    [[nodiscard]] QString exportData() const { return m_repository->exportJson(); }
    [[nodiscard]] QCoro::Task<std::vector<CrmTeamEmployee>> loadTeamEmployees();
    [[nodiscard]] bool isTeamManager() const { return m_isTeamManager && m_isTeamManager(); }

    [[nodiscard]] QString nameOfLead(const QString& id) const;
    [[nodiscard]] QString nameOfClient(const QString& id) const;
    [[nodiscard]] QString nameOfDeveloper(const QString& id) const;
    [[nodiscard]] QString nameOfProject(const QString& id) const;
    [[nodiscard]] std::optional<int> leadIndex(const QString& id) const;
    [[nodiscard]] std::optional<Lead> findDuplicateLead(const QString& phone, const QString& email,
                                                        const std::optional<QString>& excludeId) const;
    [[nodiscard]] Client convertLeadToClient(const Lead& lead) const;

    // 0..100 by priority, status, budget, star and a follow-up due within 24 whole hours.
    [[nodiscard]] static int leadScore(const Lead& lead, const crm_home::DateTime& now);
    [[nodiscard]] static int leadScore(const Lead& lead);
    // The score of leads()[index], computed once per change of the leads (and again only when a
    // follow-up crosses its 24-hour line).
    [[nodiscard]] int scoreAt(std::size_t index) const;
    [[nodiscard]] const std::vector<int>& scores() const;
    // Lower-cased name, phone, e-mail, source, area and tags of leads()[index], for search.
    [[nodiscard]] const QString& searchKeyAt(std::size_t index) const { return m_leadSearchKeys[index]; }

    [[nodiscard]] QCoro::Task<void> saveLead(Lead lead, bool logIt = true);
    [[nodiscard]] QCoro::Task<void> saveClient(Client client);
    [[nodiscard]] QCoro::Task<void> saveDeveloper(Developer developer);
    [[nodiscard]] QCoro::Task<void> saveProject(Project project);
    [[nodiscard]] QCoro::Task<void> saveDeal(Deal deal);
    [[nodiscard]] QCoro::Task<void> saveTask(FollowUpTask task);
    [[nodiscard]] QCoro::Task<void> deleteLead(QString id);
    [[nodiscard]] QCoro::Task<void> deleteClient(QString id);
    [[nodiscard]] QCoro::Task<void> deleteDeveloper(QString id);
    [[nodiscard]] QCoro::Task<void> deleteProject(QString id);
    [[nodiscard]] QCoro::Task<void> deleteDeal(QString id);
    [[nodiscard]] QCoro::Task<void> deleteTask(QString id);
    [[nodiscard]] QCoro::Task<void> assignLead(QString leadId, std::optional<std::int64_t> userId);
    [[nodiscard]] QCoro::Task<void> log(ActivityType type, QString relatedType, QString relatedId,
                                        QString message);

    // Runs `action` unless a change with the same key is running; false when refused.
    [[nodiscard]] QCoro::Task<bool> mutate(QString key, std::function<QCoro::Task<void>()> action);
    [[nodiscard]] QCoro::Task<bool> changeLeadStatus(Lead lead, LeadStatus status);
    [[nodiscard]] QCoro::Task<bool> toggleLeadStar(Lead lead);
    [[nodiscard]] QCoro::Task<bool> toggleClientStar(Client client);
    [[nodiscard]] QCoro::Task<bool> changeDealStage(Deal deal, DealStage stage);
    [[nodiscard]] QCoro::Task<bool> setTaskDone(FollowUpTask task, bool done);

private:
    struct BusyScope;
    void takeLeads();
    void takeClients();
    void takeDevelopers();
    void takeProjects();
    void takeDeals();
    void takeTasks();
    void takeActivities();
    void rescoreIfDue() const;
    QCoro::Task<void> logConfirmedSave(QString relatedType, QString relatedId, QString text);
    template <class Delete>
    QCoro::Task<void> runDelete(QString label, Delete remove, QString relatedType, QString id,
                                QString message);
    static QCoro::Task<void> runInit(AppState* self, std::shared_ptr<bool> alive);

    std::unique_ptr<LaravelRepository> m_repository;
    IsTeamManager m_isTeamManager;
    AppBusyController m_busy;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_disposed = false;
    bool m_loaded = false;
    bool m_loading = false;
    std::exception_ptr m_loadError;

    std::vector<Lead> m_leads;
    std::vector<Client> m_clients;
    std::vector<Developer> m_developers;
    std::vector<Project> m_projects;
    std::vector<Deal> m_deals;
    std::vector<FollowUpTask> m_tasks;
    std::vector<Activity> m_activities;
    std::vector<CrmTeamEmployee> m_teamEmployees;
    QSet<QString> m_mutationKeys;

    QHash<QString, int> m_leadById;
    QHash<QString, int> m_clientById;
    QHash<QString, int> m_developerById;
    QHash<QString, int> m_projectById;
    std::vector<QString> m_leadSearchKeys;
    std::uint64_t m_leadsGeneration = 0;
    mutable std::vector<int> m_scores;
    // Scores hold until this instant (a follow-up crosses its line) or until the clock runs backwards.
    mutable std::int64_t m_scoresValidUntil = 0;
    mutable std::int64_t m_scoresComputedAt = 0;
};
