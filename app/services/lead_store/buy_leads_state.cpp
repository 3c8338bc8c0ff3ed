// The lead store's purchase flow.
#include "services/lead_store/buy_leads_state.h"

#include "networks/rest_apis.h"
#include "networks/rest_apis_lead_store.h"
#include "networks/zelto_network_exception.h"
#include "services/lead_store/lead_store_texts.h"

#include <QCoro/QCoroTimer>
#include <QLoggingCategory>
#include <QUrl>

#include <algorithm>
#include <map>

// Runs the lead purchase as three steps: a package (0), the project ranking (1), then languages
// and payment (2). load() fills the lists one after another through replaceable backend functions
// and fits earlier choices to what is still offered; the selection methods edit those choices and
// emit changed() so the page redraws. primaryPressed() moves on a step or starts the purchase,
// which creates an order, opens the checkout and remembers an unpaid order for another try. The
// long operations hold the object through a QPointer and test it after a suspension before
// touching it again, because the page may close meanwhile. m_loading and m_paying gate the buttons
// while these operations run.
Q_LOGGING_CATEGORY(lcLeadStore, "zelto.lead_store")

namespace texts = lead_store_texts;

namespace {

QCoro::Task<bool> restCheckoutAvailable() {
    return browser_lead_checkout_api::available();
}
QCoro::Task<std::vector<LeadStoreProject>> restProjects(std::function<void(const LeadStoreSettings&)> onSettings) {
    return rest_apis::getLeadStoreProjects(std::move(onSettings));
}
QCoro::Task<std::vector<LeadStorePackage>> restPackages() {
    return rest_apis::getLeadStorePackages();
}
QCoro::Task<std::vector<LeadStoreLanguageOption>> restLanguages() {
    return rest_apis::getLeadStoreLanguages();
}
QCoro::Task<LeadStoreCreatePurchaseResponse> restCreate(QStringList languages, std::vector<std::int64_t> ranking,
                                                        std::int64_t packageId) {
    return rest_apis::createLeadStoreRankedPurchase(std::move(languages), std::move(ranking), packageId);
}

// The text form of a failure: a message the REST layer meant for the user, else the page's own
// `fallback` (English, through the copy table). A reader's error ("JSON field … expected an object")
// speaks to developers, never to the agent.
QString failureText(std::exception_ptr failure, const QString& fallback) {
    try {
        // Rethrowing lets the handlers sort the failure by type. They are tried from top to
        // bottom, so the general std::exception handler has to stay below the specific ones.
        std::rethrow_exception(failure);
    } catch (const ZeltoNetworkException& error) {
        return error.message();
    } catch (const rest_apis::ApiMessageError& error) {
        return error.message();
    } catch (const SessionEndedError& error) {
        return QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        // The technical text goes to the log alone; the user gets the fallback below.
        qCInfo(lcLeadStore) << "failure:" << error.what();
    } catch (...) {
    }
    return texts::tr(fallback);
}

// Moves one element so that it ends up at index `to` of the finished list. With A, B, C, D, from 0
// and to 2, erasing gives B, C, D and inserting at 2 gives B, C, A, D. Indexes out of range or
// equal leave the list as it is.
template <class T>
void reorder(std::vector<T>& list, int from, int to) {
    const int size = static_cast<int>(list.size());
    if (from < 0 || from >= size || to < 0 || to >= size || from == to) {
        return;
    }
    // The element is copied out first because erase destroys its slot. After the erase, `to` is at
    // most the new size, which is still a valid insert position.
    T moved = list[static_cast<std::size_t>(from)];
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(moved));
}

}  // namespace

// Each backend function left empty falls back to its REST call on its own, so a caller may replace
// just one of them. After the constructor all five can be called without a check.
BuyLeadsRankedState::BuyLeadsRankedState(LeadStoreBackend backend, QObject* parent)
    : QObject(parent), m_backend(std::move(backend)) {
    if (!m_backend.checkoutAvailable) {
        m_backend.checkoutAvailable = &restCheckoutAvailable;
    }
    if (!m_backend.projects) {
        m_backend.projects = &restProjects;
    }
    if (!m_backend.packages) {
        m_backend.packages = &restPackages;
    }
    if (!m_backend.languages) {
        m_backend.languages = &restLanguages;
    }
    if (!m_backend.createPurchase) {
        m_backend.createPurchase = &restCreate;
    }
}

