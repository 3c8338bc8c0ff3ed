// The heading row of a home carousel: the title on the start side, trailing views on the end side. Icon
// buttons among them are compact, 40 across (48 while a screen reader or switch access drives the UI).
//
//   new HomeCarouselHeading(title, {refreshButton, label}, parent);
#pragma once

#include <QList>
#include <QWidget>

class QLabel;

class HomeCarouselHeading final : public QWidget {
    Q_OBJECT
public:
    // Takes the trailing views over as children.
    HomeCarouselHeading(const QString& title, const QList<QWidget*>& trailing, QWidget* parent = nullptr);

    [[nodiscard]] QLabel* title() const { return m_title; }
    // The side of an icon button among the trailing views.
    [[nodiscard]] static int iconButtonSize(bool accessibleNavigation) { return accessibleNavigation ? 48 : 40; }

private:
    void followEnvironment();

    QLabel* m_title = nullptr;
    QList<QWidget*> m_trailing;
};
