// The lead store's visual kit.
#include "screens/lead_store/lead_ui_kit.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/foundation/kivo_style.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "locale/app_language.h"
#include "locale/languages.h"
#include "locale/text_direction.h"
#include "networks/bounded_reply.h"
#include "services/lead_store/lead_store_texts.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/glass/surface_rules.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace lead_ui_kit {

namespace {

// Asks the shared design context at every call, so code that calls it while painting draws with
// the theme of that moment. A colour copied out in a constructor keeps the value it had then.
const AppTheme& theme() {
    return DesignContext::instance().theme();
}

// A plain-text label; its colour is the theme's role `colour` reads, read again when the theme switches
// (a sheet open over a live switch takes the new theme with its texts).
QLabel* text(const QString& value, const TextStyle& style, QColor (*colour)(), QWidget* parent, bool bold = false,
             bool wrap = true) {
    // The label shows the value after shown_text::clipped, while its accessible name below is set
    // from the value as passed in.
    auto* label = new QLabel(shown_text::clipped(value), parent);
    // Plain text keeps a value that happens to contain tags from being read as markup; QLabel
    // would otherwise guess the format.
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(value);
    label->setWordWrap(wrap);
    const TextStyle shown = bold ? style.withWeight(700) : style;
    // The style is captured by value because the binding reads it again after this function has
    // returned. `colour` is a bare function pointer, so what is passed has to be a plain function
    // such as muted, onSurface or accentText, not a lambda with captures.
    kivo_style::bindLabel(label, [shown] { return shown; }, colour);
    return label;
}

// A plain function with no arguments, so that its address fits the `colour` parameter of text()
// and a painter can call it directly as well.
QColor muted() {
    return theme().palette.textSecondary;
}

QColor onSurface() {
    return theme().scheme.onSurface;
}

ZeltoSurface* panel(QWidget* parent, double radius = 20) {
    auto* surface = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent);
    surface->setRadius(radius);
    return surface;
}

// The selection mark at the end of a choice card: a radio dot or a check box.
void paintMark(QPainter& painter, const QRectF& box, bool selected, bool checkBox) {
    const AppTheme& t = theme();
    const QColor ring = selected ? t.scheme.primary : t.palette.textTertiary;
    painter.setPen(QPen(ring, 2));
    painter.setBrush(Qt::NoBrush);
    if (checkBox) {
        // The pen is 2 wide and centred on the outline, so an inset of 1 keeps the whole stroke
        // inside the box. With the 22 box of ChoiceCard the outline runs along a 20 square.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 4, 4);
        if (selected) {
            painter.fillRect(box.adjusted(1, 1, -1, -1), t.scheme.primary);
            // Painted after the fill, or the fill would cover it. In a 22 box the check gets 18 by
            // 18.
            app_icons::paint(painter, box.adjusted(2, 2, -2, -2), u"check", t.scheme.onPrimary);
        }
        return;
    }
    painter.drawEllipse(box.adjusted(1, 1, -1, -1));
    if (selected) {
        // Without a pen the dot keeps its exact size: a 22 box less 5 on each side gives 12. The 2
        // wide ring pen, still set from above, would make it 14.
        painter.setPen(Qt::NoPen);
        painter.setBrush(t.scheme.primary);
        painter.drawEllipse(box.adjusted(5, 5, -5, -5));
    }
}

