// The site editor's state: loads, drafts and the actions of the shell and its tabs.
#include "screens/sites/editor/site_editor_state.h"

#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "models/sites/zelto_sites_utils.h"
#include "networks/failure_text.h"
#include "networks/sites/zelto_sites_api.h"
#include "networks/zelto_network_exception.h"
#include "screens/sites/editor/site_image_upload.h"
#include "utils/cancel_handle.h"
#include "utils/checked_integer.h"

namespace {

// Rethrowing is the way to look inside an exception_ptr, so the type is tested by the catch
// clauses. The pointer must not be null, which holds for callers that pass
// std::current_exception() from inside a catch block. An exception of another type counts as a
// real failure, not as a withdrawal.
bool wasWithdrawn(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ZeltoNetworkException& error) {
        return error.isCancellation();
    } catch (...) {
        return false;
    }
}

std::vector<std::int64_t> toVector(const QList<std::int64_t>& ids) {
    return {ids.begin(), ids.end()};
}

// The design drafts of `from` over `into` (everything the Design tab edits).
void takeDesign(SiteEditorDrafts& into, const SiteEditorDrafts& from) {
    // The copy must be taken before the whole struct is overwritten on the next line. Since
    // everything is copied and six SEO fields are then put back, a field newly added to
    // SiteEditorDrafts counts as Design unless it is also restored here.
    const SiteEditorDrafts seo = into;
    into = from;
    into.seoTitleEn = seo.seoTitleEn;
    into.seoTitleAr = seo.seoTitleAr;
    into.seoDescriptionEn = seo.seoDescriptionEn;
    into.seoDescriptionAr = seo.seoDescriptionAr;
    into.keywords = seo.keywords;
    into.ogImage = seo.ogImage;
}

}  // namespace

// Construction sends nothing; start() does. Until then m_loading is already true, so a page drawn
// early shows the loading state.
ZeltoSitesEditorScreenState::ZeltoSitesEditorScreenState(std::int64_t siteId, QObject* parent)
    : QObject(parent), m_siteId(siteId) {}

ZeltoSitesEditorScreenState::~ZeltoSitesEditorScreenState() {
    // A request still waited for is withdrawn with the editor.
    if (m_cancel) {
        m_cancel->cancel();
    }
}

// Dropping a QCoro task does not stop its coroutine. Both loads run on by themselves and report
// through changed().
void ZeltoSitesEditorScreenState::start() {
    (void)load();
    (void)loadThemePresets();
}

// The coroutine can outlive this object, so a QPointer is taken first and tested after each wait
// before a member is touched. The other coroutines here follow the same pattern. Failures end in
// m_loadError instead of being thrown, so callers that await this return normally even when the
// reload failed.
QCoro::Task<void> ZeltoSitesEditorScreenState::load() {
    QPointer<ZeltoSitesEditorScreenState> self(this);
    // Only a load without a site record counts as loading. A later reload leaves the old record in
    // place while it waits, and also when it fails.
    m_loading = !m_site.has_value();
    m_loadError.reset();
    Q_EMIT changed();
    try {
        auto siteTask = ZeltoSitesApi::site(m_siteId);
        ZeltoSiteDetail site = co_await std::move(siteTask);
        if (!self) {
            co_return;
        }
        m_site = std::move(site);
        // The reloaded site may have fewer pages. With index 3 and three pages left, 3 >= 3 sends
        // the selection back to 0. With no pages the index is 0 too, and selectedPage() then
        // answers null.
        if (m_selectedPage >= m_site->pages.size()) {
            m_selectedPage = 0;
        }
        // Passing true keeps edits still flagged as changed. An action that wants the server's
        // values to win must clear the flags before it calls load().
        refillDrafts(true);
    } catch (...) {
        if (!self) {
            co_return;
        }
        m_loadError = network_failure::text(std::current_exception());
    }
    m_loading = false;
    Q_EMIT changed();
}

