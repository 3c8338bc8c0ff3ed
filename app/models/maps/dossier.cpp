// The dossier's texts and report.
#include "models/maps/dossier.h"

#include "utils/json_read.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace maps {

namespace {

// Turns an arbitrary JSON object into a report in two passes over its entries: scalars become
// rows, then objects and lists become sections. The work is recursive: build hands each structured
// entry to sectionOf, which calls build one level deeper for an object or for the objects of a
// list. The nested levels share one entry budget held by the builder, while the depth travels as
// an argument. Labels come from humanizeKey and values from formatEntry, which falls back to
// formatScalar.
bool isScalar(const boost::json::value& value) {
    return !value.is_object() && !value.is_array();
}

// ASCII only, so an accented letter before a capital does not split a word.
bool isAsciiLowerOrDigit(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

bool isAsciiUpper(QChar c) {
    return c >= u'A' && c <= u'Z';
}

// Serves one report: the budget is not reset between calls to build, so a reused builder would
// start with part of it gone.
class DossierBuilder {
public:
    DossierReport build(const boost::json::object& data, int depth) {
        DossierReport report;
        if (depth > DossierLimits::kMaxDepth) {
            return report;
        }
        for (const auto& entry : data) {
            // spend() has to come last because it uses up budget; empty and structured entries are
            // turned away before it and cost nothing.
            if (isEmptyValue(entry.value()) || !isScalar(entry.value()) || !spend()) {
                continue;
            }
            const QString label = humanizeKey(QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size())));
            report.rows.push_back({label, formatEntry(label, entry.value())});
        }
        // A second pass, so an object's own rows take their share of the budget before anything
        // nested below it.
        for (const auto& entry : data) {
            if (isEmptyValue(entry.value()) || isScalar(entry.value())) {
                continue;
            }
            const QString title = humanizeKey(QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size())));
            if (std::optional<DossierSection> section = sectionOf(title, entry.value(), depth)) {
                report.sections.push_back(std::move(*section));
            }
        }
        return report;
    }

private:
    bool spend() {
        if (m_spent >= DossierLimits::kMaxEntries) {
            return false;
        }
        ++m_spent;
        return true;
    }

    std::optional<DossierSection> sectionOf(const QString& title, const boost::json::value& value, int depth) {
        DossierSection section;
        if (value.is_object()) {
            section.kind = DossierSection::Kind::object;
            section.title = title;
            section.object.push_back(build(value.get_object(), depth + 1));
            return section;
        }
        const boost::json::array& list = value.get_array();
        bool holdsObjects = false;
        // One object anywhere makes the whole list cards, and its other elements are dropped
        // though the title still counts them: [1, {"a": 2}] is headed "(2)" and has one card.
        for (const boost::json::value& element : list) {
            holdsObjects = holdsObjects || element.is_object();
        }
        if (holdsObjects) {
            section.kind = DossierSection::Kind::cards;
            section.title = title + QStringLiteral(" (") + QString::number(list.size()) + u')';
            const int cap = depth < DossierLimits::kDeepFrom ? DossierLimits::kCardsNear : DossierLimits::kCardsDeep;
            for (const boost::json::value& element : list) {
                if (static_cast<int>(section.cards.size()) >= cap) {
                    break;
                }
                // The card itself costs one entry and its rows cost more, so an object with five
                // non-empty scalars uses six.
                if (element.is_object() && spend()) {
                    section.cards.push_back(build(element.get_object(), depth + 1));
                }
            }
            return section;
        }
        section.kind = DossierSection::Kind::tags;
        section.title = title;
        for (const boost::json::value& element : list) {
            if (isScalar(element) && !isEmptyValue(element) && spend()) {
                // The section's title serves as the label, so [2019, 2020] under "completionYears"
                // reads as years and not as "2.0K".
                section.tags.append(formatEntry(title, element));
            }
        }
        return section;
    }

    int m_spent = 0;
};

}  // namespace

QString humanizeKey(const QString& key) {
    if (key.isEmpty()) {
        return key;
    }
    QString spaced;
    spaced.reserve(key.size() + 8);
    bool inRun = false;
    for (const QChar c : key) {
        if (c == u'_' || c == u'-') {
            if (!inRun) {
                spaced += u' ';
            }
            inRun = true;
            continue;
        }
        inRun = false;
        spaced += c;
    }
    QString split;
    split.reserve(spaced.size() + 8);
    for (qsizetype i = 0; i < spaced.size(); ++i) {
        // "unitID" becomes "unit ID": the split falls between "t" and "I", while "I" and "D" stay
        // together.
        split += spaced[i];
        // Matches do not overlap: the upper-case letter of a match cannot start the next one.
        if (i + 1 < spaced.size() && isAsciiLowerOrDigit(spaced[i]) && isAsciiUpper(spaced[i + 1])) {
            split += u' ';
            split += spaced[i + 1];
            ++i;
        }
    }
    QStringList words = split.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (QString& word : words) {
        // Taking the first letter is valid because empty parts were skipped above. The other
        // letters keep their case, so "ID" stays "ID".
        word[0] = word[0].toUpper();
    }
    return words.join(u' ');
}

QString formatScalar(const boost::json::value& value) {
    if (value.is_null()) {
        return QStringLiteral("\u2014");
    }
    if (value.is_bool()) {
        return value.get_bool() ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    if (!value.is_number()) {
        return value.is_string() ? QString::fromUtf8(value.get_string().data(), qsizetype(value.get_string().size()))
                                 : json_read::textForm(value);
    }
    const double number = value.to_number<double>();
    // The size is judged without the sign, so -1500 reads "-1.5K".
    if (std::fabs(number) >= 1'000'000) {
        return QString::number(number / 1'000'000, 'f', 1) + u'M';
    }
    if (std::fabs(number) >= 1'000) {
        return QString::number(number / 1'000, 'f', 1) + u'K';
    }
    if (value.is_double() && std::isfinite(number) && number != std::trunc(number)) {
        return QString::number(number, 'f', 2);
    }
    return value.is_double() ? QString::number(number, 'f', 0) : json_read::textForm(value);
}

QString formatEntry(const QString& label, const boost::json::value& value) {
    // Whole words are compared, so "Yearly Rent" is not a year label.
    const QStringList words = label.split(u' ');
    const bool aboutYears = words.contains(QStringLiteral("Year"), Qt::CaseInsensitive) ||
                            words.contains(QStringLiteral("Years"), Qt::CaseInsensitive);
    if (value.is_number() && aboutYears) {
        const double number = value.to_number<double>();
        // These bounds also keep the cast to int in range; 12000 under a year label falls through
        // and reads "12.0K".
        if (number == std::trunc(number) && std::fabs(number) >= 1'000 && std::fabs(number) <= 9'999) {
            return QString::number(static_cast<int>(number));
        }
    }
    return formatScalar(value);
}

bool isEmptyValue(const boost::json::value& value) {
    if (value.is_null()) {
        return true;
    }
    if (value.is_string()) {
        return QString::fromUtf8(value.get_string().data(), qsizetype(value.get_string().size())).trimmed().isEmpty();
    }
    if (value.is_array()) {
        return value.get_array().empty();
    }
    if (value.is_object()) {
        return value.get_object().empty();
    }
    // Numbers and booleans are never empty, so 0 and false still get their rows.
    return false;
}

DossierReport buildDossier(const boost::json::object& data, int depth) {
    DossierBuilder builder;
    return builder.build(data, depth);
}

}  // namespace maps
