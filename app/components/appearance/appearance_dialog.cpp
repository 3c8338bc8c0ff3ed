// The appearance dialog: colour mode, surface style, transparency and effects, tint, blur, text size, reset.
#include "components/appearance/appearance_dialog.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/pages/clamped_text.h"
#include "locale/ui_copy.h"
#include "platform/platform_services.h"
#include "ui/appearance/appearance_controller.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/kivo_controls.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/future_watch.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPromise>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Shows the appearance settings and applies choices as they are made, without a confirm step.
// AppearanceDialogState holds the logic: appearance values live in the controller, the colour mode
// in the preference store, and slider positions in the state while they are dragged.
// ThemeSelectionDialog sends user input to that state or straight to the controller, and refresh()
// redraws the controls from both. Texts are set apart from values in rebuildTexts(), which runs
// before refresh() at the end of construction and on a design change. makeUiThemeSelector puts the
// content in a dialog window, and showUiThemeSelector runs that window modally and deletes it.
const QString kSaveFailed = QStringLiteral("Could not save appearance. Try again.");

// A save that has already finished runs the callback before this returns, so the caller sees its
// effect at once; a pending one gets it as a continuation. In that case the returned future covers
// the callback too, so whoever waits on it finds the callback done.
QFuture<void> afterSave(QFuture<void> saved, std::function<void()> then) {
    if (saved.isFinished()) {
        then();
        return saved;
    }
    return saved.then([then = std::move(then)] { then(); });
}
}  // namespace

// ---- AppearanceDialogState -------------------------------------------------------------------------

namespace {
AppearanceDialogState::Hooks& defaultHooks() {
    static AppearanceDialogState::Hooks hooks;
    return hooks;
}
}  // namespace

// Replaces the whole set, so a hook left empty here clears an earlier default. States already
// built keep the copies they took in their constructor.
void AppearanceDialogState::setDefaultHooks(Hooks hooks) {
    defaultHooks() = std::move(hooks);
}

// Both hooks are callable once this returns, which is why selectColorMode calls them without a
// check. Each is settled on its own: a caller that passes just platformDark still gets the default
// setDarkMode.
AppearanceDialogState::AppearanceDialogState(ZeltoAppearanceController& controller, Hooks hooks)
    : m_controller(controller), m_hooks(std::move(hooks)) {
    const Hooks& defaults = defaultHooks();
    if (!m_hooks.setDarkMode) {
        m_hooks.setDarkMode = defaults.setDarkMode;
    }
    if (!m_hooks.platformDark) {
        m_hooks.platformDark = defaults.platformDark;
    }
    if (!m_hooks.setDarkMode) {
        m_hooks.setDarkMode = [](bool dark) { DesignContext::instance().setDarkMode(dark); };
    }
    if (!m_hooks.platformDark) {
        m_hooks.platformDark = [] { return DesignContext::instance().environment().platformDark; };
    }
}

// The answer is cached, so the store is read at most once; a successful selectColorMode overwrites
// the cache. With no store or no stored value, 1 (dark) remains.
int AppearanceDialogState::selectedColorMode() {
    if (!m_selectedColorMode) {
        m_selectedColorMode = 1;
        if (auto* store = platform_services::get<platform::PreferenceStore>()) {
            if (const auto stored = store->getInt(QString::fromLatin1(kThemeModeKey))) {
                m_selectedColorMode = int(*stored);
            }
        }
    }
    return *m_selectedColorMode;
}

// The state's own message, from a failed colour mode change, hides the controller's. The
// controller's failure is worded afresh for the language passed in, and goes away when lastError()
// is empty again.
std::optional<QString> AppearanceDialogState::errorLine(const QString& languageCode) const {
    if (m_error) {
        return m_error;
    }
    if (m_controller.lastError()) {
        return ui_copy::zeltoUiCopy(languageCode, kSaveFailed);
    }
    return std::nullopt;
}

// Needs both: glass actually in effect and no device high contrast. refresh() uses it to enable
// tint, blur and the ambient switch.
bool AppearanceDialogState::glassControlsEnabled(const ZeltoAppearanceData& data, bool highContrast) {
    return data.glassInEffect() && !highContrast;
}