void ZeltoSitesEditorScreenState::initDrafts() {
    refillDrafts(false);
}

// Each draft group is either kept or refilled on its own, depending on its changed flag. For
// example, with unsaved SEO edits and untouched Design, keepSeo is true and keepDesign false, so
// only the Design fields are taken from the record. When both are kept, m_drafts stays as it is.
void ZeltoSitesEditorScreenState::refillDrafts(bool keepUnsaved) {
    if (!m_site) {
        return;
    }
    const SiteEditorDrafts fresh =
        site_editor_rules::readDrafts(m_site->theme, m_site->settings, m_site->seo);
    const bool keepDesign = keepUnsaved && m_designChanged;
    const bool keepSeo = keepUnsaved && m_seoChanged;
    if (!keepDesign && !keepSeo) {
        m_drafts = fresh;
    } else if (!keepDesign) {
        takeDesign(m_drafts, fresh);
    } else if (!keepSeo) {
        // Here Design is kept and SEO is not: start from the fresh record for its SEO fields, then
        // lay the edited Design fields over it.
        SiteEditorDrafts merged = fresh;
        takeDesign(merged, m_drafts);
        m_drafts = merged;
    }
    // A flag survives only if its edits did. With keepUnsaved false both flags end up false, and
    // both field messages are cleared below.
    m_designChanged = keepDesign;
    m_seoChanged = keepSeo;
    if (!keepDesign) {
        m_ctaLinkMessage.clear();
    }
    if (!keepSeo) {
        m_shareImageMessage.clear();
    }
}

// The leads, domains and history lists are fetched when their tab is opened without a list yet. An
// unset optional means not fetched, while an empty list means fetched, so a tab whose list came
// back empty is not fetched again on the next visit.
void ZeltoSitesEditorScreenState::tabChanged(int index) {
    m_tab = index;
    if (index == leadsTab && !m_leads) {
        (void)loadLeads();
    } else if (index == domainsTab && !m_domains) {
        (void)loadDomains();
    } else if (index == historyTab && !m_revisions) {
        (void)loadRevisions();
    }
    Q_EMIT changed();
}

void ZeltoSitesEditorScreenState::selectPage(int index) {
    m_selectedPage = index;
    Q_EMIT changed();
}

// The pointer leads into m_site and becomes invalid once a load replaces the record, so do not
// hold it across a co_await. Null covers an unloaded site, an index out of range and a site
// without pages.
const ZeltoSitePage* ZeltoSitesEditorScreenState::selectedPage() const {
    if (!m_site || m_selectedPage < 0 || m_selectedPage >= m_site->pages.size()) {
        return nullptr;
    }
    return &m_site->pages[m_selectedPage];
}

// Emits changed() itself, so members the page should draw together with the busy flag have to be
// set before this call.
void ZeltoSitesEditorScreenState::setBusy(bool busy) {
    m_busy = busy;
    Q_EMIT changed();
}

// Looks the English text up in the current app language. Texts that are to appear as written go
// straight to toastRequested instead.
void ZeltoSitesEditorScreenState::toast(const QString& english) {
    Q_EMIT toastRequested(ui_copy::zeltoUiCopy(app_language::currentCode(), english));
}

void ZeltoSitesEditorScreenState::toastFailure(std::exception_ptr failure) {
    Q_EMIT toastRequested(network_failure::text(failure));
}

// ---- Shell ---------------------------------------------------------------------------------------------

QString ZeltoSitesEditorScreenState::sitePath() const {
    return QStringLiteral("/sites/") + (m_site ? m_site->slug : QString());
}

// False means the input was refused and nothing was sent. A request that failed still answers
// true, with a toast telling the user, so true must not be read as renamed.
QCoro::Task<bool> ZeltoSitesEditorScreenState::rename(QString name, QString slug) {
    std::optional<boost::json::object> body = site_editor_rules::renameBody(name, slug);
    if (!body) {
        co_return false;
    }
    QPointer<ZeltoSitesEditorScreenState> self(this);
    try {
        auto updateSiteTask = ZeltoSitesApi::updateSite(m_siteId, std::move(*body));
        (void)co_await std::move(updateSiteTask);
        if (!self) {
            co_return true;
        }
        auto loadTask = load();
        co_await std::move(loadTask);
    } catch (...) {
        if (self) {
            toastFailure(std::current_exception());
        }
    }
    co_return true;
}

