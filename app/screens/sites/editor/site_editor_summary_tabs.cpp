// The website editor's "Leads", "Domains" and "History" tabs: what lies around the site, each list loaded
// on the first visit of its tab; the full leads inbox and domains page open through the openers.
#include "screens/sites/editor/site_editor_dialogs.h"
#include "screens/sites/editor/site_editor_page.h"
#include "screens/sites/editor/site_editor_state.h"
#include "screens/sites/editor/site_editor_tabs.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "models/sites/zelto_sites_utils.h"
#include "platform/clipboard.h"
#include "platform/platform_services.h"
#include "screens/sites/sites_openers.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A glyph in a colour read from the theme each time it paints (a live theme switch redraws it): on a
// round tint of that colour when `circle` is set.
class TabGlyph final : public QWidget {
public:
    // `size` is the side of the square widget and `glyphSize` that of the drawing inside it. The
    // colour comes as a function, not a value, which lets a later paint see a new theme.
    TabGlyph(const QString& name, int size, int glyphSize, bool circle, std::function<QColor()> colour,
             QWidget* parent)
        : QWidget(parent), m_name(name), m_glyphSize(glyphSize), m_circle(circle), m_colour(std::move(colour)) {
        setFixedSize(size, size);
        // Clicks pass through to the widget underneath, so the mark does not cut a hole in a
        // tappable area.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        accessibility::setRole(this, QAccessible::Graphic);
    }
    // Swaps the glyph and its colour while size and circle stay. Without update() the old drawing
    // would remain until something else caused a repaint.
    void setGlyph(const QString& name, std::function<QColor()> colour) {
        m_name = name;
        m_colour = std::move(colour);
        update();
    }
    [[nodiscard]] const QString& glyph() const { return m_name; }
    // Calls the function anew each time, so the answer belongs to the theme of the moment.
    [[nodiscard]] QColor colour() const { return m_colour(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Read once per paint, so that the tint and the glyph on it come from the same colour.
        const QColor colour = m_colour();
        if (m_circle) {
            // The tint is a copy: its low alpha applies to the circle, and the glyph is still
            // drawn in the full colour.
            QColor tint = colour;
            tint.setAlphaF(0.14);
            painter.setPen(Qt::NoPen);
            painter.setBrush(tint);
            painter.drawEllipse(QRectF(rect()));
        }
        // Centres the glyph in the square: a widget of 40 with a glyph of 20 leaves 10 on each
        // side, one of 24 with a glyph of 22 leaves 1.
        const double inset = (width() - m_glyphSize) / 2.0;
        app_icons::paint(painter, QRectF(inset, inset, m_glyphSize, m_glyphSize), m_name, colour);
    }

private:
    QString m_name;
    int m_glyphSize;
    bool m_circle;
    std::function<QColor()> m_colour;
};

// Wraps a column of cards in a scroll area without frame or background. setWidget() makes the
// content a child of the scroll area, which is why the tabs can create it without a parent.
QScrollArea* plainScroll(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    content->setAutoFillBackground(false);  // setWidget turns it on: the page shows through
    return scroll;
}

// Opens the inbox and waits until it is done, then loads the leads again, so that changes made
// there reach this tab.
QCoro::Task<void> runOpenLeads(QPointer<ZeltoSitesEditorScreen> screen) {
    if (!screen) {
        co_return;
    }
    auto openLeadsTask = sites_openers::openLeads(screen, screen->state().siteId());
    co_await std::move(openLeadsTask);
    // The editor may have been closed while the inbox was open; then there is nothing left to
    // update.
    if (screen) {
        auto stateTask = screen->state().loadLeads();
        co_await std::move(stateTask);
    }
}

// Needs a loaded site because the opener is given the site itself, not just its id. Afterwards
// only the domains are loaded again.
QCoro::Task<void> runOpenDomains(QPointer<ZeltoSitesEditorScreen> screen) {
    if (!screen || !screen->state().site()) {
        co_return;
    }
    auto openDomainsTask = sites_openers::openDomains(screen, *screen->state().site());
    co_await std::move(openDomainsTask);
    if (screen) {
        auto loadDomainsTask = screen->state().loadDomains();
        co_await std::move(loadDomainsTask);
    }
}

// Restoring takes two agreements: first to the restore itself, then about drafts not yet saved.
// The revision is held by value, since the list it came from may be reloaded while the questions
// are open.
QCoro::Task<void> runRestore(QPointer<ZeltoSitesEditorScreen> screen, boost::json::object revision) {
    site_editor_dialogs::Question question;
    question.title = DesignContext::instance().copy(QStringLiteral("Restore this version?"));
    question.message = QStringLiteral(
        "Your website content will be replaced by this saved version. The current state stays available as a "
        "newer "
        "revision.");
    question.confirmLabel = DesignContext::instance().copy(QStringLiteral("Restore"));
    question.cancelLabel = DesignContext::instance().copy(QStringLiteral("Cancel"));
    question.objectName = QStringLiteral("site_editor_restore");
    question.filled = true;
    auto askTask = site_editor_dialogs::ask(screen.data(), std::move(question));
    const bool yes = co_await std::move(askTask);
    if (!yes || !screen) {
        co_return;
    }
    // The drafts are looked at after the first answer, not before the first question, so the flag
    // is current when the second step begins.
    auto confirmDiscardTask = site_editor_dialogs::confirmDiscard(screen, screen->state().hasUnsavedDrafts());
    const bool discard = co_await std::move(confirmDiscardTask);
    // The screen is tested once more because this was a second wait. The revision is moved here,
    // at its last use.
    if (discard && screen) {
        auto stateTask = screen->state().restoreRevision(std::move(revision));
        co_await std::move(stateTask);
    }
}

// The tab's two looks: the loading list while its list is none, then its content.
struct TwoViews {
    // Plain pointers without ownership: the widgets are children of the tab and are destroyed with
    // it.
    QStackedWidget* stack;
    QWidget* loading;
    QWidget* content;
    QVBoxLayout* column;  // the content's column
};

// Gives a tab its outer layout and both looks. As this installs the layout on the tab itself, the
// tab must add its own parts to the returned column and not set another layout.
TwoViews twoViews(QWidget* tab) {
    auto* outer = new QVBoxLayout(tab);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* stack = new QStackedWidget(tab);
    auto* loading = new ZsLoadingList(stack);
    // Added first, the loading list is the stack's current page, so a new tab shows it before any
    // refresh.
    stack->addWidget(loading);
    auto* content = new QWidget(stack);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    stack->addWidget(content);
    outer->addWidget(stack);
    return {stack, loading, content, column};
}

// Shows a short extract of the leads. Its cards are reused by position, unlike the domain and
// history cards, which are rebuilt when their data changes.
class LeadsTab final : public SiteEditorTab {
public:
    LeadsTab(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent)
        : SiteEditorTab(screen, state, parent), m_views(twoViews(this)) {
        setObjectName(QStringLiteral("site_editor_leads_tab"));
        auto* head = new QHBoxLayout;
        head->addWidget(page_text::label(QStringLiteral("Latest enquiries from this website"),
                                         page_text::Role::strong, m_views.content),
                        1);
        auto* open = new KivoTextButton(DesignContext::instance().copy(QStringLiteral("Open inbox")), m_views.content);
        open->setObjectName(QStringLiteral("site_editor_open_inbox"));
        connect(open, &TapControl::tapped, this,
                [this] { (void)runOpenLeads(QPointer<ZeltoSitesEditorScreen>(m_screen)); });
        head->addWidget(open);
        m_views.column->addLayout(head);
        m_body = new QStackedWidget(m_views.content);
        // No action or button label is given, so the empty state is text and icon alone.
        m_empty = new ZsEmptyState(
            QStringLiteral("No leads yet"),
            QStringLiteral("Publish your site and share the link — form submissions will land here."), {}, {},
            QStringLiteral("contact_page"), m_body);
        m_empty->setObjectName(QStringLiteral("site_editor_leads_empty"));
        m_body->addWidget(m_empty);
        auto* cards = new QWidget;
        cards->setObjectName(QStringLiteral("site_editor_leads"));
        m_cards = new QVBoxLayout(cards);
        m_cards->setContentsMargins(0, 0, 0, 0);
        m_cards->setSpacing(10);
        // This stretch must stay the last item: it keeps a few cards at the top, and refresh()
        // inserts new cards in front of it.
        m_cards->addStretch();
        m_list = plainScroll(cards, m_body);
        m_body->addWidget(m_list);
        m_views.column->addWidget(m_body, 1);
    }