// A value under drag wins over the stored one, so the slider and the preview stay with the hand
// until the save is done. With 0.4 stored and 0.7 dragged this gives 0.7; once the drag value is
// cleared it gives whatever the controller holds.
double AppearanceDialogState::shownTint() const {
    return m_draggedTint.value_or(m_controller.data().glassIntensity);
}

double AppearanceDialogState::shownBlur() const {
    return m_draggedBlur.value_or(m_controller.data().blur);
}

double AppearanceDialogState::shownTextScale() const {
    return m_draggedTextScale.value_or(m_controller.data().textScale);
}

// Any language code other than "en" gets Arabic, and an index outside 0 to 2 gives an empty string
// instead of a read past the arrays.
QString AppearanceDialogState::colorModeLabel(int index, const QString& languageCode) {
    // Held here in both languages, not read from the copy table.
    static const char* const english[3] = {"Light Mode", "Dark Mode", "System Mode"};
    static const char* const arabic[3] = {"الوضع الفاتح", "الوضع الداكن", "وضع النظام"};
    if (index < 0 || index > 2) {
        return {};
    }
    return QString::fromUtf8(languageCode == u"en" ? english[index] : arabic[index]);
}

QString AppearanceDialogState::tintLabel(double tint) {
    return QString::number(std::lround(tint * 100)) + u'%';
}

QString AppearanceDialogState::blurLabel(double blur) {
    return QString::number(std::lround(blur));
}

// 1.15 * 100 comes out just below 115 in floating point; cutting it to an integer would show 114%,
// while rounding gives 115%.
QString AppearanceDialogState::textScaleLabel(double scale) {
    return QString::number(std::lround(scale * 100)) + u'%';
}

// The drag value is dropped after the save, not before: dropped earlier, shownTint() would fall
// back to the old stored value and the slider could jump for a moment. Blur and text size follow
// the same path.
QFuture<void> AppearanceDialogState::releaseTint(double value) {
    return afterSave(m_controller.setIntensity(value), [this] { m_draggedTint.reset(); });
}

QFuture<void> AppearanceDialogState::releaseBlur(double value) {
    return afterSave(m_controller.setBlur(value), [this] { m_draggedBlur.reset(); });
}

QFuture<void> AppearanceDialogState::releaseTextScale(double value) {
    return afterSave(m_controller.setTextScale(value), [this] { m_draggedTextScale.reset(); });
}

// Stores first and switches after, so a refused write leaves the theme and the marked row as they
// were and just sets the error.
void AppearanceDialogState::selectColorMode(int index) {
    if (m_busy) {
        return;
    }
    // While a hook runs, a second call from inside it returns at the check above instead of
    // starting another change.
    m_busy = true;
    m_error.reset();
    try {
        auto* store = platform_services::get<platform::PreferenceStore>();
        if (store == nullptr || !store->setInt(QString::fromLatin1(kThemeModeKey), index)) {
            throw std::runtime_error("not stored");
        }
        // Mode 2 asks the platform now: a dark desktop gives true, a light one false. Mode 0 gives
        // false and mode 1 true without asking.
        const bool dark = index == 2 ? m_hooks.platformDark() : index == 1;
        m_hooks.setDarkMode(dark);
        m_selectedColorMode = index;
    } catch (const std::exception&) {
        m_error = DesignContext::instance().copy(kSaveFailed);
    }
    m_busy = false;
}

QFuture<void> AppearanceDialogState::setRemoveGlass(bool on) {
    if (on) {
        return m_controller.setPreference(ZeltoAppearancePreference::solid);
    }
    // Each waits for the one before, so the glass choice lands last.
    ZeltoAppearanceController* controller = &m_controller;
    // The lambdas hold the controller, not this state, so the chain does not rest on the dialog
    // staying open. Each lambda returns a future of its own, and unwrap() makes the next step wait
    // for that inner save rather than for its start. A step that fails with an exception skips the
    // ones after it.
    return controller->setReduceTransparency(false)
        .then(controller, [controller] { return controller->setReduceEffects(false); })
        .unwrap()
        .then(controller, [controller] { return controller->setPreference(ZeltoAppearancePreference::glass); })
        .unwrap();
}

