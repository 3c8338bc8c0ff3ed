// The project sidebar of the second-generation map on wide windows: "Projects" with the count and a
// refresh button (a spinner while a refresh runs), then every visible project as a row of its own
// (SidebarV2Rows: thumbnail, name, developer and district, status dot, status and price); the selected
// project's row is tinted by its stable key.
#pragma once

#include "models/maps_v2/catalog_project.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class KivoIconButton;
class MapCatalogController;
class QLabel;
class SidebarV2Rows;
class ZeltoActivityIndicator;
struct SidebarV2Row;

class SidebarV2 final : public QWidget {
    Q_OBJECT
public:
    SidebarV2(MapCatalogController& controller, std::function<void(const projects::Project&)> onSelect,
              std::function<void()> onRefresh, QWidget* parent = nullptr);

    // The selected project's key (empty: none).
    void setSelectedKey(const QString& key);
    [[nodiscard]] SidebarV2Rows* list() const { return m_list; }
    [[nodiscard]] QLabel* countLabel() const { return m_count; }
    [[nodiscard]] KivoIconButton* refreshButton() const { return m_refresh; }
    [[nodiscard]] ZeltoActivityIndicator* spinner() const { return m_spinner; }
    // The row of one project (the row keys are the stable keys, numbered when one repeats).
    [[nodiscard]] static SidebarV2Row rowOf(const CatalogProject& project, const QString& key);

private:
    void showRows(const CatalogList& visible);

    MapCatalogController& m_controller;
    std::function<void(const projects::Project&)> m_onSelect;
    QLabel* m_count = nullptr;
    KivoIconButton* m_refresh = nullptr;
    ZeltoActivityIndicator* m_spinner = nullptr;
    SidebarV2Rows* m_list = nullptr;
    QString m_selectedKey;
    // The shown rows' records by row key.
    QHash<QString, const CatalogProject*> m_rowRecords;
    // The list shown: it keeps the records alive.
    CatalogList m_shown;
};
