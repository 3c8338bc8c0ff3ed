// The deal entry wizard's three steps: deal and buyer; property and developer; finances, dates and
// documents (with the stored documents of an edited record).
#include "screens/deal_wizard/deal_wizard_page.h"
#include "shell/guides/zelto_guide_launcher.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "screens/auth/phone_countries.h"
#include "screens/auth/sign_in_screen.h"
#include "screens/deal_wizard/deal_wizard_controls.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>

using deal_wizard_ui::copy;

namespace {

QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QWidget* heading(const QString& text, QWidget* parent) {
    return deal_wizard_ui::label(text, parent, true);
}

KivoTextButton* textButton(const QString& text, QWidget* parent) {
    auto* button = new KivoTextButton(text, parent);
    button->setAccessibleName(text);
    return button;
}

// The wizard's accent, 0xFFFF5A1F.
constexpr QRgb kWizardAccent = 0xFFFF5A1F;

// The accent as text and icons on the wizard card: as it is wherever it reads at 4.5:1 (the dark
// theme), else its least darker step that does.
QColor accentInk() {
    const KivoPalette& palette = design::palette();
    return text_contrast::atLeast(QColor::fromRgba(kWizardAccent),
                                  {text_contrast::over(palette.surfaceCard, palette.background)}, 4.5);
}

// A text button in the accent, its colour taken anew when the theme switches.
KivoTextButton* accentTextButton(const QString& text, const QString& icon, QWidget* parent) {
    auto* button = textButton(text, parent);
    if (!icon.isEmpty()) {
        button->setIcon(icon, true);
    }
    button->setColor(accentInk());
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, button,
                     [button] { button->setColor(accentInk()); });
    return button;
}

// An icon of the app's set in the accent, drawn in the theme in force.
class AccentIcon final : public QWidget {
public:
    AccentIcon(QString icon, int size, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)) {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        app_icons::paint(painter, QRectF(rect()), m_icon, accentInk());
    }

private:
    QString m_icon;
};

// The skipped card: an accent-coloured card with an info icon, a bold title, a line of text and "Add".
class SkippedCard final : public QWidget {
public:
    SkippedCard(const QString& title, const QString& message, std::function<void()> onAdd, QWidget* parent)
        : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 10, 12);
        row->setSpacing(10);
        row->addWidget(new AccentIcon(QStringLiteral("info_outline"), 22, this), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        texts->addWidget(deal_wizard_ui::label(title, this, true));
        texts->addWidget(deal_wizard_ui::label(message, this, false, true));
        row->addLayout(texts, 1);
        auto* add = accentTextButton(copy("Add"), QString(), this);
        add->setObjectName(QStringLiteral("deal_skipped_add"));
        QObject::connect(add, &TapControl::tapped, this, std::move(onAdd));
        row->addWidget(add, 0, Qt::AlignVCenter);
        setAccessibleName(title);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = QColor::fromRgba(kWizardAccent);
        painter.setPen(QPen(colors::withOpacity(accent, 0.35), 1));
        painter.setBrush(colors::withOpacity(accent, 0.10));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

QWidget* skippedCard(const QString& title, const QString& message, std::function<void()> onAdd, QWidget* parent) {
    return new SkippedCard(title, message, std::move(onAdd), parent);
}

// A caption (with its contextual help, when given) above a field that shows no placeholder; the field
// keeps the caption as its accessible name.
QWidget* captionAbove(const QString& caption, QWidget* help, GlassTextField* edit, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* row = new QHBoxLayout();
    row->setSpacing(4);
    // Alone, the caption takes the row (a wrapped label would otherwise take only its own narrow hint).
    row->addWidget(deal_wizard_ui::label(caption, box, false, true), help == nullptr ? 1 : 0);
    if (help != nullptr) {
        help->setParent(box);
        row->addWidget(help, 0, Qt::AlignVCenter);
        row->addStretch(1);
    }
    column->addLayout(row);
    edit->setParent(box);
    edit->lineEdit()->setPlaceholderText(QString());
    column->addWidget(edit);
    box->setAccessibleName(caption);
    return box;
}

// A notice on a status colour's faint fill: green with a check icon, or red with an info icon.
class ToneNotice final : public QWidget {
public:
    ToneNotice(const QString& text, bool danger, QWidget* parent) : QWidget(parent), m_danger(danger) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(10);
        m_icon = new QWidget(this);
        m_icon->setFixedSize(20, 20);
        m_icon->installEventFilter(this);
        row->addWidget(m_icon, 0, Qt::AlignTop);
        row->addWidget(deal_wizard_ui::label(text, this), 1);
        setAccessibleName(text);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        const QColor tone = m_danger ? palette.danger : palette.success;
        painter.setPen(QPen(colors::withOpacity(tone, 0.35), 1));
        painter.setBrush(colors::withOpacity(tone, 0.10));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_icon && event->type() == QEvent::Paint) {
            QPainter painter(m_icon);
            painter.setRenderHint(QPainter::Antialiasing);
            const KivoPalette& palette = design::palette();
            if (m_danger) {
                app_icons::paint(painter, QRectF(m_icon->rect()), u"info_outline",
                                 text_contrast::atLeast(palette.danger, {text_contrast::over(colors::withOpacity(palette.danger, 0.10), palette.surfaceCard)}, 3.0));
            } else {
                app_icons::paint(painter, QRectF(m_icon->rect()), u"check_circle", palette.successText);
            }
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    QWidget* m_icon;
    bool m_danger;
};

// Two widgets side by side, each half of the row.
QHBoxLayout* halves(QWidget* start, QWidget* end) {
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    row->addWidget(start, 1, Qt::AlignTop);
    row->addWidget(end, 1, Qt::AlignTop);
    return row;
}

// A drop-down arrow drawn at the trailing edge of a read-only line edit (a decoration: the press on the
// field opens its picker), the text kept clear of it.
class TrailingArrow final : public QWidget {
public:
    explicit TrailingArrow(QLineEdit* edit) : QWidget(edit), m_edit(edit), m_base(edit->textMargins()) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(20, 20);
        edit->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Before each paint too: the field sets its own text margins again when it restyles.
        if (watched == m_edit && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange ||
                                  event->type() == QEvent::Paint)) {
            place();
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        app_icons::paint(painter, QRectF(rect()), u"keyboard_arrow_down", design::palette().textSecondary);
    }

private:
    void place() {
        const int y = (m_edit->height() - height()) / 2;
        const bool rtl = m_edit->layoutDirection() == Qt::RightToLeft;
        move(rtl ? 8 : m_edit->width() - width() - 8, y);
        const QMargins clear = rtl ? QMargins(26, 0, 0, 0) : QMargins(0, 0, 26, 0);
        if (m_edit->textMargins() != m_base + clear) {  // the field's own margins are none
            m_edit->setTextMargins(m_base + clear);
        }
    }
    QLineEdit* m_edit;
    QMargins m_base;
};

