// The developer and project picker of the deal wizard, without widgets: the developer list in display
// order (the Other developer last), the search filter, the finance tiers, the selection and its
// reports to the wizard, and the resolution of the wizard's project id.
#pragma once

#include "models/lookups/lookups.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class DeveloperPickerState final : public QObject {
    Q_OBJECT
public:
    using LoadDevelopers = std::function<QCoro::Task<CategoryResponse>(QString languageCode)>;
    using LoadProjects = std::function<QCoro::Task<CategoryResponse>(qint64 developerId, QString languageCode)>;

    struct Handlers {
        std::function<void(const std::optional<CategoryData>&)> developerPicked;
        std::function<void(std::optional<std::int64_t>)> projectPicked;
        // A failed load or a developer that the list does not hold.
        std::function<void(const QString&)> showError;
        // The session's busy flag while the developers load; default: the app store's.
        std::function<void(bool)> setBusy;
    };

    static constexpr char kMissingDeveloper[] =
        "The deal's developer is not in the developer list. Please choose the developer again.";

    DeveloperPickerState(Handlers handlers, LoadDevelopers loadDevelopers = {}, LoadProjects loadProjects = {},
                         QObject* parent = nullptr);

    [[nodiscard]] static std::vector<CategoryData> moveOtherToEnd(std::vector<CategoryData> list);
    // "Eligible", "Not Eligible" or empty.
    [[nodiscard]] static QString tierLabel(const std::optional<QString>& color);
    enum class Dot { green, amber, red, neutral };
    [[nodiscard]] static Dot tierDot(const std::optional<QString>& color);

    [[nodiscard]] const std::vector<CategoryData>& developers() const { return m_developers; }
    [[nodiscard]] const std::optional<CategoryData>& selected() const { return m_selected; }
    [[nodiscard]] const std::optional<CategoryData>& selectedProject() const { return m_selectedProject; }
    [[nodiscard]] std::vector<CategoryData> filtered(const QString& query) const;

    // Loads the developers and applies the wizard's ids (start-up and a language change).
    QCoro::Task<void> load(std::optional<std::int64_t> developerId, std::optional<std::int64_t> projectId,
                           QString languageCode);
    // A row tapped in the sheet.
    QCoro::Task<void> pick(CategoryData developer, std::optional<std::int64_t> projectId, QString languageCode);
    // The session's language changed: the developers load again and, when one is selected, its
    // projects at the same time, both with the new language code.
    void reloadForLanguage(std::optional<std::int64_t> developerId, std::optional<std::int64_t> projectId,
                           const QString& languageCode);
    // The wizard changed its developer id (no handler is told).
    void syncFromWizard(std::optional<std::int64_t> developerId, QString languageCode);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> loadProjects(std::int64_t developerId, std::optional<std::int64_t> projectId,
                                   QString languageCode);

    Handlers m_handlers;
    LoadDevelopers m_loadDevelopers;
    LoadProjects m_loadProjects;
    std::vector<CategoryData> m_developers;
    std::vector<CategoryData> m_projects;
    std::optional<CategoryData> m_selected;
    std::optional<CategoryData> m_selectedProject;
};
