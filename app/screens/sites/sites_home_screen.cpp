// The website studio home page.
#include "screens/sites/sites_home_screen.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "models/sites/zelto_sites_utils.h"
#include "screens/sites/sites_openers.h"
#include "screens/sites/sites_screen_kit.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QStackedWidget>

namespace sites_home_view {

using sites_kit::ui;

// Draws the studio home as a stack of four faces (loading, error, hero, dashboard) that render()
// picks from the state's body. A load changes the state, the change signal runs render(), and for
// a dashboard that rebuilds the figures when its serial is new and refills the two lists each
// time. Pages opened from here mostly go through openThenReload(), so the figures are loaded
// afresh when they finish. buildDashboard() and fillLists() dereference the dashboard and
// therefore run only while the body is the dashboard.
PillTone pillTone(SitesHomeState::Tone tone) {
    switch (tone) {
        case SitesHomeState::Tone::green:
            return PillTone::success;
        case SitesHomeState::Tone::orange:
            return PillTone::warning;
        case SitesHomeState::Tone::accent:
            return PillTone::primary;
    }
    // Any tone without a case above ends up neutral.
    return PillTone::neutral;
}

}  // namespace sites_home_view

using sites_kit::WrapRow;
using sites_kit::ui;

// Builds the faces once, with the parts that depend on data left empty, then subscribes and starts
// the first load. Callbacks hold a QPointer, which reads null once the screen is destroyed.
SitesHomeScreen::SitesHomeScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sites_home"));
    setAccessibleName(QStringLiteral("KOLVARIS"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(12);
    QPointer<SitesHomeScreen> self(this);
    sites_kit::HeaderOptions bar;
    bar.title = QStringLiteral("KOLVARIS");
    bar.icon = QStringLiteral("public");
    bar.onReload = [self] {
        if (self) {
            self->m_state.load();
        }
    };
    bar.guideKey = QStringLiteral("agent_sites");
    column->addWidget(sites_kit::header(this, bar));

    m_body = new QStackedWidget(this);
    m_loadingFace = new ZsLoadingList(m_body);
    m_errorFace = new QWidget(m_body);
    // Stays empty until render() puts in an error view with the current message.
    m_errorColumn = new QVBoxLayout(m_errorFace);
    m_errorColumn->setContentsMargins(0, 0, 0, 0);

    // The hero inviting the first website.
    auto* heroFrame = new PageFrame(PageFrame::Options{760, QMargins(8, 8, 8, 24), 16, false}, m_body);
    m_heroFace = heroFrame;
    auto* hero = new SectionCard({}, {}, heroFrame);
    hero->setObjectName(QStringLiteral("sites_hero"));
    auto* badge = new StatusPill(ui(QStringLiteral("NEW · AI WEBSITE STUDIO")), PillTone::primary, QStringLiteral("auto_awesome"), hero);
    auto* badgeRow = new QHBoxLayout();
    badgeRow->addWidget(badge);
    badgeRow->addStretch();
    hero->body()->addLayout(badgeRow);
    hero->addWidget(page_text::label(ui(QStringLiteral("Publish a professional real-estate website in minutes")), page_text::Role::title,
                                     hero, true));
    hero->addWidget(page_text::label(ui(QStringLiteral("Pick a luxury template, let AI write your copy from a short brief, and start "
                                                       "capturing leads on your own link or domain.")),
                                     page_text::Role::secondary, hero, true));
    // The texts are plain ASCII because they pass through fromLatin1() below; a character outside
    // Latin-1 would come out garbled.
    const std::pair<const char*, const char*> features[] = {
        {"auto_awesome", "AI writes your pages from a short brief"},
        {"chat_bubble", "Built-in lead capture with WhatsApp follow-up"},
        {"public", "Publish on /sites/your-name or your own domain"},
        {"chat_bubble_outline", "English, Arabic or bilingual in one click"},
    };
    for (const auto& [icon, text] : features) {
        hero->addWidget(new ListRow(ui(QString::fromLatin1(text)), {}, QString::fromLatin1(icon), {}, hero));
    }
    auto* first = page_buttons::primary(ui(QStringLiteral("Create your first website")), QStringLiteral("sites_create_first"), hero);
    first->setSyncAction([self] {
        if (self) {
            self->create();
        }
    });
    hero->addWidget(first);
    heroFrame->addWidget(hero);

    // The dashboard: its figures are built for each dashboard; the two lists update in place.
    auto* dashboardFrame = new PageFrame(PageFrame::Options{1120, QMargins(4, 4, 4, 24), 16, false}, m_body);
    m_dashboardFace = dashboardFrame;
    // A container of its own for what buildDashboard() replaces. Clearing its column leaves the
    // headings and the lists below in place and in order.
    m_dashboardTop = new QWidget(dashboardFrame);
    m_dashboardColumn = new QVBoxLayout(m_dashboardTop);
    m_dashboardColumn->setContentsMargins(0, 0, 0, 0);
    m_dashboardColumn->setSpacing(16);
    dashboardFrame->addWidget(m_dashboardTop);
    dashboardFrame->addWidget(new ZsSectionHeading(QStringLiteral("Latest sites"), [self] {
        if (self) {
            self->allSites();
        }
    }, QStringLiteral("See all"), dashboardFrame));
    // The container stays for the life of the page; fillLists() swaps only the cards in its
    // column.
    m_sites = new QWidget(dashboardFrame);
    m_sites->setObjectName(QStringLiteral("sites_home_latest_sites"));
    m_sitesColumn = new QVBoxLayout(m_sites);
    m_sitesColumn->setContentsMargins(0, 0, 0, 0);
    m_sitesColumn->setSpacing(12);
    dashboardFrame->addWidget(m_sites);
    // Kept as a member, unlike the sites heading, because fillLists() hides it when there are no
    // leads.
    m_leadsHeading = new ZsSectionHeading(QStringLiteral("Latest leads"), [self] {
        if (self) {
            self->allLeads();
        }
    }, QStringLiteral("See all"), dashboardFrame);
    dashboardFrame->addWidget(m_leadsHeading);
    m_leads = new QWidget(dashboardFrame);
    m_leads->setObjectName(QStringLiteral("sites_home_latest_leads"));
    m_leadsColumn = new QVBoxLayout(m_leads);
    m_leadsColumn->setContentsMargins(0, 0, 0, 0);
    m_leadsColumn->setSpacing(10);
    dashboardFrame->addWidget(m_leads);

    // setCurrentWidget() can select only widgets that were added to the stack, so a new face has
    // to be listed here as well.
    for (QWidget* face : {m_loadingFace, m_errorFace, m_heroFace, m_dashboardFace}) {
        m_body->addWidget(face);
    }
    column->addWidget(m_body, 1);

    // Subscribed before load() below, so a change signalled during that call already reaches
    // render().
    m_changes = m_state.onChanged([self] {
        if (self) {
            self->render();
        }
    });
    m_state.load();
    // The condition handed over is true only while the screen exists and is not loading.
    ZeltoGuideLauncher::maybeShowFirstTime(this, QStringLiteral("agent_sites"),
                                           [self] { return self && !self->m_state.loading(); });
}

SitesHomeScreen::~SitesHomeScreen() = default;

void SitesHomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The other faces do not depend on the width, and without a dashboard there would be nothing
    // to build from.
    if (m_state.body() == SitesHomeState::Body::dashboard) {
        const int width = m_body->width();
        // Packs the layout into one number: the stat columns times ten, plus one when wide. Three
        // columns give 31 when wide and 30 when not, so a resize that changes neither part skips
        // the rebuild.
        const int widthClass = SitesHomeState::statColumns(width) * 10 + (SitesHomeState::wide(width) ? 1 : 0);
        if (widthClass != m_builtWidthClass) {
            buildDashboard();
            // The number of cards in the lists depends on the width too, so they are refilled
            // along with the figures.
            fillLists();
        }
    }
}