// ---- derived ----------------------------------------------------------------------------------------

std::vector<LeadStoreProject> BuyLeadsRankedState::activeProjects() const {
    // Returns copies in the order of m_projects; the same canPurchase flag splits the list between
    // this method and unavailableProjects().
    std::vector<LeadStoreProject> active;
    std::copy_if(m_projects.begin(), m_projects.end(), std::back_inserter(active),
                 [](const LeadStoreProject& project) { return project.canPurchase; });
    return active;
}

std::vector<LeadStoreProject> BuyLeadsRankedState::unavailableProjects() const {
    std::vector<LeadStoreProject> inactive;
    std::copy_if(m_projects.begin(), m_projects.end(), std::back_inserter(inactive),
                 [](const LeadStoreProject& project) { return !project.canPurchase; });
    return inactive;
}

// Points into m_projects, so the result must not be kept across a load or refresh, which replace
// that list. Null means that the id is unknown.
const LeadStoreProject* BuyLeadsRankedState::projectById(std::int64_t id) const {
    const auto found = std::find_if(m_projects.begin(), m_projects.end(),
                                    [id](const LeadStoreProject& project) { return project.id == id; });
    return found == m_projects.end() ? nullptr : &*found;
}

std::vector<LeadStoreProject> BuyLeadsRankedState::rankedProjects() const {
    std::vector<LeadStoreProject> ranked;
    // An id without a loaded project is skipped, so the result can be shorter than the ranking.
    for (const std::int64_t id : m_rankedProjectIds) {
        if (const LeadStoreProject* project = projectById(id)) {
            ranked.push_back(*project);
        }
    }
    return ranked;
}

// Compares the exact text, including case. The pointer is borrowed from m_languages and ends with
// the next load or refresh.
const LeadStoreLanguageOption* BuyLeadsRankedState::languageByCode(const QString& value) const {
    const auto found = std::find_if(m_languages.begin(), m_languages.end(),
                                    [&value](const LeadStoreLanguageOption& option) { return option.language == value; });
    return found == m_languages.end() ? nullptr : &*found;
}

std::vector<LeadStoreLanguageOption> BuyLeadsRankedState::rankedLanguageOptions() const {
    std::vector<LeadStoreLanguageOption> ranked;
    for (const QString& value : m_selectedLanguages) {
        if (const LeadStoreLanguageOption* option = languageByCode(value)) {
            ranked.push_back(*option);
        }
    }
    return ranked;
}

bool BuyLeadsRankedState::isBestValue(const LeadStorePackage& package) const {
    if (m_packages.empty()) {
        return false;
    }
    double lowest = m_packages.front().pricePerLead();
    for (const LeadStorePackage& other : m_packages) {
        lowest = std::min(lowest, other.pricePerLead());
    }
    // Exact equality of doubles works here because the lowest value comes from the same
    // calculation on the same packages. Packages that tie for the lowest price are all marked.
    return package.pricePerLead() == lowest;
}

// Names the first ranked project and counts the rest: three ranked projects give the first name
// with "+2 more". The purchase also sends this text to the checkout as its title.
QString BuyLeadsRankedState::topTitle() const {
    if (m_rankedProjectIds.empty()) {
        return QStringLiteral("No project");
    }
    const LeadStoreProject* first = projectById(m_rankedProjectIds.front());
    // The generic word covers a ranked id whose project is not in the list.
    const QString name = first != nullptr ? first->name : QStringLiteral("Project");
    if (m_rankedProjectIds.size() < 2) {
        return name;
    }
    return texts::trFormat(QStringLiteral("{project} +{count} more"),
                    {{QStringLiteral("project"), name},
                     {QStringLiteral("count"), QVariant::fromValue<qlonglong>(static_cast<qlonglong>(m_rankedProjectIds.size()) - 1)}});
}

