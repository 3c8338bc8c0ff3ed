// One published manager of the developer network: who they are, how to reach them, their public links
// and the developer's current projects with a search over them.
#pragma once

#include "networks/qova/qova_directory_api.h"

#include <QWidget>

class QLabel;
class QStackedWidget;
class QVBoxLayout;
class QovaProfileState;
class VirtualList;
class ZeltoOverlaySearchField;

// The round avatar: the photo (decoded at the shown size) or, until it arrives and when it fails, the
// initials on the primary container colour.
class QovaAvatar final : public QWidget {
    Q_OBJECT
public:
    QovaAvatar(const QString& initials, const QString& photo, int size, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_initials;
    QImage m_photo;
    int m_size;
};

class QovaProfileScreen final : public QWidget {
    Q_OBJECT
public:
    QovaProfileScreen(QString directoryId, QovaDirectoryApi api, QWidget* parent = nullptr);
    ~QovaProfileScreen() override;

    [[nodiscard]] QovaProfileState& state() const { return *m_state; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void renderProfile();
    void renderProjects();

    QovaProfileState* m_state;
    QWidget* m_refresh = nullptr;
    QStackedWidget* m_area = nullptr;
    QWidget* m_loadingFace = nullptr;
    QWidget* m_failedFace = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_profileColumn = nullptr;
    QLabel* m_projectsHeading = nullptr;
    QWidget* m_projectsLoading = nullptr;
    QWidget* m_projectsFailed = nullptr;
    QLabel* m_noProjects = nullptr;
    ZeltoOverlaySearchField* m_projectSearch = nullptr;
    VirtualList* m_projects = nullptr;
    QString m_shownMember;
};
