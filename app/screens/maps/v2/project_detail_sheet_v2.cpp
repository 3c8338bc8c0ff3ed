// The second-generation project detail sheet.
#include "screens/maps/v2/project_detail_sheet_v2.h"

#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"

#include "kivo/content/cached_image.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "locale/zelto_file_actions.h"
#include "screens/maps/documents/in_app_pdf_viewer_page.h"
#include "screens/maps/filters/filter_controls.h"
#include "screens/maps/map_controls.h"
#include "screens/maps/maps_openers.h"
#include "screens/maps/v2/map_v2_rules.h"
#include "services/maps/explorer_file_actions.h"
#include "services/maps/map_shared_format.h"
#include "shell/app_navigator.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Builds the detail sheet of one project: a hero picture with status and close button, the name,
// facts and tags, the brochure section and the explorer button. The constructor creates the state
// object, lays the widgets out once in build() and then calls redrawBrochure, which runs again
// whenever the state reports a change. The buttons call the state or open a page, and the brochure
// widgets take what they show from the state. Pages are opened through leaveSheetFor, which
// handles an enclosing bottom sheet. show() puts the widget into such a sheet.
QLabel* sheetText(const QString& text, double size, int weight, const QColor& colour, QWidget* parent, bool wrap = false) {
    TextStyle style = design::theme().text.bodyMedium;
    style.size = size;
    style.weight = weight;
    QLabel* label = page_text::label(text, page_text::Role::body, parent, wrap, colour);
    label->setFont(design::font(style));
    return label;
}

// The on-surface colour at `opacity`, made readable on the glass panel (a shade below the surface,
// hence 5.2:1 against the surface itself).
QColor sheetInk(double opacity) {
    const KivoPalette& palette = design::palette();
    return page_text::readable(colors::withOpacity(palette.textPrimary, opacity), palette.surface, 5.2);
}

// The hero's placeholder: the building glyph on a muted tile.
class DetailHeroPlaceholder final : public QWidget {
public:
    // Ignores the mouse, so a press on the placeholder goes to the hero beneath it.
    explicit DetailHeroPlaceholder(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        const QColor tile = colors::withOpacity(palette.surfaceMuted, 0.4);
        painter.fillRect(rect(), tile);
        // A square of 42 centred by its half, 21: in a hero 150 high it starts at 75 - 21 = 54.
        const QRectF glyph(width() / 2.0 - 21, height() / 2.0 - 21, 42, 42);
        // The faint glyph, kept at the 3:1 an icon needs.
        app_icons::paint(painter, glyph, u"apartment",
                         page_text::readable(colors::withOpacity(palette.textPrimary, 0.3), palette.surface, 3.4));
    }
};

// The hero's close button: a close glyph on a black disc at 45 %, readable on any picture.
class DetailCloseButton final : public TapControl {
public:
    // The button paints a glyph and no text, so its name has to reach the user through the tooltip
    // and the accessible name.
    DetailCloseButton(const QString& name, QWidget* parent) : TapControl(parent) {
        setAccessibleName(name);
        setToolTip(name);
        setFixedSize(30, 30);
    }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 115));
        painter.drawEllipse(QRectF(rect()));
        // Inset by 6 on each side, the glyph gets 18 of the disc's 30.
        app_icons::paint(painter, QRectF(rect()).adjusted(6, 6, -6, -6), u"close", Qt::white);
    }
};

