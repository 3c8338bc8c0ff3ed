/*
 * Shows the weekly briefing recordings as an embeddable section whose content depends on who is
 * signed in and what they may see. AcademyBriefingSection puts a module boundary around
 * AcademyBriefingBody, which collects the session, the eligibility gate's verdict and the
 * experience service's mode, lets academy_briefing::face() choose one face and builds the widget
 * for it. Changes in any of these sources lead back to present(), which replaces the face only
 * when needed. RecordingPreview, one of the faces, loads its own list and switches between
 * loading, recordings and error. Buttons that leave the section go through
 * AcademyBriefingSection::open().
 */
#include "screens/briefings/academy_briefing_section.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_kit.h"
#include "screens/briefings/academy_briefing_state.h"
#include "screens/briefings/briefing_experience_views.h"
#include "screens/briefings/briefing_recording_sections.h"
#include "screens/briefings/native_briefing_page.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/briefings/briefing_display.h"
#include "services/briefings/briefing_eligibility_gate.h"
#include "services/briefings/briefing_experience_service.h"
#include "shell/app_lifecycle.h"
#include "shell/module_gates/module_gate_views.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

namespace {

QString academyCopy(const QString& english) { return DesignContext::instance().copy(english); }

// One opener shared by all sections. As a function-local static it is created on first use, so it
// can be set at any point during start-up; while empty, open() uses its own navigation.
std::function<void(QWidget*, std::optional<BriefingRecording>)>& academyOpener() {
    static std::function<void(QWidget*, std::optional<BriefingRecording>)> opener;
    return opener;
}

// The panel of a refused account: its heading, the reason and "View access" (the briefing page's own
// access page explains it), with "Check again" under it when the gate can check again.
QWidget* academyDeniedPanel(QWidget* parent, std::function<void()> checkAgain) {
    auto* panel = new SectionCard(academyCopy(QStringLiteral("Weekly briefing recordings")), {}, parent);
    panel->setObjectName(QStringLiteral("academy_briefing_denied"));
    panel->addWidget(page_text::label(academyCopy(QStringLiteral("Briefing access is not currently available for this account.")),
                                      page_text::Role::secondary, panel, true));
    auto* view = page_buttons::secondary(academyCopy(QStringLiteral("View access")), QStringLiteral("academy_briefing_view_access"), panel, 40);
    // open() needs a widget to navigate from. The weak pointer turns the action into nothing once
    // the panel has been replaced.
    QPointer<QWidget> from(panel);
    view->setSyncAction([from] {
        if (from) {
            AcademyBriefingSection::open(from, std::nullopt);
        }
    });
    panel->addWidget(view, 0);
    if (checkAgain) {
        auto* again = page_buttons::secondary(academyCopy(QStringLiteral("Check again")), QStringLiteral("academy_briefing_check_again"), panel, 40);
        again->setSyncAction(std::move(checkAgain));
        panel->addWidget(again, 0);
    }
    return panel;
}

// Inside the module boundary: follows the session, the gate and the experience in force.
class AcademyBriefingBody final : public QWidget {
public:
    explicit AcademyBriefingBody(QWidget* parent) : QWidget(parent), m_faces(new QStackedWidget(this)) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_faces);
        QPointer<AcademyBriefingBody> self(this);
        // A change in the service only asks whether another face is due; it does not discard the
        // gate or a face that still fits.
        connect(&BriefingExperienceService::instance(), &BriefingExperienceService::changed, this, [self] {
            if (self) {
                self->present(false);
            }
        });
        connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [self](AppLifecycleState state) {
            // There is no gate while the account is signed out or may not use "home", so each use
            // of it is guarded.
            if (self && self->m_gate) {
                self->m_gate->didChangeAppLifecycleState(state);
            }
        });
        // Signing in or out, another user or a changed team permission start again.
        briefing_pages::followSession(this, {}, [this] { present(true); });
        // Builds the first face at once, so the stack is never shown empty.
        present(true);
    }

    ~AcademyBriefingBody() override {
        // Gives back the one hold taken in present(). Without the flag, a body that never became
        // eligible would release a hold it does not have.
        if (m_retained) {
            BriefingExperienceService::instance().release();
        }
    }

