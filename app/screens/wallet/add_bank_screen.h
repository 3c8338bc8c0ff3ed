// The payout account editor page: the account's fields, its status, and Save behind a one-time code.
#pragma once

#include "screens/wallet/add_bank_state.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QWidget>

#include <optional>

class GlassAppBar;
class GlassDropdownField;
class SectionCard;
class ZeltoAppCanvas;
class GlassTextField;
class LoaderWidget;
class ZeltoLiquidButton;

class AddBankScreen final : public QWidget {
    Q_OBJECT
public:
    // Collaborators left empty get the page's own (code sheet, upload, closing the pushed page).
    explicit AddBankScreen(std::optional<BankHistory> account = std::nullopt,
                           AddBankState::Collaborators collaborators = {}, QWidget* parent = nullptr);

    // Pushes the editor and waits: the saved account, or none when the user went back.
    [[nodiscard]] static QCoro::Task<std::optional<SavedBank>> open(QWidget* context,
                                                                    std::optional<BankHistory> account);

    [[nodiscard]] AddBankState& state() { return m_state; }
    [[nodiscard]] GlassTextField* field(BankField field) const { return m_fields.value(field); }
    [[nodiscard]] GlassDropdownField* statusField() const { return m_status; }
    [[nodiscard]] ZeltoLiquidButton* saveButton() const { return m_save; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> save();
    // The canvas, the floating header, the pinned save panel and the loader over the page.
    void placeChrome();
    void showErrors();
    AddBankState m_state;
    QMap<BankField, GlassTextField*> m_fields;
    GlassDropdownField* m_status = nullptr;
    ZeltoLiquidButton* m_save = nullptr;
    LoaderWidget* m_loader = nullptr;
    ZeltoAppCanvas* m_canvas = nullptr;
    GlassAppBar* m_bar = nullptr;
    QWidget* m_headerSpace = nullptr;
    SectionCard* m_savePanel = nullptr;
};
