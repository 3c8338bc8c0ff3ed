// The preference store kept in one JSON file, replaced whole and atomically on every change.
#pragma once

#include "platform/preference_store.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace platform::desktop {

// preferences.json in the given folder: one JSON object, the value kinds kept apart by the JSON
// itself (integer / real / true-false / string / array of strings). A file that cannot be read or
// parsed counts as empty and is kept beside as preferences.json.corrupt. An entry of a kind the store
// does not hold is not one of its keys, but stays in the file as it was written. UI thread only.
class JsonPreferenceStore final : public PreferenceStore {
public:
    static constexpr char kFileName[] = "preferences.json";
    static constexpr char kCorruptSuffix[] = ".corrupt";

    // What a preferences file holds.
    struct FileContents {
        std::map<QString, PreferenceValue> values;
        // Entries of a kind the store does not hold (null, an object, a mixed list, an integer beyond
        // 64 bits), by key: their JSON text exactly as read, to be written back unchanged.
        std::map<QString, QByteArray> kept;

        [[nodiscard]] bool operator==(const FileContents&) const = default;
    };
    // The contents of a file's text; none when it is not one JSON object, with the reason in `why`.
    // A key written twice counts once, with its last value.
    [[nodiscard]] static std::optional<FileContents> parseFile(QByteArrayView text, QString* why = nullptr);
    // The text of a file holding `contents`: one compact JSON object, keys sorted.
    [[nodiscard]] static QByteArray fileText(const FileContents& contents);

    explicit JsonPreferenceStore(QString folder);

    [[nodiscard]] std::optional<PreferenceValue> value(const QString& key) const override;
    [[nodiscard]] QStringList keys() const override;
    [[nodiscard]] bool setValue(const QString& key, const PreferenceValue& value) override;
    // Also drops a kept entry of that name.
    [[nodiscard]] bool remove(const QString& key) override;
    // Drops the kept entries too: the file is left as an empty object.
    [[nodiscard]] bool clear() override;
    [[nodiscard]] QString lastError() const override { return m_lastError; }
    void reload() override;

    [[nodiscard]] QString filePath() const;
    // Whether there was a file (readable or not) when the store last read it: false on a first run.
    [[nodiscard]] bool foundFile() const { return m_foundFile; }

protected:
    void beginBatch() override;
    [[nodiscard]] bool endBatch(bool keep) override;

private:
    // Adopts `next` once written (inside a batch: at once, written when the batch ends).
    [[nodiscard]] bool change(FileContents next);
    // Replaces the file with `contents`; false, with lastError() and a warning, when it could not.
    [[nodiscard]] bool write(const FileContents& contents);
    void fail(const QString& why);

    QString m_folder;
    FileContents m_contents;
    QString m_lastError;
    bool m_foundFile = false;
    // What memory held when each open batch began, the outermost first.
    std::vector<FileContents> m_batches;
};

}  // namespace platform::desktop
