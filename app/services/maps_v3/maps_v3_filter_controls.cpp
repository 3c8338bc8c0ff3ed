// The amount parser, the amount range's texts and validation, and the facet picker's selection.
#include "services/maps_v3/maps_v3_filter_controls.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace maps_v3_filter_controls {

// Reads typed amounts as numbers and keeps the state behind an amount range and a facet picker.
// Each edit goes through changed(), which stores both texts, parses them and sets one shared
// error; updateInitial() works the other way, writing new bounds into the fields as grouped text.
// The picker keeps its values and its selection apart, so searching narrows what is listed without
// altering what is chosen.
std::optional<double> mapsV3ParseAmount(const QString& typed) {
    const QString trimmed = typed.trimmed();
    QString folded;
    folded.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        const char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669) {
            folded += QChar(u'0' + (u - 0x0660));
        } else if (u >= 0x06F0 && u <= 0x06F9) {
            folded += QChar(u'0' + (u - 0x06F0));
        } else if (u == 0x066B) {
            folded += QLatin1Char('.');
        } else if (u == 0x066C || c.isSpace()) {
            // Inner white space counts as a group separator, so "1 000 000" becomes "1,000,000"
            // and is accepted, while "1 00" becomes "1,00" and fails the pattern.
            folded += QLatin1Char(',');
        } else {
            folded += c;
        }
    }
    static const QRegularExpression shape(QStringLiteral("^(?:[0-9]+|[0-9]{1,3}(?:,[0-9]{3})+)(?:\\.[0-9]+)?$"));
    if (!shape.match(folded).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = folded.remove(QLatin1Char(',')).toDouble(&ok);
    // A run of several hundred digits fits the pattern but exceeds the range of a double, so it is
    // refused here.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace maps_v3_filter_controls

using maps_v3_filter_controls::mapsV3ParseAmount;

MapsV3AmountRangeState::MapsV3AmountRangeState(std::optional<double> initialMin, std::optional<double> initialMax)
    : m_min(text(initialMin)), m_max(text(initialMax)) {}

QString MapsV3AmountRangeState::text(std::optional<double> amount) {
    if (!amount || !std::isfinite(*amount)) {
        return {};
    }
    QString plain;
    // The limit keeps the cast within qint64, which ends near 9.22e18; larger whole amounts take
    // the decimal path.
    if (std::trunc(*amount) == *amount && std::fabs(*amount) < 1e18) {
        plain = QString::number(static_cast<qint64>(*amount));
    } else {
        // The shortest form that reads back as the same value, never in exponent notation.
        plain = QString::number(*amount, 'f', QLocale::FloatingPointShortest);
    }
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? plain : plain.left(point);
    const QString fraction = point < 0 ? QString() : plain.mid(point);
    // The sign is set aside during grouping, otherwise "-100" would turn into "-,100".
    const bool negative = whole.startsWith(QLatin1Char('-'));
    if (negative) {
        whole.remove(0, 1);
    }
    // Works from the right: "1000000" gets a comma at 4, then at 1. Stopping at 0 keeps "100" from
    // gaining a leading comma.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) {
        whole.insert(i, QLatin1Char(','));
    }
    return (negative ? QStringLiteral("-") : QString()) + whole + fraction;
}

MapsV3AmountRangeState::Report MapsV3AmountRangeState::changed(const QString& minText, const QString& maxText) {
    m_min = minText;
    m_max = maxText;
    Report report;
    report.min = mapsV3ParseAmount(minText);
    report.max = mapsV3ParseAmount(maxText);
    // A blank field means no bound and is not an error; only text that fails to parse is.
    const bool minBad = !minText.trimmed().isEmpty() && !report.min;
    const bool maxBad = !maxText.trimmed().isEmpty() && !report.max;
    if (minBad || maxBad) {
        // A malformed amount takes precedence over the order check, which needs both numbers.
        // Equal bounds are accepted.
        m_error = QString::fromLatin1(kInvalidAmount);
    } else if (report.min && report.max && *report.min > *report.max) {
        m_error = QString::fromLatin1(kMinAboveMax);
    } else {
        m_error.reset();
    }
    report.valid = !m_error;
    return report;
}

bool MapsV3AmountRangeState::updateInitial(std::optional<double> previousMin, std::optional<double> previousMax,
                                           std::optional<double> newMin, std::optional<double> newMax) {
    bool replaced = false;
    const auto follow = [&](QString& field, std::optional<double> previous, std::optional<double> next) {
        // A field is rewritten only if its bound changed and its text means something else. "1000"
        // stays as typed when the new bound is 1000, and unparsable text stays when the new bound
        // is none, since both read as none.
        if (previous != next && mapsV3ParseAmount(field) != next) {
            field = text(next);
            m_error.reset();
            replaced = true;
        }
    };
    follow(m_min, previousMin, newMin);
    follow(m_max, previousMax, newMax);
    return replaced;
}

MapsV3FacetPickerState::MapsV3FacetPickerState(std::vector<MapsV3FacetValue> values, MapsV3TextSet initialSelection)
    : m_values(std::move(values)), m_selected(std::move(initialSelection)) {}

void MapsV3FacetPickerState::toggle(const QString& key) {
    // Erasing reports how many keys it removed, so zero means the key was not selected and has to
    // be added.
    if (!m_selected.erase(key)) {
        m_selected.insert(key);
    }
}

std::vector<MapsV3FacetValue> MapsV3FacetPickerState::visible() const {
    const QString needle = maps_v3_filters::normalizeMapsV3Facet(m_searchText);
    // A search that normalises to nothing lists every value.
    if (needle.isEmpty()) {
        return m_values;
    }
    std::vector<MapsV3FacetValue> shown;
    for (const MapsV3FacetValue& value : m_values) {
        if (maps_v3_filters::normalizeMapsV3Facet(value.label).contains(needle)) {
            shown.push_back(value);
        }
    }
    return shown;
}
