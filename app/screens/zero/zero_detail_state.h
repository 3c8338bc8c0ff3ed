// The rules of the opportunity's pages without their widgets: the detail page's fetch (one at a time,
// a failed reload drops what was shown, an answer after the page closed is dropped), what it shows and
// when its actions may run; the words of score parts and actions; the access tests of the brief page
// and of the intelligence evidence page, each bound to the account that opened it.
#pragma once

#include "screens/zero/zero_screen_hooks.h"

#include <QObject>

#include <memory>
#include <optional>

namespace zero_detail {

// "Access changed. Reopen ZERO." in the hooks' language.
[[nodiscard]] QString accessChangedText(const ZeroScreenHooks& hooks);
// A score part's label ("evidence" → "Evidence"); any other key as it is.
[[nodiscard]] QString componentLabel(const QString& key, const QString& languageCode);
// One line per score part, in the record's order: label, ": +" and the value's text ("Evidence: +12.5").
[[nodiscard]] QStringList scoreLines(const ZeroOpportunity& opportunity, const QString& languageCode);
// "potential_value" in the language, else the reason.
[[nodiscard]] QString valueText(const ZeroOpportunity& opportunity, const QString& languageCode);

struct ActionLook {
    QString label;
    QString icon;
};
// The bottom bar's label and icon of an action key ("ZELTO Agent" for any key not named).
[[nodiscard]] ActionLook actionLook(const QString& key, const QString& languageCode);

}  // namespace zero_detail

// The detail page's state: `shown` is the opportunity as last fetched (nothing of the card before it).
class ZeroDetailState final : public QObject {
    Q_OBJECT
public:
    ZeroDetailState(QString id, ZeroScreenHooks hooks, QObject* parent = nullptr);
    ~ZeroDetailState() override;

    // Listens to the controller, then the first load.
    void start();
    // Fetches the opportunity afresh (also "Retry" and the reload action); does nothing while one runs.
    QCoro::Task<void> load();

    [[nodiscard]] const QString& id() const { return m_id; }
    [[nodiscard]] const ZeroScreenHooks& hooks() const { return m_hooks; }
    [[nodiscard]] bool authorized() const;
    [[nodiscard]] bool stale() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] const std::optional<ZeroOpportunity>& shown() const { return m_shown; }
    // The reload action exists only while no load runs.
    [[nodiscard]] bool canReload() const { return !m_loading; }
    // The "Refresh required" panel: the shown opportunity expired, or the feed is stale.
    [[nodiscard]] bool refreshRequired() const;
    // The bottom bar takes input: not loading, not expired, not stale, authorized.
    [[nodiscard]] bool actionsEnabled() const;
    // Runs the action through the hooks' gate while the bar is enabled.
    QCoro::Task<void> act(QPointer<QWidget> context, QString key);
    [[nodiscard]] int requests() const { return m_requests; }

Q_SIGNALS:
    void changed();

private:
    void controllerChanged();

    QString m_id;
    ZeroScreenHooks m_hooks;
    bool m_loading = true;
    bool m_failed = false;
    bool m_running = false;
    std::optional<ZeroOpportunity> m_shown;
    int m_requests = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The brief page's and the intelligence evidence page's access: the feed allowed, the account the one
// that opened the page, the opportunity not expired (brief) or intelligence permitted (evidence).
class ZeroOwnedAccess {
public:
    enum class Kind { brief, intelligence };
    // `owner`: the account the page serves; the hooks' identity now when none.
    ZeroOwnedAccess(ZeroOpportunity opportunity, ZeroScreenHooks hooks, Kind kind, std::optional<QString> owner = {});
    [[nodiscard]] bool allowed() const;
    [[nodiscard]] const QString& owner() const { return m_owner; }
    [[nodiscard]] const ZeroOpportunity& opportunity() const { return m_opportunity; }
    [[nodiscard]] const ZeroScreenHooks& hooks() const { return m_hooks; }

private:
    ZeroOpportunity m_opportunity;
    ZeroScreenHooks m_hooks;
    Kind m_kind;
    QString m_owner;
    // The intelligence evidence stays refused once refused.
    mutable bool m_lost = false;
};
