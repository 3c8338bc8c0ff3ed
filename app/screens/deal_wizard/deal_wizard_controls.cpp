// The deal wizard's own controls.
#include "screens/deal_wizard/deal_wizard_controls.h"

#include "kivo/forms/editor_form_kit.h"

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

SegmentedChoiceField::SegmentedChoiceField(const QString& label, QList<Option> options, QWidget* parent, QWidget* help)
    : QWidget(parent), m_options(std::move(options)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (help != nullptr) {
        auto* caption = new QHBoxLayout();
        caption->setSpacing(4);
        caption->addWidget(deal_wizard_ui::label(label, this, false, true));
        help->setParent(this);
        caption->addWidget(help, 0, Qt::AlignVCenter);
        caption->addStretch(1);
        column->addLayout(caption);
    } else {
        column->addWidget(deal_wizard_ui::label(label, this, false, true));
    }
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    for (const Option& option : m_options) {
        auto* button = deal_wizard_ui::glassButton(option.label, this);
        button->setObjectName(QStringLiteral("segment_") + option.value);
        button->setIcon(option.icon);
        row->addWidget(button, 1);
        m_buttons.append(button);
        button->setSyncAction([this, value = option.value] {
            if (m_onChanged) {
                m_onChanged(value);
            }
        });
    }
    column->addLayout(row);
    setAccessibleName(label);
    // The fills are the theme's: a theme switched while the field is shown gives it the new ones.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { setCurrent(m_current); });
}

void SegmentedChoiceField::setCurrent(const QString& value) {
    m_current = value;
    const KivoPalette& palette = design::palette();
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        const bool chosen = m_options[i].value == value;
        // The chosen option is filled in the primary colour; the others with the field fill.
        m_buttons[i]->setGlass(false);
        m_buttons[i]->setFill(chosen ? std::nullopt : std::optional<QColor>(deal_wizard_ui::fieldFillColor()));
        m_buttons[i]->setTextColor(chosen ? std::nullopt : std::optional<QColor>(palette.textPrimary));
        m_buttons[i]->setAccessibleDescription(chosen ? copy("Selected") : QString());
    }
}

ZeltoLiquidButton* SegmentedChoiceField::optionButton(const QString& value) const {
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

ReviewTile::ReviewTile(RatingData review, std::function<void(qint64)> onOpen, QWidget* parent)
    : QWidget(parent), m_review(std::move(review)), m_onOpen(std::move(onOpen)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    const QString name = m_review.customerName.value_or(QString());
    const double rating = m_review.rating ? m_review.rating->toDouble() : 0.0;
    auto* head = new QHBoxLayout();
    head->addWidget(deal_wizard_ui::label(name, this, true), 1);
    head->addWidget(deal_wizard_ui::label(QStringLiteral("★ ") + QString::number(rating, 'f', 1), this));
    column->addLayout(head);
    if (!m_review.createdAt.value_or(QString()).isEmpty()) {
        const QDateTime date = QDateTime::fromString(*m_review.createdAt, Qt::ISODate);
        column->addWidget(deal_wizard_ui::label(
            date.isValid() ? QLocale().toString(date.date(), QLocale::ShortFormat) : QStringLiteral("-"), this, false, true));
    }
    column->addWidget(deal_wizard_ui::label(
        copy("Deal Request") +
            QStringLiteral(": ") + m_review.serviceName.value_or(QString()),
        this, false, true));
    if (m_review.review) {
        const QString text = *m_review.review;
        auto* body = deal_wizard_ui::label(text.size() > 100 ? text.left(100) + QStringLiteral(" ...") + copy("read more") : text, this);
        column->addWidget(body);
    }
    setAccessibleName(name);
    setCursor(Qt::PointingHandCursor);
}

void ReviewTile::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (m_onOpen) {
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
