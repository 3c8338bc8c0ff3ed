// The life of the property-insights home slider without its widgets: it makes, keeps and drops the
// feed controller as access and the account change, keeps the 120 s home cache in step, lets the
// controller poll only while the slider is really on screen (checked every second; a folded slider or
// one in the background counts as hidden), reloads a stale feed every 300 s, and works out what the
// body shows. The carousel's rules (height, arrow keys, when it goes back to the first card) are here
// too.
#pragma once

#include "models/insights/property_insight_models.h"
#include "utils/clock.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class PropertyInsightController;
class PropertyInsightHomeCache;
class PropertyInsightRepository;

// Where the slider stands decides these (mobile home: off, on, on, on; desktop home: all off).
struct InsightSliderOptions {
    bool stacked = false;
    bool compact = false;
    bool collapsible = false;
    bool startCollapsed = false;
};

// What the slider reads of the program; `live()` gives the real sources.
struct InsightSliderEnvironment {
    std::function<bool()> allowed;
    std::function<QString()> identity;
    std::function<QString()> session;
    std::function<std::unique_ptr<PropertyInsightRepository>()> makeRepository;
    PropertyInsightHomeCache* cache = nullptr;
    // The application is in the foreground.
    std::function<bool()> foreground;

    [[nodiscard]] static InsightSliderEnvironment live();
};

// One insight card as the slider draws it (texts already in the UI language).
struct InsightCardModel {
    QString id;
    QString itemKey;  // "insight-" + id
    QString cardKey;  // "property-insight-" + id
    QString label;    // the insight's title
    QString value;    // the subject's name
    QString icon;
    QString caption;
    QString badge;
    QString trend;
    QString footer;
    QColor accent;
    bool showHeader = true;
};

// What the body shows now, top to bottom.
struct InsightSliderBody {
    // Nothing at all (no access, no controller, or the controller's account is gone).
    bool shown = false;
    bool busy = false;
    // The failure line, when there is one.
    QString failure;
    // The empty-state card, with its caption.
    bool emptyCard = false;
    QString emptyCaption;
    QList<InsightCardModel> cards;
};

namespace insight_slider {

// The insight's card: label, value, icon, caption, badge, trend, footer and accent by the insight's rules.
[[nodiscard]] InsightCardModel card(const PropertyInsight& insight, const QLocale& locale, bool compact);
// The carousel's page height for its options, the width it has and the text scale.
[[nodiscard]] int carouselHeight(bool compact, double width, double textScale);
// The page step of an arrow key (+1 next, −1 previous, 0 for any other key); the arrows swap in a
// right-to-left layout.
[[nodiscard]] int arrowStep(int key, bool rightToLeft);
// The carousel goes back to its first card when the ids (joined with "|") differ.
[[nodiscard]] bool resetsCarousel(const QStringList& before, const QStringList& after);

}  // namespace insight_slider

class PropertyInsightsHomeSliderState final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kActivityEvery{1000};
    static constexpr std::chrono::milliseconds kFeedEvery{300'000};

    // `onScreen`: the slider's box lies on screen on the current page (the widget's test).
    PropertyInsightsHomeSliderState(InsightSliderOptions options, InsightSliderEnvironment environment,
                                    std::function<bool()> onScreen, QObject* parent = nullptr);
    ~PropertyInsightsHomeSliderState() override;

    // Starts the timers and the access watch and makes the controller (once).
    void start();
    // Makes, keeps or drops the controller to match access and account.
    void sync();
    // The controller's listener: keeps the home cache in step.
    void remember();
    // Recomputes visibility, tells the controller, and checks freshness when it just became visible.
    void syncActivity();
    // syncActivity, then a freshness check of a visible, authorised controller.
    void checkFeed();
    // The application left (false) or came back to (true) the foreground.
    void lifecycleChanged(bool resumed);
    // The fold: a folded slider is hidden and stops polling.
    void setExpanded(bool expanded);
    // "Refresh insights" and the empty card: expands first, then regenerates.
    void refresh();
    // Whether the personalise and refresh actions may run (no load in flight).
    [[nodiscard]] bool actionsEnabled() const;

    [[nodiscard]] bool visible() const;
    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] bool expanded() const { return m_expanded; }
    [[nodiscard]] bool collapsible() const { return m_options.collapsible && !m_options.stacked; }
    [[nodiscard]] const InsightSliderOptions& options() const { return m_options; }
    [[nodiscard]] PropertyInsightController* controller() const { return m_controller.get(); }
    [[nodiscard]] InsightSliderBody body(const QLocale& locale) const;
    [[nodiscard]] bool timersRunning() const { return m_activityTimer.isPending() && m_feedTimer.isPending(); }

Q_SIGNALS:
    // Redraw: the controller notified, or it was made or dropped.
    void changed();
    // The slider asks to be expanded (an action on a folded slider).
    void expandRequested();

private:
    void dropController();
    void scheduleActivity();
    void scheduleFeed();

    InsightSliderOptions m_options;
    InsightSliderEnvironment m_environment;
    std::function<bool()> m_onScreen;
    std::unique_ptr<PropertyInsightRepository> m_repository;
    std::unique_ptr<PropertyInsightController> m_controller;
    QString m_boundIdentity;
    QString m_boundSession;
    std::optional<QString> m_watched;
    bool m_active = false;
    bool m_expanded = true;
    bool m_resumed = true;
    bool m_started = false;
    TimerHandle m_activityTimer;
    TimerHandle m_feedTimer;
};
