// The profile editing page: every field of the account on one scrolling form, saved at once.
#pragma once

#include "screens/auth/profile_edit_state.h"

#include <QHash>
#include <QList>
#include <QWidget>

class CachedImageWidget;
class GlassComboBox;
class GlassTextField;
class GlobalGlassScaffold;
class KivoTextButton;
class LoaderWidget;
class TapControl;
class QVBoxLayout;
class ZeltoLiquidButton;
class ZeltoSurface;

class ProfileEditScreen final : public QWidget {
    Q_OBJECT
public:
    // Without a closePage collaborator the page closes itself with the safe back step. The form
    // starts loading at once.
    explicit ProfileEditScreen(ProfileEditState::Collaborators collaborators = {}, QWidget* parent = nullptr);

    [[nodiscard]] ProfileEditState& state() { return m_state; }
    // A one-line field (none for the address, why-choose-me line and about text, which take several lines).
    [[nodiscard]] GlassTextField* field(ProfileField which) const { return m_fields.value(which); }
    [[nodiscard]] GlassComboBox* countryPicker() const { return m_country; }
    [[nodiscard]] ZeltoLiquidButton* saveButton() const { return m_save; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void fillPicker(GlassComboBox* picker, const QList<QPair<qint64, QString>>& entries, qint64 selected);
    QWidget* listSection(ProfileEditState::TextList list, const QString& label, const QString& addLabel);
    void refreshList(ProfileEditState::TextList list);
    // The chosen photo, else the account's stored one.
    void refreshPhoto();
    // The page's size factor (the window's shortest side / 390, within 0.92 … 1.15) applied to the
    // app bar's insets, the form's paddings, the photo, the chip and the save button; redone when the
    // factor changes.
    void applyScale();
    [[nodiscard]] int photoSize() const;
    static constexpr int kPhotoSize = 96;

    ProfileEditState m_state;
    platform::Subscription m_subscription;
    double m_scale = 1.0;
    bool m_scaled = false;
    GlobalGlassScaffold* m_scaffold = nullptr;
    QWidget* m_form;
    QVBoxLayout* m_formColumn = nullptr;
    ZeltoSurface* m_chipPanel = nullptr;
    ZeltoSurface* m_savePanel = nullptr;
    QHash<ProfileField, GlassTextField*> m_fields;
    // The address, why-choose-me line and about text: fields of several lines.
    QHash<ProfileField, QWidget*> m_areas;
    KivoTextButton* m_phoneCode;
    QWidget* m_photoHolder = nullptr;
    QWidget* m_photoRing = nullptr;
    QWidget* m_photoBadge = nullptr;
    CachedImageWidget* m_photo = nullptr;
    TapControl* m_zoneToggle = nullptr;  // the zone section's head, title and arrow
    bool m_zonesExpanded = false;
    QWidget* m_bottomGap = nullptr;
    KivoTextButton* m_verify;
    GlassComboBox* m_country;
    GlassComboBox* m_stateBox;
    QWidget* m_stateGap = nullptr;
    GlassComboBox* m_city;
    QWidget* m_zones;
    QVBoxLayout* m_zoneColumn;
    QHash<int, QWidget*> m_listChips;
    ZeltoLiquidButton* m_save;
    LoaderWidget* m_loader;
};
