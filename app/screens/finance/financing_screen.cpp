// The financing page.
#include "screens/finance/financing_screen.h"

#include "components/price_widget.h"
#include "kivo/content/cached_image.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/page_navigation.h"
#include "kivo/surfaces/feature_blocks.h"
#include "screens/auth/access_task_future.h"
#include "screens/deal_case/booking_detail_screen.h"
#include "screens/finance/finance_requests_state.h"
#include "screens/finance/finance_views.h"
#include "shell/busy_overlay.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QIcon>
#include <QFrame>
#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>

#include <algorithm>
#include <cmath>

namespace {

using finance_amounts::aed;
using finance_amounts::fixed;
using finance_views::divider;
using finance_views::teal;
using finance_views::valueRow;
using page_text::Role;

// Teal as text on the card surface, pushed until it reads.
QColor tealText() {
    return page_text::readable(teal(), design::palette().surfaceCard);
}

// The fee badge: one teal pill holding the fee percent, "Fee" over the tier's fee subtitle, and a lock;
// every colour read from the theme in force when it paints.
class FeeBadge final : public QWidget {
public:
    // The badge takes finished texts and has no setters, so a new tier or fee means a new badge.
    // That happens through rebuildCards, which runs when the state's version has moved.
    FeeBadge(QString percent, QString subtitle, QWidget* parent)
        : QWidget(parent), m_percent(std::move(percent)), m_subtitle(std::move(subtitle)) {
        setObjectName(QStringLiteral("financing_fee_badge"));
        accessibility::setRole(this, QAccessible::StaticText);
        // The texts are painted, not held in child labels, so the accessible name is where they
        // can be read from: for example "2.5%, Fee, 2.5% per every 30 days".
        setAccessibleName(m_percent + QStringLiteral(", ") + kFee + QStringLiteral(", ") + m_subtitle);
        // Maximum lets the layout narrow the pill but not stretch it past sizeHint, so it stays a
        // badge instead of filling the card's width.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    [[nodiscard]] const QString& percent() const { return m_percent; }
    [[nodiscard]] const QString& subtitle() const { return m_subtitle; }

    // Measures with the same fonts, gaps and padding that paintEvent draws with; a change to one
    // has to be made in the other or the texts are cut off. The fixed parts come to 14 + 10 + 10 +
    // 18 + 14 = 66 px, to which the percent's width and the wider of the two stacked texts are
    // added. The height is the taller of the percent and the two stacked lines, plus 16 px.
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics big(percentFont());
        const QFontMetrics label(page_text::font(Role::label));
        const QFontMetrics caption(page_text::font(Role::caption));
        const int texts = std::max(label.horizontalAdvance(kFee), caption.horizontalAdvance(m_subtitle));
        const int height = std::max(big.height(), label.height() + caption.height()) + 2 * kPadY;
        return {2 * kPadX + big.horizontalAdvance(m_percent) + kGap + texts + kGap + kLock, height};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        // The tint is laid over the card colour first, so that the text and lock colours below are
        // fitted to the colour that really stands behind them and not to a translucent one.
        const QColor fill = text_contrast::over(colors::withOpacity(teal(), 0.14), palette.surfaceCard);
        // Half a pixel in on each side puts the one-pixel outline on pixel centres, which keeps it
        // sharp and inside the widget. The radius of half the height then makes the ends round.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(colors::withOpacity(teal(), 0.45), 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);

        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // A piece `width` wide at `lead` from the start edge.
        const auto at = [&](int lead, int width) {
            // Mirrors by hand, counting `lead` from the right edge in a right-to-left page: in a
            // badge 200 px wide, a piece 40 px wide at lead 14 starts at x = 200 - 14 - 40 = 146.
            // `lead` itself grows the same way in both directions.
            return rtl ? QRect(this->width() - lead - width, 0, width, height()) : QRect(lead, 0, width, height());
        };
        const QColor ink = page_text::readable(teal(), fill);
        // The texts are English: each reads left to right wherever the pieces stand.
        painter.setLayoutDirection(Qt::LeftToRight);
        // From here `lead` walks over percent, texts and lock in that order, and each step must
        // add the same width that sizeHint counted for the piece.
        const QFontMetrics big(percentFont());
        int lead = kPadX;
        painter.setFont(percentFont());
        painter.setPen(ink);
        painter.drawText(at(lead, big.horizontalAdvance(m_percent)), Qt::AlignCenter, m_percent);
        lead += big.horizontalAdvance(m_percent) + kGap;

        const QFontMetrics label(page_text::font(Role::label));
        const QFontMetrics caption(page_text::font(Role::caption));
        const int texts = std::max(label.horizontalAdvance(kFee), caption.horizontalAdvance(m_subtitle));
        // Centres the two lines as one block, so the pair stays in the middle when the percent is
        // taller than both together.
        const int top = (height() - label.height() - caption.height()) / 2;
        const QRect column = at(lead, texts);
        // The painter has been set left to right, so left and right mean the physical sides here
        // and the start edge has to be picked by the page's direction.
        const Qt::Alignment edge = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        painter.setFont(page_text::font(Role::label));
        painter.setPen(page_text::readable(palette.textPrimary, fill));
        painter.drawText(QRect(column.left(), top, column.width(), label.height()), edge, kFee);
        painter.setFont(page_text::font(Role::caption));
        painter.setPen(page_text::readable(palette.textSecondary, fill));
        painter.drawText(QRect(column.left(), top + label.height(), column.width(), caption.height()), edge, m_subtitle);
        lead += texts + kGap;

        const QRect lock = at(lead, kLock);
        // The lock is fitted at a ratio of 3.0, passed explicitly, while the texts use the default
        // of page_text::readable.
        app_icons::paint(painter, QRectF(lock.left(), (height() - kLock) / 2.0, kLock, kLock), u"lock",
                         page_text::readable(teal(), fill, 3.0));
    }

private:
    static constexpr int kPadX = 14;
    static constexpr int kPadY = 8;
    static constexpr int kGap = 10;
    static constexpr int kLock = 18;
    inline static const QString kFee = QStringLiteral("Fee");

