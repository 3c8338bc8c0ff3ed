// The composer's choice controls: the select field that shows a category or topic and opens its picker,
// and the picker sheet, one row per option with the current one checked.
#pragma once

#include "screens/help_desk/help_composer_state.h"
#include "ui/controls/kivo_controls.h"

#include <QCoro/QCoroTask>

#include <optional>

// The choice's icon in the accent on an accent tile, its text (the hint while there is none) in at most
// two lines and a down arrow.
// Named by its field label; the choice is its description and the hint its tooltip. Disabled, it is
// drawn in its own colours at half opacity and takes no tap.
class GlassSelectField final : public KivoListRow {
    Q_OBJECT
public:
    GlassSelectField(const QString& label, const QString& icon, const QString& value, const QString& hint,
                     QWidget* parent = nullptr);

protected:
    void paintContent(QPainter& painter) override;
    [[nodiscard]] double trailingWidth() const override { return 24; }
    void paintTrailing(QPainter& painter, const QRectF& box) override;

private:
    QString m_glyph;
};

// "Add details / write your own": a full-width row outlined in the accent, with a note icon, that shows
// the detail fields; every size times `scale`.
class AddDetailsButton final : public TapControl {
    Q_OBJECT
public:
    explicit AddDetailsButton(double scale, QWidget* parent = nullptr);
    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    double m_scale;
    QString m_label;
};

namespace help_composer_pickers {

// The icon of the app's set for a catalogue icon name, the help icon for one it does not draw.
[[nodiscard]] QString glyphFor(const QString& icon);

// Opens the picker over `context`'s window as a sheet with top corners of 28: the title, then the options
// 8 apart (the selected one checked and tinted), every size times `scale`. The tapped option's value;
// none when the sheet is dismissed.
QCoro::Task<std::optional<QString>> showGlassPicker(QWidget* context, ZeltoHelpComposerState::Picker picker,
                                                    double scale = 1.0);

}  // namespace help_composer_pickers
