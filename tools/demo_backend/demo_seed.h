// The demo agency's data: read from the seed folder's JSON files, its long lists generated from them.
#pragma once

#include <QDate>
#include <QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace demo_seed {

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
};

// The CRM kinds, in the order the CRM loads them.
[[nodiscard]] const std::vector<std::string>& crmKinds();

// Reads agency.json, configuration.json, module_controls.json and catalogue.json from `dir` and
// generates the leads, developers, projects and deal cases from the catalogue, dated back from `today`
// (a date in Dubai). The same folder and day always give the same data. Throws SeedError.
[[nodiscard]] Seed load(const QString& dir, const QDate& today);

}  // namespace demo_seed