QFuture<void> AppearanceDialogState::reset() {
    // Cleared first, so that the shown values follow the controller rather than a leftover drag.
    m_draggedTint.reset();
    m_draggedBlur.reset();
    m_draggedTextScale.reset();
    // Runs to its end before the controller's reset starts; a refused write sets the error line
    // but does not stop the reset below.
    selectColorMode(1);
    return m_controller.reset();
}

// ---- ThemeSelectionDialog --------------------------------------------------------------------------

namespace {

// Takes functions instead of a font and a colour, because both must be worked out again from the
// theme after each design change. The label is the connection's context, so the link ends with it.
QLabel* styledLabel(QWidget* parent, const std::function<TextStyle(const AppTheme&)>& style,
                    const std::function<QColor(const AppTheme&)>& color) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto apply = [label, style, color] {
        const AppTheme& theme = design::theme();
        label->setFont(design::font(style(theme)));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, color(theme));
        label->setPalette(p);
    };
    apply();
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, label, apply);
    return label;
}

// The preview: a pill chrome bar and a content card over the glass background, in their own scope.
QWidget* buildPreview(KivoGlassScope*& scope, ClampedText*& text, QWidget* parent) {
    // Scope and text go back through the reference parameters, since refresh() and rebuildTexts()
    // need them later. The scope starts with the design's glass and gets the shown blur and tint
    // in refresh().
    scope = new KivoGlassScope(DesignContext::instance().glass(), parent);
    scope->setFixedHeight(176);
    auto* scopeLayout = new QVBoxLayout(scope);
    scopeLayout->setContentsMargins(0, 0, 0, 0);
    auto* background = new KivoGlassBackground(true, scope);
    background->setObjectName(QStringLiteral("appearance_preview_background"));
    background->setCornerRadius(28.0);
    scopeLayout->addWidget(background);
    auto* column = new QVBoxLayout(background);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* chrome = new KivoLiquidSurface(KivoGlassRole::chrome, background);
    chrome->setRadii(CornerRadii::pill());
    chrome->setFixedHeight(48);
    auto* chromeRow = new QHBoxLayout(chrome);
    chromeRow->setContentsMargins(16, 0, 16, 0);
    auto icon = [](const QString& name, bool primary, QWidget* p) {
        auto* label = new QLabel(p);
        label->setTextFormat(Qt::PlainText);
        label->setFixedSize(22, 22);
        // A pixmap has its colour painted in, so it is drawn again for each theme instead of being
        // recoloured.
        auto apply = [label, name, primary] {
            const KivoPalette& palette = design::palette();
            label->setPixmap(app_icons::icon(name, primary ? palette.primary : palette.textPrimary, 22).pixmap(22, 22));
        };
        apply();
        QObject::connect(&DesignContext::instance(), &DesignContext::changed, label, apply);
        return label;
    };
    chromeRow->addWidget(icon(QStringLiteral("auto_awesome"), true, chrome));
    auto* brand = styledLabel(chrome, [](const AppTheme& t) { return t.text.titleMedium; },
                              [](const AppTheme& t) { return t.palette.textPrimary; });
    brand->setText(QStringLiteral("ZELTO"));
    chromeRow->addWidget(brand, 1);
    chromeRow->addWidget(icon(QStringLiteral("more_horiz"), false, chrome));
    column->addWidget(chrome);
    auto* card = new KivoLiquidSurface(KivoGlassRole::content, background);
    card->setRadii(CornerRadii::all(28));
    auto* cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(16, 12, 16, 12);
    cardRow->addWidget(icon(QStringLiteral("home_work"), false, card));
    text = new ClampedText(QString(), design::theme().text.titleSmall, design::palette().textPrimary, 3, card);
    text->setObjectName(QStringLiteral("appearance_preview_text"));
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, text, [text] {
        text->setColour(design::palette().textPrimary);
    });
    cardRow->addWidget(text, 1, Qt::AlignVCenter);
    column->addWidget(card, 1);
    return scope;
}

}  // namespace

