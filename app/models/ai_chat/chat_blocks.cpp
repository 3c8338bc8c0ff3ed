/*
 * Converts chat blocks and their parts between JSON and typed records. Reading is tolerant:
 * ChatBlock::fromJson() accepts several key names for the same content and delegates to the
 * fromJson() of each part, while missing figures become unset, 0 or a default depending on the
 * record. Writing uses one fixed key per field, so a block read under an alternative name is
 * written back under the main one. listFromJson() and toJson() in chat_blocks do this for whole
 * lists, keeping their order.
 */
#include "models/ai_chat/chat_blocks.h"

#include "models/ai_chat/chat_json_values.h"
#include "models/model_json.h"
#include "utils/json_read.h"

#include <boost/json/array.hpp>

#include <initializer_list>

namespace {

using model_json::toJsonText;

// The first key whose value is a JSON text, number or boolean with a non-blank text form, trimmed.
QString firstChipText(const boost::json::object& json, std::initializer_list<std::string_view> keys) {
    // The order of `keys` is the priority. A blank value does not stop the search: with {"text": "
    // ", "label": "Buy"} the result is "Buy". Null, lists and objects are passed over in the same
    // way, and an empty string means that nothing was found.
    for (const std::string_view key : keys) {
        const boost::json::value* value = json.if_contains(key);
        if (value == nullptr || !(value->is_string() || value->is_number() || value->is_bool())) {
            continue;
        }
        const QString trimmed = json_read::textForm(*value).trimmed();
        if (!trimmed.isEmpty()) {
            return trimmed;
        }
    }
    return {};
}

// The items of a block: an object's entries become {"text": key, "value": value}; a list's texts
// become plain chips and its objects are read as chips; empty chips are dropped.
QList<ChatChip> readChatItems(const boost::json::value* value) {
    QList<ChatChip> chips;
    if (value == nullptr) {
        return chips;
    }
    // Every path below goes through this check. A chip needs a text or a value; an id alone does
    // not keep it.
    auto keep = [&chips](ChatChip chip) {
        if (!chip.text.isEmpty() || !chip.value.isEmpty()) {
            chips.append(std::move(chip));
        }
    };
    if (value->is_object()) {
        // Each entry is rebuilt as a chip object so that ChatChip::fromJson() applies the same
        // trimming and type rules as for lists: {"Area": "Marina"} gives one chip with text "Area"
        // and value "Marina". An object here is thus always a map of entries, never a single chip,
        // even if it has a "text" key.
        for (const auto& entry : value->get_object()) {
            boost::json::object pair;
            pair["text"] = entry.key();
            pair["value"] = entry.value();
            keep(ChatChip::fromJson(pair));
        }
        return chips;
    }
    if (!value->is_array()) {
        return chips;
    }
    for (const boost::json::value& element : value->get_array()) {
        if (element.is_string()) {
            ChatChip chip;
            // A plain string fills only the text; numbers, booleans and nested lists in the list
            // are ignored.
            chip.text = json_read::textForm(element).trimmed();
            keep(std::move(chip));
        } else if (element.is_object()) {
            keep(ChatChip::fromJson(element.get_object()));
        }
    }
    return chips;
}

// Treats null like a missing key, which lets ChatBlock::fromJson() go on to its next source of
// items.
const boost::json::value* presentValue(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    return value != nullptr && !value->is_null() ? value : nullptr;
}

}  // namespace

// ---- ChatChip ----

ChatChip ChatChip::fromJson(const boost::json::object& json) {
    ChatChip chip;
    chip.id = chat_json::text(json, "id");
    chip.text = firstChipText(json, {"text", "label", "title", "name", "note"});
    chip.value = firstChipText(json, {"value", "prompt", "description"});
    return chip;
}

// "text" and "value" come first in the key lists that fromJson() searches, so a written chip reads
// back from exactly these keys.
boost::json::object ChatChip::toJson() const {
    return {{"id", toJsonText(id)}, {"text", toJsonText(text)}, {"value", toJsonText(value)}};
}

// ---- ProjectCardData ----

ProjectCardData ProjectCardData::fromJson(const boost::json::object& json) {
    ProjectCardData card;
    card.id = chat_json::key(json, "id").value_or(QString());
    card.name = chat_json::text(json, "name");
    card.status = chat_json::text(json, "status");
    card.developerName = chat_json::optText(json, "developerName");
    card.district = chat_json::optText(json, "district");
    // The four figures stay optional, which keeps an unknown price or area apart from a real 0.
    card.minPrice = chat_json::decimal(json, "minPrice");
    card.maxPrice = chat_json::decimal(json, "maxPrice");
    card.minArea = chat_json::decimal(json, "minArea");
    card.maxArea = chat_json::decimal(json, "maxArea");
    card.handover = chat_json::optText(json, "handover");
    return card;
}

