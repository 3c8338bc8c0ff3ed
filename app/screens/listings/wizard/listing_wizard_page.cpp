// The listing wizard page: layout, navigation, step header, rail, action bar and busy layer.
#include "screens/listings/wizard/listing_wizard_page.h"

#include "kivo/indicators/loaders.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/status_pill.h"
#include "locale/ui_copy.h"
#include "networks/listings/zelto_listing_api.h"
#include "networks/rest_apis.h"
#include "platform/image_picker.h"
#include "platform/platform_services.h"
#include "screens/listings/wizard/listing_route_step.h"
#include "screens/listings/wizard/listing_wizard_fields.h"
#include "screens/listings/wizard/listing_wizard_images.h"
#include "screens/listings/wizard/listing_wizard_steps.h"
#include "screens/listings/wizard/listing_wizard_tiles.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/listings/listing_formatting.h"
#include "services/listings/pocket_registry.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString wizardCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// The layer over the whole page while a save runs: black at 32 % and the progress indicator.
class ListingBusyLayer final : public QWidget {
public:
    explicit ListingBusyLayer(QWidget* parent) : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->addStretch(1);
        auto* indicator = new ZeltoActivityIndicator(std::nullopt, this);
        layout->addWidget(indicator, 0, Qt::AlignCenter);
        layout->addStretch(1);
        setAccessibleName(wizardCopy(QStringLiteral("Saving")));
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 82));
    }
};

// The progress bar of the step header: the completion in the success colour over a faint track.
class ListingProgressBar final : public QWidget {
public:
    ListingProgressBar(double value, QWidget* parent) : QWidget(parent), m_value(std::clamp(value, 0.0, 1.0)) {
        setFixedHeight(8);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const KivoPalette& palette = design::palette();
        painter.setBrush(palette.surfaceInset);
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
        QRectF done(0, 0, width() * m_value, height());
        if (layoutDirection() == Qt::RightToLeft) {
            done.moveRight(width());
        }
        painter.setBrush(palette.success);
        painter.drawRoundedRect(done, 4, 4);
    }

private:
    double m_value;
};

// A row of the rail's step list: check, filled radio or empty circle; the title; "COMPLETED".
class ListingRailStep final : public TapControl {
public:
    ListingRailStep(const QString& title, bool complete, bool shown, std::function<void()> onTap, QWidget* parent)
        : TapControl(parent), m_complete(complete), m_shown(shown) {
        setAccessibleName(title);
        connect(this, &TapControl::tapped, this, [onTap = std::move(onTap)] { onTap(); });
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(10);
        row->addSpacing(20);
        row->addWidget(page_text::clamped(title, page_text::Role::strong, 2, this), 1);
        if (complete) {
            row->addWidget(page_text::label(QStringLiteral("COMPLETED"), page_text::Role::success, this));
        }
    }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(m_shown ? palette.primary : palette.divider, m_shown ? 1.5 : 1));
        painter.setBrush(m_shown ? colors::withOpacity(palette.primary, 0.10) : colors::withOpacity(palette.surfaceInset, 0.4));
        painter.drawRoundedRect(box, 14, 14);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF icon(rtl ? width() - 12 - 20 : 12, (height() - 20) / 2.0, 20, 20);
        const QString name = m_complete ? QStringLiteral("check_circle")
                                        : (m_shown ? QStringLiteral("circle") : QStringLiteral("radio_unchecked"));
        const QColor colour = m_complete ? palette.success : palette.primary;
        app_icons::paint(painter, icon, name, page_text::readable(colour, palette.surfaceCard, 3.0));
    }

private:
    bool m_complete;
    bool m_shown;
};

}  // namespace

ListingWizardPage::ListingWizardPage(std::shared_ptr<ZeltoListingApi> api, std::optional<ZeltoListingItem> initial,
                                     const QString& listingType, Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)) {
    setObjectName(QStringLiteral("listingWizardPage"));
    ListingWizardCollaborators collaborators = m_options.collaborators;
    collaborators.api = std::move(api);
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
        QPointer<QWidget> context(this);
        m_options.closePage = [context] {
            if (context) {
                desktop_navigation::desktopSafePop(context);
            }
        };
    }
    m_state = new ListingWizardState(std::move(initial), listingType, std::move(collaborators), this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 16, 8);
    headerRow->setSpacing(12);
    auto* back = new ZeltoBackButton(44, header);
    m_headerBack = back;
    nameHeaderBack();
    connect(back, &TapControl::tapped, this, [this] { closeNow(); });
    headerRow->addWidget(back);
    m_title = page_text::label(QString(), page_text::Role::title, header);
    m_title->setObjectName(QStringLiteral("listingWizardTitle"));
    headerRow->addWidget(m_title, 1);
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

    m_overlay = new ListingBusyLayer(this);

    connect(m_state, &ListingWizardState::changed, this, [this] { scheduleRefresh(); });
    connect(m_state, &ListingWizardState::toastRequested, this, [](const QString& message, bool failure) {
        page_toast::show(message, failure ? AppToastType::error : AppToastType::success);
    });
    connect(m_state, &ListingWizardState::validateFieldsRequested, this, [this] {
        for (ListingWizardField* field : m_fields) {
            field->validate();
        }
    });
    connect(m_state, &ListingWizardState::closeRequested, this, [this] { closeNow(); });
    m_twoColumns = width() >= kDesktopWidth;
    rebuildBody();
    rest_apis::startDetached(m_state->loadConfig(), "listing configuration");
}

