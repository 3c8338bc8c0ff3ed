#include "screens/briefings/briefing_slots_state.h"

#include "networks/briefings/briefing_slot_api.h"
#include "networks/zelto_network_exception.h"
#include "services/briefings/briefing_reminders.h"
#include "utils/clock.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

BriefingSlotsState::BriefingSlotsState(ListAll listAll, PlanReminders plan, QObject* parent)
    : QObject(parent), m_listAll(std::move(listAll)), m_plan(std::move(plan)) {
    if (!m_listAll) {
        m_listAll = &briefing_slot_api::listAll;
    }
    if (!m_plan) {
        m_plan = [](const std::vector<BriefingSlotModel>& slots, std::function<bool()> stillShown) {
            QCoro::connect(BriefingSlotNotificationService::scheduleAll(slots, std::move(stillShown)),
                           QCoreApplication::instance(), [] {});
        };
    }
}

QCoro::Task<void> BriefingSlotsState::load() {
    if (m_busy) {
        co_return;
    }
    m_busy = true;
    m_loading = true;
    Q_EMIT changed();
    QPointer<BriefingSlotsState> self(this);
    std::vector<BriefingSlotModel> slots;
    std::optional<QString> failure;
    try {
        auto listAll = m_listAll;
        slots = co_await listAll();
    } catch (const ZeltoNetworkException& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self) {
        co_return;
    }
    m_busy = false;
    m_loading = false;
    if (failure) {
        m_error = failure;
        Q_EMIT changed();
        co_return;
    }
    m_error.reset();
    const auto now = appClock().now();
    m_loadedAt = now;
    m_upcoming.clear();
    m_past.clear();
    for (auto& slot : slots) {
        (slot.startDateTime(now) > now ? m_upcoming : m_past).push_back(std::move(slot));
    }
    std::stable_sort(m_upcoming.begin(), m_upcoming.end(), [&now](const auto& a, const auto& b) {
        return a.startDateTime(now) < b.startDateTime(now);
    });
    std::stable_sort(m_past.begin(), m_past.end(), [&now](const auto& a, const auto& b) {
        return a.startDateTime(now) > b.startDateTime(now);
    });
    m_lastUpdated = now;
    std::vector<BriefingSlotModel> all = m_upcoming;
    all.insert(all.end(), m_past.begin(), m_past.end());
    m_plan(all, [self] { return !self.isNull(); });
    Q_EMIT changed();
}

void BriefingSlotsState::selectPast(bool past) {
    if (past != m_showingPast) {
        m_showingPast = past;
        Q_EMIT changed();
    }
}

std::vector<std::vector<BriefingSlotModel>> BriefingSlotsState::groupByMonth(const std::vector<BriefingSlotModel>& slots,
                                                                            const QDateTime& now) {
    std::vector<std::vector<BriefingSlotModel>> groups;
    int lastKey = -1;
    for (const auto& slot : slots) {
        const auto local = slot.startDateTime(now).toLocalTime().date();
        const int key = local.year() * 12 + local.month();
        if (groups.empty() || key != lastKey) {
            groups.emplace_back();
            lastKey = key;
        }
        groups.back().push_back(slot);
    }
    return groups;
}

BriefingSlotDetailState::BriefingSlotDetailState(QString slotId, std::optional<BriefingSlotModel> slot, GetById getById, QObject* parent)
    : QObject(parent), m_slotId(std::move(slotId)), m_slot(std::move(slot)), m_getById(std::move(getById)) {
    if (!m_getById) {
        m_getById = &briefing_slot_api::getById;
    }
}

QCoro::Task<void> BriefingSlotDetailState::refresh() {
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
        auto getById = m_getById;
        read = co_await getById(m_slotId);
    } catch (const ZeltoNetworkException& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self) {
        co_return;
    }
    m_loading = false;
    if (failure) {
        m_error = std::move(failure);
    } else {
        m_slot = std::move(read);
    }
    Q_EMIT changed();
}
