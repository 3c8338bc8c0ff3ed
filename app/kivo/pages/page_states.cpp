// The page states and the toast.
#include "kivo/pages/page_states.h"

#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_text.h"
#include "locale/text_direction.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

// A round badge tinted with `colour`, the icon in it.
class StateBadge final : public QWidget {
public:
    StateBadge(QString icon, QColor colour, QWidget* parent)
        : QWidget(parent), m_icon(std::move(icon)), m_colour(std::move(colour)) {
        // The sizes belong together: the 24 px icon is painted at offset 15, and 15 + 24 + 15 = 54
        // keeps it in the middle of the circle.
        setFixedSize(54, 54);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::withOpacity(m_colour, 0.14));
        painter.drawEllipse(QRectF(rect()));
        app_icons::paint(painter, QRectF(15, 15, 24, 24), m_icon, m_colour);
    }

public:
    void setIcon(QString icon) {
        m_icon = std::move(icon);
        update();
    }
    [[nodiscard]] const QString& icon() const { return m_icon; }

private:
    QString m_icon;
    QColor m_colour;
};

// Giving the layout its owner installs it there, so the owner must not have a layout yet; both
// centred states call this before adding anything.
QVBoxLayout* centredColumn(QWidget* owner) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(8);
    column->setAlignment(Qt::AlignCenter);
    return column;
}

// The warning band's fill as it stands on a card.
QColor warningFill(const QColor& warning) {
    // The opacity has to match the one paintEvent fills the band with. Blending it over the card
    // gives the opaque colour that contrast is measured against.
    return text_contrast::over(colors::withOpacity(warning, 0.16), design::palette().surfaceCard);
}

// Must run after page_text::label or page_text::setText, because both put the alignment back to
// the start edge.
QLabel* centred(QLabel* label) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

}  // namespace

LoadingState::LoadingState(Style style, const QString& message, int rows, QWidget* parent)
    : QWidget(parent), m_style(style) {
    // The skeleton returns early: the message is not used and m_message stays null.
    if (style == Style::skeleton) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        // Zero or negative rows still give one block. Three rows give heights 28, 64 and 64, the
        // first standing lower like a title.
        for (int i = 0; i < std::max(rows, 1); ++i) {
            column->addWidget(new LoadingBlock(i == 0 ? 28 : 64, this));
        }
        // No label exists in this style, so the widget's own accessible name has to say that it is
        // loading.
        setAccessibleName(design::context().copy(QStringLiteral("Loading…")));
        return;
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(10);
    auto* spinner = new ZeltoActivityIndicator(std::nullopt, this);
    spinner->setFixedSize(20, 20);
    spinner->setStrokeWidth(2.5);
    m_message =
        page_text::label(message.isEmpty() ? design::context().copy(QStringLiteral("Loading…")) : message,
                         page_text::Role::secondary, this);
    row->addWidget(spinner);
    row->addWidget(m_message, 1);
}

EmptyState::EmptyState(const QString& title, const QString& message, const QString& icon,
                       const QString& actionLabel, std::function<void()> action, QWidget* parent)
    : QWidget(parent) {
    QVBoxLayout* column = centredColumn(this);
    if (!icon.isEmpty()) {
        column->addWidget(new StateBadge(icon, page_text::color(page_text::Role::accent), this), 0,
                          Qt::AlignHCenter);
        column->addSpacing(4);
    }
    m_title = centred(page_text::label(title, page_text::Role::heading, this, true));
    m_message = centred(page_text::label(message, page_text::Role::secondary, this, true));
    // Hidden instead of left out: messageLabel() stays valid for callers, and a hidden widget
    // takes no room in the layout.
    m_message->setVisible(!message.isEmpty());
    column->addWidget(m_title);
    column->addWidget(m_message);
    // Both a label and a callable action are needed; with either missing, no button is made and
    // actionButton() returns null.
    if (!actionLabel.isEmpty() && action) {
        m_action = new ZeltoLiquidButton(actionLabel, this);
        m_action->setSyncAction(std::move(action));
        column->addSpacing(6);
        column->addWidget(m_action, 0, Qt::AlignHCenter);
    }
}

