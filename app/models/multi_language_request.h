// A name and description in one language, as the back end's "translations" maps carry them.
#pragma once

#include <boost/json/object.hpp>

#include <QString>

#include <optional>

struct MultiLanguageRequest {
    std::optional<QString> name;
    std::optional<QString> description;

    // Each value by its text form; none when absent or null.
    [[nodiscard]] static MultiLanguageRequest fromJson(const boost::json::object& json);
    // Each only when present and not empty.
    [[nodiscard]] boost::json::object toJson() const;
    // A new pair of exactly the two values given; the old pair is not consulted.
    [[nodiscard]] MultiLanguageRequest copyWith(std::optional<QString> newName = std::nullopt,
                                                std::optional<QString> newDescription = std::nullopt) const {
        return MultiLanguageRequest{std::move(newName), std::move(newDescription)};
    }
};