// A card that is one button: the tint and border of a chosen item, a mark at the end.
class ChoiceCard : public TapControl {
public:
    // Both flags are fixed here and have no setter, so a change of selection is shown by building
    // a new card. `checkBox` picks the shape of the mark and has no effect on how a tap is
    // handled.
    ChoiceCard(bool selected, bool checkBox, QWidget* parent)
        : TapControl(parent, 0.985), m_selected(selected), m_checkBox(checkBox) {
        // The same radius as the rounded path in paintContent, so the focus ring follows the
        // card's corners.
        setFocusRingRadius(18);
        // Minimum lets the card grow taller than its size hint but not shrink below it, so the
        // texts laid out inside are not squeezed.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    }

protected:
    void paintContent(QPainter& painter) override {
        const AppTheme& t = theme();
        painter.setRenderHint(QPainter::Antialiasing);
        // Leaves room for the border, which is centred on the path: the 2 wide border of a
        // selected card ends 0.5 inside the widget, the 1 wide border ends 1 inside.
        const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        QPainterPath path;
        path.addRoundedRect(box, 18, 18);
        if (m_selected) {
            painter.fillPath(path, t.palette.primarySoft);
        } else {
            painter.fillPath(path, t.palette.surfaceCard);
        }
        painter.setPen(QPen(m_selected ? t.scheme.primary : t.scheme.outlineVariant, m_selected ? 2.0 : 1.0));
        painter.drawPath(path);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double size = 22;
        // The mark sits 14 from the end edge, which is the left one in a right-to-left layout. At
        // a width of 300 it spans 264 to 286, or 14 to 36 when mirrored. It takes up 36 at that
        // edge, and the layouts put on the card must keep their texts clear of it.
        const QRectF mark(rtl ? 14 : width() - 14 - size, 16, size, size);
        paintMark(painter, mark, m_selected, m_checkBox);
    }

private:
    bool m_selected;
    bool m_checkBox;
};

// The full-width filled primary button with an icon (or a spinner while loading).
class PrimaryButton final : public TapControl {
public:
    // Label, icon and both flags are set once; a button that starts or stops loading is built
    // anew. Loading counts as disabled, so a second tap can't start the action again while the
    // first is running.
    PrimaryButton(QString label, QString icon, bool disabled, bool loading, QWidget* parent)
        : TapControl(parent, 0.97), m_label(std::move(label)), m_icon(std::move(icon)), m_loading(loading) {
        // Reads the member, because the parameter of nearly the same name has already been moved
        // from.
        setAccessibleName(m_label);
        setMinimumHeight(52);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setEnabled(!disabled && !loading);
        setInteractive(!disabled && !loading);
        if (m_loading) {
            // The loader exists only in the loading state, so m_loader stays null otherwise and
            // placeIcon checks for that. It is a child of the button and is deleted with it.
            m_loader = new KivoLoader(18, this);
            m_loader->setColor(theme().palette.textDisabled);
        }
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(design::font(theme().text.labelLarge));
        return {metrics.horizontalAdvance(m_label) + 80, 52};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        TapControl::resizeEvent(event);
        // The loader is in no layout and its place depends on the button's width, so it is moved
        // again at every resize.
        placeIcon();
    }
    void paintContent(QPainter& painter) override {
        const AppTheme& t = theme();
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool usable = isEnabled();
        // A loading button is disabled too, so it gets the inset fill and the secondary text
        // colour just as a disabled one does.
        painter.fillPath(CornerRadii::pill().path(box), usable ? t.scheme.primary : t.palette.surfaceInset);
        const QColor content = usable ? text_contrast::readableOn(t.scheme.primary, {t.scheme.onPrimary})
                                      : t.palette.textSecondary;
        QFont font = design::font(t.text.labelLarge);
        font.setBold(true);
        painter.setFont(font);
        const QRectF icon = iconBox();
        // While loading the icon is left out, because the loader occupies the same box.
        if (!m_loading && !m_icon.isEmpty()) {
            app_icons::paint(painter, icon, m_icon, content);
        }
        painter.setPen(content);
        // The label is centred on the whole button, not on the label and icon together. The icon
        // is then placed beside it by iconBox, so adding or removing an icon doesn't shift the
        // text.
        painter.drawText(QRectF(rect()).adjusted(32, 0, -32, 0), Qt::AlignCenter, m_label);
    }

private:
    // Places a 20 by 20 box 8 past the label's end, or before it in a right-to-left layout. For a
    // label 100 wide on a button 300 wide, half is 50 and the centre 150, so x is 208, or 72 when
    // mirrored. Both the painted icon and the loader use it.
    [[nodiscard]] QRectF iconBox() const {
        const QFontMetrics metrics(design::font(theme().text.labelLarge));
        // The cap keeps the box inside the button when the label is too long. At a width of 300
        // the label counts as at most 204, so the box spans 260 to 280 and stops 20 short of the
        // edge.
        const double half = std::min<double>(metrics.horizontalAdvance(m_label), width() - 96) / 2.0;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double centre = width() / 2.0;
        const double x = rtl ? centre - half - 28 : centre + half + 8;
        return {x, (height() - 20) / 2.0, 20, 20};
    }
    void placeIcon() {
        if (m_loader != nullptr) {
            const QRectF box = iconBox();
            m_loader->move(static_cast<int>(box.x()), static_cast<int>(box.y()));
        }
    }
    QString m_label;
    QString m_icon;
    bool m_loading;
    KivoLoader* m_loader = nullptr;
};

}  // namespace

double densityScale(const QWidget* widget) {
    QSize size;
    if (widget != nullptr && widget->window() != nullptr) {
        size = widget->window()->size();
    }
    // True for a null widget, whose default QSize is invalid, and for a window with no width or no
    // height yet. The screen's available size then stands in.
    if (size.isEmpty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // With no screen at all the square of 390 gives a scale of exactly 1.
        size = screen != nullptr ? screen->availableSize() : QSize(390, 390);
    }
    // The shorter side counts, so turning the device doesn't change the scale by itself. A side of
    // 390 gives 1.0, 320 gives 0.82 raised to 0.92, and 800 gives 2.05 cut to 1.15.
    return std::clamp(std::min(size.width(), size.height()) / 390.0, 0.92, 1.15);
}

// In a light theme this is the ordinary text colour. In a dark one text_contrast is offered the
// primary colour first and the ordinary text colour second, both judged against the card surface.
QColor accentText() {
    const AppTheme& t = theme();
    if (!t.dark) {
        return t.scheme.onSurface;
    }
    return text_contrast::readableOn(t.palette.surfaceCard, {t.scheme.primary, t.scheme.onSurface});
}

