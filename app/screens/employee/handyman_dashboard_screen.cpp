// The employee dashboard page.
#include "screens/employee/handyman_dashboard_screen.h"

#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "screens/employee/handyman_dashboard_state.h"

#include "kivo/controls/icon_button.h"
#include "screens/employee/handyman_home_fragment.h"
#include "screens/employee/handyman_profile_fragment.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/page_controls.h"
#include "shell/notification_routes.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/reactive.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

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

QCoro::Task<void> runWizard(QPointer<HandymanDashboardScreen> page) {
    if (!page || !page->openers().openDealWizard) {
        page_toast::show(notification_routes::unavailableMessage());
        co_return;
    }
    auto opening = page->openers().openDealWizard(page.data());
    const bool done = co_await std::move(opening);
    if (done && page) {
        page->state().start();
    }
}

}  // namespace

HandymanDashboardScreen::HandymanDashboardScreen(QWidget* parent)
    : HandymanDashboardScreen(HandymanDashboardOpeners{}, parent) {}

HandymanDashboardScreen::HandymanDashboardScreen(HandymanDashboardOpeners openers, QWidget* parent)
    : QWidget(parent), m_openers(std::move(openers)) {
    HandymanDashboardState::Collaborators collaborators;
    QPointer<HandymanDashboardScreen> page(this);
    collaborators.changed = [page] {
        if (page) {
            page->refresh();
        }
    };
    m_state = std::make_unique<HandymanDashboardState>(std::move(collaborators));
    setObjectName(QStringLiteral("handyman_dashboard"));
    setFocusPolicy(Qt::StrongFocus);
    const DesignContext& context = DesignContext::instance();
    const bool arabic = context.isArabic();
    setLayoutDirection(context.layoutDirection());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QVBoxLayout* barColumn = nullptr;
    auto* bar = SectionCard::panel(this, 0);
    barColumn = bar->body();
    auto* barRow = new QHBoxLayout();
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
        if (m_openers.openNotifications) {
            m_openers.openNotifications(this);
        } else {
            page_toast::show(notification_routes::unavailableMessage());
        }
    });
    barRow->addWidget(bell);
    m_badge = page_text::named(page_text::label(QString(), page_text::Role::danger, bar, true), QStringLiteral("handyman_badge"));
    barRow->addWidget(m_badge);
    barColumn->addLayout(barRow);
    outer->addWidget(bar);

    m_body = new QVBoxLayout();
    m_body->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_body, 1);

    auto* fabRow = new QHBoxLayout();
    fabRow->setContentsMargins(16, 6, 16, 6);
    fabRow->addStretch(1);
    auto* fab = page_buttons::primary(HandymanDashboardState::dealRequestLabel(arabic), QStringLiteral("handyman_deal_request"), this);
    QPointer<HandymanDashboardScreen> self(this);
    fab->setSyncAction([self] { [[maybe_unused]] auto running = runWizard(self); });
    fabRow->addWidget(fab);
    outer->addLayout(fabRow);

    QVBoxLayout* navColumn = nullptr;
    auto* nav = SectionCard::panel(this, 0);
    navColumn = nav->body();
    auto* navRow = new QHBoxLayout();
    for (int i = 0; i < 3; ++i) {
        m_nav[i] = page_buttons::secondary(HandymanDashboardState::navigationLabel(i, arabic),
                                    QStringLiteral("handyman_nav_%1").arg(i), nav);
        m_nav[i]->setSyncAction([this, i] { m_state->select(i); });
        navRow->addWidget(m_nav[i]);
    }
    navColumn->addLayout(navRow);
    outer->addWidget(nav);

    reactive::observe(this, [this] {
        const double count = app_stores::appStore().notificationCount().toDouble();
        page_text::setText(m_badge, count > 0 ? QString::number(static_cast<qint64>(count)) : QString());
        m_badge->setVisible(count > 0);
    });
    m_state->start();
    refresh();
}

HandymanDashboardScreen::~HandymanDashboardScreen() = default;

void HandymanDashboardScreen::refresh() {
    m_state->recheck();
    const bool arabic = DesignContext::instance().isArabic();
    page_text::setText(m_title, HandymanDashboardState::title(m_state->index(), arabic));
    for (int i = 0; i < 3; ++i) {
        // A tab the employee's team may not use is not offered at all.
        m_nav[i]->setVisible(m_state->offers(i));
        const bool selected = i == m_state->index();
        if (selected) {
            m_nav[i]->setGlass(false);
            m_nav[i]->setFill(QColor(0xFFFF5A1F));
        } else {
            m_nav[i]->setFill(std::nullopt);
            m_nav[i]->setGlass(true);
        }
    }
    if (m_shownIndex != m_state->index()) {
        showTab();
    }
}

void HandymanDashboardScreen::showTab() {
    // Only the current tab exists: a tab loads afresh each time it is shown.
    if (m_tab != nullptr) {
        m_tab->hide();
        m_tab->deleteLater();
        m_tab = nullptr;
    }
    m_shownIndex = m_state->index();
    switch (m_shownIndex) {
        case HandymanDashboardState::kDeals:
            m_tab = m_openers.dealsTab ? m_openers.dealsTab(this) : unavailableTab(this);
            break;
        case HandymanDashboardState::kProfile: {
            HandymanProfileFragment::Openers openers;
            openers.openPage = m_openers.openPage;
            m_tab = new HandymanProfileFragment(std::move(openers), this);
            break;
        }
        default:
            m_tab = new HandymanHomeFragment(this);
            break;
    }
    m_tab->setObjectName(m_tab->objectName().isEmpty() ? QStringLiteral("handyman_tab") : m_tab->objectName());
    m_body->addWidget(m_tab);
}

void HandymanDashboardScreen::openAgencyCard() {
    BottomSheetOptions options;
    options.maxWidth = 560;
    [[maybe_unused]] QFuture<QVariant> closed =
        showZeltoLiquidBottomSheet(this, [](ZeltoBottomSheet*) -> QWidget* { return new MyProviderWidget(); }, options);
}

void HandymanDashboardScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Back || event->key() == Qt::Key_Escape) {
        if (m_state->backPressed() && m_openers.leave) {
            m_openers.leave();
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
