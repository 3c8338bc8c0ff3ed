// The payout account list page.
#include "screens/wallet/bank_details.h"
#include "kivo/pages/page_controls.h"
#include "ui/controls/layout_items.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/controls/shimmer.h"
#include "kivo/pages/section_card.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/scaffolds.h"
#include "locale/formats.h"
#include "screens/auth/access_task_future.h"
#include "screens/wallet/add_bank_screen.h"
#include "screens/wallet/wallet_widgets.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QWheelEvent>
#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>
#include <cmath>


namespace {

// Resolves to true when the dialog finishes as Accepted and to false for any other result. The
// context arrives as a QPointer because the widget may already be gone, in which case no dialog is
// built. Nothing after the co_await touches the context or the buttons, so the page may close
// while the question is still open.
QCoro::Task<bool> confirmDeleteDialog(QPointer<QWidget> context) {
    if (!context) {
        co_return false;
    }
    const DesignContext& language = DesignContext::instance();
    auto* cancel = new ZeltoLiquidButton(language.pick(QStringLiteral("Cancel"), QStringLiteral("إلغاء")));
    cancel->setGlass(true);
    cancel->setObjectName(QStringLiteral("bank_delete_cancel"));
    cancel->setAccessibleName(language.pick(QStringLiteral("Cancel"), QStringLiteral("إلغاء")));
    auto* confirm = new ZeltoLiquidButton(language.pick(QStringLiteral("Delete"), QStringLiteral("حذف")));
    confirm->setObjectName(QStringLiteral("bank_delete_confirm"));
    confirm->setAccessibleName(language.pick(QStringLiteral("Delete"), QStringLiteral("حذف")));
    confirm->setFill(QColor(0xFFC62828));
    ZeltoLiquidAlertDialog::Content content;
    content.title = language.pick(QStringLiteral("Are you sure want to delete this Bank?"),
                                  QStringLiteral("هل أنت متأكد من حذف هذا البنك؟"));
    content.actions = {cancel, confirm};
    auto* dialog = new ZeltoLiquidAlertDialog(content, context->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Both button actions reach the dialog through this guard, since WA_DeleteOnClose destroys it
    // once it closes. A click that arrives after that finds a null pointer and does nothing.
    QPointer<QDialog> guard(dialog);
    cancel->setSyncAction([guard] {
        if (guard) {
            guard->reject();
        }
    });
    confirm->setSyncAction([guard] {
        if (guard) {
            guard->accept();
        }
    });
    dialog->setObjectName(QStringLiteral("bank_delete_dialog"));
    // open() returns at once instead of running a nested event loop. The coroutine then suspends
    // until finished delivers the result code.
    dialog->open();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    co_return result == QDialog::Accepted;
}

// The window's shortest side / 390, clamped to 0.92 … 1.15 (1 inside a desktop section root).
double pageScale(const QWidget* widget, bool sectionRoot) {
    if (sectionRoot) {
        return 1.0;
    }
    return wallet_ui::partScale(widget);
}

// Rounds a design measure to whole pixels for layout calls that take int. For example, 58 at scale
// 0.92 is 53.36 and becomes 53, while 24 at 1.15 is 27.6 and becomes 28.
int scaled(double value, double s) {
    return static_cast<int>(std::lround(value * s));
}

// The bank name on one line that scrolls sideways (wheel or drag) when it does not fit.
class SidewaysLine final : public QWidget {
public:
    // The text is painted by hand, so the accessible name has to be set here for screen readers.
    // The height is fixed to one line of the given font, rounded up, plus two pixels.
    SidewaysLine(QString text, QFont font, QWidget* parent) : QWidget(parent), m_text(std::move(text)), m_font(std::move(font)) {
        setAccessibleName(m_text);
        setFixedHeight(static_cast<int>(std::ceil(QFontMetricsF(m_font).height())) + 2);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // The hints do not depend on the text, so a long bank name cannot widen its card. The
    // Expanding policy gives the line whatever width the row has left, and the rest of the name is
    // reached by scrolling.
    [[nodiscard]] QSize sizeHint() const override { return {120, height()}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {40, height()}; }
    // The upper limit of m_offset, in pixels: a 300 pixel name in a 180 pixel widget overflows by
    // 120. A name that fits gives 0, which pins the offset to 0 too.
    [[nodiscard]] double overflow() const {
        return std::max(0.0, QFontMetricsF(m_font).horizontalAdvance(m_text) - width());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(m_font);
        painter.setPen(design::palette().textPrimary);
        const double full = QFontMetricsF(m_font).horizontalAdvance(m_text) + 2;
        // The widget may have grown since the last scroll, so the offset is clamped again before
        // drawing. With an offset of 120 and 50 more pixels of width, the limit falls to 70 and so
        // does the offset; without this a gap would open after the text.
        m_offset = std::clamp(m_offset, 0.0, overflow());
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Offset 0 shows the start of the name in both directions. Left to right, an offset of 120
        // draws from x = -120. Right to left, a 302 pixel box in a 180 pixel widget starts at
        // -122, its right edge on the widget's right edge, and a growing offset moves it right to
        // uncover the end.
        const double x = rtl ? width() - full + m_offset : -m_offset;
        painter.drawText(QRectF(x, 0, full, height()), Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), m_text);
    }
    void wheelEvent(QWheelEvent* event) override {
        if (overflow() <= 0) {
            // Ignoring the event lets Qt pass it on to the parent, so the page still scrolls while
            // the pointer is over a name that fits.
            event->ignore();
            return;
        }
        const QPoint delta = event->angleDelta();
        // A usual wheel notch reports 120, so one step moves the text 30 pixels. Horizontal
        // movement wins when there is any; otherwise the vertical wheel scrolls the line sideways.
        // A negative delta increases the offset.
        m_offset = std::clamp(m_offset - (delta.x() != 0 ? delta.x() : delta.y()) / 4.0, 0.0, overflow());
        update();
        event->accept();
    }
    // Handling the press without ignoring it makes this widget the receiver of the moves that
    // follow while the button is held.
    void mousePressEvent(QMouseEvent* event) override { m_pressX = event->position().x(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        const double moved = event->position().x() - m_pressX;
        // The reference point follows the pointer, so each move adds just the distance since the
        // previous event. A drag that has run past the end therefore responds as soon as it turns
        // back.
        m_pressX = event->position().x();
        // The text follows the pointer. Left to right, dragging 10 pixels to the left gives moved
        // = -10 and raises the offset by 10; right to left the sign is reversed.
        m_offset = std::clamp(m_offset + (layoutDirection() == Qt::RightToLeft ? moved : -moved), 0.0, overflow());
        update();
    }

private:
    QString m_text;
    QFont m_font;
    // Pixels scrolled away from the reading start, kept between 0 and overflow().
    double m_offset = 0;
    // The x of the latest press or move, in widget coordinates.
    double m_pressX = 0;
};

// The card's face: a diagonal gradient, the accent for the default account, a faint text tint for the
// others, under rounded top corners.
class BankFace final : public QWidget {
public:
    // The radius has to match that of the panel around the face, or their top corners would not
    // line up; card() passes 24 × scale to both.
    BankFace(bool isDefault, double radius, QWidget* parent) : QWidget(parent), m_default(isDefault), m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const KivoPalette& p = design::palette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor from = m_default ? p.primary : p.textPrimary;
        // Both stops share one colour and differ only in alpha: 0.55 down to 0.18 for the default
        // account, 0.10 down to 0.02 for the others. The panel behind shows through more towards
        // the bottom corner.
        QColor to = from;
        from.setAlphaF(m_default ? 0.55 : 0.10);
        to.setAlphaF(m_default ? 0.18 : 0.02);
        QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        QPainterPath path;
        // As a QRectF the right and bottom edges lie at the full width and height; the integer
        // QRect reports them one pixel short.
        const QRectF box(rect());
        // The outline starts at the bottom left and runs clockwise. Each top corner is a quadratic
        // curve with the corner point as its control point, and the bottom corners stay square so
        // that the face meets the action row in a straight edge.
        path.moveTo(box.left(), box.bottom());
        path.lineTo(box.left(), box.top() + m_radius);
        path.quadTo(box.topLeft(), QPointF(box.left() + m_radius, box.top()));
        path.lineTo(box.right() - m_radius, box.top());
        path.quadTo(box.topRight(), QPointF(box.right(), box.top() + m_radius));
        path.lineTo(box.right(), box.bottom());
        path.closeSubpath();
        painter.fillPath(path, gradient);
    }

private:
    bool m_default;
    double m_radius;
};

// The 40 × scale square badge with the bank icon.
class BankBadge final : public QWidget {
public:
    BankBadge(int side, QWidget* parent) : QWidget(parent) {
        setFixedSize(side, side);
        // The badge is decoration, so mouse events pass through it to the widgets beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const KivoPalette& p = design::palette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(p.surfaceCard);
        // Radius and glyph are fractions of the side, so they follow the scale without a factor of
        // their own. A 40 pixel badge gets a radius of 11.2 and a centred 22 pixel icon.
        painter.drawRoundedRect(QRectF(rect()), width() * 0.28, width() * 0.28);
        const double glyph = width() * 0.55;
        app_icons::paint(painter, QRectF((width() - glyph) / 2, (height() - glyph) / 2, glyph, glyph), u"account_balance",
                         page_text::readable(p.primary, p.surfaceCard, 3.2));
    }
};

// The default account's white pill: a star and "Default" in the accent colour.
class DefaultPill final : public QWidget {
public:
    DefaultPill(QString text, double s, QWidget* parent) : QWidget(parent), m_text(std::move(text)), m_scale(s) {
        setAccessibleName(m_text);
        setFixedHeight(scaled(24, s));
        // The 36 is the sum of what paintEvent places around the text: two pads of 9, the 14 wide
        // star and a gap of 4. Changing one of those measures means changing this sum, or the
        // label loses room or gains a gap.
        setFixedWidth(static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_text))) + scaled(36, s));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(Qt::white));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        const QColor ink = page_text::readable(design::palette().primary, QColor(Qt::white), 4.5);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double icon = 14 * m_scale;
        const double pad = 9 * m_scale;
        // The star sits at the reading start. In a pill 100 wide at scale 1 its left edge is at 9,
        // or at 100 - 9 - 14 = 77 in a right-to-left layout, where the text box starts at the left
        // pad instead.
        const QRectF star(rtl ? width() - pad - icon : pad, (height() - icon) / 2, icon, icon);
        app_icons::paint(painter, star, u"star", ink);
        painter.setFont(font());
        painter.setPen(ink);
        const QRectF text(rtl ? pad : pad + icon + 4 * m_scale, 0, width() - 2 * pad - icon - 4 * m_scale, height());
        painted_text::drawAtStart(painter, text, Qt::AlignVCenter, m_text, layoutDirection());
    }

