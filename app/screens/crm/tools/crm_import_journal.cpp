// The journal of a CRM import, kept in two files: the document, written once, and one JSON line a step.
#include "screens/crm/tools/crm_import_journal.h"

#include "utils/json_read.h"
#include "utils/json_write.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <boost/json.hpp>

namespace {

// interrupted() needs both files; if either is missing, there is no journal.
const QString kDocumentFile = QStringLiteral("document.json");
const QString kStepsFile = QStringLiteral("steps.jsonl");

std::string utf8(const QString& text) {
    return text.toStdString();
}

}  // namespace

QString CrmImportJournal::defaultDirectory() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("crm-import"));
}

CrmImportJournal::CrmImportJournal(QString directory) : m_directory(std::move(directory)) {}

bool CrmImportJournal::begin(const QString& document) {
    // The old journal goes first, so a failure further down cannot leave the steps of an earlier
    // import beside a new document.
    clear();
    if (!QDir().mkpath(m_directory)) {
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a stop midway
    // leaves no half-written document under this name.
    QSaveFile file(QDir(m_directory).filePath(kDocumentFile));
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray bytes = document.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        return false;
    }
    // Creates the steps file empty. A stop before this point leaves no journal to offer, and no
    // step had been recorded yet.
    QFile steps(QDir(m_directory).filePath(kStepsFile));
    return steps.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool CrmImportJournal::append(const boost::json::object& line) {
    QFile steps(QDir(m_directory).filePath(kStepsFile));
    if (!steps.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return false;
    }
    // serialize() output plus a line break makes one record; interrupted() reads line by line and
    // depends on that.
    const QByteArray bytes = QByteArray::fromStdString(json_write::serialize(line)) + '\n';
    // Written through to the system before the write it announces goes out: a killed program loses
    // nothing the system already holds.
    return steps.write(bytes) == bytes.size() && steps.flush();
}

bool CrmImportJournal::intend(const QString& section, const QString& documentId,
                              const std::optional<boost::json::object>& previous) {
    boost::json::object line{{"section", utf8(section)}, {"row", utf8(documentId)}};
    // The key is left out for a new record, so its presence is what marks an update.
    if (previous) {
        line["previous"] = *previous;
    }
    return append(line);
}

bool CrmImportJournal::saved(const QString& section, const QString& documentId, const QString& savedId) {
    // Repeats the section and row of the earlier intend() line, by which interrupted() joins the
    // two.
    return append(
        boost::json::object{{"section", utf8(section)}, {"row", utf8(documentId)}, {"saved", utf8(savedId)}});
}

void CrmImportJournal::clear() {
    // Either file alone counts as no journal, so a stop between the two removals still leaves
    // nothing to offer.
    QFile::remove(QDir(m_directory).filePath(kStepsFile));
    QFile::remove(QDir(m_directory).filePath(kDocumentFile));
}

std::optional<CrmImportJournal::Interrupted> CrmImportJournal::interrupted() const {
    QFile document(QDir(m_directory).filePath(kDocumentFile));
    QFile steps(QDir(m_directory).filePath(kStepsFile));
    if (!document.open(QIODevice::ReadOnly) || !steps.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    Interrupted out;
    out.document = QString::fromUtf8(document.readAll());
    // Maps a row key to an index in out.rows. An index stays valid when the vector grows, where a
    // pointer would not.
    QHash<QString, std::size_t> rows;
    while (!steps.atEnd()) {
        const QByteArray text = steps.readLine().trimmed();
        if (text.isEmpty()) {
            continue;
        }
        boost::json::object line;
        try {
            line = json_read::asObject(json_read::parse(text));
        } catch (const std::exception&) {
            continue;  // a line torn by the stop
        }
        const QString section = json_read::text(line, "section").value_or(QString());
        const QString row = json_read::text(line, "row").value_or(QString());
        // Without a section the line belongs to no record and is skipped.
        if (section.isEmpty()) {
            continue;
        }
        const QString key = rowKey(section, row);
        auto found = rows.constFind(key);
        // The first line for a key adds the row and later ones fill it in:
        // {"section":"tasks","row":"7"} followed by the same with "saved":"91" gives one row whose
        // savedId is "91".
        if (found == rows.cend()) {
            found = rows.insert(key, out.rows.size());
            out.rows.push_back(Row{section, row, {}, std::nullopt});
        }
        Row& entry = out.rows[*found];
        // Set only when the line carries an object, so the later "saved" line does not wipe the
        // earlier form.
        if (const boost::json::value* previous = line.if_contains("previous"); previous && previous->is_object()) {
            entry.previous = previous->get_object();
        }
        if (const std::optional<QString> saved = json_read::text(line, "saved")) {
            entry.savedId = *saved;
        }
    }
    if (out.document.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return out;
}

QHash<QString, QString> CrmImportJournal::savedIds(const Interrupted& journal) {
    QHash<QString, QString> ids;
    for (const Row& row : journal.rows) {
        // Rows without an answer are entered too, with an empty id. A key that is present but
        // empty means the write was announced and its result is unknown; a missing key means it
        // was never announced.
        ids.insert(rowKey(row.section, row.documentId), row.savedId);
    }
    return ids;
}

QString CrmImportJournal::rowKey(const QString& section, const QString& documentId) {
    // Row ids need only be unique within their section: "tasks/7" and "deals/7" are different
    // keys.
    return section + u'/' + documentId;
}