protected:
    // The gate checks again every 30 s only while the section is shown.
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (m_gate) {
            m_gate->setActive(true);
        }
    }
    void hideEvent(QHideEvent* event) override {
        QWidget::hideEvent(event);
        if (m_gate) {
            m_gate->setActive(false);
        }
    }

private:
    // With sessionChanged true, the gate is discarded and the face is rebuilt even if it is the
    // same kind. With false, an unchanged face keeps its widget, so a repeated verdict does not
    // restart a preview that has already loaded its list.
    void present(bool sessionChanged) {
        const auto& store = main::appStore();
        academy_briefing::Inputs inputs;
        inputs.signedIn = store.isLoggedIn();
        inputs.mayUseHome = store.canAccessTeamFeature(u"home");
        // The gate is made for one user id, so its verdict must not outlive the session. It is set
        // to null at once because it is a plain pointer and deletion happens later.
        if (sessionChanged && m_gate) {
            m_gate->deleteLater();
            m_gate = nullptr;
        }
        // Created only for a signed-in account that may use "home", and only if none exists, since
        // present() runs again on every signal.
        if (inputs.signedIn && inputs.mayUseHome && !m_gate) {
            m_gate = new BriefingEligibilityGate(store.userId(), {}, this);
            QPointer<AcademyBriefingBody> self(this);
            connect(m_gate, &BriefingEligibilityGate::changed, this, [self] {
                if (self) {
                    self->present(false);
                }
            });
            // Asked once shown, then every 30 s only while the section is shown.
            if (isVisible()) {
                m_gate->start();
            } else {
                // A hidden section makes no request yet; showEvent() activates the gate later.
                m_gate->setActive(false);
            }
        }
        if (m_gate) {
            inputs.hasVerdict = m_gate->hasVerdict();
            inputs.eligible = m_gate->allowed();
        }
        auto& service = BriefingExperienceService::instance();
        // The service is held from the first positive verdict until the body is destroyed, and
        // only once, however often present() runs. The flag is set before retain() so that a
        // signal sent from inside that call cannot lead to a second hold.
        if (inputs.hasVerdict && inputs.eligible && !m_retained) {
            m_retained = true;
            service.retain();
        }
        // Read after retain(), so that a state changed by that call is already taken into account.
        inputs.mode = service.mode();
        inputs.sourceUnavailable = service.unavailable();
        const auto face = academy_briefing::face(inputs);
        // The check on m_current matters on the first run: m_face starts as denied, and without it
        // a first result of denied would count as unchanged and show nothing.
        if (!sessionChanged && m_current && face == m_face) {
            return;
        }
        m_face = face;
        if (m_current) {
            m_faces->removeWidget(m_current);
            // Deleted later, not at once, because the call may have begun in a button of this very
            // face, such as "Check again".
            m_current->deleteLater();
        }
        m_current = build(face);
        m_faces->addWidget(m_current);
        m_faces->setCurrentWidget(m_current);
    }

    QWidget* build(academy_briefing::Face face) {
        using academy_briefing::Face;
        QPointer<AcademyBriefingBody> self(this);
        switch (face) {
            case Face::denied:
                // No callback is passed, so this panel has no "Check again" button; the ineligible
                // face below has one because it can ask a gate.
                return academyDeniedPanel(m_faces, {});
            case Face::ineligible:
                return academyDeniedPanel(m_faces, [self] {
                    if (self && self->m_gate) {
                        // The result is not used here: a new verdict comes back through the gate's
                        // changed signal and present(). Passing the body as context ties the
                        // continuation to its lifetime.
                        QCoro::connect(self->m_gate->refresh(), self.data(), [] {});
                    }
                });
            case Face::checking:
                return new LoadingState(LoadingState::Style::line, {}, 3, m_faces);
            case Face::sourceLoading:
                return briefing_experience_views::pending(m_faces);
            case Face::sourceFailed:
                return briefing_experience_views::unavailable(m_faces);
            case Face::preview:
                // The null state makes the preview create and own one. A chosen recording is
                // passed on to open(), and an empty value opens the page without a particular
                // recording.
                return new RecordingPreview(
                    [self](std::optional<BriefingRecording> recording) {
                        if (self) {
                            AcademyBriefingSection::open(self, std::move(recording));
                        }
                    },
                    nullptr, m_faces);
            // Leaves the switch for the code below, which builds the schedule panel with a single
            // row leading to the briefing page.
            case Face::schedule:
                break;
        }
        auto* panel = SectionCard::panel(m_faces, 0);
        panel->setObjectName(QStringLiteral("academy_briefing_schedule"));
        panel->addWidget(new ListRow(academyCopy(QStringLiteral("Weekly briefings")),
                                     academyCopy(QStringLiteral("View the schedule and briefing details.")), QStringLiteral("calendar_month"),
                                     [self] {
                                         if (self) {
                                             AcademyBriefingSection::open(self, std::nullopt);
                                         }
                                     },
                                     panel));
        return panel;
    }

    QStackedWidget* m_faces;
    // A QPointer, so it becomes null by itself if the widget is destroyed elsewhere, and present()
    // then builds a new face.
    QPointer<QWidget> m_current;
    academy_briefing::Face m_face = academy_briefing::Face::denied;
    BriefingEligibilityGate* m_gate = nullptr;
    bool m_retained = false;
};

}  // namespace