// A small pill tag (unit types and layouts): the muted surface at 35 % inside the outline colour at
// 40 %, its corners half its height, its colours read when painting.
class UnitTag final : public QWidget {
public:
    UnitTag(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
        setObjectName(QStringLiteral("detail_unit_tag"));
        setAccessibleName(text);
        TextStyle style = design::theme().text.bodyMedium;
        style.size = 11.5;
        style.weight = 500;
        // The font is stored on the widget because sizeHint measures with font() and paintEvent
        // draws with it; different fonts would make the text miss its pill.
        setFont(design::font(style));
        // Fixed in both directions, so a layout keeps the tag at its hint and does not stretch the
        // pill.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        // Leaves 10 beside the text and 4 above and below: a text 40 wide and 14 high gives a tag
        // of 60 x 22.
        return {metrics.horizontalAdvance(m_text) + 20, metrics.height() + 8};
    }
    [[nodiscard]] const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const KivoPalette& palette = design::palette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards, so the 1-wide outline falls inside the widget and is not cut at
        // its edges. A tag 22 high gives a box of 21 and a radius of 10.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = box.height() / 2.0;
        painter.setPen(QPen(colors::withOpacity(palette.outline, 0.4), 1.0));
        painter.setBrush(colors::withOpacity(palette.surfaceMuted, 0.35));
        painter.drawRoundedRect(box, radius, radius);
        painter.setPen(palette.textPrimary);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

QWidget* unitTag(const QString& text, QWidget* parent) {
    return new UnitTag(text, parent);
}

// An outlined button with its glyph.
ZeltoLiquidButton* brochureButton(const QString& text, const QString& icon, QWidget* parent) {
    auto* button = new ZeltoLiquidButton(text, parent);
    button->setOutlineLook(true);
    button->setIcon(icon);
    button->setRequestedHeight(38);
    return button;
}

}  // namespace

// An onClose function, when given, takes over closing; an empty one leaves closeSheet to find what
// encloses the sheet. The state has to exist before build(), which reads the project, the facts
// and the brochure address from it.
ProjectDetailSheetV2::ProjectDetailSheetV2(projects::Project project, bool embedded, std::function<void()> onClose,
                                           QWidget* parent, ProjectDetailV2State::Download download)
    : QWidget(parent),
      m_state(std::make_unique<ProjectDetailV2State>(std::move(project), std::move(download))),
      m_embedded(embedded),
      m_onClose(std::move(onClose)) {
    setObjectName(QStringLiteral("project_detail_sheet_v2"));
    setAccessibleName(m_state->project().name);
    build();
    connect(m_state.get(), &ProjectDetailV2State::changed, this, &ProjectDetailSheetV2::redrawBrochure);
    connect(m_state.get(), &ProjectDetailV2State::saved, this, [](const QString& fileName) {
        // The fixed phrase is looked up through copy(), and the file name is added to it
        // unchanged.
        page_toast::show(DesignContext::instance().copy(QStringLiteral("Brochure saved")) + QStringLiteral(": ") + fileName, AppToastType::success);
    });
    // The signal reports later changes, so the first state is applied by hand. Without this call
    // the button row and the progress row would both show at the start.
    redrawBrochure();
}

ProjectDetailSheetV2::~ProjectDetailSheetV2() {
    // Runs while the state object and the child widgets still exist: m_state is freed after this
    // body, and the children go later, in the QWidget destructor.
    m_state->close();
}

