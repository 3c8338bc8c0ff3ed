// The launch catalogue's answers read in one streaming pass into records.
#include "networks/maps_v2/catalog_page_reader.h"

#include "models/projects/api_pick.h"
#include "networks/maps_v2/maps_v2_api.h"
#include "utils/json_read.h"
#include "utils/text_blocks.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value.hpp>

#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace catalog_page_reader {

namespace {

using projects::Project;

// ---- The members a record reads -------------------------------------------------------------------

// An item's members that hold one scalar.
enum Slot : int {
    sId, sProjectId, sName, sProjectName, sTitle, sStatus, sAvailabilityStatus, sProjectStatus, sSyncStatus,
    sSyncStatusSnake, sDescription, sProjectDescription, sOverview, sAbout, sProjectImage, sStartingPriceAed,
    sMinPrice, sMinPriceSnake, sMaxPriceAed, sMaxPrice, sMaxPriceSnake, sMinAreaSnake, sMinArea, sMaxAreaSnake,
    sMaxArea, sLatitude, sLongitude, sHandover, sHandoverDate, sHandoverDateSnake, sDistrictName, sAreaName,
    sDeveloperName, sDeveloperNameSnake, sOwnershipTypeSnake, sOwnershipType, sServiceCharge, sServiceChargeSnake,
    sNoc, sEoi, sStartOfSales, sStartOfSalesSnake, sBrochureLink, sBrochurePdfUrl, sBrochurePdf, sBrochure,
    sBrochureUrl, sPdfUrl, sPdf, sEmirate, sEmirateName, sEmirateNameCamel, sPricePerSqftAed, sPricePerSqft,
    // Members of the nested objects, kept in the same table.
    sPriceFrom, sPriceTo, sAreaFrom, sAreaTo, sPointLat, sPointLon, sPointLng, sDistrictInner, sDeveloperInner,
    // Members of a payment-plan item.
    sPlanTitle, sPlanName, sPlanPercent, sPlanPercentage, sPlanMilestone, sPlanStage,
    kSlotCount
};

// An item's members that hold a list of texts.
enum ListSlot : int {
    lImages, lAllImages, lGallery, lAmenities, lAmenityList, lFinishes, lUnitTypes, lUnitTypesSnake, lUnitLayouts,
    lUnitLayoutsSnake, kListCount
};

// An item's nested objects.
enum NestedSlot : int { nUnitPriceRange, nUnitAreaRange, nPoint, nDistrict, nDeveloper, kNestedCount };

constexpr int kPlanCount = 4;  // "paymentPlans", "paymentPlan", "payment_plan", "payment_plan_summary"

enum class MemberKind : std::uint8_t { none, scalar, list, nested, saleTypes, plan };

struct Member {
    MemberKind kind = MemberKind::none;
    int index = 0;
};

struct Named {
    std::string_view key;
    Member member;
};

constexpr Named kItemMembers[] = {
    {"id", {MemberKind::scalar, sId}},
    {"project_id", {MemberKind::scalar, sProjectId}},
    {"name", {MemberKind::scalar, sName}},
    {"project_name", {MemberKind::scalar, sProjectName}},
    {"title", {MemberKind::scalar, sTitle}},
    {"status", {MemberKind::scalar, sStatus}},
    {"availability_status", {MemberKind::scalar, sAvailabilityStatus}},
    {"project_status", {MemberKind::scalar, sProjectStatus}},
    {"syncStatus", {MemberKind::scalar, sSyncStatus}},
    {"sync_status", {MemberKind::scalar, sSyncStatusSnake}},
    {"description", {MemberKind::scalar, sDescription}},
    {"project_description", {MemberKind::scalar, sProjectDescription}},
    {"overview", {MemberKind::scalar, sOverview}},
    {"about", {MemberKind::scalar, sAbout}},
    {"project_image", {MemberKind::scalar, sProjectImage}},
    {"starting_price_aed", {MemberKind::scalar, sStartingPriceAed}},
    {"minPrice", {MemberKind::scalar, sMinPrice}},
    {"min_price", {MemberKind::scalar, sMinPriceSnake}},
    {"max_price_aed", {MemberKind::scalar, sMaxPriceAed}},
    {"maxPrice", {MemberKind::scalar, sMaxPrice}},
    {"max_price", {MemberKind::scalar, sMaxPriceSnake}},
    {"min_area", {MemberKind::scalar, sMinAreaSnake}},
    {"minArea", {MemberKind::scalar, sMinArea}},
    {"max_area", {MemberKind::scalar, sMaxAreaSnake}},
    {"maxArea", {MemberKind::scalar, sMaxArea}},
    {"latitude", {MemberKind::scalar, sLatitude}},
    {"longitude", {MemberKind::scalar, sLongitude}},
    {"handover", {MemberKind::scalar, sHandover}},
    {"handoverDate", {MemberKind::scalar, sHandoverDate}},
    {"handover_date", {MemberKind::scalar, sHandoverDateSnake}},
    {"districtName", {MemberKind::scalar, sDistrictName}},
    {"area_name", {MemberKind::scalar, sAreaName}},
    {"developerName", {MemberKind::scalar, sDeveloperName}},
    {"developer_name", {MemberKind::scalar, sDeveloperNameSnake}},
    {"ownership_type", {MemberKind::scalar, sOwnershipTypeSnake}},
    {"ownershipType", {MemberKind::scalar, sOwnershipType}},
    {"serviceCharge", {MemberKind::scalar, sServiceCharge}},
    {"service_charge", {MemberKind::scalar, sServiceChargeSnake}},
    {"noc", {MemberKind::scalar, sNoc}},
    {"eoi", {MemberKind::scalar, sEoi}},
    {"startOfSales", {MemberKind::scalar, sStartOfSales}},
    {"start_of_sales", {MemberKind::scalar, sStartOfSalesSnake}},
    {"brochure_link", {MemberKind::scalar, sBrochureLink}},
    {"brochurePdfUrl", {MemberKind::scalar, sBrochurePdfUrl}},
    {"brochurePdf", {MemberKind::scalar, sBrochurePdf}},
    {"brochure", {MemberKind::scalar, sBrochure}},
    {"brochure_url", {MemberKind::scalar, sBrochureUrl}},
    {"pdfUrl", {MemberKind::scalar, sPdfUrl}},
    {"pdf", {MemberKind::scalar, sPdf}},
    {"emirate", {MemberKind::scalar, sEmirate}},
    {"emirate_name", {MemberKind::scalar, sEmirateName}},
    {"emirateName", {MemberKind::scalar, sEmirateNameCamel}},
    {"price_per_sqft_aed", {MemberKind::scalar, sPricePerSqftAed}},
    {"pricePerSqft", {MemberKind::scalar, sPricePerSqft}},
    {"images", {MemberKind::list, lImages}},
    {"all_images", {MemberKind::list, lAllImages}},
    {"gallery", {MemberKind::list, lGallery}},
    {"amenities", {MemberKind::list, lAmenities}},
    {"amenity_list", {MemberKind::list, lAmenityList}},
    {"finishes", {MemberKind::list, lFinishes}},
    {"unitTypes", {MemberKind::list, lUnitTypes}},
    {"unit_types", {MemberKind::list, lUnitTypesSnake}},
    {"unitLayouts", {MemberKind::list, lUnitLayouts}},
    {"unit_layouts", {MemberKind::list, lUnitLayoutsSnake}},
    {"unitPriceRange", {MemberKind::nested, nUnitPriceRange}},
    {"unitAreaRange", {MemberKind::nested, nUnitAreaRange}},
    {"point", {MemberKind::nested, nPoint}},
    {"district", {MemberKind::nested, nDistrict}},
    {"developer", {MemberKind::nested, nDeveloper}},
    {"saleTypes", {MemberKind::saleTypes, 0}},
    {"paymentPlans", {MemberKind::plan, 0}},
    {"paymentPlan", {MemberKind::plan, 1}},
    {"payment_plan", {MemberKind::plan, 2}},
    {"payment_plan_summary", {MemberKind::plan, 3}},
};

// The member slots of each nested object.
constexpr Named kNestedMembers[kNestedCount][3] = {
    {{"from", {MemberKind::scalar, sPriceFrom}}, {"to", {MemberKind::scalar, sPriceTo}}, {}},
    {{"from", {MemberKind::scalar, sAreaFrom}}, {"to", {MemberKind::scalar, sAreaTo}}, {}},
    {{"lat", {MemberKind::scalar, sPointLat}},
     {"lon", {MemberKind::scalar, sPointLon}},
     {"lng", {MemberKind::scalar, sPointLng}}},
    {{"name", {MemberKind::scalar, sDistrictInner}}, {}, {}},
    {{"name", {MemberKind::scalar, sDeveloperInner}}, {}, {}},
};

constexpr Named kPlanItemMembers[] = {
    {"title", {MemberKind::scalar, sPlanTitle}},         {"name", {MemberKind::scalar, sPlanName}},
    {"percent", {MemberKind::scalar, sPlanPercent}},     {"percentage", {MemberKind::scalar, sPlanPercentage}},
    {"milestone", {MemberKind::scalar, sPlanMilestone}}, {"stage", {MemberKind::scalar, sPlanStage}},
};

// Whether `a` and `b` (of equal length) hold the same bytes, compared a word at a time: the member keys
// are short, and a call to memcmp costs more than the comparison.
inline bool sameBytes(const char* a, const char* b, std::size_t length) {
    while (length >= 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) {
            return false;
        }
        a += 8;
        b += 8;
        length -= 8;
    }
    for (std::size_t i = 0; i < length; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// The item's member keys by a perfect hash of their length and first and last four bytes: one table read
// and one comparison find a member (or tell that the key names none).
constexpr std::uint32_t memberHash(std::string_view key) {
    const std::size_t length = key.size();
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    for (std::size_t i = 0; i < 4 && i < length; ++i) {
        first |= std::uint32_t(static_cast<unsigned char>(key[i])) << (8 * i);
    }
    if (length >= 4) {
        for (std::size_t i = 0; i < 4; ++i) {
            last |= std::uint32_t(static_cast<unsigned char>(key[length - 4 + i])) << (8 * i);
        }
    }
    return ((first ^ (last * 31U) ^ static_cast<std::uint32_t>(length)) * 535880679U) >> 24;
}

constexpr std::size_t kMemberCount = std::size(kItemMembers);
static_assert(kMemberCount < 255);

// Slot → 1 + the member's index in kItemMembers (0: no member).
constexpr std::array<std::uint8_t, 256> kMemberSlots = [] {
    std::array<std::uint8_t, 256> slots{};
    for (std::size_t i = 0; i < kMemberCount; ++i) {
        slots[memberHash(kItemMembers[i].key)] = static_cast<std::uint8_t>(i + 1);
    }
    return slots;
}();

constexpr bool memberHashIsPerfect() {
    for (std::size_t i = 0; i < kMemberCount; ++i) {
        if (kMemberSlots[memberHash(kItemMembers[i].key)] != i + 1) {
            return false;
        }
    }
    return true;
}
static_assert(memberHashIsPerfect(), "two member keys share a slot: choose another multiplier");

// Each slot's member key as three words, zero past its end, for a comparison without a loop, with its
// length and 1 + its index in kItemMembers (0: no member), in one table row.
struct KeyWords {
    std::array<std::uint64_t, 3> words{};
    std::uint8_t length = 0;
    std::uint8_t at = 0;
};

static_assert([] {
    for (const Named& named : kItemMembers) {
        if (named.key.size() > 24) {
            return false;
        }
    }
    return true;
}());

constexpr std::array<KeyWords, 256> kMemberRows = [] {
    std::array<KeyWords, 256> rows{};
    for (std::size_t i = 0; i < kMemberCount; ++i) {
        const std::string_view key = kItemMembers[i].key;
        KeyWords& row = rows[memberHash(key)];
        row.length = static_cast<std::uint8_t>(key.size());
        row.at = static_cast<std::uint8_t>(i + 1);
        for (std::size_t at = 0; at < key.size(); ++at) {
            row.words[at / 8] |= std::uint64_t(static_cast<unsigned char>(key[at])) << (8 * (at % 8));
        }
    }
    return rows;
}();

// 1 + the index in kItemMembers of the member `key` names, 0 when it names none. `readable` tells that 24
// bytes can be read from the key's start (the answer goes on past it): the key is then compared as three
// masked words.
inline std::size_t findItemMember(std::string_view key, bool readable) {
    const KeyWords& expected = kMemberRows[memberHash(key)];
    if (expected.length != key.size() || expected.at == 0) {
        return 0;
    }
    const std::size_t at = expected.at;
    if (!readable) {
        return sameBytes(kItemMembers[at - 1].key.data(), key.data(), key.size()) ? at : 0;
    }
    std::uint64_t words[3];
    std::memcpy(words, key.data(), sizeof(words));
    const std::size_t length = key.size();
    const auto mask = [length](std::size_t word) {
        const std::size_t start = word * 8;
        return length >= start + 8 ? ~std::uint64_t(0)
               : length <= start   ? std::uint64_t(0)
                                   : (std::uint64_t(1) << (8 * (length - start))) - 1;
    };
    const std::uint64_t differ = ((words[0] ^ expected.words[0]) & mask(0)) |
                                 ((words[1] ^ expected.words[1]) & mask(1)) |
                                 ((words[2] ^ expected.words[2]) & mask(2));
    return differ == 0 ? at : 0;
}

template <std::size_t N>
Member findIn(const Named (&table)[N], std::string_view key) {
    for (const Named& named : table) {
        if (!named.key.empty() && named.key.size() == key.size() &&
            sameBytes(named.key.data(), key.data(), key.size())) {
            return named.member;
        }
    }
    return {};
}

// ---- Texts ----------------------------------------------------------------------------------------

// How a text value is kept: not at all (nothing reads it), made for its record alone (names, ids, links),
// shared with every equal text of the page (statuses, places, developers, list entries: a catalogue
// repeats a few dozen of them over thousands of items), or kept as its bytes to be read as a number.
enum class TextUse : std::uint8_t { skip, own, shared, number };

constexpr std::array<TextUse, kSlotCount> kSlotUses = [] {
    std::array<TextUse, kSlotCount> uses{};
    for (TextUse& use : uses) {
        use = TextUse::own;
    }
    for (const int slot : {sStatus, sAvailabilityStatus, sProjectStatus, sSyncStatus, sSyncStatusSnake, sHandover,
                           sHandoverDate, sHandoverDateSnake, sDistrictName, sAreaName, sDeveloperName,
                           sDeveloperNameSnake, sOwnershipTypeSnake, sOwnershipType, sStartOfSales,
                           sStartOfSalesSnake, sEmirate, sEmirateName, sEmirateNameCamel, sDistrictInner,
                           sDeveloperInner, sPlanTitle, sPlanName, sPlanMilestone, sPlanStage}) {
        uses[static_cast<std::size_t>(slot)] = TextUse::shared;
    }
    for (const int slot : {sStartingPriceAed, sMinPrice, sMinPriceSnake, sMaxPriceAed, sMaxPrice, sMaxPriceSnake,
                           sMinAreaSnake, sMinArea, sMaxAreaSnake, sMaxArea, sLatitude, sLongitude, sServiceCharge,
                           sServiceChargeSnake, sNoc, sEoi, sPricePerSqftAed, sPricePerSqft, sPriceFrom, sPriceTo,
                           sAreaFrom, sAreaTo, sPointLat, sPointLon, sPointLng, sPlanPercent, sPlanPercentage}) {
        uses[static_cast<std::size_t>(slot)] = TextUse::number;
    }
    // What only the full project reads (made again from the item's bytes when it is asked for).
    for (const int slot : {sDescription, sProjectDescription, sOverview, sAbout, sMaxPriceAed, sMaxPrice, sMaxPriceSnake,
                           sMaxAreaSnake, sMaxArea, sServiceCharge, sServiceChargeSnake, sNoc, sEoi, sStartOfSales,
                           sStartOfSalesSnake, sPriceTo, sAreaTo, sPlanTitle, sPlanName, sPlanPercent,
                           sPlanPercentage, sPlanMilestone, sPlanStage}) {
        uses[static_cast<std::size_t>(slot)] = TextUse::skip;
    }
    return uses;
}();

// The lists a record keeps (the others are read by the full project only).
constexpr bool keptList(int list) {
    return list == lImages || list == lAllImages || list == lGallery || list == lUnitTypes || list == lUnitTypesSnake ||
           list == lUnitLayouts || list == lUnitLayoutsSnake;
}

// A text of the page shared by every value with the same bytes, with what the records derive from it
// made once.
struct SharedText {
    std::string bytes;
    QString text;

    [[nodiscard]] const QString& trimmed() const {
        if (!m_trimmed) {
            m_trimmed = text.trimmed();
        }
        return *m_trimmed;
    }
    [[nodiscard]] const QString& lowered() const {
        if (!m_lowered) {
            m_lowered = catalogLowered(text);
        }
        return *m_lowered;
    }
    [[nodiscard]] const std::optional<dart::DartDateTime>& date(HandoverDates& dates) const {
        if (!m_dateRead) {
            m_date = dates.read(text);
            m_dateRead = true;
        }
        return m_date;
    }

private:
    mutable std::optional<QString> m_trimmed;
    mutable std::optional<QString> m_lowered;
    mutable std::optional<dart::DartDateTime> m_date;
    mutable bool m_dateRead = false;
};

// The page's shared texts, found by their bytes in an open-addressed table.
class SharedTexts {
public:
    // Longer texts are not shared: the repeated ones are short.
    static constexpr std::size_t kLongest = 160;

    const SharedText& find(std::string_view bytes) {
        if ((m_entries.size() + 1) * 4 > m_slots.size()) {  // a quarter full at most: short probes
            grow();
        }
        const std::size_t hash = hashOf(bytes);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = m_slots[at];
            if (slot.entry == nullptr) {
                SharedText& entry = m_entries.emplace_back();
                entry.bytes.assign(bytes);
                entry.text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
                slot = {hash, &entry};
                return entry;
            }
            if (slot.hash == hash && slot.entry->bytes.size() == bytes.size() &&
                sameBytes(slot.entry->bytes.data(), bytes.data(), bytes.size())) {
                return *slot.entry;
            }
        }
    }

private:
    struct Slot {
        std::size_t hash = 0;
        const SharedText* entry = nullptr;
    };

    // A quick hash of a short text: its length and its first and last eight bytes (texts of equal hash
    // are told apart by their bytes).
    static std::size_t hashOf(std::string_view bytes) {
        const std::size_t length = bytes.size();
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        if (length >= 8) {
            std::memcpy(&head, bytes.data(), 8);
            std::memcpy(&tail, bytes.data() + length - 8, 8);
        } else if (length > 0) {
            std::memcpy(&head, bytes.data(), length);
        }
        std::uint64_t hash = (head ^ (length * 0x9e3779b97f4a7c15ULL)) * 0xff51afd7ed558ccdULL;
        hash ^= (tail + (hash >> 31)) * 0xc4ceb9fe1a85ec53ULL;
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }

    void grow() {
        std::vector<Slot> slots(std::max<std::size_t>(1024, m_slots.size() * 2));
        const std::size_t mask = slots.size() - 1;
        for (const Slot& slot : m_slots) {
            if (slot.entry != nullptr) {
                std::size_t at = slot.hash & mask;
                while (slots[at].entry != nullptr) {
                    at = (at + 1) & mask;
                }
                slots[at] = slot;
            }
        }
        m_slots = std::move(slots);
    }

    std::deque<SharedText> m_entries;
    std::vector<Slot> m_slots;
};

// ---- The page's own texts -------------------------------------------------------------------------

// The texts a page's records keep for themselves (names and their search keys, ids, picture links), made
// in shared blocks (TextBlocks) rather than one allocation each.
class PageTexts {
public:
    // A text of the page read from its UTF-8 `bytes`.
    QString fromUtf8(std::string_view bytes) { return m_blocks.fromUtf8(bytes); }

