// The deal entry wizard's frame: its pages, header and bottom bar, the redrawing, the moves between
// steps, the review and the confirmation. The three steps are built in deal_wizard_steps.cpp.
#include "screens/deal_wizard/deal_wizard_page.h"

#include "screens/deal_wizard/deal_wizard_openers.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "screens/deal_wizard/close_deal_guide_sheet.h"
#include "screens/deal_wizard/deal_confirmation_page.h"
#include "screens/deal_wizard/deal_review_page.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "screens/deal_wizard/deal_wizard_controls.h"
#include "screens/workspace/desktop/page_scaffolds.h"
#include "services/deal_wizard/close_deal_guide.h"
#include "services/deal_wizard/deal_numbers.h"
#include "services/guide/guide_launch_rules.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVariantAnimation>

using deal_wizard_ui::copy;

namespace {

// The literals are decoded as UTF-8 so that the Arabic text survives on every platform. The choice
// is made at the call, so a text that was set once keeps its language until something calls pick()
// again, as refresh() does for the next button.
QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Serves as the gate of an agent draft whose caller gave none. It is a coroutine only because the
// collaborator must return a task; it has nothing to wait for and completes at once.
QCoro::Task<bool> proceedWithoutGate() {
    co_return true;
}

// The wizard's own accent for its primary button.
constexpr QRgb kAccent = 0xFFFF5A1F;

// The step pager's move: the page left and the page shown slide across together over 250 ms (ease in
// and out), painted over the pager while the pager itself already shows the new page.
class StepSlide final : public QWidget {
public:
    // The slide becomes a sibling of `over`, not its child, so it can lie exactly on top of the
    // pager without being part of the pages the pager manages or of a picture grabbed from it.
    StepSlide(QWidget* over, QPixmap from, QPixmap to, bool forward)
        : QWidget(over->parentWidget()), m_from(std::move(from)), m_to(std::move(to)), m_forward(forward) {
        setObjectName(QStringLiteral("deal_wizard_step_slide"));
        // Clicks go through to the pager below, which already holds the new page, so the user can
        // start on that page before the picture has stopped moving.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(over->geometry());
        m_motion.setDuration(250);
        m_motion.setEasingCurve(QEasingCurve::InOutCubic);
        m_motion.setStartValue(0.0);
        m_motion.setEndValue(1.0);
        // The value arrives with the easing already applied, so paintEvent() can use m_t directly
        // as the share of the width that has been covered.
        connect(&m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_t = value.toDouble();
            update();
        });
        // The slide owns itself from here on: goToStep() keeps no pointer to it, and it goes away
        // when the motion ends. deleteLater is needed because the signal comes from m_motion, a
        // member of the object being deleted.
        connect(&m_motion, &QVariantAnimation::finished, this, &QObject::deleteLater);
        // A child created after its parent was shown stays hidden until show() is called, and
        // raise() puts it above the pager.
        show();
        raise();
        m_motion.start();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        // Forward in the reading direction: the next page comes in from the end edge.
        const bool fromEnd = m_forward == (layoutDirection() == Qt::LeftToRight);
        // Example: moving forward, left to right, 800 wide, at m_t = 0.25, shift is -200. The old
        // page is drawn at -200 and the new one at -200 + 800 = 600, so they touch without a gap.
        // At m_t = 1 they stand at -800 and 0. Right to left, both signs turn round.
        const double shift = width() * m_t * (fromEnd ? -1.0 : 1.0);
        const double incoming = fromEnd ? width() : -width();
        painter.drawPixmap(QPointF(shift, 0), m_from);
        painter.drawPixmap(QPointF(shift + incoming, 0), m_to);
    }

private:
    QPixmap m_from;
    QPixmap m_to;
    bool m_forward;
    double m_t = 0;
    QVariantAnimation m_motion;
};

}  // namespace

DealWizardPage::DealWizardPage(QWidget* parent) : DealWizardPage(Options{}, parent) {}

