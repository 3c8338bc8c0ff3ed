// The three one-entry dialogs of profile editing: known language, essential skill, reason to choose the agent.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class GlassTextField;

class AddItemComponent : public QWidget {
    Q_OBJECT
public:
    enum class Kind { knownLanguage, skill, reason };
    explicit AddItemComponent(Kind kind, QWidget* parent = nullptr);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] GlassTextField* field() const { return m_field; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString emptyMessage() const;
    // Save: a non-empty text (untrimmed) closes with it; an empty one shows the message and stays.
    void save();
    void closeWithoutResult();

    // Where the empty-field message goes (the app's toast); none sends it to the log again.
    static void setToastHandler(std::function<void(const QString&)> handler);

Q_SIGNALS:
    void finished(std::optional<QString> result);

private:
    Kind m_kind;
    GlassTextField* m_field;
};

// Opens the dialog modally and returns the typed text, or none when it was closed.
std::optional<QString> showAddItemDialog(QWidget* parent, AddItemComponent::Kind kind);
