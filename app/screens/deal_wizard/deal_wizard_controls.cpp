// The deal wizard's own controls.
#include "screens/deal_wizard/deal_wizard_controls.h"

#include "kivo/forms/editor_form_kit.h"
#include "ui/controls/accessibility.h"
#include "locale/formats.h"
#include "kivo/content/cached_image.h"

#include "locale/text_direction.h"
#include "networks/bounded_reply.h"
#include "platform/file_picker.h"
#include "platform/platform_services.h"
#include "services/deal_wizard/deal_developer_catalog.h"
#include "services/deal_wizard/deal_numbers.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "kivo/controls/icon_button.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"
#include "ui/controls/fitting_label.h"
#include "ui/controls/frame_animation.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QTextCharFormat>
#include <QBoxLayout>
#include <QBuffer>
#include <QDateTime>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QTextOption>

namespace deal_wizard_ui {

QString copy(const QString& english) {
    return DesignContext::instance().copy(english);
}

QString copy(const char* english) {
    return copy(QString::fromUtf8(english));
}

QLabel* label(const QString& text, QWidget* parent, bool bold, bool secondary) {
    const AppTheme& theme = DesignContext::instance().theme();
    auto* view = new FittingLabel(text, parent);
    view->setWordWrap(true);
    QFont font = design::font(bold ? theme.text.titleSmall : theme.text.bodyMedium);
    font.setBold(bold);
    view->setFont(font);
    QPalette colours = view->palette();
    colours.setColor(QPalette::WindowText, secondary ? theme.palette.textSecondary : theme.scheme.onSurface);
    view->setPalette(colours);
    view->setAccessibleName(text);
    // Titles and labels sit at the start edge of the language's direction, whatever their script.
    view->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) | Qt::AlignVCenter);
    return view;
}

double scaleFor(const QSize& size, bool sectionHosted) {
    if (sectionHosted) {
        return 1.0;
    }
    const double shortest = std::min(size.width(), size.height());
    const double upper = shortest >= 600 ? 1.25 : 1.1;
    return std::clamp(shortest / 390.0, 0.9, upper);
}

namespace {

class OverlayLayer final : public QWidget {
public:
    explicit OverlayLayer(QWidget* host) : QWidget(host) {
        setAttribute(Qt::WA_StyledBackground, true);
        setAutoFillBackground(true);
        QPalette colours = palette();
        QColor scrim = DesignContext::instance().theme().scheme.scrim;
        scrim.setAlphaF(0.55F);
        colours.setColor(QPalette::Window, scrim);
        setPalette(colours);
        host->installEventFilter(this);
        setGeometry(host->rect());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        }
        return false;
    }
};

}  // namespace

QColor fieldFillColor() {
    const KivoPalette& palette = design::palette();
    return colors::withOpacity(palette.textPrimary, app_stores::appStore().isDarkMode() ? 0.08 : 0.06);
}

QWidget* panel(QWidget* parent) {
    auto* surface = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent);
    surface->setRadius(22);
    return surface;
}

ZeltoLiquidButton* glassButton(const QString& text, QWidget* parent) {
    auto* button = new ZeltoLiquidButton(text, parent);
    button->setGlass(true);
    button->setAccessibleName(text);
    return button;
}

QWidget* showOverlay(QWidget* host, QWidget* content, const QString& accessibleName) {
    auto* layer = new OverlayLayer(host);
    layer->setObjectName(QStringLiteral("deal_overlay"));
    layer->setAccessibleName(accessibleName);
    auto* layout = new QVBoxLayout(layer);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addStretch(1);
    content->setParent(layer);
    content->setMaximumWidth(520);
    layout->addWidget(content, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    QObject::connect(content, &QObject::destroyed, layer, &QObject::deleteLater);
    layer->show();
    layer->raise();
    return layer;
}

void confirmDelete(QWidget* host, std::function<void()> onDelete) {
    auto* box = panel(nullptr);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(label(copy("Do you want to delete?"), box, true));
    auto* row = new QHBoxLayout();
    auto* cancel = glassButton(copy("Cancel"), box);
    auto* remove = new ZeltoLiquidButton(copy("Delete"), box);
    row->addWidget(cancel);
    row->addWidget(remove);
    column->addLayout(row);
    cancel->setSyncAction([box] { box->deleteLater(); });
    remove->setSyncAction([box, onDelete = std::move(onDelete)] {
        box->deleteLater();
        onDelete();
    });
    showOverlay(host, box, copy("Do you want to delete?"));
    remove->setFocus();
}

void chooseSource(QWidget* host, std::function<void(bool camera)> onChosen) {
    auto* box = panel(nullptr);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 16, 16, 16);
    for (const bool camera : {true, false}) {
        auto* entry = glassButton(camera ? copy("Camera") : copy("Gallery"), box);
        column->addWidget(entry);
        entry->setSyncAction([box, camera, onChosen] {
            box->deleteLater();
            onChosen(camera);
        });
    }
    auto* close = new KivoTextButton(copy("Cancel"), box);
    column->addWidget(close, 0, Qt::AlignHCenter);
    QObject::connect(close, &TapControl::tapped, box, &QObject::deleteLater);
    showOverlay(host, box, copy("Gallery"));
}

}  // namespace deal_wizard_ui

using deal_wizard_ui::copy;

// ---- Multi-line field -------------------------------------------------------------------------------

WizardNotesField::WizardNotesField(const QString& placeholder, int minLines, int maxLines, QWidget* parent)
    : QWidget(parent), m_edit(new QPlainTextEdit(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_edit);
    m_edit->setPlaceholderText(placeholder);
    m_edit->setAccessibleName(placeholder);
    m_edit->setTabChangesFocus(true);
    m_edit->setFont(design::font(design::theme().text.bodyLarge));
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAccessibleName(placeholder);
    editor_form::growWithText(m_edit, minLines, maxLines);
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_writing) {
            Q_EMIT edited(m_edit->toPlainText());
        }
    });
}

