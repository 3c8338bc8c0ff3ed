// The opportunity feed's frame, shared by every page of the feed: `ZeroShell` (the glass page frame
// with its optional app bar and bottom navigation), `ZeroNavigation` of `ZeroNavAction` entries (three
// entries and "More" below 600 wide or above a text scale of 1.4, else six), the feed's `panel` and its
// accent colours (`zero_ui::zeroAccentText`: the monitor has a `panel` of its own).
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class GlassScaffold;
class KivoBottomNav;
class KivoIconButton;
class SectionCard;
class ZeltoSurface;

namespace zero_ui {

// The feed's accent, 0xFFFF5200: icons, progress bars, the filled saved marker, accent borders.
[[nodiscard]] QColor accent();
// The accent for text: 0xFFFF5200 in the dark theme, 0xFFB53A00 in the light one.
[[nodiscard]] QColor zeroAccentText(bool darkTheme);
[[nodiscard]] QColor zeroAccentText();
// The feed's standard panel: an overview surface of the standard level; `accentBorder` when given.
[[nodiscard]] SectionCard* panel(QWidget* parent, std::optional<QColor> accentBorder = {}, int spacing = 8);
// The language code every page of the feed reads the records in: the UI locale's ("ar" or "en").
[[nodiscard]] QString languageCode();
// The Arabic text in Arabic, else the English one (UTF-8 literals).
[[nodiscard]] QString pick(const char* english, const char* arabic);

}  // namespace zero_ui

// One entry of a navigation: its key, shown name (already in the user's language), icon and action.
struct ZeroNavAction {
    QString id;
    QString label;
    QString icon;
    std::function<void()> onSelected;
};

namespace zero_navigation {

// Below 600 wide, or a text scale above 1.4.
[[nodiscard]] bool compact(double windowWidth, double textScale);
// How many of `total` entries the bar shows: 3 when compact, else 6.
[[nodiscard]] int shownCount(int total, bool compact);
// The bar's selected slot: the first shown entry whose id is `selectedId`; −1 for none.
[[nodiscard]] int selectedIndex(const QList<ZeroNavAction>& actions, int shown, const std::optional<QString>& selectedId);
// "More" is drawn in the primary colour: the selected entry is one the bar does not show.
[[nodiscard]] bool moreHighlighted(const QList<ZeroNavAction>& actions, int shown, const std::optional<QString>& selectedId);

}  // namespace zero_navigation

// The floating bottom bar of a feed page ("zero-liquid-navigation"): height 68, at most 1000 wide;
// "More" beside it when some entries are left out, opening a sheet of all of them. Draws nothing
// without entries; at half opacity and inert while disabled.
class ZeroNavigation final : public QWidget {
    Q_OBJECT
public:
    explicit ZeroNavigation(QList<ZeroNavAction> actions = {}, std::optional<QString> selectedId = {}, bool enabled = true,
                            QWidget* parent = nullptr);

    void setActions(QList<ZeroNavAction> actions);
    void setSelectedId(std::optional<QString> selectedId);
    void setNavigationEnabled(bool enabled);
    [[nodiscard]] const QList<ZeroNavAction>& actions() const { return m_actions; }
    [[nodiscard]] const std::optional<QString>& selectedId() const { return m_selectedId; }
    [[nodiscard]] bool navigationEnabled() const { return m_enabled; }
    [[nodiscard]] bool isCompact() const { return m_compact; }
    [[nodiscard]] KivoBottomNav* bar() const { return m_bar; }
    [[nodiscard]] KivoIconButton* moreButton() const { return m_more; }
    // Opens the sheet of every entry ("Choose a view or action").
    void openMore();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    // Folds or unfolds the bar on the next turn when the window width or the text scale asks for it.
    void scheduleFold();
    void refreshSelection();
    void run(int index);
    [[nodiscard]] bool compactNow() const;

    QList<ZeroNavAction> m_actions;
    std::optional<QString> m_selectedId;
    bool m_enabled = true;
    bool m_compact = false;
    bool m_moreOpen = false;
    bool m_foldQueued = false;
    int m_shown = 0;
    KivoBottomNav* m_bar = nullptr;
    ZeltoSurface* m_moreBox = nullptr;
    KivoIconButton* m_more = nullptr;
    QWidget* m_watchedWindow = nullptr;
};

// The page frame of a feed page: the glass scaffold with its app bar (title, actions, reload, back)
// only when `showHeader`, the body, and the navigation floating at the bottom.
class ZeroShell final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QWidget* body = nullptr;
        QList<QWidget*> actions;
        ZeroNavigation* navigation = nullptr;
        // The frame's reload action exists only when given.
        std::function<void()> onReload;
        bool showHeader = true;
        // The back action of a pushed page (none on a section root).
        std::function<void()> onBack;
    };
    explicit ZeroShell(Options options, QWidget* parent = nullptr);
    [[nodiscard]] ZeroNavigation* navigation() const { return m_navigation; }
    [[nodiscard]] bool showsHeader() const { return m_showHeader; }
    // The reload action exists only while the page can reload (given `onReload`); the app bar drops
    // its Reload tile while it cannot.
    void setReloadAvailable(bool available);
    [[nodiscard]] bool reloadAvailable() const { return m_reloadAvailable; }

private:
    GlassScaffold* m_scaffold;
    ZeroNavigation* m_navigation;
    bool m_showHeader;
    bool m_hasReload;
    bool m_reloadAvailable;
};