// One action for both directions: the record held now decides whether to publish or unpublish. The
// busy flag keeps a second call from starting while the first one waits.
QCoro::Task<void> ZeltoSitesEditorScreenState::publish() {
    if (!m_site || m_busy) {
        co_return;
    }
    QPointer<ZeltoSitesEditorScreenState> self(this);
    setBusy(true);
    try {
        if (m_site->isPublished()) {
            auto unpublishTask = ZeltoSitesApi::unpublish(m_siteId);
            co_await std::move(unpublishTask);
        } else {
            auto publishTask = ZeltoSitesApi::publish(m_siteId);
            co_await std::move(publishTask);
        }
        if (!self) {
            co_return;
        }
        // The reload comes before the toast because the message is chosen from the reloaded
        // record, not from the direction that was requested.
        auto loadTask = load();
        co_await std::move(loadTask);
        if (!self) {
            co_return;
        }
        // The shell's own outcomes are shown as written, in every language.
        Q_EMIT toastRequested(m_site && m_site->isPublished() ? QStringLiteral("Website is live")
                                                              : QStringLiteral("Website unpublished"));
    } catch (...) {
        if (!self) {
            co_return;
        }
        toastFailure(std::current_exception());
    }
    // Reached after success and after failure alike, so the editor does not stay busy. The early
    // returns above skip it only when the object is gone.
    setBusy(false);
}

QCoro::Task<std::optional<QString>> ZeltoSitesEditorScreenState::previewLink() {
    QPointer<ZeltoSitesEditorScreenState> self(this);
    try {
        auto previewUrlTask = ZeltoSitesApi::previewUrl(m_siteId);
        QString link = co_await std::move(previewUrlTask);
        // If the editor closed meanwhile the link is dropped, so the caller gets none without a
        // toast.
        co_return self ? std::optional<QString>(std::move(link)) : std::nullopt;
    } catch (...) {
        if (self) {
            toastFailure(std::current_exception());
        }
    }
    co_return std::nullopt;
}

// Replaces the site's content from a brief. It runs as a long request: handle and waiting state
// are set, the answer is awaited, the history and drafts are dropped, and the site is reloaded.
QCoro::Task<void> ZeltoSitesEditorScreenState::regenerate(QString brief) {
    const QString trimmed = brief.trimmed();
    if (trimmed.isEmpty() || m_busy) {
        co_return;
    }
    QPointer<ZeltoSitesEditorScreenState> self(this);
    // The handle and the waiting state are set before setBusy(), whose changed() signal makes the
    // page redraw. At that moment stopWaiting() must already have a handle to cancel.
    m_cancel = CancelHandle::create();
    m_waiting = Waiting::regeneration;
    setBusy(true);
    try {
        // The request gets its own shared copy. Moving m_cancel itself would leave stopWaiting()
        // and the destructor with nothing to cancel.
        std::shared_ptr<CancelHandle> cancel = m_cancel;
        auto generateTask = ZeltoSitesApi::generate(m_siteId, trimmed, std::move(cancel));
        (void)co_await std::move(generateTask);
        if (!self) {
            co_return;
        }
        // The generation has answered, so only the waiting state ends here. The busy flag stays
        // set until the reload is done.
        m_waiting = Waiting::none;
        // The list fetched earlier is out of date now. Opening the history tab would fetch it
        // again, but if that tab is already open no tabChanged() call follows, so the fetch is
        // started here.
        m_revisions.reset();
        if (m_tab == historyTab) {
            (void)loadRevisions();
        }
        // Clears the changed flags before the reload. Otherwise load() would keep unsaved edits
        // and lay them over the regenerated site.
        initDrafts();
        auto loadTask = load();
        co_await std::move(loadTask);
        if (!self) {
            co_return;
        }
        Q_EMIT toastRequested(QStringLiteral("Website regenerated"));
    } catch (...) {
        if (!self) {
            co_return;
        }
        // A withdrawal by the user arrives as an exception like any failure. It gets its own text
        // because cancelling here says nothing about whether the server goes on.
        if (wasWithdrawn(std::current_exception())) {
            toast(QStringLiteral(
                "Generation was stopped on this device. The back end may still finish it; open "
                "the editor to check."));
        } else {
            toastFailure(std::current_exception());
        }
    }
    m_waiting = Waiting::none;
    m_cancel.reset();
    setBusy(false);
}

