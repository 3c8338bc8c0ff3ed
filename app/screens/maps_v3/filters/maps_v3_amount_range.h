// The filter editor's amount range: "Minimum" and "Maximum" in AED as free text, parsed on every
// keystroke (Arabic-Indic digits too), with the error line under the fields. It draws
// MapsV3AmountRangeState and reports (minimum, maximum, valid) after every edit.
#pragma once

#include "services/maps_v3/maps_v3_filter_controls.h"

#include <QWidget>

#include <functional>
#include <optional>

class GlassTextField;
class QBoxLayout;
class QLabel;

class MapsV3AmountRange final : public QWidget {
    Q_OBJECT
public:
    using Changed = std::function<void(std::optional<double> min, std::optional<double> max, bool valid)>;

    // `name` tells the two fields apart for assistive technology ("Starting price").
    MapsV3AmountRange(std::optional<double> initialMin, std::optional<double> initialMax, const QString& name,
                      Changed onChanged, QWidget* parent = nullptr);

    // New initial bounds for the same control (see MapsV3AmountRangeState::updateInitial).
    void setInitial(std::optional<double> min, std::optional<double> max);

    [[nodiscard]] GlassTextField* minField() const { return m_minField; }
    [[nodiscard]] GlassTextField* maxField() const { return m_maxField; }
    [[nodiscard]] QLabel* errorLabel() const { return m_error; }
    [[nodiscard]] const MapsV3AmountRangeState& state() const { return m_state; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void edited();
    void showState();

    MapsV3AmountRangeState m_state;
    std::optional<double> m_initialMin;
    std::optional<double> m_initialMax;
    Changed m_onChanged;
    GlassTextField* m_minField;
    GlassTextField* m_maxField;
    QBoxLayout* m_fields;
    QLabel* m_error;
    bool m_writing = false;
};