// Called once from the constructor. It adds the widgets from top to bottom, so the order of the
// calls is the order on screen. Apart from the brochure controls, the texts are set here and are
// not refreshed by redrawBrochure.
void ProjectDetailSheetV2::build() {
    const projects::Project& project = m_state->project();
    const KivoPalette& palette = design::palette();
    auto* outer = new QVBoxLayout(this);
    // An embedded sheet fills its host; otherwise 10 is left at the sides and at the bottom, with
    // none at the top.
    outer->setContentsMargins(m_embedded ? QMargins() : QMargins(10, 0, 10, 10));
    auto* content = new QWidget;
    auto* panel = glass_panel::glassPanelV4(content, {.borderRadius = 20, .padding = QMargins()}, this);
    outer->addWidget(panel);

    auto* scroll = new QScrollArea(content);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the body follow the viewport's width, so with the horizontal bar off the long labels
    // wrap instead of running out of view.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(scroll);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Hero.
    auto* hero = new QWidget(body);
    hero->setObjectName(QStringLiteral("detail_hero"));
    hero->setFixedHeight(150);
    // Created before the picture, so it lies beneath it: siblings stack in the order of creation.
    // It is what the hero shows when the project has no image.
    new DetailHeroPlaceholder(hero);
    const std::optional<QString> image = map_shared::firstNonEmpty(project.images);
    // Stays null without an image, which placeHero checks before it moves the picture.
    CachedImageWidget* picture = nullptr;
    if (image) {
        CachedImageWidget::Options options;
        options.height = 150;
        options.fit = ImageFit::cover;
        options.radius = 0;
        picture = new CachedImageWidget(*image, options, hero);
    }
    const map_v2::StatusBadge badge = map_v2::statusBadge(project.status);
    const QColor tone = map_controls::statusColor(project.status.toLower());
    // A known status carries a copy key and is looked up; an unknown one is the project's own text
    // and is shown as it stands.
    QLabel* status = sheetText(badge.known ? DesignContext::instance().copy(badge.text) : badge.text, 11, 700, Qt::white, hero);
    status->setObjectName(QStringLiteral("detail_status"));
    status->setContentsMargins(10, 3, 10, 3);
    // The status colour goes into the border alone, while the text stays white on a dark ground.
    status->setStyleSheet(QStringLiteral("QLabel { background: rgba(0,0,0,166); color: white; border: 1.2px solid %1; "
                                         "border-radius: 11px; }")
                              .arg(tone.name()));
    // The label is in no layout, so it must be given its size here; placeHero reads that width
    // when it puts the label at the right edge.
    status->adjustSize();
    auto* close = new DetailCloseButton(DesignContext::instance().copy(QStringLiteral("Close")), hero);
    connect(close, &TapControl::tapped, this, &ProjectDetailSheetV2::closeSheet);
    // Places the hero's children by hand because they overlap. The captured pointers belong to
    // children of the hero, and so does the filter object that keeps this function, so they share
    // the hero's lifetime.
    const auto placeHero = [hero, picture, status, close] {
        for (QObject* child : hero->children()) {
            // The placeholder class has no Q_OBJECT, so qobject_cast cannot be used for it and
            // dynamic_cast finds it among the children.
            if (auto* placeholder = dynamic_cast<DetailHeroPlaceholder*>(child)) {
                placeholder->setGeometry(hero->rect());
            }
        }
        if (picture != nullptr) {
            picture->setGeometry(hero->rect());
        }
        const bool rtl = hero->layoutDirection() == Qt::RightToLeft;
        // Mirrors the two for right-to-left text. In a hero 400 wide with a status 80 wide, the
        // status moves from 12 to 308 and the close button from 364 to 6.
        status->move(rtl ? hero->width() - 12 - status->width() : 12, 10);
        close->move(rtl ? 6 : hero->width() - 6 - close->width(), 6);
        // Keeps the status and the close button above the picture, which covers the whole hero.
        status->raise();
        close->raise();
        // The top corners rounded at 20, the bottom ones square.
        if (!hero->size().isEmpty()) {
            const QRectF box(QPointF(0, 0), QSizeF(hero->size()));
            QPainterPath shape;
            // The rounded box reaches 40 below the hero, so its lower corners fall outside: at a
            // height of 150 it ends at 190 and starts to curve at 170. Cutting it back to the
            // hero's box leaves the lower corners square.
            shape.addRoundedRect(box.adjusted(0, 0, 0, 40), 20, 20);
            shape = shape.intersected([&box] {
                QPainterPath clip;
                clip.addRect(box);
                return clip;
            }());
            // The mask clips the children too, so the picture needs no rounding of its own and is
            // created with radius 0.
            hero->setMask(QRegion(shape.toFillPolygon().toPolygon()));
        }
    };
    struct Resize final : QObject {
        std::function<void()> run;
        explicit Resize(std::function<void()> f, QObject* parent) : QObject(parent), run(std::move(f)) {}
        bool eventFilter(QObject*, QEvent* event) override {
            // A direction change can come without a new size, yet the status and the close button
            // have to swap sides.
            if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange) {
                run();
            }
            // Returning false lets the hero handle the event as usual.
            return false;
        }
    };
    // The hero owns the filter. Installed before the hero joins the column, it catches the resize
    // with which the layout first sizes the hero, and that does the first placement.
    hero->installEventFilter(new Resize(placeHero, hero));
    column->addWidget(hero);

    // Body.
    auto* inner = new QWidget(body);
    auto* lines = new QVBoxLayout(inner);
    lines->setContentsMargins(16, 12, 16, 16);
    lines->setSpacing(0);
    QLabel* name = sheetText(project.name, 17, 800, palette.textPrimary, inner, true);
    name->setObjectName(QStringLiteral("detail_name"));
    lines->addWidget(name);
    const QString location = m_state->locationLine();
    // The gap belongs to the line, so a project without a location leaves no empty space here.
    if (!location.isEmpty()) {
        lines->addSpacing(4);
        lines->addWidget(sheetText(location, 12.5, 400, sheetInk(0.65), inner, true));
    }
    lines->addSpacing(12);
    // One row for each fact the state supplies: icon, label, value. The label is a copy key, the
    // value is shown as given.
    for (const ProjectDetailV2State::Fact& fact : m_state->facts()) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 3, 0, 3);
        row->setSpacing(8);
        row->addWidget(maps::filter_kit::icon(fact.icon, inner, 16));
        QLabel* label = sheetText(DesignContext::instance().copy(fact.label), 12, 400, sheetInk(0.6), inner);
        // The same width in every row puts the values in one column; they take the remaining width
        // and wrap.
        label->setFixedWidth(92);
        row->addWidget(label);
        QLabel* value = sheetText(fact.value, 12.5, 600, palette.textPrimary, inner, true);
        row->addWidget(value, 1);
        lines->addLayout(row);
    }
    const QStringList tags = m_state->tags();
    // Skips the box and its gap when there are no tags.
    if (!tags.isEmpty()) {
        lines->addSpacing(12);
        auto* tagBox = new QWidget(inner);
        auto* flow = new maps::ChipFlowLayout(tagBox, 6);
        for (const QString& text : tags) {
            flow->addWidget(unitTag(text, tagBox));
        }
        lines->addWidget(tagBox);
    }
    lines->addSpacing(14);
    // Adds its rows to the end of lines, so it has to be called between the tags and the explorer
    // button.
    buildBrochure(lines);
    lines->addSpacing(12);
    auto* explorer = new ZeltoLiquidButton(DesignContext::instance().copy(QStringLiteral("Open full explorer")), inner);
    explorer->setRequestedHeight(44);
    explorer->setIcon(QStringLiteral("explore"));
    explorer->setObjectName(QStringLiteral("detail_open_explorer"));
    explorer->setSyncAction([this] { openExplorer(); });
    lines->addWidget(explorer);
    column->addWidget(inner);
    // Takes up spare height when the sheet is taller than its content, so the rows stay at the
    // top.
    column->addStretch(1);
}