QColor leadAccent2(const QColor& color) {
    const QColor hsl = color.toHsl();
    // Qt reports a hue of -1 for greys, which max turns into 0, so a grey ends at 24 degrees with
    // a faint tint. The remainder wraps the circle: 350 degrees becomes 374 and then 14.
    const double hue = std::fmod(std::max(0.0, static_cast<double>(hsl.hslHueF())) * 360.0 + 24.0, 360.0);
    const double saturation = std::clamp(static_cast<double>(hsl.hslSaturationF()) + 0.08, 0.0, 1.0);
    const double lightness = std::clamp(static_cast<double>(hsl.lightnessF()) + 0.05, 0.0, 1.0);
    return QColor::fromHslF(static_cast<float>(hue / 360.0), static_cast<float>(saturation),
                            static_cast<float>(lightness), color.alphaF());
}

QLinearGradient leadAccentGradient(const QColor& color, const QRectF& box) {
    // The two points are in the painter's coordinates, so `box` has to be the rectangle that will
    // be filled; painted elsewhere, the colours would not run from corner to corner.
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, color);
    gradient.setColorAt(1, leadAccent2(color));
    return gradient;
}

namespace {

// An icon of the app's set in the primary colour, read when painted (a theme switch repaints it).
class HeaderGlyph final : public QWidget {
public:
    HeaderGlyph(QString icon, int size, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)) {
        setObjectName(QStringLiteral("lead_section_icon"));
        setFixedSize(size, size);
        // Taps pass through to the widget below, so an icon on top of a button doesn't swallow
        // them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    [[nodiscard]] const QString& icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        app_icons::paint(painter, QRectF(rect()), m_icon, accentText());
    }

private:
    QString m_icon;
};

}  // namespace

QWidget* leadIcon(const QString& icon, int size, QWidget* parent) {
    return new HeaderGlyph(icon, size, parent);
}

