// The client of the requests-for-proposals service: its own base address (a setting, https; plain http
// only to this computer), its own e-mail verified session kept per app account in the secure store, and
// the service's failure codes. Nothing here passes through the main API's routing or request function.
#pragma once

#include "models/rfp/rfp_models.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;
class QUrl;

namespace platform {
class SecureStore;
}

namespace rfp_keys {
inline constexpr char kSession[] = "zelto_rfp_session_v1_";
inline constexpr char kDraft[] = "zelto_rfp_draft_v1_";
inline constexpr char kPending[] = "zelto_rfp_pending_v1_";
}  // namespace rfp_keys

// One text value by key; a read of an absent key answers none. Failures throw.
class RfpPrivateStore {
public:
    virtual ~RfpPrivateStore() = default;
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    [[nodiscard]] virtual QCoro::Task<void> write(QString key, QString value) = 0;
    [[nodiscard]] virtual QCoro::Task<void> remove(QString key) = 0;
};

// Over the platform's secure store (the OS credential store, or memory for the run where none answers);
// a refused write or removal throws std::runtime_error.
class RfpSecureStore final : public RfpPrivateStore {
public:
    // Without a store given, the one the platform registered (none registered: every operation fails).
    explicit RfpSecureStore(platform::SecureStore* store = nullptr);
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    [[nodiscard]] platform::SecureStore& store() const;
    platform::SecureStore* m_store;
};

// The operations the controller reaches the service through.
class RfpRepository {
public:
    virtual ~RfpRepository() = default;
    [[nodiscard]] virtual QCoro::Task<QString> requestCode(QString email) = 0;
    [[nodiscard]] virtual QCoro::Task<void> verify(QString challenge, QString code) = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<RfpSession>> restore() = 0;
    [[nodiscard]] virtual QCoro::Task<void> logout() = 0;
    [[nodiscard]] virtual QCoro::Task<std::vector<RfpBrief>> list() = 0;
    [[nodiscard]] virtual QCoro::Task<RfpDetail> detail(QString briefId) = 0;
    [[nodiscard]] virtual QCoro::Task<RfpBrief> publish(boost::json::object payload) = 0;
    // "closed" or "open".
    [[nodiscard]] virtual QCoro::Task<void> status(QString briefId, QString status) = 0;
    [[nodiscard]] virtual QCoro::Task<void> extend(QString briefId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> shortlist(QString briefId, QString replyId, bool shortlisted,
                                                      bool callNotice = false) = 0;
    // None clears the rating.
    [[nodiscard]] virtual QCoro::Task<void> rate(QString briefId, QString replyId, std::optional<QString> rating) = 0;
    virtual void close() = 0;
};

namespace rfp_config {
inline constexpr char kBaseUrlKey[] = "ZELTO_RFP_BASE_URL";
// The setting trimmed, trailing "/" removed.
[[nodiscard]] QString baseUrl();
// An https base, or plain http to this computer, with a host.
[[nodiscard]] bool usable(const QString& base);
}  // namespace rfp_config

class ZeltoRfpApi final : public RfpRepository {
public:
    static constexpr std::chrono::seconds kHeadersTimeout{25};
    static constexpr std::chrono::seconds kBodyTimeout{25};
    static constexpr qint64 kMaxBodyBytes = 2'097'152;

    // `account`: the app account (user id as decimal text) this client serves for its whole life;
    // `currentAccount`: the account allowed now, empty when none. `base`: the service's address, the
    // setting when empty.
    ZeltoRfpApi(QString account, std::function<QString()> currentAccount, std::shared_ptr<RfpPrivateStore> store,
                QString base = {});
    ~ZeltoRfpApi() override;
    ZeltoRfpApi(const ZeltoRfpApi&) = delete;
    ZeltoRfpApi& operator=(const ZeltoRfpApi&) = delete;

    QCoro::Task<QString> requestCode(QString email) override;
    QCoro::Task<void> verify(QString challenge, QString code) override;
    QCoro::Task<std::optional<RfpSession>> restore() override;
    QCoro::Task<void> logout() override;
    QCoro::Task<std::vector<RfpBrief>> list() override;
    QCoro::Task<RfpDetail> detail(QString briefId) override;
    QCoro::Task<RfpBrief> publish(boost::json::object payload) override;
    QCoro::Task<void> status(QString briefId, QString status) override;
    QCoro::Task<void> extend(QString briefId) override;
    QCoro::Task<void> shortlist(QString briefId, QString replyId, bool shortlisted, bool callNotice = false) override;
    QCoro::Task<void> rate(QString briefId, QString replyId, std::optional<QString> rating) override;
    void close() override;

    [[nodiscard]] const std::optional<RfpSession>& session() const { return m_session; }
    [[nodiscard]] const QString& account() const { return m_account; }
    [[nodiscard]] QString sessionKey() const { return QString::fromLatin1(rfp_keys::kSession) + m_account; }

    // The status of a failed answer as its code: 401 "auth", 400/422 "validation", 404 "missing",
    // 409 "conflict", 429 "limited", anything else (403 and 3xx included) "connection".
    [[nodiscard]] static QString codeOf(int status);
    // A 2xx body as its object: over the cap, not UTF-8, not JSON or not an object fails with "response".
    [[nodiscard]] static boost::json::object readBody(const QByteArray& body);

private:
    void checkAccount() const;
    [[nodiscard]] QCoro::Task<boost::json::object> request(QByteArray method, QString path,
                                                           std::optional<boost::json::object> body = std::nullopt,
                                                           bool authenticated = true);
    [[nodiscard]] QCoro::Task<boost::json::object> send(QByteArray method, QString path,
                                                        std::optional<boost::json::object> body, bool authenticated);

    QString m_account;
    std::function<QString()> m_currentAccount;
    std::shared_ptr<RfpPrivateStore> m_store;
    QString m_base;
    std::unique_ptr<QNetworkAccessManager> m_http;
    std::optional<RfpSession> m_session;
    bool m_closed = false;
};
