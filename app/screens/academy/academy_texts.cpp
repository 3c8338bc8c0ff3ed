// The academy screens' shared text rules.
#include "screens/academy/academy_texts.h"

#include "networks/academy/academy_values.h"
#include "networks/academy/hadro_academy_api.h"
#include "networks/zelto_network_exception.h"
#include "services/card_payments/stripe_service_new.h"
#include "ui/presentation/design_context.h"

namespace academy_texts {

// Supplies the wording helpers for academy screens: translated copy, amounts, plurals, padded
// numbers and failure messages. Copy and language come from the shared design context at the time
// of each call. Failures of different types are reduced to one cleaned line, with a fixed text
// when nothing is left.
QString copy(const QString& english) { return DesignContext::instance().copy(english); }

QString format(const QString& englishTemplate, const ui_copy::Values& values) {
    return ui_copy::formatZeltoUiCopy(copy(englishTemplate), values);
}

bool arabic() { return DesignContext::instance().isArabic(); }

QString money(double amount, const QString& currency) {
    return currency + u' ' + academy_values::amountText(amount);
}

QString withoutException(const QString& text) {
    QString shown = text;
    const qsizetype at = shown.indexOf(QLatin1String("Exception: "));
    if (at >= 0) {
        // Removes 11 characters, the length of the marker, at its first occurrence only:
        // "Exception: No connection" becomes "No connection".
        shown.remove(at, 11);
    }
    return shown.trimmed();
}

QString failureText(const std::exception& error) {
    QString text;
    if (const auto* network = dynamic_cast<const ZeltoNetworkException*>(&error)) {
        text = network->message();
    } else if (const auto* card = dynamic_cast<const StripePaymentFailure*>(&error)) {
        text = card->text();
    } else {
        text = QString::fromUtf8(error.what());
    }
    const QString shown = withoutException(text);
    return shown.isEmpty() ? QString::fromLatin1(kSomethingWrong) : shown;
}

// Rethrowing recovers the concrete type for the overload above. A null pointer, or something
// thrown that isn't a std::exception, ends at the fixed text.
QString failureText(std::exception_ptr error) {
    try {
        if (error) {
            std::rethrow_exception(std::move(error));
        }
    } catch (const std::exception& failure) {
        return failureText(failure);
    } catch (...) {
    }
    return QString::fromLatin1(kSomethingWrong);
}

// Zero takes the "s" as well; Arabic never gets one.
QString pluralSuffix(std::int64_t count, bool arabic) {
    return !arabic && count != 1 ? QStringLiteral("s") : QString();
}

// Two is a minimum width: 7 gives "07", while 123 stays "123".
QString twoDigits(std::int64_t number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); }

}  // namespace academy_texts
