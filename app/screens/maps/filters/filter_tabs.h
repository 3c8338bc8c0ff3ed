// The six tab views of the classic filter panel. Each edits the panel's draft in place and then calls
// the change action; refresh() shows the draft again (the panel calls it on every tab after an edit).
#pragma once

#include "models/projects/project_filters.h"
#include "screens/maps/filters/filter_options.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class KivoSwitchRow;
class QLabel;
class QLineEdit;
class SelectChip;

namespace maps {

class FilterRangeSlider;
class FiltersMultiSelectChips;
class SearchableSelectTile;
class SingleSelectChips;

class FilterTabView : public QWidget {
    Q_OBJECT
public:
    FilterTabView(projects::ProjectFilters& filters, std::function<void()> onChanged, QWidget* parent);
    // Shows the draft again.
    virtual void refresh() = 0;

protected:
    void changed();
    projects::ProjectFilters& m_filters;

private:
    std::function<void()> m_onChanged;
};

class FiltersTabStatus final : public FilterTabView {
    Q_OBJECT
public:
    FiltersTabStatus(projects::ProjectFilters& filters, std::function<void()> onChanged, QWidget* parent = nullptr);
    void refresh() override;
    [[nodiscard]] QList<SelectChip*> chips() const { return m_chips; }
    [[nodiscard]] KivoSwitchRow* soldOutSwitch() const { return m_soldOut; }

private:
    QList<SelectChip*> m_chips;
    KivoSwitchRow* m_soldOut;
};

// A minimum and a maximum typed as whole numbers, put in order when editing ends (focus leaves, Enter) and
// when the view is created (a minimum above the maximum changes places and both fields are rewritten),
// never while typing; one range slider for both ends while both are set, which reports as it moves.
class RangeFields final : public QWidget {
    Q_OBJECT
public:
    struct Spec {
        QString minLabel;
        QString maxLabel;
        QString icon;
        double sliderMax = 0;
        bool caretToEnd = false;
        std::optional<double> projects::ProjectFilters::*min = nullptr;
        std::optional<double> projects::ProjectFilters::*max = nullptr;
        QString sliderName;
    };
    RangeFields(projects::ProjectFilters& filters, Spec spec, std::function<void()> onChanged, QWidget* parent);
    void refresh();
    [[nodiscard]] QLineEdit* minField() const { return m_min; }
    [[nodiscard]] QLineEdit* maxField() const { return m_max; }
    [[nodiscard]] FilterRangeSlider* slider() const { return m_slider; }
    // Swaps a minimum above the maximum in the draft and rewrites both fields; true when it did.
    bool putInOrder();

private:
    void rewriteFields();
    void writeBoth();
    void slid(double start, double end);
    projects::ProjectFilters& m_filters;
    Spec m_spec;
    std::function<void()> m_onChanged;
    QLineEdit* m_min;
    QLineEdit* m_max;
    FilterRangeSlider* m_slider;
};

class FiltersTabPrice final : public FilterTabView {
    Q_OBJECT
public:
    FiltersTabPrice(projects::ProjectFilters& filters, std::function<void()> onChanged, QWidget* parent = nullptr);
    void refresh() override;
    [[nodiscard]] RangeFields* range() const { return m_range; }
    [[nodiscard]] QLineEdit* minPsfField() const { return m_minPsf; }
    [[nodiscard]] QLineEdit* maxPsfField() const { return m_maxPsf; }
    [[nodiscard]] QLineEdit* downField() const { return m_down; }

private:
    RangeFields* m_range;
    QLineEdit* m_minPsf;
    QLineEdit* m_maxPsf;
    QLineEdit* m_down;
};

class FiltersTabArea final : public FilterTabView {
    Q_OBJECT
public:
    FiltersTabArea(projects::ProjectFilters& filters, std::function<void()> onChanged, QWidget* parent = nullptr);
    void refresh() override;
    [[nodiscard]] RangeFields* range() const { return m_range; }

private:
    RangeFields* m_range;
};

class FiltersTabUnits final : public FilterTabView {
    Q_OBJECT
public:
    FiltersTabUnits(projects::ProjectFilters& filters, const map_shared::FilterOptions& options,
                    std::function<void()> onChanged, QWidget* parent = nullptr);
    void refresh() override;
    [[nodiscard]] QList<FiltersMultiSelectChips*> groups() const { return m_groups; }

private:
    QList<FiltersMultiSelectChips*> m_groups;
};

// A date field of the handover tab: "Q3 2027" with a clear button, or "Any" dimmed; a tap picks a date.
class FilterDateField;

class FiltersTabHandover final : public FilterTabView {
    Q_OBJECT
public:
    // Opens the platform's date picker between `first` and `last` at `initial`; none when cancelled.
    using DatePicker = std::function<QCoro::Task<std::optional<QDate>>(QWidget* from, QDate initial, QDate first,
                                                                       QDate last)>;
    // Replaces the date picker (tests); empty restores the calendar dialog.
    static void setDatePicker(DatePicker picker);

    FiltersTabHandover(projects::ProjectFilters& filters, std::function<void()> onChanged, QWidget* parent = nullptr);
    void refresh() override;
    [[nodiscard]] QList<SelectChip*> presets() const { return m_presets; }
    [[nodiscard]] QList<FilterDateField*> dateFields() const { return m_dates; }
    // Runs the date picker for one of the four dates and stores what was picked.
    QCoro::Task<void> pick(int field);

private:
    [[nodiscard]] std::optional<dart::DartDateTime>& date(int field);
    QList<SelectChip*> m_presets;
    QWidget* m_presetRow;
    QList<FilterDateField*> m_dates;
};

class FiltersTabMore final : public FilterTabView {
    Q_OBJECT
public:
    FiltersTabMore(projects::ProjectFilters& filters, const map_shared::FilterOptions& options,
                   std::function<void()> onChanged, QWidget* parent = nullptr);
    void refresh() override;
    [[nodiscard]] SearchableSelectTile* districtTile() const { return m_district; }
    [[nodiscard]] SearchableSelectTile* developerTile() const { return m_developer; }
    [[nodiscard]] FiltersMultiSelectChips* amenities() const { return m_amenities; }
    [[nodiscard]] SingleSelectChips* ownership() const { return m_ownership; }
    [[nodiscard]] QLineEdit* minServiceField() const { return m_minSvc; }
    [[nodiscard]] QLineEdit* maxServiceField() const { return m_maxSvc; }
    [[nodiscard]] KivoSwitchRow* brochureSwitch() const { return m_brochure; }
    [[nodiscard]] KivoSwitchRow* paymentPlanSwitch() const { return m_paymentPlan; }

private:
    SearchableSelectTile* m_district;
    SearchableSelectTile* m_developer;
    FiltersMultiSelectChips* m_amenities;
    SingleSelectChips* m_ownership;
    QLineEdit* m_minSvc;
    QLineEdit* m_maxSvc;
    KivoSwitchRow* m_brochure;
    KivoSwitchRow* m_paymentPlan;
};

}  // namespace maps
