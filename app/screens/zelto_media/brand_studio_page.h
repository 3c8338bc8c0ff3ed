// The brand studio page: the live canvas, the seven tools and the active tool's panel, with "Share" and
// "Save" in its bar. The whole page stands behind the module control "zelto_media.yevo.brand_studio".
#pragma once

#include "screens/zelto_media/brand_studio_state.h"

#include <QWidget>

class QBoxLayout;
class QVBoxLayout;
class BrandCanvasView;

class BrandStudioPage final : public QWidget {
    Q_OBJECT
public:
    BrandStudioPage(std::optional<YevoBrandProfile> profile, std::optional<YevoContentPost> post,
                    QWidget* parent = nullptr, std::optional<BrandStudioSources> sources = std::nullopt);

    // The page inside its module gate ("Brand Studio" is the blocked screen's title).
    [[nodiscard]] static QWidget* gated(std::optional<YevoBrandProfile> profile, std::optional<YevoContentPost> post,
                                        QWidget* parent);

    [[nodiscard]] BrandStudioState& state() { return *m_state; }
    [[nodiscard]] BrandCanvasView* canvas() const { return m_canvas; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void rebuildTools();
    void rebuildPanel();
    [[nodiscard]] QString panelSignature() const;
    QWidget* buildPanel(brand_studio::Tool tool);
    QWidget* sourcePanel(QWidget* parent);
    QWidget* formatPanel(QWidget* parent);
    QWidget* brandPanel(QWidget* parent);
    QWidget* badgePanel(QWidget* parent);
    QWidget* textPanel(QWidget* parent);
    QWidget* adjustPanel(QWidget* parent);
    QWidget* aiPanel(QWidget* parent);
    void arrange();

    BrandStudioState* m_state;
    BrandCanvasView* m_canvas;
    QBoxLayout* m_split = nullptr;
    QWidget* m_side = nullptr;
    QVBoxLayout* m_sideColumn = nullptr;
    QWidget* m_tools = nullptr;
    QWidget* m_panel = nullptr;
    QString m_shownSignature;
    bool m_wide = false;
};
