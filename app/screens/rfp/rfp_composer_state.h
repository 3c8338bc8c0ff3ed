// The brief composer as state: the four selections and six text fields filled from the pending
// publication or the saved draft, their rules, the publish body and the draft form, what is editable,
// and saving, publishing and "Edit draft" through the controller.
#pragma once

#include "screens/rfp/rfp_copy.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <functional>
#include <optional>
#include <utility>

class RfpController;

namespace rfp_composer {

inline constexpr const char* kTextKeys[] = {"area", "budgetMax", "unitType", "paymentPlan", "handoverQuarter", "details"};

// The types of a category ("residential" or "commercial"); the residential ones for anything else.
[[nodiscard]] QStringList typesOf(const QString& category);
// The least and most characters of a field's trimmed text (0: no bound).
[[nodiscard]] std::pair<int, int> lengthsOf(const QString& key);
// The character counter of a field with a maximum length, as typed ("12/80", digits of the language); empty for
// a field without one.
[[nodiscard]] QString counterText(const QString& key, const QString& text, const RfpCopy& copy);
// The message of an invalid field (its text as typed), none when valid.
[[nodiscard]] std::optional<QString> fieldError(const QString& key, const QString& text, const RfpCopy& copy);
// The budget text as an integer (digits folded, separators removed); 0 when it does not parse.
[[nodiscard]] qint64 budgetOf(const QString& text);

}  // namespace rfp_composer

class RfpComposerState final : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The "Edit draft" question: true only when confirmed.
        std::function<QCoro::Task<bool>(QString title, QString message, QString confirm)> confirm;
        // A transient message (the failed draft save).
        std::function<void(const QString&)> message;
    };

    RfpComposerState(RfpController& controller, RfpCopy copy, Hooks hooks = {}, QObject* parent = nullptr);

    [[nodiscard]] const RfpCopy& copy() const { return m_copy; }
    [[nodiscard]] const QString& category() const { return m_category; }
    [[nodiscard]] const QString& type() const { return m_type; }
    [[nodiscard]] const QString& intent() const { return m_intent; }
    [[nodiscard]] const QString& priority() const { return m_priority; }
    [[nodiscard]] QString text(const QString& key) const { return m_texts.value(key); }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] bool pending() const;
    [[nodiscard]] bool busy() const;
    // The selections and fields: not busy, no save running, no pending publication.
    [[nodiscard]] bool editable() const;
    [[nodiscard]] bool canSave() const { return !busy() && !m_saving; }
    [[nodiscard]] bool canPublish() const { return !busy() && !m_saving; }
    // Only for a pending publication refused as "validation" or "conflict".
    [[nodiscard]] bool showsEditDraft() const;
    [[nodiscard]] bool showsHandover() const { return m_intent == QLatin1String("off_plan"); }
    [[nodiscard]] QString primaryLabel() const;
    [[nodiscard]] std::optional<QString> errorText() const;
    // The messages under the fields after the last publish attempt.
    [[nodiscard]] std::optional<QString> fieldMessage(const QString& key) const;

    void setCategory(const QString& category);
    void setType(const QString& type);
    void setIntent(const QString& intent);
    void setPriority(const QString& priority);
    void setText(const QString& key, const QString& text);

    // The publish body, keys in the service's order (without "clientRequestId").
    [[nodiscard]] boost::json::object payload() const;
    // The payload with the budget as typed.
    [[nodiscard]] boost::json::object draftForm() const;
    // Validates every field; true when all are valid.
    bool validate();

    // Saves the draft: true when the composer closes.
    QCoro::Task<bool> saveAndClose();
    // Publishes or retries: true when the composer closes.
    QCoro::Task<bool> publish();
    // Asks, then forgets the pending publication; the form keeps its values and becomes editable.
    QCoro::Task<void> editDraft();

Q_SIGNALS:
    void changed();

private:
    void fill(const boost::json::object& source);
    static QCoro::Task<bool> saveSteps(QPointer<RfpComposerState> self);
    static QCoro::Task<bool> publishSteps(QPointer<RfpComposerState> self);
    static QCoro::Task<void> editSteps(QPointer<RfpComposerState> self);

    RfpController& m_controller;
    RfpCopy m_copy;
    Hooks m_hooks;
    QString m_category;
    QString m_type;
    QString m_intent;
    QString m_priority;
    QMap<QString, QString> m_texts;
    QMap<QString, QString> m_fieldMessages;
    bool m_saving = false;
};
