// An in-memory preference store for tests, with injectable write failures.
#pragma once

#include "platform/preference_store.h"

#include <map>
#include <optional>
#include <vector>

namespace fakes {

// Behaves like the real store (typed kinds, failed writes leave memory unchanged, a batch is one
// write) without a file.
//   store.failWrites();                 // every change from now on fails, lastError() = "disk full"
//   EXPECT_FALSE(store.setInt("k", 1));
class MemoryPreferenceStore final : public platform::PreferenceStore {
public:
    [[nodiscard]] std::optional<platform::PreferenceValue> value(const QString& key) const override;
    [[nodiscard]] QStringList keys() const override;
    [[nodiscard]] bool setValue(const QString& key, const platform::PreferenceValue& value) override;
    [[nodiscard]] bool remove(const QString& key) override;
    [[nodiscard]] bool clear() override;
    [[nodiscard]] QString lastError() const override { return m_lastError; }
    // Nothing is stored elsewhere: keeps what is in memory.
    void reload() override { ++m_reloadCount; }

    // Makes every following change fail with `reason` until allowWrites().
    void failWrites(QString reason = QStringLiteral("disk full"));
    void allowWrites() { m_failure.reset(); }
    // Writes that happened: one per change, one per batch that changed something.
    [[nodiscard]] int writeCount() const { return m_writeCount; }
    [[nodiscard]] int reloadCount() const { return m_reloadCount; }

protected:
    void beginBatch() override;
    [[nodiscard]] bool endBatch(bool keep) override;

private:
    using Values = std::map<QString, platform::PreferenceValue>;

    [[nodiscard]] bool refused();
    // Inside a batch only memory changes; otherwise one write.
    [[nodiscard]] bool write(Values next);

    Values m_values;
    std::vector<Values> m_batches;
    std::optional<QString> m_failure;
    QString m_lastError;
    int m_writeCount = 0;
    int m_reloadCount = 0;
};

}  // namespace fakes
