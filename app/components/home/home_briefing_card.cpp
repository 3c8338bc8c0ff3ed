// The home pages' cards, second half: the briefing card and the section heading.
#include "components/home/home_cards.h"

#include "components/home/home_card_look.h"
#include "components/home/home_text.h"
#include "kivo/controls/icon_button.h"
#include "kivo/foundation/kivo_style.h"
#include "locale/text_direction.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

using home_text::Spec;
using namespace home_card_look;

// ---- briefing card ---------------------------------------------------------------------------------

ZeltoHomeBriefingCard::ZeltoHomeBriefingCard(ZeltoHomeBriefingData data, QWidget* parent)
    : TapControl(parent, 0.985), m_data(std::move(data)) {
    // The focus ring takes the same radius that paintSurface gives the card, so the ring follows
    // the painted corners.
    setFocusRingRadius(kRadius);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The callback is looked up in m_data at tap time, so setData can swap onTap without a new
    // connection. With an empty onTap the tap does nothing.
    connect(this, &TapControl::tapped, this, [this] {
        if (m_data.onTap) {
            m_data.onTap();
        }
    });
    connect(&DesignContext::instance(), &DesignContext::changed, this, &ZeltoHomeBriefingCard::refresh);
    refresh();
}

void ZeltoHomeBriefingCard::setData(ZeltoHomeBriefingData data) {
    // The comparison has to come before the move, which overwrites the old icon and path. If both
    // are unchanged the existing tile stays, so a new time or title does not rebuild a child
    // widget.
    const bool logoChanged = data.icon != m_data.icon || data.assetPath != m_data.assetPath;
    m_data = std::move(data);
    if (logoChanged) {
        // refresh() builds a tile only when m_logo is null, so the pointer must be cleared
        // together with the delete.
        delete m_logo;
        m_logo = nullptr;
    }
    refresh();
}

// Picks the layout for sizing, tile placement and painting alike. With both a subtitle and a
// metric the card shows a header with date and time parts; if either is empty it shows one centred
// row of title and value.
bool ZeltoHomeBriefingCard::scheduled() const {
    return home_cards::briefingScheduled(m_data.subtitle, m_data.metric);
}

// Judged from m_data.width, the width the owner supplied, and not from the widget's own width().
bool ZeltoHomeBriefingCard::wide() const {
    return home_cards::briefingWide(m_data.width, DesignContext::instance().textScale());
}

QString ZeltoHomeBriefingCard::spokenLabel(const ZeltoHomeBriefingData& data) {
    return joinNonEmpty({data.title, data.subtitle, data.value, data.metric, data.caption, data.footer});
}

void ZeltoHomeBriefingCard::refresh() {
    setAccessibleName(spokenLabel(m_data));
    setAccessibleDescription(m_data.hint);
    if (m_logo == nullptr) {
        m_logo =
            home_cards::logoTile(design::theme().scheme.primary, m_data.icon, 32, m_data.assetPath, this);
    }
    m_logo->setGeometry(logoRect().toRect());
    // A child created after its parent is already on screen stays hidden until it is shown
    // explicitly.
    m_logo->show();
    updateGeometry();
    update();
}

QRectF ZeltoHomeBriefingCard::logoRect() const {
    if (scheduled()) {
        return at(this, 12, 12, 32, 32);
    }
    // This position depends on the card's height, which is why resizeEvent has to place the tile
    // again.
    return at(this, 12, (height() - 32) / 2.0, 32, 32);
}

void ZeltoHomeBriefingCard::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    if (m_logo != nullptr) {
        m_logo->setGeometry(logoRect().toRect());
    }
}

