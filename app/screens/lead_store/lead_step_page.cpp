// A step page of the lead purchase flow kept alive across changes.
#include "screens/lead_store/lead_step_page.h"

#include "ui/controls/layout_items.h"

#include <QBoxLayout>

// Stacks parts in one column and leaves it to refresh() to fill them: addPart only stores its
// functions and an empty holder that keeps the part's place. refresh() then rebuilds such a part
// when its signature string differs from the stored one, and calls a live part's update every
// time.
LeadStepPage::LeadStepPage(const QString& objectName, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
}

void LeadStepPage::addPart(std::function<QString()> signature, std::function<QWidget*(QWidget*)> build) {
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(holder);
    m_parts.push_back(Part{holder, std::move(signature), std::move(build), {}, {}, false});
}

void LeadStepPage::addLive(QWidget* widget, std::function<void()> update) {
    widget->setParent(this);
    m_layout->addWidget(widget);
    m_parts.push_back(Part{widget, {}, {}, std::move(update), {}, false});
}

void LeadStepPage::refresh() {
    for (Part& part : m_parts) {
        if (part.update) {
            part.update();
            continue;
        }
        QString now = part.signature();
        // The flag tells a part never built from one built with an empty signature, which would
        // otherwise match the initial string and be skipped.
        if (part.ever && now == part.built) {
            continue;
        }
        part.ever = true;
        part.built = std::move(now);
        ++m_builds;
        layout_items::clear(part.holder->layout());
        QWidget* built = part.build(part.holder);
        if (built != nullptr) {
            part.holder->layout()->addWidget(built);
            // A widget that its builder hid on purpose stays hidden.
            const bool hiddenByItself = built->testAttribute(Qt::WA_WState_ExplicitShowHide) && built->isHidden();
            if (isVisible() && !hiddenByItself) {
                built->show();
            }
        }
        part.holder->setVisible(built != nullptr);
    }
}

QString leadStepSignature(std::initializer_list<QString> values) {
    QString joined;
    for (const QString& value : values) {
        joined += value;
        // Without the separator, "ab", "c" and "a", "bc" would give the same signature and the
        // change would go unnoticed.
        joined += QChar(0x1f);
    }
    return joined;
}