// Adds either a note that there is no brochure or the full set of controls. The choice is made
// once, when the sheet is built. The controls start without their state, and redrawBrochure fills
// them in and decides which are visible.
void ProjectDetailSheetV2::buildBrochure(QVBoxLayout* column) {
    // The layout must already be installed on a widget, because that widget becomes the parent of
    // what is created here.
    QWidget* parent = column->parentWidget();
    const KivoPalette& palette = design::palette();
    if (!m_state->brochureUrl()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        // The outlined document, faint (on-surface at 40 %, kept at the 3:1 an icon needs).
        row->addWidget(new GlyphView(QStringLiteral("description_outlined"), 18, [] {
            const KivoPalette& ink = design::palette();
            return page_text::readable(colors::withOpacity(ink.textPrimary, 0.4), ink.surface, 3.0);
        }, parent));
        row->addWidget(sheetText(DesignContext::instance().copy(QStringLiteral("No brochure available for this project.")), 12.5, 400, sheetInk(0.55), parent, true), 1);
        column->addLayout(row);
        // Leaves m_buttons unset, and redrawBrochure takes that as the sign that there is nothing
        // to update.
        return;
    }
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    // The colour is passed as a function that looks up the palette when called, not as a value
    // fixed at this moment.
    header->addWidget(new GlyphView(QStringLiteral("description"), 18, [] { return design::palette().primary; }, parent));
    header->addWidget(sheetText(DesignContext::instance().copy(QStringLiteral("Brochure")), 13, 800, palette.textPrimary, parent), 1);
    column->addLayout(header);
    column->addSpacing(8);

    // The three actions share one container, so redrawBrochure can exchange them for the progress
    // row with a single call.
    m_buttons = new QWidget(parent);
    auto* flow = new maps::ChipFlowLayout(m_buttons, 8);
    m_view = brochureButton(DesignContext::instance().copy(QStringLiteral("View")), QStringLiteral("visibility"), m_buttons);
    m_view->setSyncAction([this] { viewBrochure(); });
    flow->addWidget(m_view);
    m_download = brochureButton(DesignContext::instance().copy(QStringLiteral("Download")), QStringLiteral("download"), m_buttons);
    // Starts the work in the state and touches no widget; the display follows through the changed
    // signal.
    m_download->setSyncAction([this] { m_state->download(); });
    flow->addWidget(m_download);
    m_open = brochureButton(DesignContext::instance().copy(QStringLiteral("Open")), QStringLiteral("open_in_new"), m_buttons);
    m_open->setSyncAction([this] {
        // Checks again at the tap because the saved file is optional and is read from the state at
        // that time, not when the button was made.
        if (m_state->savedFile()) {
            zelto_file_actions::openZeltoFile(*m_state->savedFile());
        }
    });
    flow->addWidget(m_open);
    column->addWidget(m_buttons);

    m_progressRow = new QWidget(parent);
    auto* progress = new QHBoxLayout(m_progressRow);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->setSpacing(8);
    m_bar = new QProgressBar(m_progressRow);
    m_bar->setObjectName(QStringLiteral("brochure_progress"));
    m_bar->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Brochure")));
    // The percentage has its own label beside the bar, as a bar 6 high has no room for text.
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    // The track colour is partly transparent, so it is written with its alpha; the short form of
    // name() would drop it and give a solid track.
    m_bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                        "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                             .arg(colors::withOpacity(palette.outline, 0.3).name(QColor::HexArgb), palette.primary.name()));
    progress->addWidget(m_bar, 1);
    m_percent = sheetText(QString(), 11.5, 700, palette.textPrimary, m_progressRow);
    m_percent->setObjectName(QStringLiteral("brochure_percent"));
    progress->addWidget(m_percent);
    m_cancel = new KivoIconButton(QStringLiteral("close"), DesignContext::instance().copy(QStringLiteral("Cancel")), 30, 16, m_progressRow);
    connect(m_cancel, &TapControl::tapped, this, [this] { m_state->cancel(); });
    progress->addWidget(m_cancel);
    column->addWidget(m_progressRow);

    // The error and the saved line start empty and are hidden by the first redrawBrochure.
    m_error = sheetText(QString(), 12, 400, page_text::color(page_text::Role::danger), parent, true);
    column->addWidget(m_error);
    // At most two lines, the second cut with an ellipsis.
    TextStyle savedStyle = design::theme().text.bodyMedium;
    savedStyle.size = 11;
    savedStyle.weight = 400;
    m_saved = new ClampedText(QString(), savedStyle, sheetInk(0.55), 2, parent);
    m_saved->setObjectName(QStringLiteral("brochure_saved"));
    // The ink is derived from the palette, so it has to be worked out again when the design
    // changes. With m_saved as the context, the connection ends together with the label.
    connect(&DesignContext::instance(), &DesignContext::changed, m_saved, [saved = m_saved] { saved->setColour(sheetInk(0.55)); });
    column->addWidget(m_saved);
}

