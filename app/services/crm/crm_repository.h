// The CRM's one way to the back end: loads the seven lists under "crm/", saves and deletes one record
// at a time, and re-loads everything in the background shortly after a burst of writes.
#pragma once

#include "models/crm/crm_records.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// How many records of the last full load were skipped because they could not be read.
struct CrmSkippedRecords {
    int leads = 0;
    int clients = 0;
    int developers = 0;
    int projects = 0;
    int deals = 0;
    int tasks = 0;
    int activities = 0;

    [[nodiscard]] int total() const {
        return leads + clients + developers + projects + deals + tasks + activities;
    }
};

namespace crm_payloads {

// Server (snake_case) bodies. Booleans as "1"/"0", integers as decimal text, reals as Dart prints
// them ("250000.0"); "id" last and only for a record the server has saved.
[[nodiscard]] boost::json::object leadPayload(const Lead& lead);
[[nodiscard]] boost::json::object clientPayload(const Client& client);
[[nodiscard]] boost::json::object developerPayload(const Developer& developer);
[[nodiscard]] boost::json::object projectPayload(const Project& project);
[[nodiscard]] boost::json::object dealPayload(const Deal& deal);
[[nodiscard]] boost::json::object taskPayload(const FollowUpTask& task);
[[nodiscard]] boost::json::object activityPayload(const Activity& activity);

// The server's record in the client's camelCase keys (ids and foreign ids as text, booleans and
// numbers converted; "created_at"/"updated_at" are taken when the camelCase key is missing).
[[nodiscard]] boost::json::object fix(boost::json::object item);
[[nodiscard]] bool asBool(const boost::json::value& value);
[[nodiscard]] double asDouble(const boost::json::value& value);
[[nodiscard]] std::int64_t asInt(const boost::json::value& value);

}  // namespace crm_payloads

class LaravelRepository {
public:
    LaravelRepository();
    ~LaravelRepository();
    LaravelRepository(const LaravelRepository&) = delete;
    LaravelRepository& operator=(const LaravelRepository&) = delete;

    [[nodiscard]] QCoro::Task<void> init();
    // Replaces all seven lists at once; a failed request or an answer of the wrong shape changes none.
    // A single record that cannot be read is skipped and counted in skippedRecords().
    [[nodiscard]] QCoro::Task<void> syncFromRemote();

    [[nodiscard]] const std::vector<Lead>& getLeads() const { return m_leads; }
    [[nodiscard]] const std::vector<Client>& getClients() const { return m_clients; }
    [[nodiscard]] const std::vector<Developer>& getDevelopers() const { return m_developers; }
    [[nodiscard]] const std::vector<Project>& getProjects() const { return m_projects; }
    [[nodiscard]] const std::vector<Deal>& getDeals() const { return m_deals; }
    [[nodiscard]] const std::vector<FollowUpTask>& getTasks() const { return m_tasks; }
    [[nodiscard]] const std::vector<Activity>& getActivities() const { return m_activities; }
    [[nodiscard]] const CrmSkippedRecords& skippedRecords() const { return m_skipped; }
    // Bumped whenever a held list changes (save, delete, full load).
    [[nodiscard]] std::uint64_t generation() const { return m_generation; }

    // Saves (create or update); the server's id is written into `record`.
    [[nodiscard]] QCoro::Task<void> upsertLead(Lead& record);
    [[nodiscard]] QCoro::Task<void> upsertClient(Client& record);
    [[nodiscard]] QCoro::Task<void> upsertDeveloper(Developer& record);
    [[nodiscard]] QCoro::Task<void> upsertProject(Project& record);
    [[nodiscard]] QCoro::Task<void> upsertDeal(Deal& record);
    [[nodiscard]] QCoro::Task<void> upsertTask(FollowUpTask& record);
    [[nodiscard]] QCoro::Task<void> addActivity(Activity& record);

    [[nodiscard]] QCoro::Task<void> deleteLead(QString id);
    [[nodiscard]] QCoro::Task<void> deleteClient(QString id);
    [[nodiscard]] QCoro::Task<void> deleteDeveloper(QString id);
    [[nodiscard]] QCoro::Task<void> deleteProject(QString id);
    [[nodiscard]] QCoro::Task<void> deleteDeal(QString id);
    [[nodiscard]] QCoro::Task<void> deleteTask(QString id);
    [[nodiscard]] QCoro::Task<void> deleteActivity(QString id);

    [[nodiscard]] QCoro::Task<void> assignLead(QString leadId, std::optional<std::int64_t> userId);
    [[nodiscard]] QCoro::Task<std::vector<CrmTeamEmployee>> getTeamEmployees();

    // Replaces the held lists with records built elsewhere, as a full load would (benchmarks and
    // fixtures use it to fill the CRM without a back end).
    void replaceHeldLists(std::vector<Lead> leads, std::vector<Client> clients,
                          std::vector<Developer> developers, std::vector<Project> projects,
                          std::vector<Deal> deals, std::vector<FollowUpTask> tasks,
                          std::vector<Activity> activities);

    [[nodiscard]] QString exportJson() const { return {}; }
    void dispose();
    [[nodiscard]] bool isDisposed() const { return m_state->disposed; }
    [[nodiscard]] bool isSyncScheduled() const { return m_syncTimer.isPending(); }

private:
    // Outlives the repository for coroutines still in flight, which check it after every wait.
    struct Shared {
        bool disposed = false;
        bool destroyed = false;
    };

    template <class T>
    QCoro::Task<void> upsert(QString path, boost::json::object payload, T& record, std::vector<T>& held);
    template <class T>
    QCoro::Task<void> remove(QString path, QString id, std::vector<T>& held);
    void scheduleFullSync(std::chrono::milliseconds delay = std::chrono::seconds(2));
    static QCoro::Task<void> runBackgroundSync(LaravelRepository* self, std::shared_ptr<Shared> state);

    std::vector<Lead> m_leads;
    std::vector<Client> m_clients;
    std::vector<Developer> m_developers;
    std::vector<Project> m_projects;
    std::vector<Deal> m_deals;
    std::vector<FollowUpTask> m_tasks;
    std::vector<Activity> m_activities;
    CrmSkippedRecords m_skipped;
    std::uint64_t m_generation = 0;
    std::shared_ptr<Shared> m_state = std::make_shared<Shared>();
    TimerHandle m_syncTimer;
    bool m_syncing = false;
    bool m_resyncPending = false;
};