// Builds the controls with empty titles and fills in texts and values at the very end. That order
// matters: the widget pointers have no initial value, and rebuildTexts() and refresh() use members
// set all through this body.
ThemeSelectionDialog::ThemeSelectionDialog(ZeltoAppearanceController& controller, AppearanceDialogState::Hooks hooks,
                                           QWidget* parent)
    : QWidget(parent), m_state(controller, std::move(hooks)) {
    setObjectName(QStringLiteral("appearance_dialog"));
    setMaximumWidth(520);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* header = new QHBoxLayout();
    header->setContentsMargins(20, 16, 12, 8);
    m_title = styledLabel(this, [](const AppTheme& t) { return t.text.headlineSmall; },
                          [](const AppTheme& t) { return t.palette.textPrimary; });
    header->addWidget(m_title, 1);
    auto* close = new GlassAppBarActionTile({QStringLiteral("close"), [this] { Q_EMIT closeRequested(); },
                                             DesignContext::instance().copy(QStringLiteral("Close"))},
                                            22, this);
    header->addWidget(close);
    outer->addLayout(header);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("zelto-appearance-scroll"));
    scroll->setFocusPolicy(Qt::NoFocus);  // no stop of its own: Tab goes to the settings inside
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(8, 0, 8, 16);
    column->setSpacing(4);
    auto* previewWrap = new QWidget(body);
    auto* previewLayout = new QVBoxLayout(previewWrap);
    previewLayout->setContentsMargins(12, 4, 12, 4);
    previewLayout->addWidget(buildPreview(m_preview, m_previewText, previewWrap));
    column->addWidget(previewWrap);
    m_error = styledLabel(body, [](const AppTheme& t) { return t.text.bodySmall; },
                          [](const AppTheme& t) { return t.palette.danger; });
    m_error->setContentsMargins(20, 4, 20, 4);
    column->addWidget(m_error);

    auto* modes = new KivoGroup(QString(), QString(), body);
    const char* modeIcons[] = {"light_mode", "dark_mode", "brightness_auto"};
    // The row index is the stored colour mode, so the icons here, colorModeLabel() and refresh()
    // must keep one order: light, dark, system.
    for (int i = 0; i < 3; ++i) {
        auto* row = new KivoListRow(QString(), QString(), QString::fromLatin1(modeIcons[i]), modes);
        // refresh() is called by hand, as the colour mode lives outside the controller, whose
        // changed signal serves the style rows and switches.
        connect(row, &TapControl::tapped, this, [this, i] {
            m_state.selectColorMode(i);
            refresh();
        });
        m_modeRows.append(row);
        modes->addRow(row);
    }
    column->addWidget(modes);
    auto* styles = new KivoGroup(QString(), QString(), body);
    // This order is repeated in refresh() and in rebuildTexts(); a row moved here alone would get
    // another row's text and mark.
    const std::pair<const char*, ZeltoAppearancePreference> styleRows[] = {
        {"devices", ZeltoAppearancePreference::platformDefault},
        {"blur_on", ZeltoAppearancePreference::glass},
        {"layers", ZeltoAppearancePreference::solid}};
    for (const auto& [iconName, preference] : styleRows) {
        auto* row = new KivoListRow(QString(), QString(), QString::fromLatin1(iconName), styles);
        // No refresh here: the new choice comes back through the controller's changed signal,
        // connected below.
        connect(row, &TapControl::tapped, this, [this, preference] { m_state.controller().setPreference(preference); });
        m_styleRows.append(row);
        styles->addRow(row);
    }
    m_removeGlass = new KivoSwitchRow(QString(), QString(), QStringLiteral("speed"), styles);
    connect(m_removeGlass, &KivoSwitchRow::toggled, this, [this](bool on) { m_state.setRemoveGlass(on); });
    styles->addRow(m_removeGlass);
    column->addWidget(styles);

    auto* comfort = new KivoGroup(QString(), QString(), body);
    m_reduceTransparency = new KivoSwitchRow(QString(), QString(), QStringLiteral("contrast"), comfort);
    connect(m_reduceTransparency, &KivoSwitchRow::toggled, this,
            [this](bool v) { m_state.controller().setReduceTransparency(v); });
    m_reduceEffects = new KivoSwitchRow(QString(), QString(), QStringLiteral("motion_photos_off"), comfort);
    connect(m_reduceEffects, &KivoSwitchRow::toggled, this, [this](bool v) { m_state.controller().setReduceEffects(v); });
    m_ambient = new KivoSwitchRow(QString(), QString(), QStringLiteral("gradient"), comfort);
    connect(m_ambient, &KivoSwitchRow::toggled, this, [this](bool v) { m_state.controller().setAmbientBackground(v); });
    // Tint is a share from 0 to 1 and is shown as a percentage; blur runs from 0 to 32 and is
    // shown as a whole number.
    m_tint = new KivoSliderRow(QString(), 0.0, 1.0, 20, &AppearanceDialogState::tintLabel, comfort);
    m_blur = new KivoSliderRow(QString(), 0.0, 32.0, 16, &AppearanceDialogState::blurLabel, comfort);
    for (QWidget* row : {static_cast<QWidget*>(m_reduceTransparency), static_cast<QWidget*>(m_reduceEffects),
                         static_cast<QWidget*>(m_ambient), static_cast<QWidget*>(m_tint), static_cast<QWidget*>(m_blur)}) {
        comfort->addRow(row);
    }
    column->addWidget(comfort);
    auto* text = new KivoGroup(QString(), QString(), body);
    m_textSize = new KivoSliderRow(QString(), 0.9, 1.3, 8, &AppearanceDialogState::textScaleLabel, text);
    text->addRow(m_textSize);
    column->addWidget(text);
    // rebuildTexts() finds the groups by position, 0 to 3, and casts them back to KivoGroup; keep
    // this order and put nothing else in the list.
    m_groups = {modes, styles, comfort, text};
    // A drag changes just the state and the picture on screen; nothing goes to the controller
    // until the slider is released.
    connect(m_tint, &KivoSliderRow::dragged, this, [this](double v) {
        m_state.dragTint(v);
        refresh();
    });
    connect(m_tint, &KivoSliderRow::released, this, [this](double v) {
        // Refreshes again after the save, when the drag value is gone, so the slider ends on the
        // value the controller really holds.
        future_watch::whenFinished(m_state.releaseTint(v), this, [this](const auto&) { refresh(); });
    });
    connect(m_blur, &KivoSliderRow::dragged, this, [this](double v) {
        m_state.dragBlur(v);
        refresh();
    });
    connect(m_blur, &KivoSliderRow::released, this, [this](double v) {
        future_watch::whenFinished(m_state.releaseBlur(v), this, [this](const auto&) { refresh(); });
    });
    connect(m_textSize, &KivoSliderRow::dragged, this, [this](double v) {
        m_state.dragTextScale(v);
        refresh();
    });
    connect(m_textSize, &KivoSliderRow::released, this,
            [this](double v) {
                future_watch::whenFinished(m_state.releaseTextScale(v), this, [this](const auto&) { refresh(); });
            });

    m_note = styledLabel(body, [](const AppTheme& t) { return t.text.bodySmall; },
                         [](const AppTheme& t) { return t.palette.textSecondary; });
    m_note->setContentsMargins(20, 4, 20, 4);
    column->addWidget(m_note);
    m_reset = new KivoButton(QString(), QStringLiteral("restart_alt"), body);
    connect(m_reset, &TapControl::tapped, this, [this] {
        // The returned future is not waited for: the refresh below shows the cleared drags and the
        // colour mode, and later changes arrive with the controller's changed signal.
        m_state.reset();
        refresh();
    });
    auto* resetWrap = new QHBoxLayout();
    resetWrap->setContentsMargins(20, 8, 20, 0);
    resetWrap->addWidget(m_reset);
    column->addLayout(resetWrap);
    column->addStretch(1);
    scroll->setWidget(body);
    // setWidget() turns the background fill on; the dialog's glass shows through instead.
    body->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);

    connect(&controller, &ZeltoAppearanceController::changed, this, &ThemeSelectionDialog::refresh);
    // The texts are fetched again here because they depend on the context's language; a controller
    // change, above, needs the values alone.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        rebuildTexts();
        refresh();
    });
    rebuildTexts();
    refresh();
}

