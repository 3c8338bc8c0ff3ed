// The facet picker: a modal dialog listing a facet's values (searchable, on the kit's virtual list) with
// a tick and a count each; "Done" hands back the ticked keys, the close button or a dismissal nothing.
// It draws MapsV3FacetPickerState.
#pragma once

#include "services/maps_v3/maps_v3_filter_controls.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>
#include <vector>

class KivoTextButton;
class QLabel;
class QLineEdit;
class VirtualList;

class MapsV3FacetPicker final : public QWidget {
    Q_OBJECT
public:
    MapsV3FacetPicker(const QString& title, std::vector<MapsV3FacetValue> values, MapsV3TextSet initialSelection,
                      QWidget* parent = nullptr);

    [[nodiscard]] MapsV3FacetPickerState& state() { return m_state; }
    [[nodiscard]] QLineEdit* searchField() const { return m_search; }
    [[nodiscard]] VirtualList* list() const { return m_list; }
    [[nodiscard]] QLabel* selectedLabel() const { return m_selected; }
    // Ticks or unticks a value as a tap on its row does.
    void toggle(const QString& key);

Q_SIGNALS:
    // "Done" (true) or the close button (false).
    void finished(bool done);

private:
    void redraw();

    MapsV3FacetPickerState m_state;
    QLineEdit* m_search;
    QLabel* m_selected;
    KivoTextButton* m_clear;
    VirtualList* m_list;
    QLabel* m_empty;
};

namespace maps_v3_facet_picker {
// Opens the picker over the window of `context`: the chosen keys, or none when it was closed.
QCoro::Task<std::optional<MapsV3TextSet>> pick(QWidget* context, QString title, std::vector<MapsV3FacetValue> values,
                                               MapsV3TextSet selection);
}  // namespace maps_v3_facet_picker
