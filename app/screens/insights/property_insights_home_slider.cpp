// The home slider's view and its carousel.
#include "screens/insights/property_insights_home_slider.h"

#include "components/home/home_cards.h"
#include "components/home/home_carousel_chrome.h"
#include "components/home/home_carousel_heading.h"
#include "components/home/home_insight_disclosure.h"
#include "components/home/home_insight_disclosure_state.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_text.h"
#include "locale/insight_copy.h"
#include "screens/insights/insight_page_state.h"
#include "locale/app_language.h"
#include "screens/insights/insight_preferences_dialog.h"
#include "services/insights/property_insight_access.h"
#include "services/insights/property_insight_controller.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QVariantAnimation>

using property_insight_models::insightCopy;
using insight_page::uiLocale;

namespace {

// Draws the insights block from snapshots of its state and sends taps, keys and fold changes back
// to it. When the state reports a change, the slider fetches a new body, sets what is visible, and
// passes the cards to either a sliding carousel or a vertical stack. Both compare item keys first,
// so card widgets are replaced only when that comparison calls for it and otherwise just get new
// texts. The carousel keeps a current index and a separate drawn offset, and one placing step
// derives the geometry from the offset. Callbacks hold guarded pointers, because they can outlast
// the widget they point to.
ZeltoHomeHighlightData cardData(const InsightCardModel& model, const std::function<void(const QString&)>& open) {
    ZeltoHomeHighlightData data;
    data.title = model.label;
    data.value = model.value;
    data.icon = model.icon;
    data.caption = model.caption;
    data.metric = model.badge;
    data.subtitle = model.trend;
    data.footer = model.footer;
    data.accent = model.accent;
    data.showHeader = model.showHeader;
    data.key = model.cardKey;
    // Copied into a local so that the tap closure owns its id; the model is only borrowed and may
    // be gone by the time of the tap.
    const QString id = model.id;
    data.onTap = [open, id] {
        if (open) {
            open(id);
        }
    };
    return data;
}

void openInsight(const QString& id) {
    // The coroutine starts running at the call and goes on after the task object is dropped, so
    // nothing here waits for it or sees its outcome.
    QCoro::Task<void> opening = PropertyInsightAccess::instance().open(id);
    (void)opening;
}

}  // namespace

// ---- Carousel -------------------------------------------------------------------------------------------

PropertyInsightsCarousel::PropertyInsightsCarousel(bool compact, QWidget* parent)
    : QWidget(parent), m_compact(compact), m_viewport(new QWidget), m_strip(new QWidget(m_viewport)),
      m_motion(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("property_insights_carousel"));
    m_motion->setDuration(240);
    m_motion->setEasingCurve(QEasingCurve::OutCubic);
    // The animated value is measured in pages, not pixels: 1.5 is halfway between the second and
    // third card. A resize during a slide therefore still ends on the right page.
    connect(m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_offset = value.toDouble();
        place();
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The frame needs a config when it is built, so it gets a default one, which refreshChrome()
    // replaces once m_chrome is set.
    HomeCarouselChromeConfig config;
    m_chrome = new HomeCarouselChrome(m_viewport, config, this);
    column->addWidget(m_chrome);
    refreshChrome();
}

// Cards are matched by itemKey, while cardKey only names the widgets. After a reset the carousel
// stands on its first page; otherwise the page, and a slide in progress, carry on under the new
// texts.
void PropertyInsightsCarousel::setCards(const QList<InsightCardModel>& cards,
                                        const std::function<void(const QString&)>& open) {
    QStringList ids;
    for (const InsightCardModel& card : cards) {
        ids << card.itemKey;
    }
    const bool reset = insight_slider::resetsCarousel(m_ids, ids);
    if (reset) {
        qDeleteAll(m_cards);
        m_cards.clear();
        for (const InsightCardModel& card : cards) {
            auto* view = new ZeltoHomeHighlightCard(cardData(card, open), m_strip);
            view->setObjectName(card.cardKey);
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            view->show();
            m_cards.append(view);
        }
        m_ids = ids;
        m_index = 0;
        // Stopped before the offset is zeroed, so that no later animation step can write an old
        // position over it.
        m_motion->stop();
        m_offset = 0;
    } else {
        // The same cards: new texts in place.
        for (int index = 0; index < cards.size(); ++index) {
            // Indexes the old widgets by the new list, so it relies on resetsCarousel() having
            // answered true whenever the number of cards changed.
            m_cards.at(index)->setData(cardData(cards.at(index), open));
        }
    }
    // Needed in both branches, since the label and the arrows depend on index and count. New cards
    // also have no geometry until place() runs.
    refreshChrome();
    place();
}

