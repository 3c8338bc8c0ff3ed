// The second-generation workspace's filter sheet.
#include "screens/intelligence_v2/intelligence_v2_filter_sheet.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "models/intelligence/intelligence_v2_copy.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using v3_text::pick;
using v3_text::uiLocale;

namespace {

// This order does two jobs: it is the order of the chips on screen, and it ties each chip to its
// signal by index. The constructor appends to m_chips while walking this array and refreshChips
// reads both with the same index, so a chip added elsewhere would light up for the wrong signal.
constexpr IntelligenceV2Signal kChipOrder[] = {IntelligenceV2Signal::rising, IntelligenceV2Signal::falling,
                                               IntelligenceV2Signal::stable, IntelligenceV2Signal::unavailable};

}  // namespace

// The form is filled from the controller's filters once, here. Nothing listens to the controller
// afterwards, so filters changed elsewhere while the sheet is open do not appear in it. The
// controller is held by reference and must outlive the sheet.
IntelligenceV2FilterSheet::IntelligenceV2FilterSheet(IntelligenceV2Controller& controller,
                                                     std::function<bool()> canRead, std::function<void()> close,
                                                     QWidget* parent)
    : QWidget(parent), m_controller(controller), m_canRead(std::move(canRead)), m_close(std::move(close)),
      m_form(std::make_unique<V2FilterForm>(controller.filters())) {
    setObjectName(QStringLiteral("v2-filter-sheet"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Made without a parent; the setWidget call at the end hands it to the scroll area, which then
    // owns it and the fields inside it.
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addWidget(page_text::label(pick(u"Intelligence filters", u"فلاتر الذكاء"), page_text::Role::title, body, true));

    const QString areaLabel = pick(u"Area", u"المنطقة");
    QList<GlassDropdownField::Item> areas;
    // An empty entry means no area limit. It is shown as "All areas" but keeps the empty string as
    // its value, so picking it stores an empty area in the form.
    for (const QString& entry : m_form->areaEntries(controller.areas())) {
        areas.append({entry.isEmpty() ? pick(u"All areas", u"كل المناطق") : entry, entry});
    }
    m_area = new GlassDropdownField(areaLabel, areas, QVariant(m_form->area), 1.0, body);
    m_area->setObjectName(QStringLiteral("v2-filter-area"));
    m_area->comboBox()->setAccessibleName(areaLabel);
    m_area->setOnChanged([this](const QVariant& value) { m_form->area = value.toString(); });
    column->addWidget(m_area);

    column->addWidget(page_text::label(pick(u"Price movement", u"حركة الأسعار"), page_text::Role::heading, body));
    // The chips 8 apart, wrapping onto lines 4 apart.
    auto* chips = new V3WrapRow(8, 4, body);
    chips->setObjectName(QStringLiteral("v2-filter-signals"));
    const QLocale locale = uiLocale();
    for (const IntelligenceV2Signal signal : kChipOrder) {
        auto* chip = new SelectChip(v2SignalLabel(locale, signal), false, body);
        // Its signal's icon (18) in the signal's colour before the label.
        chip->setIcon(v2SignalIcon(signal));
        // A function rather than a fixed colour: dark mode and the palette are read at each call,
        // so the icon need not keep the colour of the theme it was built under.
        chip->setIconTone([signal] {
            return QColor::fromRgba(
                v2SignalColor(signal, DesignContext::instance().darkMode(), design::palette().textSecondary.rgba()));
        }, 18);
        chip->setObjectName(QStringLiteral("v2-filter-signal-") + v2SignalName(signal));
        // The signal is captured by value because the loop variable is gone by the time of a tap.
        // A tap can also unselect another chip, so the whole row is redrawn from the form.
        connect(chip, &TapControl::tapped, this, [this, signal] {
            m_form->toggleSignal(signal);
            refreshChips();
        });
        m_chips.append(chip);
        chips->add(chip);
    }
    column->addWidget(chips);
    refreshChips();

    const QString yieldLabel = pick(u"Minimum gross yield (%)", u"الحد الأدنى للعائد الإجمالي (%)");
    m_yield = new GlassTextField(yieldLabel, QString(), 1.0, body);
    m_yield->setObjectName(QStringLiteral("v2-filter-yield"));
    // Filled before textChanged is connected, so the starting text does not come back as an edit.
    m_yield->setText(m_form->yieldText);
    m_yield->lineEdit()->setAccessibleName(yieldLabel);
    // Only a hint to on-screen keyboards. Other text can still be typed or pasted, which is why
    // apply asks the form for an error.
    m_yield->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(m_yield->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) { m_form->yieldText = text; });
    column->addWidget(m_yield);

    m_located = new KivoSwitchRow(pick(u"Only records with coordinates", u"السجلات ذات الإحداثيات فقط"), QString(),
                                  QStringLiteral("map_outlined"), body);
    m_located->setObjectName(QStringLiteral("v2-filter-located"));
    m_located->setValue(m_form->onlyLocated);
    connect(m_located, &KivoSwitchRow::toggled, this, [this](bool on) {
        m_form->onlyLocated = on;
        m_located->setValue(on);
    });
    column->addWidget(m_located);

    ZeltoLiquidButton* applyButton =
        page_buttons::primary(pick(u"Apply filters", u"تطبيق الفلاتر"), QStringLiteral("v2-apply-filters"), body);
    applyButton->setSyncAction([this] { apply(); });
    column->addWidget(applyButton);
    // A text button under the filled one.
    auto* resetButton = new KivoTextButton(pick(u"Reset filters", u"إعادة ضبط الفلاتر"), body);
    resetButton->setObjectName(QStringLiteral("v2-reset-filters"));
    connect(resetButton, &TapControl::tapped, this, [this] { reset(); });
    column->addWidget(resetButton, 0, Qt::AlignHCenter);
    // Takes up the spare height, so the fields stay together at the top of a tall sheet.
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);
}

IntelligenceV2FilterSheet::~IntelligenceV2FilterSheet() = default;

// Selection is always derived from the form, never from the chips. When the form's signal matches
// no entry, every chip ends up unselected.
void IntelligenceV2FilterSheet::refreshChips() {
    for (int i = 0; i < m_chips.size(); ++i) {
        m_chips[i]->setSelected(m_form->signal == kChipOrder[i]);
    }
}

void IntelligenceV2FilterSheet::apply() {
    // Asked again at the moment of applying, since the right may have gone while the sheet was
    // open. An empty function counts as permission.
    if (m_canRead && !m_canRead()) {
        return;
    }
    const std::optional<QString> error = m_form->yieldError(uiLocale());
    // Set on each attempt: without an error the empty string clears the message left by an earlier
    // one.
    m_yield->setError(error.value_or(QString()));
    // If the form's apply returns false, the sheet stays open with what was entered.
    if (m_form->apply(uiLocale(), m_controller, m_canRead) && m_close) {
        m_close();
    }
}

void IntelligenceV2FilterSheet::reset() {
    // A static call that gets the controller and the read check but none of the edited values, so
    // half-entered fields have no effect on a reset.
    if (V2FilterForm::reset(m_controller, m_canRead) && m_close) {
        m_close();
    }
}
