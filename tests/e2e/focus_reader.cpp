// The end-to-end roads' ear for the focus: the program's focus events read as they come, and the presses
// asked for.
#include "focus_reader.h"

#include "atspi_replies.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QEventLoop>
#include <QHash>
#include <QThread>

#include <deque>
#include <utility>

namespace e2e_a11y {

namespace {

// AT-SPI's states (atspi-constants.h).
constexpr quint32 kEnabled = 8;
constexpr quint32 kModal = 16;
constexpr quint32 kSensitive = 24;
constexpr quint32 kVisible = 30;
// AT-SPI's relation "labelled by".
constexpr quint32 kLabelledBy = 2;

// The objects given the focus, as their events come.
class FocusSink : public QObject {
    Q_OBJECT
public:
    std::deque<Node> focused;

public Q_SLOTS:
    void take(const QDBusMessage& event) {
        // (detail, detail1, detail2, any data, properties): "focused", 1 when it came.
        const QList<QVariant> arguments = event.arguments();
        if (arguments.size() > 1 && arguments.at(0).toString() == QLatin1String("focused") &&
            arguments.at(1).toInt() == 1) {
            focused.emplace_back(event.service(), event.path());
        }
    }
};

}  // namespace

FocusReader::FocusReader(QString a11yAddress) : m_address(std::move(a11yAddress)) {
    m_thread = std::thread([this] { run(); });
}

FocusReader::~FocusReader() {
    stop();
}

void FocusReader::stop() {
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void FocusReader::ask(const Press& press) {
    const std::lock_guard lock(m_mutex);
    m_presses.push_back(press);
}

std::vector<FocusReader::Heard> FocusReader::heard() const {
    const std::lock_guard lock(m_mutex);
    return m_heard;
}

QStringList FocusReader::notDone() const {
    const std::lock_guard lock(m_mutex);
    QStringList left;
    for (std::size_t i = m_nextPress; i < m_presses.size(); ++i) {
        left << QStringLiteral("%1 when %2")
                    .arg(m_presses[i].press.join(QStringLiteral(", ")), m_presses[i].when);
    }
    return left;
}

QStringList FocusReader::takenBeneath() const {
    const std::lock_guard lock(m_mutex);
    return m_taken;
}

void FocusReader::run() {
    const QString connection =
        QStringLiteral("e2e-focus-") + QString::number(reinterpret_cast<quintptr>(this));
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, connection);
        for (const char* event : {"object:", "focus:"}) {
            (void)request(
                bus, {QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry")},
                QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"),
                {QString::fromLatin1(event)});
        }
        QEventLoop events;
        FocusSink sink;
        bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                    QStringLiteral("StateChanged"), &sink, SLOT(take(QDBusMessage)));
        // The object last given the focus under each name, and what was last read of each object.
        QHash<QString, Node> byName;
        QHash<Node, Heard> readBefore;
        while (!m_stop) {
            events.processEvents(QEventLoop::AllEvents, 50);
            if (sink.focused.empty()) {
                QThread::msleep(10);
                continue;
            }
            const Node node = sink.focused.front();
            sink.focused.pop_front();
            Heard heard;
            heard.name = textOf(property(bus, node, kAccessible, QStringLiteral("Name")));
            heard.role = textOf(request(bus, node, kAccessible, QStringLiteral("GetRoleName")));
            QStringList labels;
            for (const Node& label :
                 relatedOf(request(bus, node, kAccessible, QStringLiteral("GetRelationSet")), kLabelledBy)) {
                labels << textOf(property(bus, label, kAccessible, QStringLiteral("Name")));
            }
            heard.label = labels.join(u' ');
            // Whether its parents lead to a dialog or to the window: a control taken out of the tree as its
            // layer closes (the focus passing over it on the way out) leads nowhere.
            heard.rooted = false;
            for (Node at = nodeOf(property(bus, node, kAccessible, QStringLiteral("Parent")));
                 !at.second.isEmpty();
                 at = nodeOf(property(bus, at, kAccessible, QStringLiteral("Parent")))) {
                const QString role = textOf(request(bus, at, kAccessible, QStringLiteral("GetRoleName")));
                if (role == QLatin1String("dialog") || role == QLatin1String("alert")) {
                    heard.dialog = textOf(property(bus, at, kAccessible, QStringLiteral("Name")));
                    heard.dialogRole = role == QLatin1String("dialog");
                    heard.modal = (stateWord(request(bus, at, kAccessible, QStringLiteral("GetState"))) &
                                   (1U << kModal)) != 0;
                    heard.rooted = true;
                    break;
                }
                if (role == QLatin1String("application") || role == QLatin1String("frame") ||
                    role == QLatin1String("window")) {
                    heard.rooted = true;
                    break;
                }
            }
            // Read after its parents: still shown now, it was shown while they were read.
            heard.visible =
                (stateWord(request(bus, node, kAccessible, QStringLiteral("GetState"))) & (1U << kVisible)) != 0;
            if (heard.role.isEmpty()) {
                // Gone before it could be read. One read before (an opener the page took away once the
                // focus was back on it) is told by what was read then, out of the tree; one never read (a
                // menu's item as the menu closed) was never announced.
                const auto known = readBefore.constFind(node);
                if (known == readBefore.cend()) {
                    continue;
                }
                heard = *known;
                heard.dialog.clear();
                heard.modal = false;
                heard.dialogRole = false;
                heard.rooted = false;
                heard.visible = false;
            } else {
                readBefore.insert(node, heard);
            }
            if (!heard.name.isEmpty()) {
                byName.insert(heard.name, node);
            }
            Press next;
            {
                const std::lock_guard lock(m_mutex);
                m_heard.push_back(heard);
                if (m_nextPress >= m_presses.size()) {
                    continue;
                }
                next = m_presses[m_nextPress];
                if (next.inDialog ? heard.dialog != next.when : heard.name != next.when) {
                    continue;
                }
                ++m_nextPress;
            }
            for (const QString& name : std::as_const(next.press)) {
                const Node target = byName.value(name);
                if (target.second.isEmpty()) {
                    const std::lock_guard lock(m_mutex);
                    m_taken << name + QStringLiteral(": never heard of");
                    continue;
                }
                const QStringList actions =
                    actionNamesOf(request(bus, target, kAction, QStringLiteral("GetActions")));
                if (next.inDialog) {
                    const quint32 state =
                        stateWord(request(bus, target, kAccessible, QStringLiteral("GetState")));
                    if ((state & ((1U << kEnabled) | (1U << kSensitive))) != 0) {
                        const std::lock_guard lock(m_mutex);
                        m_taken << QStringLiteral("%1 under '%2' is enabled").arg(name, next.when);
                    }
                }
                const qsizetype press = actions.indexOf(QStringLiteral("Press"));
                if (press >= 0) {
                    // Sent, not awaited, as a screen reader does: what it opens may hold the program.
                    QDBusMessage call = QDBusMessage::createMethodCall(target.first, target.second, kAction,
                                                                       QStringLiteral("DoAction"));
                    call.setArguments({static_cast<int>(press)});
                    (void)bus.send(call);
                }
            }
        }
    }
    QDBusConnection::disconnectFromBus(connection);
}

}  // namespace e2e_a11y

#include "focus_reader.moc"
