// The map filter editor's rules: the amount parser and range, the facet picker, the editor's presets,
// counts, facets and texts, and the page's apply flow with its payment check.
#include "services/maps_v3/maps_v3_catalog_controller.h"
#include "services/maps_v3/maps_v3_catalog_repository.h"
#include "services/maps_v3/maps_v3_filter_controls.h"
#include "services/maps_v3/maps_v3_filter_editor_state.h"
#include "services/maps_v3/maps_v3_filter_flow.h"
#include "support/maps_v3_fake_http.h"
#include "utils/json_read.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using maps_v3_filter_controls::mapsV3ParseAmount;

namespace {

MapsV3ProjectList projectsOf(std::initializer_list<std::string_view> items) {
    MapsV3Projects projects;
    // Projects are read from JSON by the model's own reader, so absent fields are missing here
    // just as they would be in a server answer.
    for (const std::string_view item : items) {
        projects.push_back(MapsV3Project::fromJson(json_read::asObject(json_read::parse(item))));
    }
    return makeProjectList(std::move(projects));
}

// Labels are compared as text, since comparing the raw pointers would compare addresses. An
// unknown label throws, so a renamed preset stops the test instead of quietly testing another one.
const MapsV3AmountPreset& preset(const char* label) {
    for (const MapsV3AmountPreset& candidate : maps_v3_filter_editor::presets()) {
        if (QString::fromUtf8(candidate.label) == QString::fromUtf8(label)) {
            return candidate;
        }
    }
    throw std::logic_error("no preset");
}

// Everything else keeps its default. Later tests rely on that: the catalogue counts as still
// loading, and payment data as not yet there.
MapsV3FilterEditorInputs inputsWith(MapsV3ProjectList projects, QString query = {}) {
    MapsV3FilterEditorInputs inputs;
    inputs.projects = std::move(projects);
    inputs.query = std::move(query);
    return inputs;
}

// The gaps matter as much as the values: Alpha and Beta have a starting price, only Gamma has a
// price per square foot, only Alpha has layouts, and nobody has a payment plan or a property type.
// It is a function, so each editor gets a list of its own.
const auto kCatalogue = [] {
    return projectsOf({
        R"({"id":"a","name":"Alpha","developer":"Emaar","district":"Al Barsha","availabilityStatus":"available","startingPriceAed":1500000,"layouts":["1BR","2BR"]})",
        R"({"id":"b","name":"Beta","developer":"Emaar","district":"Marina","availabilityStatus":"launch","startingPriceAed":900000})",
        R"({"id":"c","name":"Gamma","developer":"Sobha","district":"Marina","availabilityStatus":"sold_out","pricePerSqftAed":1500})",
    });
};

}  // namespace

