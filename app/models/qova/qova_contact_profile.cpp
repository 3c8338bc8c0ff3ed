/*
 * Turns a loosely shaped JSON contact into a profile of trimmed texts and answers the questions
 * asked of it: which number to use, which link to open, what initials to show and whether a search
 * matches. fromJson fills the fields through small readers that try alternative keys in order and
 * fall back to a default or an empty value. The other methods work on those fields alone and
 * change nothing, taking an empty text to mean "not given".
 */
#include "models/qova/qova_contact_profile.h"

#include "utils/json_read.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace {

// The first key whose value is present and whose text form, trimmed, is not empty.
QString readString(const boost::json::object& json, std::initializer_list<std::string_view> keys, const QString& fallback = {}) {
    // A blank value does not end the search: {"name": " ", "fullName": "Sales Desk"} gives "Sales
    // Desk".
    for (const std::string_view key : keys) {
        const boost::json::value* value = json.if_contains(key);
        if (value == nullptr || value->is_null()) {
            continue;
        }
        const QString text = json_read::textForm(*value).trimmed();
        if (!text.isEmpty()) {
            return text;
        }
    }
    return fallback;
}

QStringList readStringList(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    QStringList out;
    if (value == nullptr) {
        return out;
    }
    if (value->is_array()) {
        for (const boost::json::value& element : value->get_array()) {
            const QString text = json_read::textForm(element).trimmed();
            if (!text.isEmpty()) {
                out.append(text);
            }
        }
    } else if (value->is_string()) {
        // A lone text is taken as a list of one and is not split at commas or spaces. Kinds other
        // than a list or a text leave the result empty.
        const QString text = json_read::textForm(*value).trimmed();
        if (!text.isEmpty()) {
            out.append(text);
        }
    }
    return out;
}

QString firstGrapheme(const QString& word) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    // A grapheme can span several UTF-16 units, such as a letter with a combining accent, so
    // cutting after one unit could split it. For an empty word there is no next boundary, and the
    // fallback of 1 still yields an empty text.
    const qsizetype end = finder.toNextBoundary();
    return word.left(end > 0 ? end : 1);
}

}  // namespace

QovaContactProfile QovaContactProfile::fromJson(const boost::json::object& json) {
    QovaContactProfile profile;
    profile.name = readString(json, {"name", "fullName", "displayName"}, QStringLiteral("Unnamed Manager"));
    profile.title = readString(json, {"title", "jobTitle", "position"}, QStringLiteral("QOVA Manager"));
    profile.email = readString(json, {"email"});
    profile.mobile = readString(json, {"mobile"});
    profile.phone = readString(json, {"phone"});
    profile.whatsapp = readString(json, {"whatsapp", "whatsApp"});
    profile.instagram = readString(json, {"instagram", "instagramUrl"});
    profile.promoCode = readString(json, {"promoCode", "promo_code"});
    profile.role = readString(json, {"role"});
    profile.qovaUniqueNumber = readString(json, {"qovaUniqueNumber", "uniqueNumber"});
    profile.photoUrl = readString(json, {"photo", "photoUrl", "image", "imageUrl", "avatar", "avatarUrl", "profileImage",
                                         "profileImageUrl", "profilePhoto", "profilePhotoUrl", "picture", "pictureUrl"});
    profile.languages = readStringList(json, "languages");
    profile.developerPatterns = readStringList(json, "developerPatterns");
    if (const boost::json::array* links = json_read::array(json, "links")) {
        for (const boost::json::value& element : *links) {
            if (const boost::json::object* link = element.if_object()) {
                // A link without an address is kept with an empty `url`; firstLinkUrl passes over
                // it.
                profile.links.push_back({readString(*link, {"label", "title", "name"}, QStringLiteral("Link")),
                                         readString(*link, {"url", "href"}), readString(*link, {"storageId"})});
            }
        }
    }
    const boost::json::value* active = json.if_contains("isActive");
    // Only a JSON true makes the profile active; absent, null, 1 or the text "true" leave it
    // inactive.
    profile.active = active != nullptr && active->is_bool() && active->get_bool();
    return profile;
}

QString QovaContactProfile::firstLinkUrl() const {
    for (const QovaContactLink& link : links) {
        if (!link.url.isEmpty()) {
            return link.url;
        }
    }
    return {};
}

QString QovaContactProfile::whatsappNumber() const {
    // Falls back from whatsapp to mobile to phone, and is empty when none is given.
    return !whatsapp.isEmpty() ? whatsapp : !mobile.isEmpty() ? mobile : phone;
}

QString QovaContactProfile::callNumber() const {
    return !mobile.isEmpty() ? mobile : phone;
}

QString QovaContactProfile::initials() const {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(space, Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return {};
    }
    QString out = firstGrapheme(words.front());
    // A single word gives one initial, not the same one twice; middle words are ignored, so "north
    // sales team" gives "NT".
    if (words.size() > 1) {
        out += firstGrapheme(words.back());
    }
    return out.toUpper();
}

// The caller must lower-case the query, since only the fields are lowered here. An empty query
// matches every profile.
bool QovaContactProfile::matches(const QString& lowerQuery) const {
    if (lowerQuery.isEmpty()) {
        return true;
    }
    // Each field is searched on its own, so a query cannot run from the name into the title. The
    // lists are joined with spaces, so "english arabic" does match those two languages when they
    // are neighbours in that order.
    for (const QString& text : {name, title, promoCode, languages.join(u' '), developerPatterns.join(u' ')}) {
        if (text.toLower().contains(lowerQuery)) {
            return true;
        }
    }
    return false;
}