ListingWizardPage::~ListingWizardPage() = default;

QString ListingWizardPage::pageTitle() const {
    if (m_state->isPocket()) {
        return wizardCopy(QStringLiteral("ZELTO Pocket Listing"));
    }
    return m_state->isEdit() ? DesignContext::instance().pick(QStringLiteral("Edit Listing"), QStringLiteral("تعديل الإدراج"))
                             : DesignContext::instance().pick(QStringLiteral("New Premium Listing"),
                                                              QStringLiteral("إدراج مميز جديد"));
}

int ListingWizardPage::railWidth(int contentWidth) {
    return contentWidth >= 1500 ? 390 : (contentWidth >= 1260 ? 350 : 320);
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
        QTimer::singleShot(0, this, [this] { nameHeaderBack(); });
    }
}

void ListingWizardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_overlay->setGeometry(rect());
    const bool two = width() >= kDesktopWidth;
    if (two != m_twoColumns) {
        m_twoColumns = two;
        rebuildBody();
    } else if (m_body) {
        const auto cap = listing_layout::maxContentWidth(width());
        m_body->setMaximumWidth(cap.value_or(QWIDGETSIZE_MAX));
    }
}

void ListingWizardPage::scheduleRefresh() {
    if (m_refreshQueued) {
        return;
    }
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshQueued = false;
        refreshDerived();
    });
}

void ListingWizardPage::rebuildBody() {
    // The page is rebuilt whole only when the layout changes; a step change rebuilds the step.
    m_fields.clear();
    m_stepRefresh = {};
    m_builtStep = -1;
    if (QWidget* old = m_scroll->takeWidget()) {
        old->deleteLater();
    }
    if (m_footer) {
        m_footer->deleteLater();
    }
    auto* outer = new QWidget;
    auto* centre = new QHBoxLayout(outer);
    centre->setContentsMargins(16, 8, 16, 24);
    centre->addStretch(1);
    m_body = new QWidget(outer);
    m_body->setMaximumWidth(listing_layout::maxContentWidth(width()).value_or(QWIDGETSIZE_MAX));
    centre->addWidget(m_body, 100);
    centre->addStretch(1);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    m_title->setText(pageTitle());
    if (m_state->loadingConfig()) {
        column->addWidget(new LoadingState(LoadingState::Style::skeleton, {}, 4, m_body));
        column->addStretch(1);
        m_scroll->setWidget(outer);
        m_pinnedFooterHost->hide();
        return;
    }
    QVBoxLayout* main = column;
    if (m_twoColumns) {
        auto* row = new QHBoxLayout();
        row->setSpacing(18);
        m_rail = buildRail(m_body);
        m_rail->setFixedWidth(railWidth(m_body->maximumWidth() < QWIDGETSIZE_MAX ? m_body->maximumWidth() : width()));
        row->addWidget(m_rail, 0, Qt::AlignTop);
        main = new QVBoxLayout();
        main->setSpacing(14);
        row->addLayout(main, 1);
        column->addLayout(row);
    }
    m_stepHeader = buildStepHeader(m_body);
    main->addWidget(m_stepHeader);
    m_stepHost = new QWidget(m_body);
    auto* host = new QVBoxLayout(m_stepHost);
    host->setContentsMargins(0, 0, 0, 0);
    main->addWidget(m_stepHost);
    m_footer = buildFooter(m_body);
    if (m_twoColumns) {
        main->addWidget(m_footer);
        m_pinnedFooterHost->hide();
    } else {
        m_pinnedFooterHost->layout()->addWidget(m_footer);
        m_pinnedFooterHost->show();
    }
    main->addStretch(1);
    m_scroll->setWidget(outer);
    rebuildStep();
}