// The phone row's country chip: "+" and the calling code with a drop-down arrow, on the field fill.
class PhoneCountryChip final : public TapControl {
public:
    explicit PhoneCountryChip(QWidget* parent) : TapControl(parent, 0.97) {
        setObjectName(QStringLiteral("deal_phone_country"));
        setFocusPolicy(Qt::StrongFocus);
        setFocusRingRadius(18);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    void setCode(const QString& code) {
        m_text = QStringLiteral("+") + code;
        setAccessibleName(copy("Country code") + QStringLiteral(" ") + m_text);
        updateGeometry();
        update();
    }
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(design::font(design::theme().text.bodyLarge));
        return {metrics.horizontalAdvance(m_text) + 16 + 6 + 20 + 12, 48};
    }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        painter.setPen(Qt::NoPen);
        painter.setBrush(deal_wizard_ui::fieldFillColor());
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
        const QFont font = design::font(design::theme().text.bodyLarge);
        painter.setFont(font);
        painter.setPen(palette.textPrimary);
        const int textWidth = QFontMetrics(font).horizontalAdvance(m_text);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int total = textWidth + 6 + 20;
        const int left = (width() - total) / 2;
        const QRect textBox(rtl ? left + 26 : left, 0, textWidth + 1, height());
        const QRectF arrow(rtl ? left : left + textWidth + 6, (height() - 20) / 2.0, 20, 20);
        // The code reads left to right in both languages.
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, m_text);
        app_icons::paint(painter, arrow, QStringLiteral("keyboard_arrow_down"), palette.textSecondary);
    }

private:
    QString m_text;
};

// Runs `open` when its widget is pressed with the left button, or gets Enter or Space: a read-only
// field that opens a picker.
class PressOpens final : public QObject {
public:
    PressOpens(QWidget* widget, std::function<void()> open) : QObject(widget), m_open(std::move(open)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            QTimer::singleShot(0, this, m_open);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                QTimer::singleShot(0, this, m_open);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_open;
};

}  // namespace

// ---- Step 1: deal and buyer -------------------------------------------------------------------------

