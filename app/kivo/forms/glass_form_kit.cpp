// The glass form kit: status colours and badge, dropdown field, second input decoration, glass button.
#include "kivo/forms/glass_form_kit.h"

#include "kivo/foundation/kivo_style.h"
#include "locale/text_direction.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/button_rules.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/painted_text.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/fitting_label.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSizeF>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// The status is reduced to lower-case letters without spaces, underscores or hyphens, so that
// spellings of one status meet in one word: "In Progress", "in_progress" and "IN-PROGRESS" are all
// searched as "inprogress".
QColor glassStatusColor(const QString& status) {
    static const QRegularExpression separators(QStringLiteral("[\\s_-]"));
    const QString word = status.toLower().remove(separators);
    struct Rule {
        const char* part;
        quint32 color;
    };
    // The parts are searched in this order and the first one found wins, so a longer part must
    // stand before a shorter one it contains. "Pending Approval" becomes "pendingapproval" and
    // takes the first colour; with "pending" ahead of it, it would turn red.
    static constexpr Rule rules[] = {
        {"pendingapproval", 0xFF690AD3},
        {"pending", 0xFFEA2F2F},
        {"complete", 0xFF3CAE5C},
        {"progress", 0xFFB953C0},
        {"ongoing", 0xFFFD6922},
        {"going", 0xFFFD6922},
        {"hold", 0xFFFFBD49},
        {"cancel", 0xFFFF0303},
        {"reject", 0xFF8D0E06},
        {"fail", 0xFFC41520},
        {"accept", 0xFF00968A},
        {"wait", 0xFF2CAFAF},
    };
    for (const Rule& rule : rules) {
        // A part may stand anywhere in the word, which is how "On Hold" ("onhold") finds "hold"
        // and both "Cancelled" and "Canceled" find "cancel".
        if (word.contains(QLatin1String(rule.part))) {
            return colors::argb(rule.color);
        }
    }
    // A status that no rule matches, an empty one included, shows the same green as "complete".
    return colors::argb(0xFF3CAE5C);
}

// ---- GlassStatusBadge ------------------------------------------------------------------------------

