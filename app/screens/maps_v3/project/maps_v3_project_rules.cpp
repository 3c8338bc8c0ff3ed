// The Contacts, Intelligence and Payment tabs' rules.
#include "screens/maps_v3/project/maps_v3_project_rules.h"

#include "models/maps_v3/maps_v3_models.h"
#include "models/maps_v3/maps_v3_project_presentation.h"
#include "screens/maps_v3/project/maps_v3_project_values.h"
#include "ui/presentation/design_context.h"
#include "utils/dotenv.h"

#include <boost/json/value.hpp>

#include <QRegularExpression>

namespace maps_v3_project_rules {
namespace {

using maps_v3_project_presentation::mapsV3DisplayText;

// Reads the setting at each call; a value that is missing, empty or only spaces counts as not set,
// so the fallback is used. The key must be Latin-1 text.
QString setting(const char* key, const QString& fallback) {
    const QString value = appEnv().valueOr(QString::fromLatin1(key), QString()).trimmed();
    return value.isEmpty() ? fallback : value;
}

// Folds a missing key, a JSON null, a non-string and a blank string into one empty result, so
// callers test isEmpty() alone: " qova " gives "qova", the number 42 gives "".
QString trimmedText(const boost::json::value* value) {
    return value != nullptr && value->is_string() ? QString::fromUtf8(value->get_string()).trimmed() : QString();
}

// Leaves it to mapsV3DisplayText to decide what can be shown; trimmedText above is for values the
// rules compare or default themselves.
std::optional<QString> display(const boost::json::object& map, std::string_view key) {
    return mapsV3DisplayText(map.if_contains(key));
}

}  // namespace

QString chatHost() {
    return setting("ZELTO_WHATSAPP_CHAT_HOST", QStringLiteral("wa.me"));
}

QString profileHost() {
    return setting("ZELTO_PUBLIC_PROFILE_HOST", QStringLiteral("zelto.ae"));
}

// Both hosts come in as parameters, so the result depends on the answer, these two texts and the
// current language, not on the environment. Every contact record yields one card, and a field that
// fails its check just stays unset.
ContactsView contactsView(const boost::json::object& answer, const QString& chat, const QString& profiles) {
    ContactsView view;
    if (const boost::json::value* notice = answer.if_contains("qova_notice"); notice != nullptr && notice->is_string()) {
        view.notice = DesignContext::instance().copy(QString::fromUtf8(notice->get_string()));
    }
    const boost::json::value* retry = answer.if_contains("qova_retry");
    // Strictly a JSON true: the text "true" or the number 1 leaves the retry off.
    view.retry = retry != nullptr && retry->is_bool() && retry->get_bool();
    // The answer's own kind stands in for contacts that carry none; a contact's own kind wins.
    const QString answerKind = trimmedText(answer.if_contains("kind"));
    for (const boost::json::object& contact : maps_v3_project_sheet::mapsV3Records(answer, {"items", "contacts"})) {
        ContactCard card;
        const QString name = trimmedText(contact.if_contains("name"));
        card.name = name.isEmpty() ? DesignContext::instance().copy(QStringLiteral("Contact")) : name;
        QString kind = trimmedText(contact.if_contains("kind"));
        if (kind.isEmpty()) {
            kind = answerKind;
        }
        // The match is exact, letter case included. "seller" shares the "Non-QOVA" chip, and an
        // unknown or missing kind leaves the chip empty instead of guessing.
        card.chip = kind == QLatin1String("qova")                                              ? QStringLiteral("QOVA")
                    : kind == QLatin1String("non_qova") || kind == QLatin1String("seller") ? QStringLiteral("Non-QOVA")
                                                                                             : QString();
        card.title = display(contact, "title");
        // Anything but an array leaves the languages unset. An array from which no strings come
        // back still sets the field, to an empty text.
        if (const boost::json::value* languages = contact.if_contains("languages"); languages != nullptr && languages->is_array()) {
            card.languages = maps_v3_models::mapsV3Strings(languages).join(QStringLiteral(" · "));
        }
        const bool directory = trimmedText(contact.if_contains("source")) == QLatin1String("zeltoai");
        // The zeltoId test has to come first: value_or evaluates its argument even when qovaId is
        // there, so the dereference needs a value in any case. With qovaId "Q7" and zeltoId "Z3"
        // the result is "Q7"; with qovaId alone there is none.
        if (directory && display(contact, "zeltoId")) {
            card.directoryId = display(contact, "qovaId").value_or(*display(contact, "zeltoId"));
        }
        // The link is put together from scheme and path, not parsed from one string, so a colon or
        // other mark in the text cannot change the scheme. The e-mail link below is built the same
        // way.
        if (const auto phone = display(contact, "phone")) {
            QUrl url;
            url.setScheme(QStringLiteral("tel"));
            url.setPath(*phone);
            card.call = url;
        }
        if (const auto whatsapp = display(contact, "whatsapp")) {
            QString digits = *whatsapp;
            // Drops the plus sign, spaces, brackets and dashes: "+971 (4) 000-12" becomes
            // "971400012", which then follows the chat host and a slash.
            digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            // Shown for any display text: the click-to-chat address followed by its digits alone.
            card.whatsApp = QUrl(QStringLiteral("https://") + chat + u'/' + digits);
        }
        if (const auto address = display(contact, "profileUrl"); address && directory) {
            // Strict parsing makes a malformed address invalid; the tolerant default would repair
            // it and let it through.
            const QUrl url(*address, QUrl::StrictMode);
            if (url.isValid() && url.scheme() == QLatin1String("https") &&
                url.host().compare(profiles, Qt::CaseInsensitive) == 0) {
                card.profile = url;
            }
        }
        if (const auto email = display(contact, "email")) {
            QUrl url;
            url.setScheme(QStringLiteral("mailto"));
            url.setPath(*email);
            card.email = url;
        }
        view.contacts.push_back(std::move(card));
    }
    return view;
}

SaleCard saleCard(const boost::json::object& sale) {
    SaleCard card;
    card.title = maps_v3_project_sheet::aed(sale.if_contains("valueAed"));
    QStringList parts;
    // The order of the keys is the order on screen. Missing parts are skipped before joining, so
    // no separator is left over: unit type "Villa" and bedrooms "3" without a date give "Villa ·
    // 3".
    for (const std::string_view key : {"date", "unitType", "bedrooms"}) {
        if (const auto text = maps_v3_models::mapsV3String(sale.if_contains(key))) {
            parts << *text;
        }
    }
    // Tested before formatting, so that "/ft²" is never put after a missing price.
    if (const auto perFoot = maps_v3_models::mapsV3Double(sale.if_contains("pricePerSqftAed"))) {
        parts << maps_v3_project_sheet::aed(perFoot) + QStringLiteral("/ft²");
    }
    card.subtitle = parts.join(QStringLiteral(" · "));
    return card;
}

IntelligenceView intelligenceView(const boost::json::object& answer) {
    IntelligenceView view;
    // Tries "availability", then "status", then the word "unavailable", and translates only the
    // final choice, so the line is filled even for an empty answer.
    QString availability = trimmedText(answer.if_contains("availability"));
    if (availability.isEmpty()) {
        availability = trimmedText(answer.if_contains("status"));
    }
    if (availability.isEmpty()) {
        availability = QStringLiteral("unavailable");
    }
    view.availability = DesignContext::instance().copy(availability);
    for (const boost::json::object& sale : maps_v3_project_sheet::listOfMaps(answer.if_contains("projectSales"))) {
        view.projectSales.push_back(saleCard(sale));
    }
    for (const boost::json::object& sale : maps_v3_project_sheet::listOfMaps(answer.if_contains("areaSales"))) {
        view.areaSales.push_back(saleCard(sale));
    }
    // Counts the project's own sales only; area sales do not change this sentence. Three records
    // give "3" followed by the translated phrase.
    view.salesLine =
        view.projectSales.empty()
            ? DesignContext::instance().copy(QStringLiteral(
                  "No exact project sales in the connected source period. This does not mean no sales occurred."))
            : QString::number(view.projectSales.size()) + u' ' +
                  DesignContext::instance().copy(
                      QStringLiteral("project sale records in the connected period"));
    // A missing or empty period object leaves the period unset. Inside a filled one, a single
    // known end is shown alone, without the dash, and if neither end is known the period is set to
    // an empty text.
    if (const boost::json::value* period = answer.if_contains("sourcePeriod"); period != nullptr && period->is_object() &&
                                                                               !period->get_object().empty()) {
        QStringList ends;
        for (const std::string_view key : {"firstDate", "latestDate"}) {
            if (const QString end = trimmedText(period->get_object().if_contains(key)); !end.isEmpty()) {
                ends << end;
            }
        }
        view.period = ends.join(QStringLiteral(" – "));
    }
    if (const QString reason = trimmedText(answer.if_contains("scoreReason")); !reason.isEmpty()) {
        view.scoreReason = reason;
    }
    return view;
}

PaymentView paymentView(const boost::json::object& answer, const MapsV3Project& project) {
    PaymentView view;
    const boost::json::value* summary = answer.if_contains("summary");
    // The record's summary steps in only when the answer's is missing or null. One that is present
    // is used even if it formats to nothing, which PaymentView::empty() treats as no summary.
    view.summary = summary != nullptr && !summary->is_null() ? maps_v3_project_sheet::mapsV3Summary(summary)
                                                             : maps_v3_project_sheet::mapsV3Summary(project.paymentPlanSummary);
    for (const boost::json::object& plan : maps_v3_project_sheet::mapsV3Records(answer, {"plans", "paymentPlans", "items"})) {
        PlanCard card;
        card.name =
            display(plan, "name").value_or(DesignContext::instance().copy(QStringLiteral("Payment plan")));
        card.description = display(plan, "description");
        // Only a real boolean gives the line, so an unknown value is not shown as "No".
        if (const boost::json::value* post = plan.if_contains("postHandover"); post != nullptr && post->is_bool()) {
            card.postHandover = DesignContext::instance().copy(QStringLiteral("Post-handover")) +
                                QStringLiteral(": ") +
                                DesignContext::instance().copy(post->get_bool() ? QStringLiteral("Yes")
                                                                                : QStringLiteral("No"));
        }
        // Counts every instalment, named or not, so a default name tells its place in the plan: an
        // unnamed one after a named one becomes "Installment 2".
        int position = 0;
        for (const boost::json::object& item : maps_v3_project_sheet::mapsV3Records(plan, {"items"})) {
            ++position;
            card.instalments.push_back(
                {display(item, "name")
                     .value_or(DesignContext::instance().copy(QStringLiteral("Installment")) + u' ' +
                               QString::number(position)),
                 display(item, "description")});
        }
        view.plans.push_back(std::move(card));
    }
    return view;
}

}  // namespace maps_v3_project_rules