void DealWizardPage::buildStep1(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setSpacing(12);
    column->addWidget(heading(pick("Deal Details", "تفاصيل الصفقة العقارية"), page));
    m_dealType = new GlassDropdownField(
        pick("Deal Type", "نوع الصفقة العقارية"),
        {{copy("Off-plan"), QStringLiteral("off_plan")}, {copy("Secondary"), QStringLiteral("secondary")}},
        QVariant(m_state->dealType()), 1.0, page);
    m_dealType->comboBox()->setAccessibleName(pick("Deal Type", "نوع الصفقة العقارية"));
    m_dealType->setOnChanged([this](const QVariant& value) { m_state->pickDealType(value.toString()); });
    if (!m_state->isAgentDraft()) {
        auto* dealTypeHelp = new ZeltoContextualHelp(
            QStringLiteral("Deal Type"), QStringLiteral("Off-plan: Properties under construction.\nSecondary: Ready properties being resold."), m_dealType);
        dealTypeHelp->setObjectName(QStringLiteral("deal_type_help"));
        m_dealType->setHelp(dealTypeHelp);
    }
    column->addWidget(m_dealType);
    const QString sourceLabel = pick("Source (portal, referral, walk-in, social media)",
                                     "المصدر (بوابة، إحالة، زيارة مباشرة، وسائل تواصل اجتماعي)");
    if (m_state->isAgentDraft()) {
        column->addWidget(field(DealField::dealSource, sourceLabel, page));
    } else {
        m_source = new SegmentedChoiceField(
            sourceLabel,
            // The same in both languages.
            {{QStringLiteral("zelto_leads"), QStringLiteral("ZELTO Leads"), QStringLiteral("trending_up")},
             {QStringLiteral("other"), QStringLiteral("Other"), QStringLiteral("more_horiz")}},
            page);
        m_source->setOnChanged([this](const QString& value) { m_state->setDealSourceChoice(value); });
        column->addWidget(m_source);
    }
    auto* buyerRow = new QHBoxLayout();
    buyerRow->addWidget(heading(pick("Buyer Details", "تفاصيل المشتري"), page), 1);
    if (!m_state->isAgentDraft()) {
        auto* skip = accentTextButton(copy("Skip (optional)"), QStringLiteral("fast_forward"), page);
        skip->setObjectName(QStringLiteral("deal_skip_buyer"));
        connect(skip, &TapControl::tapped, this, [this] { m_state->skipBuyerDetails(); });
        m_buyerSkip = skip;
        buyerRow->addWidget(skip);
    }
    column->addLayout(buyerRow);
    m_buyerSkipped = skippedCard(copy("Buyer details skipped"), copy("Saved as optional. You can add them anytime."),
                                 [this] { m_state->undoSkipBuyerDetails(); }, page);
    column->addWidget(m_buyerSkipped);
    m_buyerInputs = new QWidget(page);
    auto* inputs = new QVBoxLayout(m_buyerInputs);
    inputs->setContentsMargins(0, 0, 0, 0);
    inputs->addWidget(field(DealField::buyerName, pick("Buyer Full Name", "الاسم الكامل للمشتري"), m_buyerInputs));
    GlassTextField* nationality = field(DealField::buyerNationality, pick("Nationality", "الجنسية"), m_buyerInputs);
    if (!m_state->isAgentDraft()) {
        // Read-only with a drop-down arrow: a tap opens the countries by name.
        nationality->setObjectName(QStringLiteral("deal_buyer_nationality"));
        nationality->lineEdit()->setReadOnly(true);
        new TrailingArrow(nationality->lineEdit());
        new PressOpens(nationality, [this] { showNationalityPicker(); });
        new PressOpens(nationality->lineEdit(), [this] { showNationalityPicker(); });
    }
    auto* phoneRow = new QHBoxLayout();
    phoneRow->setSpacing(8);
    if (m_state->isAgentDraft()) {
        // Nationality and the mobile number side by side.
        phoneRow->addWidget(nationality, 1, Qt::AlignTop);
    } else {
        inputs->addWidget(nationality);
    }
    if (!m_state->isAgentDraft()) {
        auto* chip = new PhoneCountryChip(m_buyerInputs);
        chip->setCode(m_state->callingCode());
        connect(chip, &TapControl::tapped, this, [this] { changeCountry(); });
        connect(m_state, &DealWizardState::changed, chip, [this, chip] {
            if (chip->text() != QStringLiteral("+") + m_state->callingCode()) {
                chip->setCode(m_state->callingCode());
            }
        });
        phoneRow->addWidget(chip, 0, Qt::AlignTop);
    }
    phoneRow->addWidget(field(DealField::buyerMobile, pick("Mobile Number", "المتحرك الرقم"), m_buyerInputs), 1, Qt::AlignTop);
    inputs->addLayout(phoneRow);
    inputs->addWidget(field(DealField::buyerEmail, pick("Email", "البريد الإلكتروني"), m_buyerInputs));
    m_residency = new SegmentedChoiceField(
        pick("Residency Status", "حالة الإقامة"),
        {{QStringLiteral("uae_resident"), pick("UAE Resident", "مقيم في الإمارات"), QStringLiteral("home_work")},
         {QStringLiteral("non_resident"), pick("Non-resident", "غير مقيم"), QStringLiteral("public")}},
        m_buyerInputs,
        m_state->isAgentDraft()
            ? nullptr
            : new ZeltoContextualHelp(QStringLiteral("Residency Status"),
                                      QStringLiteral("UAE Resident: Requires Emirates ID.\nNon-Resident: Only Passport required.")));
    if (auto* help = m_residency->findChild<ZeltoContextualHelp*>()) {
        help->setObjectName(QStringLiteral("deal_residency_help"));
    }
    m_residency->setOnChanged([this](const QString& value) { m_state->setResidency(value); });
    inputs->addWidget(m_residency);
    // Two lines high, growing to three as the text needs them.
    m_buyerAddress = new WizardNotesField(pick("Buyer Address (optional)", "عنوان المشتري (اختياري)"), 2, 3, m_buyerInputs);
    m_buyerAddress->setObjectName(QStringLiteral("deal_buyer_address"));
    m_buyerAddress->setText(m_state->text(DealField::buyerAddress));
    connect(m_buyerAddress, &WizardNotesField::edited, this,
            [this](const QString& text) { m_state->setText(DealField::buyerAddress, text); });
    connect(m_state, &DealWizardState::fieldWritten, m_buyerAddress, [this](DealField key) {
        if (key == DealField::buyerAddress && m_buyerAddress->text() != m_state->text(key)) {
            m_buyerAddress->setText(m_state->text(key));
        }
    });
    inputs->addWidget(m_buyerAddress);
    column->addWidget(m_buyerInputs);
    column->addStretch(1);
}