void ThemeSelectionDialog::rebuildTexts() {
    const DesignContext& c = DesignContext::instance();
    auto copy = [&c](const char* english) { return c.copy(QString::fromUtf8(english)); };
    m_title->setText(c.copy(QStringLiteral("Appearance")));
    m_previewText->setText(c.copy(QStringLiteral("Your workspace, your style")));
    for (int i = 0; i < 3; ++i) {
        m_modeRows[i]->setTitle(AppearanceDialogState::colorModeLabel(i, c.languageCode()));
    }
    static_cast<KivoGroup*>(m_groups[0])->setTitle(copy("Color mode"));
    static_cast<KivoGroup*>(m_groups[1])->setTitle(copy("Surface style"));
    static_cast<KivoGroup*>(m_groups[2])->setTitle(copy("Material and comfort"));
    static_cast<KivoGroup*>(m_groups[3])->setTitle(copy("Text size"));
    static_cast<KivoGroup*>(m_groups[3])->setFooter(copy("Your device accessibility text size is always respected"));
    // Same row order as the constructor's style rows; column 0 is the title, column 1 the
    // subtitle.
    const char* styleTexts[3][2] = {{"Use platform default", "Glass on mobile; solid on web and desktop"},
                                    {"Liquid Glass", "Translucent materials with soft highlights"},
                                    {"Solid", "Same design, without blur or transparency"}};
    for (int i = 0; i < 3; ++i) {
        m_styleRows[i]->setTitle(copy(styleTexts[i][0]));
        m_styleRows[i]->setSubtitle(copy(styleTexts[i][1]));
    }
    m_removeGlass->setTitle(copy("Remove glass effect"));
    m_removeGlass->setSubtitle(copy("Recommended for browser performance"));
    m_reduceTransparency->setTitle(copy("Reduce transparency"));
    m_reduceTransparency->setSubtitle(copy("Keep every surface opaque"));
    m_reduceEffects->setTitle(copy("Reduce effects"));
    m_reduceEffects->setSubtitle(copy("Use solid surfaces and quieter motion"));
    m_ambient->setTitle(copy("Ambient background"));
    m_ambient->setSubtitle(copy("Subtle brand lighting behind glass"));
    m_tint->setTitle(copy("Glass tint"));
    m_blur->setTitle(copy("Blur strength"));
    m_textSize->setTitle(copy("App text size"));
    m_note->setText(copy("Device high contrast is active. Glass is disabled for readability."));
    m_reset->setLabel(copy("Reset appearance"));
}

