// The launch catalogue's answers read in one streaming pass into records.
#include "networks/maps_v2/catalog_page_reader.h"

#include "models/projects/api_pick.h"
#include "networks/maps_v2/maps_v2_api.h"
#include "utils/json_read.h"
#include "utils/json_scanner.h"
#include "utils/text_blocks.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <span>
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

// Whether `key` is the member key of the row `expected`. `readable` tells that 24 bytes can be read from
// the key's start (the answer goes on past it): the key is then compared as three masked words.
inline bool isKeyOf(const KeyWords& expected, std::string_view key, bool readable) {
    if (expected.length != key.size() || expected.at == 0) {
        return false;
    }
    if (!readable) {
        return json_scan::sameBytes(kItemMembers[expected.at - 1].key.data(), key.data(), key.size());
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
    return differ == 0;
}

// 1 + the index in kItemMembers of the member `key` names, 0 when it names none (`readable` as isKeyOf's).
inline std::size_t findItemMember(std::string_view key, bool readable) {
    const KeyWords& expected = kMemberRows[memberHash(key)];
    return isKeyOf(expected, key, readable) ? expected.at : 0;
}

// Each member's row in kMemberRows, by its index in kItemMembers.
constexpr std::array<std::uint8_t, kMemberCount> kRowOfMember = [] {
    std::array<std::uint8_t, kMemberCount> rows{};
    for (std::size_t i = 0; i < kMemberCount; ++i) {
        rows[i] = static_cast<std::uint8_t>(memberHash(kItemMembers[i].key));
    }
    return rows;
}();

template <std::size_t N>
Member findIn(const Named (&table)[N], std::string_view key) {
    for (const Named& named : table) {
        if (!named.key.empty() && json_scan::same(named.key, key)) {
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
// made once. Its records' copies of it are counted ahead (CopiesAhead): thousands of records holding a
// status or a place cost one atomic operation a few hundred of them, not one each.
struct SharedText {
    explicit SharedText(QString made) : m_text(std::move(made)) {}

    [[nodiscard]] const QString& text() const { return m_text.value(); }
    [[nodiscard]] QString textCopy() const { return m_text.copy(); }
    [[nodiscard]] const QString& trimmed() const { return trimmedText().value(); }
    [[nodiscard]] QString trimmedCopy() const { return trimmedText().copy(); }
    [[nodiscard]] const QString& lowered() const { return loweredText().value(); }
    [[nodiscard]] QString loweredCopy() const { return loweredText().copy(); }
    [[nodiscard]] const std::optional<dart::DartDateTime>& date(HandoverDates& dates) const {
        if (!m_dateRead) {
            m_date = dates.read(text());
            m_dateRead = true;
        }
        return m_date;
    }

private:
    CopiesAhead<QString>& trimmedText() const {
        if (!m_trimmed) {
            m_trimmed.emplace(text().trimmed());
        }
        return *m_trimmed;
    }
    CopiesAhead<QString>& loweredText() const {
        if (!m_lowered) {
            m_lowered.emplace(catalogLowered(text()));
        }
        return *m_lowered;
    }

    mutable CopiesAhead<QString> m_text;
    mutable std::optional<CopiesAhead<QString>> m_trimmed;
    mutable std::optional<CopiesAhead<QString>> m_lowered;
    mutable std::optional<dart::DartDateTime> m_date;
    mutable bool m_dateRead = false;
};

// The page's shared texts, found by their bytes in an open-addressed table whose slots hold each text's
// hash, length, place among the texts' bytes (kept together in one block) and entry: a lookup reads one
// slot and the bytes.
class SharedTexts {
public:
    // Longer texts are not shared: the repeated ones are short.
    static constexpr std::size_t kLongest = 160;

    [[gnu::always_inline]] const SharedText& find(std::string_view bytes) {
        const auto hash = static_cast<std::uint32_t>(hashOf(bytes));
        const auto length = static_cast<std::uint32_t>(bytes.size());
        if (!m_slots.empty()) {
            const std::size_t mask = m_slots.size() - 1;
            for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
                const Slot& slot = m_slots[at];
                if (slot.entry == nullptr) {
                    break;
                }
                if (slot.hash == hash && slot.length == length &&
                    json_scan::sameBytes(m_bytes.data() + slot.offset, bytes.data(), length)) {
                    return *slot.entry;
                }
            }
        }
        return add(bytes, hash);
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t length = 0;
        std::uint32_t offset = 0;  // in m_bytes
        SharedText* entry = nullptr;  // null for a free slot
    };

    // A text not found: made, and given a slot (the table is kept a quarter full at most, so that probes
    // stay short and always end at a free slot).
    [[gnu::noinline]] const SharedText& add(std::string_view bytes, std::uint32_t hash) {
        if ((m_entries.size() + 1) * 4 > m_slots.size()) {
            grow();
        }
        const std::size_t mask = m_slots.size() - 1;
        std::size_t at = hash & mask;
        while (m_slots[at].entry != nullptr) {
            at = (at + 1) & mask;
        }
        SharedText& entry =
            m_entries.emplace_back(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
        m_slots[at] = {hash, static_cast<std::uint32_t>(bytes.size()),
                       static_cast<std::uint32_t>(m_bytes.size()), &entry};
        m_bytes.append(bytes);
        return entry;
    }

    // A quick hash of a short text: its length and its first and last eight bytes (texts of equal hash
    // are told apart by their bytes).
    static std::size_t hashOf(std::string_view bytes) {
        const std::size_t length = bytes.size();
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        if (length >= 8) {
            std::memcpy(&head, bytes.data(), 8);
            std::memcpy(&tail, bytes.data() + length - 8, 8);
        } else if (length >= 4) {
            // The first four and the last four (overlapping): no copy of a length known only now.
            std::uint32_t first = 0;
            std::uint32_t last = 0;
            std::memcpy(&first, bytes.data(), 4);
            std::memcpy(&last, bytes.data() + length - 4, 4);
            head = first | (std::uint64_t(last) << 32);
        } else if (length > 0) {
            head = std::uint64_t(static_cast<unsigned char>(bytes[0])) |
                   std::uint64_t(static_cast<unsigned char>(bytes[length / 2])) << 8 |
                   std::uint64_t(static_cast<unsigned char>(bytes[length - 1])) << 16;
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
    std::string m_bytes;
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

    // A copy of `text`, without an atomic operation when it was just made here.
    QString copy(const QString& text) { return m_blocks.copy(text); }
    // `text` trimmed (QString::trimmed), a copy as copy() makes when nothing changes.
    QString trimmed(const QString& text) {
        if (text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace())) {
            return m_blocks.copy(text);
        }
        return text.trimmed();
    }

    // catalogLowered(text): `text` itself when nothing changes.
    QString lowered(const QString& text) {
        const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
        const qsizetype length = text.size();
#if defined(__SSE2__)
        if (length >= 8) {
            // Eight units at a time, the last eight overlapping the ones before: any above Latin, any
            // capital; then each capital lowered.
            __m128i above = _mm_setzero_si128();
            __m128i capitals = _mm_setzero_si128();
            for (qsizetype i = 0;; i += 8) {
                const qsizetype from = std::min(i, length - 8);
                const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + from));
                above = _mm_or_si128(above, _mm_and_si128(eight, _mm_set1_epi16(static_cast<short>(0xFF80))));
                capitals = _mm_or_si128(capitals, capitalsOf(eight));
                if (from == length - 8) {
                    break;
                }
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(above, _mm_setzero_si128())) != 0xFFFF) {
                return catalogLowered(text);
            }
            if (_mm_movemask_epi8(capitals) == 0) {
                return m_blocks.copy(text);
            }
            char16_t* at = m_blocks.room(length);
            for (qsizetype i = 0;; i += 8) {
                const qsizetype from = std::min(i, length - 8);
                const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + from));
                const __m128i lowered =
                    _mm_add_epi16(eight, _mm_and_si128(capitalsOf(eight), _mm_set1_epi16(u'a' - u'A')));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(at + from), lowered);
                if (from == length - 8) {
                    break;
                }
            }
            return m_blocks.take(at, length);
        }
#endif
        bool upper = false;
        for (qsizetype i = 0; i < length; ++i) {
            if (units[i] >= 0x80) {
                return catalogLowered(text);
            }
            upper = upper || (units[i] >= u'A' && units[i] <= u'Z');
        }
        if (!upper) {
            return m_blocks.copy(text);
        }
        char16_t* at = m_blocks.room(length);
        for (qsizetype i = 0; i < length; ++i) {
            const char16_t unit = units[i];
            at[i] = unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
        }
        return m_blocks.take(at, length);
    }

