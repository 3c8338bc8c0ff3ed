// The project explorer's two layouts, its loading and failed views and its brochure buttons.
#include "screens/maps/explorer/project_explorer_page.h"

#include "kivo/bars/liquid_bars.h"
#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "networks/projects/project_api_service.h"
#include "screens/maps/explorer/explorer_kit.h"
#include "screens/maps/explorer/explorer_tab_views.h"
#include "screens/maps/explorer/project_details_sheet.h"
#include "screens/maps/explorer/project_file_hooks.h"
#include "screens/maps/filters/filter_controls.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace project_explorer_page {
namespace {

ProjectExplorerState::Loaders apiLoaders(const std::shared_ptr<projects::ApiService>& api) {
    ProjectExplorerState::Loaders loaders;
    if (api) {
        loaders.details = [api](QString key) { return api->getProjectDetails(std::move(key)); };
        loaders.units = [api](QString key) { return api->getProjectUnits(std::move(key)); };
    }
    const project_file_hooks::Hooks& hooks = project_file_hooks::installed();
    loaders.bundle = hooks.loadBundle;
    loaders.documents = hooks.documents;
    return loaders;
}

}  // namespace

ProjectExplorerPage::ProjectExplorerPage(projects::Project project, std::shared_ptr<projects::ApiService> api, QWidget* parent)
    : ProjectExplorerPage(std::move(project), apiLoaders(api), parent) {
    m_api = std::move(api);
}

ProjectExplorerPage::ProjectExplorerPage(projects::Project project, ProjectExplorerState::Loaders loaders, QWidget* parent)
    : QWidget(parent), m_state(new ProjectExplorerState(std::move(project), std::move(loaders), this)) {
    setObjectName(QStringLiteral("project_explorer"));
    auto* canvasLayout = new QVBoxLayout(this);
    canvasLayout->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ZeltoAppCanvas(this);
    canvasLayout->addWidget(canvas);
    new QVBoxLayout(canvas);
    canvas->layout()->setContentsMargins(0, 0, 0, 0);
    m_body = canvas;
    m_desktop = isDesktopWidth(width());
    connect(m_state, &ProjectExplorerState::changed, this, &ProjectExplorerPage::redraw);
    QCoro::Task<void> loading = m_state->load();
}

ProjectExplorerPage::~ProjectExplorerPage() = default;

void ProjectExplorerPage::openMaps(projects::LatLng point) {
    project_details::ProjectDetailsSheet::launchMaps(point);
}

void ProjectExplorerPage::close() {
    if (!desktop_navigation::desktopSafePop(this)) {
        hide();
    }
}

void ProjectExplorerPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool desktop = isDesktopWidth(event->size().width());
    if (desktop != m_desktop) {
        m_desktop = desktop;
        redraw();
    }
}

QWidget* ProjectExplorerPage::brochureButtons(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const MaskedFileItem* primary = project_files::primaryBrochure(m_state->documents());
    std::optional<MaskedFileItem> chosen = primary ? std::optional(*primary) : std::nullopt;
    m_view = new ZeltoLiquidButton(DesignContext::instance().copy(QStringLiteral("View")), box);
    m_view->setObjectName(QStringLiteral("explorer_view_brochure"));
    m_view->setGlass(true);
    m_view->setButtonEnabled(chosen && chosen->isPdf);
    m_save = new ZeltoLiquidButton(DesignContext::instance().copy(QStringLiteral("Save brochure")), box);
    m_save->setObjectName(QStringLiteral("explorer_save_brochure"));
    m_save->setButtonEnabled(chosen.has_value());
    if (chosen) {
        QPointer<ProjectExplorerPage> self(this);
        const MaskedFileItem file = *chosen;
        m_view->setSyncAction([self, file] { project_file_hooks::viewDocument(self, file); });
        m_save->setSyncAction([self, file] { project_file_hooks::saveDocument(self, file); });
    }
    row->addWidget(m_view, 1);
    row->addWidget(m_save, 1);
    return box;
}

QWidget* ProjectExplorerPage::hero(QWidget* parent, bool withButtons) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("explorer_hero"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* gallery = new HeroGallery(m_state->images(), box);
    column->addWidget(gallery, 1);
    // The texts stand on a panel under the images, readable in either theme.
    auto* panel = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, box);
    panel->setRadius(20);
    auto* texts = new QVBoxLayout(panel);
    texts->setContentsMargins(16, 12, 16, 14);
    texts->setSpacing(8);
    texts->addWidget(statusPill(m_state->status(), panel), 0, Qt::AlignLeading);
    auto* name = page_text::clamped(m_state->name(), page_text::Role::title, 2, panel);
    name->setObjectName(QStringLiteral("explorer_name"));
    texts->addWidget(name);
    auto* tags = new QWidget(panel);
    auto* flow = new maps::ChipFlowLayout(tags, 6);
    for (const auto& [icon, text] : {std::pair{QStringLiteral("map"), m_state->district()},
                                     std::pair{QStringLiteral("business"), m_state->developer()},
                                     std::pair{QStringLiteral("event_available"), m_state->handover()}}) {
        if (!text.isEmpty()) {
            flow->addWidget(new MiniGlassTag(icon, text, tags));
        }
    }
    texts->addWidget(tags);
    if (withButtons) {
        texts->addWidget(brochureButtons(panel));
    }
    column->addWidget(panel);
    return box;
}

