// The site editor's state without widgets: the site record, the Design and SEO drafts, the busy flag
// and the actions of the shell and its seven tabs. Every change is sent at once and followed by a
// reload of the whole site; the editor's page draws this state and forwards input to it.
#pragma once

#include "models/sites/zelto_sites_models.h"
#include "screens/sites/editor/site_editor_rules.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <boost/json/object.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CancelHandle;

// What the AI theme sheet hands back.
struct AiThemeRequest {
    std::optional<QString> designPromptKey;  // none for the custom direction
    QString designDirection;
    QString customNotes;
    QString brandNotes;
};

class ZeltoSitesEditorScreenState final : public QObject {
    Q_OBJECT
public:
    enum Tab { sectionsTab = 0, pagesTab, designTab, seoTab, leadsTab, domainsTab, historyTab };
    // Which long request the agent is waiting for (its progress offers "Stop waiting").
    enum class Waiting { none, regeneration, aiTheme };

    explicit ZeltoSitesEditorScreenState(std::int64_t siteId, QObject* parent = nullptr);
    ~ZeltoSitesEditorScreenState() override;

    // Starts the first load and the presets' load (neither awaited).
    void start();
    // Reloads the site; a failure is kept as the load error. Unsaved Design and SEO edits are kept.
    QCoro::Task<void> load();
    // Fills every draft from the site record and clears both changed flags.
    void initDrafts();
    void tabChanged(int index);

    [[nodiscard]] std::int64_t siteId() const { return m_siteId; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] const std::optional<QString>& loadError() const { return m_loadError; }
    [[nodiscard]] const std::optional<ZeltoSiteDetail>& site() const { return m_site; }
    [[nodiscard]] int currentTab() const { return m_tab; }
    [[nodiscard]] int selectedPageIndex() const { return m_selectedPage; }
    void selectPage(int index);
    // The page at the selected index, or none.
    [[nodiscard]] const ZeltoSitePage* selectedPage() const;

    // ---- Shell ----------------------------------------------------------------------------------------
    // "/sites/" and the slug.
    [[nodiscard]] QString sitePath() const;
    // Refuses (false, nothing sent) a blank name or a slug without a Latin letter or digit.
    QCoro::Task<bool> rename(QString name, QString slug);
    QCoro::Task<void> publish();
    // The preview link, or none after a failure (its toast shown).
    QCoro::Task<std::optional<QString>> previewLink();
    // A blank brief sends nothing.
    QCoro::Task<void> regenerate(QString brief);
    [[nodiscard]] Waiting waiting() const { return m_waiting; }
    // Withdraws the regeneration or AI theme request the agent is waiting for.
    void stopWaiting();
    // Unsaved Design or SEO edits that a regeneration, an AI theme or a restore would replace.
    [[nodiscard]] bool hasUnsavedDrafts() const { return m_designChanged || m_seoChanged; }

    // ---- Sections and pages -----------------------------------------------------------------------------
    // Creates a section of `type` on the selected page; the new section when the reloaded page has it.
    QCoro::Task<std::optional<ZeltoSiteSection>> addSection(QString type);
    QCoro::Task<void> toggleSection(ZeltoSiteSection section, bool visible);
    QCoro::Task<void> deleteSection(ZeltoSiteSection section);
    QCoro::Task<void> reorderSections(int from, int to);
    // Adds (no page) or edits a page; false (nothing sent) for a blank title or slug form.
    QCoro::Task<bool> savePage(std::optional<ZeltoSitePage> page, QString title, QString slug,
                               QString seoTitle, QString seoDescription);
    QCoro::Task<void> deletePage(ZeltoSitePage page);
    QCoro::Task<void> reorderPages(int from, int to);

    // ---- Design -----------------------------------------------------------------------------------------
    QCoro::Task<void> loadThemePresets();
    [[nodiscard]] const QList<ZeltoSiteThemePreset>& themePresets() const { return m_presets; }
    [[nodiscard]] const QList<ZeltoSiteAiDesignPrompt>& designPrompts() const { return m_prompts; }
    [[nodiscard]] std::optional<QString> activeThemePresetKey() const;
    void applyThemePreset(const ZeltoSiteThemePreset& preset);
    QCoro::Task<void> createThemeWithAi(AiThemeRequest request);
    // Refuses a CTA link that is no accepted link (its field message set, nothing sent).
    QCoro::Task<void> saveDesign();

    // ---- Drafts -----------------------------------------------------------------------------------------
    [[nodiscard]] const SiteEditorDrafts& drafts() const { return m_drafts; }
    // An edit of the Design tab's drafts (sets the design-changed flag) or of the SEO tab's.
    void editDesign(const std::function<void(SiteEditorDrafts&)>& edit);
    void editSeo(const std::function<void(SiteEditorDrafts&)>& edit);
    [[nodiscard]] bool designChanged() const { return m_designChanged; }
    [[nodiscard]] bool seoChanged() const { return m_seoChanged; }
    // The field message of a refused CTA link / share image link (empty when none).
    [[nodiscard]] const QString& ctaLinkMessage() const { return m_ctaLinkMessage; }
    [[nodiscard]] const QString& shareImageMessage() const { return m_shareImageMessage; }

    // ---- SEO --------------------------------------------------------------------------------------------
    QCoro::Task<void> saveSeo();
    QCoro::Task<void> uploadOgImage();
    [[nodiscard]] bool shareImageUploading() const { return m_shareImageUploading; }

    // ---- History, domains, leads ------------------------------------------------------------------------
    [[nodiscard]] const std::optional<QList<boost::json::object>>& revisions() const { return m_revisions; }
    [[nodiscard]] const std::optional<QList<ZeltoSiteDomain>>& domains() const { return m_domains; }
    [[nodiscard]] const std::optional<QList<ZeltoSiteLead>>& leads() const { return m_leads; }
    QCoro::Task<void> loadRevisions();
    QCoro::Task<void> loadDomains();
    QCoro::Task<void> loadLeads();
    QCoro::Task<void> restoreRevision(boost::json::object revision);

Q_SIGNALS:
    void changed();
    void toastRequested(const QString& message);

private:
    void setBusy(bool busy);
    void toast(const QString& english);
    void toastFailure(std::exception_ptr failure);
    void refillDrafts(bool keepUnsaved);
    QCoro::Task<void> runReorder(bool sections, int from, int to);
    // Saves the Design drafts (true) or the SEO drafts, then reloads.
    QCoro::Task<void> saveDrafts(bool design);

    std::int64_t m_siteId;
    bool m_loading = true;
    bool m_busy = false;
    std::optional<QString> m_loadError;
    std::optional<ZeltoSiteDetail> m_site;
    QList<ZeltoSiteThemePreset> m_presets;
    QList<ZeltoSiteAiDesignPrompt> m_prompts;
    int m_selectedPage = 0;
    int m_tab = sectionsTab;
    std::optional<QList<ZeltoSiteLead>> m_leads;
    std::optional<QList<ZeltoSiteDomain>> m_domains;
    std::optional<QList<boost::json::object>> m_revisions;
    SiteEditorDrafts m_drafts;
    bool m_designChanged = false;
    bool m_seoChanged = false;
    bool m_shareImageUploading = false;
    QString m_ctaLinkMessage;
    QString m_shareImageMessage;
    Waiting m_waiting = Waiting::none;
    std::shared_ptr<CancelHandle> m_cancel;
};
