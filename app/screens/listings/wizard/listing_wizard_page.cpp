// The listing wizard page: layout, navigation, step header, rail, action bar and busy layer.
#include "screens/listings/wizard/listing_wizard_page.h"

#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "locale/ui_copy.h"
#include "networks/listings/zelto_listing_api.h"
#include "networks/rest_apis.h"
#include "platform/image_picker.h"
#include "platform/platform_services.h"
#include "screens/listings/listing_controls.h"
#include "screens/listings/listing_images.h"
#include "screens/listings/listing_list_parts.h"
#include "screens/listings/wizard/listing_route_step.h"
#include "screens/listings/wizard/listing_wizard_fields.h"
#include "screens/listings/wizard/listing_wizard_steps.h"
#include "screens/listings/wizard/listing_wizard_tiles.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/listings/listing_formatting.h"
#include "services/listings/pocket_registry.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/page_metrics.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Builds the wizard page around a ListingWizardState and keeps the two in step. Buttons, rail rows
// and the image pick call into the state; its changed signal comes back through scheduleRefresh to
// refreshDerived, which renews the title, step, step header, rail and action bar. rebuildBody
// builds the whole content again when the layout mode changes or the configuration arrives, and
// rebuildStep replaces just the step. Until the configuration has loaded there is only a skeleton,
// and a missing m_stepHost tells refreshDerived that the real body is still to be built. Replaced
// widgets go through deleteLater, so a control is not destroyed inside its own handler.
QString wizardCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// A row of the rail's step list: check, filled radio or empty circle; the title; "COMPLETED".
class ListingRailStep final : public TapControl {
public:
    // The row holds a fixed picture of one step: a changed state reaches the rail through new
    // rows, not through setters. onTap is called without a check, so it must hold a callable.
    ListingRailStep(const QString& title, bool complete, bool shown, std::function<void()> onTap, QWidget* parent)
        : TapControl(parent), m_complete(complete), m_shown(shown) {
        setAccessibleName(title);
        setMinimumHeight(44);
        connect(this, &TapControl::tapped, this, [onTap = std::move(onTap)] { onTap(); });
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(10);
        // The icon's 20 px, painted at the start, and 10 px before the title (a box layout puts no
        // spacing next to a spacer).
        row->addSpacing(30);
        // At most two lines, the rest cut with an ellipsis.
        ClampedText* titleLabel = page_text::clamped(title, page_text::Role::strong, 2, this);
        titleLabel->setObjectName(QStringLiteral("listingRailStepTitle"));
        // With the width hint ignored, a long title wraps and is cut within the rail instead of
        // pushing the row wider.
        titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
        row->addWidget(titleLabel, 1);
        if (complete) {
            // As written in both languages.
            row->addWidget(page_text::label(QStringLiteral("COMPLETED"), page_text::Role::success, this));
        }
    }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        // Half a pixel in on each side, so the border's stroke falls inside the widget and is not
        // clipped.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor fill =
            m_shown ? colors::withOpacity(palette.primary, 0.10) : colors::withOpacity(palette.surfaceInset, 0.4);
        painter.setPen(QPen(m_shown ? palette.primary : palette.divider, m_shown ? 1.5 : 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 14, 14);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The icon is painted, not laid out, so it has to be mirrored by hand: in a row 300 wide
        // it starts at 12 left to right and at 268 right to left. It ends 32 from its edge, 10
        // short of the title.
        const QRectF icon(rtl ? width() - 12 - 20 : 12, (height() - 20) / 2.0, 20, 20);
        // Completion wins over being shown: a complete step keeps its check mark while it is open,
        // and only the fill and border then mark it as the current one.
        const QString name = m_complete ? QStringLiteral("check_circle")
                                        : (m_shown ? QStringLiteral("circle") : QStringLiteral("radio_unchecked"));
        const QColor colour = m_complete ? palette.success : palette.primary;
        // Readable on the row's own tint over the card, with a little to spare.
        app_icons::paint(painter, icon, name, page_text::readable(colour, listing_tiles::over(fill, palette.surfaceCard), 3.3));
    }

private:
    bool m_complete;
    bool m_shown;
};

}  // namespace

