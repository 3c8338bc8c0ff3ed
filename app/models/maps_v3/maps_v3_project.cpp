// The one project record of the third-generation map.
#include "models/maps_v3/maps_v3_project.h"

#include "models/maps_v3/maps_v3_models.h"

#include "utils/json_read.h"
#include "utils/json_write.h"
#include "utils/worker_task.h"

#include <boost/json/serialize.hpp>

#include <QCoreApplication>
#include <QThread>

#include <boost/json/value.hpp>

#include <algorithm>
#include <cmath>

using namespace maps_v3_models;

namespace {

const boost::json::object& emptyObject() {
    static const boost::json::object empty;
    return empty;
}

const boost::json::object& objectAt(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    return value != nullptr && value->is_object() ? value->get_object() : emptyObject();
}

// The value when it is a JSON text, as written.
std::optional<QString> jsonText(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return QString::fromUtf8(value->get_string().data(), static_cast<qsizetype>(value->get_string().size()));
}

std::optional<bool> flag(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    if (value != nullptr && value->is_bool()) {
        return value->get_bool();
    }
    return std::nullopt;
}

}  // namespace

const MapsV3RawJson& MapsV3Project::emptyRaw() {
    static const MapsV3RawJson empty = std::make_shared<const std::string>("{}");
    return empty;
}

MapsV3Project MapsV3Project::fromJson(const boost::json::object& json) {
    const auto id = mapsV3String(json.if_contains("id"));
    const auto name = mapsV3String(json.if_contains("name"));
    if (!id || !name) {
        throw MapsV3FormatError();
    }
    const boost::json::object& coordinates = objectAt(json, "coordinates");
    const boost::json::object& saleTypes = objectAt(json, "saleTypes");
    MapsV3Project project;
    project.id = *id;
    project.name = *name;
    project.developer = mapsV3String(json.if_contains("developer"));
    project.district = mapsV3String(json.if_contains("district"));
    project.emirate = mapsV3String(json.if_contains("emirate"));
    project.countryCode = mapsV3String(json.if_contains("countryCode"));
    project.latitude = mapsV3Double(coordinates.if_contains("latitude"));
    project.longitude = mapsV3Double(coordinates.if_contains("longitude"));
    project.availabilityStatus = mapsV3String(json.if_contains("availabilityStatus"));
    project.constructionStatus = mapsV3String(json.if_contains("constructionStatus"));
    project.ready = flag(json, "ready");
    project.startingPriceAed = mapsV3Double(json.if_contains("startingPriceAed"));
    project.pricePerSqftAed = mapsV3Double(json.if_contains("pricePerSqftAed"));
    ValueMemo::Date handover = dateOf(mapsV3String(json.if_contains("handoverDate")));
    project.handoverDate = std::move(handover.instant);
    project.handoverDay = handover.day;
    project.propertyTypes = mapsV3Strings(json.if_contains("propertyTypes"));
    project.layouts = mapsV3Strings(json.if_contains("layouts"));
    project.ownership = mapsV3String(json.if_contains("ownership"));
    project.serviceCharge = mapsV3String(json.if_contains("serviceCharge"));
    project.brochureAvailable = flag(json, "brochureAvailable");
    project.verificationStatus = mapsV3String(json.if_contains("verificationStatus"));
    project.checkedAt = mapsV3Date(json.if_contains("checkedAt"));
    project.photo = resolveMapsV3Media(json.if_contains("photo"));
    project.developerLogo = resolveMapsV3Media(json.if_contains("developerLogo"));
    project.paymentPlanSummary = mapsV3String(json.if_contains("paymentPlanSummary"));
    project.developerSale = flag(saleTypes, "developer");
    project.resale = flag(saleTypes, "resale");
    project.amenities = mapsV3Strings(json.if_contains("amenities"));
    project.developerBrandId = jsonText(json, "developerBrandId");
    project.developerSourceName = jsonText(json, "developerSourceName");
    project.paymentTags = maps_v3_models::paymentTags(json.if_contains("paymentTags"));
    if (const boost::json::value* plans = json.if_contains("paymentPlan")) {
        project.paymentPlan = paymentPlanFacts(*plans);
    }
    // Reals written to read back to the same value (the snapshot file keeps this text); a number read past
    // the double's range (an infinity), which json_write refuses, as Boost.JSON writes it ("1e99999"),
    // which reads back the same.
    try {
        project.m_raw = std::make_shared<const std::string>(json_write::serialize(json));
    } catch (const json_write::JsonWriteError&) {
        project.m_raw = std::make_shared<const std::string>(boost::json::serialize(json));
    }
    return project;
}