namespace {
class StatusDot final : public QWidget {
public:
    StatusDot(const QColor& color, double size, QWidget* parent) : QWidget(parent), m_color(color) {
        // Rounded up so that a scaled dot never loses a fraction of a pixel: 7 at a scale of 0.92
        // is 6.44 and gives a 7 px square, which the ellipse then fills.
        setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
};
}  // namespace

// An opaque tint: both colours are rebuilt from red, green and blue alone, so a translucent
// surface or status cannot make the pill see-through. The mix lies 14 % of the way to the status;
// on a white surface a red channel of 60 gives 255 - 195 * 0.14, about 228.
QColor GlassStatusBadge::fillFor(const QColor& status, const QColor& surface) {
    return colors::lerp(QColor(surface.red(), surface.green(), surface.blue()),
                        QColor(status.red(), status.green(), status.blue()), 0.14);
}

// The status only picks the colour, while the label is what is shown and read aloud; the caller
// words the label itself. The dot keeps the colour found here for good, as no theme change touches
// it.
GlassStatusBadge::GlassStatusBadge(const QString& status, const QString& label, double scale, QWidget* parent)
    : QWidget(parent), m_color(glassStatusColor(status)) {
    accessibility::setRole(this, QAccessible::StaticText);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* pill = new ZeltoLiquidContainer({}, this);
    outer->addWidget(pill);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(int(std::lround(10 * scale)), int(std::lround(6 * scale)),
                            int(std::lround(10 * scale)), int(std::lround(6 * scale)));
    row->setSpacing(int(std::lround(6 * scale)));
    row->addWidget(new StatusDot(m_color, 7 * scale, pill), 0, Qt::AlignVCenter);
    auto* text = new QLabel(label, pill);
    // Plain text, so that a label holding markup characters is shown as written instead of being
    // taken for rich text.
    text->setTextFormat(Qt::PlainText);
    kivo_style::bindLabel(
        text, [] { return design::theme().text.labelMedium; },
        [] { return design::theme().scheme.onSurface; });
    row->addWidget(text);
    // The fill is mixed with the theme's surface, so it has to be worked out again on each design
    // change. The label needs no line here, since its style and colour are bound through functions
    // that read the current theme.
    auto restyle = [this, pill] {
        BoxDecoration decoration;
        decoration.color = fillFor(m_color, design::theme().scheme.surface);
        decoration.radius = BorderRadiusSpec{CornerRadii::all(999)};
        pill->setDecoration(decoration);
    };
    restyle();
    // The badge is the connection's context object, so the connection ends with it and the
    // captured pill is not used after the badge is gone.
    connect(&DesignContext::instance(), &DesignContext::changed, this, restyle);
}

// ---- decoration V2 ---------------------------------------------------------------------------------

namespace glass_form {

// Follows the shorter side of the window, so turning a device does not change the scale. 390 wide
// gives 1.0; 360 gives about 0.923; 320 would give 0.82 and is held at 0.92; a window of 1200 by
// 800 would give 2.05 and is held at 1.15.
double decorationScale(const QSizeF& window) {
    return std::clamp(std::min(window.width(), window.height()) / 390.0, 0.92, 1.15);
}

// Whole pixels, as the label's font is set by pixel size: the scale limits 0.92 and 1.15 give 11
// (from 11.04) and 14 (from 13.8).
int dropdownLabelSize(double scale) {
    return int(std::lround(12.0 * scale));
}

}  // namespace glass_form

// Mind the order of the strings: here the icon comes before the label, while
// glassInputDecoration() takes the label before the icon. All are QStrings, so the compiler would
// not notice a swap.
GlassInputDecoration glassInputDecorationV2(const ColorScheme& scheme, const QSizeF& window,
                                            const QString& hint, const QString& icon, const QString& label) {
    return glassInputDecoration(scheme, glass_form::decorationScale(window), hint, label, icon);
}

// ---- GlassComboBox ---------------------------------------------------------------------------------

GlassComboBox::GlassComboBox(double scale, QWidget* parent) : QComboBox(parent), m_scale(scale) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Run once by hand before connecting: the decoration and font must be in place before a size
    // hint or paint reads them, and the signal only reports later changes.
    restyle();
    connect(&DesignContext::instance(), &DesignContext::changed, this, &GlassComboBox::restyle);
    // A wrapped choice takes the lines of the entry chosen.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (m_lines > 1) {
            updateGeometry();
        }
    });
}

