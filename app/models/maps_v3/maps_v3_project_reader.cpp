// Project records read straight from a bulk answer's bytes with simdjson's On-Demand API.
#include "models/maps_v3/maps_v3_project_reader.h"

#include <boost/json/value.hpp>

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

using namespace maps_v3_models;

namespace {

namespace od = simdjson::ondemand;
using json_ondemand::Scalar;

// Records move into their list without a copy.
static_assert(std::is_nothrow_move_constructible_v<MapsV3Project>);

// The members a record reads, by key.
enum class Field : std::uint8_t {
    // A key that fills no field. Its value is not read into the record, but its text stays in the
    // raw object unless the key is dropped.
    other,
    id,
    name,
    developer,
    district,
    emirate,
    countryCode,
    // One member that fills two fields, latitude and longitude; saleTypes likewise fills
    // developerSale and resale.
    coordinates,
    availabilityStatus,
    constructionStatus,
    ready,
    startingPriceAed,
    pricePerSqftAed,
    handoverDate,
    propertyTypes,
    layouts,
    ownership,
    serviceCharge,
    brochureAvailable,
    verificationStatus,
    checkedAt,
    photo,
    developerLogo,
    paymentPlanSummary,
    saleTypes,
    amenities,
    developerBrandId,
    developerSourceName,
    paymentTags,
    paymentPlan,
};

// The length picks the few names a key can equal, so a five-letter key is compared with "ready"
// and "photo" at most. A new name must go under the case of its exact byte length, or it is never
// matched and its member falls to Field::other. The comparison is case-sensitive.
Field fieldOf(std::string_view key) {
    switch (key.size()) {
        case 2:
            return key == "id" ? Field::id : Field::other;
        case 4:
            return key == "name" ? Field::name : Field::other;
        case 5:
            return key == "ready" ? Field::ready : key == "photo" ? Field::photo : Field::other;
        case 7:
            return key == "emirate" ? Field::emirate : key == "layouts" ? Field::layouts : Field::other;
        case 8:
            return key == "district" ? Field::district : Field::other;
        case 9:
            return key == "developer"   ? Field::developer
                   : key == "ownership" ? Field::ownership
                   : key == "checkedAt" ? Field::checkedAt
                   : key == "saleTypes" ? Field::saleTypes
                   : key == "amenities" ? Field::amenities
                                        : Field::other;
        case 11:
            return key == "coordinates"   ? Field::coordinates
                   : key == "countryCode" ? Field::countryCode
                   : key == "paymentTags" ? Field::paymentTags
                   : key == "paymentPlan" ? Field::paymentPlan
                                          : Field::other;
        case 12:
            return key == "handoverDate" ? Field::handoverDate : Field::other;
        case 13:
            return key == "propertyTypes"   ? Field::propertyTypes
                   : key == "serviceCharge" ? Field::serviceCharge
                   : key == "developerLogo" ? Field::developerLogo
                                            : Field::other;
        case 15:
            return key == "pricePerSqftAed" ? Field::pricePerSqftAed : Field::other;
        case 16:
            return key == "startingPriceAed"   ? Field::startingPriceAed
                   : key == "developerBrandId" ? Field::developerBrandId
                                               : Field::other;
        case 17:
            return key == "brochureAvailable" ? Field::brochureAvailable : Field::other;
        case 18:
            return key == "availabilityStatus"   ? Field::availabilityStatus
                   : key == "constructionStatus" ? Field::constructionStatus
                   : key == "verificationStatus" ? Field::verificationStatus
                   : key == "paymentPlanSummary" ? Field::paymentPlanSummary
                                                 : Field::other;
        case 19:
            return key == "developerSourceName" ? Field::developerSourceName : Field::other;
        default:
            return Field::other;
    }
}

// ---- The value readers of a read value, as maps_v3_models reads the tree's value ------------------

std::optional<QString> stringOf(const Scalar& value) {
    // A JSON text goes through mapsV3Text; numbers and booleans are first given their text form,
    // so an "id" of 42 reads as "42". A text of blanks gives none, just as null does.
    switch (value.kind) {
        case Scalar::Kind::null:
            return std::nullopt;
        case Scalar::Kind::text:
            return mapsV3Text(value.bytes);
        default: {
            QString text = json_ondemand::textForm(value).trimmed();
            return text.isEmpty() ? std::nullopt : std::optional<QString>(std::move(text));
        }
    }
}

// stringOf of a value many records repeat: a text read once per list.
std::optional<QString> repeatedStringOf(ValueMemo& memo, const Scalar& value) {
    // The memo is keyed by a text's bytes, so numbers and booleans go round it. The result is
    // returned by value because the memo's own reading holds only until the next one is asked for.
    return value.isText() ? memo.text(value.bytes) : stringOf(value);
}

// JSON numbers are taken directly, without a trip through text; an integer beyond 2^53 may be
// rounded by the cast. Other kinds go through parseDecimal, so the text " 12.5 " gives 12.5 and a
// boolean, whose text form is a word, gives none.
std::optional<double> doubleOf(const Scalar& value) {
    switch (value.kind) {
        case Scalar::Kind::int64:
            return static_cast<double>(value.int64);
        case Scalar::Kind::uint64:
            return static_cast<double>(value.uint64);
        case Scalar::Kind::real:
            return value.real;
        default:
            return parseDecimal(stringOf(value).value_or(QString()));
    }
}

// Strict on purpose of the three states: the text "true" and the number 1 give none, which stays
// distinct from a given false.
std::optional<bool> flagOf(const Scalar& value) {
    return value.kind == Scalar::Kind::boolean ? std::optional<bool>(value.boolean) : std::nullopt;
}

// Unlike stringOf, this neither trims nor turns a blank text into none, and a number gives none
// instead of its digits.
std::optional<QString> jsonTextOf(const Scalar& value) {
    return value.isText() ? std::optional<QString>(value.textBytes()) : std::nullopt;
}

// The list keeps the array's order and its repeats, but null and blank elements are skipped, so a
// position in it need not match the position in the JSON.
QStringList stringsOf(ValueMemo& memo, od::value& value, std::string_view key) {
    QStringList out;
    if (json_ondemand::typeOf(value, key) != od::json_type::array) {
        return out;
    }
    json_ondemand::forEachElement(value, key, [&out, &memo, key](od::value& element) {
        if (auto text = repeatedStringOf(memo, json_ondemand::read(element, key))) {
            out.append(std::move(*text));
        }
    });
    return out;
}

// The members of the object `value` named `first` and `second` (the last given of each), or none for a
// value that is not an object; `read` reads one of them.
template <typename T, typename Read>
std::pair<std::optional<T>, std::optional<T>> pairOf(od::value& value, std::string_view key, std::string_view first,
                                                     std::string_view second, Read read) {
    // A later member overwrites an earlier one even when it reads as none: {"latitude": 25.1,
    // "latitude": null} leaves the first half empty.
    std::pair<std::optional<T>, std::optional<T>> out;
    if (json_ondemand::typeOf(value, key) != od::json_type::object) {
        return out;
    }
    json_ondemand::forEachMember(value, key, [&](std::string_view inner, od::value& member) {
        if (inner == first) {
            out.first = read(json_ondemand::read(member, inner));
        } else if (inner == second) {
            out.second = read(json_ondemand::read(member, inner));
        }
    });
    return out;
}

// The four white space characters JSON allows between tokens.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A run of members' text: from its first key to where the next member (or the closing brace) starts,
// without the white space and the comma between.
std::string_view memberText(const char* start, const char* next) {
    // Works backwards in three steps: white space, at most one comma, white space again. For a run
    // ending in `"a":1 , ` it leaves `"a":1`. A comma inside a value is not reached, because the
    // value's own last character stops the trimming.
    while (next > start && isSpace(next[-1])) {
        --next;
    }
    if (next > start && next[-1] == ',') {
        --next;
    }
    while (next > start && isSpace(next[-1])) {
        --next;
    }
    return {start, static_cast<std::size_t>(next - start)};
}

}  // namespace

