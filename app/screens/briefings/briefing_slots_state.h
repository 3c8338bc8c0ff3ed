// The weekly briefing schedule's state: every slot of the source in force, split at load time into
// upcoming (earliest first) and past (latest first), the chosen tab, the last update and the failure
// text. Re-plans the reminders after every good load. No widgets.
#pragma once

#include "models/briefings/briefing_slot.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

class BriefingSlotsState final : public QObject {
    Q_OBJECT
public:
    using ListAll = std::function<QCoro::Task<std::vector<BriefingSlotModel>>()>;
    // Hands the slots to the reminders; empty: BriefingSlotNotificationService.
    using PlanReminders = std::function<void(const std::vector<BriefingSlotModel>&, std::function<bool()> stillShown)>;

    explicit BriefingSlotsState(ListAll listAll = {}, PlanReminders plan = {}, QObject* parent = nullptr);

    // Never fails: a failure ends in error(). Every call shows the loading view at once and clears the
    // failure; calls are not joined, so of two that overlap the one answered last decides the lists.
    QCoro::Task<void> load();
    void selectPast(bool past);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const std::vector<BriefingSlotModel>& upcoming() const { return m_upcoming; }
    [[nodiscard]] const std::vector<BriefingSlotModel>& past() const { return m_past; }
    [[nodiscard]] bool showingPast() const { return m_showingPast; }
    [[nodiscard]] const std::vector<BriefingSlotModel>& selected() const { return m_showingPast ? m_past : m_upcoming; }
    [[nodiscard]] const std::optional<QDateTime>& lastUpdated() const { return m_lastUpdated; }
    [[nodiscard]] const QDateTime& loadedAt() const { return m_loadedAt; }
    // The wide layout (focus card, cards in rows): inside a section root of the desktop workspace, or
    // from 1100 wide up.
    [[nodiscard]] static bool isWide(bool sectionRoot, int width) { return sectionRoot || width >= 1100; }
    // Slot cards per row in a month `width` wide: in the wide layout two from 1180 up, else one.
    [[nodiscard]] static int columnsFor(bool wide, int width) { return wide && width >= 1180 ? 2 : 1; }
    // "In 3d", "Tomorrow", "In 5h", "In 12m" or "Now" until `start`, the same in both languages.
    [[nodiscard]] static QString countdownLabel(const QDateTime& start, const QDateTime& now);
    // Green from 24 whole hours ahead, else the urgent orange.
    [[nodiscard]] static QColor countdownColor(const QDateTime& start, const QDateTime& now);
    // Runs of consecutive slots of the same month and year (by their start in the device's time).
    [[nodiscard]] static std::vector<std::vector<BriefingSlotModel>> groupByMonth(const std::vector<BriefingSlotModel>& slots,
                                                                                  const QDateTime& now);

Q_SIGNALS:
    void changed();

private:
    ListAll m_listAll;
    PlanReminders m_plan;
    bool m_loading = true;
    std::optional<QString> m_error;
    std::vector<BriefingSlotModel> m_upcoming;
    std::vector<BriefingSlotModel> m_past;
    bool m_showingPast = false;
    std::optional<QDateTime> m_lastUpdated;
    QDateTime m_loadedAt;
};

// One slot's details: the slot handed over, read again by its id on Refresh or Retry (never on open).
// A failure keeps the slot but shows the failure's text until a later read succeeds.
class BriefingSlotDetailState final : public QObject {
    Q_OBJECT
public:
    using GetById = std::function<QCoro::Task<BriefingSlotModel>(QString id)>;

    // `getById` empty: the slot client's read of the source in force.
    BriefingSlotDetailState(QString slotId, std::optional<BriefingSlotModel> slot, GetById getById = {}, QObject* parent = nullptr);

    // Never fails; a read already running is not joined by a second one.
    QCoro::Task<void> refresh();

    [[nodiscard]] const QString& slotId() const { return m_slotId; }
    [[nodiscard]] const std::optional<BriefingSlotModel>& slot() const { return m_slot; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }

    // The status pill's colour: booked green, open orange, cancelled red, closed a stronger muted tone
    // than any other status.
    enum class PillColour { green, orange, red, closedMuted, otherMuted };
    [[nodiscard]] static PillColour pillColour(const QString& status);

    // One line of the details: an English label for the copy table, the value as shown (not translated),
    // the copy button's English label (empty: no copy button), an icon of the app's set, and the address
    // a tap on the row opens (empty: the row is not tappable).
    struct InfoRow {
        QString label;
        QString value;
        QString copyLabel;
        QString icon;
        QUrl link;
    };
    // The people on the booking: the lead host (or "ZELTO Team"), the developer when distinct from the
    // host, the member, the member's phone (tappable to call when it reads as a phone number), the
    // location and the notes, each only when not blank.
    [[nodiscard]] static std::vector<InfoRow> peopleRows(const BriefingSlotModel& slot);
    // The Zoom meeting, only with a join link: the meeting id and the passcode when present, then the
    // join link, each with its copy button.
    [[nodiscard]] static std::vector<InfoRow> zoomRows(const BriefingSlotModel& slot);
    // The join link the "Join Zoom Meeting" button opens: only an https address with a host.
    [[nodiscard]] static std::optional<QUrl> joinLink(const BriefingSlotModel& slot);
    // "tel:" and the number without blanks, only for a text of digits with an optional leading "+" and
    // blanks, dots, dashes or brackets between them (anything else opens nothing).
    [[nodiscard]] static std::optional<QUrl> phoneLink(const QString& phone);
    // Booked at (when known, local time in `locale`), maximum attendees ("—" below one), slot type ("-"
    // when empty), time zone, and the contact id with its copy button when there is one.
    [[nodiscard]] static std::vector<InfoRow> bookingInfo(const BriefingSlotModel& slot, const QLocale& locale);

Q_SIGNALS:
    void changed();

private:
    QString m_slotId;
    std::optional<BriefingSlotModel> m_slot;
    GetById m_getById;
    bool m_loading = false;
    std::optional<QString> m_error;
};
