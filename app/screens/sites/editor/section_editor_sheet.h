// The section content sheet: the fields of one section by its type, its items, the language switch of a
// site in both languages and image uploads with their progress. Nothing is sent before "Save section".
#pragma once

#include "models/sites/zelto_sites_models.h"
#include "screens/sites/editor/section_content_draft.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class GlassTextField;
class KivoIconButton;
class QLabel;
class QVBoxLayout;
class ZeltoLiquidButton;
class ZsFilterChips;

class ZeltoSitesSectionEditorSheet final : public QWidget {
    Q_OBJECT
public:
    ZeltoSitesSectionEditorSheet(std::int64_t siteId, const QString& siteLanguage, ZeltoSiteSection section,
                                 QWidget* parent = nullptr);

    // Opens the sheet over `from`'s window; true when the section was saved.
    [[nodiscard]] static QCoro::Task<bool> show(QWidget* from, std::int64_t siteId, QString siteLanguage,
                                                ZeltoSiteSection section);

    [[nodiscard]] SectionContentDraft& draft() { return m_draft; }
    [[nodiscard]] bool saving() const { return m_saving; }
    // The upload running now: its key ("items.N.key" for an item) and progress (0…1).
    [[nodiscard]] const std::optional<QString>& uploadKey() const { return m_uploadKey; }

    void switchLanguage(const QString& language);
    void upload(const QString& key, std::optional<int> itemIndex = std::nullopt);
    void save();

Q_SIGNALS:
    // The section was saved (the sheet then closes).
    void saved();
    void closeRequested();

private:
    void buildFields();
    void buildItems();
    void refreshUploads();
    // The field message on every link field the last check refused, cleared on the others.
    void showLinkErrors();
    static QCoro::Task<void> runUpload(QPointer<ZeltoSitesSectionEditorSheet> self, QString key,
                                       std::optional<int> itemIndex);
    static QCoro::Task<void> runSave(QPointer<ZeltoSitesSectionEditorSheet> self);

    std::int64_t m_siteId;
    ZeltoSiteSection m_section;
    SectionContentDraft m_draft;
    bool m_saving = false;
    std::optional<QString> m_uploadKey;
    double m_uploadProgress = 0.0;
    QVBoxLayout* m_fields = nullptr;
    QVBoxLayout* m_items = nullptr;
    QLabel* m_itemsTitle = nullptr;
    ZsFilterChips* m_languages = nullptr;
    QLabel* m_uploadLine = nullptr;
    ZeltoLiquidButton* m_save = nullptr;
    QHash<QString, KivoIconButton*> m_uploadButtons;
    QHash<QString, QPointer<GlassTextField>> m_linkFields;
};
