// "Add from Zelto": the pickers over the launch catalogue that end in the project and developer editors,
// their states (fetch, query, marks) and the matching of catalogue entries with CRM records.
#pragma once

#include "models/crm/crm_records.h"
#include "services/crm_integrations/catalogue_lookup.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppState;
class QVBoxLayout;

namespace crm_home {

// The first store developer (store order) with the same name key.
[[nodiscard]] std::optional<Developer> findExistingDeveloper(const std::vector<Developer>& developers,
                                                             const QString& name);
// The first store project whose own key (its name and its developer's name, empty when the developer is
// missing) equals the key of the given names.
[[nodiscard]] std::optional<Project> findExistingProject(const std::vector<Project>& projects,
                                                         const std::vector<Developer>& developers,
                                                         const QString& projectName, const QString& developerName);

// Show the picker in the "Add from Zelto" dialog (a tap outside closes it) and, after it closed on a
// chosen entry, open the editor on `context` while it still exists. Complete when that is done.
QCoro::Task<void> openProjectDeveloperPicker(QWidget* context, AppState& state);
QCoro::Task<void> openZeltoProjectPicker(QWidget* context, AppState& state);

}  // namespace crm_home

namespace catalogue_pickers {

// How a picker reads the catalogue; by default a new CrmProjectDeveloperLookupService on the current
// resource-API settings for every opening.
using ServiceFactory = std::function<std::unique_ptr<CrmProjectDeveloperLookupService>()>;
void setServiceFactory(ServiceFactory factory);  // empty: the default
[[nodiscard]] std::unique_ptr<CrmProjectDeveloperLookupService> makeService();

[[nodiscard]] QString joinSubtitle(const QStringList& parts);

}  // namespace catalogue_pickers

enum class CatalogueFetch { running, failed, done };

// The developer picker without widgets.
class CatalogueDeveloperPickerState {
public:
    CatalogueFetch fetch = CatalogueFetch::running;
    QList<CrmProjectDeveloperLookup> entries;
    QString query;

    [[nodiscard]] QList<CrmProjectDeveloperLookup> visible() const;
    [[nodiscard]] static bool marked(const CrmProjectDeveloperLookup& entry, const AppState& state);
    // "Already in CRM" or the website and phone.
    [[nodiscard]] static QString subtitle(const CrmProjectDeveloperLookup& entry, bool marked);
    // The editor's record: the store's own when it is there, otherwise a new draft.
    struct Selection {
        std::optional<Developer> existing;
        Developer draft;
    };
    [[nodiscard]] static Selection select(const CrmProjectDeveloperLookup& entry, const AppState& state);
};

class CatalogueProjectPickerState {
public:
    CatalogueFetch fetch = CatalogueFetch::running;
    QList<CrmZeltoProjectLookup> entries;
    QString query;

    [[nodiscard]] QList<CrmZeltoProjectLookup> visible() const;
    [[nodiscard]] static bool marked(const CrmZeltoProjectLookup& entry, const AppState& state);
    [[nodiscard]] static QString subtitle(const CrmZeltoProjectLookup& entry, bool marked);
    // What a chosen entry opens: the toast "Project developer is required." (nothing opens), or the
    // editor with the store's project or a draft, and the catalogue developer to store with a new project.
    struct Selection {
        std::optional<QString> refusal;
        std::optional<Project> existing;
        Project draft;
        std::optional<Developer> pendingDeveloper;
    };
    [[nodiscard]] static Selection select(const CrmZeltoProjectLookup& entry, const AppState& state,
                                          std::int64_t currentYear);
};

// What both dialog bodies share: the search field, then the body (spinner, load error, empty state or
// list) built afresh on every search and store change, for as long as the store lives.
class CataloguePickerFrame : public QWidget {
    Q_OBJECT
public:
    ~CataloguePickerFrame() override;

protected:
    CataloguePickerFrame(AppState& state, const QString& searchHint, const QString& objectName, QWidget* parent);
    // The search text changed.
    virtual void setQuery(const QString& text) = 0;
    // The body for the current entries and search.
    [[nodiscard]] virtual QWidget* buildBody() = 0;
    // Replaces the body; nothing once the store has gone.
    void rebuild();

    AppState* m_state;

private:
    QVBoxLayout* m_column;
    QWidget* m_body = nullptr;
    int m_listener = 0;
    std::shared_ptr<const bool> m_storeAlive;
};

// The dialog bodies of the two pickers.
class ProjectDeveloperPicker final : public CataloguePickerFrame {
    Q_OBJECT
public:
    ProjectDeveloperPicker(AppState& state, std::function<void(const CrmProjectDeveloperLookup&)> onSelect,
                           QWidget* parent = nullptr);
    [[nodiscard]] const CatalogueDeveloperPickerState& pickerState() const { return m_picker; }
    [[nodiscard]] QSize sizeHint() const override { return {520, 520}; }

private:
    static QCoro::Task<void> load(QPointer<ProjectDeveloperPicker> self,
                                  std::shared_ptr<CrmProjectDeveloperLookupService> service);
    void setQuery(const QString& text) override { m_picker.query = text; }
    [[nodiscard]] QWidget* buildBody() override;

    std::function<void(const CrmProjectDeveloperLookup&)> m_onSelect;
    CatalogueDeveloperPickerState m_picker;
};

class ZeltoProjectPicker final : public CataloguePickerFrame {
    Q_OBJECT
public:
    ZeltoProjectPicker(AppState& state, std::function<void(const CrmZeltoProjectLookup&)> onSelect,
                       QWidget* parent = nullptr);
    [[nodiscard]] const CatalogueProjectPickerState& pickerState() const { return m_picker; }
    [[nodiscard]] QSize sizeHint() const override { return {560, 540}; }

private:
    static QCoro::Task<void> load(QPointer<ZeltoProjectPicker> self,
                                  std::shared_ptr<CrmProjectDeveloperLookupService> service);
    void setQuery(const QString& text) override { m_picker.query = text; }
    [[nodiscard]] QWidget* buildBody() override;

    std::function<void(const CrmZeltoProjectLookup&)> m_onSelect;
    CatalogueProjectPickerState m_picker;
};
