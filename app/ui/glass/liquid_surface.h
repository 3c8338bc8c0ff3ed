// The glass surfaces: the base liquid surface, the app's panel, plain boxes that turn into glass, the page canvas.
#pragma once

#include "ui/app_theme/kivo_glass_theme.h"
#include "ui/glass/glass_rim.h"
#include "ui/glass/surface_rules.h"

#include <QGraphicsEffect>
#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPoint>
#include <QWidget>

#include <optional>

#include <functional>
#include <optional>
#include <vector>

namespace reactive {
template <class T, class Equal>
class Observable;
}

struct KivoPalette;

// Holds the glass settings for everything inside it (the appearance preview shows another blur and
// tint than the rest of the app). Outside every scope the live settings of the DesignContext apply.
class KivoGlassScope : public QWidget {
    Q_OBJECT
public:
    explicit KivoGlassScope(const KivoGlassTheme& theme, QWidget* parent = nullptr);
    [[nodiscard]] const KivoGlassTheme& glassTheme() const { return m_theme; }
    void setGlassTheme(const KivoGlassTheme& theme);

    // The glass settings in effect for a widget: nearest scope, else the app's live settings.
    [[nodiscard]] static KivoGlassTheme of(const QWidget* widget);

private:
    KivoGlassTheme m_theme;
};

namespace kivo_motion {
// Animations are off for the app (platform or reduced effects) or by the glass settings in effect.
[[nodiscard]] bool reduceMotion(const QWidget* widget);
// Zero while motion is reduced, else `ms`.
[[nodiscard]] int duration(const QWidget* widget, int ms);
}  // namespace kivo_motion

// What one liquid surface paints: the pieces KivoLiquidSurface holds, for controls that are their own surface.
struct LiquidPaintSpec {
    KivoGlassRole role = KivoGlassRole::content;
    CornerRadii radii;
    QColor tint;                   // the fill colour before the role's opacity replaces its alpha
    bool glassAllowed = true;      // false forces the solid look
    std::optional<double> opacity;  // fill opacity override in glass mode
    std::optional<double> blur;     // blur sigma override in glass mode
    std::optional<QColor> accent;   // a 1-pixel border in front
    bool elevated = false;          // the role's shadow set under the shape
};

class KivoGlassBackground;

namespace liquid_paint {
// Glass is drawn for `widget` when allowed and the glass settings in effect enable it.
[[nodiscard]] bool glassOn(const QWidget* widget, bool glassAllowed);
// How many glass surfaces enclose `widget`.
[[nodiscard]] int depth(const QWidget* widget);
// The page background blurred by `sigma` behind `shape`, clipped to `path` (both in the painter's
// coordinates), where `shape`'s top left corner stands at `origin` in the background.
void layBackdrop(QPainter& painter, KivoGlassBackground* background, QPoint origin, const QRectF& shape,
                 const QPainterPath& path, double sigma);
// Shadow, backdrop blur (outermost glass only), fill at the role's opacity, rim and accent, in `shape`.
void paint(QPainter& painter, const QWidget* widget, const QRectF& shape, const LiquidPaintSpec& spec);
}  // namespace liquid_paint

// The one glass surface: fill of the tint at the role's opacity, a cached backdrop blur when it is the
// outermost glass, the rim in front, and an optional shadow. Solid when glass is off. Children are
// laid out inside contentsMargins() (the padding).
class KivoLiquidSurface : public QWidget {
    Q_OBJECT
public:
    explicit KivoLiquidSurface(KivoGlassRole role = KivoGlassRole::content, QWidget* parent = nullptr);

    void setRole(KivoGlassRole role);
    void setRadii(const CornerRadii& radii);
    void setTint(std::optional<QColor> tint);
    void setOpacityOverride(std::optional<double> opacity);
    void setBlurOverride(std::optional<double> blur);
    void setGlassAllowed(bool allowed);
    void setElevated(bool elevated);
    // A 1-pixel border of this colour in front (accent panels, selected overlay buttons).
    void setAccentBorder(std::optional<QColor> color);
    // Drawn without a face (no shadow, backdrop, fill or rim): its content paints the shape itself.
    void setFaceless(bool faceless);
    [[nodiscard]] bool faceless() const { return m_faceless; }

