// The browser checkout page of a lead purchase.
#include "screens/lead_store/lead_checkout_page.h"

#include "kivo/pages/scaffolds.h"
#include "screens/lead_store/lead_ui_kit.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/lead_store/lead_store_texts.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/layout_items.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QPromise>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>

#include <memory>

namespace {

// Shows a payment page around a LeadCheckoutState that it owns: each changed signal clears the
// panel and fills it again from the state, and the two buttons call back into that state. A paid
// answer comes in through the onPaid hook, which runs the caller's callback and then pops the
// page. The static open() ties this to a coroutine: it pushes the page, waits until the page is
// destroyed and returns the flag its callback set.
QLabel* line(const QString& text, const TextStyle& style, const QColor& colour, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    // Keeps the text literal; QLabel's default would guess the format and could render markup in
    // an error or status text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    QFont font = design::font(style);
    // Also sets the weight to normal when bold is false, so a heavier weight from the style does
    // not come through.
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

}  // namespace

LeadCheckoutPage::LeadCheckoutPage(LeadCheckoutConfig config, LeadCheckoutState::Hooks hooks,
                                   std::function<void()> onPaid, QWidget* parent)
    : QWidget(parent), m_onPaid(std::move(onPaid)) {
    setObjectName(QStringLiteral("lead_checkout_page"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(lead_store_texts::tr(QStringLiteral("Payment")));
    QPointer<LeadCheckoutPage> self(this);
    // Replaces whatever onPaid the caller put in hooks; the constructor's own onPaid argument is
    // the one that runs. The guarded pointer makes a late call do nothing once the page is gone.
    hooks.onPaid = [self] {
        if (!self) {
            return;
        }
        // Runs before the pop: open() reads its paid flag when the page is destroyed, so the flag
        // has to be set first.
        if (self->m_onPaid) {
            self->m_onPaid();
        }
        (void)desktop_navigation::desktopSafePop(self, DesktopFallbackTarget::dismiss);
    };
    // Parented to the page, so it is destroyed with it. rebuild() reads it, so it must exist
    // before the first call below.
    m_state = new LeadCheckoutState(std::move(config), std::move(hooks), this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(zeltoLiquidAppBarWidget(lead_store_texts::tr(QStringLiteral("Payment")), std::nullopt, std::nullopt, {},
                                             new BackWidget(std::nullopt), true, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget();
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(16, 16, 16, 24);
    auto* centred = new QHBoxLayout();
    auto* panel = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, content);
    panel->setRadius(24);
    panel->setMaximumWidth(560);
    centred->addStretch(1);
    // The factor 100 against 1 and 1 gives the panel nearly the full width until it reaches 560;
    // beyond that the side stretches share the rest, so in a row of 800 about 120 stays free on
    // each side.
    centred->addWidget(panel, 100);
    centred->addStretch(1);
    contentColumn->addLayout(centred);
    contentColumn->addStretch(1);
    m_body = new QVBoxLayout(panel);
    m_body->setContentsMargins(20, 20, 20, 20);
    m_body->setSpacing(12);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    connect(m_state, &LeadCheckoutState::changed, this, [this] { rebuild(); });
    rebuild();
}

// Purchase 1234 gives "/checkout/1234"; QString::number ignores the locale, so no grouping marks
// get into the route.
QString LeadCheckoutPage::routeName(std::int64_t purchaseId) {
    return QStringLiteral("/checkout/") + QString::number(purchaseId);
}

void LeadCheckoutPage::rebuild() {
    layout_items::clear(m_body);
    QWidget* panel = m_body->parentWidget();
    const AppTheme& t = DesignContext::instance().theme();
    const QColor muted = t.palette.textSecondary;
    m_body->addWidget(line(lead_store_texts::tr(QStringLiteral("Secure checkout")), t.text.titleLarge, t.scheme.onSurface, panel, true));
    m_body->addWidget(line(lead_store_texts::tr(QStringLiteral("Your payment opens in a secure Stripe tab. Return here after "
                                                          "checkout to check your payment status.")),
                           t.text.bodyMedium, muted, panel));
    const LeadCheckoutConfig& config = m_state->config();
    // The projects, package and amount rows are independent: a missing optional value just leaves
    // its row out.
    if (config.projectsTitle) {
        m_body->addWidget(lead_ui_kit::leadSummaryRow(QStringLiteral("apartment"), QStringLiteral("Projects"),
                                                      *config.projectsTitle, panel));
    }
    if (config.packageLabel) {
        m_body->addWidget(lead_ui_kit::leadSummaryRow(QStringLiteral("inventory_2"), QStringLiteral("Package"),
                                                      *config.packageLabel, panel));
    }
    if (config.amount) {
        const QString amount = lead_store_texts::trFormat(QStringLiteral("{value1} AED"),
                                                     {{QStringLiteral("value1"), lead_store_texts::amount(*config.amount, 2)}});
        m_body->addWidget(lead_ui_kit::leadSummaryRow(QStringLiteral("receipt_long"), QStringLiteral("Amount to pay"), amount, panel));
    }
    for (const char* step : {"1. Open secure checkout", "2. Return to ZELTO", "3. Confirm payment status"}) {
        m_body->addWidget(line(lead_store_texts::tr(QString::fromLatin1(step)), t.text.titleSmall, t.scheme.onSurface, panel, true));
    }
    if (m_state->errorText()) {
        QLabel* error = line(*m_state->errorText(), t.text.bodyMedium,
                             text_contrast::readableOn(t.palette.surfaceCard, {t.scheme.error, t.scheme.onSurface}), panel);
        error->setObjectName(QStringLiteral("lead_checkout_error"));
        m_body->addWidget(error);
    }
    if (m_state->statusText()) {
        QLabel* status = line(*m_state->statusText(), t.text.bodyMedium, t.scheme.onSurface, panel);
        status->setObjectName(QStringLiteral("lead_checkout_status"));
        m_body->addWidget(status);
    }
    const bool busy = m_state->busy();
    // The button actions hold the state weakly, so a press does nothing once it is gone.
    QPointer<LeadCheckoutState> state(m_state);
    TapControl* primary = lead_ui_kit::leadPrimaryButton(
        busy, m_state->checkoutLink() ? QStringLiteral("open_in_new") : QStringLiteral("lock"), m_state->primaryLabel(),
        [state] {
            if (state) {
                state->primaryPressed();
            }
        },
        false, panel);
    m_body->addWidget(primary);
    auto* check = new ZeltoLiquidButton(lead_store_texts::tr(QStringLiteral("Check payment status")), panel);
    check->setOutlineLook(true);
    check->setObjectName(QStringLiteral("lead_checkout_check"));
    check->setAccessibleName(lead_store_texts::tr(QStringLiteral("Check payment status")));
    check->setButtonEnabled(!busy);
    check->setSyncAction([state] {
        if (state) {
            // Not awaited: the click returns at once, and the page follows the outcome through the
            // changed signal and the paid hook.
            [[maybe_unused]] auto checking = state->request(true);
        }
    });
    m_body->addWidget(check);
    if (busy) {
        auto* progress = new QProgressBar(panel);
        // An empty range makes the bar run without a percentage.
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setFixedHeight(4);
        progress->setAccessibleName(lead_store_texts::tr(QStringLiteral("Loading")));
        m_body->addWidget(progress);
    }
    // A child added to a parent already on screen starts hidden, so a rebuild of a visible page
    // shows its widgets here. In the constructor's call isVisible() is still false and they appear
    // with the page.
    for (int i = 0; i < m_body->count(); ++i) {
        if (QWidget* widget = m_body->itemAt(i)->widget(); widget != nullptr && isVisible()) {
            widget->show();
        }
    }
}

QCoro::Task<bool> LeadCheckoutPage::open(QWidget* context, LeadCheckoutConfig config) {
    if (context == nullptr) {
        co_return false;
    }
    // Shared, because the destroyed handler reads the flag when the page's own members, its
    // callback among them, are already gone.
    auto paid = std::make_shared<bool>(false);
    auto pushed = std::make_shared<QPointer<QWidget>>();
    const QString route = routeName(config.purchaseId);
    desktop_navigation::desktopPush(
        context,
        [config, paid, pushed](QWidget* parent) {
            auto* page = new LeadCheckoutPage(config, {}, [paid] { *paid = true; }, parent);
            *pushed = page;
            return page;
        },
        route);
    // The pointer is read right after the push, so the builder must have run by then; without a
    // page there is nothing to wait for and the answer is false.
    if (!*pushed) {
        co_return false;
    }
    // Finished from the page's destruction (the navigator deletes a popped page later).
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> closed = promise->future();
    QObject::connect(pushed->data(), &QObject::destroyed, [promise, paid] {
        // A page closed without payment still finishes the future, with false, so the waiting
        // coroutine resumes either way.
        promise->addResult(*paid);
        promise->finish();
    });
    const bool result = co_await std::move(closed);
    co_return result;
}
