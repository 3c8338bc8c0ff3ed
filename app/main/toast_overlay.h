// The root view's toast host: draws what the process-wide toast center holds, above every page.
#pragma once

#include "platform/subscription.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

class AppToastPanel;
class QLabel;

// Covers its parent's window (the window's top widget, which it moves to once its parent has one)
// without taking input, above every sheet opened in it when a toast shows. A toast at the top stands
// below the page headers in view (ui/controls/toast_clearance), never over a title or its actions, and
// at the bottom when they leave no room. Tells the toast center that the host is ready for as long as
// it lives.
class ToastOverlay final : public QWidget {
    Q_OBJECT
public:
    explicit ToastOverlay(QWidget* parent);
    ~ToastOverlay() override;

    [[nodiscard]] QString appToastText() const;
    [[nodiscard]] QString plainToastText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();
    void place();
    void adoptHost();

    // What a toast label was last measured for.
    struct Fit {
        QString text;
        int width = -1;
        QFont font;
        QString sheet;
        friend bool operator==(const Fit&, const Fit&) = default;
    };

    QPointer<QWidget> m_anchor;
    AppToastPanel* m_appToast;
    QLabel* m_plainToast;
    Fit m_appFit;
    bool m_appTop = true;
    Fit m_plainFit;
    platform::Subscription m_subscription;
    platform::Subscription m_headers;
};
