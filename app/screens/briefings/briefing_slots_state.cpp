/*
 * Holds the data behind the slot schedule and a single slot's details, and turns slots into
 * labels, colours, links and rows. load() and refresh() take the same path: raise the loading
 * flag, emit changed(), await the injected source, then store the result or the failure text and
 * emit again. The object may be destroyed during the wait, so each checks a QPointer before it
 * touches a member again. The row builders, link checks and month grouping are static and depend
 * only on their arguments.
 */
#include "screens/briefings/briefing_slots_state.h"

#include "networks/briefings/briefing_slot_api.h"
#include "networks/failure_text.h"
#include "services/briefings/briefing_display.h"
#include "services/briefings/briefing_reminders.h"
#include "utils/clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

BriefingSlotsState::BriefingSlotsState(ListAll listAll, PlanReminders plan, QObject* parent)
    : QObject(parent), m_listAll(std::move(listAll)), m_plan(std::move(plan)) {
    // An empty callable is replaced here, so load() can call both without testing them.
    if (!m_listAll) {
        m_listAll = &briefing_slot_api::listAll;
    }
    if (!m_plan) {
        m_plan = [](const std::vector<BriefingSlotModel>& slots, std::function<bool()> stillShown) {
            // The application is the context, not this object, so planning is not tied to the
            // state's lifetime; stillShown tells the planner whether the state still exists.
            QCoro::connect(BriefingSlotNotificationService::scheduleAll(slots, std::move(stillShown)),
                           QCoreApplication::instance(), [] {});
        };
    }
}

