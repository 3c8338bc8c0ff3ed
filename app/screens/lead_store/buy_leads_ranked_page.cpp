// The lead store's purchase page.
#include "screens/lead_store/buy_leads_ranked_page.h"
#include "shell/guides/zelto_guide_launcher.h"

#include "services/lead_store/lead_store_texts.h"
#include "kivo/indicators/loaders.h"
#include "ui/controls/kivo_controls.h"
#include "screens/lead_store/buy_leads_steps.h"
#include "screens/lead_store/lead_checkout_page.h"
#include "screens/lead_store/lead_step_page.h"
#include "screens/lead_store/lead_ui_kit.h"
#include "screens/lead_store/video/lead_purchase_video_page.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/workspace/desktop/section_pages.h"
#include "kivo/pages/page_navigation.h"
#include "shell/app_navigator.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/layout_items.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"
#include "ui/controls/fitting_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QShowEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QResizeEvent>
#include <QFontMetrics>

#include <algorithm>

namespace {

namespace kit = lead_ui_kit;

// Runs the lead purchase page around a BuyLeadsRankedState, which holds the flow and reports each
// change through one signal. rebuild() answers it: on a step change it pictures the old step, lets
// rebuildNow() update the widgets, and has slideSteps() move the two pictures across the viewport.
// The step bar and bottom bar stay on the old step during the slide until releaseBars() runs
// rebuildNow() again. Work that leaves the page, such as checkout, video and notices, goes through
// hooks given to the state. Those hooks and the coroutines hold the page by QPointer, because it
// can close while they wait.
QCoro::Task<bool> openCheckoutFrom(QPointer<QWidget> context, LeadCheckoutRequest request) {
    if (!context) {
        co_return false;
    }
    LeadCheckoutConfig config;
    config.purchaseId = request.purchaseId;
    config.projectsTitle = request.projectsTitle;
    config.packageLabel = request.packageLabel;
    config.amount = request.amount;
    auto opening = LeadCheckoutPage::open(context.data(), std::move(config));
    co_return co_await std::move(opening);
}

// Ends quietly when the page is gone or isOpenableUrl() turns the address down, so the caller gets
// no sign that nothing played.
QCoro::Task<void> playVideoFrom(QPointer<QWidget> context, QString url) {
    if (!context || !lead_purchase_video::isOpenableUrl(url)) {
        co_return;
    }
    auto playing = lead_purchase_video::open(context.data(), url);
    (void)co_await std::move(playing);
}

// Bold is set after the style has been turned into a font, so `bold` decides the weight whatever
// the style says.
QLabel* line(const QString& text, const TextStyle& style, const QColor& colour, QWidget* parent, bool bold) {
    auto* label = new FittingLabel(text, parent);
    label->setAccessibleName(text);
    QFont font = design::font(style);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// The page is checked again after the menu closes, since it can go away while the menu is open. A
// result that matches none of the three choices does nothing.
QCoro::Task<void> runMenu(QPointer<BuyLeadsRankedPage> page) {
    auto choosing = buy_leads_steps::showMoreOptions(QPointer<QWidget>(page.data()));
    const QString chosen = co_await std::move(choosing);
    if (!page) {
        co_return;
    }
    if (chosen == QLatin1String(buy_leads_steps::kHelp)) {
        auto showing = buy_leads_steps::showFlowInfoSheet(QPointer<QWidget>(page.data()));
        co_await std::move(showing);
    } else if (chosen == QLatin1String(buy_leads_steps::kGuide)) {
        section_pages::showGuide(page, QStringLiteral("agent_leads"));
    } else if (chosen == QLatin1String(buy_leads_steps::kRefresh)) {
        auto refreshing = page->state().refresh();
        co_await std::move(refreshing);
    }
}

}  // namespace

// The state and its hooks come first, then the widgets, then the first rebuild(). Loading is left
// to the first showEvent(), so building the page alone starts no request from here.
BuyLeadsRankedPage::BuyLeadsRankedPage(QWidget* parent, LeadStoreBackend backend, BuyLeadsHooks hooks)
    : QWidget(parent) {
    setObjectName(QStringLiteral("buy_leads_ranked_page"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(lead_store_texts::tr(QStringLiteral("Lead packages")));
    m_state = new BuyLeadsRankedState(std::move(backend), this);
    QPointer<BuyLeadsRankedPage> self(this);
    // Only empty hooks are filled, so a caller can replace one and keep the defaults for the
    // others.
    if (!hooks.openCheckout) {
        hooks.openCheckout = [self](LeadCheckoutRequest request) {
            return openCheckoutFrom(QPointer<QWidget>(self.data()), std::move(request));
        };
    }
    if (!hooks.playVideo) {
        hooks.playVideo = [self](QString url) { return playVideoFrom(QPointer<QWidget>(self.data()), std::move(url)); };
    }
    if (!hooks.toast) {
        hooks.toast = [](const QString& text) { common::showAppToast(text); };
    }
    if (!hooks.showNotice) {
        hooks.showNotice = [self](const LeadStoreNotice& notice) {
            [[maybe_unused]] auto showing = kit::showLeadStoreNotice(QPointer<QWidget>(self.data()), notice);
        };
    }
    if (!hooks.close) {
        hooks.close = [self] {
            if (self) {
                // Pops only when this page is the navigator's current page or sits inside it. A
                // close that arrives after another page was opened on top would otherwise pop that
                // one.
                if (AppNavigator* navigator = AppNavigator::of(self); navigator != nullptr && navigator->canPop() &&
                                                                      navigator->currentPage() != nullptr &&
                                                                      (navigator->currentPage() == self ||
                                                                       navigator->currentPage()->isAncestorOf(self))) {
                    (void)navigator->maybePop();
                }
            }
        };
    }
    m_state->setHooks(std::move(hooks));

    const double scale = kit::densityScale(this);
    // Kept because applyWidthRules() needs the same scale at later resizes.
    m_scale = scale;
    auto* outer = new QVBoxLayout(this);
    m_outer = outer;
    // The left and right values are provisional: applyWidthRules() replaces them at the end of the
    // constructor and keeps the top and bottom ones.
    outer->setContentsMargins(static_cast<int>(16 * scale), static_cast<int>(8 * scale), static_cast<int>(16 * scale),
                              static_cast<int>(12 * scale));
    outer->setSpacing(0);
    GlassAppBar::Config bar;
    bar.scale = scale;
    bar.title = lead_store_texts::tr(DesignContext::instance().textScale() > 1.3 ? QStringLiteral("Buy") : QStringLiteral("Lead packages"));
    bar.showBack = !page_navigation::hidesBackButton(this);
    bar.canGoBack = true;
    bar.onBack = [self] {
        if (self) {
            (void)desktop_navigation::desktopSafePop(self);
        }
    };
    bar.actions.push_back({QStringLiteral("more_vert"), [self] {
                               if (self) {
                                   self->showMoreOptions();
                               }
                           },
                           lead_store_texts::tr(QStringLiteral("More options"))});
    outer->addWidget(new GlassAppBar(bar, this));
    // The content starts 16 below the floating header.
    outer->addSpacing(static_cast<int>(16 * scale));

    m_stepBar = new kit::LeadStepBar(0, this);
    auto* stepRow = new QHBoxLayout();
    // The bar gets 100 of 102 stretch parts, so it takes nearly the full width until
    // applyWidthRules() caps it; the two equal stretches then centre it. The content frame and the
    // bottom bar use the same arrangement.
    stepRow->addStretch(1);
    stepRow->addWidget(m_stepBar, 100);
    stepRow->addStretch(1);
    outer->addLayout(stepRow);
    outer->addSpacing(static_cast<int>(12 * scale));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("lead_step_scroll"));
    m_scroll->setAccessibleName(lead_store_texts::tr(QStringLiteral("Lead packages")));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget();
    auto* centred = new QHBoxLayout(content);
    centred->setContentsMargins(0, 0, 0, static_cast<int>(24 * scale));
    auto* frame = new QWidget(content);
    m_frame = frame;
    m_content = new QVBoxLayout(frame);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(12);
    centred->addStretch(1);
    centred->addWidget(frame, 100);
    centred->addStretch(1);
    m_scroll->setWidget(content);
    outer->addWidget(m_scroll, 1);
    outer->addSpacing(static_cast<int>(12 * scale));
    m_notice = new QWidget(frame);
    auto* noticeLayout = new QVBoxLayout(m_notice);
    noticeLayout->setContentsMargins(0, 0, 0, 0);
    m_content->addWidget(m_notice);
    // All three steps are built once and kept. The position in m_steps is the step number that
    // rebuildNow() uses to pick the visible one, so the order matters.
    m_steps = {buy_leads_steps::packageStep(*m_state, scale, frame), buy_leads_steps::projectsStep(*m_state, scale, frame),
               buy_leads_steps::languagesStep(*m_state, scale, frame)};
    for (LeadStepPage* step : m_steps) {
        m_content->addWidget(step);
    }
    m_content->addStretch(1);

    auto* bottom = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, this);
    bottom->setObjectName(QStringLiteral("lead_bottom_bar"));
    bottom->setRadius(22);
    m_bottomBar = bottom;
    m_bottom = new QVBoxLayout(bottom);
    m_bottom->setContentsMargins(16, 12, 16, 12);
    m_bottom->setSpacing(8);
    auto* bottomRow = new QHBoxLayout();
    bottomRow->addStretch(1);
    bottomRow->addWidget(bottom, 100);
    bottomRow->addStretch(1);
    outer->addLayout(bottomRow);

    // The loader is in no layout, so it floats over the page; finishChange() places, raises and
    // shows it.
    m_overlay = new KivoLoader(36, this);
    m_overlay->hide();

    connect(m_state, &BuyLeadsRankedState::changed, this, [this] { rebuild(); });
    // Touches the frame, the step bar and the bottom bar, so it can run only after they have been
    // created.
    applyWidthRules();
    rebuild();
}

void BuyLeadsRankedPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyWidthRules();
}

