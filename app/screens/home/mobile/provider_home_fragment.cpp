// The mobile home page and its More page.
#include "screens/home/mobile/provider_home_fragment.h"

#include "components/home/home_section_spacing.h"
#include "kivo/content/content_blocks.h"
#include "kivo/pages/scaffolds.h"
#include "screens/dynamic_blocks/dynamic_blocks_placement.h"
#include "screens/home/mobile/home_activity_deck.h"
#include "screens/home/mobile/home_card_texts.h"
#include "screens/home/mobile/home_card_views.h"
#include "screens/home/mobile/home_header.h"
#include "screens/home/mobile/home_mobile_kit.h"
#include "screens/home/mobile/home_openers.h"
#include "screens/home/mobile/home_sections.h"
#include "screens/home/mobile/provider_dashboard_shimmer.h"
#include "screens/home/modules/home_modules_block.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/notifications/notification_fragment.h"
#include "screens/profile/provider_profile_fragment.h"
#include "screens/team/partner_team_home_shortcut.h"
#include "screens/wallet/home_wallet_card.h"
#include "screens/wallet/wallet_screen.h"
#include "screens/workspace/registry/service_registry.h"
#include "services/dynamic_blocks/app_dynamic_blocks_provider.h"
#include "services/module_controls/module_gate_service.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

using home_kit::Text;
using provider_home::Form;
using provider_home::LoadStatus;

namespace {

// Builds the mobile home page and its More page from one state object. Changes of the state, the
// design context, the promotions or the observed stores lead to rebuild, which picks the view to
// show and lets rebuildSections ask home_sections for the ids and section for a widget per id.
// Widgets are reused as long as their signature, the joined text of what they show, stays the
// same. A page hidden inside a visible window only marks itself stale and catches up when shown.
// Taps go back through the state, the openers or the navigation, guarded by a QPointer to the
// page.
constexpr int kSidePadding = 16;

QString joined(const QStringList& parts) {
    // The separator is a control character that ordinary text does not contain, so the parts "ab",
    // "c" and "a", "bc" give different signatures.
    return parts.join(u'\x1f');
}

// A transparent scroll area whose content takes its width.
QScrollArea* scrollingColumn(QWidget* parent, QVBoxLayout** column, int maxWidth = 0) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setAutoFillBackground(false);
    auto* content = new QWidget(scroll);
    auto* outer = new QHBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget(content);
    // With a limit, the inner column grows up to it and the two stretches share what is left,
    // which centres it; with 0 the column takes the full width.
    if (maxWidth > 0) {
        inner->setMaximumWidth(maxWidth);
    }
    outer->addStretch(0);
    outer->addWidget(inner, 1);
    outer->addStretch(0);
    *column = new QVBoxLayout(inner);
    scroll->setWidget(content);
    // setWidget turns the fill on; the page background shows through.
    content->setAutoFillBackground(false);
    return scroll;
}

bool hasBlocks(const QString& placement) {
    return !AppDynamicBlocksProvider::instance().blocksForPlacement(placement).empty();
}

// Intelligence access: signed in, and an agent or an employee holding "intelligence_map".
bool intelligencePermitted() {
    const AppStore& store = main::appStore();
    return store.isLoggedIn() && store.canAccessTeamFeature(u"intelligence_map");
}

}  // namespace

