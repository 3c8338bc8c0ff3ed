// The second-generation map's filter sheet and its active filter chips. Both edit the catalogue's
// filters directly: every tap replaces the value (no apply step; "Done" only closes the sheet). The sheet
// offers the facets of the whole catalogue: statuses, emirates, price and price per square foot ranges,
// unit types, layouts, handover years, searchable areas and developers, ownership and two switches. The
// chips show each active value with a delete button, then "Clear". Their texts are English, but for the
// project count.
#pragma once

#include "kivo/pages/range_slider.h"

#include <QFuture>
#include <QHash>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class KivoTextButton;
class MapCatalogController;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QKeyEvent;
class QMouseEvent;

// One range slider from 0 to its bound in 100 steps, a thumb for each end, and below it the range in
// the primary colour ("Any", dimmed, while neither end is set). It reports as a thumb moves: the start
// when above 0, the end when below the bound (a thumb at its end clears that side). The pointer drags
// the nearer thumb; the keyboard moves the current one (Left, Right; Tab switches to the other).
class PriceRange final : public RangeSlider {
    Q_OBJECT
public:
    using Changed = std::function<void(std::optional<double> min, std::optional<double> max)>;
    PriceRange(const QString& name, double upper, std::optional<double> min, std::optional<double> max, bool money,
               Changed onChanged, QWidget* parent = nullptr);

    [[nodiscard]] QLabel* label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void moved() override;

private:
    void showRange();

    bool m_money;
    std::optional<double> m_min;
    std::optional<double> m_max;
    Changed m_onChanged;
    QLabel* m_label;
};

class FilterSheetV2 final : public QWidget {
    Q_OBJECT
public:
    FilterSheetV2(MapCatalogController& controller, std::function<void()> onDone, QWidget* parent = nullptr);

    [[nodiscard]] KivoTextButton* clearAll() const { return m_clearAll; }
    [[nodiscard]] QLabel* countLabel() const { return m_count; }
    [[nodiscard]] QLineEdit* areaSearch() const { return m_areaSearch; }
    [[nodiscard]] QLineEdit* developerSearch() const { return m_developerSearch; }
    // The labels of the chips shown in a section ("Status", "Area" …).
    [[nodiscard]] QStringList chipLabels(const QString& section) const;

private:
    void rebuild();

    MapCatalogController& m_controller;
    QLabel* m_count = nullptr;
    KivoTextButton* m_clearAll = nullptr;
    QLineEdit* m_areaSearch = nullptr;
    QLineEdit* m_developerSearch = nullptr;
    // Each section's rebuilt part, by title.
    QHash<QString, QWidget*> m_bodies;
    QHash<QString, QVBoxLayout*> m_slots;
};

class ActiveFilterChipsV2 final : public QWidget {
    Q_OBJECT
public:
    explicit ActiveFilterChipsV2(MapCatalogController& controller, QWidget* parent = nullptr);
    [[nodiscard]] QStringList labels() const;

Q_SIGNALS:
    // The chips were laid out again (the row may have appeared or gone).
    void rebuilt();

private:
    void rebuild();

    MapCatalogController& m_controller;
    QHBoxLayout* m_row = nullptr;
    QWidget* m_strip = nullptr;
};

namespace filter_sheet_v2 {
// Opens the sheet over the window of `context` (at most 640 wide); finishes when it closes.
QFuture<QVariant> showFilterSheetV2(QWidget* context, MapCatalogController& controller);
}  // namespace filter_sheet_v2
