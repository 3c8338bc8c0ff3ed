// The weekly briefing schedule's state: every slot of the source in force, split at load time into
// upcoming (earliest first) and past (latest first), the chosen tab, the last update and the failure
// text. Re-plans the reminders after every good load. No widgets.
#pragma once

#include "models/briefings/briefing_slot.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>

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

    // Never fails: a failure ends in error().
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
    // Runs of consecutive slots of the same month and year (by their start in the device's time).
    [[nodiscard]] static std::vector<std::vector<BriefingSlotModel>> groupByMonth(const std::vector<BriefingSlotModel>& slots,
                                                                                  const QDateTime& now);

Q_SIGNALS:
    void changed();

private:
    ListAll m_listAll;
    PlanReminders m_plan;
    bool m_loading = true;
    bool m_busy = false;
    std::optional<QString> m_error;
    std::vector<BriefingSlotModel> m_upcoming;
    std::vector<BriefingSlotModel> m_past;
    bool m_showingPast = false;
    std::optional<QDateTime> m_lastUpdated;
    QDateTime m_loadedAt;
};
