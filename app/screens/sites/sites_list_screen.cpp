// The sites list page.
#include "screens/sites/sites_list_screen.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/confirm_dialog.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "screens/sites/sites_openers.h"
#include "screens/sites/sites_screen_kit.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "ui/controls/app_bars.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QGridLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>

#include <unordered_set>

// Draws the list of sites and its sort popup from a SitesListState, which holds the data. Search,
// filter and sort only set values in that state; the state reports the change and render() picks
// one of three faces: loading, a message or the cards. showCards() matches kept card widgets to
// the sites by id, then placeCards() lays out the shown ones in a grid. Card actions carry a site
// id and look the site up again, because a reload replaces the summaries. Callbacks into the page
// hold a QPointer and test it first, as they may run after the page is gone.
SitesSortMenu::SitesSortMenu(const QString& current, std::function<void(const QString&)> onChoose, QWidget* parent)
    : QFrame(parent, Qt::Popup) {
    setObjectName(QStringLiteral("sites_sort_menu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(QStringLiteral("Sort"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, DesignContext::instance().palette().surfaceElevated);
    setPalette(colours);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);
    QPointer<SitesSortMenu> self(this);
    for (const QString& sort : SitesListState::sorts()) {
        auto* row = new ListRow(SitesListState::sortLabel(sort), {}, sort == current ? QStringLiteral("check") : QString(),
                                [self, sort, onChoose] {
                                    if (!self) {
                                        return;
                                    }
                                    // Closing first takes the popup off the screen before the
                                    // choice redraws the page. WA_DeleteOnClose deletes the menu
                                    // later, from the event loop, so this row and its captured
                                    // onChoose still exist for the call below.
                                    self->close();
                                    if (onChoose) {
                                        onChoose(sort);
                                    }
                                },
                                this);
        row->setObjectName(QStringLiteral("sites_sort_") + sort);
        column->addWidget(row);
        m_rows.push_back(row);
    }
}

SitesListScreen::SitesListScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sites_list"));
    setAccessibleName(QStringLiteral("My websites"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(12);
    QPointer<SitesListScreen> self(this);
    // Made before the header, which takes it as its trailing control; openSortMenu() also uses it
    // as the anchor for the popup.
    m_sort = new KivoIconButton(QStringLiteral("sort"), QStringLiteral("Sort"), 40, 22, this);
    m_sort->setObjectName(QStringLiteral("sites_list_sort"));
    connect(m_sort, &TapControl::tapped, this, [self] {
        if (self) {
            (void)self->openSortMenu();
        }
    });
    sites_kit::HeaderOptions bar;
    bar.title = QStringLiteral("My websites");
    bar.icon = QStringLiteral("apps");
    bar.onReload = [self] {
        if (self) {
            self->m_state.load();
        }
    };
    bar.trailing = {m_sort};
    column->addWidget(sites_kit::header(this, bar));
    column->addWidget(new ZsSearchBar(QStringLiteral("Search by name or slug"), [self](const QString& text) {
        if (self) {
            self->m_state.setSearch(text);
        }
    }, this));
    QHash<QString, QString> labels;
    for (const QString& filter : SitesListState::filters()) {
        labels.insert(filter, SitesListState::filterLabel(filter));
    }
    m_chips = new ZsFilterChips(SitesListState::filters(), m_state.filter(), [self](const QString& filter) {
        if (self) {
            self->m_state.setFilter(filter);
        }
    }, labels, this);
    column->addWidget(m_chips);

    // The three faces share one stack, so switching between them leaves the search bar and chips
    // in place, with the typed text and focus kept.
    m_faces = new QStackedWidget(this);
    m_loadingFace = new ZsLoadingList(m_faces);
    m_messageFace = new QWidget(m_faces);
    m_messageColumn = new QVBoxLayout(m_messageFace);
    m_messageColumn->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(m_faces);
    m_scroll->setObjectName(QStringLiteral("sites_list_cards"));
    m_scroll->setAccessibleName(QStringLiteral("My websites"));
    // The host follows the width of the viewport, so the grid columns share that width and no
    // horizontal scrolling is needed.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* host = new QWidget(m_scroll);
    host->setAutoFillBackground(false);
    auto* hostColumn = new QVBoxLayout(host);
    // Room under the last card for the floating button.
    hostColumn->setContentsMargins(0, 0, 0, 72);
    hostColumn->setSpacing(0);
    m_grid = new QGridLayout();
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(kCardGap);
    hostColumn->addLayout(m_grid);
    // Takes the spare height under the grid, so a few cards stay at the top instead of being
    // spread over the page.
    hostColumn->addStretch(1);
    m_scroll->setWidget(host);
    m_faces->addWidget(m_loadingFace);
    m_faces->addWidget(m_messageFace);
    m_faces->addWidget(m_scroll);
    column->addWidget(m_faces, 1);

    // The floating extended button, over the end of the body's bottom.
    m_create = page_buttons::primary(QStringLiteral("Create site"), QStringLiteral("sites_list_create"), this, 48);
    m_create->setIcon(QStringLiteral("add"));
    m_create->setSyncAction([self] {
        if (self) {
            self->create();
        }
    });
    m_create->raise();

    // Subscribe only once the widgets exist, since render() uses them, and before load(), which
    // reports a change at once and so brings up the loading face. The handle sits in m_changes,
    // declared after m_state, so it is destroyed before the state it came from.
    m_changes = m_state.onChanged([self] {
        if (self) {
            self->render();
        }
    });
    m_state.load();
}

SitesListScreen::~SitesListScreen() = default;

// Opens the popup under the sort button and returns it. The pointer is good only until the menu
// closes, because the menu deletes itself then.
SitesSortMenu* SitesListScreen::openSortMenu() {
    QPointer<SitesListScreen> self(this);
    auto* menu = new SitesSortMenu(m_state.sort(), [self](const QString& sort) {
        if (self) {
            self->m_state.setSort(sort);
        }
    }, this);
    // Sized before it is placed, since the position below depends on the menu's width; 220 is the
    // least width.
    menu->resize(std::max(220, menu->sizeHint().width()), menu->sizeHint().height());
    QPoint at = m_sort->mapToGlobal(QPoint(0, m_sort->height() + 4));
    if (layoutDirection() == Qt::LeftToRight) {
        // Lines up the right edges, so the menu opens inwards from the end of the header. With the
        // button at x 700 and 40 wide, a menu of 220 starts at 700 + 40 - 220 = 520. Right to
        // left, the left edges already line up.
        at.setX(at.x() + m_sort->width() - menu->width());
    }
    menu->move(at);
    menu->show();
    return menu;
}

// Brings the whole page in line with the state after a change. It can run at any time and often,
// so it reuses what is already on screen where it can.
void SitesListScreen::render() {
    m_chips->setSelected(m_state.filter());
    const SitesListState::Body body = m_state.body();
    // The state is loading only while it holds no sites, so there are no cards to update here; a
    // reload over an existing list goes on to the cards below.
    if (body == SitesListState::Body::loading) {
        m_faces->setCurrentWidget(m_loadingFace);
        // -1 means that no message is up, so the next message is built afresh.
        m_messageShown = -1;
        return;
    }
    if (body == SitesListState::Body::sites) {
        showCards();
        m_faces->setCurrentWidget(m_scroll);
        m_messageShown = -1;
        return;
    }
    // With no site to show, this still drops the cards of deleted sites and hides the rest, which
    // are kept for when the search or filter lets them through again.
    showCards();
    // An unchanged message is left alone, so typing on through "No matches" does not rebuild it at
    // each key. A failure is rebuilt each time, because its error text may differ from the last
    // one.
    if (static_cast<int>(body) != m_messageShown || body == SitesListState::Body::failed) {
        m_messageShown = static_cast<int>(body);
        editor_form::clearRows(m_messageColumn);
        QPointer<SitesListScreen> self(this);
        if (body == SitesListState::Body::failed) {
            m_messageColumn->addWidget(new ZsErrorState(m_state.error().value_or(QString()), [self] {
                if (self) {
                    self->m_state.load();
                }
            }, m_messageFace));
        } else if (body == SitesListState::Body::noSites) {
            m_messageColumn->addWidget(new ZsEmptyState(
                QStringLiteral("Build your first website"),
                QStringLiteral("Choose a production template, add your business brief, then publish it from ZELTO."),
                [self] {
                    if (self) {
                        self->create();
                    }
                },
                QStringLiteral("Create site"), QStringLiteral("public"), m_messageFace));
        } else {
            m_messageColumn->addWidget(new ZsEmptyState(QStringLiteral("No matches"), QStringLiteral("Try a different search or filter."), {},
                                                        {}, QStringLiteral("search"), m_messageFace));
        }
    }
    m_faces->setCurrentWidget(m_messageFace);
}

std::vector<ZsSiteCard*> SitesListScreen::cards() const {
    return m_shown;
}

int SitesListScreen::columnCount() const {
    return m_columns;
}

// Makes the card of one site, owned by the scroll area's host widget. The callbacks capture the id
// and not `site`, which lives in a list that the next load replaces.
ZsSiteCard* SitesListScreen::makeCard(const ZeltoSiteSummary& site) {
    QPointer<SitesListScreen> self(this);
    const std::int64_t siteId = site.id;
    // Builds one callback for each action key. The key is captured as a bare pointer, so it must
    // point to text that outlives the card, such as a constant.
    const auto act = [self, siteId](const char* action) {
        return [self, siteId, action] {
            if (self) {
                self->cardAction(siteId, QString::fromLatin1(action));
            }
        };
    };
    using namespace sites_kit::site_action;
    ZsSiteCardActions actions;
    actions.onEdit = act(kEdit);
    actions.onPreview = act(kPreview);
    actions.onTogglePublish = act(kToggle);
    actions.onLeads = act(kLeads);
    actions.onDomains = act(kDomains);
    actions.onDelete = act(kDelete);
    // togglingSite() is an optional, and an empty one equals no id, so a card starts busy only
    // when its own site is being published or unpublished.
    auto* card = new ZsSiteCard(site, std::move(actions), m_state.togglingSite() == siteId, m_scroll->widget());
    card->setObjectName(QStringLiteral("sites_list_card_") + QString::number(siteId));
    return card;
}

void SitesListScreen::showCards() {
    // Cards are kept by site and brought up to date in place; a search or filter only lays them out again.
    std::unordered_set<std::int64_t> held;
    for (const ZeltoSiteSummary& site : m_state.sites()) {
        // Filled from all the sites, not just the visible ones: a card leaves m_cards only when
        // its site has left the list, not when a search hides it.
        held.insert(site.id);
    }
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (held.count(it->first) == 0) {
            // The card is deleted once control is back in the event loop, so code of its own that
            // is still running can finish; hide() takes it off the screen now. m_shown may still
            // point to it until it is replaced below.
            it->second->deleteLater();
            it->second->hide();
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<ZsSiteCard*> shown;
    const std::optional<std::int64_t> toggling = m_state.togglingSite();
    if (m_state.body() == SitesListState::Body::sites) {
        for (const ZeltoSiteSummary* site : m_state.visible()) {
            const bool busy = toggling == site->id;
            auto found = m_cards.find(site->id);
            if (found == m_cards.end()) {
                found = m_cards.emplace(site->id, makeCard(*site)).first;
            } else {
                // setSite() and setBusy() are called only on a real difference, so a reload that
                // brings the same data leaves the cards untouched.
                if (!sameSummary(found->second->site(), *site)) {
                    found->second->setSite(*site);
                }
                if (found->second->isBusy() != busy) {
                    found->second->setBusy(busy);
                }
            }
            shown.push_back(found->second);
        }
    }
    // Replaced before placeCards(), which would otherwise lay out and show cards that were removed
    // above.
    m_shown = std::move(shown);
    placeCards();
}

// Decides whether a card needs new data. A field that the card comes to draw must be compared here
// too, or a reload that changes only that field leaves the old value on screen.
bool SitesListScreen::sameSummary(const ZeltoSiteSummary& a, const ZeltoSiteSummary& b) {
    return a.id == b.id && a.name == b.name && a.slug == b.slug && a.status == b.status && a.leadsCount == b.leadsCount &&
           a.newLeadsCount == b.newLeadsCount && a.updatedAt == b.updatedAt && a.displayUrl() == b.displayUrl();
}

// Rebuilds the grid from m_shown for the present width. It creates and deletes no cards, so it can
// be repeated freely after a resize or when the page is shown.
void SitesListScreen::placeCards() {
    const int width = m_scroll->viewport()->width() > 0 ? m_scroll->viewport()->width() : m_faces->width();
    const int columns = SitesListState::columns(width);
    while (m_grid->count() > 0) {
        // Deletes only the layout item; the card stays a child of the host and is added again
        // below if it is shown.
        delete m_grid->takeAt(0);
    }
    // Runs over three columns, the most that SitesListState::columns() gives. Going from 3 to 2,
    // the third must go back to stretch 0, or it would keep a share of the width while empty.
    for (int c = 0; c < 3; ++c) {
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    }
    std::unordered_set<ZsSiteCard*> placed(m_shown.begin(), m_shown.end());
    for (auto& [id, card] : m_cards) {
        (void)id;
        if (placed.count(card) == 0) {
            card->hide();
        }
    }
    for (std::size_t i = 0; i < m_shown.size(); ++i) {
        ZsSiteCard* card = m_shown[i];
        // Rows of several cards: each card 212 tall; one a row: a plain column, each card its own height.
        if (columns > 1) {
            card->setFixedHeight(kRowCardHeight);
        } else {
            // Undoes setFixedHeight(), which sets both the minimum and the maximum; resetting only
            // one would leave the card bound by the other.
            card->setMinimumHeight(0);
            card->setMaximumHeight(QWIDGETSIZE_MAX);
        }
        const int index = static_cast<int>(i);
        // Fills row by row: with 3 columns, the fifth card has index 4 and goes to row 4 / 3 = 1,
        // column 4 % 3 = 1.
        m_grid->addWidget(card, index / columns, index % columns);
        card->show();
    }
    m_columns = columns;
}

void SitesListScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCreate();
    const int width = m_scroll->viewport()->width() > 0 ? m_scroll->viewport()->width() : m_faces->width();
    // Within the same column count the grid stretches the cards by itself, so they are placed
    // again only when the count changes. m_columns starts at 0, which no width gives, so the first
    // check differs.
    if (SitesListState::columns(width) != m_columns) {
        placeCards();
    }
}

void SitesListScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeCreate();
    placeCards();
}

// The button is in no layout, since it floats over the list, so it has to be placed by hand
// whenever the page's size changes.
void SitesListScreen::placeCreate() {
    const QSize hint = m_create->sizeHint();
    const int margin = 24;
    // Keeps to the end side of the reading direction: on a page 800 wide, a button 140 wide sits
    // at 800 - 24 - 140 = 636, or at 24 right to left.
    const int x = layoutDirection() == Qt::RightToLeft ? margin : width() - margin - hint.width();
    m_create->setGeometry(x, height() - margin - hint.height(), hint.width(), hint.height());
    m_create->raise();
}

template <class Open>
void SitesListScreen::openThenReload(Open open) {
    // Starts the page that `open` gives and reloads once its task ends, whatever was done there,
    // since names, status or lead counts may have changed. Dropping the task at the end of this
    // method does not stop it.
    QPointer<SitesListScreen> self(this);
    QCoro::Task<void> shown = open(this);
    shown.then([self] {
        if (self) {
            self->m_state.load();
        }
    });
}

void SitesListScreen::create() {
    QPointer<SitesListScreen> self(this);
    // The wizard's answer is ignored: the list is loaded again whether or not a site was made. Its
    // task gives a bool, so it does not fit openThenReload(), which takes a Task<void>.
    sites_openers::openWizard(this).then([self](bool) {
        if (self) {
            self->m_state.load();
        }
    });
}

// Carries out a card's action by its key; an unknown key does nothing. Editor, leads and domains
// reload the list afterwards, a preview does not, and the toggle and the delete leave the reload
// to the state.
void SitesListScreen::cardAction(std::int64_t siteId, const QString& action) {
    const ZeltoSiteSummary* site = m_state.site(siteId);
    // The card may stand for a site that a later load no longer has.
    if (site == nullptr) {
        return;
    }
    using namespace sites_kit::site_action;
    if (action == QLatin1String(kEdit)) {
        openThenReload([siteId](QWidget* from) { return sites_openers::openEditor(from, siteId); });
    } else if (action == QLatin1String(kPreview)) {
        QCoro::Task<void> preview = sites_openers::previewSite(this, siteId, site->name);
        (void)preview;
    } else if (action == QLatin1String(kToggle)) {
        m_state.togglePublish(siteId);
    } else if (action == QLatin1String(kLeads)) {
        openThenReload([siteId](QWidget* from) { return sites_openers::openLeads(from, siteId); });
    } else if (action == QLatin1String(kDomains)) {
        openThenReload([siteId](QWidget* from) { return sites_openers::openDomainsOfSite(from, siteId); });
    } else if (action == QLatin1String(kDelete)) {
        askDelete(siteId);
    }
}

void SitesListScreen::askDelete(std::int64_t siteId) {
    const ZeltoSiteSummary* site = m_state.site(siteId);
    if (site == nullptr) {
        return;
    }
    ConfirmQuestion question;
    question.title = QStringLiteral("Delete website?");
    question.message = QLatin1Char('"') + site->name + QLatin1Char('"') +
                       QStringLiteral(" will be taken offline and removed from your account. This cannot be undone from the app.");
    question.confirmLabel = QStringLiteral("Delete");
    question.cancelLabel = QStringLiteral("Cancel");
    question.prominentConfirm = true;
    question.dress = [](ZeltoLiquidAlertDialog& dialog) {
        // "Delete" filled in red.
        if (auto* confirm = dialog.findChild<ZeltoLiquidButton*>(QStringLiteral("sites_delete_confirm"))) {
            confirm->setFill(DesignContext::instance().palette().danger);
            confirm->setTextColor(colors::contrastOn(DesignContext::instance().palette().danger));
        }
    };
    question.dialogName = QStringLiteral("sites_delete_dialog");
    // Must be the same name that `dress` looks for above; otherwise findChild() gives null and the
    // button keeps its usual colours.
    question.confirmName = QStringLiteral("sites_delete_confirm");
    question.cancelName = QStringLiteral("sites_delete_cancel");
    QPointer<SitesListScreen> self(this);
    // The question is answered later, and the list may have been replaced by then, so only the id
    // is carried over. Anything but a confirmation leaves the site alone.
    confirm_dialog::ask(this, question).then([self, siteId](bool confirmed) {
        if (self && confirmed) {
            self->m_state.remove(siteId);
        }
    });
}