void DealWizardPage::changeCountry() {
    QPointer<DealWizardPage> self(this);
    SignInScreen::showCountrySheet(this, [self](const phone_countries::Country& country) {
        if (self) {
            self->m_state->setCallingCode(country.callingCode);
        }
    });
}

void DealWizardPage::showNationalityPicker() {
    QPointer<DealWizardPage> self(this);
    SignInScreen::showCountrySheet(
        this,
        [self](const phone_countries::Country& country) {
            if (!self) {
                return;
            }
            self->m_state->setText(DealField::buyerNationality, country.nameEn);
            const auto [first, last] = self->m_fields.equal_range(DealField::buyerNationality);
            for (auto it = first; it != last; ++it) {
                it->second->setText(country.nameEn);
            }
        },
        false);
}

// ---- Step 2: property and developer -----------------------------------------------------------------

void DealWizardPage::buildStep2(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setSpacing(12);
    column->addWidget(heading(pick("Property Info", "العقار المعلومات"), page));
    QList<GlassDropdownField::Item> emirates;
    const QStringList arabic{QStringLiteral("دبي"),   QStringLiteral("أبوظبي"),     QStringLiteral("الشارقة"),
                             QStringLiteral("عجمان"), QStringLiteral("رأس الخيمة"), QStringLiteral("أم القيوين"),
                             QStringLiteral("الفجيرة")};
    const QStringList values = DealWizardState::emirates();
    for (qsizetype i = 0; i < values.size(); ++i) {
        emirates.append({DesignContext::instance().pick(values[i], arabic[i]), values[i]});
    }
    auto* emirate = new GlassDropdownField(pick("Emirate", "الإمارة"), emirates, QVariant(m_state->emirate()), 1.0, page);
    emirate->comboBox()->setAccessibleName(pick("Emirate", "الإمارة"));
    emirate->setOnChanged([this](const QVariant& value) { m_state->setEmirate(value.toString()); });
    // The emirate and the area (its caption above a field without placeholder, optional) side by side.
    const QString areaCaption = pick("Area / City (e.g. Dubai Marina)", "المنطقة / المدينة (مثال: مرسى دبي)");
    // The agent-prefilled wizard's area is a field with its placeholder and no caption.
    column->addLayout(halves(emirate, m_state->isAgentDraft()
                                          ? static_cast<QWidget*>(field(DealField::cityArea, areaCaption, page))
                                          : captionAbove(areaCaption, nullptr, field(DealField::cityArea, areaCaption, page), page)));
    m_developerField = new DeveloperPickerField(
        m_picker,
        [this](CategoryData developer) {
            QCoro::connect(m_picker->pick(std::move(developer),
                                          m_state->projectId() > 0 ? std::optional<std::int64_t>(m_state->projectId())
                                                                   : std::nullopt,
                                          deal_wizard_ui::sessionLanguageCode()),
                           this, [] {});
        },
        page);
    column->addWidget(m_developerField);

    // The developer guide: the finance colours and the Other developer (the main wizard only).
    if (!m_state->isAgentDraft()) {
        auto* guide = new DeveloperGuide(scale(), page);
        m_guide = guide;
        connect(guide, &DeveloperGuide::toggleRequested, this,
                [this] { m_state->setDeveloperGuideExpanded(!m_state->developerGuideExpanded()); });
        connect(guide, &DeveloperGuide::otherRequested, this, [this] {
            if (m_state->selectOtherDeveloper()) {
                QTimer::singleShot(0, this, [self = QPointer<DealWizardPage>(this)] {
                    if (self) {
                        self->showDelayNotice();
                    }
                });
            }
            m_picker->syncFromWizard(DealWizardState::kOtherDeveloperId, deal_wizard_ui::sessionLanguageCode());
        });
        column->addWidget(guide);
    }
    m_otherDeveloper = new QWidget(page);
    auto* otherColumn = new QVBoxLayout(m_otherDeveloper);
    otherColumn->setContentsMargins(0, 0, 0, 0);
    const QString notice =
        m_state->isAgentDraft()
            ? QStringLiteral("Adding a developer name takes an extra 1 to 3 days, but you can apply now and we will notify you.")
            : copy("Enter the developer name below and continue. We will add the developer and process the deal; no extra "
                   "action is needed.");
    otherColumn->setSpacing(8);
    otherColumn->addWidget(new ToneNotice(notice, m_state->isAgentDraft(), m_otherDeveloper));
    otherColumn->addWidget(field(DealField::developerRequest,
                                 m_state->isAgentDraft() ? QStringLiteral("enter developer name") : copy("enter developer name"),
                                 m_otherDeveloper));
    column->addWidget(m_otherDeveloper);
    column->addWidget(field(DealField::projectName, pick("Project Name", "اسم المشروع العقاري"), page));
    const QString buildingCaption =
        m_state->isAgentDraft() ? QStringLiteral("Building Name/number") : copy("Building Name/number");
    if (m_state->isAgentDraft()) {
        column->addWidget(field(DealField::building, buildingCaption, page));
    } else {
        auto* buildingHelp = new ZeltoContextualHelp(
            QStringLiteral("Building Details"),
            QStringLiteral("Enter the specific building name or number within the project/community."));
        buildingHelp->setObjectName(QStringLiteral("deal_building_help"));
        column->addWidget(captionAbove(buildingCaption, buildingHelp, field(DealField::building, buildingCaption, page), page));
    }
    QList<GlassDropdownField::Item> types;
    const QStringList typeLabels{pick("Apartment", "شقة"), pick("Villa", "فيلا"), pick("Townhouse", "تاون هاوس"),
                                 pick("Plot", "أرض"),      copy("Office"),
                                 m_state->isAgentDraft() ? QStringLiteral("Warehouse") : copy("Warehouse")};
    const QStringList typeValues = DealWizardState::propertyTypes();
    for (qsizetype i = 0; i < typeValues.size(); ++i) {
        types.append({typeLabels[i], typeValues[i]});
    }
    auto* type = new GlassDropdownField(pick("Property Type", "نوع العقار"), types, QVariant(m_state->propertyType()), 1.0, page);
    type->comboBox()->setAccessibleName(pick("Property Type", "نوع العقار"));
    type->setOnChanged([this](const QVariant& value) { m_state->setPropertyType(value.toString()); });
    if (!m_state->isAgentDraft()) {
        auto* typeHelp = new ZeltoContextualHelp(QStringLiteral("Property Type"),
                                                 QStringLiteral("Select the category that best describes the property."), type);
        typeHelp->setObjectName(QStringLiteral("deal_property_type_help"));
        type->setHelp(typeHelp);
    }
    auto* furnished = new GlassDropdownField(
        pick("Furnished Status", "حالة التأثيث"),
        {{pick("Furnished", "مفروش"), QStringLiteral("furnished")},
         {pick("Semi-furnished", "نصف مفروش"), QStringLiteral("semi_furnished")},
         {pick("Unfurnished", "غير مفروش"), QStringLiteral("unfurnished")}},
        QVariant(m_state->furnishedStatus()), 1.0, page);
    furnished->comboBox()->setAccessibleName(pick("Furnished Status", "حالة التأثيث"));
    furnished->setOnChanged([this](const QVariant& value) { m_state->setFurnishedStatus(value.toString()); });
    // Its items are cut with an ellipsis where the half is too narrow for them.
    furnished->comboBox()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    furnished->comboBox()->setMinimumContentsLength(6);
    column->addLayout(halves(type, furnished));
    column->addWidget(field(DealField::bedrooms, pick("Bedrooms", "غرف النوم"), page));
    column->addWidget(field(DealField::unitSize, pick("Unit Size (sqft)", "مساحة الوحدة (قدم²)"), page));
    column->addStretch(1);
}

