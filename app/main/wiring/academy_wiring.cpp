// The academy: the "Zelto Academy" section, the registry's academy module and the home blocks'
// "open_academy" open the academy page at the public base of the back end current when it is made; its
// checkout pays on the card sheet the system chooses for this computer (its payments still due are
// confirmed when a session begins); the weekly briefing recordings
// sit on the page.
#include "main/wiring/feature_wiring.h"

#include "networks/configs.h"
#include "screens/academy/academy_page.h"
#include "screens/academy/payment_screen.h"
#include "screens/briefings/academy_briefing_section.h"
#include "screens/dynamic_blocks/dynamic_block_action_handler.h"
#include "screens/listings/listing_payment_sheets.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/registry/service_registry.h"
#include "services/card_payments/card_payment_settling.h"

#include <QCoreApplication>

namespace feature_wiring {

void installAcademy() {
    const auto academy = [](QWidget* parent) -> QWidget* {
        const QString partner = QStringLiteral("assets/hadro.jpg");
        return new ZeltoAcademyPage(partner, partner, configs::DOMAIN_URL(), parent);
    };
    section_pages::setBuilder(ProviderSectionId::zeltoAcademy, academy);
    service_registry::setPageBuilder(ServiceKey::zeltoAcademy, academy);

    auto blocks = AppDynamicBlockActionHandler::hooks();
    blocks.pages[QStringLiteral("open_academy")] = academy;
    AppDynamicBlockActionHandler::setHooks(std::move(blocks));

    academy_payment::setCardSheetSource([](QPointer<QWidget> over) {
        listing_payment_sheets::CardSheet chosen = listing_payment_sheets::cardSheetOver(std::move(over));
        return academy_payment::CardSheet{std::move(chosen.owned), chosen.sheet};
    });
    // A checkout payment a crash interrupted is confirmed when the next session begins.
    card_payments::settleWhenSignedIn(QCoreApplication::instance(), QStringLiteral("academy.cardPaymentsAtSignIn"), [] {
        (void)AcademyPaymentFlow::settleDue(academy_payment::backEndOperations(QPointer<QWidget>()));
    });
    ZeltoAcademyPage::setBriefingSectionBuilder(
        [](int, QWidget* parent) -> QWidget* { return new AcademyBriefingSection(parent); });
}

}  // namespace feature_wiring
