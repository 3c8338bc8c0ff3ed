// The steps that stand in for the push service: a tapped notification with the data a message carries.
#include "ui_script/ui_script_verbs.h"

#include "main/app_driver.h"

#include <QMap>

#include <array>

namespace ui_script {
namespace {

// "tap type=pemqa_marketplace_order; order_public_id=ord-7001": the message's data, pairs split at ";".
Outcome tapStep(StepContext& context, const QString& argument) {
    QMap<QString, QString> data;
    for (const QString& pair : argument.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            context.why = QStringLiteral("tap: \"") + pair.trimmed() + QStringLiteral("\" is not key=value");
            return Outcome::failed;
        }
        data.insert(pair.left(equals).trimmed(), pair.mid(equals + 1).trimmed());
    }
    context.app->tapNotification(data);
    qCInfo(lcUiScript).noquote() << "tap: a notification with" << data.keys().join(QStringLiteral(", "));
    return Outcome::done;
}

constexpr std::array kPushVerbs{
    Verb{"tap", &tapStep},
};

}  // namespace

std::span<const Verb> pushVerbs() {
    return kPushVerbs;
}

}  // namespace ui_script
