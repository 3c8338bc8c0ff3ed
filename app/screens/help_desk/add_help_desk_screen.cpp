// The new-ticket page and the composer sheet.
#include "screens/help_desk/add_help_desk_screen.h"

#include "kivo/pages/page_kit.h"
#include "kivo/pages/scaffolds.h"
#include "screens/help_desk/help_composer_view.h"
#include "screens/help_desk/help_desk_kit.h"
#include "screens/navigation/desktop_navigation.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "ui/controls/bottom_sheet.h"

#include <QBoxLayout>
#include <QPointer>
#include <QScrollArea>

AddHelpDeskScreen::AddHelpDeskScreen(std::function<void(bool)> onTicketSent, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("add_help_desk"));
    setAccessibleName(help_desk_kit::text(QStringLiteral("Help & Support")));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageFrame::Options frameOptions;
    frameOptions.maxWidth = 760;
    auto* frame = new PageFrame(frameOptions, this);
    outer->addWidget(frame);
    // The page's guide on demand.
    frame->setHeader(help_desk_kit::text(QStringLiteral("Help & Support")), {},
                     {new ZeltoGuideButton(QStringLiteral("account_support")), help_desk_kit::backButton(nullptr)});
    ZeltoHelpComposerState::Options options;
    options.source = ZeltoHelpSource::helpDesk;
    options.topicKeys = help_topics::newTicketTopicKeys();
    options.isSignedIn = app_stores::appStore().isLoggedIn();
    options.onSent = [onTicketSent = std::move(onTicketSent)] {
        if (onTicketSent) {
            onTicketSent(true);
        }
    };
    QPointer<AddHelpDeskScreen> self(this);
    m_composer = new ZeltoHelpComposer(std::move(options), false, [self] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    }, frame);
    frame->addWidget(m_composer);
    // The same guide by itself on the first visit of this installation, once the page is on top.
    new ZeltoGuideAutoOpen(QStringLiteral("account_support"), this);
}

namespace help_composer_sheet {

void show(QWidget* context, const help_desk_openers::ComposerRequest& request) {
    ZeltoHelpComposerState::Options options;
    options.source = request.source == u"profile" ? ZeltoHelpSource::profile : ZeltoHelpSource::helpDesk;
    options.topicKeys = request.topicKeys;
    options.initialTopicKey = request.initialTopicKey;
    options.metadata = request.metadata;
    options.isSignedIn = app_stores::appStore().isLoggedIn();
    BottomSheetOptions sheetOptions;
    sheetOptions.isScrollControlled = true;
    sheetOptions.maxWidth = 720;
    (void)showZeltoLiquidBottomSheet(
        context,
        [options](ZeltoBottomSheet* sheet) -> QWidget* {
            auto* scroll = new QScrollArea();
            scroll->setObjectName(QStringLiteral("help_composer_sheet"));
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setMinimumHeight(520);
            QPointer<ZeltoBottomSheet> shown(sheet);
            auto* body = new QWidget();
            auto* column = new QVBoxLayout(body);
            column->setContentsMargins(20, 16, 20, 20);
            column->addWidget(new ZeltoHelpComposer(options, true, [shown] {
                if (shown) {
                    shown->close();
                }
            }));
            scroll->setWidget(body);
            return scroll;
        },
        sheetOptions);
}

}  // namespace help_composer_sheet