int WizardNotesField::shownLines() const {
    return (m_edit->height() - 22) / QFontMetrics(m_edit->font()).lineSpacing();
}

QString WizardNotesField::text() const {
    return m_edit->toPlainText();
}

void WizardNotesField::setText(const QString& text) {
    if (text == m_edit->toPlainText()) {
        return;
    }
    m_writing = true;
    m_edit->setPlainText(text);
    m_writing = false;
}

// ---- Segmented choice ------------------------------------------------------------------------------

namespace {
// The container of the options: the field fill, an outline in the text colour at 8 %, radius 14.
class SegmentTrack final : public QWidget {
public:
    explicit SegmentTrack(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The field fill (as fieldFillColor: the text colour at 8 % in the dark theme, 6 % in the light one).
        const KivoPalette& palette = design::palette();
        painter.setPen(QPen(colors::withOpacity(palette.textPrimary, 0.08), 1.0));
        painter.setBrush(colors::withOpacity(palette.textPrimary, palette.dark ? 0.08 : 0.06));
        painter.drawRoundedRect(box, 14, 14);
    }
};

QColor mixed(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t),
                            static_cast<float>(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}
}  // namespace

SegmentOptionButton::SegmentOptionButton(QString label, QString icon, QWidget* parent)
    : TapControl(parent), m_label(std::move(label)), m_icon(std::move(icon)),
      m_animation(new FrameAnimation(std::chrono::milliseconds(kAnimationMs), this)) {
    setAccessibleName(m_label);
    setFocusRingRadius(12);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(m_animation, &FrameAnimation::valueChanged, this, [this] { update(); });
    m_animation->setValue(1.0);
}

double SegmentOptionButton::chosenShown() const {
    return m_from + (m_to - m_from) * m_animation->value();
}

void SegmentOptionButton::setChosen(bool chosen) {
    setAccessibleDescription(chosen ? copy("Selected") : QString());
    if (chosen == m_chosen) {
        return;
    }
    m_chosen = chosen;
    m_from = chosenShown();
    m_to = chosen ? 1.0 : 0.0;
    if (!isVisible() || kivo_motion::reduceMotion(this)) {
        m_animation->setValue(1.0);
        update();
        return;
    }
    m_animation->setValue(0.0);
    m_animation->forward();
}

QFont SegmentOptionButton::labelFont(int weight) const {
    QFont font = design::font(DesignContext::instance().theme().text.bodyMedium.withSize(13).withWeight(weight));
    return font;
}

QString SegmentOptionButton::drawnLabel() const {
    const QFontMetrics metrics(labelFont(m_chosen ? 700 : 600));
    return metrics.elidedText(m_label, Qt::ElideRight, std::max(0, width() - 20 - 18 - 6));
}

QSize SegmentOptionButton::sizeHint() const {
    const QFontMetrics metrics(labelFont(700));
    return {metrics.horizontalAdvance(m_label) + 20 + 18 + 6, std::max(18, metrics.height()) + 24};
}

QSize SegmentOptionButton::minimumSizeHint() const {
    return {20 + 18, sizeHint().height()};
}

void SegmentOptionButton::paintContent(QPainter& painter) {
    const QColor ink = design::palette().textPrimary;
    const double t = chosenShown();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(mixed(colors::withOpacity(ink, 0.08), colors::withOpacity(ink, 0.22), t), 1.0));
    painter.setBrush(mixed(colors::withOpacity(ink, 0.0), colors::withOpacity(ink, 0.12), t));
    painter.drawRoundedRect(box, 12, 12);
    const QFont font = labelFont(m_chosen ? 700 : 600);
    const QFontMetrics metrics(font);
    const QString shown = drawnLabel();
    const int gap = shown.isEmpty() ? 0 : 6;
    const int total = 18 + gap + metrics.horizontalAdvance(shown);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double left = (width() - total) / 2.0;
    const double iconX = rtl ? width() - left - 18 : left;
    app_icons::paint(painter, QRectF(iconX, (height() - 18) / 2.0, 18, 18), m_icon,
                     mixed(colors::withOpacity(ink, 0.75), ink, t));
    painter.setFont(font);
    painter.setPen(mixed(colors::withOpacity(ink, 0.78), ink, t));
    const QRectF text(rtl ? left : left + 18 + gap, 0, metrics.horizontalAdvance(shown) + 1, height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
}

SegmentedChoiceField::SegmentedChoiceField(const QString& label, QList<Option> options, QWidget* parent, QWidget* help)
    : QWidget(parent), m_options(std::move(options)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* caption = deal_wizard_ui::label(label, this, false, true);
    QFont captionFont = caption->font();
    captionFont.setPixelSize(12);
    caption->setFont(captionFont);
    if (help != nullptr) {
        auto* captionRow = new QHBoxLayout();
        captionRow->setSpacing(4);
        captionRow->addWidget(caption, 1);
        help->setParent(this);
        captionRow->addWidget(help, 0, Qt::AlignVCenter);
        column->addLayout(captionRow);
    } else {
        column->addWidget(caption);
    }
    auto* track = new SegmentTrack(this);
    auto* row = new QHBoxLayout(track);
    row->setContentsMargins(10, 10, 10, 10);
    // Every option but the last keeps 10 at its end.
    row->setSpacing(10);
    for (const Option& option : m_options) {
        auto* button = new SegmentOptionButton(option.label, option.icon, track);
        button->setObjectName(QStringLiteral("segment_") + option.value);
        row->addWidget(button, 1);
        m_buttons.append(button);
        connect(button, &TapControl::tapped, this, [this, value = option.value] {
            if (m_onChanged) {
                m_onChanged(value);
            }
        });
    }
    column->addWidget(track);
    setAccessibleName(label);
}

