// A step page of the lead purchase flow that stays alive while the flow changes: each part is built
// again only when what it shows changes (its signature), and a live part updates itself in place (a
// list hands its new rows to its model).
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

class LeadStepPage final : public QWidget {
    Q_OBJECT
public:
    explicit LeadStepPage(const QString& objectName, QWidget* parent = nullptr);

    // A part built by `build` (nothing shown when it builds nothing), built again whenever `signature`
    // gives another value than at the last build.
    void addPart(std::function<QString()> signature, std::function<QWidget*(QWidget* parent)> build);
    // A part of its own that `update` brings up to date in place.
    void addLive(QWidget* widget, std::function<void()> update);
    // Brings every part up to date.
    void refresh();
    // How many times parts were built (tests read it).
    [[nodiscard]] int builds() const { return m_builds; }

private:
    struct Part {
        QWidget* holder = nullptr;
        std::function<QString()> signature;
        std::function<QWidget*(QWidget*)> build;
        std::function<void()> update;
        QString built;
        bool ever = false;
    };
    QVBoxLayout* m_layout;
    std::vector<Part> m_parts;
    int m_builds = 0;
};

// The signature of a part: its values joined with a separator no text holds.
[[nodiscard]] QString leadStepSignature(std::initializer_list<QString> values);
