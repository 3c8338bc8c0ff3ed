// The demo agency's data: read from the seed folder's JSON files, its long lists generated from them.
#pragma once

#include "map_tiles/map_tile_renderer.h"

#include <QDate>
#include <QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace demo_seed {

// SplitMix64: the same numbers on every machine, unlike the standard distributions.
class Sequence {
public:
    explicit Sequence(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
    template <class T>
    const T& pick(const std::vector<T>& values) {
        return values[below(values.size())];
    }

private:
    std::uint64_t m_state;
};

// A Dubai wall-clock time on that date as the back end's UTC text ("…T…:…:….000000Z").
std::string utcText(const QDate& dubaiDate, int hour, int minute);

// A seed file is missing, is not JSON or lacks what the demo needs; the text names the file and the fault.
class SeedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Account {
    std::string password;
    // The account as user-detail answers it (no token).
    boost::json::object user;
};

struct Seed {
    QString agencyName;
    QString agencyNameArabic;
    // The one code every one-time-code challenge accepts.
    std::string oneTimeCode;
    std::vector<Account> accounts;
    // The configuration answer ("is_user_authorized" and "maintenance_mode" are set per request).
    boost::json::object configuration;
    // The "controls" of the module-controls answer.
    boost::json::array moduleControls;
    // The CRM's records by kind ("leads", "clients", "developers", "projects", "deals", "tasks",
    // "activities") as "crm/<kind>" lists them.
    std::map<std::string, boost::json::array> crm;
    // The deal cases as "booking-list" pages them, newest first.
    boost::json::array dealCases;
    // records.json: deal records, shops, dashboards' extras, wallet, banks, notifications, lookups,
    // gateways, slots and reviews, changed in memory by the app's writes.
    boost::json::object records;
    // How many leads were generated against the seed files' own count: the other long lists (clients,
    // CRM deals, tasks, activities, deal cases, notifications, transactions) grow in proportion.
    // dubai_map.json: the outline the map tiles are drawn from.
    map_tiles::Outline mapOutline;
    std::int64_t leadCount = 0;
    std::int64_t baseLeadCount = 0;

    // `base` (a list's length at the seed files' own lead count) scaled to this seed's lead count.
    [[nodiscard]] std::int64_t scaled(std::int64_t base) const;
};

// The largest seed size --leads takes.
inline constexpr std::int64_t kMaxLeads = 100000;

// The CRM kinds, in the order the CRM loads them.
[[nodiscard]] const std::vector<std::string>& crmKinds();

// Reads agency.json, configuration.json, module_controls.json and catalogue.json from `dir` and
// generates the leads, developers, projects and deal cases from the catalogue, dated back from `today`
// (a date in Dubai). `leads` (0 … kMaxLeads) replaces the catalogue's count of leads and scales the
// other long lists with it. The same folder, day and size always give the same data. Throws SeedError.
[[nodiscard]] Seed load(const QString& dir, const QDate& today, std::optional<std::int64_t> leads = {});

}  // namespace demo_seed