namespace {

// The menu's entries wrapped onto at most the combo box's lines, the last cut with an ellipsis.
class WrappedEntryDelegate final : public QStyledItemDelegate {
public:
    // The combo box is both the parent, which deletes the delegate, and the source of the font,
    // line limit and direction. These are read at each call, so a restyled combo box needs no new
    // delegate.
    explicit WrappedEntryDelegate(GlassComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    // The height is the larger of the style's own and that of the wrapped lines with padding: two
    // lines of 20 px need 2 * 20 + 2 * 8 = 56. The width stays the style's.
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        const QStringList shown = linesOf(index, textWidth());
        const QFontMetrics metrics(m_combo->font());
        return {base.width(), std::max(base.height(), int(shown.size()) * metrics.lineSpacing() + 2 * kPad)};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The style draws the row from a copy without text, which leaves the background and the
        // selection to it; the wrapped lines are then drawn on top. With the text left in, the
        // entry would appear twice.
        QStyleOptionViewItem blank = option;
        initStyleOption(&blank, index);
        blank.text.clear();
        QStyle* style = blank.widget != nullptr ? blank.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &blank, painter, blank.widget);
        const QStringList shown = linesOf(index, option.rect.width() - 2 * kPad);
        const QFontMetrics metrics(m_combo->font());
        const Qt::LayoutDirection direction = m_combo->layoutDirection();
        painter->save();
        painter->setFont(m_combo->font());
        // A selected row lies on the highlight colour, so its text takes the matching palette
        // role. The ordinary text colour is the one GlassComboBox::restyle() gives the menu.
        painter->setPen(option.palette.color((option.state & QStyle::State_Selected) != 0 ? QPalette::HighlightedText
                                                                                            : QPalette::Text));
        // The lines are centred as one block: two lines of 20 px in a 56 px row start (56 - 40) /
        // 2 = 8 px below its top.
        double y = option.rect.top() + (option.rect.height() - int(shown.size()) * metrics.lineSpacing()) / 2.0;
        for (const QString& line : shown) {
            painted_text::drawAtStart(*painter, QRectF(option.rect.left() + kPad, y, option.rect.width() - 2 * kPad,
                                                       metrics.lineSpacing()),
                                      Qt::AlignVCenter, line, direction);
            y += metrics.lineSpacing();
        }
        painter->restore();
    }

private:
    static constexpr int kPad = 8;
    // sizeHint() has no row rectangle to go by, so it measures against the menu's viewport, or the
    // combo box itself while the viewport has no width. The floor of 40 keeps a very narrow menu
    // from being measured at a zero or negative width.
    [[nodiscard]] double textWidth() const {
        const QWidget* port = m_combo->view() != nullptr ? m_combo->view()->viewport() : nullptr;
        const int width = port != nullptr && port->width() > 0 ? port->width() : m_combo->width();
        return std::max(40, width - 2 * kPad);
    }
    // Shared by sizeHint() and paint() so that both break the text by the same rules. An entry
    // without text still counts as one empty line, which keeps its row at full height.
    [[nodiscard]] QStringList linesOf(const QModelIndex& index, double width) const {
        const QStringList shown = painted_text::lines(m_combo->font(), index.data(Qt::DisplayRole).toString(),
                                                      std::max(1.0, width), m_combo->textLines(),
                                                      m_combo->layoutDirection());
        return shown.isEmpty() ? QStringList{QString()} : shown;
    }
    GlassComboBox* m_combo;
};

}  // namespace