    // At most the first eight leads, as lead cards without a site name, a tap or "Mark read"; a card is
    // updated in place and only the cards of leads that came or went are made or removed.
    void refresh() override {
        // No list and an empty list are different things: the first means the leads are not there
        // yet and shows the loading look, the second leads to "No leads yet".
        const std::optional<QList<ZeltoSiteLead>>& leads = m_state.leads();
        if (!leads) {
            m_views.stack->setCurrentWidget(m_views.loading);
            return;
        }
        // mid() stops at the end of the list: of 11 leads the first 8 are taken, of 3 all 3.
        const QList<ZeltoSiteLead> shown = leads->mid(0, 8);
        // Surplus cards go from the end: with 5 cards and 3 leads the last two are deleted, and
        // deleting a widget also takes it out of its layout.
        while (m_shown.size() > shown.size()) {
            delete m_shown.takeLast();
        }
        for (int index = 0; index < shown.size(); ++index) {
            // A card belongs to a position, not to a lead. When a new lead arrives at the top,
            // each card takes over the lead now at its place and one card is added at the end.
            if (index < m_shown.size()) {
                m_shown[index]->setLead(shown[index]);
                continue;
            }
            auto* card = new ZsLeadCard(shown[index], {}, false, m_cards->parentWidget());
            // The index equals the number of cards made so far, which puts the card after them and
            // before the stretch; addWidget() would put it behind the stretch.
            m_cards->insertWidget(index, card);
            m_shown.append(card);
        }
        // The inner stack chooses between the empty text and the cards, the outer one between
        // loading and content. The cast gives both branches one type.
        m_body->setCurrentWidget(shown.isEmpty() ? static_cast<QWidget*>(m_empty) : m_list);
        m_views.stack->setCurrentWidget(m_views.content);
    }

private:
    TwoViews m_views;
    QStackedWidget* m_body;
    ZsEmptyState* m_empty;
    QWidget* m_list;
    QVBoxLayout* m_cards;
    // The cards in layout order: entry i sits at position i of `m_cards`. Both must change
    // together.
    QList<ZsLeadCard*> m_shown;
};

// A verified domain's mark in green, any other status's pending mark in orange.
std::function<QColor()> domainMarkColour(bool verified) {
    // Returns a function that captures the flag alone and asks for the palette when called, so the
    // mark follows a theme switch without a new card.
    return [verified] {
        const KivoPalette& palette = design::palette();
        // The colour is fitted against the card's surface because that is what the mark is painted
        // on.
        return page_text::readable(verified ? palette.success : palette.warning, palette.surfaceCard, 3.0);
    };
}

// One custom domain: its mark, its name on one line and its status chip.
class DomainCard final : public QWidget {
public:
    DomainCard(const ZeltoSiteDomain& domain, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("site_editor_domain_card"));
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        SectionCard* card = SectionCard::panel(this, 0, 20);
        outer->addWidget(card);
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        // The comparison is exact: any other text, an empty one included, gets the pending mark.
        // The chip is given the status as it is.
        const bool verified = domain.status == QLatin1String("verified");
        m_mark = new TabGlyph(verified ? QStringLiteral("verified") : QStringLiteral("pending"), 24, 22, false,
                              domainMarkColour(verified), card);
        row->addWidget(m_mark);
        QLabel* name = page_text::label(domain.domain, page_text::Role::strong, card);
        // With the Ignored policy the text's own width does not count, so a long name cannot widen
        // the card; the stretch gives it what the mark and the chip leave over.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // A domain name reads from left to right even when the interface runs the other way.
        name->setLayoutDirection(Qt::LeftToRight);
        row->addWidget(name, 1);
        row->addWidget(new ZeltoSiteStatusChip(domain.status, card));
        card->body()->addLayout(row);
    }
    [[nodiscard]] TabGlyph* mark() const { return m_mark; }

private:
    TabGlyph* m_mark;
};

