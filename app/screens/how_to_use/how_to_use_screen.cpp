// The Help Center, its cards, the guide page and the home card.
#include "screens/how_to_use/how_to_use_screen.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "screens/how_to_use/whats_new.h"
#include "screens/navigation/desktop_navigation.h"
#include "shell/app_navigator.h"
#include "shell/guides/zelto_guide_sheet.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

constexpr quint32 kHowToAccent = 0xFF44BBA4;

QColor howToAlpha(QColor colour, double a) {
    colour.setAlphaF(static_cast<float>(a));
    return colour;
}

// The forward arrow in a small circle, mirrored in right to left.
class ArrowBadge final : public QWidget {
public:
    ArrowBadge(QColor accent, QWidget* parent) : QWidget(parent), m_accent(std::move(accent)) {
        setFixedSize(36, 36);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool dark = DesignContext::instance().darkMode();
        const QColor ink = DesignContext::instance().theme().scheme.onSurface;
        painter.setPen(QPen(dark ? QColor(255, 255, 255, 31) : howToAlpha(ink, 0.12), 1));
        painter.setBrush(dark ? QColor(255, 255, 255, 19) : howToAlpha(m_accent, 0.10));
        painter.drawEllipse(QRectF(0.5, 0.5, 35, 35));
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        app_icons::paint(painter, QRectF(9, 9, 18, 18), rtl ? u"arrow_back" : u"arrow_forward", howToAlpha(ink, 0.92));
    }

private:
    QColor m_accent;
};

QWidget* sectionHeader(const ZeltoGuideResolvedSection& section, QWidget* parent) {
    const DesignContext& design = DesignContext::instance();
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(18, 18, 18, 10);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(page_text::label(design.copy(section.title), page_text::Role::heading, row));
    if (!section.subtitle.isEmpty()) {
        texts->addWidget(page_text::label(design.copy(section.subtitle), page_text::Role::secondary, row, true));
    }
    layout->addLayout(texts, 1);
    QLabel* count = page_text::label(QString::number(section.entries.size()), page_text::Role::strong, row);
    count->setContentsMargins(10, 5, 10, 5);
    count->setObjectName(QStringLiteral("help_center_section_count"));
    layout->addSpacing(8);
    layout->addWidget(count, 0, Qt::AlignVCenter);
    return row;
}

}  // namespace

namespace help_center {

int cardHeight(double textScale) {
    const double t = std::clamp(textScale - 1.0, 0.0, 1.0);
    return static_cast<int>(std::lround(218 + 78 * t));
}

int columns(int width) {
    return std::max(1, static_cast<int>(std::ceil((width + 12.0) / (270.0 + 12.0))));
}

}  // namespace help_center

GuideCard::GuideCard(const ZeltoGuideEntry& entry, QWidget* parent) : TapControl(parent, 0.975) {
    const DesignContext& design = DesignContext::instance();
    const QString title = design.copy(entry.guide->title);
    setAccessibleName(title);
    setObjectName(QStringLiteral("guide_card_") + entry.key);
    setCursor(Qt::PointingHandCursor);
    setFocusRingRadius(22);
    setFixedHeight(help_center::cardHeight(design.textScale()));
    auto* inner = new QWidget();
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(13, 13, 13, 13);
    auto* top = new QHBoxLayout();
    const int tile = std::clamp(static_cast<int>(0.48 * std::min(height(), 240)), 64, 82);
    top->addWidget(new ZeltoGuideIconTile(entry.icon, QColor::fromRgba(entry.accent), tile, 0, inner));
    top->addStretch(1);
    top->addWidget(new ArrowBadge(QColor::fromRgba(entry.accent), inner), 0, Qt::AlignTop);
    column->addLayout(top);
    column->addStretch(1);
    column->addSpacing(12);
    column->addWidget(page_text::clamped(title, page_text::Role::heading, 2, inner));
    const QString subtitle = entry.guide->subtitle.trimmed();
    if (!subtitle.isEmpty()) {
        column->addSpacing(5);
        column->addWidget(page_text::clamped(design.copy(subtitle), page_text::Role::secondary, 3, inner));
    }
    for (QWidget* child : inner->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    glass_panel::Options options;
    options.borderRadius = 22;
    options.padding = QMargins();
    auto* panel = glass_panel::glassPanel(inner, options, this);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
}

void GuideCard::paintContent(QPainter&) {}

DealHowToUseScreen::DealHowToUseScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("help_center"));
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Help Center")));
    rebuild();
    connect(&DesignContext::instance(), &DesignContext::changed, this, &DealHowToUseScreen::rebuild);
}

void DealHowToUseScreen::open(QWidget* from) {
    desktop_navigation::desktopPush(
        from, [](QWidget* parent) -> QWidget* { return new DealHowToUseScreen(parent); }, QStringLiteral("/help-center"));
}