TEST(MapsV3FilterControls, ParsesTypedAmounts) {
    struct Case {
        const char16_t* typed;
        std::optional<double> expected;
    };
    // Once a separator is used, the groups after it must have exactly three digits, so "1,25" and
    // "12 34" fail while plain "1250000" passes. A decimal point needs digits on both sides.
    // Signs, letters and currency words are refused rather than stripped, and zero is a valid
    // amount. The first Arabic case reads 1, 250 and 000, the same 1,250,000 as the Latin ones.
    const Case cases[] = {
        {u"1,250,000", 1'250'000},
        {u"1 250 000", 1'250'000},
        {u"1250000", 1'250'000},
        {u"\u0661\u066c\u0662\u0665\u0660\u066c\u0660\u0660\u0660", 1'250'000},  // Arabic-Indic, Arabic separator
        {u"\u06f1\u06f2\u06f5\u06f0\u06f0\u06f0\u06f0", 1'250'000},              // Persian digits
        {u"\u0662\u066c\u0665\u0660\u0660\u066b\u0667\u0665", 2500.75},           // Arabic decimal separator
        {u"2,500.75", 2500.75},
        {u"  0 ", 0},
        {u"1,25", std::nullopt},
        {u"12 34", std::nullopt},
        {u"5k", std::nullopt},
        {u"1.5M", std::nullopt},
        {u".5", std::nullopt},
        {u"5.", std::nullopt},
        {u"-5", std::nullopt},
        {u"1,,000", std::nullopt},
        {u"AED 100", std::nullopt},
        {u"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mapsV3ParseAmount(QString::fromUtf16(c.typed)), c.expected) << QString::fromUtf16(c.typed).toStdString();
    }
}

TEST(MapsV3FilterControls, AmountRangeTextsAndValidation) {
    EXPECT_EQ(MapsV3AmountRangeState::text(1'000'000), QStringLiteral("1,000,000"));
    EXPECT_EQ(MapsV3AmountRangeState::text(2500.5), QStringLiteral("2,500.5"));
    EXPECT_EQ(MapsV3AmountRangeState::text(999), QStringLiteral("999"));
    // An absent amount is an empty field, not a zero.
    EXPECT_EQ(MapsV3AmountRangeState::text(std::nullopt), QString());

    MapsV3AmountRangeState range(std::nullopt, 3'000'000);
    EXPECT_EQ(range.maxText(), QStringLiteral("3,000,000"));
    // Both texts are passed on each change and the report covers the pair. Spaces alone mean no
    // bound, which is valid, unlike text that cannot be read.
    auto report = range.changed(QStringLiteral("   "), QString());
    EXPECT_TRUE(report.valid) << "blanks count as empty";
    EXPECT_FALSE(report.min);
    // Each amount is fine alone, but 3,000,000 is above 1,000,000. The report is invalid yet still
    // carries both, so the caller can hold on to what was typed.
    report = range.changed(QStringLiteral("3,000,000"), QStringLiteral("1,000,000"));
    EXPECT_EQ(range.error(), QStringLiteral("Minimum must not exceed maximum."));
    EXPECT_FALSE(report.valid);
    EXPECT_EQ(report.min, 3'000'000) << "both amounts still reported";
    EXPECT_EQ(report.max, 1'000'000);
    report = range.changed(QStringLiteral("5k"), QStringLiteral("x"));
    EXPECT_EQ(range.error(), QStringLiteral("Enter a valid positive amount.")) << "only the parse error when both are wrong";
    // Text that cannot be read leaves its bound absent, so the valid flag is what tells it from an
    // empty field.
    EXPECT_FALSE(report.min);
    EXPECT_TRUE(range.changed(QStringLiteral("7"), QStringLiteral("7")).valid) << "equal bounds are valid";

    // A new initial maximum replaces the text; the value the user just typed stays as typed.
    MapsV3AmountRangeState typed(std::nullopt, std::nullopt);
    (void)typed.changed(QString(), QStringLiteral("1000000"));
    // The arguments are the old minimum and maximum, then the new ones. The new maximum equals
    // what the typed 1000000 already means, so nothing changes and the commas are not forced in.
    // In the next call 2,000,000 differs from the typed amount, so the text is replaced and the
    // result is true.
    EXPECT_FALSE(typed.updateInitial(std::nullopt, std::nullopt, std::nullopt, 1'000'000));
    EXPECT_EQ(typed.maxText(), QStringLiteral("1000000"));
    EXPECT_TRUE(typed.updateInitial(std::nullopt, 1'000'000, std::nullopt, 2'000'000));
    EXPECT_EQ(typed.maxText(), QStringLiteral("2,000,000"));
}

TEST(MapsV3FilterControls, FacetPickerSearchKeepsHiddenSelections) {
    // Marina starts out selected, so the search that follows hides a chosen entry.
    MapsV3FacetPickerState picker({{QStringLiteral("al barsha"), QStringLiteral("Al Barsha"), 2, {}},
                                   {QStringLiteral("marina"), QStringLiteral("Marina"), 1, {}}},
                                  {QStringLiteral("marina")});
    picker.setSearchText(QStringLiteral("AL-BARSHA"));
    ASSERT_EQ(picker.visible().size(), 1u) << "case and punctuation ignored";
    picker.toggle(QStringLiteral("al barsha"));
    EXPECT_EQ(picker.selected(), (MapsV3TextSet{QStringLiteral("al barsha"), QStringLiteral("marina")}))
        << "the hidden key stays selected";
    picker.setSearchText(QStringLiteral("zzz"));
    EXPECT_TRUE(picker.visible().empty());
    // Clearing drops the whole selection, although the current search shows none of it.
    picker.clear();
    EXPECT_TRUE(picker.selected().empty());
}

TEST(MapsV3FilterEditor, PresetsSelectDeselectAndRecreateTheFields) {
    MapsV3FilterEditorState editor(inputsWith(kCatalogue()));
    const MapsV3AmountPreset& band = preset("AED 1M\u20133M");
    // Tapping a preset sets both bounds, and tapping it again removes both. Only Alpha matches at
    // 1,500,000: Beta's 900,000 is below the band and Gamma has no price, which a range excludes.
    editor.tapPreset(band);
    EXPECT_EQ(editor.value().minPrice, 1'000'000);
    EXPECT_EQ(editor.value().maxPrice, 3'000'000);
    EXPECT_TRUE(editor.presetSelected(band));
    EXPECT_EQ(editor.matchCount(), 1);
    editor.tapPreset(band);
    EXPECT_FALSE(editor.value().minPrice);
    EXPECT_FALSE(editor.value().maxPrice);
    // The revision goes up by one for each tap, here two. It moves when the editor itself sets the
    // amounts and stays put for typed ones, so fields are not rebuilt under the user's cursor.
    EXPECT_EQ(editor.revision(MapsV3AmountSection::price), 2) << "the fields are re-created empty";

    editor.rangeChanged(MapsV3AmountSection::price, std::nullopt, 3'000'000, true);
    // A maximum of 3,000,000 with no minimum is not the band, though its upper end agrees. Both
    // ends have to match before the preset shows as selected, and typed amounts count the same as
    // tapped ones.
    EXPECT_FALSE(editor.presetSelected(band)) << "an open bound equals only an absent one";
    editor.rangeChanged(MapsV3AmountSection::price, 1'000'000, 3'000'000, true);
    EXPECT_TRUE(editor.presetSelected(band));
    EXPECT_EQ(editor.revision(MapsV3AmountSection::price), 2) << "typing keeps the fields";

    // Typing 5 and 3: apply disabled, the section's clear shown, both amounts held.
    editor.rangeChanged(MapsV3AmountSection::pricePerSqft, 5, 3, false);
    // The false passed above is the range field's own verdict. The editor keeps the amounts 5 and
    // 3 but blocks applying until the section is valid or cleared.
    EXPECT_FALSE(editor.applyEnabled());
    EXPECT_TRUE(editor.sectionClearShown(MapsV3AmountSection::pricePerSqft));
    EXPECT_EQ(editor.value().minPricePerSqft, 5);
    editor.clearSection(MapsV3AmountSection::pricePerSqft);
    EXPECT_TRUE(editor.applyEnabled());
    EXPECT_FALSE(editor.sectionClearShown(MapsV3AmountSection::pricePerSqft));
    // Alpha and Beta have a starting price and Gamma does not, hence 2 of 3.
    EXPECT_EQ(editor.coverage(MapsV3AmountSection::price),
              QStringLiteral("Recorded values: 2 / 3. Ranges exclude missing values."));
}

TEST(MapsV3FilterEditor, ClearAllAndActiveLine) {
    MapsV3FilterEditorState editor(inputsWith(kCatalogue()));
    EXPECT_FALSE(editor.clearAllEnabled()) << "empty filters, valid fields";
    EXPECT_FALSE(editor.activeLine());
    // No amounts together with an invalid flag is what unreadable text produces. The filters are
    // still empty, so only the flag can enable the button here.
    editor.rangeChanged(MapsV3AmountSection::price, std::nullopt, std::nullopt, false);
    EXPECT_TRUE(editor.clearAllEnabled()) << "invalid text alone enables it";
    editor.reset();
    EXPECT_FALSE(editor.clearAllEnabled());
    // A reset moves the revision of both sections, including the one nobody touched, so text left
    // in either field goes away.
    EXPECT_EQ(editor.revision(MapsV3AmountSection::price), 1);
    EXPECT_EQ(editor.revision(MapsV3AmountSection::pricePerSqft), 1);

    // A promotion's project restriction: shown as one active filter although no control holds it.
    MapsV3FilterEditorInputs inputs = inputsWith(kCatalogue());
    inputs.filters.projectIds = {QStringLiteral("a")};
    MapsV3FilterEditorState restricted(inputs);
    EXPECT_EQ(restricted.activeLine(), QStringLiteral("Active filters: 1"));
    EXPECT_TRUE(restricted.clearAllEnabled());
    restricted.reset();
    EXPECT_TRUE(restricted.value().projectIds.empty());
    // All three projects match again, so the reset also removed the restriction to project "a"
    // that no control shows.
    EXPECT_EQ(restricted.matchCount(), 3);
}

TEST(MapsV3FilterEditor, PaymentCheckAndCompactTexts) {
    MapsV3FilterEditorState editor(inputsWith(kCatalogue()));
    // No project in this catalogue has a payment plan, so the live count falls to 0 and the hint
    // about widening the filters appears.
    editor.togglePaymentType(QStringLiteral("monthly_1_percent"));
    EXPECT_FALSE(editor.paymentCheckPending()) << "1% monthly keeps the live count";
    EXPECT_EQ(editor.countLine(), QStringLiteral("Matching projects: 0"));
    EXPECT_EQ(editor.emptyHint(), QStringLiteral("Try fewer filters or a wider range."));
    EXPECT_EQ(editor.applyLabel(), QStringLiteral("Show results (0)"));
    editor.togglePaymentType(QStringLiteral("monthly"));
    // With "monthly" added the plans have to be fetched before anything can be counted. Until then
    // the count, the number on the button and the empty hint are held back, so that no unproven
    // zero is shown.
    EXPECT_TRUE(editor.paymentCheckPending());
    EXPECT_EQ(editor.countLine(), QStringLiteral("Apply to check payment filters"));
    EXPECT_EQ(editor.applyLabel(), QStringLiteral("Apply"));
    EXPECT_FALSE(editor.emptyHint());

    MapsV3FilterEditorState typing(inputsWith(kCatalogue()));
    // Compact mode shortens the title and count, takes the number off the button and hides the
    // catalogue line, which comes back when the mode is switched off.
    typing.setCompact(true);
    EXPECT_EQ(typing.title(), QStringLiteral("Filter"));
    EXPECT_EQ(typing.countLine(), QStringLiteral("Matches: 3"));
    EXPECT_EQ(typing.applyLabel(), QStringLiteral("Apply"));
    EXPECT_FALSE(typing.catalogueLine());
    typing.setCompact(false);
    EXPECT_EQ(typing.catalogueLine(), QStringLiteral("Catalogue still loading"));
}

TEST(MapsV3FilterEditor, NoProjects) {
    MapsV3FilterEditorState editor(inputsWith(makeProjectList()));
    for (const MapsV3Facet facet : {MapsV3Facet::availability, MapsV3Facet::developer, MapsV3Facet::ownership}) {
        // "Not recorded" means no project has a value for the facet. When values exist but none is
        // chosen, the summary is "Any" instead, as the layout facet shows in the next test.
        EXPECT_EQ(editor.facetSummary(facet), QStringLiteral("Not recorded"));
    }
    // An empty list still gives a full sentence with 0 of 0.
    EXPECT_EQ(editor.coverage(MapsV3AmountSection::pricePerSqft),
              QStringLiteral("Recorded values: 0 / 0. Ranges exclude missing values."));
    EXPECT_EQ(editor.matchCount(), 0);
    EXPECT_TRUE(editor.emptyHint());
}

TEST(MapsV3FilterEditor, FacetsLabelsCountsAndChoices) {
    // The search "a" matches all three names, so it is the area filter that narrows the counts:
    // Marina leaves Beta and Gamma.
    MapsV3FilterEditorInputs inputs = inputsWith(kCatalogue(), QStringLiteral("a"));
    inputs.filters.availability = {QStringLiteral("available")};
    inputs.filters.areas = {QStringLiteral("marina")};
    MapsV3FilterEditorState editor(inputs);
    EXPECT_EQ(editor.searchLine(), QStringLiteral("With search: a"));
    // The availability picker ignores its own selection but honours the area and the search.
    const auto values = editor.pickerValues(MapsV3Facet::availability);
    // The number of values is asserted first because looking up a missing key in the map below
    // would create it with count 0, the very count expected for "available".
    ASSERT_EQ(values.size(), 3u);
    std::map<QString, std::pair<QString, int>> byKey;
    for (const MapsV3FacetValue& value : values) {
        byKey[value.value] = {value.label, value.count};
    }
    EXPECT_EQ(byKey[QStringLiteral("launch")], std::make_pair(QStringLiteral("New launch"), 1));
    // Keys are normalised, so the record's "sold_out" is looked up as "sold out", while the label
    // has its own wording.
    EXPECT_EQ(byKey[QStringLiteral("sold out")], std::make_pair(QStringLiteral("Sold out"), 1));
    EXPECT_EQ(byKey[QStringLiteral("available")].second, 0) << "Alpha is in Al Barsha";
    EXPECT_EQ(editor.facetSummary(MapsV3Facet::availability), QStringLiteral("Available"));

    // A chosen key that no project has shows as itself and still counts.
    editor.applyFacet(MapsV3Facet::developer, {QStringLiteral("emaar"), QStringLiteral("gone developer")});
    EXPECT_EQ(editor.facetSummary(MapsV3Facet::developer), QStringLiteral("Emaar \u00b7 gone developer"));
    EXPECT_EQ(editor.facetSelection(MapsV3Facet::developer).size(), 2u);
    // No project records a property type, whereas Alpha has layouts and none is chosen, which
    // gives the two different texts.
    EXPECT_EQ(editor.facetSummary(MapsV3Facet::propertyType), QStringLiteral("Not recorded"));
    EXPECT_EQ(editor.facetSummary(MapsV3Facet::layout), QStringLiteral("Any"));

    // A flag moves between true and absent. False would be a filter of its own, asking for
    // projects without resale.
    editor.toggleFlag(MapsV3FlagChip::resale);
    EXPECT_EQ(editor.value().resale, true);
    editor.toggleFlag(MapsV3FlagChip::resale);
    EXPECT_FALSE(editor.value().resale.has_value()) << "never set to false";
    EXPECT_EQ(editor.handoverLabel(), QStringLiteral("Choose handover dates"));
    editor.setHandover(QDate(2027, 3, 1), QDate(2028, 12, 31));
    EXPECT_EQ(editor.handoverLabel(), QStringLiteral("2027-03-01 \u2013 2028-12-31"));
    MapsV3Filters onlyFrom = editor.value();
    onlyFrom.handoverTo.reset();
    // update replaces the whole filter value, so the end date removed from the copy is gone from
    // the editor too. An open end reads as "Any".
    editor.update(onlyFrom);
    EXPECT_EQ(editor.handoverLabel(), QStringLiteral("2027-03-01 \u2013 Any"));
}

// ---- The apply flow ------------------------------------------------------------------------------

namespace {

// Runs the real controller, repository and API against a scripted server. The server callback and
// the hooks hold a pointer to this object, so it has to stay in place and outlive each flow it
// starts.
struct FlowFixture {
    explicit FlowFixture(bool paymentAnswers)
        : http(std::make_shared<FakeMapsV3Http>([this, paymentAnswers](const QUrl& url) {
              // The payment request is recognised by its query and is tested before the path. It
              // is counted even when the answer is a failure.
              if (url.query().contains(QLatin1String("payment-facets"))) {
                  ++paymentCalls;
                  // p0 gets a monthly plan and p1 an empty list. An empty list still counts as
                  // recorded, so after this answer the payment data is complete for both.
                  return paymentAnswers ? FakeMapsV3Http::json(
                                              200, R"({"items":[{"id":"p0","paymentPlan":[{"items":[{"name":"Monthly 1%"}]}]},{"id":"p1","paymentPlan":[]}],"page":{}})")
                                        : FakeMapsV3Http::json(503, "{}");
              }
              if (url.path().endsWith(QLatin1String("/map-catalogue"))) {
                  // The catalogue carries no payment plans, which is why filtering by them needs a
                  // second request. Only p0 has coordinates, and the radius test at the end
                  // depends on that.
                  return FakeMapsV3Http::json(
                      200, R"({"items":[{"id":"p0","name":"Zero","coordinates":{"latitude":25.1,"longitude":55.2}},{"id":"p1","name":"One"}],"count":2})");
              }
              return FakeMapsV3Http::json(404, "{}");
          })),
          repository(std::make_shared<MapsV3CatalogRepository>(
              std::make_shared<MapsV3Api>(http, QStringLiteral("https://maps.example/api/maps/v2"),
                                          [] { return QStringLiteral("https://api.example/zelto/maps/v3"); }),
              std::make_shared<NativeMapsV3Cache>(folder.path()))),
          controller(repository.get()) {
        // The catalogue is loaded before the test body runs, so each flow starts with two projects
        // and no filters.
        maps_v3_test::wait(controller.load());
    }

    maps_v3_filter_flow::Hooks hooks(std::optional<MapsV3Filters> answer) {
        maps_v3_filter_flow::Hooks hooks;
        // Stands in for the editor dialog: it keeps the inputs it was opened with and answers at
        // once. An empty answer means the user dismissed it. A second opening overwrites the
        // inputs of the first.
        hooks.show = [this, answer](MapsV3FilterEditorInputs inputs) {
            shown = std::move(inputs);
            return answerWith(answer);
        };
        hooks.message = [this](const QString& text) { messages.append(text); };
        return hooks;
    }

    // The answer is taken by value, so the coroutine owns its copy and does not depend on a lambda
    // capture staying alive.
    static QCoro::Task<std::optional<MapsV3Filters>> answerWith(std::optional<MapsV3Filters> answer) {
        co_return answer;
    }

    QTemporaryDir folder;
    int paymentCalls = 0;
    std::shared_ptr<FakeMapsV3Http> http;
    std::shared_ptr<MapsV3CatalogRepository> repository;
    MapsV3CatalogController controller;
    std::optional<MapsV3FilterEditorInputs> shown;
    QStringList messages;
};

MapsV3Filters paying(const char* type) {
    MapsV3Filters filters;
    filters.paymentPlanTypes = {QString::fromLatin1(type)};
    return filters;
}

}  // namespace

TEST(MapsV3FilterFlow, AppliesAfterThePaymentCheckOnlyWhenNeeded) {
    {
        // The editor opens with the catalogue ready but no payment data, and the chosen filters
        // are applied without a request for it.
        FlowFixture f(true);
        maps_v3_test::wait(maps_v3_filter_flow::openFilters(&f.controller, f.hooks(paying("monthly_1_percent"))));
        EXPECT_EQ(f.paymentCalls, 0) << "1% monthly needs no payment data";
        EXPECT_EQ(f.controller.filters(), paying("monthly_1_percent"));
        ASSERT_TRUE(f.shown);
        EXPECT_TRUE(f.shown->catalogueReady);
        EXPECT_FALSE(f.shown->paymentMetadataReady);
    }
    {
        FlowFixture f(true);
        maps_v3_test::wait(maps_v3_filter_flow::openFilters(&f.controller, f.hooks(paying("monthly"))));
        EXPECT_EQ(f.paymentCalls, 1);
        EXPECT_EQ(f.controller.filters(), paying("monthly"));
        // p0 has the monthly plan and p1 an empty list, so one project of two stays visible. The
        // filter is applied only after the plans have arrived.
        ASSERT_EQ(f.controller.visibleProjects()->size(), 1u) << "the monthly plan narrows the map";
        EXPECT_TRUE(maps_v3_filter_flow::paymentMetadataReady(f.controller.projects()));
        // Every project carries its plans now; post-handover still asks the controller to ensure them.
        maps_v3_test::wait(maps_v3_filter_flow::openFilters(&f.controller, f.hooks(paying("post handover"))));
        EXPECT_TRUE(f.shown->paymentMetadataReady);
        EXPECT_EQ(f.controller.filters(), paying("post handover"));
    }
}

TEST(MapsV3FilterFlow, FailedPaymentCheckOrDismissalLeavesTheFilters) {
    FlowFixture f(false);
    // The server answers the payment check with 503. The chosen filter is then dropped rather than
    // applied to data that cannot prove it, the user gets one message, and the loading flag is
    // cleared so that a retry is possible.
    maps_v3_test::wait(maps_v3_filter_flow::openFilters(&f.controller, f.hooks(paying("monthly"))));
    EXPECT_EQ(f.controller.filters(), MapsV3Filters::empty());
    EXPECT_EQ(f.messages, QStringList{QStringLiteral("Payment filters could not be checked. Please retry.")});
    EXPECT_FALSE(f.controller.paymentMetadataLoading());

    // The list still holds the one message from the failed check above, so a size of 1 shows the
    // dismissal added none.
    maps_v3_test::wait(maps_v3_filter_flow::openFilters(&f.controller, f.hooks(std::nullopt)));
    EXPECT_EQ(f.controller.filters(), MapsV3Filters::empty());
    EXPECT_EQ(f.messages.size(), 1) << "a dismissal says nothing";
}

TEST(MapsV3FilterFlow, SavedViewCountsFavouritesWithinTheRadius) {
    FlowFixture f(true);
    f.controller.setViewMode(MapsV3ViewMode::saved);
    maps_v3_filter_flow::Hooks hooks = f.hooks(std::nullopt);
    // Takes the place of the page's radius rule by treating a project with a location as near,
    // which keeps p0 and drops p1.
    hooks.withinRadius = [](const MapsV3ProjectList& projects) {
        std::vector<const MapsV3Project*> near;
        for (const MapsV3Project& project : *projects) {
            if (project.location()) {
                near.push_back(&project);
            }
        }
        // The pointers refer to elements of the given list, so that list is handed on together
        // with them.
        return shareProjectList(projects, std::move(near));
    };
    hooks.favorites = [] { return QStringList{QStringLiteral("p0"), QStringLiteral("p1")}; };
    // In the saved view the editor counts only projects that are both favourites and within the
    // radius. Both are favourites here but only p0 is near, so one is left.
    const MapsV3FilterEditorInputs inputs = maps_v3_filter_flow::editorInputs(f.controller, hooks);
    ASSERT_EQ(inputs.projects->size(), 1u);
    EXPECT_EQ(inputs.projects->front().id, QStringLiteral("p0"));
    hooks.favorites = [] { return QStringList{QStringLiteral("p1")}; };
    // With p1 as the only favourite the two sets share nothing. The result is an empty list, not a
    // return to the full catalogue.
    EXPECT_TRUE(maps_v3_filter_flow::editorInputs(f.controller, hooks).projects->empty());
}
