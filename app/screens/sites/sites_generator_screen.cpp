// The AI generation page.
#include "screens/sites/sites_generator_screen.h"

#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_kit.h"
#include "screens/sites/sites_screen_kit.h"
#include "screens/sites/sites_wizard_controls.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "ui/controls/app_bars.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/fitting_label.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

// Shows two faces in one stack, the brief form and the progress panel, over a SitesGeneratorState
// that the screen owns. Input flows into the state through setBrief(), generate() and
// stopWaiting(); the state answers with its change signal, and render() copies what it holds back
// into the widgets. The constructor builds the faces once, while the header is rebuilt when the
// generating flag flips. Both a finished run and the button that skips AI end in openEditor(),
// which calls m_done once the editor's task completes.
SitesGeneratorScreen::SitesGeneratorScreen(sites_openers::GeneratorRequest request, sites_openers::Done done, QWidget* parent)
    : QWidget(parent), m_state(std::move(request)), m_done(std::move(done)) {
    setObjectName(QStringLiteral("sites_generator"));
    setAccessibleName(QStringLiteral("AI website generation"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 8, 16, 8);
    m_column->setSpacing(12);
    // Needs m_column to exist already, since the header goes in at its index 0; the faces are
    // appended below it later.
    buildHeader();
    // The callbacks capture this QPointer instead of a bare `this`: it turns null when the widget
    // is destroyed, so a late press or signal then does nothing.
    QPointer<SitesGeneratorScreen> self(this);
    // Picks both the intro text and the stage table. The state's stage() reads the same request
    // flag, so the rows built below match the index it returns.
    const bool aiDesign = m_state.request().aiDesign;

    m_faces = new QStackedWidget(this);
    // The brief form.
    auto* formFrame = new PageFrame(PageFrame::Options{760, QMargins(8, 8, 8, 24), 14, false}, m_faces);
    m_form = formFrame;
    formFrame->addWidget(new ZsGlassHeader(
        QStringLiteral("Your business brief"),
        aiDesign ? QStringLiteral("ZELTO AI designs your complete website from this brief — structure, copy, theme, colors, fonts, "
                                  "navigation and SEO.")
                 : QStringLiteral("ZELTO AI rewrites every page of your template around this brief — structure, copy, SEO and calls to "
                                  "action."),
        m_state.request().siteName, formFrame));
    // The edit is filled from the state before textChanged is connected, so this first fill is not
    // written back.
    m_brief = editor_form::notesEdit(QStringLiteral("Business name, market, services, audience, goal, tone, keywords, contact details..."),
                                     m_state.brief(), 6, formFrame);
    m_brief->setObjectName(QStringLiteral("sites_generator_brief"));
    m_brief->setAccessibleName(QStringLiteral("Business brief"));
    // Caps the edit at twelve text lines plus 24 pixels, so a line spacing of 20 gives 264; a
    // longer brief scrolls inside it.
    m_brief->setMaximumHeight(m_brief->fontMetrics().lineSpacing() * 12 + 24);
    // Keeps the state's brief current on each edit, so generate() needs no argument. setBrief()
    // sends no change signal, so typing does not run render().
    connect(m_brief, &QPlainTextEdit::textChanged, this, [self] {
        if (self) {
            self->m_state.setBrief(self->m_brief->toPlainText());
        }
    });
    formFrame->addWidget(m_brief);
    // The failure's panel: a warning icon beside its title, then the failure's text.
    auto* failure = SectionCard::panel(formFrame, 8, 20);
    failure->setObjectName(QStringLiteral("sites_generator_failure"));
    auto* failureHead = new QHBoxLayout();
    failureHead->setSpacing(8);
    // The colour is passed as a function that reads the palette when called, not as a value fixed
    // while the page is built.
    failureHead->addWidget(new GlyphView(QStringLiteral("warning_amber"), 22, [] {
        return page_text::readable(DesignContext::instance().palette().warning, DesignContext::instance().palette().surfaceCard, 3.0);
    }, failure), 0, Qt::AlignVCenter);
    failureHead->addWidget(page_text::label(QStringLiteral("Generation did not finish"), page_text::Role::heading, failure), 1);
    failure->body()->addLayout(failureHead);
    // Left empty here; render() writes the text and decides whether the panel shows.
    m_failureText = page_text::label(QString(), page_text::Role::danger, failure, true);
    failure->addWidget(m_failureText);
    m_failure = failure;
    formFrame->addWidget(failure);
    m_stoppedNotice = new WarningBanner(SitesGeneratorState::stoppedText(), formFrame);
    m_stoppedNotice->setObjectName(QStringLiteral("sites_generator_stopped"));
    formFrame->addWidget(m_stoppedNotice);
    m_primary = new GlassButton(m_state.primaryLabel(), QStringLiteral("auto_awesome"), true, formFrame);
    m_primary->setObjectName(QStringLiteral("sites_generator_generate"));
    m_primary->setOnPressed([self] {
        if (self) {
            self->m_state.generate();
        }
    });
    auto* withoutAi = new GlassButton(QStringLiteral("Continue without AI"), QStringLiteral("edit_note"), false, formFrame);
    withoutAi->setObjectName(QStringLiteral("sites_generator_without_ai"));
    // Opens the editor on the requested site without starting a run. It shares openEditor() with
    // the success path, so m_done gets true here too.
    withoutAi->setOnPressed([self] {
        if (self) {
            self->openEditor(self->m_state.request().siteId);
        }
    });
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    buttons->addWidget(m_primary);
    buttons->addWidget(withoutAi);
    buttons->addStretch();
    formFrame->column()->addLayout(buttons);

    // The progress.
    auto* progressFrame = new PageFrame(PageFrame::Options{460, QMargins(8, 24, 8, 24), 14, false}, m_faces);
    m_progress = progressFrame;
    auto* panel = new SectionCard({}, {}, progressFrame);
    panel->setObjectName(QStringLiteral("sites_generator_progress"));
    // The spinner around the AI icon.
    auto* spinner = new SparkleSpinner(panel);
    auto* spinnerRow = new QHBoxLayout();
    spinnerRow->addStretch();
    spinnerRow->addWidget(spinner);
    spinnerRow->addStretch();
    panel->body()->addLayout(spinnerRow);
    auto* building = page_text::label(QStringLiteral("Building ") + m_state.request().siteName, page_text::Role::title, panel, true);
    building->setAlignment(Qt::AlignCenter);
    panel->addWidget(building);
    auto* keep = page_text::label(QStringLiteral("Keep this screen open — this usually takes 30–90 seconds."), page_text::Role::secondary,
                                  panel, true);
    keep->setAlignment(Qt::AlignCenter);
    panel->addWidget(keep);
    // One row per stage, in table order. The marker and the label are pushed together, so index i
    // means stage i in both vectors, which render() relies on.
    for (const SitesGeneratorState::Stage& stage : SitesGeneratorState::stages(aiDesign)) {
        auto* row = new QHBoxLayout();
        row->setSpacing(10);
        auto* mark = new StageMarker(sites_wizard_controls::StepLook::ahead, panel);
        auto* label = page_text::label(stage.label, page_text::Role::body, panel, true);
        row->addWidget(mark, 0, Qt::AlignVCenter);
        row->addWidget(label, 1);
        panel->body()->addLayout(row);
        m_stageMarks.push_back(mark);
        m_stageLabels.push_back(label);
    }
    m_elapsed = page_text::label(QString(), page_text::Role::caption, panel);
    m_elapsed->setObjectName(QStringLiteral("sites_generator_elapsed"));
    panel->addWidget(m_elapsed);
    auto* stop = new GlassButton(QStringLiteral("Stop waiting"), QStringLiteral("close"), false, panel);
    stop->setObjectName(QStringLiteral("sites_generator_stop"));
    stop->setOnPressed([self] {
        if (self) {
            self->m_state.stopWaiting();
        }
    });
    auto* stopRow = new QHBoxLayout();
    stopRow->addStretch();
    stopRow->addWidget(stop);
    stopRow->addStretch();
    panel->body()->addLayout(stopRow);
    progressFrame->addWidget(panel);

    m_faces->addWidget(m_form);
    m_faces->addWidget(m_progress);
    m_column->addWidget(m_faces, 1);

    // Set before a run can start, so a success always finds its handler. The id comes from the
    // finished run and need not be read from the request again.
    m_state.setOnGenerated([self](std::int64_t siteId) {
        if (self) {
            self->openEditor(siteId);
        }
    });
    m_changes = m_state.onChanged([self] {
        if (self) {
            self->render();
        }
    });
    // No change has been signalled yet, so this first call is what selects the form and hides the
    // failure panel and the stopped notice.
    render();
}

SitesGeneratorScreen::~SitesGeneratorScreen() = default;

// Qt sends a show event again whenever the page is hidden and shown, so m_started limits the
// automatic start to the first one.
void SitesGeneratorScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // With a brief to start from, the generation starts right after the first frame.
    if (!m_started) {
        // Set even when there is no brief: text typed later must not start a run merely because
        // the page is shown again.
        m_started = true;
        if (m_state.startsByItself()) {
            QPointer<SitesGeneratorScreen> self(this);
            // A zero delay queues the call behind the current event. With `this` as context, the
            // timer is dropped if the screen goes first; generate() checks the brief again when it
            // runs.
            QTimer::singleShot(0, this, [self] {
                if (self) {
                    self->m_state.generate();
                }
            });
        }
    }
}