    [[nodiscard]] KivoGlassRole role() const { return m_role; }
    [[nodiscard]] const CornerRadii& radii() const { return m_radii; }
    [[nodiscard]] bool isElevated() const { return m_elevated; }
    [[nodiscard]] std::optional<QColor> accentBorder() const { return m_accent; }
    // What the surface draws now, for tests and for nested surfaces.
    [[nodiscard]] bool glassOn() const;
    [[nodiscard]] int depth() const;
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] double blurSigma() const;
    [[nodiscard]] GlassRimSpec rimSpec() const;

    // The space reserved around the shape for its shadow.
    static constexpr int kShadowMargin = 6;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Where the shape lies inside the widget (the whole rect, less the shadow margin when elevated).
    [[nodiscard]] QRectF shapeRect() const;
    // Whether glass may be drawn at all for this surface (ZeltoSurface asks the appearance).
    [[nodiscard]] virtual bool glassPermitted() const { return m_glassAllowed; }
    [[nodiscard]] virtual QColor baseTint(const KivoPalette& palette) const;

private:
    KivoGlassRole m_role;
    CornerRadii m_radii = CornerRadii::all(28);
    std::optional<QColor> m_tint;
    std::optional<double> m_opacity;
    std::optional<double> m_blur;
    bool m_faceless = false;
    std::optional<QColor> m_accent;
    bool m_glassAllowed = true;
    bool m_elevated = false;
};

// The app's panel: glass only for the roles the appearance allows, tinted from the app tokens
// (inset level: the inset token), a shadow only when raised.
class ZeltoSurface : public KivoLiquidSurface {
    Q_OBJECT
public:
    explicit ZeltoSurface(ZeltoSurfaceRole role = ZeltoSurfaceRole::overview,
                          ZeltoSurfaceLevel level = ZeltoSurfaceLevel::standard, QWidget* parent = nullptr);
    void setRadius(double radius);
    void setSurfaceRole(ZeltoSurfaceRole role);
    void setLevel(ZeltoSurfaceLevel level);
    [[nodiscard]] ZeltoSurfaceRole surfaceRole() const { return m_surfaceRole; }
    [[nodiscard]] ZeltoSurfaceLevel level() const { return m_level; }
    // What a surface of this role and level draws in a shape of `radii`: for a control that paints its
    // own panel, as a ZeltoSurface would, under its content.
    [[nodiscard]] static LiquidPaintSpec paintSpec(ZeltoSurfaceRole role, ZeltoSurfaceLevel level,
                                                   const CornerRadii& radii);

protected:
    [[nodiscard]] bool glassPermitted() const override;
    [[nodiscard]] QColor baseTint(const KivoPalette& palette) const override;

private:
    ZeltoSurfaceRole m_surfaceRole;
    ZeltoSurfaceLevel m_level;
};

// A plain box with a decoration: drawn as a liquid surface when the decoration is eligible (a control
// when at most 72 high, else content), otherwise exactly as decorated.
class ZeltoLiquidContainer : public KivoLiquidSurface {
    Q_OBJECT
public:
    explicit ZeltoLiquidContainer(const BoxDecoration& decoration = {}, QWidget* parent = nullptr);
    void setDecoration(const BoxDecoration& decoration);
    // The box's own width and height (none: whatever the layout gives); they decide glass and role.
    void setBoxSize(std::optional<double> width, std::optional<double> height);
    [[nodiscard]] const BoxDecoration& decoration() const { return m_decoration; }
    // Whether it currently draws as glass (eligible for its size).
    [[nodiscard]] bool drawsLiquid() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    [[nodiscard]] QColor baseTint(const KivoPalette& palette) const override;

private:
    void applyRules();
    BoxDecoration m_decoration;
};

