// The .env reader: one linear pass per line, substitutions resolved against the keys read so far and
// bounded in what they may produce.
#include "utils/dotenv.h"

#include <QFile>
#include <QVarLengthArray>

#include <algorithm>

namespace {

bool isNameStart(QChar c) {
    return c == QLatin1Char('_') || (c.unicode() < 128 && c.isLetter());
}
bool isNameChar(QChar c) {
    return isNameStart(c) || (c.unicode() < 128 && c.isDigit());
}

std::optional<QString> environmentValue(const QString& name) {
    // Names are short and ASCII (a routed request asks for several): encoded on the stack, without an
    // allocation per lookup; any other name through the local 8-bit encoding.
    QVarLengthArray<char, 64> encoded;
    for (const QChar c : name) {
        if (c.unicode() >= 0x80) {
            encoded.clear();
            const QByteArray local = name.toLocal8Bit();
            encoded.append(local.constData(), local.size());
            break;
        }
        encoded.append(static_cast<char>(c.unicode()));
    }
    const QByteArrayView view(encoded.constData(), encoded.size());
    if (view.isEmpty() || view.contains('=') || view.contains('\0')) {
        return std::nullopt;
    }
    encoded.append('\0');
    if (!qEnvironmentVariableIsSet(encoded.constData())) {
        return std::nullopt;
    }
    return qEnvironmentVariable(encoded.constData());
}

// Where $NAME and ${NAME} find their values while a text is read.
struct Names {
    const QHash<QString, QString>& known;
    bool environmentFirst;

    [[nodiscard]] QString value(QStringView name) const {
        const QString key = name.toString();
        if (environmentFirst) {
            if (std::optional<QString> fromEnvironment = environmentValue(key)) {
                return *std::move(fromEnvironment);
            }
        }
        return known.value(key);
    }
};

// One value under construction, refused as soon as it would pass its limit: chained references
// ("B=$A$A", "C=$B$B", …) double with every line, so nothing is appended before the size is checked.
class ValueText {
public:
    explicit ValueText(qsizetype limit) : m_limit(limit) {}

    void append(QStringView text) {
        if (m_overflowed || text.size() > m_limit - m_text.size()) {
            m_overflowed = true;
            return;
        }
        m_text += text;
    }
    void append(QChar c) { append(QStringView(&c, 1)); }

    [[nodiscard]] bool overflowed() const { return m_overflowed; }
    [[nodiscard]] QString take() { return std::move(m_text); }

private:
    QString m_text;
    qsizetype m_limit;
    bool m_overflowed = false;
};

// Replaces $NAME and ${NAME} at `text[i]` (which is '$'); returns how many characters were consumed,
// or 0 when this '$' does not start a reference.
qsizetype substitute(QStringView text, qsizetype i, const Names& names, ValueText& out) {
    if (i + 1 >= text.size()) {
        return 0;
    }
    if (text[i + 1] == QLatin1Char('{')) {
        // Only a name and then '}' make a reference. Looking no further than the name keeps a line of
        // unclosed "${${${…" linear.
        qsizetype end = i + 2;
        while (end < text.size() && isNameChar(text[end])) {
            ++end;
        }
        if (end == i + 2 || end == text.size() || text[end] != QLatin1Char('}') ||
            !isNameStart(text[i + 2])) {
            return 0;
        }
        out.append(names.value(text.mid(i + 2, end - i - 2)));
        return end - i + 1;
    }
    if (!isNameStart(text[i + 1])) {
        return 0;
    }
    qsizetype end = i + 1;
    while (end < text.size() && isNameChar(text[end])) {
        ++end;
    }
    out.append(names.value(text.mid(i + 1, end - i - 1)));
    return end - i;
}

void unquoted(QStringView raw, const Names& names, ValueText& out) {
    // An inline comment needs whitespace before '#', so "#fff" and "a#b" stay values.
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == QLatin1Char('#') && i > 0 && raw[i - 1].isSpace()) {
            raw = raw.left(i);
            break;
        }
    }
    raw = raw.trimmed();
    for (qsizetype i = 0; i < raw.size() && !out.overflowed(); ++i) {
        if (raw[i] == QLatin1Char('\\') && i + 1 < raw.size() && raw[i + 1] == QLatin1Char('$')) {
            out.append(QLatin1Char('$'));
            ++i;
        } else if (raw[i] == QLatin1Char('$')) {
            const qsizetype used = substitute(raw, i, names, out);
            if (used == 0) {
                out.append(raw[i]);
            } else {
                i += used - 1;
            }
        } else {
            out.append(raw[i]);
        }
    }
}

