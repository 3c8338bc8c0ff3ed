// The intelligence workspace's filter sheets, typed amounts and cluster list rows.
#include "services/intelligence/intelligence_v3_filter_forms.h"

#include "models/intelligence/intelligence_v3_copy.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "services/intelligence/intelligence_v3_workspace_rules.h"
#include "utils/checked_integer.h"

#include <QRegularExpression>
#include <QSet>

#include <boost/json/value.hpp>

#include <cmath>

// Works in two stages: first it strips what is noise in any amount, then it decides whether commas
// are thousands marks. Only a wholly well-grouped text loses its commas; every other text reaches
// v2InputNumber with them, so that function judges decimals and malformed input.
std::optional<double> v3ModuleInputNumber(const QString& text) {
    QString cleaned;
    cleaned.reserve(text.size());
    for (const QChar c : text.trimmed()) {
        // Blanks inside the number go too, not just those that trimmed() takes off the ends, so "1
        // 250 000" becomes "1250000".
        if (c == QChar(0x066C) || c.isSpace()) {
            continue;
        }
        cleaned.append(c);
    }
    // One to three leading digits, then comma groups of exactly three, then an optional fraction,
    // in Western, Arabic-Indic or Persian digits. It is static because building the pattern costs
    // more than matching it.
    static const QRegularExpression grouped(QStringLiteral(
        "^[0-9\\x{0660}-\\x{0669}\\x{06F0}-\\x{06F9}]{1,3}"
        "(?:,[0-9\\x{0660}-\\x{0669}\\x{06F0}-\\x{06F9}]{3})+"
        "(?:\\.[0-9\\x{0660}-\\x{0669}\\x{06F0}-\\x{06F9}]+)?$"));
    // "1,250" matches and becomes "1250". "1,5" has a single digit after its comma, so the comma
    // stays and can still be read as a decimal mark.
    if (grouped.match(cleaned).hasMatch()) {
        cleaned.remove(u',');
    }
    return v2InputNumber(cleaned);
}

// ---- General sheet ----

V3GeneralFilterForm::V3GeneralFilterForm(const IntelligenceV3Filters& current)
    : m_area(current.area), m_mapped(current.mapped) {}

// The pending area is listed even when no loaded record names it, so the sheet can still show the
// current choice. With "Marina" pending and names "Marina", "Bay", the result is "", "Marina",
// "Bay".
QStringList V3GeneralFilterForm::areaOptions(const QStringList& areaNames) const {
    QStringList options{QString()};
    if (!m_area.isEmpty()) {
        options.append(m_area);
    }
    QStringList sorted = areaNames;
    sorted.sort();
    for (const QString& name : sorted) {
        // Also drops an empty area name, because the leading "" entry is already in the list.
        if (!options.contains(name)) {
            options.append(name);
        }
    }
    return options;
}

// Starts from default filters rather than the ones the form was opened with, so applying this
// sheet discards project conditions set earlier.
IntelligenceV3Filters V3GeneralFilterForm::applied() const {
    IntelligenceV3Filters filters;
    filters.area = m_area;
    filters.mapped = m_mapped;
    return filters;
}

// An empty canRead counts as a refusal; calling an empty std::function would throw. Permission is
// asked at the moment of the tap, since it may have changed while the sheet was open.
bool V3GeneralFilterForm::apply(IntelligenceV3Controller& controller, const std::function<bool()>& canRead) const {
    if (!canRead || !canRead()) {
        return false;
    }
    controller.setFilters(applied());
    return true;
}

// Writes straight to the controller and leaves the form's pending values alone. It is static, so
// it needs no open form; the project sheet uses it as well.
bool V3GeneralFilterForm::reset(IntelligenceV3Controller& controller, const std::function<bool()>& canRead) {
    if (!canRead || !canRead()) {
        return false;
    }
    controller.setFilters(IntelligenceV3Filters{});
    return true;
}

// ---- Project sheet ----

V3ProjectFilterForm::V3ProjectFilterForm(const IntelligenceV3Filters& current)
    : area(current.area),
      developer(current.developer),
      completion(!current.ready ? Completion::any : *current.ready ? Completion::ready : Completion::offplan),
      minimum(priceText(current.minimumPrice)),
      maximum(priceText(current.maximumPrice)),
      type(current.type),
      year(current.year ? QString::number(*current.year) : QString()),
      payment(current.payment),
      availability(current.availability),
      mapped(current.mapped) {}

// Reads the raw record under `key` and accepts both a list and a single value. Null entries and
// entities of other layers are skipped, so a mixed list can be passed in.
QStringList V3ProjectFilterForm::options(const IntelligenceV3Entities& items, std::string_view key) {
    QSet<QString> seen;
    QStringList values;
    // The set answers the duplicate test while the list gathers the values for sorting. Empty text
    // is refused here because choices() supplies the "" entry itself.
    const auto add = [&](const QString& text) {
        if (!text.isEmpty() && !seen.contains(text)) {
            seen.insert(text);
            values.append(text);
        }
    };
    for (const IntelligenceV3EntityPtr& item : items) {
        if (!item || item->layer() != IntelligenceV3Layer::projects) {
            continue;
        }
        const boost::json::value* value = item->record().if_contains(key);
        if (value != nullptr && value->is_array()) {
            for (const boost::json::value& element : value->get_array()) {
                // String elements are trimmed before the duplicate test, so "Villa " and "Villa"
                // give one option; other elements are turned into text as numbers.
                add(element.is_string() ? v3StringOf(&element).trimmed() : v3JsonNumberText(element));
            }
        } else {
            add(v3Text(item->record(), {key}));
        }
    }
    values.sort();
    return values;
}

