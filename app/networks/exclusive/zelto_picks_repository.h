// The curated picks feed ("exclusive-catalog/picks"): at most 200 titled picks, each read on demand from
// its JSON (texts with their "_ar" variants, features, value points, the hero picture and the link to
// the project on the third-generation map, both on the hosts this deployment trusts).
#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <boost/json/object.hpp>

#include <optional>
#include <stdexcept>
#include <vector>

class ZeltoPicksFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ZeltoPick {
public:
    explicit ZeltoPick(boost::json::object json) : m_json(std::move(json)) {}

    // The trimmed text, the "_ar" variant first when `arabic` and it is not blank; "" for a non-text.
    [[nodiscard]] QString text(std::string_view key, bool arabic = false) const;
    // The first 12 non-blank texts of "features".
    [[nodiscard]] QStringList features() const;
    struct Point {
        QString title;
        QString body;
    };
    // The first 12 objects of "value_points".
    [[nodiscard]] std::vector<Point> valuePoints() const;
    // "date" as a date-time; none when it does not parse.
    [[nodiscard]] std::optional<QDateTime> date() const;
    // An https picture on the service host or the public maps host, without user, port or query.
    [[nodiscard]] std::optional<QUrl> hero() const;
    // The public maps link "<maps origin>/?project=<id>"; none for anything else.
    [[nodiscard]] std::optional<QUrl> projectUri() const;
    // The "project" value of projectUri.
    [[nodiscard]] std::optional<QString> projectId() const;

private:
    boost::json::object m_json;
};

struct ZeltoPicksFeed {
    static constexpr std::size_t kMaxPicks = 200;
    std::vector<ZeltoPick> data;
    bool stale = false;
    std::optional<QDateTime> updatedAt;

    // Throws ZeltoPicksFormatError "Invalid picks feed" without a "data" list and a "meta" object.
    [[nodiscard]] static ZeltoPicksFeed fromJson(const boost::json::object& answer);
};

namespace zelto_picks_repository {

[[nodiscard]] QCoro::Task<ZeltoPicksFeed> load();

}  // namespace zelto_picks_repository