RecordingPreview::RecordingPreview(Open onOpen, RecordingPreviewState* state, QWidget* parent)
    : QWidget(parent), m_onOpen(std::move(onOpen)), m_state(state ? state : new RecordingPreviewState({}, this)) {
    // A state passed in without a parent is adopted and destroyed with the preview; one that has a
    // parent stays with its owner, which must keep it alive as long as the preview.
    if (!m_state->parent()) {
        m_state->setParent(this);
    }
    setObjectName(QStringLiteral("academy_recording_preview"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* intro = new SectionCard(academyCopy(QStringLiteral("Weekly briefing recordings")), {}, this);
    intro->addWidget(page_text::label(
        academyCopy(QStringLiteral("Each completed briefing has its own section, with presenters, projects and Dubai recording time.")),
        page_text::Role::secondary, intro, true));
    auto* actions = new QWidget(intro);
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(8);
    auto* all = page_buttons::secondary(academyCopy(QStringLiteral("All briefing recordings")), QStringLiteral("academy_briefing_all"), actions, 40);
    QPointer<RecordingPreview> self(this);
    all->setSyncAction([self] {
        if (self && self->m_onOpen) {
            self->m_onOpen(std::nullopt);
        }
    });
    actionRow->addWidget(all);
    m_reload = new KivoIconButton(QStringLiteral("refresh"), academyCopy(QStringLiteral("Refresh recordings")), 40, 22, actions);
    m_reload->setObjectName(QStringLiteral("academy_briefing_reload"));
    // A tap during a running load is ignored. refresh() also disables the button, but this check
    // does not depend on the button having been updated.
    connect(m_reload, &TapControl::tapped, this, [self] {
        if (self && !self->m_state->loading()) {
            self->load();
        }
    });
    actionRow->addWidget(m_reload);
    actionRow->addStretch(1);
    intro->addWidget(actions);
    column->addWidget(intro);

    // The three faces are built once and stay in the stack; refresh() only fills them and chooses
    // the visible one.
    m_faces = new QStackedWidget(this);
    m_loading = new LoadingState(LoadingState::Style::line, {}, 3, m_faces);
    m_sections = new BriefingRecordingSections(
        [self](const BriefingRecording& recording) {
            if (self && self->m_onOpen) {
                self->m_onOpen(recording);
            }
        },
        m_faces);
    auto* error = SectionCard::panel(m_faces, 10);
    error->setObjectName(QStringLiteral("academy_briefing_error"));
    m_errorText = page_text::label(QString(), page_text::Role::body, error, true);
    error->addWidget(m_errorText);
    m_errorAction = page_buttons::secondary(QString(), QStringLiteral("academy_briefing_error_action"), error, 40);
    // One button serves both kinds of error and decides when pressed: a refusal opens the briefing
    // page, since loading again would not help, and any other error tries again. refresh() sets
    // the label by the same denied() test, so the two must change together.
    m_errorAction->setSyncAction([self] {
        if (!self) {
            return;
        }
        if (self->m_state->denied()) {
            if (self->m_onOpen) {
                self->m_onOpen(std::nullopt);
            }
        } else {
            self->load();
        }
    });
    error->addWidget(m_errorAction, 0);
    m_error = error;
    for (QWidget* face : {m_loading, static_cast<QWidget*>(m_sections), m_error}) {
        m_faces->addWidget(face);
    }
    column->addWidget(m_faces);
    // The only path by which results reach the screen: load() changes the state, the state
    // signals, and refresh() redraws from it.
    connect(m_state, &RecordingPreviewState::changed, this, [this] { refresh(); });
    // Loaded again on the return to the foreground while shown; no timer.
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [self](AppLifecycleState lifecycle) {
        if (self && lifecycle == AppLifecycleState::resumed && self->isVisible()) {
            self->load();
        }
    });
    // Draws the state as it is now; one passed in from outside may already hold recordings or an
    // error.
    refresh();
}

void RecordingPreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Loading waits for the first show, so a preview that is never seen sends no request. Later
    // shows keep the list already loaded.
    if (!m_started) {
        m_started = true;
        load();
    }
}

