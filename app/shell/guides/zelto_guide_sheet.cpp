// The guide walk, its sheet and its icon tile.
#include "shell/guides/zelto_guide_sheet.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_text.h"
#include "models/guide/zelto_guide_catalog.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>

#include <algorithm>
#include <cmath>

namespace {

// Shows a guide as a paged walk inside a bottom sheet. `show` wraps a ZeltoGuideContent in the
// sheet, and the content builds a header, one scrolling page per step inside a ZeltoGuidePager,
// and a footer. Step changes go through `go`: guide_pager::accepts decides whether the index is a
// page, then `refresh` passes m_step to the pager, the progress bar, the counter and the buttons.
// m_step is the content's own record of the step, while the pager keeps a separate target and a
// fractional position for its slide. Next on the last step and the header's close button both end
// in the same callback.
QColor blend(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t));
}

// Replaces the colour's alpha rather than scaling it; the argument is a copy, so the caller's
// colour stays as it was.
QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

// One segment a step: those up to the current one in the accent, the later ones faint.
class GuideProgress final : public QWidget {
public:
    GuideProgress(int count, QColor accent, QWidget* parent)
        : QWidget(parent), m_count(count), m_accent(std::move(accent)) {
        setFixedHeight(4);
        setObjectName(QStringLiteral("zelto_guide_progress"));
    }
    // Stores the index unchecked and schedules a repaint; `go` has already limited it to an
    // existing step.
    void setCurrent(int current) {
        m_current = current;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const double gap = 2;
        // The gaps come off before the division: with 5 steps in 308 px, (308 - 8) / 5 gives
        // segments of 60 that start at 0, 62, 124 and so on. The max keeps a count of 0 from
        // dividing by zero.
        const double width = (this->width() - gap * (m_count - 1)) / std::max(1, m_count);
        const QColor faint = withAlpha(DesignContext::instance().theme().scheme.onSurface, 0.12);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (int i = 0; i < m_count; ++i) {
            // A painter is not mirrored by the layout direction, so right to left is done by hand:
            // of 5 steps, step 0 lands in slot 4, at the right edge.
            const int slot = rtl ? m_count - 1 - i : i;
            painter.setBrush(i <= m_current ? m_accent : faint);
            painter.drawRoundedRect(QRectF(slot * (width + gap), 0, width, 4), 2, 2);
        }
    }

private:
    int m_count;
    QColor m_accent;
    int m_current = 0;
};

// A guide text in `style` (the role's colour), in the direction of its script.
QLabel* guideText(const QString& text, TextStyle style, page_text::Role colour, QWidget* parent) {
    // Overwrites whatever colour the style came with; `style` is a copy, so the theme's own style
    // is untouched.
    style.color = page_text::color(colour);
    QLabel* label = page_text::label(text, style, parent, true);
    // The direction comes from the text itself, not from the interface, so an English text still
    // reads left to right in an Arabic layout.
    label->setLayoutDirection(zelto_guide_sheet::zeltoGuideTextDirection(text));
    return label;
}

// The step's "2 / 5" on a fully rounded pill of the accent at 14 %: 12 pt, extra bold, padded 12 by 6.
class StepPill final : public QWidget {
public:
    StepPill(QString text, QColor accent, QWidget* parent)
        : QWidget(parent), m_text(std::move(text)), m_accent(std::move(accent)) {
        setObjectName(QStringLiteral("zelto_guide_step_pill"));
        setAccessibleName(m_text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // Must measure with the font that paintEvent draws with, or the text no longer fits. The fixed
    // size policy makes this hint the real size: a text 30 wide and 15 high gives a pill of 54 by
    // 27.
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(font12());
        return {metrics.horizontalAdvance(m_text) + 24, metrics.height() + 12};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QColor fill = withAlpha(m_accent, 0.14);
        painter.setBrush(fill);
        const QRectF box(rect());
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(font12());
        // The fill is mostly transparent, so the text colour is chosen against the fill laid over
        // the surface, not against the bare accent.
        const QColor behind = text_contrast::over(fill, design::palette().surface);
        painter.setPen(page_text::readable(design::palette().textPrimary, behind));
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    [[nodiscard]] static QFont font12() {
        return design::font(page_text::style(page_text::Role::strong).withSize(12).withWeight(800));
    }
    QString m_text;
    QColor m_accent;
};

}  // namespace

namespace zelto_guide_sheet {

// One matching character anywhere decides, not the first letter: an English sentence with a single
// Arabic word in it reads right to left. Arabic-Indic digits lie in the first range and count too.
// An empty text, or one without a match, is left to right.
Qt::LayoutDirection zeltoGuideTextDirection(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) || (u >= 0x08A0 && u <= 0x08FF) ||
            (u >= 0xFB50 && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF)) {
            return Qt::RightToLeft;
        }
    }
    return Qt::LeftToRight;
}