private:
    // Hides QWidget::font() inside this class, so that the width measured in the constructor and
    // the text drawn later use the same face. It reads m_scale, which the constructor's
    // initialiser list sets before the body calls this.
    [[nodiscard]] QFont font() const {
        QFont face = design::font(design::theme().text.labelSmall.withSize(11 * m_scale));
        face.setWeight(QFont::Bold);
        return face;
    }
    QString m_text;
    double m_scale;
};

// One card action: its icon over a one-line label, tappable over its whole area.
class BankCardAction final : public TapControl {
public:
    BankCardAction(QString icon, QString label, bool danger, double s, QWidget* parent)
        : TapControl(parent, 0.97), m_icon(std::move(icon)), m_label(std::move(label)), m_danger(danger), m_scale(s) {
        setAccessibleName(m_label);
        setFocusRingRadius(12);
        setFixedHeight(scaled(58, s));
        // The expanding width, together with the equal stretch given in card(), lets the actions
        // share the row evenly whatever the length of their labels.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override { return {90, height()}; }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& p = design::palette();
        // The danger colour, pushed until its label reads on the card.
        const QColor ink = m_danger ? page_text::readable(QColor(0xFFFF6B6B), p.surfaceCard, 4.5) : p.textPrimary;
        const double icon = 20 * m_scale;
        // At scale 1 the icon fills y 8 to 28 and the label box starts at 32. That box is 58 - 20
        // - 14 = 24 high, which leaves 2 pixels below it.
        app_icons::paint(painter, QRectF((width() - icon) / 2, 8 * m_scale, icon, icon), m_icon, ink);
        QFont face = design::font(design::theme().text.labelMedium.withSize(12 * m_scale));
        face.setWeight(QFont::DemiBold);
        painter.setFont(face);
        painter.setPen(ink);
        const QRectF text(4, 8 * m_scale + icon + 4 * m_scale, width() - 8, height() - icon - 14 * m_scale);
        // A label wider than the box, which keeps 4 pixels free on each side, is shortened instead
        // of running into the neighbouring action.
        painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop,
                         painted_text::elided(face, m_label, text.width()));
    }

