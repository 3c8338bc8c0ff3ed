// The market monitor's tab navigation: the side rail (symbol buttons, or symbol and title under "ZELTO"
// when wide) and, on narrow pages, the bottom bar of the first three tabs with "More" for the others.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class KivoBottomNav;
class KivoIconButton;
class QVBoxLayout;
class TapControl;

// One tab as the navigation shows it: its title in the current language and its symbol.
struct MonitorNavEntry {
    QString title;
    QString icon;
};

// The rail inside a panel: one entry a tab in tab order, the current one shown selected; a press goes
// to the tab. `wide`: "ZELTO" above entries with symbol and title; otherwise symbol buttons whose
// tooltip (and accessible name) is the title.
class MonitorRail final : public QWidget {
    Q_OBJECT
public:
    MonitorRail(QList<MonitorNavEntry> entries, bool wide, int width, std::function<void(int)> go,
                QWidget* parent = nullptr);
    void setCurrent(int tab);
    [[nodiscard]] int current() const { return m_current; }
    [[nodiscard]] bool isWide() const { return m_wide; }
    [[nodiscard]] const QList<TapControl*>& entries() const { return m_entries; }

private:
    QList<TapControl*> m_entries;
    bool m_wide;
    int m_current = -1;
};

// The narrow pages' bar: tabs 0 to 2 in the floating bar (none highlighted while a later tab shows) and
// the "More" button beside it (a horizontal ellipsis, or the current later tab's symbol) whose menu
// lists tabs 3 to 5.
class MonitorBottomBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarTabs = 3;
    MonitorBottomBar(QList<MonitorNavEntry> entries, std::function<void(int)> go, QWidget* parent = nullptr);
    void setCurrent(int tab);
    [[nodiscard]] KivoBottomNav* bar() const { return m_bar; }
    [[nodiscard]] KivoIconButton* moreButton() const { return m_more; }
    // Opens the "More" menu (what a press on the button does).
    void openMore();

private:
    QList<MonitorNavEntry> m_entries;
    std::function<void(int)> m_go;
    KivoBottomNav* m_bar;
    KivoIconButton* m_more;
    int m_current = 0;
};
