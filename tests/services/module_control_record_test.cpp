// The module control record, its version and time rules, and the keys and lookup of workspace modules.
#include "services/module_controls/module_control.h"
#include "services/module_controls/workspace_module_keys.h"
#include "support/manual_clock.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

using workspace_control_resolver::compareVersions;
using workspace_control_resolver::workspaceControlApplies;

// ASSERT_TRUE cannot be used in a function that returns a value, so a refused record is reported
// by the expectation and a default record is returned, which spares the caller an empty optional.
ZeltoModuleControl control(std::string_view json) {
    const std::optional<ZeltoModuleControl> parsed = ZeltoModuleControl::tryParse(json_read::parse(json));
    EXPECT_TRUE(parsed.has_value()) << json;
    return parsed.value_or(ZeltoModuleControl{});
}

dart::DartDateTime at(const char* iso) {
    return dart::DartDateTime::parse(QString::fromLatin1(iso));
}

}  // namespace

TEST(ModuleControlRecord, ReadsTolerantlyWithTheRecordsDefaults) {
    // A key alone makes a valid record, and it is trimmed. Everything else takes a default that
    // restricts nothing: enabled, all platforms, active, no version or time bounds.
    const ZeltoModuleControl plain = control(R"({"module_key":"  workspace.crm  "})");
    EXPECT_EQ(plain.moduleKey, QStringLiteral("workspace.crm"));
    EXPECT_EQ(plain.status, QStringLiteral("enabled"));
    EXPECT_EQ(plain.platform, QStringLiteral("all"));
    EXPECT_TRUE(plain.isActive);
    EXPECT_EQ(plain.sortOrder, 0);
    EXPECT_TRUE(plain.meta.empty());
    EXPECT_FALSE(plain.title || plain.message || plain.ctaAction || plain.startsAt || plain.minAppVersion);

    // Without a usable key there is no record: an empty, null or absent key is refused, and so is
    // JSON that is not an object, even when it is a string that looks like a key.
    for (const char* json : {R"({"module_key":"","status":"hidden"})", R"({"module_key":null})", R"([1,2])",
                             R"("workspace.crm")", R"({"status":"locked"})"}) {
        EXPECT_FALSE(ZeltoModuleControl::tryParse(json_read::parse(json))) << json;
    }

    // Wrong types are converted or replaced, not refused. The number 7 becomes the key "7", true
    // becomes "true", an array as meta becomes an empty object, 3.9 is cut to 3, and a null
    // is_active counts as active.
    const ZeltoModuleControl odd = control(
        R"({"module_key":7,"title":"   ","message":2,"cta_label":true,"platform":"","meta":[1],"sort_order":3.9,
            "starts_at":"next week","ends_at":"2026-03-01 08:30","is_active":null})");
    EXPECT_EQ(odd.moduleKey, QStringLiteral("7"));
    EXPECT_EQ(odd.title, QStringLiteral("   ")) << "blanks are kept; only the display trims";
    EXPECT_EQ(odd.message, QStringLiteral("2"));
    EXPECT_EQ(odd.ctaLabel, QStringLiteral("true"));
    EXPECT_EQ(odd.platform, QStringLiteral("all"));
    EXPECT_TRUE(odd.meta.empty());
    EXPECT_EQ(odd.sortOrder, 3);
    EXPECT_FALSE(odd.startsAt) << "an unreadable date is no bound";
    // Guards the dereference on the next line.
    ASSERT_TRUE(odd.endsAt);
    EXPECT_FALSE(odd.endsAt->isUtc()) << "a date without a zone is local time";
    EXPECT_TRUE(odd.isActive);
}

