// The typed key-value store for the application's preferences.
// Desktop: real — JsonPreferenceStore keeps them in one JSON file (preferences.json) in the
// application-support folder, replaced atomically on every change.
#pragma once

#include <QString>
#include <QStringList>
#include <concepts>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

namespace platform {

// The kinds a preference can hold. A value keeps its kind: an int and a double are never each other.
using PreferenceValue = std::variant<bool, qint64, double, QString, QStringList>;

// Implementations provide the untyped core (value/setValue/…); the typed accessors are built on it.
// Reading a key stored with another kind gives none, exactly as a missing key does. Every change is
// written through at once (or, inside batch(), with the rest of its batch): a change that could not be
// written returns false, leaves the value in memory as it was, and lastError() says why. Used from the
// UI thread only.
class PreferenceStore {
public:
    static constexpr std::string_view kServiceId = "preference_store";

    virtual ~PreferenceStore() = default;

    [[nodiscard]] virtual std::optional<PreferenceValue> value(const QString& key) const = 0;
    // Every stored key, sorted.
    [[nodiscard]] virtual QStringList keys() const = 0;
    [[nodiscard]] virtual bool setValue(const QString& key, const PreferenceValue& value) = 0;
    // Removing a missing key succeeds and writes nothing.
    [[nodiscard]] virtual bool remove(const QString& key) = 0;
    [[nodiscard]] virtual bool clear() = 0;
    // Why the last change failed; empty when none has.
    [[nodiscard]] virtual QString lastError() const = 0;
    // Drops what is in memory and reads the stored values again.
    virtual void reload() = 0;

    [[nodiscard]] bool contains(const QString& key) const { return value(key).has_value(); }

    [[nodiscard]] std::optional<bool> getBool(const QString& key) const { return valueAs<bool>(key); }
    [[nodiscard]] std::optional<qint64> getInt(const QString& key) const { return valueAs<qint64>(key); }
    [[nodiscard]] std::optional<double> getDouble(const QString& key) const { return valueAs<double>(key); }
    [[nodiscard]] std::optional<QString> getText(const QString& key) const { return valueAs<QString>(key); }
    [[nodiscard]] std::optional<QStringList> getTextList(const QString& key) const {
        return valueAs<QStringList>(key);
    }

    [[nodiscard]] bool setBool(const QString& key, bool value) {
        return setValue(key, PreferenceValue(std::in_place_type<bool>, value));
    }
    [[nodiscard]] bool setInt(const QString& key, qint64 value) {
        return setValue(key, PreferenceValue(std::in_place_type<qint64>, value));
    }
    // Non-finite numbers cannot be stored and are refused.
    [[nodiscard]] bool setDouble(const QString& key, double value) {
        return setValue(key, PreferenceValue(std::in_place_type<double>, value));
    }
    [[nodiscard]] bool setText(const QString& key, const QString& value) {
        return setValue(key, PreferenceValue(std::in_place_type<QString>, value));
    }
    [[nodiscard]] bool setTextList(const QString& key, const QStringList& value) {
        return setValue(key, PreferenceValue(std::in_place_type<QStringList>, value));
    }

    // Writes the changes `changes` makes through this store as one: inside it, the setters, remove()
    // and clear() change what is in memory and answer only whether the change was accepted (a
    // non-finite number is not); when it returns, everything is written at once. True when that write
    // succeeded or nothing changed. When the write fails, every change of the batch is undone in memory
    // and lastError() says why: nothing of it counts as saved. When `changes` throws, its changes are
    // undone and the exception passes on. A batch inside a batch becomes part of the outer one.
    //   const bool saved = store.batch([&] {
    //       (void)store.setText(QStringLiteral("host"), host);
    //       (void)store.setInt(QStringLiteral("port"), port);
    //   });
    template <std::invocable Changes>
    [[nodiscard]] bool batch(Changes&& changes) {
        beginBatch();
        try {
            std::forward<Changes>(changes)();
        } catch (...) {
            (void)endBatch(false);
            throw;
        }
        return endBatch(true);
    }

protected:
    // The seam batch() is built on. These defaults make a batch a plain sequence of changes, each
    // written through as it is made (the result then only says that `changes` returned); a store that
    // can group its writes overrides both.
    virtual void beginBatch() {}
    // Ends the batch begun last: `keep` false undoes its changes; the outermost one writes.
    [[nodiscard]] virtual bool endBatch(bool keep) { return keep; }

private:
    template <class T>
    [[nodiscard]] std::optional<T> valueAs(const QString& key) const {
        const std::optional<PreferenceValue> stored = value(key);
        if (stored && std::holds_alternative<T>(*stored)) {
            return std::get<T>(*stored);
        }
        return std::nullopt;
    }
};

}  // namespace platform
