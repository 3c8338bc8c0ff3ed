// The help desk's installed openers.
#include "shell/help_desk_openers.h"

#include "shell/notification_routes.h"
#include "utils/toast_rules.h"

namespace help_desk_openers {
namespace {

// Keeps three callbacks in one program-wide set and runs them on request. A setter replaces its
// slot, an open call runs it, and an empty slot shows the unavailable toast instead.
struct Openers {
    PageOpener list;
    PageOpener newTicket;
    ComposerOpener composer;
};

Openers& openers() {
    // Built on first use, so a setter called during static initialisation already finds it.
    static Openers instance;
    return instance;
}

void unavailable() {
    common::showAppToast(notification_routes::unavailableMessage());
}

}  // namespace

void setTicketListOpener(PageOpener opener) {
    openers().list = std::move(opener);
}
void setNewTicketOpener(PageOpener opener) {
    openers().newTicket = std::move(opener);
}
void setComposerOpener(ComposerOpener opener) {
    openers().composer = std::move(opener);
}

void openTicketList(QWidget* from) {
    openers().list ? openers().list(from) : unavailable();
}
void openNewTicket(QWidget* from) {
    openers().newTicket ? openers().newTicket(from) : unavailable();
}
void openComposer(QWidget* from, const ComposerRequest& request) {
    openers().composer ? openers().composer(from, request) : unavailable();
}

bool installed() {
    // Looks at the list slot alone; the other two may still be empty.
    return static_cast<bool>(openers().list);
}
void resetForTests() {
    openers() = Openers{};
}

}  // namespace help_desk_openers