// The order matters: the frame comes first, because every later step can lead to rebuild, which
// uses the widgets made there. The sources of change are connected next, and only then is the
// state started.
ProviderHomeFragment::ProviderHomeFragment(bool employeeMode, Form form, QWidget* parent,
                                           ProviderHomeState::Collaborators collaborators)
    : QWidget(parent),
      m_state(std::make_unique<ProviderHomeState>(employeeMode, form, std::move(collaborators))) {
    setObjectName(form == Form::main ? QStringLiteral("provider_home")
                                     : QStringLiteral("provider_home_more"));
    setLayoutDirection(design::context().layoutDirection());
    setAccessibleName(form == Form::main ? design::context().copy(QStringLiteral("Home"))
                                         : design::context().copy(QStringLiteral("More")));
    // Without a focus policy the page would not get the key presses that keyPressEvent turns into
    // a refresh.
    setFocusPolicy(Qt::StrongFocus);
    if (form == Form::main) {
        buildMainFrame();
        if (const auto& host = home_openers::get().promotionHost) {
            const AppStore& store = main::appStore();
            // The scope is worked out once, when the page is built, and handed to the host with
            // it.
            const QString scope = store.isLoggedIn() ? QString::number(store.userId()) : QString();
            QPointer<ProviderHomeFragment> self(this);
            m_promotions = host(this, scope, [self] {
                // The flag is shared with the observer further down, so several changes in one
                // turn of the event loop give a single rebuild.
                if (self && !self->m_rebuildQueued) {
                    self->m_rebuildQueued = true;
                    QMetaObject::invokeMethod(
                        self.data(),
                        [self] {
                            if (self) {
                                // Cleared before building, so that a change reported during the
                                // rebuild can queue another one instead of being lost.
                                self->m_rebuildQueued = false;
                                self->rebuild();
                            }
                        },
                        Qt::QueuedConnection);
                }
            });
        }
        if (const auto& offer = home_openers::get().offerWhatsNew) {
            QPointer<ProviderHomeFragment> self(this);
            // The condition is asked later, possibly after the page is gone, so it answers false
            // then and also while the store is still loading.
            offer(this, [self] { return self && !main::appStore().isLoading(); });
        }
    } else {
        buildMoreFrame();
    }
    // A change of the state rebuilds at once and not through the queue; cards whose signature
    // stays the same survive it.
    connect(m_state.get(), &ProviderHomeState::changed, this, &ProviderHomeFragment::rebuild);
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        setLayoutDirection(design::context().layoutDirection());
        rebuild();
    });
    // Module controls, the blocks of the placements and the session values the cards read rebuild the
    // page without a refresh (on the next turn: the views are not built inside the observer).
    reactive::observe(this, [this] {
        (void)ZeltoModuleGateService::instance().revision();
        (void)AppDynamicBlocksProvider::instance().revision();
        (void)main::appStore().userType();
        (void)main::appStore().isLoggedIn();
        // The values read above are thrown away: reading them inside the observer is what makes
        // their changes run it again.
        if (!m_rebuildQueued) {
            m_rebuildQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_rebuildQueued = false;
                    // The call is bound to this as its context object, so Qt drops it if the page
                    // is destroyed before the next turn.
                    rebuildQueued();
                },
                Qt::QueuedConnection);
        }
    });
    m_state->start();
    // Builds the first view whether or not start has reported a change by now.
    rebuild();
}

void ProviderHomeFragment::rebuildQueued() {
    // The same test as in rebuild, needed here as well: rebuild returning early would not keep the
    // modules block below from being built while hidden.
    if (window()->isVisible() && !isVisible()) {
        m_staleWhileHidden = true;
        return;
    }
    m_staleWhileHidden = false;
    rebuild();
    // rebuild leaves an existing modules block as it is, since section hands it back without
    // comparing a signature, so a change of the module controls has to reach it from here.
    if (m_modules) {
        m_modules->rebuild();
    }
}

void ProviderHomeFragment::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The page already counts as visible while its show event is delivered, so rebuildQueued
    // passes its own test and clears the flag. It also brings the modules block up to date when
    // the flag was set by rebuild.
    if (m_staleWhileHidden) {
        rebuildQueued();
    }
}

ProviderHomeFragment::~ProviderHomeFragment() = default;

