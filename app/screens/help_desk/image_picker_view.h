// The screenshot picker of the help desk's forms: a preview card of the first image with a count badge
// (or "Choose Image"), a strip of thumbnails with remove buttons, and the note on accepted types; a tap
// on the card opens the source dialog (Remove Image, Camera, Gallery).
#pragma once

#include "screens/help_desk/image_picker_state.h"

#include <QWidget>

#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class TapControl;

class CustomImagePicker final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool allowMultiple = false;
        // The strip's square thumbnails, the empty card's no-photo icon and its "Choose Image" label (none:
        // 74, 46 and 12 times the picker's scale).
        std::optional<double> thumbnailSize;
        std::optional<double> placeholderIconSize;
        std::optional<int> labelTextSize;
    };
    // The picker's scale in the window of `context`: its shorter side over 390, kept between 0.92 and 1.15.
    [[nodiscard]] static double scaleFor(const QWidget* context);
    // `hooks.chooseSource` and `hooks.refused` default to the source dialog and a toast.
    CustomImagePicker(Options options, ImagePickerState::Hooks hooks, QWidget* parent = nullptr);
    ~CustomImagePicker() override;

    [[nodiscard]] ImagePickerState& state() { return *m_state; }
    // Shows the selection again (after a pick, a removal or clear()).
    void refresh();
    [[nodiscard]] TapControl* card() const { return m_card; }

    // The source dialog over `context`: a choice, or none when dismissed.
    static QCoro::Task<std::optional<ImagePickerState::Choice>> chooseSource(QWidget* context, bool hasImage);

private:
    std::unique_ptr<ImagePickerState> m_state;
    Options m_options;
    double m_scale = 1.0;
    TapControl* m_card = nullptr;
    QWidget* m_strip = nullptr;
    QHBoxLayout* m_stripRow = nullptr;
    QLabel* m_note = nullptr;
};
