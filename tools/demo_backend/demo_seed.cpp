// Reading the seed files and generating the demo agency's leads, CRM lists and deal cases from them.
#include "demo_seed.h"

#include "demo_crm.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <boost/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace demo_seed {

namespace {

// Dubai keeps UTC+4 all year.
constexpr int kDubaiOffsetSeconds = 4 * 3600;
// These ids are repeated beside literal names in the lead assignees and the deal provider, so an
// id and its name have to be changed together. The employee id is also looked up among the loaded
// accounts, and a deal case gets a team entry only if an account carries it.
constexpr std::int64_t kAgentId = 1001;
constexpr std::int64_t kEmployeeId = 1002;

// ---- Reading -------------------------------------------------------------------------------------

boost::json::value readJson(const QDir& dir, const char* name) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    // A file that cannot be opened stops the load, and the error carries the full path and the
    // system's reason.
    if (!file.open(QIODevice::ReadOnly)) {
        throw SeedError(file.fileName().toStdString() + ": " + file.errorString().toStdString());
    }
    const QByteArray bytes = file.readAll();
    boost::system::error_code error;
    // The view borrows the bytes without copying them, so the byte array must stay alive during
    // the parse. Passing an error code makes malformed or empty input come back as an error value,
    // which is then rethrown as SeedError with the file name.
    boost::json::value value = boost::json::parse(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), error);
    if (error) {
        throw SeedError(file.fileName().toStdString() + ": not JSON: " + error.message());
    }
    return value;
}

// The seed files are ours, so a missing or mistyped key is a fault of the folder, reported by name.
template <class T>
const T& member(const boost::json::object& object, std::string_view key, const char* file) {
    // T may be an object, an array or a string; any other type falls into the last branch and does
    // not compile. An absent key and a value of another type both leave the typed pointer null and
    // end in the same error. The returned reference points into the given object, so the parsed
    // document has to outlive it.
    const boost::json::value* value = object.if_contains(key);
    const T* typed = nullptr;
    if (value != nullptr) {
        if constexpr (std::is_same_v<T, boost::json::object>) {
            typed = value->if_object();
        } else if constexpr (std::is_same_v<T, boost::json::array>) {
            typed = value->if_array();
        } else {
            typed = value->if_string();
        }
    }
    if (typed == nullptr) {
        throw SeedError(std::string(file) + ": \"" + std::string(key) + "\" is missing or of the wrong type");
    }
    return *typed;
}

// Hands back a reference into the given value, not a copy, which is why load keeps each parsed
// file in a named local while it reads from it.
const boost::json::object& asObject(const boost::json::value& value, const char* file) {
    if (!value.is_object()) {
        throw SeedError(std::string(file) + ": expected an object");
    }
    return value.get_object();
}

// Copies a list of strings out of the document. An empty list is refused here because the
// generators pick entries from these lists and need at least one to choose from.
std::vector<std::string> texts(const boost::json::object& object, std::string_view key, const char* file) {
    std::vector<std::string> result;
    for (const boost::json::value& element : member<boost::json::array>(object, key, file)) {
        if (!element.is_string()) {
            throw SeedError(std::string(file) + ": \"" + std::string(key) + "\" must hold texts only");
        }
        result.emplace_back(element.get_string());
    }
    if (result.empty()) {
        throw SeedError(std::string(file) + ": \"" + std::string(key) + "\" is empty");
    }
    return result;
}

// Accepts whole numbers with both limits included. A number written as 5.0 is parsed as a double
// and refused. Zero is valid and leads to an empty generated list.
std::int64_t count(const boost::json::object& counts, std::string_view key) {
    const boost::json::value* value = counts.if_contains(key);
    if (value == nullptr || !value->is_int64() || value->get_int64() < 0 || value->get_int64() > 100000) {
        throw SeedError("catalogue.json: counts." + std::string(key) +
                        " must be a whole number from 0 to 100000");
    }
    return value->get_int64();
}

