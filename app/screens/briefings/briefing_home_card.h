// The weekly briefing card of the home pages: the next briefing (legacy: the next slot that is not
// cancelled; native: the announced or live briefing, re-read every 30 s while shown) with its date, time,
// host and countdown; a tap opens the briefing page. BriefingHomeCardState holds the rules, no widgets.
#pragma once

#include "models/briefings/briefing_slot.h"
#include "services/briefings/briefing_experience_service.h"
#include "services/lifecycle/resume_recovery.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class NativeBriefingApi;
class QLabel;
class StatusPill;

class BriefingHomeCardState final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPoll{30'000};
    using ListAll = std::function<QCoro::Task<std::vector<BriefingSlotModel>>()>;
    using ApiFactory = std::function<std::unique_ptr<NativeBriefingApi>()>;
    // Whether a signed-in user may read the native briefing (the session and the team key "home").
    using MayRead = std::function<bool()>;

    explicit BriefingHomeCardState(ListAll listAll = {}, ApiFactory api = {}, MayRead mayRead = {}, QObject* parent = nullptr);

    // At most one at a time; never fails (a failure shows "Briefings temporarily unavailable").
    QCoro::Task<void> load(BriefingExperienceMode mode);
    // The 30 s re-read, native only, while active and in the foreground.
    void poll(BriefingExperienceMode mode, bool active, bool foreground);

    [[nodiscard]] const std::optional<BriefingSlotModel>& slot() const { return m_slot; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool liveNow() const { return m_liveNow; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] bool polling() const { return m_timer.isPending(); }

Q_SIGNALS:
    void changed();

private:
    ListAll m_listAll;
    ApiFactory m_api;
    MayRead m_mayRead;
    std::optional<BriefingSlotModel> m_slot;
    bool m_loading = true;
    bool m_busy = false;
    bool m_liveNow = false;
    bool m_failed = false;
    TimerHandle m_timer;
};

class ZeltoHomeHighlightCard;
class BriefingTintChip;
class QBoxLayout;

namespace briefing_home_card {

// A mini chip's look: its text, icon and colour.
struct ChipLook {
    QString text;
    QString icon;
    QColor colour;
};
// The mode chip: in the legacy experience a camera and "Zoom ready" with a Zoom link, else a location and
// "In-person"; in the native experience a broadcast and "Live now" or "Private stream". Blue #2D8CFF with
// a Zoom link, orange #FF5A1F otherwise.
[[nodiscard]] ChipLook modeChip(const BriefingSlotModel& slot, bool native, bool liveNow);
// The countdown chip: urgent (under 24 h) a bell in #FF5200, else a clock in #4ADE80.
[[nodiscard]] ChipLook countdownChip(const QString& text, bool urgent);
// The countdown goes under the host line when the panel is narrower than 340 and the text scale turns 12
// into more than 16.
[[nodiscard]] bool countdownBelow(int panelWidth, double textScale);

}  // namespace briefing_home_card

class BriefingSlotsHomeWidget final : public QWidget {
    Q_OBJECT
public:
    // `highlight`: the home's highlight form (date as the main value, time at the side).
    explicit BriefingSlotsHomeWidget(bool highlight, QWidget* parent = nullptr);
    // Over `state` (adopted), in place of one over the slot client and the native client.
    BriefingSlotsHomeWidget(bool highlight, BriefingHomeCardState* state, QWidget* parent = nullptr);
    ~BriefingSlotsHomeWidget() override;

    [[nodiscard]] BriefingHomeCardState& state() const { return *m_state; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void openScreen();
    void lifecycleChanged(AppLifecycleState lifecycle);

    bool m_highlight;
    // The application's last lifecycle state was "resumed".
    bool m_foreground = true;
    BriefingHomeCardState* m_state;
    bool m_retained = false;
    void placeCountdown();
    QWidget* m_waiting = nullptr;
    QWidget* m_panel = nullptr;
    QWidget* m_skeleton = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_message;
    QLabel* m_label;
    QLabel* m_title;
    QLabel* m_host;
    QWidget* m_hostIcon = nullptr;
    QWidget* m_info = nullptr;
    QBoxLayout* m_infoLayout = nullptr;
    BriefingTintChip* m_when;
    BriefingTintChip* m_mode;
    BriefingTintChip* m_countdown;
    // The highlight form draws through the home's shared highlight card.
    ZeltoHomeHighlightCard* m_highlightCard = nullptr;
};