private:
    QString m_icon;
    QString m_label;
    bool m_danger;
    double m_scale;
};

}  // namespace

// The header's add control: a plus 14 × scale across in the surface's text colour, its strokes heavy
// enough to read at that size.
class BankAddButton final : public TapControl {
public:
    // The class stays outside the anonymous namespaces because the header forward-declares it for
    // m_add. The tap area is 36 × scale, well beyond the 14 × scale plus, so the small sign
    // remains easy to hit.
    BankAddButton(double s, QWidget* parent) : TapControl(parent, 0.94), m_scale(s) {
        setFixedSize(scaled(36, s), scaled(36, s));
        setFocusRingRadius(18);
    }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const double side = 14 * m_scale;
        // The centre is taken in floating point: a 36 pixel box gives exactly 18, where
        // QRect::center() would give 17 and set the plus off centre.
        const QPointF centre = QRectF(rect()).center();
        // The floor of 2.4 takes effect at the small end of the scale: 2.6 × 0.92 is about 2.39,
        // while at 1.15 the stroke grows to 2.99.
        QPen pen(design::palette().textPrimary, std::max(2.4, 2.6 * m_scale), Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(centre.x() - side / 2, centre.y()), QPointF(centre.x() + side / 2, centre.y()));
        painter.drawLine(QPointF(centre.x(), centre.y() - side / 2), QPointF(centre.x(), centre.y() + side / 2));
    }

