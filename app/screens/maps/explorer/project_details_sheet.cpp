// The project details sheet's frame: header, banner, tab bar, pages and bottom actions.
#include "screens/maps/explorer/project_details_sheet.h"

#include "kivo/bars/liquid_bars.h"
#include "kivo/content/cached_image.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/status_pill.h"
#include "locale/launchers.h"
#include "networks/projects/project_api_service.h"
#include "screens/maps/explorer/details_tab_views.h"
#include "screens/maps/explorer/explorer_kit.h"
#include "screens/maps/filters/filter_controls.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/dotenv.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace project_details {
namespace {

const QStringList& tabNames() {
    static const QStringList names{QStringLiteral("Overview"), QStringLiteral("Pricing"),   QStringLiteral("Location"),
                                   QStringLiteral("Developer"), QStringLiteral("Units"),     QStringLiteral("Amenities"),
                                   QStringLiteral("Media"),    QStringLiteral("Timeline")};
    return names;
}

PillTone toneOf(StatusTone tone) {
    switch (tone) {
        case StatusTone::Green: return PillTone::success;
        case StatusTone::Orange: return PillTone::warning;
        case StatusTone::Red: return PillTone::danger;
        case StatusTone::BlueGrey: break;
    }
    return PillTone::neutral;
}

}  // namespace

ProjectDetailsSheet::ProjectDetailsSheet(projects::Project project, std::shared_ptr<projects::ApiService> api,
                                         std::function<void()> close, QWidget* parent)
    : QWidget(parent), m_state(project), m_close(std::move(close)) {
    setObjectName(QStringLiteral("project_details_sheet"));
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Project details")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 12);
    column->setSpacing(10);

    // Header: the drag handle, the texts and chips, the close control.
    auto* handle = new QWidget(this);
    handle->setFixedSize(44, 5);
    handle->setStyleSheet(QStringLiteral("background:%1;border-radius:2px;").arg(design::palette().divider.name()));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout();
    header->setSpacing(8);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    m_title = page_text::named(page_text::label({}, page_text::Role::title, this), QStringLiteral("details_title"));
    m_subtitle = page_text::named(page_text::label({}, page_text::Role::caption, this), QStringLiteral("details_subtitle"));
    m_chips = new QWidget(this);
    new QHBoxLayout(m_chips);
    m_chips->layout()->setContentsMargins(0, 0, 0, 0);
    m_chips->layout()->setSpacing(6);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    texts->addWidget(m_chips, 0, Qt::AlignLeading);
    header->addLayout(texts, 1);
    auto* closeButton = new KivoIconButton(QStringLiteral("close"), DesignContext::instance().copy(QStringLiteral("Close")), 40, 22, this);
    connect(closeButton, &TapControl::tapped, this, [this] {
        if (m_close) {
            m_close();
        }
    });
    header->addWidget(closeButton, 0, Qt::AlignTop);
    column->addLayout(header);

    // The cover banner (16 : 7 of the sheet's width at most 220 high).
    m_banner = new QWidget(this);
    m_banner->setFixedHeight(170);
    m_bannerSlot = new QVBoxLayout(m_banner);
    m_bannerSlot->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_banner);

    QStringList labels;
    for (const QString& name : tabNames()) {
        labels.append(DesignContext::instance().copy(name));
    }
    m_tabs = new ZeltoLiquidTabBar(labels, this);
    m_tabs->setObjectName(QStringLiteral("details_tabs"));
    m_tabs->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Project details")));
    m_tabs->setScrollable(true);
    m_tabs->setTabAlignment(TabAlignment::start);
    column->addWidget(m_tabs);
    m_pages = new QStackedWidget(this);
    column->addWidget(m_pages, 1);
    connect(m_tabs, &ZeltoLiquidTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);

    auto* actions = new QHBoxLayout();
    actions->setSpacing(10);
    auto* closeAction = new ZeltoLiquidButton(DesignContext::instance().copy(QStringLiteral("Close")), this);
    closeAction->setGlass(true);
    closeAction->setSyncAction([this] {
        if (m_close) {
            m_close();
        }
    });
    m_openMaps = new ZeltoLiquidButton(DesignContext::instance().copy(QStringLiteral("Open in Maps")), this);
    m_openMaps->setObjectName(QStringLiteral("details_open_maps"));
    m_openMaps->setSyncAction([this] {
        if (const auto point = m_state.location()) {
            launchMaps(*point);
        }
    });
    actions->addWidget(closeAction, 1);
    actions->addWidget(m_openMaps, 1);
    column->addLayout(actions);

    redraw();
    QCoro::Task<void> payload = loadPayload(QPointer<ProjectDetailsSheet>(this), api, project);
    QCoro::Task<void> units = loadUnits(QPointer<ProjectDetailsSheet>(this), api, project);
}

ProjectDetailsSheet::~ProjectDetailsSheet() = default;