// Runs on each state change and shows the face for the current body. Only the error and dashboard
// faces are filled here; the other two are complete from the constructor.
void SitesHomeScreen::render() {
    switch (m_state.body()) {
        case SitesHomeState::Body::loading:
            m_body->setCurrentWidget(m_loadingFace);
            return;
        case SitesHomeState::Body::failed:
        case SitesHomeState::Body::unavailable: {
            // The message can differ from one failure to the next, so the old view is removed
            // first; otherwise they would pile up in the column.
            editor_form::clearRows(m_errorColumn);
            QPointer<SitesHomeScreen> self(this);
            // The fixed text stands in when the state holds no error message.
            const QString message = m_state.error().value_or(QStringLiteral("Dashboard unavailable"));
            m_errorColumn->addWidget(new ZsErrorState(message, [self] {
                if (self) {
                    self->m_state.load();
                }
            }, m_errorFace));
            m_body->setCurrentWidget(m_errorFace);
            return;
        }
        case SitesHomeState::Body::hero:
            m_body->setCurrentWidget(m_heroFace);
            return;
        case SitesHomeState::Body::dashboard:
            // The serial tells a new dashboard from a mere change around the same one. The figures
            // are rebuilt only for a new one, while the lists are always refilled, since a site
            // card also shows whether its toggle is running.
            if (m_state.dashboardSerial() != m_builtSerial) {
                buildDashboard();
            }
            fillLists();
            // Switched to last, so the face appears with its new content already in place.
            m_body->setCurrentWidget(m_dashboardFace);
            return;
    }
}

