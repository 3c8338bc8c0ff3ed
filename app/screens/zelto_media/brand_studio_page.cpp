// The brand studio page: canvas, tools and panels over BrandStudioState.
#include "screens/zelto_media/brand_studio_page.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "kivo/pages/section_card.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/zelto_media/brand_canvas_view.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "screens/zelto_media/media_hub_state.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

#include <cmath>

namespace {

using brand_studio::BadgeStyle;
using brand_studio::LogoCorner;
using brand_studio::Tool;

// A wrapping row of chips (the kit's select chips), `spacing` apart.
class ChipRow final : public QWidget {
public:
    // There is no QLayout here: flow() computes the positions, and the parent layout learns the
    // wrapped height through heightForWidth().
    explicit ChipRow(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred); }
    SelectChip* add(const QString& label, bool selected, std::function<void()> onTap) {
        auto* chip = new SelectChip(label, selected, this);
        addControl(chip, std::move(onTap));
        return chip;
    }
    // Takes ownership by reparenting the control, and uses the row as the connection's context, so
    // the callback is dropped together with the row. Laying out at once gives the control a
    // geometry even if no resize follows.
    void addControl(TapControl* control, std::function<void()> onTap) {
        control->setParent(this);
        QObject::connect(control, &TapControl::tapped, this, std::move(onTap));
        m_chips.append(control);
        relayout(width());
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return flow(width, false); }
    [[nodiscard]] QSize sizeHint() const override { return {360, heightForWidth(360)}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        relayout(width());
    }

private:
    void relayout(int width) { (void)flow(width, true); }
    // One pass both measures and places, so the reported height matches the real positions. With
    // width 200 and chips 90, 90 and 60 wide, all 32 high: the second starts at 98 and ends at
    // 188, the third would start at 196 and end at 256, so it wraps to y = 40 and the result is
    // 72.
    int flow(int width, bool place) const {
        constexpr int gap = 8;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        int x = 0;
        int y = 0;
        int line = 0;
        for (TapControl* chip : m_chips) {
            const QSize hint = chip->sizeHint();
            // The x > 0 test lets a chip wider than the row stay on the line it starts, instead of
            // leaving an empty line above it.
            if (x > 0 && x + hint.width() > width) {
                x = 0;
                y += line + gap;
                line = 0;
            }
            if (place) {
                // Right-to-left rows mirror the same flow: a 90 wide chip at x = 0 in a 200 wide
                // row lands at 110, so wrapping is identical in both directions.
                const int left = rtl ? width - x - hint.width() : x;
                chip->setGeometry(left, y, hint.width(), hint.height());
            }
            x += hint.width() + gap;
            line = std::max(line, hint.height());
        }
        return y + line;
    }
    QList<TapControl*> m_chips;
};

// One palette colour as a round swatch; the chosen one has the thicker outline. Named by its hex text.
class ColourSwatch final : public TapControl {
public:
    // The selection is fixed at construction. Choosing another colour changes the panel signature,
    // and the rebuilt panel brings new swatches.
    ColourSwatch(const QColor& colour, bool selected) : m_colour(colour), m_selected(selected) {
        setFixedSize(34, 34);
        setFocusRingRadius(17);
        setAccessibleName(colour.name(QColor::HexRgb).toUpper());
        setAccessibleDescription(DesignContext::instance().copy(QStringLiteral("Brand color")));
    }
    [[nodiscard]] QSize sizeHint() const override { return {34, 34}; }

protected:
    void paintContent(QPainter& p) override {
        p.setRenderHint(QPainter::Antialiasing);
        const double stroke = m_selected ? 2.5 : 1.0;
        p.setPen(QPen(design::palette().textPrimary, stroke));
        p.setBrush(m_colour);
        // The inset keeps the outline inside the 34 pixel widget, since a pen paints half its
        // width outside the shape. A selected swatch is inset 4.5 per side and is 25 across; the
        // others are inset 3 and are 28 across.
        p.drawEllipse(QRectF(rect()).adjusted(stroke + 2, stroke + 2, -stroke - 2, -stroke - 2));
    }

private:
    QColor m_colour;
    bool m_selected;
};

