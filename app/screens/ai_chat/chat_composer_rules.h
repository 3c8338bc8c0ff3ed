// The chat composer's rules: its hint by experience and mode, when Enter sends, and which picked files
// become uploads (at most 12 attachments a message, at most 12 MiB a file, a fixed list of extensions).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace chat_composer {

inline constexpr int kMaxAttachments = 12;
inline constexpr qint64 kMaxFileBytes = 12LL * 1024 * 1024;

// "jpg", "jpeg", "png", "webp", "heic", "pdf", "doc", "docx", "xls", "xlsx", "csv", "txt".
[[nodiscard]] const QStringList& acceptedExtensions();
// The file dialog's filter for them ("Files (*.jpg *.jpeg …)").
[[nodiscard]] QString dialogFilter();

// The composer's hint; `copy` turns each English piece into the shown one.
struct HintInput {
    bool agent = false;
    QString modeKey;
    QString modeTitle;
    std::optional<QString> modeSubtitle;
};
[[nodiscard]] QString hint(const HintInput& input, const std::function<QString(const QString&)>& copy);

// What a key press in the composer does.
struct KeyPress {
    bool agent = false;
    bool enter = false;        // Return or Enter
    bool press = true;         // a press, not a release
    bool autoRepeat = false;
    bool shift = false;
    bool composing = false;    // the input method has a non-empty composing range
};
// True when the key sends (and inserts no line break); false when it is left to the text field.
[[nodiscard]] bool enterSends(const KeyPress& key);

// One picked file: its name and its contents (none when it could not be read); a file the picker
// already knows to be over the limit is marked so and not read.
struct PickedFile {
    QString name;
    std::optional<QByteArray> bytes;
    bool oversize = false;
};
// What happens to one picked file, in pick order.
struct PickStep {
    enum class Kind { upload, unreadable, tooLarge };
    Kind kind = Kind::upload;
    int index = 0;  // into the picked list
};
// The steps for the first (12 − already attached) picked files; later files are ignored.
[[nodiscard]] std::vector<PickStep> planPick(const std::vector<PickedFile>& picked, int alreadyAttached);
// The toast of a refused file: "Could not read <name>." or "<name> is larger than 12 MB." (English).
[[nodiscard]] QString refusal(const PickStep& step, const QString& name, const std::function<QString(const QString&)>& copy);

}  // namespace chat_composer
