// The state of one open opportunity feed: loads the first page when it is missing, stale or 600 s old,
// widens the visible window six cards at a time and fetches further pages by cursor, filters and sorts
// the cards, changes an opportunity's state and fetches one opportunity's detail. Bound to the account
// it was made for: once access is lost or the account changes it drops everything for good.
#pragma once

#include "models/zero/zero_models.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

class ZeroRepository;

enum class ZeroSort { Priority, Urgency, Newest };

class ZeroController final : public QObject {
    Q_OBJECT

public:
    static constexpr int kWindowStep = 6;
    static constexpr std::chrono::seconds kFreshFor{600};

    // `repository` stays the caller's. `allowed`: the feed may run now; `identity`: the live account identity.
    ZeroController(std::function<bool()> allowed, std::function<QString()> identity, ZeroRepository* repository,
                   QObject* parent = nullptr);
    ~ZeroController() override;

    // Not disposed, not revoked, allowed, and still the account it was made for.
    [[nodiscard]] bool authorized() const;
    // The first page when needed (or always with `refresh`); never throws.
    QCoro::Task<void> load(bool refresh = false);
    // A wider window, or the next page by cursor; never throws.
    QCoro::Task<void> loadMore();
    // True when the back end accepted the state; the feed entry is replaced by its answer.
    QCoro::Task<bool> update(ZeroOpportunity opportunity, QString state);
    // One opportunity afresh (with its analysis when `analyze`); none when refused or failed.
    QCoro::Task<std::optional<ZeroOpportunity>> detail(QString id, bool analyze);
    // Each given filter replaces the current one; the window goes back to six.
    void select(std::optional<QString> category = {}, std::optional<ZeroSort> order = {},
                std::optional<bool> saved = {});

    [[nodiscard]] QList<ZeroOpportunity> visible() const;
    [[nodiscard]] QList<ZeroOpportunity> window() const;
    [[nodiscard]] bool hasMore() const;
    // Live items (not expired, not dismissed) of the whole feed passing `test`.
    [[nodiscard]] int count(const std::function<bool(const ZeroOpportunity&)>& test) const;
    [[nodiscard]] int opportunities() const;

    void checkAccess();
    void checkAccessRevoked();
    void checkAccessIfNeeded();
    void dispose();

    [[nodiscard]] const QString& ownerIdentity() const { return m_ownerIdentity; }
    [[nodiscard]] int windowSize() const { return m_windowSize; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool loadingMore() const { return m_loadingMore; }
    [[nodiscard]] bool disposed() const { return m_disposed; }
    [[nodiscard]] bool revoked() const { return m_revoked; }
    [[nodiscard]] bool stale() const { return m_stale; }
    [[nodiscard]] std::optional<int> error() const { return m_error; }
    [[nodiscard]] int generation() const { return m_generation; }
    [[nodiscard]] const std::optional<ZeroFeed>& feed() const { return m_feed; }
    [[nodiscard]] const QString& category() const { return m_category; }
    [[nodiscard]] bool saved() const { return m_saved; }
    [[nodiscard]] ZeroSort order() const { return m_order; }
    [[nodiscard]] const QSet<QString>& pending() const { return m_pending; }

Q_SIGNALS:
    void changed();

private:
    void notify();
    // The failure's status as `error`; 401 and 403 revoke without notifying.
    void recordFailure(const std::exception_ptr& failure);

    std::function<bool()> m_allowed;
    std::function<QString()> m_identity;
    ZeroRepository* m_repository;
    QString m_ownerIdentity;
    int m_windowSize = kWindowStep;
    bool m_loading = false;
    bool m_loadingMore = false;
    bool m_disposed = false;
    bool m_revoked = false;
    bool m_stale = false;
    std::optional<int> m_error;
    int m_generation = 0;
    std::optional<ZeroFeed> m_feed;
    QString m_category = QStringLiteral("all");
    bool m_saved = false;
    ZeroSort m_order = ZeroSort::Priority;
    QSet<QString> m_pending;
};