// Only signals the handle. The waiting coroutine then resumes in its catch block and clears
// m_waiting, m_cancel and the busy flag itself. Outside a regeneration or an AI theme request
// m_cancel is null and the call does nothing.
void ZeltoSitesEditorScreenState::stopWaiting() {
    if (m_cancel) {
        m_cancel->cancel();
    }
}

// ---- Sections and pages --------------------------------------------------------------------------------

QCoro::Task<std::optional<ZeltoSiteSection>> ZeltoSitesEditorScreenState::addSection(QString type) {
    QPointer<ZeltoSitesEditorScreenState> self(this);
    // Remembered now because the user may select another page while the requests run. The new
    // section has to be looked for on the page it was created on.
    const int pageIndex = m_selectedPage;
    try {
        const ZeltoSitePage* page = selectedPage();
        if (page == nullptr) {
            // Thrown so that it takes the same path as a failed request: the catch below shows it
            // as a toast and the result is none.
            throw std::runtime_error("Add a page before adding sections.");
        }
        boost::json::object content;
        content["title"] =
            QString(QStringLiteral("New ") + zelto_sites_utils::zeltoSiteSectionLabel(type)).toStdString();
        boost::json::object body;
        body["page_id"] = page->id;
        body["type"] = type.toStdString();
        body["content"] = std::move(content);
        auto createSectionTask = ZeltoSitesApi::createSection(m_siteId, std::move(body));
        const boost::json::value answer = co_await std::move(createSectionTask);
        if (!self) {
            co_return std::nullopt;
        }
        auto loadTask = load();
        co_await std::move(loadTask);
        // From here on the section exists on the server. An answer without a usable id yields none
        // without a toast, which means only that the section could not be found for the caller.
        if (!self || !answer.is_object()) {
            co_return std::nullopt;
        }
        const auto id = answer.get_object().find("id");
        if (id == answer.get_object().end() || id->value().is_null() || !m_site ||
            pageIndex >= m_site->pages.size()) {
            co_return std::nullopt;
        }
        const std::int64_t newId = zelto_sites_read::toInt(&id->value());
        // The section is returned from the reloaded record rather than built from the answer, so
        // the caller gets it as the site now holds it.
        for (const ZeltoSiteSection& section : m_site->pages[pageIndex].sections) {
            if (section.id == newId) {
                co_return section;
            }
        }
    } catch (...) {
        if (self) {
            toastFailure(std::current_exception());
        }
    }
    co_return std::nullopt;
}

QCoro::Task<void> ZeltoSitesEditorScreenState::toggleSection(ZeltoSiteSection section, bool visible) {
    QPointer<ZeltoSitesEditorScreenState> self(this);
    try {
        auto updateSectionTask =
            ZeltoSitesApi::updateSection(m_siteId, std::move(section), std::nullopt, visible);
        co_await std::move(updateSectionTask);
        if (self) {
            auto loadTask = load();
            co_await std::move(loadTask);
        }
    } catch (...) {
        if (self) {
            toastFailure(std::current_exception());
        }
    }
}

