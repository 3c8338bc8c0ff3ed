// The opportunity feed workspace without its widgets: the six filters, the page geometry, the
// statistics tiles, the head column's texts and notices, the briefing pick, the coverage panel, the
// cards as the virtual list draws them, the discover-more message, and `ZeroWorkspaceState`, which
// owns the feed's client and controller while the workspace is shown (the 600 s refresh on the app
// clock, the foreground, the access watch, saving, dismissing with Undo and discovering more).
#pragma once

#include "kivo/pages/virtual_list.h"
#include "models/zero/zero_models.h"
#include "services/zero/zero_repository.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ZeroController;
class TimerHandle;

namespace zero_workspace {

inline constexpr std::chrono::seconds kRefreshEvery{600};

struct Filter {
    const char* key;
    const char* english;
    const char* arabic;
    const char* icon;
};
// In navigation order: all, ready, off_plan, market, matches, deals.
extern const std::array<Filter, 6> kFilters;
// A filter's label and icon; any other key has those of "all".
[[nodiscard]] QString filterLabel(const QString& key, const QString& languageCode);
[[nodiscard]] QString filterIcon(const QString& key);

// The body's geometry for a width `width`: the gutter (28 from 600 wide, else 16), the content width
// (clamped to 0…1200), the side margin and the card columns (2 from 880 with a text scale below 1.5).
struct Geometry {
    double gutter = 16;
    double content = 0;
    double margin = 0;
    int columns = 1;
};
[[nodiscard]] Geometry geometry(double width, double textScale);
[[nodiscard]] int columns(double contentWidth, double textScale);

// One statistics tile: its number is "—" without a feed, else the live count with two digits at least.
struct Tile {
    QString id;
    QString label;
    QString icon;
    QString value;
};
// Opportunities, high priority, market signals, and deal blockers only when there is one.
[[nodiscard]] QList<Tile> tiles(const ZeroController& controller, const QString& languageCode);
// Tiles on one line of a row `width` wide at text scale `textScale` (clamped to 1…2), 1…`count`.
[[nodiscard]] int tilesPerLine(double width, double textScale, int count);
[[nodiscard]] bool marketSignal(const ZeroOpportunity& opportunity);

struct Notice {
    QString title;
    QString message;
    QString icon;
};
// The summary under the headline for `live` opportunities.
[[nodiscard]] QString summary(int live, const QString& languageCode);
[[nodiscard]] Notice accessNotice(const QString& languageCode);
// "Unable to complete this discovery" with the first message that applies, while an error is set.
[[nodiscard]] std::optional<Notice> errorNotice(const ZeroController& controller, const QString& languageCode);
// The empty notice: the window is empty, nothing loads and no error is set.
[[nodiscard]] std::optional<Notice> emptyNotice(const ZeroController& controller, const QString& languageCode);
// "Saved opportunities" in the saved view, else the current category's label.
[[nodiscard]] QString sectionTitle(const ZeroController& controller, const QString& languageCode);
// The briefing panel's opportunity: shown when live items exist, the evidence is not stale and the
// saved view is off; the first visible one not expired, else the first live one of the feed.
[[nodiscard]] std::optional<ZeroOpportunity> briefing(const ZeroController& controller);

// The coverage panel's lines: one a coverage entry, the warning line, the observed time.
struct Coverage {
    QStringList lines;
    QString warning;
    QString observed;
};
[[nodiscard]] Coverage coverage(const ZeroFeed& feed, const QString& languageCode);

// The trust line of a card: expired, historical, or source reported.
[[nodiscard]] QString trustLine(const ZeroOpportunity& opportunity, const QString& languageCode);
// "Source updated: <date>" when "observed_at" reads as a time, else empty.
[[nodiscard]] QString sourceUpdated(const ZeroOpportunity& opportunity, const QString& languageCode);
// The card name a screen reader announces (and a script presses buttons on): title · place.
[[nodiscard]] QString cardName(const ZeroOpportunity& opportunity, const QString& languageCode);
// The card as the virtual list draws it: market and priority pills, title, place, layout, reason,
// trust and source lines; "Review evidence" (off while stale), save or unsave and dismiss (off while
// its state change is in flight).
[[nodiscard]] VirtualCard card(const ZeroOpportunity& opportunity, const ZeroController& controller, const QString& languageCode);

// The message after "Discover more".
struct Message {
    enum class Action { none, view, refresh, undo };
    QString text;
    Action action = Action::none;
    QString actionLabel;
    QString id;  // the opportunity an Undo restores
};
[[nodiscard]] Message moreMessage(std::optional<int> error, int added, const QString& languageCode);
[[nodiscard]] Message dismissedMessage(const QString& id, const QString& languageCode);

}  // namespace zero_workspace