    static QFont percentFont() {
        QFont font = page_text::font(Role::strong);
        // At least 16 px, also when the font was sized in points: pixelSize() is then -1 and the
        // maximum picks 16.
        font.setPixelSize(std::max(font.pixelSize(), 16));
        font.setWeight(QFont::Bold);
        return font;
    }

    QString m_percent;
    QString m_subtitle;
};

}  // namespace

// Builds the fixed frame once: a stack of shimmer, failure holder and card frame, between which
// render() switches. The listener is in place before init() starts the loads, so no answer goes
// unseen, and render() comes first so that the page has a current view while they run. Callbacks
// hold a QPointer instead of `this`, since they may be called after the page is gone.
FinancingScreen::FinancingScreen(std::int64_t bookingId, FinancingState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent), m_state(bookingId, std::move(collaborators)) {
    setObjectName(QStringLiteral("financing_screen"));
    setAccessibleName(QStringLiteral("Financing"));
    QPointer<FinancingScreen> self(this);
    QVBoxLayout* column = finance_views::pushedPageColumn(this, QStringLiteral("Financing"),
                                                          QStringLiteral("account_balance_wallet"), [self] {
                                                              if (self) {
                                                                  self->m_state.retry();
                                                              }
                                                          });

    m_content = new QStackedWidget(this);
    m_shimmer = new BookingDetailShimmer(m_content);
    m_failedHolder = new QWidget(m_content);
    // The layout installs itself on the holder. render() casts the holder's layout back to
    // QVBoxLayout, so the type must stay the same.
    new QVBoxLayout(m_failedHolder);
    PageFrame::Options options;
    options.maxWidth = 760;
    m_frame = new PageFrame(options, m_content);
    m_frame->setObjectName(QStringLiteral("financing_content"));
    m_content->addWidget(m_shimmer);
    m_content->addWidget(m_failedHolder);
    m_content->addWidget(m_frame);
    column->addWidget(m_content, 1);
    busy_overlay::follow(this);

    // The subscription is kept in the last declared member, so it is destroyed before m_state,
    // whose changes it listens to.
    m_changes = m_state.onChanged([self] {
        if (self) {
            self->render();
        }
    });
    // The cards' icons and tinted texts are made in the theme in force: made anew when it changes.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [self] {
        if (self && self->m_built) {
            // Clearing the flag sends render() through rebuildCards even though the state's
            // version is unchanged. It also keeps the scroll position, because rebuildCards moves
            // the bar only when m_built was still true.
            self->m_built = false;
            self->render();
        }
    });
    render();
    m_state.init();
}