// Stacks the skeleton, the error panel and the scrolling content in one layout. rebuild shows the
// one that fits the state's view, and hidden ones take no room.
void ProviderHomeFragment::buildMainFrame() {
    m_frame = new QVBoxLayout(this);
    m_frame->setContentsMargins(0, 0, 0, 0);
    m_frame->setSpacing(0);

    m_skeleton = new ProviderDashboardShimmer(this);
    m_frame->addWidget(m_skeleton);

    // The error panel: the shared error picture, the failure's text and "Reload", centred.
    m_errorPanel = new QWidget(this);
    m_errorPanel->setObjectName(QStringLiteral("home-error-panel"));
    auto* errorOuter = new QVBoxLayout(m_errorPanel);
    errorOuter->setContentsMargins(24, 24, 24, 24);
    errorOuter->addStretch(1);
    auto* errorBody = new QWidget(m_errorPanel);
    auto* errorColumn = new QVBoxLayout(errorBody);
    errorColumn->setContentsMargins(20, 20, 20, 20);
    errorColumn->setSpacing(12);
    errorColumn->addWidget(new ErrorStateWidget(errorBody));
    m_errorText = home_kit::label(QString(), Text::heading, errorBody, 4);
    m_errorText->setObjectName(QStringLiteral("home-error-text"));
    m_errorText->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(m_errorText);
    auto* reload = new ZeltoLiquidButton(design::context().copy(QStringLiteral("Reload")), errorBody);
    reload->setObjectName(QStringLiteral("home-reload"));
    reload->setAccessibleName(design::context().copy(QStringLiteral("Reload")));
    // The button is a descendant of the page and is destroyed with it, so a bare this is enough
    // here.
    reload->setSyncAction([this] { refreshFromPage(false); });
    errorColumn->addWidget(reload, 0, Qt::AlignHCenter);
    errorOuter->addWidget(glass_panel::glassPanelV3(errorBody, m_errorPanel), 0, Qt::AlignHCenter);
    errorOuter->addStretch(1);
    m_frame->addWidget(m_errorPanel);

    m_scroll = scrollingColumn(this, &m_column);
    m_scroll->setObjectName(QStringLiteral("home-scroll"));
    m_column->setSpacing(8);
    m_frame->addWidget(m_scroll);

    // The section column sits in the inner widget that scrollingColumn made, and the stretch after
    // it keeps short content at the top.
    m_sections = new HomeSectionColumn(m_column->parentWidget());
    m_column->addWidget(m_sections);
    m_column->addStretch(1);
}

// This frame has neither a skeleton nor an error panel, so code that touches those has to check
// for the main form first.
void ProviderHomeFragment::buildMoreFrame() {
    m_scroll = scrollingColumn(this, &m_column, 720);
    m_scroll->setObjectName(QStringLiteral("home-more-scroll"));
    m_column->setContentsMargins(0, 16, 0, 16);
    m_sections = new HomeSectionColumn(m_column->parentWidget());
    m_column->addWidget(m_sections);
    m_column->addStretch(1);

    GlobalGlassScaffold::Options options;
    options.title = design::context().copy(QStringLiteral("More"));
    options.icon = QStringLiteral("dashboard_customize");
    options.showBack = true;
    // The scaffold keeps this callback in its options, so it holds a guarded pointer and does
    // nothing once the page is gone.
    options.onBack = [self = QPointer<QWidget>(this)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    options.body = m_scroll;
    options.maxWidth = 720;
    options.headerMaxWidth = 656;
    options.headerSideInset = 26;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlobalGlassScaffold(options, this));
}

// Measures the shorter side of the window once that is visible, and of the page itself before. A
// window of 1200 × 800 is measured as 800, and a side of 0 is replaced by 390 so that the scale
// never comes from an empty size.
double ProviderHomeFragment::densityScale() const {
    const QWidget* top = window();
    const QSize size = top != nullptr && top->isVisible() ? top->size() : this->size();
    const int shortest = std::min(size.width(), size.height());
    return home_card_texts::densityScale(shortest > 0 ? shortest : 390);
}

QStringList ProviderHomeFragment::shownSections() const {
    QStringList ids;
    for (const QString& key : m_sections->keys()) {
        // Cuts the prefix the column's keys carry: "home-section-wallet" becomes "wallet", the id
        // used by home_sections.
        ids.append(key.mid(QStringLiteral("home-section-").size()));
    }
    return ids;
}

