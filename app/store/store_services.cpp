// The stand-alone behaviour of the stores' neighbours, the date and time patterns, and the records.
#include "store/store_services.h"

#include "utils/geo/carto_basemap_key.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <QHash>

StoreServices::~StoreServices() = default;

QCoro::Task<void> StoreServices::applyLanguage(QString /*code*/) {
    co_return;
}

void StoreServices::applyDarkMode(bool /*dark*/) {}

QCoro::Task<json_read::JsonNumber> StoreServices::fetchWalletBalance(json_read::JsonNumber current) {
    co_return current;
}

QCoro::Task<QList<store_records::SlotData>> StoreServices::fetchProviderSlots(qint64 /*providerId*/) {
    co_return QList<store_records::SlotData>();
}

QString StoreServices::errorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

void StoreServices::showToast(const QString& /*text*/) {}

// Hands the key to the maps' key holder (below the stores).
void StoreServices::setCartoBasemapKey(const std::optional<QString>& key) {
    map_styles::setCartoBasemapEnvironmentKey(key);
}

void StoreServices::applyBackendAdvisory(const BackendAdvisory& /*advisory*/) {}

QString StoreServices::datePattern(const QString& backendFormat) {
    return store_formats::dateFormat(backendFormat);
}

QString StoreServices::displayTimePattern(const QString& backendFormat) {
    return store_formats::displayTimeFormat(backendFormat);
}

namespace store_formats {

QString dateFormat(const QString& backendFormat) {
    static const QHash<QChar, QString> kLetters = {
        {u'Y', QStringLiteral("yyyy")},
        {u'm', QStringLiteral("MM")},
        {u'd', QStringLiteral("dd")},
        {u'j', QStringLiteral("d")},
        {u'S', QStringLiteral("S")},
        {u'M', QStringLiteral("MMM")},
        {u'F', QStringLiteral("MMMM")},
        {u'l', QStringLiteral("EEEE")},
        {u'D', QStringLiteral("EEE")},
        {u'H', QStringLiteral("HH")},
        {u'i', QStringLiteral("mm")},
        {u's', QStringLiteral("ss")},
        {u'A', QStringLiteral("a")},
        {u'a', QStringLiteral("a")},
        {u'T', QStringLiteral("z")},
        {u'v', QStringLiteral("S")},
        {u'U', QStringLiteral("y-MM-ddTHH:mm:ssZ")},
        {u'u', QStringLiteral("y-MM-ddTHH:mm:ss.SSSZ")},
        {u'G', QStringLiteral("H")},
        {u'B', QStringLiteral("EEE, d MMM y HH:mm:ss Z")},
    };
    QString replaced;
    replaced.reserve(backendFormat.size() * 2);
    for (const QChar c : backendFormat) {
        const auto it = kLetters.constFind(c);
        if (it != kLetters.cend()) {
            replaced += *it;
        } else {
            replaced += c;
        }
    }
    QString result;
    result.reserve(replaced.size());
    for (qsizetype i = 0; i < replaced.size(); ++i) {
        if (replaced.at(i) == u'\\' && i + 1 < replaced.size()) {
            ++i;
        }
        result += replaced.at(i);
    }
    return result;
}

QString displayTimeFormat(const QString& backendFormat) {
    static const QHash<QString, QString> kFormats = {
        {QStringLiteral("H:i"), QStringLiteral("HH:mm")},
        {QStringLiteral("H:i:s"), QStringLiteral("HH:mm:ss")},
        {QStringLiteral("g:i A"), QStringLiteral("h:mm a")},
        {QStringLiteral("H:i:s T"), QStringLiteral("HH:mm:ss z")},
        {QStringLiteral("H:i:s.v"), QStringLiteral("HH:mm:ss.S")},
        {QStringLiteral("U"), QStringLiteral("HH:mm:ssZ")},
        {QStringLiteral("u"), QStringLiteral("HH:mm:ss.SSSZ")},
        {QStringLiteral("G.i"), QStringLiteral("H.mm")},
        {QStringLiteral("@BMT"), QStringLiteral("HH:mm:ss Z")},
    };
    return kFormats.value(backendFormat, QStringLiteral("h:mm a"));
}

}  // namespace store_formats

namespace store_records {

SlotData SlotData::fromJson(const boost::json::object& json) {
    SlotData result;
    result.day = json_read::text(json, "day");
    result.slot = json_read::textList(json, "slot");
    return result;
}

boost::json::object SlotData::toJson() const {
    boost::json::object json;
    json["day"] = day ? boost::json::value(day->toStdString()) : boost::json::value(nullptr);
    if (slot) {
        boost::json::array texts;
        QStringList seen;
        for (const QString& text : *slot) {
            if (!seen.contains(text)) {
                seen.append(text);
                texts.emplace_back(text.toStdString());
            }
        }
        json["slot"] = std::move(texts);
    }
    return json;
}

}  // namespace store_records