void SegmentedChoiceField::setCurrent(const QString& value) {
    m_current = value;
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setChosen(m_options[i].value == value);
    }
}

SegmentOptionButton* SegmentedChoiceField::optionButton(const QString& value) const {
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        if (m_options[i].value == value) {
            return m_buttons[i];
        }
    }
    return nullptr;
}

// ---- ID and passport picker -------------------------------------------------------------------------

IdPassportPicker::IdPassportPicker(Texts texts, QStringList initialPaths, QWidget* parent)
    : QWidget(parent), m_texts(std::move(texts)), m_files(std::move(initialPaths)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(deal_wizard_ui::label(m_texts.title.trimmed(), this, true));
    column->addWidget(deal_wizard_ui::label(m_texts.subtitle.trimmed(), this, false, true));
    m_box = deal_wizard_ui::glassButton(m_texts.uploadTitle, this);
    m_box->setRequestedHeight(52);
    column->addWidget(m_box);
    m_boxHint = deal_wizard_ui::label(QString(), this, false, true);
    m_boxHint->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_boxHint);
    m_box->setSyncAction([this] {
        QPointer<IdPassportPicker> self(this);
        deal_wizard_ui::chooseSource(window(), [self](bool camera) {
            if (self) {
                QCoro::connect(self->pick(camera), self.data(), [] {});
            }
        });
    });
    column->addWidget(deal_wizard_ui::label(
        copy("Note: You can upload images with 'jpg', 'png', 'jpeg' extensions & you can select multiple images"),
        this, false, true));
    m_list = new QVBoxLayout();
    column->addLayout(m_list);
    setAccessibleName(m_texts.title);
    rebuild();
}

bool IdPassportPicker::isWebAddress(const QString& path) {
    return path.startsWith(QLatin1String("http"));
}

bool IdPassportPicker::isImage(const QString& path) {
    const QString lower = path.toLower();
    for (const char* ext : {".png", ".jpg", ".jpeg", ".webp", ".gif"}) {
        if (lower.endsWith(QLatin1String(ext))) {
            return true;
        }
    }
    return false;
}

QString IdPassportPicker::fileName(const QString& path) {
    QString name = path.section(QLatin1Char('?'), 0, 0);
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    name = (slash >= 0 ? name.mid(slash + 1) : name).trimmed();
    if (name.isEmpty()) {
        return isWebAddress(path) ? copy("Attachment") : copy("File");
    }
    return name;
}

void IdPassportPicker::setFiles(const QStringList& files) {
    if (files != m_files) {
        m_files = files;
        rebuild();
    }
}

QCoro::Task<void> IdPassportPicker::pick(bool camera) {
    QPointer<IdPassportPicker> self(this);
    if (camera) {
        // No camera service on this desktop: say so and leave the list as it was.
        toasts::showAppToast(copy("The camera is not available on this computer."), AppToastType::info);
        co_return;
    }
    auto* picker = platform_services::get<platform::FilePicker>();
    if (picker == nullptr) {
        co_return;
    }
    auto picking = picker->pickImages(true);
    const QStringList picked = co_await std::move(picking);
    if (!self || picked.isEmpty()) {
        co_return;
    }
    m_files.append(picked);
    rebuild();
    if (m_onPicked) {
        m_onPicked(m_files);
    }
}

void IdPassportPicker::rebuild() {
    if (m_files.isEmpty()) {
        m_boxHint->setText(m_texts.uploadSubtitle);
    } else if (m_files.size() == 1) {
        m_boxHint->setText(copy("1 attachment selected") + QStringLiteral(" • ") +
                           copy("Tap to add/replace • Remove from list below"));
    } else {
        m_boxHint->setText(copy("{count} attachments selected").replace(QStringLiteral("{count}"), QString::number(m_files.size())) +
                           QStringLiteral(" • ") + copy("Tap to add/replace • Remove from list below"));
    }
    m_boxHint->setAccessibleName(m_boxHint->text());
    m_box->setAccessibleName(m_texts.uploadTitle);
    while (QLayoutItem* item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_files.isEmpty()) {
        return;
    }
    m_list->addWidget(deal_wizard_ui::label(copy("Attachments"), this, true));
    for (const QString& path : m_files) {
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        const QString name = fileName(path);
        auto* text = deal_wizard_ui::label(
            name + QStringLiteral(" · ") + (isWebAddress(path) ? copy("Online") : copy("Local")), row);
        line->addWidget(text, 1);
        auto* remove = new KivoIconButton(QStringLiteral("close"), copy("Delete") + QLatin1Char(' ') + name, 36, 20, row);
        line->addWidget(remove);
        connect(remove, &TapControl::tapped, this, [this, path] {
            if (m_onRemove) {
                m_onRemove(path);
            }
        });
        m_list->addWidget(row);
    }
}

// ---- Developer picker field -------------------------------------------------------------------------

DeveloperPickerField::DeveloperPickerField(DeveloperPickerState* state, std::function<void(CategoryData)> onPicked,
                                           QWidget* parent)
    : QWidget(parent), m_state(state), m_onPicked(std::move(onPicked)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(deal_wizard_ui::label(copy("Select Developer"), this, false, true));
    m_button = deal_wizard_ui::glassButton(copy("Select Developer"), this);
    m_button->setObjectName(QStringLiteral("deal_developer_field"));
    m_button->setRequestedHeight(48);
    column->addWidget(m_button);
    m_error = deal_wizard_ui::label(QString(), this);
    QPalette colours = m_error->palette();
    colours.setColor(QPalette::WindowText, DesignContext::instance().theme().scheme.error);
    m_error->setPalette(colours);
    m_error->hide();
    column->addWidget(m_error);
    m_button->setSyncAction([this] { openSheet(); });
    connect(state, &DeveloperPickerState::changed, this, &DeveloperPickerField::refresh);
    refresh();
}

