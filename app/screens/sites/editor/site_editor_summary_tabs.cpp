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
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {


QCoro::Task<void> runOpenLeads(QPointer<ZeltoSitesEditorScreen> screen) {
    if (!screen) {
        co_return;
    }
    auto openLeadsTask = sites_openers::openLeads(screen, screen->state().siteId());
    co_await std::move(openLeadsTask);
    if (screen) {
        auto stateTask = screen->state().loadLeads();
        co_await std::move(stateTask);
    }
}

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
    auto confirmDiscardTask = site_editor_dialogs::confirmDiscard(screen, screen->state().hasUnsavedDrafts());
    const bool discard = co_await std::move(confirmDiscardTask);
    if (discard && screen) {
        auto stateTask = screen->state().restoreRevision(std::move(revision));
        co_await std::move(stateTask);
    }
}

// A stack of loading, empty and content views, the tab's three looks.
struct ThreeViews {
    QStackedWidget* stack;
    QWidget* loading;
    QWidget* empty;
};

ThreeViews threeViews(QWidget* tab, QVBoxLayout* column, ZsEmptyState* empty) {
    auto* stack = new QStackedWidget(tab);
    auto* loading = new ZsLoadingList(stack);
    stack->addWidget(loading);
    stack->addWidget(empty);
    column->addWidget(stack, 1);
    return {stack, loading, empty};
}