QCoro::Task<void> ZeltoSitesEditorScreenState::deleteSection(ZeltoSiteSection section) {
    QPointer<ZeltoSitesEditorScreenState> self(this);
    try {
        auto deleteSectionTask = ZeltoSitesApi::deleteSection(m_siteId, section.id);
        co_await std::move(deleteSectionTask);
        if (self) {
            auto loadTask = load();
            co_await std::move(loadTask);
        }
    } catch (...) {
        if (self) {
            toastFailure(std::current_exception());
        }
    }
}

QCoro::Task<void> ZeltoSitesEditorScreenState::reorderSections(int from, int to) {
    auto runReorderTask = runReorder(true, from, to);
    co_await std::move(runReorderTask);
}

QCoro::Task<void> ZeltoSitesEditorScreenState::reorderPages(int from, int to) {
    auto runReorderTask = runReorder(false, from, to);
    co_await std::move(runReorderTask);
}

// Sends the complete id list in its new order, not just the move. Sections belong to the selected
// page, while pages are taken from the whole site.
QCoro::Task<void> ZeltoSitesEditorScreenState::runReorder(bool sections, int from, int to) {
    if (!m_site) {
        co_return;
    }
    QPointer<ZeltoSitesEditorScreenState> self(this);
    QList<std::int64_t> ids;
    std::int64_t pageId = 0;
    if (sections) {
        const ZeltoSitePage* page = selectedPage();
        if (page == nullptr) {
            co_return;
        }
        // The id and the list are copied out before the first wait, because the page pointer does
        // not survive a reload.
        pageId = page->id;
        for (const ZeltoSiteSection& section : page->sections) {
            ids.append(section.id);
        }
    } else {
        for (const ZeltoSitePage& page : m_site->pages) {
            ids.append(page.id);
        }
    }
    const std::vector<std::int64_t> ordered = toVector(site_editor_rules::reorderedIds(ids, from, to));
    try {
        if (sections) {
            auto reorderSectionsTask = ZeltoSitesApi::reorderSections(m_siteId, pageId, ordered);
            co_await std::move(reorderSectionsTask);
        } else {
            auto reorderPagesTask = ZeltoSitesApi::reorderPages(m_siteId, ordered);
            co_await std::move(reorderPagesTask);
        }
    } catch (...) {
        if (!self) {
            co_return;
        }
        toastFailure(std::current_exception());
    }
    // The reload also runs after a failure, so the record again shows the order the server holds.
    if (self) {
        auto loadTask = load();
        co_await std::move(loadTask);
    }
}

// An existing page is updated by its id; without one a new page is created. As with rename(),
// false means only that the form was refused, and a failed request answers true after its toast.
QCoro::Task<bool> ZeltoSitesEditorScreenState::savePage(std::optional<ZeltoSitePage> page, QString title,
                                                        QString slug, QString seoTitle,
                                                        QString seoDescription) {
    std::optional<boost::json::object> body =
        site_editor_rules::pageBody(title, slug, seoTitle, seoDescription);
    if (!body) {
        co_return false;
    }
    QPointer<ZeltoSitesEditorScreenState> self(this);
    try {
        if (page) {
            auto updatePageTask = ZeltoSitesApi::updatePage(m_siteId, page->id, std::move(*body));
            (void)co_await std::move(updatePageTask);
        } else {
            auto createPageTask = ZeltoSitesApi::createPage(m_siteId, std::move(*body));
            (void)co_await std::move(createPageTask);
        }
        if (self) {
            auto loadTask = load();
            co_await std::move(loadTask);
        }
    } catch (...) {
        if (self) {
            toastFailure(std::current_exception());
        }
    }
    co_return true;
}

