// The employee dashboard page.
#include "screens/employee/handyman_dashboard_screen.h"

#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "screens/employee/handyman_dashboard_state.h"

#include "kivo/bars/liquid_bars.h"
#include "kivo/controls/icon_button.h"
#include "ui/app_theme/text_contrast.h"
#include "screens/employee/handyman_home_fragment.h"
#include "screens/employee/handyman_profile_fragment.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/page_controls.h"
#include "shell/notification_routes.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace {

// A tab this version does not have yet: its notice, centred.
QWidget* unavailableTab(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->addStretch(1);
    QLabel* text = page_text::named(page_text::label(notification_routes::unavailableMessage(), page_text::Role::secondary, holder, true),
                                    QStringLiteral("not_available_notice"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    layout->addStretch(1);
    return holder;
}

// The page is held by a guarded pointer taken by value, because the coroutine keeps its own copy
// across the wait while the page may be destroyed.
QCoro::Task<void> runWizard(QPointer<HandymanDashboardScreen> page) {
    if (!page || !page->openers().openDealWizard) {
        page_toast::show(notification_routes::unavailableMessage());
        co_return;
    }
    auto opening = page->openers().openDealWizard(page.data());
    const bool done = co_await std::move(opening);
    // The page is checked again after the wait; the state starts over only when the wizard reports
    // that it finished.
    if (done && page) {
        page->state().start();
    }
}

// The bell's count: a small red circle (a pill for longer counts) with the number in white.
class CountBadge final : public QLabel {
public:
    explicit CountBadge(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xFFD32F2F));
        const QRectF box(rect());
        // Half the height as radius makes a 16 by 16 box a circle and a wider one a pill.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(QColor(Qt::white));
        painter.setFont(font());
        painter.drawText(box, Qt::AlignCenter, text());
    }
};

}  // namespace

// With no openers given, the bell, the Deals tab and the deal button all fall back to the "not
// available" notice.
HandymanDashboardScreen::HandymanDashboardScreen(QWidget* parent)
    : HandymanDashboardScreen(HandymanDashboardOpeners{}, parent) {}

