// Naming the personal agent: the set-up dialog's two-language texts (AgentSetupCopy), the dialog's state
// (ZeltoAgentSetupDialogState: the typed name, its preview and validation, the save through the
// identity, closing itself when the account changes), one set-up dialog at a time
// (ZeltoAgentSetup::show), and the one-time offer (ZeltoAgentSetup::offer: once per account in a run,
// only with the module on, the profile loaded and unnamed, and the offering screen in front; at most
// 12 attempts one second apart on the app clock).
//
// The widget layer installs how the dialog is shown:
//   ZeltoAgentSetup::setDialogShower([](ZeltoAgentIdentity& identity) -> QCoro::Task<void> { … });
#pragma once

#include "services/agent/agent_identity.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <utility>

struct AgentSetupCopy {
    bool arabic = false;

    // Arabic when the current language's code is "ar".
    [[nodiscard]] static AgentSetupCopy current();

    // The dialog's texts: the English text in, the text of this language out (the English one for a
    // text the table does not have).
    [[nodiscard]] QString text(const QString& english) const;
    // The six capability groups as (title, description), in order.
    [[nodiscard]] QList<std::pair<QString, QString>> capabilities() const;
    // "Nora", "Atlas", "Sage" (Arabic "نور", "أطلس", "مَدار").
    [[nodiscard]] QStringList suggestions() const;
    // "Zelto Agent" / "وكيل زيلتو".
    [[nodiscard]] QString defaultName() const;
};

class ZeltoAgentSetupDialogState : public QObject {
    Q_OBJECT

public:
    // Takes the identity's account as its owner and its current name (or empty text) as the field's.
    explicit ZeltoAgentSetupDialogState(ZeltoAgentIdentity& identity, AgentSetupCopy copy = AgentSetupCopy::current(),
                                        QObject* parent = nullptr);

    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] std::optional<qint64> owner() const { return m_owner; }
    // The identity already had a name when the dialog started.
    [[nodiscard]] bool renaming() const { return m_renaming; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] bool saveFailed() const { return m_saveFailed; }
    // The field's validation text after a save with an invalid name, else empty.
    [[nodiscard]] const QString& validationText() const { return m_validationText; }

    [[nodiscard]] QString title() const;            // "Name your Agent" / "Agent name and capabilities"
    [[nodiscard]] QString secondaryLabel() const;   // "Later" / "Close"
    [[nodiscard]] QString saveLabel() const;        // "Save and continue" / "Saving…"
    // The normalised name when valid, else "Zelto Agent".
    [[nodiscard]] QString preview() const;
    // The error line's text while saveFailed, else empty.
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] const AgentSetupCopy& copy() const { return m_copy; }

    // An edit (ignored while saving): clears the error flag and the validation text.
    void setName(const QString& name);
    // A suggestion chip (ignored while saving).
    void pickSuggestion(int index);
    // The main button and the field's done action: a running save or an invalid name (validationText
    // then set) does nothing; otherwise saves through the identity; true when saved (the dialog then
    // closes), false with saveFailed set on any failure (the name stays).
    QCoro::Task<bool> save();
    // While saving the back gesture and the secondary button cannot close the dialog.
    [[nodiscard]] bool mayClose() const { return !m_saving; }

Q_SIGNALS:
    void changed();
    // The identity's account moved away from the owner: close without saving (emitted after the frame).
    void closeRequested();

private:
    void identityChanged();

    ZeltoAgentIdentity& m_identity;
    AgentSetupCopy m_copy;
    QString m_name;
    std::optional<qint64> m_owner;
    bool m_renaming = false;
    bool m_saving = false;
    bool m_saveFailed = false;
    bool m_closing = false;
    QString m_validationText;
};

namespace ZeltoAgentSetup {

inline constexpr int kOfferAttempts = 12;
inline constexpr std::chrono::milliseconds kOfferInterval{1000};

// How the dialog is shown (the widget layer's); completes when it has closed.
using DialogShower = std::function<QCoro::Task<void>(ZeltoAgentIdentity& identity)>;

// The offering screen, asked at every attempt.
struct OfferScreen {
    std::function<bool()> mounted;  // absent: always
    std::function<bool()> onTop;    // its route is the top route; absent: always
};

// What the offer reads besides the screen (absent: the live ones).
struct OfferEnvironment {
    std::function<bool()> permitted;                      // ZeltoAgentLauncher::permitted
    std::function<bool()> moduleEnabled;                  // moduleEnabled() below
    std::function<std::optional<qint64>()> signedInUser;  // the session's user id
    std::function<bool()> appResumed;                     // resumed, or not reported yet
};

// False only when the module control "workspace.zeltoAgent" exists and is not "enabled".
[[nodiscard]] bool moduleEnabled();
// A set-up dialog is showing.
[[nodiscard]] bool dialogActive();
// Shows the dialog for `identity` unless one is showing; completes when it has closed.
QCoro::Task<void> show(ZeltoAgentIdentity& identity);
// The one-time offer (see above). Never fails.
QCoro::Task<void> offer(OfferScreen screen, ZeltoAgentIdentity& identity = ZeltoAgentIdentity::instance());

void setDialogShower(DialogShower shower);
void setOfferEnvironment(OfferEnvironment environment);
void resetForTests();

}  // namespace ZeltoAgentSetup
