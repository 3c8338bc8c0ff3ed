// Page headers: the floating glass app bar, the standard page header on it, and the classic liquid app bar.
#pragma once

#include "ui/controls/tap_control.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class ZeltoBackButton;
class ZeltoSurface;
class KivoLiquidSurface;

struct GlassAppBarAction {
    QString icon;
    std::function<void()> onTap;
    QString tooltip;  // also the accessible name; empty: no tooltip
};

// A 48-square action tile of radius 24, tinted by the dark-mode flag. A tap spreads the ink splash
// from where it landed (from the centre for Enter and Space) over 200 ms, clipped to the tile.
class GlassAppBarActionTile final : public TapControl {
    Q_OBJECT
public:
    GlassAppBarActionTile(const GlassAppBarAction& action, double iconSize, QWidget* parent = nullptr);
    void setIconSize(double size);
    // The icon's colour where the tile sits on something other than the bar (a brand-coloured header);
    // none: the bar's own.
    void setIconColor(std::optional<QColor> color);
    [[nodiscard]] const QString& icon() const { return m_icon; }

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_icon;
    double m_iconSize;
    std::optional<QColor> m_iconColor;
};

// One row on a chrome-role glass panel of radius 28, sized by the window-width metrics at `scale`:
// back button (when allowed and there is somewhere to go back to), leading icon, title (text, or an
// image path), action tiles, trailing content.
class GlassAppBar : public QWidget {
    Q_OBJECT
public:
    struct Config {
        double scale = 1.0;
        bool showBack = false;
        // Whether the page can go back (the navigator's "not the first route").
        bool canGoBack = false;
        std::function<void()> onBack;
        QString icon;
        QString title;
        QList<GlassAppBarAction> actions;
        QWidget* trailing = nullptr;
        std::optional<QMargins> padding;
    };

    explicit GlassAppBar(Config config, QWidget* parent = nullptr);
    void setTitle(const QString& title);
    [[nodiscard]] bool hasBackButton() const;
    [[nodiscard]] const Config& config() const { return m_config; }
    // Shows or hides the action tiles drawn with `icon` (a page whose action exists only at times);
    // every tile is shown until a page says otherwise.
    void setActionVisible(const QString& icon, bool visible);

Q_SIGNALS:
    // The back button was tapped and the page gave no back action.
    void backRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void relayout();
    // The title elided to the width its label has now (the label takes the row's free space).
    void fitTitle();
    Config m_config;
    ZeltoSurface* m_panel;
    QHBoxLayout* m_row;
    ZeltoBackButton* m_back = nullptr;
    QLabel* m_leading = nullptr;
    QLabel* m_title;
    QList<GlassAppBarActionTile*> m_tiles;
    double m_lastWidth = -1;
};

// The built-in guides the Help tile opens; the help desk installs them (none: no Help tile by title).
namespace glass_guides {
struct Hooks {
    // Whether a built-in guide carries this page title.
    std::function<bool(const QString& title)> hasGuideForTitle;
    // Opens the guide registered under a key (an unknown key is the launcher's to report).
    std::function<void(QWidget* from, const QString& key)> showByKey;
    // Opens the built-in guide of a page title.
    std::function<void(QWidget* from, const QString& title)> showForTitle;
};
void setHooks(Hooks hooks);
[[nodiscard]] const Hooks& hooks();
}  // namespace glass_guides

// The standard glass page header: a back button only with a back action, "Reload" when the page
// can reload, "Help" when a guide exists for its key or title, extra controls at the end.
class GlobalGlassAppBar final : public GlassAppBar {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QString icon;
        double scale = 1.0;
        std::function<void()> onBack;
        std::optional<bool> showBack;
        bool canGoBack = false;
        // Inside a section root of the desktop workspace, where back buttons are dropped.
        bool sectionRoot = false;
        std::function<void()> onReload;
        QList<QWidget*> trailing;
        // The page's guide; without it a built-in guide is looked up by the title.
        std::optional<QString> guideKey;
        // What "Help" does when the page opens its guide itself (none: the guide hooks open it).
        std::function<void()> onHelp;
        // No "Help" at all, whatever guide the title has (off: today's lookup).
        bool guideless = false;
    };
    explicit GlobalGlassAppBar(const Options& options, QWidget* parent = nullptr);

    // The back flag handed to the bar: never without a back action or when the page says no, and
    // not at a section root that cannot go back.
    [[nodiscard]] static bool backFlag(std::optional<bool> showBack, bool hasOnBack, bool sectionRoot, bool canGoBack);

private:
    static Config configFor(const Options& options, GlobalGlassAppBar* self);
};

// The classic toolbar on a chrome-role liquid layer (square top, 24 bottom corners), tinted by the
// tint rule from its background colour with `elevated` set.
class ZeltoLiquidAppBar final : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString title;
        std::optional<QColor> backgroundColor;
        std::optional<QColor> foregroundColor;
        bool automaticallyImplyLeading = true;
        QWidget* leading = nullptr;
        QList<QWidget*> actions;
        double toolbarHeight = 56;
    };
    explicit ZeltoLiquidAppBar(Config config, QWidget* parent = nullptr);
    [[nodiscard]] KivoLiquidSurface* chrome() const { return m_chrome; }
    [[nodiscard]] QWidget* leading() const { return m_config.leading; }

private:
    Config m_config;
    KivoLiquidSurface* m_chrome;
    QLabel* m_title;
};

// The shorthand: a title in the foreground colour; the back widget leads only when `showBack`.
ZeltoLiquidAppBar* zeltoLiquidAppBarWidget(const QString& title, std::optional<QColor> background,
                                           std::optional<QColor> foreground, QList<QWidget*> actions = {},
                                           QWidget* backWidget = nullptr, bool showBack = true,
                                           QWidget* parent = nullptr);
