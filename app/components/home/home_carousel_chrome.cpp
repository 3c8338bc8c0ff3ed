// The frame of a home carousel with its fading pager row.
#include "components/home/home_carousel_chrome.h"

#include "components/home/home_carousel_chrome_state.h"
#include "components/home/home_interaction_watch.h"
#include "kivo/controls/icon_button.h"
#include "kivo/foundation/kivo_style.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/frame_animation.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>

// Stacks a carousel's child above a centred pager row and fades that row in and out. The
// interaction watch passes pointer, hover and focus changes to the state object, which answers
// whether there is a row and whether it is shown; its change callback leads to refreshRow. That
// method copies the config into the counter and buttons, then hands the resulting opacity to
// fadeTo. Environment changes and new configs end in the same refresh. The callback is installed
// and the first refresh run only after the widgets, effect and watch exist, since refreshRow
// touches the row, counter and buttons.
HomeCarouselChrome::HomeCarouselChrome(QWidget* child, HomeCarouselChromeConfig config, QWidget* parent,
                                       Clock* clock)
    : QWidget(parent),
      m_config(std::move(config)),
      m_state(std::make_unique<HomeCarouselChromeState>(clock != nullptr ? *clock : appClock())),
      m_child(child),
      m_row(new QWidget(this)),
      m_counter(new QLabel(m_row)),
      m_previous(new KivoIconButton(QStringLiteral("chevron_left"), QString(), 40, 16, m_row)),
      m_next(new KivoIconButton(QStringLiteral("chevron_right"), QString(), 40, 16, m_row)),
      m_effect(new QGraphicsOpacityEffect(m_row)),
      m_fade(nullptr) {
    m_counter->setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_Hover);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A null child is allowed: the column then holds just the pager row. Otherwise the chrome
    // becomes the child's parent and so owns it.
    if (m_child != nullptr) {
        m_child->setParent(this);
        column->addWidget(m_child);
    }
    m_row->setObjectName(QStringLiteral("home-carousel-pagination-fade"));
    accessibility::setRole(m_row, QAccessible::Grouping);
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(m_previous);
    row->addWidget(m_counter);
    row->addWidget(m_next);
    row->addStretch(1);
    column->addWidget(m_row);
    m_effect->setOpacity(1.0);
    m_row->setGraphicsEffect(m_effect);
    // The counter repeats what the row's live label says: screen readers skip it.
    m_counter->setAccessibleName(QString());
    kivo_style::bindLabel(
        m_counter, [] { return design::theme().text.labelSmall; },
        [] { return design::theme().tokens.textSecondary; });
    for (KivoIconButton* button : {m_previous, m_next}) {
        button->setColor(design::theme().tokens.textSecondary);
    }
    // The handler is looked up in m_config at tap time, so setConfig can replace it without
    // reconnecting the button.
    connect(m_previous, &TapControl::tapped, this, [this] {
        if (m_config.onPrevious) {
            m_config.onPrevious();
        }
    });
    connect(m_next, &TapControl::tapped, this, [this] {
        if (m_config.onNext) {
            m_config.onNext();
        }
    });
    // With no onKeyEvent in the config, the key handler returns false.
    m_interaction = std::make_unique<HomeInteractionWatch>(
        this, HomeInteractionWatch::Handlers{
                  .pointer = [this](bool down) { down ? m_state->pointerDown() : m_state->pointerUp(); },
                  .hover = [this](bool over) { m_state->setHovering(over); },
                  .focus = [this](bool inside) { m_state->setFocused(inside); },
                  .key = [this](QKeyEvent* key) { return m_config.onKeyEvent && m_config.onKeyEvent(key); },
              });
    connect(&DesignContext::instance(), &DesignContext::changed, this,
            &HomeCarouselChrome::followEnvironment);
    m_state->setOnChanged([this] { refreshRow(); });
    m_state->setCount(m_config.count);
    // Animations stay off until showEvent turns them on.
    m_state->setAnimationsOn(false);
    followEnvironment();
    refreshRow();
}

HomeCarouselChrome::~HomeCarouselChrome() {
    // The watch and the state's timer go first; nothing they call back may run on a half-destroyed view.
    m_interaction.reset();
    m_state->setOnChanged({});
    m_state.reset();
}

// The row widget exists for the chrome's whole life; null here means that the state currently has
// no row, not that the widget was deleted.
QWidget* HomeCarouselChrome::pagerRow() const {
    return m_state->hasRow() ? m_row : nullptr;
}

void HomeCarouselChrome::setConfig(HomeCarouselChromeConfig config) {
    // Compared before the move, because the old count is lost once m_config is overwritten. The
    // state hears only of a changed count; refreshRow applies the other fields.
    const bool countChanged = config.count != m_config.count;
    m_config = std::move(config);
    if (countChanged) {
        m_state->setCount(m_config.count);
    }
    refreshRow();
}