TEST(ModuleControlRecord, StatusActivityAndSortOrderRules) {
    // Pairs a record with the status it must resolve to; the written text is checked from the same
    // pair.
    struct Case {
        const char* json;
        ModuleStatus status;
    };
    for (const Case& c : {Case{R"({"module_key":"k","status":" locked "})", ModuleStatus::locked},
                          Case{R"({"module_key":"k","status":"maintenance"})", ModuleStatus::maintenance},
                          Case{R"({"module_key":"k","status":"hidden"})", ModuleStatus::hidden},
                          Case{R"({"module_key":"k","status":null})", ModuleStatus::enabled},
                          Case{R"({"module_key":"k","status":"  "})", ModuleStatus::enabled},
                          // Only the four statuses, written exactly, count; any other works normally.
                          Case{R"({"module_key":"k","status":"Locked"})", ModuleStatus::enabled},
                          Case{R"({"module_key":"k","status":"disabled"})", ModuleStatus::enabled},
                          Case{R"({"module_key":"k","status":7})", ModuleStatus::enabled}}) {
        EXPECT_EQ(control(c.json).statusKind(), c.status) << c.json;
        // toJson writes the resolved status and not the text received: " locked " is written as
        // "locked", while "Locked", "disabled" and 7 all come out as "enabled".
        EXPECT_EQ(control(c.json).toJson().at("status").as_string(),
                  c.status == ModuleStatus::enabled    ? "enabled"
                  : c.status == ModuleStatus::locked   ? "locked"
                  : c.status == ModuleStatus::hidden   ? "hidden"
                                                       : "maintenance")
            << c.json;
    }
    // Activity is stricter than the text fields. Absent or null means active, but a value that is
    // present must be the boolean true, so 1 and "true" switch the control off.
    for (const char* inactive :
         {R"({"module_key":"k","is_active":false})", R"({"module_key":"k","is_active":1})",
          R"({"module_key":"k","is_active":"true"})"}) {
        EXPECT_FALSE(control(inactive).isActive) << inactive;
    }
    // Text is trimmed and read as a number, and fractions are cut toward zero, so -3.9 gives -3
    // and not -4. Text that is no number falls back to 0.
    EXPECT_EQ(control(R"({"module_key":"k","sort_order":" 12 "})").sortOrder, 12);
    EXPECT_EQ(control(R"({"module_key":"k","sort_order":-3.9})").sortOrder, -3);
    EXPECT_EQ(control(R"({"module_key":"k","sort_order":"twelve"})").sortOrder, 0);
}

TEST(ModuleControlRecord, WritesTheSixteenKeysInOrderAndReadsThemBackUnchanged) {
    // Chosen to stress the round trip: a padded status, a sort order given as text, a local time
    // with milliseconds next to a UTC one, and a meta object with Arabic text and a nested array.
    const ZeltoModuleControl original = control(
        R"({"module_key":"workspace.crm","parent_key":"workspace","target_type":"module","status":" locked ",
            "title":"CRM","message":"Soon","cta_label":"Reload","cta_action":"refresh","platform":"windows",
            "min_app_version":"2.4","max_app_version":"3","starts_at":"2026-01-01T10:00:00Z",
            "ends_at":"2026-02-01 09:15:30.250","meta":{"title_ar":"نظام","n":[1,2.5]},"sort_order":"4",
            "is_active":true})");
    const boost::json::object written = original.toJson();
    std::vector<std::string> keys;
    // boost::json objects iterate in insertion order, so this list shows the order in which toJson
    // writes its keys.
    for (const auto& entry : written) {
        keys.emplace_back(entry.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"module_key", "parent_key", "target_type", "status", "title",
                                              "message", "cta_label", "cta_action", "platform",
                                              "min_app_version", "max_app_version", "starts_at", "ends_at",
                                              "meta", "sort_order", "is_active"}));
    EXPECT_EQ(written.at("status"), "locked") << "trimmed";
    // The records are compared, not the JSON text, since reading has already normalised values
    // such as the sort order "4".
    EXPECT_EQ(ZeltoModuleControl::tryParse(written), original);
    // An absent value is written as null and its key is kept, so the sixteen keys do not depend on
    // what the record holds.
    EXPECT_TRUE(control(R"({"module_key":"k"})").toJson().at("title").is_null());
}

// The result is 1, 0 or -1 for a against b, and empty when either side cannot be read as a
// version.
TEST(ModuleControlVersions, ComparesUpToFourNumericParts) {
    struct Case {
        const char* a;
        std::optional<QString> b;
        std::optional<int> expected;
    };
    const auto v = [](const char* text) { return std::optional<QString>(QString::fromLatin1(text)); };
    for (const Case& c :
         {Case{"2.4.1", v("2.4.1"), 0}, Case{"2.4.1", v("2.4"), 1}, Case{"2.4", v("2.4.0.0"), 0},
          Case{"2.4.1", v("2.10"), -1}, Case{"10.0", v("9.99.99"), 1},
          Case{"2.4.1", v("2.5.0+17"), std::nullopt}, Case{"2.4.1", v("1.2.3.4.5"), std::nullopt},
          Case{"1.2.3.4.5", v("1"), std::nullopt}, Case{"2.4.1", v("v2.4"), std::nullopt},
          Case{"2.4.1", v(" 2.4"), std::nullopt}, Case{"2.4.1", v("2..4"), std::nullopt},
          Case{"2.4.1", v("2.4\n"), std::nullopt}, Case{"2.4.1", std::nullopt, std::nullopt},
          Case{"99999999999999999999", v("99999999999999999998"), 1}}) {
        EXPECT_EQ(compareVersions(QString::fromLatin1(c.a), c.b), c.expected)
            << c.a << " vs " << c.b.value_or(QStringLiteral("none")).toStdString();
    }
}