bool BuyLeadsRankedState::canGoNextFromPackage() const {
    return !m_loading && m_settings.purchasesEnabled && !activeProjects().empty() && !m_packages.empty() &&
           m_selectedPackage.has_value();
}

// Comparing sizes is enough because syncedRanking() leaves each active id in the ranking once and
// no other id. With no active project the step stays closed, although both sizes would then be 0.
bool BuyLeadsRankedState::canGoNextFromProjects() const {
    const std::size_t active = activeProjects().size();
    return !m_loading && m_settings.purchasesEnabled && active > 0 && m_rankedProjectIds.size() == active;
}

// Besides a complete selection this needs an idle page: neither a load nor another payment may be
// running.
bool BuyLeadsRankedState::canPay() const {
    return !m_loading && m_settings.purchasesEnabled && !m_paying && m_selectedPackage.has_value() &&
           !m_rankedProjectIds.empty() && !m_selectedLanguages.isEmpty() && m_checkoutAvailable;
}

bool BuyLeadsRankedState::primaryDisabled() const {
    // A running payment locks the button in every step, even if the user has gone back to an
    // earlier one.
    if (m_paying) {
        return true;
    }
    switch (m_step) {
    case 0:
        return !canGoNextFromPackage();
    case 1:
        return !canGoNextFromProjects();
    // goToStep() keeps the step between 0 and 2, so this branch is the language and payment step.
    default:
        return !canPay();
    }
}

QString BuyLeadsRankedState::bottomTitle() const {
    // The pause is tested before the step, so it replaces the text of all three steps; the
    // subtitle and the button label do the same.
    if (!m_settings.purchasesEnabled) {
        return texts::tr(QStringLiteral("Purchases paused"));
    }
    if (m_step == 0) {
        if (!m_selectedPackage) {
            return texts::tr(QStringLiteral("Choose a package to unlock the next step"));
        }
        return texts::trFormat(QStringLiteral("{package} selected"),
                        {{QStringLiteral("package"),
                          lead_store_texts::leadPackageLabel(m_selectedPackage->title, m_selectedPackage->leadCount)}});
    }
    if (m_step == 1) {
        if (activeProjects().empty()) {
            return texts::tr(QStringLiteral("No active projects available right now"));
        }
        return texts::trFormat(QStringLiteral("{count} active projects ranked"),
                        {{QStringLiteral("count"), QVariant::fromValue<qlonglong>(static_cast<qlonglong>(m_rankedProjectIds.size()))}});
    }
    // A missing checkout outranks the price, since the total is of no use while payment cannot
    // start.
    if (!m_checkoutAvailable) {
        return texts::tr(QStringLiteral("Stripe checkout is currently unavailable"));
    }
    if (!m_selectedPackage) {
        return texts::tr(QStringLiteral("Complete your setup to continue"));
    }
    return texts::trFormat(QStringLiteral("{amount} AED total"),
                    {{QStringLiteral("amount"), lead_store_texts::amount(m_selectedPackage->priceAed)}});
}

QString BuyLeadsRankedState::bottomSubtitle() const {
    if (!m_settings.purchasesEnabled) {
        return texts::tr(QStringLiteral("You can still view projects. Existing orders continue normally."));
    }
    if (m_step == 0) {
        return texts::tr(QStringLiteral("One package per purchase. You will rank projects next."));
    }
    if (m_step == 1) {
        return texts::tr(QStringLiteral("Drag your most important project to the top of the list."));
    }
    return m_selectedLanguages.isEmpty()
               ? texts::tr(QStringLiteral("Choose and rank at least one language your team can handle."))
               : texts::tr(QStringLiteral("Review your choices, then continue to secure Stripe payment."));
}

QString BuyLeadsRankedState::primaryLabel() const {
    if (!m_settings.purchasesEnabled) {
        return texts::tr(QStringLiteral("Purchases paused"));
    }
    if (m_paying) {
        return texts::tr(QStringLiteral("Processing..."));
    }
    switch (m_step) {
    case 0:
        return texts::tr(QStringLiteral("Continue to projects"));
    case 1:
        return texts::tr(QStringLiteral("Continue to languages"));
    default:
        return texts::tr(QStringLiteral("Continue to payment"));
    }
}

