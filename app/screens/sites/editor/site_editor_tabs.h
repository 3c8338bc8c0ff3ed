// The seven tabs of the website editor. Each is built once and refreshed in place from the editor's
// state whenever it changes (lists as virtual lists updated row by row, fields set only when their text
// differs), so typing never rebuilds a tab.
#pragma once

#include <QWidget>

class ZeltoSitesEditorScreen;
class ZeltoSitesEditorScreenState;

class SiteEditorTab : public QWidget {
    Q_OBJECT
public:
    SiteEditorTab(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent);
    virtual void refresh() = 0;

protected:
    ZeltoSitesEditorScreen* m_screen;
    ZeltoSitesEditorScreenState& m_state;
};

namespace site_editor_tabs {

// "Sections", "Pages" (structure), "Design", "SEO", and "Leads", "Domains", "History" (summaries).
[[nodiscard]] SiteEditorTab* sections(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state,
                                      QWidget* parent);
[[nodiscard]] SiteEditorTab* pages(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state,
                                   QWidget* parent);
[[nodiscard]] SiteEditorTab* design(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state,
                                    QWidget* parent);
[[nodiscard]] SiteEditorTab* seo(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state,
                                 QWidget* parent);
[[nodiscard]] SiteEditorTab* leads(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state,
                                   QWidget* parent);
[[nodiscard]] SiteEditorTab* domains(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state,
                                     QWidget* parent);
[[nodiscard]] SiteEditorTab* history(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state,
                                     QWidget* parent);

}  // namespace site_editor_tabs
