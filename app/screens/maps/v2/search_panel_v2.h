// The search panel at the top of the second-generation map: the search field (its text is the
// catalogue's query), the drop-down of the best eight matches while the field has the focus, and the
// filter button with the count of active filter groups.
#pragma once

#include "models/projects/project_record.h"

#include <QWidget>

#include <functional>

class MapCatalogController;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class ZeltoOverlayCircleButton;
class ZeltoOverlaySearchField;
class ZeltoSurface;

class SearchPanelV2 final : public QWidget {
    Q_OBJECT
public:
    SearchPanelV2(MapCatalogController& controller, std::function<void(const projects::Project&)> onPick,
                  std::function<void()> onOpenFilters, QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* field() const;
    [[nodiscard]] bool resultsOpen() const { return m_resultsOpen; }
    [[nodiscard]] ZeltoOverlayCircleButton* filterButton() const { return m_filters; }
    // The rows of the drop-down (each named by its project's name, developer and district).
    [[nodiscard]] QList<QWidget*> resultRows() const;
    [[nodiscard]] QLabel* moreLine() const { return m_more; }

    // The field's edit: the query becomes the whole text.
    void onChanged(const QString& text);
    void clear();
    void syncVisibility();
    void pick(const projects::Project& project);

Q_SIGNALS:
    // The panel's height changed (the drop-down opened or closed).
    void resized();

private:
    void buildResults();

    MapCatalogController& m_controller;
    std::function<void(const projects::Project&)> m_onPick;
    std::function<void()> m_onOpenFilters;
    ZeltoOverlaySearchField* m_search = nullptr;
    ZeltoOverlayCircleButton* m_filters = nullptr;
    ZeltoSurface* m_results = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QLabel* m_empty = nullptr;
    QLabel* m_more = nullptr;
    bool m_resultsOpen = false;
};
