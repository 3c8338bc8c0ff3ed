// The employee profile tab.
#include "screens/employee/handyman_profile_fragment.h"

#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "components/price_widget.h"
#include "networks/rest_apis_dashboards.h"
#include "platform/app_info.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "screens/about/about_us_screen.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/page_controls.h"
#include "ui/controls/layout_items.h"
#include "screens/navigation/pushed_pages.h"
#include "shell/notification_routes.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "store/roles_and_permission_store.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

namespace {

QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QCoro::Task<void> drive(QCoro::Task<void> task) {
    co_await std::move(task);
}

platform::PreferenceStore* preferences() {
    return platform_services::get<platform::PreferenceStore>();
}

}  // namespace

HandymanProfileFragment::HandymanProfileFragment(QWidget* parent) : HandymanProfileFragment(Openers{}, {}, parent) {}

HandymanProfileFragment::HandymanProfileFragment(Openers openers, QWidget* parent)
    : HandymanProfileFragment(std::move(openers), {}, parent) {}

HandymanProfileFragment::HandymanProfileFragment(Openers openers, HandymanProfileState::Collaborators collaborators,
                                                 QWidget* parent)
    : QWidget(parent), m_openers(std::move(openers)) {
    setObjectName(QStringLiteral("handyman_profile"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    QPointer<HandymanProfileFragment> self(this);
    collaborators.changed = [self] {
        if (self) {
            self->refresh();
        }
    };
    m_state = std::make_unique<HandymanProfileState>(std::move(collaborators));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea* area = nullptr;
    auto* pageFrame = new PageFrame(PageFrame::Options{900, QMargins(16, 12, 16, 24), 12}, this);
    area = pageFrame;
    m_column = pageFrame->column();
    outer->addWidget(area);
    reactive::observe(this, [this] {
        // Rebuilt when the store values it shows change.
        AppStore& store = main::appStore();
        [[maybe_unused]] const auto values = std::make_tuple(store.handymanAvailability(), store.userFullName(),
                                                             store.completedBooking(), store.userWalletAmount());
        refresh();
    });
    [[maybe_unused]] auto loading = drive(m_state->load());
}

void HandymanProfileFragment::open(const QString& page) {
    if (page == QLatin1String("about")) {
        [[maybe_unused]] auto pushing = desktop_navigation::pushAndWait(
            this, [](QWidget* parent) -> QWidget* { return new AboutUsScreen(parent); }, QStringLiteral("About"));
        return;
    }
    if (m_openers.openPage) {
        m_openers.openPage(this, page);
    } else {
        page_toast::show(notification_routes::unavailableMessage());
    }
}

void HandymanProfileFragment::refresh() {
    layout_items::clear(m_column);
    AppStore& store = main::appStore();
    const bool arabic = DesignContext::instance().isArabic();
    const bool signedIn = store.isLoggedIn();

    if (signedIn && store.userType() == QLatin1String("handyman")) {
        QVBoxLayout* availabilityColumn = nullptr;
        auto* card = SectionCard::panel(this, 4);
        availabilityColumn = card->body();
        const bool on = m_state->available();
        auto* row = new KivoSwitchRow(
            pick("Available Status", "حالة التوفر"),
            pick("You are", "أنت") + QLatin1Char(' ') + design::context().copy(on ? "Online" : "Offline"), QString(), card);
        row->setObjectName(QStringLiteral("handyman_availability"));
        row->setValue(on);
        connect(row, &KivoSwitchRow::toggled, this, [this](bool requested) {
            [[maybe_unused]] auto toggling = drive(m_state->toggleAvailability(requested));
        });
        availabilityColumn->addWidget(row);
        m_column->addWidget(card);
    }
    if (signedIn) {
        QVBoxLayout* headerColumn = nullptr;
        auto* header = SectionCard::panel(this, 2);
        headerColumn = header->body();
        headerColumn->addWidget(page_text::named(page_text::label(store.userFullName(), page_text::Role::accent, header, true), QStringLiteral("handyman_profile_name")));
        headerColumn->addWidget(page_text::label(store.userEmail(), page_text::Role::secondary, header, true));
        auto* edit = page_buttons::secondary(design::context().copy("Edit Profile"), QStringLiteral("handyman_edit_profile"), header);
        edit->setSyncAction([this] { open(QStringLiteral("edit_profile")); });
        headerColumn->addWidget(edit);
        m_column->addWidget(header);
    }
    QVBoxLayout* statsColumn = nullptr;
    auto* stats = SectionCard::panel(this, 4);
    statsColumn = stats->body();
    statsColumn->addWidget(page_text::named(page_text::label(pick("Deal Requests Delivered", "طلبات الصفقات العقارية المسلّمة") +
                                               QStringLiteral(": ") + QString::number(store.completedBooking()), page_text::Role::body, stats, true), QStringLiteral("handyman_delivered")));
    statsColumn->addWidget(page_text::named(page_text::label(pick("Experience", "الخبرة") + QStringLiteral(": ") +
            HandymanProfileState::experienceText(store.createdAt(), dart::DartDateTime::now(), arabic), page_text::Role::body, stats, true), QStringLiteral("handyman_experience")));
    m_column->addWidget(stats);

    const QString stored = preferences() != nullptr
                               ? preferences()->getText(QString::fromLatin1(rest_apis::kDashboardCommissionKey)).value_or(QString())
                               : QString();
    if (const std::optional<Commission> commission = HandymanProfileState::storedCommission(stored)) {
        const HandymanProfileState::CommissionLines lines = HandymanProfileState::commissionLines(
            *commission, m_state->account(), main::appConfigurationStore().currencySymbol(), arabic);
        QVBoxLayout* commissionColumn = nullptr;
        auto* card = SectionCard::panel(this, 2);
        commissionColumn = card->body();
        card->setObjectName(QStringLiteral("handyman_commission"));
        commissionColumn->addWidget(page_text::label(pick("Referral Partner Type", "نوع شريك الإحالة") +
                                                        QStringLiteral(": ") + lines.typeValue, page_text::Role::body, card, true));
        commissionColumn->addWidget(page_text::named(page_text::label(pick("My Commission", "عمولتي") + QStringLiteral(": ") +
                                                        lines.commissionValue, page_text::Role::body, card, true), QStringLiteral("handyman_my_commission")));
        if (!lines.planLine.isEmpty()) {
            commissionColumn->addWidget(page_text::label(lines.planLine, page_text::Role::caption, card, true));
        }
        m_column->addWidget(card);
    }
    if (m_state->showsProposal()) {
        QVBoxLayout* proposalColumn = nullptr;
        auto* card = SectionCard::panel(this, 6);
        proposalColumn = card->body();
        card->setObjectName(QStringLiteral("handyman_split_proposal"));
        proposalColumn->addWidget(
            page_text::label(design::context().copy("Commission split approval pending"), page_text::Role::heading, card, true));
        proposalColumn->addWidget(page_text::label(m_state->proposalText(), page_text::Role::body, card, true));
        auto* buttons = new QHBoxLayout();
        auto* approve = page_buttons::primary(design::context().copy("Approve"), QStringLiteral("handyman_split_approve"), card);
        approve->setSyncAction([this] { [[maybe_unused]] auto deciding = drive(m_state->decideSplit(true)); });
        auto* reject = page_buttons::secondary(design::context().copy("Reject"), QStringLiteral("handyman_split_reject"), card);
        reject->setSyncAction([this] { [[maybe_unused]] auto deciding = drive(m_state->decideSplit(false)); });
        buttons->addWidget(approve);
        buttons->addWidget(reject);
        proposalColumn->addLayout(buttons);
        m_column->addWidget(card);
    }

    const auto entry = [this](const QString& title, const QString& page, const QString& trailing, QWidget* parent) {
        auto* row = new KivoListRow(title, trailing, QString(), parent);
        row->setObjectName(QStringLiteral("handyman_row_") + page);
        connect(row, &TapControl::tapped, this, [this, page] { open(page); });
        return row;
    };
    auto* general = new KivoGroup(pick("GENERAL", "عام"), QString(), this);
    const NumExtension::PriceSettings price = price_display::settings();
    auto* wallet = new KivoListRow(pick("Wallet Balance", "رصيد المحفظة"),
                                   NumExtension::toPriceFormat(store.userWalletAmount().toDouble(), price), QString(), general);
    wallet->setObjectName(QStringLiteral("handyman_row_wallet_history"));
    connect(wallet, &TapControl::tapped, this, [this] {
        if (main::appConfigurationStore().onlinePaymentStatus()) {
            open(QStringLiteral("wallet_history"));
        }
    });
    general->addRow(wallet);
    if (signedIn && main::rolesAndPermissionStore().helpDeskList()) {
        general->addRow(entry(pick("Help Desk", "مركز المساعدة"), QStringLiteral("help_desk"), QString(), general));
    }
    m_column->addWidget(general);

    auto* settings = new KivoGroup(pick("SETTING", "الإعدادات"), QString(), this);
    settings->addRow(entry(pick("App Theme", "مظهر التطبيق"), QStringLiteral("theme"), QString(), settings));
    settings->addRow(entry(pick("App Language", "لغة التطبيق"), QStringLiteral("language"), QString(), settings));
    settings->addRow(entry(pick("Change Password", "تغيير كلمة المرور"), QStringLiteral("change_password"), QString(), settings));
    settings->addRow(entry(pick("About", "حول"), QStringLiteral("about"), QString(), settings));
    if (signedIn) {
        auto* push = new KivoSwitchRow(pick("App Notifications", "إشعارات الدفع"), QString(), QString(), settings);
        push->setObjectName(QStringLiteral("handyman_push"));
        // Without the hosted services the switch stays off and only says so.
        push->setValue(false);
        connect(push, &KivoSwitchRow::toggled, this, [] {
            page_toast::show(design::context().copy("Push notifications are not available on this desktop build yet."));
        });
        settings->addRow(push);
    }
    auto* update = new KivoSwitchRow(pick("Optional Update Notify", "إشعار تحديث اختياري"), QString(), QString(), settings);
    update->setObjectName(QStringLiteral("handyman_update_notify"));
    update->setValue(preferences() != nullptr ? preferences()->getBool(QStringLiteral("UPDATE_NOTIFY")).value_or(true) : true);
    connect(update, &KivoSwitchRow::toggled, this, [this](bool requested) {
        if (preferences() != nullptr) {
            [[maybe_unused]] const bool stored = preferences()->setBool(QStringLiteral("UPDATE_NOTIFY"), requested);
        }
        refresh();
    });
    settings->addRow(update);
    m_column->addWidget(settings);

    auto* danger = new KivoGroup(pick("Danger Zone", "منطقة الخطر").toUpper(), QString(), this);
    danger->addRow(entry(pick("Delete Account", "حذف الحساب"), QStringLiteral("delete_account"), QString(), danger));
    danger->addRow(entry(pick("Logout", "تسجيل الخروج"), QStringLiteral("logout"), QString(), danger));
    m_column->addWidget(danger);

    const auto* info = platform_services::get<platform::AppInfo>();
    QLabel* version = page_text::named(page_text::label(QStringLiteral("v") + (info != nullptr ? info->describe().version : QString()), page_text::Role::caption, this, true), QStringLiteral("handyman_version"));
    version->setAlignment(Qt::AlignCenter);
    m_column->addWidget(version);
    m_column->addStretch(1);
}
