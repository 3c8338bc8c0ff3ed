// The market monitor's page.
#include "screens/monitor/monitor_workspace.h"

#include "kivo/pages/glass_scaffold.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/page_navigation.h"
#include "screens/monitor/monitor_finance.h"
#include "screens/monitor/monitor_navigation.h"
#include "screens/monitor/monitor_records_page.h"
#include "services/monitor/monitor_access.h"
#include "store/reactive.h"
#include "ui/app_theme/app_theme.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QStackedWidget>

namespace {

// Builds the monitor page around one MonitorWorkspaceState and redraws it whenever that state
// reports a change. Input from the rail, the bottom bar, the calculators and the app bar goes to
// the state; its changed signal comes back to render(), which prepares the tab's content, adjusts
// the frame and picks the widget the stack shows. The state is created before the views that refer
// to it, and the destructor deletes those views first. Frame and navigation are replaced only when
// their key or size class changes, so ordinary redraws leave them in place. Callbacks hold a
// QPointer to the page and do nothing once it is gone.
constexpr const char* kMonitorTabIcons[monitor_workspace::kTabCount] = {"monitor_heart", "location_city", "receipt_long",
                                                                  "sync_alt", "calculate", "auto_awesome"};

QString workspaceText(const char16_t* english, const char16_t* arabic) {
    return design::context().pick(QString::fromUtf16(english), QString::fromUtf16(arabic));
}

// Titles and icons are matched by tab index, so both lists must keep the order of the tabs. A
// missing title would give an empty label, as value() returns an empty string past the end.
QList<MonitorNavEntry> workspaceNavEntries() {
    const QStringList titles = monitor_workspace::titles(design::context().isArabic());
    QList<MonitorNavEntry> entries;
    for (int tab = 0; tab < monitor_workspace::kTabCount; ++tab) {
        entries.append(MonitorNavEntry{titles.value(tab), QString::fromLatin1(kMonitorTabIcons[tab])});
    }
    return entries;
}

}  // namespace

MonitorWorkspace::MonitorWorkspace(int tab, MonitorWorkspaceEnvironment environment, QWidget* parent)
    : QWidget(parent), m_environment(std::move(environment)) {
    setObjectName(QStringLiteral("monitor_workspace"));
    // Decided once, at construction: a value in the environment wins, otherwise the parent is
    // asked, and a page without a parent gets the app bar.
    m_sectionRoot = m_environment.sectionRoot.value_or(parent != nullptr && page_navigation::hidesBackButton(parent));
    QPointer<MonitorWorkspace> self(this);
    MonitorWorkspaceState::Deps deps;
    deps.allowed = m_environment.allowed;
    deps.identity = m_environment.identity;
    deps.source = m_environment.source;
    deps.makeReviewController = m_environment.makeReviewController;
    deps.ask = [self](const QString& prompt, bool ai) {
        if (!self) {
            return;
        }
        // Either hand-off may be left empty; calling an empty std::function throws, hence the test
        // before the launch.
        const auto& launch = ai ? self->m_environment.askAi : self->m_environment.askAgent;
        if (launch) {
            launch(self, prompt);
        }
    };
    // Needed before any view is built: the records page takes a reference to the state, and
    // placeFrame() and arrangeNavigation() read its tab.
    m_state = std::make_unique<MonitorWorkspaceState>(tab, std::move(deps));

    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    // Navigation and content live in a body of their own, so the same widget can sit directly in
    // the outer layout or inside a scaffold that is replaced later.
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("monitor_body"));
    m_row = new QHBoxLayout(m_body);
    m_row->setContentsMargins(12, 12, 12, 12);
    m_row->setSpacing(12);
    m_column = new QVBoxLayout();
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    m_stack = new QStackedWidget(m_body);
    m_signIn = page_text::named(page_text::label(workspaceText(monitor_workspace::kSignIn, monitor_workspace::kSignInAr),
                                                 page_text::Role::body, m_stack, true),
                                QStringLiteral("monitor_sign_in"));
    m_signIn->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_signIn);
    MonitorRecordsPage::Hooks hooks;
    hooks.openIntelligenceMap = m_environment.openIntelligenceMap;
    hooks.review = [self](QWidget* context, IntelligenceV2EntityPtr record) {
        if (!self || !self->m_environment.review) {
            return;
        }
        // Made at the first review while authorised, kept for the page's life.
        IntelligenceV2Controller* controller = self->m_state->reviewController();
        // Null when access was lost between drawing the card and pressing its button; the review
        // then doesn't open.
        if (controller == nullptr) {
            return;
        }
        QPointer<MonitorWorkspace> page(self);
        // The review gets a test, not a result: it can ask again at any later time, and the answer
        // is false once the page is destroyed or no longer authorised.
        self->m_environment.review(context, std::move(record), controller,
                                   [page] { return page && page->m_state->authorized(); });
    };
    m_records = new MonitorRecordsPage(*m_state, std::move(hooks), m_stack);
    m_stack->addWidget(m_records);
    m_financeHost = new QWidget(m_stack);
    m_financeHost->setObjectName(QStringLiteral("monitor_finance_host"));
    auto* financeLayout = new QVBoxLayout(m_financeHost);
    financeLayout->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_financeHost);
    m_column->addWidget(m_stack, 1);
    m_row->addLayout(m_column, 1);
    placeFrame();

    connect(m_state.get(), &MonitorWorkspaceState::changed, this, [self] {
        if (self) {
            self->render();
        }
    });
    if (m_environment.watchAccess) {
        // The first run only stores the signature as the baseline. A later run calls
        // accessChanged() just when the signature differs, so a store change that leaves the right
        // and the account alone costs nothing more.
        reactive::observe(
            this,
            [self] {
                if (!self) {
                    return;
                }
                const QString signature = self->m_state->accessSignature();
                if (!self->m_watching) {
                    self->m_watching = true;
                    self->m_signature = signature;
                    return;
                }
                if (signature != self->m_signature) {
                    self->m_signature = signature;
                    self->m_state->accessChanged();
                }
            },
            QStringLiteral("monitor.access"));
    }
    // Uses the width known so far; resizeEvent() repeats the choice when the layout gives the page
    // its size.
    arrangeNavigation(width());
    // Started after the connection above, so a change reported by the load already reaches
    // render(). The calculators and insights tabs load nothing here and depend on the explicit
    // render() for their first drawing.
    m_state->start();
    render();
}

