// A developer's sales manager as the legacy contact resource (or the official directory's member list)
// writes it, read tolerantly: each field from the first of its keys that holds a text.
#pragma once

#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <vector>

struct QovaContactLink {
    QString label;  // "Link" when none
    QString url;
    QString storageId;
};

class QovaContactProfile {
public:
    [[nodiscard]] static QovaContactProfile fromJson(const boost::json::object& json);

    QString name;   // "Unnamed Manager" when none
    QString title;  // "QOVA Manager" when none
    QString email;
    QString mobile;
    QString phone;
    QString whatsapp;
    QString instagram;
    QString promoCode;
    QString role;
    QString qovaUniqueNumber;
    QString photoUrl;
    QStringList languages;
    QStringList developerPatterns;
    std::vector<QovaContactLink> links;
    bool active = false;

    [[nodiscard]] QString firstLinkUrl() const;
    [[nodiscard]] QString whatsappNumber() const;
    [[nodiscard]] QString callNumber() const;
    // The first letters (whole graphemes) of the first and the last word, upper-cased.
    [[nodiscard]] QString initials() const;
    // Whether the lower-cased query is in the name, title, promo code, languages or developer patterns.
    [[nodiscard]] bool matches(const QString& lowerQuery) const;
};