// The order matters: the collaborators and closePage get their defaults first, the state is made
// from them, then the layout shell, the signal connections, the first body and last the load of
// the configuration.
ListingWizardPage::ListingWizardPage(std::shared_ptr<ZeltoListingApi> api, std::optional<ZeltoListingItem> initial,
                                     const QString& listingType, Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)) {
    setObjectName(QStringLiteral("listingWizardPage"));
    // Lets a click focus the page itself; the handlers below call setFocus() on it to take the
    // focus out of a text field.
    setFocusPolicy(Qt::ClickFocus);
    ListingWizardCollaborators collaborators = m_options.collaborators;
    collaborators.api = std::move(api);
    // Only missing collaborators are filled in, so a caller can put its own in place of the pocket
    // registry.
    if (!collaborators.isPocketId) {
        collaborators.isPocketId = [](qint64 id) { return ZeltoPocketRegistry::isPocket(id); };
    }
    if (!collaborators.rememberPocket) {
        collaborators.rememberPocket = [](qint64 id) -> QCoro::Task<void> {
            ZeltoPocketRegistry::add(id);
            co_return;
        };
    }
    if (!m_options.closePage) {
        // The callback may outlive the page through a copy, so it holds a guarded pointer and does
        // nothing once the page is gone.
        QPointer<QWidget> context(this);
        m_options.closePage = [context] {
            if (context) {
                desktop_navigation::desktopSafePop(context);
            }
        };
    }
    // The page is the state's parent, so the state lives as long as the page. The image pick
    // relies on this: a live page means a usable state pointer.
    m_state = new ListingWizardState(std::move(initial), listingType, std::move(collaborators), this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // A very short window may hold less than the fixed header and the pinned bar: they move into the
    // scrolling content then, so the page asks for no minimum height of its own.
    root->setSizeConstraint(QLayout::SetNoConstraint);
    // The page header (the standard glass one: back action, icon and title) sits in a holder that moves
    // between the top of the page and the top of the scrolling content.
    auto* header = new QWidget(this);
    m_headerBar = header;
    auto* headerRow = new QVBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 16, 8);
    root->addWidget(header);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->viewport()->setAutoFillBackground(false);
    root->addWidget(m_scroll, 1);
    m_pinnedFooterHost = new QWidget(this);
    auto* pinned = new QVBoxLayout(m_pinnedFooterHost);
    pinned->setContentsMargins(16, 6, 16, 12);
    root->addWidget(m_pinnedFooterHost);

    m_overlay = new ZeltoListingBusyOverlay(this);

    connect(m_state, &ListingWizardState::changed, this, [this] { scheduleRefresh(); });
    connect(m_state, &ListingWizardState::toastRequested, this, [](const QString& message, bool failure) {
        // The listing screens' toasts are English in both languages.
        page_toast::show(message, failure ? AppToastType::error : AppToastType::success);
    });
    // The state does not know the widgets; it asks, and the fields of the step now built run their
    // checks and show their messages. m_fields must therefore hold the current step's fields only.
    connect(m_state, &ListingWizardState::validateFieldsRequested, this, [this] {
        for (ListingWizardField* field : m_fields) {
            field->validate();
        }
    });
    connect(m_state, &ListingWizardState::closeRequested, this, [this] { closeNow(); });
    // rebuildBody reads the column and height modes, so they are settled before the first build.
    m_twoColumns = width() >= kDesktopWidth;
    updateHeightModes();
    rebuildBody();
    // Started after the connections, so that changes made by the load reach scheduleRefresh.
    rest_apis::startDetached(m_state->loadConfig(), "listing configuration");
}

ListingWizardPage::~ListingWizardPage() = default;

