// The raw answers of the "/api/v1/" intelligence endpoints kept in one JSON file of the application-support
// folder ("zelto_intelligence_map_cache_v1.json"): {key: {"storedAt": ISO-8601 UTC, "payload": the body}}.
// One object per file, shared by every repository that uses it (forFile), so two repositories never erase
// each other's entries. The file is loaded once, decoded on a worker; writes arriving in the same turn are
// carried by one flush, encoded on a worker and written atomically. Entries older than the longest
// lifetime (24 h) are dropped at load and at flush, and the file stays under 32 MB (oldest dropped first).
// An answer stored from its bytes is kept and written as its text (the file's form is the same).
// A damaged file, one that is not an object, or one over the cap counts as empty. clear() empties the
// memory and the file (sign-out). The cache does not judge age: the repository compares storedAt.
#pragma once

#include "utils/dart_values.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>

#include <boost/json/value.hpp>

#include <memory>
#include <optional>

struct IntelligenceCacheEntry {
    dart::DartDateTime storedAt;
    // The answer's tree (a JSON null for a stored null); null when the answer is kept as its text.
    std::shared_ptr<const boost::json::value> payload;
    // The answer's JSON text, when it was stored from its bytes (read once, whole, by the page reader
    // that took it); written to the file as it is.
    std::shared_ptr<const QByteArray> text;
};

// The entries of a cache file's text young enough at `now` (a key given twice is its last entry, even one
// that is none); none from a text that is not a JSON object.
[[nodiscard]] QHash<QString, IntelligenceCacheEntry> decodeIntelligenceCacheFile(
    const QByteArray& text, const dart::DartDateTime& now);

class IntelligenceDiskCache : public std::enable_shared_from_this<IntelligenceDiskCache> {
public:
    static constexpr char kFileName[] = "zelto_intelligence_map_cache_v1.json";
    static constexpr qint64 kMaxFileBytes = 32LL * 1024 * 1024;
    static constexpr std::int64_t kMaxAgeSeconds = 86'400;
    // The deepest nesting of a payload kept (answers are read with the same allowance); the file nests
    // each payload two levels deeper, and is read with that much more.
    static constexpr std::size_t kMaxPayloadDepth = 64;

    // `maxBytes`: the file's cap (tests give a small one).
    explicit IntelligenceDiskCache(QString path, qint64 maxBytes = kMaxFileBytes);
    ~IntelligenceDiskCache();
    IntelligenceDiskCache(const IntelligenceDiskCache&) = delete;
    IntelligenceDiskCache& operator=(const IntelligenceDiskCache&) = delete;

    // The one object of `path` while anyone holds it.
    [[nodiscard]] static std::shared_ptr<IntelligenceDiskCache> forFile(const QString& path);
    // The object of the file in the user's application-support folder.
    [[nodiscard]] static std::shared_ptr<IntelligenceDiskCache> shared();
    [[nodiscard]] static QString defaultPath();

    [[nodiscard]] QCoro::Task<std::optional<IntelligenceCacheEntry>> read(QString key);
    // Completes when the flush carrying this change has finished.
    [[nodiscard]] QCoro::Task<void> write(QString key, boost::json::value payload);
    // The same for an answer kept as its JSON text (one JSON value, nested no deeper than
    // kMaxPayloadDepth: the file stays readable whole).
    [[nodiscard]] QCoro::Task<void> write(QString key, QByteArray text);
    // Forgets every entry and removes the file.
    [[nodiscard]] QCoro::Task<void> clear();

    [[nodiscard]] const QString& path() const { return m_path; }
    // How many times the file was written (tests).
    [[nodiscard]] int fileWrites() const { return m_fileWrites; }
    [[nodiscard]] bool flushing() const;

    struct State;

private:
    [[nodiscard]] QCoro::Task<void> load();
    [[nodiscard]] QCoro::Task<void> flush();
    // Marks the entries changed and waits for the flush that carries them.
    [[nodiscard]] QCoro::Task<void> flushSoon();

    QString m_path;
    qint64 m_maxBytes = kMaxFileBytes;
    std::shared_ptr<State> m_state;
    int m_fileWrites = 0;
};