QCoro::Task<void> ZeltoSitesEditorScreenState::deletePage(ZeltoSitePage page) {
    QPointer<ZeltoSitesEditorScreenState> self(this);
    try {
        auto deletePageTask = ZeltoSitesApi::deletePage(m_siteId, page.id);
        co_await std::move(deletePageTask);
        if (!self) {
            co_return;
        }
        // Indexes shift after a deletion. With pages 0 to 3 and index 2 selected, deleting page 1
        // would leave index 2 on what used to be page 3, so the selection returns to the first
        // page.
        m_selectedPage = 0;
        auto loadTask = load();
        co_await std::move(loadTask);
    } catch (...) {
        if (self) {
            toastFailure(std::current_exception());
        }
    }
}

// ---- Design --------------------------------------------------------------------------------------------

QCoro::Task<void> ZeltoSitesEditorScreenState::loadThemePresets() {
    QPointer<ZeltoSitesEditorScreenState> self(this);
    // QCoro tasks start when they are created, so both requests run side by side. The members are
    // set together once both have answered.
    QCoro::Task<QList<ZeltoSiteThemePreset>> presets = ZeltoSitesApi::getThemePresets();
    QCoro::Task<QList<ZeltoSiteAiDesignPrompt>> prompts = ZeltoSitesApi::getAiDesignPrompts();
    QList<ZeltoSiteThemePreset> presetList = co_await std::move(presets);
    QList<ZeltoSiteAiDesignPrompt> promptList = co_await std::move(prompts);
    if (!self) {
        co_return;
    }
    m_presets = std::move(presetList);
    m_prompts = std::move(promptList);
    Q_EMIT changed();
}

std::optional<QString> ZeltoSitesEditorScreenState::activeThemePresetKey() const {
    return site_editor_rules::activePresetKey(m_presets, m_drafts);
}

// Changes only the drafts; nothing is sent until saveDesign(). Going through editDesign() marks
// them as unsaved. Capturing the preset by reference is fine because the edit runs before
// editDesign() returns.
void ZeltoSitesEditorScreenState::applyThemePreset(const ZeltoSiteThemePreset& preset) {
    editDesign([&preset](SiteEditorDrafts& drafts) {
        site_editor_rules::applyPreset(drafts, preset.theme, preset.settings);
    });
}

QCoro::Task<void> ZeltoSitesEditorScreenState::createThemeWithAi(AiThemeRequest request) {
    if (m_busy) {
        co_return;
    }
    QPointer<ZeltoSitesEditorScreenState> self(this);
    m_cancel = CancelHandle::create();
    m_waiting = Waiting::aiTheme;
    setBusy(true);
    ZeltoSitesApi::DesignBrief input;
    input.brief = request.brandNotes;
    input.customDesignPrompt = request.customNotes;
    input.designPrompt = request.designDirection;
    input.designPromptKey = request.designPromptKey;
    try {
        std::shared_ptr<CancelHandle> cancel = m_cancel;
        auto generateAiThemeOnlyTask =
            ZeltoSitesApi::generateAiThemeOnly(m_siteId, std::move(input), std::move(cancel));
        ZeltoSiteDetail site = co_await std::move(generateAiThemeOnlyTask);
        if (!self) {
            co_return;
        }
        // The answer is the whole site record, so it replaces m_site directly and no reload
        // follows. The page index needs the same range check as in load().
        m_site = std::move(site);
        if (m_selectedPage >= m_site->pages.size()) {
            m_selectedPage = 0;
        }
        m_revisions.reset();
        // Overwrites all drafts, unsaved SEO edits included, from the new record.
        // hasUnsavedDrafts() lets the caller ask first.
        initDrafts();
        Q_EMIT toastRequested(QStringLiteral("Your AI theme is ready"));
    } catch (...) {
        if (!self) {
            co_return;
        }
        if (wasWithdrawn(std::current_exception())) {
            toast(QStringLiteral(
                "Generation was stopped on this device. The back end may still finish it; open "
                "the editor to check."));
        } else {
            Q_EMIT toastRequested(QStringLiteral("Theme generation failed: ") +
                                  network_failure::text(std::current_exception()));
        }
    }
    m_waiting = Waiting::none;
    m_cancel.reset();
    setBusy(false);
}