// Must add up the same fonts, gaps and column widths that paintContent uses, or the text no longer
// fits the height asked for. For a width of 300, w is 276: the single row leaves 276 - 32 - 10 - 6
// - 20 = 208 for its text, while the scheduled header leaves 216 for the title.
int ZeltoHomeBriefingCard::heightForWidth(int width) const {
    constexpr double kLine = 1.2;
    const double w = width - 24;
    const QColor any;
    if (!scheduled()) {
        const double column =
            home_text::height(text(12, 700, any, 0, kLine), m_data.title, w - 32 - 10 - 6 - 20) + 4 +
            home_text::height(text(12, 500, any, 0, kLine), m_data.value, w - 32 - 10 - 6 - 20);
        return static_cast<int>(std::ceil(std::max(72.0, 24 + std::max(32.0, column))));
    }
    const double header =
        std::max(32.0, home_text::height(text(12, 700, any, 0, kLine), m_data.title, w - 32 - 8 - 20));
    // Side by side, a w of 276 gives the date (276 - 12) * 0.6 = 158.4 and the time 105.6, of
    // which 21 go to the clock icon and its gap.
    const double partW = wide() ? (w - 12) * 0.6 : w;
    const double timeW = (wide() ? (w - 12) * 0.4 : w) - 15 - 6;
    const double date = home_text::height(text(10, 500, any, 0, kLine), m_data.subtitle, partW) + 2 +
                        home_text::height(text(20, 800, any, 0, kLine), m_data.value, partW);
    const double time =
        std::max(15.0, home_text::height(text(13, 700, any, 0, kLine), m_data.metric, timeW) +
                           home_text::height(text(10, 500, any, 2, kLine), m_data.caption, timeW));
    // Side by side the taller part decides; stacked, both heights count plus the 6 between them.
    const double parts = wide() ? std::max(date, time) : date + 6 + time;
    const double footer =
        m_data.footer.isEmpty() ? 0 : 6 + home_text::height(text(10, 500, any, 2, kLine), m_data.footer, w);
    return static_cast<int>(std::ceil(std::max(112.0, 24 + header + 8 + parts + footer)));
}

QSize ZeltoHomeBriefingCard::sizeHint() const {
    // Without a positive width in the data the hint falls back to 320, and the height is worked
    // out for that same width.
    const int w = m_data.width > 0 ? static_cast<int>(m_data.width) : 320;
    return {w, heightForWidth(w)};
}

QSize ZeltoHomeBriefingCard::minimumSizeHint() const {
    return {160, scheduled() ? 112 : 72};
}