// The order of construction matters. The state comes first because field() reads its texts, the
// step pages come before placeHeader() and refresh(), which use their widgets, and the signals of
// the state are connected only once those widgets exist.
DealWizardPage::DealWizardPage(Options options, QWidget* parent) : QWidget(parent), m_options(std::move(options)) {
    setObjectName(QStringLiteral("deal_wizard_page"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    // A draft wins over a record when both are given: the mode is then agentDraft. With neither,
    // the wizard starts a new deal.
    const DealWizardMode mode = m_options.draft ? DealWizardMode::agentDraft
                                                : (m_options.record ? DealWizardMode::editRecord : DealWizardMode::newDeal);
    if (mode == DealWizardMode::agentDraft && !m_options.collaborators.mayProceed) {
        m_options.collaborators.mayProceed = &proceedWithoutGate;
    }
    m_state = new DealWizardState(mode, m_options.collaborators, this);
    // The record is loaded before the header and the steps are built, so field() finds the stored
    // values when it sets each first text.
    if (m_options.record) {
        m_state->loadRecord(*m_options.record);
    }
    // The callbacks below hold this guarded pointer instead of `this`, because a timer, a task or
    // a picker may call them after the page has been destroyed.
    QPointer<DealWizardPage> self(this);
    DeveloperPickerState::Handlers handlers;
    // An empty developer means that the choice was cleared, and the state is told so with three
    // empty values. The result says whether the notice about extra days is due.
    handlers.developerPicked = [self](const std::optional<CategoryData>& developer) {
        if (!self) {
            return;
        }
        const bool notice = developer ? self->m_state->pickDeveloper(developer->id, developer->name, developer->color)
                                      : self->m_state->pickDeveloper(std::nullopt, std::nullopt, std::nullopt);
        if (notice) {
            // The notice waits for the next turn of the event loop, so the picker's handler has
            // returned before a dialog opens. The page is checked again there because it may have
            // gone in between.
            QTimer::singleShot(0, self, [self] {
                if (self) {
                    self->showDelayNotice();
                }
            });
        }
    };
    handlers.projectPicked = [self](std::optional<std::int64_t> id) {
        if (self) {
            self->m_state->pickProject(id);
        }
    };
    handlers.showError = [](const QString& error) { common::showAppToast(copy(error), AppToastType::error); };
    m_picker = new DeveloperPickerState(std::move(handlers), m_options.loadDevelopers, m_options.loadProjects, this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    root->addWidget(m_pages);

    auto* frame = new QWidget(m_pages);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 0, 16, 12);
    column->setSpacing(0);
    // The standard page header: the title, inside a desktop section the business icon, the back action
    // that leaves the wizard, "Reload" (it only closes the keyboard and draws the page again) and the
    // guide "agent_close_deal" behind its "Help".
    GlobalGlassAppBar::Options headerOptions;
    headerOptions.title = m_state->isEditing() ? pick("Edit Deal Request", "تعديل طلب صفقة عقارية")
                                               : pick("Close Deal", "إغلاق صفقة عقارية");
    if (m_options.sectionHosted && !m_state->isAgentDraft()) {
        headerOptions.icon = QStringLiteral("business");
    }
    // The wizard does not close itself; leaving is up to the opener. Without an onClose the back
    // action does nothing.
    headerOptions.onBack = [this] {
        if (m_options.onClose) {
            m_options.onClose();
        }
    };
    headerOptions.showBack = true;
    headerOptions.canGoBack = true;
    headerOptions.sectionRoot = m_options.sectionHosted;
    headerOptions.onReload = [this] {
        setFocus();
        refresh();
        update();
    };
    // The agent-prefilled wizard's header is given no guide key: its Help shows only for a guide
    // registered under the page title.
    if (!m_state->isAgentDraft()) {
        // The guide "agent_close_deal", opened by the wizard itself so that its first-visit offer knows.
        headerOptions.guideKey = QString::fromLatin1(close_deal_guide::kGuideKey);
        headerOptions.onHelp = [this] { showGuide(); };
    }
    // Outside a section the header stands 8 × scale below the top; the content starts 18 × scale under
    // the header's top edge plus its height. Inside a section it is the content's first row, 22 above it.
    m_headerTop = new QWidget(frame);
    column->addWidget(m_headerTop);
    m_header = new GlobalGlassAppBar(headerOptions, frame);
    m_header->setObjectName(QStringLiteral("deal_wizard_header"));
    // Leaving the wizard is named "Close" so that it is not mistaken for the bottom bar's "Back".
    if (auto* leave = m_header->findChild<ZeltoBackButton*>()) {
        leave->setAccessibleName(copy("Close"));
        leave->setToolTip(leave->accessibleName());
    }
    column->addWidget(m_header);
    m_headerGap = new QWidget(frame);
    column->addWidget(m_headerGap);

    // The wizard card: a glass panel with the step counter above the step pager.
    auto* card = deal_wizard_ui::panel(frame);
    card->setObjectName(QStringLiteral("deal_wizard_card"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(14, 12, 14, 12);
    cardColumn->setSpacing(8);
    m_counter = deal_wizard_ui::label(QString(), card, false, true);
    m_counter->setObjectName(QStringLiteral("deal_wizard_step_counter"));
    cardColumn->addWidget(m_counter);

    m_steps = new QStackedWidget(card);
    // Steps count from 0 in the code and from 1 in the object names: step 0 is
    // "add_services_step_1". The pager's index is the state's currentStep(), so the pages must be
    // added in this order.
    for (int step = 0; step < 3; ++step) {
        auto* scroll = new QScrollArea(m_steps);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setObjectName(QStringLiteral("add_services_step_%1").arg(step + 1));
        scroll->viewport()->setAutoFillBackground(false);
        auto* page = new QWidget();
        if (step == 0) {
            buildStep1(page);
        } else if (step == 1) {
            buildStep2(page);
        } else {
            buildStep3(page);
        }
        // The page is filled before it is handed over because QScrollArea expects the widget's
        // layout to be in place when setWidget() is called.
        scroll->setWidget(page);
        // This has to follow setWidget(), which switches the automatic background on. Set earlier,
        // it would be undone and the page would paint over the glass card.
        page->setAutoFillBackground(false);
        m_steps->addWidget(scroll);
    }
    cardColumn->addWidget(m_steps, 1);
    column->addWidget(card, 1);
    column->addSpacing(10);

    auto* bar = new QHBoxLayout();
    bar->setSpacing(10);
    m_back = new ZeltoLiquidButton(pick("Back", "رجوع"), frame);
    m_back->setObjectName(QStringLiteral("deal_wizard_back"));
    m_back->setRequestedHeight(44);
    // Back moves one step inside the wizard and is disabled on the first one; leaving the wizard
    // is the header's action.
    m_back->setSyncAction([this] { goBack(); });
    m_next = new ZeltoLiquidButton(pick("next", "التالي"), frame);
    m_next->setObjectName(QStringLiteral("deal_wizard_next"));
    m_next->setRequestedHeight(44);
    m_next->setFill(QColor::fromRgba(kAccent));
    // While busy it stays in its accent at half opacity.
    m_next->setUnusableOpacity(0.5);
    // The same button has two jobs. On steps 0 and 1 it checks only the current step and moves on;
    // on step 2 it runs the check before the review and opens the review.
    m_next->setSyncAction([this] {
        if (m_state->currentStep() == 2) {
            checkValidation();
        } else {
            goNext();
        }
    });
    // The stretch factors give the next button twice the width of Back: with 310 available and a
    // gap of 10, about 100 and 200.
    bar->addWidget(m_back, 1);
    bar->addWidget(m_next, 2);
    column->addLayout(bar);
    // Called here because it sets the scale of the fields and of both buttons, which exist only
    // now.
    placeHeader();
    // The content is a column at most 1320 wide, at the top centre; the agent-prefilled wizard's takes
    // the whole page, unframed.
    if (m_state->isAgentDraft()) {
        // In both branches the frame becomes page 0 of m_pages. closeReview(), offerGuide() and
        // the confirmation's back action rely on that index, so nothing may be inserted before it.
        m_pages->addWidget(frame);
    } else {
        m_pages->addWidget(new DesktopSectionContentFrame(frame, 1320, QMargins(), m_pages));
    }

    // Black at 35 % over the whole page, a loading indicator and the white bold line under it.
    m_busy = new QWidget(this);
    m_busy->setObjectName(QStringLiteral("deal_wizard_preparing"));
    m_busy->setAutoFillBackground(true);
    QPalette colours = m_busy->palette();
    // The opacity as a colour value: 0.35 * 255 = 89.25, rounded to 89.
    colours.setColor(QPalette::Window, QColor(0, 0, 0, qRound(0.35 * 255)));
    m_busy->setPalette(colours);
    auto* busyLayout = new QVBoxLayout(m_busy);
    busyLayout->addStretch(1);
    auto* indicator = new ZeltoActivityIndicator(std::nullopt, m_busy);
    indicator->setColor(QColor(Qt::white));
    busyLayout->addWidget(indicator, 0, Qt::AlignHCenter);
    busyLayout->addSpacing(12);
    auto* busyText = new QLabel(pick("Preparing next step...", "جاري تجهيز الخطوة التالية..."), m_busy);
    busyText->setObjectName(QStringLiteral("deal_wizard_preparing_text"));
    busyText->setTextFormat(Qt::PlainText);
    busyText->setAlignment(Qt::AlignCenter);
    QFont busyFont = busyText->font();
    busyFont.setBold(true);
    busyText->setFont(busyFont);
    QPalette busyInk = busyText->palette();
    busyInk.setColor(QPalette::WindowText, Qt::white);
    busyText->setPalette(busyInk);
    busyLayout->addWidget(busyText, 0, Qt::AlignHCenter);
    busyLayout->addStretch(1);
    m_busy->hide();

    // Changes of the state come back to the widgets through this one connection. refresh() uses
    // widgets of all three steps, so it may be connected only after they have been built.
    connect(m_state, &DealWizardState::changed, this, &DealWizardPage::refresh);
    // Handles values that the state writes itself rather than the user. One key can have several
    // fields, so each of them is compared, and a field that already shows the text is left alone.
    connect(m_state, &DealWizardState::fieldWritten, this, [this](DealField key) {
        const auto [first, last] = m_fields.equal_range(key);
        for (auto it = first; it != last; ++it) {
            if (it->second->text() != m_state->text(key)) {
                it->second->setText(m_state->text(key));
            }
        }
        // The amount decides what the card shows, so the card is redrawn here without a full
        // refresh().
        if (key == DealField::commissionAmount) {
            refreshCommissionCard();
        }
    });
    if (m_options.draft) {
        // After the first frame: the draft fills the fields and the wizard shows its last step.
        QTimer::singleShot(0, this, [self] {
            // The fields are rewritten only when the state accepted the draft; otherwise they keep
            // what they show. The buyer's address is written on its own because its widget is not
            // reached by the loop over m_fields.
            if (self && self->m_state->applyAiDraft(*self->m_options.draft)) {
                for (const auto& [key, edit] : self->m_fields) {
                    edit->setText(self->m_state->text(key));
                }
                self->m_buyerAddress->setText(self->m_state->text(DealField::buyerAddress));
            }
        });
    }
    // The picker is given an id only when it is above 0; 0 or less is passed on as no choice. The
    // same rule holds for the project and for the reload after a change of language.
    const std::optional<std::int64_t> developer =
        m_state->developerId() > 0 ? std::optional<std::int64_t>(m_state->developerId()) : std::nullopt;
    const std::optional<std::int64_t> project =
        m_state->projectId() > 0 ? std::optional<std::int64_t>(m_state->projectId()) : std::nullopt;
    // The code is remembered before loading, so the handler below can tell a change of language
    // from the other changes that DesignContext reports.
    m_pickerLanguage = deal_wizard_ui::sessionLanguageCode();
    // The constructor does not wait for the lists: the task runs on by itself and the empty
    // callback only ties its end to this page.
    QCoro::connect(m_picker->load(developer, project, m_pickerLanguage), this, [] {});
    // A change of the session's language asks for the developers (and the chosen one's projects) again.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        const QString code = deal_wizard_ui::sessionLanguageCode();
        if (code == m_pickerLanguage) {
            return;
        }
        // Stored before the reload starts, so a second changed signal for the same language
        // returns early and does not ask again.
        m_pickerLanguage = code;
        const std::optional<std::int64_t> developerId =
            m_state->developerId() > 0 ? std::optional<std::int64_t>(m_state->developerId()) : std::nullopt;
        const std::optional<std::int64_t> projectId =
            m_state->projectId() > 0 ? std::optional<std::int64_t>(m_state->projectId()) : std::nullopt;
        m_picker->reloadForLanguage(developerId, projectId, code);
    });
    for (const auto& [key, edit] : m_fields) {
        edit->setText(m_state->text(key));
    }
    refresh();
    // After the first frame: the account's time slots and an edited record's leads, then the guide.
    QTimer::singleShot(0, this, [self] {
        if (!self) {
            return;
        }
        // init() is started without waiting for it, so the guide's offer is set up in the same
        // turn. offerGuide() then holds the guide back while the state is loading.
        QCoro::connect(self->m_state->init(), self.data(), [] {});
        if (self->m_options.offerFirstTimeGuide && !self->m_state->isAgentDraft()) {
            QCoro::connect(offerGuide(self), self.data(), [] {});
        }
    });
}

DealWizardPage::~DealWizardPage() = default;

void DealWizardPage::showGuide() {
    // An agent draft has no guide, and a sheet that is already open is not opened a second time.
    if (m_state->isAgentDraft() || close_deal_guide::sheetOpen()) {
        return;
    }
    (void)close_deal_guide_sheet::show(this);
}

// This takes a guarded pointer and uses no `this`, because the page may be destroyed while the
// coroutine is waiting. Every use after the wait goes through `self`.
QCoro::Task<void> DealWizardPage::offerGuide(QPointer<DealWizardPage> self) {
    // Only while the wizard's own frame is on top and nothing is loading.
    auto waiting = close_deal_guide::waitForFirstShowing([self] {
        // Not over the guide its header's "Help" opened.
        return self && self->isVisible() && self->m_pages->currentIndex() == 0 && !self->m_state->dealLoading() &&
               !main::appStore().isLoading() && !guide_launch_rules::onScreen();
    });
    const bool show = co_await std::move(waiting);
    // The wait can end with a refusal, or the page can have gone meanwhile. In both cases the
    // guide is not marked as seen, so it can be offered on a later visit.
    if (!show || !self) {
        co_return;
    }
    // Seen once it has been shown and closed: later visits do not offer it again, while "Help" still
    // opens it.
    (void)close_deal_guide_sheet::show(self.data()).then([](QFuture<QVariant>) { close_deal_guide::markSeen(); });
}

double DealWizardPage::scale() const {
    return deal_wizard_ui::scaleFor(size(), m_options.sectionHosted && !m_state->isAgentDraft());
}

// m_busy is in no layout, so without this line it would keep its old size and leave part of the
// page uncovered.
void DealWizardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_busy->setGeometry(rect());
    placeHeader();
}

// Runs at construction and on every resize. The two gaps are set each time; the fields and buttons
// are touched only when the scale has changed, since one resize drag calls this many times.
void DealWizardPage::placeHeader() {
    const bool section = m_options.sectionHosted && !m_state->isAgentDraft();
    const double s = scale();
    // Example outside a section with a scale of 1.25: 8 * 1.25 = 10 above the header, and 10 *
    // 1.25 = 12.5, rounded to 13, below it. Inside a section the gaps are a fixed 0 and 22.
    m_headerTop->setFixedHeight(section ? 0 : qRound(8 * s));
    m_headerGap->setFixedHeight(section ? 22 : qRound(10 * s));
    if (s == m_placedScale) {
        return;
    }
    // The fields and the bottom bar's buttons (asked for 44 × scale) follow the scale.
    m_placedScale = s;
    for (const auto& [key, edit] : m_fields) {
        edit->setScale(s);
    }
    m_back->setRequestedHeight(44 * s);
    m_next->setRequestedHeight(44 * s);
}

// Creates a field bound to `key` and registers it in m_fields, through which errors, scale and
// values written by the state reach it. The scale 1.0 is provisional; placeHeader() sets the real
// one.
GlassTextField* DealWizardPage::field(DealField key, const QString& label, QWidget* parent) {
    auto* edit = new GlassTextField(QString(), label, 1.0, parent);
    edit->lineEdit()->setAccessibleName(label);
    edit->setAccessibleName(label);
    edit->setText(m_state->text(key));
    // textEdited comes only from the user's typing, not from setText(). That is why the texts set
    // below, and those in the other field of the same key, do not call this handler again.
    connect(edit->lineEdit(), &QLineEdit::textEdited, this, [this, key, edit](const QString& text) {
        QString value = text;
        if (key == DealField::buyerMobile && !m_state->isAgentDraft()) {
            // Digits only: every other typed or pasted character is dropped.
            QString digits;
            for (const QChar c : text) {
                if (c.isDigit()) {
                    digits.append(c);
                }
            }
            // The field is rewritten only when something was dropped. Example: "05a0-12" becomes
            // "05012" in the field and in the state, while "05012" is left untouched.
            if (digits != text) {
                edit->setText(digits);
            }
            value = digits;
        }
        m_state->setText(key, value);
        // A value shown in two places (the commission percent of a secondary deal) reads the same in both.
        const auto [first, last] = m_fields.equal_range(key);
        for (auto it = first; it != last; ++it) {
            if (it->second != edit && it->second->text() != value) {
                it->second->setText(value);
            }
        }
        // Price and percent feed the commission figures, so the card follows each keystroke.
        if (key == DealField::price || key == DealField::commissionPercent) {
            refreshCommissionCard();
        }
    });
    m_fields.emplace(key, edit);
    return edit;
}

// ---- Redrawing --------------------------------------------------------------------------------------

void DealWizardPage::refresh() {
    // Brings the widgets in line with the state and can be called at any time, as often as needed.
    // Some widgets are tested for null because they are not present in every form of the wizard;
    // the others must have been built before the first call.
    const DealWizardState& s = *m_state;
    // The same English text in both languages.
    m_counter->setText(QStringLiteral("Step %1 / 3").arg(s.currentStep() + 1));
    m_counter->setAccessibleName(m_counter->text());
    if (m_steps->currentIndex() != s.currentStep()) {
        m_steps->setCurrentIndex(s.currentStep());
    }
    // Validation blocks the buttons just as loading does, but only loading shows the dark cover.
    const bool busy = s.dealLoading() || m_validating;
    m_back->setButtonEnabled(s.currentStep() > 0 && !busy);
    m_next->setButtonEnabled(!busy);
    m_next->setLabel(s.currentStep() == 2 ? pick("Review Details", "مراجعة التفاصيل") : pick("next", "التالي"));
    m_busy->setVisible(s.dealLoading());
    if (s.dealLoading()) {
        m_busy->raise();
    }
    // Every deal type other than "off_plan", an empty one included, counts as secondary. Secondary
    // deals show the buyer's address, the secondary block and the key dates; off-plan deals show
    // the booking date instead.
    const bool secondary = s.dealType() != QLatin1String("off_plan");
    // findData() gives -1 for a type the list does not hold; the box then keeps its choice. The
    // index is set only when it differs, so a redraw does not cause a needless change signal.
    const int typeIndex = m_dealType->comboBox()->findData(s.dealType());
    if (typeIndex >= 0 && m_dealType->comboBox()->currentIndex() != typeIndex) {
        m_dealType->comboBox()->setCurrentIndex(typeIndex);
    }
    if (m_source != nullptr) {
        m_source->setCurrent(s.dealSourceChoice());
    }
    m_residency->setCurrent(s.residency());
    m_buyerInputs->setVisible(!s.buyerDetailsSkipped());
    m_buyerSkipped->setVisible(s.buyerDetailsSkipped());
    if (m_buyerSkip != nullptr) {
        m_buyerSkip->setVisible(!s.buyerDetailsSkipped());
    }
    m_buyerAddress->setVisible(secondary);
    m_otherDeveloper->setVisible(s.developerId() == DealWizardState::kOtherDeveloperId);
    // A plot or an office asks for its size in the bedrooms field (still checked and sent as bedrooms).
    const bool sized = s.propertyType() == QLatin1String("plot") || s.propertyType() == QLatin1String("office");
    const QString bedroomsHint = sized ? (s.isAgentDraft() ? QStringLiteral("Plot/Office size") : copy("Plot/Office size"))
                                       : pick("Bedrooms", "غرف النوم");
    // The bedrooms field may exist more than once, so the hint and both accessible names are
    // changed on each copy.
    const auto [firstBedrooms, lastBedrooms] = m_fields.equal_range(DealField::bedrooms);
    for (auto it = firstBedrooms; it != lastBedrooms; ++it) {
        it->second->lineEdit()->setPlaceholderText(bedroomsHint);
        it->second->lineEdit()->setAccessibleName(bedroomsHint);
        it->second->setAccessibleName(bedroomsHint);
    }
    if (m_guide != nullptr) {
        m_guide->setExpanded(s.developerGuideExpanded());
        m_guide->setOtherSelected(s.developerId() == DealWizardState::kOtherDeveloperId);
    }
    m_secondary->setVisible(secondary);
    m_keyDates->setVisible(secondary);
    m_bookingDate->setVisible(!secondary);
    m_documents->setVisible(!s.documentsSkipped());
    m_documentsSkipped->setVisible(s.documentsSkipped());
    if (m_documentsSkip != nullptr) {
        m_documentsSkip->setVisible(!s.documentsSkipped());
    }
    m_emiratesIdBlock->setVisible(s.residency() == QLatin1String("uae_resident"));
    m_emiratesId->setFiles(s.emiratesIdFiles());
    m_passport->setFiles(s.passportFiles());
    refreshStoredDocuments();
    refreshCommissionCard();
    if (m_review != nullptr) {
        // The review stays open while the deal is saved, so it needs the loading state as well as
        // the wizard's own buttons.
        m_review->setBusy(s.dealLoading());
    }
}

void DealWizardPage::refreshCommissionCard() {
    if (m_commissionCard != nullptr) {
        m_commissionCard->setContent(deal_wizard_ui::commissionCardContent(m_state->commissionFigures()));
    }
}

void DealWizardPage::showErrors(const DealFieldErrors& errors) {
    // Every field is visited, not only the faulty ones, so a message that no longer applies is
    // cleared; showErrors({}) clears them all. A field marked "dealCheckedElsewhere" stays without
    // a message even when its key has an error.
    for (const auto& [key, edit] : m_fields) {
        const auto found = errors.find(key);
        const bool shown = found != errors.end() && !edit->property("dealCheckedElsewhere").toBool();
        edit->setError(shown ? copy(found->second) : QString());
    }
    // The developer is chosen in a picker and not typed into one of m_fields, so its error is set
    // separately.
    const auto developer = errors.find(DealField::developer);
    m_developerField->setError(developer == errors.end() ? QString() : copy(developer->second));
}

// Accepts steps 0 to 2 and ignores anything else. It does not validate: goNext() checks
// beforehand, while goBack() and a blocked review move without a check. Asked for the current
// step, it only redraws.
void DealWizardPage::goToStep(int step) {
    if (step < 0 || step > 2) {
        return;
    }
    setFocus();
    const int from = m_state->currentStep();
    const bool slide = step != from && m_steps->isVisible() && !DesignContext::instance().animationsDisabled();
    // The old page must be pictured before the state changes, because refresh() switches the
    // pager. The second picture is taken after it, when the pager shows the new page.
    const QPixmap before = slide ? m_steps->grab() : QPixmap();
    m_state->setCurrentStep(step);
    refresh();
    if (slide) {
        // A slide still running from a quick earlier move is discarded. The search comes before
        // the new slide is created, since that one carries the same object name and would be found
        // too.
        for (QWidget* running : m_steps->parentWidget()->findChildren<QWidget*>(QStringLiteral("deal_wizard_step_slide"),
                                                                                Qt::FindDirectChildrenOnly)) {
            running->deleteLater();
        }
        new StepSlide(m_steps, before, m_steps->grab(), step > from);
    }
}

void DealWizardPage::goNext() {
    // The errors are shown even when there are none, which clears the messages of an earlier
    // attempt before the wizard moves on.
    const DealFieldErrors errors = m_state->validateStep(m_state->currentStep());
    showErrors(errors);
    if (!errors.empty()) {
        return;
    }
    if (m_state->currentStep() < 2) {
        goToStep(m_state->currentStep() + 1);
    }
}

void DealWizardPage::goBack() {
    if (m_state->currentStep() > 0) {
        goToStep(m_state->currentStep() - 1);
    }
}

void DealWizardPage::checkValidation() {
    // m_validating stops a second run while one is under way, and an existing review page stops a
    // second one from being added, as openReview() does not check for that itself.
    if (m_validating || m_review != nullptr) {
        return;
    }
    m_validating = true;
    refresh();
    const std::optional<DealWizardState::ReviewBlock> block = m_state->checkBeforeReview();
    if (block) {
        // Example: a block with step 0 found on step 2 marks the fields, shows its toast if it has
        // one, and slides back to the first page. The errors are set first, so the picture of the
        // new page already contains them.
        showErrors(block->errors);
        if (!block->toast.isEmpty()) {
            common::showAppToast(copy(block->toast), AppToastType::error);
        }
        goToStep(block->step);
    } else {
        showErrors({});
        openReview();
    }
    // Cleared only after the move or the opening has finished. The calls to refresh() made on the
    // way therefore keep the buttons disabled, and the one below enables them again.
    m_validating = false;
    refresh();
}

void DealWizardPage::showDelayNotice() {
    const QString message =
        m_state->isAgentDraft()
            ? QStringLiteral("If you cannot find the developer, choose Other and type the developer name. You can complete "
                             "the deal normally; we will add the developer and process it. This may take an extra 1 to 3 days.")
            : copy("If you cannot find the developer, choose Other and type the developer name. You can complete the deal "
                   "normally; we will add the developer and process it. This may take an extra 1 to 3 days.");
    auto* ok = new ZeltoLiquidButton(copy("OK"));
    ok->setObjectName(QStringLiteral("deal_delay_notice_ok"));
    ZeltoLiquidAlertDialog::Content content;
    content.title = copy("Add Developer Name");
    content.message = message;
    content.actions = {ok};
    content.cornerRadius = 16.0;
    // Closed by its button, by Escape or by a tap beside it.
    auto* dialog = new ZeltoLiquidAlertDialog(content, window());
    dialog->setObjectName(QStringLiteral("deal_delay_notice"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog deletes itself on closing, so the button's action holds a guarded pointer.
    QPointer<ZeltoLiquidAlertDialog> shown(dialog);
    ok->setSyncAction([shown] {
        if (shown) {
            shown->accept();
        }
    });
    dialog->open();
    ok->setFocus();
}

// ---- Review and confirmation ------------------------------------------------------------------------

void DealWizardPage::openReview() {
    m_state->setDealLoading(true);
    m_state->preparePreview();
    m_state->setDealLoading(false);
    // No preview means that the deal could not be prepared. m_review is still null at this point,
    // so the user can press the button again.
    if (!m_state->previewDetail()) {
        common::showAppToast(copy(DealWizardState::kUnableToPrepare), AppToastType::error);
        return;
    }
    QPointer<DealWizardPage> self(this);
    m_review = new DealReviewPage(
        DealReviewValues::from(*m_state), [self] {
            if (self) {
                self->closeReview();
            }
        },
        [self] {
            if (self) {
                QCoro::connect(confirmFromReview(self), self.data(), [] {});
            }
        },
        m_pages);
    m_pages->addWidget(m_review);
    m_pages->setCurrentWidget(m_review);
}

// Can be called when no review is open; it then does nothing.
void DealWizardPage::closeReview() {
    if (m_review == nullptr) {
        return;
    }
    // The frame is brought to the front before the review is removed, so the stack does not pick
    // another page itself, such as a confirmation that is still in it.
    m_pages->setCurrentIndex(0);
    m_pages->removeWidget(m_review);
    // The review's own back action leads here, so the page is still running its code; deleting it
    // at once would destroy the object that is making the call.
    m_review->deleteLater();
    // Cleared at once, since checkValidation() refuses to open a review as long as this pointer is
    // set.
    m_review = nullptr;
}

QCoro::Task<void> DealWizardPage::confirmFromReview(QPointer<DealWizardPage> self) {
    // A second press while the first save is running ends here, so one confirmation does not send
    // the deal twice.
    if (!self || self->m_state->dealLoading()) {
        co_return;
    }
    auto saving = self->m_state->submitFromReview();
    const DealSaveOutcome outcome = co_await std::move(saving);
    // The outcome is told even when the wizard closed meanwhile; then no confirmation page opens.
    if (!outcome.id) {
        // The message of the outcome goes first; the general one is used only when it is empty.
        // The review stays open after a failure, so the user can try again.
        common::showAppToast(copy(outcome.message.isEmpty() ? QString::fromLatin1(DealWizardState::kUnableToPrepare)
                                                            : outcome.message),
                             AppToastType::error);
        co_return;
    }
    common::showAppToast(DesignContext::instance().pick(QStringLiteral("Save"), QStringLiteral("حفظ")), AppToastType::success);
    if (!self || outcome.closed) {
        co_return;
    }
    // A receiver of this signal may close the wizard, which is why `self` is tested once more
    // before the confirmation opens.
    Q_EMIT self->dealRecordSaved(*outcome.id);
    if (!self) {
        co_return;
    }
    self->openConfirmation(*outcome.id);
}

void DealWizardPage::openConfirmation(qint64 savedId) {
    // An earlier confirmation can still be in the stack, because its back action only switches to
    // another page. It is replaced here so that the new one shows the current values.
    if (m_confirmation != nullptr) {
        m_pages->removeWidget(m_confirmation);
        m_confirmation->deleteLater();
        m_confirmation = nullptr;
    }
    // One deal case saver per saved deal record: every confirmation of it reuses the same key.
    if (!m_saver || m_saverFor != savedId) {
        // Example: record 41 is saved, the user goes back and confirms again. If the id is still
        // 41, the same saver is used; if it is 42, a new one is made.
        m_saver = m_options.makeSaver ? m_options.makeSaver() : std::make_shared<deal_confirmation::DealCaseSaver>();
        m_saverFor = savedId;
    }
    DealConfirmationPage::Options options;
    // The preview was prepared before the save, so the saved id is written into this copy of it;
    // the preview in the state is not changed here.
    options.data = m_state->previewDetail().value_or(ServiceDetailResponse{});
    if (options.data.serviceDetail) {
        options.data.serviceDetail->id = savedId;
    }
    options.selectedShop = m_state->selectedShop();
    options.serviceId = savedId;
    options.dealContext = m_state->dealContext();
    options.saver = m_saver;
    options.priceDecimals = static_cast<int>(main::appConfigurationStore().priceDecimalPoint());
    // A user id supplied by the collaborators takes precedence over that of the signed-in user in
    // the app store.
    options.userId = m_options.collaborators.userId ? m_options.collaborators.userId() : main::appStore().userId();
    QPointer<DealWizardPage> self(this);
    options.onBack = [self] {
        if (self && self->m_confirmation != nullptr) {
            // Back leads to the review when it is still open, otherwise to the wizard's frame. The
            // cast gives both branches the same pointer type.
            self->m_pages->setCurrentWidget(self->m_review != nullptr ? static_cast<QWidget*>(self->m_review)
                                                                      : self->m_pages->widget(0));
        }
    };
    options.goHome = m_options.goHome;
    options.openDealCase = m_options.openDealCase ? m_options.openDealCase : &deal_wizard_openers::openDealCase;
    m_confirmation = new DealConfirmationPage(std::move(options), m_pages);
    m_pages->addWidget(m_confirmation);
    m_pages->setCurrentWidget(m_confirmation);
}