// Pocket is tested first, so a pocket listing has the same title whether it is new or being
// edited; only the icon in showTitle tells them apart.
QString ListingWizardPage::pageTitle() const {
    if (m_state->isPocket()) {
        return wizardCopy(QStringLiteral("ZELTO Pocket Listing"));
    }
    return m_state->isEdit() ? DesignContext::instance().pick(QStringLiteral("Edit Listing"), QStringLiteral("تعديل الإدراج"))
                             : DesignContext::instance().pick(QStringLiteral("New Premium Listing"),
                                                              QStringLiteral("إدراج مميز جديد"));
}

// Measured on the top-level window rather than on the page, so the page scales with the window
// even where it fills only part of it.
double ListingWizardPage::uiScale() const {
    const QWidget* frame = window() ? window() : this;
    return page_metrics::uiScale(QSizeF(frame->size()));
}

int ListingWizardPage::contentWidth() const {
    // The page less its side padding, within the content cap.
    const int padded = width() - 2 * static_cast<int>(std::lround(16 * uiScale()));
    const auto cap = listing_layout::maxContentWidth(width());
    // With a width of 1300, scale 1 and no smaller cap, this gives 1300 - 32 = 1268.
    return cap ? std::min(*cap, padded) : padded;
}

// Takes the width from contentWidth() and returns an unscaled length, which the callers multiply
// by the UI scale: 1268 gives 350, and at a scale of 1.1 the rail is 385 wide.
int ListingWizardPage::railWidth(int contentWidth) {
    return contentWidth >= 1500 ? 390 : (contentWidth >= 1260 ? 350 : 320);
}

void ListingWizardPage::showTitle() {
    const QString title = pageTitle();
    const QString icon = m_state->isEdit() ? QStringLiteral("edit") : QStringLiteral("add_home_work");
    const double scale = uiScale();
    // refreshDerived comes here on each refresh. The header is built again only when its title,
    // icon or scale differs, so the back button otherwise keeps its focus and hover state.
    if (m_pageHeader && m_shownTitle == title && m_shownIcon == icon && m_headerScale == scale) {
        return;
    }
    m_shownTitle = title;
    m_shownIcon = icon;
    m_headerScale = scale;
    GlobalGlassAppBar::Options bar;
    bar.title = title;
    bar.icon = icon;
    bar.scale = scale;
    bar.showBack = true;
    bar.canGoBack = true;
    QPointer<ListingWizardPage> self(this);
    bar.onBack = [self] {
        if (self) {
            self->closeNow();
        }
    };
    auto* fresh = new GlobalGlassAppBar(bar, m_headerBar);
    fresh->setObjectName(QStringLiteral("listingWizardHeader"));
    if (m_pageHeader) {
        m_headerBar->layout()->replaceWidget(m_pageHeader, fresh);
        // deleteLater waits for the event loop; hiding the old bar now keeps both from showing
        // until then.
        m_pageHeader->hide();
        m_pageHeader->deleteLater();
    } else {
        m_headerBar->layout()->addWidget(fresh);
    }
    m_pageHeader = fresh;
    // The back button belongs to the bar just built, so it is looked up and named again after each
    // replacement.
    m_headerBack = fresh->findChild<ZeltoBackButton*>();
    nameHeaderBack();
}

void ListingWizardPage::mousePressEvent(QMouseEvent* event) {
    // A press outside every field takes the keyboard focus away.
    setFocus();
    QWidget::mousePressEvent(event);
}

void ListingWizardPage::nameHeaderBack() {
    // Not "Back": the action bar's Back steps back, this one leaves the page.
    if (m_headerBack) {
        m_headerBack->setAccessibleName(wizardCopy(QStringLiteral("Leave the listing wizard")));
        m_headerBack->setToolTip(m_headerBack->accessibleName());
    }
}

void ListingWizardPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) {
        // Qt may pass the change on to child widgets after this handler returns. The zero timer
        // sets the name once they have dealt with it, so a text they set themselves does not stay.
        QTimer::singleShot(0, this, [this] { nameHeaderBack(); });
    }
}

