// The appearance dialog: colour mode, surface style, transparency and effects, tint, blur, text size, reset.
#pragma once

#include "ui/appearance/appearance_settings.h"

#include <QDialog>
#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class ClampedText;
class KivoButton;
class KivoGlassScope;
class KivoListRow;
class KivoSliderRow;
class KivoSwitchRow;
class QLabel;
class ZeltoAppearanceController;

// What the dialog shows and does, without a window.
class AppearanceDialogState {
public:
    // The colour mode is stored under "theme_mode_index" (0 light, 1 dark, 2 system).
    static constexpr char kThemeModeKey[] = "theme_mode_index";

    struct Hooks {
        // The session's dark-mode flag (the root view switches themes from it).
        std::function<void(bool)> setDarkMode;
        // Whether the desktop is dark right now (for the system mode).
        std::function<bool()> platformDark;
    };

    // A hook left empty takes the default's (setDefaultHooks), else the design context's own.
    AppearanceDialogState(ZeltoAppearanceController& controller, Hooks hooks);
    // The hooks every dialog opened without its own uses: the application sets them once, so a colour
    // mode chosen here reaches the session's flag and every page that follows it.
    static void setDefaultHooks(Hooks hooks);

    [[nodiscard]] ZeltoAppearanceController& controller() const { return m_controller; }
    // Read from the preference store on first use; 1 when nothing (or no integer) is stored.
    [[nodiscard]] int selectedColorMode();
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] std::optional<QString> errorMessage() const { return m_error; }
    // The error line: the dialog's own message, else the copy of the failure text while the
    // controller reports a failed save.
    [[nodiscard]] std::optional<QString> errorLine(const QString& languageCode) const;

    [[nodiscard]] static bool glassControlsEnabled(const ZeltoAppearanceData& data, bool highContrast);
    [[nodiscard]] double shownTint() const;
    [[nodiscard]] double shownBlur() const;
    [[nodiscard]] double shownTextScale() const;
    // "Light Mode", "Dark Mode", "System Mode" (0, 1, 2) in English for "en", else in Arabic.
    [[nodiscard]] static QString colorModeLabel(int index, const QString& languageCode);
    [[nodiscard]] static QString tintLabel(double tint);
    [[nodiscard]] static QString blurLabel(double blur);
    [[nodiscard]] static QString textScaleLabel(double scale);

    void dragTint(double value) { m_draggedTint = value; }
    void dragBlur(double value) { m_draggedBlur = value; }
    void dragTextScale(double value) { m_draggedTextScale = value; }
    // Stores the released value; the dragged value is cleared once it is saved.
    QFuture<void> releaseTint(double value);
    QFuture<void> releaseBlur(double value);
    QFuture<void> releaseTextScale(double value);

    // Stores the mode, switches the session's dark flag, re-colours toasts; ignored while busy.
    void selectColorMode(int index);
    // "Remove glass effect": on chooses the solid style; off clears both reduce flags and chooses glass.
    QFuture<void> setRemoveGlass(bool on);
    // Back to dark mode and the default appearance.
    QFuture<void> reset();

private:
    ZeltoAppearanceController& m_controller;
    Hooks m_hooks;
    std::optional<int> m_selectedColorMode;
    bool m_busy = false;
    std::optional<QString> m_error;
    std::optional<double> m_draggedTint;
    std::optional<double> m_draggedBlur;
    std::optional<double> m_draggedTextScale;
};

// The dialog's content (the view named ThemeSelectionDaiLog elsewhere).
class ThemeSelectionDialog final : public QWidget {
    Q_OBJECT
public:
    explicit ThemeSelectionDialog(ZeltoAppearanceController& controller, AppearanceDialogState::Hooks hooks = {},
                                  QWidget* parent = nullptr);
    [[nodiscard]] AppearanceDialogState& state() { return m_state; }
    [[nodiscard]] const QLabel* errorLine() const { return m_error; }

Q_SIGNALS:
    void closeRequested();

private:
    void rebuildTexts();
    void refresh();
    AppearanceDialogState m_state;
    QLabel* m_title;
    QLabel* m_error;
    QLabel* m_note;
    KivoGlassScope* m_preview;
    ClampedText* m_previewText;
    QList<KivoListRow*> m_modeRows;
    QList<KivoListRow*> m_styleRows;
    KivoSwitchRow* m_removeGlass;
    KivoSwitchRow* m_reduceTransparency;
    KivoSwitchRow* m_reduceEffects;
    KivoSwitchRow* m_ambient;
    KivoSliderRow* m_tint;
    KivoSliderRow* m_blur;
    KivoSliderRow* m_textSize;
    KivoButton* m_reset;
    QList<QWidget*> m_groups;
};

// The dialog (at most 520 wide, on an overlay glass surface) over `parent`, not shown yet; its surface
// and texts follow every theme change while it is open.
[[nodiscard]] QDialog* makeUiThemeSelector(QWidget* parent, AppearanceDialogState::Hooks hooks = {});
// Shows that dialog modally over `parent`.
void showUiThemeSelector(QWidget* parent, AppearanceDialogState::Hooks hooks = {});
