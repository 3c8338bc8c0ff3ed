// The developer-network bundle of a project: its sales managers, exclusive brochure records and the
// managers' documents, found through the outside project-data service's id, else by developer name.
#pragma once

#include "models/projects/project_record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QUrl;

struct QovaManagerLite {
    QString id;
    QString name = QStringLiteral("QOVA Manager");
    QString title = QStringLiteral("Sales Manager");
    QString mobile;
    QString whatsapp;
    QString email;
    QString promoCode;
    QString instagram;
    QString qovaUniqueNumber;
    QStringList languages;
    QString developerPattern;
    [[nodiscard]] static QovaManagerLite fromJson(const boost::json::object& json);
    friend bool operator==(const QovaManagerLite&, const QovaManagerLite&) = default;
};

struct QovaBrochureLite {
    QString qovaContactId;
    QString label = QStringLiteral("QOVA Brochure");
    std::optional<std::int64_t> fileSize;
    QString uploadedAt;
    [[nodiscard]] static QovaBrochureLite fromJson(const boost::json::object& json);
    friend bool operator==(const QovaBrochureLite&, const QovaBrochureLite&) = default;
};

struct QovaDocumentLite {
    QString id;
    QString label = QStringLiteral("QOVA Document");
    std::optional<std::int64_t> fileSize;
    QString uploadedAt;
    [[nodiscard]] static QovaDocumentLite fromJson(const boost::json::object& json);
    friend bool operator==(const QovaDocumentLite&, const QovaDocumentLite&) = default;
};

struct QovaProjectBundle {
    QList<QovaManagerLite> managers;
    QList<QovaBrochureLite> brochures;
    QList<QovaDocumentLite> documents;
    [[nodiscard]] bool isEmpty() const { return managers.isEmpty() && brochures.isEmpty() && documents.isEmpty(); }
    [[nodiscard]] static const QovaProjectBundle& empty();
    friend bool operator==(const QovaProjectBundle&, const QovaProjectBundle&) = default;
};

// Where the service asks. Defaults: the developer network is the resource API's default address and key
// (ApiConfig::defaults()), the project-data service's address is the setting
// "ZELTO_PROJECT_DATA_BASE_URL" and its key the environment file's "ORVANDMAP_API_KEY" (appEnv()).
struct QovaServiceSettings {
    QString networkBaseUrl;
    QString networkApiKey;
    QString projectDataBaseUrl;
    QString projectDataKey;
    [[nodiscard]] static QovaServiceSettings current();
};

class QovaProjectService {
public:
    explicit QovaProjectService(QovaServiceSettings settings = QovaServiceSettings::current());
    ~QovaProjectService();
    QovaProjectService(const QovaProjectService&) = delete;
    QovaProjectService& operator=(const QovaProjectService&) = delete;

    // Never none. Sequential requests, each within 30 s. A developer-network time-out, transport failure
    // or body that is not JSON ends the call with that error and nothing read survives.
    [[nodiscard]] QCoro::Task<QovaProjectBundle> getBundleForProject(projects::Project project);

    [[nodiscard]] QCoro::Task<std::optional<QString>> resolveProjectId(projects::Project project);
    [[nodiscard]] QCoro::Task<QList<QovaBrochureLite>> fetchBrochures(QString projectId);
    [[nodiscard]] QCoro::Task<std::optional<QovaManagerLite>> fetchManager(QString contactId);
    [[nodiscard]] QCoro::Task<QList<QovaDocumentLite>> fetchDocuments(QString contactId);
    [[nodiscard]] QCoro::Task<QovaProjectBundle> fallbackManagersOnly(projects::Project project);
    // First occurrence of each id wins, order kept; documents without an id are all kept.
    [[nodiscard]] static QList<QovaDocumentLite> dedupeDocuments(const QList<QovaDocumentLite>& documents);
    // "Accept: application/json" and "X-API-Key" with the developer-network key.
    [[nodiscard]] QMap<QString, QString> headers() const;

private:
    struct Answer;
    [[nodiscard]] QCoro::Task<Answer> get(QUrl url, QMap<QString, QString> headers);
    [[nodiscard]] QUrl networkUrl(const QString& pathAndQuery) const;

    QovaServiceSettings m_settings;
    std::unique_ptr<QNetworkAccessManager> m_network;
};