private:
#if defined(__SSE2__)
    // All ones in each Latin unit of `eight` that is a capital (A to Z).
    static __m128i capitalsOf(__m128i eight) {
        return _mm_and_si128(_mm_cmpgt_epi16(eight, _mm_set1_epi16(u'A' - 1)),
                             _mm_cmplt_epi16(eight, _mm_set1_epi16(u'Z' + 1)));
    }
#endif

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
            return shared->textCopy();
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
            return shared != nullptr ? shared->textCopy() : blocks.fromUtf8(bytes());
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
    // A Latin byte that is not white space stays when the text is trimmed; other bytes are read as
    // QString reads them only when there is none.
    bool other = false;
    for (const char c : value.bytes()) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            other = true;
        } else if (c != ' ' && (c < '\t' || c > '\r')) {
            return false;
        }
    }
    return !other || value.textForm().trimmed().isEmpty();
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
        record.stableId = blocks.trimmed(keys.idText);
        if (record.stableId.isEmpty()) {
            record.stableId = QString::number(id->integer_());
        }
    } else {
        record.stableId = QStringLiteral("0");
    }
    record.name = textOf(item.first({sName, sProjectName, sTitle}), blocks).value_or(QString());
    keys.status = item.first({sStatus, sAvailabilityStatus, sProjectStatus});
    record.status = textOf(keys.status).value_or(QString());
    if (const Scalar* sync = item.first({sSyncStatus, sSyncStatusSnake})) {
        record.syncArchived = sync->shared != nullptr
                                  ? sync->shared->lowered() == QLatin1StringView("archived")
                                  : catalogLowered(sync->textForm()) == QLatin1StringView("archived");
    }
    const int images = item.listPresent[lImages] ? lImages : item.listPresent[lAllImages] ? lAllImages
                                                         : item.listPresent[lGallery]   ? lGallery
                                                                                        : -1;
    if (images >= 0 && !item.firstImage[static_cast<std::size_t>(images)].isEmpty()) {
        record.thumbnail = blocks.copy(item.firstImage[static_cast<std::size_t>(images)]);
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

// Per list ("data", "items"): whether it was a list, its keys, records and items to read from the tree.
struct ListRead {
    bool given = false;  // the answer's member was given and not null
    bool isList = false;
    std::vector<QString> keys;
    std::vector<std::ptrdiff_t> recordOf;
    std::vector<CatalogProject> records;
    std::vector<std::size_t> fromTree;  // indexes of items read from the tree

    void reserve(std::size_t items) {
        keys.reserve(items);
        recordOf.reserve(items);
        records.reserve(items);
    }
};

// What a page's readers share: the item being read with the rules its members are read by, the page's
// shared texts and lists, its pagination, and the records made from its items. A rule an item's shape
// breaks marks the item `needsTree`: its record is then the tree's.
class PageBuilder {
public:
    PageBuilder(HandoverDates* dates, const QByteArray& body)
        : m_dates(dates),
          m_source(body),
          m_begin(body.constData()),
          m_end(body.constData() + body.size()) {}

protected:
    static constexpr std::size_t kNoStart = std::size_t(-1);
    // Room for a page's items (a catalogue item takes some hundreds of bytes).
    static constexpr std::size_t kBytesPerItem = 400;

    [[nodiscard]] std::size_t expectedItems() const { return static_cast<std::size_t>(m_end - m_begin) / kBytesPerItem; }

    // The answer's "pagination" member "nextCursor" (0), "isDone" (1), "is_done" (2), else -1; one given
    // twice makes `twice` true.
    int paginationMember(std::string_view name, bool& twice) {
        const int index = name == "nextCursor" ? 0 : name == "isDone" ? 1 : name == "is_done" ? 2 : -1;
        if (index >= 0) {
            twice = twice || (m_paginationSeen & (1U << index)) != 0;
            m_paginationSeen |= 1U << index;
        }
        return index;
    }
    // A scalar of the pagination's member `index`.
    void paginationScalar(int index, const Scalar& value) {
        if (index == 0) {
            m_cursor = value.textForm();
        } else if (index > 0 && value.kind == boost::json::kind::bool_ && value.boolean) {
            m_done = true;
        }
    }

    void startItem() {
        m_item.reset();
        m_itemKeysSeen.reset();
        m_itemStart = kNoStart;
    }

    // Whether 24 bytes can be read from `key`'s start.
    [[nodiscard]] bool readable(std::string_view key) const { return key.data() >= m_begin && key.data() + 24 <= m_end; }

    // The item's member `name` names (none when it names none). A key given twice: the tree's rule decides.
    Member itemMember(std::string_view name) { return takeMember(findItemMember(name, readable(name))); }
    // The item's member at 1 + its index in kItemMembers `at` (none when 0).
    Member takeMember(std::size_t at) {
        if (at == 0) {
            return {};
        }
        if (m_itemKeysSeen[at - 1]) {
            m_item.needsTree = true;
        }
        m_itemKeysSeen[at - 1] = true;
        return kItemMembers[at - 1].member;
    }

    // The member `name` names in the nested object `nested`, or in a plan's entry when -1, marked seen.
    Member innerMember(int nested, std::string_view name) {
        const Member member = nested < 0 ? findIn(kPlanItemMembers, name) : findIn(kNestedMembers[nested], name);
        markSeen(member);
        return member;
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

    // The slot of the scalar member `slot`, marked present.
    Scalar& slotOf(int slot) {
        const auto index = static_cast<std::size_t>(slot);
        m_item.present[index] = true;
        return m_item.scalars[index];
    }

    // `value` made the text `bytes` (the answer's own when `inAnswer`), kept as `use` tells.
    [[gnu::always_inline]] void keepText(Scalar& value, std::string_view bytes, TextUse use, bool inAnswer) {
        value.kind = boost::json::kind::string;
        value.isOwned = false;
        value.shared = nullptr;
        value.view = {};
        if (use == TextUse::shared && bytes.size() <= SharedTexts::kLongest) {
            value.shared = &m_texts.find(bytes);
        } else if (use != TextUse::skip) {
            if (inAnswer) {
                value.view = bytes;  // the answer's own bytes: read when the record is made
            } else {
                value.owned.assign(bytes);
                value.isOwned = true;
            }
        }
    }
    // `value` made a scalar of `kind` that is not a text (its value is set next).
    static Scalar& asNumber(Scalar& value, boost::json::kind kind) {
        value.kind = kind;
        value.view = {};
        value.isOwned = false;
        value.shared = nullptr;
        return value;
    }

    // How a text of the list `list` (the sale types when -1) is kept: image lists hold links (the
    // first picture only), the other kept lists names that repeat.
    [[nodiscard]] TextUse listTextUse(int list) const {
        if (list >= 0 && list <= lGallery) {
            return listEmpty() ? TextUse::own : TextUse::skip;
        }
        return keptList(list) ? TextUse::shared : TextUse::skip;
    }

    // The item's list member `index` given as a list (true) or an object.
    void beginList(int index, bool list) {
        m_item.listPresent[static_cast<std::size_t>(index)] = true;
        m_item.lists[static_cast<std::size_t>(index)] = QStringList();
        if (list) {
            m_textMember = index <= lGallery ? std::string_view("url") : std::string_view("name");
            startList();
        }
    }
    // The item's "saleTypes" given as a list (true) or an object.
    void beginSaleTypes(bool list) {
        m_item.saleTypesPresent = true;
        m_item.saleTypes = QStringList();
        startList();
        if (list) {
            m_textMember = "name";
        }
    }
    // A scalar of the list `list` (the sale types when -1).
    void listScalar(int list, const Scalar& value) {
        if (keptList(list)) {
            appendValue(value);
        }
    }

    // An object element of a text list begins.
    void beginElement() {
        m_textMemberSeen = false;
        m_elementHasText = false;
        m_elementShared = nullptr;
    }
    // Whether `name` is the element's text ("url" or "name"); given twice, the tree's rule decides.
    bool elementTextMember(std::string_view name) {
        if (!json_scan::same(name, m_textMember)) {
            return false;
        }
        if (m_textMemberSeen) {
            m_item.needsTree = true;
        }
        m_textMemberSeen = true;
        return true;
    }
    // The element's text, of the list `list`.
    void elementScalar(int list, const Scalar& value) {
        if (keptList(list)) {
            m_elementHasText = true;
            m_elementShared = value.kind == boost::json::kind::string ? value.shared : nullptr;
            m_elementText = m_elementShared != nullptr ? QString() : value.textForm(m_blocks);
        }
    }
    void finishElement() {
        if (m_elementShared != nullptr) {
            appendShared(*m_elementShared);
        } else if (m_elementHasText) {
            appendOwn(m_elementText);
        }
    }

    // The item's payment plan `plan` given as an object (true) or a list.
    void beginPlan(int plan, bool object) {
        m_item.planPresent[static_cast<std::size_t>(plan)] = true;
        m_item.plans[static_cast<std::size_t>(plan)] = 0;
        if (object) {
            m_item.planItemsListSeen = false;
            m_item.planMilestoneNeedsTree = false;
            m_item.planMilestones = 0;
            m_item.planObjectKeys.clear();
        }
    }
    // A key of a plan given as an object, or of "saleTypes" as an object (a key given twice: the tree's
    // rule decides).
    void planOrSaleTypesKey(bool saleTypes, std::string_view name) {
        std::vector<std::string>& keys = saleTypes ? m_item.saleTypeKeys : m_item.planObjectKeys;
        for (const std::string& earlier : keys) {
            if (earlier == name) {
                m_item.needsTree = true;
            }
        }
        keys.emplace_back(name);
    }
    // Whether a container given as the last key's value in a plan given as an object, an `array` or not,
    // is the plan's list of entries ("items").
    bool planObjectList(int plan, bool array) {
        const bool items = m_item.planObjectKeys.back() == "items";
        if (array && items && !m_item.planItemsListSeen) {
            m_item.planItemsListSeen = true;
            m_item.plans[static_cast<std::size_t>(plan)] = 0;
            return true;
        }
        if (items) {
            m_item.needsTree = true;
        }
        m_item.planMilestoneNeedsTree = true;
        return false;
    }
    void finishPlanObject(int plan) {
        if (!m_item.planItemsListSeen) {
            if (m_item.planMilestoneNeedsTree) {
                m_item.needsTree = true;
            }
            m_item.plans[static_cast<std::size_t>(plan)] = m_item.planMilestones;
        }
    }

    void startPlanItem() {
        for (const int slot : {sPlanTitle, sPlanName, sPlanPercent, sPlanPercentage, sPlanMilestone, sPlanStage}) {
            m_item.present[static_cast<std::size_t>(slot)] = false;
            m_item.seen[static_cast<std::size_t>(slot)] = false;
        }
    }
    // A record only tells whether its plan has entries: their values are the full project's.
    void finishPlanItem(int plan) { ++m_item.plans[static_cast<std::size_t>(plan)]; }

    // A scalar (not null) given for the item's member that is not a scalar one.
    void itemScalar(const Member& member) {
        const auto index = static_cast<std::size_t>(member.index);
        switch (member.kind) {
            case MemberKind::none:
            case MemberKind::scalar:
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

    // A value of the list being read, as its text form.
    void appendValue(const Scalar& value) {
        if (value.kind == boost::json::kind::string && value.shared != nullptr) {
            appendShared(*value.shared);
        } else {
            appendOwn(value.textForm(m_blocks));
        }
    }
    // A text of the list being read that the page shares: while every text of the list is (none of its
    // own yet), only which ones are noted.
    void appendShared(const SharedText& shared) {
        if (shared.trimmed().isEmpty()) {
            return;
        }
        if (m_listTexts.empty()) {
            m_listShared.push_back(&shared);
        } else {
            m_listTexts.push_back(shared.trimmedCopy());
        }
    }
    // A text of the list being read of its own.
    void appendOwn(const QString& value) {
        QString text = value.trimmed();
        if (text.isEmpty()) {
            return;
        }
        if (m_listTexts.empty()) {
            for (const SharedText* shared : m_listShared) {
                m_listTexts.push_back(shared->trimmedCopy());
            }
            m_listShared.clear();
        }
        m_listTexts.push_back(std::move(text));
    }
    [[nodiscard]] bool listEmpty() const { return m_listShared.empty() && m_listTexts.empty(); }

    void startList() {
        m_listTexts.clear();
        m_listShared.clear();
    }

    // The texts of the list that ended, for the list slot `index` (the sale types when -1). A list of
    // shared texts is shared by every equal list of the page.
    void finishList(int index) {
        if (!keptList(index)) {
            return;  // its texts are the full project's
        }
        if (index >= 0 && index <= lGallery) {
            QString& first = m_item.firstImage[static_cast<std::size_t>(index)];
            first = !m_listShared.empty()  ? m_listShared.front()->trimmedCopy()
                    : m_listTexts.empty() ? QString()
                                          : std::move(m_listTexts.front());
            return;
        }
        QStringList list;
        if (!m_listShared.empty()) {
            // Every text shared: the list too, with every equal list of the page.
            auto found = m_sharedLists.find(m_listShared);
            if (found == m_sharedLists.end()) {
                QStringList texts;
                texts.reserve(static_cast<qsizetype>(m_listShared.size()));
                for (const SharedText* shared : m_listShared) {
                    texts.push_back(shared->trimmedCopy());
                }
                found = m_sharedLists.try_emplace(m_listShared, std::move(texts)).first;
            }
            list = found->second;
        } else if (!m_listTexts.empty()) {
            list = QStringList(std::make_move_iterator(m_listTexts.begin()),
                               std::make_move_iterator(m_listTexts.end()));
        }
        if (index < 0) {
            m_item.saleTypes = std::move(list);
        } else {
            m_item.lists[static_cast<std::size_t>(index)] = std::move(list);
        }
    }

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
            list.keys.push_back(std::move(values.idText));
        } else {
            list.keys.push_back(key->textForm(m_blocks));
        }
        record.setSource(m_source.copy(), m_itemStart);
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

    // The page's cursor and end, once the pagination was read (as an object when `paginationIsObject`).
    void finishPage(CatalogPageRecords& page, bool paginationIsObject) const {
        page.last = true;
        if (!paginationIsObject) {
            return;
        }
        if (m_cursor) {
            page.nextCursor = m_cursor;
        }
        page.last = m_done || !m_cursor || m_cursor->isEmpty();
    }

    HandoverDates* m_dates;
    // The answer's bytes (kept by the records to read their projects again) and where the item being
    // read starts in them.
    CopiesAhead<QByteArray> m_source;
    const char* m_begin;
    const char* m_end;
    std::size_t m_itemStart = kNoStart;
    ItemState m_item;
    // The text list's element being read.
    std::string_view m_textMember;
    bool m_textMemberSeen = false;

private:
    static QString keyOf(const Scalar* value, const QString& text) {
        if (value != nullptr && value->shared != nullptr) {
            return value->shared->loweredCopy();
        }
        return catalogLowered(text);
    }

    // A member of a nested object or a plan's entry given twice: the tree's rule decides.
    void markSeen(const Member& member) {
        if (member.kind == MemberKind::scalar) {
            if (m_item.seen[static_cast<std::size_t>(member.index)]) {
                m_item.needsTree = true;
            }
            m_item.seen[static_cast<std::size_t>(member.index)] = true;
        }
    }

    unsigned m_paginationSeen = 0;
    std::optional<QString> m_cursor;
    bool m_done = false;
    // The item's member keys given so far.
    std::bitset<kMemberCount> m_itemKeysSeen;
    bool m_elementHasText = false;
    QString m_elementText;
    const SharedText* m_elementShared = nullptr;
    SharedTexts m_texts;
    PageTexts m_blocks;
    // The list being read (its shared texts while they all are, else its texts), and the page's shared
    // lists by their texts.
    struct PointersHash {
        std::size_t operator()(const std::vector<const SharedText*>& texts) const {
            std::size_t hash = texts.size();
            for (const SharedText* text : texts) {
                hash = (hash ^ reinterpret_cast<std::uintptr_t>(text)) * 0x9e3779b97f4a7c15ULL;
            }
            return hash;
        }
    };
    std::vector<QString> m_listTexts;
    std::vector<const SharedText*> m_listShared;
    std::unordered_map<std::vector<const SharedText*>, QStringList, PointersHash> m_sharedLists;
};

// ---- The general reader: Boost.JSON's events --------------------------------------------------------

class Handler : public PageBuilder {
public:
    static constexpr std::size_t max_object_size = std::size_t(-1);
    static constexpr std::size_t max_array_size = std::size_t(-1);
    static constexpr std::size_t max_key_size = std::size_t(-1);
    static constexpr std::size_t max_string_size = std::size_t(-1);

    Handler(HandoverDates* dates, const QByteArray& body) : PageBuilder(dates, body) {}

    // What the pass found; `treeNeeded` when the whole page must be read from its JSON tree.
    CatalogPageRecords page;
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
        std::string_view bytes(part.data(), part.size());
        if (!m_partial.empty()) {
            m_partial.append(part.data(), part.size());
            bytes = m_partial;
        }
        keepText(value, bytes, textUse(), bytes.data() >= m_begin && bytes.data() + bytes.size() <= m_end);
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

    void finishPage() { PageBuilder::finishPage(page, m_paginationIsObject); }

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
        return &slotOf(m_member.index);
    }

    // A scalar that is not a text, stored in its member's slot when it has one.
    Scalar& number(boost::json::kind kind) {
        m_numberSlot = memberSlot();
        return asNumber(m_numberSlot != nullptr ? *m_numberSlot : m_scalar, kind);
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
        switch (top()) {
            case Frame::item:
                return m_member.kind == MemberKind::plan ? TextUse::skip : slotUse();
            case Frame::nested:
            case Frame::planItem:
                return slotUse();
            case Frame::textList:
                return listTextUse(m_stack.back().index);
            case Frame::textElement:
                return m_member.kind != MemberKind::scalar ? TextUse::skip : listTextUse(m_stack.back().index);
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
                m_member.index = paginationMember(name, treeNeeded);
                break;
            case Frame::item:
                if (m_itemStart == kNoStart) {
                    noteItemStart(name);
                }
                m_member = itemMember(name);
                break;
            case Frame::nested:
                m_member = innerMember(m_stack.back().index, name);
                break;
            case Frame::planItem:
                m_member = innerMember(-1, name);
                break;
            case Frame::textElement:
                if (elementTextMember(name)) {
                    m_member.kind = MemberKind::scalar;
                }
                break;
            case Frame::saleTypes:
            case Frame::planObject:
                planOrSaleTypesKey(top() == Frame::saleTypes, name);
                break;
            default:
                break;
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
                        list.reserve(expectedItems());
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
                    startItem();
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
            case Frame::textElement:
                if (m_member.kind != MemberKind::none) {
                    m_item.needsTree = true;  // a container where a scalar is read
                }
                push(Frame::skip);
                return;
            case Frame::textList:
                if (object) {
                    beginElement();
                    push(Frame::textElement, m_stack.back().index);
                } else {
                    m_item.needsTree = true;  // a list element that is a list
                    push(Frame::skip);
                }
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
                push(planObjectList(m_stack.back().index, !object) ? Frame::planList : Frame::skip,
                     m_stack.back().index);
                return;
            case Frame::skip:
                push(Frame::skip);
                return;
        }
    }

    void beginItemMember(bool object) {
        switch (m_member.kind) {
            case MemberKind::none:
                push(Frame::skip);
                return;
            case MemberKind::scalar:
                m_item.needsTree = true;  // a container where a scalar is read
                push(Frame::skip);
                return;
            case MemberKind::list:
                beginList(m_member.index, !object);
                push(object ? Frame::skip : Frame::textList, m_member.index);
                return;
            case MemberKind::nested:
                if (object) {
                    m_item.nestedPresent[static_cast<std::size_t>(m_member.index)] = true;
                    push(Frame::nested, m_member.index);
                } else {
                    m_item.needsTree = true;  // the record's reader refuses the item
                    push(Frame::skip);
                }
                return;
            case MemberKind::saleTypes:
                beginSaleTypes(!object);
                push(object ? Frame::saleTypes : Frame::textList, -1);
                return;
            case MemberKind::plan:
                beginPlan(m_member.index, object);
                push(object ? Frame::planObject : Frame::planList, m_member.index);
                return;
        }
    }

    void endContainer() {
        const FrameState ended = m_stack.back();
        m_stack.pop_back();
        switch (ended.kind) {
            case Frame::item:
                return finishItem(lists[static_cast<std::size_t>(ended.index)]);
            case Frame::textList:
            case Frame::saleTypes:  // the sale types' list is -1
                return finishList(ended.kind == Frame::saleTypes ? -1 : ended.index);
            case Frame::textElement:
                return finishElement();
            case Frame::planItem:
                return finishPlanItem(ended.index);
            case Frame::planObject:
                return finishPlanObject(ended.index);
            default:
                return;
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
                paginationScalar(m_member.index, m_scalar);
                return;
            case Frame::item:
                itemScalar(m_member);
                return;
            case Frame::textList:
                listScalar(m_stack.back().index, m_scalar);
                return;
            case Frame::textElement:
                if (m_member.kind == MemberKind::scalar) {
                    elementScalar(m_stack.back().index, m_scalar);
                }
                return;
            case Frame::planList:
                // A record only tells whether its plan has entries: their texts are the full project's.
                ++m_item.plans[static_cast<std::size_t>(m_stack.back().index)];
                return;
            case Frame::planObject:
                ++m_item.planMilestones;
                return;
            default:
                return;  // the sale types' flags are read by the full project only
        }
    }

    std::vector<FrameState> m_stack;
    std::string m_partial;
    Scalar m_scalar;
    Scalar* m_numberSlot = nullptr;
    Member m_member;
    int m_rootMember = -1;
    unsigned m_rootSeen = 0;
    bool m_paginationIsObject = false;
};

// ---- The fast lane: a page of the usual shape ---------------------------------------------------------

// A page of the usual shape ({"data": [items], "pagination": {…}}, texts without escapes, numbers read
// exactly) read with the pull scanner straight into the records, by the same rules as the general
// reader. Whatever the general reader treats specially (a key given twice, a container where a scalar is
// read, an item read from the tree, …) or the scanner leaves to the general parser makes the page
// unusual: the lane then gives up, and the general reader reads the page from its start and decides.
//
// A catalogue writes its items in a few dozen ways (which members, in which order, how each list and
// plan is given), so the lane learns them as it reads. An item is read member by member once; the bytes
// between its values (keys, brackets, separators, white space) and what was done with each value become
// a path of the page's shape tree. An item written as one read before then only has its bytes between
// values compared with the path's (sixteen at a time), its values read, and the builder's calls made
// again in order: no key is looked up and no container is opened. Where no path goes on, or a value is
// not of the kind the path read there, the item is read member by member from its start, and that read
// is learnt.
class UsualPage : public PageBuilder {
public:
    UsualPage(HandoverDates* dates, const QByteArray& body)
        : PageBuilder(dates, body), m_scan(std::string_view(body.constData(), static_cast<std::size_t>(body.size()))) {
        m_nodes.emplace_back();  // the root: what comes before every item
    }

    std::optional<CatalogPageRecords> read() {
        if (!m_scan.beginObject()) {
            return std::nullopt;
        }
        bool dataSeen = false;
        bool paginationSeen = false;
        bool first = true;
        std::string_view key;
        while (m_scan.member(first, key)) {
            if (key == "data") {
                if (dataSeen || !items()) {
                    return std::nullopt;
                }
                dataSeen = true;
            } else if (key == "pagination") {
                if (paginationSeen || !pagination()) {
                    return std::nullopt;
                }
                paginationSeen = true;
            } else if (key == "items" || !m_scan.skip()) {
                return std::nullopt;  // "items" counts only without "data": the general reader decides
            }
        }
        if (!dataSeen || !m_scan.end()) {
            return std::nullopt;
        }
        CatalogPageRecords page;
        finishPage(page, paginationSeen);
        page.keys = std::move(m_list.keys);
        page.recordOf = std::move(m_list.recordOf);
        page.records = std::move(m_list.records);
        return page;
    }

private:
    enum class Read : std::uint8_t { failed, value, null };
    // What reading a value gave: read; failed (not JSON, or what the scanner leaves to the general
    // parser); other (a value of another kind than the one read here: the item is not written as the
    // path it follows, or is unusual).
    enum class Outcome : std::uint8_t { read, failed, other };

    // How an item's value is read.
    enum class Role : std::uint8_t {
        slot,          // a scalar member's value (arg: its slot)
        skip,          // a value nothing here reads, checked
        memberValue,   // a null or scalar given for a member that is not a scalar one (arg: its member)
        listText,      // an element of a text list (arg: the list, -1 for the sale types)
        elementText,   // the text of an object element of a text list (arg: the list)
        skipScalar,    // a null or scalar nothing here reads, checked (a value of "saleTypes" as an object)
        skipText,      // a null or scalar of a list nothing here keeps, checked as a text list's is
        planEntry,     // a scalar entry of a plan given as a list (arg: the plan)
        milestone,     // a scalar of a plan given as an object
        end,           // no value: the item ends
    };

    // The builder's calls about an item's structure, made between its values.
    enum class Op : std::uint8_t {
        beginList, beginSaleTypes, beginElement, elementTextMember, finishElement, finishList, nestedPresent,
        beginPlan, planKey, planObjectList, finishPlanObject, startPlanItem, finishPlanItem
    };
    struct Call {
        Op op;
        bool flag = false;
        std::int16_t arg = 0;
        std::string_view name;  // the key it was told (in the page's bytes)

        friend bool operator==(const Call& a, const Call& b) {
            return a.op == b.op && a.flag == b.flag && a.arg == b.arg && json_scan::same(a.name, b.name);
        }
    };

    // A step of the shape tree: the bytes before a value (or the item's end), the calls made in them,
    // and how the value is read. Children are the steps that have followed it, tried in order.
    struct Node {
        std::string_view before;
        std::uint32_t callsAt = 0;
        std::uint16_t callCount = 0;
        Role role = Role::end;
        std::int16_t arg = 0;
        // The containers open around a skipped value within the item (its own nesting counts from there).
        std::uint8_t depth = 0;
        std::uint32_t firstChild = kNone;
        std::uint32_t nextSibling = kNone;
    };
    static constexpr std::uint32_t kNone = std::uint32_t(-1);
    // The tree's size at most: past it, new ways are read member by member and no longer learnt. An item
    // of more values or calls than a step can count is read member by member and not learnt.
    static constexpr std::size_t kMaxNodes = 8192;
    static constexpr std::size_t kMaxSteps = 4096;
    static constexpr std::size_t kMaxCalls = 65535;

    static constexpr std::array<bool, 256> kScalarStarts = [] {
        std::array<bool, 256> starts{};
        for (const char c : std::string_view("\"tfn-0123456789")) {
            starts[static_cast<unsigned char>(c)] = true;
        }
        return starts;
    }();
    static bool scalarStart(char next) { return kScalarStarts[static_cast<unsigned char>(next)]; }

    // A scalar into `value`, its text kept as `use` tells; failed for a container. `next` is the value's
    // first byte, at the cursor (the scanner's peek() or current()).
    [[gnu::always_inline]] Read scalar(Scalar& value, TextUse use, char next) {
        switch (next) {
            case '"': {
                std::string_view bytes;
                if (!m_scan.stringHere(bytes)) {
                    return Read::failed;
                }
                keepText(value, bytes, use, true);
                return Read::value;
            }
            case 't':
            case 'f': {
                bool flag = false;
                if (!m_scan.boolean(flag)) {
                    return Read::failed;
                }
                asNumber(value, boost::json::kind::bool_).boolean = flag;
                return Read::value;
            }
            case 'n':
                return m_scan.null() ? Read::null : Read::failed;
            case '{':
            case '[':
                return Read::failed;
            default: {
                json_scan::Number number;
                if (!m_scan.numberHere(number)) {
                    return Read::failed;
                }
                if (number.isInteger) {
                    asNumber(value, boost::json::kind::int64).integer = number.integer;
                } else {
                    asNumber(value, boost::json::kind::double_).real = number.real;
                }
                return Read::value;
            }
        }
    }

    // The value at the cursor (the white space before it read) read as `role` tells. `depth` is added to
    // the scanner's nesting while a skipped value is read (a step read again opens no container).
    [[gnu::always_inline]] Outcome value(Role role, int arg, int depth) {
        const char next = m_scan.current();
        const auto done = [](bool ok) { return ok ? Outcome::read : Outcome::failed; };
        switch (role) {
            case Role::slot: {
                if (!scalarStart(next)) {
                    return Outcome::other;  // a container where a scalar is read: the general reader decides
                }
                const TextUse use = kSlotUses[static_cast<std::size_t>(arg)];
                if (next == 'n' || use == TextUse::skip) {
                    // A value only the full project reads: checked, not made.
                    return done(m_scan.skipHere(next));
                }
                return done(scalar(slotOf(arg), use, next) == Read::value);
            }
            case Role::skip: {
                if (!scalarStart(next) && next != '{' && next != '[') {
                    return Outcome::other;
                }
                m_scan.nested(depth);
                const bool skipped = m_scan.skip();
                m_scan.nested(-depth);
                return done(skipped);
            }
            case Role::memberValue: {
                if (!scalarStart(next)) {
                    return Outcome::other;
                }
                if (next == 'n') {
                    return done(m_scan.null());
                }
                if (scalar(m_scalar, TextUse::skip, next) != Read::value) {
                    return Outcome::failed;
                }
                itemScalar(kItemMembers[static_cast<std::size_t>(arg)].member);
                return m_item.needsTree ? Outcome::other : Outcome::read;
            }
            case Role::listText: {
                if (!scalarStart(next)) {
                    return Outcome::other;
                }
                const TextUse use = listTextUse(arg);
                if (use == TextUse::skip && next == '"') {
                    // A text nothing keeps (a number's text is: it is not empty).
                    return done(m_scan.skipHere(next));
                }
                const Read read = scalar(m_scalar, use, next);
                if (read == Read::value) {
                    listScalar(arg, m_scalar);
                }
                return done(read != Read::failed);
            }
            case Role::elementText: {
                if (!scalarStart(next)) {
                    return Outcome::other;
                }
                const Read read = scalar(m_scalar, listTextUse(arg), next);
                if (read == Read::value) {
                    elementScalar(arg, m_scalar);
                }
                return done(read != Read::failed);
            }
            case Role::skipScalar:
                return scalarStart(next) ? done(m_scan.skipHere(next)) : Outcome::other;
            case Role::skipText:
                if (!scalarStart(next)) {
                    return Outcome::other;
                }
                if (next == '"') {
                    return done(m_scan.skipHere(next));
                }
                return done(scalar(m_scalar, TextUse::skip, next) != Read::failed);
            case Role::planEntry:
            case Role::milestone:
                if (!scalarStart(next)) {
                    return Outcome::other;
                }
                if (next == 'n') {
                    return done(m_scan.null());
                }
                if (!m_scan.skipHere(next)) {
                    return Outcome::failed;
                }
                // A record only tells whether its plan has entries: their texts are the full project's.
                ++(role == Role::planEntry ? m_item.plans[static_cast<std::size_t>(arg)]
                                           : m_item.planMilestones);
                return Outcome::read;
            case Role::end:
                break;
        }
        return Outcome::failed;
    }

    // The builder's call `call`; what the two calls that answer gave (true for the others).
    [[gnu::always_inline]] bool perform(const Call& call) {
        switch (call.op) {
            case Op::beginList:
                beginList(call.arg, call.flag);
                return true;
            case Op::beginSaleTypes:
                beginSaleTypes(call.flag);
                return true;
            case Op::beginElement:
                beginElement();
                return true;
            case Op::elementTextMember:
                return elementTextMember(call.name);
            case Op::finishElement:
                finishElement();
                return true;
            case Op::finishList:
                finishList(call.arg);
                return true;
            case Op::nestedPresent:
                m_item.nestedPresent[static_cast<std::size_t>(call.arg)] = true;
                return true;
            case Op::beginPlan:
                beginPlan(call.arg, call.flag);
                return true;
            case Op::planKey:
                planOrSaleTypesKey(call.flag, call.name);
                return true;
            case Op::planObjectList:
                return planObjectList(call.arg, call.flag);
            case Op::finishPlanObject:
                finishPlanObject(call.arg);
                return true;
            case Op::startPlanItem:
                startPlanItem();
                return true;
            case Op::finishPlanItem:
                finishPlanItem(call.arg);
                return true;
        }
        return true;
    }

    // ---- Reading member by member, and learning the item's way ----------------------------------------

    // A call made while an item is read member by member, noted for the step it comes before unless it
    // changes nothing a record reads when the item is written as this one: an element's text key (told
    // only to find one given twice), and the calls of a list no record keeps (a list's calls have the
    // list as `arg`, -1 for the sale types).
    bool call(Op op, int arg = 0, bool flag = false, std::string_view name = {}) {
        const Call made{op, flag, static_cast<std::int16_t>(arg), name};
        const bool unread = op == Op::elementTextMember ||
                            ((op == Op::beginList || op == Op::beginElement || op == Op::finishElement ||
                              op == Op::finishList) &&
                             !keptList(arg));
        if (m_learning && !unread) {
            if (m_calls.size() >= kMaxCalls) {
                m_learning = false;  // not a way worth learning
            } else {
                m_calls.push_back(made);
            }
        }
        return perform(made);
    }
    // A value read member by member; other counts as failed: the general reader decides.
    bool noted(Role role, int arg) {
        static_cast<void>(m_scan.peek());  // the white space before the value (the step's when learnt)
        if (!m_learning) {
            return value(role, arg, 0) == Outcome::read;
        }
        const char* start = m_scan.cursor();
        const int depth = m_scan.depth() - m_itemDepth;
        if (depth > 255 || m_steps.size() >= kMaxSteps) {
            m_learning = false;  // not a way worth learning
        } else {
            // Read again as what it is for the records: a value they do not read is only checked.
            Role again = role;
            if (role == Role::slot && kSlotUses[static_cast<std::size_t>(arg)] == TextUse::skip) {
                again = Role::skipScalar;
            } else if ((role == Role::listText || role == Role::elementText) && !keptList(arg)) {
                again = Role::skipText;
            }
            const std::string_view before(m_learnFrom, static_cast<std::size_t>(start - m_learnFrom));
            m_steps.push_back(
                Step{before, m_calls.size(), again, static_cast<std::int16_t>(arg), static_cast<std::uint8_t>(depth)});
        }
        const bool read = value(role, arg, 0) == Outcome::read;
        m_learnFrom = m_scan.cursor();
        return read;
    }

    // A step of the item being learnt (its calls are m_calls from `callsEnd` of the step before).
    struct Step {
        std::string_view before;
        std::size_t callsEnd = 0;
        Role role = Role::end;
        std::int16_t arg = 0;
        std::uint8_t depth = 0;
    };

    bool pagination() {
        if (!m_scan.beginObject()) {
            return false;
        }
        bool twice = false;
        bool first = true;
        std::string_view key;
        while (m_scan.member(first, key)) {
            const int index = paginationMember(key, twice);
            if (twice) {
                return false;
            }
            const char next = m_scan.peek();
            if (index < 0 || next == '{' || next == '[') {
                if (index == 0 || !m_scan.skip()) {
                    return false;  // a cursor that is not a scalar
                }
                continue;
            }
            const Read read = scalar(m_scalar, index == 0 ? TextUse::own : TextUse::skip, next);
            if (read == Read::failed) {
                return false;
            }
            if (read == Read::value) {
                paginationScalar(index, m_scalar);
            }
        }
        return m_scan.ok();
    }

    bool items() {
        if (!m_scan.beginArray()) {
            return false;
        }
        m_list.reserve(expectedItems());
        bool first = true;
        while (m_scan.element(first)) {
            if (m_scan.peek() != '{') {
                return false;
            }
            const char* start = m_scan.cursor();
            const Outcome shaped = shapedItem(start);
            if (shaped == Outcome::failed) {
                return false;
            }
            if (shaped == Outcome::other) {
                m_scan.rewind(start);
                if (!item(start)) {
                    return false;
                }
            }
            finishItem(m_list);
        }
        return m_scan.ok();
    }

    // The item at `start` read along the shape tree: other when no path fits it.
    Outcome shapedItem(const char* start) {
        startItem();
        m_itemStart = static_cast<std::size_t>(start - m_begin);
        std::uint32_t at = 0;
        for (;;) {
            std::uint32_t next = m_nodes[at].firstChild;
            while (next != kNone && !m_scan.follows(m_nodes[next].before)) {
                next = m_nodes[next].nextSibling;
            }
            if (next == kNone) {
                return Outcome::other;
            }
            const Node& node = m_nodes[next];
            for (std::uint32_t i = 0; i < node.callCount; ++i) {
                perform(m_nodeCalls[node.callsAt + i]);
            }
            if (node.role == Role::end) {
                return m_item.needsTree ? Outcome::other : Outcome::read;
            }
            const Outcome outcome = value(node.role, node.arg, node.depth);
            if (outcome != Outcome::read) {
                return outcome;
            }
            at = next;
        }
    }

    // The item at `start` (the cursor) read member by member, and learnt when it is read.
    bool item(const char* start) {
        startItem();
        m_learning = m_nodes.size() < kMaxNodes;
        m_steps.clear();
        m_calls.clear();
        m_learnFrom = start;
        m_itemDepth = m_scan.depth();
        m_scan.beginObject();
        bool first = true;
        std::string_view key;
        std::size_t previous = 0;
        while (m_scan.member(first, key)) {
            if (m_itemStart == kNoStart) {
                noteItemStart(key);
            }
            // Items of a page mostly give their members in the same order: the member that followed the
            // one before in an earlier item is tried first.
            std::size_t at = m_follower[previous];
            if (at == 0 || !isKeyOf(kMemberRows[kRowOfMember[at - 1]], key, readable(key))) {
                at = findItemMember(key, readable(key));
                if (at != 0) {
                    m_follower[previous] = static_cast<std::uint8_t>(at);
                }
            }
            if (at != 0) {
                previous = at;
            }
            if (!readMember(takeMember(at), at)) {
                return false;
            }
        }
        if (!m_scan.ok() || m_item.needsTree || m_itemStart == kNoStart) {
            return false;
        }
        if (m_learning) {
            learn(std::string_view(m_learnFrom, static_cast<std::size_t>(m_scan.cursor() - m_learnFrom)));
        }
        return true;
    }

    // The item just read becomes a path of the tree (sharing the steps it begins with alike).
    void learn(std::string_view tail) {
        std::uint32_t at = 0;
        std::size_t callsFrom = 0;
        for (std::size_t i = 0; i <= m_steps.size(); ++i) {
            const bool last = i == m_steps.size();
            const Step step = last ? Step{tail, m_calls.size(), Role::end, 0, 0} : m_steps[i];
            const auto calls = std::span<const Call>(m_calls).subspan(callsFrom, step.callsEnd - callsFrom);
            callsFrom = step.callsEnd;
            std::uint32_t child = m_nodes[at].firstChild;
            while (child != kNone && !sameStep(m_nodes[child], step, calls)) {
                child = m_nodes[child].nextSibling;
            }
            if (child == kNone) {
                if (m_nodes.size() >= kMaxNodes) {
                    return;
                }
                child = addChild(at, step, calls);
            }
            at = child;
        }
    }

    [[nodiscard]] bool sameStep(const Node& node, const Step& step, std::span<const Call> calls) const {
        return node.role == step.role && node.arg == step.arg && node.depth == step.depth &&
               node.callCount == calls.size() && json_scan::same(node.before, step.before) &&
               std::equal(calls.begin(), calls.end(), m_nodeCalls.begin() + node.callsAt);
    }

    // A new child of `parent`, placed before the first child whose bytes begin its own (so that the
    // longer is tried first; other children are tried in the order they were learnt).
    std::uint32_t addChild(std::uint32_t parent, const Step& step, std::span<const Call> calls) {
        const auto index = static_cast<std::uint32_t>(m_nodes.size());
        Node node;
        node.before = step.before;
        node.callsAt = static_cast<std::uint32_t>(m_nodeCalls.size());
        node.callCount = static_cast<std::uint16_t>(calls.size());
        node.role = step.role;
        node.arg = step.arg;
        node.depth = step.depth;
        m_nodeCalls.insert(m_nodeCalls.end(), calls.begin(), calls.end());
        std::uint32_t* link = &m_nodes[parent].firstChild;
        while (*link != kNone) {
            const std::string_view sibling = m_nodes[*link].before;
            if (sibling.size() < step.before.size() &&
                json_scan::same(sibling, step.before.substr(0, sibling.size()))) {
                break;
            }
            link = &m_nodes[*link].nextSibling;
        }
        node.nextSibling = *link;
        *link = index;  // before the push: `link` points into m_nodes
        m_nodes.push_back(node);
        return index;
    }

    bool readMember(const Member& member, std::size_t at) {
        if (member.kind == MemberKind::none) {
            return noted(Role::skip, 0);
        }
        if (member.kind == MemberKind::scalar) {
            return noted(Role::slot, member.index);
        }
        const char next = m_scan.peek();
        if (next != '{' && next != '[') {
            // Given, and not a container.
            return noted(Role::memberValue, static_cast<int>(at - 1)) && !m_item.needsTree;
        }
        const bool list = next == '[';
        switch (member.kind) {
            case MemberKind::list:
                call(Op::beginList, member.index, list);
                return list ? textList(member.index) : noted(Role::skip, 0);
            case MemberKind::nested:
                if (!list) {
                    call(Op::nestedPresent, member.index);
                    return nested(member.index);
                }
                return false;  // the record's reader refuses the item
            case MemberKind::saleTypes:
                call(Op::beginSaleTypes, 0, list);
                return list ? textList(-1) : saleTypes();
            case MemberKind::plan:
                call(Op::beginPlan, member.index, !list);
                return list ? planList(member.index) : planObject(member.index);
            default:
                return false;
        }
    }

    // A list of texts, each a text or an object of one text ("url" or "name").
    bool textList(int list) {
        m_scan.beginArray();
        bool first = true;
        while (m_scan.element(first)) {
            const char next = m_scan.peek();
            if (next == '[') {
                return false;  // a list element that is a list
            }
            if (next == '{') {
                if (!textElement(list)) {
                    return false;
                }
                continue;
            }
            if (!noted(Role::listText, list)) {
                return false;
            }
        }
        if (!m_scan.ok()) {
            return false;
        }
        call(Op::finishList, list);
        return true;
    }

    bool textElement(int list) {
        call(Op::beginElement, list);
        m_scan.beginObject();
        bool first = true;
        std::string_view key;
        while (m_scan.member(first, key)) {
            if (!call(Op::elementTextMember, 0, false, key)) {
                if (!noted(Role::skip, 0)) {
                    return false;
                }
                continue;
            }
            if (!noted(Role::elementText, list) || m_item.needsTree) {
                return false;
            }
        }
        if (!m_scan.ok()) {
            return false;
        }
        call(Op::finishElement, list);
        return true;
    }

    // A nested object (`nested`), or a plan's entry when -1: its scalar members into their slots.
    bool nested(int nested) {
        m_scan.beginObject();
        bool first = true;
        std::string_view key;
        while (m_scan.member(first, key)) {
            const Member member = innerMember(nested, key);
            if (m_item.needsTree) {
                return false;
            }
            if (!(member.kind == MemberKind::none ? noted(Role::skip, 0) : noted(Role::slot, member.index))) {
                return false;
            }
        }
        return m_scan.ok();
    }

    // "saleTypes" as an object of flags (read by the full project only).
    bool saleTypes() {
        m_scan.beginObject();
        bool first = true;
        std::string_view key;
        while (m_scan.member(first, key)) {
            call(Op::planKey, 0, true, key);
            if (m_item.needsTree || !noted(Role::skipScalar, 0)) {
                return false;
            }
        }
        if (!m_scan.ok()) {
            return false;
        }
        call(Op::finishList, -1);
        return true;
    }

    bool planList(int plan) {
        m_scan.beginArray();
        bool first = true;
        while (m_scan.element(first)) {
            switch (m_scan.peek()) {
                case '[':
                    return false;
                case '{':
                    call(Op::startPlanItem);
                    if (!nested(-1)) {
                        return false;
                    }
                    call(Op::finishPlanItem, plan);
                    break;
                default:
                    if (!noted(Role::planEntry, plan)) {
                        return false;
                    }
                    break;
            }
        }
        return m_scan.ok();
    }

    // A plan as an object: its "items" list, else its milestones.
    bool planObject(int plan) {
        m_scan.beginObject();
        bool first = true;
        std::string_view key;
        while (m_scan.member(first, key)) {
            call(Op::planKey, 0, false, key);
            if (m_item.needsTree) {
                return false;
            }
            const char next = m_scan.peek();
            if (next == '{' || next == '[') {
                const bool entries = call(Op::planObjectList, plan, next == '[');
                if (m_item.needsTree || !(entries ? planList(plan) : noted(Role::skip, 0))) {
                    return false;
                }
            } else if (!noted(Role::milestone, 0)) {
                return false;
            }
        }
        if (!m_scan.ok()) {
            return false;
        }
        call(Op::finishPlanObject, plan);
        return !m_item.needsTree;
    }

    json_scan::Scanner m_scan;
    ListRead m_list;
    Scalar m_scalar;
    // By 1 + a member's index in kItemMembers (0: an item's start), the member that followed it last.
    std::array<std::uint8_t, kMemberCount + 1> m_follower{};
    // The shape tree (m_nodes[0] its root) and its steps' calls.
    std::vector<Node> m_nodes;
    std::vector<Call> m_nodeCalls;
    // The item being learnt: its steps so far, the calls made, where the bytes before its next value
    // start, the scanner's nesting outside it.
    bool m_learning = false;
    std::vector<Step> m_steps;
    std::vector<Call> m_calls;
    const char* m_learnFrom = nullptr;
    int m_itemDepth = 0;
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

std::optional<CatalogPageRecords> readUsualPage(const QByteArray& body, HandoverDates* dates) {
    HandoverDates ownDates;
    UsualPage page(dates != nullptr ? dates : &ownDates, body);
    return page.read();
}

CatalogPageRecords readAnyPage(const QByteArray& body, HandoverDates* dates) {
    HandoverDates ownDates;
    if (dates == nullptr) {
        dates = &ownDates;
    }
    if (body.isEmpty()) {
        return {};
    }
    boost::json::parse_options options;
    options.max_depth = 512;
    boost::json::basic_parser<Handler> parser(options, dates, body);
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
    ListRead& list = handler.lists[0].given ? handler.lists[0] : handler.lists[1];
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

CatalogPageRecords read(const QByteArray& body, HandoverDates* dates) {
    HandoverDates ownDates;
    if (dates == nullptr) {
        dates = &ownDates;
    }
    if (std::optional<CatalogPageRecords> usual = readUsualPage(body, dates)) {
        return std::move(*usual);
    }
    return readAnyPage(body, dates);
}

}  // namespace catalog_page_reader