// Anything below 1 counts as 1. With more lines the height depends on the width, so the policy
// must announce height-for-width; without that flag a layout would not ask heightForWidth() and
// the wrapped choice would get no room to grow.
void GlassComboBox::setTextLines(int lines) {
    m_lines = std::max(1, lines);
    if (m_lines > 1) {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setItemDelegate(new WrappedEntryDelegate(this));
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    updateGeometry();
    update();
}

// The width left for the choice, by the same sums as paintEvent(): padding on both sides, the 24
// px arrow with a 4 px gap, and 30 px for an icon (20 plus a gap of 10). At 300 px with a padding
// of 16 and an icon that is 300 - 32 - 24 - 4 - 30 = 210. Change both places together, or the
// measured lines no longer fit the painted ones.
double GlassComboBox::choiceWidth(int width) const {
    const double pad = m_decoration.contentPadding;
    const double lead = m_decoration.prefixIcon.isEmpty() ? 0 : 30;
    return std::max(1.0, width - 2 * pad - 24 - 4 - lead);
}

// The lines for a given width, or for the current one when none is given. heightForWidth() passes
// the width a layout is trying out, while painting uses the real one. There is always at least one
// line, so the height never collapses on an empty choice.
QStringList GlassComboBox::shownLines(std::optional<int> width) const {
    const bool hint = currentIndex() < 0 && !placeholderText().isEmpty();
    const QString text = hint ? placeholderText() : currentText();
    const QStringList shown = painted_text::lines(font(), text, choiceWidth(width.value_or(this->width())), m_lines,
                                                  layoutDirection());
    return shown.isEmpty() ? QStringList{QString()} : shown;
}

// Padding above and below the choice, plus the label's line and a 2 px gap when there is an inline
// label. Two lines of 20 px with a padding of 16 and no label give 40 + 32 = 72.
int GlassComboBox::heightForWidth(int width) const {
    const int pad = int(std::lround(m_decoration.contentPadding));
    const int choice = m_lines > 1 ? int(shownLines(width).size()) * QFontMetrics(font()).lineSpacing()
                                   : QFontMetrics(font()).height();
    if (!m_decoration.label.isEmpty()) {
        return QFontMetrics(design::font(m_decoration.labelStyle)).height() + 2 + choice + 2 * pad;
    }
    return std::max(QFontMetrics(font()).height(), choice) + 2 * pad;
}

void GlassComboBox::setScale(double scale) {
    m_scale = scale;
    restyle();
}

// Only whether the message is empty matters to the painting here: it selects the border. The words
// themselves are shown by the field around the combo box, see GlassDropdownField::validate().
void GlassComboBox::setError(const QString& error) {
    m_error = error;
    update();
}

void GlassComboBox::setInlineLabel(const QString& label, const QString& prefixIcon) {
    m_inlineLabel = label;
    m_inlineIcon = prefixIcon;
    restyle();
}

// Rebuilds everything derived from theme, scale, inline label and icon. The setters for those
// store their value and end here, so the decoration is never patched in place.
void GlassComboBox::restyle() {
    const AppTheme& theme = design::theme();
    m_decoration = glassInputDecoration(theme.scheme, m_scale, {}, m_inlineLabel, m_inlineIcon);
    // The adjuster runs on the freshly built decoration each time, so its changes survive a theme
    // or scale change and do not add up from one restyle to the next.
    if (m_adjust) {
        m_adjust(m_decoration, theme);
    }
    TextStyle text = GlassFormStyle::textStyle(theme.scheme, m_scale);
    text.family = theme.text.bodyMedium.family;
    setFont(design::font(text));
    // The menu in the card colour.
    QPalette menu = view()->palette();
    menu.setColor(QPalette::Base, theme.palette.surfaceCard);
    menu.setColor(QPalette::Window, theme.palette.surfaceCard);
    menu.setColor(QPalette::Text, theme.scheme.onSurface);
    view()->setPalette(menu);
    updateGeometry();
    update();
}

void GlassComboBox::setDecorationAdjuster(DecorationAdjuster adjust) {
    m_adjust = std::move(adjust);
    restyle();
}

QSize GlassComboBox::sizeHint() const {
    if (m_lines > 1) {
        // The height depends on the width, so the present width is used once there is one; before
        // the first layout the hint's own 200 stands in for it.
        return {200, heightForWidth(width() > 0 ? width() : 200)};
    }
    const int pad = int(std::lround(m_decoration.contentPadding));
    if (!m_decoration.label.isEmpty()) {
        // The label's line over the choice's, inside the same padding.
        return {200, QFontMetrics(design::font(m_decoration.labelStyle)).height() + 2 + QFontMetrics(font()).height() + 2 * pad};
    }
    return {200, QFontMetrics(font()).height() + 2 * pad};
}

// The field may shrink to 80 px in width but not in height, since the choice is elided or wrapped,
// never cut at the bottom.
QSize GlassComboBox::minimumSizeHint() const {
    return {80, sizeHint().height()};
}

void GlassComboBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& scheme = design::theme().scheme;
    // Inset by half a pixel so that a 1 px border falls on whole pixels and is not cut off at the
    // widget's edge.
    const QRectF field = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Enabled, focus and error state together choose the border. When the decoration has none for
    // that state, the fill is drawn without an outline and with a radius of 16.
    const auto border = m_decoration.borderFor(isEnabled(), hasFocus(), !m_error.isEmpty());
    const double radius = border ? border->radius : 16.0;
    painter.setBrush(m_decoration.fill);
    painter.setPen(border ? QPen(border->side, border->width) : QPen(Qt::NoPen));
    painter.drawRoundedRect(field, radius, radius);
    const double pad = m_decoration.contentPadding;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double arrow = 24;
    // Positions are mirrored by hand: the arrow sits at the end edge and the icon at the start
    // edge, so in a right-to-left layout the arrow is on the left and the text begins after it.
    const QRectF arrowBox(rtl ? pad : width() - pad - arrow, (height() - arrow) / 2, arrow, arrow);
    app_icons::paint(painter, arrowBox, u"keyboard_arrow_down", colors::withOpacity(scheme.onSurface, 0.75));
    double lead = 0;
    if (!m_decoration.prefixIcon.isEmpty()) {
        const double icon = 20;
        lead = icon + 10;
        const QRectF iconBox(rtl ? width() - pad - icon : pad, (height() - icon) / 2, icon, icon);
        app_icons::paint(painter, iconBox, m_decoration.prefixIcon, isEnabled() ? m_decoration.labelStyle.color : design::palette().textDisabled);
    }
    QRectF text(rtl ? pad + arrow + 4 : pad + lead, 0, width() - 2 * pad - arrow - 4 - lead, height());
    const Qt::LayoutDirection direction = rtl ? Qt::RightToLeft : Qt::LeftToRight;
    if (!m_decoration.label.isEmpty()) {
        const QFont labelFont = design::font(m_decoration.labelStyle);
        const QFontMetrics labelMetrics(labelFont);
        const QFontMetrics valueMetrics(font());
        // Label and choice are centred as one block with 2 px between them. In a height of 60,
        // with lines of 15 and 19, the label starts at (60 - 15 - 2 - 19) / 2 = 12 and the choice
        // at 12 + 15 + 2 = 29.
        const double top = (height() - labelMetrics.height() - 2 - valueMetrics.height()) / 2;
        painter.save();
        painter.setFont(labelFont);
        painter.setPen(isEnabled() ? m_decoration.labelStyle.color : design::palette().textDisabled);
        painted_text::drawAtStart(painter, QRectF(text.x(), top, text.width(), labelMetrics.height()), Qt::AlignVCenter,
                                  labelMetrics.elidedText(m_decoration.label, Qt::ElideRight, int(text.width())), direction);
        painter.restore();
        // From here on the text box is only the choice's line, so the drawing at the end of the
        // method serves fields with and without a label alike.
        text = QRectF(text.x(), top + labelMetrics.height() + 2, text.width(), valueMetrics.height());
    }
    // Nothing chosen: the hint, in the hint's colour.
    const bool hint = currentIndex() < 0 && !placeholderText().isEmpty();
    painter.setPen(!isEnabled() ? design::palette().textDisabled
                                : (hint ? m_decoration.hintStyle.color : scheme.onSurface));
    if (m_lines > 1 && m_decoration.label.isEmpty()) {
        // The choice over as many lines as it takes, at most m_lines, centred as a block.
        const QStringList shown = shownLines();
        const double spacing = QFontMetrics(font()).lineSpacing();
        double y = (height() - spacing * double(shown.size())) / 2;
        for (const QString& line : shown) {
            painted_text::drawAtStart(painter, QRectF(text.x(), y, text.width(), spacing), Qt::AlignVCenter, line,
                                      direction);
            y += spacing;
        }
        return;
    }
    painted_text::drawAtStart(
        painter, text, Qt::AlignVCenter,
        QFontMetrics(font()).elidedText(hint ? placeholderText() : currentText(), Qt::ElideRight, int(text.width())),
        direction);
}

