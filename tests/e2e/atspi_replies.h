// What the roads read out of AT-SPI's replies over D-Bus: a text, a state word, an object or a list of
// them, and the names of an object's actions. An error reply, or one of another shape, reads as nothing.
#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QDBusMessage;

namespace e2e_a11y {

// An accessible object: its bus name and its path.
using Node = std::pair<QString, QString>;

[[nodiscard]] QString textOf(const QDBusMessage& reply);
// The first 32 states of a GetState reply (AT-SPI's state numbers below 32), 0 for none.
[[nodiscard]] quint32 stateWord(const QDBusMessage& reply);
[[nodiscard]] Node nodeOf(const QDBusMessage& reply);
[[nodiscard]] std::vector<Node> nodesOf(const QDBusMessage& reply);
[[nodiscard]] QStringList actionNamesOf(const QDBusMessage& reply);

}  // namespace e2e_a11y
