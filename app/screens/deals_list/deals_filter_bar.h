// The panel at the top of the deals list: search box, date-range button, stage chips, type chips and,
// while any filter is active, the clear pill. It holds no state: the page gives it what it shows and
// gets every choice back.
#pragma once

#include "screens/deals_list/deal_rules.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class KivoIconButton;
class SelectChip;

class DealsFilterBar final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        double scale = 1.0;
        QString searchText;
        std::function<void(const QString& text)> onSearch;
        DealStageFilter stage = DealStageFilter::all;
        std::function<void(DealStageFilter)> onStage;
        DealTypeFilter type = DealTypeFilter::all;
        std::function<void(DealTypeFilter)> onType;
        std::function<void(const QString& start, const QString& end)> onDateRange;
        std::function<void()> onClearAll;
        int activeFilterCount = 0;
    };

    explicit DealsFilterBar(Inputs inputs, QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* searchField() const { return m_search; }
    [[nodiscard]] KivoIconButton* dateButton() const { return m_date; }
    [[nodiscard]] SelectChip* stageChip(DealStageFilter filter) const;
    [[nodiscard]] SelectChip* typeChip(DealTypeFilter filter) const;
    // None while no filter is active.
    [[nodiscard]] SelectChip* clearPill() const { return m_clear; }

    // The picker's range as the page receives it: both dates as "yyyy-MM-dd".
    [[nodiscard]] static std::pair<QString, QString> rangeTexts(QDate start, QDate end);
    // A stored date text parsed for the picker's preset (none when it does not parse).
    [[nodiscard]] static std::optional<QDate> presetOf(const QString& text);

    // The date-range picker over the stored range, as the date button opens it (also the workspace
    // header's "Filter deals").
    void openDatePicker();

private:
    Inputs m_inputs;
    QLineEdit* m_search = nullptr;
    KivoIconButton* m_date = nullptr;
    QList<SelectChip*> m_stageChips;
    QList<SelectChip*> m_typeChips;
    SelectChip* m_clear = nullptr;
};