// The live address stands on top and the button at the bottom; between them refresh() shows either
// the invitation card or the list of domains.
class DomainsTab final : public SiteEditorTab {
public:
    DomainsTab(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent)
        : SiteEditorTab(screen, state, parent), m_views(twoViews(this)) {
        setObjectName(QStringLiteral("site_editor_domains_tab"));
        QWidget* content = m_views.content;
        SectionCard* live = SectionCard::panel(content, 6, 18);
        live->addWidget(
            page_text::label(QStringLiteral("Your site is live at"), page_text::Role::caption, live));
        auto* row = new QHBoxLayout;
        m_path = page_text::label({}, page_text::Role::strong, live);
        m_path->setObjectName(QStringLiteral("site_editor_domains_path"));
        row->addWidget(m_path, 1);
        auto* copyButton = new KivoIconButton(QStringLiteral("content_copy"),
                                              QStringLiteral("Copy link"), 36, 20, live);
        copyButton->setObjectName(QStringLiteral("site_editor_domains_copy"));
        connect(copyButton, &TapControl::tapped, this, [this] {
            if (auto* clipboard = platform_services::get<platform::Clipboard>()) {
                // The path is read at the tap, so the copied text does not depend on when the tab
                // was last refreshed.
                clipboard->setText(m_state.sitePath());
            }
            page_toast::show(QStringLiteral("Link copied"));
        });
        row->addWidget(copyButton);
        live->body()->addLayout(row);
        m_views.column->addWidget(live);

        // No custom domain: a card with a globe and one text inviting the agent to connect one.
        m_none = SectionCard::panel(content, 0, 20);
        m_none->setObjectName(QStringLiteral("site_editor_no_domain"));
        auto* noneRow = new QHBoxLayout;
        noneRow->setSpacing(12);
        noneRow->addWidget(new TabGlyph(QStringLiteral("public"), 24, 22, false,
                                        [] { return design::palette().textSecondary; }, m_none),
                           0, Qt::AlignTop);
        noneRow->addWidget(page_text::label(QStringLiteral("No custom domain yet. Connect a domain you own, such as "
                                                           "alwaha-villas.ae, so clients reach your website at "
                                                           "your own address."),
                                            page_text::Role::secondary, m_none, true),
                           1);
        m_none->body()->addLayout(noneRow);
        m_views.column->addWidget(m_none);

        // The domain cards have a holder of their own so that the list can be hidden as one piece,
        // and so that a rebuild clears this layout without touching the button below it.
        m_listHolder = new QWidget(content);
        m_rows = new QVBoxLayout(m_listHolder);
        m_rows->setContentsMargins(0, 0, 0, 0);
        m_rows->setSpacing(10);
        m_views.column->addWidget(m_listHolder);
        auto* manage = new KivoButton(DesignContext::instance().copy(QStringLiteral("Manage domains")),
                                      QStringLiteral("public"), content);
        manage->setObjectName(QStringLiteral("site_editor_manage_domains"));
        connect(manage, &TapControl::tapped, this,
                [this] { (void)runOpenDomains(QPointer<ZeltoSitesEditorScreen>(m_screen)); });
        m_views.column->addWidget(manage);
        // Takes up the spare height, which keeps the cards and the button together at the top.
        m_views.column->addStretch(1);
    }