void ListingWizardPage::rebuildStep() {
    if (!m_stepHost) {
        return;
    }
    if (m_stepWidget) {
        m_stepWidget->hide();
        m_stepWidget->deleteLater();
    }
    QPointer<ListingWizardPage> self(this);
    ListingStepView view = listing_wizard_steps::build(*m_state, m_state->stepKey(), [self] {
        if (self) {
            self->startPicking();
        }
    }, m_stepHost);
    m_stepWidget = view.widget;
    m_fields = std::move(view.fields);
    m_stepRefresh = std::move(view.refresh);
    m_stepHost->layout()->addWidget(m_stepWidget);
    if (m_builtStep != m_state->step()) {
        m_scroll->verticalScrollBar()->setValue(0);
    }
    m_builtStep = m_state->step();
}

void ListingWizardPage::refreshDerived() {
    if (m_state->loadingConfig()) {
        return;
    }
    if (!m_stepHost) {
        rebuildBody();  // the configuration has arrived
        return;
    }
    m_title->setText(pageTitle());
    const QString key = m_state->stepKey();
    if (m_builtStep != m_state->step() || key == QLatin1String("route") || key == QLatin1String("review")) {
        rebuildStep();
    } else if (m_stepRefresh) {
        m_stepRefresh();
    }
    if (m_stepHeader) {
        QWidget* fresh = buildStepHeader(m_body);
        m_stepHeader->parentWidget()->layout()->replaceWidget(m_stepHeader, fresh);
        m_stepHeader->deleteLater();
        m_stepHeader = fresh;
    }
    if (m_rail) {
        QWidget* fresh = buildRail(m_body);
        fresh->setFixedWidth(m_rail->width());
        m_rail->parentWidget()->layout()->replaceWidget(m_rail, fresh);
        m_rail->deleteLater();
        m_rail = fresh;
    }
    updateFooter();
    m_overlay->setVisible(m_state->saving());
    m_overlay->raise();
}

QWidget* ListingWizardPage::buildStepHeader(QWidget* parent) {
    const int index = m_state->step();
    const int count = static_cast<int>(m_state->stepKeys().size());
    const bool complete = m_state->stepComplete(m_state->stepKey());
    const double completion = m_state->completion();
    auto* card = new SectionCard({}, {}, parent);
    card->setObjectName(QStringLiteral("listingStepHeader"));
    card->setSpacing(10);
    auto* top = new QHBoxLayout();
    top->setSpacing(8);
    top->addWidget(new StatusPill(ui_copy::formatZeltoUiCopy(wizardCopy(QStringLiteral("Step {value1}/{value2}")),
                                                             {{QStringLiteral("value1"), QString::number(index + 1)},
                                                              {QStringLiteral("value2"), QString::number(count)}}),
                                  PillTone::primary, {}, card));
    if (complete) {
        top->addWidget(new StatusPill(QStringLiteral("COMPLETED"), PillTone::success, {}, card));
    }
    top->addStretch(1);
    top->addWidget(page_text::label(QString::number(listing_quality::percent(completion)) + QLatin1Char('%'),
                                    page_text::Role::strong, card));
    card->body()->addLayout(top);
    card->addWidget(page_text::label(wizardCopy(ListingWizardState::stepTitle(m_state->stepKey())),
                                     page_text::Role::title, card));
    card->addWidget(new ListingProgressBar(completion, card));
    return card;
}

QWidget* ListingWizardPage::buildRail(QWidget* parent) {
    auto* rail = new QWidget(parent);
    rail->setObjectName(QStringLiteral("listingWizardRail"));
    auto* column = new QVBoxLayout(rail);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(listing_wizard_steps::checklist(*m_state, rail).widget);
    auto* pricing = new SectionCard(wizardCopy(QStringLiteral("Pricing estimate")), {}, rail);
    if (m_state->isPocket()) {
        pricing->addWidget(new ListingInfoRow(QStringLiteral("Pricing estimate"), listing_wizard_steps::pocketPriceText(),
                                              QStringLiteral("lock_outline"), pricing));
    } else {
        pricing->addWidget(new ListingInfoRow(QStringLiteral("Pricing estimate"), listing_route_step::estimateText(*m_state),
                                              QStringLiteral("receipt_long"), pricing));
    }
    column->addWidget(pricing);
    auto* steps = new SectionCard(wizardCopy(QStringLiteral("Steps")), {}, rail);
    steps->setSpacing(8);
    const QStringList keys = m_state->stepKeys();
    QPointer<ListingWizardState> guard(m_state);
    for (int index = 0; index < keys.size(); ++index) {
        steps->addWidget(new ListingRailStep(ListingWizardState::stepTitle(keys[index]), m_state->stepComplete(keys[index]),
                                             index == m_state->step(),
                                             [guard, index] {
                                                 if (guard) {
                                                     guard->setStep(index);
                                                 }
                                             },
                                             steps));
    }
    column->addWidget(steps);
    return rail;
}