// Sets the brochure widgets from the current state and remembers nothing between calls, so it may
// run at any time and more than once for the same state.
void ProjectDetailSheetV2::redrawBrochure() {
    if (m_buttons == nullptr) {
        return;
    }
    const ProjectDetailV2State& state = *m_state;
    const bool running = state.downloading();
    // The buttons and the progress row take turns: while a download runs, the row with the cancel
    // button stands in place of the actions.
    m_buttons->setVisible(!running);
    m_progressRow->setVisible(running);
    m_download->setLabel(state.savedFile() ? DesignContext::instance().copy(QStringLiteral("Download again")) : DesignContext::instance().copy(QStringLiteral("Download")));
    // The button sits inside m_buttons, so even with a saved file it stays out of sight during a
    // new download.
    m_open->setVisible(state.savedFile().has_value());
    if (running) {
        if (state.progressUnknown()) {
            // An equal minimum and maximum of 0 puts a QProgressBar into its busy animation, which
            // suits a size that is not known.
            m_bar->setRange(0, 0);
        } else {
            // The range is set again each time because the bar may still be in busy mode. A
            // thousand steps move it more smoothly than whole percents: 0.4567 gives 456.
            m_bar->setRange(0, 1000);
            m_bar->setValue(static_cast<int>(state.progress().value_or(0) * 1000));
        }
        // Uses the same progress as the bar, with a missing value counted as 0.
        page_text::setText(m_percent, map_v2::percentText(state.progress().value_or(0), state.progressUnknown()));
    }
    m_error->setVisible(state.downloadError().has_value());
    if (state.downloadError()) {
        // The state holds the error as a copy key, so it is looked up here before it is shown.
        page_text::setText(m_error, DesignContext::instance().copy(*state.downloadError()));
    }
    m_saved->setVisible(state.savedFile().has_value());
    if (state.savedFile()) {
        // The path stands between U+2066 and U+2069, a left-to-right isolate, so its slashes and
        // parts keep their order inside a right-to-left sentence.
        m_saved->setText(DesignContext::instance().copy(QStringLiteral("Saved to")) + u' ' + QChar(0x2066) + *state.savedFile() + QChar(0x2069));
    }
}

