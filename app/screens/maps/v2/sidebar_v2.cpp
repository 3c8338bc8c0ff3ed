// The second-generation map's project sidebar.
#include "screens/maps/v2/sidebar_v2.h"

#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_text.h"
#include "screens/maps/map_controls.h"
#include "screens/maps/v2/map_v2_rules.h"
#include "screens/maps/v2/sidebar_v2_rows.h"
#include "services/maps/map_shared_format.h"
#include "services/maps_v2/map_catalog_controller.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Only web addresses are asked for; anything else shows the placeholder.
QString thumbnailOf(const CatalogProject& record) {
    // An empty thumbnail skips the URL check altogether. Otherwise the surrounding spaces are
    // trimmed first; a text of spaces alone becomes empty, which QUrl counts as invalid, so it
    // gives an empty address too.
    const std::optional<QString> first =
        record.thumbnail.isEmpty() ? std::nullopt : std::optional<QString>(record.thumbnail.trimmed());
    if (!first) {
        return {};
    }
    const QUrl url(*first);
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
                   !url.host().isEmpty()
               ? *first
               : QString();
}

}  // namespace

// Builds the panel first and starts the two observers last, because the first one fills m_list
// through showRows. The controller is held by reference, so it must outlive the sidebar.
SidebarV2::SidebarV2(MapCatalogController& controller, std::function<void(const projects::Project&)> onSelect,
                     std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_onSelect(std::move(onSelect)) {
    setObjectName(QStringLiteral("sidebar_v2"));
    // The extra 10 is the layout's right margin below, so the panel itself comes out exactly
    // kSidebarWidth wide.
    setFixedWidth(map_v2::kSidebarWidth + 10);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 10, 10, 10);
    auto* panel = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, this);
    panel->setRadius(20);
    panel->setContentsMargins(12, 12, 12, 8);
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    // The sidebar's texts are English in both languages.
    header->addWidget(page_text::label(QStringLiteral("Projects"), page_text::Role::heading, panel));
    m_count = page_text::named(page_text::label(QStringLiteral("0"), page_text::Role::accent, panel),
                               QStringLiteral("sidebar_count"));
    header->addWidget(m_count);
    header->addStretch(1);
    m_spinner = new ZeltoActivityIndicator(std::nullopt, panel);
    m_spinner->setFixedSize(14, 14);
    header->addWidget(m_spinner);
    m_refresh = new KivoIconButton(QStringLiteral("refresh"), QStringLiteral("Refresh"), 32, 18, panel);
    // The callback moves into the handler, as nothing else needs it. An empty one makes the tap do
    // nothing.
    connect(m_refresh, &TapControl::tapped, this, [onRefresh = std::move(onRefresh)] {
        if (onRefresh) {
            onRefresh();
        }
    });
    header->addWidget(m_refresh);
    column->addLayout(header);
    auto* divider = new QWidget(panel);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(design::palette().divider.name(QColor::HexArgb)));
    column->addWidget(divider);

    m_list = new SidebarV2Rows(panel);
    m_list->setObjectName(QStringLiteral("sidebar_v2_list"));
    m_list->setAccessibleName(design::context().pick(QStringLiteral("Projects"), QStringLiteral("المشاريع")));
    m_list->setPlaceholder(QStringLiteral("No projects match."));
    column->addWidget(m_list, 1);
    // The list knows only row keys; the record is looked up at the moment of the pick. A key
    // without a record gives a null pointer and is ignored.
    m_list->setOnPick([this](const QString& key) {
        if (const CatalogProject* record = m_rowRecords.value(key); record != nullptr && m_onSelect) {
            m_onSelect(record->project());
        }
    });

    // One observer sets both the number and the rows from the same list, so the count cannot drift
    // from what is shown.
    reactive::observe(m_count, [this] {
        const CatalogList& visible = m_controller.visible().get();
        page_text::setText(m_count, QString::number(visible.size()));
        showRows(visible);
    });
    // The button and the spinner take turns in the header: while a refresh runs the button is
    // hidden, so it cannot be tapped again.
    reactive::observe(m_refresh, [this] {
        const bool busy = m_controller.refreshing().get();
        m_refresh->setVisible(!busy);
        m_spinner->setVisible(busy);
    });
}

// The key comes from the caller because a repeated project needs one that differs from its stable
// id. The status is lowercased once, so its label and its colour are looked up by the same text.
// Without a minimum price the price text is empty, and the row then gives its width to the status.
SidebarV2Row SidebarV2::rowOf(const CatalogProject& project, const QString& key) {
    const QString status = project.status.toLower();
    return SidebarV2Row{key,
                        project.name,
                        map_v2::metaLine(project),
                        map_shared::statusLabel(status),
                        map_controls::statusColor(status),
                        project.minPrice ? map_shared::formatMoneyCompact(project.minPrice) : QString(),
                        thumbnailOf(project)};
}

void SidebarV2::showRows(const CatalogList& visible) {
    std::vector<SidebarV2Row> rows;
    rows.reserve(visible.size());
    QHash<QString, const CatalogProject*> records;
    QHash<QString, int> seen;
    for (const CatalogProject* record : visible.items()) {
        const QString& stable = record->stableId;
        // The old count is read before it goes up: the ids a, b, a, a get the keys a, b, a#1, a#2.
        // Unique keys let a pick find its own record and keep the tint to one row.
        const int repeat = seen[stable]++;
        const QString key = repeat == 0 ? stable : stable + u'#' + QString::number(repeat);
        records.insert(key, record);
        rows.push_back(rowOf(*record, key));
    }
    // The record pointers stay valid only while m_shown holds their list, so these two members
    // must change together. Both are in place before the rows reach the list, since a pick looks
    // its key up in m_rowRecords.
    m_shown = visible;
    m_rowRecords = std::move(records);
    m_list->setRows(std::move(rows));
    // Applied again because the selected project may have entered or left the visible list.
    setSelectedKey(m_selectedKey);
}

// The wanted key is remembered even when no row has it; the list then gets an empty key and shows
// no tint. When a later list brings the project back, showRows calls this again and the tint
// returns.
void SidebarV2::setSelectedKey(const QString& key) {
    m_selectedKey = key;
    // The tint follows the stable key: a refresh that replaces the records keeps it.
    m_list->setSelectedKey(m_rowRecords.contains(key) ? key : QString());
}