// The panel's bold title over its one-line description.
void panelHeader(QVBoxLayout* column, QWidget* parent, const QString& title, const QString& description) {
    column->addWidget(page_text::label(DesignContext::instance().copy(title), page_text::Role::heading, parent));
    column->addWidget(page_text::label(DesignContext::instance().copy(description), page_text::Role::caption, parent, true));
}

// The label "Position" beside the options' chips.
QWidget* segment(QWidget* parent, QWidget* chips) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("Position")), page_text::Role::label, row), 0,
                    Qt::AlignVCenter);
    // Callers create the chips under the panel's box; they move under this row here, so the row
    // owns them and gives them the width left over by the label.
    chips->setParent(row);
    line->addWidget(chips, 1);
    return row;
}

// A disabled row shows off, whatever the stored value is, and carries the hint that says how to
// enable it. The stored value is not touched, so it shows again once the row is enabled. The value
// is set before connecting, so filling the row does not call onChange.
KivoSwitchRow* toggleRow(QWidget* parent, const QString& label, bool value, bool enabled, const QString& hint,
                         std::function<void(bool)> onChange) {
    auto* row = new KivoSwitchRow(DesignContext::instance().copy(label), enabled ? QString() : DesignContext::instance().copy(hint), {}, parent);
    row->setValue(enabled && value);
    row->setEnabled(enabled);
    row->setInteractive(enabled);
    QObject::connect(row, &KivoSwitchRow::toggled, parent, std::move(onChange));
    return row;
}

KivoSliderRow* sliderRow(QWidget* parent, const QString& label, double minimum, double maximum, double value,
                         std::function<void(double)> onChange) {
    auto* row = new KivoSliderRow(DesignContext::instance().copy(label), minimum, maximum, 100,
                                  [](double shown) { return QString::number(shown, 'f', 2); }, parent);
    row->setShownValue(std::clamp(value, minimum, maximum));
    // Both signals feed the same callback: dragging updates the composition live, and the release
    // delivers the final position. The callback is copied rather than moved because two
    // connections need it.
    QObject::connect(row, &KivoSliderRow::dragged, parent, onChange);
    QObject::connect(row, &KivoSliderRow::released, parent, onChange);
    return row;
}

}  // namespace