// Tries three ways out in turn and stops at the first that applies: the owner's function, the
// nearest bottom sheet among the parents, then the navigator. The order matters, because popping a
// page while a bottom sheet encloses this widget would close the wrong thing.
void ProjectDetailSheetV2::closeSheet() {
    if (m_onClose) {
        m_onClose();
        return;
    }
    for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* sheet = qobject_cast<ZeltoBottomSheet*>(up)) {
            sheet->dismiss();
            return;
        }
    }
    // canPop keeps the last page in place: with nothing to go back to, the tap has no effect.
    if (AppNavigator* navigator = AppNavigator::of(this); navigator != nullptr && navigator->canPop()) {
        navigator->maybePop();
    }
}

// A page pushed from the bottom sheet would open under it (the sheet covers the window): the sheet
// closes once the page is on its way.
void ProjectDetailSheetV2::leaveSheetFor(const std::function<void()>& push) {
    // A guarded pointer, because push() runs other code in between; if the sheet is deleted there,
    // this becomes null and dismiss is skipped.
    QPointer<ZeltoBottomSheet> sheet;
    // An embedded sheet skips the search, so it stays open beside the new page.
    for (QWidget* up = parentWidget(); up != nullptr && !m_embedded; up = up->parentWidget()) {
        if (auto* found = qobject_cast<ZeltoBottomSheet*>(up)) {
            sheet = found;
            break;
        }
    }
    // Must come before dismiss: the callers' functions use this widget as their context, and
    // dismissing the sheet that holds it can end its life.
    push();
    if (sheet) {
        sheet->dismiss();
    }
}

void ProjectDetailSheetV2::viewBrochure() {
    const std::optional<QString> url = m_state->brochureUrl();
    if (url) {
        // The address is copied into the function; without a brochure address nothing opens and
        // the sheet stays.
        leaveSheetFor([this, address = *url] {
            pdf_viewer_pages::openPdf(this, m_state->project().name,
                                      explorer_files::pdfLoader(BrochureDownloader::instance(), address));
        });
    }
}

void ProjectDetailSheetV2::openExplorer() {
    // Passes the state's own project on, so the explorer opens for the project shown here.
    leaveSheetFor([this] { maps_openers::openProject(this, m_state->project()); });
}

namespace project_detail_sheet_v2 {

QFuture<QVariant> show(QWidget* context, const projects::Project& project) {
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.maxWidth = 560;
    QWidget* window = context != nullptr ? context->window() : nullptr;
    // Takes 85 percent of the window's height, in whole numbers: 900 gives 765. Without a window
    // the height is 640.
    const int height = window != nullptr ? window->height() * 85 / 100 : 640;
    return showZeltoLiquidBottomSheet(
        context,
        [project, height](ZeltoBottomSheet* sheet) -> QWidget* {
            // Gets an empty onClose and the sheet as parent, so closeSheet finds that sheet by
            // walking up and dismisses it.
            auto* content = new ProjectDetailSheetV2(project, false, {}, sheet);
            content->setMaximumHeight(height);
            // Keeps the minimum from passing the maximum in a low window: at 500 the height is 425
            // and both limits become 425, while at 900 the content may range from 520 to 765.
            content->setMinimumHeight(std::min(height, 520));
            return content;
        },
        options);
}

}  // namespace project_detail_sheet_v2