bool ListingWizardPage::headerScrolls(double availableHeight, double scale, double textFactor) {
    return availableHeight < 190.0 * scale * textFactor;
}

// The limit is higher than the header's, so as the height shrinks the action bar moves first: at
// 300 (both factors 1) only the bar is inline, at 180 both are in the scrolling content.
bool ListingWizardPage::footerInline(bool desktop, double availableHeight, double scale, double textFactor) {
    return desktop || availableHeight < 320.0 * scale * textFactor;
}

void ListingWizardPage::updateHeightModes() {
    // The on-screen keyboard covers part of the page, so its height does not count as room.
    const double available = height() - DesignContext::instance().environment().keyboardInset;
    const double text = DesignContext::instance().textScale();
    m_scrollHeader = headerScrolls(available, uiScale(), text);
    // The desktop flag is left false on purpose: m_inlineFooter stands for the height alone, and
    // rebuildBody combines it with m_twoColumns.
    m_inlineFooter = footerInline(false, available, uiScale(), text);
}

void ListingWizardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool two = width() >= kDesktopWidth;
    // The old modes are kept before updateHeightModes overwrites them. Only a crossed limit
    // rebuilds the body, since a rebuild also makes new fields and returns the scroll position to
    // the top.
    const bool scrollHeader = m_scrollHeader;
    const bool inlineFooter = m_inlineFooter;
    updateHeightModes();
    if (two != m_twoColumns || scrollHeader != m_scrollHeader || inlineFooter != m_inlineFooter) {
        m_twoColumns = two;
        rebuildBody();
    } else if (m_body) {
        // Same layout, other width: the cap and the rail's width are all that is adjusted here,
        // and the step's widgets stay as they are.
        const auto cap = listing_layout::maxContentWidth(width());
        m_body->setMaximumWidth(cap.value_or(QWIDGETSIZE_MAX));
        if (m_rail) {
            m_rail->setFixedWidth(static_cast<int>(std::lround(railWidth(contentWidth()) * uiScale())));
        }
    }
}

// Gathers a burst of changes into one refresh: three changed signals in one handler lead to a
// single refreshDerived. The delay also lets the handler that caused the change finish before
// widgets are replaced.
void ListingWizardPage::scheduleRefresh() {
    if (m_refreshQueued) {
        return;
    }
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so that a change raised during it queues another one instead
        // of being lost.
        m_refreshQueued = false;
        refreshDerived();
    });
}

