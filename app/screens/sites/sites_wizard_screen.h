// The site creation wizard: how to start (the AI-first card or a template), the website's basics (name,
// checked slug, language, where it will live) and the business brief (design style, presets, brief and
// contact fields), then the site is created and handed to the AI generation or the editor.
#pragma once

#include "platform/subscription.h"
#include "screens/sites/sites_openers.h"
#include "screens/sites/sites_wizard_state.h"

#include <QWidget>

#include <map>

class GlassButton;
class GlassDropdownField;
class GlassTextField;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QVBoxLayout;
class SelectChip;
class ZeltoLiquidButton;
class StepIndicator;
class TemplateGrid;
class SlugMark;
class ZsFilterChips;
namespace sites_kit {
class WrapRow;
}

class SitesWizardScreen final : public QWidget {
    Q_OBJECT
public:
    explicit SitesWizardScreen(sites_openers::Done done, QWidget* parent = nullptr);
    ~SitesWizardScreen() override;

    [[nodiscard]] SitesWizardState& state() { return m_state; }
    [[nodiscard]] TemplateGrid* templateGrid() const { return m_templates; }
    [[nodiscard]] StepIndicator* stepIndicator() const { return m_steps; }
    [[nodiscard]] ZeltoLiquidButton* finishButton() const { return m_right; }
    // The page's back action: one step back, or closes the wizard on step 0.
    void goBack();

private:
    QWidget* buildStart(QWidget* parent);
    QWidget* buildBasics(QWidget* parent);
    QWidget* buildBrief(QWidget* parent);
    void buildHeader();
    void render();
    void syncFields();
    void bind(GlassTextField* field, SitesWizardState::Field which);
    void bind(QPlainTextEdit* field, SitesWizardState::Field which);
    void renderStyles();
    void leftPressed();
    void rightPressed();

    SitesWizardState m_state;
    sites_openers::Done m_done;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_header = nullptr;
    QString m_headerTitle;
    bool m_headerBack = true;
    QStackedWidget* m_faces = nullptr;
    QWidget* m_loadingFace = nullptr;
    QWidget* m_errorFace = nullptr;
    QVBoxLayout* m_errorColumn = nullptr;
    QWidget* m_content = nullptr;
    StepIndicator* m_steps = nullptr;
    QStackedWidget* m_stepPages = nullptr;
    // Step 0.
    QLabel* m_startTitle = nullptr;
    ZsFilterChips* m_categories = nullptr;
    QWidget* m_categoriesHolder = nullptr;
    QVBoxLayout* m_categoriesColumn = nullptr;
    QStringList m_categoriesShown;
    TemplateGrid* m_templates = nullptr;
    // Step 1.
    SlugMark* m_slugMark = nullptr;
    QLabel* m_slugMessage = nullptr;
    std::vector<SelectChip*> m_languageChips;
    QLabel* m_includedAddress = nullptr;
    QLabel* m_laterAddress = nullptr;
    // Step 2.
    QWidget* m_stylePanel = nullptr;
    QVBoxLayout* m_styleHolder = nullptr;
    GlassDropdownField* m_styleField = nullptr;
    int m_stylesBuilt = -1;
    QLabel* m_styleDetail = nullptr;
    QLabel* m_notesLabel = nullptr;
    std::map<SitesWizardState::Field, QWidget*> m_fields;
    // Bottom bar.
    ZeltoLiquidButton* m_left = nullptr;
    ZeltoLiquidButton* m_right = nullptr;
    platform::Subscription m_changes;
};
