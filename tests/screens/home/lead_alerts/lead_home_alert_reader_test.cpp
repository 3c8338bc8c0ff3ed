// The lead-delivery alerts answer read by its shape rules and each alert's fallbacks.
#include "screens/home/lead_alerts/lead_home_alert_reader.h"

#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// Runs a whole answer from JSON text to the list of alerts, which the shape test judges by its
// length. The field test skips this step and gives readAlert one object at a time, so a fallback
// can be checked value by value.
std::vector<LeadHomeAlert> read(const char* json) {
    return lead_home_alerts::readAlerts(boost::json::parse(json));
}

}  // namespace

TEST(LeadHomeAlertReader, ShapesOfTheAnswer) {
    struct Case {
        const char* json;
        std::size_t count;
    };
    // A list counts alone, under data, or under alerts beside an empty data. An object with
    // lead_count or crm_url is one alert by itself, even when crm_url is null, but id and title
    // alone make none.
    const Case cases[] = {
        {R"([{"id":1},{"id":2}])", 2},
        {R"({"data":[{"id":1}]})", 1},
        {R"({"data":{"alerts":[]}})", 0},
        {R"({"data":{},"alerts":[{"id":1},{"id":2}]})", 2},
        {R"({"data":{"lead_count":5}})", 1},
        {R"({"status":true,"data":null})", 0},
        {R"({"crm_url":null})", 1},
        {R"({"id":3,"title":"x"})", 0},
        {R"("text")", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(c.json).size(), c.count) << c.json;
    }
    EXPECT_EQ(read(R"({"data":{"lead_count":5}})").front().deliveredCount, 5);
    EXPECT_EQ(read(R"({"data":{"lead_count":5}})").front().title, QStringLiteral("Leads received"));
    // One entry that is not an object fails the whole list: the 7 throws although the alert before
    // it is good.
    EXPECT_THROW(read(R"({"data":[{"id":1},7]})"), json_read::JsonReadError);
}

TEST(LeadHomeAlertReader, FieldsAndTheirFallbacks) {
    struct Case {
        const char* json;
        std::int64_t leads;
        std::int64_t delivered;
        const char* title;
    };
    // The text "12" reads as 12, while 12.0 and " 3" give 0. A delivered count that is missing
    // takes the lead count, one that is "many" becomes 0, and null passes on to the next key, here
    // to 2.
    const Case cases[] = {
        {R"({"lead_count":"12","delivered_count":"many"})", 12, 0, "Leads received"},
        {R"({"lead_count":"12.0"})", 0, 0, "Leads received"},
        {R"({"lead_count":12.0})", 0, 0, "Leads received"},
        {R"({"total_leads":9,"delivered_leads":7})", 9, 7, "Leads received"},
        {R"({"count":"-4","delivered_count":null,"lead_delivered_count":2})", -4, 2, "Leads received"},
        {R"({"lead_count":3,"title":""})", 3, 3, ""},
        {R"({"lead_count":3,"title":null,"headline":"Batch in"})", 3, 3, "Batch in"},
        {R"({"lead_count":" 3"})", 0, 0, "Leads received"},
    };
    for (const Case& c : cases) {
        const LeadHomeAlert alert = lead_home_alerts::readAlert(boost::json::parse(c.json).as_object());
        EXPECT_EQ(alert.leadCount, c.leads) << c.json;
        EXPECT_EQ(alert.deliveredCount, c.delivered) << c.json;
        EXPECT_EQ(alert.title, QString::fromUtf8(c.title)) << c.json;
    }
    const LeadHomeAlert alert =
        lead_home_alerts::readAlert(boost::json::parse(R"({"id":42,"body":"","description":"d"})").as_object());
    EXPECT_EQ(alert.id, QStringLiteral("42"));
    // The empty body wins over the description "d". A null and an empty QString compare equal, so
    // this checks emptiness alone.
    EXPECT_EQ(alert.message, QString());
    // An id that is absent or unreadable is 0, as the dismissal sends it.
    for (const char* json : {R"({"lead_count":1})", R"({"id":null})", R"({"id":"x"})"}) {
        EXPECT_EQ(lead_home_alerts::readAlert(boost::json::parse(json).as_object()).id, QStringLiteral("0")) << json;
    }
}