// Takes the old content down and builds the new one for the current modes. The header holder is
// kept and moved; the rest of the content is made again from the state.
void ListingWizardPage::rebuildBody() {
    // The page is rebuilt whole only when the layout changes; a step change rebuilds the step.
    m_fields.clear();
    m_stepRefresh = {};
    // Matches no step, so rebuildStep treats the step as new and scrolls to the top.
    m_builtStep = -1;
    // This must come before the old content is deleted: as its child, the header would be
    // destroyed with it.
    if (m_headerBar->parentWidget() != this) {
        // Out of the content about to go (it scrolled with it on a very short window).
        m_headerBar->setParent(this);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_headerBar);
    }
    // takeWidget gives up the scroll area's ownership, so the old content has to be deleted here.
    if (QWidget* old = m_scroll->takeWidget()) {
        old->deleteLater();
    }
    // A pinned bar lives in m_pinnedFooterHost, outside the old content, and would otherwise stay
    // beside the new one.
    if (m_footer) {
        m_footer->deleteLater();
    }
    auto* outer = new QWidget;
    auto* centre = new QHBoxLayout(outer);
    const double scale = uiScale();
    const auto scaled = [scale](int length) { return static_cast<int>(std::lround(length * scale)); };
    centre->setContentsMargins(scaled(16), scaled(8), scaled(16), scaled(24));
    // The pinned action bar's default outer margin: 16 at the sides, 6 above and 12 below, times the UI scale.
    m_pinnedFooterHost->layout()->setContentsMargins(scaled(16), scaled(6), scaled(16), scaled(12));
    centre->addStretch(1);
    m_body = new QWidget(outer);
    m_body->setMaximumWidth(listing_layout::maxContentWidth(width()).value_or(QWIDGETSIZE_MAX));
    // The large stretch gives the body nearly all the width until it reaches its maximum; the
    // equal stretches at both sides then share the rest and centre it.
    centre->addWidget(m_body, 100);
    centre->addStretch(1);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaled(14));
    // The page header: fixed above the content, or its first item on a very short window.
    if (m_scrollHeader) {
        m_headerBar->setParent(m_body);
        column->addWidget(m_headerBar);
    }
    // setParent hides the widget it moves, so the header is shown again after either move.
    m_headerBar->show();

    showTitle();
    // Nothing of the step is built yet. The skeleton stays until a refresh finds the configuration
    // loaded and m_stepHost still missing, and calls this method again.
    if (m_state->loadingConfig()) {
        column->addWidget(new ZeltoListingSkeleton(m_body), 1);
        column->addStretch(1);
        m_scroll->setWidget(outer);
        m_pinnedFooterHost->hide();
        return;
    }
    // The rest is added to main without regard to the mode: it is the body's own column on a
    // narrow page and the column beside the rail on a wide one.
    QVBoxLayout* main = column;
    if (m_twoColumns) {
        auto* row = new QHBoxLayout();
        row->setSpacing(scaled(18));
        m_rail = buildRail(m_body);
        m_rail->setFixedWidth(scaled(railWidth(contentWidth())));
        row->addWidget(m_rail, 0, Qt::AlignTop);
        main = new QVBoxLayout();
        main->setSpacing(scaled(14));
        row->addLayout(main, 1);
        column->addLayout(row);
    }
    m_stepHeader = buildStepHeader(m_body);
    main->addWidget(m_stepHeader);
    m_stepHost = new QWidget(m_body);
    auto* host = new QVBoxLayout(m_stepHost);
    host->setContentsMargins(0, 0, 0, 0);
    main->addWidget(m_stepHost);
    // The bar's parent is chosen before it is built, because updateFooter later builds the
    // replacement in the same parent and swaps it in that parent's layout.
    if (m_twoColumns || m_inlineFooter) {
        m_footer = buildFooter(m_body);
        main->addWidget(m_footer);
        m_pinnedFooterHost->hide();
    } else {
        m_footer = buildFooter(m_pinnedFooterHost);
        m_pinnedFooterHost->layout()->addWidget(m_footer);
        m_pinnedFooterHost->show();
    }
    main->addStretch(1);
    // The scroll area takes ownership of outer, which was made without a parent.
    m_scroll->setWidget(outer);
    rebuildStep();
}

void ListingWizardPage::rebuildStep() {
    if (!m_stepHost) {
        return;
    }
    if (m_stepWidget) {
        // Hidden at once, the old step takes no space in the layout while it waits for deletion.
        m_stepWidget->hide();
        m_stepWidget->deleteLater();
    }
    QPointer<ListingWizardPage> self(this);
    // The built view brings three things: the widget, the fields to validate and an optional
    // callback that updates the step in place. The picking callback is guarded, since it is handed
    // out of the page.
    ListingStepView view = listing_wizard_steps::build(*m_state, m_state->stepKey(), [self] {
        if (self) {
            self->startPicking();
        }
    }, m_stepHost);
    m_stepWidget = view.widget;
    m_fields = std::move(view.fields);
    m_stepRefresh = std::move(view.refresh);
    m_stepHost->layout()->addWidget(m_stepWidget);
    // Only another step starts at the top. The route and review steps are rebuilt on each refresh,
    // and there the reader's place is kept.
    if (m_builtStep != m_state->step()) {
        m_scroll->verticalScrollBar()->setValue(0);
    }
    m_builtStep = m_state->step();
}

