// The home reminder of deal cases that wait for their client's KYC.
#include "screens/deal_case/kyc/booking_kyc_home_reminder.h"

#include "kivo/pages/page_text.h"
#include "kivo/controls/icon_button.h"
#include "screens/deal_case/uploads/case_ui.h"
#include "screens/workspace/tiles/service_logo_tile.h"
#include "shell/app_lifecycle.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>


namespace {

// One reminder page's row, announced as a button.
class ReminderRow final : public TapControl {
public:
    explicit ReminderRow(QWidget* parent) : TapControl(parent, 0.98) { setFocusPolicy(Qt::StrongFocus); }

protected:
    void paintContent(QPainter& /*painter*/) override {}
};

QLabel* oneLine(const QString& text, page_text::Role role, QWidget* parent) {
    auto* label = page_text::label(text, role, parent, true);
    label->setWordWrap(false);
    label->setMinimumWidth(40);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

}  // namespace

BookingKycHomeReminder::BookingKycHomeReminder(OpenDealCase openDealCase,
                                               std::shared_ptr<BookingKycRepository> repository, QWidget* parent)
    : QWidget(parent), m_openDealCase(std::move(openDealCase)),
      m_repository(repository ? std::move(repository) : std::make_shared<BookingKycRepository>()) {
    setObjectName(QStringLiteral("booking_kyc_home_reminder"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    rebuild();
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [this](AppLifecycleState state) {
        if (state == AppLifecycleState::resumed) {
            [[maybe_unused]] auto running = refresh();
        }
    });
    m_timer = new QTimer(this);
    m_timer->setInterval(60'000);
    connect(m_timer, &QTimer::timeout, this, &BookingKycHomeReminder::timerTick);
    m_timer->start();
    QTimer::singleShot(0, this, [this] { [[maybe_unused]] auto running = refresh(); });
}

BookingKycHomeReminder::~BookingKycHomeReminder() = default;

void BookingKycHomeReminder::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Back from a deal case opened here.
    if (m_awaitingReturn) {
        m_awaitingReturn = false;
        [[maybe_unused]] auto running = refresh();
    }
}

void BookingKycHomeReminder::timerTick() {
    const bool inFront = window() != nullptr && window()->isVisible() &&
                         (isVisible() || (parentWidget() != nullptr && parentWidget()->isVisible()));
    if (inFront && AppLifecycle::instance().isForeground()) {
        [[maybe_unused]] auto running = refresh();
    }
}

QCoro::Task<void> BookingKycHomeReminder::refresh() {
    if (!m_state.beginRefresh()) {
        co_return;
    }
    QPointer<BookingKycHomeReminder> self(this);
    std::optional<std::vector<BookingKycReminder>> answer;
    try {
        auto request = m_repository->reminders();
        answer = co_await std::move(request);
    } catch (...) {
        answer.reset();
    }
    if (!self) {
        co_return;
    }
    if (answer) {
        m_state.applyAnswer(std::move(*answer));
    } else {
        m_state.applyFailure();
    }
    m_state.endRefresh();
    rebuild();
}

void BookingKycHomeReminder::showPage(int index) {
    m_state.setIndex(index);
    rebuild();
}

void BookingKycHomeReminder::openCurrent() {
    const auto& reminders = m_state.reminders();
    if (m_state.index() >= static_cast<int>(reminders.size()) || !m_openDealCase) {
        return;
    }
    m_awaitingReturn = true;
    m_openDealCase(this, reminders[static_cast<std::size_t>(m_state.index())].bookingId);
}

void BookingKycHomeReminder::rebuild() {
    if (m_content != nullptr) {
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
        m_pages = nullptr;
    }
    const AppTheme& theme = DesignContext::instance().theme();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (m_state.showsRetryPanel()) {
        auto* panel = case_ui::panel(this, 22);
        panel->setObjectName(QStringLiteral("kyc_reminder_retry"));
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(14, 12, 14, 12);
        auto* icon = new QLabel(panel);
        icon->setTextFormat(Qt::PlainText);
        icon->setPixmap(app_icons::icon(u"help_outline", theme.palette.primaryText, 22).pixmap(22, 22));
        row->addWidget(icon);
        row->addWidget(page_text::label(design::context().copy(QStringLiteral("Could not refresh KYC reminders. Please retry.")), page_text::Role::body, panel, true), 1);
        auto* retry = case_ui::iconButton(QStringLiteral("refresh"), design::context().copy(QStringLiteral("Refresh KYC status")),
                                          QStringLiteral("kyc_reminder_refresh"), panel);
        connect(retry, &KivoIconButton::tapped, this, [this] { [[maybe_unused]] auto running = refresh(); });
        row->addWidget(retry);
        m_content = panel;
        m_column->addWidget(panel);
        panel->show();
        setVisible(true);
        return;
    }
    if (!m_state.showsCarousel()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    auto* content = new QWidget(this);
    m_content = content;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_pages = new QStackedWidget(content);
    m_pages->setObjectName(QStringLiteral("kyc_reminder_pages"));
    const double textScale = std::max(1.0, DesignContext::instance().theme().text.bodyMedium.size / 14.0);
    m_pages->setFixedHeight(static_cast<int>(90 * textScale));
    const auto& reminders = m_state.reminders();
    for (std::size_t i = 0; i < reminders.size(); ++i) {
        const BookingKycReminder& reminder = reminders[i];
        auto* panel = case_ui::panel(m_pages, 22);
        auto* panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(4, 4, 4, 4);
        auto* row = new ReminderRow(panel);
        row->setObjectName(QStringLiteral("kyc_reminder_row"));
        const QString title = design::context().copy(BookingKycReminderState::titleOf(reminder.kyc));
        const QString hint = design::context().copy(BookingKycReminderState::hintOf(reminder.kyc));
        row->setAccessibleName(title + QStringLiteral(", ") + reminder.projectName + QStringLiteral(", ") + hint);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(10, 6, 10, 6);
        rowLayout->setSpacing(10);
        QWidget* tile = serviceLogoTile(theme.palette.primary, QStringLiteral("person_outline"), 32,
                                        QStringLiteral("assets/modules/kyc.png"), row);
        tile->setAccessibleName(design::context().copy(QStringLiteral("Client KYC")));
        rowLayout->addWidget(tile);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(1);
        auto* titleLabel = oneLine(title, page_text::Role::strong, row);
        texts->addWidget(titleLabel);
        texts->addWidget(oneLine(reminder.projectName, page_text::Role::body, row));
        texts->addWidget(oneLine(hint, page_text::Role::caption, row));
        rowLayout->addLayout(texts, 1);
        auto* chevron = new QLabel(row);
        chevron->setTextFormat(Qt::PlainText);
        chevron->setPixmap(app_icons::icon(rtl ? u"chevron_left" : u"chevron_right", theme.palette.textSecondary, 20)
                               .pixmap(20, 20));
        rowLayout->addWidget(chevron);
        connect(row, &TapControl::tapped, this, [this] { openCurrent(); });
        panelLayout->addWidget(row);
        m_pages->addWidget(panel);
    }
    m_pages->setCurrentIndex(m_state.index());
    column->addWidget(m_pages);
    if (m_state.showsNavigation()) {
        auto* nav = new QHBoxLayout();
        nav->addStretch(1);
        // The arrows follow the reading direction.
        auto* previous = case_ui::iconButton(rtl ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"),
                                             design::context().copy(QStringLiteral("Previous deal")), QStringLiteral("kyc_reminder_previous"),
                                             content, 32);
        previous->setInteractive(m_state.canGoBack());
        connect(previous, &KivoIconButton::tapped, this,
                [this] { QTimer::singleShot(0, this, [this] { showPage(m_state.index() - 1); }); });
        auto* counter = page_text::label(m_state.counterText(), page_text::Role::caption, content, true);
        counter->setObjectName(QStringLiteral("kyc_reminder_counter"));
        counter->setLayoutDirection(Qt::LeftToRight);
        counter->setWordWrap(false);
        auto* next = case_ui::iconButton(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                         design::context().copy(QStringLiteral("Next deal")), QStringLiteral("kyc_reminder_next"), content, 32);
        next->setInteractive(m_state.canGoForward());
        connect(next, &KivoIconButton::tapped, this,
                [this] { QTimer::singleShot(0, this, [this] { showPage(m_state.index() + 1); }); });
        nav->addWidget(previous);
        nav->addWidget(counter);
        nav->addWidget(next);
        column->addLayout(nav);
    }
    m_column->addWidget(content);
    content->show();
}
