// The project sidebar of the second-generation map on wide windows: "Projects" with the count and a
// refresh button (a spinner while a refresh runs), then every visible project as a row of the kit's
// virtual list (thumbnail, name, developer and district, status and price); the selected project's row
// is highlighted by its stable key.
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
class VirtualList;
class ZeltoActivityIndicator;
struct VirtualCard;

class SidebarV2 final : public QWidget {
    Q_OBJECT
public:
    SidebarV2(MapCatalogController& controller, std::function<void(const projects::Project&)> onSelect,
              std::function<void()> onRefresh, QWidget* parent = nullptr);

    // The selected project's key (empty: none).
    void setSelectedKey(const QString& key);
    [[nodiscard]] VirtualList* list() const { return m_list; }
    [[nodiscard]] QLabel* countLabel() const { return m_count; }
    [[nodiscard]] KivoIconButton* refreshButton() const { return m_refresh; }
    [[nodiscard]] ZeltoActivityIndicator* spinner() const { return m_spinner; }
    // The card of one project (the row keys are the stable keys, numbered when one repeats).
    [[nodiscard]] static VirtualCard rowCard(const CatalogProject& project, const QString& key);

private:
    void showRows(const CatalogList& visible);

    MapCatalogController& m_controller;
    std::function<void(const projects::Project&)> m_onSelect;
    QLabel* m_count = nullptr;
    KivoIconButton* m_refresh = nullptr;
    ZeltoActivityIndicator* m_spinner = nullptr;
    VirtualList* m_list = nullptr;
    QString m_selectedKey;
    // The shown rows' records by row key, and the cards kept by record (a refresh that keeps a project
    // keeps its card).
    QHash<QString, const CatalogProject*> m_rowRecords;
    QHash<const CatalogProject*, std::shared_ptr<const VirtualCard>> m_cards;
    // The list shown: it keeps the records the cards are kept by alive.
    CatalogList m_shown;
};
