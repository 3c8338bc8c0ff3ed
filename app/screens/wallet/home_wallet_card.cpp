// The home page's wallet card.
#include "screens/wallet/home_wallet_card.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "networks/rest_apis.h"
#include "screens/wallet/wallet_widgets.h"
#include "screens/workspace/tiles/service_logo_tile.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/painted_text.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>

namespace {

// Builds the card once from labels and panels, then only rewrites their texts: the card owns its
// state object, and each change the state reports ends in refresh(), which reads shown, fetching
// and the amounts afresh. Taps split in two. One on the pill starts the state's toggle, which may
// fetch, while one elsewhere on the card, or an activating key, runs the callback given at
// construction. Widgets hold no amounts of their own beyond their texts, so the mask is applied in
// a single place. Sizes and fonts follow one scale read while the card is constructed.
const QString kMask = QStringLiteral("••••••");

// The masked hint has its own Arabic sentence here; the other hints, and the masked one in other
// languages, start as the state's English text and go through the UI copy. Testing shown() first
// matters, because in Arabic the hints of a shown card must still reach copy().
QString hintText(const HomeWalletCardState& state) {
    if (!state.shown() && DesignContext::instance().isArabic()) {
        return QStringLiteral("الرصيد مخفي. اضغط على \"إظهار\" لجلب الرصيد وعرضه.");
    }
    return design::context().copy(state.hint());
}

// A circle clipping the module image (or its fallback icon) to a round badge.
class RoundBadge final : public QWidget {
public:
    // The badge becomes the parent of `content`, so the image or glyph is deleted with it. Both
    // get the same fixed side.
    RoundBadge(QWidget* content, int side, QWidget* parent) : QWidget(parent) {
        setFixedSize(side, side);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        content->setParent(this);
        content->setFixedSize(side, side);
        layout->addWidget(content);
        // The round mask is computed once, from the size set at the top of the constructor. A
        // badge resized later would keep the old circle, so the side has to stay fixed.
        setMask(QRegion(rect(), QRegion::Ellipse));
    }
};

// The badge's fallback when the module image is missing: a wallet icon on a tint of the primary colour.
class WalletGlyph final : public QWidget {
public:
    WalletGlyph(int side, int iconSize) : m_iconSize(iconSize) { setFixedSize(side, side); }

protected:
    // Paints the tinted disc over the whole widget first and the icon over it, since the icon
    // would vanish under the disc in the other order.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& p = design::palette();
        painter.setPen(Qt::NoPen);
        painter.setBrush(p.primarySoft);
        painter.drawEllipse(QRectF(rect()));
        // Centres the icon: at scale 1 the badge is 40 wide and the icon 22, so it starts at (40 -
        // 22) / 2 = 9 from the left and the top.
        const QRectF icon((width() - m_iconSize) / 2.0, (height() - m_iconSize) / 2.0, m_iconSize, m_iconSize);
        app_icons::paint(painter, icon, u"account_balance_wallet", p.primaryText);
    }

private:
    int m_iconSize;
};

}  // namespace

// ---- Visibility pill --------------------------------------------------------------------------------

HomeWalletVisibilityPill::HomeWalletVisibilityPill(double scale, QWidget* parent)
    : TapControl(parent, 0.96), m_scale(scale), m_loader(new KivoLoader(int(14 * scale), this)) {
    setObjectName(QStringLiteral("home_wallet_visibility"));
    accessibility::setRole(this, QAccessible::Button);
    setFocusRingRadius(999);
    // Fixed in both directions, so the layout gives the pill exactly its sizeHint() and the
    // header's spare width goes to the titles.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_loader->hide();
    // Gives the pill its text, icon and accessible name before the layout first asks for a size.
    setState(false, false);
}

// Used for both measuring in sizeHint() and drawing in paintContent(). If the two used different
// fonts, the caption could be cut or sit off its place. Inside this class the name hides
// QWidget::font().
QFont HomeWalletVisibilityPill::font() const {
    return design::font(design::theme().text.labelMedium.withSize(12 * m_scale).withWeight(700));
}