// Rebuilds the part above the lists: buttons, stat cards, snapshot and quick actions. The state
// must hold a dashboard, as it is dereferenced without a check.
void SitesHomeScreen::buildDashboard() {
    const ZeltoSitesDashboard& d = *m_state.dashboard();
    m_builtSerial = m_state.dashboardSerial();
    // A width of zero counts as 1200. The class recorded next comes from the same figure, so a
    // later resize event rebuilds if the real width falls in another class.
    const int width = m_body->width() > 0 ? m_body->width() : 1200;
    // Must stay the same formula as in resizeEvent(); if the two differed, resizing would rebuild
    // the dashboard again and again.
    m_builtWidthClass = SitesHomeState::statColumns(width) * 10 + (SitesHomeState::wide(width) ? 1 : 0);
    editor_form::clearRows(m_dashboardColumn);
    QPointer<SitesHomeScreen> self(this);
    // Turns a member function into a callback that does nothing once the screen is gone, which
    // spares the buttons and cards below their own check.
    const auto run = [self](void (SitesHomeScreen::*action)()) {
        return [self, action] {
            if (self) {
                (self->*action)();
            }
        };
    };

    // The two top buttons.
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    auto* create = page_buttons::primary(ui(QStringLiteral("Create website")), QStringLiteral("sites_home_create"), m_dashboardTop);
    create->setSyncAction(run(&SitesHomeScreen::create));
    auto* all = page_buttons::secondary(ui(QStringLiteral("View all sites")), QStringLiteral("sites_home_all"), m_dashboardTop);
    all->setSyncAction(run(&SitesHomeScreen::allSites));
    // Equal stretch gives the two buttons the same share of the row.
    buttons->addWidget(create, 1);
    buttons->addWidget(all, 1);
    m_dashboardColumn->addLayout(buttons);

    // Six stat cards.
    const int columns = SitesHomeState::statColumns(width);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    // Matched to the stat cards by position, so the order must follow statCards(). A card added
    // there needs an icon here, or the index runs past the end of the array.
    const QString icons[] = {QStringLiteral("public"), QStringLiteral("trending_up"), QStringLiteral("edit_note"),
                             QStringLiteral("people_outline"), QStringLiteral("mail_outline"), QStringLiteral("auto_awesome")};
    int index = 0;
    for (const SitesHomeState::StatCard& stat : SitesHomeState::statCards(d)) {
        // Stays empty for a card whose target is neither sites nor leads, so such a card gets no
        // action.
        std::function<void()> tap;
        if (stat.tap == SitesHomeState::Target::sites) {
            tap = run(&SitesHomeScreen::allSites);
        } else if (stat.tap == SitesHomeState::Target::leads) {
            tap = run(&SitesHomeScreen::allLeads);
        }
        auto* card = new ZsDashboardStatCard(icons[index], QString::number(stat.value), stat.label, sites_kit::accent(), tap, m_dashboardTop);
        // Fills row by row: with three columns, index 4 lands in row 1, column 1, counting from
        // zero.
        grid->addWidget(card, index / columns, index % columns);
        ++index;
    }
    // The same stretch for each column keeps the cards equally wide whatever their text.
    for (int c = 0; c < columns; ++c) {
        grid->setColumnStretch(c, 1);
    }
    m_dashboardColumn->addLayout(grid);

    // Performance snapshot: the two meters and the health chips.
    auto* snapshot = new SectionCard(ui(QStringLiteral("Performance snapshot")), {}, m_dashboardTop);
    snapshot->setObjectName(QStringLiteral("sites_home_snapshot"));
    snapshot->addWidget(new ZsUsageMeter(QStringLiteral("Websites"), d.limits.usedSites, d.limits.maxSites, QStringLiteral("public"), snapshot));
    snapshot->addWidget(new ZsUsageMeter(QStringLiteral("AI generations this month"), d.limits.usedAiGenerations,
                                         d.limits.maxAiGenerationsMonthly, QStringLiteral("auto_awesome"), snapshot));
    auto* chips = new WrapRow(snapshot);
    for (const SitesHomeState::HealthChip& chip : SitesHomeState::healthChips(d)) {
        auto* pill = new StatusPill(chip.text, sites_home_view::pillTone(chip.tone), chip.icon);
        // pillTone() has already mapped accent to the primary tone; this replaces the colour for
        // that tone alone, and the other chips keep theirs.
        if (chip.tone == SitesHomeState::Tone::accent) {
            // The follow-up chip is in the studio's orange; the pill keeps its text readable on the tint.
            pill->setColour(sites_kit::accentBase());
        }
        chips->add(pill);
    }
    snapshot->addWidget(chips);
    m_dashboardColumn->addWidget(snapshot);

    // Quick actions.
    m_dashboardColumn->addWidget(new ZsSectionHeading(QStringLiteral("Quick actions"), {}, {}, m_dashboardTop));
    auto* quick = new QHBoxLayout();
    quick->setSpacing(10);
    const std::optional<std::int64_t> domainsSite = SitesHomeState::domainsSite(d);
    // The fallback is the list of sites; it is replaced below only when domainsSite() names a site
    // to go to directly.
    std::function<void()> domains = run(&SitesHomeScreen::allSites);
    if (domainsSite) {
        // The id is copied out because the tap comes later, when a reload may have replaced the
        // dashboard that `d` refers to.
        const std::int64_t id = *domainsSite;
        domains = [self, id] {
            if (self) {
                self->openThenReload([id](QWidget* from) { return sites_openers::openDomainsOfSite(from, id); });
            }
        };
    }
    // The quick actions draw their icons in the theme's primary colour; "View leads" in the studio's accent.
    quick->addWidget(new ZsQuickActionCard(QStringLiteral("add"), QStringLiteral("Create site"), run(&SitesHomeScreen::create),
                                           std::nullopt, m_dashboardTop), 1);
    quick->addWidget(new ZsQuickActionCard(QStringLiteral("apps"), QStringLiteral("All sites"), run(&SitesHomeScreen::allSites),
                                           std::nullopt, m_dashboardTop), 1);
    quick->addWidget(new ZsQuickActionCard(QStringLiteral("people_outline"), QStringLiteral("View leads"), run(&SitesHomeScreen::allLeads),
                                           sites_kit::accentBase(), m_dashboardTop), 1);
    quick->addWidget(new ZsQuickActionCard(QStringLiteral("public"), QStringLiteral("Domains"), domains, std::nullopt, m_dashboardTop), 1);
    m_dashboardColumn->addLayout(quick);
}

