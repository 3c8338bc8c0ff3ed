// One slot's details: no read on open, Refresh reads the slot again by the id it was opened with, and a
// failure shows its text over the kept slot until Retry succeeds.
#include "screens/briefings/briefing_slot_pages.h"
#include "screens/briefings/briefing_slots_state.h"
#include "kivo/pages/page_states.h"
#include "networks/zelto_network_exception.h"
#include "ui/controls/liquid_button.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

struct SlotDetailReads {
    QStringList ids;
    bool fail = false;
    QString title = QStringLiteral("Read again");
};

QCoro::Task<BriefingSlotModel> slotDetailReadFrom(std::shared_ptr<SlotDetailReads> reads, QString id) {
    reads->ids.append(id);
    if (reads->fail) {
        throw ZeltoNetworkException(QStringLiteral("request_failed"), QStringLiteral("Briefing source changed; refresh the list"), 409);
    }
    BriefingSlotModel slot;
    slot.id = id;
    slot.title = reads->title;
    slot.startsAt = QDateTime(QDate(2026, 3, 2), QTime(6, 30), Qt::UTC);
    co_return slot;
}

BriefingSlotDetailState::GetById slotDetailReader(const std::shared_ptr<SlotDetailReads>& reads) {
    return [reads](QString id) { return slotDetailReadFrom(reads, std::move(id)); };
}

void settleSlotDetail() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

QWidget* slotDetailFace(const BriefingSlotDetailPage& page) {
    return page.findChild<QStackedWidget*>()->currentWidget();
}

}  // namespace

TEST(BriefingSlotDetail, RefreshReadsTheOpenedIdAndAFailureKeepsTheSlotBehindItsText) {
    auto reads = std::make_shared<SlotDetailReads>();
    BriefingSlotModel handed;
    handed.id = QStringLiteral("slot-7");
    handed.title = QStringLiteral("Handed over");
    handed.startsAt = QDateTime(QDate(2026, 3, 2), QTime(6, 30), Qt::UTC);
    BriefingSlotDetailPage page(new BriefingSlotDetailState(QStringLiteral("slot-7"), handed, slotDetailReader(reads)));
    settleSlotDetail();
    EXPECT_TRUE(reads->ids.isEmpty()) << "opening makes no request";
    EXPECT_EQ(page.accessibleName(), QStringLiteral("Handed over"));

    auto* refresh = page.findChild<ZeltoLiquidButton*>(QStringLiteral("briefing_slot_refresh"));
    ASSERT_NE(refresh, nullptr);
    refresh->activate();
    settleSlotDetail();
    EXPECT_EQ(reads->ids, QStringList{QStringLiteral("slot-7")});
    ASSERT_TRUE(page.state().slot());
    EXPECT_EQ(page.state().slot()->title, QStringLiteral("Read again"));
    EXPECT_EQ(page.accessibleName(), QStringLiteral("Read again"));

    reads->fail = true;
    QCoro::connect(page.state().refresh(), &page, [] {});
    settleSlotDetail();
    auto* error = qobject_cast<ErrorState*>(slotDetailFace(page));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->messageLabel()->text().contains(QStringLiteral("Briefing source changed; refresh the list")));
    ASSERT_TRUE(page.state().slot()) << "the shown slot stays while the error is set";

    reads->fail = false;
    reads->title = QStringLiteral("Back again");
    ASSERT_NE(error->retryButton(), nullptr);
    error->retryButton()->activate();
    settleSlotDetail();
    EXPECT_EQ(reads->ids.size(), 3);
    EXPECT_EQ(page.state().slot()->title, QStringLiteral("Back again"));
    EXPECT_EQ(qobject_cast<ErrorState*>(slotDetailFace(page)), nullptr);
}

TEST(BriefingSlotDetail, WithoutASlotItSaysNoDataAndReadsNothing) {
    auto reads = std::make_shared<SlotDetailReads>();
    BriefingSlotDetailPage page(new BriefingSlotDetailState(QStringLiteral("slot-9"), std::nullopt, slotDetailReader(reads)));
    settleSlotDetail();
    auto* label = qobject_cast<QLabel*>(slotDetailFace(page));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("No data"));
    EXPECT_TRUE(reads->ids.isEmpty());
}

TEST(BriefingSlotsScreen, OffersTheScheduleGuideBesideRefresh) {
    auto* state = new BriefingSlotsState([]() -> QCoro::Task<std::vector<BriefingSlotModel>> { co_return std::vector<BriefingSlotModel>{}; },
                                         [](const std::vector<BriefingSlotModel>&, std::function<bool()>) {});
    BriefingSlotsScreen screen(state);
    auto* help = screen.findChild<QWidget*>(QStringLiteral("briefing_slots_help"));
    ASSERT_NE(help, nullptr);
    auto* button = help->findChild<QWidget*>(QStringLiteral("zelto_guide_button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Help"));
    EXPECT_NE(screen.findChild<ZeltoLiquidButton*>(QStringLiteral("briefing_slots_refresh")), nullptr);
}