// ---- rules ------------------------------------------------------------------------------------------

std::vector<std::int64_t> BuyLeadsRankedState::syncedRanking(const std::vector<std::int64_t>& current,
                                                             const std::vector<LeadStoreProject>& projects) {
    // Keeps the user's order for projects that can still be bought and appends the others in list
    // order. With a current ranking of 7, 3, 9, 3 and active projects 3, 5, 7, the first pass
    // keeps 7 and 3, dropping the unknown 9 and the repeated 3; the second appends 5, giving 7, 3,
    // 5. An empty ranking simply becomes the active list.
    std::vector<std::int64_t> active;
    for (const LeadStoreProject& project : projects) {
        if (project.canPurchase) {
            active.push_back(project.id);
        }
    }
    std::vector<std::int64_t> ranking;
    for (const std::int64_t id : current) {
        if (std::find(active.begin(), active.end(), id) != active.end() &&
            std::find(ranking.begin(), ranking.end(), id) == ranking.end()) {
            ranking.push_back(id);
        }
    }
    for (const std::int64_t id : active) {
        if (std::find(ranking.begin(), ranking.end(), id) == ranking.end()) {
            ranking.push_back(id);
        }
    }
    return ranking;
}

std::vector<LeadStoreLanguageOption> BuyLeadsRankedState::languageOptions(
    const std::vector<LeadStoreProject>& projects, const std::vector<LeadStoreLanguageOption>& fromBackend) {
    // Counts purchasable projects per trimmed language. Projects with "Arabic", "Arabic " and
    // "English" give Arabic 2 and English 1, and a project that cannot be bought adds nothing.
    std::map<QString, std::int64_t> counts;
    for (const LeadStoreProject& project : projects) {
        const QString value = project.language.trimmed();
        if (project.canPurchase && !value.isEmpty()) {
            ++counts[value];
        }
    }
    std::vector<LeadStoreLanguageOption> options;
    const auto has = [&options](const QString& value) {
        return std::any_of(options.begin(), options.end(),
                           [&value](const LeadStoreLanguageOption& option) { return option.language == value; });
    };
    for (const LeadStoreLanguageOption& entry : fromBackend) {
        const QString value = entry.language.trimmed();
        const auto counted = counts.find(value);
        // A backend language is offered only if an active project uses it, and only once. The
        // number shown is the count made here, not the one the backend sent.
        if (value.isEmpty() || counted == counts.end() || has(value)) {
            continue;
        }
        options.push_back({value, counted->second});
    }
    // Languages that the backend did not list are added from the projects, so an empty backend
    // list still yields every language in use.
    for (const auto& [value, count] : counts) {
        if (!has(value)) {
            options.push_back({value, count});
        }
    }
    // Case is ignored for sorting but not for matching, so "arabic" and "Arabic" stay two options.
    // They compare as equal here, and the stable sort keeps them in the order in which they were
    // added.
    std::stable_sort(options.begin(), options.end(), [](const LeadStoreLanguageOption& a, const LeadStoreLanguageOption& b) {
        return a.language.toLower() < b.language.toLower();
    });
    return options;
}

// ---- operations -------------------------------------------------------------------------------------

void BuyLeadsRankedState::toast(const QString& text) const {
    // Hooks are optional; without this one the message is dropped.
    if (m_hooks.toast) {
        m_hooks.toast(text);
    }
}

QCoro::Task<void> BuyLeadsRankedState::load() {
    return runLoad(QPointer<BuyLeadsRankedState>(this));
}

