// The one project record of the third-generation map.
#include "models/maps_v3/maps_v3_project.h"

#include "models/maps_v3/maps_v3_models.h"
#include "models/maps_v3/maps_v3_project_reader.h"
#include "utils/json_ondemand.h"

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

const MapsV3RawJson& MapsV3Project::emptyRaw() {
    static const MapsV3RawJson empty = std::make_shared<const std::string>("{}");
    return empty;
}

namespace {

// Marks the numbers JSON cannot carry (read past the double's range: an infinity) in a copy of the tree
// as texts json_write writes as "\u0001inf" and "\u0001-inf" (NaN as null), then written as numerals
// that read back the same.
boost::json::value markedNumbers(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::double_: {
            const double number = value.get_double();
            return std::isfinite(number) ? value
                   : std::isnan(number)  ? boost::json::value(nullptr)
                                         : boost::json::value(number > 0 ? "\x01inf" : "\x01-inf");
        }
        case boost::json::kind::array: {
            boost::json::array out;
            for (const boost::json::value& element : value.get_array()) {
                out.push_back(markedNumbers(element));
            }
            return out;
        }
        case boost::json::kind::object: {
            boost::json::object out;
            for (const auto& member : value.get_object()) {
                out[member.key()] = markedNumbers(member.value());
            }
            return out;
        }
        default:
            return value;
    }
}

std::string withNumerals(std::string text) {
    for (const auto& [marker, numeral] :
         {std::pair<std::string_view, std::string_view>{"\"\\u0001inf\"", "1e99999"},
          {"\"\\u0001-inf\"", "-1e99999"}}) {
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
            text.replace(at, marker.size(), numeral);
        }
    }
    return text;
}

}  // namespace

MapsV3Project MapsV3Project::fromJson(const boost::json::object& json) {
    // Read by the one reader of a project, from the object's text: reals written to read back to the
    // same value (the snapshot file keeps this text); a number past the double's range (an infinity) as
    // "1e99999", which reads back the same. The object is read as a list's element, as the reader reads
    // a bulk answer's.
    std::string text;
    try {
        text = json_write::serialize(json);
    } catch (const json_write::JsonWriteError&) {
        text = withNumerals(json_write::serialize(markedNumbers(json)));
    }
    json_ondemand::Document document("[" + text + "]");
    simdjson::ondemand::array list;
    json_ondemand::check(document.root().get_array().get(list), "the project");
    MapsV3ProjectReader reader(document);
    std::optional<MapsV3Project> project;
    json_ondemand::forEachElement(list, "the project",
                                  [&](simdjson::ondemand::value& item) { project = reader.read(item); });
    return std::move(*project);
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