    void refresh() override {
        // Set before the check for domains because the path does not depend on them: it is already
        // right when the content first appears.
        page_text::setText(m_path, m_state.sitePath());
        const std::optional<QList<ZeltoSiteDomain>>& domains = m_state.domains();
        if (!domains) {
            m_views.stack->setCurrentWidget(m_views.loading);
            return;
        }
        // One string per domain, of its name and status, stands for what the cards show. A domain
        // that goes from "pending" to "verified" changes its string and so causes a rebuild, since
        // a DomainCard cannot be updated.
        QStringList shown;
        for (const ZeltoSiteDomain& domain : *domains) {
            shown.append(domain.domain + u'|' + domain.status);
        }
        // Equal lists keep their cards. A first list that is empty equals the initial `m_shown`,
        // so nothing is built, and the holder is hidden below anyway.
        if (shown != m_shown) {
            m_shown = shown;
            editor_form::clearRows(m_rows);
            for (const ZeltoSiteDomain& domain : *domains) {
                m_rows->addWidget(new DomainCard(domain, m_listHolder));
            }
        }
        // The two conditions are opposites, so one of the two parts is visible and never both.
        m_none->setVisible(domains->isEmpty());
        m_listHolder->setVisible(!domains->isEmpty());
        m_views.stack->setCurrentWidget(m_views.content);
    }

private:
    TwoViews m_views;
    QLabel* m_path;
    SectionCard* m_none;
    QWidget* m_listHolder;
    QVBoxLayout* m_rows;
    QStringList m_shown;
};