// Writes all changing values from the state, the controller and the environment, so a caller need
// not say what changed and may call it again at no risk to the stored settings.
void ThemeSelectionDialog::refresh() {
    const DesignContext& context = DesignContext::instance();
    const ZeltoAppearanceData data = m_state.controller().data();
    const bool highContrast = context.environment().highContrast;
    const bool glassControls = AppearanceDialogState::glassControlsEnabled(data, highContrast);
    const int mode = m_state.selectedColorMode();
    for (int i = 0; i < m_modeRows.size(); ++i) {
        m_modeRows[i]->setChoice(true, mode == i);
    }
    const ZeltoAppearancePreference prefs[] = {ZeltoAppearancePreference::platformDefault,
                                               ZeltoAppearancePreference::glass, ZeltoAppearancePreference::solid};
    for (int i = 0; i < m_styleRows.size(); ++i) {
        m_styleRows[i]->setChoice(true, data.preference == prefs[i]);
    }
    m_removeGlass->setVisible(data.runtimeTarget != ZeltoRuntimeTarget::android &&
                              data.runtimeTarget != ZeltoRuntimeTarget::iOS);
    // Follows the resolved appearance, not the preference: with "Use platform default" chosen and
    // solid as its result, the switch is on although the Solid row is not marked.
    m_removeGlass->setValue(data.appearance == ZeltoResolvedAppearance::solid);
    m_reduceTransparency->setValue(data.reduceTransparency);
    m_reduceEffects->setValue(data.reduceEffects);
    m_ambient->setValue(data.ambientBackground);
    m_ambient->setEnabled(glassControls);
    m_tint->setEnabled(glassControls);
    m_blur->setEnabled(glassControls);
    m_tint->setShownValue(m_state.shownTint());
    m_blur->setShownValue(m_state.shownBlur());
    m_textSize->setShownValue(m_state.shownTextScale());
    // Starts from the glass theme around the preview and puts the shown blur and tint over it, so
    // the preview can follow a drag before anything is stored.
    m_preview->setGlassTheme(KivoGlassScope::of(m_preview->parentWidget()).copyWith(m_state.shownBlur(), m_state.shownTint()));
    const auto error = m_state.errorLine(context.languageCode());
    m_error->setVisible(error.has_value());
    m_error->setText(error.value_or(QString()));
    if (error) {
        accessibility::announce(m_error, *error);  // a live region: read out as it appears
    }
    m_note->setVisible(highContrast);
    // reset() goes through selectColorMode(), which ignores a call while busy.
    m_reset->setEnabled(!m_state.busy());
}

