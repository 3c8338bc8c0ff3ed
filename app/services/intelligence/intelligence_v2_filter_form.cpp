// The second-generation workspace's filter sheet values.
#include "services/intelligence/intelligence_v2_filter_form.h"

#include "models/intelligence/intelligence_v3_copy.h"
#include "services/intelligence/intelligence_v3_filter_forms.h"

#include <cmath>

// Carries the filter sheet's values between the controller and the form: the constructor copies
// the current filters in, turning the yield minimum into editable text, and filters() turns that
// text back into a number. Only apply() and reset() reach the controller, and apply() runs
// yieldError() first.
QString v2YieldText(double value) {
    QString text = QString::number(value, 'g', 15);
    // 5 prints as "5" and becomes "5.0"; 1e+20 stays as it is, since a suffix after the exponent
    // would spoil the number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

V2FilterForm::V2FilterForm(const IntelligenceV2Filters& current)
    : area(current.area), signal(current.signal),
      yieldText(current.minYield ? v2YieldText(*current.minYield) : QString()), onlyLocated(current.onlyLocated) {}

QStringList V2FilterForm::areaEntries(const QStringList& areas) const {
    return V3ProjectFilterForm::choices(area, areas);
}

void V2FilterForm::toggleSignal(IntelligenceV2Signal chip) {
    signal = signal == chip ? std::nullopt : std::optional<IntelligenceV2Signal>(chip);
}

std::optional<QString> V2FilterForm::yieldError(const QLocale& locale) const {
    if (yieldText.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const std::optional<double> value = v2InputNumber(yieldText);
    // Both bounds pass, so 0 and 100 are accepted; NaN fails the comparisons and gets the error,
    // as does text that gives no number.
    if (value && *value >= 0 && *value <= 100) {
        return std::nullopt;
    }
    return v3Copy(locale, u"Enter a number from 0 to 100", u"أدخل رقمًا من 0 إلى 100");
}

IntelligenceV2Filters V2FilterForm::filters() const {
    IntelligenceV2Filters out;
    out.area = area;
    out.signal = signal;
    // Unreadable text would also end up as no minimum here, silently dropping the filter, so
    // yieldError() has to pass first.
    out.minYield = yieldText.trimmed().isEmpty() ? std::nullopt : v2InputNumber(yieldText);
    out.onlyLocated = onlyLocated;
    return out;
}

bool V2FilterForm::apply(const QLocale& locale, IntelligenceV2Controller& controller,
                         const std::function<bool()>& canRead) const {
    // An empty canRead counts as allowed.
    if ((canRead && !canRead()) || yieldError(locale)) {
        return false;
    }
    controller.setFilters(filters());
    return true;
}

bool V2FilterForm::reset(IntelligenceV2Controller& controller, const std::function<bool()>& canRead) {
    if (canRead && !canRead()) {
        return false;
    }
    controller.setFilters(IntelligenceV2Filters{});
    return true;
}