// Brings everything derived from the state up to date. It runs from the queued timer, after the
// handler that changed the state has returned.
void ListingWizardPage::refreshDerived() {
    if (m_state->loadingConfig()) {
        return;
    }
    if (!m_stepHost) {
        rebuildBody();  // the configuration has arrived
        return;
    }
    showTitle();
    const QString key = m_state->stepKey();
    // Route and review are built again on each refresh. The other steps are rebuilt only when the
    // step changes; otherwise their own callback updates them, so a field being typed in keeps its
    // cursor and focus.
    if (m_builtStep != m_state->step() || key == QLatin1String("route") || key == QLatin1String("review")) {
        rebuildStep();
    } else if (m_stepRefresh) {
        m_stepRefresh();
    }
    if (m_stepHeader) {
        QWidget* fresh = buildStepHeader(m_body);
        // The header may sit in a layout nested in the body's. replaceWidget searches nested
        // layouts by default, so asking the parent's top layout is enough.
        m_stepHeader->parentWidget()->layout()->replaceWidget(m_stepHeader, fresh);
        m_stepHeader->deleteLater();
        m_stepHeader = fresh;
    }
    if (m_rail) {
        QWidget* fresh = buildRail(m_body);
        // buildRail sets no width, so the new rail takes over the old one's; otherwise the columns
        // would shift at each refresh.
        fresh->setFixedWidth(m_rail->width());
        m_rail->parentWidget()->layout()->replaceWidget(m_rail, fresh);
        m_rail->deleteLater();
        m_rail = fresh;
    }
    updateFooter();
    m_overlay->setBusy(m_state->saving());
}

QWidget* ListingWizardPage::buildStepHeader(QWidget* parent) {
    auto* header = new ZeltoListingStepHeader(m_state->step(), static_cast<int>(m_state->stepKeys().size()),
                                              ListingWizardState::stepTitle(m_state->stepKey()), m_state->completion(),
                                              m_state->stepComplete(m_state->stepKey()), parent);
    header->setObjectName(QStringLiteral("listingStepHeader"));
    return header;
}

QWidget* ListingWizardPage::buildRail(QWidget* parent) {
    auto* rail = new QWidget(parent);
    rail->setObjectName(QStringLiteral("listingWizardRail"));
    auto* column = new QVBoxLayout(rail);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(listing_wizard_steps::checklist(*m_state, rail).widget);
    auto* pricing = new ZeltoListingSection(QStringLiteral("Pricing estimate"), nullptr, rail);
    // A pocket listing shows a text that does not depend on the state; others show the estimate
    // worked out from it, which is why the rail is rebuilt on refresh.
    if (m_state->isPocket()) {
        pricing->addWidget(new ZeltoListingInfoRow(QStringLiteral("Pricing estimate"), listing_wizard_steps::pocketPriceText(),
                                              QStringLiteral("lock_clock"), pricing));
    } else {
        pricing->addWidget(new ZeltoListingInfoRow(QStringLiteral("Pricing estimate"), listing_route_step::estimateText(*m_state),
                                              QStringLiteral("receipt_long"), pricing));
    }
    column->addWidget(pricing);
    auto* steps = new ZeltoListingSection(QStringLiteral("Steps"), nullptr, rail);
    const QStringList keys = m_state->stepKeys();
    QPointer<ListingWizardState> guard(m_state);
    for (int index = 0; index < keys.size(); ++index) {
        // The rail writes the steps' titles as written in both languages.
        QPointer<ListingWizardPage> self(this);
        steps->addWidget(new ListingRailStep(ListingWizardState::stepTitle(keys[index]),
                                             m_state->stepComplete(keys[index]),
                                             index == m_state->step(),
                                             [guard, self, index] {
                                                 // The focus leaves the field before the step
                                                 // changes, while the field still exists.
                                                 if (self) {
                                                     self->setFocus();  // away from any field
                                                 }
                                                 if (guard) {
                                                     // Changes signalled from here are only queued by
                                                     // scheduleRefresh, so the tapped row is not replaced
                                                     // during its own tap.
                                                     guard->setStep(index);
                                                 }
                                             },
                                             steps));
    }
    column->addWidget(steps);
    return rail;
}

