// The content of the second-generation workspace's filter sheet: "Intelligence filters", the area list
// ("All areas" first), the four price-movement chips (one at most), the minimum gross yield field, the
// coordinates switch, "Apply filters" and "Reset filters". It edits a V2FilterForm; the controller's
// filters change only by apply or reset, and `close` runs when either went through.
#pragma once

#include "services/intelligence/intelligence_v2_filter_form.h"

#include <QWidget>

#include <functional>
#include <memory>

class GlassDropdownField;
class GlassTextField;
class KivoSwitchRow;
class SelectChip;

class IntelligenceV2FilterSheet final : public QWidget {
    Q_OBJECT
public:
    IntelligenceV2FilterSheet(IntelligenceV2Controller& controller, std::function<bool()> canRead,
                              std::function<void()> close, QWidget* parent = nullptr);
    ~IntelligenceV2FilterSheet() override;

    void apply();
    void reset();

    [[nodiscard]] const V2FilterForm& form() const { return *m_form; }
    [[nodiscard]] GlassDropdownField* areaField() const { return m_area; }
    [[nodiscard]] const QList<SelectChip*>& signalChips() const { return m_chips; }
    [[nodiscard]] GlassTextField* yieldField() const { return m_yield; }
    [[nodiscard]] KivoSwitchRow* locatedSwitch() const { return m_located; }

private:
    void refreshChips();

    IntelligenceV2Controller& m_controller;
    std::function<bool()> m_canRead;
    std::function<void()> m_close;
    std::unique_ptr<V2FilterForm> m_form;
    GlassDropdownField* m_area = nullptr;
    QList<SelectChip*> m_chips;
    GlassTextField* m_yield = nullptr;
    KivoSwitchRow* m_located = nullptr;
};