QCoro::Task<void> ZeltoSitesEditorScreenState::saveDesign() {
    auto saveDraftsTask = saveDrafts(true);
    co_await std::move(saveDraftsTask);
}

// ---- Drafts --------------------------------------------------------------------------------------------

void ZeltoSitesEditorScreenState::editDesign(const std::function<void(SiteEditorDrafts&)>& edit) {
    edit(m_drafts);
    m_designChanged = true;
    m_ctaLinkMessage.clear();
    Q_EMIT changed();
}

// The counterpart for the six SEO fields. A Design field changed here would likewise be lost at
// the next reload unless m_designChanged is set.
void ZeltoSitesEditorScreenState::editSeo(const std::function<void(SiteEditorDrafts&)>& edit) {
    edit(m_drafts);
    m_seoChanged = true;
    m_shareImageMessage.clear();
    Q_EMIT changed();
}

// ---- SEO -----------------------------------------------------------------------------------------------

QCoro::Task<void> ZeltoSitesEditorScreenState::saveSeo() {
    auto saveDraftsTask = saveDrafts(false);
    co_await std::move(saveDraftsTask);
}

QCoro::Task<void> ZeltoSitesEditorScreenState::saveDrafts(bool design) {
    if (!m_site || m_busy) {
        co_return;
    }
    // The one link each group holds must be one a site may carry; otherwise its field says why.
    QString& message = design ? m_ctaLinkMessage : m_shareImageMessage;
    // Both references point at members, so after a co_await they may be used only once self has
    // been checked.
    const QString& link = design ? m_drafts.ctaUrl : m_drafts.ogImage;
    if (!zelto_sites_utils::isAllowedSiteLink(link.trimmed())) {
        message = QString::fromLatin1(zelto_sites_utils::kSiteLinkMessage);
        Q_EMIT changed();
        co_return;
    }
    QPointer<ZeltoSitesEditorScreenState> self(this);
    message.clear();
    setBusy(true);
    try {
        boost::json::object body = design ? site_editor_rules::designBody(m_site->settings, m_drafts)
                                          : site_editor_rules::seoBody(m_site->language, m_drafts);
        auto updateSiteTask = ZeltoSitesApi::updateSite(m_siteId, std::move(body));
        (void)co_await std::move(updateSiteTask);
        if (!self) {
            co_return;
        }
        (design ? m_designChanged : m_seoChanged) = false;
        // Only the saved group's flag has been cleared by now, so the reload refills that group
        // and keeps the other. Saving Design with SEO edits pending gives keepDesign false and
        // keepSeo true.
        auto loadTask = load();
        co_await std::move(loadTask);
        if (!self) {
            co_return;
        }
        // As written in both languages, as every text of the two tabs but their save buttons.
        Q_EMIT toastRequested(design ? QStringLiteral("Design saved") : QStringLiteral("SEO saved"));
    } catch (...) {
        if (!self) {
            co_return;
        }
        toastFailure(std::current_exception());
    }
    setBusy(false);
}

// Guarded by its own flag rather than the busy flag, so an upload can run beside other actions. It
// only fills the draft; saveSeo() is what stores the link with the site.
QCoro::Task<void> ZeltoSitesEditorScreenState::uploadOgImage() {
    if (m_shareImageUploading) {
        co_return;
    }
    QPointer<ZeltoSitesEditorScreenState> self(this);
    m_shareImageUploading = true;
    Q_EMIT changed();
    auto pickAndUploadTask = site_image_upload::pickAndUpload(m_siteId, {});
    const site_image_upload::Outcome outcome = co_await std::move(pickAndUploadTask);
    if (!self) {
        co_return;
    }
    // Three outcomes are told apart: a failure text is shown, a URL goes into the draft, and with
    // both empty the draft stays unchanged.
    if (!outcome.failure.isEmpty()) {
        Q_EMIT toastRequested(outcome.failure);
    } else if (!outcome.url.isEmpty()) {
        // Does what editSeo() does, but leaves the signal to the single changed() below, which
        // also reports the end of the upload.
        m_drafts.ogImage = outcome.url;
        m_seoChanged = true;
        m_shareImageMessage.clear();
    }
    m_shareImageUploading = false;
    Q_EMIT changed();
}