// Tries the name as given, then without its style suffix, then the alias of the stripped name. The
// order matters: an icon the set really has is never replaced by its alias.
QString drawnIcon(const QString& icon) {
    static const QHash<QString, QString> aliases{
        {QStringLiteral("dashboard"), QStringLiteral("space_dashboard")},
        {QStringLiteral("work_outline"), QStringLiteral("build")},
        {QStringLiteral("perm_media"), QStringLiteral("image")},
        {QStringLiteral("palette"), QStringLiteral("gradient")},
        {QStringLiteral("share"), QStringLiteral("sync_alt")},
        {QStringLiteral("visibility"), QStringLiteral("lock_outline")},
        {QStringLiteral("attach_file"), QStringLiteral("upload_file")},
        {QStringLiteral("fact_check"), QStringLiteral("task_alt")},
        {QStringLiteral("security"), QStringLiteral("lock")},
        {QStringLiteral("confirmation_num"), QStringLiteral("confirmation_number")},
        {QStringLiteral("alt_route"), QStringLiteral("hub")},
        {QStringLiteral("room_service"), QStringLiteral("real_estate_agent")},
        {QStringLiteral("send"), QStringLiteral("arrow_forward")},
        {QStringLiteral("monitor_heart"), QStringLiteral("monitor")},
        {QStringLiteral("compare_arrows"), QStringLiteral("sync_alt")},
        {QStringLiteral("calculate"), QStringLiteral("table_chart")},
        {QStringLiteral("play_circle_outline"), QStringLiteral("smart_display")},
        {QStringLiteral("apartment"), QStringLiteral("apartment")},
        {QStringLiteral("event"), QStringLiteral("event_available")},
        {QStringLiteral("rocket_launch"), QStringLiteral("bolt")},
    };
    if (app_icons::has(icon)) {
        return icon;
    }
    QString base = icon;
    // The loop does not stop at a match, so suffixes come off in this order only:
    // "x_outlined_rounded" ends as "x", but "x_rounded_outlined" ends as "x_rounded".
    for (const char* suffix : {"_rounded", "_outlined", "_sharp"}) {
        if (base.endsWith(QLatin1String(suffix))) {
            base.chop(static_cast<int>(qstrlen(suffix)));
        }
    }
    if (app_icons::has(base)) {
        return base;
    }
    // The alias is checked against the icon set as well, so a stale table entry ends in the help
    // icon instead of a name that cannot be drawn. For example "send_rounded" becomes "send" and,
    // if the set lacks that, "arrow_forward".
    const QString alias = aliases.value(base);
    return !alias.isEmpty() && app_icons::has(alias) ? alias : QStringLiteral("help_outline");
}

BottomSheetOptions pagedSheetOptions(double topRadius) {
    BottomSheetOptions options;
    options.maxWidth = 720;
    options.isScrollControlled = true;
    options.useSafeArea = true;
    options.background = &KivoPalette::surface;
    SheetShape shape;
    shape.radius.radii = CornerRadii{topRadius, topRadius, 0, 0};
    options.shape = shape;
    return options;
}

