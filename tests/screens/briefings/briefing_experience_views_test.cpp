// Before the briefing experience is known: a centred progress indicator, and after a failed first
// answer the centred note with a "Retry" text button that asks the service again, in both languages.
#include "screens/briefings/briefing_experience_views.h"

#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "services/briefings/briefing_experience_service.h"
#include "ui/presentation/design_context.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <memory>

namespace briefing_views_tests {

// Counts the request before failing, so a failed attempt still shows in the count. The co_return
// after the throw can't be reached, but it makes the function a coroutine: the exception is then
// carried by the task to whoever awaits it instead of leaving the call itself.
QCoro::Task<boost::json::object> countedRequest(std::shared_ptr<int> requests) {
    ++*requests;
    throw std::runtime_error("Briefing experience unavailable");
    co_return boost::json::object{};
}

QCoro::Task<void> noCancel() { co_return; }

TEST(BriefingExperienceViews, PendingIsACentredIndicatorAndUnavailableRetriesTheService) {
    auto requests = std::make_shared<int>(0);
    BriefingExperienceService service([requests] { return countedRequest(requests); }, [] { return noCancel(); });
    // The instance points at a service on this test's stack, so it has to be set before the views
    // are built and cleared again before the test returns.
    BriefingExperienceService::setInstance(&service);
    QWidget host;
    std::unique_ptr<QWidget> pending(briefing_experience_views::pending(&host));
    EXPECT_NE(pending->findChild<ZeltoActivityIndicator*>(QStringLiteral("briefing_source_progress")), nullptr);

    for (const bool arabic : {false, true}) {
        DesignContext::instance().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
        std::unique_ptr<QWidget> failed(briefing_experience_views::unavailable(&host));
        EXPECT_NE(qobject_cast<QScrollArea*>(failed.get()), nullptr) << "it scrolls";
        auto* note = failed->findChild<QLabel*>(QStringLiteral("briefing_source_note"));
        auto* retry = failed->findChild<KivoTextButton*>(QStringLiteral("briefing_source_retry"));
        ASSERT_NE(note, nullptr);
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(note->text(), arabic ? QStringLiteral("تعذر التحقق من مصدر اللقاءات.")
                                       : QStringLiteral("Unable to check the briefing source."));
        EXPECT_EQ(retry->label(), arabic ? QStringLiteral("إعادة المحاولة") : QStringLiteral("Retry"));
        EXPECT_TRUE(note->alignment() & Qt::AlignHCenter);
        // Retry is measured against the count just before it, so requests made while the views
        // were built, or in the previous language's round, don't matter.
        const int before = *requests;
        retry->activate();
        QCoreApplication::processEvents();
        EXPECT_EQ(*requests, before + 1) << "Retry asks the service again";
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    // Without this the static instance would keep pointing at the destroyed service, and the next
    // test to ask for it would read freed stack memory.
    BriefingExperienceService::setInstance(nullptr);
}

}  // namespace briefing_views_tests