// ---- History, domains, leads ---------------------------------------------------------------------------

QCoro::Task<void> ZeltoSitesEditorScreenState::loadRevisions() {
    QPointer<ZeltoSitesEditorScreenState> self(this);
    QList<boost::json::object> list;
    try {
        auto revisionsTask = ZeltoSitesApi::revisions(m_siteId);
        const boost::json::array answer = co_await std::move(revisionsTask);
        for (const boost::json::value& entry : answer) {
            // get_object() needs an object, so entries of another kind are skipped instead of
            // failing the whole list.
            if (entry.is_object()) {
                list.append(entry.get_object());
            }
        }
    } catch (...) {
        list.clear();
    }
    if (!self) {
        co_return;
    }
    m_revisions = std::move(list);
    Q_EMIT changed();
}

QCoro::Task<void> ZeltoSitesEditorScreenState::loadDomains() {
    QPointer<ZeltoSitesEditorScreenState> self(this);
    QList<ZeltoSiteDomain> list;
    try {
        auto domainsTask = ZeltoSitesApi::domains(m_siteId);
        list = co_await std::move(domainsTask);
    } catch (...) {
        list.clear();
    }
    if (!self) {
        co_return;
    }
    m_domains = std::move(list);
    Q_EMIT changed();
}

QCoro::Task<void> ZeltoSitesEditorScreenState::loadLeads() {
    QPointer<ZeltoSitesEditorScreenState> self(this);
    QList<ZeltoSiteLead> list;
    try {
        auto leadsTask = ZeltoSitesApi::leads(m_siteId, 1);
        const boost::json::object page = co_await std::move(leadsTask);
        list = ZeltoSiteLeadPage::fromJson(page).items;
    } catch (...) {
        list.clear();
    }
    if (!self) {
        co_return;
    }
    m_leads = std::move(list);
    Q_EMIT changed();
}

QCoro::Task<void> ZeltoSitesEditorScreenState::restoreRevision(boost::json::object revision) {
    if (m_busy) {
        co_return;
    }
    QPointer<ZeltoSitesEditorScreenState> self(this);
    setBusy(true);
    try {
        std::int64_t revisionId = 0;
        if (const auto it = revision.find("id"); it != revision.end() && !it->value().is_null()) {
            const boost::json::value& given = it->value();
            // Stays unset when the id cannot be used. A double must pass the range check and other
            // numbers go through toInt(), while a string such as "12" matches neither branch and
            // ends in the throw below.
            std::optional<std::int64_t> id;
            if (given.is_double()) {
                id = checked_integer::inRange<std::int64_t>(given.get_double());
            } else if (given.is_number()) {
                id = zelto_sites_read::toInt(&given);
            }
            if (!id) {
                throw std::runtime_error("This version has no usable id.");
            }
            revisionId = *id;
        }
        auto restoreRevisionTask = ZeltoSitesApi::restoreRevision(m_siteId, revisionId);
        (void)co_await std::move(restoreRevisionTask);
        if (!self) {
            co_return;
        }
        // Unsets the old list and signals it before the fetch, so the history tab does not go on
        // showing versions from before the restore.
        m_revisions.reset();
        Q_EMIT changed();
        (void)loadRevisions();
        // As in regenerate(), the flags must be cleared before load(), or unsaved edits would
        // cover the restored values.
        initDrafts();
        auto loadTask = load();
        co_await std::move(loadTask);
        if (!self) {
            co_return;
        }
        Q_EMIT toastRequested(QStringLiteral("Version restored"));
    } catch (...) {
        if (!self) {
            co_return;
        }
        toastFailure(std::current_exception());
    }
    setBusy(false);
}
