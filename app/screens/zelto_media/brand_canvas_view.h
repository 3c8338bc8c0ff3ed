// The brand studio's canvas card: at most 460 wide at the format's aspect, corners rounded on screen;
// the composition over the graded preview when a photo is held, else the empty canvas with "Upload
// photo" (or only the loader while an image loads); the busy layer with its label over both.
#pragma once

#include <QWidget>

class BrandStudioState;
class QLabel;
class KivoLoader;

class BrandCanvasView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 460;
    explicit BrandCanvasView(BrandStudioState* state, QWidget* parent = nullptr);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    // The canvas's own rectangle (centred, at most 460 wide).
    [[nodiscard]] QRect canvasRect() const;

Q_SIGNALS:
    void uploadRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void place();

    BrandStudioState* m_state;
    QWidget* m_empty;
    KivoLoader* m_loading;
    QWidget* m_busy;
    QLabel* m_busyLabel;
};
