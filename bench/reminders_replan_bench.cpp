// Re-planning the weekly briefing reminders for 1,200 upcoming slots over the desktop's local
// notifications (1,000 reminders already pending), in one run:
//   BriefingRemindersOnePass        the service: the block withdrawn in one pass over what is pending,
//                                   then the 1,000 earliest planned.
//   BriefingRemindersCancelPerTurn  the same plan after one cancel per id of the block, each awaited for
//                                   one turn of the event loop, as a cancel-and-wait facility would need.
//   build/release/bench_bin/zelto_bench --benchmark_filter=BriefingReminders
#include "platform/desktop/timer_local_notifications.h"
#include "platform/platform_services.h"
#include "platform/registry.h"
#include "services/briefings/briefing_reminders.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace briefing_reminders_bench {

std::vector<BriefingSlotModel> upcomingSlots() {
    std::vector<BriefingSlotModel> slots;
    const auto start = QDateTime::currentDateTimeUtc().addDays(3);
    for (int index = 0; index < 1200; ++index) {
        BriefingSlotModel slot;
        slot.id = QStringLiteral("slot-%1").arg(index);
        slot.startsAt = start.addSecs(index * 3600);
        slot.status = QStringLiteral("open");
        slots.push_back(std::move(slot));
    }
    return slots;
}

struct Rig {
    Rig() : notifications(std::make_shared<platform::desktop::TimerLocalNotifications>(
                [] { return QDateTime::currentDateTimeUtc(); }, false)) {
        registry.set<platform::LocalNotifications>(notifications);
        platform_services::setRegistry(&registry);
    }
    ~Rig() { platform_services::setRegistry(nullptr); }
    void plan(const std::vector<BriefingSlotModel>& slots) {
        QCoro::connect(BriefingSlotNotificationService::scheduleAll(slots, [] { return true; }), QCoreApplication::instance(), [] {});
        QCoreApplication::processEvents();
    }

    platform::Registry registry;
    std::shared_ptr<platform::desktop::TimerLocalNotifications> notifications;
};

void BriefingRemindersOnePass(benchmark::State& state) {
    Rig rig;
    const auto slots = upcomingSlots();
    rig.plan(slots);
    for (auto _ : state) {
        rig.plan(slots);
    }
    state.counters["pending"] = static_cast<double>(rig.notifications->pendingIds().size());
}
BENCHMARK(BriefingRemindersOnePass)->Unit(benchmark::kMillisecond)->Iterations(20);

void BriefingRemindersCancelPerTurn(benchmark::State& state) {
    Rig rig;
    const auto slots = upcomingSlots();
    rig.plan(slots);
    for (auto _ : state) {
        for (int id = briefing_reminders::kFirstId; id <= briefing_reminders::kLastId; ++id) {
            rig.notifications->cancel(QString::number(id));
            QCoreApplication::processEvents();
        }
        rig.plan(slots);
    }
    state.counters["pending"] = static_cast<double>(rig.notifications->pendingIds().size());
}
BENCHMARK(BriefingRemindersCancelPerTurn)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace briefing_reminders_bench
