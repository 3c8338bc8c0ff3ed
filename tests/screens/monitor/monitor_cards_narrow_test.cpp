// The monitor's transaction cards after the window narrows: cards whose measures then wrap onto more lines
// stand one under the other, each as tall as its new measure, inside the page, in English and Arabic.
#include "kivo/pages/section_card.h"
#include "kivo/pages/virtual_list.h"
#include "networks/intelligence/intelligence_v2_source.h"
#include "screens/monitor/monitor_records_page.h"
#include "screens/monitor/monitor_workspace.h"
#include "screens/screen_pictures.h"
#include "services/intelligence/intelligence_v2_controller.h"
#include "services/monitor/monitor_test_support.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Sales as the back end sends them: a building, a district, a size, a date and a procedure; every
// seventh one in dollars (its amount unknown), every fifth without a date.
IntelligenceV2Entities sales(int count) {
    IntelligenceV2Entities out;
    for (int i = 0; i < count; ++i) {
        const std::string id = "TX-" + std::to_string(500'000 + i);
        std::string json =
            R"({"transactionId":")" + id + R"(","amount":)" + std::to_string(850'000 + 37'000 * i) +
            R"(,"areaSqft":)" + std::to_string(450 + (i * 53) % 2'500) +
            R"(,"area":"Jumeirah Village Circle","buildingName":"Binghatti Amber Residences Tower )" +
            std::to_string(i) + R"(","procedureNameEn":")" + (i % 4 == 0 ? "Mortgage Registration" : "Sale") +
            R"(","transGroup":")" + (i % 4 == 0 ? "Mortgages" : "Sales") + R"(")";
        if (i % 5 != 0) {
            json += R"(,"transactionDate":"2026-12-)" + std::to_string(10 + i % 9) + R"(")";
        }
        if (i % 7 == 3) {
            json += R"(,"currency":"USD")";
        }
        json += "}";
        out.push_back(monitor_test::entity(json, IntelligenceV2Layer::transactions));
    }
    return out;
}

int measuredHeight(VirtualList* list, int row) {
    QStyleOptionViewItem option;
    option.widget = list;
    return list->cardDelegate()->measure(option, list->cards()->index(row));
}

class MonitorCardsNarrow : public ::testing::Test {
protected:
    std::shared_ptr<monitor_test::FakeMonitorSource> source =
        std::make_shared<monitor_test::FakeMonitorSource>();

    std::unique_ptr<MonitorWorkspace> open(int width) {
        MonitorWorkspaceEnvironment environment;
        environment.allowed = [] { return true; };
        environment.identity = [] { return QStringLiteral("7:3:provider"); };
        environment.source = source;
        environment.makeReviewController = [] {
            return std::make_unique<IntelligenceV2Controller>(
                std::make_shared<CurrentIntelligenceV2Source>(monitor_test::idleRepository()));
        };
        environment.insightsAllowed = [] { return true; };
        environment.insights = [](QWidget* parent) -> QWidget* { return new QWidget(parent); };
        environment.sectionRoot = true;
        environment.watchAccess = false;
        auto workspace = std::make_unique<MonitorWorkspace>(2, std::move(environment));
        workspace->setLayoutDirection(DesignContext::instance().layoutDirection());
        presentation::applyTheme(workspace.get());
        workspace->resize(width, 900);
        workspace->show();
        QApplication::processEvents();
        return workspace;
    }
    static void settle() {
        for (int i = 0; i < 8; ++i) {
            QApplication::processEvents();
        }
    }
};

TEST_F(MonitorCardsNarrow, NarrowingThePageLaysTheCardsOutAgainInsideIt) {
    screen_pictures::inEachLanguageAndTheme([&](const char* language, bool dark) {
        const std::string where = screen_pictures::caseName(language, dark);
        source = std::make_shared<monitor_test::FakeMonitorSource>();
        std::unique_ptr<MonitorWorkspace> workspace = open(1200);
        source->answer(monitor_test::page(sales(30)));
        settle();
        workspace->resize(500, 900);
        settle();
        VirtualList* list = workspace->records()->list();
        ASSERT_EQ(list->cards()->rowCount(), 30) << where;
        for (int row = 0; row < list->cards()->rowCount(); ++row) {
            const QRect box = list->visualRect(list->cards()->index(row));
            EXPECT_EQ(box.height(), measuredHeight(list, row)) << where << " row " << row;
            if (row + 1 < list->cards()->rowCount()) {
                EXPECT_EQ(list->visualRect(list->cards()->index(row + 1)).top(), box.bottom() + 1)
                    << where << " row " << row;
            }
        }
        // The page takes the narrower width: nothing holds it wider than the window (its chips break
        // onto a new line), so the cards end inside it.
        QScrollArea* scroll = nullptr;
        for (QWidget* up = list->parentWidget(); up != nullptr && scroll == nullptr;
             up = up->parentWidget()) {
            scroll = qobject_cast<QScrollArea*>(up);
        }
        ASSERT_NE(scroll, nullptr);
        EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width()) << where;
        if (const QString folder = screen_pictures::requestedFolder(); !folder.isEmpty()) {
            // The first cards at the top of the window.
            scroll->verticalScrollBar()->setValue(list->mapTo(scroll->widget(), QPoint(0, 0)).y());
            settle();
            workspace->grab().save(folder + QStringLiteral("/monitor-transactions-500-") +
                                   screen_pictures::variant(QString::fromLatin1(language) == u"ar", dark) +
                                   QStringLiteral(".png"));
        }
    });
}

}  // namespace