// ---- Generating ----------------------------------------------------------------------------------



std::string localText(const QDate& dubaiDate, int hour, int minute) {
    // Prints the given date and clock time as they stand, with no shift to UTC; utcText is the
    // counterpart that converts.
    return QDateTime(dubaiDate, QTime(hour, minute))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
}

// Rounds to the nearest multiple of step, halves away from zero. For 840000 and a step of 50000:
// 16.8 becomes 17, giving 850000.
double roundTo(double value, double step) {
    return std::round(value / step) * step;
}

// Contact details shared by leads and deal buyers.
struct Person {
    std::string name;
    std::string phone;
    std::string email;
    // Tells which name list the name came from; it also decides the form of the email address and
    // the language of a lead's notes.
    bool arabic = false;
};

// Draws from the caller's sequence, so adding, removing or reordering a draw here also changes the
// values the caller draws afterwards. The serial takes no part in the draws and only goes into the
// email address.
Person person(Sequence& random, const std::vector<std::string>& english,
              const std::vector<std::string>& arabic, std::int64_t serial) {
    Person made;
    // Two of the five possible values, 0 and 1, select the Arabic list, so about 40% of people get
    // an Arabic name.
    made.arabic = random.below(5) < 2;
    made.name = made.arabic ? random.pick(arabic) : random.pick(english);
    static const std::array<const char*, 5> kPrefixes = {"50", "52", "54", "55", "56"};
    // The offset keeps the last part between 1000000 and 9999999, so it has seven digits without
    // any padding.
    made.phone = std::string("+971") + kPrefixes[random.below(kPrefixes.size())] +
                 std::to_string(1000000 + random.below(9000000));
    std::string local;
    // Names from the Arabic list are not turned into Latin letters; the address is built from the
    // serial instead, as in client7012.
    if (made.arabic) {
        local = "client" + std::to_string(serial);
    } else {
        // Spaces become dots, letters are lowered and other characters are dropped, then the
        // serial modulo 100 is added: "Jane Doe" with serial 123 gives jane.doe23. The casts to
        // unsigned char are needed because isalpha and tolower are undefined for negative char
        // values, which UTF-8 bytes can produce.
        for (const char c : made.name) {
            if (c == ' ') {
                local += '.';
            } else if (std::isalpha(static_cast<unsigned char>(c))) {
                local += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        local += std::to_string(serial % 100);
    }
    made.email = local + "@mail.example";
    return made;
}

// The checked contents of catalogue.json that feed all the generators. The two counts start as the
// file's numbers, and load replaces them with the requested or scaled ones before generating.
struct Catalogue {
    std::vector<std::string> namesEn;
    std::vector<std::string> namesAr;
    std::vector<std::string> areas;
    std::vector<std::string> sources;
    std::vector<std::string> campaigns;
    std::vector<std::string> tags;
    std::vector<boost::json::object> projects;
    std::vector<boost::json::object> developers;
    std::int64_t leads = 0;
    std::int64_t dealCases = 0;

    // Searches the developers in order and returns a reference into this catalogue. Ids are
    // compared as JSON values, so the number 3 does not match the text "3". A project without a
    // developer_id ends in the same error as one with an unknown id. The link is checked when a
    // deal case draws the project, not while reading.
    [[nodiscard]] const boost::json::object& developerOf(const boost::json::object& project) const {
        const boost::json::value* id = project.if_contains("developer_id");
        for (const auto& developer : developers) {
            if (id != nullptr && developer.at("id") == *id) {
                return developer;
            }
        }
        throw SeedError("catalogue.json: a project names an unknown developer_id");
    }
};

Catalogue readCatalogue(const boost::json::object& json) {
    constexpr const char* file = "catalogue.json";
    Catalogue catalogue;
    catalogue.namesEn = texts(json, "names_en", file);
    catalogue.namesAr = texts(json, "names_ar", file);
    catalogue.areas = texts(json, "areas", file);
    catalogue.sources = texts(json, "lead_sources", file);
    catalogue.campaigns = texts(json, "campaigns", file);
    catalogue.tags = texts(json, "tags", file);
    // Both lists go through the same steps and must have at least one entry, since deal cases
    // index into the projects and look up a developer for each.
    for (const auto* key : {"projects", "developers"}) {
        auto& target = std::string_view(key) == "projects" ? catalogue.projects : catalogue.developers;
        for (const boost::json::value& element : member<boost::json::array>(json, key, file)) {
            target.push_back(asObject(element, file));
        }
        if (target.empty()) {
            throw SeedError(std::string(file) + ": \"" + key + "\" is empty");
        }
    }
    const auto& counts = member<boost::json::object>(json, "counts", file);
    catalogue.leads = count(counts, "leads");
    catalogue.dealCases = count(counts, "deal_cases");
    return catalogue;
}

// An id of 0 marks the unassigned entry; generateLeads writes it as a null user id while keeping
// the name text.
struct Assignee {
    std::int64_t id;
    const char* name;
};

// Builds leads with ids from 1 up to the catalogue's count, in that order. Values come partly from
// the random sequence and partly from the id itself, such as the assignee and the creation time.
boost::json::array generateLeads(const Catalogue& catalogue, const QDate& today) {
    // The weights are percentages and add up to 100, as do the priorities below; weighted rolls
    // from 0 to 99 against them. Raising one means lowering another.
    static const std::array<std::pair<const char*, int>, 7> kStatuses = {{{"newLead", 25},
                                                                          {"contacted", 20},
                                                                          {"qualified", 15},
                                                                          {"viewing", 12},
                                                                          {"negotiating", 10},
                                                                          {"won", 8},
                                                                          {"lost", 10}}};
    static const std::array<std::pair<const char*, int>, 4> kPriorities = {
        {{"low", 20}, {"medium", 45}, {"high", 25}, {"urgent", 10}}};
    static const std::array<Assignee, 3> kAssignees = {
        {{kEmployeeId, "Omar Al Kaabi"}, {kAgentId, "Layla Haddad"}, {0, "Unassigned"}}};
    // Walks the table, taking each weight off the roll until the rest fits. With the statuses, a
    // roll of 50 becomes 25 after newLead, then 5 after contacted, and 5 is below 15, so the
    // result is qualified. The last entry is the fallback for rolls beyond the sum, if the weights
    // total less than 100.
    const auto weighted = [](Sequence& random, const auto& table) {
        std::size_t roll = random.below(100);
        for (const auto& [name, weight] : table) {
            if (roll < static_cast<std::size_t>(weight)) {
                return name;
            }
            roll -= static_cast<std::size_t>(weight);
        }
        return table.back().first;
    };

    // Leads and deal cases each start their own sequence from a fixed number, so the draws made
    // for leads do not disturb those made for deal cases.
    Sequence random(20250301);
    boost::json::array leads;
    // The creation dates are spread evenly by id: with 90 leads, lead 1 lies 89 * 180 / 90 = 178
    // days back and lead 90 falls on today.
    for (std::int64_t id = 1; id <= catalogue.leads; ++id) {
        const Person contact = person(random, catalogue.namesEn, catalogue.namesAr, id);
        const std::string status = weighted(random, kStatuses);
        const std::string& source = random.pick(catalogue.sources);
        const std::string& area = random.pick(catalogue.areas);
        const auto bedrooms = static_cast<std::int64_t>(random.below(5));
        // Sixty steps of 100000, from 600000 to 6500000.
        const double budgetMin = 600000.0 + static_cast<double>(random.below(60)) * 100000.0;
        // Assignees rotate by id: 3 goes to the employee, 4 to the agent, 5 to nobody, and so on.
        const Assignee& assignee = kAssignees[static_cast<std::size_t>(id % 3)];
        // Oldest first: lead 1 came in about half a year ago, the last one today.
        const QDate created =
            today.addDays(-(catalogue.leads - id) * 180 / std::max<std::int64_t>(catalogue.leads, 1));

        boost::json::object lead;
        lead["id"] = id;
        lead["type"] = random.below(3) == 0 ? "seller" : "buyer";
        lead["name"] = contact.name;
        lead["phone"] = contact.phone;
        lead["email"] = contact.email;
        lead["source"] = source;
        lead["status"] = status;
        lead["priority"] = weighted(random, kPriorities);
        lead["assigned_to"] = assignee.name;
        lead["assigned_to_user_id"] =
            assignee.id != 0 ? boost::json::value(assignee.id) : boost::json::value(nullptr);
        lead["budget_min"] = budgetMin;
        // The upper budget is 1.2 to 1.5 times the lower one, rounded to 50000. A minimum of
        // 700000 with factor 1.2 gives 840000, stored as 850000.
        lead["budget_max"] = roundTo(budgetMin * (1.2 + static_cast<double>(random.below(4)) * 0.1), 50000.0);
        lead["preferred_area"] = area;
        lead["bedrooms"] = bedrooms;
        const std::string rooms =
            bedrooms == 0 ? std::string("studio") : std::to_string(bedrooms) + "-bedroom home";
        lead["notes"] =
            contact.arabic ? "يبحث عن عقار في " + area : "Looking for a " + rooms + " in " + area + ".";
        const std::string& firstTag = random.pick(catalogue.tags);
        const std::string& secondTag = random.pick(catalogue.tags);
        // The two picks may be the same tag, which is then written once.
        lead["tags"] = firstTag == secondTag ? firstTag : firstTag + ", " + secondTag;
        // Won and lost leads get no follow-up. The day and hour below are drawn for them all the
        // same, so the status does not change how many draws the lead uses.
        const bool open = status != "won" && status != "lost";
        const auto followUpDays = static_cast<qint64>(random.below(14));
        const int followUpHour = 10 + static_cast<int>(random.below(8));
        lead["next_follow_up"] =
            open ? boost::json::value(utcText(today.addDays(followUpDays), followUpHour, 0))
                 : boost::json::value(nullptr);
        lead["starred"] = random.below(7) == 0 ? 1 : 0;
        // Matched by exact text against the picked source, so renaming that entry in the catalogue
        // would leave no lead marked as purchased. Purchased leads cost 150, 200, 250 or 300; the
        // others cost 0 and make no draw for it.
        const bool purchased = source == "ZELTO Leads";
        lead["purchased"] = purchased ? 1 : 0;
        lead["cost"] = purchased ? 150.0 + static_cast<double>(random.below(4)) * 50.0 : 0.0;
        lead["campaign"] = random.pick(catalogue.campaigns);
        // The time follows from the id: lead 100 gets hour 9 + 1 and minute 40, so 10:40 in Dubai,
        // stored as 06:40 UTC.
        lead["created_at"] = utcText(created, 9 + static_cast<int>(id % 9), static_cast<int>(id % 60));
        // Two days after creation, but capped so that recent leads do not get an update date after
        // today.
        lead["updated_at"] = utcText(std::min(created.addDays(2), today), 17, 30);
        leads.emplace_back(std::move(lead));
    }
    return leads;
}

// Copies each seeded developer with all its keys and adds the fields the CRM list carries on top.
boost::json::array crmDevelopers(const Catalogue& catalogue) {
    boost::json::array developers;
    for (const auto& seeded : catalogue.developers) {
        boost::json::object developer = seeded;
        developer["notes"] = "";
        // The size counts the developers already appended, so the first two in the catalogue are
        // featured.
        developer["featured"] = developers.size() < 2 ? 1 : 0;
        developers.emplace_back(std::move(developer));
    }
    return developers;
}

// Unlike the developers, projects are rebuilt key by key, so a new key in the catalogue does not
// reach this list until it is added here. The seeded "area" is published as "location". Each key
// read with at() must exist, or the call throws.
boost::json::array crmProjects(const Catalogue& catalogue) {
    boost::json::array projects;
    for (const auto& seeded : catalogue.projects) {
        boost::json::object project;
        project["id"] = seeded.at("id");
        project["name"] = seeded.at("name");
        project["developer_id"] = seeded.at("developer_id");
        project["location"] = seeded.at("area");
        project["property_type"] = seeded.at("property_type");
        project["price_from"] = seeded.at("price_from");
        project["handover_year"] = seeded.at("handover_year");
        project["payment_plan"] = seeded.at("payment_plan");
        project["active"] = 1;
        project["notes"] = "";
        projects.emplace_back(std::move(project));
    }
    return projects;
}

// The key goes into a deal's status and the label into its status_label, so the two are kept as a
// pair.
struct Status {
    const char* key;
    const char* label;
};

// Builds the deal cases from the catalogue and the loaded accounts, so the seed's accounts must be
// filled before the call. Each case draws a project, a buyer, a deal kind and a status, then
// derives price, commission and dates from them.
boost::json::array generateDealCases(const Catalogue& catalogue, const Seed& seed, const QDate& today) {
    static const std::array<Status, 9> kOffPlan = {{
        {"offplan_pending_reservation", "Awaiting reservation"},
        {"offplan_pending_zelto_approval_reservation", "Reservation under review"},
        {"offplan_pending_downpayment_upload", "Awaiting downpayment"},
        {"offplan_pending_zelto_approval_downpayment", "Downpayment under review"},
        {"offplan_downpayment_rejected", "Downpayment rejected"},
        {"offplan_pending_spa_upload", "Awaiting SPA"},
        {"offplan_pending_zelto_approval_spa", "SPA under review"},
        {"offplan_closed", "Closed"},
        {"offplan_financing_done", "Financing complete"},
    }};
    static const std::array<Status, 4> kSecondary = {{
        {"secondary_contract_a", "Contract A"},
        {"secondary_contract_b", "Contract B"},
        {"secondary_contract_f", "Contract F"},
        {"secondary_trustee_appointment", "Trustee office appointment"},
    }};
    static const std::array<const char*, 5> kBedrooms = {"Studio", "1", "2", "3", "4"};
    const boost::json::object* employee = nullptr;
    // The pointer refers into the seed's accounts, which stay unchanged during this function.
    // Reading "id" with at() relies on load having refused accounts without one. If no account
    // matches, the pointer stays null and the teams stay empty.
    for (const auto& account : seed.accounts) {
        if (account.user.at("id") == boost::json::value(kEmployeeId)) {
            employee = &account.user;
        }
    }

    Sequence random(20250302);
    boost::json::array cases;
    // Counts down so that the list begins with the highest serial, which is dated today. With 40
    // cases, the first has id 5040 and the last 5001, dated 39 * 365 / 40 = 355 days back.
    for (std::int64_t serial = catalogue.dealCases; serial >= 1; --serial) {
        const std::int64_t id = 5000 + serial;
        const boost::json::object& project = catalogue.projects[random.below(catalogue.projects.size())];
        const boost::json::object& developer = catalogue.developerOf(project);
        const Person buyer = person(random, catalogue.namesEn, catalogue.namesAr, 7000 + serial);
        // Two of three values mean off-plan. The kind then decides the status table, the
        // commission rate, the unit prefix, the furnishing and the offer date.
        const bool offPlan = random.below(3) != 0;
        const Status& status =
            offPlan ? kOffPlan[random.below(kOffPlan.size())] : kSecondary[random.below(kSecondary.size())];
        // Adds 0 to 84% to the project's starting price in steps of 12%, then rounds to 5000:
        // 1234000 with nothing added becomes 1235000.
        const double price = roundTo(project.at("price_from").to_number<double>() *
                                         (1.0 + static_cast<double>(random.below(8)) * 0.12),
                                     5000.0);
        const double commissionPct = offPlan ? 5.0 : 2.0;
        // For a price of 1000000 off-plan, the commission is 50000, of which the agent's 70% is
        // 35000 and the remaining share 15000.
        const double commission = price * commissionPct / 100.0;
        const double agentPercent = 70.0;
        // Newest first: the first deal case is from today, the oldest about a year ago.
        const QDate date = today.addDays(-(catalogue.dealCases - serial) * 365 /
                                         std::max<std::int64_t>(catalogue.dealCases, 1));
        const std::size_t tower = 1 + random.below(4);
        const std::size_t floor = 1 + random.below(40);
        const std::size_t door = 1 + random.below(12);
        // Floor and door are joined as in a door number: tower 2, floor 12, door 5 off-plan gives
        // T2-1205. The door stays below 100, so it cannot run into the floor digits.
        const std::string unit = std::string(offPlan ? "T" : "B") + std::to_string(tower) + "-" +
                                 std::to_string(100 * floor + door);

        boost::json::object deal;
        deal["id"] = id;
        deal["address"] = std::string(project.at("area").as_string()) + ", Dubai";
        // The same number was passed to person as the serial. Customer, payment, service and team
        // link ids all add the case's serial to their own base, so case 5012 has customer 7012 and
        // payment 9012.
        deal["customer_id"] = 7000 + serial;
        deal["customer_name"] = buyer.name;
        deal["date"] = localText(date, 10 + static_cast<int>(serial % 8), 0);
        deal["description"] = std::string(offPlan ? "Off-plan" : "Secondary") + " sale, unit " + unit;
        deal["discount"] = 0;
        deal["amount"] = price;
        deal["provider_id"] = kAgentId;
        deal["provider_name"] = "Layla Haddad";
        deal["provider_image"] = "";
        deal["provider_is_verified"] = true;
        deal["customer_image"] = "";
        deal["payment_id"] = 9000 + serial;
        deal["payment_method"] = "bank_transfer";
        // Finished statuses are recognised by how the key ends, plus one secondary status by its
        // full name. A status added to the tables counts as unfinished unless it fits one of these
        // tests. The result sets both the payment status and the finalized flag of the commission.
        const bool finished = std::string_view(status.key).ends_with("closed") ||
                              std::string_view(status.key).ends_with("done") ||
                              std::string_view(status.key) == "secondary_trustee_appointment";
        deal["payment_status"] = finished ? "paid" : "pending";
        deal["service_id"] = 3000 + serial;
        deal["service_name"] = std::string(project.at("name").as_string()) + " " + unit;
        deal["status"] = status.key;
        deal["status_label"] = status.label;
        deal["quantity"] = 1;
        deal["type"] = "fixed";
        // Holds the commission, while "amount" holds the property price.
        deal["total_amount"] = commission;
        deal["total_review"] = 0;
        deal["total_rating"] = 0;
        deal["is_cancelled"] = 0;
        deal["booking_type"] = "service";
        deal["show_name_on_deal_page"] = 1;
        deal["deal_kind"] = offPlan ? "off_plan" : "secondary";
        deal["developer_tier"] = "standard";
        deal["buyer_full_name"] = buyer.name;
        deal["buyer_mobile"] = buyer.phone;
        deal["buyer_email"] = buyer.email;
        deal["buyer_residency_status"] = random.below(3) == 0 ? "non_resident" : "uae_resident";
        deal["property_price"] = price;
        // The price is a multiple of 5000, so a tenth of it is already a multiple of 500; the
        // rounding clears any floating-point remainder.
        deal["booking_amount"] = roundTo(price * 0.1, 100.0);
        deal["commission_pct"] = commissionPct;
        deal["gross_commission_pct"] = commissionPct;
        deal["commission_amount"] = commission;
        deal["gross_commission_amount"] = commission;
        deal["agent_commission_percent"] = agentPercent;
        deal["agent_commission_amount"] = commission * agentPercent / 100.0;
        // Taken as the rest after the agent's share, so that the two parts make up the whole
        // commission.
        deal["zelto_commission_amount"] = commission - commission * agentPercent / 100.0;
        deal["commission_snapshot_finalized"] = finished;
        deal["emirate"] = "Dubai";
        deal["city_area"] = project.at("area");
        deal["developer_name"] = developer.at("name");
        deal["developer_logo_url"] = "";
        deal["project_name"] = project.at("name");
        deal["building_number"] = unit;
        deal["property_type"] = project.at("property_type");
        deal["bedrooms"] = kBedrooms[random.below(kBedrooms.size())];
        // Off-plan homes are unfurnished without a draw; only secondary sales use one here.
        deal["furnished_status"] =
            offPlan ? "unfurnished" : (random.below(2) == 0 ? "furnished" : "unfurnished");
        // The first ten characters of the local text are the date alone, yyyy-MM-dd. Off-plan
        // deals have no offer date and store null.
        deal["date_of_offer"] =
            offPlan ? boost::json::value(nullptr) : boost::json::value(localText(date, 12, 0).substr(0, 10));
        boost::json::array team;
        // Every third serial gets the employee as its single team member, with the full user
        // object embedded. The other cases still carry the key, with an empty array.
        if (employee != nullptr && serial % 3 == 0) {
            boost::json::object link;
            link["id"] = 8000 + serial;
            link["booking_id"] = id;
            link["handyman_id"] = kEmployeeId;
            link["created_at"] = utcText(date, 11, 0);
            link["updated_at"] = utcText(date, 11, 0);
            link["deleted_at"] = nullptr;
            link["handyman"] = *employee;
            team.emplace_back(std::move(link));
        }
        deal["handyman"] = std::move(team);
        cases.emplace_back(std::move(deal));
    }
    return cases;
}

}  // namespace

// The names under which load creates the CRM lists. A kind added here gets an entry in the seed
// even when nothing fills it.
const std::vector<std::string>& crmKinds() {
    static const std::vector<std::string> kinds = {"leads", "clients", "developers", "projects",
                                                   "deals", "tasks",   "activities"};
    return kinds;
}

// Reads the seed folder and builds the whole demo state for the given day. The optional lead count
// replaces the catalogue's own and scales the deal cases with it; without it the catalogue's
// numbers apply. The steps depend on their order: accounts and counts have to be in place before
// anything is generated.
Seed load(const QString& dir, const QDate& today, std::optional<std::int64_t> leads) {
    const QDir folder(dir);
    if (!folder.exists()) {
        throw SeedError("seed folder not found: " + dir.toStdString());
    }
    // Checked before any file is read. Zero is allowed and gives an empty lead list.
    if (leads && (*leads < 0 || *leads > kMaxLeads)) {
        throw SeedError("the number of leads must be from 0 to " + std::to_string(kMaxLeads));
    }
    Seed seed;

    // The outline parser reports problems with its own exception type; this turns it into a
    // SeedError that names the file.
    try {
        seed.mapOutline = map_tiles::parseOutline(readJson(folder, "dubai_map.json"));
    } catch (const map_tiles::OutlineError& error) {
        throw SeedError(std::string("dubai_map.json: ") + error.what());
    }
    // Kept in a local because the references taken below point into it.
    const boost::json::value agencyFile = readJson(folder, "agency.json");
    const boost::json::object& agencyJson = asObject(agencyFile, "agency.json");
    const auto& agency = member<boost::json::object>(agencyJson, "agency", "agency.json");
    seed.agencyName = QString::fromUtf8(member<boost::json::string>(agency, "name", "agency.json").c_str());
    seed.agencyNameArabic =
        QString::fromUtf8(member<boost::json::string>(agency, "name_ar", "agency.json").c_str());
    seed.oneTimeCode = member<boost::json::string>(agencyJson, "one_time_code", "agency.json").c_str();
    for (const boost::json::value& element :
         member<boost::json::array>(agencyJson, "accounts", "agency.json")) {
        const boost::json::object& entry = asObject(element, "agency.json");
        Account account;
        account.password = member<boost::json::string>(entry, "password", "agency.json").c_str();
        account.user = member<boost::json::object>(entry, "user", "agency.json");
        // The id must be a whole number because generateDealCases compares it with the employee's
        // id. For the email and user type only their presence is checked, not their type.
        const boost::json::value* id = account.user.if_contains("id");
        if (id == nullptr || !id->is_int64() || !account.user.contains("email") ||
            !account.user.contains("user_type")) {
            throw SeedError(
                "agency.json: every account needs a whole-number \"id\", \"email\" and \"user_type\"");
        }
        seed.accounts.push_back(std::move(account));
    }

    const boost::json::value configuration = readJson(folder, "configuration.json");
    seed.configuration = asObject(configuration, "configuration.json");

    const boost::json::value controls = readJson(folder, "module_controls.json");
    if (!controls.is_array()) {
        throw SeedError("module_controls.json: expected a list of controls");
    }
    seed.moduleControls = controls.get_array();

    const boost::json::value catalogueFile = readJson(folder, "catalogue.json");
    Catalogue catalogue = readCatalogue(asObject(catalogueFile, "catalogue.json"));
    // Both counts must be stored before scaled is called, since it works from their ratio.
    // Afterwards the catalogue's counts are overwritten, so the generators produce the adjusted
    // numbers without knowing about the scaling.
    seed.baseLeadCount = catalogue.leads;
    seed.leadCount = leads.value_or(catalogue.leads);
    catalogue.leads = seed.leadCount;
    catalogue.dealCases = seed.scaled(catalogue.dealCases);
    // Gives each kind an entry first; the leads, developers and projects are then replaced by
    // generated lists.
    for (const std::string& kind : crmKinds()) {
        seed.crm[kind] = {};
    }
    seed.crm["leads"] = generateLeads(catalogue, today);
    seed.crm["developers"] = crmDevelopers(catalogue);
    seed.crm["projects"] = crmProjects(catalogue);
    // Called once the leads, developers and projects are in the seed, so that they are there for
    // the pipeline to build on.
    demo_crm::seedPipeline(seed, today);
    seed.dealCases = generateDealCases(catalogue, seed, today);
    const boost::json::value records = readJson(folder, "records.json");
    seed.records = asObject(records, "records.json");
    return seed;
}

// Scales a catalogue number by the ratio of requested to original leads.
std::int64_t Seed::scaled(std::int64_t base) const {
    // With an original count of zero there is no ratio to apply and the division below would fail,
    // so the base is returned unchanged.
    if (baseLeadCount <= 0 || leadCount == baseLeadCount) {
        return base;
    }
    // Adding half the divisor rounds to the nearest whole number instead of down. For a base of
    // 30, 200 original leads and 45 requested: (1350 + 100) / 200 gives 7, where the exact value
    // is 6.75.
    return (base * leadCount + baseLeadCount / 2) / baseLeadCount;
}

// Reads the date and time as Dubai time and prints them in UTC, four hours earlier: 10:00 becomes
// 06:00, and an hour before 4 falls on the previous UTC day. The quoted parts of the format are
// literal text, so the fraction is printed as zeros.
std::string utcText(const QDate& dubaiDate, int hour, int minute) {
    const QDateTime local(dubaiDate, QTime(hour, minute), QTimeZone(kDubaiOffsetSeconds));
    return local.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'.000000Z'")).toStdString();
}

}  // namespace demo_seed