// ---- Step 3: finances, dates and documents ----------------------------------------------------------

void DealWizardPage::buildStep3(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setSpacing(12);
    column->addWidget(heading(pick("Financial Info", "المعلومات المالية"), page));
    // The agent-prefilled wizard keeps in English the texts the main wizard takes from the copy table.
    const bool draft = m_state->isAgentDraft();
    const auto en = [draft](const char* english) { return draft ? QString::fromUtf8(english) : copy(english); };
    // The price beside its currency, which shows "AED" and takes no input.
    auto* currency = new GlassTextField(QString(), copy("Currency"), 1.0, page);
    currency->setObjectName(QStringLiteral("deal_currency"));
    currency->setAccessibleName(copy("Currency"));
    currency->lineEdit()->setAccessibleName(copy("Currency"));
    currency->setText(QStringLiteral("AED"));
    currency->lineEdit()->setReadOnly(true);
    column->addLayout(halves(field(DealField::price, pick("Price (AED)", "السعر (AED)"), page), currency));
    column->addWidget(field(DealField::bookingAmount, pick("Booking / Deposit Amount", "مبلغ الحجز / العربون"), page));
    column->addWidget(field(DealField::commissionPercent, pick("Commission %", "نسبة العمولة %"), page));
    auto* amount = field(DealField::commissionAmount, en("Commission amount (Auto)"), page);
    amount->lineEdit()->setReadOnly(true);
    column->addWidget(amount);
    if (!draft) {
        auto* splitHelp = new ZeltoContextualHelp(
            QStringLiteral("Commission Split"),
            QStringLiteral("The commission amount is automatically calculated based on the property price and commission "
                           "percentage."),
            page);
        splitHelp->setObjectName(QStringLiteral("deal_commission_split_help"));
        column->addWidget(splitHelp, 0, Qt::AlignLeading);
        m_commissionCard = new CommissionCard(page);
        column->addWidget(m_commissionCard);
    }

    m_secondary = new QWidget(page);
    auto* secondary = new QVBoxLayout(m_secondary);
    secondary->setContentsMargins(0, 0, 0, 0);
    secondary->addWidget(heading(copy("A · Seller"), m_secondary));
    secondary->addWidget(deal_wizard_ui::label(en("Contact A (Seller)"), m_secondary, false, true));
    secondary->setSpacing(10);
    secondary->addWidget(field(DealField::sellerTitleDeed, en("Title deed number"), m_secondary));
    secondary->addLayout(halves(field(DealField::sellerPhone, en("Phone number"), m_secondary),
                                field(DealField::sellerEmail, en("Email"), m_secondary)));
    secondary->addWidget(field(DealField::sellerSellingPrice, en("Selling price"), m_secondary));
    // The agent-prefilled wizard reminds where the identity documents go.
    const auto uploadNote = [draft, secondary, this] {
        if (draft) {
            secondary->addWidget(
                deal_wizard_ui::label(QStringLiteral("ID/Passport: upload in images section."), m_secondary, false, true));
        }
    };
    uploadNote();
    secondary->addWidget(deal_wizard_ui::label(copy("Buyer"), m_secondary, false, true));
    secondary->addLayout(halves(field(DealField::secondaryBuyerPhone, en("Buyer phone number"), m_secondary),
                                field(DealField::secondaryBuyerEmail, en("Buyer email"), m_secondary)));
    uploadNote();
    // The total split: the same percent and amount as the financial block's, shown again here.
    secondary->addWidget(deal_wizard_ui::label(draft ? QStringLiteral("Total commission (percent)")
                                                     : copy("From Seller Commission (percent)"),
                                               m_secondary, false, true));
    // Both are checked in the financial block only: their messages show there, not here.
    auto* total = field(DealField::commissionAmount, en("Commission amount (Auto)"), m_secondary);
    total->lineEdit()->setReadOnly(true);
    total->setProperty("dealCheckedElsewhere", true);
    auto* totalPercent = field(DealField::commissionPercent, en("Commission % (Total)"), m_secondary);
    totalPercent->setProperty("dealCheckedElsewhere", true);
    secondary->addLayout(halves(totalPercent, total));
    if (!draft) {
        secondary->addWidget(deal_wizard_ui::label(copy("From Buyer Commission (percent)"), m_secondary, false, true));
    }
    auto* amount2 = field(DealField::commissionAmount2, en("Amount (Auto)"), m_secondary);
    amount2->lineEdit()->setReadOnly(true);
    secondary->addLayout(
        halves(field(DealField::commissionPercent2, en("Commission % (Split 2 - optional)"), m_secondary), amount2));
    column->addWidget(m_secondary);

    // A read-only field showing the picked date; pressing it (or Enter or Space on it) opens the picker.
    const auto dateField = [this](DealField key, const QString& label, bool storeSelected, QWidget* parent) {
        auto* date = field(key, label, parent);
        date->lineEdit()->setReadOnly(true);
        new PressOpens(date, [this, key, storeSelected] { openDatePicker(key, storeSelected); });
        new PressOpens(date->lineEdit(), [this, key, storeSelected] { openDatePicker(key, storeSelected); });
        return date;
    };
    m_keyDates = new QWidget(page);
    auto* dates = new QVBoxLayout(m_keyDates);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->addWidget(heading(pick("Key Dates", "تواريخ مهمة"), m_keyDates));
    dates->addLayout(halves(
        dateField(DealField::offerDate, pick("Date of Offer", "التاريخ من العرض"), true, m_keyDates),
        dateField(DealField::transferDate, pick("Expected Transfer Date", "تاريخ التحويل المتوقع"), false, m_keyDates)));
    column->addWidget(m_keyDates);
    m_bookingDate = new QWidget(page);
    auto* booking = new QVBoxLayout(m_bookingDate);
    booking->setContentsMargins(0, 0, 0, 0);
    booking->addWidget(heading(copy("Booking Date"), m_bookingDate));
    // The off-plan booking date writes the date of offer, without the selected offer date.
    booking->addWidget(dateField(DealField::offerDate, en("Booking Date"), false, m_bookingDate));
    column->addWidget(m_bookingDate);

    auto* kycRow = new QHBoxLayout();
    if (!draft) {
        kycRow->addWidget(heading(copy("KYC Documents"), page), 1);
        auto* skip = accentTextButton(copy("Skip (optional)"), QStringLiteral("fast_forward"), page);
        skip->setObjectName(QStringLiteral("deal_skip_documents"));
        connect(skip, &TapControl::tapped, this, [this] { m_state->skipDocuments(); });
        m_documentsSkip = skip;
        kycRow->addWidget(skip);
    }
    column->addLayout(kycRow);
    m_documentsSkipped = skippedCard(copy("Documents skipped"), copy("The documents are marked as not provided. You can add them anytime."),
                                     [this] { m_state->undoSkipDocuments(); }, page);
    column->addWidget(m_documentsSkipped);
    m_documents = new QWidget(page);
    auto* documents = new QVBoxLayout(m_documents);
    documents->setContentsMargins(0, 0, 0, 0);
    m_emiratesIdBlock = new QWidget(m_documents);
    auto* idBlock = new QVBoxLayout(m_emiratesIdBlock);
    idBlock->setContentsMargins(0, 0, 0, 0);
    // Each picker under its label and help.
    // (the agent-prefilled wizard's labels are plain English texts without help)
    const auto labelWithHelp = [draft](const QString& text, const QString& title, const QString& body, QWidget* parent) {
        auto* row = new QHBoxLayout();
        row->setSpacing(4);
        row->addWidget(deal_wizard_ui::label(text, parent, true));
        if (!draft) {
            row->addWidget(new ZeltoContextualHelp(title, body, parent), 0, Qt::AlignVCenter);
        }
        row->addStretch(1);
        return row;
    };
    idBlock->addLayout(labelWithHelp(
        en("Upload Emirates ID"), QStringLiteral("KYC Documents"),
        QStringLiteral("For UAE residents, a clear copy of the Emirates ID (front & back) is mandatory to process the deal."),
        m_emiratesIdBlock));
    // Each box 150 × the wizard's scale high, under its badge.
    m_emiratesId = new IdPassportPicker({en("Emirates ID"), en("Front & back if needed"), en("Upload Emirates ID"),
                                         en("Camera or Gallery"), QStringLiteral("badge"), 150 * scale()},
                                        m_state->emiratesIdFiles(), m_emiratesIdBlock);
    idBlock->addWidget(m_emiratesId);
    documents->addWidget(m_emiratesIdBlock);
    documents->addLayout(labelWithHelp(
        en("Upload Passport"), QStringLiteral("Passport Copy"),
        QStringLiteral("A high-quality scan or photo of the passport data page is required for all buyers."), m_documents));
    m_passport = new IdPassportPicker(
        {en("Passport"), en("Photo or scan"), en("Upload Passport"), en("Camera or Gallery"), QStringLiteral("travel_explore"),
         150 * scale()},
        m_state->passportFiles(), m_documents);
    documents->addWidget(m_passport);
    column->addWidget(m_documents);
    m_emiratesId->setOnPicked([this](const QStringList& files) { m_state->setEmiratesIdFiles(files); });
    m_passport->setOnPicked([this](const QStringList& files) { m_state->setPassportFiles(files); });
    const auto remove = [this](const QString& path) { removeDocument(path); };
    m_emiratesId->setOnRemove(remove);
    m_passport->setOnRemove(remove);
    // An edited record's stored documents: listed here, removed on the back end when deleted.
    m_storedDocuments = new QWidget(page);
    auto* stored = new QVBoxLayout(m_storedDocuments);
    stored->setContentsMargins(0, 0, 0, 0);
    stored->addWidget(heading(copy("Stored documents"), m_storedDocuments));
    m_storedList = new QVBoxLayout();
    stored->addLayout(m_storedList);
    column->addWidget(m_storedDocuments);
    column->addStretch(1);
}

