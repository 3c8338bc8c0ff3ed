// The help desk: the workspace's "Help Desk" section and the ticket list any screen opens through
// help_desk_openers, the new-ticket page (quick actions, the desktop home's support tile) and the
// composer sheet; a ticket opens its thread, whose attachments open in the image viewer.
#include "main/wiring/feature_wiring.h"

#include "screens/employee/zoom_image_screen.h"
#include "screens/help_desk/add_help_desk_screen.h"
#include "screens/help_desk/help_desk_detail_page.h"
#include "screens/help_desk/help_desk_kit.h"
#include "screens/help_desk/help_desk_list_page.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/quick_actions/quick_action_openers.h"
#include "shell/help_desk_openers.h"

namespace feature_wiring {

// Everything registered here is a factory or an opener, so no help desk page exists until one of
// them is called.
void installHelpDesk() {
    section_pages::setBuilder(ProviderSectionId::helpDesk, [](QWidget* parent) { return new HelpDeskListScreen(parent); });
    // The empty first argument means that nobody is told when a ticket has been sent. Only
    // navigation.openNewTicket below passes a callback.
    workspace_openers::setNewTicketScreen([](QWidget* parent) { return new AddHelpDeskScreen({}, parent); });

    // The section above embeds the list in the parent it is given, while this opener pushes a
    // separate list page under its own route.
    help_desk_openers::setTicketListOpener([](QWidget* from) {
        desktop_navigation::desktopPush(
            from, [](QWidget* parent) { return new HelpDeskListScreen(parent); }, QStringLiteral("/help-desk"));
    });
    help_desk_openers::setNewTicketOpener([](QWidget* from) {
        desktop_navigation::desktopPush(
            from, [](QWidget* parent) { return new AddHelpDeskScreen({}, parent); }, QStringLiteral("/add-help-desk"));
    });
    help_desk_openers::setComposerOpener(&help_composer_sheet::show);

    // The bundle is filled completely before it is handed over, and it starts empty instead of
    // from the current one, so a field left out here would be an empty function.
    help_desk_kit::Navigation navigation;
    // The ticket arrives by reference, so the builder captures a copy and does not depend on how
    // long the caller's list keeps it.
    navigation.openDetail = [](QWidget* from, const HelpDeskListData& ticket) {
        desktop_navigation::desktopPush(
            from, [ticket](QWidget* parent) { return new HelpDeskDetailScreen(ticket, parent); },
            QStringLiteral("/help-desk-detail"));
    };
    navigation.openNewTicket = [](QWidget* from, std::function<void()> onSent) {
        desktop_navigation::desktopPush(
            from,
            [onSent](QWidget* parent) {
                // The page reports a bool, which is discarded: onSent runs for true and false
                // alike. An empty onSent is allowed and skipped.
                return new AddHelpDeskScreen(
                    [onSent](bool) {
                        if (onSent) {
                            onSent();
                        }
                    },
                    parent);
            },
            QStringLiteral("/add-help-desk"));
    };
    // The opener is told the addresses but not which image was pressed, so the screen gets 0 in
    // every case.
    navigation.openImages = [](QWidget* from, const QStringList& addresses) {
        desktop_navigation::desktopPush(
            from, [addresses](QWidget* parent) { return new ZoomImageScreen(0, addresses, parent); },
            QStringLiteral("/zoom-image"));
    };
    help_desk_kit::setNavigation(std::move(navigation));
}

}  // namespace feature_wiring
