// ICU formatters and pattern generators kept per thread.
#include "locale/icu_dates.h"

#include <QTimeZone>

#include <unicode/dtptngen.h>
#include <unicode/fieldpos.h>
#include <unicode/fpositer.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/udat.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace icu_dates {
namespace {

// Patterns and zones come from a short list (the back end's formats, a few skeletons), so a thread's
// formatters stay few; should a caller bring an unbounded set, the kept ones are dropped and made anew.
constexpr std::size_t kKeptPerThread = 128;

// The length is passed explicitly, so a NUL inside the text does not cut it short. The constructor
// copies the code units, and the result does not depend on `text` staying alive.
icu::UnicodeString toIcu(const QString& text) {
    return {reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size())};
}

// ICU's buffer need not end in a NUL, so the length has to go along with the pointer. QString
// copies the characters, which lets the ICU string be a local of the caller.
QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// Looks `key` up and calls `make` only on a miss. The map owns the object: the returned pointer
// holds until a later miss on the same map empties it, so use it at once and do not store it. A
// null from `make` is handed back but not kept, so the next call with that key tries again.
template <typename Value>
Value* kept(std::unordered_map<std::string, std::unique_ptr<Value>>& cache, const std::string& key,
            const auto& make) {
    if (const auto found = cache.find(key); found != cache.end()) {
        return found->second.get();
    }
    std::unique_ptr<Value> made = make();
    if (!made) {
        return nullptr;
    }
    // Runs only after `make` succeeded, so a refused pattern never costs the kept objects. With
    // 128 entries held, the next new key empties the map and starts again at one.
    if (cache.size() >= kKeptPerThread) {
        cache.clear();
    }
    return cache.emplace(key, std::move(made)).first->second.get();
}

icu::SimpleDateFormat* formatterFor(const QString& pattern, const QByteArray& locale, const QByteArray& zoneId) {
    thread_local std::unordered_map<std::string, std::unique_ptr<icu::SimpleDateFormat>> formatters;
    // The line breaks keep the three parts apart, as in "UTC\nen\ndd/MM/yyyy"; simply joined,
    // different triples could give the same key and fetch the wrong formatter.
    std::string key = zoneId.toStdString();
    key += '\n';
    key += locale.toStdString();
    key += '\n';
    key += pattern.toStdString();
    return kept(formatters, key, [&]() -> std::unique_ptr<icu::SimpleDateFormat> {
        UErrorCode status = U_ZERO_ERROR;
        auto formatter = std::make_unique<icu::SimpleDateFormat>(toIcu(pattern), icu::Locale(locale.constData()), status);
        if (U_FAILURE(status)) {
            return nullptr;
        }
        // The formatter takes ownership of the raw zone pointer, so nothing here deletes it. ICU
        // answers an unknown id with a zone that behaves as GMT, not with null, so a misspelt id
        // shows up as shifted times and not as a failure.
        formatter->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId.constData())));
        return formatter;
    });
}

// The key is the locale alone, since one generator serves every skeleton of its locale. Nothing
// comes back either when the generator cannot be made or when it finds no pattern for the
// skeleton.
std::optional<QString> generatedPattern(const QByteArray& locale, const QString& skeleton) {
    thread_local std::unordered_map<std::string, std::unique_ptr<icu::DateTimePatternGenerator>> generators;
    icu::DateTimePatternGenerator* generator =
        kept(generators, locale.toStdString(), [&]() -> std::unique_ptr<icu::DateTimePatternGenerator> {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::DateTimePatternGenerator> made(
                icu::DateTimePatternGenerator::createInstance(icu::Locale(locale.constData()), status));
            return U_FAILURE(status) ? nullptr : std::move(made);
        });
    if (generator == nullptr) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString pattern = generator->getBestPattern(toIcu(skeleton), status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return fromIcu(pattern);
}

}  // namespace

std::optional<Written> write(double msecsSinceEpoch, const QString& pattern, const QByteArray& locale,
                             const QByteArray& zoneId) {
    icu::SimpleDateFormat* formatter = formatterFor(pattern, locale, zoneId);
    if (formatter == nullptr) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text;
    icu::FieldPositionIterator fields;
    formatter->format(static_cast<UDate>(msecsSinceEpoch), text, &fields, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    Written written{fromIcu(text), std::nullopt};
    icu::FieldPosition field;
    // Takes the first day-of-month field and stops. The indexes count UTF-16 units with the end
    // exclusive, so they fit the QString as they are: "d MMMM yyyy" giving "15 March 2024" yields
    // {0, 2}.
    while (fields.next(field)) {
        if (field.getField() == UDAT_DATE_FIELD) {
            written.dayField = std::pair{field.getBeginIndex(), field.getEndIndex()};
            break;
        }
    }
    return written;
}

QByteArray localZoneId() {
    struct Looked {
        bool made = false;
        bool zoneSet = false;
        QByteArray zoneVariable;
        QByteArray id;
    };
    // An unset TZ and an empty one are told apart by `zoneSet`, as both read as an empty array.
    // `made` forces the first lookup: without it, an unset TZ would match the default values and
    // an empty id would be returned.
    thread_local Looked looked;
    const bool zoneSet = qEnvironmentVariableIsSet("TZ");
    const QByteArray zoneVariable = zoneSet ? qgetenv("TZ") : QByteArray();
    if (!looked.made || looked.zoneSet != zoneSet || looked.zoneVariable != zoneVariable) {
        looked = {true, zoneSet, zoneVariable, QTimeZone::systemTimeZoneId()};
    }
    return looked.id;
}

// The zone id is asked for on every call and is part of the formatter's key, so a changed TZ leads
// to another formatter, not to a stale one.
std::optional<Written> writeLocal(double msecsSinceEpoch, const QString& pattern, const QByteArray& locale) {
    return write(msecsSinceEpoch, pattern, locale, localZoneId());
}

std::optional<QString> bestPattern(const QByteArray& locale, const QString& skeleton) {
    // A locale's pattern for a skeleton never changes, and asking the generator costs more than writing
    // the date: each answer is kept with the generator.
    thread_local std::unordered_map<std::string, std::optional<QString>> patterns;
    std::string key = locale.toStdString();
    key += '\n';
    key += skeleton.toStdString();
    // A kept "no pattern" counts as a hit too, so a skeleton that failed once is not tried again
    // until the map is emptied.
    if (const auto found = patterns.find(key); found != patterns.end()) {
        return found->second;
    }
    if (patterns.size() >= kKeptPerThread) {
        patterns.clear();
    }
    std::optional<QString> pattern = generatedPattern(locale, skeleton);
    patterns.emplace(std::move(key), pattern);
    return pattern;
}

}  // namespace icu_dates
