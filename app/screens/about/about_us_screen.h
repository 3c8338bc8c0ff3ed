// The About page: the policy and support entries the role allows, and the build label whose long press
// opens the routing control for an agency or demo account.
#pragma once

#include "screens/about/about_us_state.h"

#include <QWidget>

class AboutUsScreen final : public QWidget {
    Q_OBJECT
public:
    explicit AboutUsScreen(QWidget* parent = nullptr);
    AboutUsScreen(AboutUsState::Collaborators collaborators, QWidget* parent);

    [[nodiscard]] AboutUsState& state() { return m_state; }
    [[nodiscard]] QWidget* buildLabel() const { return m_label; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AboutUsState m_state;
    QWidget* m_label = nullptr;
};
