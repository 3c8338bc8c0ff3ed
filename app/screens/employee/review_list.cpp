// The review card, the review list and the reviews page's placeholder.
#include "screens/employee/review_list.h"

#include "kivo/content/cached_image.h"
#include "kivo/pages/page_text.h"
#include "locale/formats.h"
#include "screens/deal_wizard/deal_wizard_controls.h"
#include "screens/deal_wizard/deal_wizard_openers.h"
#include "screens/employee/entrance_motion.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/shimmer.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>

namespace {

// Builds the pressable review cards, the column that lays them out with a staggered entrance, and
// the shimmering rows that stand in for reviews while they load. Each card puts a ReviewTile,
// which shows the review, inside a tap control that adds the focus ring, the accessible text and
// the tap. Taps from all cards go through one process-wide function that is looked up at the
// moment of the tap, so replacing it redirects existing cards too; the default opens the deal
// record. The list makes its cards once, in its constructor, so changed reviews need a new list.
std::function<void(QWidget*, qint64)>& dealRecordOpener() {
    static std::function<void(QWidget*, qint64)> open = [](QWidget* from, qint64 serviceId) {
        deal_wizard_openers::openDealRecord(from, serviceId);
    };
    return open;
}

}  // namespace

ReviewWidget::ReviewWidget(const RatingData& review, QWidget* parent) : TapControl(parent, 0.98) {
    setObjectName(QStringLiteral("review_card"));
    setFocusRingRadius(16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The deal record's review card: a press on it outside the picture and the text's link reaches this
    // control, whose tap (or Enter and Space) opens the record of the review's deal, 0 when it names none.
    m_tile = new ReviewTile(review, {}, this);
    column->addWidget(m_tile);
    const QString name = review.customerName.value_or(QString());
    setAccessibleName(name + QStringLiteral(", ") + ReviewTile::ratingText(review));
    setAccessibleDescription(review.review.value_or(QString()));
    const qint64 serviceId = review.serviceId ? review.serviceId->toInt64() : 0;
    QPointer<ReviewWidget> self(this);
    // Only the id is captured, so the handler does not depend on the review after construction. An
    // empty opener makes the tap do nothing; calling it unchecked would throw
    // std::bad_function_call.
    connect(this, &TapControl::tapped, this, [self, serviceId] {
        if (self && dealRecordOpener()) {
            dealRecordOpener()(self, serviceId);
        }
    });
}

// Replaces the opener for the whole process, not for one card; passing an empty function turns the
// taps off.
void ReviewWidget::setOpenDealRecord(std::function<void(QWidget* from, qint64 serviceId)> open) {
    dealRecordOpener() = std::move(open);
}

// The tile is a child widget filling the card and paints itself, so nothing is drawn here.
void ReviewWidget::paintContent(QPainter& /*painter*/) {}

// Uses the default options: spacing of 8 and no scroll area.
ReviewListViewComponent::ReviewListViewComponent(const std::vector<RatingData>& reviews, QWidget* parent)
    : ReviewListViewComponent(reviews, Options{}, parent) {}

ReviewListViewComponent::ReviewListViewComponent(const std::vector<RatingData>& reviews, Options options, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("review_list"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* host = this;
    if (options.scrolls) {
        auto* area = new QScrollArea(this);
        area->setObjectName(QStringLiteral("review_list_scroll"));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->viewport()->setAutoFillBackground(false);
        host = new QWidget(area);
        host->setAutoFillBackground(false);
        area->setWidget(host);
        outer->addWidget(area);
    }
    // A widget can hold only one layout, so without a scroll area the cards go straight into the
    // outer column; with one, the inner host gets its own.
    auto* column = host == this ? outer : new QVBoxLayout(host);
    column->setContentsMargins(options.spacing, options.spacing, options.spacing, options.spacing);
    column->setSpacing(options.spacing);
    int place = 0;
    for (const RatingData& review : reviews) {
        auto* card = new ReviewWidget(review, host);
        column->addWidget(card);
        m_cards.append(card);
        // The place sets the delay before a card's entrance: the first card starts at 0 ms, the
        // fourth (place 3) at 3 × 50 = 150 ms.
        entrance_motion::play(card, entrance_motion::listRow(place++, kFadeMs, kStaggerMs, kSlideMs, kSlideFrom));
    }
    // The resizable scroll area stretches its host to at least the viewport's height; the stretch
    // takes what a short list leaves over, so the cards stay at the top.
    if (options.scrolls) {
        column->addStretch(1);
    }
}

ReviewShimmer::ReviewShimmer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("review_shimmer"));
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Loading")));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    auto* host = new QWidget(area);
    host->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    for (int i = 0; i < kRows; ++i) {
        auto* row = new QWidget(host);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(16, 14, 16, 14);
        line->setSpacing(12);
        auto* photo = new ShimmerWidget(40.0, 40.0, std::nullopt, row);
        photo->setLook(std::nullopt, 20, false);
        line->addWidget(photo, 0, Qt::AlignTop);
        auto* bars = new QVBoxLayout();
        bars->setSpacing(8);
        // The bars come to 14 + 3 × 10 = 44, with three gaps of 8 to 68, and the row's margins of
        // 14 above and below bring it to 96.
        for (const double height : {14.0, 10.0, 10.0, 10.0}) {
            bars->addWidget(new ShimmerWidget(height, std::nullopt, std::nullopt, row));
        }
        line->addLayout(bars, 1);
        column->addWidget(row);
    }
    // Keeps the rows together at the top when the viewport is taller than they are.
    column->addStretch(1);
    area->setWidget(host);
    outer->addWidget(area);
}
