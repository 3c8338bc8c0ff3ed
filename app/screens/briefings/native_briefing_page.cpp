/*
 * Decides which single view of the weekly briefing stands in the page's stack and swaps it as
 * conditions change. rebuild() checks the sign-in first, then the team permission, then makes the
 * eligibility gate, and hands over to showContent(), which waits for the gate's verdict before it
 * asks the experience service for a mode. Signals from the gate and the service lead back to
 * showContent(), while a changed session goes through restart(), which drops the gate first. The
 * view on show and its number, m_current and m_shownMode, are shared by both methods, so that a
 * repeated signal doesn't tear down a running workspace.
 */
#include "screens/briefings/native_briefing_page.h"

#include "kivo/pages/glass_scaffold.h"
#include "kivo/pages/page_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_navigation.h"
#include "screens/briefings/briefing_experience_views.h"
#include "screens/briefings/briefing_slot_pages.h"
#include "screens/briefings/native_briefing_workspace.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/briefings/briefing_display.h"
#include "services/briefings/briefing_eligibility_gate.h"
#include "services/briefings/briefing_experience_service.h"
#include "shell/module_gates/module_gate_views.h"
#include "shell/app_lifecycle.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>

namespace {

// One opener for the whole program, built on first use and empty until setSignInOpener() fills it.
// An empty opener means the access page leaves out its "Sign in" button.
std::function<void(QWidget*, std::function<void()>)>& briefingSignInOpener() {
    static std::function<void(QWidget*, std::function<void()>)> opener;
    return opener;
}

QString pageCopy(const QString& english) { return DesignContext::instance().copy(english); }

}  // namespace

// The two buttons depend on the options: "Check again" needs a callback, "Sign in" needs both
// requiresSignIn and an opener that is already set when the page is built. Setting the opener
// later adds no button to a page that exists.
BriefingAccessPage::BriefingAccessPage(Options options, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("briefing_access"));
    const bool arabic = DesignContext::instance().isArabic();
    // A centred, scrolling column: the lock, the message and the buttons.
    auto* scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget();
    content->setAutoFillBackground(false);
    auto* centred = new QVBoxLayout(content);
    centred->setContentsMargins(24, 20, 24, 24);
    // One share of spare height above and two below (line of stretch at the end) put the panel
    // above the middle: 300 spare pixels split into 100 and 200.
    centred->addStretch(1);
    auto* panel = SectionCard::panel(content, 12);
    auto* lock = GlyphView::inRole(QStringLiteral("lock"), page_text::Role::secondary, 40, panel);
    lock->setAccessibleName(pageCopy(QStringLiteral("Locked")));
    panel->body()->addWidget(lock, 0, Qt::AlignHCenter);
    auto* message = page_text::named(
        page_text::label(briefing_display::accessMessage(options.code, options.statusCode, options.requiresSignIn, arabic),
                         page_text::Role::body, panel, true),
        QStringLiteral("briefing_access_message"));
    message->setAlignment(Qt::AlignCenter);
    panel->addWidget(message);
    if (options.onCheckAgain) {
        auto* again = page_buttons::secondary(pageCopy(QStringLiteral("Check again")), QStringLiteral("briefing_check_again"), panel, 40);
        again->setIcon(QStringLiteral("refresh"));
        again->setSyncAction(options.onCheckAgain);
        panel->addWidget(again);
    }
    if (options.requiresSignIn && briefingSignInOpener()) {
        auto* signIn = page_buttons::primary(pageCopy(QStringLiteral("Sign in")), QStringLiteral("briefing_sign_in"), panel, 40);
        // The sign-in page may close after this page has been replaced, so both the tap and the
        // return go through a guarded pointer, and onReturn is copied rather than read from the
        // options.
        QPointer<BriefingAccessPage> self(this);
        auto onReturn = options.onReturn;
        signIn->setSyncAction([self, onReturn] {
            if (self) {
                briefingSignInOpener()(self, [self, onReturn] {
                    if (self && onReturn) {
                        onReturn();
                    }
                });
            }
        });
        panel->addWidget(signIn);
    }
    // As wide as there is room for, up to 520.
    panel->setMaximumWidth(520);
    // The 1 : 100 : 1 stretch gives the panel nearly the full width until its maximum stops it,
    // after which the sides share the rest. With 1020 to fill, the panel takes 520 and about 250
    // stays on either side.
    auto* across = new QHBoxLayout();
    across->addStretch(1);
    across->addWidget(panel, 100);
    across->addStretch(1);
    centred->addLayout(across);
    centred->addStretch(2);
    scroll->setWidget(content);
    // QScrollArea::setWidget() turns the widget's background fill on, so it has to be turned off
    // again after that call, although it was off before.
    content->setAutoFillBackground(false);

    // The page frame titled "Weekly Briefing", with a back button unless the page is a section's root.
    QPointer<BriefingAccessPage> self(this);
    GlassScaffold::Options frame;
    frame.title = pageCopy(QStringLiteral("Weekly Briefing"));
    frame.icon.clear();
    frame.body = scroll;
    if (!page_navigation::hidesBackButton(this)) {
        frame.onBack = [self] {
            if (self) {
                (void)desktop_navigation::desktopSafePop(self);
            }
        };
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new GlassScaffold(frame, this));
}

