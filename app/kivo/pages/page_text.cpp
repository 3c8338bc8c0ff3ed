// Texts by role.
#include "kivo/pages/page_text.h"

#include "kivo/pages/clamped_text.h"
#include "locale/text_direction.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/fitting_label.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QLabel>

#include <memory>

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
        case Role::bodyLarge:
            return text.bodyLarge;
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
// it a font or colour of its own since. The colour is read when the label paints (FittingLabel), so a
// re-polish that puts back the palette of an earlier theme does not show; the font is taken again on
// the change, queued behind the window's new style sheet, which re-polishes every widget under it.
void followTheme(FittingLabel* view, Role role) {
    view->followColour([role] { return page_text::color(role); });
    auto applied = std::make_shared<QFont>(font(role));
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, view, [view, role, applied] {
        view->takeFollowedColour();
        if (view->font() == *applied) {
            *applied = font(role);
            view->setFont(*applied);
        }
    }, Qt::QueuedConnection);
}

}  // namespace

QLabel* label(const QString& text, Role role, QWidget* parent, bool wrap, const QColor& color) {
    auto* view = new FittingLabel(parent);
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
    auto* view = new FittingLabel(parent);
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
