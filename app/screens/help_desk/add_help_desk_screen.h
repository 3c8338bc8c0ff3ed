// The composer's hosts: the new-ticket page ("Help & Support", the fixed topic list, its guide offered
// by itself on the first visit) and the composer sheet over any screen, with the topics, the preselected
// topic and the reference values its caller gives.
#pragma once

#include "shell/help_desk_openers.h"

#include <QFuture>
#include <QVariant>
#include <QWidget>

#include <functional>

class ZeltoHelpComposer;

class AddHelpDeskScreen final : public QWidget {
    Q_OBJECT
public:
    // `onTicketSent` runs once with true when a ticket was accepted.
    explicit AddHelpDeskScreen(std::function<void(bool)> onTicketSent = {}, QWidget* parent = nullptr);

    [[nodiscard]] ZeltoHelpComposer* composer() const { return m_composer; }

private:
    ZeltoHelpComposer* m_composer = nullptr;
};

namespace help_composer_sheet {

// The sheet's height when it opens: 86 % of the height there is.
[[nodiscard]] double openHeight(int availableHeight);
// The sheet after its handle moved by `dy` from `height`: it follows the pointer up to 94 % of the height
// there is; let go below 55 %, it closes.
struct Dragged {
    double height = 0;
    bool close = false;
};
[[nodiscard]] Dragged dragged(double height, double dy, int availableHeight, bool done);
// The composer in a bottom sheet over `context`; the sheet closes on the composer's close or "Done".
// The future completes when the sheet has closed, however it closed.
QFuture<QVariant> show(QWidget* context, const help_desk_openers::ComposerRequest& request);

}  // namespace help_composer_sheet