void BriefingAccessPage::setSignInOpener(std::function<void(QWidget*, std::function<void()>)> opener) {
    briefingSignInOpener() = std::move(opener);
}

// The stack starts empty. The signals are connected first, and followSession() at the end makes
// the first call to rebuild(), which places the first view.
NativeBriefingPage::NativeBriefingPage(bool library, std::optional<BriefingRecording> initialRecording, QWidget* parent)
    : QWidget(parent), m_library(library), m_initialRecording(std::move(initialRecording)), m_faces(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("native_briefing_page"));
    setAccessibleName(pageCopy(QStringLiteral("Weekly Briefing")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_faces);
    auto& service = BriefingExperienceService::instance();
    QPointer<NativeBriefingPage> self(this);
    connect(&service, &BriefingExperienceService::changed, this, [self] {
        if (self) {
            self->showContent();
        }
    });
    // The gate exists only after the session and permission checks have passed, hence the null
    // test. The service is told of the state either way.
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [self](AppLifecycleState state) {
        if (self && self->m_gate) {
            self->m_gate->didChangeAppLifecycleState(state);
        }
        BriefingExperienceService::instance().didChangeAppLifecycleState(state);
    });
    // Follows the session: signing in or out, another user or a changed team permission rebuilds.
    briefing_pages::followSession(this, [this] { rebuild(); }, [this] { restart(); });
}

// rebuild() keeps a gate it finds, so a changed session must drop the old one here, or the new
// user would be judged by the gate made for the previous id. The pointer is cleared at once
// because deleteLater() only deletes on a later turn of the event loop.
void NativeBriefingPage::restart() {
    if (m_gate) {
        m_gate->deleteLater();
        m_gate = nullptr;
    }
    rebuild();
}

// Balances the single retain() made in showContent(). A page that never got past the gate has
// retained nothing and must not release.
NativeBriefingPage::~NativeBriefingPage() {
    if (m_retained) {
        BriefingExperienceService::instance().release();
    }
}

void NativeBriefingPage::setSectionActive(bool active) {
    if (m_gate) {
        m_gate->setActive(active);
    }
    // The cast gives null for the other views, so only the native workspace is told.
    if (auto* workspace = qobject_cast<NativeBriefingWorkspace*>(m_current.data())) {
        workspace->setSectionActive(active);
    }
}