// Rebuilds both lists from the current dashboard, which must be present. Old cards are cleared
// first, so repeated calls do not add duplicates.
void SitesHomeScreen::fillLists() {
    const ZeltoSitesDashboard& d = *m_state.dashboard();
    const int width = m_body->width() > 0 ? m_body->width() : 1200;
    QPointer<SitesHomeScreen> self(this);
    editor_form::clearRows(m_sitesColumn);
    // The smaller of what the width allows and what the dashboard holds: room for four and two
    // sites gives two cards, and an empty list gives none.
    const int siteCount = std::min<int>(SitesHomeState::latestSitesShown(width), static_cast<int>(d.latestSites.size()));
    for (int i = 0; i < siteCount; ++i) {
        // Copied, not referenced: the card's callbacks use it long after this loop, and a reload
        // may replace the dashboard in between.
        const ZeltoSiteSummary site = d.latestSites[i];
        // Makes one guarded callback per action name. The names must match those siteAction()
        // compares with, since an unknown one does nothing there. Capturing the bare pointer works
        // because string literals live as long as the program.
        const auto act = [self, site](const char* action) {
            return [self, site, action] {
                if (self) {
                    self->siteAction(site, QString::fromLatin1(action));
                }
            };
        };
        ZsSiteCardActions actions;
        actions.onEdit = act("edit");
        actions.onPreview = act("preview");
        actions.onTogglePublish = act("toggle");
        actions.onLeads = act("leads");
        actions.onDomains = act("domains");
        // The flag is true only for the card whose site the state is toggling, which is why the
        // lists are refilled even for an unchanged dashboard.
        m_sitesColumn->addWidget(new ZsSiteCard(site, std::move(actions), m_state.togglingSite() == site.id, m_sites));
    }
    editor_form::clearRows(m_leadsColumn);
    const int leadCount = std::min<int>(SitesHomeState::latestLeadsShown(width), static_cast<int>(d.latestLeads.size()));
    for (int i = 0; i < leadCount; ++i) {
        // Only the id goes into the callback, so it does not depend on the lead staying in the
        // dashboard.
        const std::int64_t siteId = d.latestLeads[i].siteId;
        ZsLeadCardActions actions;
        actions.onTap = [self, siteId] {
            if (self) {
                self->openThenReload([siteId](QWidget* from) { return sites_openers::openLeads(from, siteId); });
            }
        };
        m_leadsColumn->addWidget(new ZsLeadCard(d.latestLeads[i], std::move(actions), true, m_leads));
    }
    // With no leads both the heading and the list disappear, so no heading stands over an empty
    // space. The sites section has no such rule.
    m_leadsHeading->setVisible(!d.latestLeads.isEmpty());
    m_leads->setVisible(!d.latestLeads.isEmpty());
}