// With a scale of 1, a page 1200 wide caps its content at 820 with side margins of 24, one 800
// wide caps it at 720 with 24, and one 759 wide has no cap and margins of 16.
void BuyLeadsRankedPage::applyWidthRules() {
    const int available = width();
    const int limit = available >= 1100 ? 820 : available >= 760 ? 720 : QWIDGETSIZE_MAX;
    m_frame->setMaximumWidth(limit);
    m_stepBar->setMaximumWidth(limit);
    m_bottomBar->setMaximumWidth(limit);
    const int side = static_cast<int>((available >= 760 ? 24 : 16) * m_scale);
    const QMargins margins = m_outer->contentsMargins();
    if (margins.left() != side || margins.right() != side) {
        m_outer->setContentsMargins(side, margins.top(), side, margins.bottom());
    }
}

void BuyLeadsRankedPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the page reappears; the flag keeps the load and the guide
    // request to the first one.
    if (!m_started) {
        m_started = true;
        [[maybe_unused]] auto loading = m_state->load();
        // The guide's first visit waits until the store has loaded and no purchase runs.
        QPointer<BuyLeadsRankedPage> self(this);
        ZeltoGuideLauncher::maybeShowFirstTime(this, QStringLiteral("agent_leads"), [self] {
            return self && !self->m_state->loading() && !self->m_state->paying();
        });
    }
}