FinancingScreen::~FinancingScreen() = default;

// Runs on every notification from the state and shows the view of the current phase. The cards are
// made anew only when the version has moved. A slider move or a ticked box notifies without
// raising it, so only updateValues() runs then, and the slider under the user's finger is not
// destroyed in the middle of a drag.
void FinancingScreen::render() {
    switch (m_state.phase()) {
    case FinancingState::Phase::waiting:
        m_content->setCurrentWidget(m_shimmer);
        return;
    case FinancingState::Phase::failed: {
        auto* layout = static_cast<QVBoxLayout*>(m_failedHolder->layout());
        // The holder is emptied on each pass, spacers included, so that repeated failures replace
        // the message instead of stacking up. takeAt hands over the item but not its widget, hence
        // two deletes; for a spacer widget() is null and the first does nothing.
        while (QLayoutItem* item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        QPointer<FinancingScreen> self(this);
        const bool arabic = design::context().languageCode() == u"ar";
        auto* failed = new ZeltoFeedback(QStringLiteral("cloud_off"), m_state.failure(), {},
                                         arabic ? QStringLiteral("إعادة تحميل") : QStringLiteral("Reload"),
                                         [self] {
                                             if (self) {
                                                 self->m_state.retry();
                                             }
                                         },
                                         m_failedHolder);
        failed->setObjectName(QStringLiteral("financing_failed"));
        // One part of free space above and two below place the message a third of the way down,
        // not in the exact middle.
        layout->addStretch(1);
        layout->addWidget(failed, 0, Qt::AlignHCenter);
        layout->addStretch(2);
        m_content->setCurrentWidget(m_failedHolder);
        // The cards count as unbuilt from here: the next answer makes them anew, and that build
        // does not touch the scroll bar.
        m_built = false;
        return;
    }
    case FinancingState::Phase::answered:
        break;
    }
    // The flag covers the first build, a failure in between and a theme change; the version covers
    // new data from the deal or the request.
    if (!m_built || m_builtVersion != m_state.version()) {
        rebuildCards();
    }
    // Needed after a rebuild as well, because applyCard creates the changing labels empty and
    // leaves the slider and checkbox at their initial values.
    updateValues();
    m_content->setCurrentWidget(m_frame);
}

// Replaces all cards at once from the state. The caller must run updateValues() afterwards to fill
// in the amounts.
void FinancingScreen::rebuildCards() {
    // Deletes every card with its controls; on the first build the pointer is null and nothing
    // happens. The members that pointed into the old application card are cleared straight after,
    // since applyCard sets them again only if it runs. With a filed request they stay null, which
    // is what updateValues() and the public accessors rely on.
    delete m_cards;
    m_financed = m_fee = m_net = m_percent = nullptr;
    m_slider = nullptr;
    m_terms = nullptr;
    m_apply = nullptr;
    m_cards = new QWidget(m_frame->body());
    auto* cards = new QVBoxLayout(m_cards);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(16);
    cards->addWidget(dealHeaderCard(m_cards));
    // A filed request takes the place of the application card, so the two are never shown together
    // and the apply button does not exist while a request is known.
    if (const auto& existing = m_state.existingRequest()) {
        cards->addWidget(existingRequestCard(*existing, m_cards));
    } else {
        cards->addWidget(applyCard(m_cards));
    }
    cards->addWidget(actionsCard(m_cards));
    m_frame->addWidget(m_cards);
    // The request taking the application card's place (or the reverse) is read from its top.
    const bool withRequest = m_state.existingRequest().has_value();
    // m_built and m_builtWithRequest still describe the previous cards here, so this test has to
    // come before both are overwritten. A first build, or one that swaps like for like, leaves the
    // scroll position alone.
    if (m_built && withRequest != m_builtWithRequest) {
        m_frame->verticalScrollBar()->setValue(0);
    }
    m_builtWithRequest = withRequest;
    m_built = true;
    m_builtVersion = m_state.version();
}

// Shows the deal with a fallback for each missing part: without a deal the card reads "#0" with an
// empty name, a value of 0 and an empty status, instead of being left out.
QWidget* FinancingScreen::dealHeaderCard(QWidget* parent) {
    auto* card = new SectionCard({}, {}, parent);
    card->setObjectName(QStringLiteral("financing_deal_header"));
    // Both pointers look into the state's own answer and are null when that part is missing. They
    // are meant for this build only, since the next answer replaces what they point to.
    const BookingDetailResponse* detail = m_state.detail() ? &*m_state.detail() : nullptr;
    const BookingData* deal = detail != nullptr && detail->bookingDetail ? &*detail->bookingDetail : nullptr;
    QString picture;
    // The list is optional and may also be empty, so both are checked before front(). An
    // attachment without an address gives an empty picture string.
    if (detail != nullptr && detail->service && detail->service->attchmentsArray &&
        !detail->service->attchmentsArray->empty()) {
        picture = detail->service->attchmentsArray->front().url.value_or(QString());
    }
    auto* top = new QHBoxLayout();
    top->setSpacing(12);
    CachedImageWidget::Options image;
    image.height = 52;
    image.width = 52;
    image.fit = ImageFit::cover;
    image.radius = 10;
    top->addWidget(new CachedImageWidget(picture, image, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto* titleRow = new QHBoxLayout();
    titleRow->addWidget(page_text::label(QStringLiteral("Financing"), Role::heading, card));
    titleRow->addStretch(1);
    titleRow->addWidget(page_text::label(QStringLiteral("#%1").arg(deal != nullptr ? deal->id.value_or(0) : 0),
                                         Role::strong, card));
    texts->addLayout(titleRow);
    auto* name = new ClampedText(deal != nullptr ? deal->serviceName.value_or(QString()) : QString(),
                                 page_text::style(Role::body), page_text::color(Role::body), 2, card);
    texts->addWidget(name);
    auto* valueLine = new QHBoxLayout();
    valueLine->setSpacing(8);
    PriceWidget::Options price;
    price.color = tealText();
    // A missing total is shown as 0.
    const double total = deal != nullptr && deal->totalAmount ? deal->totalAmount->toDouble() : 0.0;
    valueLine->addWidget(new PriceWidget(total, price, card));
    valueLine->addWidget(page_text::label(QStringLiteral("Deal value"), Role::caption, card));
    valueLine->addStretch(1);
    texts->addLayout(valueLine);
    texts->addWidget(page_text::label(
        QStringLiteral("Booking Status: ") + (deal != nullptr ? deal->status.value_or(QString()) : QString()),
        Role::secondary, card, true));
    top->addLayout(texts, 1);
    card->body()->addLayout(top);
    return card;
}

// Builds the application card and stores its changing controls in members. Tier, fee percent,
// commission and the button's state are read once here, as they belong to the version being built;
// financed amount, fee, net and percent follow the slider and are filled in by updateValues().
QWidget* FinancingScreen::applyCard(QWidget* parent) {
    auto* card = new SectionCard(QStringLiteral("Apply for Financing"),
                                 QStringLiteral("Financing is calculated from your commission (not deal price)."), parent);
    card->setObjectName(QStringLiteral("financing_apply_card"));
    QVBoxLayout* body = card->body();
    // "unknown" when the deal has no tier; feeSubtitleByTier then gives "-" and the box below
    // shows that word as the tier.
    const QString tier = m_state.developerTier();
    const bool eligible = m_state.eligible();
    const auto& palette = design::palette();

    // The eligibility box.
    auto* eligibilityBox = new SectionCard({}, {}, card);
    eligibilityBox->setObjectName(QStringLiteral("financing_eligibility"));
    eligibilityBox->setPadding(QMargins(14, 12, 14, 12));
    auto* eligibility = new QHBoxLayout();
    eligibility->setSpacing(10);
    auto* icon = new QLabel(eligibilityBox);
    icon->setTextFormat(Qt::PlainText);
    // Green when eligible, red otherwise, held at 3:1 on the card.
    const QColor iconColour =
        page_text::readable(QColor(eligible ? 0xFF4CAF50 : 0xFFF44336), palette.surfaceCard, 3.0);
    // The icon is drawn into a pixmap in a fixed colour, which is one reason why a theme change
    // has to rebuild the cards.
    icon->setPixmap(app_icons::icon(eligible ? u"verified" : u"block", iconColour, 22).pixmap(22, 22));
    icon->setAccessibleName(eligible ? QStringLiteral("Eligible") : QStringLiteral("Not eligible"));
    eligibility->addWidget(icon, 0, Qt::AlignTop);
    auto* eligibilityTexts = new QVBoxLayout();
    eligibilityTexts->setSpacing(2);
    eligibilityTexts->addWidget(
        page_text::label(QStringLiteral("Developer tier: ") + tier, Role::strong, eligibilityBox, true));
    eligibilityTexts->addWidget(page_text::label(
        eligible ? QStringLiteral("Eligible to apply.") : QStringLiteral("Not eligible for finance."),
        eligible ? Role::success : Role::danger, eligibilityBox, true));
    eligibility->addLayout(eligibilityTexts, 1);
    eligibilityBox->body()->addLayout(eligibility);
    body->addWidget(eligibilityBox);

    // The fee badge.
    body->addWidget(new FeeBadge(fixed(finance_amounts::of(m_state.feePercent()), 1) + QLatin1Char('%'),
                                 FinancingState::feeSubtitleByTier(tier), card),
                    0, Qt::AlignLeading);

    // The commission preview.
    auto* preview = new SectionCard(QStringLiteral("Commission Preview"), {}, card);
    preview->setObjectName(QStringLiteral("financing_preview"));
    // A plain text row is enough here: the commission changes only with a new deal answer, and
    // that rebuilds the card.
    preview->body()->addWidget(valueRow(QStringLiteral("Your commission (finance base)"), aed(m_state.commission()), true,
                                        preview));
    preview->body()->addWidget(divider(preview));
    // Created without a parent because valueRow takes the label into its row. From then on it is
    // owned by the card, and the member is only a way to reach it.
    m_financed = page_text::label(QString(), Role::strong, nullptr);
    m_financed->setObjectName(QStringLiteral("financing_financed"));
    preview->body()->addWidget(valueRow(QStringLiteral("Financed"), m_financed, preview));
    m_fee = page_text::label(QString(), Role::body, nullptr);
    m_fee->setObjectName(QStringLiteral("financing_fee"));
    // The percent in the row's label is fixed for the life of the card, while the amount beside it
    // changes with the slider.
    preview->body()->addWidget(valueRow(
        QStringLiteral("Fee (") + fixed(finance_amounts::of(m_state.feePercent()), 1) + QStringLiteral("%)"), m_fee, preview));
    m_net = page_text::label(QString(), Role::strong, nullptr);
    m_net->setObjectName(QStringLiteral("financing_net"));
    preview->body()->addWidget(valueRow(QStringLiteral("Net to Referral"), m_net, preview));
    body->addWidget(preview);

    // The finance percent.
    m_slider = new KivoSliderRow(QStringLiteral("Finance % (of your commission)"), 0, 15, 15, [](double value) -> QString {
        // Rounded and then held in range because the result indexes an array: 7.6 becomes 8, and
        // 15.6 would round to 16 and is held at 15.
        const int index = std::clamp(static_cast<int>(std::lround(value)), 0, 15);
        return QString::number(FinancingState::kOptions[static_cast<std::size_t>(index)]) + QLatin1Char('%');
    }, card);
    m_slider->setObjectName(QStringLiteral("financing_slider"));
    m_slider->slider()->setAccessibleName(QStringLiteral("Finance % (of your commission)"));
    QPointer<FinancingScreen> self(this);
    // The preview follows the slider while it is dragged as well as when it is let go.
    const auto moved = [self](double value) {
        if (self) {
            self->m_state.moveSlider(value);
        }
    };
    connect(m_slider, &KivoSliderRow::dragged, this, moved);
    connect(m_slider, &KivoSliderRow::released, this, moved);
    body->addWidget(m_slider);
    // Given the card as parent directly, since this label is added to the body without going
    // through valueRow.
    m_percent = page_text::label(QString(), Role::strong, card);
    m_percent->setObjectName(QStringLiteral("financing_percent"));
    m_percent->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    body->addWidget(m_percent);

    // The terms.
    const QString termsText =
        QStringLiteral("I accept the financing terms and confirm the provided data is correct.");
    // Held left to right in an Arabic page too (the text is English), its period at its end.
    m_terms = new QCheckBox(termsText + QChar(0x200E), card);
    m_terms->setObjectName(QStringLiteral("financing_terms"));
    // The name leaves out the invisible direction mark that the visible text ends with.
    m_terms->setAccessibleName(termsText);
    connect(m_terms, &QCheckBox::toggled, this, [self](bool checked) {
        // The comparison drops a toggle that only repeats what the state already holds, so it
        // causes no further notification.
        if (self && checked != self->m_state.acceptedTerms()) {
            self->m_state.setAcceptedTerms(checked);
        }
    });
    body->addWidget(m_terms);
    // This text is the user's explanation for the block: applyNow() returns without a toast when
    // kycBlocks() is true.
    if (m_state.kycBlocks()) {
        auto* kyc = page_text::label(design::context().copy(
                                         QStringLiteral("Complete KYC and compliance approval before requesting money.")),
                                     Role::danger, card, true);
        kyc->setObjectName(QStringLiteral("financing_kyc_block"));
        body->addWidget(kyc);
    }

    m_apply = new ZeltoLiquidButton(QStringLiteral("Apply Now"), card);
    m_apply->setObjectName(QStringLiteral("financing_apply"));
    // Decided once per build, so without an action the button stays disabled until the cards are
    // made anew. An active button is no promise that the request is sent: applyNow() checks tier,
    // commission and terms again and answers with a toast.
    if (m_state.applyActive()) {
        // Hands the button the future of the whole filing. If the page is already gone there is
        // nothing to wait for, and an empty future is returned.
        m_apply->setAction([self]() -> QFuture<void> {
            if (!self) {
                return {};
            }
            return access_tasks::toFuture(self->m_state.applyNow());
        });
    } else {
        m_apply->setButtonEnabled(false);
    }
    // Highlighting is asked for separately from being active, so the two need not agree. The text
    // colour is derived from whichever fill was chosen and must be set after it.
    const QColor fill = m_state.applyHighlighted() ? teal() : palette.textTertiary;
    m_apply->setFill(fill);
    m_apply->setTextColor(colors::contrastOn(fill));
    body->addWidget(m_apply);
    return card;
}

// Brings the application card in line with the state without rebuilding it; runs on every
// notification while the page shows its cards.
void FinancingScreen::updateValues() {
    // One null label stands for the whole group: the card's members are all set by applyCard or
    // all null, as with a filed request.
    if (m_financed == nullptr) {
        return;
    }
    page_text::setText(m_financed, aed(m_state.financed()));
    page_text::setText(m_fee, aed(m_state.fee()));
    page_text::setText(m_net, aed(m_state.net()));
    page_text::setText(m_percent, QString::number(std::lround(m_state.financePercent())) + QLatin1Char('%'));
    // Values stand at the end edge.
    for (QLabel* value : {m_financed, m_fee, m_net, m_percent}) {
        value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    }
    m_slider->setShownValue(m_state.sliderIndex());
    m_slider->slider()->setEnabled(m_state.sliderEnabled());
    // Setting the box from the state must not be taken for a tick by the user. Without the blocker
    // `toggled` would fire from inside an update that the state itself has caused. It holds until
    // the function ends.
    const QSignalBlocker blocker(m_terms);
    m_terms->setChecked(m_state.acceptedTerms());
    m_terms->setEnabled(m_state.termsEnabled());
}

// Everything here comes from the filed request, not from the deal or the slider, so the card shows
// what was asked for even if the deal's commission has changed since. The texts are copied into
// labels, so `request` is needed only during the call.
QWidget* FinancingScreen::existingRequestCard(const FinanceRequestModel& request, QWidget* parent) {
    auto* card = new SectionCard({}, {}, parent);
    card->setObjectName(QStringLiteral("financing_existing_request"));
    QVBoxLayout* body = card->body();
    auto* title = new QHBoxLayout();
    title->addWidget(page_text::label(QStringLiteral("Your Finance Request"), Role::heading, card), 1);
    // The label as written, in the status colour on that colour at 12 %.
    StatusPill* status = finance_views::requestStatusPill(FinancingState::statusLabel(request.status), request.status,
                                                          0.12, 0, card);
    status->setObjectName(QStringLiteral("financing_request_status"));
    title->addWidget(status);
    body->addLayout(title);
    body->addWidget(valueRow(QStringLiteral("Booking"), QStringLiteral("#%1").arg(request.bookingId), true, card));
    body->addWidget(valueRow(QStringLiteral("Developer"), request.developerName.value_or(QStringLiteral("-")), true, card));
    body->addWidget(valueRow(QStringLiteral("Project"), request.projectName.value_or(QStringLiteral("-")), true, card));
    body->addWidget(divider(card));
    // Falls back when the eligible amount is zero or negative: with 0 eligible and a commission of
    // 8,000 the row shows 8,000.
    const double base = request.eligibleCommissionAmount > 0 ? request.eligibleCommissionAmount : request.commissionAmount;
    // Fee and net are worked out here from the requested amount, in Decimal and not in double. A
    // request for 4,000 at 2.5 percent gives a fee of 100 and a net of 3,900.
    const finance_amounts::Decimal requested = finance_amounts::of(request.requestedAmount);
    const finance_amounts::Decimal feeAmount = finance_amounts::percentOf(finance_amounts::of(request.interestPercent), requested);
    body->addWidget(valueRow(QStringLiteral("Your commission"), aed(finance_amounts::of(base)), false, card));
    // The finance percent is shown without decimals and the fee percent with two, so a fee such as
    // 2.5 is not rounded away.
    body->addWidget(valueRow(QStringLiteral("Finance %"), fixed(finance_amounts::of(request.financePercent), 0) + QLatin1Char('%'),
                             false, card));
    body->addWidget(valueRow(QStringLiteral("Fee %"), fixed(finance_amounts::of(request.interestPercent), 2) + QLatin1Char('%'),
                             false, card));
    body->addWidget(valueRow(QStringLiteral("Financed (from commission)"), aed(requested), true, card));
    body->addWidget(valueRow(QStringLiteral("Fee amount"), aed(feeAmount), false, card));
    body->addWidget(valueRow(QStringLiteral("Net to agent"), aed(requested - feeAmount), true, card));
    // Without notes to show, the heading is left out together with the text.
    if (const auto notes = finance_labels::shownNotes(request.notes)) {
        body->addWidget(page_text::label(QStringLiteral("Notes"), Role::label, card));
        body->addWidget(page_text::label(*notes, Role::body, card, true));
    }
    body->addWidget(divider(card));
    body->addWidget(page_text::label(QStringLiteral("Timeline"), Role::heading, card));
    // A short name for the function that formats the three dates; each is passed on as it stands,
    // with no check here for a step not reached yet.
    const auto timeline = &finance_labels::timelineText;
    body->addWidget(valueRow(QStringLiteral("Submitted"), timeline(request.submittedAt), false, card));
    body->addWidget(valueRow(QStringLiteral("Approved"), timeline(request.approvedAt), false, card));
    body->addWidget(valueRow(QStringLiteral("Paid"), timeline(request.paidAt), false, card));
    body->addWidget(page_text::label(QStringLiteral("You already applied. You cannot apply again for the same booking."),
                                     Role::secondary, card, true));
    return card;
}

// Added below either card, so refreshing and going back stay possible whether or not a request has
// been filed.
QWidget* FinancingScreen::actionsCard(QWidget* parent) {
    auto* card = new SectionCard(QStringLiteral("Actions"), {}, parent);
    card->setObjectName(QStringLiteral("financing_actions"));
    QPointer<FinancingScreen> self(this);
    auto* refresh = new ZeltoLiquidButton(QStringLiteral("Refresh"), card);
    refresh->setObjectName(QStringLiteral("financing_refresh"));
    refresh->setFill(teal());
    refresh->setTextColor(colors::contrastOn(teal()));
    // Returns the refresh as a future, so the button can follow it to its end; the header's reload
    // action and the failure view call retry(), which gives nothing to wait for.
    refresh->setAction([self]() -> QFuture<void> {
        if (!self) {
            return {};
        }
        return access_tasks::toFuture(self->m_state.refresh());
    });
    card->body()->addWidget(refresh);
    auto* back = new ZeltoLiquidButton(QStringLiteral("Back to Deal"), card);
    back->setObjectName(QStringLiteral("financing_back_to_deal"));
    back->setFill(design::palette().background);
    back->setTextColor(design::palette().primaryText);
    // Leaving the page is immediate, so this is a plain callback without a future.
    back->setSyncAction([self] {
        if (self) {
            page_navigation::safePop(self);
        }
    });
    card->body()->addWidget(back);
    return card;
}
