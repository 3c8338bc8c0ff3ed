// The developer network's official directory: its published managers and their developers' projects,
// read strictly (one malformed record refuses the whole answer), and the folding, link, number and
// status rules its screens show them with.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <boost/json/object.hpp>

#include <optional>
#include <stdexcept>
#include <vector>

// A network answer or record that breaks the directory's rules; the message is the rule's text.
class QovaFormatError : public std::runtime_error {
public:
    explicit QovaFormatError(const char* message) : std::runtime_error(message) {}
    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
};

// An element of a list that is not an object where one is needed.
class QovaTypeError : public QovaFormatError {
public:
    using QovaFormatError::QovaFormatError;
};

namespace qova_directory {

// The maker's public service host (application page, profile photos and links): ZELTO_PUBLIC_SERVICE_HOST,
// else "zelto.ae".
[[nodiscard]] QString serviceHost();

// The trimmed text at `key`, or "" for anything that is not a JSON text.
[[nodiscard]] QString field(const boost::json::object& object, std::string_view key);
// A public https address: parsable, a host, no user information, no port (no colon at all in the
// authority), not under "/api/admin"; with `zeltoOnly` on the service host exactly. None otherwise.
[[nodiscard]] std::optional<QUrl> publicUrl(const QString& text, bool zeltoOnly = false);
// The folded search form: lower-cased, Arabic diacritics and tatweel removed, accented Latin vowels,
// ç and ñ, the hamza forms of alef and the alef maqsura folded.
[[nodiscard]] QString searchText(const QString& text);
// A number's text with thousands separators in its whole part; any other text unchanged.
[[nodiscard]] QString publicNumber(const QString& price);
// "under_construction" → "Under construction".
[[nodiscard]] QString projectStatus(const QString& status);

}  // namespace qova_directory

// A public address of a member's record, checked when the record was read; its URL is made only when
// it is used (a large answer holds thousands of addresses, and a parse costs more than the rest of a record).
class QovaAddress {
public:
    QovaAddress() = default;
    // `encoded`: an address that passed qova_directory::publicUrl's rules, in its encoded form.
    explicit QovaAddress(QString encoded) : m_encoded(std::move(encoded)) {}
    [[nodiscard]] QUrl url() const { return QUrl(m_encoded, QUrl::StrictMode); }
    // It stands wherever a URL is asked for.
    operator QUrl() const { return url(); }  // NOLINT(google-explicit-constructor)
    [[nodiscard]] QString toString() const { return url().toString(); }
    [[nodiscard]] const QString& encoded() const { return m_encoded; }
    friend bool operator==(const QovaAddress& a, const QovaAddress& b) { return a.m_encoded == b.m_encoded; }

private:
    QString m_encoded;
};

// A member's public link: its trimmed label and its public https address.
struct QovaMemberLink {
    QString label;
    QovaAddress url;
};

// One published manager of the network.
class QovaMember {
public:
    // Throws QovaFormatError "Invalid public person" for a record that breaks the rules.
    static QovaMember fromJson(const boost::json::object& json);
    // The same with the service host already read (a large answer reads it once).
    static QovaMember fromJson(const boost::json::object& json, const QString& serviceHost);

    QString directoryId;
    QString zeltoId;
    QString qovaId;
    QString name;
    QString developer;
    QString bio;
    QString title;
    QString email;
    QString phone;
    QString whatsapp;
    std::optional<QovaAddress> photoUrl;
    std::optional<QovaAddress> profileUrl;
    std::optional<QovaAddress> videoUrl;
    QStringList languages;
    // The links other than "Projects" whose address is public, in the member's order.
    std::vector<QovaMemberLink> links;

    [[nodiscard]] const QString& displayId() const { return qovaId.isEmpty() ? zeltoId : qovaId; }
    // Folded once when the record is read.
    [[nodiscard]] const QString& searchable() const { return m_searchable; }
    // Folded once too (the ranking compares it).
    [[nodiscard]] const QString& foldedName() const { return m_foldedName; }
    [[nodiscard]] bool hasContact() const { return !phone.isEmpty() || !email.isEmpty() || !whatsapp.isEmpty(); }
    [[nodiscard]] QString initials() const;

private:
    QString m_searchable;
    QString m_foldedName;
};

// One project currently listed for a member's developer.
struct QovaPublicProject {
    // Throws QovaFormatError "Invalid project association" unless it has an id, a name and the
    // member's person id.
    static QovaPublicProject fromJson(const boost::json::object& json, const QString& memberZeltoId);

    QString id;
    QString name;
    QString area;
    QString status;
    std::optional<QUrl> photo;
    std::optional<QUrl> url;
    QString price;
};

// The members of one answer made ready for the filter at every keystroke, once: put in folded-name order,
// their search texts copied side by side into one block, so that a keystroke reads them in one sweep
// instead of visiting thousands of separate texts.
class QovaMemberIndex {
public:
    QovaMemberIndex() = default;
    explicit QovaMemberIndex(std::vector<QovaMember> members);
    [[nodiscard]] const std::vector<QovaMember>& members() const { return m_members; }
    [[nodiscard]] bool empty() const { return m_members.empty(); }
    // What qova_directory::filterMembers gives for the same members.
    [[nodiscard]] std::vector<const QovaMember*> filter(const QString& developer, const QString& language,
                                                        const QString& query, bool videoOnly) const;

private:
    std::vector<QovaMember> m_members;
    QString m_texts;
    std::vector<qsizetype> m_starts;  // where each member's search text begins, and where the last ends
};

namespace qova_directory {

// The members that pass the developer, language, video and query filters, ranked: the folded name equal
// to the folded query first, then those beginning with it, then the rest; within a rank by folded name.
[[nodiscard]] std::vector<const QovaMember*> filterMembers(const std::vector<QovaMember>& members,
                                                           const QString& developer, const QString& language,
                                                           const QString& query, bool videoOnly);
// The same, folding every member's text inside the filter (what filterMembers avoids; kept for the
// benchmark's comparison).
[[nodiscard]] std::vector<const QovaMember*> filterMembersFoldingEach(const std::vector<QovaMember>& members,
                                                                      const QString& developer,
                                                                      const QString& language, const QString& query,
                                                                      bool videoOnly);
// Puts members in folded-name order, once per answer, so that filterMembers needs no sort per keystroke.
void sortByFoldedName(std::vector<QovaMember>& members);
// Whether `text` holds `term` (exactly, code unit for code unit: both are folded already), found by
// the term's first and last characters eight places at a time where the processor can.
[[nodiscard]] bool containsText(QStringView text, QStringView term);
// The search terms of a query: folded, split at white space.
[[nodiscard]] QStringList searchTerms(const QString& query);

}  // namespace qova_directory
