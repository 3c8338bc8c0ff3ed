// Hosting of section pages: one navigator per alive section inside the module boundary of the
// section, and the pane that limits the content width and tells the pages their own size.
#pragma once

#include "screens/workspace/desktop/section_catalogue.h"
#include "ui/glass/liquid_surface.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class ZeltoBrowserHistoryObserver;

class AppNavigator;
class MediaSizeScope;
class ProviderDesktopUtilityNotifier;
class QVBoxLayout;

// One alive section: activity flag, utility scope, WorkspaceModuleBoundary under the section's
// module-control key, and a navigator whose root page is the section's page (guarded, marked as a
// section root, named "provider-desktop-page-<section>"). While inactive (kept alive behind another
// section) the page is told through SectionActivity and the boundary's 60 s control poll is paused.
class ProviderSectionHost final : public QWidget {
    Q_OBJECT
public:
    ProviderSectionHost(ProviderSectionId section, QString routeTitle, bool showsShellHeader,
                        ProviderDesktopUtilityNotifier* notifier, QWidget* parent = nullptr);
    ~ProviderSectionHost() override;

    [[nodiscard]] ProviderSectionId section() const { return m_section; }
    // Null while the module boundary shows its blocked page.
    [[nodiscard]] AppNavigator* navigator() const;
    [[nodiscard]] QWidget* rootPage() const;
    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);
    // The navigator shows its first page (a missing navigator counts as at root).
    [[nodiscard]] bool atRoot() const;
    // Pops one page of the section's navigator; false when at its root.
    bool popInner();
    void resetToRoot();

Q_SIGNALS:
    // A page was pushed or popped inside the section.
    void navigationChanged();

private:
    QWidget* buildNavigator(QWidget* parent);
    // Tells the section's history observer of a push or a pop; every change refreshes the shell.
    void followRoutes(const QStringList& routes);
    ProviderSectionId m_section;
    QString m_title;
    QPointer<AppNavigator> m_navigator;
    bool m_active = true;
    bool m_pollPaused = false;
    std::unique_ptr<ZeltoBrowserHistoryObserver> m_history;
    QStringList m_routes;
};

// The content pane: as wide as the content limit for the window allows (1800 on desktop windows, 1180
// from 600), top centre, and the media size its pages see is its own. It lies on the theme's page
// background with square corners and no border (no ambient glow: the glass of its pages blurs that
// plain background).
class ProviderShellPane final : public KivoGlassBackground {
    Q_OBJECT
public:
    explicit ProviderShellPane(QWidget* parent = nullptr);
    void setContent(QWidget* content);
    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] MediaSizeScope* mediaScope() const { return m_scope; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    QPointer<QWidget> m_content;
    MediaSizeScope* m_scope;
};
