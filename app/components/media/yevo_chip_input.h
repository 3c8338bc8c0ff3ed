// The chip list input for short texts: a chip per value (its close mark removes it), a one-line field
// (at most 60 characters) with a plus button, and up to six suggestion chips not yet chosen. It never
// changes its list: each change goes to `onChanged` and the owner calls setValues with the new list.
#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;

class YevoChipInput final : public QWidget {
    Q_OBJECT
public:
    using ChangeHandler = std::function<void(const QStringList& values)>;

    YevoChipInput(QStringList values, ChangeHandler onChanged, const QString& hint, QStringList suggestions,
                  QWidget* parent = nullptr);

    // The owner's new list: chips and suggestions are drawn again.
    void setValues(QStringList values);
    [[nodiscard]] const QStringList& values() const { return m_values; }
    [[nodiscard]] QLineEdit* field() const { return m_field; }

    // Adds `text` by the adding rule (the field's text on submit or the plus button; a suggestion's).
    void add(const QString& text);
    void remove(const QString& value);

private:
    void rebuild();

    QStringList m_values;
    ChangeHandler m_onChanged;
    QStringList m_suggestions;
    QWidget* m_chips = nullptr;
    QWidget* m_suggestionRow = nullptr;
    QLineEdit* m_field = nullptr;
};
