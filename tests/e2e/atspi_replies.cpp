// How the roads ask AT-SPI over D-Bus and what they read out of its replies.
#include "atspi_replies.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace e2e_a11y {

namespace {

// The type is checked as well as the arguments, since an error reply can carry its message text as
// an argument. A true result also guarantees that constFirst() has an element to return.
bool answered(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
}

// The reply's first argument, out of the variant a property comes in.
QVariant firstOf(const QDBusMessage& reply) {
    const QVariant first = reply.arguments().constFirst();
    return first.canConvert<QDBusVariant>() ? first.value<QDBusVariant>().variant() : first;
}

}  // namespace

QDBusMessage request(QDBusConnection& bus, const Node& node, const QString& interface, const QString& method,
                     const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(node.first, node.second, interface, method);
    call.setArguments(arguments);
    // Blocks without an event loop. A call that times out comes back as an error message, which
    // answered() turns away.
    return bus.call(call, QDBus::Block, 20000);
}

QDBusMessage property(QDBusConnection& bus, const Node& node, const QString& interface, const QString& name) {
    // The call itself goes to the Properties interface; the interface that owns the property
    // travels as the first argument.
    return request(bus, node, kProperties, QStringLiteral("Get"), {interface, name});
}

QString textOf(const QDBusMessage& reply) {
    // A failed call and a text that is really empty both come out as an empty string.
    return answered(reply) ? firstOf(reply).toString() : QString();
}

quint32 stateWord(const QDBusMessage& reply) {
    if (!answered(reply)) {
        return 0;
    }
    const auto argument = reply.arguments().constFirst().value<QDBusArgument>();
    std::vector<quint32> words;
    argument.beginArray();
    while (!argument.atEnd()) {
        quint32 word = 0;
        argument >> word;
        words.push_back(word);
    }
    argument.endArray();
    // State n is bit n of this word: for words {256, 1} the result is 256, so state 8 is set, and
    // the second word's state 32 is dropped.
    return words.empty() ? 0 : words[0];
}

namespace {

// An object reference, (so): its bus name and its path.
Node nodeIn(const QDBusArgument& argument) {
    QString service;
    QDBusObjectPath path;
    // Takes exactly one structure off the argument, which moves the read position on for the loops
    // that call this.
    argument.beginStructure();
    argument >> service >> path;
    argument.endStructure();
    return {service, path.path()};
}

}  // namespace

Node nodeOf(const QDBusMessage& reply) {
    if (!answered(reply)) {
        return {};
    }
    // Through firstOf(), so an object is read alike from a property's variant and from a method's
    // bare result.
    return nodeIn(firstOf(reply).value<QDBusArgument>());
}

std::vector<Node> nodesOf(const QDBusMessage& reply) {
    std::vector<Node> nodes;
    if (!answered(reply)) {
        return nodes;
    }
    const auto argument = reply.arguments().constFirst().value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        nodes.push_back(nodeIn(argument));
    }
    argument.endArray();
    return nodes;
}

QStringList actionNamesOf(const QDBusMessage& reply) {
    QStringList names;
    if (!answered(reply)) {
        return names;
    }
    const auto argument = reply.arguments().constFirst().value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QString name;
        QString description;
        QString keys;
        argument.beginStructure();
        // The three strings are read in their order in the structure, though only the name is
        // kept.
        argument >> name >> description >> keys;
        argument.endStructure();
        // Empty names are kept too, so a name's position in the list stays the action's index.
        names.append(name);
    }
    argument.endArray();
    return names;
}

// For relation 2, a reply of (2, [A, B]) and (4, [C]) gives A and B.
std::vector<Node> relatedOf(const QDBusMessage& reply, quint32 relation) {
    std::vector<Node> nodes;
    if (!answered(reply)) {
        return nodes;
    }
    // a(ua(so)): each relation's number and the objects it leads to.
    const auto argument = reply.arguments().constFirst().value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        quint32 kind = 0;
        argument.beginStructure();
        argument >> kind;
        argument.beginArray();
        while (!argument.atEnd()) {
            // Read even when the relation is another one: skipping it would leave the position in
            // place and the inner loop would never end.
            Node node = nodeIn(argument);
            if (kind == relation) {
                nodes.push_back(std::move(node));
            }
        }
        argument.endArray();
        argument.endStructure();
    }
    argument.endArray();
    return nodes;
}

}  // namespace e2e_a11y
