// The honest page of a workspace section or module whose feature is not part of this version yet.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// A centred notice "<name> is not available in this version yet" (through the copy table), never a
// stand-in screen. The message is also its accessible name.
class FeatureUnavailablePage final : public QWidget {
    Q_OBJECT
public:
    explicit FeatureUnavailablePage(const QString& featureName, QWidget* parent = nullptr);
    // A page whose message is already a whole sentence in the current language (the tab dashboard's
    // pages); `bottomInset` keeps it clear of a bar floating over the page's foot.
    [[nodiscard]] static FeatureUnavailablePage* withMessage(const QString& message, int bottomInset,
                                                             QWidget* parent = nullptr);
    // Empty for a page made withMessage.
    [[nodiscard]] QString featureName() const { return m_name; }
    [[nodiscard]] QString message() const;
    // "{name} is not available in this version yet" in the current language, filled in.
    [[nodiscard]] static QString messageFor(const QString& featureName);

private:
    FeatureUnavailablePage(const QString& featureName, const QString& message, int bottomInset, QWidget* parent);

    QString m_name;
    QLabel* m_message;
};
