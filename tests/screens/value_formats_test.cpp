// Values as the user reads them, in English and in Arabic: amounts as each screen's rule writes them,
// a program's dates, and the card fields as typed on the card sheet.
#include "locale/formats.h"
#include "models/service_requests/service_request.h"
#include "networks/academy/hadro_academy_api.h"
#include "screens/academy/academy_texts.h"
#include "screens/academy/programs_state.h"
#include "services/listings/listing_formatting.h"
#include "ui/presentation/design_context.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A null start leaves startDate as the model initialises it, which is the case of a program
// without a start. The end is parsed every time, so callers must pass one.
HadroProgram programOn(const char* start, const char* end) {
    HadroProgram program;
    if (start != nullptr) {
        program.startDate = dart::DartDateTime::parse(QString::fromLatin1(start));
    }
    program.endDate = dart::DartDateTime::parse(QString::fromLatin1(end));
    return program;
}

}  // namespace

TEST(ValueFormats, AmountsDatesAndCardFieldsReadTheSameInEitherLanguage) {
    struct Case {
        const char* what;
        // Kept as a callable, not as a finished text, so that the formatting runs inside the loop,
        // after the language has been switched. A string stored here would be written once and
        // compared twice.
        std::function<QString()> written;
        QString shown;
    };
    const QString arabicExpiry = QString::fromUtf8("١٢٣٠");
    const QString arabicNumber = QString::fromUtf8("٤٢٤٢٤٢٤٢٤٢٤٢٤٢٤٢");
    // The amounts differ in how they treat a fraction: 1499.5 gains a second decimal, while
    // 1670124.4 loses its .4 and puts the currency last. The card fields are cut or grouped from
    // digits alone: 123456 keeps four digits and becomes 12/34, and the space in "4242 42424" is
    // regrouped, not doubled. The two [&] entries read the Arabic strings above, which outlive the
    // table.
    const Case cases[] = {
        // Each screen's own rule: no thousands separators, whole amounts without decimals.
        {"academy amount", [] { return academy_texts::money(4750); }, QStringLiteral("AED 4750")},
        {"academy amount with cents", [] { return academy_texts::money(1499.5); },
         QStringLiteral("AED 1499.50")},
        {"referral total", [] { return service_requests::formatAed(1670124.4); },
         QStringLiteral("1670124 AED")},
        {"listing total", [] { return ZeltoListingFormatting::money(732074, QStringLiteral("AED"), 0); },
         QStringLiteral("AED 732074")},
        {"program dates", [] { return academy_programs::datesLabel(programOn("2027-01-12", "2027-01-14")); },
         QStringLiteral("2027-01-12 to 2027-01-14")},
        {"program without a start",
         [] { return academy_programs::datesLabel(programOn(nullptr, "2027-01-14")); },
         QStringLiteral("To be announced to 2027-01-14")},
        // The card sheet writes what is typed the way its hints show it.
        {"expiry typed without its slash", [] { return common::cardExpiry(QStringLiteral("1230")); },
         QStringLiteral("12/30")},
        {"expiry typed with it", [] { return common::cardExpiry(QStringLiteral("12/30")); },
         QStringLiteral("12/30")},
        {"expiry half typed", [] { return common::cardExpiry(QStringLiteral("123")); },
         QStringLiteral("12/3")},
        {"expiry's month alone", [] { return common::cardExpiry(QStringLiteral("12")); },
         QStringLiteral("12")},
        {"expiry too long", [] { return common::cardExpiry(QStringLiteral("123456")); },
         QStringLiteral("12/34")},
        {"expiry in Arabic-Indic digits", [&] { return common::cardExpiry(arabicExpiry); },
         QStringLiteral("12/30")},
        {"card number", [] { return common::cardNumber(QStringLiteral("4242424242424242")); },
         QStringLiteral("4242 4242 4242 4242")},
        {"card number half typed", [] { return common::cardNumber(QStringLiteral("4242 42424")); },
         QStringLiteral("4242 4242 4")},
        {"card number in Arabic-Indic digits", [&] { return common::cardNumber(arabicNumber); },
         QStringLiteral("4242 4242 4242 4242")},
    };
    // The whole table runs once per language against the same expected texts, so an Arabic locale
    // that brought its own digits or separators would fail here. Only the language code in
    // DesignContext changes.
    for (const char* language : {"en", "ar"}) {
        DesignContext::instance().setLanguageCode(QString::fromLatin1(language));
        for (const Case& c : cases) {
            EXPECT_EQ(c.written(), c.shown) << c.what << " in " << language;
        }
    }
    // DesignContext is shared by the whole process, so later tests get English again.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}