QCoro::Task<void> BuyLeadsRankedState::runLoad(QPointer<BuyLeadsRankedState> self) {
    self->m_loading = true;
    self->m_paying = false;
    Q_EMIT self->changed();
    try {
        auto checking = self->m_backend.checkoutAvailable();
        const bool available = co_await std::move(checking);
        // The object may have been destroyed during the wait, so nothing of it may be read before
        // this test.
        if (!self) {
            co_return;
        }
        self->m_checkoutAvailable = available;

        // The settings arrive through a callback and not with the result. It carries its own
        // guarded pointer, so a late call after the page has gone does nothing.
        QPointer<BuyLeadsRankedState> target = self;
        auto loadingProjects = self->m_backend.projects([target](const LeadStoreSettings& settings) {
            if (target) {
                target->m_settings = settings;
            }
        });
        std::vector<LeadStoreProject> projects = co_await std::move(loadingProjects);
        if (!self) {
            co_return;
        }
        self->m_projects = std::move(projects);
        // The ranking is refitted as soon as the projects change, because canGoNextFromProjects()
        // relies on the two agreeing.
        self->m_rankedProjectIds = syncedRanking(self->m_rankedProjectIds, self->m_projects);
        // Announcing here lets the projects appear before the packages and languages have arrived.
        Q_EMIT self->changed();

        auto loadingPackages = self->m_backend.packages();
        std::vector<LeadStorePackage> packages = co_await std::move(loadingPackages);
        if (!self) {
            co_return;
        }
        self->m_packages = std::move(packages);
        Q_EMIT self->changed();

        // Stays empty if the request below fails, and languageOptions() then builds the list from
        // the projects alone. The inner try keeps that failure from ending the whole load.
        std::vector<LeadStoreLanguageOption> fromBackend;
        try {
            auto loadingLanguages = self->m_backend.languages();
            fromBackend = co_await std::move(loadingLanguages);
        } catch (...) {
            // The language list only names values; the active projects' own languages still count.
            qCInfo(lcLeadStore) << "the language list failed; using the projects' languages";
        }
        if (!self) {
            co_return;
        }
        // Needs the new projects, so it has to follow their assignment above.
        self->m_languages = languageOptions(self->m_projects, fromBackend);
        // Chosen languages that are no longer offered are dropped; the rest keep their rank.
        QStringList kept;
        for (const QString& value : std::as_const(self->m_selectedLanguages)) {
            if (self->languageByCode(value) != nullptr) {
                kept.push_back(value);
            }
        }
        self->m_selectedLanguages = kept;
        qCInfo(lcLeadStore) << "store loaded:" << self->m_projects.size() << "projects," << self->m_packages.size()
                            << "packages," << self->m_languages.size() << "languages";
    } catch (...) {
        // Results stored before the failure stay in place: if the packages fail, the projects
        // already loaded remain visible.
        const QString text = failureText(std::current_exception(),
                                         QStringLiteral("The lead store could not be loaded. Please try again."));
        qCInfo(lcLeadStore) << "store load failed";
        if (self) {
            self->toast(text);
        }
    }
    if (!self) {
        co_return;
    }
    // Success and failure both come through here, so the page never stays in its loading state
    // after a failed request.
    self->m_loading = false;
    Q_EMIT self->changed();
    // The notice appears once in the lifetime of this object, as refresh() does not reset the
    // flag. The flag is set before the hook runs, so a load started from inside the hook cannot
    // show it again.
    if (!self->m_noticeShown && self->m_settings.notice.isVisible()) {
        self->m_noticeShown = true;
        if (self->m_hooks.showNotice) {
            self->m_hooks.showNotice(self->m_settings.notice);
        }
    }
}

QCoro::Task<void> BuyLeadsRankedState::refresh() {
    // This method is no coroutine itself, so the clearing and the signal happen before any wait
    // and the page empties at once. Emptying the ranking brings back the list order on the next
    // load, and dropping the pending order makes the next purchase create a new one.
    m_packages.clear();
    m_projects.clear();
    m_languages.clear();
    m_rankedProjectIds.clear();
    m_selectedLanguages.clear();
    m_selectedPackage.reset();
    m_pending.reset();
    m_step = 0;
    Q_EMIT changed();
    return runRefresh(QPointer<BuyLeadsRankedState>(this));
}

QCoro::Task<void> BuyLeadsRankedState::runRefresh(QPointer<BuyLeadsRankedState> self) {
    auto loading = self->load();
    // load() handles its own failures, so the refresh also completes after a failed request.
    co_await std::move(loading);
    if (!self) {
        co_return;
    }
    // A refresh completes a moment after its load.
    QCoro::Task<void> settling = QCoro::sleepFor(std::chrono::milliseconds(250));
    co_await std::move(settling);
}

