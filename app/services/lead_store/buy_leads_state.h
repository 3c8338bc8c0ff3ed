// The lead store's purchase flow without widgets: loading the store, the three steps (one package, every
// active project ranked, at least one language ranked), the bottom bar's texts and the purchase.
#pragma once

#include "models/lead_store/lead_store_models.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The back end of the flow; empty members use the lead store's REST requests.
struct LeadStoreBackend {
    std::function<QCoro::Task<bool>()> checkoutAvailable;
    std::function<QCoro::Task<std::vector<LeadStoreProject>>(std::function<void(const LeadStoreSettings&)>)> projects;
    std::function<QCoro::Task<std::vector<LeadStorePackage>>()> packages;
    std::function<QCoro::Task<std::vector<LeadStoreLanguageOption>>()> languages;
    std::function<QCoro::Task<LeadStoreCreatePurchaseResponse>(QStringList, std::vector<std::int64_t>, std::int64_t)>
        createPurchase;
};

// What the checkout page is opened with.
struct LeadCheckoutRequest {
    std::int64_t purchaseId = 0;
    QString projectsTitle;
    QString packageLabel;
    double amount = 0;
};

// What the flow asks of its page.
struct BuyLeadsHooks {
    // Pushes the checkout page and finishes when it closes: true for a confirmed payment.
    std::function<QCoro::Task<bool>(LeadCheckoutRequest)> openCheckout;
    // Plays the handover video (an openable address) and finishes when its page closes.
    std::function<QCoro::Task<void>(QString)> playVideo;
    std::function<void(const QString&)> toast;
    std::function<void(const LeadStoreNotice&)> showNotice;
    // A confirmed purchase closes the flow.
    std::function<void()> close;
};

class BuyLeadsRankedState final : public QObject {
    Q_OBJECT
public:
    explicit BuyLeadsRankedState(LeadStoreBackend backend = {}, QObject* parent = nullptr);
    void setHooks(BuyLeadsHooks hooks) { m_hooks = std::move(hooks); }

    // ---- fields
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool paying() const { return m_paying; }
    [[nodiscard]] const LeadStoreSettings& settings() const { return m_settings; }
    [[nodiscard]] const std::vector<LeadStoreProject>& projects() const { return m_projects; }
    [[nodiscard]] const std::vector<LeadStorePackage>& packages() const { return m_packages; }
    [[nodiscard]] const std::vector<LeadStoreLanguageOption>& languages() const { return m_languages; }
    [[nodiscard]] const std::optional<LeadStorePackage>& selectedPackage() const { return m_selectedPackage; }
    [[nodiscard]] const QStringList& selectedLanguages() const { return m_selectedLanguages; }
    [[nodiscard]] const std::vector<std::int64_t>& rankedProjectIds() const { return m_rankedProjectIds; }
    [[nodiscard]] bool checkoutAvailable() const { return m_checkoutAvailable; }
    [[nodiscard]] int step() const { return m_step; }

    // ---- derived
    [[nodiscard]] std::vector<LeadStoreProject> activeProjects() const;
    [[nodiscard]] std::vector<LeadStoreProject> unavailableProjects() const;
    [[nodiscard]] const LeadStoreProject* projectById(std::int64_t id) const;
    [[nodiscard]] std::vector<LeadStoreProject> rankedProjects() const;
    [[nodiscard]] const LeadStoreLanguageOption* languageByCode(const QString& value) const;
    [[nodiscard]] std::vector<LeadStoreLanguageOption> rankedLanguageOptions() const;
    // Packages whose per-lead price equals the lowest (exact equality).
    [[nodiscard]] bool isBestValue(const LeadStorePackage& package) const;
    // "No project", the first ranked project's name, "Project", or "{project} +{count} more".
    [[nodiscard]] QString topTitle() const;

    [[nodiscard]] bool canGoNextFromPackage() const;
    [[nodiscard]] bool canGoNextFromProjects() const;
    [[nodiscard]] bool canPay() const;
    [[nodiscard]] bool primaryDisabled() const;
    // The bottom bar, in the current language.
    [[nodiscard]] QString bottomTitle() const;
    [[nodiscard]] QString bottomSubtitle() const;
    [[nodiscard]] QString primaryLabel() const;

    // ---- operations
    // Loads the store: checkout availability, projects, packages, languages; the first failure ends it
    // with a toast.
    QCoro::Task<void> load();
    // Forgets the lists and choices, goes back to the first step and loads again; completes 250 ms
    // after the load.
    QCoro::Task<void> refresh();
    void selectPackage(std::int64_t packageId);
    void toggleLanguage(const QString& value);
    void reorderLanguages(int from, int to);
    void reorderProjects(int from, int to);
    // reorderProjects within bounds; nothing when from equals to or either is out of range.
    void moveProject(int from, int to);
    void moveLanguage(int from, int to);
    void goToStep(int step);
    // The bottom bar's main action: the next step, or the purchase on the last.
    void primaryPressed();
    QCoro::Task<void> buyNow();

    // The ranking after a projects answer: kept entries still active, then new active ids.
    [[nodiscard]] static std::vector<std::int64_t> syncedRanking(const std::vector<std::int64_t>& current,
                                                                 const std::vector<LeadStoreProject>& projects);
    // The options: distinct trimmed languages of the active projects, counted locally, sorted.
    [[nodiscard]] static std::vector<LeadStoreLanguageOption> languageOptions(
        const std::vector<LeadStoreProject>& projects, const std::vector<LeadStoreLanguageOption>& fromBackend);

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> runLoad(QPointer<BuyLeadsRankedState> self);
    static QCoro::Task<void> runRefresh(QPointer<BuyLeadsRankedState> self);
    static QCoro::Task<void> runBuy(QPointer<BuyLeadsRankedState> self);
    void toast(const QString& text) const;
    struct PendingPurchase {
        std::int64_t packageId = 0;
        QStringList languages;
        std::vector<std::int64_t> ranking;
        LeadStoreCreatePurchaseResponse answer;
    };

    LeadStoreBackend m_backend;
    BuyLeadsHooks m_hooks;
    bool m_loading = true;
    bool m_paying = false;
    LeadStoreSettings m_settings;
    bool m_noticeShown = false;
    std::vector<LeadStoreProject> m_projects;
    std::vector<LeadStorePackage> m_packages;
    std::vector<LeadStoreLanguageOption> m_languages;
    std::optional<LeadStorePackage> m_selectedPackage;
    QStringList m_selectedLanguages;
    std::vector<std::int64_t> m_rankedProjectIds;
    bool m_checkoutAvailable = false;
    int m_step = 0;
    // A purchase created for these choices whose checkout was left without a result: paying again with
    // the same choices reuses it instead of creating a second one.
    std::optional<PendingPurchase> m_pending;
};