// The state is created first because the canvas, the panels and the callbacks all read it, and it
// is parented to the page so it lives as long as they do. Nearly every control follows one loop:
// it calls a setter on the state, the state emits changed, and refresh() decides whether the
// controls must be rebuilt.
BrandStudioPage::BrandStudioPage(std::optional<YevoBrandProfile> profile, std::optional<YevoContentPost> post,
                                 QWidget* parent, std::optional<BrandStudioSources> sources)
    : QWidget(parent) {
    setObjectName(QStringLiteral("brand_studio"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Brand Studio")));
    m_state = new BrandStudioState(std::move(profile), std::move(post),
                                   sources ? std::move(*sources) : BrandStudioSources::live(), this);

    PageFrame::Options options;
    options.maxWidth = 1080;
    options.padding = QMargins(16, 12, 16, 24);
    options.spacing = 14;
    auto* frame = new PageFrame(options);
    frame->setObjectName(QStringLiteral("brand-studio-scroll"));
    auto* body = new QWidget(frame->body());
    m_split = new QBoxLayout(QBoxLayout::TopToBottom, body);
    m_split->setContentsMargins(0, 0, 0, 0);
    m_split->setSpacing(16);
    m_canvas = new BrandCanvasView(m_state, body);
    connect(m_canvas, &BrandCanvasView::uploadRequested, this, [this] { (void)m_state->pickFromGallery(); });
    m_split->addWidget(m_canvas, 0, Qt::AlignTop);
    m_side = new QWidget(body);
    m_sideColumn = new QVBoxLayout(m_side);
    m_sideColumn->setContentsMargins(0, 0, 0, 0);
    m_sideColumn->setSpacing(12);
    // This stretch stays the last item of the column. The tool row and the panel are inserted
    // before it at indexes 0 and 1, which keeps them at the top when the column is taller than its
    // content.
    m_sideColumn->addStretch(1);
    m_split->addWidget(m_side, 1);
    frame->addWidget(body);

    auto* shareButton = new KivoIconButton(QStringLiteral("share"), DesignContext::instance().copy(QStringLiteral("Share")), 40, 22);
    shareButton->setObjectName(QStringLiteral("brand-studio-share"));
    connect(shareButton, &TapControl::tapped, this, [this] { (void)m_state->share(); });
    auto* saveButton = new KivoIconButton(QStringLiteral("download"), DesignContext::instance().copy(QStringLiteral("Save")), 40, 22);
    saveButton->setObjectName(QStringLiteral("brand-studio-save"));
    connect(saveButton, &TapControl::tapped, this, [this] { (void)m_state->save(); });
    GlobalGlassScaffold::Options scaffold;
    scaffold.title = DesignContext::instance().copy(QStringLiteral("Brand Studio"));
    scaffold.icon = QStringLiteral("auto_fix_high");
    scaffold.showBack = true;
    // The scaffold keeps this callback, so it holds a guarded pointer and does nothing if the page
    // is already gone.
    scaffold.onBack = [self = QPointer<QWidget>(this)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    scaffold.actions = {shareButton, saveButton};
    scaffold.body = frame;
    scaffold.maxWidth = 1080;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlobalGlassScaffold(scaffold, this), 1);

    connect(m_state, &BrandStudioState::changed, this, &BrandStudioPage::refresh);
    connect(m_state, &BrandStudioState::toastRequested, this, [](const QString& message, bool failure) {
        // The studio's toasts are shown as written.
        page_toast::show(message, failure ? AppToastType::error : AppToastType::success);
    });
    // The first panel is built before the state starts, and the signals are connected before both,
    // so changes and toasts raised during start() already reach a complete page.
    refresh();
    m_state->start();
}

// Returns the gate rather than the page, so callers should show and own the returned widget. The
// page takes its default live sources here; pass sources to the constructor directly to use
// others.
QWidget* BrandStudioPage::gated(std::optional<YevoBrandProfile> profile, std::optional<YevoContentPost> post,
                                QWidget* parent) {
    auto* page = new BrandStudioPage(std::move(profile), std::move(post));
    return new ZeltoModuleScreenGate(QString::fromLatin1(media_hub::kBrandStudioKey), page,
                                     DesignContext::instance().copy(QStringLiteral("Brand Studio")), parent);
}

// The constructor only sets up the stacked direction, as the real width is not known there; the
// first resize picks the arrangement.
void BrandStudioPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void BrandStudioPage::arrange() {
    // Side by side from 980 wide: the canvas at the start, tools and panel beside it.
    const bool wide = width() >= 980;
    // Leaves early unless the 980 threshold was crossed, so dragging the window from 1000 to 1200
    // does not touch the layout. The direction is compared as well as the flag, so the two cannot
    // drift apart.
    if (wide == m_wide && m_split->direction() == (wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom)) {
        return;
    }
    m_wide = wide;
    m_split->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Equal minimum and maximum pin the canvas to 460 when wide, and the side column takes the
    // rest through its stretch. When stacked, both limits are lifted and the canvas view centres
    // its own 460 wide rectangle in the full width.
    m_canvas->setMaximumWidth(wide ? BrandCanvasView::kMaxWidth : QWIDGETSIZE_MAX);
    m_canvas->setMinimumWidth(wide ? BrandCanvasView::kMaxWidth : 0);
}

QString BrandStudioPage::panelSignature() const {
    // A control whose presence, selection or enabled state depends on a further value needs that
    // value in this string, or it will keep showing the old one. The booleans may stand side by
    // side because each is a single 0 or 1; numbers that can grow longer are set apart by bars, so
    // 1 and 12 cannot read like 11 and 2.
    const brand_studio::Settings& s = m_state->settings();
    // What changes the panel's controls; typed texts and slider positions are not in it, so a field keeps
    // its focus while the composition follows every keystroke.
    return QStringLiteral("%1|%2|%3%4%5%6|%7|%8|%9|%10|%11%12|%13|%14|%15")
        .arg(static_cast<int>(m_state->activeTool()))
        .arg(s.format)
        .arg(m_state->logoWatermarkShown())
        .arg(m_state->hasLogo())
        .arg(s.contactBar)
        .arg(s.brandFrame)
        .arg(static_cast<int>(s.logoCorner))
        .arg(s.brandColorIndex)
        .arg(m_state->palette().size())
        .arg(static_cast<int>(s.badge))
        .arg(s.showHeadline)
        .arg(s.headlineAtBottom)
        .arg(s.aiOperation)
        .arg(m_state->busy())
        .arg(m_state->hasPostImage());
}

// Runs on every change of the state, but most edits end at the comparison: typing a price or
// dragging a slider leaves the signature equal, so the field or slider in use is not replaced
// under the user.
void BrandStudioPage::refresh() {
    const QString signature = panelSignature();
    if (signature == m_shownSignature) {
        return;
    }
    // Stored before rebuilding, so a change signalled while the new controls are being made
    // compares equal and does not start a second rebuild.
    m_shownSignature = signature;
    rebuildTools();
    rebuildPanel();
}

void BrandStudioPage::rebuildTools() {
    if (m_tools != nullptr) {
        // A rebuild is often started by a tap on a tile in this very row, so the row must survive
        // until its signal returns; deleteLater() waits for the event loop. Hiding it first takes
        // it out of the visible layout immediately.
        m_tools->hide();
        m_tools->deleteLater();
    }
    // Seven tiles in one row, each its icon over its label; the active one in the media accent.
    auto* row = new QWidget(m_side);
    row->setObjectName(QStringLiteral("brand-studio-tools"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    for (const Tool tool : brand_studio::tools()) {
        auto* tile = new YevoChoiceTile(brand_studio::toolIcon(tool), DesignContext::instance().copy(brand_studio::toolLabel(tool)),
                                        QString(), tool == m_state->activeTool(), row);
        // The tool is captured by value because the loop variable is gone by the time of the tap.
        // The tile does not restyle itself: the new active tool changes the signature, and the
        // whole row is rebuilt.
        connect(tile, &TapControl::tapped, this, [this, tool] { m_state->setTool(tool); });
        line->addWidget(tile, 1);
    }
    m_tools = row;
    // Goes in front of the old row, which remains in the layout until it is really deleted.
    m_sideColumn->insertWidget(0, row);
}

void BrandStudioPage::rebuildPanel() {
    if (m_panel != nullptr) {
        m_panel->hide();
        m_panel->deleteLater();
    }
    m_panel = buildPanel(m_state->activeTool());
    // Index 1 relies on rebuildTools() having run first. In a rebuild the column briefly reads new
    // tools, new panel, old tools, old panel, stretch, with the old two hidden, so the order is
    // right both before and after their deletion.
    m_sideColumn->insertWidget(1, m_panel);
}

// Each builder returns one box holding its controls, filled from the current settings, so
// switching tools and back loses nothing that was written to the state.
QWidget* BrandStudioPage::buildPanel(Tool tool) {
    auto* panel = SectionCard::panel(m_side, 10, 20);
    panel->setObjectName(QStringLiteral("brand-studio-panel"));
    QWidget* content = nullptr;
    // There is no default case, so compilers can warn when a tool is added without a panel;
    // content would stay null for it.
    switch (tool) {
        case Tool::source:
            content = sourcePanel(panel);
            break;
        case Tool::format:
            content = formatPanel(panel);
            break;
        case Tool::brand:
            content = brandPanel(panel);
            break;
        case Tool::badge:
            content = badgePanel(panel);
            break;
        case Tool::text:
            content = textPanel(panel);
            break;
        case Tool::adjust:
            content = adjustPanel(panel);
            break;
        case Tool::ai:
            content = aiPanel(panel);
            break;
    }
    panel->addWidget(content);
    return panel;
}

QWidget* BrandStudioPage::sourcePanel(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    panelHeader(column, box, QStringLiteral("Source image"), QStringLiteral("Start from a property photo or a generated visual."));
    auto* row = new QHBoxLayout();
    ZeltoLiquidButton* upload = page_buttons::primary(DesignContext::instance().copy(QStringLiteral("Upload photo")), QStringLiteral("brand-studio-upload"), box);
    upload->setSyncAction([this] { (void)m_state->pickFromGallery(); });
    row->addWidget(upload);
    // Also guards the tap handler below, which reads the post's image address. The condition is
    // part of the panel signature, so the button appears or goes as the post image does.
    if (m_state->hasPostImage()) {
        ZeltoLiquidButton* generated =
            page_buttons::secondary(DesignContext::instance().copy(QStringLiteral("Generated")), QStringLiteral("brand-studio-generated"), box);
        // The address is read from the state at the tap, not when the button is built, so it is
        // the one held at that moment.
        generated->setSyncAction([this] { (void)m_state->loadImageFromUrl(m_state->post()->imageUrl); });
        row->addWidget(generated);
    }
    row->addStretch(1);
    column->addLayout(row);
    return box;
}

QWidget* BrandStudioPage::formatPanel(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    panelHeader(column, box, QStringLiteral("Format"), QStringLiteral("Pick the canvas ratio for the target placement."));
    // Four tiles: the ratio (as written) over its description.
    auto* tiles = new QHBoxLayout();
    tiles->setSpacing(8);
    for (const brand_studio::CanvasFormat& format : brand_studio::formats()) {
        // The ratio text is both the visible title and the key stored in the settings, which is
        // why it is not passed through copy(). It is a copy so that the handler can keep it beyond
        // the loop.
        const QString ratio = format.ratio;
        auto* tile = new YevoChoiceTile(QString(), ratio, DesignContext::instance().copy(format.description),
                                        ratio == m_state->settings().format, box);
        connect(tile, &TapControl::tapped, this, [this, ratio] { m_state->setFormat(ratio); });
        tiles->addWidget(tile, 1);
    }
    column->addLayout(tiles);
    return box;
}

QWidget* BrandStudioPage::brandPanel(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    panelHeader(column, box, QStringLiteral("Brand layer"), QStringLiteral("Logo, contact bar, and frame from your brand profile."));
    const brand_studio::Settings& s = m_state->settings();
    // Without a logo the switch is off and disabled and shows the hint, even if the setting is
    // stored as on.
    column->addWidget(toggleRow(box, QStringLiteral("Logo watermark"), s.logoWatermark, m_state->hasLogo(),
                                QStringLiteral("Upload a logo in the Brand Brief"),
                                [this](bool on) { m_state->setLogoWatermark(on); }));
    // Corner, size and opacity exist only while the watermark is drawn. Both this condition and
    // the chosen corner are in the signature, so switching the watermark adds or removes these
    // rows by a rebuild.
    if (m_state->logoWatermarkShown()) {
        auto* corners = new ChipRow(box);
        for (const LogoCorner corner : brand_studio::logoCorners()) {
            corners->add(DesignContext::instance().copy(brand_studio::logoCornerLabel(corner)), corner == s.logoCorner,
                         [this, corner] { m_state->setLogoCorner(corner); });
        }
        column->addWidget(segment(box, corners));
        // Size and opacity are left out of the signature on purpose: a rebuild during a drag would
        // replace the slider being held.
        column->addWidget(sliderRow(box, QStringLiteral("Size"), 0.1, 0.4, s.logoSize,
                                    [this](double v) { m_state->setLogoSize(v); }));
        column->addWidget(sliderRow(box, QStringLiteral("Opacity"), 0.3, 1.0, s.logoOpacity,
                                    [this](double v) { m_state->setLogoOpacity(v); }));
    }
    column->addWidget(new PageDivider(box, [] { return design::palette().hairline; }));
    column->addWidget(toggleRow(box, QStringLiteral("Contact bar"), s.contactBar, true, {},
                                [this](bool on) { m_state->setContactBar(on); }));
    column->addWidget(toggleRow(box, QStringLiteral("Brand frame"), s.brandFrame, true, {},
                                [this](bool on) { m_state->setBrandFrame(on); }));
    column->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("Brand color")), page_text::Role::label, box));
    auto* swatches = new ChipRow(box);
    const QList<QColor> palette = m_state->palette();
    // The stored index may exceed a palette that has become shorter: index 7 with 5 colours marks
    // the last swatch, 4. Only the marking is clamped; the setting changes when a swatch is
    // tapped.
    const int selected = std::clamp(s.brandColorIndex, 0, static_cast<int>(palette.size()) - 1);
    for (int i = 0; i < palette.size(); ++i) {
        swatches->addControl(new ColourSwatch(palette[i], i == selected), [this, i] { m_state->setBrandColorIndex(i); });
    }
    column->addWidget(swatches);
    return box;
}

QWidget* BrandStudioPage::badgePanel(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    panelHeader(column, box, QStringLiteral("Listing badge"), QStringLiteral("Add a status flag with price and bed/bath details."));
    const brand_studio::Settings& s = m_state->settings();
    auto* chips = new ChipRow(box);
    for (const BadgeStyle style : brand_studio::badgeStyles()) {
        chips->add(brand_studio::badgeChipName(style), style == s.badge, [this, style] { m_state->setBadge(style); });
    }
    column->addWidget(chips);
    // Without a badge there is nothing for price and counts to describe, so the panel ends after
    // the chips. Choosing a style changes the signature and brings the fields, filled with the
    // texts still held in the settings.
    if (s.badge == BadgeStyle::none) {
        return box;
    }
    auto* price = new GlassTextField(DesignContext::instance().copy(QStringLiteral("Price")), DesignContext::instance().copy(QStringLiteral("e.g. AED 2.4M")), 1.0, box);
    price->lineEdit()->setMaxLength(40);
    price->setText(s.price);
    // textEdited fires for user edits only, not for setText(), so filling the field from the state
    // does not write back to it.
    connect(price->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { m_state->setPrice(text); });
    column->addWidget(price);
    auto* counts = new QHBoxLayout();
    // Builds a field that differs only in its texts and in the setter it calls, passed as a member
    // pointer. The inner handler copies that pointer because it outlives this function.
    const auto countField = [this, box](const QString& label, const QString& hint, const QString& value,
                                        void (BrandStudioState::*set)(const QString&)) {
        auto* field = new GlassTextField(DesignContext::instance().copy(label), DesignContext::instance().copy(hint), 1.0, box);
        field->lineEdit()->setMaxLength(2);
        // The pattern accepts zero to two digits, so the field can be cleared: "", "7" and "12"
        // pass, "1a" is refused. The digits hint below only shapes on-screen keyboards and would
        // not stop letters by itself.
        field->lineEdit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), field->lineEdit()));
        field->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
        field->setText(value);
        connect(field->lineEdit(), &QLineEdit::textEdited, this,
                [this, set](const QString& text) { (m_state->*set)(text); });
        return field;
    };
    counts->addWidget(countField(QStringLiteral("Beds"), QStringLiteral("3"), s.beds, &BrandStudioState::setBeds));
    counts->addWidget(countField(QStringLiteral("Baths"), QStringLiteral("2"), s.baths, &BrandStudioState::setBaths));
    column->addLayout(counts);
    return box;
}