void BuyLeadsRankedPage::showMoreOptions() {
    [[maybe_unused]] auto menu = runMenu(QPointer<BuyLeadsRankedPage>(this));
}

namespace {

// What the step pages' view shows while it moves from one page to the next: the two pages side by
// side, sliding by `offset` (0 to the viewport's width). It takes no input and has no name of its own.
class StepSlide final : public QWidget {
public:
    // slideSteps() uses this in two ways: as a still cover holding one page's picture at offset 0,
    // and as the moving strip that holds two pages and is twice as wide as the viewport.
    StepSlide(QPixmap strip, QWidget* parent) : QWidget(parent), m_strip(std::move(strip)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    void setOffset(int offset) {
        m_offset = offset;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(-m_offset, 0, m_strip);
    }

private:
    QPixmap m_strip;
    int m_offset = 0;
};

// Grabs the area from the window rather than from the viewport, so whatever is painted behind the
// viewport is in the picture. Widgets lying over the viewport are in it too, which is why
// slideSteps() hides its cover before taking the second picture.
QPixmap viewportPicture(QScrollArea* scroll) {
    QWidget* window = scroll->window();
    const QRect box(scroll->viewport()->mapTo(window, QPoint(0, 0)), scroll->viewport()->size());
    return window->grab(box);
}

}  // namespace

void BuyLeadsRankedPage::rebuild() {
    const int next = std::clamp(m_state->step(), 0, 2);
    // m_shownStep still names the old step here; finishChange() updates it at the end of
    // rebuildNow(). The slide and its direction therefore have to be worked out before that call.
    // A hidden page, an empty viewport or disabled animations switch the step at once.
    const bool slide = next != m_shownStep && isVisible() && m_scroll->viewport()->width() > 0 &&
                       !DesignContext::instance().environment().disableAnimations;
    const bool forward = next > m_shownStep;
    QPixmap before;
    if (slide) {
        // Must come before rebuildNow(), which swaps the visible step and would leave no old page
        // to picture.
        before = viewportPicture(m_scroll);
        // While the bars are already held, they keep the step they are showing instead of taking
        // one they never displayed.
        if (!m_barsHeld) {
            m_heldStep = m_shownStep;
        }
        m_barsHeld = true;
        // The held buttons belong to the step that was left, but their actions read the live step.
        // A press on Back during the slide would count back from the new step.
        m_bottomBar->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
    rebuildNow();
    if (slide) {
        slideSteps(before, forward);
    }
}

BuyLeadsRankedPage::~BuyLeadsRankedPage() {
    // A slide that goes with the page releases nothing on a page half taken down.
    m_barsHeld = false;
    // The delete emits destroyed at once, and its handler calls releaseBars(). With the flag
    // cleared first, that call returns without rebuilding.
    delete m_slide;
}

void BuyLeadsRankedPage::releaseBars() {
    if (!m_barsHeld) {
        return;
    }
    // Cleared before rebuildNow(), which reads the flag to choose the step bar's step and to
    // decide whether the bottom bar may be rebuilt.
    m_barsHeld = false;
    m_bottomBar->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    rebuildNow();
}

void BuyLeadsRankedPage::slideSteps(const QPixmap& before, bool forward) {
    // The page that was shown covers the viewport until the new one is laid out and at its top.
    delete m_slide;
    auto* cover = new StepSlide(before, m_scroll->viewport());
    cover->setGeometry(m_scroll->viewport()->rect());
    cover->show();
    cover->raise();
    m_slide = cover;
    QPointer<BuyLeadsRankedPage> self(this);
    QPointer<StepSlide> guard(cover);
    // Waits for the event loop because the new step has only just been made visible and
    // finishChange() has queued its scroll to the top ahead of this callback.
    QTimer::singleShot(0, this, [self, guard, before, forward] {
        if (!self) {
            return;
        }
        // The cover may be gone already, for example when a newer slide deleted it. No strip is
        // made then, and the bars are released here because the cover has no destroyed handler to
        // do it.
        if (!guard) {
            self->releaseBars();
            return;
        }
        // Without this the second picture would show the cover, and so the old page again.
        guard->hide();
        const QPixmap after = viewportPicture(self->m_scroll);
        const int width = self->m_scroll->viewport()->width();
        const int height = self->m_scroll->viewport()->height();
        // Forward in a left-to-right layout the pages move left; a right-to-left layout mirrors it.
        const bool towardStart = forward == (self->layoutDirection() == Qt::LeftToRight);
        const qreal ratio = before.devicePixelRatio();
        // Room for both pages in device pixels: a viewport 400 wide at ratio 2 needs a strip 1600
        // pixels wide.
        QPixmap strip(QSize(2 * width, height) * ratio);
        strip.setDevicePixelRatio(ratio);
        strip.fill(Qt::transparent);
        {
            QPainter painter(&strip);
            // With a width of 400, forward in left to right puts the old page at 0 and the new one
            // at 400, and the offset runs from 0 to 400. Going back swaps the places and runs from
            // 400 to 0. Both start on the old page and end on the new one.
            painter.drawPixmap(towardStart ? 0 : width, 0, before);
            painter.drawPixmap(towardStart ? width : 0, 0, after);
        }
        auto* moving = new StepSlide(strip, self->m_scroll->viewport());
        moving->setGeometry(self->m_scroll->viewport()->rect());
        moving->setOffset(towardStart ? 0 : width);
        moving->show();
        moving->raise();
        guard->deleteLater();
        self->m_slide = moving;
        // The strip owns the animation, so deleting the strip early also ends the animation.
        auto* animation = new QVariantAnimation(moving);
        animation->setDuration(280);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setStartValue(towardStart ? 0 : width);
        animation->setEndValue(towardStart ? width : 0);
        QObject::connect(animation, &QVariantAnimation::valueChanged, moving,
                         [moving](const QVariant& value) { moving->setOffset(value.toInt()); });
        // Deferred because the animation is the strip's child and is still emitting its signal.
        QObject::connect(animation, &QVariantAnimation::finished, moving, &QObject::deleteLater);
        // The step bar and the bottom bar follow the new step once the pages have slid.
        QObject::connect(moving, &QObject::destroyed, self, [self] {
            // Tied to the strip's destruction rather than to the animation's end, so the bars are
            // also released when a new slide deletes this strip halfway.
            if (self) {
                self->releaseBars();
            }
        });
        animation->start();
    });
}

// Compares a signature of the inputs for the notice and for the bottom bar, and rebuilds either
// one only when its signature differs. Every way out passes through finishChange(), since the
// scroll reset and the loader do not depend on those signatures.
void BuyLeadsRankedPage::rebuildNow() {
    const AppTheme& t = DesignContext::instance().theme();
    // While the pages slide the bars show the step that was left.
    m_stepBar->setStep(m_barsHeld ? m_heldStep : m_state->step());
    const LeadStoreSettings& settings = m_state->settings();
    const QString notice = m_state->loading() ? QString()
                                              : leadStepSignature({settings.purchasesEnabled ? QStringLiteral("on") : QString(),
                                                                   settings.notice.enabled ? QStringLiteral("on") : QString(),
                                                                   settings.notice.title, settings.notice.body, settings.notice.titleAr,
                                                                   settings.notice.bodyAr, settings.notice.imageUrl});
    // The built flag forces the first pass, whatever the signature is.
    if (!m_noticeBuilt || notice != m_noticeSignature) {
        m_noticeBuilt = true;
        m_noticeSignature = notice;
        layout_items::clear(m_notice->layout());
        if (!m_state->loading()) {
            QWidget* card = kit::leadStoreNoticeCard(settings, m_notice);
            m_notice->layout()->addWidget(card);
            // A new widget counts as hidden until it is shown, so isHidden() alone cannot tell
            // whether the card hid itself. The explicit flag can, and a card that chose to hide
            // stays hidden.
            if (isVisible() && !(card->testAttribute(Qt::WA_WState_ExplicitShowHide) && card->isHidden())) {
                card->show();
            }
        }
    }
    // Only the current step is shown and kept up to date; the others catch up when they show again.
    const int current = std::clamp(m_state->step(), 0, 2);
    for (int step = 0; step < 3; ++step) {
        if (step == current) {
            // Refreshed before it becomes visible, so a step that missed changes while hidden does
            // not appear with old content.
            m_steps[step]->refresh();
        }
        m_steps[step]->setVisible(step == current);
    }

    // Joins the values the bar is drawn from. A new value shown in the bar has to be added here
    // too, or a change in it alone would not rebuild the bar.
    const QString bottom = leadStepSignature({m_state->loading() ? QStringLiteral("loading") : QString(),
                                              QString::number(m_state->step()), m_state->bottomTitle(), m_state->bottomSubtitle(),
                                              m_state->primaryLabel(), m_state->primaryDisabled() ? QStringLiteral("off") : QString(),
                                              m_state->paying() ? QStringLiteral("paying") : QString()});
    // While the bars are held the new signature is not stored, so the pass started by
    // releaseBars() still finds a difference and rebuilds the bar.
    if ((m_bottomBuilt && bottom == m_bottomSignature) || m_barsHeld) {
        finishChange();
        return;
    }
    m_bottomBuilt = true;
    m_bottomSignature = bottom;
    layout_items::clear(m_bottom);
    m_bottomBar->setVisible(!m_state->loading());
    if (!m_state->loading()) {
        QLabel* title = line(m_state->bottomTitle(), t.text.titleMedium, t.scheme.onSurface, m_bottomBar, true);
        title->setObjectName(QStringLiteral("lead_bottom_title"));
        m_bottom->addWidget(title);
        QLabel* subtitle = line(m_state->bottomSubtitle(), t.text.bodySmall, t.palette.textSecondary, m_bottomBar, false);
        subtitle->setWordWrap(true);
        // At most two lines; the second ends in an ellipsis when the text needs more.
        subtitle->setMaximumHeight(QFontMetrics(subtitle->font()).lineSpacing() * 2 + 6);
        m_bottom->addWidget(subtitle);
        auto* row = new QHBoxLayout();
        row->setSpacing(10);
        QPointer<BuyLeadsRankedState> state(m_state);
        if (m_state->step() > 0) {
            auto* back = new ZeltoLiquidButton(lead_store_texts::tr(QStringLiteral("Back")), m_bottomBar);
            back->setOutlineLook(true);
            back->setObjectName(QStringLiteral("lead_back_step"));
            back->setAccessibleName(lead_store_texts::tr(QStringLiteral("Back")));
            back->setButtonEnabled(!m_state->paying());
            back->setSyncAction([state] {
                // The step is read at the press, not when the button was made.
                if (state) {
                    state->goToStep(state->step() - 1);
                }
            });
            row->addWidget(back, 1);
        }
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The last step shows a lock in both directions. Earlier steps show an arrow toward the
        // next page, chosen by hand as the left one for right to left.
        const QString icon = m_state->step() == 2 ? QStringLiteral("lock")
                                                  : (rtl ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"));
        // Beside Back, with stretch 1, this button takes about two thirds of the row; on the first
        // step it fills the row alone.
        row->addWidget(kit::leadPrimaryButton(m_state->primaryDisabled(), icon, m_state->primaryLabel(), [state] {
            if (state) {
                state->primaryPressed();
            }
        }, m_state->paying(), m_bottomBar), 2);
        m_bottom->addLayout(row);
    }
    finishChange();
}

void BuyLeadsRankedPage::finishChange() {
    if (m_shownStep != m_state->step()) {
        // A new step starts at its top.
        m_shownStep = m_state->step();
        // The reset waits for the event loop so that it comes after the new step has been made
        // visible; the guard covers a scroll area that goes away first.
        QPointer<QScrollArea> scroll(m_scroll);
        QTimer::singleShot(0, this, [scroll] {
            if (scroll) {
                scroll->verticalScrollBar()->setValue(0);
            }
        });
    }
    m_overlay->setVisible(m_state->paying());
    if (m_state->paying()) {
        m_overlay->move((width() - m_overlay->width()) / 2, (height() - m_overlay->height()) / 2);
        m_overlay->raise();
    }
    // Shows the new labels at once unless one was hidden on purpose. The button row is a nested
    // layout, so its item has no widget and is passed over.
    for (int i = 0; i < m_bottom->count(); ++i) {
        QWidget* widget = m_bottom->itemAt(i)->widget();
        const bool explicitlyHidden = widget != nullptr && widget->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
                                      widget->isHidden();
        if (widget != nullptr && isVisible() && !explicitlyHidden) {
            widget->show();
        }
    }
    // Rebuilds of a hidden page are not logged. Steps are counted from 0, so the first is logged
    // as 1.
    if (isVisible()) {
        AppNavigator::logScreenTexts(this, QStringLiteral("lead store step ") + QString::number(m_state->step() + 1));
    }
}