void ProviderHomeFragment::rebuild() {
    // A page hidden under another section of a shown window is built again when it shows, once.
    if (window()->isVisible() && !isVisible()) {
        m_staleWhileHidden = true;
        return;
    }
    // Only the main form has these three views to switch; the More page goes straight to its
    // sections and shows a failed load inside the card concerned.
    if (m_state->form() == Form::main) {
        const ProviderHomeState::View view = m_state->view();
        m_skeleton->setVisible(view == ProviderHomeState::View::loading);
        m_errorPanel->setVisible(view == ProviderHomeState::View::error);
        m_scroll->setVisible(view == ProviderHomeState::View::content);
        if (view == ProviderHomeState::View::error) {
            m_errorText->setText(m_state->dashboardError());
            m_errorText->setAccessibleName(m_state->dashboardError());
        }
        const double scale = densityScale();
        m_column->setContentsMargins(
            kSidePadding, 12, kSidePadding,
            static_cast<int>(std::lround(home_card_texts::bottomRoom(scale, design::context().textScale()))));
        // While loading or failed, the sections are left untouched under the hidden scroll area,
        // so their widgets and signatures are still there for reuse when content returns.
        if (view != ProviderHomeState::View::content) {
            return;
        }
    }
    rebuildSections();
}

// Completes the conditions that fromState leaves open, gets the ids for this form and turns each
// into a widget. The conditions refer to the state and the openers, and are used only within this
// call.
void ProviderHomeFragment::rebuildSections() {
    home_sections::Conditions conditions = home_sections::fromState(*m_state);
    conditions.hasBlocks = [](const QString& placement) { return hasBlocks(placement); };
    conditions.partnerTeamShortcut =
        partner_team_home_shortcut::canShowPartnerTeamHomeShortcut(m_state->employeeMode());
    // The promotion host's carousel, while it holds promotions for "home".
    conditions.homePromotions = m_promotions && home_openers::get().hasHomePromotions &&
                                home_openers::get().hasHomePromotions(m_promotions);
    const ProviderHomeOpeners& openers = home_openers::get();
    // section calls these three factories without testing them, and calling an empty std::function
    // throws. Leaving the id out here is what prevents that, so a new section built by an optional
    // opener needs its own case in this list.
    conditions.installed = [&openers](const QString& id) {
        if (id == u"v2-booking-kyc") {
            return static_cast<bool>(openers.bookingKycReminder);
        }
        if (id == u"v2-property-insights") {
            return static_cast<bool>(openers.propertyInsights);
        }
        if (id == u"guide") {
            return static_cast<bool>(openers.howToCard);
        }
        return true;
    };
    const bool main = m_state->form() == Form::main;
    const QStringList ids =
        main ? home_sections::mainSections(conditions) : home_sections::moreSections(conditions);
    // Has to be set before any section is built: the signatures and the density-dependent cards
    // read it, and resizeEvent compares against it later.
    m_builtScale = densityScale();
    QList<HomeSection> sections;
    for (const QString& id : ids) {
        // An id without a view is skipped, such as "lead-progress" when no progress can be worked
        // out from the summary.
        if (QWidget* view = section(id)) {
            sections.append({id, view});
        }
    }
    m_sections->setSections(sections, main ? 8 : 12);
}

// Returns the widget kept under the id if it is alive, not hidden and built from the same
// signature, and otherwise calls build and remembers the result. The entry is held by reference
// across build, so build must not change the cache itself.
QWidget* ProviderHomeFragment::cached(const QString& id, const QString& signature,
                                      const std::function<QWidget*()>& build) {
    Cached& entry = m_cache[id];
    // A view the column let go of (hidden, on its way out) is never handed back.
    if (entry.view && !entry.view->isHidden() && entry.signature == signature) {
        return entry.view;
    }
    // The replaced widget is not deleted here; the entry merely stops pointing to it, and the
    // column that holds it lets it go when it gets the new list.
    entry.signature = signature;
    entry.view = build();
    return entry.view;
}

