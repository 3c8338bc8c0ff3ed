// The intelligence workspace's filter sheets without widgets: typed amounts, the general sheet's apply
// and reset, the project sheet's choices, checks and filters, and the rows of the cluster list.
#include "services/intelligence/intelligence_v3_filter_forms.h"

#include "services/intelligence/intelligence_v3_controller.h"
#include "support/fakes/memory_preference_store.h"
#include "support/intelligence_v3_fake_source.h"

#include <gtest/gtest.h>

namespace {

const QLocale kFormsEnglish(QLocale::English);
constexpr char kFormsIdentity[] = "7:3:provider";

// The store comes before the controller because the controller is handed its address. Members are
// destroyed in reverse order, so the controller goes first and never holds a pointer to a store
// that is gone.
struct FormsController {
    fakes::MemoryPreferenceStore store;
    std::shared_ptr<v3_fake::FakeSource> source = std::make_shared<v3_fake::FakeSource>();
    IntelligenceV3Controller controller{QString::fromLatin1(kFormsIdentity),
                                        {source, &store}};
};

// Six fields are set, while the map switch and the maximum price keep their defaults. The tests
// below use these values as the state before a sheet is applied, so a changed value here changes
// what they expect.
IntelligenceV3Filters formsProjectFilters() {
    IntelligenceV3Filters filters;
    filters.area = QStringLiteral("Marina");
    filters.developer = QStringLiteral("Emaar");
    filters.ready = true;
    filters.minimumPrice = 1500000;
    filters.year = 2027;
    filters.payment = QStringLiteral("60/40");
    return filters;
}

}  // namespace

