// The honest page of a workspace section or module whose feature is not part of this version yet.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// A centred notice "<name> is not available in this version yet" (through the copy table), never a
// stand-in screen.
class FeatureUnavailablePage final : public QWidget {
    Q_OBJECT
public:
    explicit FeatureUnavailablePage(const QString& featureName, QWidget* parent = nullptr);
    [[nodiscard]] QString featureName() const { return m_name; }
    [[nodiscard]] QString message() const;
    // "{name} is not available in this version yet" in the current language, filled in.
    [[nodiscard]] static QString messageFor(const QString& featureName);

private:
    QString m_name;
    QLabel* m_message;
};