    // QString::number(value).
    QString number(std::int64_t value) {
        char digits[24];
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof(digits), value);
        const auto length = static_cast<qsizetype>(written.ptr - digits);
        char16_t* at = m_blocks.room(length);
        TextBlocks::widen(std::string_view(digits, static_cast<std::size_t>(length)), at);
        return m_blocks.take(at, length);
    }

    // catalogLowered(text): `text` itself when nothing changes.
    QString lowered(const QString& text) {
        const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
        const qsizetype length = text.size();
        qsizetype firstUpper = -1;
        for (qsizetype i = 0; i < length; ++i) {
            if (units[i] >= 0x80) {
                return catalogLowered(text);
            }
            if (firstUpper < 0 && units[i] >= u'A' && units[i] <= u'Z') {
                firstUpper = i;
            }
        }
        if (firstUpper < 0) {
            return text;
        }
        char16_t* at = m_blocks.room(length);
        std::memcpy(at, units, static_cast<std::size_t>(firstUpper) * sizeof(char16_t));
        for (qsizetype i = firstUpper; i < length; ++i) {
            const char16_t unit = units[i];
            at[i] = unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
        }
        return m_blocks.take(at, length);
    }

private:
    TextBlocks m_blocks;
};

// ---- Scalars --------------------------------------------------------------------------------------

