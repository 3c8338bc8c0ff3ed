// The support ticket's form fields.
#include "models/help_desk/zelto_help_models.h"

#include "utils/json_write.h"

namespace {

// The JSON text of a map, or an empty text for an absent or empty one.
QString encodeHelpMap(const std::optional<boost::json::object>& map) {
    if (!map || map->empty()) {
        return QString();
    }
    return QString::fromStdString(json_write::serialize(*map));
}

}  // namespace

QList<QPair<QString, QString>> ZeltoSupportTicketPayload::toRequestBody() const {
    return {
        {QStringLiteral("topic_key"), topicKey},
        {QStringLiteral("topic_label"), topicLabel},
        {QStringLiteral("category"), category},
        {QStringLiteral("priority"), priority},
        {QStringLiteral("title"), title},
        {QStringLiteral("message"), message},
        {QStringLiteral("source"), source},
        {QStringLiteral("name"), name.value_or(QString())},
        {QStringLiteral("email"), email.value_or(QString())},
        {QStringLiteral("phone"), phone.value_or(QString())},
        {QStringLiteral("platform"), platform.value_or(QString())},
        {QStringLiteral("app_version"), appVersion.value_or(QString())},
        {QStringLiteral("device_info"), encodeHelpMap(deviceInfo)},
        {QStringLiteral("metadata"), encodeHelpMap(metadata)},
    };
}
