// The sites list page.
#include "screens/sites/sites_list_screen.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/confirm_dialog.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "locale/launchers.h"
#include "screens/sites/sites_openers.h"
#include "screens/sites/sites_screen_kit.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>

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

    m_faces = new QStackedWidget(this);
    m_loadingFace = new ZsLoadingList(m_faces);
    m_messageFace = new QWidget(m_faces);
    m_messageColumn = new QVBoxLayout(m_messageFace);
    m_messageColumn->setContentsMargins(0, 0, 0, 0);
    m_list = new VirtualList(m_faces);
    m_list->setObjectName(QStringLiteral("sites_list_cards"));
    m_list->setAccessibleName(QStringLiteral("My websites"));
    m_list->setColumns([](int width) { return SitesListState::columns(width); });
    m_faces->addWidget(m_loadingFace);
    m_faces->addWidget(m_messageFace);
    m_faces->addWidget(m_list);
    column->addWidget(m_faces, 1);

    auto* createRow = new QHBoxLayout();
    createRow->addStretch();
    auto* create = page_buttons::primary(QStringLiteral("Create site"), QStringLiteral("sites_list_create"), this, 46);
    create->setSyncAction([self] {
        if (self) {
            self->create();
        }
    });
    createRow->addWidget(create);
    column->addLayout(createRow);

    connect(m_list, &VirtualList::opened, this, [self](const QString& key) {
        if (self) {
            self->cardAction(key.toLongLong(), QString::fromLatin1(sites_kit::site_action::kEdit));
        }
    });
    connect(m_list, &VirtualList::actionTriggered, this, [self](const QString& key, const QString& action, const QRect&) {
        if (self) {
            self->cardAction(key.toLongLong(), action);
        }
    });
    m_changes = m_state.onChanged([self] {
        if (self) {
            self->render();
        }
    });
    m_state.load();
}

SitesListScreen::~SitesListScreen() = default;

SitesSortMenu* SitesListScreen::openSortMenu() {
    QPointer<SitesListScreen> self(this);
    auto* menu = new SitesSortMenu(m_state.sort(), [self](const QString& sort) {
        if (self) {
            self->m_state.setSort(sort);
        }
    }, this);
    menu->resize(std::max(220, menu->sizeHint().width()), menu->sizeHint().height());
    QPoint at = m_sort->mapToGlobal(QPoint(0, m_sort->height() + 4));
    if (layoutDirection() == Qt::LeftToRight) {
        at.setX(at.x() + m_sort->width() - menu->width());
    }
    menu->move(at);
    menu->show();
    return menu;
}

void SitesListScreen::render() {
    m_chips->setSelected(m_state.filter());
    const SitesListState::Body body = m_state.body();
    if (body == SitesListState::Body::loading) {
        m_faces->setCurrentWidget(m_loadingFace);
        m_messageShown = -1;
        return;
    }
    if (body == SitesListState::Body::sites) {
        std::vector<VirtualCard> cards;
        for (const ZeltoSiteSummary* site : m_state.visible()) {
            cards.push_back(sites_kit::siteCard(*site, m_state.togglingSite() == site->id, true));
        }
        m_list->setRows(std::move(cards));
        m_faces->setCurrentWidget(m_list);
        m_messageShown = -1;
        return;
    }
    m_list->setRows(std::vector<VirtualCard>());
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

template <class Open>
void SitesListScreen::openThenReload(Open open) {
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
    sites_openers::openWizard(this).then([self](bool) {
        if (self) {
            self->m_state.load();
        }
    });
}

void SitesListScreen::cardAction(std::int64_t siteId, const QString& action) {
    const ZeltoSiteSummary* site = m_state.site(siteId);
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
    } else if (action == QLatin1String(kCopyLink)) {
        launchers::copyToClipboard(site->displayUrl(), sites_kit::ui(QStringLiteral("Link copied")));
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
    question.dialogName = QStringLiteral("sites_delete_dialog");
    question.confirmName = QStringLiteral("sites_delete_confirm");
    question.cancelName = QStringLiteral("sites_delete_cancel");
    QPointer<SitesListScreen> self(this);
    confirm_dialog::ask(this, question).then([self, siteId](bool confirmed) {
        if (self && confirmed) {
            self->m_state.remove(siteId);
        }
    });
}