// Runs once during construction and again on every DesignContext change. The button colour is
// passed as a plain value, so it has to be set again here when the theme changes.
void HomeCarouselChrome::followEnvironment() {
    const ViewEnvironment& environment = DesignContext::instance().environment();
    m_state->setAccessibleNavigation(environment.accessibleNavigation);
    m_state->setAppActive(environment.appResumed);
    const QSize buttonSize = environment.accessibleNavigation ? QSize(48, 48) : QSize(40, 32);
    for (KivoIconButton* button : {m_previous, m_next}) {
        button->setFixedSize(buttonSize);
        button->setColor(design::theme().tokens.textSecondary);
    }
    refreshRow();
}

void HomeCarouselChrome::refreshRow() {
    const bool hasRow = m_state->hasRow();
    m_row->setVisible(hasRow);
    if (!hasRow) {
        return;
    }
    // A horizontal box layout mirrors in right-to-left, putting the previous button on the right.
    // Swapping the icons keeps both chevrons pointing outwards.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_previous->setIcon(rtl ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"));
    m_next->setIcon(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"));
    m_previous->setToolTip(m_config.previousTooltip);
    m_previous->setAccessibleName(m_config.previousTooltip);
    m_next->setToolTip(m_config.nextTooltip);
    m_next->setAccessibleName(m_config.nextTooltip);
    m_previous->setObjectName(m_config.previousKey);
    m_next->setObjectName(m_config.nextKey);
    // A direction without a handler is disabled. This must come before the setInteractive loop
    // below, which reads isEnabled().
    m_previous->setEnabled(static_cast<bool>(m_config.onPrevious));
    m_next->setEnabled(static_cast<bool>(m_config.onNext));
    // Plain digits whatever the language.
    m_counter->setText(QString::number(m_config.index + 1) + QStringLiteral(" / ") +
                       QString::number(m_config.count));
    const bool shown = m_state->rowShown();
    // Nothing is announced while the row is not shown or when its accessible name already equals
    // the label. A label that changes while the row is faded out waits for a refresh that finds it
    // shown.
    if (m_row->accessibleName() != m_config.semanticsLabel && shown) {
        accessibility::announce(m_row, m_config.semanticsLabel);
    }
    // A row that is not shown takes no pointer and no keyboard focus, and screen readers skip it.
    m_row->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    accessibility::setReaderHidden(m_row, !shown);
    for (KivoIconButton* button : {m_previous, m_next}) {
        button->setInteractive(shown && button->isEnabled());
        accessibility::setReaderHidden(button, !shown);
    }
    fadeTo(shown ? 1.0 : 0.0);
}

// Starts from the current opacity, so a reversal does not jump: a fade-in interrupted at 0.6 and
// sent to 0 is at 0.3 when the eased progress reaches 0.5.
void HomeCarouselChrome::fadeTo(double target) {
    // Every refresh with a row ends here, so a repeated target must not restart a running fade or
    // begin one that has already arrived.
    if (target == m_fadeTarget && (m_fade != nullptr || m_opacity == target)) {
        return;
    }
    m_fadeTarget = target;
    // Deleting the old animation at once drops its connections, so it cannot write another opacity
    // over the new fade.
    delete m_fade;
    m_fade = nullptr;
    // With reduced motion the opacity is set directly and m_fade stays null.
    if (kivo_motion::reduceMotion(this)) {
        m_opacity = target;
        m_effect->setOpacity(target);
        return;
    }
    m_fadeFrom = m_opacity;
    const auto duration =
        target > m_opacity ? HomeCarouselChromeState::kFadeIn : HomeCarouselChromeState::kFadeOut;
    m_fade = new FrameAnimation(duration, this);
    connect(m_fade, &FrameAnimation::valueChanged, this, [this](double t) {
        const double eased = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(t);
        m_opacity = m_fadeFrom + (m_fadeTarget - m_fadeFrom) * eased;
        m_effect->setOpacity(m_opacity);
    });
    // Sets the exact target at the end. The animation is still emitting this signal, so it is
    // released with deleteLater; clearing m_fade lets the next fadeTo judge by m_opacity alone.
    connect(m_fade, &FrameAnimation::completed, this, [this] {
        m_opacity = m_fadeTarget;
        m_effect->setOpacity(m_opacity);
        m_fade->deleteLater();
        m_fade = nullptr;
    });
    m_fade->forward();
}

// Animations are switched on before schedule() so that the state plans with the new setting;
// hideEvent does the reverse in the same order.
void HomeCarouselChrome::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_state->setAnimationsOn(true);
    m_state->schedule();
}

void HomeCarouselChrome::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_state->setAnimationsOn(false);
    m_state->schedule();
}
