// The market-insight views of the intelligence map: the "Market layers" panel (V3InsightControls: the
// mode, the property layout, the colours explained, what is shown, failures with "Try again", and
// "Market coverage") and the one-line chip of the status strip (V3InsightSummary, nothing while off).
// Both re-render on every change of the insight state; their texts are the workspace's insight rules.
#pragma once

#include "ui/controls/tap_control.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class IntelligenceV3MapInsights;
class ListRow;
class QTimer;
class QVBoxLayout;
class ZeltoSurface;

// One mode of the panel: a radio mark at the start (the primary colour, filled, while checked; the
// outline colour otherwise) and the mode's label; a radio button to assistive technology.
class V3RadioRow final : public TapControl {
    Q_OBJECT
public:
    V3RadioRow(const QString& label, bool checked, QWidget* parent = nullptr);
    [[nodiscard]] bool isChecked() const { return m_checked; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    bool m_checked;
};

// The chip's small spinner while the insight loads: eight ticks turning once a second, moved one tick at a
// time, so it asks for a paint eight times a second rather than on every frame (the status strip's kept
// picture and the map under it are not drawn again at the frame rate); still while animations are off.
class V3InsightSpinner final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTicks = 8;
    static constexpr int kTickMs = 1000 / kTicks;

    explicit V3InsightSpinner(QWidget* parent = nullptr);
    [[nodiscard]] bool isTurning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void follow();
    QTimer* m_timer;
    int m_step = 0;
};

class V3InsightControls final : public QWidget {
    Q_OBJECT
public:
    V3InsightControls(IntelligenceV3MapInsights& insights, std::function<void()> onCoverage,
                      std::function<void()> onClose, QWidget* parent = nullptr);

private:
    void rebuild();

    IntelligenceV3MapInsights& m_insights;
    std::function<void()> m_onCoverage;
    std::function<void()> m_onClose;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_column;
};

class V3InsightSummary final : public QWidget {
    Q_OBJECT
public:
    V3InsightSummary(IntelligenceV3MapInsights& insights, std::function<void()> onTap, QWidget* parent = nullptr);
    // The chip's two lines joined as assistive technology reads them (empty while off).
    [[nodiscard]] QString spokenText() const;
    // The leading spinner, shown while the insight loads (null otherwise).
    [[nodiscard]] V3InsightSpinner* spinner() const;

private:
    void refresh();

    IntelligenceV3MapInsights& m_insights;
    ZeltoSurface* m_surface;
    ListRow* m_row = nullptr;
    // What the row shows (its lines, icon, the tune icon's colour): built again only when that changes,
    // since a new row drops the status strip's kept picture (the insights change on every pan).
    QStringList m_shown;
    std::function<void()> m_onTap;
};
