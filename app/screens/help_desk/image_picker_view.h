// The screenshot picker of the help desk's forms: a preview card of the first image with a count badge
// (or "Choose Image"), a strip of thumbnails with remove buttons, and the note on accepted types; a tap
// on the card opens the source dialog (Remove Image, Camera where there is one, Gallery).
#pragma once

#include "screens/help_desk/image_picker_state.h"

#include <QWidget>

#include <memory>

class QHBoxLayout;
class QLabel;
class TapControl;

class CustomImagePicker final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool allowMultiple = false;
        int cardHeight = 150;
        int thumbnailSize = 74;
    };
    // `hooks.chooseSource` and `hooks.refused` default to the source dialog and a toast.
    CustomImagePicker(Options options, ImagePickerState::Hooks hooks, QWidget* parent = nullptr);
    ~CustomImagePicker() override;

    [[nodiscard]] ImagePickerState& state() { return *m_state; }
    // Shows the selection again (after a pick, a removal or clear()).
    void refresh();
    [[nodiscard]] TapControl* card() const { return m_card; }

    // The source dialog over `context`: a choice, or none when dismissed.
    static QCoro::Task<std::optional<ImagePickerState::Choice>> chooseSource(QWidget* context, bool hasImage,
                                                                             bool hasCamera);

private:
    std::unique_ptr<ImagePickerState> m_state;
    Options m_options;
    TapControl* m_card = nullptr;
    QWidget* m_strip = nullptr;
    QHBoxLayout* m_stripRow = nullptr;
    QLabel* m_note = nullptr;
};