void RecordingPreview::load() {
    // Nothing is done with the completion itself, since the state announces its changes. The
    // preview is the context, so the continuation does not outlive it.
    QCoro::connect(m_state->load(), this, [] {});
}

// The order of the tests matters: loading hides an earlier error or list, and errorStatus() must
// be known to hold a value before it is dereferenced further down.
void RecordingPreview::refresh() {
    const auto& s = *m_state;
    m_reload->setInteractive(!s.loading());
    if (s.loading()) {
        m_faces->setCurrentWidget(m_loading);
        return;
    }
    if (!s.errorStatus()) {
        // previewRecordings() turns the full list into the one shown here, so the state keeps all
        // recordings and the sections receive only its result.
        m_sections->setRecordings(academy_briefing::previewRecordings(s.recordings()));
        m_faces->setCurrentWidget(m_sections);
        return;
    }
    if (s.denied()) {
        // The third argument tells a missing sign-in from other refusals: status 401 passes true,
        // 403 passes false.
        page_text::setText(m_errorText, briefing_display::accessMessage(s.errorCode(), *s.errorStatus(), *s.errorStatus() == 401,
                                                                       DesignContext::instance().isArabic()));
        m_errorAction->setLabel(academyCopy(QStringLiteral("View account")));
    } else {
        page_text::setText(m_errorText, academyCopy(QStringLiteral("Recordings are temporarily unavailable. Try again.")));
        m_errorAction->setLabel(academyCopy(QStringLiteral("Retry")));
    }
    m_faces->setCurrentWidget(m_error);
}

AcademyBriefingSection::AcademyBriefingSection(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("academy_briefing_section"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The body is made by a callback, so the boundary decides when it exists. The gate and the
    // service hold belong to the body and therefore start no earlier.
    column->addWidget(new WorkspaceModuleBoundary(
        briefing_pages::moduleKey(), [](QWidget* inner) { return new AcademyBriefingBody(inner); }, this));
}

// A set opener replaces the navigation completely. Otherwise the page is pushed from the given
// widget, with an empty recording meaning that none is preselected.
void AcademyBriefingSection::open(QWidget* from, std::optional<BriefingRecording> recording) {
    if (academyOpener()) {
        academyOpener()(from, std::move(recording));
        return;
    }
    // The page builder keeps its own copy of the recording, because it may run after this function
    // has returned.
    desktop_navigation::desktopPush(
        from, [recording](QWidget* parent) { return briefing_pages::guarded(true, recording, parent); },
        QStringLiteral("Briefing recordings"));
}

// Applies to every section at once. Passing an empty function brings back the normal desktop
// navigation.
void AcademyBriefingSection::setOpener(std::function<void(QWidget*, std::optional<BriefingRecording>)> opener) {
    academyOpener() = std::move(opener);
}
