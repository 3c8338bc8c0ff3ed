// The what's-new sheet, its launcher and the banner.
#include "screens/how_to_use/whats_new.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "models/whats_new/zelto_whats_new_model.h"
#include "services/guide/guide_launch_rules.h"
#include "services/guide/release_notes_rules.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "shell/guides/zelto_guide_sheet.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>

#include <exception>

Q_LOGGING_CATEGORY(lcWhatsNew, "zelto.whats_new")

namespace {

constexpr QRgb kBrandAccent = 0xFFFF5A1F;

QString whatsNewCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

QWidget* whatsNewPage(const ZeltoWhatsNewItem& item, QWidget* parent) {
    const DesignContext& design = DesignContext::instance();
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(scroll);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    // The media: its picture when the file is there, else the item's icon.
    const QString media = zelto_whats_new::mediaPath(item, design.animationsDisabled());
    QPixmap picture;
    if (!media.endsWith(QLatin1String(".json")) && QFile::exists(media)) {
        picture.load(media);
    }
    if (picture.isNull() && QFile::exists(item.stillImage)) {
        picture.load(item.stillImage);
    }
    if (!picture.isNull()) {
        auto* image = new QLabel(page);
        image->setTextFormat(Qt::PlainText);
        image->setPixmap(picture.scaledToHeight(180, Qt::SmoothTransformation));
        image->setAlignment(Qt::AlignCenter);
        column->addWidget(image);
    } else {
        column->addWidget(new ZeltoGuideIconTile(item.icon, QColor::fromRgba(kBrandAccent), 120, 56, page), 0,
                          Qt::AlignHCenter);
    }
    QLabel* badge = page_text::label(whatsNewCopy(zelto_whats_new::badgeLabel(item.badge)), page_text::Role::accent, page);
    badge->setObjectName(QStringLiteral("whats_new_badge"));
    column->addWidget(badge, 0, Qt::AlignHCenter);
    QLabel* title = page_text::label(whatsNewCopy(item.title), page_text::Role::title, page, true);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* text = page_text::label(whatsNewCopy(item.description), page_text::Role::secondary, page, true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    scroll->setWidget(page);
    page->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

QCoro::Task<void> automaticCheck(QPointer<QWidget> context, std::function<bool()> ready) {
    try {
        auto alive = [context] { return !context.isNull(); };
        auto onTop = [context, ready] { return context && ZeltoGuideLauncher::onTop(context) && (!ready || ready()); };
        auto waiting = guide_launch_rules::waitUntil(alive, onTop);
        const bool onTime = co_await std::move(waiting);
        qCInfo(lcWhatsNew) << "what's new check:" << (onTime ? "on top" : "not on top in time")
                           << "seen:" << whats_new_rules::seenCurrent();
        if (onTime && context && (!ready || ready()) && !whats_new_rules::seenCurrent()) {
            auto showing = ZeltoWhatsNewLauncher::show(context);
            (void)co_await std::move(showing);
        }
    } catch (const std::exception& error) {
        qCDebug(lcWhatsNew).noquote() << "Unable to open ZELTO What's New: " << error.what();
    }
    whats_new_rules::scheduled() = false;
}

}  // namespace

namespace ZeltoWhatsNewLauncher {

void maybeShowForCurrentVersion(QWidget* context, std::function<bool()> ready) {
    if (whats_new_rules::scheduled()) {
        return;
    }
    whats_new_rules::scheduled() = true;
    QPointer<QWidget> guard(context);
    QTimer::singleShot(0, [guard, ready = std::move(ready)]() mutable {
        QCoro::connect(automaticCheck(guard, std::move(ready)), QCoreApplication::instance(), [] {});
    });
}

QCoro::Task<bool> show(QPointer<QWidget> context) {
    if (!context || whats_new_rules::open() || !ZeltoGuideLauncher::onTop(context)) {
        co_return false;
    }
    whats_new_rules::open() = true;
    try {
        const BottomSheetOptions options = zelto_guide_sheet::pagedSheetOptions(18);
        QFuture<QVariant> closed = showZeltoLiquidBottomSheet(
            context,
            [](ZeltoBottomSheet* sheet) {
                QPointer<ZeltoBottomSheet> guard(sheet);
                auto* content = new ZeltoWhatsNewSheet([guard] {
                    if (guard) {
                        guard->close(QVariant(true));
                    }
                });
                const int windowHeight =
                    sheet->parentWidget() != nullptr ? sheet->parentWidget()->height() : sheet->height();
                content->setFixedHeight(std::min(640, static_cast<int>(windowHeight * 0.88)));
                return content;
            },
            options);
        co_await closed;
    } catch (...) {
        whats_new_rules::open() = false;
        throw;
    }
    whats_new_rules::markSeen();
    whats_new_rules::open() = false;
    co_return true;
}

}  // namespace ZeltoWhatsNewLauncher

ZeltoWhatsNewSheet::ZeltoWhatsNewSheet(std::function<void()> onClose, QWidget* parent)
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
    header->addWidget(page_text::named(page_text::label(whatsNewCopy(release.title), page_text::Role::title, this),
                                       QStringLiteral("whats_new_title")),
                      1);
    auto* close = new KivoIconButton(QStringLiteral("close"), whatsNewCopy(QStringLiteral("Close")), 40, 22, this);
    close->setObjectName(QStringLiteral("whats_new_close"));
    connect(close, &TapControl::tapped, this, [this] {
        if (m_onClose) {
            m_onClose();
        }
    });
    header->addWidget(close);
    column->addLayout(header);
    m_pages = new QStackedWidget(this);
    for (const ZeltoWhatsNewItem& item : release.items) {
        m_pages->addWidget(whatsNewPage(item, m_pages));
    }
    column->addWidget(m_pages, 1);
    m_counter = page_text::label(QString(), page_text::Role::secondary, this);
    m_counter->setObjectName(QStringLiteral("whats_new_counter"));
    m_counter->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(m_counter, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(24, 0, 24, 0);
    buttons->setSpacing(12);
    const QString back = design.pick(QStringLiteral("Back"), QStringLiteral("رجوع"));
    m_back = new ZeltoLiquidButton(back, this);
    m_back->setGlass(true);
    m_back->setAccessibleName(back);
    m_back->setSyncAction([this] { go(m_page - 1); });
    m_next = new ZeltoLiquidButton(QString(), this);
    m_next->setSyncAction([this] { go(m_page + 1); });
    buttons->addWidget(m_back, 1);
    buttons->addWidget(m_next, 2);
    column->addLayout(buttons);
    refresh();
}

void ZeltoWhatsNewSheet::go(int index) {
    if (guide_pager::accepts(index, m_pages->count(), m_onClose)) {
        m_page = index;
        refresh();
    }
}

void ZeltoWhatsNewSheet::refresh() {
    m_pages->setCurrentIndex(m_page);
    guide_pager::showPosition(m_page, m_pages->count(), m_counter, m_back, m_next);
}

ZeltoWhatsNewBanner::ZeltoWhatsNewBanner(QWidget* parent) : TapControl(parent, 0.985) {
    const DesignContext& design = DesignContext::instance();
    setObjectName(QStringLiteral("whats_new_banner"));
    setAccessibleName(whatsNewCopy(QStringLiteral("What's New")));
    setCursor(Qt::PointingHandCursor);
    setFocusRingRadius(20);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(new ZeltoGuideIconTile(QStringLiteral("auto_awesome"), QColor::fromRgba(kBrandAccent), 46, 22, this));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* titleRow = new QHBoxLayout();
    titleRow->addWidget(page_text::label(whatsNewCopy(QStringLiteral("What's New")), page_text::Role::heading, this));
    QLabel* pill = page_text::label(whatsNewCopy(QStringLiteral("NEW")), page_text::Role::strong, this, false, QColor(Qt::white));
    pill->setObjectName(QStringLiteral("whats_new_pill"));
    pill->setContentsMargins(8, 2, 8, 2);
    pill->setAutoFillBackground(true);
    QPalette colours = pill->palette();
    colours.setColor(QPalette::Window, QColor(0xB3, 0x3A, 0x0C));
    pill->setPalette(colours);
    titleRow->addWidget(pill);
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    texts->addWidget(page_text::clamped(whatsNewCopy(zelto_whats_new::currentRelease().subtitle), page_text::Role::secondary,
                                        2, this));
    row->addLayout(texts, 1);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(this, &TapControl::tapped, this, [this] {
        QCoro::connect(ZeltoWhatsNewLauncher::show(this), this, [](bool) {});
    });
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
    const QRectF chevron(rtl ? 10 : width() - 30, height() / 2.0 - 10, 20, 20);
    app_icons::paint(painter, chevron, rtl ? u"chevron_left" : u"chevron_right", QColor(0xB3, 0x3A, 0x0C));
}