// Targets outside the cards are ignored, so callers may pass index plus or minus one unchecked:
// with three cards at index 2, a step to 3 does nothing. The index changes at once and only the
// offset glides, so a second quick press counts from the new page.
void PropertyInsightsCarousel::go(int target) {
    if (target < 0 || target >= count() || target == m_index) {
        return;
    }
    m_index = target;
    m_motion->stop();
    // A carousel that is not visible jumps as well, as nobody would see the slide.
    if (DesignContext::instance().animationsDisabled() || !isVisible()) {
        m_offset = m_index;
        place();
    } else {
        // Starts from the drawn offset rather than the old index, so a slide interrupted at 0.6
        // continues from there without a jump.
        m_motion->setStartValue(m_offset);
        // The cast gives both ends the same type; QVariantAnimation cannot interpolate between a
        // double and an int.
        m_motion->setEndValue(static_cast<double>(m_index));
        m_motion->start();
    }
    refreshChrome();
}

// Auto-repeat is refused, so holding an arrow down moves one page only. An arrow at either end
// still returns true although go() ignores the step.
bool PropertyInsightsCarousel::handleKey(QKeyEvent* event) {
    if (event->type() != QEvent::KeyPress || event->isAutoRepeat() || count() < 2) {
        return false;
    }
    const int step = insight_slider::arrowStep(event->key(), layoutDirection() == Qt::RightToLeft);
    if (step == 0) {
        return false;
    }
    go(m_index + step);
    return true;
}