private:
    double m_scale;
};

namespace {

// Fades `card` in over 280 ms (at once while animations are off).
void fadeIn(QWidget* card) {
    if (DesignContext::instance().animationsDisabled()) {
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(card);
    // The card starts transparent before its first paint, so it does not flash at full strength
    // ahead of the animation.
    effect->setOpacity(0.0);
    card->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", card);
    animation->setDuration(280);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // Removing the effect at the end also deletes it, and the card goes back to painting directly
    // instead of through an offscreen image. The card is the connection's context and the
    // animation's parent, so deleting it halfway through the fade ends both.
    QObject::connect(animation, &QPropertyAnimation::finished, card, [card] { card->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

BankDetails::BankDetails(QWidget* parent) : BankDetails(BankDetailsState::Collaborators{}, parent) {}

// Fills each empty collaborator on its own, so a caller may replace one and keep the page's
// versions of the others. It runs in the initialiser list while m_state is being built, before
// m_sectionRoot and m_scale are set, so it must not read them. The lambdas hold a QPointer to the
// page because they are called much later. An empty toast is left for BankDetailsState to fill.
BankDetailsState::Collaborators BankDetails::withDefaults(BankDetailsState::Collaborators c) {
    QPointer<QWidget> self(this);
    if (!c.checkCode) {
        c.checkCode = [self](QString action) -> QCoro::Task<std::optional<payout_requests::PayoutApproval>> {
            return BankSecurityOtpSheet::verify(self, std::move(action));
        };
    }
    if (!c.confirmDelete) {
        c.confirmDelete = [self] { return confirmDeleteDialog(self); };
    }
    if (!c.openEditor) {
        c.openEditor = [self](std::optional<BankHistory> account) { return AddBankScreen::open(self, std::move(account)); };
    }
    return c;
}

BankDetails::BankDetails(BankDetailsState::Collaborators collaborators, QWidget* parent, bool sectionRoot)
    : QWidget(parent), m_state(withDefaults(std::move(collaborators))), m_sectionRoot(sectionRoot),
      m_scale(pageScale(this, sectionRoot)) {
    setObjectName(QStringLiteral("bank_details"));
    const DesignContext& context = DesignContext::instance();
    setLayoutDirection(context.layoutDirection());
    const QString title = context.pick(QStringLiteral("Bank List"), QStringLiteral("قائمة البنوك"));
    setAccessibleName(title);
    // The scale is worked out once, during construction. A later resize does not change it, so
    // cards built by later rebuilds match the header and the margins.
    const double s = m_scale;

    // Outside a section root the page stands on its own canvas, which holds the scrolling column.
    QWidget* host = this;
    // Inside a section root this block and the header block below are skipped, so m_canvas,
    // m_header and m_add stay null. Code outside these blocks must not use them unchecked.
    if (!sectionRoot) {
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        m_canvas = new ZeltoAppCanvas(this);
        m_canvas->setObjectName(QStringLiteral("bank_details_canvas"));
        outer->addWidget(m_canvas);
        host = m_canvas;
    }
    const QMargins margins = sectionRoot ? QMargins(22, 0, 22, 18) : QMargins(scaled(16, s), 0, scaled(16, s), scaled(18, s));
    const wallet_ui::ScrollingPage page = wallet_ui::scrollingPage(host, margins, 1180);
    m_scroll = page.scroll;
    m_scroll->viewport()->setAutoFillBackground(false);
    // The scroll area fills its content with the window colour; the canvas shows through instead.
    m_scroll->widget()->setAutoFillBackground(false);
    QVBoxLayout* column = page.column;
    column->setSpacing(scaled(14, s));
    if (!sectionRoot) {
        GlobalGlassAppBar::Options bar;
        bar.title = title;
        bar.scale = s;
        bar.showBack = true;
        bar.canGoBack = true;
        // The page is held through a QPointer, so the callback does nothing once the page is gone.
        bar.onBack = [self = QPointer<QWidget>(this)] {
            if (self) {
                desktop_navigation::desktopSafePop(self);
            }
        };
        bar.onReload = [this] { m_state.reload(); };
        m_add = new BankAddButton(s, this);
        m_add->setObjectName(QStringLiteral("bank_add"));
        m_add->setAccessibleName(design::context().copy("Add bank"));
        m_add->setToolTip(design::context().copy("Add bank"));
        connect(m_add, &TapControl::tapped, this, [this] {
            // The returned task is dropped on purpose: a QCoro coroutine starts at the call and
            // carries on without its Task object. The state's coroutines check after each wait
            // that their object still exists. nullopt opens the editor without an account, to add
            // one.
            [[maybe_unused]] auto opening = m_state.openEditor(std::nullopt);
        });
        bar.trailing = {m_add};
        m_header = new GlobalGlassAppBar(bar, this);
        m_header->setObjectName(QStringLiteral("bank_details_header"));
        // The header is a child of the page and not an item of the column, so it can float over
        // the scrolling cards. This empty widget takes its place as the first item of the column.
        auto* space = new QWidget(column->parentWidget());
        space->setObjectName(QStringLiteral("bank_details_header_space"));
        column->addWidget(space);
        wallet_ui::keepFloatingHeader(this, m_header, space, s);
        reactive::observe(this, [this] { m_add->setVisible(BankDetailsState::offersAdd()); });
    }
    // The cards get a layout of their own inside the column. fill() empties this one on each
    // rebuild, and the header space and the closing stretch remain in place.
    m_list = new QVBoxLayout();
    m_list->setSpacing(scaled(14, s));
    column->addLayout(m_list);
    // Takes up the spare height, so a short list stays at the top of the page.
    column->addStretch(1);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Reaching the bottom asks for the next page. The signal may repeat there; nextPage()
        // ignores it while a load is running or after the last page.
        if (value >= m_scroll->verticalScrollBar()->maximum()) {
            m_state.nextPage();
        }
    });
    // The desktop's pull to refresh: F5 reloads, inside a section root too.
    auto* refresh = new QShortcut(QKeySequence::Refresh, this);
    connect(refresh, &QShortcut::activated, this, [this] { m_state.reload(); });

    // The loader is a direct child of the page and not in a layout, so it can cover the whole
    // page; resizeEvent() keeps its size.
    m_loader = new LoaderWidget(this);
    m_loader->setObjectName(QStringLiteral("bank_details_loader"));
    m_loader->hide();
    reactive::observe(this, [this] {
        const bool busy = main::appStore().isLoading();
        m_loader->setVisible(busy);
        if (busy) {
            // Cards created since the loader was last shown may lie above it in the stacking
            // order, so it is brought to the front each time it appears.
            m_loader->raise();
        }
    });
    // A live theme or language switch redraws the cards in the new one.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { rebuild(); });

    // The callback has to be set before open(), which reports its first change before it returns
    // and so draws the placeholders at once. By then m_list and m_scroll must exist as well, which
    // is why both calls close the constructor.
    m_state.setOnChanged([this] { rebuild(); });
    m_state.open();
}

void BankDetails::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_loader->setGeometry(rect());
}

// Replaces the whole content of the list instead of updating single cards. fill() returns early in
// several phases, so the new widgets are shown here, where each outcome passes.
void BankDetails::rebuild() {
    fill();
    wallet_ui::showAll(m_list);
}

QWidget* BankDetails::shimmer(QWidget* parent) const {
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("bank_details_shimmer"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(scaled(14, m_scale));
    // The bars are sized from the window, with the page's own width as a fallback. A window 1000
    // wide gives bars of 200 and 450 over three of 100.
    const double window = this->window() != nullptr && this->window()->width() > 0 ? this->window()->width() : width();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const Qt::Alignment start = rtl ? Qt::AlignRight : Qt::AlignLeft;
    // As many placeholder cards as fill the page, each two bars over three short ones.
    for (int card = 0; card < 6; ++card) {
        auto* box = SectionCard::panel(column, 10, 24 * m_scale);
        box->body()->addWidget(new ShimmerWidget(16, window * 0.20, std::nullopt, box), 0, start);
        box->body()->addWidget(new ShimmerWidget(16, window * 0.45, std::nullopt, box), 0, start);
        auto* row = new QHBoxLayout();
        row->setSpacing(12);
        for (int bar = 0; bar < 3; ++bar) {
            row->addWidget(new ShimmerWidget(12, window * 0.10, std::nullopt, box));
        }
        row->addStretch(1);
        box->body()->addLayout(row);
        layout->addWidget(box);
    }
    return column;
}

void BankDetails::fill() {
    // The list is emptied first, whichever phase follows, so placeholders, an error panel and
    // cards never stand side by side.
    layout_items::clear(m_list);
    QWidget* parent = m_list->parentWidget();
    const DesignContext& context = DesignContext::instance();
    switch (m_state.phase()) {
    case BankDetailsState::Phase::waiting:
        m_list->addWidget(shimmer(parent));
        return;
    case BankDetailsState::Phase::failed: {
        auto* box = SectionCard::panel(parent, 6, 22);
        box->setObjectName(QStringLiteral("bank_details_error"));
        box->setPadding(QMargins(18, 18, 18, 18));
        auto* state = new EmptyState(m_state.errorText(), QString(), QStringLiteral("error_outline"),
                                     context.pick(QStringLiteral("Reload"), QStringLiteral("إعادة تحميل")),
                                     [this] { m_state.retry(); }, box);
        // The panel may come without a button, so the pointer is checked before it is named.
        if (state->actionButton() != nullptr) {
            state->actionButton()->setObjectName(QStringLiteral("bank_details_retry"));
        }
        box->body()->addWidget(state);
        m_list->addWidget(box);
        return;
    }
    case BankDetailsState::Phase::ready:
        break;
    }
    const std::vector<BankHistory> accounts = m_state.accounts();
    // An empty list counts as ready, not as a failure, so this panel offers no reload button.
    if (accounts.empty()) {
        auto* box = SectionCard::panel(parent, 6, 22);
        box->setObjectName(QStringLiteral("bank_details_empty"));
        box->setPadding(QMargins(18, 18, 18, 18));
        box->body()->addWidget(new EmptyState(context.pick(QStringLiteral("No Bank Data Found"), QStringLiteral("لا توجد بيانات بنكية")),
                                              context.pick(QStringLiteral("You didn't add bank yet"), QStringLiteral("لم تضف بنكًا بعد")),
                                              QStringLiteral("account_balance"), {}, {}, box));
        m_list->addWidget(box);
        return;
    }
    for (const BankHistory& account : accounts) {
        QWidget* shown = card(account);
        m_list->addWidget(shown);
        // Each rebuild creates all cards anew, so without this set they would all fade again on
        // any change. If accounts 1 and 2 are shown and the next page adds 3, three cards are
        // built and just the third fades in. Ids are not removed, so a reload does not replay the
        // fade.
        if (!m_seen.contains(account.id)) {
            m_seen.insert(account.id);
            fadeIn(shown);
        }
    }
}

QWidget* BankDetails::card(const BankHistory& account) {
    const DesignContext& context = DesignContext::instance();
    const AppTheme& theme = context.theme();
    const double s = m_scale;
    auto* box = SectionCard::panel(m_list->parentWidget(), 0, 24 * s);
    box->setObjectName(QStringLiteral("bank_card"));
    const bool isDefault = BankDetailsState::isDefault(account);
    box->setAccessibleName(account.bankName);
    // No padding, so the face reaches the panel's edges; the face and the action row bring their
    // own margins.
    box->setPadding(QMargins(0, 0, 0, 0));
    QVBoxLayout* column = box->body();
    column->setSpacing(0);

    auto* face = new BankFace(isDefault, 24 * s, box);
    face->setObjectName(QStringLiteral("bank_card_face"));
    auto* faceColumn = new QVBoxLayout(face);
    faceColumn->setContentsMargins(scaled(18, s), scaled(18, s), scaled(18, s), scaled(18, s));
    faceColumn->setSpacing(scaled(10, s));
    auto* top = new QHBoxLayout();
    top->setSpacing(scaled(10, s));
    top->addWidget(new BankBadge(scaled(40, s), face), 0, Qt::AlignVCenter);
    QFont nameFont = design::font(theme.text.titleMedium.withSize(15 * s));
    nameFont.setWeight(QFont::Bold);
    auto* name = new SidewaysLine(account.bankName, nameFont, face);
    name->setObjectName(QStringLiteral("bank_card_name"));
    // The name takes the stretch while the badge and the pill have fixed widths. A long name
    // therefore scrolls within its share of the row and does not push the pill out of the card.
    top->addWidget(name, 1, Qt::AlignVCenter);
    if (isDefault) {
        auto* badge = new DefaultPill(context.pick(QStringLiteral("Default"), QStringLiteral("افتراضي")), s, face);
        badge->setObjectName(QStringLiteral("bank_card_default"));
        top->addWidget(badge, 0, Qt::AlignVCenter);
    }
    faceColumn->addLayout(top);
    TextStyle numberStyle = theme.text.titleLarge.withSize(18 * s).withWeight(700);
    numberStyle.letterSpacing = 2.2;
    QLabel* number = page_text::label(common::bankAccountWidget(account.accountNo), numberStyle, face);
    number->setObjectName(QStringLiteral("bank_card_number"));
    QFont spaced = number->font();
    // Absolute spacing is in pixels and is not multiplied by the scale, so the digits stay equally
    // far apart while their size changes.
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
    number->setFont(spaced);
    page_text::setColor(number, theme.palette.textPrimary);
    faceColumn->addWidget(number);
    auto* facts = new QHBoxLayout();
    facts->setSpacing(16);
    // The small captions in the text colour and heavy: at 9 × scale a muted or lighter stroke does not
    // read on the faces.
    const QColor captionColour = isDefault && !theme.palette.dark ? QColor(Qt::black) : theme.palette.textPrimary;
    // Builds one caption over its value and adds the pair to the facts row. The theme is captured
    // by reference, which holds because the lambda is called only within this method.
    const auto fact = [face, facts, s, &theme, captionColour](const QString& caption, const QString& value,
                                                             const QString& objectName) {
        auto* pair = new QVBoxLayout();
        pair->setSpacing(2);
        QLabel* head = page_text::label(caption, theme.text.labelSmall.withSize(9 * s).withWeight(900), face);
        page_text::setColor(head, captionColour);
        // A little tracking keeps the heavy small capitals' strokes apart, so each carries its ink.
        QFont tracked = head->font();
        tracked.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        head->setFont(tracked);
        pair->addWidget(head);
        QLabel* text = page_text::label(value, theme.text.bodySmall.withSize(12 * s).withWeight(600), face);
        page_text::setColor(text, theme.palette.textPrimary);
        text->setObjectName(objectName);
        pair->addWidget(text);
        facts->addLayout(pair, 1);
    };
    fact(QStringLiteral("ACCOUNT HOLDER"), BankDetailsState::holderText(account), QStringLiteral("bank_card_holder"));
    // An account without this code gets no caption for it, while an empty holder still shows a
    // dash through holderText().
    if (!account.ifscNo.isEmpty()) {
        fact(QStringLiteral("IFSC / SWIFT"), account.ifscNo, QStringLiteral("bank_card_ifsc"));
    }
    // The stretch weighs as much as one fact, so two facts take about a third of the row each and
    // a single one about half. The values thus keep to the reading start.
    facts->addStretch(1);
    faceColumn->addLayout(facts);
    column->addWidget(face);

    // The row has no parent until it is added to the column at the end, because it is not yet
    // known whether it will hold an action.
    auto* actions = new QHBoxLayout();
    actions->setContentsMargins(scaled(8, s), scaled(4, s), scaled(8, s), scaled(6, s));
    actions->setSpacing(0);
    if (BankDetailsState::offersSetDefault(account)) {
        auto* action = new BankCardAction(QStringLiteral("star_border"),
                                          context.pick(QStringLiteral("Set as default"), QStringLiteral("تعيين كافتراضي")),
                                          false, s, box);
        action->setObjectName(QStringLiteral("bank_card_set_default"));
        // The account is captured by value: the reference points into the vector local to fill(),
        // which is gone by the time of a tap.
        connect(action, &TapControl::tapped, this, [this, account] { [[maybe_unused]] auto task = m_state.setDefault(account); });
        actions->addWidget(action, 1);
    }
    if (BankDetailsState::offersEdit()) {
        auto* action = new BankCardAction(QStringLiteral("edit"), context.pick(QStringLiteral("Edit"), QStringLiteral("تعديل")),
                                          false, s, box);
        action->setObjectName(QStringLiteral("bank_card_edit"));
        // Goes through the state's openEditor() and not straight to the collaborator, so the list
        // reloads once the editor returns a saved bank.
        connect(action, &TapControl::tapped, this, [this, account] { [[maybe_unused]] auto task = m_state.openEditor(account); });
        actions->addWidget(action, 1);
    }
    // Not offered for the default account, so another one has to be made the default before this
    // one can be deleted.
    if (BankDetailsState::offersDelete(account)) {
        auto* action = new BankCardAction(QStringLiteral("delete"), context.pick(QStringLiteral("Delete"), QStringLiteral("حذف")),
                                          true, s, box);
        action->setObjectName(QStringLiteral("bank_card_delete"));
        connect(action, &TapControl::tapped, this, [this, account] { [[maybe_unused]] auto task = m_state.remove(account); });
        actions->addWidget(action, 1);
    }
    if (actions->count() > 0) {
        column->addLayout(actions);
    } else {
        // A layout that was never added has no owner, so it is deleted here by hand.
        delete actions;
    }
    return box;
}