QFuture<QVariant> show(QWidget* context, const ZeltoGuide& guide) {
    const BottomSheetOptions options = pagedSheetOptions(28);
    const ZeltoGuide copy = guide;
    // Worked out from the caller's guide, not from `copy`: forGuide knows a registry guide by
    // identity, which a copy does not have. This is also why the visual is passed on to the
    // content.
    const ZeltoGuideVisual visual = ZeltoGuideVisual::forGuide(guide);
    return showZeltoLiquidBottomSheet(
        context,
        [copy, visual](ZeltoBottomSheet* sheet) {
            // The close callback is stored in the content and may be called when the sheet is
            // already gone; the guard then turns it into a no-op.
            QPointer<ZeltoBottomSheet> guard(sheet);
            auto* content = new ZeltoGuideContent(copy, true, [guard] {
                if (guard) {
                    guard->close(QVariant(true));
                }
            }, nullptr, visual);
            const int windowHeight = sheet->parentWidget() != nullptr ? sheet->parentWidget()->height() : sheet->height();
            // The product is cut to whole pixels before the cap: a window 800 high gives 720, one
            // 1000 high would give 900 and is held at 760.
            content->setFixedHeight(std::min(760, static_cast<int>(windowHeight * 0.9)));
            return content;
        },
        options);
}

}  // namespace zelto_guide_sheet

ZeltoGuideIconTile::ZeltoGuideIconTile(const QString& icon, const QColor& color, int size, int iconSize,
                                       QWidget* parent)
    : QWidget(parent), m_icon(zelto_guide_sheet::drawnIcon(icon)), m_color(color),
      m_iconSize(iconSize > 0 ? iconSize : static_cast<int>(std::lround(size * 0.48))) {
    setFixedSize(size, size);
    // Clicks fall through to whatever lies under the tile, so it can sit inside a clickable
    // widget.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZeltoGuideIconTile::paintEvent(QPaintEvent*) {
    const DesignContext& design = DesignContext::instance();
    const bool dark = design.darkMode();
    const QColor surface = design.theme().scheme.surface;
    const double s = width();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves 1 px around for the outline and room below for the shadow. At 112 the shadow offset
    // is about 3.02, so the box ends near 108 and the shadow, moved down by the offset, at 111,
    // still inside the widget.
    const QRectF box(1, 1, s - 2, s - 2 - s * 0.09 * 0.3);
    // The soft shadow under the tile.
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(m_color, dark ? 0.17 : 0.10));
    painter.drawRoundedRect(box.translated(0, s * 0.09 * 0.3), 0.27 * s, 0.27 * s);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    // `blend` returns an opaque colour, so the shadow painted before does not show through the
    // tile. A translucent accent here would let it through.
    fill.setColorAt(0, blend(surface, m_color, dark ? 0.31 : 0.16));
    fill.setColorAt(1, blend(surface, m_color, dark ? 0.14 : 0.07));
    painter.setBrush(fill);
    painter.setPen(QPen(withAlpha(m_color, dark ? 0.48 : 0.33), 1));
    painter.drawRoundedRect(box, 0.27 * s, 0.27 * s);
    // Starts from the text colour and moves towards the accent, less far in dark mode (0.22
    // against 0.56).
    const QColor ink = blend(design.theme().scheme.onSurface, m_color, dark ? 0.22 : 0.56);
    const double icon = m_iconSize;
    app_icons::paint(painter, QRectF(box.center().x() - icon / 2, box.center().y() - icon / 2, icon, icon), m_icon,
                     ink);
}