// The title and subtitle are looked up as texts here, so callers pass them untranslated. The badge
// is shown as it comes and must already be in the reader's language.
QWidget* leadSectionHeader(const QString& subtitle, const QString& icon, const QString& title, double scale,
                           const QString& badge, QWidget* parent) {
    auto* box = SectionCard::panel(parent);
    box->setObjectName(QStringLiteral("lead_section_header"));
    // Padding, gap and icon are rounded to whole pixels separately. At a scale of 1.15 they are
    // 18, 14 and 28 in place of 16, 12 and 24.
    const int pad = static_cast<int>(std::lround(16 * scale));
    box->setPadding(QMargins(pad, pad, pad, pad));
    // The icon beside the title over the subtitle.
    auto* row = new QHBoxLayout();
    row->setSpacing(static_cast<int>(std::lround(12 * scale)));
    auto* glyph = new HeaderGlyph(icon, static_cast<int>(std::lround(24 * scale)), box);
    row->addWidget(glyph, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    QLabel* heading = page_text::label(lead_store_texts::tr(title), page_text::Role::heading, box, true);
    heading->setObjectName(QStringLiteral("lead_section_title"));
    texts->addWidget(heading);
    // An empty subtitle adds no label, so no blank line or extra spacing is left under the title.
    if (!subtitle.isEmpty()) {
        texts->addWidget(page_text::label(lead_store_texts::tr(subtitle), page_text::Role::caption, box, true));
    }
    // The texts take all the width the icon leaves, which gives a long title room to wrap.
    row->addLayout(texts, 1);
    box->body()->addLayout(row);
    if (!badge.isEmpty()) {
        box->addWidget(page_text::named(page_text::label(badge, page_text::Role::label, box, false, accentText()),
                                        QStringLiteral("lead_section_badge")));
    }
    return box;
}

QWidget* leadEmptyTile(const QString& title, const QString& message, double /*scale*/, QWidget* parent) {
    auto* tile = new EmptyState(lead_store_texts::tr(title), lead_store_texts::tr(message), QStringLiteral("tips_and_updates"),
                                {}, {}, parent);
    tile->setObjectName(QStringLiteral("lead_empty_tile"));
    return tile;
}

// The title and the fixed explanation are translated separately and joined by a line break, as the
// banner takes a single message.
QWidget* leadWarningCard(const QString& title, double /*scale*/, QWidget* parent) {
    const QString message =
        lead_store_texts::tr(title) + u'\n' +
        lead_store_texts::tr(QStringLiteral("Payments are temporarily disabled. You can still review this setup, but checkout "
                                            "will stay locked until Stripe is enabled."));
    auto* card = new WarningBanner(message, parent);
    card->setObjectName(QStringLiteral("lead_warning_card"));
    return card;
}

QWidget* leadLoadingTile(const QString& label, QWidget* parent) {
    auto* tile = new LoadingState(LoadingState::Style::line, lead_store_texts::tr(label), 0, parent);
    tile->setObjectName(QStringLiteral("lead_loading_tile"));
    return tile;
}

QWidget* leadSummaryRow(const QString& icon, const QString& label, const QString& value, QWidget* parent) {
    auto* row = new SummaryRow(lead_store_texts::tr(label), lead_store_texts::tr(value), icon, parent);
    row->setObjectName(QStringLiteral("lead_summary_row"));
    row->valueView()->setObjectName(QStringLiteral("lead_summary_value"));
    // One accessible name carries the pair, such as "label: value", so that a screen reader can
    // read the row as one item.
    row->setAccessibleName(lead_store_texts::tr(label) + QStringLiteral(": ") + lead_store_texts::tr(value));
    return row;
}

// Looks up the label itself and hands over the tap action. `disabled` and `loading` are settled in
// the button's constructor and can't be changed through the TapControl pointer returned here by
// way of this kit.
TapControl* leadPrimaryButton(bool disabled, const QString& icon, const QString& label, std::function<void()> action,
                              bool loading, QWidget* parent) {
    auto* button = new PrimaryButton(lead_store_texts::tr(label), icon, disabled, loading, parent);
    button->setObjectName(QStringLiteral("lead_primary_button"));
    // An empty std::function throws when called, so it isn't connected. The button is also the
    // connection's context, so the action goes away with it.
    if (action) {
        QObject::connect(button, &TapControl::tapped, button, std::move(action));
    }
    return button;
}

// ---- LeadStepBar ------------------------------------------------------------------------------------

namespace {
// Three bars side by side, the current one and those before it in the primary colour, the rest in the
// outline-variant colour; under each bar its name, the current one bold and in the accent colour, the
// others muted. The names are left out while the text scale is above 1.3.
class LeadStepBars final : public QWidget {
public:
    LeadStepBars(QStringList names, QWidget* parent) : QWidget(parent), m_names(std::move(names)) {
        setObjectName(QStringLiteral("lead_step_bars"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
            // A change of text scale can cross the limit at which the names vanish, and so alter
            // the height. The layout has to ask for the size again, since a repaint alone would
            // keep the old one.
            updateGeometry();
            update();
        });
    }
    // `current` counts from 0 while the description counts from 1: for 1 of three names it reads
    // "2/3". An index outside the list gives an empty accessible name, not a crash.
    void setCurrent(int current) {
        m_current = current;
        setAccessibleName(m_names.value(current));
        setAccessibleDescription(QStringLiteral("%1/%2").arg(current + 1).arg(m_names.size()));
        update();
    }
    [[nodiscard]] static bool namesShown() { return DesignContext::instance().textScale() <= 1.3; }
    [[nodiscard]] QSize sizeHint() const override {
        int height = kBar;
        if (namesShown()) {
            // The name's height is measured in the bold font whichever bar is current, so moving
            // to another step doesn't change the height.
            height += kGap + nameHeight();
        }
        return {240, height};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {90, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& t = theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int count = static_cast<int>(m_names.size());
        // What remains after the gaps is shared equally: at a width of 300 with three bars it is
        // (300 - 16) / 3, about 94.7, with starts at 0, 102.7 and 205.3. The lower limit of 1
        // avoids dividing by zero when the list is empty.
        const double width = (this->width() - kSpacing * (count - 1)) / static_cast<double>(std::max(1, count));
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const bool names = namesShown();
        for (int i = 0; i < count; ++i) {
            const double start = i * (width + kSpacing);
            // Mirrors the position in a right-to-left layout, so the first step stands at the
            // right edge.
            const double x = rtl ? this->width() - start - width : start;
            const QRectF bar(x, 0, width, kBar);
            painter.setPen(Qt::NoPen);
            painter.setBrush(i <= m_current ? t.scheme.primary : t.scheme.outlineVariant);
            painter.drawRoundedRect(bar, kBar / 2.0, kBar / 2.0);
            // sizeHint leaves no height for the names in this case, so only the bar is drawn.
            if (!names) {
                continue;
            }
            const bool current = i == m_current;
            const QFont font = nameFont(current);
            painter.setFont(font);
            painter.setPen(current ? accentText() : muted());
            const QRectF box(x, kBar + kGap, width, nameHeight());
            // A name wider than its bar ends in an ellipsis instead of running into its neighbour.
            // It is measured with the font it is drawn in, since the bold one is wider.
            painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                             QFontMetrics(font).elidedText(m_names[i], Qt::ElideRight, static_cast<int>(width)));
        }
    }

private:
    static constexpr int kBar = 6;
    static constexpr int kGap = 6;
    static constexpr int kSpacing = 8;
    // A name's line with room for the ink that rises above or falls below the font's box (Arabic marks).
    [[nodiscard]] static int nameHeight() { return QFontMetrics(nameFont(true)).height() + 4; }
    [[nodiscard]] static QFont nameFont(bool current) {
        const TextStyle style = theme().text.labelSmall;
        return design::font(current ? style.withWeight(700) : style);
    }
    QStringList m_names;
    int m_current = 0;
};
}  // namespace

// Builds the counter, the bars and the hint empty, then lets setStep fill them, so the first
// showing and later changes share one path. The step names are translated once, here.
LeadStepBar::LeadStepBar(int step, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new SectionCard({}, {}, this);
    box->setPadding(QMargins(16, 12, 16, 12));
    box->setSpacing(8);
    outer->addWidget(box);
    m_counter = page_text::label(QString(), page_text::Role::label, box, false, accentText());
    box->addWidget(m_counter);
    QStringList names;
    for (const char* name : {"Package", "Projects", "Languages"}) {
        names.push_back(lead_store_texts::tr(QString::fromLatin1(name)));
    }
    m_bar = new LeadStepBars(names, box);
    box->addWidget(m_bar);
    m_hint = page_text::label(QString(), page_text::Role::body, box, true);
    box->addWidget(m_hint);
    // Has to come last, because setStep writes to all three children created above.
    setStep(step);
}

// Takes a step counted from 0 and updates counter, bars and hint together. Values out of range are
// pulled in: 7 becomes 2 and shows step 3 of 3.
void LeadStepBar::setStep(int step) {
    m_step = std::clamp(step, 0, 2);
    const QString counter = lead_store_texts::trFormat(QStringLiteral("STEP {step} OF {total}"),
                                                       {{QStringLiteral("step"), m_step + 1}, {QStringLiteral("total"), 3}});
    page_text::setText(m_counter, counter);
    // The cast relies on the constructor having stored a LeadStepBars in m_bar; it isn't checked
    // at run time.
    static_cast<LeadStepBars*>(m_bar)->setCurrent(m_step);
    // Indexed by the clamped step, so the number of hints, the upper limit of 2, the total of 3
    // and the names in the constructor must change together.
    static const char* const hints[] = {"Select one package", "Rank your projects", "Choose languages"};
    page_text::setText(m_hint, lead_store_texts::tr(QString::fromLatin1(hints[m_step])));
}

// ---- Package card -----------------------------------------------------------------------------------

QWidget* leadPackageCard(const LeadPackageCardData& data, double scale, std::function<void()> onTap, QWidget* parent) {
    const AppTheme& t = theme();
    // A package is one choice among several, so the card gets the radio dot and not the check box.
    auto* card = new ChoiceCard(data.selected, false, parent);
    card->setObjectName(QStringLiteral("lead_package_card"));
    auto* column = new QVBoxLayout(card);
    const int pad = static_cast<int>(std::lround(16 * scale));
    // The extra 34 keeps the texts off the mark. At a scale of 1 the end margin is 16 + 34 = 50,
    // while the mark takes up 36 from that edge. The mark itself doesn't scale, so neither does
    // the 34.
    column->setContentsMargins(pad, pad, pad + 34, pad);
    if (card->layoutDirection() == Qt::RightToLeft) {
        column->setContentsMargins(pad + 34, pad, pad, pad);
    }
    column->setSpacing(4);
    const QString label = lead_store_texts::leadPackageLabel(data.title, data.leadCount);
    column->addWidget(text(label, t.text.titleMedium, onSurface, card, true));
    column->addWidget(text(lead_store_texts::trFormat(QStringLiteral("Includes {count} qualified leads"),
                                    {{QStringLiteral("count"), QVariant::fromValue<qlonglong>(data.leadCount)}}),
                           t.text.bodySmall, muted, card));
    // Shown without decimals and rounded, so 1499.6 reads as 1500. The price per lead below is
    // treated the same way, so it need not multiply back exactly to the price.
    const QString price = lead_store_texts::trFormat(QStringLiteral("{value1} AED"), {{QStringLiteral("value1"), QString::number(data.price, 'f', 0)}});
    column->addWidget(text(price, t.text.titleLarge, onSurface, card, true));
    const QString perLead =
        lead_store_texts::trFormat(QStringLiteral("{amount} AED / lead"), {{QStringLiteral("amount"), QString::number(data.pricePerLead, 'f', 0)}});
    column->addWidget(text(perLead, t.text.bodySmall, muted, card));
    // This line serves as both state and prompt, and "Best value" is added to either wording,
    // giving for example "Selected · Best value".
    QString mark = data.selected ? lead_store_texts::tr(QStringLiteral("Selected")) : lead_store_texts::tr(QStringLiteral("Select this package"));
    if (data.bestValue) {
        mark += QStringLiteral(" · ") + lead_store_texts::tr(QStringLiteral("Best value"));
    }
    column->addWidget(text(mark, t.text.labelMedium, accentText, card, true));
    card->setAccessibleName(label);
    // The card acts as one button, so the texts inside it are gathered into its description.
    card->setAccessibleDescription(QStringList{price, perLead, mark}.join(QStringLiteral(", ")));
    if (onTap) {
        QObject::connect(card, &TapControl::tapped, card, std::move(onTap));
    }
    return card;
}

// ---- LeadChoiceTile ---------------------------------------------------------------------------------

namespace {
class ChoiceTileCard final : public ChoiceCard {
public:
    using ChoiceCard::ChoiceCard;
};
}  // namespace

// The tile is a bare frame around a ChoiceCard that does the drawing and takes the taps. A tap
// goes from the card to activate() and from there to the stored callback. The body reads m_data,
// as the parameter has been moved from.
LeadChoiceTile::LeadChoiceTile(Data data, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_data(std::move(data)), m_onTap(std::move(onTap)) {
    const AppTheme& t = theme();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new ChoiceTileCard(m_data.selected, m_data.multiSelect, this);
    card->setEnabled(m_data.enabled);
    card->setInteractive(m_data.enabled);
    outer->addWidget(card);
    auto* row = new QHBoxLayout(card);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The 50 at the end side is the mark's 22 with 14 on both sides of it, matching where
    // ChoiceCard paints it. The sides swap in a right-to-left layout.
    row->setContentsMargins(rtl ? 50 : 14, 12, rtl ? 14 : 50, 12);
    row->setSpacing(12);
    row->addWidget(new GlyphView(
                       m_data.icon, 24,
                       [] {
                           const AppTheme& now = theme();
                           return text_contrast::readableOn(now.palette.surfaceCard,
                                                            {now.scheme.primary, now.scheme.onSurface});
                       },
                       card),
                   0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(2);
    column->addWidget(text(m_data.title, t.text.titleSmall, onSurface, card, true));
    column->addWidget(text(m_data.subtitle, t.text.bodySmall, muted, card));
    // A selected tile has a third line, so it can be taller than an unselected one with the same
    // texts.
    if (m_data.selected) {
        column->addWidget(text(lead_store_texts::tr(QStringLiteral("Selected")), t.text.labelSmall, accentText, card, true));
    }
    row->addLayout(column, 1);
    card->setAccessibleName(m_data.title);
    // For a selected tile the state takes the subtitle's place in the description, so a screen
    // reader gets the subtitle from here only while the tile is not selected.
    card->setAccessibleDescription(m_data.selected ? lead_store_texts::tr(QStringLiteral("Selected")) : m_data.subtitle);
    QObject::connect(card, &TapControl::tapped, this, [this] { activate(); });
}

// Checks the enabled flag again, apart from the card's own state, so a direct call on a disabled
// tile does nothing. A missing callback is ignored too.
void LeadChoiceTile::activate() {
    if (m_data.enabled && m_onTap) {
        m_onTap();
    }
}

// Adds nothing to QWidget's own handling, and neither do the two handlers below: drawing and taps
// belong to the card inside.
void LeadChoiceTile::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
}

void LeadChoiceTile::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
}

void LeadChoiceTile::keyPressEvent(QKeyEvent* event) {
    QWidget::keyPressEvent(event);
}

// ---- Notice -----------------------------------------------------------------------------------------

namespace {
// The notice's picture, 180 high: while it loads a centred spinner; then the picture scaled to fit with
// rounded corners, or "Notice image unavailable" when it could not be loaded.
class NoticeImage final : public QWidget {
public:
    // The download starts as soon as the widget is built, before it is shown, so it should be
    // created only where the picture is wanted.
    NoticeImage(const QString& address, const QString& name, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("lead_notice_image"));
        setFixedHeight(kHeight);
        setAccessibleName(name);
        accessibility::setRole(this, QAccessible::Graphic);
        auto* centre = new QVBoxLayout(this);
        centre->setContentsMargins(0, 0, 0, 0);
        m_spinner = new ZeltoActivityIndicator(std::nullopt, this);
        m_spinner->setFixedSize(24, 24);
        centre->addWidget(m_spinner, 0, Qt::AlignCenter);
        m_failure = text(lead_store_texts::tr(QStringLiteral("Notice image unavailable")), theme().text.bodyMedium, muted, this);
        m_failure->setObjectName(QStringLiteral("lead_notice_image_failed"));
        m_failure->setAlignment(Qt::AlignCenter);
        // Spinner and failure text share one centred layout; hiding one lets the other take the
        // middle.
        m_failure->hide();
        centre->addWidget(m_failure, 0, Qt::AlignCenter);
        // The manager is a child of this widget and owns its replies, so closing the notice also
        // ends a download still under way.
        auto* network = new QNetworkAccessManager(this);
        QNetworkReply* reply = network->get(QNetworkRequest(QUrl(address)));
        // The callback may run after the widget has gone, so it holds a guarded pointer and does
        // nothing once that is null.
        QPointer<NoticeImage> self(this);
        bounded_reply::Bounds bounds;
        // The limit on the body is 25 MiB, that is 26,214,400 bytes.
        bounds.maxBytes = 25LL * 1024 * 1024;
        bounded_reply::watch(reply, bounds, this, [self](const bounded_reply::Ending& ending) {
            if (self) {
                self->take(ending);
            }
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Nothing is drawn until take() has stored a picture; until then, and after a failure, the
        // child widgets are what shows.
        if (m_picture.isNull()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scales up as well as down while keeping the proportions. In a widget of 400 by 180, a
        // picture of 800 by 600 becomes 240 by 180 and starts at x 80.
        const QSizeF fitted = QSizeF(m_picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QRectF box(QPointF((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0), fitted);
        QPainterPath clip;
        clip.addRoundedRect(box, 12, 12);
        // The clip follows the fitted picture, not the widget, so the rounded corners lie on the
        // picture even when there is empty room beside it.
        painter.setClipPath(clip);
        painter.drawPixmap(box, m_picture, QRectF(m_picture.rect()));
    }

private:
    static constexpr int kHeight = 180;
    // Handles every ending in one place. The spinner goes first, whatever the outcome; then either
    // the failure text or the picture appears.
    void take(const bounded_reply::Ending& ending) {
        m_spinner->hide();
        QPixmap pixmap;
        // The order matters: the body is decoded only after an answer without a network error. An
        // answer that isn't a readable image ends as a failure as well.
        if (ending.kind != bounded_reply::Ending::Kind::answered || ending.error != QNetworkReply::NoError ||
            !pixmap.loadFromData(ending.body)) {
            m_failure->show();
            return;
        }
        m_picture = pixmap;
        update();
    }
    ZeltoActivityIndicator* m_spinner;
    QLabel* m_failure;
    QPixmap m_picture;
};

// The notice's body in body type at a line height of 1.5, wrapped to the width, at the start edge of
// the paragraph's own direction; plain text.
class NoticeBody final : public QWidget {
public:
    NoticeBody(QString body, QWidget* parent) : QWidget(parent), m_body(std::move(body)) {
        setObjectName(QStringLiteral("lead_notice_body"));
        setAccessibleName(m_body);
        accessibility::setRole(this, QAccessible::StaticText);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Tells layouts that the height follows from the width, so they use heightForWidth and a
        // narrow notice gets more lines instead of being cut off.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
            // A new theme or text scale can change the font and with it the line breaks, so the
            // height is asked for again as well as the paint.
            updateGeometry();
            update();
        });
    }
    [[nodiscard]] const QString& body() const { return m_body; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Number of wrapped lines times the line spacing: 3 lines at 21 give 63. It breaks the text
    // with the same call as paintEvent, and the two must stay alike or the last lines would be cut
    // or leave a gap.
    [[nodiscard]] int heightForWidth(int width) const override {
        return static_cast<int>(painted_text::lines(font(), m_body, width, 0, direction()).size()) * lineSpacing();
    }
    [[nodiscard]] QSize sizeHint() const override { return {320, heightForWidth(320)}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {80, lineSpacing()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font());
        painter.setPen(onSurface());
        const Qt::LayoutDirection reading = direction();
        painter.setLayoutDirection(reading);
        const int spacing = lineSpacing();
        int y = 0;
        for (const QString& line : painted_text::lines(font(), m_body, width(), 0, reading)) {
            // startEdge has already picked the edge for this reading direction. AlignAbsolute
            // stops the painter, which is set to the same direction, from swapping left and right
            // a second time.
            painter.drawText(QRect(0, y, width(), spacing),
                             int(text_direction::startEdge(reading) | Qt::AlignVCenter | Qt::AlignAbsolute), line);
            y += spacing;
        }
    }

private:
    // Measuring and painting both take the direction from here, which keeps their line breaks the
    // same. It depends on the text as well as on the widget's layout.
    [[nodiscard]] Qt::LayoutDirection direction() const { return text_direction::paragraph(m_body, layoutDirection()); }
    [[nodiscard]] static QFont font() { return design::font(theme().text.bodyMedium); }
    [[nodiscard]] static int lineSpacing() {
        const QFont f = font();
        // pixelSize() is -1 for a font set in points, and the font's height is used then. Rounding
        // up keeps whole pixels: a size of 14 gives 21, and 15 gives 22.5 and so 23.
        const double size = f.pixelSize() > 0 ? f.pixelSize() : QFontMetricsF(f).height();
        return static_cast<int>(std::ceil(size * 1.5));
    }
    QString m_body;
};
}  // namespace

// Shared by the card, which passes false for the image, and the dialog, which passes true, so the
// picture is downloaded only once the notice is opened.
QWidget* leadStoreNoticeContent(const LeadStoreNotice& notice, bool allowImage, QWidget* parent) {
    const AppTheme& t = theme();
    const bool arabic = DesignContext::instance().isArabic();
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("lead_notice_content"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QString title = notice.titleFor(arabic).trimmed();
    // Trimmed first, so a title of nothing but spaces also gets the general wording. The same
    // title then names the picture for screen readers.
    if (title.isEmpty()) {
        title = lead_store_texts::tr(QStringLiteral("Leads notice"));
    }
    QLabel* heading = text(title, t.text.titleMedium, onSurface, box, true);
    heading->setObjectName(QStringLiteral("lead_notice_title"));
    accessibility::setRole(heading, QAccessible::Heading);
    column->addWidget(heading);
    if (allowImage && !notice.imageUrl.isEmpty()) {
        column->addWidget(new NoticeImage(notice.imageUrl, title, box));
    }
    const QString body = notice.bodyFor(arabic).trimmed();
    if (!body.isEmpty()) {
        // Clipped before it is handed over, so the painted lines and the accessible name hold the
        // same text.
        column->addWidget(new NoticeBody(shown_text::clipped(body), box));
    }
    return box;
}

// Shows a pause message, the notice, or both with the pause first. It returns a widget in each
// case, so callers can add the result to a layout without testing for null.
QWidget* leadStoreNoticeCard(const LeadStoreSettings& settings, QWidget* parent) {
    const AppTheme& t = theme();
    const bool visible = settings.notice.isVisible();
    // With purchases open and no notice to show, the result is a hidden widget of no height that
    // carries the same object name as the real card.
    if (settings.purchasesEnabled && !visible) {
        auto* nothing = new QWidget(parent);
        nothing->setObjectName(QStringLiteral("lead_notice_card"));
        nothing->setFixedHeight(0);
        nothing->hide();
        return nothing;
    }
    ZeltoSurface* box = panel(parent);
    box->setObjectName(QStringLiteral("lead_notice_card"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    if (!settings.purchasesEnabled) {
        auto* row = new QHBoxLayout();
        row->addWidget(new GlyphView(
                           QStringLiteral("pause"), 22, [] { return theme().scheme.onSurface; }, box),
                       0, Qt::AlignTop);
        auto* lines = new QVBoxLayout();
        lines->addWidget(text(lead_store_texts::tr(QStringLiteral("New lead purchases are paused")), t.text.titleSmall, onSurface, box, true));
        lines->addWidget(text(lead_store_texts::tr(QStringLiteral("You can still view projects. Existing orders continue normally.")),
                              t.text.bodySmall, muted, box));
        row->addLayout(lines, 1);
        column->addLayout(row);
    }
    if (visible) {
        auto* row = new QHBoxLayout();
        row->addWidget(leadStoreNoticeContent(settings.notice, false, box), 1);
        // A text button with an information icon at the line's end.
        auto* view = new KivoTextButton(lead_store_texts::tr(QStringLiteral("View notice")), box);
        view->setIcon(QStringLiteral("info_outline"));
        view->setAccessibleName(lead_store_texts::tr(QStringLiteral("View notice")));
        view->setObjectName(QStringLiteral("lead_notice_view"));
        view->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // `settings` is a reference that may be gone by the time of a tap, so the handler keeps
        // its own copy of the notice.
        const LeadStoreNotice notice = settings.notice;
        QPointer<QWidget> context(box);
        QObject::connect(view, &TapControl::tapped, box, [context, notice] {
            // The returned task is dropped on purpose. A QCoro task starts at once and runs on to
            // its end without its handle, so nothing has to wait for the dialog here.
            [[maybe_unused]] auto showing = showLeadStoreNotice(context, notice);
        });
        row->addWidget(view, 0, Qt::AlignBottom);
        column->addLayout(row);
    }
    return box;
}

// Both parameters are taken by value because the coroutine is suspended while the dialog is open.
// They live in its frame, where references could outlast what they refer to.
QCoro::Task<void> showLeadStoreNotice(QPointer<QWidget> context, LeadStoreNotice notice) {
    // The window may have gone between the tap and this call, and a hidden notice opens no dialog.
    if (!context || !notice.isVisible()) {
        co_return;
    }
    // A modal dialog at most 560 wide: the notice with its image on a panel that scrolls, and "Close".
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("lead_notice_dialog"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    auto* scroll = new QScrollArea(content);
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the notice as wide as the viewport, so its text wraps. That is why the horizontal
    // scroll bar can be switched off without hiding any of the text.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Built without a parent, since setWidget below takes ownership of it.
    auto* body = leadStoreNoticeContent(notice, true, nullptr);
    scroll->setWidget(body);
    // Has to follow setWidget, which switches the background fill on. Done earlier it would be
    // undone, and the notice would cover the dialog's panel with its own colour.
    body->setAutoFillBackground(false);
    // A raw pointer will do, because it is last used before the coroutine first suspends.
    const QWidget* window = context->window();
    // The notice takes at most 60 percent of the window's height, but the limit doesn't fall under
    // 160: 800 gives 480, while 200 gives 120 and so 160. Longer text scrolls.
    scroll->setMaximumHeight(std::max(160, static_cast<int>(window->height() * 0.6)));
    column->addWidget(scroll, 1);
    auto* close = new ZeltoLiquidButton(lead_store_texts::tr(QStringLiteral("Close")), content);
    close->setAccessibleName(lead_store_texts::tr(QStringLiteral("Close")));
    column->addWidget(close);
    ZeltoLiquidDialog::Options options;
    // Also the ceiling of the minimum width below. With side insets of 20, say, a window of 390
    // gives a minimum of 350, and one of 1000 gives 560, where minimum and maximum meet and the
    // width is fixed.
    options.maxWidth = 560;
    // The notice's text takes the whole width the dialog may have, as a dialog of text does.
    options.minWidth = std::max(0, std::min(options.maxWidth, window->width() - options.insetPadding.left() -
                                                                   options.insetPadding.right()));
    auto* dialog = new ZeltoLiquidDialog(content, options, context->window());
    dialog->setObjectName(QStringLiteral("lead_notice_modal"));
    // The dialog is a child of the window and can be deleted along with it, so the button and the
    // code after the wait both go through this guarded pointer.
    QPointer<ZeltoLiquidDialog> shown(dialog);
    close->setSyncAction([shown] {
        if (shown) {
            shown->accept();
        }
    });
    // Returns at once, unlike exec(). The coroutine waits for "finished" instead, which accept()
    // from the Close button emits, and the event loop keeps running meanwhile.
    dialog->open();
    // Deleted once its end has been heard: QCoro hears "finished" through a queued call.
    auto finished = qCoro(dialog, &QDialog::finished);
    (void)co_await std::move(finished);
    // Checked again because the dialog may have been deleted during the wait. deleteLater leaves
    // it alive until control is back in the event loop, so it isn't destroyed while its own signal
    // is still being handled.
    if (shown) {
        shown->deleteLater();
    }
}

}  // namespace lead_ui_kit
