// The pending values of the second-generation workspace's filter sheet: taken from the controller's
// filters when the sheet opens, edited there, and handed to the controller only by apply (after the
// yield check: blank, or a number from 0 to 100 read by v2InputNumber) or reset. Both do nothing while
// reading is not allowed.
#pragma once

#include "services/intelligence/intelligence_v2_controller.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class V2FilterForm {
public:
    explicit V2FilterForm(const IntelligenceV2Filters& current);

    QString area;
    std::optional<IntelligenceV2Signal> signal;
    QString yieldText;  // "5.0" for a minimum of 5; "" for none
    bool onlyLocated = false;

    // "" (every area), then the pending area when it is not empty, then `areas`, without repeats.
    [[nodiscard]] QStringList areaEntries(const QStringList& areas) const;
    // A chip tapped: its signal becomes the pending one, or none when it already was.
    void toggleSignal(IntelligenceV2Signal chip);
    // The yield field's error ("Enter a number from 0 to 100"), none when it passes.
    [[nodiscard]] std::optional<QString> yieldError(const QLocale& locale) const;
    // The filters the pending values make (the yield check passed).
    [[nodiscard]] IntelligenceV2Filters filters() const;

    // True when the sheet closes: the filters were set. False while reading is not allowed or the
    // yield fails its check.
    bool apply(const QLocale& locale, IntelligenceV2Controller& controller, const std::function<bool()>& canRead) const;
    static bool reset(IntelligenceV2Controller& controller, const std::function<bool()>& canRead);
};

// The yield written with at least one decimal digit (5 → "5.0", 7.25 → "7.25").
[[nodiscard]] QString v2YieldText(double value);