// Gives the widget for a section id. Cards copy their values when they are built, so whatever a
// card shows that can change has to be part of its signature; otherwise the old card would be
// handed back and the change would not appear.
QWidget* ProviderHomeFragment::section(const QString& id) {
    // Tap handlers run long after this call, possibly when the page has been destroyed, so they
    // hold this guarded pointer and test it first.
    QPointer<ProviderHomeFragment> self(this);
    const QString language = design::context().languageCode();
    // Three decimals match the step of 0.001 that resizeEvent reacts to, so tiny differences in
    // scale do not replace a card.
    const QString scale = QString::number(m_builtScale, 'f', 3);
    QWidget* parent = m_sections;

    if (id == u"v2-header") {
        // The permission is part of the signature, so gaining or losing "finance" turns "0" into
        // "1" or back and builds a new header.
        const bool wallet = m_state->employeeCan(QStringLiteral("finance"));
        return cached(id, joined({language, QString::number(wallet)}), [wallet, self, parent] {
            ProviderHomeHeader::Actions actions;
            actions.wallet = [self] {
                // Checked again at the tap, because the header was built with the permission as it
                // stood then.
                if (self && self->m_state->employeeCan(QStringLiteral("finance"))) {
                    desktop_navigation::desktopPush(
                        self, [](QWidget* p) -> QWidget* { return new WalletScreen(p); },
                        QStringLiteral("/wallet"));
                }
            };
            actions.notifications = [self] {
                if (self) {
                    (void)NotificationFragment::open(self);
                }
            };
            actions.profile = [self] {
                if (self) {
                    desktop_navigation::desktopPush(
                        self, [](QWidget* p) -> QWidget* { return new ProviderProfileFragment(p, false); },
                        QStringLiteral("/profile"));
                }
            };
            return new ProviderHomeHeader(wallet, std::move(actions), parent);
        });
    }
    if (id == u"employee-access") {
        const AppStore& store = main::appStore();
        const home_card_texts::EmployeeAccess access = home_card_texts::employeeAccess(
            store.teamRole(), [&store](const QString& key) { return store.canAccessTeamFeature(key); });
        // All the texts of the card go into the signature, so a change of role or of granted
        // features gives a new card, while one that leaves the texts alone does not.
        return cached(id, joined({language, access.title, access.granted.join(u','), access.hiddenLine}),
                      [access, parent] { return new HomeEmployeeAccessCard(access, parent); });
    }
    if (id == u"v2-highlights") {
        const QList<home_card_texts::UpdateItem> items = home_card_texts::updateItems(*m_state);
        QStringList parts{language};
        for (const auto& item : items) {
            parts << item.id << item.value << item.caption;
        }
        const QString signature = joined(parts);
        // The deck is kept in members and not in the cache, because a change of its items should
        // replace only the cards inside it and not the deck.
        if (!m_deck || m_deckLanguage != language) {
            // A new language builds a new deck; the column lets the old one go.
            m_deck = new ZeltoHomeActivityDeck({QStringLiteral("briefings"), briefingCard(true)},
                                               updateItems(), parent);
            m_deckSignature = signature;
            m_deckLanguage = language;
        } else if (signature != m_deckSignature) {
            // Same language but other items, for example one alert less: only the update cards are
            // made anew, and the briefing card given to the constructor stays.
            m_deck->setUpdates(updateItems());
            m_deckSignature = signature;
        }
        return m_deck;
    }
    if (id == u"v2-booking-kyc") {
        return cached(id, language, [parent] { return home_openers::get().bookingKycReminder(parent); });
    }
    if (id == u"v2-partner-team") {
        return cached(id, language, [self, parent] {
            return new PartnerTeamHomeShortcut(
                [self] {
                    if (self) {
                        [[maybe_unused]] auto opening = partner_team_home_shortcut::openPartnerTeamFromHome(
                            self, self->m_state->employeeMode());
                    }
                },
                parent);
        });
    }
    if (id == u"top-banner" || id == u"quick-actions" || id == u"before-subscription" ||
        id == u"after-services" || id == u"bottom-banner") {
        // Maps a section id to its placement and item limit: "top-banner" gives "home_top_banner"
        // and 3. The placement names must be the same as those home_sections tests, or a section
        // would be shown because of one placement and filled from another.
        static const QHash<QString, std::pair<QString, int>> placements = {
            {QStringLiteral("top-banner"), {QStringLiteral("home_top_banner"), 3}},
            {QStringLiteral("quick-actions"), {QStringLiteral("home_quick_actions"), 4}},
            {QStringLiteral("before-subscription"), {QStringLiteral("home_before_subscription"), 2}},
            {QStringLiteral("after-services"), {QStringLiteral("home_after_services"), 3}},
            {QStringLiteral("bottom-banner"), {QStringLiteral("home_bottom_banner"), 2}},
        };
        const QString placement = placements.value(id).first;
        const int maxItems = placements.value(id).second;
        // Nothing variable is passed to this widget, so its signature is constant and it is kept
        // for as long as the section stays shown.
        return cached(id, QString(), [placement, maxItems, parent] {
            return new DynamicBlocksPlacement(placement, parent, maxItems, true);
        });
    }
    if (id == u"v2-modules") {
        // Built once and then always the same block; rebuildQueued is what refreshes its content.
        if (!m_modules) {
            m_modules = new HomeModulesBlock(m_state->employeeMode(), parent);
            if (m_state->form() == Form::main) {
                [[maybe_unused]] auto loading = HomeModulesBlock::loadStoredLayout(m_modules);
            }
        }
        return m_modules;
    }
    if (id == u"v2-property-insights") {
        return cached(id, language, [parent] { return home_openers::get().propertyInsights(parent); });
    }
    if (id == u"lead-progress") {
        const std::optional<home_card_texts::LeadStoreProgress> progress =
            home_card_texts::leadStoreProgress(m_state->dashboardOrEmpty().leadStoreSummary);
        // The list of ids only checks that there is a lead, so the progress can still be missing
        // here; returning null leaves the section out.
        if (!progress) {
            return nullptr;
        }
        // The signature uses the finished texts and not the raw numbers, so a change too small to
        // alter a text keeps the card.
        return cached(id,
                      joined({language, scale, progress->pill, progress->line, progress->percentLine,
                              progress->packages}),
                      [this, progress, self, parent] {
                          // cached runs this builder before it returns, so it can use this
                          // directly; the tap handler inside it runs later and goes through self.
                          return new HomeLeadStoreCard(
                              *progress, m_builtScale,
                              [self] {
                                  if (self) {
                                      self->openCrm();
                                  }
                              },
                              parent);
                      });
    }
    if (id == u"lead-alerts") {
        if (m_state->leadAlertsStatus() == LoadStatus::failed) {
            // The word "failed" stands where the loaded form has the scale, a number, so the two
            // signatures can never be equal and a successful retry always replaces this card.
            return cached(id, joined({language, QStringLiteral("failed")}), [self, parent] {
                return new HomeFailedLoadCard(
                    design::context().copy(QStringLiteral("Lead alerts")),
                    design::context().copy(
                        QStringLiteral("Lead alerts could not be loaded. Tap to try again.")),
                    [self] {
                        if (self) {
                            self->refreshFromPage(false);
                        }
                    },
                    parent);
            });
        }
        // Five values per alert follow the language and scale, so adding, removing, reordering or
        // editing an alert builds the cards again.
        QStringList parts{language, scale};
        for (const LeadHomeAlert& alert : m_state->leadAlerts()) {
            parts << alert.id << alert.title << alert.message << QString::number(alert.deliveredCount)
                  << QString::number(alert.leadCount);
        }
        return cached(id, joined(parts), [this, self, parent] {
            return new HomeLeadAlertCards(
                m_state->leadAlerts(), m_builtScale,
                [self](const QString& alertId) {
                    if (self) {
                        self->openLeadAlert(alertId);
                    }
                },
                parent);
        });
    }
    if (id == u"finance-requests") {
        if (m_state->financeStatus() == LoadStatus::failed) {
            return cached(id, joined({language, QStringLiteral("failed")}), [self, parent] {
                return new HomeFailedLoadCard(
                    design::context().copy(QStringLiteral("Financing Requests")),
                    design::context().copy(
                        QStringLiteral("Financing requests could not be loaded. Tap to try again.")),
                    [self] {
                        if (self) {
                            self->refreshFromPage(false);
                        }
                    },
                    parent);
            });
        }
        // This card does not take the density scale, so the scale is left out of the signature and
        // a resize does not replace the card.
        const int count = m_state->financeOpenCount();
        return cached(id, joined({language, QString::number(count)}), [count, self, parent] {
            return new HomeFinanceCard(
                count,
                [self] {
                    if (self) {
                        home_openers::openOr(home_openers::get().openFinanceRequests, self,
                                             QStringLiteral("Financing Requests"));
                    }
                },
                parent);
        });
    }
    if (id == u"weekly-briefings") {
        return cached(id, language, [this] { return briefingCard(false); });
    }
    if (id == u"wallet") {
        return cached(id, language, [self, parent] {
            return new HomeWalletSummaryCard(
                [self] {
                    if (self) {
                        desktop_navigation::desktopPush(
                            self, [](QWidget* p) -> QWidget* { return new WalletScreen(p); },
                            QStringLiteral("/wallet"));
                    }
                },
                QString(provider_home::kHomeWalletMaskedKey), parent);
        });
    }
    if (id == u"guide") {
        return cached(id, language, [self, parent] {
            return home_openers::get().howToCard(parent, [self] {
                if (self) {
                    // The card is not removed here: the state's showHowToCard decides at the next
                    // rebuild whether "guide" is listed.
                    self->m_state->hideHowToUseCard();
                }
            });
        });
    }
    if (id == u"v2-home-promotions") {
        // The promotion host is known to exist at this point, as the id is listed only when
        // m_promotions is set and holds promotions for the home page.
        return cached(id, language,
                      [this, parent] { return home_openers::get().promotionSlider(parent, m_promotions); });
    }
    if (id == u"zelto-monitor") {
        // Passed to monitorPills and part of the signature, so signing in or out, or a changed
        // permission, gives new pills.
        const bool permitted = intelligencePermitted();
        return cached(id, joined({language, QString::number(permitted)}), [permitted, self, parent] {
            return new HomeMonitorSection(
                home_card_texts::monitorPills(permitted),
                [self] {
                    if (self) {
                        home_openers::openOr(home_openers::get().openTools, self, QStringLiteral("Tools"));
                    }
                },
                [self] {
                    if (self) {
                        home_openers::openOr(home_openers::get().openCalculatorHub, self,
                                             QStringLiteral("Calculators"));
                    }
                },
                parent);
        });
    }
    // An id without a branch above yields no view and is dropped by rebuildSections, so a new id
    // in home_sections shows nothing until it is handled here.
    return nullptr;
}