boost::json::object ProjectCardData::toJson() const {
    boost::json::object json;
    chat_json::putKey(json, "id", id);
    json["name"] = toJsonText(name);
    json["status"] = toJsonText(status);
    model_json::put(json, "developerName", developerName);
    model_json::put(json, "district", district);
    // Points at the optionals, so the loop can leave out unset figures and still write a 0. Below,
    // the first * follows the pointer and the second opens the optional.
    const std::pair<std::string_view, const std::optional<double>*> figures[] = {
        {"minPrice", &minPrice}, {"maxPrice", &maxPrice}, {"minArea", &minArea}, {"maxArea", &maxArea}};
    for (const auto& [key, figure] : figures) {
        if (*figure) {
            json[key] = **figure;
        }
    }
    model_json::put(json, "handover", handover);
    return json;
}

// ---- MapPin / MapBlockData ----

MapPin MapPin::fromJson(const boost::json::object& json) {
    MapPin pin;
    pin.id = chat_json::text(json, "id");
    // Unlike the map's centre, a pin has no default place: a missing coordinate becomes 0.
    pin.lat = chat_json::decimal(json, "lat").value_or(0);
    pin.lng = chat_json::decimal(json, "lng").value_or(0);
    pin.title = chat_json::text(json, "title");
    pin.subtitle = chat_json::optText(json, "subtitle");
    pin.projectId = chat_json::key(json, "projectId");
    return pin;
}

boost::json::object MapPin::toJson() const {
    boost::json::object json{{"id", toJsonText(id)}, {"lat", lat}, {"lng", lng}, {"title", toJsonText(title)}};
    model_json::put(json, "subtitle", subtitle);
    if (projectId) {
        chat_json::putKey(json, "projectId", *projectId);
    }
    return json;
}

MapBlockData MapBlockData::fromJson(const boost::json::object& json) {
    MapBlockData map;
    // Each value falls back on its own, so an answer with only "zoom" keeps that zoom and gets the
    // default centre.
    map.lat = chat_json::decimal(json, "lat").value_or(kDefaultLat);
    map.lng = chat_json::decimal(json, "lng").value_or(kDefaultLng);
    map.zoom = chat_json::decimal(json, "zoom").value_or(kDefaultZoom);
    map.pins = chat_json::records<MapPin>(json, "pins");
    return map;
}

boost::json::object MapBlockData::toJson() const {
    return {{"lat", lat}, {"lng", lng}, {"zoom", zoom}, {"pins", chat_json::writeAll(pins)}};
}

// ---- ActionButton ----

ActionButton ActionButton::fromJson(const boost::json::object& json) {
    ActionButton button;
    button.id = chat_json::text(json, "id");
    button.title = chat_json::text(json, "title");
    button.action = chat_json::text(json, "action");
    // Without a payload object the button keeps its initial payload, and toJson() writes the
    // "payload" key in either case.
    if (const boost::json::object* payload = chat_json::objectOf(json, "payload")) {
        button.payload = *payload;
    }
    return button;
}

boost::json::object ActionButton::toJson() const {
    return {{"id", toJsonText(id)}, {"title", toJsonText(title)}, {"action", toJsonText(action)},
            {"payload", payload}};
}

// ---- FlipAnalysisData / ProjectComparisonData ----

FlipAnalysisData FlipAnalysisData::fromJson(const boost::json::object& json) {
    FlipAnalysisData flip;
    // Every figure is taken as sent: profit and roi are not worked out from the other four, so
    // they can disagree with them, and a missing one reads as 0.
    flip.purchasePrice = chat_json::decimal(json, "purchasePrice").value_or(0);
    flip.renovationCost = chat_json::decimal(json, "renovationCost").value_or(0);
    flip.sellingPrice = chat_json::decimal(json, "sellingPrice").value_or(0);
    flip.fees = chat_json::decimal(json, "fees").value_or(0);
    flip.profit = chat_json::decimal(json, "profit").value_or(0);
    flip.roi = chat_json::decimal(json, "roi").value_or(0);
    return flip;
}

boost::json::object FlipAnalysisData::toJson() const {
    return {{"purchasePrice", purchasePrice}, {"renovationCost", renovationCost}, {"sellingPrice", sellingPrice},
            {"fees", fees},                   {"profit", profit},                 {"roi", roi}};
}