// The hint beside the buttons: advice on saving at the last step, before that a text such as
// "Completion: 60%". updateFooter compares it to see whether the bar is out of date.
QString ListingWizardPage::leadingText() const {
    if (m_state->isLastStep()) {
        return wizardCopy(QStringLiteral("Save keeps the listing in draft/progress. Submit sends it to ZELTO review."));
    }
    return wizardCopy(QStringLiteral("Completion")) + QStringLiteral(": ") +
           QString::number(listing_quality::percent(m_state->completion())) + QLatin1Char('%');
}

// The order is fixed as back, save, next: buildFooter picks the labels by index. The first button
// reads "Close" on the first step.
QStringList ListingWizardPage::buttonLabels() const {
    QString next = wizardCopy(QStringLiteral("Next"));
    if (m_state->isLastStep()) {
        next = wizardCopy(m_state->isEdit() ? QStringLiteral("Update & submit") : QStringLiteral("Submit for review"));
    }
    return {wizardCopy(m_state->isFirstStep() ? QStringLiteral("Close") : QStringLiteral("Back")),
            wizardCopy(QStringLiteral("Save")), next};
}

QWidget* ListingWizardPage::buildFooter(QWidget* parent) {
    const QStringList labels = buttonLabels();
    // The texts the bar was built with are remembered for the comparison in updateFooter.
    m_footerText = leadingText();
    m_footerLabels = labels;
    // Back and Save are outlined, Next (or the submit) filled.
    m_backButton = page_buttons::secondary(labels[0], QStringLiteral("listingWizardBack"), nullptr);
    m_backButton->setOutlineLook(true);
    m_backButton->setSyncAction([this] { goBack(); });
    m_saveButton = page_buttons::secondary(labels[1], QStringLiteral("listingWizardSave"), nullptr);
    m_saveButton->setOutlineLook(true);
    m_saveButton->setSyncAction([this] {
        setFocus();
        // false saves without submitting; goNext passes true for the submit.
        rest_apis::startDetached(m_state->save(false), "listing save");
    });
    m_nextButton = page_buttons::primary(labels[2], QStringLiteral("listingWizardNext"), nullptr);
    m_nextButton->setSyncAction([this] { goNext(); });
    auto* bar = new ZeltoListingActionBar({m_backButton, m_saveButton, m_nextButton}, m_footerText, parent);
    bar->setObjectName(QStringLiteral("listingActionBar"));
    // New buttons take the saving state here, because updateFooter returns right after a
    // replacement and skips its own enabling loop.
    const bool usable = !m_state->saving();
    for (auto* button : {m_backButton.data(), m_saveButton.data(), m_nextButton.data()}) {
        button->setButtonEnabled(usable);
    }
    return bar;
}

void ListingWizardPage::updateFooter() {
    if (!m_footer) {
        return;
    }
    // The texts are fixed when the bar is built, so other texts need a new bar: completion going
    // from 40% to 50% replaces it. When just the saving state changed, the buttons are kept and
    // only enabled or disabled.
    if (leadingText() != m_footerText || buttonLabels() != m_footerLabels) {
        QWidget* fresh = buildFooter(m_footer->parentWidget());
        m_footer->parentWidget()->layout()->replaceWidget(m_footer, fresh);
        m_footer->hide();
        m_footer->deleteLater();
        m_footer = fresh;
        return;
    }
    const bool usable = !m_state->saving();
    for (auto* button : {m_backButton.data(), m_saveButton.data(), m_nextButton.data()}) {
        if (button) {
            button->setButtonEnabled(usable);
        }
    }
}

