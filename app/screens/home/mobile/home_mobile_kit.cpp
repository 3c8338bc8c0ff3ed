// The mobile home's small building blocks.
#include "screens/home/mobile/home_mobile_kit.h"

#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// A one-line label that gives up width: the text is cut with an ellipsis at its reading end.
class ElidingLabel final : public QLabel {
public:
    using QLabel::QLabel;
    // A one-line QLabel normally asks for its whole text width as a minimum, which would stop the
    // layout from narrowing it. Zero width allows that; the height stays QLabel's own.
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (wordWrap()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        const QRect box = contentsRect();
        // The cut is worked out from the full text at each paint, so a label that gets wider shows
        // more of it again.
        const QString shown = QFontMetrics(font()).elidedText(text(), Qt::ElideRight, box.width());
        painter.drawText(box, static_cast<int>(alignment()), shown);
    }
};

}  // namespace

namespace home_kit {

QString glyph(const char* preferred, const char* fallback) {
    const QString name = QString::fromLatin1(preferred);
    // The fallback is returned without a look-up, so pass a name the icon set is known to have.
    return app_icons::has(name) ? name : QString::fromLatin1(fallback);
}

QColor secondary() {
    const AppTheme& theme = design::theme();
    // A theme that leaves the variant colour unset yields the normal text colour here, not an
    // invalid one.
    return theme.scheme.onSurfaceVariant.isValid() ? theme.scheme.onSurfaceVariant : theme.scheme.onSurface;
}

QLabel* label(const QString& text, Text role, QWidget* parent, int lines, std::optional<QColor> color) {
    const AppTheme& theme = design::theme();
    auto* view = new ElidingLabel(text, parent);
    view->setTextFormat(Qt::PlainText);
    // The name is copied once. Code that changes the label's text later must set the accessible
    // name as well.
    view->setAccessibleName(text);
    QFont font;
    QColor colour = theme.scheme.onSurface;
    switch (role) {
        case Text::title:
            font = design::font(theme.text.titleMedium.withSize(19).withWeight(800));
            break;
        case Text::heading:
            font = design::font(theme.text.titleSmall.withSize(14).withWeight(700));
            break;
        case Text::body:
            font = design::font(theme.text.bodyMedium.withSize(13));
            break;
        case Text::caption:
            font = design::font(theme.text.bodySmall.withSize(12).withWeight(500));
            colour = secondary();
            break;
        case Text::label:
            font = design::font(theme.text.labelMedium.withSize(12).withWeight(700));
            break;
        case Text::value:
            font = design::font(theme.text.titleLarge.withSize(16).withWeight(800));
            break;
        case Text::small:
            font = design::font(theme.text.labelSmall.withSize(11).withWeight(500));
            colour = secondary();
            break;
    }
    view->setFont(font);
    QPalette palette = view->palette();
    // A colour given by the caller wins over the role's, including the secondary colour of caption
    // and small.
    palette.setColor(QPalette::WindowText, color.value_or(colour));
    view->setPalette(palette);
    if (lines > 1) {
        view->setWordWrap(true);
        // The height limit is what holds the text to `lines`: with a line spacing of 16, three
        // lines give 16 × 3 + 2 = 50. Longer text is cut there without an ellipsis, since wrapped
        // labels skip the eliding paint.
        view->setMaximumHeight(QFontMetrics(font).lineSpacing() * lines + 2);
        view->setMinimumWidth(0);
    }
    view->setSizePolicy(QSizePolicy::Preferred, lines > 1 ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    view->setAlignment((design::context().rightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return view;
}

}  // namespace home_kit

HomeTapCard::HomeTapCard(double radius, std::function<void()> onTap, QWidget* parent, bool glass)
    : TapControl(parent, 0.98), m_radius(radius), m_glass(glass) {
    // A card without an action does not react to taps. This test has to come before the connect
    // below, which moves onTap away and leaves nothing dependable to test.
    setInteractive(static_cast<bool>(onTap));
    if (onTap) {
        connect(this, &TapControl::tapped, this, [onTap = std::move(onTap)] { onTap(); });
    }
    setFocusRingRadius(radius);
    setAttribute(Qt::WA_Hover);
}

void HomeTapCard::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    QColor fill = m_fill.value_or(palette.surfaceCard);
    // A fill set through setFill wins over the glass look; the translucent surface is used just
    // while no fill is set.
    if (m_glass && !m_fill) {
        fill = colors::withOpacity(palette.surfaceElevated, design::context().darkMode() ? 0.72 : 0.86);
    }
    // The half-pixel inset puts the middle of the 1-wide border inside the widget. Without it the
    // outer half of the line would be clipped.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(m_border.value_or(palette.hairline), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, m_radius, m_radius);
}

HomeIconTile::HomeIconTile(const QString& icon, const QColor& color, int size, bool round, QWidget* parent,
                           std::optional<QColor> fill)
    : QWidget(parent), m_icon(icon), m_color(color), m_round(round), m_fill(std::move(fill)) {
    setFixedSize(size, size);
    // Presses pass through to the card underneath, so a tap on the icon counts as a tap on the
    // card.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HomeIconTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill.value_or(colors::withOpacity(m_color, 0.14)));
    const QRectF box(rect());
    // A square tile's corners grow with its size up to 12: a 24-pixel tile gets 8, a 48-pixel one
    // gets 12 instead of 16. Half the width makes a full circle.
    const double radius = m_round ? box.width() / 2 : std::min(12.0, box.width() / 3);
    painter.drawRoundedRect(box, radius, radius);
    const double icon = box.width() * 0.5;
    app_icons::paint(painter, QRectF(box.center().x() - icon / 2, box.center().y() - icon / 2, icon, icon),
                     m_icon, m_color);
}

HomeProgressBar::HomeProgressBar(double value, int height, QWidget* parent, double trackOpacity)
    : QWidget(parent), m_value(std::clamp(value, 0.0, 1.0)), m_trackOpacity(trackOpacity) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    accessibility::setRole(this, QAccessible::ProgressBar);
}

void HomeProgressBar::setValue(double value) {
    // Clamped as in the constructor, so paintEvent can rely on a value from 0 to 1 and the bar
    // never outgrows its track.
    m_value = std::clamp(value, 0.0, 1.0);
    update();
}

void HomeProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const KivoPalette& palette = design::palette();
    const QRectF track(rect());
    const double radius = track.height() / 2;
    painter.setBrush(colors::withOpacity(palette.textPrimary, m_trackOpacity));
    painter.drawRoundedRect(track, radius, radius);
    // Zero must leave before the minimum width below, or an empty bar would show a dot.
    if (m_value <= 0) {
        return;
    }
    QRectF bar = track;
    // The bar is at least as wide as it is high, which keeps its ends round. On a 200 × 8 track,
    // 0.01 gives 2 and is raised to 8, while 0.5 gives 100.
    bar.setWidth(std::max(track.height(), track.width() * m_value));
    // In right-to-left layouts progress grows from the right edge.
    if (layoutDirection() == Qt::RightToLeft) {
        bar.moveRight(track.right());
    }
    painter.setBrush(palette.primary);
    painter.drawRoundedRect(bar, radius, radius);
}
