// A glass form field: filled, dense, an 18-radius outline coloured by state, label, hint and error text.
#include "ui/controls/glass_text_field.h"

#include "locale/text_direction.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/fitting_label.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/tap_control.h"
#include "ui/app_theme/kivo_palette.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

GlassTextField::GlassTextField(const QString& label, const QString& hint, double scale, QWidget* parent)
    : QWidget(parent), m_label(label), m_hint(hint), m_scale(scale) {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    m_labelView = new FittingLabel(label, this);
    m_labelView->setTextFormat(Qt::PlainText);
    m_labelView->setVisible(!label.isEmpty());
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(hint);
    m_edit->setAccessibleName(label.isEmpty() ? hint : label);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->installEventFilter(this);
    m_errorView = new QLabel(this);
    m_errorView->setTextFormat(Qt::PlainText);
    m_errorView->setWordWrap(true);
    m_errorView->hide();
    layout->addWidget(m_labelView);
    layout->addWidget(m_edit);
    layout->addWidget(m_errorView);
    m_labelView->setBuddy(m_edit);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        if (m_decoration.labelInside || drawsHint()) {
            syncLabel();
            update();
        }
    });
    restyle();
    connect(&DesignContext::instance(), &DesignContext::changed, this, &GlassTextField::restyle);
}

QString GlassTextField::text() const {
    return m_edit->text();
}

void GlassTextField::setText(const QString& text) {
    m_edit->setText(text);
}

void GlassTextField::setError(const QString& error) {
    m_error = error;
    m_errorView->setText(error);
    m_errorView->setVisible(!error.isEmpty());
    m_edit->setAccessibleDescription(error);
    updateMargins();
    update();
}

void GlassTextField::setScale(double scale) {
    m_scale = scale;
    restyle();
}

void GlassTextField::setSuffix(const QString& suffix) {
    m_suffix = suffix;
    updateMargins();
    update();
}

void GlassTextField::setTrailingIcon(const QString& name) {
    m_trailingIcon = name;
    updateMargins();
    update();
}

void GlassTextField::setLeadingIcon(const QString& name, double opacity) {
    m_leadingIcon = name;
    m_leadingOpacity = opacity;
    updateMargins();
    update();
}

namespace {
// The leading icon's size and the room between it and the text.
constexpr double kLeadingIcon = 22.0;
constexpr int kLeadingGap = 12;
// The show/hide control's square and its icon.
constexpr int kRevealBox = 32;
constexpr double kRevealIcon = 20.0;

// Shows or hides the typed text of the line edit it sits in.
class RevealToggle final : public TapControl {
public:
    explicit RevealToggle(QLineEdit* edit) : TapControl(edit, 0.92), m_edit(edit) {
        setObjectName(QStringLiteral("glass_field_reveal"));
        setFocusPolicy(Qt::StrongFocus);
        setFocusRingRadius(kRevealBox / 2.0);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(kRevealBox, kRevealBox);
        connect(this, &TapControl::tapped, this, [this] {
            m_edit->setEchoMode(m_edit->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                          : QLineEdit::Password);
            rename();
            update();
        });
        rename();
    }
    void rename() {
        // Obscured: "Show" reveals the text; shown: "Hide" obscures it again.
        setAccessibleName(DesignContext::instance().copy(obscured() ? QStringLiteral("Show")
                                                                    : QStringLiteral("Hide")));
    }

protected:
    void paintContent(QPainter& painter) override {
        const QRectF box((width() - kRevealIcon) / 2, (height() - kRevealIcon) / 2, kRevealIcon, kRevealIcon);
        app_icons::paint(painter, box, obscured() ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
                         colors::withOpacity(design::theme().scheme.onSurface, 0.78));
    }

private:
    [[nodiscard]] bool obscured() const { return m_edit->echoMode() == QLineEdit::Password; }
    QLineEdit* m_edit;
};
}  // namespace

void GlassTextField::setRevealToggle(bool enabled) {
    if (enabled == (m_reveal != nullptr)) {
        return;
    }
    if (enabled) {
        m_reveal = new RevealToggle(m_edit);
        m_reveal->show();
    } else {
        delete m_reveal;
        m_reveal = nullptr;
    }
    updateMargins();
}

void GlassTextField::placeReveal() {
    if (m_reveal == nullptr) {
        return;
    }
    const bool rtl = DesignContext::instance().layoutDirection() == Qt::RightToLeft;
    const int y = (m_edit->height() - kRevealBox) / 2;
    m_reveal->move(rtl ? 0 : m_edit->width() - kRevealBox, y);
}

std::optional<ZeltoLiquidInputBorder> GlassTextField::currentBorder() const {
    return m_decoration.borderFor(isEnabled(), m_edit->hasFocus(), !m_error.isEmpty());
}

void GlassTextField::setDecorationBuilder(DecorationBuilder builder) {
    m_builder = std::move(builder);
    restyle();
}