// One saved version: the history mark in a circle, the kind's label in bold over the time since it was
// saved, and "Restore".
class RevisionCard final : public QWidget {
public:
    // Reads what it needs from the revision's JSON once and keeps no reference to it; HistoryTab
    // attaches the tap.
    RevisionCard(const boost::json::object& revision, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("site_editor_revision"));
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        SectionCard* card = SectionCard::panel(this, 0, 20);
        outer->addWidget(card);
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(new TabGlyph(QStringLiteral("history"), 40, 20, true,
                                    [] { return design::palette().primaryText; }, card));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        const QString kind = site_editor_rules::revisionKindLabel(revision);
        QLabel* title = page_text::label(kind, page_text::Role::strong, card);
        title->setObjectName(QStringLiteral("site_editor_revision_kind"));
        texts->addWidget(title);
        QString ago;
        const auto created = revision.find("created_at");
        // The type is checked as well as the key, because get_string() requires a string value. A
        // missing, null or numeric time leaves `ago` empty.
        if (created != revision.end() && created->value().is_string()) {
            ago = zelto_sites_utils::zsTimeAgo(QString::fromUtf8(created->value().get_string().c_str()));
        }
        QLabel* time = page_text::label(ago, page_text::Role::caption, card);
        time->setObjectName(QStringLiteral("site_editor_revision_time"));
        // A hidden label takes no room in the layout, so without a time the kind stands alone
        // instead of over a blank line.
        time->setVisible(!ago.isEmpty());
        texts->addWidget(time);
        row->addLayout(texts, 1);
        m_restore = new KivoTextButton(DesignContext::instance().copy(QStringLiteral("Restore")), card);
        m_restore->setObjectName(QStringLiteral("site_editor_revision_restore"));
        // The buttons all read "Restore", so the description tells a screen reader which version
        // each one means: the kind, and after a comma the time if there is one.
        m_restore->setAccessibleDescription(ago.isEmpty() ? kind : kind + QStringLiteral(", ") + ago);
        row->addWidget(m_restore);
        card->body()->addLayout(row);
    }
    // Handed out so that HistoryTab can connect the tap and switch the button on and off.
    [[nodiscard]] KivoTextButton* restoreButton() const { return m_restore; }

private:
    KivoTextButton* m_restore;
};

