/*
 * Turns the directory's JSON answers into checked models. Each read adds its own path to the base
 * path and goes through data(), which awaits the injected fetch function and passes on only the
 * payload of an answer marked "zeltoai". The read then checks shape, identity and, for lists,
 * duplicates, and throws at the first mismatch. The client holds nothing but the fetch function
 * and the base path, so calls need no order.
 */
#include "networks/qova/qova_directory_api.h"

#include "networks/qova/public_qova_network.h"

#include <boost/json/array.hpp>

#include <QSet>
#include <QUrl>

namespace {

// A "/" in an id becomes "%2F", so the id stays one path segment and cannot change which endpoint
// is asked.
QString encodedId(const QString& id) {
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// A missing member and one that is not text both give an empty string, which projects() then
// compares with the expected id.
QString textAt(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (value == nullptr || !value->is_string()) {
        return {};
    }
    return QString::fromUtf8(value->get_string().data(), static_cast<qsizetype>(value->get_string().size()));
}

}  // namespace

// The returned client keeps a plain pointer to the network, so the network has to outlive it and
// every copy of it.
QovaDirectoryApi QovaDirectoryApi::main(PublicQovaNetwork& network) {
    PublicQovaNetwork* target = &network;
    return {[target](QString path) { return target->publicBody(std::move(path)); }, QStringLiteral("zelto/qova/network")};
}

QCoro::Task<boost::json::value> QovaDirectoryApi::data(QString path) const {
    // The copy lives in this coroutine's frame: a fetch that is itself a coroutine lambda reads
    // its captures from the function object while it runs, even if this client is gone by then.
    const Fetch fetch = m_fetch;
    QCoro::Task<boost::json::object> fetching = fetch(m_basePath + path);
    boost::json::object answer = co_await std::move(fetching);
    const boost::json::value* source = answer.if_contains("source");
    boost::json::value* data = answer.if_contains("data");
    // {"source": "legacy", "data": []} is refused although it has data. A null "data" passes here
    // and fails the caller's shape check.
    if (source == nullptr || !source->is_string() || source->get_string() != "zeltoai" || data == nullptr) {
        throw QovaFormatError("Invalid QOVA provider response");
    }
    // Moved out, not copied: the members' answer holds thousands of objects.
    boost::json::value out = std::move(*data);
    co_return out;
}

QCoro::Task<std::vector<QovaMember>> QovaDirectoryApi::members() const {
    QCoro::Task<boost::json::value> reading = this->data(QString());
    const boost::json::value data = co_await std::move(reading);
    if (!data.is_array()) {
        throw QovaFormatError("Invalid QOVA collection");
    }
    std::vector<QovaMember> members;
    members.reserve(data.get_array().size());
    QSet<QString> ids;
    ids.reserve(static_cast<qsizetype>(data.get_array().size()));
    const QString host = qova_directory::serviceHost();
    for (const boost::json::value& element : data.get_array()) {
        if (!element.is_object()) {
            throw QovaTypeError("Invalid QOVA collection");
        }
        members.push_back(QovaMember::fromJson(element.get_object(), host));
        // One repeated person fails the whole list, in keeping with the rule that no partial data
        // is returned.
        if (ids.contains(members.back().zeltoId)) {
            throw QovaFormatError("Duplicate public person");
        }
        ids.insert(members.back().zeltoId);
    }
    co_return members;
}

QCoro::Task<QovaMember> QovaDirectoryApi::member(QString directoryId) const {
    QCoro::Task<boost::json::value> reading =
        this->data(QStringLiteral("/members/") + encodedId(directoryId));
    const boost::json::value data = co_await std::move(reading);
    if (!data.is_object()) {
        throw QovaFormatError("Invalid public person");
    }
    QovaMember member = QovaMember::fromJson(data.get_object());
    // An answer about another person is well formed too, so the id asked for is compared with the
    // one received.
    if (member.directoryId != directoryId) {
        throw QovaFormatError("Member identity mismatch");
    }
    co_return member;
}

QCoro::Task<std::vector<QovaPublicProject>> QovaDirectoryApi::projects(QovaMember member) const {
    QCoro::Task<boost::json::value> reading =
        this->data(QStringLiteral("/members/") + encodedId(member.directoryId) + QStringLiteral("/projects"));
    const boost::json::value data = co_await std::move(reading);
    const boost::json::object* object = data.if_object();
    const boost::json::value* list = object != nullptr ? object->if_contains("projects") : nullptr;
    // Both ids have to match the member passed in, so another person's projects are never listed
    // under this one.
    if (object == nullptr || textAt(*object, "memberId") != member.directoryId ||
        textAt(*object, "zeltoId") != member.zeltoId || list == nullptr || !list->is_array()) {
        throw QovaFormatError("Invalid project collection");
    }
    std::vector<QovaPublicProject> projects;
    QSet<QString> ids;
    for (const boost::json::value& element : list->get_array()) {
        if (!element.is_object()) {
            throw QovaTypeError("Invalid project collection");
        }
        projects.push_back(QovaPublicProject::fromJson(element.get_object(), member.zeltoId));
        if (ids.contains(projects.back().id)) {
            throw QovaFormatError("Duplicate project");
        }
        ids.insert(projects.back().id);
    }
    co_return projects;
}
