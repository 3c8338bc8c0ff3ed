// The new-ticket page and the composer sheet.
#include "screens/help_desk/add_help_desk_screen.h"

#include "screens/help_desk/help_composer_view.h"
#include "screens/help_desk/help_desk_kit.h"
#include "screens/navigation/desktop_navigation.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/glass/liquid_surface.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

// Hosts the help composer in two places: a full page under a header, and a bottom sheet over
// another screen. Both fill a ZeltoHelpComposerState::Options and hand it to a ZeltoHelpComposer
// together with the callback that closes the host. On the page, the header's back action and the
// composer share one such callback. The sheet takes its first height from openHeight, then sends
// each move of the composer's handle through dragged, which answers with a new height or a request
// to close. The callbacks reach their host through a QPointer, so one that runs after the host is
// destroyed does nothing.
AddHelpDeskScreen::AddHelpDeskScreen(std::function<void(bool)> onTicketSent, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("add_help_desk"));
    const QString title = help_desk_kit::text(QStringLiteral("Help & Support"));
    setAccessibleName(title);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The page background behind the column: the header, then the composer filling the rest.
    auto* canvas = new ZeltoAppCanvas(this);
    canvas->setObjectName(QStringLiteral("add_help_desk_canvas"));
    outer->addWidget(canvas);
    auto* column = new QVBoxLayout(canvas);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The size comes from the parent's window, since this page has not been laid out yet. A
    // missing parent or a window of width 0 falls back to the primary screen, and without a screen
    // to 390 by 844. The scale is worked out once here, so a later resize leaves it as it is.
    const QWidget* top = parent != nullptr ? parent->window() : nullptr;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize windowSize = top != nullptr && top->width() > 0 ? top->size() : screen != nullptr ? screen->availableSize() : QSize(390, 844);
    const double scale = help_desk_kit::layoutScale(windowSize);
    QPointer<AddHelpDeskScreen> self(this);
    const auto close = [self] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    // The standard page header with its back action and the page's guide ("Help").
    GlobalGlassAppBar::Options bar;
    bar.title = title;
    bar.scale = scale;
    bar.onBack = close;
    bar.showBack = true;
    bar.canGoBack = true;
    bar.guideKey = QStringLiteral("account_support");
    auto* header = new GlobalGlassAppBar(bar, canvas);
    header->setObjectName(QStringLiteral("add_help_desk_header"));
    auto* headerSlot = new QHBoxLayout();
    const int inset = static_cast<int>(std::lround(16 * scale));
    // lround takes halves away from zero: at a scale of 1.25 the side inset is 20, and the top
    // margin of 12.5 becomes 13.
    headerSlot->setContentsMargins(inset, static_cast<int>(std::lround(10 * scale)), inset, 0);
    headerSlot->addWidget(header);
    column->addLayout(headerSlot);

    ZeltoHelpComposerState::Options options;
    options.source = ZeltoHelpSource::helpDesk;
    options.topicKeys = help_topics::newTicketTopicKeys();
    options.isSignedIn = main::appStore().isLoggedIn();
    options.layoutScale = scale;
    // The callback is optional, and calling an empty std::function throws, hence the test before
    // the call. The parameter is moved from here, so it must not be used further down.
    options.onSent = [onTicketSent = std::move(onTicketSent)] {
        if (onTicketSent) {
            onTicketSent(true);
        }
    };
    auto* scroll = new QScrollArea(canvas);
    scroll->setObjectName(QStringLiteral("add_help_desk_scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    auto* bodyRow = new QHBoxLayout(body);
    bodyRow->setContentsMargins(inset, inset, inset, static_cast<int>(std::lround(24 * scale)));
    m_composer = new ZeltoHelpComposer(std::move(options), false, close, body);
    m_composer->setMaximumWidth(760);
    // Equal stretches keep the composer centred: in a row 1000 wide it stops at 760 and the other
    // 240 split into 120 on each side. Its stretch of 100 against 1 and 1 gives it nearly
    // everything in a narrow row, about 353 of 360.
    bodyRow->addStretch(1);
    bodyRow->addWidget(m_composer, 100, Qt::AlignTop);
    bodyRow->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    // The same guide by itself on the first visit of this installation, once the page is on top.
    new ZeltoGuideAutoOpen(QStringLiteral("account_support"), this);
}

namespace help_composer_sheet {

// A window 800 high gives 688. Zero or a negative height gives 0, which show takes as "height not
// known".
double openHeight(int availableHeight) { return std::max(0.0, availableHeight * 0.86); }

Dragged dragged(double height, double dy, int availableHeight, bool done) {
    // Raising a negative height to 0 keeps the clamp's upper bound from falling below its lower
    // one, which std::clamp requires.
    const double available = std::max(0, availableHeight);
    // A positive dy makes the sheet shorter. With 800 available, 688 moved by 100 becomes 588, and
    // moving up stops at 752.
    const double next = std::clamp(height - dy, 0.0, available * 0.94);
    // The lower limit counts only once the handle is let go, so during the drag the sheet may
    // shrink below it. With 800 available the limit is 440: a release at 388 closes, one at
    // exactly 440 stays open. With nothing available the result never asks to close, as 0 is not
    // below 0.
    return {next, done && next < available * 0.55};
}

QFuture<QVariant> show(QWidget* context, const help_desk_openers::ComposerRequest& request) {
    ZeltoHelpComposerState::Options options;
    // Any source other than "profile" counts as the help desk, an empty one included.
    options.source = request.source == u"profile" ? ZeltoHelpSource::profile : ZeltoHelpSource::helpDesk;
    options.topicKeys = request.topicKeys;
    options.initialTopicKey = request.initialTopicKey;
    options.metadata = request.metadata;
    // A value in the request wins, even false; the session is the answer only when the request
    // leaves it open.
    options.isSignedIn = request.isSignedIn.value_or(main::appStore().isLoggedIn());
    const QWidget* window = context != nullptr ? context->window() : nullptr;
    options.layoutScale = help_desk_kit::layoutScale(window != nullptr ? window->size() : QSize());
    BottomSheetOptions sheetOptions;
    sheetOptions.isScrollControlled = true;
    sheetOptions.maxWidth = 720;
    // The panel: the theme's surface with top corners of 28.
    sheetOptions.background = &KivoPalette::surface;
    SheetShape shape;
    shape.radius.radii = CornerRadii{28, 28, 0, 0};
    sheetOptions.shape = shape;
    // A thin border in the text colour at 8 %.
    sheetOptions.border = &KivoPalette::textPrimary;
    sheetOptions.borderOpacity = 0.08;
    // Measured once, at opening. The opening height and the limits of every later drag rest on
    // this number, even if the window changes size meanwhile.
    const int available = window != nullptr ? window->height() : 0;
    const int height = static_cast<int>(std::lround(openHeight(available)));
    // The builder captures copies, so it does not depend on this function's locals or on the
    // request still being there when it runs.
    return showZeltoLiquidBottomSheet(
        context,
        [options, height, available](ZeltoBottomSheet* sheet) -> QWidget* {
            auto* scroll = new QScrollArea();
            scroll->setObjectName(QStringLiteral("help_composer_sheet"));
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            // Opens at 86 % of the height there is, whatever the composer's own length.
            if (height > 0) {
                scroll->setFixedHeight(height);
            } else {
                // Without a window height there is no share to compute, so the sheet gets a
                // minimum instead of a fixed height, and no drag handler is set below.
                scroll->setMinimumHeight(520);
            }
            QPointer<ZeltoBottomSheet> shown(sheet);
            auto* body = new QWidget();
            auto* column = new QVBoxLayout(body);
            column->setContentsMargins(20, 16, 20, 20);
            auto* composer = new ZeltoHelpComposer(options, true, [shown] {
                if (shown) {
                    shown->close();
                }
            });
            // The handle drags the sheet between 55 % and 94 % of the height there is; let go lower, it closes.
            if (height > 0) {
                QPointer<QScrollArea> resized(scroll);
                composer->setHandleDrag([shown, resized, available](double dy, bool done) {
                    if (!shown || !resized) {
                        return;
                    }
                    // The move is applied to the current height, which the previous move already
                    // changed, so dy has to be the step since the last call and not the distance
                    // from where the drag began.
                    const Dragged next = dragged(resized->height(), dy, available, done);
                    if (next.close) {
                        shown->close();
                        return;
                    }
                    resized->setFixedHeight(static_cast<int>(std::lround(next.height)));
                });
            }
            column->addWidget(composer);
            scroll->setWidget(body);
            return scroll;
        },
        sheetOptions);
}

}  // namespace help_composer_sheet