// Keeps a copy of the revisions it last built cards for, and compares the state's list with it on
// each refresh.
class HistoryTab final : public SiteEditorTab {
public:
    HistoryTab(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent)
        : SiteEditorTab(screen, state, parent), m_views(twoViews(this)) {
        setObjectName(QStringLiteral("site_editor_history_tab"));
        m_body = new QStackedWidget(m_views.content);
        m_empty = new ZsEmptyState(QStringLiteral("No versions yet"),
                                   QStringLiteral("A restorable version is saved automatically before AI "
                                                  "regeneration and on every publish."),
                                   {}, {}, QStringLiteral("history"), m_body);
        m_body->addWidget(m_empty);
        auto* cards = new QWidget;
        cards->setObjectName(QStringLiteral("site_editor_revisions"));
        cards->setAccessibleName(QStringLiteral("Versions"));
        m_cards = new QVBoxLayout(cards);
        m_cards->setContentsMargins(0, 0, 0, 0);
        m_cards->setSpacing(10);
        // The column has no stretch yet; each rebuild in refresh() adds it behind its last card.
        m_list = plainScroll(cards, m_body);
        m_body->addWidget(m_list);
        m_views.column->addWidget(m_body, 1);
    }

    void refresh() override {
        // No list yet means still loading; an empty list passes on to "No versions yet" at the
        // end.
        const std::optional<QList<boost::json::object>>& revisions = m_state.revisions();
        if (!revisions) {
            m_views.stack->setCurrentWidget(m_views.loading);
            return;
        }
        // The cards are made again only when the list changed; the busy flag only greys "Restore".
        const bool same = m_built && revisions->size() == m_revisions.size() &&
                          std::equal(revisions->cbegin(), revisions->cend(), m_revisions.cbegin());
        // `m_built` is false the first time, so that pass builds even for an empty list. The sizes
        // are compared before std::equal because its three-iterator form reads as many items from
        // the second list as the first one has.
        if (!same) {
            m_built = true;
            m_revisions = *revisions;
            editor_form::clearRows(m_cards);
            // Cleared together with the cards; otherwise the loop below would reach through
            // pointers to cards that were taken away.
            m_shown.clear();
            for (const boost::json::object& revision : m_revisions) {
                auto* card = new RevisionCard(revision, m_cards->parentWidget());
                // The revision is captured by value, so the tap still has its data after
                // `m_revisions` is replaced.
                connect(card->restoreButton(), &TapControl::tapped, this, [this, revision] {
                    // The state is asked again at the tap because it may have become busy since
                    // the last refresh set the buttons.
                    if (!m_state.busy()) {
                        (void)runRestore(QPointer<ZeltoSitesEditorScreen>(m_screen), revision);
                    }
                });
                m_cards->addWidget(card);
                m_shown.append(card);
            }
            // Added after the last card on each rebuild, it keeps a short list at the top.
            m_cards->addStretch(1);
        }
        // Runs on every refresh, also when the cards were kept, because the busy flag changes
        // independently of the list.
        for (RevisionCard* card : m_shown) {
            card->restoreButton()->setEnabled(!m_state.busy());
        }
        m_body->setCurrentWidget(m_revisions.isEmpty() ? static_cast<QWidget*>(m_empty) : m_list);
        m_views.stack->setCurrentWidget(m_views.content);
    }

private:
    TwoViews m_views;
    QStackedWidget* m_body;
    ZsEmptyState* m_empty;
    QWidget* m_list;
    QVBoxLayout* m_cards;
    bool m_built = false;
    // The list the present cards were made from, in the same order; the next refresh compares
    // against it.
    QList<boost::json::object> m_revisions;
    // The cards now in the layout, kept for switching their buttons; the layout's parent widget
    // owns them.
    QList<RevisionCard*> m_shown;
};

}  // namespace

namespace site_editor_tabs {

// The tab starts in its loading look and leaves it at the first refresh() that finds leads in the
// state, even an empty list.
SiteEditorTab* leads(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent) {
    return new LeadsTab(screen, state, parent);
}

// Nothing is fetched here: the tab draws what the state holds when refresh() is called.
SiteEditorTab* domains(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent) {
    return new DomainsTab(screen, state, parent);
}

// Like its neighbours, the tab is owned by `parent` and keeps working on the same state as the
// rest of the editor.
SiteEditorTab* history(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent) {
    return new HistoryTab(screen, state, parent);
}

}  // namespace site_editor_tabs