ProjectComparisonData ProjectComparisonData::fromJson(const boost::json::object& json) {
    // Filled by position, so the order of these three values must follow the order of the struct's
    // fields.
    return {chat_json::text(json, "label"), chat_json::text(json, "valueA"), chat_json::text(json, "valueB")};
}

boost::json::object ProjectComparisonData::toJson() const {
    return {{"label", toJsonText(label)}, {"valueA", toJsonText(valueA)}, {"valueB", toJsonText(valueB)}};
}

// ---- ChatBlock ----

ChatBlock ChatBlock::textBlock(const QString& text) {
    ChatBlock block;
    block.type = QStringLiteral("text");
    block.text = text;
    return block;
}

ChatBlock ChatBlock::fromJson(const boost::json::object& json) {
    ChatBlock block;
    block.type = chat_json::text(json, "type");
    // A blank "text" counts as missing and gives way to "content", which must be a string but is
    // taken even when blank. If neither fits, `text` stays unset, which differs from an empty
    // string.
    if (auto text = chat_json::optText(json, "text"); text && !text->trimmed().isEmpty()) {
        block.text = std::move(text);
    } else if (const boost::json::value* content = json.if_contains("content"); content && content->is_string()) {
        block.text = json_read::textForm(*content);
    }
    block.title = chat_json::optText(json, "title");
    const boost::json::value* items = presentValue(json, "items");
    // Only analytics blocks look further, first in "metrics" and then in "notes". The test is for
    // presence, not content: an empty "items" list is present, so "metrics" is not consulted and
    // the block ends up without items.
    if (items == nullptr && block.type == QLatin1String("analytics")) {
        items = presentValue(json, "metrics");
        if (items == nullptr) {
            // A null "notes" needs no filter here, because readChatItems() returns no chips for
            // anything but an object or a list.
            items = json.if_contains("notes");
        }
    }
    block.items = readChatItems(items);
    block.projects = chat_json::records<ProjectCardData>(json, "projects");
    if (const boost::json::object* map = chat_json::objectOf(json, "map")) {
        block.map = MapBlockData::fromJson(*map);
    }
    block.actions = chat_json::records<ActionButton>(json, "actions");
    if (const boost::json::object* flip = chat_json::objectOf(json, "flip")) {
        block.flip = FlipAnalysisData::fromJson(*flip);
    }
    block.comparison = chat_json::records<ProjectComparisonData>(json, "comparison");
    // The first key that yields a text wins, in this order; the break keeps a later key from
    // replacing it.
    for (const std::string_view key : {"url", "imageUrl", "image"}) {
        if (auto url = chat_json::optText(json, key)) {
            block.url = std::move(url);
            break;
        }
    }
    return block;
}

boost::json::object ChatBlock::toJson() const {
    boost::json::object json{{"type", toJsonText(type)}};
    model_json::put(json, "text", text);
    model_json::put(json, "title", title);
    // Empty lists and unset parts are left out, and fromJson() reads a missing list of items back
    // as empty, so nothing is lost by it. Items are written under "items" even if they came from
    // "metrics" or "notes".
    if (!items.isEmpty()) {
        json["items"] = chat_json::writeAll(items);
    }
    if (!projects.isEmpty()) {
        json["projects"] = chat_json::writeAll(projects);
    }
    if (map) {
        json["map"] = map->toJson();
    }
    if (!actions.isEmpty()) {
        json["actions"] = chat_json::writeAll(actions);
    }
    if (flip) {
        json["flip"] = flip->toJson();
    }
    if (!comparison.isEmpty()) {
        json["comparison"] = chat_json::writeAll(comparison);
    }
    model_json::put(json, "url", url);
    return json;
}

namespace chat_blocks {

// Does not fail on a wrong shape: a value that is no list gives no blocks, and elements that are
// not objects are skipped while the rest keep their order.
QList<ChatBlock> listFromJson(const boost::json::value& value) {
    QList<ChatBlock> blocks;
    if (!value.is_array()) {
        return blocks;
    }
    for (const boost::json::value& element : value.get_array()) {
        if (element.is_object()) {
            blocks.append(ChatBlock::fromJson(element.get_object()));
        }
    }
    return blocks;
}

QList<ChatBlock> blocksOf(const boost::json::object& answer) {
    const boost::json::value* value = answer.if_contains("blocks");
    // A missing "blocks" key and an empty list give the same result, so callers cannot tell them
    // apart.
    return value == nullptr ? QList<ChatBlock>{} : listFromJson(*value);
}

boost::json::array toJson(const QList<ChatBlock>& blocks) {
    return chat_json::writeAll(blocks);
}

}  // namespace chat_blocks
