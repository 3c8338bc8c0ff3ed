// The preference store kept in one JSON file, replaced whole and atomically on every change.
#include "platform/desktop/json_preference_store.h"

#include "platform/desktop/platform_logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <boost/json.hpp>
#include <charconv>
#include <cmath>
#include <string_view>

namespace platform::desktop {
namespace {

namespace json = boost::json;

QString toQString(json::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

json::string toJsonString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return json::string(json::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// None for a kind the store does not hold (null, object, mixed arrays, integers beyond int64, reals
// beyond the range of a double).
std::optional<PreferenceValue> fromJson(const json::value& value) {
    switch (value.kind()) {
        case json::kind::bool_:
            return PreferenceValue(std::in_place_type<bool>, value.get_bool());
        case json::kind::int64:
            return PreferenceValue(std::in_place_type<qint64>, value.get_int64());
        case json::kind::double_:
            // A real too large for a double reads as infinite, which the store cannot write: kept as text.
            if (!std::isfinite(value.get_double())) {
                return std::nullopt;
            }
            return PreferenceValue(std::in_place_type<double>, value.get_double());
        case json::kind::string:
            return PreferenceValue(std::in_place_type<QString>, toQString(value.get_string()));
        case json::kind::array: {
            QStringList list;
            for (const json::value& item : value.get_array()) {
                if (!item.is_string()) {
                    return std::nullopt;
                }
                list.append(toQString(item.get_string()));
            }
            return PreferenceValue(std::in_place_type<QStringList>, std::move(list));
        }
        case json::kind::uint64:
        case json::kind::null:
        case json::kind::object:
            break;
    }
    return std::nullopt;
}

json::value toJson(const PreferenceValue& value) {
    return std::visit(
        [](const auto& held) -> json::value {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, bool>) {
                return json::value(held);
            } else if constexpr (std::is_same_v<T, qint64>) {
                return json::value(static_cast<std::int64_t>(held));
            } else if constexpr (std::is_same_v<T, double>) {
                return json::value(held);
            } else if constexpr (std::is_same_v<T, QString>) {
                return json::value(toJsonString(held));
            } else {
                json::array array;
                array.reserve(static_cast<std::size_t>(held.size()));
                for (const QString& item : held) {
                    array.emplace_back(toJsonString(item));
                }
                return json::value(std::move(array));
            }
        },
        value);
}

// Keeps an unreadable file beside the new one, so that replacing it does not lose it silently.
void keepCorruptCopy(const QString& path) {
    const QString copy = path + QLatin1String(JsonPreferenceStore::kCorruptSuffix);
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) {
        qCWarning(lcPreferences) << "could not keep a copy of the unreadable preferences at" << copy;
    }
}

struct RawMember {
    std::string_view key;    // the key's JSON text, quotes included
    std::string_view value;  // the value's JSON text, exactly as written
};

// Splits the text of a JSON object into its members, in the order written. Only for text json::parse
// has accepted as an object: the scan relies on its syntax being valid (and stops at the end of the
// text whatever it holds).
class RawObjectScanner {
public:
    explicit RawObjectScanner(std::string_view text) : m_text(text) {}

