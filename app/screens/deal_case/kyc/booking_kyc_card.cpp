// The client-KYC card of a deal case.
#include "screens/deal_case/kyc/booking_kyc_card.h"

#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "locale/ui_copy.h"
#include "platform/clipboard.h"
#include "platform/platform_services.h"
#include "platform/url_launcher.h"
#include "screens/deal_case/kyc/booking_kyc_invitation_sheet.h"
#include "screens/deal_case/stages/stage_view_kit.h"
#include "screens/deal_case/uploads/case_ui.h"
#include "shell/app_lifecycle.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/fitting_label.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>

namespace {

// The gap belongs to the card and not to the panel: heightForWidth adds it, placePanel leaves it
// out. A panel 200 high makes a card 212 high.
constexpr int kBottomGap = 12;
constexpr QMargins kPadding{16, 14, 16, 14};

QString iconName(BookingKycCardState::Icon icon) {
    switch (icon) {
    case BookingKycCardState::Icon::verified:
        return QStringLiteral("verified_user");
    case BookingKycCardState::Icon::info:
        return QStringLiteral("info_outline");
    case BookingKycCardState::Icon::taskDone:
        return QStringLiteral("task_alt");
    case BookingKycCardState::Icon::personCard:
        // Leaves the switch for the shared return below, so "badge" is also the answer for a value
        // outside the enumerators.
        break;
    }
    return QStringLiteral("badge");
}

// The status icon on its square tinted with the primary colour at 10 %; given the icon drawn before
// (a new title), it cross-fades from that one over 180 ms.
class KycStatusIcon final : public QWidget {
public:
    KycStatusIcon(QString icon, QString previous, QWidget* parent)
        : QWidget(parent), m_icon(std::move(icon)), m_previous(std::move(previous)) {
        setObjectName(QStringLiteral("kyc_status_icon"));
        setFixedSize(40, 40);
        accessibility::setRole(this, QAccessible::Graphic);
        const int duration = kivo_motion::duration(parent, BookingKycCard::kIconFadeMs);
        // Without an earlier icon, with the same icon or with no animation time, m_previous is
        // emptied and m_shown stays 1.0, so paintEvent draws the current icon alone at full
        // strength.
        if (m_previous.isEmpty() || m_previous == m_icon || duration <= 0) {
            m_previous.clear();
            return;
        }
        // Set before the first paint; otherwise the new icon could appear at full strength for a
        // moment and then start its fade from nothing.
        m_shown = 0.0;
        auto* fade = new QVariantAnimation(this);
        fade->setObjectName(QStringLiteral("kyc_icon_fade"));
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->setDuration(duration);
        connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_shown = value.toDouble();
            update();
        });
        connect(fade, &QVariantAnimation::finished, this, [this] {
            m_shown = 1.0;
            m_previous.clear();
            update();
        });
        // The animation deletes itself at its end. It is also a child of the icon, so a rebuild
        // that drops the icon in mid-fade takes the animation with it.
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        QColor tint = palette.primary;
        tint.setAlphaF(0.10);
        QPainterPath square;
        square.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(square, tint);
        const QRectF box(8, 8, 24, 24);
        // The two opacities add up to 1: at m_shown 0.25 the old icon is drawn at 0.75 and the new
        // one at 0.25. The tinted square is filled before any opacity is set, so it does not
        // flicker during the fade.
        if (!m_previous.isEmpty()) {
            painter.setOpacity(1.0 - m_shown);
            app_icons::paint(painter, box, m_previous, palette.primaryText);
        }
        painter.setOpacity(m_shown);
        app_icons::paint(painter, box, m_icon, palette.primaryText);
    }

private:
    QString m_icon;
    QString m_previous;
    double m_shown = 1.0;
};

// One step mark: a filled check circle and the label in the primary colour when done, an empty circle
// and the label in the muted colour while open.
QWidget* stepMark(const BookingKycCardState::Step& step, QWidget* parent) {
    auto* mark = new QWidget(parent);
    auto* row = new QHBoxLayout(mark);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const bool done = step.done;
    // Passed on as a function, so the colour can be looked up again later. It captures the flag by
    // value because neither the step nor this call's locals can be relied on after the return.
    const auto colour = [done] {
        return done ? page_text::color(page_text::Role::accent) : page_text::color(page_text::Role::caption);
    };
    row->addWidget(case_ui::glyph(done ? QStringLiteral("check_circle") : QStringLiteral("radio_unchecked"), colour, 16,
                                  mark));
    auto* label = page_text::label(design::context().copy(step.label), page_text::Role::caption, mark);
    // Only a FittingLabel can follow the colour function; a label of another type keeps the colour
    // of the caption role.
    if (auto* fitting = dynamic_cast<FittingLabel*>(label)) {
        fitting->followColour(colour);
    }
    // The mark shows its state only by glyph and colour, so the accessible name spells it out, as
    // "label: Done" or "label: Pending".
    label->setAccessibleName(design::context().copy(step.label) + QStringLiteral(": ") +
                             design::context().copy(done ? QStringLiteral("Done") : QStringLiteral("Pending")));
    row->addWidget(label);
    return mark;
}