void ZeltoHomeBriefingCard::paintContent(QPainter& painter) {
    paintSurface(painter, this);
    constexpr double kLine = 1.2;
    const Qt::LayoutDirection direction = layoutDirection();
    const QColor muted = secondaryColor();
    const double w = width() - 24;
    const Spec titleSpec = text(12, 700, onSurface(), 0, kLine);
    if (!scheduled()) {
        const double columnW = w - 32 - 10 - 6 - 20;
        const Spec valueSpec = text(12, 500, muted, 0, kLine);
        const double columnH = home_text::height(titleSpec, m_data.title, columnW) + 4 +
                               home_text::height(valueSpec, m_data.value, columnW);
        // Title and value are centred as one block. draw() returns the height to advance by, so
        // the value follows the title however many lines that took.
        double y = (height() - columnH) / 2;
        y += home_text::draw(painter, at(this, 12 + 32 + 10, y, columnW, 40), titleSpec, m_data.title,
                             direction) +
             4;
        home_text::draw(painter, at(this, 12 + 32 + 10, y, columnW, 40), valueSpec, m_data.value, direction);
        paintDirectional(painter, at(this, 12 + w - 20, (height() - 20) / 2, 20, 20),
                         QStringLiteral("chevron_right"), QStringLiteral("chevron_left"), muted, direction);
        return;
    }
    const double titleW = w - 32 - 8 - 20;
    const double headerH = std::max(32.0, home_text::height(titleSpec, m_data.title, titleW));
    const double titleH = home_text::height(titleSpec, m_data.title, titleW);
    home_text::draw(painter, at(this, 12 + 32 + 8, 12 + (headerH - titleH) / 2, titleW, titleH), titleSpec,
                    m_data.title, direction);
    paintDirectional(painter, at(this, 12 + w - 20, 12 + (headerH - 20) / 2, 20, 20),
                     QStringLiteral("chevron_right"), QStringLiteral("chevron_left"), muted, direction);
    double y = 12 + headerH + 8;
    const bool isWide = wide();
    const double dateW = isWide ? (w - 12) * 0.6 : w;
    // With w at 276 the time part starts at 12 + 158.4 + 12 = 182.4 and ends at 288, which leaves
    // the 12 margin of a 300 wide card.
    const double timeX = isWide ? 12 + dateW + 12 : 12;
    const double timeW = isWide ? (w - 12) * 0.4 : w;
    double dy = y;
    dy += home_text::draw(painter, at(this, 12, dy, dateW, 40), text(10, 500, muted, 0, kLine),
                          m_data.subtitle, direction) +
          2;
    dy += home_text::draw(painter, at(this, 12, dy, dateW, 60), text(20, 800, onSurface(), 0, kLine),
                          m_data.value, direction);
    // In the wide layout the time part starts level with the date; stacked, it starts 6 below the
    // date's last line.
    double ty = isWide ? y : dy + 6;
    app_icons::paint(painter, at(this, timeX, ty, 15, 15), QStringLiteral("schedule"), primaryInk());
    const double textX = timeX + 15 + 6;
    const double textW = timeW - 15 - 6;
    double my = ty;
    my += home_text::draw(painter, at(this, textX, my, textW, 40), text(13, 700, onSurface(), 0, kLine),
                          m_data.metric, direction);
    my += home_text::draw(painter, at(this, textX, my, textW, 40), text(10, 500, muted, 2, kLine),
                          m_data.caption, direction);
    // The footer goes below whichever reaches lowest: the date part, the 15 high clock icon or the
    // time text.
    y = std::max(dy, std::max(ty + 15, my));
    if (!m_data.footer.isEmpty()) {
        home_text::draw(painter, at(this, 12, y + 6, w, 40), text(10, 500, muted, 2, kLine), m_data.footer,
                        direction);
    }
}

// ---- section heading -------------------------------------------------------------------------------

ZeltoHomeSectionHeading::ZeltoHomeSectionHeading(const QString& title, const QString& actionLabel,
                                                 std::function<void()> onAction, QWidget* parent)
    : QWidget(parent), m_title(new QLabel(title, this)), m_button(new KivoTextButton(QString(), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Plain text keeps a title that contains markup characters from being read as rich text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAccessibleName(title);
    m_title->setWordWrap(true);
    const auto align = [this] {
        m_title->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) |
                              Qt::AlignVCenter);
    };
    align();
    // The label is the connection's context object, so the connection ends when the label is
    // destroyed.
    connect(&DesignContext::instance(), &DesignContext::changed, m_title, align);
    kivo_style::bindLabel(
        m_title, [] { return design::theme().text.titleLarge.withSize(20).withWeight(800); },
        [] { return design::theme().scheme.onSurface; });
    row->addWidget(m_title, 1);
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    m_button->setColor(design::palette().primaryText);
    connect(m_button, &TapControl::tapped, this, [this] {
        if (m_onAction) {
            m_onAction();
        }
    });
    setAction(actionLabel, std::move(onAction));
}

void ZeltoHomeSectionHeading::setTitle(const QString& title) {
    m_title->setText(title);
    m_title->setAccessibleName(title);
}

void ZeltoHomeSectionHeading::setAction(const QString& actionLabel, std::function<void()> onAction) {
    m_onAction = std::move(onAction);
    // Tests m_onAction and not the parameter, whose content is unspecified after the move. A label
    // without a callback, or a callback without a label, leaves the button hidden.
    const bool shown = !actionLabel.isEmpty() && static_cast<bool>(m_onAction);
    m_button->setLabel(shown ? actionLabel : QString());
    m_button->setVisible(shown);
}

KivoTextButton* ZeltoHomeSectionHeading::actionButton() const {
    // isVisibleTo asks whether the button would show once the heading does, so this also works
    // before the heading is on screen; isVisible would report false there.
    return m_button->isVisibleTo(this) ? m_button : nullptr;
}
