// Texts by role.
#include "kivo/pages/page_text.h"

#include "kivo/pages/clamped_text.h"
#include "locale/text_direction.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include <cmath>
#include <memory>

namespace {

// A page's label: drawn as any label while its one line fits, and cut by itself when its box is smaller
// than the text (a card of fixed size, a row with more than it can hold): one line ends in an ellipsis
// at its reading end. Wrapped, it breaks its lines itself (painted_text::lines), each line trimmed and
// within the box (Qt's own wrapping lets a right-to-left line's trailing blank push its last letter past
// the start of the box), and stops at the last line that fits, which then ends in an ellipsis. Its text
// and accessible name stay whole.
class PageLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        const QString full = text();
        // A selectable text is drawn by the label's own text control (its selection with it).
        const bool selectable =
            (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) != 0;
        if (full.isEmpty() || textFormat() != Qt::PlainText || indent() > 0 || selectable) {
            QLabel::paintEvent(event);
            return;
        }
        const QRect box = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
        const QString shown = shownText(full, box);
        if (shown == full) {
            QLabel::paintEvent(event);
            return;
        }
        // As QLabel draws a plain text: aligned in the text's own direction, in the style's colours.
        QPainter painter(this);
        drawFrame(&painter);
        const Qt::LayoutDirection direction = full.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        const int flags =
            int(QStyle::visualAlignment(direction, alignment())) |
            (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
        style()->drawItemText(&painter, box, flags, palette(), isEnabled(), shown, foregroundRole());
    }

private:
    // The text as it can be shown in `box`: whole when it fits.
    [[nodiscard]] QString shownText(const QString& full, const QRect& box) const {
        const QFontMetricsF metrics(font());
        if (wordWrap()) {
            const Key key{full, box.size(), font().key()};
            if (key != m_wrappedFor) {
                // Every line when the label is as tall as its text asks, else those its height holds.
                const int room = heightForWidth(width()) <= height()
                                     ? 0
                                     : std::max(1, static_cast<int>((box.height() + metrics.leading()) /
                                                                    metrics.lineSpacing()));
                m_wrapped =
                    painted_text::lines(font(), full, box.width(), room, layoutDirection()).join(u'\n');
                m_wrappedFor = key;
            }
            return m_wrapped;
        }
        QStringList lines = full.split(u'\n');
        bool cut = false;
        for (QString& line : lines) {
            if (metrics.horizontalAdvance(line) > box.width() + 0.5) {
                line = painted_text::elided(font(), line, box.width());
                cut = true;
            }
        }
        return cut ? lines.join(u'\n') : full;
    }

    // The wrapped lines are broken again only when the text, the box or the font changes.
    struct Key {
        QString text;
        QSize size;
        QString font;
        bool operator==(const Key&) const = default;
    };
    mutable Key m_wrappedFor;
    mutable QString m_wrapped;
};

}  // namespace

namespace page_text {

TextStyle style(Role role) {
    const KivoTextTheme& text = design::theme().text;
    switch (role) {
        case Role::title:
            return text.titleLarge.withWeight(700);
        case Role::heading:
            return text.titleMedium.withWeight(700);
        case Role::value:
            return text.headlineLarge;
        case Role::body:
        case Role::secondary:
            return text.bodyMedium;
        case Role::strong:
            return text.bodyMedium.withWeight(700);
        case Role::caption:
            return text.bodySmall;
        case Role::label:
            return text.labelMedium.withWeight(600);
        case Role::small:
            return text.labelSmall;
        case Role::accent:
            return text.bodyMedium.withWeight(600);
        case Role::danger:
        case Role::success:
            return text.bodyMedium.withWeight(600);
    }
    return text.bodyMedium;
}

QFont font(Role role) {
    return design::font(style(role));
}

QColor color(Role role) {
    const KivoPalette& palette = design::palette();
    QColor base = palette.textPrimary;
    switch (role) {
        case Role::secondary:
        case Role::caption:
        case Role::label:
        case Role::small:
            base = palette.textSecondary;
            break;
        case Role::accent:
            base = palette.primaryText;
            break;
        case Role::danger:
            base = palette.danger;
            break;
        case Role::success:
            base = palette.successText;
            break;
        default:
            break;
    }
    return readable(base, palette.surfaceCard);
}

namespace {

// A label in its role's own colour takes the role's font and colour again when the theme or the text
// scale changes (a page need not be built again for a light/dark switch), unless the page has given
// it a font or colour of its own since. Queued: the window's new style sheet re-polishes every widget
// under it on the same change, which puts back the palette a label had at its last polish; applied
// before that, the new colour would be lost until the next change.
void followTheme(QLabel* view, Role role) {
    struct Applied {
        QColor colour;
        QFont font;
    };
    auto applied = std::make_shared<Applied>(Applied{page_text::color(role), font(role)});
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, view, [view, role, applied] {
        if (view->palette().color(QPalette::WindowText) == applied->colour) {
            applied->colour = page_text::color(role);
            setColor(view, applied->colour);
        }
        if (view->font() == applied->font) {
            applied->font = font(role);
            view->setFont(applied->font);
        }
    }, Qt::QueuedConnection);
}

}  // namespace

