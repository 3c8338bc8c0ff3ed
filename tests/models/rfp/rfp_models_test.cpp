// The RFP records: the session's stored form and its validation, the brief's status, reopen and
// extension rules at a given instant, the reply's phone and project id rules, and the tolerant readers.
#include "locale/qstring_printer.h"
#include "models/rfp/rfp_models.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// Checks the RFP session, brief, reply, detail and value readers against JSON built in place.
// Every rule that depends on time receives kNow as an argument, so the results do not change with
// the machine's clock. Cases sit one second or one hour either side of a limit to fix on which
// side the limit itself falls. Where a record cannot be used the readers throw RfpFormatError,
// while RfpSession::decode returns an empty optional instead.
const QDateTime kNow = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// as_object throws when the literal is not an object, so a mistyped case fails loudly instead of
// reading as an empty record.
boost::json::object object(std::string_view json) {
    return json_read::parse(json).as_object();
}

// ISODate writes whole seconds and ends a UTC time in "Z", so offsets from kNow must be whole
// seconds to survive the trip through text.
QString at(const QDateTime& time) {
    return time.toString(Qt::ISODate);
}

// A well-formed token, 64 hex digits, for rows whose defect lies elsewhere.
const QString kToken = QString(64, u'a');

}  // namespace

TEST(RfpSessionTest, StoredFormRoundTripsAndInvalidDataGivesNone) {
    // Half upper-case and half lower-case hex: the comparison below shows that the token comes
    // back without its case being changed.
    const RfpSession session{QStringLiteral("a@b.co"), QString(32, u'A') + QString(32, u'f'), kNow.addSecs(60)};
    const std::optional<RfpSession> back = RfpSession::decode(session.encode(), kNow);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->email, session.email);
    EXPECT_EQ(back->token, session.token);
    EXPECT_EQ(back->expiresAt, session.expiresAt);
    // The closing quote belongs to the search, so the "Z" must end a JSON string: the expiry is
    // stored in UTC.
    EXPECT_TRUE(session.encode().contains(QStringLiteral("Z\"")));

    const QString future = at(kNow.addSecs(1));
    // Each row that holds an object spoils one field and keeps the others valid, so the refusal
    // can only come from that field.
    const struct {
        QString stored;
        const char* why;
    } refused[] = {
        {QStringLiteral("not json"), "not JSON"},
        {QStringLiteral("[1]"), "a list"},
        {QStringLiteral(R"({"email":"a@b.co","token":"%1","expiresAt":"%2"})").arg(QString(63, u'a'), future), "63 hex"},
        {QStringLiteral(R"({"email":"a@b.co","token":"%1","expiresAt":"%2"})").arg(QString(63, u'a') + u'g', future), "not hex"},
        {QStringLiteral(R"({"email":7,"token":"%1","expiresAt":"%2"})").arg(kToken, future), "e-mail a number"},
        {QStringLiteral(R"({"email":"a@b.co","token":"%1","expiresAt":"soon"})").arg(kToken), "unreadable expiry"},
        {QStringLiteral(R"({"email":"a@b.co","token":"%1","expiresAt":"%2"})").arg(kToken, at(kNow)), "expires now"},
    };
    // The last row expires exactly at kNow and is refused, while the same shape with one second
    // left is accepted below: the expiry must lie strictly after now.
    for (const auto& c : refused) {
        EXPECT_FALSE(RfpSession::decode(c.stored, kNow)) << c.why;
    }
    EXPECT_FALSE(RfpSession::decode(std::nullopt, kNow));
    // The control case: it uses the same template as the refused rows, which shows that the
    // template itself is acceptable.
    EXPECT_TRUE(RfpSession::decode(QStringLiteral(R"({"email":"a@b.co","token":"%1","expiresAt":"%2"})").arg(kToken, future), kNow));
}

