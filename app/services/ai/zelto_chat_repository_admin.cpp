// The administration console's calls of the AI service client ("zelto-chat/admin/…"): the answers stay
// the JSON objects the service sent.
#include "models/ai_chat/chat_errors.h"
#include "services/ai/zelto_chat_repository.h"
#include "utils/json_read.h"

#include <boost/json/array.hpp>

namespace {

// Builds the path and JSON body of an administration request, sends it, and reduces the answer to
// JSON objects or a success flag. Reads go through adminList or adminObject and accept status 200
// only; saves go through adminWrite, where any status from 200 to 299 counts as success, so a 204
// is a successful write but not a usable read. The thin operations are not coroutines themselves:
// they move their arguments into the helper and hand back its task. No state is kept between calls
// here.
bool adminSucceeded(const HttpResponse& response) {
    return response.statusCode >= 200 && response.statusCode <= 299;
}

// The key stays in the body with a JSON null when the text is absent. A present but empty text is
// sent as "", so the service can tell the two apart.
boost::json::value adminOrNull(const std::optional<QString>& text) {
    if (!text) {
        return nullptr;
    }
    return boost::json::value(text->toStdString());
}

// For fields that must hold text: toStdString gives the UTF-8 that JSON strings use, and a null
// QString becomes "" rather than a JSON null.
boost::json::value adminJsonText(const QString& text) {
    return boost::json::value(text.toStdString());
}

}  // namespace

// Tolerant by design of its checks: a missing key or a value that is not an array gives an empty
// list, and entries that are not objects are skipped. With key "models", {"models": [{"id": 1}, 3,
// null]} gives one row. The rows are copies in the service's order, so the answer may be destroyed
// afterwards.
QList<boost::json::object> zelto_chat_admin::objectsOf(const boost::json::object& answer, std::string_view key) {
    QList<boost::json::object> rows;
    if (const auto* list = answer.if_contains(key); list != nullptr && list->is_array()) {
        for (const boost::json::value& entry : list->get_array()) {
            if (entry.is_object()) {
                rows.append(entry.get_object());
            }
        }
    }
    return rows;
}

// The view in key is read after the wait, and the coroutine frame copies the view but not its
// characters. Callers must therefore pass text that outlives the task, as the string literals
// below do.
QCoro::Task<QList<boost::json::object>> ZeltoChatRepository::adminList(QString path, std::string_view key) {
    auto loading = getRequest(std::move(path));
    const HttpResponse response = co_await std::move(loading);
    // A refused or failed status looks to the caller the same as a list without entries;
    // adminObject throws instead.
    if (response.statusCode != 200) {
        co_return QList<boost::json::object>{};
    }
    const boost::json::value decoded = json_read::parse(response.body);
    co_return zelto_chat_admin::objectsOf(json_read::asObject(decoded, "admin list"), key);
}

// The text in what only names the request in the error, for example "Admin stats HTTP 503".
// Callers have to be ready for ZeltoChatError, because an empty object is not used to signal
// failure.
QCoro::Task<boost::json::object> ZeltoChatRepository::adminObject(QString path, QString what) {
    auto loading = getRequest(std::move(path));
    const HttpResponse response = co_await std::move(loading);
    if (response.statusCode != 200) {
        throw ZeltoChatError(QStringLiteral("Admin %1 HTTP %2").arg(what).arg(response.statusCode));
    }
    const boost::json::value decoded = json_read::parse(response.body);
    co_return json_read::asObject(decoded, "admin answer");
}

// An empty optional as body means a request without one, as the deletions use. The result is
// judged by the status alone; the response body is not read, so any explanation the service sends
// is not passed on.
QCoro::Task<bool> ZeltoChatRepository::adminWrite(QString path, RequestMethod method,
                                                  std::optional<boost::json::value> body, QString idempotencyKey) {
    auto writing = request(std::move(path), method, std::move(body), std::move(idempotencyKey));
    const HttpResponse response = co_await std::move(writing);
    co_return adminSucceeded(response);
}

QCoro::Task<boost::json::object> ZeltoChatRepository::adminStats() {
    return adminObject(QStringLiteral("zelto-chat/admin/stats"), QStringLiteral("stats"));
}

QCoro::Task<QList<boost::json::object>> ZeltoChatRepository::adminModels() {
    // The second argument must equal the field name in the answer exactly: a mismatch raises no
    // error and shows up as an empty list.
    return adminList(QStringLiteral("zelto-chat/admin/models"), "models");
}

QCoro::Task<bool> ZeltoChatRepository::adminToggleModel(QString modelKey, bool enabled) {
    boost::json::object body{{"model_key", adminJsonText(modelKey)}, {"enabled", enabled}};
    return adminWrite(QStringLiteral("zelto-chat/admin/models/toggle"), RequestMethod::Post,
                      boost::json::value(std::move(body)));
}

QCoro::Task<QList<boost::json::object>> ZeltoChatRepository::adminModes() {
    return adminList(QStringLiteral("zelto-chat/admin/modes"), "modes");
}