HandymanDashboardScreen::HandymanDashboardScreen(HandymanDashboardOpeners openers, QWidget* parent)
    : QWidget(parent), m_openers(std::move(openers)) {
    HandymanDashboardState::Collaborators collaborators;
    QPointer<HandymanDashboardScreen> page(this);
    // The state reports each change through this callback; the guard turns a call into nothing
    // once the page is gone.
    collaborators.changed = [page] {
        if (page) {
            page->refresh();
        }
    };
    // Made before the widgets, whose handlers call into it, and started only at the end of this
    // constructor.
    m_state = std::make_unique<HandymanDashboardState>(std::move(collaborators));
    setObjectName(QStringLiteral("handyman_dashboard"));
    // The page needs focus to receive the Back and Escape keys handled in keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    const DesignContext& context = DesignContext::instance();
    const bool arabic = context.isArabic();
    setLayoutDirection(context.layoutDirection());

    // The tabs stand on the shared page background.
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_canvas = new ZeltoAppCanvas(this);
    m_canvas->setObjectName(QStringLiteral("handyman_canvas"));
    // The canvas fills the page, and what is added to its layout becomes its child. The deal
    // button is not added, so it stays a child of the page and can float above.
    pageLayout->addWidget(m_canvas);
    auto* outer = new QVBoxLayout(m_canvas);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QVBoxLayout* barColumn = nullptr;
    auto* bar = SectionCard::panel(this, 0);
    barColumn = bar->body();
    auto* barRow = new QHBoxLayout();
    // Left empty here; refresh sets the title of the current tab.
    m_title = page_text::named(page_text::label(QString(), page_text::Role::title, bar, true), QStringLiteral("handyman_title"));
    barRow->addWidget(m_title, 1);
    auto* info = new KivoIconButton(QStringLiteral("info_outline"), design::context().copy("My Partner"), 40, 20, bar);
    info->setObjectName(QStringLiteral("handyman_agency_card"));
    info->setAccessibleName(arabic ? QStringLiteral("شريكي") : QStringLiteral("My Partner"));
    connect(info, &TapControl::tapped, this, [this] { openAgencyCard(); });
    barRow->addWidget(info);
    auto* bell = new KivoIconButton(QStringLiteral("notifications_active"), design::context().copy("Notifications"), 40, 20, bar);
    bell->setObjectName(QStringLiteral("handyman_notifications"));
    bell->setAccessibleName(design::context().copy("Notifications"));
    connect(bell, &TapControl::tapped, this, [this] {
        // Openers are optional, so each is tested before it is called.
        if (m_openers.openNotifications) {
            m_openers.openNotifications(this);
        } else {
            page_toast::show(notification_routes::unavailableMessage());
        }
    });
    barRow->addWidget(bell);
    // The count in a small red circle at the bell's top end.
    m_badge = new CountBadge(bell);
    m_badge->setObjectName(QStringLiteral("handyman_badge"));
    m_badge->setAlignment(Qt::AlignCenter);
    // The badge lies on top of the bell; without this it would swallow taps meant for the button.
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont badgeFont = design::font(design::theme().text.labelSmall.withSize(10).withWeight(700));
    m_badge->setFont(badgeFont);
    barColumn->addLayout(barRow);
    outer->addWidget(bar);

    m_body = new QVBoxLayout();
    // Holds the one current tab and takes all the height left between the title bar and the
    // navigation.
    m_body->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_body, 1);

    // The floating "Deal Request" button: extended, brand orange, an add icon and its label on one line.
    m_fab = page_buttons::primary(HandymanDashboardState::dealRequestLabel(arabic), QStringLiteral("handyman_deal_request"), this,
                                  48);
    m_fab->setIcon(QStringLiteral("add"));
    m_fab->setFill(QColor(0xFFFF5A1F));
    m_fab->setTextColor(design::palette().onPrimary);
    m_fab->setMaximumWidth(260);
    QPointer<HandymanDashboardScreen> self(this);
    // The handler returns at once and the wizard goes on as a coroutine. It gets the guarded
    // pointer, not this, because it may outlast the page.
    m_fab->setSyncAction([self] { [[maybe_unused]] auto running = runWizard(self); });

    m_navigation = new ZeltoLiquidNavigationBar(
        {NavigationDestination{HandymanDashboardState::navigationLabel(0, arabic), QStringLiteral("home"),
                               QStringLiteral("home_filled")},
         NavigationDestination{HandymanDashboardState::navigationLabel(1, arabic), QStringLiteral("receipt_long"),
                               QStringLiteral("confirmation_number")},
         NavigationDestination{HandymanDashboardState::navigationLabel(2, arabic), QStringLiteral("person_outline"),
                               QStringLiteral("person")}},
        this);
    m_navigation->setObjectName(QStringLiteral("handyman_navigation"));
    const QList<TapControl*> slots = m_navigation->destinationControls();
    // Stops at the shorter of three and what the bar offers; refresh tests each entry for null
    // before using it.
    for (int i = 0; i < 3 && i < slots.size(); ++i) {
        m_nav[i] = slots.at(i);
        m_nav[i]->setObjectName(QStringLiteral("handyman_nav_%1").arg(i));
    }
    // A tap only tells the state. The tab itself is switched in refresh, which reads the index
    // back from the state, so the state decides what is shown.
    m_navigation->setOnDestinationSelected([this](int i) { m_state->select(i); });
    // Icons grey while not selected and in the theme's primary colour when selected; the labels in the
    // primary text style at 12.
    m_navigation->setIconColor([](bool selected) {
        const KivoPalette& p = design::palette();
        // Held at 3:1 on the bar's surfaces, as every icon is.
        return text_contrast::atLeast(selected ? p.primary : QColor(0xFF6C757D), {p.surface, p.surfaceCard, p.background}, 3.0);
    });
    m_navigation->setLabelStyle([](bool) {
        const AppTheme& theme = design::theme();
        return theme.text.bodyMedium.withSize(12).withColor(theme.palette.textPrimary);
    });
    outer->addWidget(m_navigation);
    // The Profile destination shows the signed-in user's photo in both states, when there is one.
    reactive::observe(m_navigation, [this] {
        const AppStore& store = main::appStore();
        // Index 2 is Profile, the last destination in the list above. While signed out an empty
        // text is passed, so no earlier user's photo is handed on.
        m_navigation->setDestinationPicture(2, store.isLoggedIn() ? store.userProfileImage() : QString());
    });

    reactive::observe(this, [this] {
        const double count = main::appStore().notificationCount().toDouble();
        // The fraction is dropped, so 3.0 shows as "3"; a count of zero or less gives no text and
        // a hidden badge.
        const QString text = count > 0 ? QString::number(static_cast<qint64>(count)) : QString();
        m_badge->setText(text);
        m_badge->setAccessibleName(text);
        m_badge->setVisible(count > 0);
        // The badge's width follows its text, so it is placed again after each change of the
        // count.
        placeBadge();
    });
    // Comes last because refresh uses the title, the navigation and the deal button. The direct
    // call to refresh fills in the title and the first tab without waiting for the state to report
    // a change.
    m_state->start();
    refresh();
}