// The workspace's state: its own client and controller (made on first use), the refresh every 600 s
// while in the foreground, the access watch, and the card actions with their messages.
class ZeroWorkspaceState final : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // ZeroAccess::allowed and ZeroAccess::identity when empty.
        std::function<bool()> allowed;
        std::function<QString()> identity;
        // "ar" or "en"; the UI language when empty.
        std::function<QString()> languageCode;
        // The client's sender (tests); the transport when empty.
        ZeroRepository::Send send;
        // Opens the detail page of an opportunity with the workspace's controller and action gate;
        // completes when it closes.
        std::function<QCoro::Task<void>(ZeroController* controller, ZeroOpportunity opportunity,
                                        std::function<QCoro::Task<void>(QString, ZeroOpportunity)> onAction)>
            openDetail;
        // Runs an action of an opportunity (ZeroActions::open); completes when what it opened closes.
        std::function<QCoro::Task<void>(QString action, ZeroOpportunity opportunity)> runAction;
    };

    explicit ZeroWorkspaceState(Hooks hooks, QObject* parent = nullptr);
    ~ZeroWorkspaceState() override;

    // Made on first use with its client.
    [[nodiscard]] ZeroController& controller();
    [[nodiscard]] bool hasController() const { return m_controller != nullptr; }
    // Starts the refresh timer and the first load.
    void start();
    // Cancels the timer and disposes of the controller and its client.
    void dispose();
    // The application's lifecycle: back in the foreground asks for a load.
    void setForeground(bool foreground);
    [[nodiscard]] bool foreground() const { return m_foreground; }
    [[nodiscard]] bool timerRunning() const;
    // The watched text: the access, ":" and the identity (a reactive view re-reads it on a change).
    [[nodiscard]] QString accessText() const;
    // The access or identity text changed: the controller revokes when no longer authorized.
    void accessChanged();
    // The reload action exists: not loading, not loading more, not revoked.
    [[nodiscard]] bool canReload();

    QCoro::Task<void> refresh();
    QCoro::Task<void> toggleSaved(QString id);
    // Dismisses; on success offers "Undo" (a second change to "active").
    QCoro::Task<void> dismiss(QString id);
    QCoro::Task<void> undo(QString id);
    // "Discover more" and its message.
    QCoro::Task<void> more();
    // Opens the detail page of a card (refused while the evidence is stale).
    QCoro::Task<void> review(QString id);
    // The action gate: only while authorized, not stale and the opportunity not expired.
    QCoro::Task<void> action(QString key, ZeroOpportunity opportunity);
    void select(std::optional<QString> category, std::optional<bool> saved = {});
    [[nodiscard]] QString language() const;
    void sort(int order);

Q_SIGNALS:
    void changed();
    void message(const zero_workspace::Message& message);
    void scrollToTop();

private:
    void schedule();
    void tick();
    [[nodiscard]] std::optional<ZeroOpportunity> find(const QString& id) const;
    static QCoro::Task<void> moreSteps(QPointer<ZeroWorkspaceState> self);
    static QCoro::Task<void> dismissSteps(QPointer<ZeroWorkspaceState> self, ZeroOpportunity opportunity);
    static QCoro::Task<void> actionSteps(QPointer<ZeroWorkspaceState> self, QString key, ZeroOpportunity opportunity);

    Hooks m_hooks;
    std::unique_ptr<ZeroRepository> m_repository;
    ZeroController* m_controller = nullptr;
    std::unique_ptr<TimerHandle> m_timer;
    bool m_foreground = true;
    bool m_started = false;
};
