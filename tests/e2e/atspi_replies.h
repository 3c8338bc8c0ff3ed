// How the roads ask AT-SPI over D-Bus and what they read out of its replies: a text, a state word, an
// object or a list of them, and the names of an object's actions. An error reply, or one of another
// shape, reads as nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <utility>
#include <vector>

class QDBusConnection;
class QDBusMessage;

namespace e2e_a11y {

// An accessible object: its bus name and its path.
using Node = std::pair<QString, QString>;

inline const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
inline const QString kAction = QStringLiteral("org.a11y.atspi.Action");
inline const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Calls `method` of `interface` on `node` and waits for its reply, twenty seconds at most: a program
// busy building a page answers late, and a reply given up on would read as an object gone.
[[nodiscard]] QDBusMessage request(QDBusConnection& bus, const Node& node, const QString& interface,
                                   const QString& method, const QVariantList& arguments = {});
// The property `name` of `interface` on `node`.
[[nodiscard]] QDBusMessage property(QDBusConnection& bus, const Node& node, const QString& interface,
                                    const QString& name);

[[nodiscard]] QString textOf(const QDBusMessage& reply);
// The first 32 states of a GetState reply (AT-SPI's state numbers below 32), 0 for none.
[[nodiscard]] quint32 stateWord(const QDBusMessage& reply);
[[nodiscard]] Node nodeOf(const QDBusMessage& reply);
[[nodiscard]] std::vector<Node> nodesOf(const QDBusMessage& reply);
[[nodiscard]] QStringList actionNamesOf(const QDBusMessage& reply);
// The objects a GetRelationSet reply names under `relation` (AT-SPI's relation number: 2 is "labelled
// by").
[[nodiscard]] std::vector<Node> relatedOf(const QDBusMessage& reply, quint32 relation);

}  // namespace e2e_a11y