QString lineText(const BookingKycCardState::Line& line) {
    const DesignContext& context = design::context();
    QString text;
    if (!line.party.isEmpty()) {
        text = context.copy(line.party) + QStringLiteral(": ");
    }
    // An outstanding item the back end wrote in free text: its Arabic from the message table.
    text += line.freeText ? (context.isArabic() ? ui_copy::zeltoArabicDynamicCopy(line.text) : line.text)
                          : context.copy(line.text);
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
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The texts wrap, so the height depends on the width. With this flag a parent layout asks
    // heightForWidth, and the Fixed vertical policy keeps it from stretching or squeezing the
    // card.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    glass_panel::Options options;
    options.padding = kPadding;
    m_panel = glass_panel::glassPanel(nullptr, options, this);
    // The body sits in the panel without a layout, so the card has to watch the panel's resizes
    // and place the body itself.
    m_panel->installEventFilter(this);
    // Must run before the card is measured or shown: bodyHeight, sizeHint and placePanel use
    // m_body without a null check, and this call creates it.
    rebuild();

    m_timer = new QTimer(this);
    m_timer->setInterval(60'000);
    // The timer keeps running while the card is hidden; timerTick then does nothing, so no stop
    // and restart is needed when the page is covered.
    connect(m_timer, &QTimer::timeout, this, &BookingKycCard::timerTick);
    m_timer->start();
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [this](AppLifecycleState state) {
        if (state == AppLifecycleState::resumed && inFront()) {
            // The task is started and let go: a QCoro task runs at once up to its first wait and
            // finishes without its handle. The same holds for the other unused `running`
            // variables.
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
    // The gate for every trigger (timer, resume, first show, button, closed sheet). When it
    // refuses, the call ends without a rebuild or a callback.
    if (!m_state.beginRefresh()) {
        co_return;
    }
    // The card may be destroyed while the request is pending, so no member may be touched after
    // the wait until this pointer has been checked.
    QPointer<BookingKycCard> self(this);
    // Redraws before the wait, so the progress ring and the disabled refresh button show while the
    // request runs.
    rebuild();
    std::optional<BookingKyc> fresh;
    bool failed = false;
    try {
        auto request = m_repository->refresh(m_bookingId);
        fresh = co_await std::move(request);
    } catch (...) {
        // The exception becomes a flag, so a failed request takes the same way through the self
        // check and endRefresh. If it left the coroutine here, the card would stay in its
        // refreshing state.
        failed = true;
    }
    if (!self) {
        co_return;
    }
    // Has to come before either rebuild below, which would otherwise draw the ring and the
    // disabled button again.
    m_state.endRefresh();
    if (!failed && fresh) {
        m_state.adopt(*fresh);
        rebuild();
        // Called after the state and the content are up to date, and as the last use of the card
        // on this path, so nothing here depends on what the callback does to the page.
        if (m_onChange) {
            m_onChange(m_state.current());
        }
        co_return;
    }
    // An exception and an empty answer both end here. The owner receives the degraded record too,
    // so what it holds agrees with what the card shows.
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
        common::showAppToast(design::context().copy(QStringLiteral("Could not open KYC. Please try again.")), AppToastType::error);
    }
}

void BookingKycCard::toggleDetails() {
    // Read before the rebuild, which already places the panel for its new content. In the middle
    // of a running animation this is the height on screen, so a quick second tap turns round from
    // there without a jump.
    const int from = m_panel->height();
    m_state.toggleDetails();
    rebuild();
    animateHeight(from, panelHeight(width()));
}

QCoro::Task<void> BookingKycCard::openInvitationSheet() {
    // The page can close or rebuild while the sheet is open, which destroys the card; the refresh
    // then must not run on it.
    QPointer<BookingKycCard> self(this);
    auto sheet = showBookingKycInvitationSheet(this, m_bookingId, m_state.current(), m_repository);
    // The result is not looked at: the status is fetched again however the sheet was closed.
    [[maybe_unused]] const std::optional<bool> result = co_await std::move(sheet);
    if (self) {
        auto refreshing = self->refresh();
        co_await std::move(refreshing);
    }
}

// ---- Size and place -------------------------------------------------------------------------------

int BookingKycCard::bodyHeight(int width) const {
    // A layout without wrapping content reports no height for a width; the size hint stands in for
    // it, as it does for a negative answer.
    const int forWidth = m_body->hasHeightForWidth() ? m_body->heightForWidth(width) : -1;
    return forWidth >= 0 ? forWidth : m_body->sizeHint().height();
}

int BookingKycCard::panelHeight(int width) const {
    const QMargins margins = m_panel->contentsMargins();
    // With margins of 16 at the sides and 14 above and below, a width of 300 leaves the body 268;
    // a body 100 high then gives a panel of 128. The lower limit of 0 keeps a very narrow card
    // from asking for a negative width.
    return margins.top() + bodyHeight(std::max(0, width - margins.left() - margins.right())) + margins.bottom();
}

int BookingKycCard::heightForWidth(int width) const {
    // During an animation the running height replaces the measured one whatever the width, so the
    // layout around the card moves along with each frame.
    return m_animatedHeight.value_or(panelHeight(width)) + kBottomGap;
}

QSize BookingKycCard::sizeHint() const {
    const QMargins margins = m_panel->contentsMargins();
    const int natural = m_body->sizeHint().width() + margins.left() + margins.right();
    // Uses the card's present width once it has one, because wrapped texts need another height
    // there than at their natural width.
    return {natural, heightForWidth(width() > 0 ? width() : natural)};
}

QSize BookingKycCard::minimumSizeHint() const {
    const QMargins margins = m_panel->contentsMargins();
    return {m_body->minimumSizeHint().width() + margins.left() + margins.right(),
            heightForWidth(width() > 0 ? width() : sizeHint().width())};
}

void BookingKycCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanel();
}

// The panel takes the card's width and its height (the animated one while the details open or close);
// the content keeps its own height inside it, cut at the panel's edge while the panel is lower.
void BookingKycCard::placePanel() {
    m_panel->setGeometry(0, 0, width(), m_animatedHeight.value_or(panelHeight(width())));
    const QRect inner = m_panel->contentsRect();
    m_body->setGeometry(inner.x(), inner.y(), inner.width(), bodyHeight(inner.width()));
}

bool BookingKycCard::eventFilter(QObject* watched, QEvent* event) {
    // A changed text or child makes the body's layout post this event. No layout links body and
    // card, so the card must pass the new height on to its parent and place the panel again.
    if (watched == m_body && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placePanel();
    } else if (watched == m_panel && event->type() == QEvent::Resize) {
        const QRect inner = m_panel->contentsRect();
        m_body->setGeometry(inner.x(), inner.y(), inner.width(), bodyHeight(inner.width()));
    }
    // Both cases only react to the event; it still goes on to the watched widget as the base class
    // decides.
    return QWidget::eventFilter(watched, event);
}

void BookingKycCard::animateHeight(int from, int to) {
    // Stopping an animation before its end does not emit finished, so the handler below would not
    // clear the pointer; it is done here before a new one starts.
    if (m_heightAnimation != nullptr) {
        m_heightAnimation->stop();
        m_heightAnimation->deleteLater();
        m_heightAnimation = nullptr;
    }
    const int duration = kivo_motion::duration(this, kResizeMs);
    // Without a height to animate, the override is dropped and the card takes its measured height
    // at once.
    if (duration <= 0 || from == to || !isVisible()) {
        m_animatedHeight.reset();
        updateGeometry();
        placePanel();
        return;
    }
    // Holds the panel at its old height, as the content has already been replaced. Going from 180
    // to 320, the new lines are cut off at the panel's edge and uncovered as it grows.
    m_animatedHeight = from;
    m_heightAnimation = new QVariantAnimation(this);
    m_heightAnimation->setObjectName(QStringLiteral("kyc_resize"));
    m_heightAnimation->setStartValue(from);
    m_heightAnimation->setEndValue(to);
    m_heightAnimation->setDuration(duration);
    m_heightAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_heightAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_animatedHeight = value.toInt();
        updateGeometry();
        placePanel();
    });
    connect(m_heightAnimation, &QVariantAnimation::finished, this, [this] {
        // From here the height is measured again. If the width or the content changed during the
        // animation, the panel settles at the right height and not at the outdated end value.
        m_animatedHeight.reset();
        // Deleted later because the animation is still emitting this signal.
        m_heightAnimation->deleteLater();
        m_heightAnimation = nullptr;
        updateGeometry();
        placePanel();
    });
    m_heightAnimation->start();
}

