// The map style button of the classic and second-generation maps: shows the current style's icon
// (following map_styles::mapStyleNotifier) and opens a sheet of the four styles.
#pragma once

#include <QWidget>

class KivoIconButton;
class ZeltoBottomSheet;

class MapStylePickerButton final : public QWidget {
    Q_OBJECT

public:
    // `plain`: the bare icon, without the panel behind it.
    explicit MapStylePickerButton(int size = 48, int iconSize = 22, bool plain = false, QWidget* parent = nullptr);

    // The sheet titled "Map Style" with one tile per style; a tap chooses it and closes the sheet.
    void showStylePicker();
    [[nodiscard]] ZeltoBottomSheet* openSheet() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    KivoIconButton* m_button;
    int m_size;
    bool m_plain;
};