    [[nodiscard]] std::vector<RawMember> members() {
        std::vector<RawMember> result;
        skipSpace();
        if (!skip('{')) {
            return result;
        }
        skipSpace();
        while (m_pos < m_text.size() && m_text[m_pos] == '"') {
            RawMember member;
            member.key = spanOf([this] { skipString(); });
            skipSpace();
            skip(':');
            skipSpace();
            member.value = spanOf([this] { skipValue(); });
            result.push_back(member);
            skipSpace();
            if (!skip(',')) {
                break;
            }
            skipSpace();
        }
        return result;
    }

private:
    template <class Skipper>
    std::string_view spanOf(Skipper skipper) {
        const std::size_t start = m_pos;
        skipper();
        return m_text.substr(start, m_pos - start);
    }
    bool skip(char expected) {
        if (m_pos < m_text.size() && m_text[m_pos] == expected) {
            ++m_pos;
            return true;
        }
        return false;
    }
    void skipSpace() {
        while (m_pos < m_text.size() &&
               std::string_view(" \t\n\r").find(m_text[m_pos]) != std::string_view::npos) {
            ++m_pos;
        }
    }
    // From the opening quote to just past the closing one.
    void skipString() {
        ++m_pos;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '\\') {
                ++m_pos;
            } else if (c == '"') {
                return;
            }
        }
    }
    void skipValue() {
        if (m_pos >= m_text.size()) {
            return;
        }
        const char first = m_text[m_pos];
        if (first == '"') {
            skipString();
        } else if (first == '{' || first == '[') {
            std::size_t depth = 0;
            while (m_pos < m_text.size()) {
                const char c = m_text[m_pos];
                if (c == '"') {
                    skipString();
                    continue;
                }
                ++m_pos;
                if (c == '{' || c == '[') {
                    ++depth;
                } else if ((c == '}' || c == ']') && --depth == 0) {
                    return;
                }
            }
        } else {
            while (m_pos < m_text.size() &&
                   std::string_view(",}] \t\n\r").find(m_text[m_pos]) == std::string_view::npos) {
                ++m_pos;
            }
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

}  // namespace

std::optional<JsonPreferenceStore::FileContents> JsonPreferenceStore::parseFile(QByteArrayView text,
                                                                                QString* why) {
    const std::string_view source(text.data(), static_cast<std::size_t>(text.size()));
    json::error_code error;
    const json::value root = json::parse(source, error);
    if (error || !root.is_object()) {
        if (why != nullptr) {
            *why = error ? QString::fromStdString(error.message()) : QStringLiteral("not an object");
        }
        return std::nullopt;
    }
    // The members again, from the text: a kept entry is written back as it was, not as re-serialised.
    FileContents contents;
    for (const RawMember& member : RawObjectScanner(source).members()) {
        json::error_code keyError;
        json::error_code valueError;
        const json::value key = json::parse(member.key, keyError);
        const json::value value = json::parse(member.value, valueError);
        if (keyError || valueError || !key.is_string()) {
            // Not reachable for text json::parse accepted; refuse rather than guess.
            if (why != nullptr) {
                *why = QStringLiteral("unexpected layout");
            }
            return std::nullopt;
        }
        const QString name = toQString(key.get_string());
        // An integer too long for 64 bits reads as a real: kept as written rather than rounded.
        const bool wideInteger =
            value.is_double() && member.value.find_first_of(".eE") == std::string_view::npos;
        std::optional<PreferenceValue> typed = wideInteger ? std::nullopt : fromJson(value);
        if (typed && value.is_double()) {
            // Boost.JSON may read a real one unit in the last place off; read exactly, a stored value
            // comes back as it was written.
            double exact = 0;
            const auto [end, ec] =
                std::from_chars(member.value.data(), member.value.data() + member.value.size(), exact);
            if (ec == std::errc() && end == member.value.data() + member.value.size()) {
                typed = PreferenceValue(std::in_place_type<double>, exact);
            }
        }
        if (typed) {
            contents.kept.erase(name);
            contents.values.insert_or_assign(name, std::move(*typed));
        } else {
            contents.values.erase(name);
            contents.kept.insert_or_assign(
                name, QByteArray(member.value.data(), static_cast<qsizetype>(member.value.size())));
        }
    }
    return contents;
}

QByteArray JsonPreferenceStore::fileText(const FileContents& contents) {
    std::map<QString, QByteArray> members = contents.kept;
    for (const auto& [key, stored] : contents.values) {
        members.insert_or_assign(key, QByteArray::fromStdString(json::serialize(toJson(stored))));
    }
    QByteArray text = "{";
    for (const auto& [key, value] : members) {
        if (text.size() > 1) {
            text += ',';
        }
        text += QByteArray::fromStdString(json::serialize(json::value(toJsonString(key))));
        text += ':';
        text += value;
    }
    text += '}';
    return text;
}

JsonPreferenceStore::JsonPreferenceStore(QString folder) : m_folder(std::move(folder)) {
    reload();
}

QString JsonPreferenceStore::filePath() const {
    return QDir(m_folder).filePath(QLatin1String(kFileName));
}

std::optional<PreferenceValue> JsonPreferenceStore::value(const QString& key) const {
    const auto it = m_contents.values.find(key);
    if (it == m_contents.values.end()) {
        return std::nullopt;
    }
    return it->second;
}

QStringList JsonPreferenceStore::keys() const {
    QStringList result;
    result.reserve(static_cast<qsizetype>(m_contents.values.size()));
    for (const auto& [key, stored] : m_contents.values) {
        result.append(key);
    }
    return result;
}

bool JsonPreferenceStore::setValue(const QString& key, const PreferenceValue& value) {
    if (const double* number = std::get_if<double>(&value); number && !std::isfinite(*number)) {
        m_lastError = QStringLiteral("the value for \"%1\" is not a finite number").arg(key);
        return false;
    }
    FileContents next = m_contents;
    next.kept.erase(key);
    next.values.insert_or_assign(key, value);
    return change(std::move(next));
}

bool JsonPreferenceStore::remove(const QString& key) {
    if (!m_contents.values.contains(key) && !m_contents.kept.contains(key)) {
        return true;
    }
    FileContents next = m_contents;
    next.values.erase(key);
    next.kept.erase(key);
    return change(std::move(next));
}

bool JsonPreferenceStore::clear() {
    return change({});
}

void JsonPreferenceStore::beginBatch() {
    m_batches.push_back(m_contents);
}

bool JsonPreferenceStore::endBatch(bool keep) {
    if (m_batches.empty()) {
        return false;
    }
    FileContents before = std::move(m_batches.back());
    m_batches.pop_back();
    if (!keep) {
        m_contents = std::move(before);
        return false;
    }
    if (!m_batches.empty() || m_contents == before) {
        return true;
    }
    if (!write(m_contents)) {
        m_contents = std::move(before);
        return false;
    }
    return true;
}

bool JsonPreferenceStore::change(FileContents next) {
    if (m_batches.empty() && !write(next)) {
        return false;
    }
    m_contents = std::move(next);
    return true;
}

void JsonPreferenceStore::fail(const QString& why) {
    m_lastError = why;
    qCWarning(lcPreferences).noquote() << "preferences not saved:" << why;
}

bool JsonPreferenceStore::write(const FileContents& contents) {
    if (!QDir().mkpath(m_folder)) {
        fail(QStringLiteral("cannot create the folder %1").arg(m_folder));
        return false;
    }
    const QByteArray text = fileText(contents);
    // Unbuffered, so that every write reaches the file system at once and reports its own failure: a
    // buffered QSaveFile writes only in commit(), which on Qt 6.4 does not see that flush failing, and
    // a full disk then replaced the file with an empty one.
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        fail(QStringLiteral("cannot write %1: %2").arg(filePath(), file.errorString()));
        return false;
    }
    qint64 written = 0;
    while (written < text.size()) {
        // A short count without an error (the disk filled up mid-way) is tried again to learn why.
        const qint64 count = file.write(text.constData() + written, text.size() - written);
        if (count <= 0) {
            fail(QStringLiteral("cannot write %1: %2").arg(filePath(), file.errorString()));
            file.cancelWriting();
            return false;
        }
        written += count;
    }
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        fail(QStringLiteral("cannot write %1: %2").arg(filePath(), file.errorString()));
        return false;
    }
    return true;
}

void JsonPreferenceStore::reload() {
    m_contents = {};
    const QString path = filePath();
    m_foundFile = QFileInfo::exists(path);
    if (!m_foundFile) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPreferences).noquote()
            << QStringLiteral("cannot read %1 (%2); starting with no preferences")
                   .arg(path, file.errorString());
        keepCorruptCopy(path);
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    QString why;
    std::optional<FileContents> contents = parseFile(bytes, &why);
    if (!contents) {
        qCWarning(lcPreferences).noquote()
            << QStringLiteral(
                   "%1 cannot be used (%2); starting with no preferences, the file is kept as %1%3")
                   .arg(path, why, QLatin1String(kCorruptSuffix));
        keepCorruptCopy(path);
        return;
    }
    if (!contents->kept.empty()) {
        qCDebug(lcPreferences) << contents->kept.size()
                               << "preferences of kinds the store does not read are kept as written";
    }
    m_contents = *std::move(contents);
}

}  // namespace platform::desktop