// Makes the briefings card in one of two forms: true for the first card of the activity deck,
// false for the full card on the More page.
QWidget* ProviderHomeFragment::briefingCard(bool highlightForm) {
    const ProviderHomeOpeners& openers = home_openers::get();
    if (openers.briefingCard) {
        // An opener may also return null, and the built-in card below is then used just as if no
        // opener were set.
        if (QWidget* card = openers.briefingCard(m_sections, highlightForm)) {
            return card;
        }
    }
    // The weekly briefings feature is not in this version: its card says so and its tap opens the
    // module's page, which says the same.
    QPointer<ProviderHomeFragment> self(this);
    ZeltoHomeHighlightData data;
    data.title = design::context().copy(QStringLiteral("Weekly Briefings"));
    // The deck's one-row form shows the value; the full card shows a short value and the sentence.
    if (highlightForm) {
        data.value = home_openers::unavailableText(QStringLiteral("Weekly Briefings"));
    } else {
        data.value = design::context().copy(QStringLiteral("Unavailable"));
        data.caption = home_openers::unavailableText(QStringLiteral("Weekly Briefings"));
    }
    data.icon = QStringLiteral("calendar_month");
    data.assetPath = QStringLiteral("assets/modules/briefing.png");
    data.showHeader = true;
    data.key = QStringLiteral("briefings");
    data.onTap = [self] {
        if (self) {
            service_registry::definitionOf(ServiceKey::weeklyBrief).open(self);
        }
    };
    return new ZeltoHomeHighlightCard(std::move(data), m_sections);
}