void ProjectExplorerPage::redraw() {
    auto* outer = static_cast<QVBoxLayout*>(m_body->layout());
    if (m_tabs != nullptr) {
        m_tab = std::max(0, m_tabs->currentIndex());
    }
    while (QLayoutItem* item = outer->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_tabs = nullptr;
    m_pages = nullptr;
    m_view = nullptr;
    m_save = nullptr;
    auto* content = new QWidget(m_body);
    content->setObjectName(m_desktop ? QStringLiteral("explorer_desktop") : QStringLiteral("explorer_phone"));
    outer->addWidget(content);
    QPointer<ProjectExplorerPage> self(this);
    const auto back = [self] {
        if (self) {
            self->close();
        }
    };

    if (m_state->loading() || !m_state->error().isEmpty()) {
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(16, 16, 16, 16);
        auto* top = new QHBoxLayout();
        // The phone layout keeps a back control while loading; a failed load offers one in both.
        if (!m_desktop || !m_state->error().isEmpty()) {
            auto* backButton = new ZeltoBackButton(48, content);
            backButton->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Back")));
            connect(backButton, &TapControl::tapped, content, back);
            top->addWidget(backButton);
        }
        top->addStretch(1);
        column->addLayout(top);
        if (m_state->loading()) {
            QWidget* loader = m_desktop ? static_cast<QWidget*>(new ZeltoActivityIndicator(std::nullopt, content))
                                        : static_cast<QWidget*>(new LoaderWidget(content));
            loader->setObjectName(QStringLiteral("explorer_loading"));
            column->addStretch(1);
            column->addWidget(loader, 0, Qt::AlignCenter);
            column->addStretch(1);
        } else {
            column->addWidget(new ErrorState(DesignContext::instance().copy(m_state->error()),
                                             [self] {
                                                 if (self) {
                                                     QCoro::Task<void> again = self->m_state->load();
                                                 }
                                             },
                                             content),
                              1);
        }
        return;
    }

    m_tabs = explorerTabBar(content);
    m_pages = new QStackedWidget(content);
    for (QWidget* page : buildTabChildren(*m_state, &ProjectExplorerPage::openMaps, m_pages)) {
        m_pages->addWidget(page);
    }
    m_tabs->setCurrentIndex(m_tab);
    m_pages->setCurrentIndex(m_tab);
    connect(m_tabs, &ZeltoLiquidTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);

    if (m_desktop) {
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(16);
        auto* left = new QWidget(content);
        auto* leftColumn = new QVBoxLayout(left);
        leftColumn->setContentsMargins(0, 0, 0, 0);
        auto* backButton = new ZeltoBackButton(48, left);
        backButton->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Back")));
        connect(backButton, &TapControl::tapped, left, back);
        leftColumn->addWidget(backButton, 0, Qt::AlignLeading);
        leftColumn->addWidget(hero(left, true), 1);
        auto* right = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::raised, content);
        right->setRadius(0);
        auto* rightColumn = new QVBoxLayout(right);
        rightColumn->setContentsMargins(12, 12, 12, 12);
        rightColumn->addWidget(m_tabs);
        rightColumn->addWidget(m_pages, 1);
        row->addWidget(left, 5);
        row->addWidget(right, 4);
        return;
    }
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    auto* bar = new QHBoxLayout();
    auto* backButton = new ZeltoBackButton(48, content);
    backButton->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Back")));
    connect(backButton, &TapControl::tapped, content, back);
    auto* refresh = new KivoIconButton(QStringLiteral("refresh"), DesignContext::instance().copy(QStringLiteral("Refresh")), 44, 22, content);
    connect(refresh, &TapControl::tapped, content, [self] {
        if (self) {
            QCoro::Task<void> again = self->m_state->load();
        }
    });
    bar->addWidget(backButton);
    bar->addStretch(1);
    bar->addWidget(refresh);
    column->addLayout(bar);
    QWidget* heroBox = hero(content, false);
    heroBox->setMaximumHeight(420);
    column->addWidget(heroBox, 2);
    column->addWidget(m_tabs);
    column->addWidget(m_pages, 3);
    column->addWidget(brochureButtons(content));
}

}  // namespace project_explorer_page