QLabel* label(const QString& text, Role role, QWidget* parent, bool wrap, const QColor& color) {
    auto* view = new PageLabel(parent);
    view->setTextFormat(Qt::PlainText);
    view->setFont(font(role));
    setColor(view, color.isValid() ? color : page_text::color(role));
    view->setWordWrap(wrap);
    setText(view, text);
    if (!color.isValid()) {
        followTheme(view, role);
    }
    return view;
}

QLabel* label(const QString& text, const TextStyle& style, QWidget* parent, bool wrap) {
    auto* view = new PageLabel(parent);
    view->setTextFormat(Qt::PlainText);
    view->setFont(design::font(style));
    setColor(view, style.color);
    view->setWordWrap(wrap);
    setText(view, text);
    return view;
}

QLabel* named(QLabel* label, const QString& objectName) {
    label->setObjectName(objectName);
    return label;
}

void setText(QLabel* label, const QString& text) {
    const Qt::LayoutDirection direction = DesignContext::instance().layoutDirection();
    // A text from the back end or a user may be megabytes long: the label, its accessible name (which a
    // screen reader reads whole) and the direction check see the shown length only.
    const QString shown = shown_text::clipped(text);
    label->setText(shown);
    label->setAccessibleName(shown);
    label->setLayoutDirection(text_direction::paragraph(shown, direction));
    label->setAlignment(text_direction::startEdge(direction) | Qt::AlignVCenter);
}

void setColor(QLabel* label, const QColor& color) {
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    colours.setColor(QPalette::Text, color);
    label->setPalette(colours);
}

ClampedText* clamped(const QString& text, Role role, int maxLines, QWidget* parent) {
    return new ClampedText(text, style(role), color(role), maxLines, parent);
}

QColor readable(const QColor& colour, const QColor& background, double ratio) {
    const QColor opaqueBackground =
        background.alpha() == 255 ? background : text_contrast::over(background, Qt::white);
    // Judged as the strokes of a small text show the colour, a little paler than the colour itself.
    const bool rightToLeft = design::context().rightToLeft();
    const auto reaches = [&](const QColor& ink) {
        return text_contrast::ratio(text_contrast::seenAsText(ink, opaqueBackground, rightToLeft),
                                    opaqueBackground) >= ratio;
    };
    const QColor start = text_contrast::over(colour, opaqueBackground);
    if (reaches(start)) {
        return start;
    }
    const QColor target =
        colors::relativeLuminance(opaqueBackground) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    QColor current = start;
    for (int step = 1; step <= 20; ++step) {
        current = colors::lerp(start, target, step / 20.0);
        if (reaches(current)) {
            return current;
        }
    }
    return target;
}

QLabel* glyph(const QString& icon, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setPixmap(app_icons::icon(icon, design::palette().primaryText, size).pixmap(size, size));
    label->setFixedSize(size, size);
    label->setAccessibleName(QString());
    return label;
}

}  // namespace page_text
