// The About page: the policy and support entries the role allows, and the build label whose long press
// opens the routing control for an agency or demo account.
#pragma once

#include "screens/about/about_us_state.h"

#include "ui/controls/tap_control.h"

#include <QWidget>

#include <vector>

// One About entry: its icon (22) above its title (14); fades in over 2 s and scales in over 400 ms,
// 50 ms after the tile before it.
class AboutEntryTile final : public TapControl {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 2000;
    static constexpr int kScaleMs = 400;
    static constexpr int kStaggerMs = 50;
    AboutEntryTile(const QString& icon, const QString& title, QWidget* parent = nullptr);
    [[nodiscard]] QString icon() const { return m_icon; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_icon;
    QString m_title;
};

class AboutUsScreen final : public QWidget {
    Q_OBJECT
public:
    explicit AboutUsScreen(QWidget* parent = nullptr);
    AboutUsScreen(AboutUsState::Collaborators collaborators, QWidget* parent);

    [[nodiscard]] AboutUsState& state() { return m_state; }
    [[nodiscard]] QWidget* buildLabel() const { return m_label; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    AboutUsState m_state;
    QWidget* m_label = nullptr;
    std::vector<QWidget*> m_tiles;
};