// The page background: the palette's background with, in glass mode, two faint brand glows. It also
// keeps the blurred copy of itself that outermost glass surfaces show through.
class KivoGlassBackground : public QWidget {
    Q_OBJECT
public:
    explicit KivoGlassBackground(bool ambient = true, QWidget* parent = nullptr);
    void setAmbientRequested(bool ambient);
    [[nodiscard]] bool ambientOn() const;
    // Rounds the background's corners (0, the default: square), edges antialiased; what lies beneath
    // shows in the corners.
    void setCornerRadius(double radius);
    [[nodiscard]] double cornerRadius() const { return m_cornerRadius; }
    // With a corner radius: the two corners along this edge stay square (a panel against the window's
    // edge rounds only the corners that face the screen). None, the default: all four rounded.
    void setSquareEdge(std::optional<Qt::Edge> edge);
    [[nodiscard]] std::optional<Qt::Edge> squareEdge() const { return m_squareEdge; }
    // The background blurred with `sigma`, at this widget's size; built once per size, look and sigma.
    [[nodiscard]] QPixmap blurredBackdrop(double sigma);
    [[nodiscard]] static KivoGlassBackground* enclosing(const QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintBackground(QPainter& painter, const QRectF& rect) const;
    bool m_ambient;
    double m_cornerRadius = 0.0;
    std::optional<Qt::Edge> m_squareEdge;
    QPixmap m_cache;
    QString m_cacheKey;
};

// The app's page background: ambient glows only in the dark theme.
class ZeltoAppCanvas : public KivoGlassBackground {
    Q_OBJECT
public:
    explicit ZeltoAppCanvas(QWidget* parent = nullptr);
};

// Keeps what a panel over moving content (the map) draws, its children included, in one picture: its
// glass blurs the page background, not what lies under it, so nothing it draws follows the content under
// it. While that content repaints, the panel is only laid over it again from the picture. The glass
// backdrops inside the panel are left out of the picture (their shapes left clear) and laid anew under
// it each time from the page background at the panel's place, so the panel moves without being drawn
// again. Any repaint inside the panel (a text, an icon, a theme or palette change: each updates the
// widget that changed) drops the picture, as does a new size or device pixel ratio, or hiding the
// panel. `panel` takes the cache as its graphics effect.
// The pictures are kept in a QCache of their own, all panels' together under kMaxBytes (the least
// recently laid give way), not in Qt's shared QPixmapCache, where a few full-height panels at a device
// pixel ratio of 2 pushed each other out. Qt tells an effect nothing when its widget is marked for repainting; it only drops the
// picture it keeps for the effect in that cache. So Qt keeps a picture of one logical pixel for each
// panel instead, a mark whose loss says that something inside changed. The cache holds a copy of the
// mark, which is the last one left once Qt lets the mark go: the loss shows without asking Qt to draw.
class KivoContentCache final : public QGraphicsEffect {
    Q_OBJECT
public:
    // Room for six panels 440 × 1440 at a device pixel ratio of 2 (about 10 MB each).
    static constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;

    explicit KivoContentCache(QWidget* panel);
    ~KivoContentCache() override;

    // Whether a picture of the panel is kept now, and the bytes every panel's kept picture holds.
    [[nodiscard]] bool holdsPicture() const;
    [[nodiscard]] static qint64 keptBytes();

    // While a picture of a panel around `widget` is being made: records the backdrop `widget` would lay in
    // `shape` clipped to `path` (its coordinates), leaves that shape clear, and returns true.
    static bool deferBackdrop(QPainter& painter, const QWidget* widget, const QRectF& shape, const QPainterPath& path,
                              double sigma);

    // The picture drawn moved by `shift` from the panel's place, its glass blurring the page there: a panel
    // shown on its way somewhere while it stands still (moving it would draw it again at every step).
    void setShift(QPoint shift);
    // Only the panel's top `height` rows drawn (a panel shown folding away), or all of it.
    void setShownHeight(std::optional<int> height);
    [[nodiscard]] QPoint shift() const { return m_shift; }
    [[nodiscard]] std::optional<int> shownHeight() const { return m_shownHeight; }

    [[nodiscard]] QRectF boundingRectFor(const QRectF& rect) const override;

    // Moving a panel marks it for repainting, which drops its picture, though nothing in it changed: a
    // panel moved (not resized) while one of these is in scope keeps its picture. One already to be drawn
    // again is drawn again.
    class KeptThroughMove {
    public:
        explicit KeptThroughMove(QWidget* panel);
        ~KeptThroughMove();
        KeptThroughMove(const KeptThroughMove&) = delete;
        KeptThroughMove& operator=(const KeptThroughMove&) = delete;