// The text and icon name the action a tap will take, not the present state: a shown card offers
// "Hide" with the crossed-out eye. `fetching` is independent of `shown`, so a card hidden again
// during a fetch still shows the indicator beside "Show".
void HomeWalletVisibilityPill::setState(bool shown, bool fetching) {
    m_text = shown ? design::context().copy(QStringLiteral("Hide")) : design::context().copy(QStringLiteral("Show"));
    m_icon = shown ? QStringLiteral("visibility_off") : QStringLiteral("visibility");
    m_fetching = fetching;
    m_loader->setVisible(fetching);
    setAccessibleName(m_text);
    // The two captions differ in width, so the layout has to ask for the size again; a repaint
    // alone would draw the new text in the old box.
    updateGeometry();
    update();
}

// Adds up the same pieces paintContent() draws: 12 margin, 16 icon, 6 gap, the caption, 12 margin.
// At scale 1 a caption 30 wide gives 76 by 32. Rounding up keeps a fractional width from clipping
// the last letter.
QSize HomeWalletVisibilityPill::sizeHint() const {
    const double s = m_scale;
    const double width = 12 * s + 16 * s + 6 * s + QFontMetricsF(font()).horizontalAdvance(m_text) + 12 * s;
    return {int(std::ceil(width)), int(std::ceil(32 * s))};
}

void HomeWalletVisibilityPill::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    const double s = m_scale;
    const int side = m_loader->width();
    // Centres the loader in the icon's 16 wide slot, mirrored for right-to-left. At scale 1 and 76
    // wide, a loader of 14 goes to 12 + 1 = 13, or to 76 - 12 - 16 + 1 = 49 when mirrored. The
    // offsets must match the icon's in paintContent().
    const int x = layoutDirection() == Qt::RightToLeft ? int(width() - 12 * s - 16 * s + (16 * s - side) / 2)
                                                       : int(12 * s + (16 * s - side) / 2);
    m_loader->move(x, (height() - side) / 2);
}

// Draws the outline, the icon and the caption by hand; the loader is a child widget and paints
// itself.
void HomeWalletVisibilityPill::paintContent(QPainter& painter) {
    const KivoPalette& p = design::palette();
    const double s = m_scale;
    // Half a pixel in on each side, so the 1 px outline lies on whole pixels and inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(p.hairline, 1));
    painter.setBrush(p.surfaceInset);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF iconLogical(12 * s, (height() - 16 * s) / 2, 16 * s, 16 * s);
    // Mirrors the icon about the pill's middle: at scale 1 and 76 wide, the slot from 12 to 28
    // becomes 48 to 64.
    const QRectF icon = rtl ? QRectF(width() - iconLogical.right(), iconLogical.top(), iconLogical.width(), iconLogical.height())
                            : iconLogical;
    // While fetching the slot belongs to the loader, so the eye is left out rather than drawn
    // beneath it.
    if (!m_fetching) {
        app_icons::paint(painter, icon, m_icon, p.textPrimary);
    }
    const double textLeft = 12 * s + 16 * s + 6 * s;
    // The caption's box has the same width in both directions. At scale 1 and 76 wide it runs from
    // 34 to 64, or from 12 to 42 when mirrored, which leaves the gap of 6 before the icon at 48.
    const QRectF text = rtl ? QRectF(12 * s, 0, width() - textLeft - 12 * s, height())
                            : QRectF(textLeft, 0, width() - textLeft - 12 * s, height());
    painter.setFont(font());
    painter.setPen(p.textPrimary);
    painted_text::drawAtStart(painter, text, Qt::AlignVCenter, m_text, layoutDirection());
}

// ---- Card ---------------------------------------------------------------------------------------------

double HomeWalletSummaryCard::scaleFor(double side) {
    // For example 390 gives 1.0, 320 gives 0.82 and is raised to 0.92, and 450 gives 1.154 and is
    // lowered to 1.15.
    return std::clamp(side / 390.0, 0.92, 1.15);
}