QWidget* BrandStudioPage::textPanel(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    panelHeader(column, box, QStringLiteral("Headline"), QStringLiteral("Overlay a short headline on the image."));
    const brand_studio::Settings& s = m_state->settings();
    column->addWidget(toggleRow(box, QStringLiteral("Show headline"), s.showHeadline, true, {},
                                [this](bool on) { m_state->setShowHeadline(on); }));
    QPlainTextEdit* headline = editor_form::notesEdit(QStringLiteral("Type a headline"), s.headline, 2, box);
    headline->setObjectName(QStringLiteral("brand-studio-headline"));
    // textChanged also fires for setPlainText(), and the 80 character limit depends on it. With 83
    // characters, the text is cut to its first 80, the nested call of this handler stores them
    // with setHeadline(), and the outer call returns without storing the longer text.
    connect(headline, &QPlainTextEdit::textChanged, this, [this, headline] {
        const QString text = headline->toPlainText();
        if (text.size() > 80) {
            // At most 80 characters: the extra ones are refused where they were typed.
            QTextCursor cursor = headline->textCursor();
            // The caret is remembered because setPlainText() resets it. Typing at position 10 of a
            // full text leaves the caret at 11 while the last character drops off; after a paste
            // that ends at 83 it is limited to 80, the end of the shortened text.
            const int position = std::min(cursor.position(), 80);
            headline->setPlainText(text.left(80));
            cursor = headline->textCursor();
            cursor.setPosition(position);
            headline->setTextCursor(cursor);
            return;
        }
        m_state->setHeadline(text);
    });
    column->addWidget(headline);
    auto* position = new ChipRow(box);
    // The two chips take opposite values of one flag, so exactly one is selected. The flag is in
    // the signature, and a tap therefore redraws both.
    position->add(DesignContext::instance().copy(QStringLiteral("Top")), !s.headlineAtBottom, [this] { m_state->setHeadlineAtBottom(false); });
    position->add(DesignContext::instance().copy(QStringLiteral("Bottom")), s.headlineAtBottom, [this] { m_state->setHeadlineAtBottom(true); });
    column->addWidget(segment(box, position));
    return box;
}

