#include "screens/listings/listing_controls.h"

#include "kivo/content/cached_image.h"
#include "kivo/pages/page_text.h"
#include "locale/app_language.h"
#include "locale/languages.h"
#include "services/listings/listing_formatting.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/layout_items.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/checked_integer.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// The step header's progress: a bar with rounded ends, filled in the success colour over a faint track.
class ListingProgressBar final : public QProgressBar {
public:
    explicit ListingProgressBar(QWidget* parent) : QProgressBar(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto& theme = design::theme();
        const QRectF track = QRectF(rect());
        const double radius = track.height() / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.palette.surfaceInset);
        painter.drawRoundedRect(track, radius, radius);
        const double span = maximum() > minimum() ? double(value() - minimum()) / double(maximum() - minimum()) : 0.0;
        const double filled = std::clamp(span, 0.0, 1.0) * track.width();
        if (filled <= 0) {
            return;
        }
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF fill(rtl ? track.right() - filled : track.left(), track.top(), filled, track.height());
        painter.setBrush(theme.tokens.success);
        painter.drawRoundedRect(fill, radius, radius);
    }
};

// A round dark mark with a white cross: removes a picked picture.
class ListingRemoveMark final : public TapControl {
public:
    static constexpr int kSide = 26;
    explicit ListingRemoveMark(QWidget* parent) : TapControl(parent) { setFocusPolicy(Qt::StrongFocus); }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 0xB3));
        painter.drawEllipse(box);
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        const QPointF centre = box.center();
        const double arm = box.width() * 0.2;
        painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
        painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    }
};

// The mark over a picture that could not be loaded.
class ListingBrokenMark final : public QWidget {
public:
    explicit ListingBrokenMark(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int side = std::min({28, width(), height()});
        const QRect box((width() - side) / 2, (height() - side) / 2, side, side);
        painter.drawPixmap(box, app_icons::icon(QStringLiteral("broken_image"), design::palette().textSecondary, side).pixmap(side, side));
    }
};

QLabel* listingIconLabel(const QString& icon, const QColor& colour, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setPixmap(app_icons::icon(icon, colour, size).pixmap(size, size));
    label->setFixedSize(size, size);
    return label;
}

QString listingCopy(const QString& english) { return design::context().copy(english); }

// A wrapping row of widgets: as many as fit a line, lines `spacing` apart.
void wrapInto(QVBoxLayout* column, const QList<QWidget*>& widgets, int width, int spacing, Qt::Alignment alignment) {
    QHBoxLayout* line = nullptr;
    int used = 0;
    for (QWidget* widget : widgets) {
        const int wanted = widget->sizeHint().width();
        if (line == nullptr || (used > 0 && used + spacing + wanted > width)) {
            line = new QHBoxLayout;
            line->setSpacing(spacing);
            if (alignment & Qt::AlignTrailing) {
                line->addStretch(1);
            }
            column->addLayout(line);
            used = 0;
        }
        line->addWidget(widget);
        used += (used > 0 ? spacing : 0) + wanted;
    }
}

}  // namespace

namespace listing_controls {

int windowWidth(const QWidget* widget) {
    const QWidget* window = widget ? widget->window() : nullptr;
    return window ? window->width() : 0;
}

bool isDesktop(const QWidget* widget) { return listing_layout::isDesktop(windowWidth(widget)); }

bool isWideDesktop(const QWidget* widget) { return listing_layout::isWideDesktop(windowWidth(widget)); }

std::optional<int> maxContentWidth(const QWidget* widget) { return listing_layout::maxContentWidth(windowWidth(widget)); }

PillTone statusTone(const QString& status) {
    const QString key = status.trimmed().toLower();
    if (key == u"draft") {
        return PillTone::neutral;
    }
    if (key == u"pending_review" || key == u"changes_requested") {
        return PillTone::warning;
    }
    if (key == u"pending_payment") {
        return PillTone::info;
    }
    if (key == u"paid" || key == u"published" || key == u"ready" || key == u"published_ready") {
        return PillTone::success;
    }
    return PillTone::neutral;
}

PillTone paymentTone(const QString& paymentStatus) {
    return paymentStatus.trimmed().toLower() == u"paid" ? PillTone::success : PillTone::warning;
}

QString statusBadgeText(const QString& status) {
    const QString key = status.trimmed().toLower();
    return key.isEmpty() ? listingCopy(QStringLiteral("Draft")) : QString(key).replace(u'_', u' ');
}

QString paymentBadgeText(const QString& paymentStatus) {
    const QString key = paymentStatus.trimmed().toLower();
    return key.isEmpty() ? listingCopy(QStringLiteral("not paid")) : QString(key).replace(u'_', u' ');
}

QString stepText(int stepIndex, int stepCount) {
    return app_language::current().uiFormat(QStringLiteral("Step {value1}/{value2}"),
                                         {{QStringLiteral("value1"), QString::number(stepIndex + 1)},
                                          {QStringLiteral("value2"), QString::number(stepCount)}});
}

QString percentText(double completion) {
    const double value = std::isfinite(completion) ? completion * 100.0 : 0.0;
    return QString::number(checked_integer::clamped<qint64>(value, checked_integer::Rounding::nearest)) +
           u'%';
}

}  // namespace listing_controls