QDialog* makeUiThemeSelector(QWidget* parent, AppearanceDialogState::Hooks hooks) {
    // The card 520 wide with its shadow and 84 % of the window's height less the shadow's room, as the
    // dialog has always been; over the window's scrim, in its middle.
    constexpr int kCardWidth = 520 - 2 * KivoLiquidSurface::kShadowMargin;
    ZeltoLiquidDialog::Options options;
    options.shape = BorderRadiusSpec{CornerRadii::all(32)};
    options.minWidth = kCardWidth;
    options.maxWidth = kCardWidth;
    auto* dialog = new ZeltoLiquidDialog(nullptr, options, parent);
    dialog->setObjectName(QStringLiteral("appearance_dialog_window"));
    // Made after the dialog: on a theme switch the dialog restyles its tree first, then the content's
    // texts take their colours over it (the other way round they would keep the old theme's).
    auto* content =
        new ThemeSelectionDialog(zeltoAppearanceController(), std::move(hooks), dialog->surface());
    dialog->surface()->layout()->addWidget(content);
    dialog->surface()->layout()->setContentsMargins(8, 8, 8, 8);
    const int windowHeight = parent != nullptr ? parent->window()->height() : 900;
    // Without a parent this gives int(900 * 0.84) - 32 = 756 - 32 = 724. The height is worked out
    // once, so resizing the parent window later does not change it.
    dialog->surface()->setFixedHeight(int(windowHeight * 0.84) - 32);
    auto name = [dialog] {
        const QString title = DesignContext::instance().copy(QStringLiteral("Appearance"));
        dialog->setWindowTitle(title);
        dialog->setAccessibleName(title);
    };
    // Run now and again on each design change, so the window title and the accessible name follow
    // the language.
    name();
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, dialog, name);
    // The content holds no pointer to its dialog; it just asks to be closed, and this link turns
    // the request into accept().
    QObject::connect(content, &ThemeSelectionDialog::closeRequested, dialog, &QDialog::accept);
    return dialog;
}

void showUiThemeSelector(QWidget* parent, AppearanceDialogState::Hooks hooks) {
    // Guarded: a parent that goes while the dialog is open takes it along.
    const QPointer<QDialog> dialog(makeUiThemeSelector(parent, std::move(hooks)));
    dialog->exec();
    // Null if the parent took the dialog along during exec(), and deleting null does nothing. The
    // result code of exec() is not needed, as the choices were applied while the dialog was open.
    delete dialog.data();
}