// The grade values are not in the signature, so the sliders keep their own position while dragged
// and the canvas follows through the state.
QWidget* BrandStudioPage::adjustPanel(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    panelHeader(column, box, QStringLiteral("Adjust"), QStringLiteral("Fine-tune the color grade. Baked into the export."));
    const brand_studio::Grade& g = m_state->settings().grade;
    column->addWidget(sliderRow(box, QStringLiteral("Brightness"), -0.35, 0.35, g.brightness,
                                [this](double v) { m_state->setBrightness(v); }));
    column->addWidget(sliderRow(box, QStringLiteral("Contrast"), 0.7, 1.4, g.contrast,
                                [this](double v) { m_state->setContrast(v); }));
    column->addWidget(sliderRow(box, QStringLiteral("Saturation"), 0.0, 1.8, g.saturation,
                                [this](double v) { m_state->setSaturation(v); }));
    column->addWidget(sliderRow(box, QStringLiteral("Warmth"), -0.3, 0.3, g.warmth,
                                [this](double v) { m_state->setWarmth(v); }));
    ZeltoLiquidButton* reset = page_buttons::secondary(DesignContext::instance().copy(QStringLiteral("Reset")), QStringLiteral("brand-studio-reset"), box);
    // After a reset the signature is still equal, so an ordinary refresh would leave the sliders
    // where they were. Clearing the remembered signature forces a mismatch, as a real one contains
    // separators and is not empty. The reset must come first because the new sliders read the
    // grade while being built. This button belongs to the panel being replaced and lives on until
    // the deferred deletion.
    reset->setSyncAction([this] {
        m_state->resetGrade();
        // The sliders show the reset values.
        m_shownSignature.clear();
        refresh();
    });
    column->addWidget(reset, 0, Qt::AlignLeading);
    return box;
}