HandymanDashboardScreen::~HandymanDashboardScreen() = default;

void HandymanDashboardScreen::refresh() {
    // Runs first, so the index and the offered tabs read below are those after the recheck.
    m_state->recheck();
    const bool arabic = DesignContext::instance().isArabic();
    page_text::setText(m_title, HandymanDashboardState::title(m_state->index(), arabic));
    for (int i = 0; i < 3; ++i) {
        // A tab the employee's team may not use is not offered at all.
        if (m_nav[i] != nullptr) {
            // The control is hidden rather than removed, so the other tabs keep their indices.
            m_nav[i]->setVisible(m_state->offers(i));
        }
    }
    m_navigation->setSelectedIndex(m_state->index());
    // Most state changes leave the index alone; rebuilding regardless would throw away the open
    // tab and whatever the user had done in it.
    if (m_shownIndex != m_state->index()) {
        showTab();
    }
}

void HandymanDashboardScreen::showTab() {
    // Only the current tab exists: a tab loads afresh each time it is shown.
    if (m_tab != nullptr) {
        // Hidden at once because deletion is deferred; the delay keeps a tab alive when one of its
        // own handlers led here.
        m_tab->hide();
        m_tab->deleteLater();
        m_tab = nullptr;
    }
    m_shownIndex = m_state->index();
    switch (m_shownIndex) {
        case HandymanDashboardState::kDeals:
            // The Deals tab comes from outside the page when an opener supplies it; otherwise the
            // notice takes its place, so m_tab is set to a widget there too.
            m_tab = m_openers.dealsTab ? m_openers.dealsTab(this) : unavailableTab(this);
            break;
        case HandymanDashboardState::kProfile: {
            HandymanProfileFragment::Openers openers;
            // Copied, not moved, since the profile tab is built anew on each visit and needs the
            // opener again.
            openers.openPage = m_openers.openPage;
            m_tab = new HandymanProfileFragment(std::move(openers), this);
            break;
        }
        // Any index other than Deals and Profile shows the home tab.
        default:
            m_tab = new HandymanHomeFragment(this);
            break;
    }
    // A tab that named itself keeps its name; only an unnamed one gets the general name.
    m_tab->setObjectName(m_tab->objectName().isEmpty() ? QStringLiteral("handyman_tab") : m_tab->objectName());
    m_body->addWidget(m_tab);
    // Placing the button also raises it, which keeps it above the tab just added.
    placeFab();
}

void HandymanDashboardScreen::placeBadge() {
    auto* bell = m_badge->parentWidget();
    // The text plus 8, but at least 16: a text 5 wide stays a circle of 16, one 20 wide becomes a
    // pill of 28.
    const int side = std::max(16, m_badge->fontMetrics().horizontalAdvance(m_badge->text()) + 8);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // In the bell's own coordinates, as the badge is its child: on a bell 40 wide a badge of 16
    // starts at 24, or at 0 when the layout runs right to left.
    m_badge->setGeometry(rtl ? 0 : bell->width() - side, 0, side, 16);
    m_badge->raise();
}

void HandymanDashboardScreen::placeFab() {
    const QSize hint = m_fab->sizeHint();
    // Kept between 150 and 260: a hint of 100 gives 150, a hint of 300 gives 260.
    const int width = std::min(260, std::max(hint.width(), 150));
    // Above the navigation bar, whose height is its own (the layout may not have placed it yet).
    const int bottom = height() - m_navigation->sizeHint().height() - 12;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // On a page 400 by 800 with a bar 80 high, a button 200 wide stands at x 184 (16 when right to
    // left) and y 800 - 80 - 12 - 48 = 660.
    m_fab->setGeometry(rtl ? 16 : this->width() - 16 - width, bottom - 48, width, 48);
    m_fab->raise();
}

void HandymanDashboardScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the button or the badge, so both must be placed by hand whenever the page
    // changes size.
    placeFab();
    placeBadge();
}

void HandymanDashboardScreen::openAgencyCard() {
    BottomSheetOptions options;
    options.maxWidth = 560;
    // The page needs no answer from the sheet, so the future is left unused.
    [[maybe_unused]] QFuture<QVariant> closed =
        showZeltoLiquidBottomSheet(this, [](ZeltoBottomSheet*) -> QWidget* { return new MyProviderWidget(); }, options);
}

void HandymanDashboardScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Back || event->key() == Qt::Key_Escape) {
        // backPressed must stand first: the state hears of every press, even when no leave opener
        // is set. The page is left only when it returns true.
        if (m_state->backPressed() && m_openers.leave) {
            m_openers.leave();
        }
        // Accepted even when the page stays, so the same press does not travel on to a parent
        // widget.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
