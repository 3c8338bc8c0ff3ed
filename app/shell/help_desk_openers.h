// Where any screen opens the help desk: the ticket list, the new-ticket screen and the support-ticket
// composer sheet. The help desk installs them at start; until it has, each shows that the help desk is
// not available in this version yet.
//
//   help_desk_openers::openTicketList(this);                       // "Help Desk": the user's tickets
//   help_desk_openers::openNewTicket(this);                        // the new-ticket page
//   help_desk_openers::openComposer(this, {.source = "profile", .topicKeys = {...}});
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace help_desk_openers {

// What the composer sheet offers: the topic keys in offering order, the one to preselect, where the
// ticket was started ("help_desk" or "profile") and reference values the ticket carries (text values).
struct ComposerRequest {
    QString source = QStringLiteral("help_desk");
    QStringList topicKeys;
    QString initialTopicKey;
    QList<QPair<QString, QString>> metadata;
    // The signed-in flag the composer uses; none: the session's.
    std::optional<bool> isSignedIn;
};

using PageOpener = std::function<void(QWidget* from)>;
using ComposerOpener = std::function<void(QWidget* from, const ComposerRequest& request)>;

void setTicketListOpener(PageOpener opener);
void setNewTicketOpener(PageOpener opener);
void setComposerOpener(ComposerOpener opener);

// Pushes the page over `from` (or shows the sheet over it).
void openTicketList(QWidget* from);
void openNewTicket(QWidget* from);
void openComposer(QWidget* from, const ComposerRequest& request);

[[nodiscard]] bool installed();
void resetForTests();

}  // namespace help_desk_openers