// Members are destroyed before the QWidget base deletes its children. Left to that order, the
// records page would outlive the state it refers to, so the children are deleted here by hand.
MonitorWorkspace::~MonitorWorkspace() {
    // The views read the state: they go first, while it still stands, and nothing redraws meanwhile.
    m_state->disconnect(this);
    m_state->close();
    // Direct children only: each of them deletes its own descendants, and a recursive list would
    // delete those twice.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

QWidget* MonitorWorkspace::currentContent() const {
    return m_stack->currentWidget();
}

// Puts the body in its frame. A section root gets it straight in the outer layout, once. Otherwise
// a scaffold is built for the title and the reload button, and kept while both stay the same:
// Market to Areas keeps it, Transactions to Calculators replaces it because the reload button
// goes, and Insights has another title.
void MonitorWorkspace::placeFrame() {
    if (m_sectionRoot) {
        if (m_outer->indexOf(m_body) < 0) {
            m_outer->addWidget(m_body);
        }
        return;
    }
    const int tab = m_state->tab();
    const bool records = monitor_workspace::hasRecords(tab);
    const QString title = monitor_workspace::pageTitle(tab, design::context().isArabic());
    const QString key = title + (records ? QStringLiteral(":reload") : QString());
    if (key == m_frameKey) {
        return;
    }
    m_frameKey = key;
    if (m_scaffold != nullptr) {
        // Taken out of the old scaffold first, so that deleting the scaffold can't delete the body
        // and all the content with it.
        m_body->setParent(this);
        m_scaffold->hide();
        m_scaffold->deleteLater();
        m_scaffold = nullptr;
    }
    GlassScaffold::Options options;
    options.title = title;
    options.body = m_body;
    QPointer<MonitorWorkspace> self(this);
    if (records) {
        options.onReload = [self] {
            if (self) {
                // Not awaited: the coroutine runs on without its task object, and its progress
                // shows through the state's changed signal.
                QCoro::Task<void> refreshing = self->m_state->refresh();
                (void)refreshing;
            }
        };
    }
    options.onBack = [self] {
        if (self) {
            page_navigation::safePop(self);
        }
    };
    m_scaffold = new GlassScaffold(std::move(options), this);
    m_outer->addWidget(m_scaffold);
}

void MonitorWorkspace::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeNavigation(event->size().width());
}

// Builds the rail or the bottom bar for a width, and only when the mode or the rail width differs
// from the last one, so dragging the window from 700 to 800 rebuilds nothing while crossing 600 or
// 900 does. The initial width of -1 matches no result, so the first call builds. Exactly one of
// the two pointers is set afterwards.
void MonitorWorkspace::arrangeNavigation(int width) {
    const MonitorNavMode mode = monitor_workspace::navMode(width);
    const int railWidth = monitor_workspace::railWidth(width, design::context().textScale());
    if (mode == m_navMode && railWidth == m_navWidth && (m_rail != nullptr || m_bottomBar != nullptr)) {
        return;
    }
    m_navMode = mode;
    m_navWidth = railWidth;
    if (m_rail != nullptr) {
        m_rail->hide();
        m_rail->deleteLater();
        m_rail = nullptr;
    }
    if (m_bottomBar != nullptr) {
        m_bottomBar->hide();
        m_bottomBar->deleteLater();
        m_bottomBar = nullptr;
    }
    QPointer<MonitorWorkspace> self(this);
    const auto go = [self](int tab) {
        if (self) {
            self->m_state->go(tab);
        }
    };
    if (mode == MonitorNavMode::bottomBar) {
        m_bottomBar = new MonitorBottomBar(workspaceNavEntries(), go, m_body);
        m_column->addWidget(m_bottomBar);
        m_bottomBar->setCurrent(m_state->tab());
    } else {
        m_rail = new MonitorRail(workspaceNavEntries(), mode == MonitorNavMode::wideRail, railWidth, go, m_body);
        // Position 0 puts the rail before the content column, which is already in the row.
        m_row->insertWidget(0, m_rail);
        m_rail->setCurrent(m_state->tab());
    }
}

