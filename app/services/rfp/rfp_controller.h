// The whole RFP state of one app account: the session restored at start, the e-mail sign-in, the list
// and the open request, the changes to it, the composer's private draft, and publishing through a
// pending publication stored before anything is sent, so that a publication is retried identically (same
// "clientRequestId") after a failure or a restart and never duplicated. One action at a time.
#pragma once

#include "models/rfp/rfp_models.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <boost/json/object.hpp>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class RfpPrivateStore;
class RfpRepository;

class RfpController final : public QObject {
    Q_OBJECT
public:
    // A change of the open request, given the client and the request's id.
    using Change = std::function<QCoro::Task<void>(RfpRepository& api, QString briefId)>;

    // `newRequestId`: a random version-4 UUID in canonical lower-case text (QUuid's when empty).
    RfpController(QString account, std::shared_ptr<RfpRepository> api, std::shared_ptr<RfpPrivateStore> store,
                  std::function<QString()> newRequestId = {}, QObject* parent = nullptr);
    ~RfpController() override;

    [[nodiscard]] const QString& account() const { return m_account; }
    [[nodiscard]] RfpRepository& api() const { return *m_api; }
    [[nodiscard]] bool starting() const { return m_starting; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool signedIn() const { return m_signedIn; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool storageReady() const { return m_storageReady; }
    [[nodiscard]] bool disposed() const { return m_disposed; }
    [[nodiscard]] const std::optional<QString>& challenge() const { return m_challenge; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const std::optional<QString>& email() const { return m_email; }
    [[nodiscard]] const std::optional<QString>& pendingEmail() const { return m_pendingEmail; }
    [[nodiscard]] const std::vector<RfpBrief>& briefs() const { return m_briefs; }
    [[nodiscard]] const std::optional<RfpDetail>& detail() const { return m_detail; }
    [[nodiscard]] const boost::json::object& draft() const { return m_draft; }
    [[nodiscard]] const std::optional<boost::json::object>& pending() const { return m_pending; }
    [[nodiscard]] QString draftKey() const;
    [[nodiscard]] QString pendingKey() const;

    // Reads the draft and the pending publication, restores the session and loads the list.
    QCoro::Task<void> start();
    QCoro::Task<void> refresh();
    void invalidate();
    QCoro::Task<void> open(QString briefId);
    void back();
    QCoro::Task<void> sendCode(QString email);
    // `code`: digits already in ASCII.
    QCoro::Task<void> verifyCode(QString code);
    // Back to the e-mail step.
    void clearChallenge();
    QCoro::Task<void> signOut();
    // Only with a request open and the data loaded; then reloads the request and the list.
    QCoro::Task<void> mutate(Change change);
    // Not one of the actions: its failures ("storage", store errors) go to the caller.
    QCoro::Task<void> saveDraft(boost::json::object draft);
    // Whether the publication and the reload after it completed.
    QCoro::Task<bool> publish(boost::json::object payload);
    QCoro::Task<void> discardPending();
    void dispose();

Q_SIGNALS:
    void changed();

private:
    using Steps = std::function<QCoro::Task<void>(QPointer<RfpController>)>;
    [[nodiscard]] static bool alive(const QPointer<RfpController>& self) { return self && !self->m_disposed; }
    void notify();
    void fail(const std::exception_ptr& failure);
    static QCoro::Task<bool> run(QPointer<RfpController> self, Steps steps);
    static QCoro::Task<void> startSteps(QPointer<RfpController> self);
    static QCoro::Task<void> refreshSteps(QPointer<RfpController> self);
    static QCoro::Task<void> openSteps(QPointer<RfpController> self, QString briefId);
    static QCoro::Task<void> sendCodeSteps(QPointer<RfpController> self, QString email);
    static QCoro::Task<void> verifySteps(QPointer<RfpController> self, QString code);
    static QCoro::Task<void> signOutSteps(QPointer<RfpController> self);
    static QCoro::Task<void> mutateSteps(QPointer<RfpController> self, Change change);
    static QCoro::Task<void> publishSteps(QPointer<RfpController> self, boost::json::object payload);
    static QCoro::Task<void> discardSteps(QPointer<RfpController> self);

    QString m_account;
    std::shared_ptr<RfpRepository> m_api;
    std::shared_ptr<RfpPrivateStore> m_store;
    std::function<QString()> m_newRequestId;
    bool m_starting = true;
    bool m_busy = false;
    bool m_signedIn = false;
    bool m_loaded = false;
    bool m_storageReady = false;
    bool m_disposed = false;
    std::optional<QString> m_challenge;
    std::optional<QString> m_error;
    std::optional<QString> m_email;
    std::optional<QString> m_pendingEmail;
    std::vector<RfpBrief> m_briefs;
    std::optional<RfpDetail> m_detail;
    boost::json::object m_draft;
    std::optional<boost::json::object> m_pending;
};