ZeltoListingQualityBadge::ZeltoListingQualityBadge(int score, bool large, QWidget* parent)
    : QWidget(parent), m_score(score), m_ring(large ? 44 : 32) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label() + u' ' + QString::number(score));
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        setAccessibleName(label() + u' ' + QString::number(m_score));
        updateGeometry();
        update();
    });
}

double ZeltoListingQualityBadge::filled() const { return std::clamp(m_score, 0, 100) / 100.0; }

QString ZeltoListingQualityBadge::label() const {
    return design::context().isArabic() ? QStringLiteral("الجودة") : QStringLiteral("Quality");
}

QSize ZeltoListingQualityBadge::sizeHint() const {
    const QFontMetrics metrics(design::font(design::theme().text.labelMedium));
    return {m_ring + 8 + metrics.horizontalAdvance(label()) + 2, std::max(m_ring, metrics.height())};
}

void ZeltoListingQualityBadge::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void ZeltoListingQualityBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& theme = design::theme();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double stroke = m_ring >= 44 ? 4.0 : 3.0;
    const QRectF ring(rtl ? width() - m_ring : 0, (height() - m_ring) / 2.0, m_ring, m_ring);
    const QRectF arc = ring.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.setPen(QPen(theme.palette.divider, stroke));
    painter.drawEllipse(arc);
    if (filled() > 0) {
        painter.setPen(QPen(theme.tokens.success, stroke, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(arc, 90 * 16, -static_cast<int>(std::lround(filled() * 360 * 16)));
    }
    TextStyle figure = theme.text.labelSmall;
    figure.size = m_ring >= 44 ? 13 : 10.5;
    figure.weight = 800;
    painter.setFont(design::font(figure));
    painter.setPen(theme.palette.textPrimary);
    painter.drawText(ring, Qt::AlignCenter, QString::number(m_score));
    painter.setFont(design::font(theme.text.labelMedium));
    painter.setPen(theme.palette.textSecondary);
    const QRectF text = rtl ? QRectF(0, 0, width() - m_ring - 8, height()) : QRectF(m_ring + 8, 0, width() - m_ring - 8, height());
    painter.drawText(text, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), label());
}

ZeltoListingStepHeader::ZeltoListingStepHeader(int stepIndex, int stepCount, const QString& title, double completion,
                                               bool complete, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("listing_step_header"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(new StatusPill(listing_controls::stepText(stepIndex, stepCount), PillTone::primary, QStringLiteral("route"), body));
    if (complete) {
        top->addWidget(new StatusPill(listingCopy(QStringLiteral("COMPLETED")), PillTone::success, QStringLiteral("check"), body));
    }
    top->addStretch(1);
    top->addWidget(page_text::label(listing_controls::percentText(completion), page_text::Role::strong, body));
    column->addLayout(top);
    column->addWidget(page_text::label(listingCopy(title), page_text::Role::title, body, true));
    auto* bar = new ListingProgressBar(body);
    bar->setRange(0, 1000);
    bar->setValue(static_cast<int>(std::round(std::clamp(std::isfinite(completion) ? completion : 0.0, 0.0, 1.0) * 1000)));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setAccessibleName(listing_controls::percentText(completion));
    column->addWidget(bar);
    glass_panel::Options options;
    options.borderRadius = 24;
    options.padding = QMargins(14, 14, 14, 14);
    outer->addWidget(glass_panel::glassPanel(body, options, this));
}

ZeltoListingChecklistRow::ZeltoListingChecklistRow(const QString& label, bool ok, const QString& detail, QWidget* parent)
    : QWidget(parent) {
    const auto& palette = design::palette();
    const QColor colour = ok ? palette.successText : page_text::readable(palette.warning, palette.surfaceCard);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 9);
    outer->setSpacing(8);
    outer->addWidget(listingIconLabel(ok ? QStringLiteral("check_circle") : QStringLiteral("warning_amber"), colour, 20, this), 0,
                     Qt::AlignTop);
    m_row = new QBoxLayout(QBoxLayout::LeftToRight);
    m_row->setSpacing(4);
    auto* title = page_text::label(listingCopy(label), page_text::Role::body, this, true);
    m_row->addWidget(title, 1);
    auto* detailLabel = page_text::label(detail, page_text::Role::small, this, true, colour);
    detailLabel->setObjectName(QStringLiteral("listing_check_detail"));
    m_row->addWidget(detailLabel);
    outer->addLayout(m_row, 1);
    setAccessibleName(listingCopy(label) + QStringLiteral(": ") + detail);
}

void ZeltoListingChecklistRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool stacked = width() < 420;
    if (stacked != m_stacked) {
        m_stacked = stacked;
        m_row->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }
}

ZeltoListingInfoRow::ZeltoListingInfoRow(const QString& label, const QString& value, const QString& icon, QWidget* parent)
    : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 8);
    auto* box = new ZeltoSurface(ZeltoSurfaceRole::denseContent, ZeltoSurfaceLevel::inset, this);
    box->setRadius(16);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    if (!icon.isEmpty()) {
        row->addWidget(listingIconLabel(icon, design::palette().primaryText, 20, box), 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(page_text::label(listingCopy(label), page_text::Role::caption, box, true));
    m_value = page_text::label(ZeltoListingFormatting::label(value), page_text::Role::strong, box, true);
    m_value->setObjectName(QStringLiteral("listing_info_value"));
    texts->addWidget(m_value);
    row->addLayout(texts, 1);
    outer->addWidget(box);
}

ZeltoListingActionBar::ZeltoListingActionBar(const QList<QWidget*>& actions, const QString& leadingText, QWidget* parent)
    : QWidget(parent), m_actions(actions) {
    setObjectName(QStringLiteral("listing_action_bar"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_panelBody = new QWidget(this);
    new QVBoxLayout(m_panelBody);
    if (!leadingText.isEmpty()) {
        m_leading = page_text::label(leadingText, page_text::Role::secondary, m_panelBody, true);
    }
    for (QWidget* action : m_actions) {
        action->setParent(m_panelBody);
    }
    glass_panel::Options options;
    options.borderRadius = 24;
    options.padding = QMargins(10, 10, 10, 10);
    outer->addWidget(glass_panel::glassPanel(m_panelBody, options, this));
    arrange();
}

void ZeltoListingActionBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void ZeltoListingActionBar::arrange() {
    const int available = std::max(0, width() - 20);
    if (available == m_arrangedWidth) {
        return;
    }
    m_arrangedWidth = available;
    m_stacked = width() < 520;
    auto* column = static_cast<QVBoxLayout*>(m_panelBody->layout());
    // Detach every child item (the widgets stay), then lay them out again.
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QLayout* inner = item->layout()) {
            while (QLayoutItem* child = inner->takeAt(0)) {
                delete child;
            }
        }
        delete item;
    }
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (QWidget* action : m_actions) {
        action->setMinimumWidth(m_stacked ? 88 : 118);
        action->setMaximumWidth(m_stacked ? QWIDGETSIZE_MAX : 220);
    }
    if (m_stacked) {
        if (m_leading) {
            column->addWidget(m_leading);
        }
        wrapInto(column, m_actions, available, 8, Qt::AlignTrailing);
    } else {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        if (m_leading) {
            row->addWidget(m_leading, 1);
        } else {
            row->addStretch(1);
        }
        auto* actions = new QHBoxLayout;
        actions->setSpacing(8);
        for (QWidget* action : m_actions) {
            actions->addWidget(action);
        }
        row->addLayout(actions);
        column->addLayout(row);
    }
}

ZeltoListingImageGrid::ZeltoListingImageGrid(Inputs inputs, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("listing_image_grid"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    const int side = kTile;
    QList<QWidget*> tiles;
    CachedImageWidget::Options image;
    image.height = side;
    image.width = side;
    image.fit = ImageFit::cover;
    image.radius = 18;  // not scaled
    const auto pictureTile = [&](const QString& address) {
        auto* broken = new ListingBrokenMark(nullptr);
        CachedImageWidget::Options options = image;
        options.overlay = broken;
        auto* tile = new CachedImageWidget(address, options, this);
        // The broken-image mark only once the picture could not be had, not while it loads.
        const auto follow = [broken](CachedImageWidget::State state) { broken->setVisible(state == CachedImageWidget::State::failed); };
        QObject::connect(tile, &CachedImageWidget::stateChanged, broken, follow);
        follow(tile->state());
        return tile;
    };
    for (const ZeltoListingMediaItem& media : inputs.stored) {
        if (media.url.trimmed().isEmpty()) {
            continue;
        }
        auto* tile = pictureTile(media.url.trimmed());
        tile->setAccessibleName(QFileInfo(QUrl(media.url.trimmed()).path()).fileName());
        tiles.push_back(tile);
    }
    for (int position = 0; position < inputs.localFiles.size(); ++position) {
        auto* tile = pictureTile(inputs.localFiles[position]);
        tile->setAccessibleName(QFileInfo(inputs.localFiles[position]).fileName());
        if (inputs.onRemove) {
            auto* remove = new ListingRemoveMark(tile);
            remove->setObjectName(QStringLiteral("listing_image_remove"));
            remove->setAccessibleName(listingCopy(QStringLiteral("Remove")) + u' ' + tile->accessibleName());
            remove->setGeometry(side - 5 - ListingRemoveMark::kSide, 5, ListingRemoveMark::kSide, ListingRemoveMark::kSide);
            const auto onRemove = inputs.onRemove;
            QObject::connect(remove, &TapControl::tapped, remove, [onRemove, position] { onRemove(position); });
            ++m_removeMarks;
        }
        tiles.push_back(tile);
    }
    if (inputs.addingAllowed) {
        auto* add = new KivoButton(QString(), QStringLiteral("add_a_photo"), this);
        add->setObjectName(QStringLiteral("listing_image_add"));
        add->setAccessibleName(listingCopy(QStringLiteral("Add images")));
        add->setToolTip(add->accessibleName());
        add->setFixedSize(side, side);
        const auto onAdd = inputs.onAdd;
        QObject::connect(add, &TapControl::tapped, add, [onAdd] {
            if (onAdd) {
                onAdd();
            }
        });
        tiles.push_back(add);
    }
    m_tileWidgets = tiles;
    m_tiles = static_cast<int>(tiles.size());
    place();
}

int ZeltoListingImageGrid::tilesPerRow(int width) { return std::max(1, (width + kGap) / (kTile + kGap)); }

int ZeltoListingImageGrid::heightForWidth(int width) const {
    if (m_tiles == 0) {
        return 0;
    }
    const int rows = (m_tiles + tilesPerRow(width) - 1) / tilesPerRow(width);
    return rows * kTile + (rows - 1) * kGap;
}

QSize ZeltoListingImageGrid::sizeHint() const {
    const int across = std::max(1, m_tiles);
    const int width = across * kTile + (across - 1) * kGap;
    return {width, heightForWidth(width)};
}

QSize ZeltoListingImageGrid::minimumSizeHint() const { return {m_tiles > 0 ? kTile : 0, heightForWidth(kTile)}; }

void ZeltoListingImageGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ZeltoListingImageGrid::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        place();
    }
}

