// The launch catalogue's answers read with simdjson's On-Demand API straight into records.
#include "networks/maps_v2/catalog_page_reader.h"

#include "models/projects/api_pick.h"
#include "utils/json_ondemand.h"
#include "utils/key_index.h"

#include <QHash>

#include <boost/unordered/unordered_flat_map.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace catalog_page_reader {

namespace {

using json_ondemand::Scalar;
using projects::Project;
namespace od = simdjson::ondemand;

// ---- The members a record reads -------------------------------------------------------------------

// The item's members that hold one value.
enum Slot : int {
    // Places in Item::scalars, with kSlotCount as its size. The order here says nothing about
    // which alias wins; the slot lists in finishItem decide that. A new member needs a slot before
    // kSlotCount, a row in kItemMembers and a use in finishItem.
    sId, sProjectId, sName, sProjectName, sTitle, sStatus, sAvailabilityStatus, sProjectStatus, sSyncStatus,
    sSyncStatusSnake, sProjectImage, sStartingPriceAed, sMinPrice, sMinPriceSnake, sMinAreaSnake, sMinArea,
    sLatitude, sLongitude, sHandover, sHandoverDate, sHandoverDateSnake, sDistrictName, sAreaName, sDeveloperName,
    sDeveloperNameSnake, sOwnershipTypeSnake, sOwnershipType, sBrochureLink, sBrochurePdfUrl, sBrochurePdf,
    sBrochure, sBrochureUrl, sPdfUrl, sPdf, sEmirate, sEmirateName, sEmirateNameCamel, sPricePerSqftAed,
    sPricePerSqft, kSlotCount
};
// The item's lists of texts: the pictures (their links under "url") and the unit names (under "name").
enum ListSlot : int { lImages, lAllImages, lGallery, lUnitTypes, lUnitTypesSnake, lUnitLayouts, lUnitLayoutsSnake, kListCount };
// The item's nested objects and the members read from them.
enum NestedSlot : int { nUnitPriceRange, nUnitAreaRange, nPoint, nDistrict, nDeveloper, kNestedCount };
// One set serves all nested objects, so an array of them is partly empty by design: a range fills
// iFrom at most, a point iLat with iLon or iLng, a district or developer iName.
enum InnerSlot : int { iFrom, iLat, iLon, iLng, iName, kInnerCount };
// "paymentPlans", "paymentPlan", "payment_plan", "payment_plan_summary".
constexpr int kPlanCount = 4;

enum class Kind : std::uint8_t { scalar, list, nested, plan };
// Where a member's value is kept: `kind` picks the array of Item, `index` the place in it.
// "gallery" is {list, lGallery} and lands in lists[2]. An index means nothing without its kind,
// since scalar 0 and plan 0 are different members.
struct Member {
    Kind kind;
    int index;
};

// The members, by key.
constexpr std::pair<std::string_view, Member> kItemMembers[] = {
    {"id", {Kind::scalar, sId}},
    {"project_id", {Kind::scalar, sProjectId}},
    {"name", {Kind::scalar, sName}},
    {"project_name", {Kind::scalar, sProjectName}},
    {"title", {Kind::scalar, sTitle}},
    {"status", {Kind::scalar, sStatus}},
    {"availability_status", {Kind::scalar, sAvailabilityStatus}},
    {"project_status", {Kind::scalar, sProjectStatus}},
    {"syncStatus", {Kind::scalar, sSyncStatus}},
    {"sync_status", {Kind::scalar, sSyncStatusSnake}},
    {"project_image", {Kind::scalar, sProjectImage}},
    {"starting_price_aed", {Kind::scalar, sStartingPriceAed}},
    {"minPrice", {Kind::scalar, sMinPrice}},
    {"min_price", {Kind::scalar, sMinPriceSnake}},
    {"min_area", {Kind::scalar, sMinAreaSnake}},
    {"minArea", {Kind::scalar, sMinArea}},
    {"latitude", {Kind::scalar, sLatitude}},
    {"longitude", {Kind::scalar, sLongitude}},
    {"handover", {Kind::scalar, sHandover}},
    {"handoverDate", {Kind::scalar, sHandoverDate}},
    {"handover_date", {Kind::scalar, sHandoverDateSnake}},
    {"districtName", {Kind::scalar, sDistrictName}},
    {"area_name", {Kind::scalar, sAreaName}},
    {"developerName", {Kind::scalar, sDeveloperName}},
    {"developer_name", {Kind::scalar, sDeveloperNameSnake}},
    {"ownership_type", {Kind::scalar, sOwnershipTypeSnake}},
    {"ownershipType", {Kind::scalar, sOwnershipType}},
    {"brochure_link", {Kind::scalar, sBrochureLink}},
    {"brochurePdfUrl", {Kind::scalar, sBrochurePdfUrl}},
    {"brochurePdf", {Kind::scalar, sBrochurePdf}},
    {"brochure", {Kind::scalar, sBrochure}},
    {"brochure_url", {Kind::scalar, sBrochureUrl}},
    {"pdfUrl", {Kind::scalar, sPdfUrl}},
    {"pdf", {Kind::scalar, sPdf}},
    {"emirate", {Kind::scalar, sEmirate}},
    {"emirate_name", {Kind::scalar, sEmirateName}},
    {"emirateName", {Kind::scalar, sEmirateNameCamel}},
    {"price_per_sqft_aed", {Kind::scalar, sPricePerSqftAed}},
    {"pricePerSqft", {Kind::scalar, sPricePerSqft}},
    {"images", {Kind::list, lImages}},
    {"all_images", {Kind::list, lAllImages}},
    {"gallery", {Kind::list, lGallery}},
    {"unitTypes", {Kind::list, lUnitTypes}},
    {"unit_types", {Kind::list, lUnitTypesSnake}},
    {"unitLayouts", {Kind::list, lUnitLayouts}},
    {"unit_layouts", {Kind::list, lUnitLayoutsSnake}},
    {"unitPriceRange", {Kind::nested, nUnitPriceRange}},
    {"unitAreaRange", {Kind::nested, nUnitAreaRange}},
    {"point", {Kind::nested, nPoint}},
    {"district", {Kind::nested, nDistrict}},
    {"developer", {Kind::nested, nDeveloper}},
    {"paymentPlans", {Kind::plan, 0}},
    {"paymentPlan", {Kind::plan, 1}},
    {"payment_plan", {Kind::plan, 2}},
    {"payment_plan_summary", {Kind::plan, 3}},
};

// The member of an item that `key` names, if a record reads it (each of a page's 2,000 items has some 30
// members).
std::optional<Member> itemMember(std::string_view key) {
    // Built at the first call and kept. It maps a key to its row in kItemMembers, so rows may be
    // reordered freely; the keys are literals and stay valid for the program's life.
    static const KeyIndex index = [] {
        KeyIndex made;
        for (std::size_t i = 0; i < std::size(kItemMembers); ++i) {
            made.add(kItemMembers[i].first, static_cast<int>(i));
        }
        return made;
    }();
    const int found = index.find(key);
    return found >= 0 ? std::optional<Member>(kItemMembers[static_cast<std::size_t>(found)].second) : std::nullopt;
}

// The members read from each nested object.
int innerSlot(int nested, std::string_view key) {
    // -1 means the member is not read. The default branch serves district and developer, so a new
    // nested object with other members needs a case of its own. Of a range only the lower end is
    // taken, as the record keeps minimums.
    switch (nested) {
        case nUnitPriceRange:
        case nUnitAreaRange:
            return key == "from" ? iFrom : -1;
        case nPoint:
            return key == "lat" ? iLat : key == "lon" ? iLon : key == "lng" ? iLng : -1;
        default:
            return key == "name" ? iName : -1;
    }
}

// ---- Values ---------------------------------------------------------------------------------------

// A text the way api::doubleOf reads it, for the plain forms ("25.045860", "1,265,000", "-0.5", "1e3"):
// the commas dropped, then an optional minus, digits, an optional fraction and exponent, read exactly.
// None when the text has another form; api::parseReal decides those.
std::optional<double> plainReal(std::string_view text) {
    // Bounds the buffer below: at most one character is stored for each one read, so a text of 64
    // fits. Longer texts take the slower way through api::doubleOf.
    constexpr std::size_t kLongest = 64;
    if (text.size() > kLongest) {
        return std::nullopt;
    }
    char digits[kLongest];
    std::size_t length = 0;
    for (const char c : text) {
        // Dropped wherever they stand, without checking groups of three: "1,265,000" becomes
        // "1265000", and "1,2" becomes "12".
        if (c == ',') {
            continue;
        }
        // Other scripts' digits and special spaces are not judged here but left to the full
        // parser.
        if (static_cast<unsigned char>(c) > 0x7f) {
            return std::nullopt;
        }
        digits[length++] = c;
    }
    // -?D+(.D+)?([eE][+-]?D+)?
    std::size_t at = 0;
    // Moves `at` past a run of digits and tells whether there was at least one, which the pattern
    // asks for in all three places.
    const auto run = [&digits, &at, length] {
        const std::size_t start = at;
        while (at < length && digits[at] >= '0' && digits[at] <= '9') {
            ++at;
        }
        return at > start;
    };
    if (at < length && digits[at] == '-') {
        ++at;
    }
    // The form is checked before from_chars because that function accepts more than the pattern:
    // ".5", "5.", "inf" and "nan" must all fall through to the full parser.
    if (!run()) {
        return std::nullopt;
    }
    if (at < length && digits[at] == '.') {
        ++at;
        if (!run()) {
            return std::nullopt;
        }
    }
    if (at < length && (digits[at] == 'e' || digits[at] == 'E')) {
        ++at;
        if (at < length && (digits[at] == '+' || digits[at] == '-')) {
            ++at;
        }
        if (!run()) {
            return std::nullopt;
        }
    }
    // Something follows the number, as in "1200 AED": not a plain form.
    if (at != length) {
        return std::nullopt;
    }
    double value = 0;
    // Reads independently of the locale. "1e999" fits the pattern but is out of range, so it too
    // gives none.
    const std::from_chars_result read = std::from_chars(digits, digits + length, value);
    if (read.ec != std::errc() || read.ptr != digits + length || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// api::doubleOf.
std::optional<double> realOf(const Scalar* value) {
    // Numbers are cast directly and plain texts take the short way; whole numbers beyond 2 to the
    // 53rd are rounded to the nearest double.
    if (value == nullptr) {
        return std::nullopt;
    }
    switch (value->kind) {
        case Scalar::Kind::int64:
            return static_cast<double>(value->int64);
        case Scalar::Kind::uint64:
            return static_cast<double>(value->uint64);
        case Scalar::Kind::real:
            return value->real;
        case Scalar::Kind::text:
            if (const std::optional<double> plain = plainReal(value->bytes)) {
                return plain;
            }
            break;
        default:
            break;
    }
    // Booleans and texts in other forms are rebuilt as a tree value, so the general rules decide
    // them. This costs more, which is why the usual forms return earlier.
    return api::doubleOf(value->tree());
}

// A list's texts as the tree readers take them: each element's text form (an object element's member
// `member`), trimmed, nulls and blanks left out.
struct TextList {
    // Also true for an empty list and for a value that is no list at all. firstList stops at such
    // a member although `texts` is empty.
    bool present = false;  // given and not null
    QStringList texts;
};

// A nested object: given (and not null), an object or not, and the members read from it.
struct Nested {
    // Present without being an object is the combination that makes Item::refused reject the item.
    bool present = false;
    bool isObject = false;
    std::array<std::optional<Scalar>, kInnerCount> inner;
};

// A payment plan: given (and not null), and whether it has entries.
struct Plan {
    bool present = false;
    bool hasEntries = false;
};

// The raw parts of one item, gathered before anything is decided. The text is read forwards once
// and aliases may come in any order, so the choice between them has to wait until the whole item
// has been seen; finishItem then makes it.
struct Item {
    std::array<std::optional<Scalar>, kSlotCount> scalars;
    std::array<TextList, kListCount> lists;
    std::array<Nested, kNestedCount> nested;
    std::array<Plan, kPlanCount> plans;

    // The value of `slot` when it is given and not null.
    [[nodiscard]] const Scalar* scalar(int slot) const {
        // Missing and null are the same to callers: both give a null pointer.
        const std::optional<Scalar>& value = scalars[static_cast<std::size_t>(slot)];
        return value && !value->isNull() ? &*value : nullptr;
    }
    // A null inside a nested object counts as not given, so the flat members get their turn:
    // {"district":{"name":null},"area_name":"X"} ends with "X".
    [[nodiscard]] const Scalar* inner(int nestedSlot, int innerSlot) const {
        const Nested& holder = nested[static_cast<std::size_t>(nestedSlot)];
        const std::optional<Scalar>& value = holder.inner[static_cast<std::size_t>(innerSlot)];
        return holder.isObject && value && !value->isNull() ? &*value : nullptr;
    }
    // The first of `slots` given and not null.
    [[nodiscard]] const Scalar* first(std::initializer_list<int> slots) const {
        // The order of the arguments is the priority. An empty text counts as given and ends the
        // search: {"name":"","title":"A"} gives the empty name.
        for (const int slot : slots) {
            if (const Scalar* value = scalar(slot)) {
                return value;
            }
        }
        return nullptr;
    }
    // Presence decides, not content: with {"images":[],"gallery":["g"]} the empty "images" is
    // returned and "gallery" is not looked at.
    [[nodiscard]] const TextList* firstList(std::initializer_list<int> slots) const {
        for (const int slot : slots) {
            if (lists[static_cast<std::size_t>(slot)].present) {
                return &lists[static_cast<std::size_t>(slot)];
            }
        }
        return nullptr;
    }
    // Project::fromJson refuses an item whose nested alias is given and is not an object.
    [[nodiscard]] bool refused() const {
        for (const Nested& holder : nested) {
            if (holder.present && !holder.isObject) {
                return true;
            }
        }
        return false;
    }
};

// The texts that repeat over a page (statuses, places, developers, unit names), each made once with its
// lowered key, by their bytes (valid while the page's document is).
class SharedTexts {
public:
    // Copies of a QString share their buffer, so many records with the same developer hold one
    // text and one key between them.
    struct Entry {
        QString text;
        QString lowered;
    };
    // The reference holds only until the next call: a later insertion can move the entries of the
    // flat map, and m_other is overwritten. Callers copy what they need at once.
    const Entry& of(const Scalar& value) {
        if (value.isText()) {
            auto found = m_texts.find(value.bytes);
            if (found == m_texts.end()) {
                QString text = value.textBytes();
                QString lowered = catalogLowered(text);
                found = m_texts.emplace(value.bytes, Entry{std::move(text), std::move(lowered)}).first;
            }
            return found->second;
        }
        // Numbers and other values that are not texts are not kept; their form is made anew in the
        // single spare entry.
        m_other.text = json_ondemand::textForm(value);
        m_other.lowered = catalogLowered(m_other.text);
        return m_other;
    }
    // The list, shared with every equal list of the page.
    const QStringList& list(const QStringList& texts) {
        // Returns the stored list, so equal lists share one buffer once copied into records. Order
        // counts: ["A","B"] and ["B","A"] are stored separately. The reference must be copied
        // before the next insertion.
        auto found = m_lists.constFind(texts);
        if (found == m_lists.cend()) {
            found = m_lists.insert(texts, texts);
        }
        return *found;
    }

private:
    QHash<QStringList, QStringList> m_lists;
    // Looked up for some ten values of each item: entries in one flat array.
    boost::unordered_flat_map<std::string_view, Entry> m_texts;
    Entry m_other;
};

// ---- The reader -----------------------------------------------------------------------------------

class PageReader {
public:
    // Serves one read(), because the document is walked forwards once. `body` and `dates` are held
    // by reference and must outlive the reader; the keys in m_texts point into the document's
    // text.
    PageReader(const QByteArray& body, HandoverDates& dates)
        : m_body(body), m_document(std::string_view(body.constData(), static_cast<std::size_t>(body.size()))), m_dates(dates) {}

    CatalogPageRecords read() {
        od::object root;
        if (m_document.root().get_object().get(root) != simdjson::SUCCESS) {
            return {};  // not an object: a last page without items
        }
        // Both aliases are read in full, since which one counts is known only after the last
        // member.
        std::array<ListRead, 2> lists;  // "data", "items"
        std::optional<Scalar> cursor;
        bool paginationIsObject = false;
        bool done = false;
        std::optional<Scalar> savedAt;
        json_ondemand::forEachMember(root, "the answer", [&](std::string_view key, od::value& value) {
            if (key == "data" || key == "items") {
                lists[key == "data" ? 0 : 1] = readList(value);
            } else if (key == "pagination") {
                readPagination(value, paginationIsObject, cursor, done);
            } else if (key == "savedAt") {
                savedAt = json_ondemand::read(value, key);
            }
        });
        // The parser reads no further than it is asked, so text after the root object is noticed
        // only by this check.
        m_document.expectEnd();
        CatalogPageRecords page;
        // A "data" that is not null wins even when empty or no list: {"data":[],"items":[x]} is an
        // empty page, {"data":null,"items":[x]} gives x.
        ListRead& list = lists[0].present ? lists[0] : lists[1];
        page.keys = std::move(list.keys);
        page.texts = std::move(list.texts);
        page.recordOf = std::move(list.recordOf);
        page.records = std::move(list.records);
        if (savedAt) {
            page.savedAt = json_ondemand::textForm(*savedAt);
        }
        // Without a pagination object the page keeps its defaults and so counts as the last one.
        if (paginationIsObject) {
            if (cursor && !cursor->isNull()) {
                page.nextCursor = json_ondemand::textForm(*cursor);
            }
            // A done flag outweighs a cursor: "abc" with isDone true is the last page, though
            // nextCursor is still set. A missing, null or empty cursor also ends the paging,
            // whatever the flag says.
            page.last = done || !page.nextCursor || page.nextCursor->isEmpty();
        }
        return page;
    }

private:
    // keys, texts and recordOf run in parallel, with one entry for each item object; records is
    // shorter when items are refused. Three items with the second refused give recordOf 0, -1, 1
    // and two records, so go through recordOf to get from an item to its record.
    struct ListRead {
        bool present = false;  // given and not null
        std::vector<QString> keys;
        std::vector<CatalogPageRecords::Span> texts;
        std::vector<std::ptrdiff_t> recordOf;
        std::vector<CatalogProject> records;
    };

    static void readPagination(od::value value, bool& isObject, std::optional<Scalar>& cursor, bool& done) {
        isObject = json_ondemand::typeOf(value, "pagination") == od::json_type::object;
        // "pagination" may be given twice, and the cursor of an earlier one must not survive.
        // `done` can stay as it is for a non-object, because read() then ignores it.
        cursor.reset();
        if (!isObject) {
            return;
        }
        bool isDone = false;
        bool isDoneSnake = false;
        json_ondemand::forEachMember(value, "pagination", [&](std::string_view key, od::value& member) {
            if (key == "nextCursor") {
                cursor = json_ondemand::read(member, key);
            } else if (key == "isDone" || key == "is_done") {
                // Only the JSON value true counts; "true" as text or 1 does not. The two spellings
                // are kept apart so that a repeated key overrides just itself, and either one
                // being true ends the paging.
                const Scalar flag = json_ondemand::read(member, key);
                (key == "isDone" ? isDone : isDoneSnake) = flag.kind == Scalar::Kind::boolean && flag.boolean;
            }
        });
        done = isDone || isDoneSnake;
    }

    ListRead readList(od::value value) {
        ListRead list;
        const od::json_type type = json_ondemand::typeOf(value, "data");
        // Set before the type test: a value that is neither null nor a list still counts as given
        // and hides the other alias.
        list.present = type != od::json_type::null;
        if (type != od::json_type::array) {
            return list;
        }
        json_ondemand::forEachElement(value, "data", [&](od::value& element) {
            // Elements that are not objects leave no trace, not even a key, which keeps the
            // parallel lists in step.
            if (json_ondemand::typeOf(element, "data") != od::json_type::object) {
                return;
            }
            // Taken before readItem, which moves the parser past the item; afterwards the
            // beginning could no longer be asked for.
            const char* start = nullptr;
            json_ondemand::check(element.current_location().get(start), "data");
            Item item;
            readItem(element, item);
            // Offset and length of the item's own JSON text within the body: one that starts at
            // byte 120 and ends at 2120 is stored as {120, 2000}.
            list.texts.push_back(
                {m_document.offsetOf(start), static_cast<std::size_t>(m_document.endOfValue(start) - start)});
            // Must run once for each span pushed above, as it adds the matching key and recordOf
            // entry.
            finishItem(item, m_document.offsetOf(start), list);
        });
        return list;
    }

    // Each member the record reads kept as it comes, the last of a key given twice winning (as in the
    // tree); the others passed over, checked.
    void readItem(od::value& object, Item& item) {
        json_ondemand::forEachMember(object, "an item", [&](std::string_view key, od::value& value) {
            const std::optional<Member> found = itemMember(key);
            if (!found) {
                return;
            }
            const auto index = static_cast<std::size_t>(found->index);
            switch (found->kind) {
                case Kind::scalar:
                    item.scalars[index] = json_ondemand::read(value, key);
                    break;
                case Kind::list:
                    // The comparison relies on the order of ListSlot: everything up to lGallery is
                    // a picture list, everything after it a list of unit names. A new picture list
                    // therefore has to stand before lGallery.
                    item.lists[index] = readTexts(value, key, found->index <= lGallery ? "url" : "name",
                                                  found->index <= lGallery);
                    break;
                case Kind::nested:
                    item.nested[index] = readNested(value, key, found->index);
                    break;
                case Kind::plan:
                    item.plans[index] = readPlan(value, key);
                    break;
            }
        });
    }

    // The value of `member` of an element object, the last given winning.
    static std::optional<Scalar> memberOf(od::value& element, std::string_view list, std::string_view member) {
        // The loop runs on after a match, so with a repeated member a later null replaces an
        // earlier text and the element is left out.
        std::optional<Scalar> found;
        json_ondemand::forEachMember(element, list, [&](std::string_view key, od::value& value) {
            if (key == member) {
                found = json_ondemand::read(value, key);
            }
        });
        return found;
    }

    // A list of texts (model::namesFromUnknown, model::imageUrlsFromUnknown); `firstOnly`: a record keeps
    // one picture.
    TextList readTexts(od::value& value, std::string_view key, std::string_view member, bool firstOnly) {
        TextList list;
        const od::json_type type = json_ondemand::typeOf(value, key);
        list.present = type != od::json_type::null;
        if (type != od::json_type::array) {
            return list;
        }
        json_ondemand::forEachElement(value, key, [&](od::value& element) {
            // The walk goes on to the end of the list, but nothing after the first usable picture
            // is read. [null," ",{"url":"a"},"b"] keeps just "a".
            if (firstOnly && !list.texts.isEmpty()) {
                return;
            }
            const std::optional<Scalar> text = json_ondemand::typeOf(element, key) == od::json_type::object
                                                   ? memberOf(element, key, member)
                                                   : json_ondemand::read(element, key);
            // None comes from an object without the wanted member; it is dropped like a null and
            // does not leave a gap.
            if (!text || text->isNull()) {
                return;
            }
            // Unit names repeat over a page and go through the shared texts; picture links hardly
            // do and would only fill that table. Trimming comes after the lookup because the table
            // holds texts as they were given.
            QString trimmed = text->isText() && !firstOnly ? m_texts.of(*text).text.trimmed()
                                                           : json_ondemand::textForm(*text).trimmed();
            if (!trimmed.isEmpty()) {
                list.texts.append(std::move(trimmed));
            }
        });
        return list;
    }

    static Nested readNested(od::value& value, std::string_view key, int nested) {
        Nested holder;
        const od::json_type type = json_ondemand::typeOf(value, key);
        holder.present = type != od::json_type::null;
        holder.isObject = type == od::json_type::object;
        // Returned with `present` still set, unless it was null, so that refused() can tell a
        // wrong type from a missing member.
        if (!holder.isObject) {
            return holder;
        }
        json_ondemand::forEachMember(value, key, [&](std::string_view name, od::value& member) {
            const int slot = innerSlot(nested, name);
            if (slot >= 0) {
                holder.inner[static_cast<std::size_t>(slot)] = json_ondemand::read(member, name);
            }
        });
        return holder;
    }

    // The number of a list's elements that are not null.
    static std::size_t entriesOf(od::value& value, std::string_view key) {
        // [null,{},0] counts as 2: an empty object and a zero are entries.
        std::size_t entries = 0;
        json_ondemand::forEachElement(value, key, [&](od::value& entry) {
            entries += json_ondemand::typeOf(entry, key) == od::json_type::null ? 0 : 1;
        });
        return entries;
    }

    // Whether PaymentPlanItem::fromUnknown gives entries: a list's elements that are not null, an object's
    // "items" list when it is one, else its members that are not null; any other value is one entry.
    static Plan readPlan(od::value& value, std::string_view key) {
        Plan plan;
        const od::json_type type = json_ondemand::typeOf(value, key);
        plan.present = type != od::json_type::null;
        if (type == od::json_type::array) {
            plan.hasEntries = entriesOf(value, key) > 0;
        } else if (type == od::json_type::object) {
            // Each key once, with whether its last value is not null; and whether the last "items" is a list.
            std::vector<std::pair<std::string, bool>> members;
            // Holds the count of the last "items" list; unset when there is none or when it is not
            // a list, and then the object's own members decide.
            std::optional<std::size_t> items;
            json_ondemand::forEachMember(value, key, [&](std::string_view name, od::value& member) {
                const od::json_type memberType = json_ondemand::typeOf(member, name);
                if (name == "items") {
                    // The last "items" wins, so a count from an earlier one is forgotten first,
                    // even if the new value is no list.
                    items.reset();
                    if (memberType == od::json_type::array) {
                        items = entriesOf(member, name);
                    }
                }
                const bool notNull = memberType != od::json_type::null;
                bool known = false;
                // A key given again changes its earlier entry instead of adding one:
                // {"a":1,"a":null} is left with nothing given.
                for (auto& [earlier, given] : members) {
                    if (earlier == name) {
                        given = notNull;
                        known = true;
                    }
                }
                if (!known) {
                    members.emplace_back(name, notNull);
                }
            });
            // An "items" list overrules its neighbours: {"items":[],"note":"x"} has no entries,
            // while {"note":"x"} has one.
            if (items) {
                plan.hasEntries = *items > 0;
            } else {
                for (const auto& [name, given] : members) {
                    plan.hasEntries = plan.hasEntries || given;
                }
            }
        } else {
            plan.hasEntries = plan.present;
        }
        return plan;
    }

    // The record CatalogProject::from makes of Project::fromJson's project of the item.
    void finishItem(const Item& item, std::size_t offset, ListRead& list) {
        // The page key prefers "project_id", while the record's stableId below prefers "id":
        // {"id":5,"project_id":"A7"} gives the key "A7" and the stableId "5". The two must not be
        // used for one another.
        const Scalar* key = item.first({sProjectId, sId});
        list.keys.push_back(key == nullptr ? QString() : json_ondemand::textForm(*key));
        // The key and the text span stay in the list, so the item is still known although it has
        // no record.
        if (item.refused()) {
            list.recordOf.push_back(-1);
            return;
        }
        list.recordOf.push_back(static_cast<std::ptrdiff_t>(list.records.size()));
        CatalogProject& record = list.records.emplace_back();
        record.setSource(m_body, offset);
        if (const Scalar* id = item.first({sId, sProjectId})) {
            // Most items give one of the two: the key's text, made once.
            record.stableId = (id == key ? list.keys.back() : json_ondemand::textForm(*id)).trimmed();
            // A blank id is replaced by the number asInt makes of it, and an item without either
            // id gets "0" below. Several items can share such an id, so stableId need not be
            // unique.
            if (record.stableId.isEmpty()) {
                const boost::json::value tree = id->tree();
                record.stableId = QString::number(projects::model::asInt(&tree));
            }
        } else {
            record.stableId = QStringLiteral("0");
        }
        if (const Scalar* name = item.first({sName, sProjectName, sTitle})) {
            record.name = json_ondemand::textForm(*name);
            // Lowered directly and not through the shared texts, since project names seldom repeat
            // within a page.
            record.nameKey = catalogLowered(record.name);
        }
        // Copies both texts out of the entry before another lookup can invalidate it. Without a
        // value the record's fields keep their defaults.
        const auto shared = [this](const Scalar* value, QString& text, QString& lowered) {
            if (value != nullptr) {
                const SharedTexts::Entry& entry = m_texts.of(*value);
                text = entry.text;
                lowered = entry.lowered;
            }
        };
        shared(item.first({sStatus, sAvailabilityStatus, sProjectStatus}), record.status, record.statusKey);
        if (const Scalar* sync = item.first({sSyncStatus, sSyncStatusSnake})) {
            // Compared in lowered form, so "Archived" and "ARCHIVED" count too.
            record.syncArchived = m_texts.of(*sync).lowered == QLatin1StringView("archived");
        }
        // An empty first list leads to "project_image", not to the next list:
        // {"images":[],"gallery":["g"],"project_image":"p"} shows "p".
        if (const TextList* images = item.firstList({lImages, lAllImages, lGallery}); images != nullptr && !images->texts.isEmpty()) {
            record.thumbnail = images->texts.front();
        } else if (const Scalar* image = item.scalar(sProjectImage)) {
            record.thumbnail = json_ondemand::textForm(*image).trimmed();
        }
        // The nested value goes before the flat ones: "from":"1,265,000" with "minPrice":900000
        // gives 1265000. The choice is made on presence, before realOf, so a "from" that cannot be
        // read as a number is not replaced by a flat price.
        const auto nestedFirst = [&item](int nested, int inner, std::initializer_list<int> slots) {
            const Scalar* value = item.inner(nested, inner);
            return value != nullptr ? value : item.first(slots);
        };
        record.minPrice = realOf(nestedFirst(nUnitPriceRange, iFrom, {sStartingPriceAed, sMinPrice, sMinPriceSnake}));
        const std::optional<double> minArea = realOf(nestedFirst(nUnitAreaRange, iFrom, {sMinAreaSnake, sMinArea}));
        // A given point settles the matter even if its coordinates are missing; the flat latitude
        // and longitude are used only without one. Refused items have left by now, so the point is
        // an object here.
        if (item.nested[nPoint].present) {
            const Scalar* longitude = item.inner(nPoint, iLon);
            record.location = projects::model::isValidLatLng(realOf(item.inner(nPoint, iLat)),
                                                             realOf(longitude != nullptr ? longitude : item.inner(nPoint, iLng)));
        } else if (item.scalar(sLatitude) != nullptr && item.scalar(sLongitude) != nullptr) {
            record.location =
                projects::model::isValidLatLng(realOf(item.scalar(sLatitude)), realOf(item.scalar(sLongitude)));
        }
        if (const Scalar* handover = item.first({sHandover, sHandoverDate, sHandoverDateSnake})) {
            // The text comes from the shared table, and the date from the reader's HandoverDates,
            // which may serve several pages.
            record.handoverDate = m_dates.read(m_texts.of(*handover).text);
        }
        shared(nestedFirst(nDistrict, iName, {sDistrictName, sAreaName}), record.districtName, record.districtKey);
        shared(nestedFirst(nDeveloper, iName, {sDeveloperName, sDeveloperNameSnake}), record.developerName,
               record.developerKey);
        shared(item.first({sOwnershipTypeSnake, sOwnershipType}), record.ownershipType, record.ownershipKey);
        shared(item.first({sEmirate, sEmirateName, sEmirateNameCamel}), record.emirate, record.emirateKey);
        if (const TextList* types = item.firstList({lUnitTypes, lUnitTypesSnake})) {
            record.unitTypes = m_texts.list(types->texts);
        }
        if (const TextList* layouts = item.firstList({lUnitLayouts, lUnitLayoutsSnake})) {
            record.unitLayouts = m_texts.list(layouts->texts);
        }
        // Unlike first(), this passes over blank values: {"brochure_link":"","pdf":"x"} still has
        // a brochure.
        for (const int slot : {sBrochureLink, sBrochurePdfUrl, sBrochurePdf, sBrochure, sBrochureUrl, sPdfUrl, sPdf}) {
            if (const Scalar* value = item.scalar(slot); value != nullptr && !json_ondemand::textForm(*value).trimmed().isEmpty()) {
                record.hasBrochure = true;
                break;
            }
        }
        // The first plan given decides, even with no entries:
        // {"paymentPlans":[],"payment_plan":"60/40"} has no payment plan.
        for (const Plan& plan : item.plans) {
            if (plan.present) {
                record.hasPaymentPlan = plan.hasEntries;
                break;
            }
        }
        record.pricePerSqft = realOf(item.first({sPricePerSqftAed, sPricePerSqft}));
        // Derived only when no readable price per square foot was given: 1,265,000 over a minimum
        // area of 1,100 gives 1150. The test for a positive area keeps zero out of the division.
        if (!record.pricePerSqft && record.minPrice && minArea && *minArea > 0) {
            record.pricePerSqft = *record.minPrice / *minArea;
        }
    }

    const QByteArray& m_body;
    json_ondemand::Document m_document;
    HandoverDates& m_dates;
    SharedTexts m_texts;
};

}  // namespace

CatalogPageRecords read(const QByteArray& body, HandoverDates* dates) {
    // Declared outside the try so that it outlives the reader that refers to it. A caller reading
    // several pages can pass its own and have it used for all of them.
    HandoverDates ownDates;
    try {
        PageReader reader(body, dates != nullptr ? *dates : ownDates);
        return reader.read();
    } catch (const json_read::JsonParseError&) {
        // A syntax error late in the body also ends here, so records already read are dropped and
        // a page is taken whole or not at all. Other exceptions pass on to the caller.
        return {};  // not JSON: a last page without items
    }
}

}  // namespace catalog_page_reader