void BuyLeadsRankedState::selectPackage(std::int64_t packageId) {
    const auto found = std::find_if(m_packages.begin(), m_packages.end(),
                                    [packageId](const LeadStorePackage& package) { return package.id == packageId; });
    if (found == m_packages.end()) {
        return;
    }
    // Stores a copy, so the choice does not depend on the package list, which a load replaces. An
    // unknown id leaves the earlier choice alone.
    m_selectedPackage = *found;
    Q_EMIT changed();
}

// The list order is the language ranking. Removing a language and choosing it again puts it last:
// Arabic, English becomes English, Arabic after two presses on Arabic. Changes are refused while a
// payment runs.
void BuyLeadsRankedState::toggleLanguage(const QString& value) {
    if (m_paying) {
        return;
    }
    if (m_selectedLanguages.contains(value)) {
        m_selectedLanguages.removeAll(value);
    } else {
        m_selectedLanguages.push_back(value);
    }
    Q_EMIT changed();
}

void BuyLeadsRankedState::reorderLanguages(int from, int to) {
    const int size = static_cast<int>(m_selectedLanguages.size());
    if (from < 0 || from >= size || to < 0 || to >= size || from == to) {
        return;
    }
    // QList's move uses the same index meaning as reorder(): `to` is the final position.
    m_selectedLanguages.move(from, to);
    Q_EMIT changed();
}

// Signals even when reorder() ignored the indexes; moveProject() filters those out first and so
// causes no needless redraw.
void BuyLeadsRankedState::reorderProjects(int from, int to) {
    reorder(m_rankedProjectIds, from, to);
    Q_EMIT changed();
}

void BuyLeadsRankedState::moveProject(int from, int to) {
    const int size = static_cast<int>(m_rankedProjectIds.size());
    if (from == to || from < 0 || to < 0 || from >= size || to >= size) {
        return;
    }
    reorderProjects(from, to);
}

void BuyLeadsRankedState::moveLanguage(int from, int to) {
    reorderLanguages(from, to);
}

void BuyLeadsRankedState::goToStep(int step) {
    // Out-of-range steps are pulled to the nearest end, so -1 becomes 0 and 5 becomes 2. Whether a
    // step is complete is checked by primaryPressed(), not here.
    m_step = std::clamp(step, 0, 2);
    Q_EMIT changed();
}

// The conditions are tested again on the press itself, so a press on an unfinished step gives a
// hint and does not advance.
void BuyLeadsRankedState::primaryPressed() {
    if (m_step == 0) {
        if (canGoNextFromPackage()) {
            goToStep(1);
        } else {
            toast(QStringLiteral("Please choose one package to continue"));
        }
        return;
    }
    if (m_step == 1) {
        if (canGoNextFromProjects()) {
            goToStep(2);
        } else {
            toast(QStringLiteral("Please rank all active projects before continuing"));
        }
        return;
    }
    // A QCoro task starts at once and runs on after its Task object is dropped, so the handle may
    // go out of scope here. runBuy() makes its own checks and tells the user what is missing.
    [[maybe_unused]] auto buying = buyNow();
}

QCoro::Task<void> BuyLeadsRankedState::buyNow() {
    return runBuy(QPointer<BuyLeadsRankedState>(this));
}