// Builds a new header for the current generating flag and puts it where the old one was. It serves
// both the constructor, with no header yet, and render().
void SitesGeneratorScreen::buildHeader() {
    sites_kit::HeaderOptions bar;
    bar.title = QStringLiteral("AI website generation");
    bar.icon = QStringLiteral("auto_awesome");
    // The page cannot be left while the back end generates.
    bar.noBack = m_state.generating();
    QWidget* header = sites_kit::header(this, bar);
    header->setObjectName(QStringLiteral("sites_generator_header"));
    if (m_header != nullptr) {
        m_column->replaceWidget(m_header, header);
        m_header->deleteLater();
        // deleteLater() waits for the event loop, so the old header is still a child of the page
        // for now; hiding it keeps it from showing over the new one.
        m_header->hide();
    } else {
        m_column->insertWidget(0, header);
    }
    m_header = header;
    // Remembers which flag the header was built for; render() compares against it.
    m_headerGenerating = m_state.generating();
}

// Waits for the editor's task before reporting to the caller. By then the screen may be gone or no
// callback may have been given, so both are checked.
void SitesGeneratorScreen::openEditor(std::int64_t siteId) {
    QPointer<SitesGeneratorScreen> self(this);
    sites_openers::openEditor(this, siteId).then([self] {
        if (self && self->m_done) {
            self->m_done(QVariant(true));
        }
    });
}