// ---- GlassDropdownField ----------------------------------------------------------------------------

GlassDropdownField::GlassDropdownField(const QString& label, QList<Item> items, std::optional<QVariant> value,
                                       double scale, QWidget* parent)
    : QWidget(parent), m_englishLabel(label), m_scale(scale) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout();
    header->setSpacing(8);
    m_label = new FittingLabel(this);
    header->addWidget(m_label, 1);
    column->addLayout(header);
    column->addSpacing(8);
    m_combo = new GlassComboBox(scale, this);
    for (const Item& item : items) {
        m_combo->addItem(item.text, item.value);
    }
    // Set explicitly even for "none": a QComboBox selects its first entry by itself when it is
    // filled. A value that no item holds gives -1 from findData() and so also shows nothing
    // chosen.
    m_combo->setCurrentIndex(value ? m_combo->findData(*value) : -1);
    column->addWidget(m_combo);
    m_error = new QLabel(this);
    m_error->setTextFormat(Qt::PlainText);
    m_error->hide();
    column->addWidget(m_error);
    m_label->setBuddy(m_combo);
    // Holds all that depends on language or theme. The label is kept in English and translated
    // anew on each run, so a language change replaces the text, the accessible name, the font
    // family and the alignment at once.
    auto restyle = [this] {
        const DesignContext& context = DesignContext::instance();
        const QString text = context.copy(m_englishLabel);
        m_label->setText(text);
        m_combo->setAccessibleName(text);
        // The app's secondary text style: grey, regular weight, Inter (Almarai for right-to-left languages).
        TextStyle secondary;
        secondary.family = AppFonts::bodyFamily(context.rightToLeft());
        secondary.size = glass_form::dropdownLabelSize(m_scale);
        secondary.weight = 400;
        secondary.color = design::palette().textSecondary;
        QFont font(secondary.family);
        font.setPixelSize(int(secondary.size));
        font.setWeight(QFont::Normal);
        m_label->setFont(font);
        // At the start edge of the language whatever the script of the label.
        const Qt::Alignment start = text_direction::startEdge(context.layoutDirection());
        m_label->setAlignment(start | Qt::AlignVCenter);
        m_error->setAlignment(start | Qt::AlignTop);
        QPalette p = m_label->palette();
        p.setColor(QPalette::WindowText, secondary.color);
        m_label->setPalette(p);
        const TextStyle error = GlassFormStyle::errorStyle(design::theme().scheme, m_scale);
        m_error->setFont(design::font(error));
        QPalette e = m_error->palette();
        e.setColor(QPalette::WindowText, error.color);
        m_error->setPalette(e);
    };
    restyle();
    connect(&DesignContext::instance(), &DesignContext::changed, this, restyle);
    // activated is sent only for a choice the user makes, so setting the index from code does not
    // call back into the owner, which could otherwise loop.
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        if (m_onChanged) {
            m_onChanged(m_combo->itemData(index));
        }
    });
    // Focus given to the field goes to the combo box, the part that handles the keyboard.
    setFocusProxy(m_combo);
}

