// The explorer's developer-network tab: the project's QOVA managers with their contact links, the exclusive
// brochure records and the managers' documents (information only: the records carry no file address).
#pragma once

#include "networks/projects/qova_project_service.h"

#include <QWidget>

class QVBoxLayout;

class QovaTab final : public QWidget {
    Q_OBJECT
public:
    explicit QovaTab(QWidget* parent = nullptr);

    // Replaces the bundle shown (the empty bundle until the page's load ends, and after a failed one).
    void setBundle(const QovaProjectBundle& bundle);
    [[nodiscard]] const QovaProjectBundle& bundle() const { return m_bundle; }

private:
    void rebuild();

    QovaProjectBundle m_bundle;
    QVBoxLayout* m_column;
};