QWidget* ListingWizardPage::buildFooter(QWidget* parent) {
    auto* bar = SectionCard::panel(parent, 8, 24);
    bar->setObjectName(QStringLiteral("listingActionBar"));
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    m_leading = page_text::label(QString(), page_text::Role::secondary, bar, true);
    row->addWidget(m_leading, 1);
    m_backButton = page_buttons::secondary(QString(), QStringLiteral("listingWizardBack"), bar);
    m_backButton->setSyncAction([this] { goBack(); });
    m_saveButton = page_buttons::secondary(wizardCopy(QStringLiteral("Save")), QStringLiteral("listingWizardSave"), bar);
    m_saveButton->setSyncAction([this] {
        setFocus();
        rest_apis::startDetached(m_state->save(false), "listing save");
    });
    m_nextButton = page_buttons::primary(QString(), QStringLiteral("listingWizardNext"), bar);
    m_nextButton->setSyncAction([this] { goNext(); });
    for (auto* button : {m_backButton.data(), m_saveButton.data(), m_nextButton.data()}) {
        button->setMinimumWidth(118);
        row->addWidget(button);
    }
    bar->body()->addLayout(row);
    updateFooter();
    return bar;
}

void ListingWizardPage::updateFooter() {
    if (!m_nextButton) {
        return;
    }
    const bool last = m_state->isLastStep();
    m_leading->setText(last ? wizardCopy(QStringLiteral("Save keeps the listing in draft/progress. Submit sends it to "
                                                        "ZELTO review."))
                            : wizardCopy(QStringLiteral("Completion")) + QStringLiteral(": ") +
                                  QString::number(listing_quality::percent(m_state->completion())) + QLatin1Char('%'));
    const QString backText = wizardCopy(m_state->isFirstStep() ? QStringLiteral("Close") : QStringLiteral("Back"));
    m_backButton->setLabel(backText);
    m_backButton->setAccessibleName(backText);
    QString nextText = wizardCopy(QStringLiteral("Next"));
    if (last) {
        nextText = wizardCopy(m_state->isEdit() ? QStringLiteral("Update & submit") : QStringLiteral("Submit for review"));
    }
    m_nextButton->setLabel(nextText);
    m_nextButton->setAccessibleName(nextText);
    const bool usable = !m_state->saving();
    for (auto* button : {m_backButton.data(), m_saveButton.data(), m_nextButton.data()}) {
        button->setButtonEnabled(usable);
    }
}

void ListingWizardPage::goNext() {
    if (m_state->saving()) {
        return;
    }
    setFocus();
    if (m_state->next()) {
        rest_apis::startDetached(m_state->save(true), "listing submit");
    }
}

void ListingWizardPage::goBack() {
    if (m_state->saving()) {
        return;
    }
    setFocus();
    if (m_state->back()) {
        closeNow();
    }
}

void ListingWizardPage::closeNow() {
    if (m_options.closePage) {
        m_options.closePage();
    }
}

namespace {

QCoro::Task<void> runListingImagePick(QPointer<ListingWizardPage> page, ListingWizardState* state,
                                      std::function<QCoro::Task<QStringList>()> pick, QString folder) {
    QStringList chosen;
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
    QCoro::Task<listing_wizard_images::Prepared> preparing = listing_wizard_images::prepare(chosen, folder);
    const listing_wizard_images::Prepared prepared = co_await std::move(preparing);
    if (!page) {
        co_return;
    }
    if (!prepared.refused.isEmpty()) {
        page_toast::show(DesignContext::instance().copy(QStringLiteral("Some files are not images and were skipped.")),
                         AppToastType::error);
    }
    state->addImages(prepared.files);
}

}  // namespace

void ListingWizardPage::startPicking() {
    if (m_pickingImages) {
        return;
    }
    m_pickingImages = true;
    QPointer<ListingWizardPage> self(this);
    auto task = [](QPointer<ListingWizardPage> page, ListingWizardState* state,
                   std::function<QCoro::Task<QStringList>()> pick, QString folder) -> QCoro::Task<void> {
        co_await runListingImagePick(page, state, std::move(pick), std::move(folder));
        if (page) {
            page->m_pickingImages = false;
        }
    };
    rest_apis::startDetached(task(self, m_state, m_options.pickImages, m_imageFolder.path()), "listing images");
}