// Checks run from the broadest to the narrowest, and the first that fails decides the view. This
// also serves as the way back after a sign-in from a denial, in which case the existing gate is
// kept.
void NativeBriefingPage::rebuild() {
    const auto& store = main::appStore();
    const auto place = [this](QWidget* view) {
        if (m_current) {
            m_faces->removeWidget(m_current);
            m_current->deleteLater();
        }
        m_current = view;
        // -1 matches none of the modes in showContent(), so the next call there builds its view
        // instead of taking this one for its own.
        m_shownMode = -1;
        m_faces->addWidget(view);
        m_faces->setCurrentWidget(view);
    };
    if (!store.isLoggedIn()) {
        // Both callbacks stay empty: without onCheckAgain the page has no such button, and a
        // successful sign-in is noticed by followSession(), which calls restart().
        place(new BriefingAccessPage({true, std::nullopt, 403, {}, {}}, m_faces));
        return;
    }
    if (!store.canAccessTeamFeature(u"home")) {
        place(new BriefingAccessPage({false, QStringLiteral("BRIEFING_MODULE_ACCESS_REQUIRED"), 403, {}, {}}, m_faces));
        return;
    }
    m_userId = store.userId();
    if (!m_gate) {
        m_gate = new BriefingEligibilityGate(m_userId, {}, this);
        QPointer<NativeBriefingPage> self(this);
        connect(m_gate, &BriefingEligibilityGate::changed, this, [self] {
            if (self) {
                self->showContent();
            }
        });
        m_gate->start();
    }
    showContent();
}

// m_shownMode records what is on show: 0 the native workspace, 1 the slots, 100 checking, 101 a
// denial, 102 unavailable, 103 pending. Apart from the denial, a view already on show is left
// alone, so repeated signals don't restart its animation or playback.
void NativeBriefingPage::showContent() {
    // The service can signal while nobody is signed in or the permission is missing. There is no
    // gate then, and the access page placed by rebuild() must stay.
    if (!m_gate) {
        return;
    }
    QPointer<NativeBriefingPage> self(this);
    const auto replace = [this](QWidget* view, int mode) {
        if (m_current) {
            m_faces->removeWidget(m_current);
            m_current->deleteLater();
        }
        m_current = view;
        m_shownMode = mode;
        m_faces->addWidget(view);
        m_faces->setCurrentWidget(view);
    };
    if (!m_gate->hasVerdict()) {
        if (m_shownMode != 100) {
            replace(briefing_pages::checkingView(m_faces), 100);
        }
        return;
    }
    // A denial is built anew on each call, without a look at m_shownMode, so that its message
    // follows the gate's latest code and status. Status 401 asks for a sign-in; with 403 the page
    // offers only "Check again".
    if (!m_gate->allowed()) {
        const int status = m_gate->statusCode();
        replace(new BriefingAccessPage({status == 401, m_gate->code(), status,
                                        [self] {
                                            if (self && self->m_gate) {
                                                // Nothing is done when the task ends, because the
                                                // new verdict arrives through the gate's changed
                                                // signal.
                                                QCoro::connect(self->m_gate->refresh(), self.data(), [] {});
                                            }
                                        },
                                        [self] {
                                            if (self) {
                                                self->rebuild();
                                            }
                                        }},
                                       m_faces),
                101);
        return;
    }
    auto& service = BriefingExperienceService::instance();
    if (!m_retained) {
        // Set before the call, so that a changed signal sent from inside retain() could not lead
        // to a second retain().
        m_retained = true;
        service.retain();
    }
    const auto& mode = service.mode();
    if (!mode) {
        if (service.unavailable()) {
            if (m_shownMode != 102) {
                replace(briefing_experience_views::unavailable(m_faces), 102);
            }
        } else if (m_shownMode != 103) {
            replace(briefing_experience_views::pending(m_faces), 103);
        }
        return;
    }
    const int wanted = *mode == BriefingExperienceMode::native ? 0 : 1;
    // The service signals for more than a change of mode. Returning here keeps the workspace, and
    // with it the recording being played.
    if (wanted == m_shownMode) {
        return;
    }
    if (wanted == 0) {
        auto* workspace = new NativeBriefingWorkspace(m_library, m_initialRecording, {}, m_faces);
        // The workspace shows this page inside its own stack when a request is denied, so
        // m_current is still the workspace and both callbacks can find it and retry. The cast
        // covers the case that another view has replaced it meanwhile.
        workspace->setDeniedView([self](int status, std::optional<QString> code) -> QWidget* {
            return new BriefingAccessPage({status == 401, std::move(code), status,
                                           [self] {
                                               if (auto* w = self ? qobject_cast<NativeBriefingWorkspace*>(self->m_current.data()) : nullptr) {
                                                   w->retry();
                                               }
                                           },
                                           [self] {
                                               if (auto* w = self ? qobject_cast<NativeBriefingWorkspace*>(self->m_current.data()) : nullptr) {
                                                   w->retry();
                                               }
                                           }});
        });
        replace(workspace, 0);
    } else {
        replace(new BriefingSlotsScreen(nullptr, m_faces), 1);
    }
}