QCoro::Task<void> BriefingSlotsState::load() {
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    QPointer<BriefingSlotsState> self(this);
    std::vector<BriefingSlotModel> slots;
    std::optional<QString> failure;
    try {
        // The local copy lives in the coroutine's frame, so the callable and its captures outlast
        // the wait even if this object, and m_listAll with it, is destroyed.
        auto listAll = m_listAll;
        slots = co_await listAll();
    } catch (...) {
        // Held in a local for now: m_error may only be written once the check below shows that the
        // object still exists.
        failure = network_failure::text(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    // After a failure the lists, the last update and the planned reminders stay as the previous
    // good load left them.
    if (failure) {
        m_error = std::move(failure);
    } else {
        // One instant serves both the sort and the split, so the clock moving on between them
        // cannot make the two disagree.
        const auto loadTime = appClock().now();
        std::stable_sort(slots.begin(), slots.end(), [&loadTime](const auto& a, const auto& b) {
            return a.startDateTime(loadTime) < b.startDateTime(loadTime);
        });
        m_loadedAt = loadTime;
        m_upcoming.clear();
        m_past.clear();
        // Walking the sorted slots keeps both lists in order. A slot starting exactly at the load
        // time counts as past: loaded at 10:00, the 10:00 slot is past and the 10:01 slot is
        // upcoming.
        for (auto& slot : slots) {
            (slot.startDateTime(loadTime) > loadTime ? m_upcoming : m_past).push_back(std::move(slot));
        }
        // The past slots arrive oldest first, so 1, 2, 3 March becomes 3, 2, 1 March.
        std::reverse(m_past.begin(), m_past.end());
        m_lastUpdated = appClock().now();
        // Only upcoming slots are handed over for reminders. The lambda holds its own copy of the
        // QPointer, so it can be called after this object is gone and then returns false.
        m_plan(m_upcoming, [self] { return !self.isNull(); });
    }
    m_loading = false;
    Q_EMIT changed();
}

QString BriefingSlotsState::countdownLabel(const QDateTime& start, const QDateTime& now) {
    return briefing_display::countdown(start, now, false).text;
}

// The division drops the started hour: 86,399 seconds ahead gives 23 and orange, 86,400 gives 24
// and green. A start already past gives zero or less, so orange.
QColor BriefingSlotsState::countdownColor(const QDateTime& start, const QDateTime& now) {
    return QColor::fromRgba(now.secsTo(start) / 3600 >= 24 ? 0xFF4ADE80 : 0xFFFF5200);
}

// Choosing the tab already shown emits nothing, which spares listeners a needless rebuild.
void BriefingSlotsState::selectPast(bool past) {
    if (past != m_showingPast) {
        m_showingPast = past;
        Q_EMIT changed();
    }
}

// Only neighbours are compared, so the input must already be in time order, either way round; in
// unsorted input a month could show up as several groups.
std::vector<std::vector<BriefingSlotModel>> BriefingSlotsState::groupByMonth(const std::vector<BriefingSlotModel>& slots,
                                                                            const QDateTime& now) {
    std::vector<std::vector<BriefingSlotModel>> groups;
    int lastKey = -1;
    for (const auto& slot : slots) {
        const auto local = slot.startDateTime(now).toLocalTime().date();
        // Counting in months keeps equal months of different years apart: December 2024 gives
        // 24300, January 2025 gives 24301.
        const int key = local.year() * 12 + local.month();
        if (groups.empty() || key != lastKey) {
            groups.emplace_back();
            lastKey = key;
        }
        groups.back().push_back(slot);
    }
    return groups;
}

// The slot may be empty, and nothing is read here; the first read happens when refresh() is
// called.
BriefingSlotDetailState::BriefingSlotDetailState(QString slotId, std::optional<BriefingSlotModel> slot, GetById getById, QObject* parent)
    : QObject(parent), m_slotId(std::move(slotId)), m_slot(std::move(slot)), m_getById(std::move(getById)) {
    if (!m_getById) {
        m_getById = &briefing_slot_api::getById;
    }
}

QCoro::Task<void> BriefingSlotDetailState::refresh() {
    // A second call returns at once instead of waiting for the running read, so its completion
    // does not mean that new data has arrived.
    if (m_loading) {
        co_return;
    }
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    QPointer<BriefingSlotDetailState> self(this);
    std::optional<BriefingSlotModel> read;
    std::optional<QString> failure;
    try {
        // Copied for the same reason as in load(): the callable must outlive the wait.
        auto getById = m_getById;
        read = co_await getById(m_slotId);
    } catch (...) {
        failure = network_failure::text(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    m_loading = false;
    // A failed read leaves m_slot alone, so the details known so far can still be shown beside the
    // error.
    if (failure) {
        m_error = std::move(failure);
    } else {
        m_slot = std::move(read);
    }
    Q_EMIT changed();
}

// The comparison is exact and case-sensitive: "Booked" falls through to otherMuted, as does an
// empty status.
BriefingSlotDetailState::PillColour BriefingSlotDetailState::pillColour(const QString& status) {
    if (status == QLatin1String("booked")) {
        return PillColour::green;
    }
    if (status == QLatin1String("open")) {
        return PillColour::orange;
    }
    if (status == QLatin1String("cancelled")) {
        return PillColour::red;
    }
    return status == QLatin1String("closed") ? PillColour::closedMuted : PillColour::otherMuted;
}

// Rows appear in the order they are pushed. Attendees, slot type and time zone are always listed;
// the booking time and the contact id only when present.
std::vector<BriefingSlotDetailState::InfoRow> BriefingSlotDetailState::bookingInfo(const BriefingSlotModel& slot, const QLocale& locale) {
    std::vector<InfoRow> rows;
    if (slot.bookedAt) {
        rows.push_back({QStringLiteral("Booked At"), locale.toString(slot.bookedAt->toLocalTime(), QStringLiteral("d MMM yyyy, hh:mm AP")), {},
                        QStringLiteral("check")});
    }
    rows.push_back({QStringLiteral("Max Attendees"), slot.maxAttendees < 1 ? QStringLiteral("\u2014") : QString::number(slot.maxAttendees), {},
                    QStringLiteral("people")});
    rows.push_back({QStringLiteral("Slot Type"), slot.slotType.isEmpty() ? QStringLiteral("-") : slot.slotType, {}, QStringLiteral("category")});
    rows.push_back({QStringLiteral("Timezone"), slot.timezone, {}, QStringLiteral("public")});
    if (slot.bookedByQovaContactId && !slot.bookedByQovaContactId->isEmpty()) {
        rows.push_back({QStringLiteral("QOVA Contact ID"), *slot.bookedByQovaContactId, QStringLiteral("QOVA Contact ID"), QStringLiteral("tag")});
    }
    return rows;
}

namespace {

// The trimmed text when there is one.
std::optional<QString> slotDetailText(const std::optional<QString>& value) {
    if (!value) {
        return std::nullopt;
    }
    QString trimmed = value->trimmed();
    // Text made only of blanks counts as missing, so it produces no row.
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(std::move(trimmed));
}

}  // namespace

// The lead host row is always there, so the result is never empty.
std::vector<BriefingSlotDetailState::InfoRow> BriefingSlotDetailState::peopleRows(const BriefingSlotModel& slot) {
    std::vector<InfoRow> rows;
    rows.push_back({QStringLiteral("Lead host"), slot.primaryHostOrDeveloper().value_or(QStringLiteral("ZELTO Team")), {},
                    QStringLiteral("badge"), {}});
    if (slot.hasDistinctDeveloper()) {
        rows.push_back({QStringLiteral("Developer"), slot.developerName().value_or(QString()), {}, QStringLiteral("business"), {}});
    }
    if (const auto member = slotDetailText(slot.bookedForMemberName)) {
        rows.push_back({QStringLiteral("Member"), *member, {}, QStringLiteral("person"), {}});
    }
    if (const auto phone = slotDetailText(slot.bookedForMemberPhone)) {
        // A number that phoneLink() refuses is still shown; its row just gets an empty link.
        rows.push_back({QStringLiteral("Phone"), *phone, {}, QStringLiteral("phone"), phoneLink(*phone).value_or(QUrl())});
    }
    if (const auto location = slotDetailText(slot.location)) {
        rows.push_back({QStringLiteral("Location"), *location, {}, QStringLiteral("place"), {}});
    }
    if (const auto notes = slotDetailText(slot.notes)) {
        rows.push_back({QStringLiteral("Notes"), *notes, {}, QStringLiteral("notes"), {}});
    }
    return rows;
}

std::vector<BriefingSlotDetailState::InfoRow> BriefingSlotDetailState::zoomRows(const BriefingSlotModel& slot) {
    std::vector<InfoRow> rows;
    // This check also guards the join link row below, which dereferences zoomJoinUrl: hasZoom()
    // must be true only when that field holds a value.
    if (!slot.hasZoom()) {
        return rows;
    }
    if (slot.zoomMeetingId) {
        rows.push_back({QStringLiteral("Meeting ID"), QString::number(*slot.zoomMeetingId), QStringLiteral("Meeting ID"),
                        QStringLiteral("push_pin"), {}});
    }
    if (slot.zoomMeetingPassword && !slot.zoomMeetingPassword->isEmpty()) {
        rows.push_back({QStringLiteral("Passcode"), *slot.zoomMeetingPassword, QStringLiteral("Passcode"), QStringLiteral("lock"), {}});
    }
    rows.push_back({QStringLiteral("Join link"), *slot.zoomJoinUrl, QStringLiteral("Zoom link"), QStringLiteral("link"), {}});
    return rows;
}

std::optional<QUrl> BriefingSlotDetailState::joinLink(const BriefingSlotModel& slot) {
    if (!slot.hasZoom()) {
        return std::nullopt;
    }
    // Strict mode rejects a malformed address instead of repairing it.
    const QUrl url(slot.zoomJoinUrl->trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

std::optional<QUrl> BriefingSlotDetailState::phoneLink(const QString& phone) {
    // Compiled once and reused. After the optional plus it needs 3 to 32 characters, the last one
    // a digit: "123" passes, "12" does not.
    static const QRegularExpression pattern(QStringLiteral("^\\+?[0-9(][0-9 .()\\-]{1,30}[0-9]$"));
    const QString trimmed = phone.trimmed();
    if (!pattern.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    QString digits;
    for (const QChar c : trimmed) {
        // Separators are dropped: "+1 (555) 010-0199" becomes "tel:+15550100199". The pattern has
        // already limited the plus to the front.
        if (c.isDigit() || c == QLatin1Char('+')) {
            digits.append(c);
        }
    }
    return QUrl(QStringLiteral("tel:") + digits);
}