void PropertyInsightsCarousel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// Safe to call repeatedly, as it computes everything from the viewport width, the text scale and
// m_offset. It runs on each animation step as well as on resizes and card changes.
void PropertyInsightsCarousel::place() {
    const int width = std::max(1, m_viewport->width());
    const int height = insight_slider::carouselHeight(m_compact, width, DesignContext::instance().textScale());
    // Set only when it differs, because a new fixed height triggers another layout pass and this
    // runs throughout a slide.
    if (m_viewport->minimumHeight() != height) {
        m_viewport->setFixedHeight(height);
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_strip->setGeometry(0, 0, width * std::max<int>(1, count()), height);
    for (int index = 0; index < count(); ++index) {
        // Right to left the cards are laid out mirrored: of three cards, card 0 takes page 2, the
        // rightmost.
        const int page = rtl ? count() - 1 - index : index;
        m_cards.at(index)->setGeometry(page * width, 0, width, height);
    }
    const double shift = m_offset * width;
    // With three cards 300 wide and offset 1, both directions give x = -300, the middle page. At
    // offset 0 left to right gives 0, while right to left gives -600, which shows card 0 on the
    // rightmost page.
    const int x = rtl ? static_cast<int>(-(count() - 1) * width + shift) : static_cast<int>(-shift);
    m_strip->move(x, 0);
}

void PropertyInsightsCarousel::refreshChrome() {
    const bool arabic = DesignContext::instance().isArabic();
    HomeCarouselChromeConfig config;
    config.index = m_index;
    config.count = count();
    config.semanticsLabel = arabic ? QStringLiteral("الرؤية %1 من %2").arg(m_index + 1).arg(count())
                                   : QStringLiteral("Insight %1 of %2").arg(m_index + 1).arg(count());
    config.previousTooltip = insightCopy(u"Previous insight", u"الرؤية السابقة");
    config.nextTooltip = insightCopy(u"Next insight", u"الرؤية التالية");
    QPointer<PropertyInsightsCarousel> self(this);
    // The handler is left unset on the first card, and onNext likewise on the last, so the config
    // itself says which moves exist. With no cards neither is set.
    if (m_index > 0) {
        config.onPrevious = [self] {
            if (self) {
                self->go(self->m_index - 1);
            }
        };
    }
    if (m_index < count() - 1) {
        config.onNext = [self] {
            if (self) {
                self->go(self->m_index + 1);
            }
        };
    }
    config.previousKey = QStringLiteral("property-insight-previous");
    config.nextKey = QStringLiteral("property-insight-next");
    config.onKeyEvent = [self](QKeyEvent* event) { return self && self->handleKey(event); };
    m_chrome->setConfig(config);
}

// ---- Slider ---------------------------------------------------------------------------------------------

PropertyInsightsHomeSlider::PropertyInsightsHomeSlider(InsightSliderOptions options, QWidget* parent,
                                                       InsightSliderEnvironment environment)
    : QWidget(parent) {
    setObjectName(QStringLiteral("property_insights_home_slider"));
    QPointer<PropertyInsightsHomeSlider> self(this);
    // The options are copied, not moved, because compact and stacked are read again below. The
    // probe lets the state ask about visibility at any time and answers false once the slider is
    // gone.
    m_state = std::make_unique<PropertyInsightsHomeSliderState>(options, std::move(environment),
                                                                [self] { return self && self->onScreen(); });
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* body = new QWidget;
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    m_busy = page_text::named(page_text::label(insightCopy(u"Zelto is reviewing the available data…",
                                                           u"يراجع زيلتو البيانات المتاحة…"),
                                               page_text::Role::secondary, body, true),
                              QStringLiteral("property_insights_busy"));
    // Room for two lines of text and 4 spare pixels: a line spacing of 17 gives 38.
    m_busy->setMaximumHeight(m_busy->fontMetrics().lineSpacing() * 2 + 4);
    // The busy row: a clock beside the line.
    auto* busyRow = new QWidget(body);
    busyRow->setObjectName(QStringLiteral("property_insights_busy_row"));
    auto* busyLayout = new QHBoxLayout(busyRow);
    busyLayout->setContentsMargins(0, 0, 0, 0);
    busyLayout->setSpacing(8);
    auto* clockIcon = new QLabel(busyRow);
    clockIcon->setTextFormat(Qt::PlainText);
    clockIcon->setPixmap(app_icons::icon(u"schedule", page_text::color(page_text::Role::secondary), 18).pixmap(18, 18));
    clockIcon->setAccessibleName(QString());
    busyLayout->addWidget(clockIcon, 0, Qt::AlignTop);
    busyLayout->addWidget(m_busy, 1);
    m_busyRow = busyRow;
    m_failure = page_text::named(page_text::label(QString(), page_text::Role::danger, body, true),
                                 QStringLiteral("property_insights_failure"));
    // Title, value, icon and footer are fixed here; refresh() later takes this data back from the
    // card and changes only its caption.
    ZeltoHomeHighlightData empty;
    empty.title = insightCopy(u"Intelligence Map V2", u"خريطة الذكاء V2");
    empty.value = insightCopy(u"Find your next insight", u"اكتشف رؤيتك التالية");
    empty.icon = QStringLiteral("explore");
    empty.footer = insightCopy(u"Tap to refresh", u"اضغط للتحديث");
    empty.showHeader = !options.compact;
    empty.key = QStringLiteral("property-insights-empty");
    empty.onTap = [self] {
        if (self) {
            self->m_state->refresh();
        }
    };
    m_empty = new ZeltoHomeHighlightCard(empty, body);
    m_empty->setObjectName(empty.key);
    m_column->addWidget(m_busyRow);
    m_column->addWidget(m_failure);
    m_column->addWidget(m_empty);
    // Exactly one of m_stackBox and m_carousel is created, and refresh() tells the two modes apart
    // by whether m_carousel is null.
    if (options.stacked) {
        m_stackBox = new QWidget(body);
        auto* stack = new QVBoxLayout(m_stackBox);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(16);
        m_column->addWidget(m_stackBox);
    } else {
        m_carousel = new PropertyInsightsCarousel(options.compact, body);
        m_column->addWidget(m_carousel);
    }

    HomeInsightDisclosureConfig config;
    config.collapsible = m_state->collapsible();
    config.initiallyCollapsed = !m_state->expanded();
    // The disclosure asks for its header through this builder, which reads m_state, so the state
    // has to exist before the disclosure does.
    config.headerBuilder = [self](bool collapsed, std::function<void()> toggle) -> QWidget* {
        return self ? self->buildHeader(collapsed, toggle) : new QWidget;
    };
    config.onExpandedChanged = [self](bool expanded) {
        if (self) {
            self->m_state->setExpanded(expanded);
        }
    };
    m_disclosure = new HomeInsightDisclosure(config, body, this);
    outer->addWidget(m_disclosure);

    connect(m_state.get(), &PropertyInsightsHomeSliderState::changed, this, &PropertyInsightsHomeSlider::refresh);
    connect(m_state.get(), &PropertyInsightsHomeSliderState::expandRequested, this, [this] {
        if (m_disclosure->state().collapsed()) {
            m_disclosure->state().setCollapsed(false, true);
        }
    });
    // Started after the signals are connected, so a change raised during the start is not missed.
    // The refresh() that follows draws the first body even if nothing was raised.
    m_state->start();
    refresh();
}

PropertyInsightsHomeSlider::~PropertyInsightsHomeSlider() {
    // Members are destroyed after this body, so the link is cut first; a late signal from the
    // state must not reach refresh() on a half-destroyed slider.
    m_state->disconnect(this);
}

bool PropertyInsightsHomeSlider::onScreen() const {
    // A widget scrolled out of view still counts as visible in Qt, so the size and the unclipped
    // region are tested too.
    return isVisible() && width() > 0 && height() > 0 && !visibleRegion().isEmpty();
}

// Makes new buttons on each call. m_personalize and m_refresh are guarded pointers that follow the
// latest header and turn null when it is deleted, which is why refresh() tests them.
QWidget* PropertyInsightsHomeSlider::buildHeader(bool collapsed, const std::function<void()>& toggle) {
    m_collapsedHeader = collapsed;
    const bool accessible = DesignContext::instance().environment().accessibleNavigation;
    const int side = HomeCarouselHeading::iconButtonSize(accessible);
    QList<QWidget*> actions;
    if (m_state->collapsible()) {
        const QString tip = collapsed ? insightCopy(u"Show insights", u"عرض الرؤى") : insightCopy(u"Hide insights", u"إخفاء الرؤى");
        auto* fold = new KivoIconButton(collapsed ? QStringLiteral("expand_more") : QStringLiteral("expand_less"), tip, side, 18);
        fold->setObjectName(QStringLiteral("home-insights-toggle"));
        // The parameter is only a reference, so the closure takes its own copy of toggle for later
        // taps.
        connect(fold, &TapControl::tapped, this, [toggle] { toggle(); });
        actions << fold;
    }
    m_personalize = new KivoIconButton(QStringLiteral("tune"), insightCopy(u"Personalize insights", u"تخصيص الرؤى"), side, 18);
    m_personalize->setObjectName(QStringLiteral("property_insights_personalize"));
    connect(m_personalize, &TapControl::tapped, this, &PropertyInsightsHomeSlider::personalize);
    m_refresh = new KivoIconButton(QStringLiteral("refresh"), insightCopy(u"Refresh insights", u"تحديث الرؤى"), side, 18);
    m_refresh->setObjectName(QStringLiteral("property_insights_refresh"));
    connect(m_refresh, &TapControl::tapped, this, [this] { m_state->refresh(); });
    actions << m_personalize << m_refresh;
    // A header can be built between two refreshes, so its buttons take the current enabled state
    // here.
    const bool enabled = m_state->actionsEnabled();
    m_personalize->setEnabled(enabled);
    m_refresh->setEnabled(enabled);
    auto* heading = new HomeCarouselHeading(insightCopy(u"Zelto insights", u"رؤى زيلتو"), actions);
    heading->setObjectName(QStringLiteral("property_insights_heading"));
    return heading;
}

void PropertyInsightsHomeSlider::personalize() {
    PropertyInsightController* controller = m_state->controller();
    // Repeats the button's own condition, because this method is public and can be called without
    // the button.
    if (controller == nullptr || !m_state->actionsEnabled()) {
        return;
    }
    if (!m_state->expanded()) {
        // The disclosure and the state each keep their own folded flag, so both are told.
        m_disclosure->state().setCollapsed(false, true);
        m_state->setExpanded(true);
    }
    QCoro::Task<void> opening = property_insight_preferences::showPropertyInsightPreferences(this, controller);
    (void)opening;
}

void PropertyInsightsHomeSlider::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QPointer<PropertyInsightsHomeSlider> self(this);
    // Queued until the current show handling has returned, which gives the layout a chance to
    // settle the geometry that onScreen() reads.
    QMetaObject::invokeMethod(
        this, [self] {
            if (self) {
                self->m_state->syncActivity();
            }
        },
        Qt::QueuedConnection);
}