// The header holds the badge as a plain QWidget because its class is local to this source file.
// The cast is valid because the constructor stores a StateBadge there and nothing reassigns it.
void ErrorState::setIcon(const QString& icon) { static_cast<StateBadge*>(m_badge)->setIcon(icon); }

QString ErrorState::icon() const { return static_cast<StateBadge*>(m_badge)->icon(); }

ErrorState::ErrorState(const QString& message, std::function<void()> retry, QWidget* parent)
    : QWidget(parent) {
    QVBoxLayout* column = centredColumn(this);
    m_badge = new StateBadge(QStringLiteral("priority_high"), page_text::color(page_text::Role::danger), this);
    column->addWidget(m_badge, 0, Qt::AlignHCenter);
    m_message = centred(page_text::label(message, page_text::Role::danger, this, true));
    column->addWidget(m_message);
    // An empty std::function tests false, so without a retry m_retry stays null.
    if (retry) {
        m_retry = new ZeltoLiquidButton(design::context().copy(QStringLiteral("Retry")), this);
        m_retry->setSyncAction(std::move(retry));
        column->addSpacing(6);
        column->addWidget(m_retry, 0, Qt::AlignHCenter);
    }
}

void ErrorState::setMessage(const QString& message) {
    page_text::setText(m_message, message);
    // setText has just moved the text to the start edge, so the centring is applied again.
    m_message->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

WarningBanner::WarningBanner(const QString& message, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(0);
    // With the margin of 14 the text starts at 44, while the icon covers 14 to 34, which leaves a
    // gap of 10. The layout mirrors this space in right-to-left, as the painted icon does.
    row->addSpacing(30);  // the icon, painted at the start edge
    const QColor fill = warningFill(design::theme().tokens.warning);
    // The role's usual colour is made readable on the plain card; here the text lies on the tinted
    // band, so its colour is worked out against that fill.
    m_message = page_text::label(message, page_text::Role::body, this, true,
                                 page_text::readable(design::palette().textPrimary, fill));
    row->addWidget(m_message, 1);
    setAccessibleName(message);
}

void WarningBanner::setIcon(const QString& icon) {
    m_icon = icon;
    update();
}

void WarningBanner::setMessage(const QString& message) {
    page_text::setText(m_message, message);
    setAccessibleName(message);
}

void WarningBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor warning = design::theme().tokens.warning;
    // The half-pixel inset puts the 1 px outline on whole pixels, inside the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors::withOpacity(warning, 0.45), 1));
    painter.setBrush(colors::withOpacity(warning, 0.16));
    painter.drawRoundedRect(box, 14, 14);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The icon is centred in a band 40 high at y = 10 + (20 - 20) / 2 = 10. From a height of 44
    // on, the 24 limit holds it at 10 + (24 - 20) / 2 = 12, so it stays beside the first line when
    // the message wraps. In right-to-left, a width of 300 puts its left edge at 266.
    const QRectF icon(rtl ? width() - 14 - 20 : 14, 10 + (std::min(height() - 20, 24) - 20) / 2.0, 20, 20);
    // An icon needs less contrast than small text, hence 3.0 in place of the default 4.5.
    app_icons::paint(painter, icon, m_icon,
                     page_text::readable(warning, warningFill(warning), 3.0));
}

namespace page_toast {

void show(const QString& message, AppToastType kind) {
    common::showAppToast(message, kind);
}

void showFor(const QString& message, std::chrono::milliseconds life, AppToastType kind) {
    toasts::center().showAppToast(message, kind, life);
}

QString unavailableText(const QString& what) {
    // The parts are joined before the lookup, so the whole English sentence is what copy receives,
    // not `what` alone.
    return DesignContext::instance().copy(what + QStringLiteral(" is not available in this version yet."));
}

void showUnavailable(const QString& what) {
    show(unavailableText(what));
}

}  // namespace page_toast