class LeadsTab final : public SiteEditorTab {
public:
    LeadsTab(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent)
        : SiteEditorTab(screen, state, parent) {
        setObjectName(QStringLiteral("site_editor_leads_tab"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        auto* head = new QHBoxLayout;
        head->addWidget(page_text::label(QStringLiteral("Latest enquiries from this website"),
                                         page_text::Role::strong, this),
                        1);
        auto* open = new KivoTextButton(DesignContext::instance().copy(QStringLiteral("Open inbox")), this);
        open->setObjectName(QStringLiteral("site_editor_open_inbox"));
        connect(open, &TapControl::tapped, this,
                [this] { (void)runOpenLeads(QPointer<ZeltoSitesEditorScreen>(m_screen)); });
        head->addWidget(open);
        column->addLayout(head);
        m_views = threeViews(
            this, column,
            new ZsEmptyState(
                QStringLiteral("No leads yet"),
                QStringLiteral("Publish your site and share the link — form submissions will land here."), {},
                {}, QStringLiteral("inbox")));
        auto* scroll = new QScrollArea(m_views.stack);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->viewport()->setAutoFillBackground(false);
        auto* cards = new QWidget(scroll);
        cards->setObjectName(QStringLiteral("site_editor_leads"));
        m_cards = new QVBoxLayout(cards);
        m_cards->setContentsMargins(0, 0, 0, 0);
        m_cards->setSpacing(10);
        m_cards->addStretch();
        scroll->setWidget(cards);
        m_views.stack->addWidget(scroll);
        m_list = scroll;
    }

    // At most the first eight leads, as lead cards without a site name, a tap or "Mark read"; a card is
    // updated in place and only the cards of leads that came or went are made or removed.
    void refresh() override {
        const std::optional<QList<ZeltoSiteLead>>& leads = m_state.leads();
        if (!leads) {
            m_views.stack->setCurrentWidget(m_views.loading);
            return;
        }
        const QList<ZeltoSiteLead> shown = leads->mid(0, 8);
        while (m_shown.size() > shown.size()) {
            delete m_shown.takeLast();
        }
        for (int index = 0; index < shown.size(); ++index) {
            if (index < m_shown.size()) {
                m_shown[index]->setLead(shown[index]);
                continue;
            }
            auto* card = new ZsLeadCard(shown[index], {}, false, m_cards->parentWidget());
            m_cards->insertWidget(index, card);
            m_shown.append(card);
        }
        m_views.stack->setCurrentWidget(shown.isEmpty() ? m_views.empty : m_list);
    }

private:
    ThreeViews m_views;
    QWidget* m_list;
    QVBoxLayout* m_cards;
    QList<ZsLeadCard*> m_shown;
};

class DomainsTab final : public SiteEditorTab {
public:
    DomainsTab(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent)
        : SiteEditorTab(screen, state, parent) {
        setObjectName(QStringLiteral("site_editor_domains_tab"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        SectionCard* live = SectionCard::panel(this, 6, 18);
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
                clipboard->setText(m_state.sitePath());
            }
            page_toast::show(QStringLiteral("Link copied"));
        });
        row->addWidget(copyButton);
        live->body()->addLayout(row);
        column->addWidget(live);
        m_views = threeViews(
            this, column,
            new ZsEmptyState(QStringLiteral("No custom domain yet."),
                             QStringLiteral("Connect a domain you own, such as alwaha-villas.ae, so clients "
                                            "reach your website at your own address."),
                             {}, {}, QStringLiteral("public")));
        auto* listHolder = new QWidget(m_views.stack);
        m_rows = new QVBoxLayout(listHolder);
        m_rows->setContentsMargins(0, 0, 0, 0);
        m_rows->setSpacing(10);
        m_views.stack->addWidget(listHolder);
        m_listHolder = listHolder;
        auto* manage = new KivoButton(DesignContext::instance().copy(QStringLiteral("Manage domains")), QStringLiteral("public"), this);
        manage->setObjectName(QStringLiteral("site_editor_manage_domains"));
        connect(manage, &TapControl::tapped, this,
                [this] { (void)runOpenDomains(QPointer<ZeltoSitesEditorScreen>(m_screen)); });
        column->addWidget(manage);
    }

    void refresh() override {
        page_text::setText(m_path, m_state.sitePath());
        const std::optional<QList<ZeltoSiteDomain>>& domains = m_state.domains();
        if (!domains) {
            m_views.stack->setCurrentWidget(m_views.loading);
            return;
        }
        QStringList shown;
        for (const ZeltoSiteDomain& domain : *domains) {
            shown.append(domain.domain + u'|' + domain.status);
        }
        if (shown != m_shown) {
            m_shown = shown;
            editor_form::clearRows(m_rows);
            for (const ZeltoSiteDomain& domain : *domains) {
                const bool verified = domain.status == QLatin1String("verified");
                // Verified in green, any other status pending in orange, with the domain's status chip.
                auto* row =
                    new ListRow(domain.domain, {},
                                verified ? QStringLiteral("verified") : QStringLiteral("pending"), {},
                                m_listHolder);
                row->setIconRole(verified ? page_text::Role::success : page_text::Role::accent);
                row->addTrailing(new ZeltoSiteStatusChip(domain.status, row));
                m_rows->addWidget(row);
            }
            m_rows->addStretch();
        }
        m_views.stack->setCurrentWidget(domains->isEmpty() ? m_views.empty : m_listHolder);
    }

private:
    QLabel* m_path;
    ThreeViews m_views;
    QWidget* m_listHolder;
    QVBoxLayout* m_rows;
    QStringList m_shown;
};

class HistoryTab final : public SiteEditorTab {
public:
    HistoryTab(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent)
        : SiteEditorTab(screen, state, parent) {
        setObjectName(QStringLiteral("site_editor_history_tab"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        m_views = threeViews(
            this, column,
            new ZsEmptyState(QStringLiteral("No versions yet"),
                             QStringLiteral("A restorable version is saved automatically before AI "
                                            "regeneration and on every publish."),
                             {}, {}, QStringLiteral("history")));
        m_list = new VirtualList(m_views.stack);
        m_list->setObjectName(QStringLiteral("site_editor_revisions"));
        m_list->setAccessibleName(QStringLiteral("Versions"));
        m_views.stack->addWidget(m_list);
        connect(m_list, &VirtualList::actionTriggered, this,
                [this](const QString& key, const QString&, const QRect&) {
                    const std::optional<QList<boost::json::object>>& revisions = m_state.revisions();
                    const int index = key.toInt();
                    if (revisions && index >= 0 && index < revisions->size() && !m_state.busy()) {
                        (void)runRestore(QPointer<ZeltoSitesEditorScreen>(m_screen), (*revisions)[index]);
                    }
                });
    }

    void refresh() override {
        const std::optional<QList<boost::json::object>>& revisions = m_state.revisions();
        if (!revisions) {
            m_views.stack->setCurrentWidget(m_views.loading);
            return;
        }
        std::vector<VirtualCard> rows;
        for (int index = 0; index < revisions->size(); ++index) {
            const boost::json::object& revision = (*revisions)[index];
            VirtualCard card;
            card.key = QString::number(index);
            card.title = site_editor_rules::revisionKindLabel(revision);
            card.picture = VirtualCardPicture{{}, QSize(40, 40), QStringLiteral("history"), {}};
            const auto created = revision.find("created_at");
            if (created != revision.end() && created->value().is_string()) {
                card.subtitle.push_back(
                    {zelto_sites_utils::zsTimeAgo(QString::fromUtf8(created->value().get_string().c_str()))});
            }
            VirtualCardAction restore;
            restore.id = QStringLiteral("restart_alt");
            restore.icon = QStringLiteral("restart_alt");
            restore.label = DesignContext::instance().copy(QStringLiteral("Restore"));
            restore.tooltip = restore.label;
            restore.enabled = !m_state.busy();
            card.actions = {restore};
            rows.push_back(std::move(card));
        }
        m_views.stack->setCurrentWidget(rows.empty() ? m_views.empty : static_cast<QWidget*>(m_list));
        m_list->setRows(std::move(rows));
    }

private:
    ThreeViews m_views;
    VirtualList* m_list;
};

}  // namespace

namespace site_editor_tabs {

SiteEditorTab* leads(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent) {
    return new LeadsTab(screen, state, parent);
}

SiteEditorTab* domains(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent) {
    return new DomainsTab(screen, state, parent);
}

SiteEditorTab* history(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent) {
    return new HistoryTab(screen, state, parent);
}

}  // namespace site_editor_tabs
