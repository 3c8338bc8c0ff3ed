// A support ticket on its way to the back end, and the back end's answer to it.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <optional>

struct ZeltoSupportTicketPayload {
    QString topicKey;
    QString topicLabel;
    QString category;
    QString priority;
    QString title;
    QString message;
    QString source;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> platform;
    std::optional<QString> appVersion;
    std::optional<boost::json::object> deviceInfo;
    // Insertion order kept; a key set again keeps its place.
    boost::json::object metadata;
    QStringList attachments;
    bool isGuest = false;

    // The form fields in the order sent; every value text.
    [[nodiscard]] QList<QPair<QString, QString>> toRequestBody() const;
};

struct ZeltoSupportTicketResult {
    bool status = false;
    QString message;
};