void DeveloperPickerField::setError(const QString& error) {
    m_error->setText(error);
    m_error->setAccessibleName(error);
    m_error->setVisible(!error.isEmpty());
}

void DeveloperPickerField::refresh() {
    if (!m_state) {
        return;
    }
    const auto& selected = m_state->selected();
    if (selected && selected->id) {
        const QString tier = copy(DeveloperPickerState::tierLabel(selected->color));
        const QString dot = [&] {
            switch (DeveloperPickerState::tierDot(selected->color)) {
                case DeveloperPickerState::Dot::green:
                    return QStringLiteral("🟢 ");
                case DeveloperPickerState::Dot::red:
                    return QStringLiteral("🔴 ");
                case DeveloperPickerState::Dot::neutral:
                    return QStringLiteral("⚪ ");
                case DeveloperPickerState::Dot::amber:
                    break;
            }
            return QStringLiteral("🟡 ");
        }();
        m_button->setLabel(dot + selected->name.value_or(QString()) + (tier.isEmpty() ? QString() : QStringLiteral("  ") + tier));
        m_button->setAccessibleName(copy("Select Developer") + QStringLiteral(": ") + selected->name.value_or(QString()));
    } else {
        m_button->setLabel(copy("Select Developer"));
        m_button->setAccessibleName(copy("Select Developer"));
    }
}

void DeveloperPickerField::openSheet() {
    if (!m_state || m_state->developers().empty()) {
        return;
    }
    auto* sheet = deal_wizard_ui::panel(nullptr);
    sheet->setMinimumWidth(320);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(12, 12, 12, 12);
    auto* titleRow = new QHBoxLayout();
    titleRow->addWidget(deal_wizard_ui::label(copy("Select Developer"), sheet, true), 1);
    auto* close = new KivoIconButton(QStringLiteral("close"), copy("Close"), 40, 22, sheet);
    titleRow->addWidget(close);
    column->addLayout(titleRow);
    auto* searchField = new GlassTextField(QString(), copy("Search"), 1.0, sheet);
    searchField->setAccessibleName(copy("Search"));
    QLineEdit* search = searchField->lineEdit();
    search->setAccessibleName(copy("Search"));
    search->setClearButtonEnabled(true);
    column->addWidget(searchField);
    auto* scroll = new QScrollArea(sheet);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setMinimumHeight(260);
    auto* listHost = new QWidget();
    auto* list = new QVBoxLayout(listHost);
    list->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(listHost);
    // setWidget() fills the list's background with the window colour: the rows sit on the sheet's own
    // surface instead (a grey slab under them hid the finance tiers).
    listHost->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    connect(close, &TapControl::tapped, sheet, &QObject::deleteLater);
    QPointer<DeveloperPickerField> self(this);
    auto fill = [self, list, listHost, sheet](const QString& query) {
        if (!self || !self->m_state) {
            return;
        }
        while (QLayoutItem* item = list->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const auto& selected = self->m_state->selected();
        for (const CategoryData& developer : self->m_state->filtered(query)) {
            const QString tier = copy(DeveloperPickerState::tierLabel(developer.color));
            const bool chosen = selected && selected->id && selected->id == developer.id;
            // The button is named by the developer alone (what a user looks for); the finance tier
            // sits beside it, and the chosen developer's button is filled.
            auto* line = new QWidget(listHost);
            auto* lineLayout = new QHBoxLayout(line);
            lineLayout->setContentsMargins(0, 0, 0, 0);
            auto* row = deal_wizard_ui::glassButton(developer.name.value_or(QString()), line);
            row->setGlass(!chosen);
            if (chosen) {
                row->setAccessibleDescription(copy("Selected"));
            }
            lineLayout->addWidget(row, 1);
            if (!tier.isEmpty()) {
                lineLayout->addWidget(deal_wizard_ui::label(tier, line, false, true));
            }
            list->addWidget(line);
            row->setSyncAction([self, developer, sheet] {
                sheet->deleteLater();
                if (self && self->m_onPicked) {
                    self->m_onPicked(developer);
                }
            });
        }
        list->addStretch(1);
    };
    fill(QString());
    connect(search, &QLineEdit::textChanged, sheet, fill);
    deal_wizard_ui::showOverlay(window(), sheet, copy("Select Developer"));
    search->setFocus();
}

// ---- Developer logo ---------------------------------------------------------------------------------

DealDeveloperLogo::DealDeveloperLogo(std::optional<QString> logoUrl, std::optional<QString> developerName, int size,
                                     QWidget* placeholder, bool enabled, QWidget* parent)
    : QWidget(parent),
      m_logoUrl(std::move(logoUrl)),
      m_name(std::move(developerName)),
      m_size(size),
      m_placeholder(placeholder),
      m_enabled(enabled) {
    setFixedSize(size, size);
    if (m_placeholder != nullptr) {
        m_placeholder->setParent(this);
        m_placeholder->setGeometry(rect());
    }
    resolve();
}

QString DealDeveloperLogo::initials(const QString& name) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QString out;
    for (const QString& word : name.trimmed().split(spaces, Qt::SkipEmptyParts)) {
        out += word.left(1).toUpper();
        if (out.size() == 2) {
            break;
        }
    }
    return out;
}

void DealDeveloperLogo::setInputs(std::optional<QString> logoUrl, std::optional<QString> developerName, bool enabled) {
    if (logoUrl == m_logoUrl && developerName == m_name && enabled == m_enabled) {
        return;
    }
    m_logoUrl = std::move(logoUrl);
    m_name = std::move(developerName);
    m_enabled = enabled;
    resolve();
}

