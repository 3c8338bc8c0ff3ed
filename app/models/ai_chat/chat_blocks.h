// The typed blocks of an assistant's answer as the AI back end delivers them, with their nested
// records. Every reader is tolerant: a missing key or a value of the wrong kind gives the field's
// default, never an error. Every record has a written form (toJson) with a fixed key order.
#pragma once

#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>

// A quick reply, a metric or a source.
struct ChatChip {
    QString id;
    QString text;   // first usable of "text", "label", "title", "name", "note"; trimmed
    QString value;  // first usable of "value", "prompt", "description"; trimmed

    [[nodiscard]] static ChatChip fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] bool operator==(const ChatChip&) const = default;
};

// A project card of a "project_list" block.
struct ProjectCardData {
    // The project's stable key (`Project::stableId`): its number, or its text id.
    QString id;
    QString name;
    QString status;
    std::optional<QString> developerName;
    std::optional<QString> district;
    std::optional<double> minPrice;
    std::optional<double> maxPrice;
    std::optional<double> minArea;
    std::optional<double> maxArea;
    std::optional<QString> handover;

    [[nodiscard]] static ProjectCardData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] bool operator==(const ProjectCardData&) const = default;
};

struct MapPin {
    QString id;
    double lat = 0;
    double lng = 0;
    QString title;
    std::optional<QString> subtitle;
    // The stable key of the project the pin opens.
    std::optional<QString> projectId;

    [[nodiscard]] static MapPin fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] bool operator==(const MapPin&) const = default;
};

// The map of a "map" block; Dubai at zoom 11 when the answer gives no centre.
struct MapBlockData {
    static constexpr double kDefaultLat = 25.2048;
    static constexpr double kDefaultLng = 55.2708;
    static constexpr double kDefaultZoom = 11;

    double lat = kDefaultLat;
    double lng = kDefaultLng;
    double zoom = kDefaultZoom;
    QList<MapPin> pins;

    [[nodiscard]] static MapBlockData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] bool operator==(const MapBlockData&) const = default;
};

// A button of an "actions" block; `action` names its kind.
struct ActionButton {
    QString id;
    QString title;
    QString action;
    boost::json::object payload;

    [[nodiscard]] static ActionButton fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] bool operator==(const ActionButton&) const = default;
};

// The figures of a "flip_analysis" block.
struct FlipAnalysisData {
    double purchasePrice = 0;
    double renovationCost = 0;
    double sellingPrice = 0;
    double fees = 0;
    double profit = 0;
    double roi = 0;

    [[nodiscard]] static FlipAnalysisData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] bool operator==(const FlipAnalysisData&) const = default;
};

// One row of a "comparison_table" block.
struct ProjectComparisonData {
    QString label;
    QString valueA;
    QString valueB;

    [[nodiscard]] static ProjectComparisonData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] bool operator==(const ProjectComparisonData&) const = default;
};

// One block of an answer. `type` is matched exactly by the views: "text", "divider", "chips", "actions",
// "project_list", "map", "analytics", "image", "sources", "comparison_table", "flip_analysis"; any
// other type is drawn as its text.
struct ChatBlock {
    QString type;
    std::optional<QString> text;
    std::optional<QString> title;
    QList<ChatChip> items;
    QList<ProjectCardData> projects;
    std::optional<MapBlockData> map;
    QList<ActionButton> actions;
    std::optional<FlipAnalysisData> flip;
    QList<ProjectComparisonData> comparison;
    std::optional<QString> url;

    // A plain text block.
    [[nodiscard]] static ChatBlock textBlock(const QString& text);

    [[nodiscard]] static ChatBlock fromJson(const boost::json::object& json);
    // Keys in order: type, text, title, items, projects, map, actions, flip, comparison, url; empty
    // lists and absent values left out.
    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] bool operator==(const ChatBlock&) const = default;
};

namespace chat_blocks {

// One block for each element of `value` that is an object, in order; anything but a list gives none.
[[nodiscard]] QList<ChatBlock> listFromJson(const boost::json::value& value);
// The "blocks" member of an answer by the same rule (absent gives none).
[[nodiscard]] QList<ChatBlock> blocksOf(const boost::json::object& answer);
[[nodiscard]] boost::json::array toJson(const QList<ChatBlock>& blocks);

}  // namespace chat_blocks