// Opens a page through the callable, which gets this screen as its origin and returns a
// QCoro::Task<void>, and reloads once that task completes. The result is not asked for: whatever
// happened there, the figures are fetched again. The callable must own what it needs, hence the
// ids captured by value at the callers.
template <class Open>
void SitesHomeScreen::openThenReload(Open open) {
    QPointer<SitesHomeScreen> self(this);
    QCoro::Task<void> shown = open(this);
    // The screen may be destroyed while the other page is open, so it is checked before the state
    // is touched.
    shown.then([self] {
        if (self) {
            self->m_state.load();
        }
    });
}

// Does not use openThenReload() because the wizard's task yields a bool. That value is ignored, so
// the reload also follows when it is false.
void SitesHomeScreen::create() {
    QPointer<SitesHomeScreen> self(this);
    sites_openers::openWizard(this).then([self](bool) {
        if (self) {
            self->m_state.load();
        }
    });
}

void SitesHomeScreen::allSites() {
    openThenReload([](QWidget* from) { return sites_openers::openSitesList(from); });
}

// Passes no site, whereas the lead cards and the "leads" action pass the id of theirs.
void SitesHomeScreen::allLeads() {
    openThenReload([](QWidget* from) { return sites_openers::openLeads(from, std::nullopt); });
}

// Maps an action name from a site card to what it does. Editing, leads and domains open a page and
// reload afterwards; preview and toggle do not reload from here. A name that matches none is
// ignored.
void SitesHomeScreen::siteAction(const ZeltoSiteSummary& site, const QString& action) {
    const std::int64_t id = site.id;
    if (action == QLatin1String("edit")) {
        openThenReload([id](QWidget* from) { return sites_openers::openEditor(from, id); });
    } else if (action == QLatin1String("preview")) {
        // The task is dropped on purpose: QCoro lets it run on without its Task object, and
        // nothing here waits for its end.
        QCoro::Task<void> preview = sites_openers::previewSite(this, id, site.name);
        (void)preview;
    } else if (action == QLatin1String("toggle")) {
        // No page opens for this one, so there is no task to wait for; what it changes reaches the
        // screen through the state's change signal and render().
        m_state.togglePublish(site);
    } else if (action == QLatin1String("leads")) {
        openThenReload([id](QWidget* from) { return sites_openers::openLeads(from, id); });
    } else if (action == QLatin1String("domains")) {
        openThenReload([id](QWidget* from) { return sites_openers::openDomainsOfSite(from, id); });
    }
}