void DealDeveloperLogo::resolve() {
    ++m_generation;
    m_pixmap = QPixmap();
    m_address.reset();
    if (m_placeholder != nullptr) {
        m_placeholder->setVisible(!m_enabled);
    }
    const QString name = m_name.value_or(QString()).trimmed();
    setToolTip(name.isEmpty() ? copy("Developer") : name);
    setAccessibleName(name.isEmpty() ? copy("Developer") : name);
    const DealDeveloperCatalog::Resolution resolution =
        DealDeveloperCatalog::shared().resolveView(m_logoUrl, m_name, m_enabled);
    if (resolution.address) {
        m_address = resolution.address;
        QCoro::connect(download(this, *m_address, m_generation), this, [] {});
    } else if (resolution.needsLookup) {
        QCoro::connect(lookUp(this, *m_name, m_generation), this, [] {});
    }
    update();
}

QCoro::Task<void> DealDeveloperLogo::lookUp(QPointer<DealDeveloperLogo> self, QString name, int generation) {
    auto asking = DealDeveloperCatalog::shared().logo(name);
    const std::optional<QString> address = co_await std::move(asking);
    if (!self || self->m_generation != generation || !address) {
        co_return;
    }
    self->m_address = address;
    self->update();
    co_await download(self, *address, generation);
}

QCoro::Task<void> DealDeveloperLogo::download(QPointer<DealDeveloperLogo> self, QString address, int generation) {
    if (!address.startsWith(QLatin1String("https://"))) {
        co_return;
    }
    QNetworkAccessManager manager;
    manager.setTransferTimeout(10000);
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(address)));
    const transport_wire::ReplyRelease release(reply);
    bounded_reply::Bounds bounds;
    bounds.maxBytes = 4 * 1024 * 1024;
    bounds.timeout = std::chrono::seconds(12);
    auto finishing = bounded_reply::finish(reply, bounds);
    const bounded_reply::Ending ending = co_await std::move(finishing);
    if (!self || self->m_generation != generation || ending.kind != bounded_reply::Ending::Kind::answered ||
        ending.error != QNetworkReply::NoError) {
        co_return;
    }
    const QByteArray& bytes = ending.body;
    const int pixels = std::clamp(static_cast<int>(std::lround(self->m_size * self->devicePixelRatioF())), 1, 512);
    QPixmap pixmap = picture(bytes, address, pixels);
    if (pixmap.isNull()) {
        co_return;
    }
    self->m_pixmap = pixmap;
    self->update();
}

QPixmap DealDeveloperLogo::picture(const QByteArray& bytes, const QString& address, int pixels) {
    if (QUrl(address).path().toLower().endsWith(QLatin1String(".svg"))) {
        // Drawn by Qt's SVG image plugin, which is loaded only once a logo is an SVG: the program does not
        // map Qt SVG at its start for a picture that few pages show.
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer, QByteArrayLiteral("svg"));
        reader.setScaledSize(QSize(pixels, pixels));
        const QImage image = reader.read();
        return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    }
    QImage image;
    if (!image.loadFromData(bytes)) {
        return {};
    }
    return QPixmap::fromImage(image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DealDeveloperLogo::paintEvent(QPaintEvent*) {
    if (!m_enabled) {
        return;
    }
    const AppTheme& theme = DesignContext::instance().theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0.5, 0.5, m_size - 1.0, m_size - 1.0);
    const bool logo = !m_pixmap.isNull();
    painter.setPen(QPen(theme.scheme.outlineVariant, 1));
    painter.setBrush(logo ? QColor(0xFF18202E) : theme.scheme.surfaceContainerHigh);
    painter.drawEllipse(circle);
    const double inset = m_size * 0.16;
    const QRectF inner = circle.adjusted(inset, inset, -inset, -inset);
    if (logo) {
        QPainterPath clip;
        clip.addEllipse(circle);
        painter.setClipPath(clip);
        painter.drawPixmap(inner.toRect(), m_pixmap);
        return;
    }
    const QString letters = initials(m_name.value_or(QString()));
    if (letters.isEmpty()) {
        // No name to take letters from: a building icon at a third of the circle.
        const double side = m_size * 0.34;
        const QRectF box(circle.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        app_icons::paint(painter, box, u"apartment", theme.scheme.onSurfaceVariant);
        return;
    }
    painter.setPen(theme.scheme.onSurface);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(m_size * 0.28)));
    painter.setFont(font);
    painter.drawText(circle, Qt::AlignCenter | Qt::TextSingleLine, letters);
}

// ---- Review tile ------------------------------------------------------------------------------------

ExpandableText::Shown ExpandableText::shown(const QString& full, bool expanded, int limit) {
    if (full.size() <= limit) {
        return {full, QString()};
    }
    if (expanded) {
        return {full, QStringLiteral(" read less")};
    }
    return {full.left(limit), QStringLiteral(" ...read more")};
}

