// The official directory's client: members, one member and a member's projects, read strictly through
// a fetch function (the public network's body reader) below a base path.
#pragma once

#include "models/qova/qova_directory.h"

#include <QCoro/QCoroTask>

#include <boost/json/value.hpp>

#include <functional>
#include <vector>

class PublicQovaNetwork;

class QovaDirectoryApi {
public:
    using Fetch = std::function<QCoro::Task<boost::json::object>(QString path)>;

    QovaDirectoryApi(Fetch fetch, QString basePath) : m_fetch(std::move(fetch)), m_basePath(std::move(basePath)) {}

    // The directory of the main back end: "zelto/qova/network" through the network's body reader.
    [[nodiscard]] static QovaDirectoryApi main(PublicQovaNetwork& network);

    // Every failure passes through; no call returns partial data.
    [[nodiscard]] QCoro::Task<std::vector<QovaMember>> members() const;
    [[nodiscard]] QCoro::Task<QovaMember> member(QString directoryId) const;
    [[nodiscard]] QCoro::Task<std::vector<QovaPublicProject>> projects(QovaMember member) const;

private:
    [[nodiscard]] QCoro::Task<boost::json::value> data(QString path) const;

    Fetch m_fetch;
    QString m_basePath;
};