TEST(ModuleControlApplies, ActivityPlatformVersionBoundsAndTheirEdges) {
    const dart::DartDateTime now = at("2026-06-01T12:00:00Z");
    // The running version sits exactly on some of the bounds below, which makes these the edge
    // cases.
    const std::optional<QString> running = QStringLiteral("2.4.1");
    struct Case {
        const char* json;
        bool applies;
    };
    // Both version bounds are inclusive. A maximum of 2.4 counts as 2.4.0 and so shuts out 2.4.1.
    // An unreadable bound is ignored: "2.5.0+12" would exclude 2.4.1 if its suffix were dropped,
    // yet the control applies. The platform must match exactly, so "Windows" does not.
    for (const Case& c :
         {Case{R"({"module_key":"k"})", true}, Case{R"({"module_key":"k","platform":"windows"})", true},
          Case{R"({"module_key":"k","platform":"Windows"})", false},
          Case{R"({"module_key":"k","platform":"desktop"})", false},
          Case{R"({"module_key":"k","platform":"ios"})", false},
          Case{R"({"module_key":"k","is_active":false})", false},
          Case{R"({"module_key":"k","min_app_version":"2.4.1"})", true},
          Case{R"({"module_key":"k","min_app_version":"2.4.2"})", false},
          Case{R"({"module_key":"k","max_app_version":"2.4.1"})", true},
          Case{R"({"module_key":"k","max_app_version":"2.4"})", false},
          Case{R"({"module_key":"k","min_app_version":"2.5.0+12"})", true},
          Case{R"({"module_key":"k","max_app_version":"1.0.0.0.0"})", true}}) {
        EXPECT_EQ(workspaceControlApplies(control(c.json), running, now), c.applies) << c.json;
    }
    // Without a known app version only activity, platform and time window decide.
    EXPECT_TRUE(
        workspaceControlApplies(control(R"({"module_key":"k","min_app_version":"9"})"), std::nullopt, now));
    // An unknown app version skips the version bounds but not the platform check.
    EXPECT_FALSE(
        workspaceControlApplies(control(R"({"module_key":"k","platform":"android"})"), std::nullopt, now));
}

TEST(ModuleControlApplies, TimeWindowsOnTheTestClockIncludeBothEnds) {
    // Starts an hour before the window opens. The clock is declared before the override that uses
    // it, so the override ends first.
    ManualClock clock(QDateTime(QDate(2026, 6, 1), QTime(8, 0), Qt::UTC));
    ScopedClockOverride clockOverride(clock);
    const ZeltoModuleControl window = control(
        R"({"module_key":"k","starts_at":"2026-06-01T09:00:00Z","ends_at":"2026-06-01T10:00:00+00:00"})");
    // Asks for the current time on every call, so each advance of the clock below takes effect.
    const auto appliesNow = [&] {
        return workspaceControlApplies(window, std::nullopt, dart::DartDateTime::now());
    };
    EXPECT_FALSE(appliesNow()) << "before the start";
    // Now 09:00:00 UTC, equal to starts_at.
    clock.advance(std::chrono::hours(1));
    EXPECT_TRUE(appliesNow()) << "the start instant itself applies";
    // Now 10:00:00 UTC, equal to ends_at; the +00:00 spelling has to mean the same instant as a Z.
    clock.advance(std::chrono::hours(1));
    EXPECT_TRUE(appliesNow()) << "the end instant still applies";
    // One millisecond is enough to leave the window, so the comparison must not round to seconds.
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(appliesNow()) << "after the end";

    // A bound written with an offset is an instant: 13:00 in Dubai is 09:00 UTC.
    const ZeltoModuleControl dubai = control(R"({"module_key":"k","starts_at":"2026-06-02T13:00:00+04:00"})");
    // One second early: 08:59:59 UTC is 12:59:59 at +04:00. Comparing the written hour, 13, with
    // the UTC hour would keep the control off at 09:00 as well.
    clock.setNow(QDateTime(QDate(2026, 6, 2), QTime(8, 59, 59), Qt::UTC));
    EXPECT_FALSE(workspaceControlApplies(dubai, std::nullopt, dart::DartDateTime::now()));
    clock.setNow(QDateTime(QDate(2026, 6, 2), QTime(9, 0), Qt::UTC));
    EXPECT_TRUE(workspaceControlApplies(dubai, std::nullopt, dart::DartDateTime::now()));
}