ExpandableText::ExpandableText(QString full, int limit, QFont font, QWidget* parent)
    : QWidget(parent), m_full(std::move(full)), m_limit(limit) {
    setFont(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (m_full.size() > m_limit) {
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
    }
    refresh();
}

void ExpandableText::refresh() {
    const Shown now = current();
    setAccessibleName(now.text);
    setAccessibleDescription(now.link.trimmed());
    updateGeometry();
    update();
}

void ExpandableText::setJustified(bool justified) {
    m_justified = justified;
    refresh();
}

void ExpandableText::setLineHeight(double factor) {
    m_lineHeight = factor;
    refresh();
}

void ExpandableText::activate() {
    if (m_full.size() <= m_limit) {
        return;
    }
    m_expanded = !m_expanded;
    refresh();
}

int ExpandableText::layOut(QTextLayout& layout, int width) const {
    const Shown now = current();
    layout.setText(now.text + now.link);
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layoutDirection());
    option.setAlignment(m_justified ? Qt::AlignJustify
                                    : (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    layout.setTextOption(option);
    QTextCharFormat linkFormat;
    linkFormat.setForeground(design::palette().primaryText);
    QTextLayout::FormatRange range;
    range.start = static_cast<int>(now.text.size());
    range.length = static_cast<int>(now.link.size());
    range.format = linkFormat;
    layout.setFormats({range});
    const QFontMetricsF metrics(font());
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += metrics.lineSpacing() * m_lineHeight;
    }
    layout.endLayout();
    return static_cast<int>(std::ceil(y));
}

int ExpandableText::heightForWidth(int width) const {
    QTextLayout layout;
    return layOut(layout, width);
}

QSize ExpandableText::sizeHint() const {
    return {240, heightForWidth(240)};
}

QSize ExpandableText::minimumSizeHint() const {
    return {40, QFontMetrics(font()).lineSpacing()};
}

void ExpandableText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(design::palette().textPrimary);
    QTextLayout layout;
    layOut(layout, width());
    layout.draw(&painter, QPointF(0, 0), layout.formats());
}

QList<QRectF> ExpandableText::linkBoxes() const {
    const Shown now = current();
    QList<QRectF> boxes;
    if (now.link.isEmpty()) {
        return boxes;
    }
    QTextLayout layout;
    layOut(layout, width());
    const int start = static_cast<int>(now.text.size());
    const int end = start + static_cast<int>(now.link.size());
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const int from = std::max(start, line.textStart());
        const int to = std::min(end, line.textStart() + line.textLength());
        if (from >= to) {
            continue;
        }
        const double x1 = line.cursorToX(from);
        const double x2 = line.cursorToX(to);
        boxes.append(QRectF(QPointF(std::min(x1, x2), line.y()), QPointF(std::max(x1, x2), line.y() + line.height())));
    }
    return boxes;
}

bool ExpandableText::onLink(const QPointF& point) const {
    const QList<QRectF> boxes = linkBoxes();
    return std::any_of(boxes.begin(), boxes.end(), [&point](const QRectF& box) { return box.contains(point); });
}

void ExpandableText::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onLink(event->position())) {
        activate();
        event->accept();
        return;
    }
    event->ignore();
}

void ExpandableText::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        m_full.size() > m_limit) {
        activate();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {
// The rating on a pill of the page's background: a gold star (16 high) and the figure.
class RatingPill final : public QWidget {
public:
    RatingPill(QString rating, QWidget* parent) : QWidget(parent), m_rating(std::move(rating)) {
        setFont(design::font(DesignContext::instance().theme().text.labelMedium.withSize(12).withWeight(700)));
        setAccessibleName(m_rating);
        setFixedSize(sizeHint());
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {8 + 16 + 4 + metrics.horizontalAdvance(m_rating) + 8, std::max(16, metrics.height()) + 8};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const KivoPalette& palette = design::palette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.background);
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QFontMetrics metrics(font());
        const QRectF star(rtl ? width() - 8 - 16 : 8, (height() - 16) / 2.0, 16, 16);
        app_icons::paint(painter, star, u"star", QColor::fromRgba(0xFFF5C609));
        painter.setPen(palette.textPrimary);
        painter.setFont(font());
        const QRectF text(rtl ? 8 : 8 + 16 + 4, 0, metrics.horizontalAdvance(m_rating) + 1, height());
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, m_rating);
    }

private:
    QString m_rating;
};

FittingLabel* oneLine(const QString& text, const QFont& font, KivoPaletteRole role, QWidget* parent) {
    auto* view = new FittingLabel(text, parent);
    view->setWordWrap(false);
    view->setFont(font);
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    view->followColour([role] { return design::palette().*role; });
    view->setAccessibleName(text);
    view->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) | Qt::AlignVCenter);
    return view;
}
}  // namespace

QString ReviewTile::pictureOf(const RatingData& review) {
    const QString profile = review.profileImage.value_or(QString());
    return profile.isEmpty() ? review.customerProfileImage.value_or(QString()) : profile;
}

QString ReviewTile::ratingText(const RatingData& review) {
    return QString::number(review.rating ? review.rating->toDouble() : 0.0, 'f', 1);
}

ReviewTile::ReviewTile(RatingData review, std::function<void(qint64)> onOpen, QWidget* parent)
    : QWidget(parent), m_review(std::move(review)), m_onOpen(std::move(onOpen)) {
    const KivoTextTheme& text = DesignContext::instance().theme().text;
    auto* outer = new QVBoxLayout(this);
    // 16 inside the card, and 8 below it.
    outer->setContentsMargins(16, 16, 16, 16 + 8);
    outer->setSpacing(0);
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    auto* picture = new ImageBorder(pictureOf(m_review), 45, this);
    picture->setObjectName(QStringLiteral("review_picture"));
    row->addWidget(picture, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(0);
    auto* head = new QHBoxLayout();
    head->setSpacing(8);
    const QString name = m_review.customerName.value_or(QString());
    head->addWidget(oneLine(name, design::font(text.titleSmall.withSize(14).withWeight(700)), &KivoPalette::textPrimary, this), 1);
    auto* rating = new RatingPill(ratingText(m_review), this);
    rating->setObjectName(QStringLiteral("review_rating"));
    head->addWidget(rating, 0, Qt::AlignTop);
    column->addLayout(head);
    const QString created = m_review.createdAt.value_or(QString());
    if (!created.isEmpty()) {
        auto* date = oneLine(formats::formatDate(created, formats::currentDateSettings()),
                             design::font(text.bodySmall), &KivoPalette::textSecondary, this);
        date->setObjectName(QStringLiteral("review_date"));
        column->addWidget(date);
    }
    column->addSpacing(8);
    auto* service = oneLine(DesignContext::instance().pick(QStringLiteral("Deal Request"), QString::fromUtf8("طلب صفقة عقارية")) + QStringLiteral(": ") + m_review.serviceName.value_or(QString()),
                            design::font(text.bodySmall.withSize(12)), &KivoPalette::textSecondary, this);
    service->setObjectName(QStringLiteral("review_service"));
    column->addWidget(service);
    row->addLayout(column, 1);
    outer->addLayout(row);
    if (m_review.review) {
        outer->addSpacing(8);
        auto* body = new ExpandableText(*m_review.review, kReviewLimit, design::font(text.bodyMedium), this);
        body->setObjectName(QStringLiteral("review_text"));
        // Indented by 4 on the start side of the language.
        auto* indent = new QHBoxLayout();
        indent->setContentsMargins(0, 0, 0, 0);
        indent->addSpacing(4);
        indent->addWidget(body, 1);
        outer->addLayout(indent);
    }
    setAccessibleName(name);
    accessibility::setRole(this, QAccessible::Button);
    setCursor(Qt::PointingHandCursor);
}

void ReviewTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(design::palette().surfaceCard);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -8), 16, 16);
}