// The date picker: today first, 1 January 2000 … 1 January 2100; "OK" (or
// Enter on a day) takes the date, "Cancel" changes nothing.
void DealWizardPage::openDatePicker(DealField key, bool storeSelected) {
    setFocus();
    auto* box = deal_wizard_ui::panel(nullptr);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(16, 16, 16, 16);
    boxColumn->addWidget(deal_wizard_ui::label(copy("Date"), box, true));
    auto* calendar = new QCalendarWidget(box);
    calendar->setMinimumDate(QDate(2000, 1, 1));
    calendar->setMaximumDate(QDate(2100, 1, 1));
    calendar->setSelectedDate(appClock().now().toLocalTime().date());
    calendar->setAccessibleName(copy("Date"));
    calendar->setLocale(QLocale(DesignContext::instance().pick(QStringLiteral("en_AE"), QStringLiteral("ar_AE"))));
    boxColumn->addWidget(calendar);
    auto* actions = new QHBoxLayout();
    auto* cancel = deal_wizard_ui::glassButton(copy("Cancel"), box);
    auto* ok = new ZeltoLiquidButton(copy("OK"), box);
    ok->setObjectName(QStringLiteral("deal_date_ok"));
    actions->addWidget(cancel, 1);
    actions->addWidget(ok, 1);
    boxColumn->addLayout(actions);
    QPointer<DealWizardPage> self(this);
    const auto take = [self, box, key, storeSelected](QDate date) {
        box->deleteLater();
        if (!self || !date.isValid()) {
            return;
        }
        if (key == DealField::offerDate) {
            self->m_state->pickOfferDate(date, storeSelected);
        } else {
            self->m_state->pickTransferDate(date);
        }
    };
    connect(calendar, &QCalendarWidget::activated, box, take);
    ok->setSyncAction([calendar, take] { take(calendar->selectedDate()); });
    cancel->setSyncAction([box] { box->deleteLater(); });
    deal_wizard_ui::showOverlay(this, box, copy("Date"));
    calendar->setFocus();
}