QCoro::Task<void> ProjectDetailsSheet::loadPayload(QPointer<ProjectDetailsSheet> self,
                                                   std::shared_ptr<projects::ApiService> api, projects::Project project) {
    std::optional<boost::json::object> payload;
    if (api) {
        QCoro::Task<std::optional<boost::json::object>> loading = ProjectDetailsSheetState::loadPayload(*api, std::move(project));
        payload = co_await std::move(loading);
    }
    if (self) {
        self->m_state.payloadFinished(std::move(payload));
        self->redraw();
    }
}

QCoro::Task<void> ProjectDetailsSheet::loadUnits(QPointer<ProjectDetailsSheet> self,
                                                 std::shared_ptr<projects::ApiService> api, projects::Project project) {
    QList<boost::json::object> units;
    if (api) {
        QCoro::Task<QList<boost::json::object>> loading = ProjectDetailsSheetState::loadUnits(*api, std::move(project));
        units = co_await std::move(loading);
    }
    if (self) {
        self->m_state.unitsFinished(std::move(units));
        self->redraw();
    }
}

void ProjectDetailsSheet::redraw() {
    page_text::setText(m_title, m_state.titleText());
    const QString subtitle = m_state.subtitle();
    page_text::setText(m_subtitle, subtitle);
    m_subtitle->setVisible(!subtitle.trimmed().isEmpty());

    auto* chips = static_cast<QHBoxLayout*>(m_chips->layout());
    while (QLayoutItem* item = chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString status = m_state.statusText();
    const QString chip = ProjectDetailsSheetState::statusChipText(status);
    auto* statusChip = new StatusPill(chip, toneOf(ProjectDetailsSheetState::statusColor(chip)), {}, m_chips);
    statusChip->setObjectName(QStringLiteral("details_status"));
    chips->addWidget(statusChip);
    if (m_state.loading()) {
        auto* loading = new StatusPill(QStringLiteral("LOADING..."), PillTone::info, {}, m_chips);
        loading->setObjectName(QStringLiteral("details_loading"));
        chips->addWidget(loading);
    }
    chips->addStretch(1);

    // The banner: the first image, or the apartment fallback.
    while (QLayoutItem* item = m_bannerSlot->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList images = m_state.bannerImages();
    QWidget* banner = nullptr;
    if (!images.isEmpty()) {
        banner = new CoverImage(images.front(), 16, m_banner);
    } else {
        auto* box = new ZeltoSurface(ZeltoSurfaceRole::denseContent, ZeltoSurfaceLevel::inset, m_banner);
        box->setRadius(16);
        auto* centre = new QVBoxLayout(box);
        centre->addWidget(maps::filter_kit::icon(QStringLiteral("apartment"), box, 48), 0, Qt::AlignCenter);
        banner = box;
    }
    banner->setObjectName(QStringLiteral("details_banner"));
    m_bannerSlot->addWidget(banner);

    // The pages, built again from the reader as it stands; the selected tab stays.
    const int current = std::max(0, m_tabs->currentIndex());
    while (m_pages->count() > 0) {
        QWidget* page = m_pages->widget(0);
        m_pages->removeWidget(page);
        page->deleteLater();
    }
    const OrvandMapExtractor reader = m_state.reader();
    const TabInputs in{m_state.project(), reader, status, [](projects::LatLng point) { launchMaps(point); }};
    for (auto* build : {overviewTab, pricingTab, locationTab, developerTab, unitsTab, amenitiesTab, mediaTab, timelineTab}) {
        m_pages->addWidget(build(in, m_pages));
    }
    m_pages->setCurrentIndex(current);
    m_openMaps->setButtonEnabled(m_state.location().has_value());
}

QString ProjectDetailsSheet::mapSearchHost() {
    const QString configured = appEnv().valueOr(QStringLiteral("ZELTO_MAP_SEARCH_HOST"), QString()).trimmed();
    return configured.isEmpty() ? QString(launchers::kMapSearchHost) : configured;
}

void ProjectDetailsSheet::launchMaps(projects::LatLng point) {
    try {
        (void)launchers::launchUrl(ProjectDetailsSheetState::mapsSearchUrl(mapSearchHost(), point).toString());
    } catch (const std::exception&) {
        // A map that does not open is not reported.
    }
}

void ProjectDetailsSheet::open(QWidget* context, std::shared_ptr<projects::ApiService> api, projects::Project project) {
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.barrierColor = QColor(0, 0, 0, 115);
    options.maxWidth = 900;
    QWidget* window = context != nullptr ? context->window() : nullptr;
    const int height = window != nullptr ? window->height() * 80 / 100 : 640;
    (void)showZeltoLiquidBottomSheet(
        context,
        [api = std::move(api), project = std::move(project), height](ZeltoBottomSheet* sheet) -> QWidget* {
            QPointer<ZeltoBottomSheet> owner(sheet);
            auto* content = new ProjectDetailsSheet(project, api, [owner] {
                if (owner) {
                    owner->close();
                }
            });
            content->setMinimumHeight(height);
            return content;
        },
        options);
}

}  // namespace project_details