void GlassTextField::restyle() {
    const AppTheme& theme = design::theme();
    // Dropping the style sheet gives back the palette kept with it, which is replaced below.
    m_edit->setStyleSheet(QString());
    if (m_builder) {
        m_decoration = m_builder(theme, m_scale);
        m_labelView->setText(m_decoration.label);
        m_labelView->setVisible(!m_decoration.label.isEmpty());
        m_edit->setPlaceholderText(m_decoration.hint);
        m_edit->setAccessibleName(m_decoration.label.isEmpty() ? m_decoration.hint : m_decoration.label);
        if (!m_decoration.prefixIcon.isEmpty()) {
            m_leadingIcon = m_decoration.prefixIcon;
        }
    } else {
        m_decoration = glassInputDecoration(theme.scheme, m_scale, m_hint, m_label);
    }
    m_decoration.applyText(m_labelView, m_decoration.labelStyle);
    m_decoration.applyText(m_edit, GlassFormStyle::textStyle(theme.scheme, m_scale));
    if (drawsHint()) {
        // The placeholder stays the field's accessible hint; the field paints it in its place.
        QPalette colours = m_edit->palette();
        colours.setColor(QPalette::PlaceholderText, Qt::transparent);
        m_edit->setPalette(colours);
    }
    m_decoration.applyText(m_errorView, m_decoration.errorStyle);
    // Label and error sit at the start edge of the language, whatever the script of their text.
    const Qt::Alignment start = text_direction::startEdge(DesignContext::instance().layoutDirection());
    m_labelView->setAlignment(start | Qt::AlignVCenter);
    m_errorView->setAlignment(start | Qt::AlignTop);
    // Set after the palette: with a style-sheet background Qt keeps the palette the field had when its
    // style sheet was applied and puts it back on every repolish, so it is applied anew for each theme
    // (else a theme switched later would leave the placeholder in the old theme's colour).
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    QSizePolicy labelPolicy = m_labelView->sizePolicy();
    labelPolicy.setRetainSizeWhenHidden(m_decoration.labelInside && !m_decoration.label.isEmpty());
    m_labelView->setSizePolicy(labelPolicy);
    syncLabel();
    updateMargins();
    update();
}

bool GlassTextField::drawsHint() const {
    return m_decoration.hintInOwnFont || m_decoration.labelInside;
}

bool GlassTextField::labelResting() const {
    return m_decoration.labelInside && !m_decoration.label.isEmpty() && m_edit->text().isEmpty() &&
           !m_edit->hasFocus();
}

void GlassTextField::syncLabel() {
    const QString label = m_builder ? m_decoration.label : m_label;
    m_labelView->setVisible(!label.isEmpty() && !labelResting());
}

QRect GlassTextField::textRect() const {
    // The line edit keeps 2 pixels on each side of its text, inside the text margins.
    return m_edit->geometry().marginsRemoved(m_edit->textMargins()).adjusted(2, 0, -2, 0);
}

void GlassTextField::updateMargins() {
    // The field's fill reaches the insets beyond the line edit on each side; labels sit outside it.
    const QMarginsF insets = m_decoration.insets();
    const int top = int(std::lround(insets.top()));
    const int bottom = int(std::lround(insets.bottom()));
    auto* box = static_cast<QVBoxLayout*>(layout());
    const bool labelAbove = !m_decoration.labelInside && m_labelView->isVisibleTo(this);
    if (m_decoration.labelInside) {
        // Label and text share the fill, 2 apart; the error keeps its room below the fill.
        box->setSpacing(0);
        m_errorView->setContentsMargins(0, bottom + 4, 0, 0);
    } else {
        box->setSpacing(std::max(top, bottom) + 4);
        m_labelView->setContentsMargins(0, 0, 0, 0);
        m_errorView->setContentsMargins(0, 0, 0, 0);
    }
    m_errorView->setMaximumHeight(m_decoration.errorMaxLines > 0
                                      ? m_decoration.errorMaxLines * m_errorView->fontMetrics().lineSpacing() +
                                            m_errorView->contentsMargins().top()
                                      : QWIDGETSIZE_MAX);
    box->setContentsMargins(int(std::lround(insets.left())), labelAbove ? 0 : top,
                            int(std::lround(insets.right())), m_error.isEmpty() ? bottom : 0);
    // The text starts after the leading icon, on the start side of the language.
    const int room = m_leadingIcon.isEmpty() ? 0 : int(kLeadingIcon) + kLeadingGap;
    int endRoom = m_reveal == nullptr ? 0 : kRevealBox + 4;
    if (!m_trailingIcon.isEmpty()) {
        endRoom += int(kLeadingIcon) + kLeadingGap;
    }
    if (!m_suffix.isEmpty()) {
        endRoom += m_edit->fontMetrics().horizontalAdvance(m_suffix) + kLeadingGap;
    }
    const bool rtl = DesignContext::instance().layoutDirection() == Qt::RightToLeft;
    m_edit->setTextMargins(rtl ? endRoom : room, 0, rtl ? room : endRoom, 0);
    if (m_decoration.labelInside) {
        // The label starts where the text does (after a leading icon), 2 above it.
        m_labelView->setContentsMargins((rtl ? endRoom : room) + 2, 0, (rtl ? room : endRoom) + 2, 2);
    }
    if (m_reveal != nullptr) {
        static_cast<RevealToggle*>(m_reveal)->rename();
        placeReveal();
    }
}