// `raw` starts just after the opening quote; false when the quote is never closed.
bool doubleQuoted(QStringView raw, const Names& names, ValueText& out) {
    for (qsizetype i = 0; i < raw.size() && !out.overflowed(); ++i) {
        const QChar c = raw[i];
        if (c == QLatin1Char('"')) {
            return true;
        }
        if (c == QLatin1Char('\\') && i + 1 < raw.size()) {
            const QChar next = raw[++i];
            switch (next.unicode()) {
                case 'n':
                    out.append(QLatin1Char('\n'));
                    break;
                case 't':
                    out.append(QLatin1Char('\t'));
                    break;
                case 'r':
                    out.append(QLatin1Char('\r'));
                    break;
                case '"':
                case '\\':
                case '$':
                    out.append(next);
                    break;
                default:
                    out.append(c);
                    out.append(next);
            }
        } else if (c == QLatin1Char('$')) {
            const qsizetype used = substitute(raw, i, names, out);
            if (used == 0) {
                out.append(c);
            } else {
                i += used - 1;
            }
        } else {
            out.append(c);
        }
    }
    // An overflowed value is refused whatever follows; only a missing quote falls back to unquoted.
    return out.overflowed();
}

// The value written after '=' on one line; an overflowed result is refused by the caller.
ValueText readValue(QStringView afterEquals, const Names& names, qsizetype limit) {
    const QStringView raw = afterEquals.trimmed();
    if (raw.startsWith(QLatin1Char('\''))) {
        const qsizetype close = raw.indexOf(QLatin1Char('\''), 1);
        if (close > 0) {
            ValueText literal(limit);
            literal.append(raw.mid(1, close - 1));
            return literal;
        }
    } else if (raw.startsWith(QLatin1Char('"'))) {
        ValueText quoted(limit);
        if (doubleQuoted(raw.mid(1), names, quoted)) {
            return quoted;
        }
    }
    // Untrimmed, so that "KEY= # note" is a comment but "KEY=#fff" a value.
    ValueText plain(limit);
    unquoted(afterEquals, names, plain);
    return plain;
}

}  // namespace

bool DotEnv::load(const QString& path) {
    clear();
    QFile file(path);
    if (!file.exists()) {
        m_lastError = QStringLiteral("%1: no such file").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
        return false;
    }
    // Read one byte past the limit to tell an oversized file (or an endless device) from a full one.
    const QByteArray bytes = file.read(kMaxTextLength + 1);
    if (bytes.size() > kMaxTextLength) {
        m_lastError = QStringLiteral("%1: larger than %2 bytes; not read").arg(path).arg(kMaxTextLength);
        return false;
    }
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    if (!loadFromString(text)) {
        m_lastError = path + QLatin1String(": ") + m_lastError;
        return false;
    }
    return true;
}

bool DotEnv::loadFromString(const QString& text) {
    clear();
    if (text.size() > kMaxTextLength) {
        m_lastError =
            QStringLiteral("the settings text is longer than %1 characters; not read").arg(kMaxTextLength);
        return false;
    }
    const Names names{m_values, m_environment == ProcessEnvironment::Overrides};
    QStringList refused;
    qsizetype total = 0;
    const auto lines = QStringView(text).split(QLatin1Char('\n'));
    for (QStringView line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (line.startsWith(QLatin1String("export")) && line.size() > 6 && line[6].isSpace()) {
            line = line.mid(7).trimmed();
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            continue;
        }
        const QString key = line.left(equals).trimmed().toString();
        if (key.isEmpty()) {
            continue;
        }
        const qsizetype limit = std::min(kMaxValueLength, kMaxTotalLength - total);
        ValueText value = readValue(line.mid(equals + 1), names, limit);
        if (value.overflowed()) {
            refused.append(key);
            continue;
        }
        QString accepted = value.take();
        total += accepted.size();
        if (!m_values.contains(key)) {
            m_order.append(key);
        }
        m_values.insert(key, std::move(accepted));
    }
    if (refused.isEmpty()) {
        return true;
    }
    m_lastError = QStringLiteral(
                      "%1: the value would grow past %2 characters (or all values past %3) by "
                      "substitution; the line is skipped")
                      .arg(refused.front())
                      .arg(kMaxValueLength)
                      .arg(kMaxTotalLength);
    if (refused.size() > 1) {
        m_lastError += QStringLiteral(", and so are %1 more").arg(refused.size() - 1);
    }
    return false;
}

void DotEnv::clear() {
    m_values.clear();
    m_order.clear();
    m_lastError.clear();
}

std::optional<QString> DotEnv::fromEnvironment(const QString& key) const {
    if (m_environment != ProcessEnvironment::Overrides) {
        return std::nullopt;
    }
    return environmentValue(key);
}

std::optional<QString> DotEnv::value(const QString& key) const {
    if (std::optional<QString> overridden = fromEnvironment(key)) {
        return overridden;
    }
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

QString DotEnv::valueOr(const QString& key, const QString& fallback) const {
    return value(key).value_or(fallback);
}

DotEnv& appEnv() {
    static DotEnv env(DotEnv::ProcessEnvironment::Overrides);
    return env;
}