MapsV3Project MapsV3ProjectReader::read(od::value& item) {
    constexpr std::string_view kItem = "an item";
    // Taken before get_object moves the parser into the object, so it marks the opening brace,
    // where the raw text begins.
    const char* start = nullptr;
    json_ondemand::check(item.current_location().get(start), kItem);
    od::object object;
    json_ondemand::check(item.get_object().get(object), kItem);
    MapsV3Project project;
    // Held as optionals until the object has been walked, because the record's plain QString
    // fields could not tell an absent value from an empty one.
    std::optional<QString> id;
    std::optional<QString> name;
    bool anyDropped = false;
    // The first key of the run of kept members now open, or null when none is. The finished runs
    // collect in m_runs, which belongs to the reader and so must be emptied for each record.
    const char* runStart = nullptr;
    m_runs.clear();
    for (auto entry : object) {
        od::field member;
        json_ondemand::check(std::move(entry).get(member), kItem);
        // raw() points just past the key's opening quote; stepping back one character makes a run
        // start with the quote and a dropped member's cut fall before it.
        const char* keyStart = member.key().raw() - 1;
        const std::string_view key = json_ondemand::keyOf(member, kItem);
        od::value value = member.value();
        // Noted before anything reads the value, since reading moves the parser. checkPassedOver
        // needs this starting depth after the switch, when the value may have been read through,
        // in part or not at all.
        const std::int32_t valueDepth = value.current_depth();
        // Asked before fieldOf, so a dropped key leaves its field unset as well as leaving the raw
        // text. Dropping "id" or "name" would therefore end in MapsV3FormatError.
        if (m_dropped != nullptr && m_dropped(key)) {
            // The run ends at the dropped member's opening quote. The comma still in front of that
            // quote is cut later by memberText.
            if (runStart != nullptr) {
                m_runs.push_back({runStart, keyStart});
                runStart = nullptr;
            }
            anyDropped = true;
            json_ondemand::checkValue(value, key);
            continue;
        }
        // Neighbouring kept members share one run, so the text between them is copied exactly as
        // it stood.
        if (runStart == nullptr) {
            runStart = keyStart;
        }
        switch (fieldOf(key)) {
            case Field::other:
                break;
            // The id and name are read without the memo, which pays off for texts that many
            // records repeat. If the key is given twice the last one counts, even when it reads as
            // none.
            case Field::id:
                id = stringOf(json_ondemand::read(value, key));
                break;
            case Field::name:
                name = stringOf(json_ondemand::read(value, key));
                break;
            case Field::developer:
                project.developer = repeatedStringOf(m_memo, json_ondemand::read(value, key));
                break;
            case Field::district:
                project.district = repeatedStringOf(m_memo, json_ondemand::read(value, key));
                break;
            case Field::emirate:
                project.emirate = repeatedStringOf(m_memo, json_ondemand::read(value, key));
                break;
            case Field::countryCode:
                project.countryCode = repeatedStringOf(m_memo, json_ondemand::read(value, key));
                break;
            case Field::coordinates:
                // Both fields are assigned together, so a value that is not an object leaves both
                // empty. No range is checked here: a latitude of 95 is stored, and location() is
                // what refuses it.
                std::tie(project.latitude, project.longitude) =
                    pairOf<double>(value, key, "latitude", "longitude", doubleOf);
                break;
            case Field::availabilityStatus:
                project.availabilityStatus = repeatedStringOf(m_memo, json_ondemand::read(value, key));
                break;
            case Field::constructionStatus:
                project.constructionStatus = repeatedStringOf(m_memo, json_ondemand::read(value, key));
                break;
            case Field::ready:
                project.ready = flagOf(json_ondemand::read(value, key));
                break;
            case Field::startingPriceAed:
                project.startingPriceAed = doubleOf(json_ondemand::read(value, key));
                break;
            case Field::pricePerSqftAed:
                project.pricePerSqftAed = doubleOf(json_ondemand::read(value, key));
                break;
            case Field::handoverDate: {
                const Scalar read = json_ondemand::read(value, key);
                // One reading gives both the UTC instant and the day as written, which can differ
                // by a day. The memo's reading is copied, as the reference it returns does not
                // outlast the next request.
                const ValueMemo::Date date = read.isText() ? m_memo.date(read.bytes) : dateOf(stringOf(read));
                project.handoverDate = date.instant;
                project.handoverDay = date.day;
                break;
            }
            case Field::propertyTypes:
                project.propertyTypes = stringsOf(m_memo, value, key);
                break;
            case Field::layouts:
                project.layouts = stringsOf(m_memo, value, key);
                break;
            case Field::ownership:
                project.ownership = repeatedStringOf(m_memo, json_ondemand::read(value, key));
                break;
            case Field::serviceCharge:
                project.serviceCharge = repeatedStringOf(m_memo, json_ondemand::read(value, key));
                break;
            case Field::brochureAvailable:
                project.brochureAvailable = flagOf(json_ondemand::read(value, key));
                break;
            case Field::verificationStatus:
                project.verificationStatus = repeatedStringOf(m_memo, json_ondemand::read(value, key));
                break;
            case Field::checkedAt: {
                const Scalar read = json_ondemand::read(value, key);
                // Shares the memo's date table with handoverDate and takes the instant alone; the
                // calendar day is left unused.
                project.checkedAt = read.isText() ? m_memo.date(read.bytes).instant : mapsV3DateOf(stringOf(read));
                break;
            }
            case Field::photo:
            // Both members are resolved the same way, and the key then decides which field
            // receives the address.
            case Field::developerLogo: {
                const Scalar read = json_ondemand::read(value, key);
                std::optional<QString> media = read.isText() ? m_memo.media(read.bytes) : resolveMapsV3MediaOf(stringOf(read));
                (key == "photo" ? project.photo : project.developerLogo) = std::move(media);
                break;
            }
            case Field::paymentPlanSummary:
                project.paymentPlanSummary = repeatedStringOf(m_memo, json_ondemand::read(value, key));
                break;
            case Field::saleTypes:
                // Inside "saleTypes" the member "developer" is a boolean, separate from the
                // record's own "developer" text. A flag that is missing or not a boolean stays
                // none.
                std::tie(project.developerSale, project.resale) = pairOf<bool>(value, key, "developer", "resale", flagOf);
                break;
            case Field::amenities:
                project.amenities = stringsOf(m_memo, value, key);
                break;
            case Field::developerBrandId:
                project.developerBrandId = jsonTextOf(json_ondemand::read(value, key));
                break;
            case Field::developerSourceName:
                project.developerSourceName = jsonTextOf(json_ondemand::read(value, key));
                break;
            case Field::paymentTags: {
                // A nested value is built as a tree for this one member, because the shared helper
                // works on boost::json values.
                const boost::json::value tags = json_ondemand::tree(value, key);
                project.paymentTags = maps_v3_models::paymentTags(&tags);
                break;
            }
            case Field::paymentPlan:
                // Having the key at all sets the field: "paymentPlan": null gives facts with no
                // plans, not none. enriched() relies on this difference, appending a plan without
                // parsing the raw text only when the field is none, so the key is not written
                // twice.
                project.paymentPlan = paymentPlanFacts(json_ondemand::tree(value, key));
                break;
        }
        // Reached for every kept member, whether the switch read its value or not, and before the
        // loop asks for the next member.
        json_ondemand::checkPassedOver(value, valueDepth, key);
    }
    // The object ends before the next token (there always is one: the object is an element of a list).
    const char* after = nullptr;
    json_ondemand::check(m_document.root().current_location().get(after), kItem);
    // The parser stands at the token after the object, so this steps back over what lies between.
    // It stops one past the closing brace, which makes after - start the object's length and after
    // - 1 the brace itself.
    while (after > start && after[-1] != '}') {
        --after;
    }
    // Checked after the whole walk because members may come in any order. A failed JSON check
    // inside the object is thus reported ahead of a missing id or name.
    if (!id || !name) {
        throw MapsV3FormatError();
    }
    project.id = std::move(*id);
    project.name = std::move(*name);
    // With nothing dropped the object is copied in one piece, its spacing kept. The copy gives the
    // record its own text, independent of the answer's buffer.
    if (!anyDropped) {
        project.m_raw = std::make_shared<const std::string>(start, static_cast<std::size_t>(after - start));
        return project;
    }
    // A run still open here reaches to the closing brace; if the last member was dropped, its run
    // was already stored in the loop.
    if (runStart != nullptr) {
        m_runs.push_back({runStart, after - 1});
    }
    // Rebuilds the object from its runs: {"a":1, "b":2, "c":3} without "b" has the runs `"a":1, `
    // and `"c":3`, giving {"a":1,"c":3}. A size above 1 means a run has been written after the
    // brace, so a comma is due.
    std::string text = "{";
    for (const auto& [from, to] : m_runs) {
        if (text.size() > 1) {
            text += ',';
        }
        text += memberText(from, to);
    }
    text += '}';
    project.m_raw = std::make_shared<const std::string>(std::move(text));
    return project;
}