// Keeps a current value that the loaded projects no longer contain: current "X" with options "A",
// "B" gives "", "X", "A", "B". The order of `options` is kept, so the caller sorts.
QStringList V3ProjectFilterForm::choices(const QString& current, const QStringList& options) {
    QStringList entries{QString()};
    if (!current.isEmpty()) {
        entries.append(current);
    }
    for (const QString& option : options) {
        if (!entries.contains(option)) {
            entries.append(option);
        }
    }
    return entries;
}

// Blank text passes because an empty field means no limit. Uses the same reader as applied(), so a
// text accepted here is read as the same number when the filters are written.
std::optional<QString> V3ProjectFilterForm::amountError(const QLocale& locale, const QString& text, bool integer) {
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const std::optional<double> number = v3ModuleInputNumber(text);
    // Zero is accepted. With `integer` set, 2027.5 fails the whole-number test, while as a price
    // it passes.
    if (number && *number >= 0 && (!integer || checked_integer::whole<int>(*number))) {
        return std::nullopt;
    }
    return v3Copy(locale, u"Enter a valid number", u"أدخل رقماً صحيحاً");
}

QString V3ProjectFilterForm::priceText(std::optional<double> price) {
    return price ? v3NumberText(*price) : QString();
}

// Does no checking of its own: an unreadable amount simply becomes no limit, which is why apply()
// runs amountError() on the fields first.
IntelligenceV3Filters V3ProjectFilterForm::applied() const {
    IntelligenceV3Filters filters;
    filters.area = area;
    filters.developer = developer;
    // For `any` the optional stays unset, which differs from false: false asks for off-plan
    // projects.
    if (completion != Completion::any) {
        filters.ready = completion == Completion::ready;
    }
    filters.minimumPrice = v3ModuleInputNumber(minimum);
    filters.maximumPrice = v3ModuleInputNumber(maximum);
    filters.type = type;
    if (const auto typed = v3ModuleInputNumber(year)) {
        filters.year = checked_integer::inRange<int>(*typed);
    }
    filters.payment = payment;
    filters.availability = availability;
    filters.mapped = mapped;
    return filters;
}

// Checks run from cheap to combined: permission, each field alone, then the price range. An early
// return leaves `closes` false and the controller untouched.
V3ProjectFilterForm::Outcome V3ProjectFilterForm::apply(const QLocale& locale, IntelligenceV3Controller& controller,
                                                        const std::function<bool()>& canRead) const {
    Outcome outcome;
    if (!canRead || !canRead()) {
        return outcome;
    }
    const std::pair<Field, std::pair<const QString*, bool>> amounts[] = {
        {Field::minimum, {&minimum, false}}, {Field::maximum, {&maximum, false}}, {Field::year, {&year, true}}};
    // All three fields are checked before returning, so the user sees every field error at once.
    for (const auto& [field, input] : amounts) {
        if (auto error = amountError(locale, *input.first, input.second)) {
            outcome.fieldErrors.insert(static_cast<int>(field), *error);
        }
    }
    if (!outcome.fieldErrors.isEmpty()) {
        return outcome;
    }
    const auto low = v3ModuleInputNumber(minimum);
    const auto high = v3ModuleInputNumber(maximum);
    // Compared only when both ends are given, and equal prices pass: 500000 to 500000 is a valid
    // range, 600000 to 500000 is not.
    if (low && high && *low > *high) {
        outcome.message = v3Copy(locale, u"Minimum price exceeds maximum", u"السعر الأدنى يتجاوز الأعلى");
        return outcome;
    }
    controller.setFilters(applied());
    outcome.closes = true;
    return outcome;
}

bool V3ProjectFilterForm::reset(IntelligenceV3Controller& controller, const std::function<bool()>& canRead) {
    return V3GeneralFilterForm::reset(controller, canRead);
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when one is added. The final return covers a value outside the enumeration.
QString v3CompletionLabel(const QLocale& locale, V3ProjectFilterForm::Completion completion) {
    switch (completion) {
    case V3ProjectFilterForm::Completion::any: return v3Copy(locale, u"Any completion", u"كل الحالات");
    case V3ProjectFilterForm::Completion::ready: return v3Copy(locale, u"Ready", u"جاهز");
    case V3ProjectFilterForm::Completion::offplan: return v3Copy(locale, u"Off-plan", u"على الخارطة");
    }
    return {};
}

// ---- Cluster list ----

std::vector<V3ClusterListRow> v3ClusterListRows(const QLocale& locale, const IntelligenceV3Entities& visible,
                                                const QStringList& keys, bool canRead) {
    std::vector<V3ClusterListRow> rows;
    if (!canRead) {
        return rows;
    }
    // A set makes the cost one pass over `visible` plus a lookup per entity. Keys that match no
    // visible record give no row.
    const QSet<QString> wanted(keys.begin(), keys.end());
    for (const IntelligenceV3EntityPtr& entity : visible) {
        if (entity && wanted.contains(entity->key())) {
            rows.push_back({entity, entity->title(), entity->area() + u'\n' + v3LocationLabel(locale, *entity)});
        }
    }
    return rows;
}
