// The frame the sign-in and sign-up access pages share: their form column alone on a phone, or as a card
// beside the page's rail when wide, inside the authentication scaffold with its busy layer.
#pragma once

#include "screens/auth/kit/auth_layout_kit.h"
#include "store/reactive.h"

#include <QMargins>
#include <QString>

#include <functional>

class QKeyEvent;
class QStackedWidget;
class QWidget;

class AccessPageFrame {
public:
    struct Options {
        // The busy layer's object name.
        QString busyName;
        // Around the form column on a phone.
        QMargins mobileMargins;
        AuthDesktopScaffold::Options scaffold;
    };

    // Lays `formColumn` into `page`; `rail` builds the leading side of the wide layout.
    AccessPageFrame(QWidget* page, QWidget* formColumn, const std::function<QWidget*()>& rail,
                    const Options& options);
    // Stops following the busy flag: the page's parts go before the page does.
    ~AccessPageFrame();
    AccessPageFrame(const AccessPageFrame&) = delete;
    AccessPageFrame& operator=(const AccessPageFrame&) = delete;

    // Shows the busy layer while the application is busy, running `refresh` (now and on every change).
    void followBusy(std::function<void()> refresh);

    // Moves the form to the layout of the page's width; gives whether it moved.
    bool place();
    [[nodiscard]] bool wide() const { return m_wide; }
    // While busy, the form takes no pointer input.
    void holdInput(bool busy);

    // Shows entry `entry` and the code step or the entry step; only the shown page of each stack asks
    // for room (a stack is as tall as its tallest page).
    static void showPages(QStackedWidget* entries, int entry, QStackedWidget* steps, bool codeStep);
    // Escape and the system back key.
    [[nodiscard]] static bool isBackKey(const QKeyEvent* event);

private:
    QWidget* m_page;
    QWidget* m_formColumn;
    QWidget* m_mobileHolder;
    QWidget* m_cardHolder;
    QStackedWidget* m_layouts;
    QWidget* m_wideRoot;
    QWidget* m_busyOverlay;
    reactive::Disposer m_busyWatch;
    bool m_wide = false;
    bool m_placed = false;
};