QCoro::Task<void> BuyLeadsRankedState::runBuy(QPointer<BuyLeadsRankedState> self) {
    // These two cases end without a message; the bottom bar already shows the pause, and a missing
    // choice gets its own hint below.
    if (!self->m_settings.purchasesEnabled || self->activeProjects().empty()) {
        co_return;
    }
    if (!self->m_selectedPackage) {
        self->toast(QStringLiteral("Please choose a package first"));
        co_return;
    }
    if (self->m_rankedProjectIds.empty()) {
        self->toast(QStringLiteral("Please rank your active projects first"));
        co_return;
    }
    if (self->m_selectedLanguages.isEmpty()) {
        self->toast(QStringLiteral("Please choose at least one language"));
        co_return;
    }
    if (!self->m_checkoutAvailable) {
        self->toast(QStringLiteral("Stripe payment is not available. Please check payment gateway settings."));
        co_return;
    }
    // There is no suspension between this test and setting the flag, so a second press on the same
    // thread cannot start a parallel purchase.
    if (self->m_paying) {
        co_return;
    }
    self->m_paying = true;
    Q_EMIT self->changed();
    // Copies fix what is being bought: the members can change or vanish while the requests run,
    // and the pending order must record exactly what was sent.
    const LeadStorePackage package = *self->m_selectedPackage;
    const QStringList languages = self->m_selectedLanguages;
    const std::vector<std::int64_t> ranking = self->m_rankedProjectIds;
    try {
        LeadStoreCreatePurchaseResponse answer;
        // An unpaid order is used again only if package, languages and ranking all match, order
        // included. Swapping Arabic, English to English, Arabic therefore creates a new purchase,
        // while pressing again with no change does not.
        const bool reuse = self->m_pending && self->m_pending->packageId == package.id &&
                           self->m_pending->languages == languages && self->m_pending->ranking == ranking;
        if (reuse) {
            answer = self->m_pending->answer;
            qCInfo(lcLeadStore) << "reusing the pending purchase";
        } else {
            auto creating = self->m_backend.createPurchase(languages, ranking, package.id);
            answer = co_await std::move(creating);
            if (!self) {
                co_return;
            }
            // Stored before the checkout opens, so a cancelled or failed checkout can be repeated
            // for the same order.
            self->m_pending = PendingPurchase{package.id, languages, ranking, answer};
            qCInfo(lcLeadStore) << "purchase created";
        }
        LeadCheckoutRequest request;
        request.purchaseId = answer.purchaseId;
        request.projectsTitle = self->topTitle();
        request.packageLabel = lead_store_texts::leadPackageLabel(package.title, package.leadCount);
        request.amount = package.priceAed;
        // Without a checkout hook this stays false, and the flow ends below as unpaid.
        bool paid = false;
        if (self->m_hooks.openCheckout) {
            auto checkout = self->m_hooks.openCheckout(request);
            paid = co_await std::move(checkout);
        }
        if (!self) {
            co_return;
        }
        if (paid) {
            // A paid order must not be reused, or the next purchase with the same choices would
            // reopen it.
            self->m_pending.reset();
            qCInfo(lcLeadStore) << "purchase paid";
            const QUrl video(answer.onboardingVideoUrl);
            // The video plays only for an address with both a scheme and a host part; a relative
            // path such as "videos/intro.mp4" has no scheme and is skipped. The confirmation waits
            // until the video has ended.
            if (!answer.onboardingVideoUrl.isEmpty() && video.isValid() && !video.scheme().isEmpty() &&
                !video.authority().isEmpty() && self->m_hooks.playVideo) {
                auto playing = self->m_hooks.playVideo(answer.onboardingVideoUrl);
                co_await std::move(playing);
                if (!self) {
                    co_return;
                }
            }
            self->toast(QStringLiteral("Payment confirmed. ") +
                        (answer.limitationMessage.isEmpty()
                             ? QStringLiteral("Your leads will start arriving based on your ranked preferences.")
                             : answer.limitationMessage));
            // The flag and the signal come before the close hook, because closing may destroy this
            // object. Nothing of it is used after the hook, and the return skips the shared ending
            // below.
            self->m_paying = false;
            Q_EMIT self->changed();
            if (self->m_hooks.close) {
                self->m_hooks.close();
            }
            co_return;
        }
    } catch (...) {
        const QString text = failureText(std::current_exception(),
                                         QStringLiteral("The purchase could not be completed. Please try again."));
        qCInfo(lcLeadStore) << "purchase failed";
        if (self) {
            self->toast(text);
        }
    }
    // An unpaid checkout and a failure both end here. The button is released, and an order already
    // created stays pending for the next press.
    if (!self) {
        co_return;
    }
    self->m_paying = false;
    Q_EMIT self->changed();
}