QRectF GlassTextField::fieldRect() const {
    const QMarginsF insets = m_decoration.insets();
    const int top = int(std::lround(insets.top()));
    const int bottom = int(std::lround(insets.bottom()));
    const QRect edit = m_edit->geometry();
    // A label inside the fill widens it upwards, whether the label floats or rests.
    const int upper = m_decoration.labelInside && m_labelView->sizePolicy().retainSizeWhenHidden()
                          ? m_labelView->geometry().top()
                          : edit.top();
    return QRectF(0.5, upper - top + 0.5, width() - 1.0, edit.bottom() + 1 - upper + top + bottom - 1.0);
}

void GlassTextField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF field = fieldRect();
    const auto border = currentBorder();
    const double radius = border ? border->radius : 16.0;
    painter.setBrush(m_decoration.fill);
    painter.setPen(border ? QPen(border->side, border->width) : QPen(Qt::NoPen));
    painter.drawRoundedRect(field, radius, radius);
    if (drawsHint()) {
        // A resting label stands in the hint's place; else the hint, while nothing is typed.
        const bool resting = labelResting();
        const QString text = resting ? m_decoration.label : m_edit->placeholderText();
        if (!text.isEmpty() && (resting || m_edit->text().isEmpty())) {
            const TextStyle& style = resting ? m_decoration.labelStyle : m_decoration.hintStyle;
            QFont font = m_edit->font();
            if (resting || m_decoration.hintInOwnFont) {
                TextStyle own = style;
                own.family = design::theme().text.bodyMedium.family;
                font = design::font(own);
            }
            // A resting label stands in the middle of the whole fill, at the text's start.
            QRect box = textRect();
            if (resting) {
                const QRectF field = fieldRect();
                box.setTop(int(std::lround(field.top())));
                box.setBottom(int(std::lround(field.bottom())));
            }
            const QFontMetrics metrics(font);
            painter.setFont(font);
            painter.setPen(resting ? style.color : m_decoration.hintStyle.color);
            const Qt::Alignment start = text_direction::startEdge(DesignContext::instance().layoutDirection());
            painter.drawText(box, int(start | Qt::AlignVCenter), metrics.elidedText(text, Qt::ElideRight, box.width()));
        }
    }
    if (!m_leadingIcon.isEmpty()) {
        const QRect edit = m_edit->geometry();
        const bool rtl = DesignContext::instance().layoutDirection() == Qt::RightToLeft;
        const double x = rtl ? edit.right() + 1 - kLeadingIcon : edit.left();
        const QRectF box(x, edit.center().y() + 0.5 - kLeadingIcon / 2, kLeadingIcon, kLeadingIcon);
        app_icons::paint(painter, box, m_leadingIcon,
                         colors::withOpacity(design::theme().scheme.onSurface, m_leadingOpacity));
    }
    if (!m_trailingIcon.isEmpty()) {
        // At the end of the box, before the show/hide control when there is one.
        const QRect edit = m_edit->geometry();
        const bool rtl = DesignContext::instance().layoutDirection() == Qt::RightToLeft;
        const int reveal = m_reveal == nullptr ? 0 : kRevealBox + 4;
        const double x = rtl ? edit.left() + reveal : edit.right() + 1 - reveal - kLeadingIcon;
        const QRectF box(x, edit.center().y() + 0.5 - kLeadingIcon / 2, kLeadingIcon, kLeadingIcon);
        app_icons::paint(painter, box, m_trailingIcon,
                         colors::withOpacity(design::theme().scheme.onSurface, m_leadingOpacity));
    }
    if (!m_suffix.isEmpty()) {
        // At the end of the box, before the show/hide control when there is one.
        const QRect edit = m_edit->geometry();
        const bool rtl = DesignContext::instance().layoutDirection() == Qt::RightToLeft;
        const int reveal = m_reveal == nullptr ? 0 : kRevealBox + 4;
        const int width = m_edit->fontMetrics().horizontalAdvance(m_suffix) + 1;
        const QRect box(rtl ? edit.left() + reveal : edit.right() + 1 - reveal - width, edit.top(), width, edit.height());
        painter.setFont(m_edit->font());
        painter.setPen(m_edit->palette().color(QPalette::Text));
        painter.drawText(box, Qt::AlignCenter, m_suffix);
    }
}

bool GlassTextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        if (m_decoration.labelInside) {
            syncLabel();
        }
        update();
    }
    if (watched == m_edit && event->type() == QEvent::Resize) {
        placeReveal();
    }
    return QWidget::eventFilter(watched, event);
}

void GlassTextField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
    QWidget::changeEvent(event);
}
