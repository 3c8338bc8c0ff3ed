// The RFP layer's private store in memory, for tests: inspectable and pre-fillable, with switches that
// make reads or writes fail the way a locked credential store does.
#pragma once

#include "networks/rfp/rfp_api.h"

#include <QHash>

#include <stdexcept>

namespace rfp_tests {

class MemoryRfpStore final : public RfpPrivateStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override {
        ++reads;
        if (failReads) {
            throw std::runtime_error("locked");
        }
        const auto found = values.constFind(key);
        co_return found == values.constEnd() ? std::nullopt : std::optional<QString>(*found);
    }
    QCoro::Task<void> write(QString key, QString value) override {
        if (failWrites) {
            throw std::runtime_error("refused");
        }
        values.insert(key, value);
        co_return;
    }
    QCoro::Task<void> remove(QString key) override {
        if (failWrites) {
            throw std::runtime_error("refused");
        }
        ++removals;
        values.remove(key);
        co_return;
    }

    QHash<QString, QString> values;
    bool failReads = false;
    bool failWrites = false;
    int reads = 0;
    int removals = 0;
};

}  // namespace rfp_tests
