// The listing wizard's form controls: a text field with its note and its own checks, the responsive row
// that lays fields out in columns by width, and the handover date field that opens a date picker.
#pragma once

#include "services/listings/listing_wizard_form.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class GlassTextField;
class QLabel;
class QPlainTextEdit;

// The label is the empty field's hint (and its accessible name); the note stands under it. The field
// checks itself once the user has typed in it, and on validate().
// Puts the icon of the app's set at the start of a one-line field, in the theme's muted text colour
// (painted again when the theme changes). Returns the action that holds it.
class QAction;
class QLineEdit;
QAction* listingFieldIcon(QLineEdit* edit, const QString& icon);

class ListingWizardField final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int lines = 1;
        ListingFieldRules rules;
        // A number keyboard that offers a sign (latitude and longitude).
        bool signedNumber = false;
        // The prefix icon of a one-line field (empty: none).
        QString icon;
    };
    ListingWizardField(const QString& label, const QString& note, const QString& text, Options options,
                       std::function<void(const QString&)> changed, QWidget* parent = nullptr);

    [[nodiscard]] QString text() const;
    // Runs the checks and shows the message; true when there is none.
    bool validate();
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QWidget* input() const;

private:
    void showMessage();

    Options m_options;
    GlassTextField* m_line = nullptr;
    QPlainTextEdit* m_lines = nullptr;
    QLabel* m_messageView = nullptr;
    QString m_message;
    bool m_touched = false;
};

// Controls side by side in columns by width, wrapping, `gap` apart. The fields' rule: all of them from
// 720 wide, two columns from 520 when there are three or more, else one column.
class ListingResponsiveRow final : public QWidget {
    Q_OBJECT
public:
    using Columns = std::function<int(int width, int count)>;
    explicit ListingResponsiveRow(const QList<QWidget*>& fields, QWidget* parent = nullptr, Columns columns = {},
                                  int gap = 10);
    [[nodiscard]] static int columnsFor(int width, int fields);
    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int place(int width, bool apply) const;
    QList<QWidget*> m_fields;
    Columns m_columnRule;
    int m_gap;
    mutable int m_columns = 1;
};

// The read-only handover date: tapping it (or its button) opens the date picker between 1 January five
// years back and 1 January fifteen years ahead, on the field's date when it reads as one, else today.
class ListingDateField final : public QWidget {
    Q_OBJECT
public:
    ListingDateField(const QString& label, const QString& text, std::function<void(const QDate&)> picked,
                     QWidget* parent = nullptr);
    [[nodiscard]] GlassTextField* field() const { return m_field; }
    [[nodiscard]] QString text() const;
    // The picker's bounds and start for a field text, as of `today`.
    [[nodiscard]] static QDate firstDate(const QDate& today);
    [[nodiscard]] static QDate lastDate(const QDate& today);
    [[nodiscard]] static QDate initialDate(const QString& text, const QDate& today);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openPicker();
    GlassTextField* m_field;
    std::function<void(const QDate&)> m_picked;
};
