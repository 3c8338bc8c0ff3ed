// The promotion feed's loader and the change-notifying holder of the last feed, with the clock corrected
// by the server's time. One pair per owner (the home page's host; the map for "map_pin").
#pragma once

#include "services/promotions/home_promotion.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>

class HomePromotionRepository {
public:
    // The bound of one back-end server's attempt: failover gives the next server the same again.
    static constexpr std::chrono::milliseconds kTimeout{15'000};
    // Gives status and body of one GET of `path` with `headers` (tests hand in their own).
    using Fetch = std::function<QCoro::Task<std::pair<int, QByteArray>>(QString path, QList<QPair<QString, QString>> headers)>;

    explicit HomePromotionRepository(bool forMapPins = false, Fetch fetch = {});
    [[nodiscard]] bool forMapPins() const { return m_forMapPins; }
    [[nodiscard]] QString path() const;
    // Throws "No session", "Promotions unavailable", "Invalid promotion feed", or the transport's failure.
    [[nodiscard]] QCoro::Task<HomePromotionFeed> load();
    void dispose() { m_disposed = true; }

private:
    bool m_forMapPins;
    bool m_disposed = false;
    Fetch m_fetch;
};

class HomePromotionController final : public QObject {
    Q_OBJECT
public:
    explicit HomePromotionController(HomePromotionRepository* repository, QObject* parent = nullptr);
    ~HomePromotionController() override;

    // Never throws; one at a time (a load while one runs is ignored); a load overtaken by clear() or
    // dispose() changes nothing. A failure empties the list.
    QCoro::Task<void> load();
    [[nodiscard]] QList<HomePromotion> forPlacement(const QString& placement) const;
    [[nodiscard]] std::optional<HomePromotion> find(const QString& id) const;
    [[nodiscard]] QDateTime now() const;
    // Recomputes the signature of the promotions eligible now; notifies when it changed.
    void tick();
    void clear();
    void dispose();

    [[nodiscard]] const QList<HomePromotion>& items() const { return m_items; }
    [[nodiscard]] qint64 serverOffsetMs() const { return m_serverOffsetMs; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool disposed() const { return m_disposed; }
    [[nodiscard]] const QString& signature() const { return m_signature; }

Q_SIGNALS:
    void changed();

private:
    HomePromotionRepository* m_repository;
    QList<HomePromotion> m_items;
    qint64 m_serverOffsetMs = 0;
    bool m_disposed = false;
    int m_generation = 0;
    bool m_loading = false;
    QString m_signature;
};