namespace briefing_pages {

QString moduleKey() { return QStringLiteral("workspace.weeklyBrief"); }

// The session is reduced to one string and compared with the last one seen, so store changes that
// leave it the same do nothing. For user 42 with the permission it reads "1/42/1"; losing the
// permission gives "1/42/0" and calls `changed`.
void followSession(QWidget* owner, std::function<void()> first, std::function<void()> changed) {
    auto last = std::make_shared<QString>();
    QPointer<QWidget> guard(owner);
    reactive::observe(owner, [guard, last, first = std::move(first), changed = std::move(changed)] {
        if (!guard) {
            return;
        }
        const auto& store = main::appStore();
        const QString session = QStringLiteral("%1/%2/%3")
                                    .arg(store.isLoggedIn() ? 1 : 0)
                                    .arg(store.userId())
                                    .arg(store.canAccessTeamFeature(u"home") ? 1 : 0);
        if (session == *last) {
            return;
        }
        // The string always holds its slashes, so an empty `last` can only mean that nothing has
        // been seen yet.
        const bool isFirst = last->isEmpty();
        *last = session;
        if (isFirst) {
            if (first) {
                reactive::untracked([&first] { first(); });
            }
            return;
        }
        // Queued, so that views are torn down after the store has finished telling its observers.
        // The guard is tested again because the owner may go in between.
        QMetaObject::invokeMethod(
            guard.data(),
            [guard, changed] {
                if (guard && changed) {
                    changed();
                }
            },
            Qt::QueuedConnection);
    });
}


QWidget* checkingView(QWidget* parent) {
    // The page frame titled "Weekly Briefing", with a back button unless the page is a section's root,
    // around a centred progress indicator.
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("briefing_checking"));
    auto* body = new QWidget();
    body->setAutoFillBackground(false);
    auto* centred = new QVBoxLayout(body);
    auto* progress = new ZeltoActivityIndicator(std::nullopt, body);
    progress->setObjectName(QStringLiteral("briefing_checking_progress"));
    progress->setFixedSize(36, 36);
    progress->setAccessibleName(pageCopy(QStringLiteral("Loading")));
    centred->addStretch(1);
    centred->addWidget(progress, 0, Qt::AlignCenter);
    centred->addStretch(1);
    QPointer<QWidget> self(view);
    GlassScaffold::Options frame;
    frame.title = pageCopy(QStringLiteral("Weekly Briefing"));
    frame.icon.clear();
    frame.body = body;
    if (!page_navigation::hidesBackButton(parent)) {
        frame.onBack = [self] {
            if (self) {
                (void)desktop_navigation::desktopSafePop(self);
            }
        };
    }
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new GlassScaffold(frame, view));
    return view;
}

// The library flag and the recording are captured by value, since the boundary calls the factory
// with a parent of its own and may do so after this function has returned.
QWidget* guarded(bool library, std::optional<BriefingRecording> initialRecording, QWidget* parent) {
    return new WorkspaceModuleBoundary(
        moduleKey(),
        [library, initialRecording](QWidget* inner) { return new NativeBriefingPage(library, initialRecording, inner); },
        parent);
}

}  // namespace briefing_pages