// ---- Content --------------------------------------------------------------------------------------

void BookingKycCard::rebuild() {
    // Where the keyboard focus was, to give it back to the same control in the new content.
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused)) {
        // A control without an object name could not be found again. When the card itself has the
        // focus, the name kept from an earlier build stays, so a later build can still return the
        // focus.
        if (!focused->objectName().isEmpty() && focused != this) {
            m_focusName = focused->objectName();
        }
    } else {
        // The focus has moved elsewhere, so the name is forgotten; a later background refresh must
        // not pull the focus back into the card.
        m_focusName.clear();
    }
    if (m_body != nullptr) {
        // Hiding the old content would send the focus on past the card.
        if (!m_focusName.isEmpty() && m_body->isAncestorOf(QApplication::focusWidget())) {
            setFocus(Qt::OtherFocusReason);
        }
        m_body->removeEventFilter(this);
        m_body->hide();
        // Deleted later because a rebuild can be started from a tap on one of these very controls,
        // whose signal is still being handled. Hiding it keeps the old content from showing under
        // the new one until then.
        m_body->deleteLater();
    }
    auto* body = new QWidget(m_panel);
    m_body = body;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const DesignContext& context = design::context();

    // Header row: the status icon (faded over from the last one when the title changed), the title and
    // the refresh button, which shows a small progress ring while a refresh runs.
    auto* header = new QHBoxLayout();
    header->setSpacing(10);
    const QString title = m_state.title();
    const QString icon = iconName(m_state.icon());
    // In the first build there is no shown icon yet, so nothing fades. A new title with the same
    // icon does not fade either, as KycStatusIcon compares the two names.
    header->addWidget(new KycStatusIcon(icon, title != m_shownTitle ? m_shownIcon : QString(), body));
    m_shownTitle = title;
    m_shownIcon = icon;
    auto* titleLabel = page_text::label(context.copy(title), page_text::Role::heading, body, true);
    titleLabel->setObjectName(QStringLiteral("kyc_title"));
    header->addWidget(titleLabel, 1);
    const QString refreshName = context.copy(QStringLiteral("Refresh KYC status"));
    // The icon name is left empty during a refresh so that the ring does not lie over the glyph.
    auto* refreshButton = case_ui::iconButton(m_state.refreshing() ? QString() : QStringLiteral("refresh"), refreshName,
                                              QStringLiteral("kyc_refresh"), body);
    if (m_state.refreshing()) {
        refreshButton->setEnabled(false);
        auto* ring = new ZeltoActivityIndicator(std::nullopt, refreshButton);
        ring->setObjectName(QStringLiteral("kyc_refreshing"));
        ring->setAttribute(Qt::WA_TransparentForMouseEvents);
        // 9 on each side of 18 centres the ring in a 36 square.
        ring->setGeometry(9, 9, 18, 18);
    } else {
        connect(refreshButton, &KivoIconButton::tapped, this, [this] { [[maybe_unused]] auto running = refresh(); });
    }
    header->addWidget(refreshButton, 0, Qt::AlignTop);
    column->addLayout(header);

    column->addWidget(page_text::label(context.copy(m_state.subtitle()), page_text::Role::secondary, body, true));
    if (m_state.showsUnavailableNotice()) {
        auto* notice = page_text::label(
            context.copy(QStringLiteral("KYC status is temporarily unavailable. Refresh to check; protected steps stay locked.")),
            page_text::Role::danger, body, true);
        notice->setObjectName(QStringLiteral("kyc_unavailable"));
        column->addWidget(notice);
    }

    // The three step marks, side by side, wrapping when narrow.
    auto* steps = new stage_view::WrapRow(body);
    steps->setObjectName(QStringLiteral("kyc_steps"));
    for (const auto& step : m_state.steps()) {
        steps->add(stepMark(step, steps));
    }
    column->addWidget(steps);

    // Actions while not ready.
    if (m_state.showsActions()) {
        auto* actions = new QHBoxLayout();
        actions->setSpacing(8);
        // One choice decides the button's icon and its handler below, so the two cannot disagree.
        const bool sheet = m_state.mainAction() == BookingKycCardState::MainAction::invitationSheet;
        auto* main = case_ui::button(context.copy(m_state.mainButtonLabel()), QStringLiteral("kyc_main_action"), body, true);
        main->setIcon(sheet ? QStringLiteral("add_link") : QStringLiteral("open_in_new"));
        main->setRequestedHeight(44);
        main->setButtonEnabled(m_state.mainButtonEnabled());
        if (sheet) {
            // Not tied to the button: the card redraws (and drops the button) when the sheet closes.
            main->setSyncAction([this] { [[maybe_unused]] auto running = openInvitationSheet(); });
        } else {
            main->setSyncAction([this] { openPortal(); });
        }
        actions->addWidget(main, 1);
        if (m_state.showsPortalIconButton()) {
            auto* portal = case_ui::iconButton(QStringLiteral("open_in_browser"), context.copy(QStringLiteral("Open broker portal")),
                                               QStringLiteral("kyc_portal"), body);
            connect(portal, &KivoIconButton::tapped, this, [this] { openPortal(); });
            actions->addWidget(portal);
        }
        column->addLayout(actions);
    }

    // Details toggle.
    const bool open = m_state.detailsOpen();
    const QString toggleText = context.copy(open ? QStringLiteral("Hide KYC details") : QStringLiteral("KYC details"));
    auto* toggle = new KivoTextButton(toggleText, body);
    toggle->setObjectName(QStringLiteral("kyc-details"));
    toggle->setIcon(open ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"));
    // Put off to the next turn of the event loop, as toggleDetails replaces the content this
    // button belongs to. With the card as the timer's context, the call is dropped if the card is
    // gone by then.
    connect(toggle, &KivoTextButton::tapped, this, [this] { QTimer::singleShot(0, this, [this] { toggleDetails(); }); });
    column->addWidget(toggle, 0, Qt::AlignLeading);

    // Closed details are not built at all, which is why the measured panel height differs between
    // the two states and toggleDetails can animate between them.
    if (open) {
        column->addWidget(new PageDivider(body));
        for (const auto& line : m_state.partyLines()) {
            column->addWidget(page_text::label(lineText(line), page_text::Role::body, body, true));
        }
        if (m_state.showsOutstanding()) {
            column->addWidget(page_text::label(context.copy(QStringLiteral("Outstanding requirements")), page_text::Role::strong, body, true));
            for (const auto& line : m_state.outstandingLines()) {
                column->addWidget(page_text::label(lineText(line), page_text::Role::body, body, true));
            }
        }
        if (const auto explanation = m_state.explanation()) {
            column->addWidget(page_text::label(context.copy(*explanation), page_text::Role::secondary, body, true));
        }
        if (m_state.showsSignInHint()) {
            column->addWidget(page_text::label(context.copy(QStringLiteral("Sign in with your subscriber email, select this deal reference and invite your client.")),
                                               page_text::Role::secondary, body, true));
        }
        auto* reference = page_text::label(m_state.current().externalDealId, page_text::Role::body, body, true);
        reference->setObjectName(QStringLiteral("kyc_reference"));
        // The reference is an identifier, so it keeps its left-to-right order when the card is
        // laid out for Arabic.
        reference->setLayoutDirection(Qt::LeftToRight);
        reference->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(reference, 0, Qt::AlignLeading);
        auto* copyButton = new KivoTextButton(context.copy(QStringLiteral("Copy deal reference")), body);
        copyButton->setObjectName(QStringLiteral("kyc_copy_reference"));
        copyButton->setIcon(QStringLiteral("content_copy"));
        connect(copyButton, &KivoTextButton::tapped, this, [this] {
            if (auto* clipboard = platform_services::get<platform::Clipboard>()) {
                clipboard->setText(m_state.current().externalDealId);
            }
            common::showAppToast(design::context().copy(QStringLiteral("Deal reference copied")), AppToastType::success);
        });
        column->addWidget(copyButton, 0, Qt::AlignLeading);
    }
    // Each body needs its own filter, since the one before lost it above; without it later layout
    // changes would not reach the card.
    body->installEventFilter(this);
    updateGeometry();
    placePanel();
    // A child added to a parent that is already visible stays hidden until it is shown, and by now
    // it has its place.
    body->show();

    // The focus back on the control that had it; while that one cannot take it (the refresh button
    // during a refresh) the card holds it, so that the next build can give it back.
    if (!m_focusName.isEmpty()) {
        // This relies on a control keeping its object name from build to build; the details toggle
        // has the same name open and closed, so it keeps the focus when pressed by keyboard.
        auto* target = body->findChild<QWidget*>(m_focusName);
        if (target != nullptr && target->isEnabled() && target->focusPolicy() != Qt::NoFocus) {
            target->setFocus(Qt::OtherFocusReason);
            m_focusName.clear();
        } else if (QApplication::focusWidget() == nullptr || isAncestorOf(QApplication::focusWidget())) {
            setFocus(Qt::OtherFocusReason);
        }
    }
}