// A text the way api::doubleOf reads it, for the plain forms ("25.045860", "1,265,000", "-0.5", "1e3"):
// the commas dropped, then an optional minus, digits, an optional fraction and exponent, read exactly.
// None when the text has another form; api::parseReal decides those.
std::optional<double> plainReal(std::string_view text) {
    constexpr qsizetype kLongest = 64;
    if (text.size() > static_cast<std::size_t>(kLongest)) {
        return std::nullopt;
    }
    char digits[kLongest];
    qsizetype length = 0;
    for (const char c : text) {
        if (c == ',') {
            continue;
        }
        if (static_cast<unsigned char>(c) > 0x7f) {
            return std::nullopt;
        }
        digits[length++] = c;
    }
    // -?D+(.D+)?([eE][+-]?D+)?
    qsizetype at = 0;
    const auto run = [&digits, &at, length] {
        const qsizetype start = at;
        while (at < length && digits[at] >= '0' && digits[at] <= '9') {
            ++at;
        }
        return at > start;
    };
    if (at < length && digits[at] == '-') {
        ++at;
    }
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
    if (at != length) {
        return std::nullopt;
    }
    double value = 0;
    const std::from_chars_result read = std::from_chars(digits, digits + length, value);
    if (read.ec != std::errc() || read.ptr != digits + length || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

struct Scalar {
    boost::json::kind kind = boost::json::kind::null;
    // A text's value: its bytes (in the answer, else `owned` when the parser gave them elsewhere: a text
    // with escapes or split), and `shared` when the page shares it.
    std::string_view view;
    std::string owned;
    bool isOwned = false;
    const SharedText* shared = nullptr;
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double real = 0;
    bool boolean = false;

    [[nodiscard]] boost::json::value asValue() const {
        switch (kind) {
            case boost::json::kind::int64:
                return boost::json::value(integer);
            case boost::json::kind::uint64:
                return boost::json::value(unsignedInteger);
            case boost::json::kind::double_:
                return boost::json::value(real);
            case boost::json::kind::bool_:
                return boost::json::value(boolean);
            default:
                return boost::json::value(boost::json::string_view(bytes().data(), bytes().size()));
        }
    }
    [[nodiscard]] std::string_view bytes() const { return isOwned ? std::string_view(owned) : view; }
    [[nodiscard]] QString stringText() const {
        if (shared != nullptr) {
            return shared->text;
        }
        const std::string_view text = bytes();
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    // As the record's readers read the value (json_read::textForm, api::doubleOf, model::asInt).
    [[nodiscard]] QString textForm() const {
        return kind == boost::json::kind::string ? stringText() : json_read::textForm(asValue());
    }
    // textForm(), a text of the page's own made in its blocks.
    [[nodiscard]] QString textForm(PageTexts& blocks) const {
        if (kind == boost::json::kind::string) {
            return shared != nullptr ? shared->text : blocks.fromUtf8(bytes());
        }
        return kind == boost::json::kind::int64 ? blocks.number(integer) : textForm();
    }
    [[nodiscard]] std::optional<double> real_() const {
        switch (kind) {  // api::doubleOf's numbers
            case boost::json::kind::int64:
                return static_cast<double>(integer);
            case boost::json::kind::uint64:
                return static_cast<double>(unsignedInteger);
            case boost::json::kind::double_:
                return real;
            default:
                break;
        }
        if (kind == boost::json::kind::string) {
            if (const std::optional<double> plain = plainReal(bytes())) {
                return plain;
            }
            QString withoutCommas = stringText();
            withoutCommas.remove(u',');
            return api::parseReal(withoutCommas);
        }
        return api::doubleOf(asValue());
    }
    [[nodiscard]] std::int64_t integer_() const {
        if (kind == boost::json::kind::string) {
            return api::parseDecimalInt(stringText().trimmed()).value_or(0);
        }
        const boost::json::value value = asValue();
        return projects::model::asInt(&value);
    }
    [[nodiscard]] bool isOne() const {
        return (kind == boost::json::kind::int64 && integer == 1) ||
               (kind == boost::json::kind::uint64 && unsignedInteger == 1) ||
               (kind == boost::json::kind::double_ && real == 1.0);
    }
};

// ---- The handler ------------------------------------------------------------------------------------

enum class Frame : std::uint8_t {
    root,          // the answer's object
    itemsList,     // "data" or "items"
    pagination,    // "pagination"
    item,          // an object of the list
    nested,        // one of the item's nested objects
    textList,      // a list of texts ("url" or "name" of object elements)
    textElement,   // an object element of such a list
    saleTypes,     // "saleTypes" as an object of flags
    planList,      // a payment plan as a list
    planObject,    // a payment plan as an object (of "items" or of milestones)
    planItem,      // an object of a payment plan's list
    skip,          // a value nothing reads
};

struct FrameState {
    Frame kind;
    int index = 0;  // the list, nested object or plan slot; for itemsList, 0 for "data", 1 for "items"
};

struct ItemState {
    std::array<Scalar, kSlotCount> scalars;
    std::bitset<kSlotCount> present;    // a non-null scalar
    std::bitset<kSlotCount> seen;       // the key was given (null or not)
    std::array<QStringList, kListCount> lists;
    std::bitset<kListCount> listPresent;
    // The first text of each image list (a record keeps one picture; the list is the full project's).
    std::array<QString, lGallery + 1> firstImage;
    std::bitset<kNestedCount> nestedPresent;
    bool saleTypesPresent = false;
    QStringList saleTypes;
    std::vector<std::string> saleTypeKeys;
    // The number of entries of each plan (their values are the full project's).
    std::array<int, kPlanCount> plans{};
    std::bitset<kPlanCount> planPresent;
    // A plan given as an object: its "items" list when that is a list, else its milestones.
    bool planItemsListSeen = false;
    bool planMilestoneNeedsTree = false;
    int planMilestones = 0;
    std::vector<std::string> planObjectKeys;
    // The item is read from the page's JSON tree instead.
    bool needsTree = false;

    void reset() {
        present.reset();
        seen.reset();
        for (int list = 0; list < kListCount; ++list) {
            if (listPresent[static_cast<std::size_t>(list)]) {
                lists[static_cast<std::size_t>(list)] = QStringList();
                if (list <= lGallery) {
                    firstImage[static_cast<std::size_t>(list)] = QString();
                }
            }
        }
        listPresent.reset();
        nestedPresent.reset();
        saleTypesPresent = false;
        saleTypes = QStringList();
        saleTypeKeys.clear();
        plans.fill(0);
        planPresent.reset();
        planItemsListSeen = false;
        planMilestoneNeedsTree = false;
        planMilestones = 0;
        planObjectKeys.clear();
        needsTree = false;
    }

    [[nodiscard]] const Scalar* scalar(int slot) const {
        return present[static_cast<std::size_t>(slot)] ? &scalars[static_cast<std::size_t>(slot)] : nullptr;
    }
    [[nodiscard]] const Scalar* first(std::initializer_list<int> slots) const {
        for (const int slot : slots) {
            if (const Scalar* value = scalar(slot)) {
                return value;
            }
        }
        return nullptr;
    }
    [[nodiscard]] const QStringList* firstList(std::initializer_list<int> slots) const {
        for (const int slot : slots) {
            if (listPresent[static_cast<std::size_t>(slot)]) {
                return &lists[static_cast<std::size_t>(slot)];
            }
        }
        return nullptr;
    }
};

// Whether the value's text form trimmed is empty, read from a Latin text's bytes without making it.
bool isBlank(const Scalar& value) {
    if (value.kind != boost::json::kind::string) {
        return value.textForm().trimmed().isEmpty();
    }
    for (const char c : value.bytes()) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return value.textForm().trimmed().isEmpty();
        }
    }
    for (const char c : value.bytes()) {
        if (c != ' ' && (c < '\t' || c > '\r')) {
            return false;
        }
    }
    return true;
}

std::optional<QString> textOf(const Scalar* value) {
    return value == nullptr ? std::nullopt : std::optional<QString>(value->textForm());
}

std::optional<QString> textOf(const Scalar* value, PageTexts& blocks) {
    return value == nullptr ? std::nullopt : std::optional<QString>(value->textForm(blocks));
}

std::optional<double> realOf(const Scalar* value) {
    return value == nullptr ? std::nullopt : value->real_();
}

// The values a record's keys are made from.
struct KeyValues {
    const Scalar* id = nullptr;
    QString idText;
    const Scalar* status = nullptr;
    const Scalar* handover = nullptr;
    const Scalar* district = nullptr;
    const Scalar* developer = nullptr;
    const Scalar* ownership = nullptr;
    const Scalar* emirate = nullptr;
};

// The values a record keeps, by Project::fromJson's rules over the members read, into a fresh `record`;
// `keys` is given the values the keys are made from.
void readRecord(const ItemState& item, KeyValues& keys, CatalogProject& record, PageTexts& blocks) {
    const Scalar* id = item.first({sId, sProjectId});
    keys.id = id;
    if (id != nullptr) {
        keys.idText = id->textForm(blocks);
        const QString trimmed = keys.idText.trimmed();
        record.stableId = trimmed.isEmpty() ? QString::number(id->integer_()) : trimmed;
    } else {
        record.stableId = QStringLiteral("0");
    }
    record.name = textOf(item.first({sName, sProjectName, sTitle}), blocks).value_or(QString());
    keys.status = item.first({sStatus, sAvailabilityStatus, sProjectStatus});
    record.status = textOf(keys.status).value_or(QString());
    if (const Scalar* sync = item.first({sSyncStatus, sSyncStatusSnake})) {
        const QString lowered = sync->shared != nullptr ? sync->shared->lowered() : catalogLowered(sync->textForm());
        record.syncArchived = lowered == QLatin1StringView("archived");
    }
    const int images = item.listPresent[lImages] ? lImages : item.listPresent[lAllImages] ? lAllImages
                                                         : item.listPresent[lGallery]   ? lGallery
                                                                                        : -1;
    if (images >= 0 && !item.firstImage[static_cast<std::size_t>(images)].isEmpty()) {
        record.thumbnail = item.firstImage[static_cast<std::size_t>(images)];
    } else if (const Scalar* image = item.scalar(sProjectImage)) {
        record.thumbnail = image->textForm(blocks).trimmed();
    }
    record.minPrice = realOf(item.first({sPriceFrom, sStartingPriceAed, sMinPrice, sMinPriceSnake}));
    const std::optional<double> minArea = realOf(item.first({sAreaFrom, sMinAreaSnake, sMinArea}));
    if (item.nestedPresent[nPoint]) {
        record.location = projects::model::isValidLatLng(realOf(item.scalar(sPointLat)),
                                                         realOf(item.first({sPointLon, sPointLng})));
    } else if (item.scalar(sLatitude) != nullptr && item.scalar(sLongitude) != nullptr) {
        record.location =
            projects::model::isValidLatLng(realOf(item.scalar(sLatitude)), realOf(item.scalar(sLongitude)));
    }
    keys.handover = item.first({sHandover, sHandoverDate, sHandoverDateSnake});
    keys.district = item.first({sDistrictInner, sDistrictName, sAreaName});
    record.districtName = textOf(keys.district).value_or(QString());
    keys.developer = item.first({sDeveloperInner, sDeveloperName, sDeveloperNameSnake});
    record.developerName = textOf(keys.developer).value_or(QString());
    keys.ownership = item.first({sOwnershipTypeSnake, sOwnershipType});
    record.ownershipType = textOf(keys.ownership).value_or(QString());
    if (const QStringList* types = item.firstList({lUnitTypes, lUnitTypesSnake})) {
        record.unitTypes = *types;
    }
    if (const QStringList* layouts = item.firstList({lUnitLayouts, lUnitLayoutsSnake})) {
        record.unitLayouts = *layouts;
    }
    for (const int slot : {sBrochureLink, sBrochurePdfUrl, sBrochurePdf, sBrochure, sBrochureUrl, sPdfUrl, sPdf}) {
        if (const Scalar* value = item.scalar(slot); value != nullptr && !isBlank(*value)) {
            record.hasBrochure = true;
            break;
        }
    }
    for (int plan = 0; plan < kPlanCount; ++plan) {
        if (item.planPresent[static_cast<std::size_t>(plan)]) {
            record.hasPaymentPlan = item.plans[static_cast<std::size_t>(plan)] > 0;
            break;
        }
    }
    keys.emirate = item.first({sEmirate, sEmirateName, sEmirateNameCamel});
    record.emirate = textOf(keys.emirate).value_or(QString());
    record.pricePerSqft = realOf(item.first({sPricePerSqftAed, sPricePerSqft}));
    if (!record.pricePerSqft && record.minPrice && minArea && *minArea > 0) {
        record.pricePerSqft = *record.minPrice / *minArea;
    }
}

class Handler {
public:
    static constexpr std::size_t max_object_size = std::size_t(-1);
    static constexpr std::size_t max_array_size = std::size_t(-1);
    static constexpr std::size_t max_key_size = std::size_t(-1);
    static constexpr std::size_t max_string_size = std::size_t(-1);

    Handler(HandoverDates* dates, const QByteArray& body, std::size_t expectedItems)
        : m_dates(dates),
          m_expectedItems(expectedItems),
          m_source(std::make_shared<const CatalogSource>(CatalogSource{body})),
          m_begin(body.constData()),
          m_end(body.constData() + body.size()) {}

    // What the pass found; `treeNeeded` when the whole page must be read from its JSON tree.
    CatalogPageRecords page;
    // Per list ("data", "items"): whether it was a list, its keys, records and items to read from the tree.
    struct ListRead {
        bool given = false;      // the answer's member was given and not null
        bool isList = false;
        std::vector<QString> keys;
        std::vector<std::ptrdiff_t> recordOf;
        std::vector<CatalogProject> records;
        std::vector<std::size_t> fromTree;  // indexes of items read from the tree
    };
    std::array<ListRead, 2> lists;
    bool rootIsObject = false;
    bool treeNeeded = false;

    bool on_document_begin(boost::json::error_code&) { return true; }
    bool on_document_end(boost::json::error_code&) { return true; }
    bool on_comment_part(boost::json::string_view, boost::json::error_code&) { return true; }
    bool on_comment(boost::json::string_view, boost::json::error_code&) { return true; }

    bool on_object_begin(boost::json::error_code&) {
        beginContainer(true);
        return true;
    }
    bool on_object_end(std::size_t, boost::json::error_code&) {
        endContainer();
        return true;
    }
    bool on_array_begin(boost::json::error_code&) {
        beginContainer(false);
        return true;
    }
    bool on_array_end(std::size_t, boost::json::error_code&) {
        endContainer();
        return true;
    }
    bool on_key_part(boost::json::string_view part, std::size_t, boost::json::error_code&) {
        m_partial.append(part.data(), part.size());
        return true;
    }
    bool on_key(boost::json::string_view part, std::size_t, boost::json::error_code&) {
        if (m_partial.empty()) {
            key(std::string_view(part.data(), part.size()));
        } else {
            m_partial.append(part.data(), part.size());
            key(m_partial);
            m_partial.clear();
        }
        return true;
    }
    bool on_string_part(boost::json::string_view part, std::size_t, boost::json::error_code&) {
        m_partial.append(part.data(), part.size());
        return true;
    }
    bool on_string(boost::json::string_view part, std::size_t, boost::json::error_code&) {
        Scalar* slot = memberSlot();
        Scalar& value = slot != nullptr ? *slot : m_scalar;
        value.kind = boost::json::kind::string;
        value.isOwned = false;
        value.shared = nullptr;
        value.view = {};
        std::string_view bytes(part.data(), part.size());
        if (!m_partial.empty()) {
            m_partial.append(part.data(), part.size());
            bytes = m_partial;
        }
        const TextUse use = textUse();
        if (use == TextUse::shared && bytes.size() <= SharedTexts::kLongest) {
            value.shared = &m_texts.find(bytes);
        } else if (use != TextUse::skip) {
            if (bytes.data() >= m_begin && bytes.data() + bytes.size() <= m_end) {
                value.view = bytes;  // the answer's own bytes: read when the record is made
            } else {
                value.owned.assign(bytes);
                value.isOwned = true;
            }
        }
        m_partial.clear();
        if (slot == nullptr) {
            scalar();
        }
        return true;
    }
    bool on_number_part(boost::json::string_view, boost::json::error_code&) { return true; }
    bool on_int64(std::int64_t value, boost::json::string_view, boost::json::error_code&) {
        number(boost::json::kind::int64).integer = value;
        return afterNumber();
    }
    bool on_uint64(std::uint64_t value, boost::json::string_view, boost::json::error_code&) {
        number(boost::json::kind::uint64).unsignedInteger = value;
        return afterNumber();
    }
    bool on_double(double value, boost::json::string_view, boost::json::error_code&) {
        number(boost::json::kind::double_).real = value;
        return afterNumber();
    }
    bool on_bool(bool value, boost::json::error_code&) {
        number(boost::json::kind::bool_).boolean = value;
        return afterNumber();
    }
    // A null is a member not given: nothing is kept for it.
    bool on_null(boost::json::error_code&) { return true; }

private:
    [[nodiscard]] Frame top() const { return m_stack.back().kind; }

    // The slot the value at hand is stored in when it is a scalar member of an item, a nested object or a
    // plan's entry (marked present), else null: the value is then read into `m_scalar` and handled by
    // scalar().
    Scalar* memberSlot() {
        if (m_stack.empty() || m_member.kind != MemberKind::scalar) {
            return nullptr;
        }
        const Frame frame = top();
        if (frame != Frame::item && frame != Frame::nested && frame != Frame::planItem) {
            return nullptr;
        }
        const auto index = static_cast<std::size_t>(m_member.index);
        m_item.present[index] = true;
        return &m_item.scalars[index];
    }

    // A scalar that is not a text, stored in its member's slot when it has one.
    Scalar& number(boost::json::kind kind) {
        m_numberSlot = memberSlot();
        Scalar& value = m_numberSlot != nullptr ? *m_numberSlot : m_scalar;
        value.kind = kind;
        value.view = {};
        value.isOwned = false;
        value.shared = nullptr;
        return value;
    }
    bool afterNumber() {
        if (m_numberSlot == nullptr) {
            scalar();
        }
        return true;
    }

    // How the text value at hand is kept (what reads it).
    [[nodiscard]] TextUse textUse() const {
        if (m_stack.empty()) {
            return TextUse::skip;
        }
        const auto slotUse = [this] {
            return m_member.kind == MemberKind::scalar ? kSlotUses[static_cast<std::size_t>(m_member.index)]
                                                       : TextUse::skip;
        };
        // Image lists hold links, the other kept lists names that repeat.
        const auto listUse = [this] {
            const int list = m_stack.back().index;
            if (list >= 0 && list <= lGallery) {
                return m_listTexts.empty() ? TextUse::own : TextUse::skip;  // the first picture only
            }
            return keptList(list) ? TextUse::shared : TextUse::skip;
        };
        switch (top()) {
            case Frame::item:
                return m_member.kind == MemberKind::plan ? TextUse::skip : slotUse();
            case Frame::nested:
            case Frame::planItem:
                return slotUse();
            case Frame::textList:
            case Frame::textElement:
                return m_stack.back().kind == Frame::textElement && m_member.kind != MemberKind::scalar ? TextUse::skip
                                                                                                       : listUse();
            case Frame::saleTypes:
            case Frame::planList:
            case Frame::planObject:
                return TextUse::skip;
            case Frame::pagination:
                return m_member.index == 0 ? TextUse::own : TextUse::skip;
            default:
                return TextUse::skip;
        }
    }

    void push(Frame kind, int index = 0) { m_stack.push_back({kind, index}); }

    // A key of the object on top.
    void key(std::string_view name) {
        m_member = {};
        switch (top()) {
            case Frame::root:
                m_rootMember = name == "data" ? 0 : name == "items" ? 1 : name == "pagination" ? 2 : -1;
                if (m_rootMember >= 0 && (m_rootSeen & (1U << m_rootMember)) != 0) {
                    treeNeeded = true;  // the same member twice
                }
                if (m_rootMember >= 0) {
                    m_rootSeen |= 1U << m_rootMember;
                }
                break;
            case Frame::pagination:
                m_member.index = name == "nextCursor" ? 0 : name == "isDone" ? 1 : name == "is_done" ? 2 : -1;
                if (m_member.index >= 0) {
                    if ((m_paginationSeen & (1U << m_member.index)) != 0) {
                        treeNeeded = true;
                    }
                    m_paginationSeen |= 1U << m_member.index;
                }
                break;
            case Frame::item:
                if (m_itemStart == kNoStart) {
                    noteItemStart(name);
                }
                if (const std::size_t at = findItemMember(name, name.data() >= m_begin && name.data() + 24 <= m_end)) {
                    m_member = kItemMembers[at - 1].member;
                    // A key given twice: the tree's rule decides.
                    if (m_itemKeysSeen[at - 1]) {
                        m_item.needsTree = true;
                    }
                    m_itemKeysSeen[at - 1] = true;
                }
                break;
            case Frame::nested:
                m_member = findIn(kNestedMembers[m_stack.back().index], name);
                markSeen();
                break;
            case Frame::planItem:
                m_member = findIn(kPlanItemMembers, name);
                markSeen();
                break;
            case Frame::textElement:
                if (name.size() == m_textMember.size() && sameBytes(name.data(), m_textMember.data(), name.size())) {
                    m_member.kind = MemberKind::scalar;
                    if (m_textMemberSeen) {
                        m_item.needsTree = true;
                    }
                    m_textMemberSeen = true;
                }
                break;
            case Frame::saleTypes:
            case Frame::planObject: {
                std::vector<std::string>& keys =
                    top() == Frame::saleTypes ? m_item.saleTypeKeys : m_item.planObjectKeys;
                for (const std::string& earlier : keys) {
                    if (earlier == name) {
                        m_item.needsTree = true;
                    }
                }
                keys.emplace_back(name);
                break;
            }
            default:
                break;
        }
    }

    // Where the item's object starts in the answer, found from its first key when that key's bytes are
    // the answer's own (a key with escapes is read elsewhere: the item then has no start).
    void noteItemStart(std::string_view name) {
        const char* at = name.data();
        if (at <= m_begin || at > m_end || at[-1] != '"') {
            return;
        }
        at -= 2;
        while (at >= m_begin && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) {
            --at;
        }
        if (at >= m_begin && *at == '{') {
            m_itemStart = static_cast<std::size_t>(at - m_begin);
        }
    }

    // A member of a nested object or a plan's entry given twice: the tree's rule decides.
    void markSeen() {
        if (m_member.kind == MemberKind::scalar) {
            if (m_item.seen[static_cast<std::size_t>(m_member.index)]) {
                m_item.needsTree = true;
            }
            m_item.seen[static_cast<std::size_t>(m_member.index)] = true;
        }
    }

    void beginContainer(bool object) {
        if (m_stack.empty()) {
            rootIsObject = object;
            push(object ? Frame::root : Frame::skip);
            return;
        }
        switch (top()) {
            case Frame::root:
                if (m_rootMember == 0 || m_rootMember == 1) {
                    ListRead& list = lists[static_cast<std::size_t>(m_rootMember)];
                    list.given = true;
                    if (!object) {
                        // Room for the page's items (a catalogue item takes some hundreds of bytes).
                        list.keys.reserve(m_expectedItems);
                        list.recordOf.reserve(m_expectedItems);
                        list.records.reserve(m_expectedItems);
                    }
                    list.isList = !object;
                    push(object ? Frame::skip : Frame::itemsList, m_rootMember);
                } else if (m_rootMember == 2 && object) {
                    m_paginationIsObject = true;
                    push(Frame::pagination);
                } else {
                    push(Frame::skip);
                }
                return;
            case Frame::pagination:
                if (m_member.index == 0) {
                    treeNeeded = true;  // a cursor that is not a scalar
                }
                push(Frame::skip);
                return;
            case Frame::itemsList:
                if (object) {
                    m_item.reset();
                    m_itemKeysSeen.reset();
                    m_itemStart = kNoStart;
                    push(Frame::item, m_stack.back().index);
                } else {
                    push(Frame::skip);
                }
                return;
            case Frame::item:
                beginItemMember(object);
                return;
            case Frame::nested:
            case Frame::planItem:
                if (m_member.kind != MemberKind::none) {
                    m_item.needsTree = true;  // a container where a scalar is read
                }
                push(Frame::skip);
                return;
            case Frame::textList:
                if (object) {
                    m_textMemberSeen = false;
                    m_elementText.reset();
                    m_elementShared = nullptr;
                    push(Frame::textElement, m_stack.back().index);
                } else {
                    m_item.needsTree = true;  // a list element that is a list
                    push(Frame::skip);
                }
                return;
            case Frame::textElement:
                if (m_member.kind != MemberKind::none) {
                    m_item.needsTree = true;
                }
                push(Frame::skip);
                return;
            case Frame::saleTypes:
                m_item.needsTree = true;
                push(Frame::skip);
                return;
            case Frame::planList:
                if (object) {
                    startPlanItem();
                    push(Frame::planItem, m_stack.back().index);
                } else {
                    m_item.needsTree = true;
                    push(Frame::skip);
                }
                return;
            case Frame::planObject:
                if (!object && m_item.planObjectKeys.back() == "items" && !m_item.planItemsListSeen) {
                    m_item.planItemsListSeen = true;
                    m_item.plans[static_cast<std::size_t>(m_stack.back().index)] = 0;
                    push(Frame::planList, m_stack.back().index);
                } else {
                    if (m_item.planObjectKeys.back() == "items") {
                        m_item.needsTree = true;
                    }
                    m_item.planMilestoneNeedsTree = true;
                    push(Frame::skip);
                }
                return;
            case Frame::skip:
                push(Frame::skip);
                return;
        }
    }

    void beginItemMember(bool object) {
        const auto index = static_cast<std::size_t>(m_member.index);
        switch (m_member.kind) {
            case MemberKind::none:
                push(Frame::skip);
                return;
            case MemberKind::scalar:
                m_item.needsTree = true;  // a container where a scalar is read
                push(Frame::skip);
                return;
            case MemberKind::list:
                m_item.listPresent[index] = true;
                m_item.lists[index] = QStringList();
                if (object) {
                    push(Frame::skip);
                } else {
                    m_textMember = m_member.index <= lGallery ? std::string_view("url") : std::string_view("name");
                    startList();
                    push(Frame::textList, m_member.index);
                }
                return;
            case MemberKind::nested:
                if (object) {
                    m_item.nestedPresent[index] = true;
                    push(Frame::nested, m_member.index);
                } else {
                    m_item.needsTree = true;  // the record's reader refuses the item
                    push(Frame::skip);
                }
                return;
            case MemberKind::saleTypes:
                m_item.saleTypesPresent = true;
                m_item.saleTypes = QStringList();
                startList();
                if (object) {
                    push(Frame::saleTypes);
                } else {
                    m_textMember = "name";
                    push(Frame::textList, -1);
                }
                return;
            case MemberKind::plan:
                m_item.planPresent[index] = true;
                m_item.plans[index] = 0;
                if (object) {
                    m_item.planItemsListSeen = false;
                    m_item.planMilestoneNeedsTree = false;
                    m_item.planMilestones = 0;
                    m_item.planObjectKeys.clear();
                    push(Frame::planObject, m_member.index);
                } else {
                    push(Frame::planList, m_member.index);
                }
                return;
        }
    }

    void endContainer() {
        const FrameState ended = m_stack.back();
        m_stack.pop_back();
        switch (ended.kind) {
            case Frame::item:
                finishItem(lists[static_cast<std::size_t>(ended.index)]);
                return;
            case Frame::textList:
                finishList(ended.index);
                return;
            case Frame::saleTypes:
                finishList(-1);
                return;
            case Frame::textElement:
                if (m_elementText) {
                    appendText(*m_elementText, m_elementShared);
                }
                return;
            case Frame::planItem:
                finishPlanItem(ended.index);
                return;
            case Frame::planObject:
                if (!m_item.planItemsListSeen) {
                    if (m_item.planMilestoneNeedsTree) {
                        m_item.needsTree = true;
                    }
                    m_item.plans[static_cast<std::size_t>(ended.index)] = m_item.planMilestones;
                }
                return;
            default:
                return;
        }
    }

    // A text of the list on top (the list slot, or the sale types when -1); `shared` when the page shares it.
    void appendText(const QString& value, const SharedText* shared) {
        QString text = shared != nullptr ? shared->trimmed() : value.trimmed();
        if (text.isEmpty()) {
            return;
        }
        m_listAllShared = m_listAllShared && shared != nullptr;
        m_listTexts.push_back(std::move(text));
    }

    void startList() {
        m_listTexts.clear();
        m_listAllShared = true;
    }

    // The texts of the list that ended, for the list slot `index` (the sale types when -1). A list of
    // shared texts is shared by every equal list of the page.
    void finishList(int index) {
        if (!keptList(index)) {
            return;  // its texts are the full project's
        }
        if (index >= 0 && index <= lGallery) {
            m_item.firstImage[static_cast<std::size_t>(index)] = m_listTexts.empty() ? QString() : m_listTexts.front();
            return;
        }
        QStringList list;
        if (!m_listTexts.empty()) {
            if (m_listAllShared) {
                m_listKey.clear();
                for (const QString& text : m_listTexts) {
                    m_listKey.push_back(text.constData());
                }
                auto found = m_sharedLists.find(m_listKey);
                if (found == m_sharedLists.end()) {
                    found = m_sharedLists.emplace(m_listKey, QStringList(m_listTexts.begin(), m_listTexts.end())).first;
                }
                list = found->second;
            } else {
                list = QStringList(m_listTexts.begin(), m_listTexts.end());
            }
        }
        if (index < 0) {
            m_item.saleTypes = std::move(list);
        } else {
            m_item.lists[static_cast<std::size_t>(index)] = std::move(list);
        }
    }

    void scalar() {
        if (m_stack.empty()) {
            return;  // a document that is one scalar: not an object
        }
        switch (top()) {
            case Frame::root:
                if (m_rootMember == 0 || m_rootMember == 1) {
                    lists[static_cast<std::size_t>(m_rootMember)].given = true;
                }
                return;
            case Frame::pagination:
                if (m_member.index == 0) {
                    m_cursor = m_scalar.textForm();
                } else if (m_member.index > 0 && m_scalar.kind == boost::json::kind::bool_ && m_scalar.boolean) {
                    m_done = true;
                }
                return;
            case Frame::item:
                itemScalar();
                return;
            case Frame::nested:
            case Frame::planItem:
                if (m_member.kind == MemberKind::scalar) {
                    store(m_member.index);
                }
                return;
            case Frame::textList:
                if (keptList(m_stack.back().index)) {
                    appendText(m_scalar.textForm(m_blocks),
                               m_scalar.kind == boost::json::kind::string ? m_scalar.shared : nullptr);
                }
                return;
            case Frame::textElement:
                if (m_member.kind == MemberKind::scalar && keptList(m_stack.back().index)) {
                    m_elementText = m_scalar.textForm(m_blocks);
                    m_elementShared = m_scalar.kind == boost::json::kind::string ? m_scalar.shared : nullptr;
                }
                return;
            case Frame::saleTypes:
                return;  // read by the full project only
            case Frame::planList:
                // A record only tells whether its plan has entries: their texts are the full project's.
                ++m_item.plans[static_cast<std::size_t>(m_stack.back().index)];
                return;
            case Frame::planObject:
                ++m_item.planMilestones;
                return;
            default:
                return;
        }
    }

    void itemScalar() {
        const auto index = static_cast<std::size_t>(m_member.index);
        switch (m_member.kind) {
            case MemberKind::none:
                return;
            case MemberKind::scalar:
                store(m_member.index);
                return;
            case MemberKind::list:
                // Given, and not a list: no texts.
                m_item.listPresent[index] = true;
                m_item.lists[index] = QStringList();
                return;
            case MemberKind::nested:
                m_item.needsTree = true;  // the record's reader refuses the item
                return;
            case MemberKind::saleTypes:
                m_item.saleTypesPresent = true;
                m_item.saleTypes = QStringList();
                return;
            case MemberKind::plan:
                m_item.planPresent[index] = true;
                m_item.plans[index] = 1;
                return;
        }
    }

    void store(int slot) {
        const auto index = static_cast<std::size_t>(slot);
        m_item.present[index] = true;
        Scalar& target = m_item.scalars[index];
        target.kind = m_scalar.kind;
        target.integer = m_scalar.integer;
        target.unsignedInteger = m_scalar.unsignedInteger;
        target.real = m_scalar.real;
        target.boolean = m_scalar.boolean;
        const bool isString = m_scalar.kind == boost::json::kind::string;
        target.view = isString ? m_scalar.view : std::string_view();
        target.isOwned = isString && m_scalar.isOwned;
        if (target.isOwned) {
            target.owned.swap(m_scalar.owned);
        }
        target.shared = isString ? m_scalar.shared : nullptr;
    }

    void startPlanItem() {
        for (const int slot : {sPlanTitle, sPlanName, sPlanPercent, sPlanPercentage, sPlanMilestone, sPlanStage}) {
            m_item.present[static_cast<std::size_t>(slot)] = false;
            m_item.seen[static_cast<std::size_t>(slot)] = false;
        }
    }

    // A record only tells whether its plan has entries: their values are the full project's.
    void finishPlanItem(int plan) { ++m_item.plans[static_cast<std::size_t>(plan)]; }

    void finishItem(ListRead& list) {
        const std::size_t position = list.keys.size();
        if (m_item.needsTree || m_itemStart == kNoStart) {  // an item without a start cannot be read again
            list.keys.emplace_back();
            list.recordOf.push_back(-1);
            list.fromTree.push_back(position);
            return;
        }
        list.recordOf.push_back(static_cast<std::ptrdiff_t>(list.records.size()));
        // CatalogProject::from's values, each shared text lowered and read as a date once for the page.
        KeyValues values;
        CatalogProject& record = list.records.emplace_back();
        readRecord(m_item, values, record, m_blocks);
        // The item's key ("project_id", else "id"), read once when the stable id read the same member.
        const Scalar* key = m_item.first({sProjectId, sId});
        if (key == nullptr) {
            list.keys.emplace_back();
        } else if (key == values.id) {
            list.keys.push_back(values.idText);
        } else {
            list.keys.push_back(key->textForm(m_blocks));
        }
        record.setSource(m_source, m_itemStart);
        record.nameKey = m_blocks.lowered(record.name);
        record.developerKey = keyOf(values.developer, record.developerName);
        record.districtKey = keyOf(values.district, record.districtName);
        record.emirateKey = keyOf(values.emirate, record.emirate);
        record.statusKey = keyOf(values.status, record.status);
        record.ownershipKey = keyOf(values.ownership, record.ownershipType);
        record.handoverDate = values.handover != nullptr && values.handover->shared != nullptr
                                  ? values.handover->shared->date(*m_dates)
                                  : m_dates->read(textOf(values.handover));
    }

    static QString keyOf(const Scalar* value, const QString& text) {
        if (value != nullptr && value->shared != nullptr) {
            return value->shared->lowered();
        }
        return catalogLowered(text);
    }

public:
    void finishPage() {
        page.last = true;
        if (!m_paginationIsObject) {
            return;
        }
        if (m_cursor) {
            page.nextCursor = m_cursor;
        }
        page.last = m_done || !m_cursor || m_cursor->isEmpty();
    }

private:
    static constexpr std::size_t kNoStart = std::size_t(-1);

    HandoverDates* m_dates;
    std::size_t m_expectedItems;
    // The answer's bytes (kept by the records to read their projects again) and where the item being
    // read starts in them.
    std::shared_ptr<const CatalogSource> m_source;
    const char* m_begin;
    const char* m_end;
    std::size_t m_itemStart = kNoStart;
    std::vector<FrameState> m_stack;
    std::string m_partial;
    Scalar m_scalar;
    Scalar* m_numberSlot = nullptr;
    Member m_member;
    int m_rootMember = -1;
    unsigned m_rootSeen = 0;
    unsigned m_paginationSeen = 0;
    bool m_paginationIsObject = false;
    std::optional<QString> m_cursor;
    bool m_done = false;
    ItemState m_item;
    // The item's member keys given so far.
    std::bitset<kMemberCount> m_itemKeysSeen;
    std::string_view m_textMember;
    bool m_textMemberSeen = false;
    std::optional<QString> m_elementText;
    const SharedText* m_elementShared = nullptr;
    SharedTexts m_texts;
    PageTexts m_blocks;
    // The list being read, and the page's shared lists by their texts.
    struct PointersHash {
        std::size_t operator()(const std::vector<const void*>& words) const {
            std::size_t hash = words.size();
            for (const void* word : words) {
                hash = (hash ^ reinterpret_cast<std::uintptr_t>(word)) * 0x9e3779b97f4a7c15ULL;
            }
            return hash;
        }
    };
    std::vector<QString> m_listTexts;
    bool m_listAllShared = true;
    std::vector<const void*> m_listKey;
    std::unordered_map<std::vector<const void*>, QStringList, PointersHash> m_sharedLists;
};

// The whole page read from its JSON tree, as the tree readers read it.
CatalogPageRecords fromTree(const QByteArray& body, HandoverDates* dates) {
    CatalogPageAnswer answer = MapsV2Api::decodePage(body);
    CatalogPageRecords page;
    page.keys = std::move(answer.keys);
    page.nextCursor = std::move(answer.nextCursor);
    page.last = answer.last;
    page.recordOf.reserve(answer.items.size());
    page.records.reserve(answer.items.size());
    for (const boost::json::object& item : answer.items) {
        try {
            page.records.push_back(CatalogProject::from(Project::fromJson(item), dates));
            page.recordOf.push_back(static_cast<std::ptrdiff_t>(page.records.size() - 1));
        } catch (const std::exception&) {
            page.recordOf.push_back(-1);
        }
    }
    return page;
}

}  // namespace