boost::json::object MapsV3Project::raw() const {
    // Members no field reads were passed over unread with the catalogue: a text the tree's parser
    // refuses is an empty object.
    std::optional<boost::json::value> parsed = json_read::tryParse(*m_raw);
    return parsed && parsed->is_object() ? std::move(parsed->get_object()) : boost::json::object();
}

MapsV3Project MapsV3Project::enriched(const boost::json::object& extra) const {
    // The payment metadata of a catalogue record, which has no plan: the plan's facts are the one field
    // that changes, and the member goes at the end of the object, where the merge below would put it.
    if (const boost::json::value* plan = extra.if_contains("paymentPlan"); plan != nullptr && extra.size() == 1 && !paymentPlan) {
        std::string_view text = rawJson();
        text.remove_suffix(1);  // the closing brace
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r')) {
            text.remove_suffix(1);
        }
        MapsV3Project project = *this;
        project.paymentPlan = paymentPlanFacts(*plan);
        project.m_raw =
            std::make_shared<const std::string>(std::string(text) + (text.back() == '{' ? "" : ",") +
                                                "\"paymentPlan\":" + json_write::serialize(*plan) + "}");
        return project;
    }
    boost::json::object merged = raw();
    for (const auto& entry : extra) {
        merged[entry.key()] = entry.value();
    }
    return fromJson(merged);
}

std::optional<LatLng> MapsV3Project::location() const {
    if (!latitude || !longitude) {
        return std::nullopt;
    }
    // NaN fails both comparisons.
    if (!(*latitude >= -90.0 && *latitude <= 90.0) || !(*longitude >= -180.0 && *longitude <= 180.0)) {
        return std::nullopt;
    }
    return LatLng{*latitude, *longitude};
}

namespace {

// Fewer records are freed where they are let go of: handing them to a worker would cost about as much.
constexpr std::size_t kFreedOnWorkerFrom = 512;

// Frees a run of records on the shared thread pool when it is let go of on the application's thread.
struct RecordsDeleter {
    void operator()(const MapsV3Projects* records) const {
        const QCoreApplication* application = QCoreApplication::instance();
        if (records->size() >= kFreedOnWorkerFrom && application != nullptr &&
            QThread::currentThread() == application->thread()) {
            worker_task::release(std::unique_ptr<const MapsV3Projects>(records));
            return;
        }
        delete records;
    }
};

}  // namespace

MapsV3ProjectSequence::MapsV3ProjectSequence(MapsV3Projects records) {
    auto own = std::shared_ptr<const MapsV3Projects>(new MapsV3Projects(std::move(records)), RecordsDeleter{});
    m_records.reserve(own->size());
    for (const MapsV3Project& record : *own) {
        m_records.push_back(&record);
    }
    m_owner = std::move(own);
}

void regrowMapsV3IdSlots(std::vector<MapsV3IdSlot>& slots, std::size_t capacity) {
    const std::vector<MapsV3IdSlot> old = std::exchange(slots, std::vector<MapsV3IdSlot>(capacity));
    const std::size_t mask = capacity - 1;
    for (const MapsV3IdSlot& slot : old) {
        if (slot.place != 0) {
            std::size_t at = slot.hash & mask;
            while (slots[at].place != 0) {
                at = (at + 1) & mask;
            }
            slots[at] = slot;
        }
    }
}

std::size_t MapsV3ProjectsById::slotOf(const QString& id, std::size_t hash) const {
    return mapsV3IdSlotOf(m_slots, id, hash, [this](std::size_t place) -> const QString& { return m_order[place].id; });
}

void MapsV3ProjectsById::put(MapsV3Project project) {
    if ((m_order.size() + 1) * 2 > m_slots.size()) {
        regrowMapsV3IdSlots(m_slots, std::max<std::size_t>(64, m_slots.size() * 2));
    }
    const std::size_t hash = qHash(project.id);
    MapsV3IdSlot& slot = m_slots[slotOf(project.id, hash)];
    if (slot.place != 0) {
        m_order[slot.place - 1] = std::move(project);
        return;
    }
    m_order.push_back(std::move(project));
    slot = {hash, m_order.size()};
}

const MapsV3Project* MapsV3ProjectsById::find(const QString& id) const {
    if (m_slots.empty()) {
        return nullptr;
    }
    const MapsV3IdSlot& slot = m_slots[slotOf(id, qHash(id))];
    return slot.place == 0 ? nullptr : &m_order[slot.place - 1];
}
