// The search panel at the top of the second-generation map: the search field (its text is the
// catalogue's query), the drop-down of the best eight matches while the field has the focus, and the
// filter button with the count of active filter groups.
#pragma once

#include "models/projects/project_record.h"
#include "ui/controls/tap_control.h"

#include <QWidget>

#include <optional>

#include <functional>

class MapCatalogController;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class ZeltoOverlaySearchField;
class ZeltoSurface;

// The search bar's filter button: the outlined funnel in the on-surface colour while no filter group is
// on; otherwise the solid funnel in the primary colour with a 15 px round primary badge of the number of
// active groups over its top end corner (2 px in from the top and the end), which lets taps through.
class SearchFilterButtonV2 final : public TapControl {
    Q_OBJECT
public:
    explicit SearchFilterButtonV2(QWidget* parent = nullptr);
    void setActiveCount(int count);
    [[nodiscard]] int activeCount() const { return m_count; }
    // The badge's digits; none while no group is on.
    [[nodiscard]] std::optional<QString> badgeText() const;
    [[nodiscard]] QString icon() const;
    // Where the badge stands, in the button.
    [[nodiscard]] QRectF badgeRect() const;
    [[nodiscard]] QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintContent(QPainter& painter) override;

private:
    int m_count = 0;
};

class SearchPanelV2 final : public QWidget {
    Q_OBJECT
public:
    SearchPanelV2(MapCatalogController& controller, std::function<void(const projects::Project&)> onPick,
                  std::function<void()> onOpenFilters, QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* field() const;
    [[nodiscard]] bool resultsOpen() const { return m_resultsOpen; }
    [[nodiscard]] SearchFilterButtonV2* filterButton() const { return m_filters; }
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
    SearchFilterButtonV2* m_filters = nullptr;
    ZeltoSurface* m_results = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QLabel* m_empty = nullptr;
    QLabel* m_more = nullptr;
    bool m_resultsOpen = false;
};