    private:
        QPointer<KivoContentCache> m_cache;
        QSize m_size;
        bool m_held = false;
    };

    // A panel that shows one of two faces in turn (a control shown in place of another as its owner's state
    // changes, inside the scope of one of these) keeps the picture of the face it leaves, and lays it again
    // at once when that face comes back, while nothing else in the panel changed. A face's controls must
    // change while it is away only along with the controls shown (a theme, a language, a size: those drop
    // both pictures).
    class FaceSwitch {
    public:
        FaceSwitch(QWidget* panel, int face);
        ~FaceSwitch();
        FaceSwitch(const FaceSwitch&) = delete;
        FaceSwitch& operator=(const FaceSwitch&) = delete;

    private:
        QPointer<KivoContentCache> m_cache;
        int m_face;
        bool m_held = false;
    };

protected:
    void draw(QPainter* painter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether Qt still keeps this panel's mark: nothing inside was marked for repainting since it was made.
    [[nodiscard]] bool markHeld();
    // A picture is kept and stands for the panel: its mark is held, or it is to be made at the next paint.
    [[nodiscard]] bool pictureStands() const;
    void makeMark(QPainter* painter);
    // A new mark for the picture kept, made at once (a panel drawn onto a pixel makes it).
    void remark();
    void askForMark(const std::function<void()>& ask);
    void keep(QPixmap picture);
    void drop();
    // The recorded backdrops, under the picture wherever the panel stands now.
    void layBackdrops(QPainter* painter) const;
    // The backdrops and the picture, shifted and cut as set.
    void lay(QPainter* painter, const QPixmap& picture) const;

    struct Backdrop {
        QRectF shape;        // in the panel's coordinates
        QPainterPath path;
        double sigma = 0;
    };
    static KivoContentCache* recording;

    QWidget* m_panel;
    qreal m_ratio = 0;
    std::vector<Backdrop> m_backdrops;
    // The face shown (see FaceSwitch), and the picture of the other one while it is away.
    struct AwayFace {
        int face = 0;
        QPixmap picture;
        std::vector<Backdrop> backdrops;
        qreal ratio = 0;
        QSize size;
    };
    int m_face = 0;
    std::optional<AwayFace> m_away;
    QPoint m_shift;
    std::optional<int> m_shownHeight;
    QPixmap m_mark;              // this cache's copy of the mark Qt keeps
    QImage m_probe;              // what the kept mark is laid on
    bool m_probing = false;      // asking Qt to make the mark
    bool m_remarking = false;    // drawn only to make a new mark
    bool m_markAtPaint = false;  // the picture kept is trusted until the paint that marks it
    int m_picturesDrawingAtMark = 0;
};

// The glass panel builders: each wraps `child` in a ZeltoSurface with its level, role and radius rule.
namespace glass_panel {
struct Options {
    double borderRadius = 28.0;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<QMargins> padding;
    ZeltoSurfaceRole role = ZeltoSurfaceRole::overview;
};
ZeltoSurface* glassPanel(QWidget* child, const Options& options = {}, QWidget* parent = nullptr);
ZeltoSurface* glassPanelV1(QWidget* child, const QMargins& padding, double borderRadius = 28.0, QWidget* parent = nullptr);
ZeltoSurface* glassPanelV2(QWidget* child, const Options& options = {}, QWidget* parent = nullptr);
// The plain overview panel: standard level, radius 28.
ZeltoSurface* glassPanelV3(QWidget* child, QWidget* parent = nullptr);
ZeltoSurface* glassPanelV4(QWidget* child, const Options& options = {}, QWidget* parent = nullptr);
ZeltoSurface* glassPanelColored(QWidget* child, const QColor& accent, const QMargins& padding,
                                std::optional<double> height = std::nullopt,
                                std::optional<double> width = std::nullopt, QWidget* parent = nullptr);
// The page frames' style number, 3 (the glass style) for the whole run; the frames build their content
// again whenever it changes.
[[nodiscard]] reactive::Observable<int, std::equal_to<>>& uiThemeNotifier();
}  // namespace glass_panel