// The field owns the help widget: a new one replaces and deletes the old, and null just removes
// it. The cast relies on the header row being the first item of the column, as the constructor
// builds it.
void GlassDropdownField::setHelp(QWidget* help) {
    delete m_help;
    m_help = help;
    if (help != nullptr) {
        help->setParent(this);
        static_cast<QHBoxLayout*>(layout()->itemAt(0)->layout())->addWidget(help);
    }
}

// No choice is told apart from a choice whose value is itself an invalid QVariant: the first gives
// nullopt, the second a set optional.
std::optional<QVariant> GlassDropdownField::value() const {
    if (m_combo->currentIndex() < 0) {
        return std::nullopt;
    }
    return m_combo->currentData();
}

// Without a validator the message is empty and the field is valid. The result is written to the
// error line, the border and the accessible description together, so an empty message also clears
// an earlier error from all three.
bool GlassDropdownField::validate() {
    const QString message = m_validator ? m_validator(value()) : QString();
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    m_combo->setError(message);
    m_combo->setAccessibleDescription(message);
    return message.isEmpty();
}

// ---- GlassButton -----------------------------------------------------------------------------------

GlassButton::GlassButton(const QString& label, const QString& icon, bool filled, QWidget* parent)
    : TapControl(parent, 0.96), m_label(label), m_icon(icon), m_filled(filled) {
    setAccessibleName(label);
    setFocusRingRadius(999);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The button starts disabled and becomes usable only when an action is set.
    setOnPressed(nullptr);
    setFixedHeight(minimumHeightNow());
    connect(this, &TapControl::tapped, this, [this] {
        if (m_usable && m_onPressed) {
            // The action is copied before it is called: it may set another action on this button,
            // which would otherwise destroy the function while it is still running.
            const auto pressed = m_onPressed;
            pressed();
        }
    });
}

