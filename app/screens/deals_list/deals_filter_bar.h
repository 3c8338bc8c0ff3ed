// The panel at the top of the deals list: search box, date-range button, stage chips, type chips and,
// while any filter is active, the clear pill. It holds no state: the page gives it what it shows and
// gets every choice back.
#pragma once

#include "screens/deals_list/deal_rules.h"
#include "ui/controls/tap_control.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QVariantAnimation;
class KivoIconButton;

// One selectable chip of the bar: its label in bold, fully rounded; selected on the primary container
// with a primary edge of 1.2 and its text colour, else on the high surface container with the outline
// variant edge of 0.8. A change of selection fades between the two over 180 ms, linearly.
class DealFilterChip final : public TapControl {
    Q_OBJECT
public:
    DealFilterChip(const QString& label, bool selected, double scale, QWidget* parent = nullptr);
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QString label() const { return m_label; }
    // 0 unselected … 1 selected, as painted now.
    [[nodiscard]] double selection() const { return m_shown; }
    [[nodiscard]] QSize sizeHint() const override;
    static constexpr int kTransitionMs = 180;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    bool m_selected;
    double m_scale;
    double m_shown;
    QVariantAnimation* m_fade = nullptr;
};

// The clear pill: a close icon and "Clear (n)" in the red accent on a faint red fill with a red edge.
class DealsClearPill final : public TapControl {
    Q_OBJECT
public:
    DealsClearPill(const QString& label, double scale, QWidget* parent = nullptr);
    void setLabel(const QString& label);
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    double m_scale;
};

// The date-range button, 44 high: a date-range icon; while a range is set, tinted with the primary
// colour, edged and iconed in it, with a check-circle icon beside.
class DealsDateButton final : public TapControl {
    Q_OBJECT
public:
    DealsDateButton(bool rangeSet, double scale, QWidget* parent = nullptr);
    [[nodiscard]] bool highlighted() const { return m_set; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    bool m_set;
    double m_scale;
};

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
    [[nodiscard]] DealsDateButton* dateButton() const { return m_date; }
    [[nodiscard]] DealFilterChip* stageChip(DealStageFilter filter) const;
    [[nodiscard]] DealFilterChip* typeChip(DealTypeFilter filter) const;
    // None while no filter is active.
    [[nodiscard]] DealsClearPill* clearPill() const;

    // Shows a new stage, type and count in place (the chips fade to their new selection), as the page
    // does when nothing else of the bar changed.
    void showChoices(DealStageFilter stage, DealTypeFilter type, int activeFilterCount);

    // A chip's text in the user's language: the bar's own pairs ("SPA" stays "SPA"), "Downpayment"
    // through the UI copy.
    [[nodiscard]] static QString stageText(DealStageFilter filter, bool arabic);
    [[nodiscard]] static QString typeText(DealTypeFilter filter, bool arabic);
    [[nodiscard]] static QString clearText(int count, bool arabic);

    // The picker's range as the page receives it: both dates as "yyyy-MM-dd".
    [[nodiscard]] static std::pair<QString, QString> rangeTexts(QDate start, QDate end);
    // A stored date text parsed for the picker's preset (none when it does not parse).
    [[nodiscard]] static std::optional<QDate> presetOf(const QString& text);

    // The date-range picker over the stored range, as the date button opens it (also the workspace
    // header's "Filter deals"): a dialog over grey at 50 %, closed by a click outside it.
    void openDatePicker();

private:
    Inputs m_inputs;
    QLineEdit* m_search = nullptr;
    DealsDateButton* m_date = nullptr;
    QList<DealFilterChip*> m_stageChips;
    QList<DealFilterChip*> m_typeChips;
    DealsClearPill* m_clear = nullptr;
};
