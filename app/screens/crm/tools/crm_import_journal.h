// The journal of a CRM import: the document being imported and, for each record, a line written before
// its write (the document's row and, for an update, the record as it was) and one after it (the id the
// back end saved it under). An import that stops without finishing (the program killed, the machine
// off) leaves the journal behind, so the next start can take back what was written or finish the rest,
// and importing the same document again updates what the first run saved instead of creating it twice.
#pragma once

#include <QHash>
#include <QString>

#include <boost/json/object.hpp>

#include <optional>
#include <vector>

class CrmImportJournal {
public:
    // One record the interrupted import wrote or was about to write.
    struct Row {
        QString section;     // "developers" … "tasks"
        QString documentId;  // the record's id in the document
        QString savedId;     // empty: the write was sent, its answer never read
        std::optional<boost::json::object> previous;  // an update: the record before the import
    };
    struct Interrupted {
        QString document;  // the text that was being imported
        std::vector<Row> rows;  // in the order written, one per record
    };

    // The journal's folder under the application's data folder.
    [[nodiscard]] static QString defaultDirectory();
    explicit CrmImportJournal(QString directory);

    // Starts a journal for `document`, replacing any earlier one. False when it cannot be written: an
    // import without its journal does not start.
    [[nodiscard]] bool begin(const QString& document);
    // Before a write: the record's row, and its previous form for an update.
    [[nodiscard]] bool intend(const QString& section, const QString& documentId,
                              const std::optional<boost::json::object>& previous);
    // After a write: the id the back end saved the row under.
    [[nodiscard]] bool saved(const QString& section, const QString& documentId, const QString& savedId);
    // The import finished or was taken back: nothing is left to offer.
    void clear();

    // What an import that never finished left behind; none when there is no journal or it is unreadable
    // (a torn last line is left out).
    [[nodiscard]] std::optional<Interrupted> interrupted() const;
    // "section/documentId" → saved id (empty while unknown) of every row of `journal`.
    [[nodiscard]] static QHash<QString, QString> savedIds(const Interrupted& journal);
    [[nodiscard]] static QString rowKey(const QString& section, const QString& documentId);

private:
    [[nodiscard]] bool append(const boost::json::object& line);
    QString m_directory;
};