// Has three outcomes: with the right and a builder, the insights list; without the right, the
// panel that names the needed access; with the right but no builder, the heading alone. showTab()
// keeps the result, so the right is asked when the page is first built.
QWidget* MonitorWorkspace::buildInsights() {
    PageFrame::Options options;
    options.padding = QMargins(20, 16, 20, 28);
    options.spacing = 0;
    auto* frame = new PageFrame(options, m_stack);
    frame->setObjectName(QStringLiteral("monitor_insights"));
    QWidget* body = frame->body();
    frame->addWidget(page_text::label(workspaceText(u"Zelto Insights", u"رؤى زيلتو"), design::theme().text.headlineSmall, body, true));
    frame->addSpacing(6);
    frame->addWidget(page_text::label(workspaceText(u"Evidence, preferences and the same insight conversation with Zelto Agent.",
                                        u"الأدلة والتفضيلات ومحادثة الرؤية نفسها مع وكيل زيلتو."),
                                      page_text::Role::secondary, body, true));
    frame->addSpacing(20);
    // An absent test counts as no access.
    const bool allowed = m_environment.insightsAllowed ? m_environment.insightsAllowed() : false;
    if (allowed && m_environment.insights) {
        if (QWidget* insights = m_environment.insights(body)) {
            frame->addWidget(insights);
        }
    } else if (!allowed) {
        auto* panel = SectionCard::panel(body, 8);
        panel->setObjectName(QStringLiteral("monitor_insights_denied"));
        panel->addWidget(page_text::label(workspaceText(u"Zelto AI and Intelligence Map access are required for personal insights.",
                                            u"تتطلب الرؤى الشخصية الوصول إلى زيلتو AI وخريطة الذكاء."),
                                          page_text::Role::body, panel, true));
        frame->addWidget(panel);
    }
    return frame;
}

// Runs its body only when the tab changed. render() calls it after each state change, and without
// the early return the calculators would be rebuilt while the user types in them.
void MonitorWorkspace::showTab() {
    const int tab = m_state->tab();
    if (tab == m_shownTab) {
        return;
    }
    const int previous = m_shownTab;
    m_shownTab = tab;
    // The calculator belongs to the frame deleted below, so the pointer is cleared first;
    // finance() is then null on the other tabs.
    m_finance = nullptr;
    for (QObject* child : m_financeHost->children()) {
        if (auto* old = qobject_cast<PageFrame*>(child)) {
            old->hide();
            // deleteLater() leaves the list of children as it is during this loop; a direct delete
            // would change it underfoot.
            old->deleteLater();
        }
    }
    if (tab == monitor_workspace::kCalculatorsTab) {
        QPointer<MonitorWorkspace> self(this);
        PageFrame::Options options;
        options.padding = QMargins(20, 16, 20, 28);
        auto* frame = new PageFrame(options, m_financeHost);
        frame->setObjectName(QStringLiteral("monitor_finance_frame"));
        // Starts from the texts the state holds and writes each edit back there, so the entries
        // outlive this widget and return with the next visit to the tab.
        m_finance = new MonitorFinance(
            m_state->calculatorValues(),
            [self](MonitorFinanceState::Texts texts) {
                if (self) {
                    self->m_state->setCalculatorValues(std::move(texts));
                }
            },
            [self](QString prompt) {
                if (self) {
                    self->m_state->ask(prompt, false);
                }
            },
            frame->body());
        frame->addWidget(m_finance);
        m_financeHost->layout()->addWidget(frame);
    }
    if (tab == monitor_workspace::kInsightsTab && m_insights == nullptr) {
        m_insights = buildInsights();
        m_stack->addWidget(m_insights);
    }
    // A previous tab of -1 means the first drawing, when the list is at its top anyway.
    if (monitor_workspace::hasRecords(tab) && previous != -1) {
        m_records->scrollToTop();
    }
}

// showTab() comes first because it creates the widgets the stack is switched to below. Without
// authorisation the sign-in text covers every tab, while the navigation still follows the chosen
// one.
void MonitorWorkspace::render() {
    showTab();
    placeFrame();
    const int tab = m_state->tab();
    if (m_rail != nullptr) {
        m_rail->setCurrent(tab);
    }
    if (m_bottomBar != nullptr) {
        m_bottomBar->setCurrent(tab);
    }
    if (!m_state->authorized()) {
        m_stack->setCurrentWidget(m_signIn);
        return;
    }
    if (monitor_workspace::hasRecords(tab)) {
        // Drawn before it becomes the current widget, so the stack doesn't switch to the content
        // of the previous tab.
        m_records->render();
        m_stack->setCurrentWidget(m_records);
    } else if (tab == monitor_workspace::kCalculatorsTab) {
        m_stack->setCurrentWidget(m_financeHost);
    } else if (m_insights != nullptr) {
        m_stack->setCurrentWidget(m_insights);
    }
}
