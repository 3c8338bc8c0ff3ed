// The deals filter bar.
#include "screens/deals_list/deals_filter_bar.h"

#include "kivo/pages/page_controls.h"

#include "components/date_range/date_range_picker.h"
#include "kivo/controls/icon_button.h"
#include "store/app_stores.h"
#include "store/filter_store.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>

namespace {


QWidget* sidewaysRow(const QList<SelectChip*>& chips, QWidget* parent) {
    auto* scroller = new QScrollArea(parent);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setFixedHeight(42);
    scroller->viewport()->setAutoFillBackground(false);
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);
    for (SelectChip* chip : chips) {
        chip->setParent(row);
        layout->addWidget(chip);
    }
    layout->addStretch(1);
    scroller->setWidget(row);
    // The chips stand on the filter card itself (setWidget fills the row's background).
    row->setAutoFillBackground(false);
    return scroller;
}

}  // namespace

DealsFilterBar::DealsFilterBar(Inputs inputs, QWidget* parent) : QWidget(parent), m_inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("deals_filter_bar"));
    const KivoPalette& palette = design::palette();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);

    auto* first = new QHBoxLayout();
    first->setSpacing(10);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("deals_search"));
    m_search->setPlaceholderText(design::context().copy(QStringLiteral("Search here...")));
    m_search->setAccessibleName(design::context().copy(QStringLiteral("Search here...")));
    m_search->setText(m_inputs.searchText);
    m_search->setMinimumHeight(static_cast<int>(44 * m_inputs.scale));
    m_search->setFont(design::font(design::theme().text.bodyMedium));
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        m_search->clearFocus();
        if (m_inputs.onSearch) {
            m_inputs.onSearch(m_search->text());
        }
    });
    first->addWidget(m_search, 1);
    if (!m_inputs.searchText.isEmpty()) {
        auto* clear = new KivoIconButton(QStringLiteral("close"), design::context().copy(QStringLiteral("Clear")), 40, 20, this);
        clear->setObjectName(QStringLiteral("deals_search_clear"));
        connect(clear, &TapControl::tapped, this, [this] {
            m_search->clear();
            if (m_inputs.onSearch) {
                m_inputs.onSearch(QString());
            }
        });
        first->addWidget(clear);
    }
    const bool rangeSet = !app_stores::filterStore().startDate().isEmpty();
    m_date = new KivoIconButton(rangeSet ? QStringLiteral("check_circle") : QStringLiteral("view_list"),
                                design::context().copy(QStringLiteral("Date range")), 44, 22, this);
    m_date->setObjectName(QStringLiteral("deals_date_range"));
    if (rangeSet) {
        m_date->setColor(palette.primaryText);
    }
    connect(m_date, &TapControl::tapped, this, &DealsFilterBar::openDatePicker);
    first->addWidget(m_date);
    column->addLayout(first);

    for (DealStageFilter filter : dealStageFilters()) {
        auto* chip = new SelectChip(design::context().copy(stageFilterLabel(filter)), filter == m_inputs.stage);
        chip->setObjectName(QStringLiteral("stage_chip_%1").arg(static_cast<int>(filter)));
        connect(chip, &TapControl::tapped, this, [this, filter] {
            if (m_inputs.onStage) {
                m_inputs.onStage(filter);
            }
        });
        m_stageChips.append(chip);
    }
    column->addWidget(sidewaysRow(m_stageChips, this));

    auto* typeRow = new QHBoxLayout();
    typeRow->setSpacing(8);
    for (DealTypeFilter filter : dealTypeFilters()) {
        auto* chip = new SelectChip(design::context().copy(typeFilterLabel(filter)), filter == m_inputs.type);
        chip->setObjectName(QStringLiteral("type_chip_%1").arg(static_cast<int>(filter)));
        connect(chip, &TapControl::tapped, this, [this, filter] {
            if (m_inputs.onType) {
                m_inputs.onType(filter);
            }
        });
        m_typeChips.append(chip);
    }
    typeRow->addWidget(sidewaysRow(m_typeChips, this), 1);
    if (m_inputs.activeFilterCount > 0) {
        m_clear = new SelectChip(design::context().copy(QStringLiteral("Clear")) + QStringLiteral(" (%1)").arg(m_inputs.activeFilterCount),
                                 false, this);
        m_clear->setObjectName(QStringLiteral("deals_clear_filters"));
        m_clear->setDanger(true);
        connect(m_clear, &TapControl::tapped, this, [this] {
            if (m_inputs.onClearAll) {
                m_inputs.onClearAll();
            }
        });
        typeRow->addWidget(m_clear);
    }
    column->addLayout(typeRow);
}

SelectChip* DealsFilterBar::stageChip(DealStageFilter filter) const {
    const int index = static_cast<int>(filter);
    return index < m_stageChips.size() ? m_stageChips[index] : nullptr;
}

SelectChip* DealsFilterBar::typeChip(DealTypeFilter filter) const {
    const int index = static_cast<int>(filter);
    return index < m_typeChips.size() ? m_typeChips[index] : nullptr;
}

std::pair<QString, QString> DealsFilterBar::rangeTexts(QDate start, QDate end) {
    return {start.toString(QStringLiteral("yyyy-MM-dd")), end.toString(QStringLiteral("yyyy-MM-dd"))};
}

std::optional<QDate> DealsFilterBar::presetOf(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

void DealsFilterBar::openDatePicker() {
    FilterStore& filters = app_stores::filterStore();
    QPointer<QDialog> dialog = new QDialog(window());
    dialog->setObjectName(QStringLiteral("deals_date_range_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    auto* layout = new QVBoxLayout(dialog);
    QPointer<DealsFilterBar> self(this);
    auto onApply = [self, dialog](QDate start, QDate end) {
        if (self && self->m_inputs.onDateRange) {
            const auto [from, to] = rangeTexts(start, end);
            self->m_inputs.onDateRange(from, to);
        }
        if (dialog) {
            dialog->accept();
        }
    };
    auto onCancel = [dialog] {
        if (dialog) {
            dialog->reject();
        }
    };
    auto* picker = new CustomDateRangePicker(QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                                             QDateTime(QDate(2100, 1, 1), QTime(0, 0)), presetOf(filters.startDate()),
                                             presetOf(filters.endDate()), onApply, onCancel, dialog);
    layout->addWidget(picker);
    dialog->open();
}
