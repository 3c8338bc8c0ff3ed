// The hidden routing control screen's state: what it shows and the manual routing actions it offers.
#pragma once

#include "platform/subscription.h"
#include "networks/routing/routing_types.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class ZeltoRoutingService;

// Everything the page draws and does, without widgets. The page redraws on onChanged() and shows the
// texts given to the toast function. Toasts after an awaited action appear only while the state lives.
class ZeltoRoutingControlState {
public:
    enum class Emphasis { None, Accent, Warning };

    struct InfoRow {
        QString label;
        // "—" when the value is empty.
        QString value;
        Emphasis emphasis = Emphasis::None;

        friend bool operator==(const InfoRow&, const InfoRow&) = default;
    };

    struct ModeRow {
        ZeltoRoutingMode mode;
        // AUTO, PRIMARY, BACKUP1, BACKUP2, CUSTOM.
        QString title;
        QString description;
        bool selected = false;
    };

    static constexpr QLatin1String kTitle{"Routing Control"};
    static constexpr QLatin1String kHeading{"Hidden admin routing controls"};
    static constexpr QLatin1String kNote{
        "Manual mode overrides Firebase. Auto mode prefers Cloudflare and falls back to direct origins only "
        "when needed."};
    static constexpr QLatin1String kRefreshButton{"Refresh Firebase Policy"};
    static constexpr QLatin1String kCustomUrlLabel{"Custom URL"};
    static constexpr QLatin1String kCustomUrlHint{"https://backup1.example.com"};
    static constexpr QLatin1String kSaveButton{"Save Custom URL"};
    static constexpr QLatin1String kClearButton{"Clear Custom URL"};
    static constexpr QStringView kEmptyValue{u"—"};

    // `toast` shows a short message; it may be empty (nothing is shown).
    explicit ZeltoRoutingControlState(ZeltoRoutingService& service,
                                      std::function<void(const QString&)> toast = {});
    ~ZeltoRoutingControlState();
    ZeltoRoutingControlState(const ZeltoRoutingControlState&) = delete;
    ZeltoRoutingControlState& operator=(const ZeltoRoutingControlState&) = delete;

    // Source of truth, active target, public domain, API base, last failover, policy version, remote status.
    [[nodiscard]] QList<InfoRow> statusRows() const;
    // The five modes in order, the active one selected.
    [[nodiscard]] QList<ModeRow> modeRows() const;
    // The configured edge, primary and backup addresses.
    [[nodiscard]] QList<InfoRow> addressRows() const;

    [[nodiscard]] const QString& customUrlText() const { return m_customUrlText; }
    void setCustomUrlText(const QString& text) { m_customUrlText = text; }
    // The field and "Save Custom URL" follow the policy; "Clear Custom URL" is always enabled.
    [[nodiscard]] bool customUrlEditable() const;
    [[nodiscard]] bool saveCustomUrlEnabled() const { return customUrlEditable(); }

    // Tapping a mode row (any row, also custom while forbidden): sets it with the field's text.
    void selectMode(ZeltoRoutingMode mode);
    void saveCustomUrl();
    void clearCustomUrl();
    // Refreshes the remote policy; its failure reaches the caller (no toast).
    [[nodiscard]] QCoro::Task<void> refreshRemoteConfig();

    // Called after every change the page must draw (the service's notifications included).
    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

private:
    static QCoro::Task<void> refreshAndReport(std::weak_ptr<bool> alive, ZeltoRoutingService* service,
                                              std::function<void(const QString&)> toast);
    void serviceChanged();
    void redraw();
    void show(const QString& text) const;

    ZeltoRoutingService& m_service;
    std::function<void(const QString&)> m_toast;
    QString m_customUrlText;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    platform::Listeners<> m_listeners;
    platform::Subscription m_serviceSubscription;
};