// Creates new card widgets on every call, so it is called only when the deck is made or its
// signature has changed. The signature comes from the same list of items, which keeps the two in
// step.
QList<ZeltoHomeHighlightItem> ProviderHomeFragment::updateItems() {
    QList<ZeltoHomeHighlightItem> items;
    QPointer<ProviderHomeFragment> self(this);
    for (const home_card_texts::UpdateItem& item : home_card_texts::updateItems(*m_state)) {
        ZeltoHomeHighlightData data;
        data.title = item.title;
        data.value = item.value;
        data.caption = item.caption;
        data.icon = item.icon;
        data.assetPath = item.assetPath;
        data.showHeader = true;
        data.key = QStringLiteral("activity-card-") + item.id;
        switch (item.kind) {
            case home_card_texts::UpdateItem::Kind::leadAlert: {
                // Copied out of the item, because the list the loop walks is gone by the time the
                // card is tapped.
                const QString alertId = item.alertId;
                data.onTap = [self, alertId] {
                    if (self) {
                        self->openLeadAlert(alertId);
                    }
                };
                break;
            }
            case home_card_texts::UpdateItem::Kind::financing:
                data.onTap = [self] {
                    if (self) {
                        home_openers::openOr(home_openers::get().openFinanceRequests, self,
                                             QStringLiteral("Financing Requests"));
                    }
                };
                break;
            case home_card_texts::UpdateItem::Kind::alertsFailed:
            // Both failures share one handler, since a retry loads the page's data as a whole and
            // not a single card's.
            case home_card_texts::UpdateItem::Kind::financeFailed:
                data.onTap = [self] {
                    if (self) {
                        self->refreshFromPage(false);
                    }
                };
                break;
        }
        items.append({item.id, new ZeltoHomeHighlightCard(std::move(data), m_sections)});
    }
    return items;
}