void ListingWizardPage::goNext() {
    // The buttons are disabled by a queued refresh, so a second tap can arrive before that; this
    // test stops it from starting a second submit.
    if (m_state->saving()) {
        return;
    }
    setFocus();
    // A true result asks for the submit; on false there is nothing more to do here, and what the
    // state changed or asked for arrives through its signals.
    if (m_state->next()) {
        rest_apis::startDetached(m_state->save(true), "listing submit");
    }
}

void ListingWizardPage::goBack() {
    if (m_state->saving()) {
        return;
    }
    setFocus();
    // True means there is no step to go back to, so the page closes.
    if (m_state->back()) {
        closeNow();
    }
}

// The header's back button, the state's closeRequested and goBack all leave through here, so a
// caller's closePage replaces the navigator's pop for each of them.
void ListingWizardPage::closeNow() {
    if (m_options.closePage) {
        m_options.closePage();
    }
}

namespace {

// The parameters are taken by value so that the coroutine's frame owns them; references could
// dangle after the first suspension. state is a raw pointer owned by the page, so it may be used
// only after page has been tested following a co_await.
QCoro::Task<void> runListingImagePick(QPointer<ListingWizardPage> page, ListingWizardState* state,
                                      std::function<QCoro::Task<QStringList>()> pick,
                                      std::function<void(std::shared_ptr<QTemporaryDir>)> keep) {
    QStringList chosen;
    // A pick function from the options goes before the platform's picker. With neither of them
    // chosen stays empty, and the run ends quietly below.
    if (pick) {
        QCoro::Task<QStringList> picking = pick();
        chosen = co_await std::move(picking);
    } else if (auto* picker = platform_services::get<platform::ImagePicker>()) {
        QCoro::Task<QStringList> picking = picker->pickImages();
        chosen = co_await std::move(picking);
    }
    if (!page || chosen.isEmpty()) {
        co_return;
    }
    QCoro::Task<PreparedListingImages> preparing = listing_images::prepare(chosen);
    const PreparedListingImages prepared = co_await std::move(preparing);
    // The page may have closed while the images were being prepared; state would then be gone too.
    if (!page) {
        co_return;
    }
    // Must come before the files are handed over: a QTemporaryDir removes its folder when the last
    // owner lets go, and prepared goes away at the end of this run.
    keep(prepared.folder);
    // Refused files do not stop the run; with five picked and one refused, the message appears and
    // the other four are added.
    if (!prepared.refused.isEmpty()) {
        page_toast::show(QStringLiteral("Some files are not images and were skipped."), AppToastType::error);
    }
    state->addImages(prepared.files);
}

}  // namespace

void ListingWizardPage::startPicking() {
    // One pick at a time: a further tap is ignored until the running one has finished, been
    // cancelled or found no images.
    if (m_pickingImages) {
        return;
    }
    m_pickingImages = true;
    QPointer<ListingWizardPage> self(this);
    auto keep = [self](std::shared_ptr<QTemporaryDir> folder) {
        if (self && folder) {
            // The folders gather over several picks and are held until the page goes, because the
            // listing's images still point into them.
            self->m_imageFolders.push_back(std::move(folder));
        }
    };
    // A lambda coroutine without captures: captures would live in the lambda object, which is gone
    // once startPicking returns, while parameters are copied into the coroutine's frame.
    auto task = [](QPointer<ListingWizardPage> page, ListingWizardState* state,
                   std::function<QCoro::Task<QStringList>()> pick,
                   std::function<void(std::shared_ptr<QTemporaryDir>)> keepFolder) -> QCoro::Task<void> {
        QCoro::Task<void> picking = runListingImagePick(page, state, std::move(pick), std::move(keepFolder));
        co_await std::move(picking);
        // Reached after the early returns of runListingImagePick as well, so a cancelled pick also
        // allows the next one. The flag is a member of the page, hence the test.
        if (page) {
            page->m_pickingImages = false;
        }
    };
    rest_apis::startDetached(task(self, m_state, m_options.pickImages, keep), "listing images");
}