TEST(WorkspaceModuleKeys, ModuleSectionAndActionKeys) {
    using namespace workspace_module_control;
    // Adding or removing a service key has to change this number.
    EXPECT_EQ(allServiceKeys().size(), 23U);
    // The part after the dot keeps the camel case of the enumerator. Stored controls are found by
    // this text, so another spelling would no longer match them.
    EXPECT_EQ(workspaceModuleKey(ServiceKey::weeklyBrief), QStringLiteral("workspace.weeklyBrief"));
    EXPECT_EQ(workspaceModuleKey(ServiceKey::pemqaMarketplace), QStringLiteral("workspace.pemqaMarketplace"));
    EXPECT_EQ(workspaceModuleKey(ServiceKey::zeltoAiStudio), QStringLiteral("workspace.zeltoAiStudio"));

    const auto section = [](const char* id) { return workspaceSectionKey(QString::fromLatin1(id)); };
    // These sections have no module key, so a lookup by key has nothing to start from.
    for (const char* ungoverned : {"home", "overview", "profile", "bankDetails", "helpDesk"}) {
        EXPECT_FALSE(section(ungoverned)) << ungoverned;
    }
    // Section ids and module keys often differ, so the key cannot be built by putting "workspace."
    // in front of the id: closeDeal is governed by addDeal. The last section, financeRequests,
    // does keep its name.
    EXPECT_EQ(section("zeltoLeads"), QStringLiteral("workspace.crm"));
    EXPECT_EQ(section("closeDeal"), QStringLiteral("workspace.addDeal"));
    EXPECT_EQ(section("zeltoAi"), QStringLiteral("workspace.aiChat"));
    EXPECT_EQ(section("aiStudio"), QStringLiteral("workspace.zeltoAiStudio"));
    EXPECT_EQ(section("zeltoListings"), QStringLiteral("workspace.zeltoListing"));
    EXPECT_EQ(section("zeltoRefer"), QStringLiteral("workspace.referZelto"));
    EXPECT_EQ(section("financeRequests"), QStringLiteral("workspace.financeRequests"));

    const auto action = [](const char* name) { return workspaceActionKey(QString::fromLatin1(name)); };
    // Actions have a mapping of their own. open_ai_chat leads to the AI studio key, whereas the
    // section zeltoAi above leads to aiChat. Names are case-sensitive, and one without a mapping
    // gives no key.
    EXPECT_EQ(action("open_ai_chat"), QStringLiteral("workspace.zeltoAiStudio"));
    EXPECT_EQ(action("open_leads"), QStringLiteral("workspace.crm"));
    EXPECT_EQ(action("open_briefings"), QStringLiteral("workspace.weeklyBrief"));
    EXPECT_FALSE(action("open_calling"));
    EXPECT_FALSE(action("OPEN_CRM"));
}

TEST(WorkspaceModuleKeys, KeyChainsKeepEmptyParts) {
    using module_control_lookup::keyChain;
    // The chain runs from the full key to its root, cutting at the last dot each time, so the most
    // specific control is met first.
    EXPECT_EQ(keyChain(QStringLiteral("zelto_media.yevo_v2.publish")),
              (QStringList{"zelto_media.yevo_v2.publish", "zelto_media.yevo_v2", "zelto_media"}));
    EXPECT_EQ(keyChain(QStringLiteral("workspace")), QStringList{"workspace"});
    // Cutting "a..b" at its last dot leaves "a.", and cutting that leaves "a"; the empty part is a
    // step of its own and is not skipped.
    EXPECT_EQ(keyChain(QStringLiteral("a..b")), (QStringList{"a..b", "a.", "a"}));
}

