// The records' readers of a number given as text (a price "1,265,000", a coordinate "25.0458…") give the
// correctly rounded double of the text, std::from_chars's, for the hard numerals within the double's
// range, as the JSON readers do for the same numeral written as a number.
#include "models/intelligence/intelligence_v3_models.h"
#include "models/maps_v3/maps_v3_models.h"
#include "models/projects/api_pick.h"
#include "support/hard_numerals.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>

#include <boost/json/string.hpp>
#include <boost/json/value.hpp>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

TEST(TextNumbers, EachRecordReaderReadsATextAsTheJsonNumberItWrites) {
    for (const hard_numerals::Numeral& numeral : hard_numerals::kTable) {
        const std::string text(numeral.text);
        SCOPED_TRACE(text);
        double expected = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), expected).ec != std::errc()) {
            continue;  // past the double's range: no number for a text
        }
        const boost::json::value asText = boost::json::string(text);
        const auto same = [expected](const std::optional<double>& read) {
            return read.has_value() && hard_numerals::sameBits(*read, expected);
        };
        EXPECT_TRUE(same(api::doubleOf(asText)));
        EXPECT_TRUE(same(v3NumberOf(&asText)));
        EXPECT_TRUE(same(maps_v3_models::parseDecimal(QString::fromStdString(text))));
        // And written as a number, through the tree.
        const boost::json::value asNumber = json_read::parse(text);
        EXPECT_TRUE(same(api::doubleOf(asNumber)));
        EXPECT_TRUE(same(v3NumberOf(&asNumber)));
    }
}