void GlassButton::setIconInk(std::function<QColor()> ink) {
    m_iconInk = std::move(ink);
    update();
}

// The one place that decides whether the button is enabled: it must be usable and have an action.
// setUsable() comes through here too, so the two conditions cannot drift apart.
void GlassButton::setOnPressed(std::function<void()> onPressed) {
    m_onPressed = std::move(onPressed);
    // Without an action the button is disabled, also for assistive technology.
    setInteractive(m_usable && static_cast<bool>(m_onPressed));
    setEnabled(m_usable && static_cast<bool>(m_onPressed));
    update();
}

void GlassButton::setLabel(const QString& label) {
    m_label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

void GlassButton::setIcon(const QString& icon) {
    m_icon = icon;
    updateGeometry();
    update();
}

void GlassButton::setUsable(bool usable) {
    m_usable = usable;
    // Hands the present action back to itself to work out the enabled state again. It is moved
    // into the parameter first and then back, so it is not lost.
    setOnPressed(std::move(m_onPressed));
}

void GlassButton::setPadding(std::optional<QMargins> padding) {
    m_padding = padding;
    setFixedHeight(minimumHeightNow());
    updateGeometry();
}

// A fixed width sets both the minimum and the maximum, so both have to be released to return to
// the natural width.
void GlassButton::setButtonWidth(std::optional<int> width) {
    if (width) {
        setFixedWidth(*width);
    } else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

QMargins GlassButton::padding() const {
    // Without a padding of its own the button has 24 px on each side, and 16 on the left when it
    // has an icon.
    return m_padding.value_or(QMargins(m_icon.isEmpty() ? 24 : 16, 0, 24, 0));
}

int GlassButton::minimumHeightNow() const {
    // A page's padding goes through the liquid style, which brings the 52 default minimum height
    // (never below 44); the plain button keeps the toolkit's 40.
    if (!m_padding) {
        return 40;
    }
    ButtonStyle style;
    style.padding = m_padding;
    const auto resolved = ZeltoLiquidButtonStyles::resolve(style);
    return int(resolved->minimumSizeFor(ButtonState::normal).value_or(QSizeF(44, 52)).height());
}

// 18 px of icon and 8 of gap go before the label. An icon and a label 60 px wide with the default
// padding give 16 + 26 + 60 + 1 + 24 = 127. setLabel(), setIcon() and setPadding() call
// updateGeometry() because they change this sum.
QSize GlassButton::sizeHint() const {
    const QFontMetrics metrics(design::font(design::theme().text.labelLarge));
    const QMargins pad = padding();
    const int icon = m_icon.isEmpty() ? 0 : 18 + 8;
    // One pixel of slack so that the label never elides at its own width.
    return {pad.left() + icon + metrics.horizontalAdvance(m_label) + 1 + pad.right(), minimumHeightNow()};
}

void GlassButton::setTonal(bool tonal) {
    m_tonal = tonal;
    update();
}

// Icon and label are centred together in the real width; the padding counts only in sizeHint(). At
// 127 px with a 60 px label the content starts at (127 - 26 - 60) / 2 = 20.5. A button too narrow
// for its content starts at 0 and elides.
double GlassButton::contentStart() const {
    const QFontMetrics metrics(design::font(design::theme().text.labelLarge));
    const double iconSpace = m_icon.isEmpty() ? 0 : 18 + 8;
    return std::max(0.0, (width() - iconSpace - metrics.horizontalAdvance(m_label)) / 2);
}

QRectF GlassButton::iconRect() const {
    if (m_icon.isEmpty()) {
        return {};
    }
    const double start = contentStart();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    return {rtl ? width() - start - 18 : start, (height() - 18) / 2.0, 18, 18};
}

// The spinner takes the icon's place: while it exists paintContent() leaves the icon out, and
// nullopt deletes it so the icon returns. Calling again with a colour only recolours and places
// the spinner that is there.
void GlassButton::setIconSpinner(std::optional<QColor> colour) {
    if (!colour) {
        delete m_spinner;
        m_spinner = nullptr;
        update();
        return;
    }
    if (m_spinner == nullptr) {
        m_spinner = new KivoLoader(16, this);
        // Presses on the spinner must reach the button beneath it.
        m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_spinner->show();
    }
    m_spinner->setColor(*colour);
    const QRectF icon = iconRect();
    // The spinner is 16 px wide, so moving it 8 px back from the icon's centre puts the two
    // centres together.
    m_spinner->move(static_cast<int>(std::lround(icon.center().x())) - 8, static_cast<int>(std::lround(icon.center().y())) - 8);
    update();
}

void GlassButton::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    if (m_spinner != nullptr) {
        // iconRect() follows the button's width and height, so the spinner has to be placed again
        // after a resize; unlike the icon it is a child widget and not repainted into position.
        const QRectF icon = iconRect();
        m_spinner->move(static_cast<int>(std::lround(icon.center().x())) - 8, static_cast<int>(std::lround(icon.center().y())) - 8);
    }
}

void GlassButton::paintContent(QPainter& painter) {
    const ColorScheme& scheme = design::theme().scheme;
    const bool enabled = isEnabled();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath stadium = CornerRadii::pill().path(box);
    QColor foreground;
    // Tonal counts only for a filled button; an outlined one ignores it. All three kinds fade
    // alike when disabled: 12 % of onSurface for the shape and 38 % for the content.
    if (m_filled && m_tonal) {
        painter.fillPath(stadium, enabled ? scheme.secondaryContainer : colors::withOpacity(scheme.onSurface, 0.12));
        foreground = enabled ? scheme.onSecondaryContainer : colors::withOpacity(scheme.onSurface, 0.38);
    } else if (m_filled) {
        painter.fillPath(stadium, enabled ? scheme.primary : colors::withOpacity(scheme.onSurface, 0.12));
        foreground = enabled ? scheme.onPrimary : colors::withOpacity(scheme.onSurface, 0.38);
    } else {
        painter.setPen(QPen(enabled ? scheme.outline : colors::withOpacity(scheme.onSurface, 0.12), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(stadium);
        foreground = enabled ? design::palette().primaryText : colors::withOpacity(scheme.onSurface, 0.38);
    }
    const QFont font = design::font(design::theme().text.labelLarge);
    const QFontMetrics metrics(font);
    const double iconSpace = m_icon.isEmpty() ? 0 : 18 + 8;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double start = contentStart();
    if (!m_icon.isEmpty() && m_spinner == nullptr) {
        // The icon's own ink is used only while the button is enabled, so a disabled icon fades
        // with its label.
        app_icons::paint(painter, iconRect(), m_icon, enabled && m_iconInk ? m_iconInk() : foreground);
    }
    painter.setFont(font);
    painter.setPen(foreground);
    // The room between equal margins on both sides, less the icon, plus the pixel of slack from
    // sizeHint(): at 127 px that is 127 - 20.5 - 26 - 20.5 + 1 = 61, enough for a 60 px label to
    // stay whole.
    const double textWidth = std::max(0.0, width() - start - iconSpace - start) + 1;
    const QRectF text(rtl ? start : start + iconSpace, 0, textWidth, height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignHCenter,
                     metrics.elidedText(m_label, Qt::ElideRight, int(textWidth)));
}