void ZeltoListingImageGrid::place() {
    // Square tiles wrapping from the start edge, 10 apart.
    const int perRow = tilesPerRow(width());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int index = 0; index < m_tileWidgets.size(); ++index) {
        const int column = index % perRow;
        const int row = index / perRow;
        const int x = column * (kTile + kGap);
        m_tileWidgets[index]->setGeometry(rtl ? width() - x - kTile : x, row * (kTile + kGap), kTile, kTile);
    }
}

ZeltoListingSection::ZeltoListingSection(const QString& title, QWidget* trailing, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 14);
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* titleRow = new QHBoxLayout;
    auto* heading = page_text::label(listingCopy(title), page_text::Role::heading, panel, true);
    titleRow->addWidget(heading, 1);
    if (trailing) {
        trailing->setParent(panel);
        titleRow->addWidget(trailing);
    }
    column->addLayout(titleRow);
    m_body = new QVBoxLayout;
    m_body->setSpacing(0);
    column->addLayout(m_body);
    glass_panel::Options options;
    options.borderRadius = 24;
    options.padding = QMargins(14, 14, 14, 14);
    outer->addWidget(glass_panel::glassPanel(panel, options, this));
    setAccessibleName(listingCopy(title));
}

void ZeltoListingSection::addWidget(QWidget* child) { m_body->addWidget(child); }

ZeltoListingBusyOverlay::ZeltoListingBusyOverlay(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("listing_busy_overlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    auto* column = new QVBoxLayout(this);
    auto* loader = new KivoLoader(28, this);
    loader->setColor(Qt::white);
    column->addWidget(loader, 0, Qt::AlignCenter);
    setAccessibleName(listingCopy(QStringLiteral("Loading")));
    parent->installEventFilter(this);
    hide();
}

void ZeltoListingBusyOverlay::setBusy(bool busy) {
    if (busy) {
        setGeometry(parentWidget()->rect());
        raise();
        show();
    } else {
        hide();
    }
}

bool ZeltoListingBusyOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void ZeltoListingBusyOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 82));
}
