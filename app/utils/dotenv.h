// Reads the key=value settings files (.env) the application is configured with.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Format: KEY=VALUE lines; blank lines and '#' comments skipped; an optional "export " prefix;
// unquoted values trimmed, with " #" starting a comment; 'single quotes' literal; "double quotes"
// with \n \t \r \" \\ \$ escapes; $NAME and ${NAME} replaced by keys defined earlier in the same
// text (unknown names by nothing) in unquoted and double-quoted values; lines without '=' skipped;
// a later definition of a key replaces the earlier one.
//
// The text is outside input, so what it may cost is bounded: a text longer than kMaxTextLength is
// not read at all, and a value that would grow past kMaxValueLength (or take the values read so far
// past kMaxTotalLength) by substitution is refused: its line is skipped and lastError() names the key.
class DotEnv {
public:
    // Characters of text (bytes of a file) read at most.
    static constexpr qsizetype kMaxTextLength = 1024 * 1024;
    // Characters one value may hold after substitution.
    static constexpr qsizetype kMaxValueLength = 64 * 1024;
    // Characters all values of one text may hold together after substitution.
    static constexpr qsizetype kMaxTotalLength = 4 * 1024 * 1024;

    // Whether a variable of the process environment wins over the text's key of the same name.
    enum class ProcessEnvironment {
        Ignored,
        // Every lookup (value, valueOr, contains, and the substitutions while reading) asks the
        // environment first, also for keys the text does not define: a script can point the program
        // elsewhere without editing the file.
        Overrides,
    };

    explicit DotEnv(ProcessEnvironment environment = ProcessEnvironment::Ignored)
        : m_environment(environment) {}

    // Replaces the contents with the file's. A missing, unreadable or oversized file leaves no key
    // defined and returns false, with the reason in lastError(); so does a refused value, though
    // every other key of the file is then defined. Never throws.
    bool load(const QString& path);
    // Replaces the contents with the definitions in `text`; false as for load().
    bool loadFromString(const QString& text);
    void clear();

    [[nodiscard]] std::optional<QString> value(const QString& key) const;
    [[nodiscard]] QString valueOr(const QString& key, const QString& fallback) const;
    [[nodiscard]] bool contains(const QString& key) const { return value(key).has_value(); }
    // The keys the text defines, in the order they were first defined (the environment's are not listed).
    [[nodiscard]] QStringList keys() const { return m_order; }
    [[nodiscard]] QString lastError() const { return m_lastError; }

private:
    [[nodiscard]] std::optional<QString> fromEnvironment(const QString& key) const;

    ProcessEnvironment m_environment;
    QHash<QString, QString> m_values;
    QStringList m_order;
    QString m_lastError;
};

// The process-wide settings, with the process environment overriding them; the entry fills it at start-up.
[[nodiscard]] DotEnv& appEnv();