CatalogPageRecords read(const QByteArray& body, HandoverDates* dates) {
    HandoverDates ownDates;
    if (dates == nullptr) {
        dates = &ownDates;
    }
    if (body.isEmpty()) {
        return {};
    }
    boost::json::parse_options options;
    options.max_depth = 512;
    constexpr std::size_t kBytesPerItem = 400;
    boost::json::basic_parser<Handler> parser(options, dates, body,
                                              static_cast<std::size_t>(body.size()) / kBytesPerItem);
    boost::json::error_code error;
    const std::size_t used = parser.write_some(false, body.constData(), static_cast<std::size_t>(body.size()), error);
    if (error || used != static_cast<std::size_t>(body.size()) || !parser.handler().rootIsObject) {
        return {};
    }
    Handler& handler = parser.handler();
    if (handler.treeNeeded) {
        return fromTree(body, dates);
    }
    handler.finishPage();
    CatalogPageRecords page = std::move(handler.page);
    // "data", else "items" when "data" is missing or null.
    Handler::ListRead& list = handler.lists[0].given ? handler.lists[0] : handler.lists[1];
    if (!list.isList) {
        return page;
    }
    if (!list.fromTree.empty()) {
        // The items read from the tree take their places among the others.
        CatalogPageRecords tree = fromTree(body, dates);
        std::vector<CatalogProject> ordered;
        ordered.reserve(list.records.size() + list.fromTree.size());
        std::size_t nextFromTree = 0;
        for (std::size_t position = 0; position < list.recordOf.size(); ++position) {
            const CatalogProject* record = nullptr;
            if (nextFromTree < list.fromTree.size() && list.fromTree[nextFromTree] == position) {
                ++nextFromTree;
                list.keys[position] = tree.keys[position];
                record = tree.record(position);
            } else {
                record = &list.records[static_cast<std::size_t>(list.recordOf[position])];
            }
            list.recordOf[position] = record == nullptr ? -1 : static_cast<std::ptrdiff_t>(ordered.size());
            if (record != nullptr) {
                ordered.push_back(std::move(*const_cast<CatalogProject*>(record)));
            }
        }
        list.records = std::move(ordered);
    }
    page.keys = std::move(list.keys);
    page.recordOf = std::move(list.recordOf);
    page.records = std::move(list.records);
    return page;
}

}  // namespace catalog_page_reader
