// The spoken turns of a voice session: transcripts kept in speaking order, the speakable form of an
// answer, the spoken progress line and the read-back event.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <map>
#include <optional>

// The transcripts of one session's committed audio items. A turn whose transcript has not arrived holds
// back every later turn, finished or not, so answers always follow the order the user spoke in.
class AgentVoiceTurns {
public:
    // Records an item in speaking order; an empty or repeated id changes nothing.
    void commit(const QString& itemId);
    // Records an item's transcript (trimmed), or none when it failed or timed out. A result may come
    // before its commit; a result for an item already released changes nothing.
    void complete(const QString& itemId, const std::optional<QString>& transcript);
    // The finished transcripts that are next in speaking order (empty ones left out).
    [[nodiscard]] QStringList takeReady();

    [[nodiscard]] const QStringList& order() const { return m_order; }

private:
    QStringList m_order;
    std::map<QString, std::optional<QString>> m_results;
    QSet<QString> m_seen;
};

namespace agent_voice {

// The fixed instruction every read-back starts with; the spoken text follows it directly.
[[nodiscard]] QString readbackInstruction();
// {"type": "response.create", "response": {...}}: the service speaks `text` outside its conversation.
[[nodiscard]] boost::json::object readback(const QString& text);
// The progress line spoken while an answer takes time, in the prompt's language (else the session's).
[[nodiscard]] QString progressLine(const QString& prompt, const QString& sessionLanguage);
// The speakable form of an answer to a spoken prompt: its text blocks (JSON payloads expanded) as
// readable text, links reduced to their labels, addresses and markdown marks removed.
[[nodiscard]] QString plainText(const QString& answer, const QString& prompt);
// Whether a text holds an Arabic letter (U+0621 to U+064A).
[[nodiscard]] bool hasArabicLetter(const QString& text);

}  // namespace agent_voice