ZeltoGuideContent::ZeltoGuideContent(const ZeltoGuide& guide, bool showHandle, std::function<void()> onClose,
                                     QWidget* parent, std::optional<ZeltoGuideVisual> givenVisual)
    : QWidget(parent), m_onClose(std::move(onClose)) {
    setObjectName(QStringLiteral("zelto_guide"));
    const DesignContext& design = DesignContext::instance();
    setLayoutDirection(design.layoutDirection());
    // A caller that passes a copied guide should also pass the visual, since the fallback looks
    // the guide up by identity.
    const ZeltoGuideVisual visual = givenVisual ? *givenVisual : ZeltoGuideVisual::forGuide(guide);
    m_accent = QColor::fromRgba(visual.accent);
    m_steps = guide.steps;
    // A guide without steps becomes one page made of its title and subtitle, so the step count is
    // at least 1 from here on. The empty icon makes that page use the visual's icon.
    if (m_steps.isEmpty()) {
        m_steps.append({guide.title, guide.subtitle, QString()});
    }
    const QString title = design.copy(guide.title);
    setAccessibleName(title);
    const int side = window() != nullptr && window()->width() > 0 && window()->width() < 360 ? 18 : 24;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, showHandle ? 8 : 0, 0, 0);
    column->setSpacing(0);
    if (showHandle) {
        auto* handle = new QWidget(this);
        handle->setFixedSize(40, 4);
        // A plain QWidget paints its Window colour only with this flag; without it the handle
        // would be invisible.
        handle->setAutoFillBackground(true);
        QPalette colours = handle->palette();
        colours.setColor(QPalette::Window, withAlpha(design.theme().scheme.onSurface, 0.3));
        handle->setPalette(colours);
        column->addWidget(handle, 0, Qt::AlignHCenter);
    }
    auto* header = new QHBoxLayout();
    header->setContentsMargins(side, 12, 12, 12);
    // The title in the large title style, extra bold, at most two lines ending in an ellipsis.
    // (A kit label given less height than its lines ends the last line that fits in an ellipsis.)
    QLabel* heading =
        guideText(title, design.theme().text.titleLarge.withWeight(800), page_text::Role::title, this);
    heading->setObjectName(QStringLiteral("zelto_guide_title"));
    heading->setMaximumHeight(2 * QFontMetrics(heading->font()).lineSpacing() + 4);
    header->addWidget(heading, 1);
    auto* close = new KivoIconButton(QStringLiteral("close"), design.copy(QStringLiteral("Close")), 40, 22, this);
    close->setObjectName(QStringLiteral("zelto_guide_close"));
    close->setTonal(true);
    close->setAccessibleName(design.pick(QStringLiteral("Close guide"), QStringLiteral("إغلاق الدليل")));
    connect(close, &TapControl::tapped, this, [this] {
        if (m_onClose) {
            m_onClose();
        }
    });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);
    auto divider = [this, &design] {
        auto* line = new QWidget(this);
        line->setFixedHeight(1);
        line->setAutoFillBackground(true);
        QPalette colours = line->palette();
        // fromRgba keeps the alpha in the top byte (0x16, 22 of 255); fromRgb would drop it and
        // draw an opaque line.
        colours.setColor(QPalette::Window, design.darkMode() ? QColor(255, 255, 255, 31) : QColor::fromRgba(0x160C1024));
        line->setPalette(colours);
        return line;
    };
    column->addWidget(divider());

    m_pages = new ZeltoGuidePager(this);
    const int count = stepCount();
    for (int index = 0; index < count; ++index) {
        const ZeltoGuideStep& step = m_steps.at(index);
        auto* scroll = new QScrollArea(m_pages);
        scroll->setFrameShape(QFrame::NoFrame);
        // Lets the page follow the viewport's width up to its maximum of 620 and wrap its text,
        // which is why no horizontal scroll bar is needed.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The step's column, at most 620 wide, in the middle of a wider sheet.
        scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        auto* page = new QWidget(scroll);
        page->setMaximumWidth(620);
        auto* pageColumn = new QVBoxLayout(page);
        pageColumn->setContentsMargins(side, 28, side, 28);
        pageColumn->setSpacing(14);
        pageColumn->addWidget(new ZeltoGuideIconTile(step.icon.isEmpty() ? visual.icon : step.icon, m_accent, 112, 55, page),
                              0, Qt::AlignHCenter);
        pageColumn->addSpacing(14);
        // The start edge: a layout mirrors "leading" in right-to-left.
        pageColumn->addWidget(
            new StepPill(QString::number(index + 1) + QStringLiteral(" / ") + QString::number(count),
                         m_accent, page),
            0, Qt::AlignLeading);
        // The title in the small headline style, extra bold at 1.18 a line; the text in the large body
        // style at 1.55, in the secondary text colour.
        TextStyle stepTitle = design.theme().text.headlineSmall.withWeight(800);
        stepTitle.height = 1.18;
        pageColumn->addWidget(
            page_text::named(guideText(design.copy(step.title), stepTitle, page_text::Role::title, page),
                             QStringLiteral("zelto_guide_step_title")));
        TextStyle stepText = design.theme().text.bodyLarge;
        stepText.height = 1.55;
        pageColumn->addWidget(
            page_text::named(guideText(design.copy(step.text), stepText, page_text::Role::secondary, page),
                             QStringLiteral("zelto_guide_step_text")));
        // Takes the spare height, so a short step stays at the top instead of spreading over the
        // page.
        pageColumn->addStretch(1);
        scroll->setWidget(page);
        // Has to follow setWidget, which switches the background fill of its widget on; set
        // earlier, this would be undone and the page would cover the sheet's colour.
        scroll->widget()->setAutoFillBackground(false);
        scroll->viewport()->setAutoFillBackground(false);
        // Pages must be added in step order, because the pager's index is used as the step index.
        m_pages->addPage(scroll);
    }
    column->addWidget(m_pages, 1);
    column->addWidget(divider());

    auto* footer = new QVBoxLayout();
    footer->setContentsMargins(side, 16, side, 16);
    footer->setSpacing(0);
    auto* progress = new GuideProgress(count, m_accent, this);
    m_progress = progress;
    footer->addWidget(progress);
    footer->addSpacing(14);
    m_counter = page_text::label(QString(), page_text::Role::secondary, this);
    m_counter->setObjectName(QStringLiteral("zelto_guide_counter"));
    // Keeps "2 / 5" in this order; in a right-to-left layout the numbers could otherwise change
    // places.
    m_counter->setLayoutDirection(Qt::LeftToRight);
    footer->addWidget(m_counter);
    footer->addSpacing(12);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    m_back = new ZeltoLiquidButton(design.pick(QStringLiteral("Back"), QStringLiteral("رجوع")), this);
    m_back->setOutlineLook(true);
    m_back->setObjectName(QStringLiteral("zelto_guide_back"));
    m_back->setAccessibleName(design.pick(QStringLiteral("Back"), QStringLiteral("رجوع")));
    // Both button actions read m_step when pressed, so they need no update when the step changes.
    m_back->setSyncAction([this] { go(m_step - 1); });
    m_next = new ZeltoLiquidButton(QString(), this);
    m_next->setObjectName(QStringLiteral("zelto_guide_next"));
    m_next->setSyncAction([this] { go(m_step + 1); });
    buttons->addWidget(m_back, 1);
    buttons->addWidget(m_next, 2);
    footer->addLayout(buttons);
    auto* footerBox = new QWidget(this);
    // With side margins of 24 the box stops at 668; in a sheet 720 wide the stretches on either
    // side share the remaining 52.
    footerBox->setMaximumWidth(620 + 2 * side);
    footerBox->setLayout(footer);
    auto* footerRow = new QHBoxLayout();
    footerRow->addStretch(0);
    footerRow->addWidget(footerBox, 1);
    footerRow->addStretch(0);
    column->addLayout(footerRow);
    // Must come last: it uses the pager, the progress bar, the counter and both buttons, and it
    // gives Next its first label.
    refresh();
}