TEST(RfpBriefTest, StatusReopenAndExtensionFollowTheClock) {
    // extra is spliced in before the closing brace, so it must begin with a comma. The
    // three-argument arg() replaces all markers in one pass, so a percent sign inside an argument
    // is not replaced again.
    const auto brief = [](const QString& status, const QDateTime& expires, const QString& extra = QString()) {
        return RfpBrief(object(QStringLiteral(R"({"id":7,"status":"%1","expiresAt":"%2"%3})")
                                   .arg(status, at(expires), extra)
                                   .toStdString()));
    };
    EXPECT_EQ(brief(QStringLiteral("open"), kNow.addSecs(1)).statusAt(kNow), QStringLiteral("open"));
    // A deadline equal to now already counts as expired; one second earlier the brief is still
    // open.
    EXPECT_EQ(brief(QStringLiteral("open"), kNow).statusAt(kNow), QStringLiteral("expired"));
    EXPECT_EQ(brief(QStringLiteral("closed"), kNow.addDays(2)).statusAt(kNow), QStringLiteral("closed"));
    // The clock only turns open into expired. A stored closed or expired status stays, even with
    // two days left.
    EXPECT_EQ(brief(QStringLiteral("expired"), kNow.addDays(2)).statusAt(kNow), QStringLiteral("expired"));
    EXPECT_EQ(brief(QString(), kNow.addDays(2)).statusAt(kNow), QStringLiteral("open"));
    // Reopening needs both a closed status and a deadline still ahead; the next two lines each
    // break one of these.
    EXPECT_TRUE(brief(QStringLiteral("closed"), kNow.addSecs(1)).canReopen(kNow));
    EXPECT_FALSE(brief(QStringLiteral("closed"), kNow.addSecs(-1)).canReopen(kNow));
    EXPECT_FALSE(brief(QStringLiteral("open"), kNow.addSecs(60)).canReopen(kNow));
    EXPECT_EQ(brief(QStringLiteral("open"), kNow).id(), QStringLiteral("7"));

    // canExtend and extensions are raw JSON fragments, so "\"true\"" is a text and "\"0\"" a
    // quoted number. The text "true" does not permit an extension, but the text "0" counts as zero
    // extensions used. Publication 47 hours ago is inside the window and 48 hours is outside it.
    const struct {
        qint64 hoursAgo;
        const char* canExtend;
        const char* extensions;
        bool extendable;
    } cases[] = {
        {47, "true", "0", true},  {48, "true", "0", false}, {47, "true", "1", false},
        {47, "false", "0", false}, {47, "\"true\"", "0", false}, {47, "true", "\"0\"", true},
    };
    for (const auto& c : cases) {
        // The deadline is always a day ahead, so the brief is open and only the three columns of
        // the row decide.
        const RfpBrief b = brief(QStringLiteral("open"), kNow.addDays(1),
                                 QStringLiteral(R"(,"createdAt":"%1","canExtend":%2,"extensionCount":%3)")
                                     .arg(at(kNow.addSecs(-3600 * c.hoursAgo)), QString::fromLatin1(c.canExtend),
                                          QString::fromLatin1(c.extensions)));
        EXPECT_EQ(b.canExtendAt(kNow), c.extendable) << c.hoursAgo << " h, " << c.canExtend << ", " << c.extensions;
    }
    EXPECT_FALSE(brief(QStringLiteral("open"), kNow.addDays(1), QStringLiteral(R"(,"canExtend":true)")).canExtendAt(kNow))
        << "without a publication instant";
}

TEST(RfpBriefTest, ARecordWithoutIdOrReadableDeadlineIsRefused) {
    EXPECT_THROW(RfpBrief(object(R"({"expiresAt":"2026-03-10T12:00:00Z"})")), RfpFormatError);
    EXPECT_THROW(RfpBrief(object(R"({"id":"","expiresAt":"2026-03-10T12:00:00Z"})")), RfpFormatError);
    EXPECT_THROW(RfpBrief(object(R"({"id":"b","expiresAt":"tomorrow"})")), RfpFormatError);
    EXPECT_THROW(RfpReply(object(R"({"message":"x"})")), RfpFormatError);
    // An object in place of the list is an error, not an empty list, and in the next check one
    // non-object element fails the whole detail.
    EXPECT_THROW((void)RfpDetail::fromJson(object(R"({"brief":{"id":"b","expiresAt":"2026-03-10T12:00:00Z"},"responses":{}})")),
                 RfpFormatError);
    EXPECT_THROW((void)RfpDetail::fromJson(object(R"({"brief":{"id":"b","expiresAt":"2026-03-10T12:00:00Z"},"responses":[3]})")),
                 RfpFormatError);
    const RfpDetail detail = RfpDetail::fromJson(
        object(R"({"brief":{"id":"b","expiresAt":"2026-03-10T16:00:00+04:00","responseCount":"3","shortlistCount":2.9},)"
               R"("responses":[{"id":"r1"},{"id":2}]})"));
    // 16:00 at +04:00 is 12:00 UTC, and QDateTime compares instants, so a deadline with an offset
    // equals kNow.
    EXPECT_EQ(detail.brief.expiresAt(), kNow);
    EXPECT_EQ(detail.brief.responseCount(), 3);
    // 2.9 is cut to 2, and the text "3" above reads as a number.
    EXPECT_EQ(detail.brief.shortlistCount(), 2);
    ASSERT_EQ(detail.responses.size(), 2U);
    EXPECT_EQ(detail.responses[1].id(), QStringLiteral("2"));
}

