// The site creation wizard as plain state: the templates and design styles, the route (a template or
// AI-first), the three steps with what "Next" needs, the slug check (450 ms after the last change, on
// the slug form the site will get; an answer for an older text is dropped), the brief presets, the
// composed brief, the settings, and finishing (create the site, then hand it on).
#pragma once

#include "models/sites/zelto_sites_models.h"
#include "screens/sites/sites_screen_kit.h"
#include "screens/sites/sites_openers.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class SitesWizardState : public sites_kit::StateSignal {
public:
    enum class Field {
        websiteName,
        slug,
        business,
        location,
        services,
        audience,
        goal,
        tone,
        keywords,
        phone,
        whatsapp,
        email,
        featured,
        designNotes,
    };
    static constexpr int kFieldCount = 14;
    static constexpr std::chrono::milliseconds kSlugDelay{450};
    static constexpr char kCustomDesign[] = "__custom__";

    struct Preset {
        QString chip;
        QString services;
        QString audience;
        QString goal;
        QString tone;
    };
    [[nodiscard]] static const QList<Preset>& presets();
    // The template an AI-first site is created from, by the chosen design style's key.
    [[nodiscard]] static QString aiFirstTemplateKey(const QString& designKey);
    // Grid columns of the templates by the width: 4 from 1000, 3 from 650, 2 from 370, else 1.
    [[nodiscard]] static int templateColumns(int width);
    // "All" for "all", else the category with its first letter upper-cased.
    [[nodiscard]] static QString categoryLabel(const QString& category);

    // What the wizard hands on once the site exists: to the generator (with the request) or the editor.
    using HandOver = std::function<QCoro::Task<void>(ZeltoSiteDetail site, std::optional<sites_openers::GeneratorRequest> generation)>;

    SitesWizardState();
    ~SitesWizardState();
    SitesWizardState(const SitesWizardState&) = delete;
    SitesWizardState& operator=(const SitesWizardState&) = delete;

    // The page pushes the next screen and waits for it; then the wizard closes with true (`onFinished`).
    void setHandOver(HandOver handOver) { m_handOver = std::move(handOver); }
    void setOnFinished(std::function<void()> onFinished) { m_onFinished = std::move(onFinished); }

    void load();

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool submitting() const { return m_submitting; }
    [[nodiscard]] bool checkingSlug() const { return m_checkingSlug; }
    [[nodiscard]] const std::optional<QString>& loadError() const { return m_loadError; }
    [[nodiscard]] const QList<ZeltoSiteTemplate>& templates() const { return m_templates; }
    [[nodiscard]] const QList<ZeltoSiteAiDesignPrompt>& designPrompts() const { return m_designPrompts; }
    [[nodiscard]] int step() const { return m_step; }
    [[nodiscard]] bool aiFirst() const { return m_aiFirst; }
    [[nodiscard]] const std::optional<QString>& selectedTemplate() const { return m_selected; }
    [[nodiscard]] const QString& category() const { return m_category; }
    [[nodiscard]] const QString& designKey() const { return m_designKey; }
    [[nodiscard]] const QString& language() const { return m_language; }
    [[nodiscard]] std::optional<bool> slugAvailable() const { return m_slugAvailable; }
    [[nodiscard]] const QString& text(Field field) const { return m_texts[static_cast<std::size_t>(field)]; }
    // The slug the site is created with: the slug field's slug form.
    [[nodiscard]] QString slugForm() const;
    // The address rows' slug: the slug form, or "your-name" when the field is empty.
    [[nodiscard]] QString shownSlug() const;
    // The line under the slug field: "This slug is unavailable", or, for a slug field with no Latin
    // letter or digit, "Use Latin letters or digits for the link."; empty otherwise.
    [[nodiscard]] QString slugMessage() const;
    // The page title and the three step labels of the route.
    [[nodiscard]] QString title() const;
    [[nodiscard]] QStringList stepLabels() const;
    // "all", then every non-empty category once, in order of first appearance.
    [[nodiscard]] QStringList categories() const;
    [[nodiscard]] QList<ZeltoSiteTemplate> visibleTemplates() const;
    // The chosen style when `designKey` names a loaded one.
    [[nodiscard]] const ZeltoSiteAiDesignPrompt* chosenStyle() const;
    [[nodiscard]] bool canGoNext() const;
    [[nodiscard]] QString composedBrief() const;
    [[nodiscard]] boost::json::object settings() const;

    // A typed change of a field. The website name rewrites the slug; the slug starts its check.
    void setText(Field field, const QString& text);
    void setCategory(const QString& category);
    void setLanguage(const QString& language);
    void setDesignKey(const QString& key);
    void chooseAiFirst();
    void selectTemplate(const QString& key);
    void next();
    // One step back; false on step 0 (the page closes the wizard then).
    bool back();
    void applyPreset(int index);
    // Finishes with generation (the generator opens) or without ("Template only": the editor opens).
    void finish(bool withGeneration);

private:
    void slugChanged();
    static QCoro::Task<void> runLoad(std::weak_ptr<int> alive, SitesWizardState* self);
    static QCoro::Task<void> runSlugCheck(std::weak_ptr<int> alive, SitesWizardState* self, QString slug, std::uint64_t serial);
    static QCoro::Task<void> runFinish(std::weak_ptr<int> alive, SitesWizardState* self, bool withGeneration);

    bool m_loading = true;
    bool m_submitting = false;
    bool m_checkingSlug = false;
    std::optional<QString> m_loadError;
    QList<ZeltoSiteTemplate> m_templates;
    QList<ZeltoSiteAiDesignPrompt> m_designPrompts;
    std::optional<QString> m_selected;
    QString m_category = QStringLiteral("all");
    bool m_aiFirst = false;
    QString m_designKey = QString::fromLatin1(kCustomDesign);
    int m_step = 0;
    QString m_language = QStringLiteral("en");
    std::optional<bool> m_slugAvailable;
    TimerHandle m_slugTimer;
    std::uint64_t m_slugSerial = 0;
    std::array<QString, kFieldCount> m_texts;
    HandOver m_handOver;
    std::function<void()> m_onFinished;
};