HomeWalletSummaryCard::HomeWalletSummaryCard(std::function<void()> onTap, QString preferenceKey, QWidget* parent)
    : QWidget(parent), m_onTap(std::move(onTap)), m_state(std::move(preferenceKey)) {
    setObjectName(QStringLiteral("home_wallet_card"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(design::context().copy("Wallet"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Read once, so the sizes below keep the scale of the moment of construction; a later window
    // resize does not change them.
    const double s = scaleFor(wallet_ui::shortestSide(this));
    const AppTheme& theme = design::theme();
    const KivoPalette& p = theme.palette;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = SectionCard::panel(this, int(10 * s), 24 * s);
    outer->addWidget(card);
    card->setPadding(QMargins(int(16 * s), int(16 * s), int(16 * s), int(16 * s)));
    QVBoxLayout* column = card->body();

    // Header: the module image in a round badge, the titles, the visibility pill.
    auto* header = new QHBoxLayout();
    header->setSpacing(int(12 * s));
    const int badgeSide = int(40 * s);
    QWidget* fallback = new WalletGlyph(badgeSide, int(22 * s));
    auto* badge = new RoundBadge(moduleImage(QStringLiteral("wallet"), fallback), badgeSide, card);
    badge->setObjectName(QStringLiteral("home_wallet_badge"));
    header->addWidget(badge, 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(int(2 * s));
    titles->addWidget(page_text::label(design::context().copy("Wallet"),
                                       theme.text.titleMedium.withSize(16 * s).withWeight(800), card));
    titles->addWidget(page_text::label(design::context().copy("Total Amount:"),
                                       theme.text.bodySmall.withSize(12 * s).withColor(p.textSecondary), card));
    header->addLayout(titles, 1);
    m_pill = new HomeWalletVisibilityPill(s, card);
    // The toggle is a coroutine that may wait for the network. It runs detached, and its progress
    // comes back through the state's change callback, not through this connection.
    connect(m_pill, &TapControl::tapped, this, [this] { rest_apis::startDetached(m_state.toggle(), "Home wallet show"); });
    header->addWidget(m_pill, 0, Qt::AlignVCenter);
    column->addLayout(header);

    // The total on one line, "Currency", and an arrow pointing forward.
    auto* amountRow = new QHBoxLayout();
    amountRow->setSpacing(int(8 * s));
    m_total = new ClampedText(kMask, theme.text.headlineSmall.withSize(26 * s).withWeight(900), p.textPrimary, 1, card);
    m_total->setObjectName(QStringLiteral("home_wallet_total"));
    // Lets the layout make the total narrower than its text, so a long amount doesn't push
    // "Currency" and the arrow out of the card; the tooltip set in refresh() carries the full
    // amount.
    m_total->setMinimumWidth(0);
    amountRow->addWidget(m_total, 1, Qt::AlignVCenter);
    amountRow->addWidget(page_text::label(design::context().copy("Currency"),
                                          theme.text.labelSmall.withSize(11 * s).withColor(p.textSecondary), card),
                         0, Qt::AlignVCenter);
    auto* arrow = KivoIconButton::decoration(QStringLiteral("arrow_forward"), int(24 * s), int(20 * s), card);
    arrow->setIcon(QStringLiteral("arrow_forward"), true);
    arrow->setObjectName(QStringLiteral("home_wallet_arrow"));
    amountRow->addWidget(arrow, 0, Qt::AlignVCenter);
    column->addLayout(amountRow);

    auto* divider = new QFrame(card);
    divider->setObjectName(QStringLiteral("home_wallet_divider"));
    divider->setFixedHeight(1);
    // A plain frame paints its Window colour only with this on; without it the hairline set below
    // would not appear.
    divider->setAutoFillBackground(true);
    QPalette dividerPalette = divider->palette();
    dividerPalette.setColor(QPalette::Window, p.hairline);
    divider->setPalette(dividerPalette);
    column->addWidget(divider);

    // Two money pills of equal width: icon, small muted label, bold amount, on a light tint.
    auto* pills = new QHBoxLayout();
    pills->setSpacing(int(10 * s));
    // Builds one pill and returns its amount label, which refresh() fills later. The equal stretch
    // makes the two pills share the row evenly. `theme` is captured by reference, which is enough
    // because the lambda is called only inside this constructor.
    const auto pill = [card, pills, s, &theme](const char* caption, const char* icon, const QString& objectName,
                                                const QColor& colour) {
        auto* box = SectionCard::panel(card, int(4 * s), 14 * s);
        box->setLevel(ZeltoSurfaceLevel::inset);
        box->setPadding(QMargins(int(10 * s), int(8 * s), int(10 * s), int(8 * s)));
        auto* top = new QHBoxLayout();
        top->setSpacing(int(6 * s));
        auto* mark = KivoIconButton::decoration(QString::fromLatin1(icon), int(16 * s), int(16 * s), box);
        mark->setColor(colour);
        top->addWidget(mark);
        top->addWidget(page_text::label(design::context().copy(caption),
                                        theme.text.labelSmall.withSize(11 * s).withColor(theme.palette.textSecondary), box),
                       1);
        box->body()->addLayout(top);
        QLabel* value = page_text::label(kMask, theme.text.titleSmall.withSize(14 * s).withWeight(800), box);
        value->setObjectName(objectName);
        box->body()->addWidget(value);
        pills->addWidget(box, 1);
        return value;
    };
    m_available = pill("Available Balance", "check_circle", QStringLiteral("home_wallet_available"),
                       colors::withOpacity(wallet_ui::availableColour(), 0.95));
    m_locked = pill("Locked", "lock", QStringLiteral("home_wallet_locked"), colors::withOpacity(wallet_ui::lockedColour(), 0.95));
    column->addLayout(pills);
    m_hint = new ClampedText(QString(), theme.text.bodySmall.withSize(12 * s), p.textSecondary, 1, card);
    m_hint->setObjectName(QStringLiteral("home_wallet_hint"));
    m_hint->setMinimumWidth(0);
    column->addWidget(m_hint);

    // Connected after the last label is created, because refresh() writes to all of them.
    m_state.setOnChanged([this] { refresh(); });
    // The state reports changes only, so the first texts, the hint among them, have to be put in
    // here.
    refresh();
}

// Rewrites every changing text from the state, so it can run at any time and any number of times.
// Accessible names take the same masked or plain text as the labels; a screen reader therefore
// doesn't read out an amount the card hides.
void HomeWalletSummaryCard::refresh() {
    m_pill->setState(m_state.shown(), m_state.fetching());
    const bool amounts = m_state.showsAmounts();
    const QString total = amounts ? wallet_ui::price(m_state.amounts().shownTotal()) : kMask;
    m_total->setText(total);
    m_total->setAccessibleName(total);
    // An empty tooltip while masked also removes the one left from an earlier Show, which would
    // otherwise reveal the total on hover.
    m_total->setToolTip(amounts ? total : QString());
    const auto set = [amounts](QLabel* label, double value) {
        const QString text = amounts ? wallet_ui::price(value) : kMask;
        label->setText(text);
        label->setAccessibleName(text);
    };
    set(m_available, m_state.amounts().available);
    set(m_locked, m_state.amounts().locked);
    const QString hint = hintText(m_state);
    m_hint->setText(hint);
    m_hint->setAccessibleName(hint);
    m_hint->setToolTip(hint);
}

void HomeWalletSummaryCard::mousePressEvent(QMouseEvent* event) {
    // Taken here so the release comes back to the card (the pill keeps its own taps).
    event->setAccepted(event->button() == Qt::LeftButton);
}

void HomeWalletSummaryCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // The release must still be over the card, so a user can press, drag off and let go without
    // opening the wallet.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
    }
}

void HomeWalletSummaryCard::keyPressEvent(QKeyEvent* event) {
    // The card takes keyboard focus, so these keys do what a tap does. Other keys, and these too
    // when there is no callback, go to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
        m_onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}