// The same POST serves a new and an existing mode. The body identifies it by key and carries no
// numeric id, unlike adminDeleteMode.
QCoro::Task<bool> ZeltoChatRepository::adminSaveMode(AdminModeFields mode) {
    boost::json::object body{{"key", adminJsonText(mode.key)},
                             {"title", adminJsonText(mode.title)},
                             {"subtitle", adminOrNull(mode.subtitle)},
                             {"icon", adminJsonText(mode.icon)},
                             {"system_prompt", adminOrNull(mode.systemPrompt)},
                             {"seed_tag", adminJsonText(mode.seedTag)},
                             {"enabled", mode.enabled}};
    return adminWrite(QStringLiteral("zelto-chat/admin/modes"), RequestMethod::Post,
                      boost::json::value(std::move(body)));
}

QCoro::Task<bool> ZeltoChatRepository::adminDeleteMode(std::int64_t id) {
    // The id becomes the last path segment, so 42 gives "zelto-chat/admin/modes/42".
    return adminWrite(QStringLiteral("zelto-chat/admin/modes/") + QString::number(id), RequestMethod::Delete,
                      std::nullopt);
}

QCoro::Task<QList<boost::json::object>> ZeltoChatRepository::adminImagePresets() {
    // The field is "presets" although the path says "image-presets".
    return adminList(QStringLiteral("zelto-chat/admin/image-presets"), "presets");
}

QCoro::Task<bool> ZeltoChatRepository::adminSaveImagePreset(AdminImagePresetFields preset) {
    boost::json::object body{{"key", adminJsonText(preset.key)},
                             {"label", adminJsonText(preset.label)},
                             {"icon", adminOrNull(preset.icon)},
                             {"aspect", adminJsonText(preset.aspect)},
                             {"size", adminJsonText(preset.size)},
                             {"prompt_template", adminOrNull(preset.promptTemplate)},
                             {"ai_instructions", adminOrNull(preset.aiInstructions)},
                             {"enabled", preset.enabled}};
    return adminWrite(QStringLiteral("zelto-chat/admin/image-presets"), RequestMethod::Post,
                      boost::json::value(std::move(body)));
}

QCoro::Task<bool> ZeltoChatRepository::adminDeleteImagePreset(std::int64_t id) {
    return adminWrite(QStringLiteral("zelto-chat/admin/image-presets/") + QString::number(id),
                      RequestMethod::Delete, std::nullopt);
}

QCoro::Task<QList<boost::json::object>> ZeltoChatRepository::adminSeeds() {
    return adminList(QStringLiteral("zelto-chat/admin/seeds"), "seeds");
}

QCoro::Task<bool> ZeltoChatRepository::adminAddSeed(AdminSeedFields seed) {
    boost::json::object body{{"source_type", adminJsonText(seed.sourceType)},
                             {"mode_tag", adminJsonText(seed.modeTag)},
                             {"title", adminJsonText(seed.title)},
                             {"text", adminOrNull(seed.text)},
                             {"link", adminOrNull(seed.link)}};
    return adminWrite(QStringLiteral("zelto-chat/admin/seeds"), RequestMethod::Post,
                      boost::json::value(std::move(body)));
}

// Completes when the response has arrived, but its status is discarded. A caller that needs the
// outcome has to read adminSeeds again.
QCoro::Task<void> ZeltoChatRepository::adminDeleteSeed(std::int64_t id) {
    auto deleting = deleteRequest(QStringLiteral("zelto-chat/admin/seeds/") + QString::number(id));
    (void)co_await std::move(deleting);
}

QCoro::Task<boost::json::object> ZeltoChatRepository::adminLimits() {
    return adminObject(QStringLiteral("zelto-chat/admin/limits"), QStringLiteral("limits"));
}

QCoro::Task<bool> ZeltoChatRepository::adminUpdateLimit(AdminLimitFields limit, QString idempotencyKey) {
    // Starts as null so that a limit without a user still sends "user_id". The test is for
    // presence, not for value: a user id of 0 is sent as 0.
    boost::json::value userId = nullptr;
    if (limit.userId) {
        userId = *limit.userId;
    }
    boost::json::object body{{"scope", adminJsonText(limit.scope)},
                             {"user_id", std::move(userId)},
                             {"daily_limit", limit.dailyLimit},
                             {"monthly_limit", limit.monthlyLimit},
                             {"enabled", limit.enabled}};
    // The key comes from the caller, who has to reuse it when repeating the same change for the
    // service to recognise the repeat.
    return adminWrite(QStringLiteral("zelto-chat/admin/limits"), RequestMethod::Post,
                      boost::json::value(std::move(body)), std::move(idempotencyKey));
}

QCoro::Task<boost::json::object> ZeltoChatRepository::adminCredits() {
    return adminObject(QStringLiteral("zelto-chat/admin/credits"), QStringLiteral("credits"));
}

// The amount comes before the user, and both have the same type, so the compiler does not notice
// swapped arguments.
QCoro::Task<bool> ZeltoChatRepository::adminGrantCredits(std::int64_t credits, std::int64_t userId,
                                                         QString idempotencyKey) {
    boost::json::object body{{"user_id", userId}, {"credits", credits}, {"reason", "grant"}};
    return adminWrite(QStringLiteral("zelto-chat/admin/credits/grant"), RequestMethod::Post,
                      boost::json::value(std::move(body)), std::move(idempotencyKey));
}