ZeltoGuidePager::ZeltoGuidePager(QWidget* parent)
    : QWidget(parent), m_slide(new FrameAnimation(std::chrono::milliseconds(kSlideMs), this)) {
    connect(m_slide, &FrameAnimation::valueChanged, this, [this](double t) {
        // Ease-out: at half time, t = 0.5 gives 1 - 0.125 = 0.875, so a slide from page 1 to page
        // 2 already stands at 1.875.
        const double eased = 1.0 - std::pow(1.0 - t, 3.0);
        m_position = m_from + (m_target - m_from) * eased;
        place();
    });
}

// Reparents the page to the pager and lays all pages out again, which also shows or hides the new
// one. There is no layout object, so a page gets its geometry from `place` alone.
void ZeltoGuidePager::addPage(QWidget* page) {
    page->setParent(this);
    m_pages.append(page);
    place();
}

bool ZeltoGuidePager::isSliding() const {
    return m_slide->isRunning();
}

void ZeltoGuidePager::setCurrentIndex(int index) {
    // Already resting on this page: nothing to animate, only the placement is renewed. While a
    // slide to the same index still runs, the code goes on and starts the slide afresh from where
    // it stands.
    if (index == m_target && !m_slide->isRunning()) {
        m_position = index;
        place();
        return;
    }
    m_target = index;
    // Starts from the present position, not from the old target: a slide from 0 to 1 interrupted
    // at 0.6 by a call for page 2 runs from 0.6 to 2 without a jump.
    m_from = m_position;
    if (DesignContext::instance().environment().disableAnimations || !isVisible()) {
        // Stopped before the position is set, since a later tick would move the pages back between
        // m_from and m_target.
        m_slide->stop();
        m_position = index;
        place();
        return;
    }
    // m_from and m_target are set before the animation is touched, because the valueChanged
    // handler reads both.
    m_slide->setValue(0.0);
    m_slide->forward();
}

