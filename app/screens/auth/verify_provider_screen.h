// The agent's document verification page, drawn from VerifyProviderState.
#pragma once

#include <QWidget>

class GlassComboBox;
class GlobalGlassAppBar;
class QScrollArea;
class QLabel;
class QVBoxLayout;
class VerifyProviderState;
class ZeltoLiquidButton;

class VerifyProviderScreen final : public QWidget {
    Q_OBJECT
public:
    explicit VerifyProviderScreen(QWidget* parent = nullptr);
    ~VerifyProviderScreen() override;

    [[nodiscard]] VerifyProviderState& state() const { return *m_state; }
    [[nodiscard]] ZeltoLiquidButton* addButton() const { return m_add; }

    // The page's size factor: the window's shortest side / 390, within 0.92 … 1.15.
    [[nodiscard]] double scale() const { return m_scale; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] double pageScale() const;
    // `value` × the page's scale, rounded.
    [[nodiscard]] int scaled(double value) const;
    // The summary, the picker row and the list's holder, at the page's scale.
    void buildContent();
    // The bar over the top, the content under it.
    void place();
    // Takes the scale of the window now, building the parts again when it changed; whether it did.
    bool followScale();
    void rebuild();
    void refreshBusy();
    QWidget* documentTile(int index);

    VerifyProviderState* m_state;
    double m_scale = 1.0;
    double m_appBarHeight = 0;
    QWidget* m_canvas = nullptr;
    QScrollArea* m_scroll = nullptr;
    GlobalGlassAppBar* m_appBar = nullptr;
    QVBoxLayout* m_contentColumn = nullptr;
    QWidget* m_busyOverlay = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_summaryTitle = nullptr;
    QLabel* m_summarySubtitle = nullptr;
    QWidget* m_progress = nullptr;
    QWidget* m_chips = nullptr;
    QLabel* m_pendingChip = nullptr;
    QLabel* m_verifiedChip = nullptr;
    QLabel* m_rejectedChip = nullptr;
    QLabel* m_pendingLabel = nullptr;
    QLabel* m_verifiedLabel = nullptr;
    QLabel* m_rejectedLabel = nullptr;
    GlassComboBox* m_types = nullptr;
    ZeltoLiquidButton* m_add = nullptr;
    QVBoxLayout* m_list = nullptr;
};