TEST(RfpReplyTest, PhoneOnlyWhenShortlistedAndWellFormed) {
    // The phone column includes its JSON quotes, so the row without them sends a number, which is
    // accepted and returned as text. Five digits after a plus are too few, six are enough, 25 are
    // too many, and letters spoil the number.
    const struct {
        const char* shortlisted;
        const char* phone;
        const char* shown;  // nullptr: none
    } cases[] = {
        {"true", R"("+971 (50) 123-4567")", "+971 (50) 123-4567"},
        {"false", R"("+971501234567")", nullptr},
        {"\"true\"", R"("+971501234567")", nullptr},
        {"true", R"("+12345")", nullptr},
        {"true", R"("123456")", "123456"},
        {"true", R"("+971 50 CALL ME")", nullptr},
        {"true", R"("+1234567890123456789012345")", nullptr},
        {"true", "971501234567", "971501234567"},
        {"true", "null", nullptr},
    };
    for (const auto& c : cases) {
        const RfpReply reply(object(std::string(R"({"id":"r","shortlisted":)") + c.shortlisted + R"(,"qova":{"phone":)" + c.phone + "}}"));
        // The phone is returned as it was written, spaces and brackets included; nothing is
        // normalised.
        EXPECT_EQ(reply.phone(), c.shown ? std::optional<QString>(QString::fromUtf8(c.shown)) : std::nullopt) << c.phone;
    }
    const RfpReply plain(object(R"({"id":"r","qova":"Omar"})"));
    // A qova that is a text reads as an empty object, so "Omar" is not taken for the name.
    EXPECT_TRUE(plain.qova().empty());
    EXPECT_EQ(plain.name(), QString());
    EXPECT_FALSE(plain.shortlisted());
}

TEST(RfpReplyTest, ProjectIdOnlyForAShortSafeText) {
    // One character over the limit: 100 characters are still offered in the table below.
    const std::string longId(101, 'p');
    // The number 42 is refused here although a numeric phone is accepted: a project id must arrive
    // as text.
    const struct {
        std::string value;
        bool offered;
    } cases[] = {
        {R"("marina-vista_2")", true}, {"42", false}, {R"("bad/id")", false}, {R"("")", false},
        {"\"" + std::string(100, 'p') + "\"", true}, {"\"" + longId + "\"", false}, {R"("a b")", false},
    };
    for (const auto& c : cases) {
        const RfpReply reply(object(R"({"id":"r","projectId":)" + c.value + "}"));
        EXPECT_EQ(reply.projectId().has_value(), c.offered) << c.value;
    }
}

TEST(RfpValuesTest, NumbersFoldAndTextFormsRead) {
    // Eastern Arabic digits and their thousands separators fold to plain ASCII digits. The next
    // line does the same for Persian digits with commas and spaces.
    EXPECT_EQ(rfp_values::rfpAsciiNumber(QStringLiteral("٢٬٥٠٠٬٠٠٠")), QStringLiteral("2500000"));
    EXPECT_EQ(rfp_values::rfpAsciiNumber(QStringLiteral(" ۲,۵۰۰ 000 ")), QStringLiteral("2500000"));
    // A text that is not a number comes back whole, not shortened to "12".
    EXPECT_EQ(rfp_values::rfpAsciiNumber(QStringLiteral("12a")), QStringLiteral("12a"));
    const boost::json::object values = object(R"({"n":null,"i":12.7,"t":" 40 ","x":"4x","b":true,"s":"true"})");
    EXPECT_EQ(rfp_values::text(values, "n"), QString());
    EXPECT_EQ(rfp_values::text(values, "missing"), QString());
    EXPECT_EQ(rfp_values::integer(values.if_contains("i")), 12);
    EXPECT_EQ(rfp_values::integer(values.if_contains("t")), 40);
    // "4x" gives 0, not the leading 4, while the padded " 40 " above is trimmed and read.
    EXPECT_EQ(rfp_values::integer(values.if_contains("x")), 0);
    EXPECT_TRUE(rfp_values::flag(values.if_contains("b")));
    // The text "true" is no flag, which matches how canExtend and shortlisted behave above.
    EXPECT_FALSE(rfp_values::flag(values.if_contains("s")));
    EXPECT_THROW((void)rfp_values::object(boost::json::value(3)), RfpFormatError);
    EXPECT_EQ(RfpFailure(QStringLiteral("auth"), 401).toString(), QStringLiteral("RfpFailure(auth)"));
}
