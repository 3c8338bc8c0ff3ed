// The client-KYC card of a deal case.
#include "screens/deal_case/kyc/booking_kyc_card.h"

#include "kivo/pages/page_text.h"
#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "platform/clipboard.h"
#include "platform/platform_services.h"
#include "platform/url_launcher.h"
#include "screens/deal_case/kyc/booking_kyc_invitation_sheet.h"
#include "screens/deal_case/uploads/case_ui.h"
#include "shell/app_lifecycle.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>


namespace {

QString iconName(BookingKycCardState::Icon icon) {
    switch (icon) {
    case BookingKycCardState::Icon::verified:
        return QStringLiteral("verified");
    case BookingKycCardState::Icon::info:
        return QStringLiteral("help_outline");
    case BookingKycCardState::Icon::taskDone:
        return QStringLiteral("task_alt");
    case BookingKycCardState::Icon::personCard:
        break;
    }
    return QStringLiteral("person_outline");
}

QLabel* iconLabel(const QString& name, const QColor& colour, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setPixmap(app_icons::icon(name, colour, size).pixmap(size, size));
    label->setFixedSize(size + 4, size + 4);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QString lineText(const BookingKycCardState::Line& line) {
    QString text;
    if (!line.party.isEmpty()) {
        text = design::context().copy(line.party) + QStringLiteral(": ");
    }
    if (line.freeText) {
        text += !design::context().isArabic() ? line.text : design::context().copy(line.text);
    } else {
        text += design::context().copy(line.text);
    }
    return text;
}

}  // namespace

BookingKycCard::BookingKycCard(std::int64_t bookingId, BookingKyc record, OnChange onChange,
                               std::shared_ptr<BookingKycRepository> repository, QWidget* parent)
    : QWidget(parent), m_bookingId(bookingId), m_onChange(std::move(onChange)),
      m_repository(repository ? std::move(repository) : std::make_shared<BookingKycRepository>()),
      m_state(std::move(record)) {
    setObjectName(QStringLiteral("booking_kyc_card"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 12);
    rebuild();

    m_timer = new QTimer(this);
    m_timer->setInterval(60'000);
    connect(m_timer, &QTimer::timeout, this, &BookingKycCard::timerTick);
    m_timer->start();
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [this](AppLifecycleState state) {
        if (state == AppLifecycleState::resumed && inFront()) {
            [[maybe_unused]] auto running = refresh();
        }
    });
    // Refresh once, as soon as the card is up.
    QTimer::singleShot(0, this, [this] { [[maybe_unused]] auto running = refresh(); });
}

BookingKycCard::~BookingKycCard() = default;

bool BookingKycCard::inFront() const {
    // Pages under the top one are hidden by their navigator.
    return isVisible() && window() != nullptr && window()->isVisible();
}

void BookingKycCard::timerTick() {
    if (inFront() && AppLifecycle::instance().isForeground()) {
        [[maybe_unused]] auto running = refresh();
    }
}

QCoro::Task<void> BookingKycCard::refresh() {
    if (!m_state.beginRefresh()) {
        co_return;
    }
    QPointer<BookingKycCard> self(this);
    rebuild();
    std::optional<BookingKyc> fresh;
    bool failed = false;
    try {
        auto request = m_repository->refresh(m_bookingId);
        fresh = co_await std::move(request);
    } catch (...) {
        failed = true;
    }
    if (!self) {
        co_return;
    }
    m_state.endRefresh();
    if (!failed && fresh) {
        m_state.adopt(*fresh);
        rebuild();
        if (m_onChange) {
            m_onChange(m_state.current());
        }
        co_return;
    }
    const BookingKyc degraded = m_state.markUnavailable();
    rebuild();
    if (m_onChange) {
        m_onChange(degraded);
    }
}

void BookingKycCard::openPortal() {
    auto* launcher = platform_services::get<platform::UrlLauncher>();
    bool opened = false;
    const QUrl address = m_state.current().portalUri();
    // Only https to the configured portal host ever gets here (portalUri).
    if (launcher != nullptr && address.scheme() == QLatin1String("https")) {
        try {
            opened = launcher->launch(address);
        } catch (...) {
            opened = false;
        }
    }
    if (!opened) {
        toasts::showAppToast(design::context().copy(QStringLiteral("Could not open KYC. Please try again.")), AppToastType::error);
    }
}

void BookingKycCard::toggleDetails() {
    m_state.toggleDetails();
    rebuild();
}

QCoro::Task<void> BookingKycCard::openInvitationSheet() {
    QPointer<BookingKycCard> self(this);
    auto sheet = showBookingKycInvitationSheet(this, m_bookingId, m_state.current(), m_repository);
    [[maybe_unused]] const std::optional<bool> result = co_await std::move(sheet);
    if (self) {
        auto refreshing = self->refresh();
        co_await std::move(refreshing);
    }
}

void BookingKycCard::rebuild() {
    if (m_content != nullptr) {
        m_content->hide();
        m_content->deleteLater();
    }
    const AppTheme& theme = DesignContext::instance().theme();
    auto* panel = case_ui::panel(this, 22);
    m_content = panel;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);

    // Header row.
    auto* header = new QHBoxLayout();
    auto* iconBox = iconLabel(iconName(m_state.icon()), theme.palette.primaryText, 24, panel);
    QColor tint = theme.palette.primary;
    tint.setAlphaF(0.10);
    iconBox->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;").arg(tint.name(QColor::HexArgb)));
    iconBox->setFixedSize(40, 40);
    header->addWidget(iconBox);
    auto* title = page_text::label(design::context().copy(m_state.title()), page_text::Role::heading, panel, true);
    title->setObjectName(QStringLiteral("kyc_title"));
    header->addWidget(title, 1);
    if (m_state.refreshing()) {
        auto* ring = new LoaderWidget(panel);
        ring->setFixedSize(28, 28);
        ring->setAccessibleName(design::context().copy(QStringLiteral("Refresh KYC status")));
        header->addWidget(ring);
    } else {
        auto* refreshButton = case_ui::iconButton(QStringLiteral("refresh"), design::context().copy(QStringLiteral("Refresh KYC status")),
                                                  QStringLiteral("kyc_refresh"), panel);
        connect(refreshButton, &KivoIconButton::tapped, this, [this] { [[maybe_unused]] auto running = refresh(); });
        header->addWidget(refreshButton);
    }
    column->addLayout(header);

    column->addWidget(page_text::label(design::context().copy(m_state.subtitle()), page_text::Role::secondary, panel, true));
    if (m_state.showsUnavailableNotice()) {
        auto* notice = page_text::label(design::context().copy(QStringLiteral("KYC status is temporarily unavailable. Refresh to check; protected steps stay locked.")), page_text::Role::danger, panel, true);
        notice->setObjectName(QStringLiteral("kyc_unavailable"));
        column->addWidget(notice);
    }

    // Step marks.
    auto* steps = new QHBoxLayout();
    steps->setSpacing(14);
    for (const auto& step : m_state.steps()) {
        auto* mark = new QHBoxLayout();
        mark->setSpacing(4);
        const QColor colour = step.done ? theme.palette.primaryText : theme.palette.textSecondary;
        mark->addWidget(iconLabel(step.done ? QStringLiteral("check_circle") : QStringLiteral("radio_unchecked"), colour,
                                  16, panel));
        auto* label = page_text::label(design::context().copy(step.label), page_text::Role::caption, panel, true);
        label->setWordWrap(false);
        page_text::setColor(label, colour);
        label->setAccessibleName(design::context().copy(step.label) + QStringLiteral(": ") +
                                 design::context().copy(step.done ? QStringLiteral("Done") : QStringLiteral("Pending")));
        mark->addWidget(label);
        steps->addLayout(mark);
    }
    steps->addStretch(1);
    column->addLayout(steps);

    // Actions while not ready.
    if (m_state.showsActions()) {
        auto* actions = new QHBoxLayout();
        const QString label = design::context().copy(m_state.mainButtonLabel());
        auto* main = case_ui::button(label, QStringLiteral("kyc_main_action"), panel, true);
        main->setFill(theme.palette.primary);
        main->setTextColor(theme.palette.onPrimary);
        main->setRequestedHeight(44);
        main->setButtonEnabled(m_state.mainButtonEnabled());
        if (m_state.mainAction() == BookingKycCardState::MainAction::invitationSheet) {
            // Not tied to the button: the card redraws (and drops the button) when the sheet closes.
            main->setSyncAction([this] { [[maybe_unused]] auto running = openInvitationSheet(); });
        } else {
            main->setSyncAction([this] { openPortal(); });
        }
        actions->addWidget(main, 1);
        if (m_state.showsPortalIconButton()) {
            auto* portal = case_ui::iconButton(QStringLiteral("open_in_full"), design::context().copy(QStringLiteral("Open broker portal")),
                                               QStringLiteral("kyc_portal"), panel);
            connect(portal, &KivoIconButton::tapped, this, [this] { openPortal(); });
            actions->addWidget(portal);
        }
        column->addLayout(actions);
    }

    // Details toggle.
    const QString toggleText = design::context().copy(m_state.detailsOpen() ? QStringLiteral("Hide KYC details") : QStringLiteral("KYC details"));
    auto* toggle = new KivoTextButton(toggleText, panel);
    toggle->setObjectName(QStringLiteral("kyc-details"));
    toggle->setAccessibleName(toggleText);
    toggle->setColor(theme.palette.primaryText);
    connect(toggle, &KivoTextButton::tapped, this, [this] { QTimer::singleShot(0, this, [this] { toggleDetails(); }); });
    column->addWidget(toggle, 0, Qt::AlignLeading);

    if (m_state.detailsOpen()) {
        auto* divider = new QFrame(panel);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color:%1;").arg(theme.palette.divider.name()));
        column->addWidget(divider);
        for (const auto& line : m_state.partyLines()) {
            column->addWidget(page_text::label(lineText(line), page_text::Role::body, panel, true));
        }
        if (m_state.showsOutstanding()) {
            column->addWidget(page_text::label(design::context().copy(QStringLiteral("Outstanding requirements")), page_text::Role::strong, panel, true));
            for (const auto& line : m_state.outstandingLines()) {
                column->addWidget(page_text::label(lineText(line), page_text::Role::body, panel, true));
            }
        }
        if (const auto explanation = m_state.explanation()) {
            column->addWidget(page_text::label(design::context().copy(*explanation), page_text::Role::secondary, panel, true));
        }
        if (m_state.showsSignInHint()) {
            column->addWidget(page_text::label(design::context().copy(QStringLiteral("Sign in with your subscriber email, select this deal reference and invite your client.")), page_text::Role::secondary, panel, true));
        }
        auto* reference = page_text::label(m_state.current().externalDealId, page_text::Role::body, panel, true);
        reference->setObjectName(QStringLiteral("kyc_reference"));
        reference->setLayoutDirection(Qt::LeftToRight);
        reference->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(reference, 0, Qt::AlignLeading);
        auto* copyButton = new KivoTextButton(design::context().copy(QStringLiteral("Copy deal reference")), panel);
        copyButton->setObjectName(QStringLiteral("kyc_copy_reference"));
        copyButton->setAccessibleName(design::context().copy(QStringLiteral("Copy deal reference")));
        copyButton->setColor(theme.palette.primaryText);
        connect(copyButton, &KivoTextButton::tapped, this, [this] {
            if (auto* clipboard = platform_services::get<platform::Clipboard>()) {
                clipboard->setText(m_state.current().externalDealId);
            }
            toasts::showAppToast(design::context().copy(QStringLiteral("Deal reference copied")), AppToastType::success);
        });
        column->addWidget(copyButton, 0, Qt::AlignLeading);
    }
    m_column->addWidget(panel);
    panel->show();
}