void ReviewTile::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_onOpen) {
        m_onOpen(m_review.serviceId ? m_review.serviceId->toInt64() : 0);
    }
}

// ---- The agent's commission card ----------------------------------------------------------------------

namespace deal_wizard_ui {

CommissionCardContent commissionCardContent(const CommissionFigures& figures) {
    const auto money = [](double amount) -> QString { return deal_numbers::fixed(amount, 2) + QStringLiteral(" AED"); };
    const QString share = deal_numbers::percentText(figures.agentPercent);
    CommissionCardContent content;
    content.title = copy("Your commission");
    content.figures = {{
        {QStringLiteral("account_balance_wallet"), copy("Deal commission"), money(figures.gross),
         CommissionCardContent::Tint::text},
        {QStringLiteral("pie_chart"), copy("Your share"), share,
         figures.agentPercent ? CommissionCardContent::Tint::green : CommissionCardContent::Tint::orange},
        {QStringLiteral("payments"), copy("You receive"), money(figures.agentAmount), CommissionCardContent::Tint::green},
    }};
    if (!figures.agentPercent) {
        content.lines << copy("No commission percentage is set for your account.");
        return content;
    }
    QString calculation = copy("Calculation: {gross} x {percent} = {received}.");
    // In a right-to-left sentence each figure keeps its own left-to-right order.
    const bool rightToLeft = text_direction::firstStrong(calculation) == Qt::RightToLeft;
    const auto fill = [&calculation, rightToLeft](QLatin1String field, const QString& value) {
        const qsizetype at = calculation.indexOf(field);
        if (at >= 0) {
            calculation.replace(at, field.size(), rightToLeft ? QChar(0x2066) + value + QChar(0x2069) : value);
        }
    };
    fill(QLatin1String("{gross}"), money(figures.gross));
    fill(QLatin1String("{percent}"), share);
    fill(QLatin1String("{received}"), money(figures.agentAmount));
    content.lines << calculation;
    if (*figures.agentPercent >= 100) {
        content.lines << copy("You are already receiving the full commission for this deal.");
    }
    return content;
}

}  // namespace deal_wizard_ui

namespace {

constexpr int kBadge = 36;
constexpr int kHeaderGap = 12;
constexpr int kTileGap = 8;
constexpr int kTileMinWidth = 150;
constexpr int kTilePadding = 12;
constexpr int kTileIcon = 20;
constexpr int kLineGap = 8;

}  // namespace