QWidget* BrandStudioPage::aiPanel(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    panelHeader(column, box, QStringLiteral("AI edit"), QStringLiteral("Server-side AI editing. Uses image credits."));
    const brand_studio::Settings& s = m_state->settings();
    auto* operations = new ChipRow(box);
    for (const brand_studio::AiOperation& operation : brand_studio::aiOperations()) {
        // Copied so the tap handler keeps its own id, and compared with the setting to mark the
        // current operation.
        const QString id = operation.id;
        // Label and description on one line, as written.
        SelectChip* tile = operations->add(operation.label + QStringLiteral(" · ") + operation.description,
                                           id == s.aiOperation, [this, id] { m_state->setAiOperation(id); });
        tile->setIcon(operation.icon);
        // The selected operation is highlighted in the media accent.
        tile->setAccent([] { return QColor::fromRgba(media_hub::kAccent); });
    }
    column->addWidget(operations);
    // The hint depends on the chosen operation, so choosing another one rebuilds the panel. The
    // text already typed returns from the settings.
    QPlainTextEdit* instructions =
        editor_form::notesEdit(brand_studio::aiInstructionsHint(s.aiOperation), s.aiInstructions, 2, box);
    instructions->setObjectName(QStringLiteral("brand-studio-ai-instructions"));
    // Each edit is stored at once, since a change of operation or of the busy state replaces this
    // editor and the new one is filled from the state.
    connect(instructions, &QPlainTextEdit::textChanged, this,
            [this, instructions] { m_state->setAiInstructions(instructions->toPlainText()); });
    column->addWidget(instructions);
    ZeltoLiquidButton* run = page_buttons::primary(
        DesignContext::instance().copy(m_state->busy() ? QStringLiteral("Working…") : QStringLiteral("Run AI edit")), QStringLiteral("brand-studio-run-ai"), box);
    // The full-width accent button of the media pages.
    run->setFill(QColor::fromRgba(media_hub::kAccent));
    run->setTextColor(colors::contrastOn(QColor::fromRgba(media_hub::kAccent)));
    // Blocks a second run while work is under way. The busy flag is in the signature, so the label
    // and the enabled state both switch back through a rebuild when the work ends.
    run->setButtonEnabled(!m_state->busy());
    run->setSyncAction([this] { (void)m_state->runAi(); });
    column->addWidget(run);
    return box;
}
