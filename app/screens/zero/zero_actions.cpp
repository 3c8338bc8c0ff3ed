// The opportunity's actions.
#include "screens/zero/zero_actions.h"

#include "screens/zero/zero_detail_page.h"
#include "services/zero/zero_controller.h"
#include "utils/json_read.h"

#include <boost/json/value.hpp>

namespace zero_actions {

// An empty result means `open` asks for no team permission. That covers "agent", "report" and
// "intelligence", and also an unknown key, which `open` then ends without doing anything.
std::optional<QString> teamPermission(const QString& key) {
    if (key == u"project" || key == u"qova") {
        return QStringLiteral("maps");
    }
    if (key == u"crm" || key == u"crm_deals") {
        return QStringLiteral("crm");
    }
    if (key == u"media") {
        return QStringLiteral("tools");
    }
    return std::nullopt;
}

// `subject` is a local copy that must outlive the pointers `if_contains` returns. For example,
// {"project_id": " ", "type": "project", "id": 7} gives "7", because the blank project_id is
// trimmed to empty and counts as missing.
QString projectId(const ZeroOpportunity& opportunity) {
    const boost::json::object subject = opportunity.subject();
    const auto text = [](const boost::json::value* value) -> QString {
        if (value == nullptr || value->is_null()) {
            return {};
        }
        if (const auto* string = value->if_string()) {
            return QString::fromUtf8(string->data(), static_cast<qsizetype>(string->size())).trimmed();
        }
        if (value->is_int64() || value->is_uint64() || value->is_double()) {
            return json_read::textForm(*value);
        }
        // Booleans, arrays and objects count as missing too.
        return {};
    };
    if (QString id = text(subject.if_contains("project_id")); !id.isEmpty()) {
        return id;
    }
    // The type is tested first because any kind of subject may carry an "id": {"type": "deal",
    // "id": 9} gives an empty result, so 9 is not taken for a project.
    const auto* type = subject.if_contains("type");
    if (type != nullptr && type->is_string() && type->get_string() == "project") {
        return text(subject.if_contains("id"));
    }
    return {};
}

QCoro::Task<void> gate(QPointer<QWidget> context, QString key, ZeroOpportunity opportunity, ZeroScreenHooks hooks) {
    const QPointer<ZeroController> controller = hooks.controller;
    if (!controller || !controller->authorized() || controller->stale() || opportunity.expired()) {
        co_return;
    }
    QCoro::Task<void> running = ZeroActions::open(context, std::move(key), std::move(opportunity), std::move(hooks));
    co_await std::move(running);
}

}  // namespace zero_actions

namespace ZeroActions {

namespace {

// The snapshot of one call: the account and the opportunity it was started for.
struct StillCurrent {
    // Held by value, so the check stays usable after a suspension and in a callee that receives a
    // copy. `identity` is the value from the start of the call, while access and expiry are read
    // anew each time; a switch to another account fails even if that account is allowed.
    ZeroScreenHooks hooks;
    QString identity;
    ZeroOpportunity opportunity;

    [[nodiscard]] bool operator()() const {
        return hooks.identity() == identity && hooks.allowed() && !opportunity.expired();
    }
};

}  // namespace

QCoro::Task<void> open(QPointer<QWidget> context, QString key, ZeroOpportunity opportunity, ZeroScreenHooks given) {
    const ZeroScreenHooks hooks = given.withDefaults();
    if (!hooks.allowed() || opportunity.expired()) {
        co_return;
    }
    // Taken before the first wait, since a later snapshot would accept an account that changed
    // during it.
    const StillCurrent current{hooks, hooks.identity(), opportunity};
    if (const std::optional<QString> permission = zero_actions::teamPermission(key);
        permission && !hooks.canAccessTeamFeature(*permission)) {
        hooks.toast(hooks.copy(QStringLiteral("Your team permissions do not include this action."),
                               QStringLiteral("صلاحيات فريقك لا تشمل هذا الإجراء.")));
        co_return;
    }
    const QString language = hooks.languageCode();
    if (key == u"agent") {
        // Nothing is checked here after this wait; `current` is handed over so that the callee can
        // ask.
        QCoro::Task<void> agent = hooks.openAgent(context, opportunity.agentPrompt(language, false), current);
        co_await std::move(agent);
        co_return;
    }
    if (key == u"report") {
        // No wait comes before this push, so the checks at the top still hold. The factory
        // captures copies and does not depend on this coroutine's locals.
        QCoro::Task<void> shown = hooks.pushAndWait(
            context,
            [opportunity, hooks](QWidget* parent) { return makeZeroReportPage(opportunity, hooks, parent); },
            QStringLiteral("/zelto-zero/brief"));
        co_await std::move(shown);
        co_return;
    }
    if (key == u"intelligence") {
        if (!hooks.intelligencePermitted()) {
            co_return;
        }
        QCoro::Task<bool> gateCheck = hooks.canOpen(context, QStringLiteral("workspace.intelligenceMap"));
        const bool open = co_await std::move(gateCheck);
        // During the wait the widget may have been destroyed, which clears `context`, or the
        // account, access or expiry may have changed.
        if (!open || !context || !current()) {
            co_return;
        }
        QCoro::Task<void> shown = hooks.pushAndWait(
            context,
            [opportunity, hooks](QWidget* parent) { return makeZeroIntelligenceEvidence(opportunity, hooks, parent); },
            QStringLiteral("/zelto-zero/intelligence"));
        co_await std::move(shown);
        co_return;
    }
    if (key == u"project" || key == u"qova") {
        // Resolved before the access request, so a subject without a project ends here with no
        // request made.
        const QString project = zero_actions::projectId(opportunity);
        if (project.isEmpty()) {
            co_return;
        }
        QCoro::Task<bool> access = hooks.requireServiceAccess(context, ServiceKey::zeltoMaps);
        const bool open = co_await std::move(access);
        // `current` does not cover team permissions, so "maps" is asked again in case it was
        // withdrawn during the wait.
        if (!open || !context || !current() || !hooks.canAccessTeamFeature(QStringLiteral("maps"))) {
            co_return;
        }
        QCoro::Task<void> shown = hooks.pushAndWait(
            context, [project, hooks](QWidget* parent) { return hooks.mapPage(project, parent); },
            QStringLiteral("/maps"));
        co_await std::move(shown);
        co_return;
    }
    if (key == u"crm" || key == u"crm_deals" || key == u"media") {
        QCoro::Task<void> started = hooks.startModule(context, key == u"media" ? ServiceKey::zeltoMedia : ServiceKey::crm);
        co_await std::move(started);
    }
}

}  // namespace ZeroActions