void DealWizardPage::removeDocument(const QString& path) {
    QPointer<DealWizardPage> self(this);
    deal_wizard_ui::confirmDelete(this, [self, path] {
        if (self) {
            QCoro::connect(removeConfirmed(self, path), self.data(), [] {});
        }
    });
}

QCoro::Task<void> DealWizardPage::removeConfirmed(QPointer<DealWizardPage> self, QString path) {
    auto removing = self->m_state->removeDocument(path);
    const DocumentRemoval outcome = co_await std::move(removing);
    if (!self) {
        co_return;
    }
    if (outcome.failed) {
        common::showAppToast(outcome.message, AppToastType::error);
    } else if (outcome.removed && !outcome.message.isEmpty()) {
        common::showAppToast(outcome.message, AppToastType::success);
    }
}

void DealWizardPage::refreshStoredDocuments() {
    if (m_storedList == nullptr) {
        return;
    }
    const std::vector<Attachments>& attachments = m_state->existingAttachments();
    QStringList listed;
    for (const Attachments& attachment : attachments) {
        const QString url = attachment.url.value_or(QString());
        if (!url.isEmpty()) {
            listed << url;
        }
    }
    m_storedDocuments->setVisible(!listed.isEmpty());
    if (m_storedDocuments->property("listed").toStringList() == listed) {
        return;
    }
    m_storedDocuments->setProperty("listed", listed);
    while (QLayoutItem* item = m_storedList->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString& url : listed) {
        auto* row = new QWidget(m_storedDocuments);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        const QString name = IdPassportPicker::fileName(url);
        line->addWidget(deal_wizard_ui::label(name, row), 1);
        line->addWidget(deal_wizard_ui::label(copy("Online"), row, false, true));
        const QString removeName = copy("Remove") + QLatin1Char(' ') + name;
        auto* remove = new KivoIconButton(QStringLiteral("close"), removeName, 36, 18, row);
        remove->setAccessibleName(removeName);
        connect(remove, &TapControl::tapped, this, [this, url] { removeDocument(url); });
        line->addWidget(remove);
        m_storedList->addWidget(row);
        row->show();
    }
}
