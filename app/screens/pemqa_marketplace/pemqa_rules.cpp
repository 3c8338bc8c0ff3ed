// The marketplace's shared rules.
#include "screens/pemqa_marketplace/pemqa_rules.h"

#include "locale/amount_input.h"
#include "networks/zelto_network_exception.h"
#include "store/app_store.h"
#include "locale/main.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>

namespace pemqa {

// Read afresh from the session on each call, so a text chosen earlier keeps its language until its
// owner asks again. Codes such as "AR" and "ar-AE" both count.
bool arabic() {
    return main::appStore().selectedLanguageCode().toLower().startsWith(QLatin1String("ar"));
}

QString text(const QString& english, const QString& arabicText) {
    return arabic() ? arabicText : english;
}

QString textOfValue(const boost::json::value& value) {
    switch (value.kind()) {
    case boost::json::kind::string:
        // The length is passed along, so the text does not end early at an embedded zero
        // character.
        return QString::fromUtf8(value.get_string().data(), static_cast<qsizetype>(value.get_string().size()));
    case boost::json::kind::int64:
        return QString::number(value.get_int64());
    case boost::json::kind::uint64:
        return QString::number(value.get_uint64());
    case boost::json::kind::double_: {
        // Whole doubles below 1e15 in size take the first form, so 450.0 gives "450.0"; others
        // keep up to 15 significant digits, so 4.8 gives "4.8" and not its binary tail.
        const double number = value.get_double();
        // Written as the back end's own language writes a double: a whole one keeps ".0".
        return std::trunc(number) == number && std::abs(number) < 1e15 ? QString::number(number, 'f', 1)
                                                                       : QString::number(number, 'g', 15);
    }
    case boost::json::kind::bool_:
        return value.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case boost::json::kind::null:
        return {};
    default:
        // Lists and objects end up here and are shown as their JSON text.
        return QString::fromStdString(boost::json::serialize(value));
    }
}

QString textOf(const boost::json::object& record, std::string_view key, const QString& fallback) {
    const boost::json::value* value = record.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return fallback;
    }
    return textOfValue(*value);
}

double numberOf(const boost::json::object& record, std::string_view key) {
    const boost::json::value* value = record.if_contains(key);
    // Integers and doubles are both converted; a number sent as text, such as "45", is not parsed
    // and gives 0.
    return value != nullptr && value->is_number() ? value->to_number<double>() : 0.0;
}

boost::json::object objectOf(const boost::json::object& record, std::string_view key) {
    const boost::json::value* value = record.if_contains(key);
    return value != nullptr && value->is_object() ? value->get_object() : boost::json::object{};
}

QStringList itemsOf(const boost::json::object& record, std::string_view key) {
    QStringList items;
    const boost::json::value* value = record.if_contains(key);
    if (value != nullptr && value->is_array()) {
        for (const boost::json::value& item : value->get_array()) {
            // An item that is null becomes an empty text and is kept, so the result has as many
            // entries as the list.
            items.append(textOfValue(item));
        }
    }
    return items;
}

bool isOn(const boost::json::object& record, std::string_view key) {
    const boost::json::value* value = record.if_contains(key);
    return value != nullptr && value->is_bool() && value->get_bool();
}

QString money(const boost::json::value* value) {
    if (value == nullptr || !value->is_object()) {
        return QStringLiteral("AED 0.00");
    }
    const boost::json::object& object = value->get_object();
    // With "amount" 129950 and "currency" "USD" the result is "USD 1299.50". An object without an
    // amount still shows its own currency, with 0.00.
    const double amount = numberOf(object, "amount") / 100.0;
    return textOf(object, "currency", QStringLiteral("AED")) + QLatin1Char(' ') + QString::number(amount, 'f', 2);
}

QString moneyOf(const boost::json::object& record, std::string_view key) {
    return money(record.if_contains(key));
}

QString statusText(const QString& status) {
    QString shown = status;
    shown.replace(QLatin1Char('_'), QLatin1Char(' '));
    shown = shown.toLower();
    // An empty status has no first character to raise, so it is returned empty.
    if (!shown.isEmpty()) {
        shown[0] = shown[0].toUpper();
    }
    return shown;
}

double clampedRate(const boost::json::object& stats, std::string_view key) {
    // A rate of 104.2 becomes 100 and a negative one 0; an absent rate also reads as 0 through
    // numberOf.
    return std::clamp(numberOf(stats, key), 0.0, 100.0);
}

QString rateText(double rate) {
    return QString::number(rate, 'f', 1) + QLatin1Char('%');
}

QString failureText(const std::exception& error) {
    // The pointer form of the cast gives null for any other exception type instead of throwing,
    // which lets the code go on to the fallback.
    if (const auto* network = dynamic_cast<const ZeltoNetworkException*>(&error)) {
        return network->message();
    }
    return QString::fromUtf8(error.what());
}

QString loadFailureText(const std::exception& error) {
    if (const auto* network = dynamic_cast<const ZeltoNetworkException*>(&error)) {
        return network->message();
    }
    return text(QStringLiteral("PEMQA Marketplace could not be loaded. Please try again."),
                QStringLiteral("تعذر تحميل سوق PEMQA. يرجى المحاولة مرة أخرى."));
}

namespace {

// Turns a stored exception back into a reference that the two text functions can inspect. The
// reader runs while the exception is alive and returns its own QString, so nothing refers to the
// exception afterwards.
template <class Reader>
QString readFailure(const std::exception_ptr& error, Reader reader) {
    try {
        // Rethrowing a null pointer is not allowed, so an empty one skips the throw and reaches
        // the "Unknown error" reader call below, as does a thrown object not derived from
        // std::exception.
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const std::exception& failure) {
        return reader(failure);
    } catch (...) {
    }
    return reader(std::runtime_error("Unknown error"));
}

}  // namespace

QString failureText(const std::exception_ptr& error) {
    // The lambda passes a std::exception, which picks the other overload; this one is not called
    // again. A null pointer therefore gives "Unknown error" here, and the generic marketplace text
    // in loadFailureText.
    return readFailure(error, [](const std::exception& failure) { return failureText(failure); });
}

QString loadFailureText(const std::exception_ptr& error) {
    return readFailure(error, [](const std::exception& failure) { return loadFailureText(failure); });
}

QStringList lines(const QString& text) {
    QStringList kept;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return of a Windows line break. Order and duplicates
        // are kept.
        if (const QString trimmed = line.trimmed(); !trimmed.isEmpty()) {
            kept.append(trimmed);
        }
    }
    return kept;
}

QStringList commaItems(const QString& text) {
    QStringList kept;
    for (const QString& item : text.split(QLatin1Char(','))) {
        // "English, , Hindi," gives two items, since the blank one and the one after the last
        // comma are dropped.
        if (const QString trimmed = item.trimmed(); !trimmed.isEmpty()) {
            kept.append(trimmed);
        }
    }
    return kept;
}

std::optional<double> typedNumber(const QString& typed, bool whole) {
    const amount_input::Reading reading = amount_input::read(typed);
    // The value is looked at only once the reading is known to be a number. With `whole`, 2.0
    // passes because nothing is cut off, while 2.5 gives none.
    if (!reading.isNumber() || (whole && std::trunc(reading.value) != reading.value)) {
        return std::nullopt;
    }
    return reading.value;
}

}  // namespace pemqa