void ZeltoGuidePager::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ZeltoGuidePager::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        place();
    }
}

// Places each page by its distance from m_position: at position 0.25 and width 400, page 0 stands
// at -100 and page 1 at 300, or at 100 and -300 right to left. The strict limit of 1.0 leaves one
// page visible at rest, which relies on the position ending exactly on a whole number.
void ZeltoGuidePager::place() {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_pages.size(); ++i) {
        const double offset = (i - m_position) * width();
        QWidget* page = m_pages.at(i);
        page->setGeometry(int(std::lround(rtl ? -offset : offset)), 0, width(), height());
        // Only the pages in view take part (and the keyboard's focus chain).
        page->setVisible(std::abs(i - m_position) < 1.0);
    }
}

// For 5 steps, index 5 runs the close callback and index -1 does nothing; m_step stays as it was
// in both cases. No member is touched after the callback returns, so it may lead to this widget's
// removal.
void ZeltoGuideContent::go(int index) {
    if (guide_pager::accepts(index, stepCount(), m_onClose)) {
        m_step = index;
        refresh();
    }
}

void ZeltoGuideContent::refresh() {
    m_pages->setCurrentIndex(m_step);
    // m_progress is declared as a plain QWidget because GuideProgress is local to this file; the
    // cast holds only while the constructor stores a GuideProgress there.
    static_cast<GuideProgress*>(m_progress)->setCurrent(m_step);
    guide_pager::showPosition(m_step, stepCount(), m_counter, m_back, m_next);
}

namespace guide_pager {

// Has a side effect despite its name: an index at or past `count` runs `close`, if one is set, and
// still returns false. A count of 0 therefore closes for any index from 0 up.
bool accepts(int index, int count, const std::function<void()>& close) {
    if (index >= count) {
        if (close) {
            close();
        }
        return false;
    }
    return index >= 0;
}

void showPosition(int index, int count, QLabel* counter, ZeltoLiquidButton* back, ZeltoLiquidButton* next) {
    const DesignContext& design = DesignContext::instance();
    const QString position = QString::number(index + 1) + QStringLiteral(" / ") + QString::number(count);
    // Repeating the same step neither resets the text nor has a screen reader announce it again.
    // The position is one-based: index 1 of 5 reads "2 / 5".
    if (counter->text() != position) {
        page_text::setText(counter, position);
        QAccessibleValueChangeEvent announce(counter, position);
        QAccessible::updateAccessibility(&announce);
    }
    back->setVisible(index > 0);
    // A guide with a single step shows Ok from the start, as index 0 + 1 already reaches the
    // count.
    const QString label = index + 1 >= count ? design.pick(QStringLiteral("Ok"), QStringLiteral("حسنًا"))
                                             : design.pick(QStringLiteral("Next"), QStringLiteral("التالي"));
    next->setLabel(label);
    next->setAccessibleName(label);
}

}  // namespace guide_pager