// Chooses the state's refresh: pull for the refresh key, reload for a retry on the main page, and
// init without force for a retry on the More page. The returned task is not awaited, and a QCoro
// task goes on running after its object is dropped.
void ProviderHomeFragment::refreshFromPage(bool forced) {
    if (forced) {
        [[maybe_unused]] auto pulling = m_state->pull();
    } else if (m_state->form() == Form::main) {
        [[maybe_unused]] auto reloading = m_state->reload();
    } else {
        [[maybe_unused]] auto refreshing = m_state->init(false);
    }
}

void ProviderHomeFragment::openCrm() {
    service_registry::definitionOf(ServiceKey::crm).open(this);
}

void ProviderHomeFragment::openLeadAlert(const QString& alertId) {
    // Not awaited: the coroutine has its own copies of the page pointer and the id, so it can
    // outlast this call and the card that was tapped.
    [[maybe_unused]] auto opening = openAlertThenCrm(this, alertId);
}

// The parameters are taken by value because a coroutine keeps those in its frame, while a
// reference to the caller's string could dangle after the first suspension.
QCoro::Task<void> ProviderHomeFragment::openAlertThenCrm(QPointer<ProviderHomeFragment> page,
                                                         QString alertId) {
    if (!page) {
        co_return;
    }
    QCoro::Task<void> dismissing = page->m_state->openLeadAlert(std::move(alertId));
    // The CRM opens only after this has ended; an exception from it would leave the coroutine here
    // and the CRM closed.
    co_await std::move(dismissing);
    // The page may have been destroyed during the wait, in which case the guarded pointer is now
    // null.
    if (page) {
        page->openCrm();
    }
}

void ProviderHomeFragment::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only a change of the density scale needs new cards; other resizes are left to the layouts.
    // Widening a window from 1200 × 800 to 1300 × 800 keeps the shorter side at 800, so nothing is
    // rebuilt.
    if (std::abs(densityScale() - m_builtScale) > 0.001) {
        rebuild();
    }
}

void ProviderHomeFragment::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Refresh)) {
        // Uses the platform's own refresh shortcut. Accepting the event keeps it from going on to
        // the parent widgets, and other keys take the normal route through the base class.
        refreshFromPage(true);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

ProviderHomeFragmentV2::ProviderHomeFragmentV2(bool employeeMode, QWidget* parent,
                                               ProviderHomeState::Collaborators collaborators)
    : ProviderHomeFragment(employeeMode, Form::main, parent, std::move(collaborators)) {}

ProviderHomeMorePage::ProviderHomeMorePage(bool employeeMode, QWidget* parent,
                                           ProviderHomeState::Collaborators collaborators)
    : ProviderHomeFragment(employeeMode, Form::more, parent, std::move(collaborators)) {}

void ProviderHomeMorePage::open(QWidget* from) {
    // The mode is read once, here, and captured by value: the user type "handyman" opens the page
    // in employee mode.
    const bool employee = main::appStore().userType() == u"handyman";
    desktop_navigation::desktopPush(
        from, [employee](QWidget* parent) -> QWidget* { return new ProviderHomeMorePage(employee, parent); },
        QStringLiteral("/home-more"));
}
