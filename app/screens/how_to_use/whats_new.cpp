// The what's-new sheet, its launcher and the banner.
#include "screens/how_to_use/whats_new.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/surfaces/feature_blocks.h"
#include "models/whats_new/zelto_whats_new_model.h"
#include "services/guide/guide_launch_rules.h"
#include "services/guide/release_notes_rules.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "shell/guides/zelto_guide_sheet.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/app_theme/zelto_theme_tokens.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/fitting_label.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>

// Presents the current release's items as a paged bottom sheet, reached either by an unprompted
// check or by a tap on a banner. The unprompted path waits until its widget is on top and skips a
// release already marked as seen, while the banner path goes straight to the launcher's show. Both
// meet in show, which lets one sheet be open at a time and marks the release as seen once that
// sheet has closed. Two flags kept in whats_new_rules tie this together: scheduled covers a
// pending check and open covers a visible sheet. Inside the sheet, the current page index drives
// the pager, the counter and both buttons through refresh.
Q_LOGGING_CATEGORY(lcWhatsNew, "zelto.whats_new")

namespace {

// Fully opaque, since the leading FF is the alpha. Code that wants a tint lowers the alpha on its
// own QColor copy.
constexpr QRgb kBrandAccent = 0xFFFF5A1F;

QString whatsNewCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// The badge's chip: its label on a tint of the brand accent with a faint border.
class BadgeChip final : public QWidget {
public:
    // The fixed size policy makes the layout use sizeHint exactly, so the chip hugs its label
    // instead of stretching across the column.
    BadgeChip(QString text, QWidget* parent) : QWidget(parent), m_text(std::move(text)) {
        setObjectName(QStringLiteral("whats_new_badge"));
        setAccessibleName(m_text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(chipFont());
        // The extra 24 and 10 leave 12 at either side of the text and 5 above and below, so a
        // label 40 wide gives a chip 64 wide. Measuring must use the same font as paintEvent,
        // which is why both call chipFont.
        return {metrics.horizontalAdvance(m_text) + 24, metrics.height() + 10};
    }
    [[nodiscard]] const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = QColor::fromRgba(kBrandAccent);
        fill.setAlphaF(0.14F);
        QColor border = QColor::fromRgba(kBrandAccent);
        border.setAlphaF(0.35F);
        // The fill is translucent, so the label's contrast has to be judged against the blend of
        // tint and surface, not against the tint alone.
        const QColor behind = text_contrast::over(fill, DesignContext::instance().theme().scheme.surface);
        // Insetting by half a pixel centres the 1-wide border inside the widget; on the bare rect
        // its outer half would be clipped.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(chipFont());
        painter.setPen(page_text::readable(QColor::fromRgba(kBrandAccent), behind));
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    static QFont chipFont() { return design::font(design::theme().text.labelMedium.withWeight(800)); }
    QString m_text;
};

// The item's media box: 0.28 × the screen's height, kept between 100 and 280.
int mediaHeight(int screen) {
    // A 720-high screen gives 201.6, rounded to 202. One of 300 gives 84 and is raised to 100; one
    // of 1200 gives 336 and is cut to 280.
    return std::clamp(static_cast<int>(std::lround(screen * 0.28)), 100, 280);
}

// Builds one item's page, top to bottom: media, badge, title, description. The page sits in a
// vertical scroll area so that long text stays reachable when the sheet is short. The returned
// scroll area owns everything built here.
QWidget* whatsNewPage(const ZeltoWhatsNewItem& item, int screenHeight, QWidget* parent) {
    const DesignContext& design = DesignContext::instance();
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(scroll);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    // The media: the still image while animations are off, else the animated one; the still image when
    // that does not load, the item's icon when neither does.
    const QString media = zelto_whats_new::mediaPath(item, design.animationsDisabled());
    QPixmap picture;
    // A .json path is never handed to QPixmap. The picture then stays null, which leads to the
    // still image below, just as a missing or unreadable file does.
    if (!media.endsWith(QLatin1String(".json")) && QFile::exists(media)) {
        picture.load(media);
    }
    if (picture.isNull() && QFile::exists(item.stillImage)) {
        picture.load(item.stillImage);
    }
    const int box = mediaHeight(screenHeight);
    auto* mediaBox = new QWidget(page);
    mediaBox->setObjectName(QStringLiteral("whats_new_media"));
    mediaBox->setFixedHeight(box);
    auto* mediaLayout = new QVBoxLayout(mediaBox);
    mediaLayout->setContentsMargins(0, 0, 0, 0);
    if (!picture.isNull()) {
        auto* image = new QLabel(mediaBox);
        image->setTextFormat(Qt::PlainText);
        // The picture is fitted into a box twice as wide as it is high, without distortion. With a
        // box of 202, a square image becomes 202 × 202 and a 3:1 image becomes 404 wide and about
        // 135 high.
        image->setPixmap(picture.scaled(QSize(box * 2, box), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        image->setAlignment(Qt::AlignCenter);
        mediaLayout->addWidget(image);
    } else {
        mediaLayout->addWidget(new ZeltoFeedbackIcon(item.icon, QString(), mediaBox), 0, Qt::AlignCenter);
    }
    column->addWidget(mediaBox);
    column->addWidget(new BadgeChip(whatsNewCopy(zelto_whats_new::badgeLabel(item.badge)), page), 0,
                      Qt::AlignHCenter);
    QLabel* title =
        page_text::label(whatsNewCopy(item.title),
                         page_text::style(page_text::Role::value).withSize(24).withWeight(700), page, true);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    TextStyle body = page_text::style(page_text::Role::secondary);
    body.height = 1.5;
    QLabel* text = page_text::label(whatsNewCopy(item.description), body, page, true);
    // The label comes back as a plain QLabel pointer, and followColour exists on FittingLabel, so
    // the cast is checked. A label of another kind keeps the colour it was made with.
    if (auto* fitting = dynamic_cast<FittingLabel*>(text)) {
        // The theme tokens' secondary text colour, read at every paint.
        fitting->followColour([] {
            return page_text::readable(
                ZeltoThemeTokens::forBrightness(DesignContext::instance().darkMode()).textSecondary,
                DesignContext::instance().theme().scheme.surface);
        });
    }
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    // Takes up the spare height, so a short item stays at the top instead of spreading its parts
    // apart.
    column->addStretch(1);
    scroll->setWidget(page);
    // Must come after setWidget, which turns the page's background fill on. With page and viewport
    // both unfilled, the sheet's own surface shows through.
    page->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// Waits for the context to be on top, then shows the sheet if the release is still unseen. The
// parameters are taken by value so that they live in the coroutine's frame across its suspensions,
// and the QPointer reads as null once the widget is destroyed. An empty ready counts as being
// ready.
QCoro::Task<void> automaticCheck(QPointer<QWidget> context, std::function<bool()> ready) {
    try {
        auto alive = [context] { return !context.isNull(); };
        auto onTop = [context, ready] {
            return context && ZeltoGuideLauncher::onTop(context) && (!ready || ready());
        };
        auto waiting = guide_launch_rules::waitUntil(alive, onTop);
        const bool onTime = co_await std::move(waiting);
        qCInfo(lcWhatsNew) << "what's new check:" << (onTime ? "on top" : "not on top in time")
                           << "seen:" << whats_new_rules::seenCurrent();
        // The conditions are tested again after the wait, because the widget may have gone, or the
        // release been marked as seen through the banner, while this was suspended.
        if (onTime && context && (!ready || ready()) && !whats_new_rules::seenCurrent()) {
            auto showing = ZeltoWhatsNewLauncher::show(context);
            (void)co_await std::move(showing);
        }
    } catch (const std::exception& error) {
        qCDebug(lcWhatsNew).noquote() << "Unable to open ZELTO What's New: " << error.what();
    }
    // Cleared after the sheet has closed, not when it opens, so requests made meanwhile are
    // dropped. It also runs after a caught error or a wait that timed out, which lets a later call
    // try again.
    whats_new_rules::scheduled() = false;
}

}  // namespace

namespace ZeltoWhatsNewLauncher {

// Requests a check without blocking the caller. Calls made while one is pending return at once,
// and their context and ready are discarded.
void maybeShowForCurrentVersion(QWidget* context, std::function<bool()> ready) {
    if (whats_new_rules::scheduled()) {
        return;
    }
    whats_new_rules::scheduled() = true;
    QPointer<QWidget> guard(context);
    // The zero timer starts the check from the event loop, after the caller has returned, so a
    // widget may call this while it is still being built.
    QTimer::singleShot(0, [guard, ready = std::move(ready)]() mutable {
        // The application object is the receiver, not the widget, so the connection does not hang
        // on the widget's lifetime.
        QCoro::connect(automaticCheck(guard, std::move(ready)), QCoreApplication::instance(), [] {});
    });
}

// Opens the sheet and finishes when it has closed. The result is false, with nothing shown, when
// the context is gone, a sheet is already open or the context is not on top. It does not look at
// the seen mark, so the banner can reopen a release that was already read.
QCoro::Task<bool> show(QPointer<QWidget> context) {
    if (!context || whats_new_rules::open() || !ZeltoGuideLauncher::onTop(context)) {
        co_return false;
    }
    // Set before the first suspension, so a second call arriving while the sheet is up is turned
    // away above.
    whats_new_rules::open() = true;
    try {
        const BottomSheetOptions options = zelto_guide_sheet::pagedSheetOptions(18);
        QFuture<QVariant> closed = showZeltoLiquidBottomSheet(
            context,
            [](ZeltoBottomSheet* sheet) {
                // The close callback is kept by the content and may run late; the guard turns it
                // into a no-op once the sheet is gone.
                QPointer<ZeltoBottomSheet> guard(sheet);
                const int windowHeight =
                    sheet->parentWidget() != nullptr ? sheet->parentWidget()->height() : sheet->height();
                auto* content = new ZeltoWhatsNewSheet(
                    [guard] {
                        if (guard) {
                            guard->close(QVariant(true));
                        }
                    },
                    nullptr, windowHeight);
                // At most 640, else 88% of the window: a height of 600 gives 528, while 800 gives
                // 704 and is cut to 640. The window's height is also passed to the constructor,
                // since the content has no parent there to measure.
                content->setFixedHeight(std::min(640, static_cast<int>(windowHeight * 0.88)));
                return content;
            },
            options);
        co_await closed;
    } catch (...) {
        // Without this reset, one failed opening would block the sheet until the program restarts.
        // The error goes on to the caller, and the release stays unmarked.
        whats_new_rules::open() = false;
        throw;
    }
    whats_new_rules::markSeen();
    whats_new_rules::open() = false;
    co_return true;
}

}  // namespace ZeltoWhatsNewLauncher

// Lays out header, pager, counter and buttons, then calls refresh last, because that needs the
// page count, the counter and both buttons to exist. An empty onClose is accepted and makes the
// close button do nothing.
ZeltoWhatsNewSheet::ZeltoWhatsNewSheet(std::function<void()> onClose, QWidget* parent, int screenHeight)
    : QWidget(parent), m_onClose(std::move(onClose)) {
    const DesignContext& design = DesignContext::instance();
    const ZeltoWhatsNewRelease& release = zelto_whats_new::currentRelease();
    setObjectName(QStringLiteral("whats_new_sheet"));
    setLayoutDirection(design.layoutDirection());
    setAccessibleName(whatsNewCopy(release.title));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 12);
    column->setSpacing(8);
    auto* header = new QHBoxLayout();
    header->setContentsMargins(24, 8, 12, 8);
    header->addWidget(
        page_text::named(page_text::label(whatsNewCopy(release.title), page_text::Role::title, this),
                         QStringLiteral("whats_new_title")),
        1);
    auto* close =
        new KivoIconButton(QStringLiteral("close"), whatsNewCopy(QStringLiteral("Close")), 40, 22, this);
    close->setObjectName(QStringLiteral("whats_new_close"));
    connect(close, &TapControl::tapped, this, [this] {
        if (m_onClose) {
            m_onClose();
        }
    });
    header->addWidget(close);
    column->addLayout(header);
    auto* divider = new PageDivider(this);
    divider->setObjectName(QStringLiteral("whats_new_divider"));
    column->addWidget(divider);
    m_pages = new ZeltoGuidePager(this);
    m_pages->setObjectName(QStringLiteral("whats_new_pages"));
    for (const ZeltoWhatsNewItem& item : release.items) {
        // The height for the media box comes from the caller if positive, else from the parent's
        // window, else it is taken as 720.
        m_pages->addPage(whatsNewPage(
            item, screenHeight > 0 ? screenHeight : (parent != nullptr ? parent->window()->height() : 720),
            m_pages));
    }
    m_count = static_cast<int>(release.items.size());
    column->addWidget(m_pages, 1);
    m_counter = page_text::label(QString(), page_text::Role::secondary, this);
    m_counter->setObjectName(QStringLiteral("whats_new_counter"));
    // Keeps the counter reading left to right even when the sheet itself runs right to left.
    m_counter->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(m_counter, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(24, 0, 24, 0);
    buttons->setSpacing(12);
    const QString back = design.pick(QStringLiteral("Back"), QStringLiteral("رجوع"));
    m_back = new ZeltoLiquidButton(back, this);
    m_back->setOutlineLook(true);
    m_back->setAccessibleName(back);
    m_back->setSyncAction([this] { go(m_page - 1); });
    m_next = new ZeltoLiquidButton(QString(), this);
    m_next->setSyncAction([this] { go(m_page + 1); });
    buttons->addWidget(m_back, 1);
    // Stretch 1 against 2 gives the forward button twice the width: in a sheet 360 wide, 300
    // remain after margins and spacing, split as 100 and 200.
    buttons->addWidget(m_next, 2);
    column->addLayout(buttons);
    refresh();
}

// The buttons pass the neighbouring index unchecked, so page 0 can ask for -1 and the last page
// for m_count. The page changes only when guide_pager::accepts agrees, which keeps m_page a valid
// index.
void ZeltoWhatsNewSheet::go(int index) {
    if (guide_pager::accepts(index, m_count, m_onClose)) {
        m_page = index;
        refresh();
    }
}

// The one place where the widgets are brought in line with m_page, so any change to it has to be
// followed by this call.
void ZeltoWhatsNewSheet::refresh() {
    m_pages->setCurrentIndex(m_page);
    guide_pager::showPosition(m_page, m_count, m_counter, m_back, m_next);
}

// Builds the banner's row of icon tile, title with pill, and a subtitle of at most two lines. The
// background, border and chevron are not widgets; paintContent draws them.
ZeltoWhatsNewBanner::ZeltoWhatsNewBanner(QWidget* parent) : TapControl(parent, 0.985) {
    const DesignContext& design = DesignContext::instance();
    setObjectName(QStringLiteral("whats_new_banner"));
    setAccessibleName(whatsNewCopy(QStringLiteral("What's New")));
    setCursor(Qt::PointingHandCursor);
    setFocusRingRadius(20);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(
        new ZeltoGuideIconTile(QStringLiteral("auto_awesome"), QColor::fromRgba(kBrandAccent), 46, 22, this));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* titleRow = new QHBoxLayout();
    titleRow->addWidget(
        page_text::label(whatsNewCopy(QStringLiteral("What's New")), page_text::Role::heading, this));
    QLabel* pill = page_text::label(whatsNewCopy(QStringLiteral("NEW")), page_text::Role::strong, this, false,
                                    QColor(Qt::white));
    pill->setObjectName(QStringLiteral("whats_new_pill"));
    // A pill with fully rounded ends, in white on the brand accent (taken darker, where white reads
    // at 4.5:1).
    const int pillRadius = (QFontMetrics(pill->font()).height() + 4) / 2;
    pill->setStyleSheet(
        QStringLiteral("QLabel#whats_new_pill { background: #B33A0C; color: white; border-radius: %1px;"
                       " padding: 2px 8px; }")
            .arg(pillRadius));
    titleRow->addWidget(pill);
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    texts->addWidget(page_text::clamped(whatsNewCopy(zelto_whats_new::currentRelease().subtitle),
                                        page_text::Role::secondary, 2, this));
    row->addLayout(texts, 1);
    // Lets presses on the icon or the texts reach the banner itself, so the whole area acts as one
    // button. This has to follow the creation of the children, since one added later would not be
    // covered.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(this, &TapControl::tapped, this,
            [this] { QCoro::connect(ZeltoWhatsNewLauncher::show(this), this, [](bool) {}); });
    Q_UNUSED(design);
}

void ZeltoWhatsNewBanner::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = QColor::fromRgba(kBrandAccent);
    border.setAlphaF(0.45F);
    painter.setPen(QPen(border, 1));
    painter.setBrush(DesignContext::instance().theme().scheme.surfaceContainer);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // A 20 × 20 box, centred vertically and 10 from the trailing edge: at a width of 300 it spans
    // 270 to 290, or 10 to 30 in a right-to-left layout, where the arrow is mirrored too.
    const QRectF chevron(rtl ? 10 : width() - 30, height() / 2.0 - 10, 20, 20);
    // The brand accent, taken darker only where the surface would not show it.
    app_icons::paint(painter, chevron, rtl ? u"chevron_left" : u"chevron_right",
                     page_text::readable(QColor::fromRgba(kBrandAccent),
                                         DesignContext::instance().theme().scheme.surfaceContainer, 3.0));
}