void DealHowToUseScreen::rebuild() {
    const DesignContext& design = DesignContext::instance();
    setLayoutDirection(design.layoutDirection());
    delete layout();
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    m_grids.clear();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QPointer<DealHowToUseScreen> self(this);
    GlobalGlassAppBar::Options bar;
    bar.title = design.copy(QStringLiteral("Help Center"));
    bar.icon = QStringLiteral("menu_book");
    bar.showBack = true;
    bar.canGoBack = true;
    bar.onBack = [self] {
        if (self) {
            if (AppNavigator* navigator = AppNavigator::of(self)) {
                navigator->maybePop();
            }
        }
    };
    auto* header = new GlobalGlassAppBar(bar, this);
    auto* headerBox = new QWidget(this);
    auto* headerRow = new QVBoxLayout(headerBox);
    headerRow->setContentsMargins(16, 8, 16, 4);
    headerRow->addWidget(header);
    outer->addWidget(headerBox);

    PageFrame::Options options;
    options.padding = QMargins(0, 0, 0, 24);
    options.spacing = 0;
    auto* frame = new PageFrame(options, this);
    outer->addWidget(frame, 1);
    auto* banner = new ZeltoWhatsNewBanner(frame->body());
    auto* bannerBox = new QWidget(frame->body());
    auto* bannerRow = new QVBoxLayout(bannerBox);
    bannerRow->setContentsMargins(16, 8, 16, 4);
    bannerRow->addWidget(banner);
    frame->addWidget(bannerBox);
    for (const ZeltoGuideResolvedSection& section : ZeltoGuideCatalog::resolvedSections()) {
        frame->addWidget(sectionHeader(section, frame->body()));
        auto* grid = new QWidget(frame->body());
        grid->setObjectName(QStringLiteral("help_center_grid"));
        auto* gridLayout = new QGridLayout(grid);
        gridLayout->setContentsMargins(16, 0, 16, 8);
        gridLayout->setSpacing(12);
        for (const ZeltoGuideEntry& entry : section.entries) {
            auto* card = new GuideCard(entry, grid);
            const ZeltoGuide* guide = entry.guide;
            connect(card, &TapControl::tapped, card, [card, guide] { ZeltoGuidePage::show(card, *guide); });
        }
        m_grids.append(grid);
        frame->addWidget(grid);
    }
    arrange();
}

void DealHowToUseScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void DealHowToUseScreen::arrange() {
    const int columns = help_center::columns(std::min(width(), 1120) - 32);
    for (QWidget* grid : m_grids) {
        auto* layout = static_cast<QGridLayout*>(grid->layout());
        const QList<GuideCard*> cards = grid->findChildren<GuideCard*>(QString(), Qt::FindDirectChildrenOnly);
        for (GuideCard* card : cards) {
            layout->removeWidget(card);
        }
        for (qsizetype i = 0; i < cards.size(); ++i) {
            layout->addWidget(cards[i], static_cast<int>(i / columns), static_cast<int>(i % columns));
        }
        for (int c = 0; c < 4; ++c) {
            layout->setColumnStretch(c, c < columns ? 1 : 0);
        }
    }
}

ZeltoGuidePage::ZeltoGuidePage(const ZeltoGuide& guide, QWidget* parent, std::optional<ZeltoGuideVisual> visual)
    : QWidget(parent) {
    setObjectName(QStringLiteral("zelto_guide_page"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(DesignContext::instance().copy(guide.title));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<ZeltoGuidePage> self(this);
    auto* content = new ZeltoGuideContent(guide, false, [self] {
        if (self) {
            if (AppNavigator* navigator = AppNavigator::of(self)) {
                navigator->maybePop();
            }
        }
    }, this, visual ? visual : std::optional<ZeltoGuideVisual>(ZeltoGuideVisual::forGuide(guide)));
    content->setMaximumWidth(760);
    layout->addWidget(content, 1, Qt::AlignHCenter);
}

void ZeltoGuidePage::show(QWidget* from, const ZeltoGuide& guide) {
    const ZeltoGuide copy = guide;
    const ZeltoGuideVisual visual = ZeltoGuideVisual::forGuide(guide);
    desktop_navigation::desktopPush(
        from,
        // A copy is not the registry's value: it keeps the visual of the original.
        [copy, visual](QWidget* parent) -> QWidget* { return new ZeltoGuidePage(copy, parent, visual); },
        QStringLiteral("/guide"));
}

DealHowToUseHomeCard::DealHowToUseHomeCard(std::function<void()> onClose, QWidget* parent)
    : TapControl(parent, 0.985) {
    const DesignContext& design = DesignContext::instance();
    setLayoutDirection(design.layoutDirection());
    setObjectName(QStringLiteral("how_to_use_card"));
    const QString title = design.pick(QStringLiteral("How to Use App"), QStringLiteral("كيفية استخدام الصفقات العقارية"));
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusRingRadius(22);
    auto* inner = new QWidget();
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(14);
    auto* pod = new ZeltoGuideIconTile(QStringLiteral("menu_book_rounded"), QColor::fromRgba(kHowToAccent), 50, 24, inner);
    row->addWidget(pod, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(6);
    texts->addWidget(page_text::label(title, page_text::Role::heading, inner));
    texts->addWidget(page_text::clamped(
        design.pick(QStringLiteral("Learn how to create, save, and track deals step-by-step."),
                    QStringLiteral("تعلّم كيفية إنشاء الصفقات وحفظها وتتبعها خطوة بخطوة.")),
        page_text::Role::secondary, 2, inner));
    texts->addSpacing(6);
    texts->addWidget(page_text::label(design.pick(QStringLiteral("Open guide"), QStringLiteral("فتح الدليل")),
                                      page_text::Role::accent, inner));
    row->addLayout(texts, 1);
    for (QWidget* child : inner->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    const QString closeText = design.pick(QStringLiteral("Hide How to Use App"), QStringLiteral("إخفاء كيفية الاستخدام"));
    auto* close = new KivoIconButton(QStringLiteral("close"), closeText, 28, 18, inner);
    close->setObjectName(QStringLiteral("how_to_use_card_close"));
    close->setAccessibleName(closeText);
    connect(close, &TapControl::tapped, this, [onClose] {
        if (onClose) {
            onClose();
        }
    });
    row->addWidget(close, 0, Qt::AlignTop);
    glass_panel::Options options;
    options.borderRadius = 22;
    options.padding = QMargins();
    auto* panel = glass_panel::glassPanel(inner, options, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    connect(this, &TapControl::tapped, this, [this] { DealHowToUseScreen::open(this); });
}

void DealHowToUseHomeCard::paintContent(QPainter&) {}