TEST(WorkspaceModuleKeys, LookupWalksTheChainTestsWorkspaceControlsAndKeepsCallingAndRfpHidden) {
    const dart::DartDateTime now = at("2026-06-01T12:00:00Z");
    // Files each control under the key it parsed to, the way the lookup expects to find it.
    const auto stored = [](std::initializer_list<std::string_view> jsons) {
        module_control_lookup::Controls controls;
        for (std::string_view json : jsons) {
            const ZeltoModuleControl c = control(json);
            controls.insert(c.moduleKey, c);
        }
        return controls;
    };
    // Fixes the app version at 2.4.1 and the time at `now`, so the cases below differ in their
    // controls and key alone.
    const auto resolve = [&](const module_control_lookup::Controls& controls, const char* key) {
        return module_control_lookup::resolve(controls, QString::fromLatin1(key), QStringLiteral("2.4.1"),
                                              now);
    };

    // A "workspace" maintenance covers every workspace module but calling and requests for proposals.
    const auto maintenance = stored({R"({"module_key":"workspace","status":"maintenance"})"});
    // None of these has a control of its own. workspace.crm.import climbs two steps, past
    // workspace.crm, before it reaches the parent.
    for (const char* key : {"workspace.crm", "workspace.zeltoMaps", "workspace.crm.import"}) {
        ASSERT_TRUE(resolve(maintenance, key)) << key;
        EXPECT_EQ(resolve(maintenance, key)->moduleKey, QStringLiteral("workspace")) << key;
    }
    // The parent's maintenance is not passed on to these two. The result is a hidden control
    // carrying the requested key, although no such control is stored.
    for (const char* restricted : {"workspace.zeltoCalling", "workspace.zeltoRfp"}) {
        const auto found = resolve(maintenance, restricted);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->moduleKey, QString::fromLatin1(restricted));
        EXPECT_TRUE(found->isHidden());
        EXPECT_EQ(found->title, QStringLiteral("Unavailable"));
    }
    EXPECT_FALSE(resolve({}, "workspace.crm")) << "no control: enabled";
    // The chain of this key ends at zelto_media and does not reach "workspace".
    EXPECT_FALSE(resolve(maintenance, "zelto_media.yevo.publish"));

    // An own control that does not apply falls back to an applying parent.
    for (const char* own :
         {R"({"module_key":"workspace.crm","status":"hidden","is_active":false})",
          R"({"module_key":"workspace.crm","status":"hidden","platform":"android"})",
          R"({"module_key":"workspace.crm","status":"hidden","min_app_version":"3"})",
          R"({"module_key":"workspace.crm","status":"hidden","ends_at":"2026-05-31T00:00:00Z"})"}) {
        // Each own control fails a different test: activity, platform, a minimum of 3 against
        // 2.4.1, and an end before `now`. All are hidden while the parent is locked, so the status
        // shows which of the two answered.
        const auto found =
            resolve(stored({own, R"({"module_key":"workspace","status":"locked"})"}), "workspace.crm");
        ASSERT_TRUE(found) << own;
        EXPECT_EQ(found->status, QStringLiteral("locked")) << own;
    }
    // A parent that does not apply is passed over as well.
    EXPECT_FALSE(resolve(stored({R"({"module_key":"workspace","status":"locked","is_active":false})"}),
                         "workspace.crm"));

    // Outside the workspace the first control found governs, applying or not.
    const auto media = stored({R"({"module_key":"zelto_media","status":"locked","is_active":false})"});
    // The inactive parent is still returned. Applicability is tested for workspace modules alone,
    // so a result outside the workspace may be a control that does not apply.
    ASSERT_TRUE(resolve(media, "zelto_media.yevo.publish"));
    EXPECT_EQ(resolve(media, "zelto_media.yevo.publish")->status, QStringLiteral("locked"));
    // The ios platform would rule this control out for a module below it, but the bare key takes
    // the path used outside the workspace and gets the control back untested.
    const auto root = stored({R"({"module_key":"workspace","status":"locked","platform":"ios"})"});
    EXPECT_TRUE(resolve(root, "workspace")) << "the key \"workspace\" itself is not a workspace module";

    // Requests for proposals open only under an applying control of their own key.
    const auto rfp = resolve(stored({R"({"module_key":"workspace.zeltoRfp","platform":"windows"})"}),
                             "workspace.zeltoRfp");
    // The stored record names no status, so it takes the default, enabled; that and the matching
    // platform are enough to open the module.
    ASSERT_TRUE(rfp);
    EXPECT_TRUE(rfp->isEnabled());
    // An own control for another platform does not count, and the result is hidden rather than
    // empty. An empty result would mean enabled, as for workspace.crm above.
    EXPECT_TRUE(
        resolve(stored({R"({"module_key":"workspace.zeltoRfp","platform":"android"})"}), "workspace.zeltoRfp")
            ->isHidden());
    // An enabled parent does not open it either: neither a lock nor a release on "workspace"
    // reaches this key.
    EXPECT_TRUE(resolve(stored({R"({"module_key":"workspace","status":"enabled"})"}), "workspace.zeltoRfp")
                    ->isHidden());
}