// Takes its values from the state and can run any number of times. It runs at least once a second
// during generation because of the clock.
void SitesGeneratorScreen::render() {
    // Without this test the header would be replaced on each tick.
    if (m_state.generating() != m_headerGenerating) {
        buildHeader();
    }
    m_faces->setCurrentWidget(m_state.generating() ? m_progress : m_form);
    m_failure->setVisible(m_state.error().has_value());
    // The text is set even without an error; the closing sentence then stands alone, but the panel
    // is hidden.
    page_text::setText(m_failureText, m_state.error().value_or(QString()) +
                                          QStringLiteral("\n\nYour website was not changed — the full template is still intact."));
    m_stoppedNotice->setVisible(m_state.stopped() && !m_state.error());
    m_primary->setLabel(m_state.primaryLabel());
    // The AI-design table has thresholds 0, 10, 28, 45 and 75, so 30 seconds gives stage 2: row 2
    // is bold, rows 3 and 4 are dimmed.
    const int current = m_state.stage();
    for (int i = 0; i < static_cast<int>(m_stageMarks.size()); ++i) {
        m_stageMarks[static_cast<std::size_t>(i)]->setLook(sites_wizard_controls::stepLook(i, current));
        QLabel* label = m_stageLabels[static_cast<std::size_t>(i)];
        QFont font = label->font();
        font.setBold(i == current);
        label->setFont(font);
        // A later stage dimmed; the colour read as the label paints.
        if (auto* fitting = dynamic_cast<FittingLabel*>(label)) {
            // The role is captured by value, so the label keeps its own role while the colour is
            // looked up again on each call.
            const page_text::Role role = i > current ? page_text::Role::secondary : page_text::Role::body;
            fitting->followColour([role] { return page_text::color(role); });
        }
    }
    page_text::setText(m_elapsed, QStringLiteral("Elapsed ") + QString::number(m_state.elapsed()) + QStringLiteral("s"));
}