void PropertyInsightsHomeSlider::refresh() {
    const InsightSliderBody body = m_state->body(uiLocale());
    // Without access the block takes no room (its place stays, so the page keeps it across rebuilds).
    m_disclosure->setVisible(body.shown);
    // Leaves the old texts and cards as they are while hidden; the next refresh with access brings
    // them up to date.
    if (!body.shown) {
        return;
    }
    // The config is replaced only when the busy hold changes. It goes in whole, so the header
    // builder and the fold callback have to be supplied again.
    if (m_disclosure->state().holdOpen() != body.busy) {
        HomeInsightDisclosureConfig config;
        QPointer<PropertyInsightsHomeSlider> self(this);
        config.collapsible = m_state->collapsible();
        config.holdOpen = body.busy;
        config.headerBuilder = [self](bool collapsed, std::function<void()> toggle) -> QWidget* {
            return self ? self->buildHeader(collapsed, toggle) : new QWidget;
        };
        config.onExpandedChanged = [self](bool expanded) {
            if (self) {
                self->m_state->setExpanded(expanded);
            }
        };
        m_disclosure->setConfig(config);
    }
    // Comes after the possible config change, so that it acts on the buttons of a header just
    // rebuilt.
    const bool enabled = m_state->actionsEnabled();
    if (m_personalize) {
        m_personalize->setEnabled(enabled);
    }
    if (m_refresh) {
        m_refresh->setEnabled(enabled);
    }
    m_busyRow->setVisible(body.busy);
    page_text::setText(m_failure, body.failure);
    m_failure->setVisible(!body.failure.isEmpty());
    if (body.emptyCard) {
        ZeltoHomeHighlightData data = m_empty->data();
        data.caption = body.emptyCaption;
        m_empty->setData(data);
    }
    m_empty->setVisible(body.emptyCard);
    QPointer<PropertyInsightsHomeSlider> self(this);
    const auto open = [self](const QString& id) {
        // Access is checked at the moment of the tap, since a card can stay on screen after the
        // access it was built with has ended.
        if (self && self->m_state->controller() != nullptr && self->m_state->controller()->authorized()) {
            openInsight(id);
        }
    };
    if (m_carousel != nullptr) {
        m_carousel->setCards(body.cards, open);
        m_carousel->setVisible(!body.cards.isEmpty());
    } else {
        QStringList ids;
        for (const InsightCardModel& card : body.cards) {
            ids << card.itemKey;
        }
        // Different keys, or the same keys in another order, rebuild the stack. Equal lists have
        // equal length, which keeps the index into m_stacked below in range.
        if (ids != m_stackedIds) {
            qDeleteAll(m_stacked);
            m_stacked.clear();
            for (const InsightCardModel& card : body.cards) {
                auto* view = new ZeltoHomeHighlightCard(cardData(card, open), m_stackBox);
                view->setObjectName(card.cardKey);
                m_stackBox->layout()->addWidget(view);
                m_stacked.append(view);
            }
            m_stackedIds = ids;
        } else {
            for (int index = 0; index < body.cards.size(); ++index) {
                m_stacked.at(index)->setData(cardData(body.cards.at(index), open));
            }
        }
        m_stackBox->setVisible(!body.cards.isEmpty());
    }
}