// Paints the card's content, every colour read from the theme in force when it paints.
class CommissionCard::Body final : public QWidget {
public:
    explicit Body(QWidget* parent) : QWidget(parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    deal_wizard_ui::CommissionCardContent content;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return layoutHeight(width); }
    [[nodiscard]] QSize sizeHint() const override { return {3 * kTileMinWidth, layoutHeight(3 * kTileMinWidth + 2 * kTileGap)}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {kTileMinWidth, layoutHeight(kTileMinWidth)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& theme = DesignContext::instance().theme();
        const KivoPalette& colours = theme.palette;
        const Qt::Alignment start = text_direction::startEdge(layoutDirection());
        const auto visual = [this](const QRect& logical) { return QStyle::visualRect(layoutDirection(), rect(), logical); };
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setLayoutDirection(layoutDirection());
        const auto draw = [&painter, start, this](const QRect& box, const QString& text, bool wrap) {
            QTextOption option(start | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
            option.setTextDirection(text_direction::paragraph(text, layoutDirection()));
            option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
            painter.drawText(QRectF(box), wrap ? text : painter.fontMetrics().elidedText(text, Qt::ElideRight, box.width()), option);
        };
        const QColor behind = theme.scheme.surface;
        const int width = this->width();

        // The header: the round percent badge and the title in bold.
        const QRect badge = visual(QRect(0, 0, kBadge, kBadge));
        const QColor badgeFill = text_contrast::over(withAlpha(colours.primary, 0.16), behind);
        painter.setPen(Qt::NoPen);
        painter.setBrush(badgeFill);
        painter.drawEllipse(badge);
        app_icons::paint(painter, QRectF(badge).adjusted(8, 8, -8, -8), u"percent",
                         text_contrast::atLeast(colours.primaryText, {badgeFill}, 3.0));
        const QFont titleFont = this->titleFont();
        painter.setFont(titleFont);
        painter.setPen(theme.scheme.onSurface);
        const QRect title = visual(QRect(kBadge + kHeaderGap, 0, width - kBadge - kHeaderGap, kBadge));
        draw(title, content.title, false);

        // The figure tiles, as many on a line as fit, each icon, label and value on a faint tint.
        const int perRow = CommissionCard::tilesPerRow(width);
        const int tileWidth = (width - kTileGap * (perRow - 1)) / perRow;
        const int tileHeight = this->tileHeight();
        const QFont labelFont = design::font(theme.text.labelMedium);
        QFont valueFont = design::font(theme.text.titleSmall);
        valueFont.setBold(true);
        int top = kBadge + kTileGap * 2;
        for (std::size_t i = 0; i < content.figures.size(); ++i) {
            const auto& figure = content.figures[i];
            const int column = static_cast<int>(i) % perRow;
            const int row = static_cast<int>(i) / perRow;
            const QRect tile = visual(QRect(column * (tileWidth + kTileGap), top + row * (tileHeight + kTileGap), tileWidth, tileHeight));
            const QColor tint = tintColour(figure.tint, theme);
            const QColor fill = text_contrast::over(withAlpha(tint, 0.10), behind);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(QRectF(tile), 14, 14);
            const QRect inner = tile.adjusted(kTilePadding, kTilePadding, -kTilePadding, -kTilePadding);
            const QRect icon = QStyle::visualRect(layoutDirection(), inner, QRect(inner.topLeft(), QSize(kTileIcon, kTileIcon)));
            app_icons::paint(painter, QRectF(icon), figure.icon, text_contrast::atLeast(tint, {fill}, 3.0));
            const QFontMetrics labelMetrics(labelFont);
            const QFontMetrics valueMetrics(valueFont);
            QRect line(inner.left(), inner.top() + kTileIcon + 6, inner.width(), labelMetrics.height());
            painter.setFont(labelFont);
            painter.setPen(text_contrast::atLeast(colours.textSecondary, {fill}, 4.5));
            draw(line, figure.label, false);
            line = QRect(inner.left(), line.bottom() + 3, inner.width(), valueMetrics.height());
            painter.setFont(valueFont);
            painter.setPen(text_contrast::atLeast(tint, {fill}, 4.5));
            draw(line, figure.value, false);
        }
        const int rows = (static_cast<int>(content.figures.size()) + perRow - 1) / perRow;
        top += rows * tileHeight + (rows - 1) * kTileGap + kLineGap * 2;

        // The explanation lines, wrapped.
        const QFont lineFont = design::font(theme.text.bodySmall);
        const QFontMetrics lineMetrics(lineFont);
        painter.setFont(lineFont);
        painter.setPen(text_contrast::atLeast(colours.textSecondary, {behind}, 4.5));
        for (const QString& text : content.lines) {
            const QRect bounds = lineMetrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text);
            draw(QRect(0, top, width, bounds.height()), text, true);
            top += bounds.height() + kLineGap;
        }
    }

private:
    static QColor withAlpha(QColor colour, double alpha) {
        colour.setAlphaF(static_cast<float>(alpha));
        return colour;
    }
    static QColor tintColour(deal_wizard_ui::CommissionCardContent::Tint tint, const AppTheme& theme) {
        switch (tint) {
            case deal_wizard_ui::CommissionCardContent::Tint::orange:
                return theme.palette.warning;
            case deal_wizard_ui::CommissionCardContent::Tint::green:
                return theme.palette.successText;
            case deal_wizard_ui::CommissionCardContent::Tint::text:
                break;
        }
        return theme.scheme.onSurface;
    }
    [[nodiscard]] QFont titleFont() const {
        QFont font = design::font(DesignContext::instance().theme().text.titleSmall);
        font.setBold(true);
        return font;
    }
    [[nodiscard]] int tileHeight() const {
        const AppTheme& theme = DesignContext::instance().theme();
        QFont valueFont = design::font(theme.text.titleSmall);
        valueFont.setBold(true);
        return kTilePadding * 2 + kTileIcon + 6 + QFontMetrics(design::font(theme.text.labelMedium)).height() + 3 +
               QFontMetrics(valueFont).height();
    }
    [[nodiscard]] int layoutHeight(int width) const {
        const int perRow = CommissionCard::tilesPerRow(width);
        const int rows = (static_cast<int>(content.figures.size()) + perRow - 1) / perRow;
        int height = kBadge + kTileGap * 2 + rows * tileHeight() + (rows - 1) * kTileGap + kLineGap * 2;
        const QFontMetrics lineMetrics(design::font(DesignContext::instance().theme().text.bodySmall));
        for (const QString& text : content.lines) {
            height += lineMetrics.boundingRect(QRect(0, 0, std::max(width, 1), 10000), Qt::TextWordWrap, text).height() + kLineGap;
        }
        return height;
    }
};

CommissionCard::CommissionCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("deal_commission_card"));
    setAccessibleName(deal_wizard_ui::copy("Your commission"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* surface = deal_wizard_ui::panel(this);
    outer->addWidget(surface);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(16, 16, 16, 16);
    m_body = new Body(surface);
    column->addWidget(m_body);
}

void CommissionCard::setContent(deal_wizard_ui::CommissionCardContent content) {
    m_body->content = std::move(content);
    QStringList spoken{m_body->content.title};
    for (const auto& figure : m_body->content.figures) {
        spoken << figure.label + QStringLiteral(": ") + figure.value;
    }
    spoken << m_body->content.lines;
    setAccessibleName(spoken.join(QLatin1Char('\n')));
    m_body->updateGeometry();
    m_body->update();
}

const deal_wizard_ui::CommissionCardContent& CommissionCard::content() const {
    return m_body->content;
}

int CommissionCard::tilesPerRow(int width) {
    return std::clamp((width + kTileGap) / (kTileMinWidth + kTileGap), 1, 3);
}