TEST(IntelligenceV3FilterForms, TypedAmountsReadArabicDigitsAndOnlyWellGroupedCommas) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // A comma counts as a thousands mark when groups of three digits follow it, so "2,027" is
    // 2027. In "1,5" a lone comma with one digit after it is the decimal point, giving 1.5.
    // "1,25,000" fits neither reading and gives no value rather than a guess. The Arabic marks
    // work alike: "٬" groups thousands and "٫" starts the decimals.
    const Case cases[] = {
        {"١٬٢٥٠٬٠٠٠", 1250000}, {"1,250,000", 1250000}, {"1,5", 1.5},     {"1,25,000", std::nullopt},
        {"2,027", 2027},        {"", std::nullopt},     {"  ", std::nullopt}, {"٢٬٥٠٠٬٠٠٠", 2500000},
        {"1 500 000", 1500000}, {"12.5", 12.5},         {"٣٫٥", 3.5},      {"abc", std::nullopt},
        {"1,250,000.75", 1250000.75},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(v3ModuleInputNumber(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

TEST(IntelligenceV3FilterForms, GeneralSheetAppliesAreaAndMapOnlyAndClearsProjectFields) {
    FormsController c;
    c.controller.setFilters(formsProjectFilters());
    V3GeneralFilterForm form(c.controller.filters());
    // The empty choice comes first, then the current area, although the list passed in lacks it.
    // The others follow sorted: Downtown stands before JVC, the reverse of the order given.
    EXPECT_EQ(form.areaOptions({QStringLiteral("JVC"), QStringLiteral("Downtown")}),
              QStringList({QString(), QStringLiteral("Marina"), QStringLiteral("Downtown"), QStringLiteral("JVC")}))
        << "an area the layer no longer holds is still offered and preselected";
    form.setMapped(true);
    bool readable = false;
    // The flag is captured by reference, so setting it later changes the answer of this same
    // function without building another.
    const std::function<bool()> canRead = [&readable] { return readable; };
    EXPECT_FALSE(form.apply(c.controller, canRead)) << "nothing without the read right";
    // A refused apply must leave the filters whole, not half written, so a field that the general
    // sheet would clear is looked at.
    EXPECT_EQ(c.controller.filters().developer, QStringLiteral("Emaar"));
    readable = true;
    EXPECT_TRUE(form.apply(c.controller, canRead));
    EXPECT_EQ(c.controller.filters().area, QStringLiteral("Marina"));
    EXPECT_TRUE(c.controller.filters().mapped);
    EXPECT_TRUE(c.controller.filters().developer.isEmpty());
    EXPECT_FALSE(c.controller.filters().ready);
    EXPECT_FALSE(c.controller.filters().year);
    // The two are the area and the map switch. Developer, completion, price, year and payment from
    // the starting filters no longer count.
    EXPECT_EQ(c.controller.filters().count(), 2);
    // Reset needs no form: it works on the controller's filters directly and asks for the read
    // right as apply does.
    EXPECT_TRUE(V3GeneralFilterForm::reset(c.controller, canRead));
    EXPECT_EQ(c.controller.filters().count(), 0);
    EXPECT_FALSE(c.controller.filters().mapped);
}

TEST(IntelligenceV3FilterForms, ProjectSheetChecksAmountsAndWritesEveryField) {
    FormsController c;
    c.controller.setFilters(formsProjectFilters());
    V3ProjectFilterForm form(c.controller.filters());
    // The form holds its amounts as text. A price is written with one decimal and a year without
    // any, and this text must be readable again when the sheet is applied untouched.
    EXPECT_EQ(form.minimum, QStringLiteral("1500000.0"));
    EXPECT_EQ(form.year, QStringLiteral("2027"));
    EXPECT_EQ(form.completion, V3ProjectFilterForm::Completion::ready);
    const std::function<bool()> canRead = [] { return true; };

    // Two fields are wrong at once, to show that one apply reports both instead of stopping at the
    // first. The minimum still holds its prefilled "1500000.0", which reads back well and gets no
    // error.
    form.year = QStringLiteral("2027.5");
    form.maximum = QStringLiteral("-3");
    auto outcome = form.apply(kFormsEnglish, c.controller, canRead);
    EXPECT_FALSE(outcome.closes);
    EXPECT_EQ(outcome.fieldErrors.value(int(V3ProjectFilterForm::Field::year)), QStringLiteral("Enter a valid number"));
    EXPECT_EQ(outcome.fieldErrors.value(int(V3ProjectFilterForm::Field::maximum)), QStringLiteral("Enter a valid number"));
    EXPECT_FALSE(outcome.fieldErrors.contains(int(V3ProjectFilterForm::Field::minimum)));

    // Each field is readable now, the year as 2027, but 2,000,000 lies above 1,500,000. The fault
    // belongs to the pair, so it arrives as the sheet's message.
    form.year = QStringLiteral("2,027");
    form.minimum = QStringLiteral("2,000,000");
    form.maximum = QStringLiteral("1,500,000");
    outcome = form.apply(kFormsEnglish, c.controller, canRead);
    EXPECT_FALSE(outcome.closes);
    EXPECT_EQ(outcome.message, QStringLiteral("Minimum price exceeds maximum"));
    // The controller keeps the price it had before the sheet was opened, not the 2,000,000 that
    // was typed.
    EXPECT_EQ(c.controller.filters().minimumPrice, 1500000) << "unchanged";

    // An empty maximum means no upper limit, so there is nothing to compare the minimum with.
    form.maximum.clear();
    form.minimum = QStringLiteral("٢٬٥٠٠٬٠٠٠");
    form.completion = V3ProjectFilterForm::Completion::offplan;
    form.mapped = true;
    outcome = form.apply(kFormsEnglish, c.controller, canRead);
    EXPECT_TRUE(outcome.closes);
    const IntelligenceV3Filters& applied = c.controller.filters();
    EXPECT_EQ(applied.minimumPrice, 2500000);
    EXPECT_FALSE(applied.maximumPrice) << "a minimum alone is accepted";
    EXPECT_EQ(applied.year, 2027);
    EXPECT_EQ(applied.ready, false);
    EXPECT_EQ(applied.developer, QStringLiteral("Emaar"));
    EXPECT_EQ(applied.area, QStringLiteral("Marina"));
    EXPECT_TRUE(applied.mapped);

    EXPECT_FALSE(V3ProjectFilterForm::reset(c.controller, [] { return false; }));
    EXPECT_TRUE(V3ProjectFilterForm::reset(c.controller, canRead));
    EXPECT_EQ(c.controller.filters().count(), 0) << "Reset clears every filter";
}

// A typed year is a whole number a year can hold or the field says it is not valid: a huge one is
// refused, never cast past the range, and the filters keep the year they had.
TEST(IntelligenceV3FilterForms, AHugeOrUnreadableTypedYearIsRefusedWithTheFieldsError) {
    const std::function<bool()> canRead = [] { return true; };
    // 2147483648 is one more than a signed 32-bit integer can hold, and 1e300 is a finite double
    // far beyond it. The last entry is the first one in Arabic digits, so the range must hold
    // after the digits are converted too.
    const char* const refused[] = {"99999999999", "2147483648", "1e300",      "2027.5",
                                   "-1",          "abc",        "٩٩٩٩٩٩٩٩٩٩٩"};
    // Each pass gets its own controller, so the 2027 read at the end cannot be left over from an
    // earlier entry.
    for (const char* typed : refused) {
        FormsController c;
        c.controller.setFilters(formsProjectFilters());
        V3ProjectFilterForm form(c.controller.filters());
        form.year = QString::fromUtf8(typed);
        const auto outcome = form.apply(kFormsEnglish, c.controller, canRead);
        EXPECT_FALSE(outcome.closes) << typed;
        EXPECT_EQ(outcome.fieldErrors.value(int(V3ProjectFilterForm::Field::year)),
                  QStringLiteral("Enter a valid number"))
            << typed;
        EXPECT_EQ(c.controller.filters().year, 2027) << typed;
    }
    // This form starts from empty filters, so a year in the result could come from the typed text
    // alone. applied() gives the filters without an outcome, so it has to drop the unusable year
    // by itself.
    FormsController c;
    V3ProjectFilterForm form(c.controller.filters());
    form.year = QStringLiteral("99999999999");
    EXPECT_FALSE(form.applied().year) << "no year rather than a wrapped one";
    form.year = QStringLiteral("٢٠٣٠");
    EXPECT_TRUE(form.apply(kFormsEnglish, c.controller, canRead).closes);
    EXPECT_EQ(c.controller.filters().year, 2030);
}

TEST(IntelligenceV3FilterForms, ChoicesGrowWithTheLoadedProjectsAndKeepTheCurrentValue) {
    // The data holds the awkward cases: a developer with spaces around the name, "apartment" in
    // two projects, and a building whose developer must not reach the project choices.
    const IntelligenceV3Entities items = {
        v3_fake::entity(R"({"id":"p1","developer":"Sobha","propertyTypes":["villa","apartment"],"paymentTags":["60/40"]})",
                        IntelligenceV3Layer::projects),
        v3_fake::entity(R"({"id":"p2","developer":" Emaar ","propertyTypes":["apartment"],"availabilityStatus":"available"})",
                        IntelligenceV3Layer::projects),
        v3_fake::entity(R"({"id":"b1","developer":"Nakheel"})", IntelligenceV3Layer::buildings),
    };
    EXPECT_EQ(V3ProjectFilterForm::options(items, "developer"), QStringList({QStringLiteral("Emaar"), QStringLiteral("Sobha")}));
    // A list field gives one choice per element, merged over the projects without repeats and
    // sorted, so "apartment" comes before "villa" although p1 names it second.
    EXPECT_EQ(V3ProjectFilterForm::options(items, "propertyTypes"),
              QStringList({QStringLiteral("apartment"), QStringLiteral("villa")}));
    // p1 has no such field and adds nothing, not even an empty choice.
    EXPECT_EQ(V3ProjectFilterForm::options(items, "availabilityStatus"), QStringList({QStringLiteral("available")}));
    // The current value is put in after the empty choice when the options lack it. In the next
    // check it is among them already and must not appear twice.
    EXPECT_EQ(V3ProjectFilterForm::choices(QStringLiteral("Meraas"), {QStringLiteral("Emaar"), QStringLiteral("Sobha")}),
              QStringList({QString(), QStringLiteral("Meraas"), QStringLiteral("Emaar"), QStringLiteral("Sobha")}));
    EXPECT_EQ(V3ProjectFilterForm::choices(QStringLiteral("Emaar"), {QStringLiteral("Emaar")}),
              QStringList({QString(), QStringLiteral("Emaar")}));
}

TEST(IntelligenceV3FilterForms, ClusterListRowsFollowTheVisibleOrderAndAccess) {
    const auto a = v3_fake::entity(R"({"id":"b1","name":"Tower","area":"Marina","lat":25.1,"lng":55.1})");
    const auto b = v3_fake::entity(R"({"id":"b2","name":"Bay","area":"Downtown"})");
    const auto c = v3_fake::entity(R"({"id":"b3","name":"Other","area":"JVC","lat":25.2,"lng":55.2})");
    const IntelligenceV3Entities visible = {a, b, c};
    // The keys name b before a, yet the rows come in the order of the visible list. c is visible
    // but not asked for, and a key without a visible building is passed over without leaving a
    // gap.
    const auto rows = v3ClusterListRows(kFormsEnglish, visible, {b->key(), a->key(), QStringLiteral("buildings:gone")}, true);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].title, QStringLiteral("Tower"));
    EXPECT_EQ(rows[0].subtitle, QStringLiteral("Marina\nApproved building point"));
    // b2 has no coordinates, so its second line tells of the missing location instead of an
    // approved point.
    EXPECT_EQ(rows[1].subtitle, QStringLiteral("Downtown\nLocation not provided"));
    EXPECT_TRUE(v3ClusterListRows(kFormsEnglish, visible, {a->key()}, false).empty()) << "access lost: no records";
}
