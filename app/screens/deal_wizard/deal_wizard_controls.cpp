// The deal wizard's own controls.
#include "screens/deal_wizard/deal_wizard_controls.h"

#include "kivo/forms/editor_form_kit.h"
#include "kivo/pages/status_pill.h"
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
#include "locale/main.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "kivo/controls/icon_button.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/bottom_sheet.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/painted_text.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"
#include "ui/controls/fitting_label.h"
#include "ui/controls/frame_animation.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QTextCharFormat>
#include <QBoxLayout>
#include <QRadialGradient>
#include <QGraphicsOpacityEffect>
#include <QEasingCurve>
#include <QGridLayout>
#include <QScreen>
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

// The English text itself is the key handed to the design context, so rewording a literal at a
// call site also changes what is looked up for the other language. Text put on screen without
// passing through here stays as it is written.
QString copy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// Lets plain literals be passed directly. The bytes are decoded as UTF-8 before the lookup, so a
// literal holding characters such as a bullet or Arabic letters reaches the other overload intact.
QString copy(const char* english) {
    return copy(QString::fromUtf8(english));
}

// The flag bold picks the text style as well as the weight: titleSmall when set, bodyMedium when
// not. Font and colour are resolved once, here, and stored in the label, so callers that want a
// smaller caption or another colour overwrite them on the returned view. The parent owns the
// label.
QLabel* label(const QString& text, QWidget* parent, bool bold, bool secondary) {
    const AppTheme& theme = DesignContext::instance().theme();
    auto* view = new FittingLabel(text, parent);
    view->setWordWrap(true);
    QFont font = design::font(bold ? theme.text.titleSmall : theme.text.bodyMedium);
    // Set on both paths, so the weight follows the flag and not whatever weight the theme's style
    // carries.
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

// The shorter side decides, so turning a window does not change the scale. A 390 x 844 area gives
// 390 / 390 = 1.0; 320 gives 0.82 and is raised to 0.9; 599 gives 1.54 and is cut to 1.1; 800
// gives 2.05 and is cut to 1.25. A page hosted in a section keeps 1.0 whatever its size.
double scaleFor(const QSize& size, bool sectionHosted) {
    if (sectionHosted) {
        return 1.0;
    }
    const double shortest = std::min(size.width(), size.height());
    const double upper = shortest >= 600 ? 1.25 : 1.1;
    return std::clamp(shortest / 390.0, 0.9, upper);
}

namespace {

// A dimming layer that covers its host and stays the host's size. It is a child of the host, so it
// goes with the host if nothing closes it earlier, and being a widget on top it receives the
// clicks meant for what lies under it.
class OverlayLayer final : public QWidget {
public:
    explicit OverlayLayer(QWidget* host) : QWidget(host) {
        setAttribute(Qt::WA_StyledBackground, true);
        // The scrim is painted by Qt's own background fill from the palette's Window colour, which
        // is why the class has no paintEvent. Without this flag the layer would not fill itself
        // with that colour.
        setAutoFillBackground(true);
        QPalette colours = palette();
        QColor scrim = DesignContext::instance().theme().scheme.scrim;
        scrim.setAlphaF(0.55F);
        colours.setColor(QPalette::Window, scrim);
        setPalette(colours);
        // A child widget is not told when its parent is resized, so the layer watches the host's
        // events. The geometry set right after covers the time before the first resize.
        host->installEventFilter(this);
        setGeometry(host->rect());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        }
        // False lets the host go on to handle the event itself; the layer just looks on.
        return false;
    }
};

}  // namespace

QColor fieldFillColor() {
    const KivoPalette& palette = design::palette();
    return colors::withOpacity(palette.textPrimary, main::appStore().isDarkMode() ? 0.08 : 0.06);
}

QWidget* panel(QWidget* parent) {
    auto* surface = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent);
    surface->setRadius(22);
    return surface;
}

// An empty code means that no language has been picked, and "en" then stands in, so callers can
// use the result without testing for an empty string.
QString sessionLanguageCode() {
    const QString code = main::appStore().selectedLanguageCode();
    return code.isEmpty() ? QStringLiteral("en") : code;
}

ZeltoLiquidButton* glassButton(const QString& text, QWidget* parent) {
    auto* button = new ZeltoLiquidButton(text, parent);
    button->setGlass(true);
    button->setAccessibleName(text);
    return button;
}

// Puts the content in the middle of a dimming layer over the host. The layer becomes the content's
// parent and owner, and the content's lifetime drives the layer's: deleting the content is how an
// overlay is closed. A caller that keeps the returned pointer must expect it to die soon after the
// content does.
QWidget* showOverlay(QWidget* host, QWidget* content, const QString& accessibleName) {
    auto* layer = new OverlayLayer(host);
    layer->setObjectName(QStringLiteral("deal_overlay"));
    layer->setAccessibleName(accessibleName);
    auto* layout = new QVBoxLayout(layer);
    layout->setContentsMargins(14, 14, 14, 14);
    // One stretch above and an equal one below centre the content vertically; the horizontal
    // centring comes from the alignment given with the content, which also keeps it at its own
    // width up to 520.
    layout->addStretch(1);
    content->setParent(layer);
    content->setMaximumWidth(520);
    layout->addWidget(content, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    // Closing runs through this connection. The layer's deletion is deferred to the event loop,
    // because the signal is sent from inside the content's destructor, while the layer is still
    // its parent.
    QObject::connect(content, &QObject::destroyed, layer, &QObject::deleteLater);
    layer->show();
    layer->raise();
    return layer;
}

// Asks before deleting. The box starts without a parent and gets one from showOverlay(). Both
// buttons close it by deleting the box, which takes the layer with it; Delete then runs onDelete.
// The callback is called without a test, so it must hold something callable.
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
        // deleteLater() just queues the deletion, so the box, its button and the callback stored
        // in the button's action are still alive while onDelete runs. A direct delete here would
        // destroy the running action.
        box->deleteLater();
        onDelete();
    });
    showOverlay(host, box, copy("Do you want to delete?"));
    // Done after showOverlay(), when the box has its parent and is on screen, so the keyboard
    // lands on the Delete button.
    remove->setFocus();
}

// Asks for camera or gallery and returns at once; the answer comes later through onChosen, with
// true for the camera. Closing the dialog without a choice calls nothing. The dialog deletes
// itself when it closes, so the returned pointer must not be kept beyond that.
QDialog* chooseSource(QWidget* host, std::function<void(bool camera)> onChosen) {
    // The picker's scale: the shortest side of the screen / 390, within 0.92 … 1.15.
    const QScreen* screen = host != nullptr ? host->screen() : nullptr;
    const QSize screenSize = screen != nullptr ? screen->size() : QSize(390, 390);
    // With a 1920 x 1080 screen the shortest side gives 1080 / 390 = 2.77, cut to 1.15; 340 gives
    // 0.87, raised to 0.92. The upper bound is what applies on common desktop screens.
    const double s = std::clamp(std::min(screenSize.width(), screenSize.height()) / 390.0, 0.92, 1.15);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("deal_source_choice"));
    auto* column = new QVBoxLayout(content);
    const int pad = static_cast<int>(std::lround(12 * s));
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(static_cast<int>(std::lround(4 * s)));
    // A glass panel as wide as the window, no close button of its own: a tap beside it or Escape
    // closes it without a choice.
    ZeltoLiquidDialog::Options options;
    options.insetPadding = QMargins(0, 24, 0, 24);
    options.placement = Qt::AlignVCenter;
    options.minWidth = 0;
    options.maxWidth = QWIDGETSIZE_MAX / 2;
    options.dismissOnTapBeside = true;
    auto* dialog = new ZeltoLiquidDialog(content, options, host);
    dialog->setAccessibleName(copy("Gallery"));
    // accept() and a dismissal both end in Qt's closing path, which honours this attribute and
    // deletes the dialog along with its rows.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    for (const bool camera : {true, false}) {
        auto* entry = new KivoListRow(camera ? copy("Camera") : copy("Gallery"), QString(),
                                      camera ? QStringLiteral("photo_camera") : QStringLiteral("photo_library"),
                                      content);
        entry->setObjectName(camera ? QStringLiteral("deal_source_camera") : QStringLiteral("deal_source_gallery"));
        entry->setLeadingIcon(26 * s, 24 * s);
        column->addWidget(entry);
        // Held as a guarded pointer because the row's handler may run when the dialog is already
        // on its way out; accept() is then skipped but the choice is still reported.
        QPointer<ZeltoLiquidDialog> shown(dialog);
        // The dialog is the connection's context, so the handler cannot run after the dialog has
        // been destroyed. Both rows keep their own copy of onChosen. The dialog is told to close
        // before the callback runs, so whatever the callback opens does not come up behind it.
        QObject::connect(entry, &TapControl::tapped, dialog, [shown, camera, onChosen] {
            if (shown) {
                shown->accept();
            }
            if (onChosen) {
                onChosen(camera);
            }
        });
    }
    // open() does not block, unlike exec(): the function goes on and returns while the dialog is
    // still showing.
    dialog->open();
    return dialog;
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
    // Tab moves on to the next field of the form. By default a multi-line editor would swallow the
    // key and insert a tab character.
    m_edit->setTabChangesFocus(true);
    m_edit->setFont(design::font(design::theme().text.bodyLarge));
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAccessibleName(placeholder);
    editor_form::growWithText(m_edit, minLines, maxLines);
    // The editor reports a change for typing and for setPlainText() alike. The flag raised in
    // setText() tells the two apart, so edited() carries what the user did and a value written by
    // the program does not echo back to its sender.
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_writing) {
            Q_EMIT edited(m_edit->toPlainText());
        }
    });
}

// Works the number of visible lines out from the editor's present height: 22 pixels are taken off
// and the rest is divided by the line spacing, rounded down. With a spacing of 20 a height of 82
// gives (82 - 22) / 20 = 3.
int WizardNotesField::shownLines() const {
    return (m_edit->height() - 22) / QFontMetrics(m_edit->font()).lineSpacing();
}

QString WizardNotesField::text() const {
    return m_edit->toPlainText();
}

// Writing the same text again is skipped on purpose: setPlainText() puts the cursor back at the
// start and clears the undo history, which would disturb someone typing when the owner hands back
// the value it has just received.
void WizardNotesField::setText(const QString& text) {
    if (text == m_edit->toPlainText()) {
        return;
    }
    // textChanged is sent from inside setPlainText(), so the flag has to be up around that one
    // call and down again straight after it; left up, it would silence the user's typing.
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
        // A pen is centred on its path. Moving the path in by half a pixel puts the 1-pixel
        // outline on whole pixels and inside the widget; on the bare rectangle half of it would be
        // cut off. The same inset is used by the other outlined controls here.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The field fill (as fieldFillColor: the text colour at 8 % in the dark theme, 6 % in the light one).
        const KivoPalette& palette = design::palette();
        painter.setPen(QPen(colors::withOpacity(palette.textPrimary, 0.08), 1.0));
        painter.setBrush(colors::withOpacity(palette.textPrimary, palette.dark ? 0.08 : 0.06));
        painter.drawRoundedRect(box, 14, 14);
    }
};

// Blends the four channels separately, alpha included, because the colours mixed for a segment
// share their ink and differ in opacity: 0.08 towards 0.22 at t = 0.5 gives 0.15. t must lie
// within 0 and 1, since QColor rejects channels outside that range.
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
    // The preferred width is ignored so that the equal stretch factors in the row give each option
    // the same share, whatever the length of its label. A label too long for its share is cut by
    // drawnLabel().
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(m_animation, &FrameAnimation::valueChanged, this, [this] { update(); });
    // Starts the animation at its end, so chosenShown() gives the resting value m_to before there
    // has been a first change.
    m_animation->setValue(1.0);
}

// How far the chosen look is shown, between the value at which the last change began and the one
// it heads for. From 0 to 1 with the animation at 0.25 gives 0.25; from 0.6 to 0 at 0.5 gives 0.3.
double SegmentOptionButton::chosenShown() const {
    return m_from + (m_to - m_from) * m_animation->value();
}

void SegmentOptionButton::setChosen(bool chosen) {
    // Set before the early return, so a call that does not change the state still refreshes the
    // description, for instance after the language has changed.
    setAccessibleDescription(chosen ? copy("Selected") : QString());
    if (chosen == m_chosen) {
        return;
    }
    m_chosen = chosen;
    // Read before m_to is replaced, since chosenShown() depends on both ends. An option that is
    // let go when it is 60 % lit therefore fades from 0.6 and does not jump to full first.
    m_from = chosenShown();
    m_to = chosen ? 1.0 : 0.0;
    // Nobody would see a hidden option fade, and some users ask for less motion; in both cases the
    // end state is taken at once.
    if (!isVisible() || kivo_motion::reduceMotion(this)) {
        m_animation->setValue(1.0);
        // The animation may already stand at 1.0, so the repaint is requested here and not left to
        // a valueChanged signal.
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

// The label gets the width left after the 18-pixel icon, the 6-pixel gap and 20 for the two sides:
// a button 100 wide leaves 56. The weight measured is the one that will be painted, or the cut
// would not match. A button narrower than 44 leaves 0 and not a negative width.
QString SegmentOptionButton::drawnLabel() const {
    const QFontMetrics metrics(labelFont(m_chosen ? 700 : 600));
    return metrics.elidedText(m_label, Qt::ElideRight, std::max(0, width() - 20 - 18 - 6));
}

QSize SegmentOptionButton::sizeHint() const {
    // Measured in the bold weight of the chosen state even when the option is not chosen, so that
    // choosing it does not change the size it asks for.
    const QFontMetrics metrics(labelFont(700));
    return {metrics.horizontalAdvance(m_label) + 20 + 18 + 6, std::max(18, metrics.height()) + 24};
}

QSize SegmentOptionButton::minimumSizeHint() const {
    // Room for the icon and the sides alone; the label may be cut away completely before the
    // button refuses to shrink.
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
    // With nothing left of the label to draw the gap goes too, so that the icon stands exactly in
    // the middle.
    const int gap = shown.isEmpty() ? 0 : 6;
    const int total = 18 + gap + metrics.horizontalAdvance(shown);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double left = (width() - total) / 2.0;
    // Icon and label are centred as one group, and right to left the two swap places. At a width
    // of 120 with a label of 40 the group is 64 wide and starts at 28: the icon is at 28 and the
    // text at 52, or, mirrored, the text at 28 and the icon at 120 - 28 - 18 = 74.
    const double iconX = rtl ? width() - left - 18 : left;
    app_icons::paint(painter, QRectF(iconX, (height() - 18) / 2.0, 18, 18), m_icon,
                     mixed(colors::withOpacity(ink, 0.75), ink, t));
    painter.setFont(font);
    painter.setPen(mixed(colors::withOpacity(ink, 0.78), ink, t));
    const QRectF text(rtl ? left : left + 18 + gap, 0, metrics.horizontalAdvance(shown) + 1, height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
}

// Builds one button per option in the order given, so m_buttons and m_options share their indexes;
// setCurrent() and optionButton() rely on that. The help widget is optional; when given, the field
// becomes its parent and it stands at the end of the caption.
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
        // A tap just reports the option's value and does not light the button. The owner decides,
        // and calls setCurrent() to show the new choice; if it does not, the old one stays lit.
        connect(button, &TapControl::tapped, this, [this, value = option.value] {
            if (m_onChanged) {
                m_onChanged(value);
            }
        });
    }
    column->addWidget(track);
    setAccessibleName(label);
}

// Goes through the buttons and compares values, so the previous choice is switched off in the same
// pass. A value that matches no option leaves them all unlit, yet it is still remembered as the
// current one.
void SegmentedChoiceField::setCurrent(const QString& value) {
    m_current = value;
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setChosen(m_options[i].value == value);
    }
}

// Gives the first option with that value, or null when there is none, so callers must test the
// result.
SegmentOptionButton* SegmentedChoiceField::optionButton(const QString& value) const {
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        if (m_options[i].value == value) {
            return m_buttons[i];
        }
    }
    return nullptr;
}

// ---- ID and passport picker -------------------------------------------------------------------------

namespace {
// The scale of the picker and its tiles: the shortest side of the screen / 390, within 0.92 … 1.15.
double pickerScale(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    const QSize size = screen != nullptr ? screen->size() : QSize(390, 390);
    return std::clamp(std::min(size.width(), size.height()) / 390.0, 0.92, 1.15);
}

// One chosen file on a glass panel: a 44 × s square with the picture (cropped to fill) or the file's
// icon (20 × s) on a faint tinted square with a thin border; the name in bold over "Online" or "Local",
// each on one elided line; a red close mark (18 × s) that removes the file.
class AttachmentTile final : public QWidget {
public:
    AttachmentTile(double s, const QString& title, const QString& subtitle, const QString& icon,
                   std::optional<QString> picture, std::function<void()> onRemove, QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("deal_attachment_tile"));
        setAccessibleName(title);
        auto* surface = new ZeltoSurface(ZeltoSurfaceRole::denseContent, ZeltoSurfaceLevel::standard, this);
        surface->setRadius(14 * s);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(surface);
        auto* row = new QHBoxLayout(surface);
        const int pad = static_cast<int>(std::lround(10 * s));
        row->setContentsMargins(pad, pad, pad, pad);
        row->setSpacing(static_cast<int>(std::lround(10 * s)));
        const int square = static_cast<int>(std::lround(44 * s));
        // The caller passes a picture for image files alone; a file of another kind arrives
        // without one and gets its icon in a square of the same size, so the text beside it starts
        // at the same place in both cases.
        if (picture) {
            CachedImageWidget::Options options;
            options.height = square;
            options.width = square;
            options.fit = ImageFit::cover;
            options.radius = 10 * s;
            auto* image = new CachedImageWidget(*picture, options, surface);
            image->setFixedSize(square, square);
            row->addWidget(image);
        } else {
            auto* badge = new IconSquare(icon, s, surface);
            badge->setFixedSize(square, square);
            row->addWidget(badge);
        }
        auto* column = new QVBoxLayout();
        column->setSpacing(static_cast<int>(std::lround(2 * s)));
        const KivoTextTheme& text = DesignContext::instance().theme().text;
        for (const bool first : {true, false}) {
            auto* line = new FittingLabel(first ? title : subtitle, surface);
            line->setWordWrap(false);
            // Keeps a long file name from widening the tile: the label takes the width the column
            // has and does not ask for its full text width, which would push the two columns of
            // the grid out of balance.
            line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            line->setFont(design::font(first ? text.titleSmall.withSize(text.titleSmall.size * s).withWeight(700)
                                             : text.bodySmall.withSize(text.bodySmall.size * s)));
            // A function is handed over and not a colour, so that the palette is looked up again
            // each time the colour is asked for and the text can follow a change of theme.
            line->followColour(first ? std::function<QColor()>([] { return design::palette().textPrimary; })
                                     : std::function<QColor()>([] { return design::palette().textSecondary; }));
            line->setAccessibleName(first ? title : subtitle);
            line->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) | Qt::AlignVCenter);
            column->addWidget(line);
        }
        row->addLayout(column, 1);
        const int mark = static_cast<int>(std::lround(18 * s));
        auto* remove = new KivoIconButton(QStringLiteral("close"), copy("Delete") + QLatin1Char(' ') + title,
                                          std::max(mark + 12, 32), mark, surface);
        remove->setObjectName(QStringLiteral("deal_attachment_remove"));
        remove->setColor(design::palette().danger);
        QObject::connect(remove, &TapControl::tapped, this, [onRemove = std::move(onRemove)] {
            if (onRemove) {
                onRemove();
            }
        });
        row->addWidget(remove);
    }

private:
    class IconSquare final : public QWidget {
    public:
        IconSquare(QString icon, double s, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)), m_s(s) {}

    protected:
        void paintEvent(QPaintEvent*) override {
            const KivoPalette& palette = design::palette();
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(colors::withOpacity(palette.textPrimary, 0.12), 1.0));
            painter.setBrush(colors::withOpacity(palette.primary, 0.08));
            const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            painter.drawRoundedRect(box, 10 * m_s, 10 * m_s);
            const double side = 20 * m_s;
            app_icons::paint(painter, QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), m_icon,
                             palette.textSecondary);
        }

    private:
        QString m_icon;
        double m_s;
    };
};
}  // namespace

// The upload box: a glass panel with a dashed outline in the primary colour; empty, the upload icon
// over the upload title and subtitle; with a first picture, that picture cropped to fill; else the
// folder, the count of attachments, the hint and a chevron.
class DealUploadBox final : public TapControl {
public:
    DealUploadBox(const IdPassportPicker::Texts& texts, double s, QWidget* parent)
        : TapControl(parent, 0.985), m_texts(texts), m_s(s) {
        setObjectName(QStringLiteral("deal_upload_box"));
        setFocusRingRadius(16 * s);
        setFixedHeight(static_cast<int>(std::lround(texts.boxHeight * s)));
        setAccessibleName(texts.uploadTitle);
    }
    // Takes the files to stand for; just the first is previewed. A local image is decoded here and
    // now, a web image is requested and arrives later, and for another kind of file no picture is
    // set, which makes paintContent() draw the folder row.
    void show(const QStringList& files) {
        m_files = files;
        // Dropped before anything is loaded, so the preview of an earlier first file is not shown
        // while the new one is on its way, nor when it turns out to be unreadable.
        m_picture = QImage();
        if (!files.isEmpty() && IdPassportPicker::isImage(files.first()) && !IdPassportPicker::isWebAddress(files.first())) {
            QImageReader reader(files.first());
            // Applies the orientation stored in the file, without which photos taken with a turned
            // phone would lie on their side.
            reader.setAutoTransform(true);
            // The size can come from the file's header before decoding, which allows the reader to
            // shrink while it decodes: 4000 x 3000 comes in as 1280 x 960. Smaller pictures are
            // left alone, and where the format cannot tell its size the picture is decoded as it
            // is.
            const QSize size = reader.size();
            if (size.isValid() && std::max(size.width(), size.height()) > 1280) {
                reader.setScaledSize(size.scaled(1280, 1280, Qt::KeepAspectRatio));
            }
            m_picture = reader.read();
        } else if (!files.isEmpty() && IdPassportPicker::isImage(files.first())) {
            QPointer<DealUploadBox> self(this);
            const QString first = files.first();
            // The answer may come after the box is gone or after another file has become the first
            // one. Both are checked, so a late picture cannot appear over the wrong list.
            cached_image::loadNetworkImage(first, 1280, this, [self, first](const QImage& image) {
                if (self && !self->m_files.isEmpty() && self->m_files.first() == first) {
                    self->m_picture = image;
                    self->update();
                }
            });
        }
        // An empty list yields no lines, which is why the description falls back to the upload
        // subtitle in that case.
        const QStringList lines = IdPassportPicker::summaryLines(static_cast<int>(files.size()));
        setAccessibleDescription(files.isEmpty() ? m_texts.uploadSubtitle : lines.join(QStringLiteral(" • ")));
        update();
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        const KivoTextTheme& text = DesignContext::instance().theme().text;
        painter.setRenderHint(QPainter::Antialiasing);
        // The dashed outline is 1.5 wide and centred on this box, so 0.75 of it lies outside; an
        // inset of 1 keeps that part within the widget.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const double radius = 16 * m_s;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::withOpacity(palette.surfaceCard, 0.72));
        painter.drawRoundedRect(box, radius, radius);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Three looks, tested in this order: no files, a picture at hand, a first file that is not
        // an image. A first file that is an image but has no picture, because it is still loading
        // or could not be read, matches none of them and shows the bare panel with its outline.
        if (m_files.isEmpty()) {
            const double icon = 30 * m_s;
            const QFont title = design::font(text.titleSmall.withSize(text.titleSmall.size * m_s).withWeight(700));
            const QFont subtitle = design::font(text.bodySmall.withSize(text.bodySmall.size * m_s));
            const double lineA = QFontMetricsF(title).height();
            const double lineB = QFontMetricsF(subtitle).height();
            // The height of icon, title and subtitle with the gaps between them, used to centre
            // the block. At scale 1 with line heights of 20 and 16 it is 30 + 8 + 20 + 2 + 16 =
            // 76, so drawing starts 38 above the middle.
            const double total = icon + 8 * m_s + lineA + 2 * m_s + lineB;
            double y = box.center().y() - total / 2;
            app_icons::paint(painter, QRectF(box.center().x() - icon / 2, y, icon, icon), u"upload_file", palette.primaryText);
            y += icon + 8 * m_s;
            painter.setFont(title);
            painter.setPen(palette.textPrimary);
            painter.drawText(QRectF(box.left() + 8, y, box.width() - 16, lineA), Qt::AlignCenter,
                             QFontMetricsF(title).elidedText(m_texts.uploadTitle, Qt::ElideRight, box.width() - 16));
            y += lineA + 2 * m_s;
            painter.setFont(subtitle);
            painter.setPen(palette.textSecondary);
            painter.drawText(QRectF(box.left() + 8, y, box.width() - 16, lineB), Qt::AlignCenter,
                             QFontMetricsF(subtitle).elidedText(m_texts.uploadSubtitle, Qt::ElideRight, box.width() - 16));
        } else if (!m_picture.isNull()) {
            QPainterPath clip;
            // The picture stays 4 inside the box to leave the dashed outline free, and the corner
            // radius shrinks by the same 4 so that the two curves run parallel.
            clip.addRoundedRect(box.adjusted(4, 4, -4, -4), radius - 4, radius - 4);
            // The clip has to be undone before the outline is drawn; left in place it would cut
            // the outline away, since that runs outside the clipped area.
            painter.save();
            painter.setClipPath(clip);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(cached_image::fitRect(QSizeF(m_picture.size()), box, ImageFit::cover), m_picture);
            painter.restore();
        } else if (!IdPassportPicker::isImage(m_files.first())) {
            const QStringList lines = IdPassportPicker::summaryLines(static_cast<int>(m_files.size()));
            const double icon = 30 * m_s;
            const double pad = 16 * m_s;
            const double chevron = 20 * m_s;
            const QRectF folder(rtl ? box.right() - pad - icon : box.left() + pad, box.center().y() - icon / 2, icon, icon);
            app_icons::paint(painter, folder, u"folder_open", palette.primaryText);
            app_icons::paintMirrored(painter,
                                     QRectF(rtl ? box.left() + pad : box.right() - pad - chevron,
                                            box.center().y() - chevron / 2, chevron, chevron),
                                     u"chevron_right", palette.textSecondary, rtl);
            const QFont first = design::font(text.titleSmall.withSize(text.titleSmall.size * m_s).withWeight(700));
            const QFont second = design::font(text.bodySmall.withSize(text.bodySmall.size * m_s));
            // The text lies between the folder and the chevron, which swap sides right to left. At
            // scale 1 in a box 300 wide, left to right, the folder covers 17 to 47, the text
            // starts at 59 and ends at 253, giving 194. In a very narrow box the width stops at 0.
            const double textLeft = rtl ? box.left() + pad + chevron + 10 * m_s : folder.right() + 12 * m_s;
            const double textRight = rtl ? folder.left() - 12 * m_s : box.right() - pad - chevron - 10 * m_s;
            const double width = std::max(0.0, textRight - textLeft);
            const double lineA = QFontMetricsF(first).height();
            const double lineB = QFontMetricsF(second).height();
            const double top = box.center().y() - (lineA + lineB + 2 * m_s) / 2;
            const Qt::Alignment align = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            painter.setFont(first);
            painter.setPen(palette.textPrimary);
            painter.drawText(QRectF(textLeft, top, width, lineA), align,
                             QFontMetricsF(first).elidedText(lines.value(0), Qt::ElideRight, width));
            painter.setFont(second);
            painter.setPen(palette.textSecondary);
            painter.drawText(QRectF(textLeft, top + lineA + 2 * m_s, width, lineB), align,
                             QFontMetricsF(second).elidedText(lines.value(1), Qt::ElideRight, width));
        }
        // Drawn last, over the panel and over whatever the state put on it.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette.primaryText, 1.5, Qt::DashLine));
        painter.drawRoundedRect(box, radius, radius);
    }

private:
    IdPassportPicker::Texts m_texts;
    double m_s;
    QStringList m_files;
    QImage m_picture;
};

namespace {
// A round badge tinted in the primary colour holding the header's icon.
class HeaderBadge final : public QWidget {
public:
    HeaderBadge(QString icon, int size, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)) {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const KivoPalette& palette = design::palette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::withOpacity(palette.primary, 0.14));
        painter.drawEllipse(QRectF(rect()));
        const double side = width() * 0.55;
        app_icons::paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), m_icon,
                         palette.primaryText);
    }

private:
    QString m_icon;
};
}  // namespace

// Two lines for the box, the count and a hint: three files give "3 attachments selected". With no
// files the list is empty, so readers either test for that first or use value(), which gives an
// empty string for a missing line.
QStringList IdPassportPicker::summaryLines(int count) {
    if (count <= 0) {
        return {};
    }
    const QString first = count == 1 ? QStringLiteral("1 attachment selected")
                                     : QString::number(count) + QStringLiteral(" attachments selected");
    return {first, QStringLiteral("Tap to add/replace • Remove from list below")};
}

// The order matters at the end: rebuild() writes to the upload box and to the list layout, so both
// must exist before it runs. The initial paths are shown as they are given, without calling the
// picked callback.
IdPassportPicker::IdPassportPicker(Texts texts, QStringList initialPaths, QWidget* parent)
    : QWidget(parent), m_texts(std::move(texts)), m_files(std::move(initialPaths)) {
    const double s = pickerScale(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(std::lround(8 * s)));
    auto* header = new QHBoxLayout();
    header->setSpacing(static_cast<int>(std::lround(10 * s)));
    header->addWidget(new HeaderBadge(m_texts.headerIcon, static_cast<int>(std::lround(36 * s)), this), 0, Qt::AlignTop);
    auto* headerText = new QVBoxLayout();
    headerText->setSpacing(0);
    headerText->addWidget(deal_wizard_ui::label(m_texts.title.trimmed(), this, true));
    headerText->addWidget(deal_wizard_ui::label(m_texts.subtitle.trimmed(), this, false, true));
    header->addLayout(headerText, 1);
    column->addLayout(header);
    m_box = new DealUploadBox(m_texts, s, this);
    column->addWidget(m_box);
    connect(m_box, &TapControl::tapped, this, [this] {
        // The choice dialog belongs to the window and can outlive this picker, so its callback
        // holds a guarded pointer and does nothing once the picker is gone.
        QPointer<IdPassportPicker> self(this);
        deal_wizard_ui::chooseSource(window(), [self](bool camera) {
            if (self) {
                // Starts the picking coroutine from ordinary code. Nothing waits for its result,
                // hence the empty continuation; the picker serves as the context for it.
                QCoro::connect(self->pick(camera), self.data(), [] {});
            }
        });
    });
    // The note in a small secondary style.
    auto* note = deal_wizard_ui::label(
        copy("Note: You can upload images with 'jpg', 'png', 'jpeg' extensions & you can select multiple images"), this,
        false, true);
    note->setFont(design::font(DesignContext::instance().theme().text.bodySmall));
    column->addWidget(note);
    m_list = new QVBoxLayout();
    column->addLayout(m_list);
    setAccessibleName(m_texts.title);
    rebuild();
}

// A plain prefix test, which takes in https as well. It is case-sensitive, and whatever does not
// begin this way is treated as a local path, so absolute file paths fall on the local side.
bool IdPassportPicker::isWebAddress(const QString& path) {
    return path.startsWith(QLatin1String("http"));
}

// Judges by the ending of the name and does not open the file. Case does not matter: "SCAN.JPG"
// counts as an image. A file with an image ending but other content is still treated as one here
// and fails later, when it is decoded.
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
    // The query is cut off before the last slash is looked for, so a slash inside the query cannot
    // be taken for the end of the folder part: "files/id.png?v=2" gives "id.png". A path that ends
    // in a slash leaves nothing and gets a general name.
    QString name = path.section(QLatin1Char('?'), 0, 0);
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    name = (slash >= 0 ? name.mid(slash + 1) : name).trimmed();
    if (name.isEmpty()) {
        return isWebAddress(path) ? QStringLiteral("Attachment") : QStringLiteral("File");
    }
    return name;
}

// For the owner to push a list into the picker. An equal list changes nothing, so tiles are not
// rebuilt and pictures not loaded again, and m_onPicked is not called, which keeps the owner from
// being told what it has just said.
void IdPassportPicker::setFiles(const QStringList& files) {
    if (files != m_files) {
        m_files = files;
        rebuild();
    }
}

QCoro::Task<void> IdPassportPicker::pick(bool camera) {
    // Taken before the wait: the user may leave the page while the file dialog is open, and the
    // coroutine then resumes with the picker already destroyed.
    QPointer<IdPassportPicker> self(this);
    if (camera) {
        // No camera service on this desktop: say so and leave the list as it was.
        common::showAppToast(copy("The camera is not available on this computer."), AppToastType::info);
        co_return;
    }
    auto* picker = platform_services::get<platform::FilePicker>();
    if (picker == nullptr) {
        // Where no file picker is registered the tap ends here quietly, and the list stays as it
        // was.
        co_return;
    }
    auto picking = picker->pickImages(true);
    const QStringList picked = co_await std::move(picking);
    // The guard is tested before anything of this object is touched. An empty result, as after
    // cancelling, leaves the list alone and does not call back.
    if (!self || picked.isEmpty()) {
        co_return;
    }
    // New files are added behind the ones already there, and the same file picked twice is listed
    // twice. The callback receives the complete list, not just the new paths, so the owner can
    // store it as it comes.
    m_files.append(picked);
    rebuild();
    if (m_onPicked) {
        m_onPicked(m_files);
    }
}

// Redraws everything that depends on the files: the upload box first, then the heading and the
// tiles, which are thrown away and made afresh. It must be called after each change of m_files,
// since nothing else watches the list.
void IdPassportPicker::rebuild() {
    m_box->show(m_files);
    // takeAt() hands the layout item over to the caller and leaves its widget alone, so both have
    // to be deleted; without the first delete the old tiles would stay visible under the new ones.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_files.isEmpty()) {
        return;
    }
    // "Attachments", "Online" and "Local" are kept as written in both languages.
    m_list->addWidget(deal_wizard_ui::label(QStringLiteral("Attachments"), this, true));
    // Two tiles side by side, 12 × s apart.
    const double s = pickerScale(this);
    auto* grid = new QWidget(this);
    auto* tiles = new QGridLayout(grid);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setHorizontalSpacing(static_cast<int>(std::lround(12 * s)));
    tiles->setVerticalSpacing(static_cast<int>(std::lround(12 * s)));
    tiles->setColumnStretch(0, 1);
    tiles->setColumnStretch(1, 1);
    int index = 0;
    for (const QString& path : m_files) {
        // The query is removed here too, so a stored PDF whose address carries parameters still
        // gets the PDF icon. For an image the icon is passed along but not shown, since the tile
        // then has a picture.
        const QString lower = path.section(QLatin1Char('?'), 0, 0).toLower();
        const QString icon = isImage(path) ? QStringLiteral("image")
                             : lower.endsWith(QLatin1String(".pdf")) ? QStringLiteral("picture_as_pdf")
                                                                     : QStringLiteral("attach_file");
        QPointer<IdPassportPicker> self(this);
        auto* tile = new AttachmentTile(s, fileName(path), isWebAddress(path) ? QStringLiteral("Online") : QStringLiteral("Local"), icon,
                                        isImage(path) ? std::optional<QString>(path) : std::nullopt,
                                        [self, path] {
                                            if (self && self->m_onRemove) {
                                                self->m_onRemove(path);
                                            }
                                        },
                                        grid);
        // Fills the two columns row by row: index 0 and 1 make the first row, index 3 lands in row
        // 1, column 1. A single last tile keeps its half of the width.
        tiles->addWidget(tile, index / 2, index % 2);
        ++index;
    }
    m_list->addWidget(grid);
}

// ---- Developer picker field -------------------------------------------------------------------------

namespace {
// The finance tier's dot: a 10 × 10 circle of its colour in a soft glow of the colour at 55 %.
QColor tierColour(DeveloperPickerState::Dot dot) {
    const KivoPalette& palette = design::palette();
    switch (dot) {
        case DeveloperPickerState::Dot::green:
            return palette.success;
        case DeveloperPickerState::Dot::red:
            return palette.danger;
        case DeveloperPickerState::Dot::neutral:
            return colors::withOpacity(palette.textPrimary, 0.38);
        case DeveloperPickerState::Dot::amber:
            // Amber leaves the switch and shares the return at the end, which is also where a
            // value outside the listed ones would come out.
            break;
    }
    return palette.warning;
}

void paintTierDot(QPainter& painter, QPointF centre, DeveloperPickerState::Dot dot) {
    const QColor colour = tierColour(dot);
    // The glow reaches 5 + 1 + 6 = 12 pixels. Its middle stop lies at 0.45 x 12 = 5.4, just
    // outside the solid disc of radius 5, so what is seen of the glow begins at about 0.55 x 0.6 =
    // 33 % and fades to nothing at the edge.
    QRadialGradient glow(centre, 5 + 1 + 6);
    glow.setColorAt(0.0, colors::withOpacity(colour, 0.55));
    glow.setColorAt(0.45, colors::withOpacity(colour, 0.55 * 0.6));
    glow.setColorAt(1.0, colors::withOpacity(colour, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, 12.0, 12.0);
    painter.setBrush(colour);
    painter.drawEllipse(centre, 5.0, 5.0);
}
}  // namespace

// The developer field: the label "Select Developer" small above, the chosen developer's tier dot, name
// and tier label (else the placeholder), and a down arrow, on the field fill (the text colour at 6 %).
class DeveloperFieldBox final : public TapControl {
public:
    explicit DeveloperFieldBox(QWidget* parent) : TapControl(parent, 0.99) {
        setObjectName(QStringLiteral("deal_developer_field"));
        setFocusRingRadius(14);
        setFixedHeight(64);
        setAccessibleName(copy("Select Developer"));
    }
    void show(std::optional<CategoryData> developer) {
        m_developer = std::move(developer);
        // A developer without an id counts as not chosen, here and again when painting, so the
        // field then shows its placeholder even if a name is present.
        const bool chosen = m_developer && m_developer->id;
        setAccessibleDescription(chosen ? m_developer->name.value_or(QString()) : QString());
        update();
    }
    void setError(bool error) {
        m_errorShown = error;
        update();
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        const KivoTextTheme& text = DesignContext::instance().theme().text;
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(m_errorShown ? QPen(palette.danger, 1.2) : Qt::NoPen);
        painter.setBrush(colors::withOpacity(palette.textPrimary, 0.06));
        painter.drawRoundedRect(box, 14, 14);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double inset = 14;
        const double arrow = 22;
        const QRectF content = box.adjusted(inset, 8, -inset, -8);
        const QFont small = design::font(text.bodySmall);
        const QFontMetricsF smallMetrics(small);
        const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        painter.setFont(small);
        painter.setPen(palette.textSecondary);
        painter.drawText(QRectF(content.left(), content.top(), content.width(), smallMetrics.height()), start,
                         copy("Select Developer"));
        // What the small caption leaves of the content area. The field is 64 high, so the content
        // runs from 8.5 to 55.5; with a caption 16 high this line starts at 26.5 and is 29 high.
        // Dot, name, tier and arrow are centred on it.
        const QRectF line(content.left(), content.top() + smallMetrics.height() + 2, content.width(),
                          content.height() - smallMetrics.height() - 2);
        app_icons::paint(painter, QRectF(rtl ? line.left() : line.right() - arrow, line.center().y() - arrow / 2, arrow, arrow),
                         u"keyboard_arrow_down", palette.textSecondary);
        const double textStart = rtl ? line.right() : line.left();
        // Width for the text beside the arrow and its gap of 8. In a field 300 wide the content is
        // 271, which leaves 241, and 223 once the dot and its gap have taken their 18.
        double room = line.width() - arrow - 8;
        const QFont body = design::font(text.bodyLarge);
        if (m_developer && m_developer->id) {
            paintTierDot(painter, QPointF(rtl ? textStart - 5 : textStart + 5, line.center().y()),
                         DeveloperPickerState::tierDot(m_developer->color));
            room -= 18;
            const QString tier = DeveloperPickerState::tierLabel(m_developer->color);
            const double tierWidth = tier.isEmpty() ? 0 : smallMetrics.horizontalAdvance(tier) + 10;
            const QFontMetricsF metrics(body);
            // The tier label is measured first and keeps its full width; the name gets the rest
            // and is the one to be cut. Where the label alone is wider than the room, the name is
            // given 0.
            const QString name = metrics.elidedText(m_developer->name.value_or(QString()), Qt::ElideRight,
                                                    std::max(0.0, room - tierWidth));
            const double nameWidth = metrics.horizontalAdvance(name) + 1;
            painter.setFont(body);
            painter.setPen(palette.textPrimary);
            const double nameLeft = rtl ? textStart - 18 - nameWidth : textStart + 18;
            painter.drawText(QRectF(nameLeft, line.top(), nameWidth, line.height()), start, name);
            if (!tier.isEmpty()) {
                painter.setFont(small);
                painter.setPen(palette.textSecondary);
                const double tierLeft = rtl ? nameLeft - tierWidth : nameLeft + nameWidth + 10;
                painter.drawText(QRectF(tierLeft, line.top(), tierWidth, line.height()), start, tier);
            }
        } else {
            painter.setFont(body);
            painter.setPen(palette.textSecondary);
            painter.drawText(QRectF(rtl ? line.left() + arrow + 8 : line.left(), line.top(), room, line.height()), start,
                             copy("Select Developer"));
        }
    }

private:
    std::optional<CategoryData> m_developer;
    bool m_errorShown = false;
};

namespace {
// One developer of the sheet: tier dot, name (one line, elided), the tier label as a small pill; the
// chosen one on a faint highlight with a check mark at its end; a 1-pixel divider under each row.
class DeveloperRow final : public TapControl {
public:
    DeveloperRow(CategoryData developer, bool chosen, QWidget* parent)
        : TapControl(parent, 0.99), m_developer(std::move(developer)), m_chosen(chosen) {
        setAccessibleName(m_developer.name.value_or(QString()));
        setAccessibleDescription(chosen ? copy("Selected") : QString());
        setFocusRingRadius(10);
        setFixedHeight(52);
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        const KivoTextTheme& text = DesignContext::instance().theme().text;
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        if (m_chosen) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors::withOpacity(palette.primary, 0.08));
            painter.drawRoundedRect(box.adjusted(0, 2, 0, -2), 10, 10);
        }
        painter.setPen(QPen(palette.divider, 1.0));
        painter.drawLine(QPointF(box.left() + 8, box.bottom() - 0.5), QPointF(box.right() - 8, box.bottom() - 0.5));
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double pad = 12;
        // Zero when the row is not chosen, so the terms for the check mark drop out of the width
        // sum below and the name can use that space.
        const double check = m_chosen ? 20 : 0;
        paintTierDot(painter, QPointF(rtl ? box.right() - pad - 5 : box.left() + pad + 5, box.center().y()),
                     DeveloperPickerState::tierDot(m_developer.color));
        if (m_chosen) {
            app_icons::paint(painter, QRectF(rtl ? box.left() + pad : box.right() - pad - check, box.center().y() - check / 2, check, check),
                             u"check", palette.primaryText);
        }
        const QString tier = DeveloperPickerState::tierLabel(m_developer.color);
        const QFont small = design::font(text.labelSmall.withWeight(700));
        const QFontMetricsF smallMetrics(small);
        const double pillWidth = tier.isEmpty() ? 0 : smallMetrics.horizontalAdvance(tier) + 16;
        const QFont body = design::font(text.bodyLarge);
        const QFontMetricsF metrics(body);
        // What is left for the name after the sides, the dot, the check mark and the pill. A
        // chosen row 400 wide with a pill of 60 leaves 400 - 24 - 18 - 28 - 68 = 262. An absent
        // part takes its gap with it.
        const double room = box.width() - 2 * pad - 18 - (check > 0 ? check + 8 : 0) - (pillWidth > 0 ? pillWidth + 8 : 0);
        const QString name = metrics.elidedText(m_developer.name.value_or(QString()), Qt::ElideRight, std::max(0.0, room));
        const double nameWidth = metrics.horizontalAdvance(name) + 1;
        const double nameLeft = rtl ? box.right() - pad - 18 - nameWidth : box.left() + pad + 18;
        painter.setFont(body);
        painter.setPen(palette.textPrimary);
        painter.drawText(QRectF(nameLeft, 0, nameWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, name);
        if (!tier.isEmpty()) {
            // The pill follows directly after the name as drawn and is not lined up at the end of
            // the row, so its place varies with the length of the name.
            const double pillLeft = rtl ? nameLeft - 8 - pillWidth : nameLeft + nameWidth + 8;
            const QRectF pill(pillLeft, box.center().y() - (smallMetrics.height() + 6) / 2, pillWidth, smallMetrics.height() + 6);
            const QColor base = tierColour(DeveloperPickerState::tierDot(m_developer.color));
            painter.setPen(QPen(colors::withOpacity(base, 0.40), 1.0));
            painter.setBrush(colors::withOpacity(base, 0.14));
            painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
            painter.setFont(small);
            painter.setPen(status_pill::textColorOf(base, palette.surfaceElevated));
            painter.drawText(pill, Qt::AlignCenter, tier);
        }
    }

private:
    CategoryData m_developer;
    bool m_chosen;
};
}  // namespace

// Shows the state's chosen developer and offers the others in a sheet. The field does not write to
// the state: a pick goes to onPicked, and the field redraws when the state announces a change.
// Whoever handles onPicked therefore has to update the state for the choice to appear.
DeveloperPickerField::DeveloperPickerField(DeveloperPickerState* state, std::function<void(CategoryData)> onPicked,
                                           QWidget* parent)
    : QWidget(parent), m_state(state), m_onPicked(std::move(onPicked)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_button = new DeveloperFieldBox(this);
    column->addWidget(m_button);
    m_error = deal_wizard_ui::label(QString(), this);
    QPalette colours = m_error->palette();
    colours.setColor(QPalette::WindowText, DesignContext::instance().theme().scheme.error);
    m_error->setPalette(colours);
    m_error->hide();
    column->addWidget(m_error);
    connect(m_button, &TapControl::tapped, this, [this] { openSheet(); });
    connect(state, &DeveloperPickerState::changed, this, &DeveloperPickerField::refresh);
    refresh();
}

// An empty text clears the error: the line is hidden, so it takes no space, and the red outline
// goes with it. The outline and the message are set together here so that they cannot disagree.
void DeveloperPickerField::setError(const QString& error) {
    m_error->setText(error);
    m_error->setAccessibleName(error);
    m_error->setVisible(!error.isEmpty());
    m_button->setError(!error.isEmpty());
}

void DeveloperPickerField::refresh() {
    if (!m_state) {
        return;
    }
    m_button->show(m_state->selected());
}

void DeveloperPickerField::openSheet() {
    // With no developers loaded, or the state gone, a tap does nothing; an empty sheet is not
    // opened.
    if (!m_state || m_state->developers().empty()) {
        return;
    }
    QPointer<DeveloperPickerField> self(this);
    // A modal bottom sheet over a black barrier at 55 %: its panel (radius 26) stands 12 from the
    // window's sides and bottom, 72 % of the window's height.
    BottomSheetOptions options;
    options.isScrollControlled = true;
    // An alpha of 140 out of 255 is the 55 % of the barrier.
    options.barrierColor = QColor(0, 0, 0, 140);
    options.edgeGap = QMargins(12, 12, 12, 12);
    SheetShape shape;
    shape.kind = SheetShape::Kind::roundedRectangle;
    shape.radius = BorderRadiusSpec{CornerRadii{26, 26, 26, 26}, false};
    options.shape = shape;
    // A window 805 high gives 579.6, cut to 579. The height is taken once as the sheet opens and
    // then fixed, so the sheet does not shrink when a search leaves few rows.
    const int height = window() != nullptr ? static_cast<int>(window()->height() * 0.72) : 480;
    // The builder below fills these two through references to local variables, so it has to run
    // before this method returns. They are tested afterwards, in case no body was made.
    QPointer<QWidget> shownBody;
    QPointer<QLineEdit> shownSearch;
    (void)showZeltoLiquidBottomSheet(
        this,
        [self, height, &shownBody, &shownSearch](ZeltoBottomSheet* sheet) -> QWidget* {
            auto* body = new QWidget;
            shownBody = body;
            body->setObjectName(QStringLiteral("deal_developer_sheet"));
            body->setAccessibleName(copy("Select Developer"));
            body->setFixedHeight(height);
            auto* column = new QVBoxLayout(body);
            column->setContentsMargins(12, 12, 12, 12);
            column->setSpacing(10);
            auto* titleRow = new QHBoxLayout();
            titleRow->addWidget(deal_wizard_ui::label(copy("Select Developer"), body, true), 1);
            auto* close = new KivoIconButton(QStringLiteral("close"), copy("Close"), 40, 22, body);
            close->setOutlined(true);
            titleRow->addWidget(close);
            column->addLayout(titleRow);
            auto* searchField = new GlassTextField(QString(), copy("Search"), 1.0, body);
            searchField->setAccessibleName(copy("Search"));
            searchField->setLeadingIcon(QStringLiteral("search"));
            QLineEdit* search = searchField->lineEdit();
            search->setAccessibleName(copy("Search"));
            column->addWidget(searchField);
            auto* scroll = new QScrollArea(body);
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->viewport()->setAutoFillBackground(false);
            scroll->setMinimumHeight(120);
            auto* listHost = new QWidget();
            auto* list = new QVBoxLayout(listHost);
            list->setContentsMargins(0, 0, 0, 0);
            list->setSpacing(0);
            scroll->setWidget(listHost);
            // setWidget() fills the list's background with the window colour: the rows sit on the
            // sheet's own surface instead.
            listHost->setAutoFillBackground(false);
            column->addWidget(scroll, 1);
            QPointer<ZeltoBottomSheet> open(sheet);
            // The sheet is the context of the connection, and the guarded pointer covers a tap
            // that arrives while the sheet is already being taken down.
            QObject::connect(close, &TapControl::tapped, sheet, [open] {
                if (open) {
                    open->dismiss();
                }
            });
            // Rebuilds the rows for a query; it runs once with an empty query and then on each
            // change of the search text. The raw pointers it holds belong to the sheet's body, and
            // the connection ends with the list, so they are not used after the body is gone.
            auto fill = [self, list, listHost, open, search](const QString& query) {
                if (!self || !self->m_state) {
                    return;
                }
                // The clear button only while the trimmed text is not empty.
                search->setClearButtonEnabled(!query.trimmed().isEmpty());
                // Empties the list, including the stretch that the last run left at its end. That
                // item has no widget, and deleting the null pointer it returns does nothing.
                while (QLayoutItem* item = list->takeAt(0)) {
                    delete item->widget();
                    delete item;
                }
                const auto& selected = self->m_state->selected();
                for (const CategoryData& developer : self->m_state->filtered(query)) {
                    // The chosen developer must have an id. Without that test two missing ids
                    // would compare equal, and rows without an id would be marked as chosen when
                    // the selection has none either.
                    const bool chosen = selected && selected->id && selected->id == developer.id;
                    auto* row = new DeveloperRow(developer, chosen, listHost);
                    list->addWidget(row);
                    // The developer is copied into the handler, because the loop's object does not
                    // last until the tap. The sheet is told to close first; the field is then
                    // checked by itself, as it may have gone while the sheet was open.
                    QObject::connect(row, &TapControl::tapped, listHost, [self, developer, open] {
                        if (open) {
                            open->close();
                        }
                        if (self && self->m_onPicked) {
                            self->m_onPicked(developer);
                        }
                    });
                }
                // Takes up the free height, so that a few matches stay at the top at their own
                // height and are not spread over the sheet.
                list->addStretch(1);
            };
            fill(QString());
            // Bound to the list's host, so typing stops refilling as soon as the list is
            // destroyed. Connecting after the first fill keeps the opening to one run.
            QObject::connect(search, &QLineEdit::textChanged, listHost, fill);
            shownSearch = search;
            return body;
        },
        options);
    // Shown with the sheet, not on the next turn, and the search focused as it opens.
    if (shownBody) {
        shownBody->show();
    }
    if (shownSearch) {
        shownSearch->setFocus(Qt::OtherFocusReason);
    }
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
    // The role is ours from the start: Qt keeps the first accessible interface it makes for a widget,
    // so a role given only once an address arrives (a catalogue lookup) would never be read.
    accessibility::setRole(this, QAccessible::Client);
    if (m_placeholder != nullptr) {
        // The logo becomes the placeholder's parent and owner and lays it over its whole area.
        // resolve() decides when it is seen: while the logo is switched off, when paintEvent()
        // draws nothing.
        m_placeholder->setParent(this);
        m_placeholder->setGeometry(rect());
    }
    resolve();
}

// The first letters of the first two words, in capitals: "blue harbour homes" gives "BH", a single
// word gives one letter. Runs of spaces do not count as words, and a blank name gives an empty
// string, for which paintEvent() draws an icon.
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
    // Owners may pass the same inputs again and again; without this test each call would drop the
    // picture already loaded and fetch it anew.
    if (logoUrl == m_logoUrl && developerName == m_name && enabled == m_enabled) {
        return;
    }
    m_logoUrl = std::move(logoUrl);
    m_name = std::move(developerName);
    m_enabled = enabled;
    resolve();
}

// Starts over for the current inputs. A known address is downloaded straight away, a name without
// one may first be looked up in the catalogue, and with neither the circle keeps the initials.
// Both tasks carry the generation number of the run that started them.
void DealDeveloperLogo::resolve() {
    // Makes the tasks of earlier runs stale. They are not cancelled; they compare their number
    // with this one when they resume and give up, so the logo of a former developer cannot replace
    // the present one.
    ++m_generation;
    // Cleared at once, so that the initials of the new name show while its logo is on the way.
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
        // The name is read without a test, so a resolution that asks for a lookup has to come with
        // a name.
        QCoro::connect(lookUp(this, *m_name, m_generation), this, [] {});
    }
    markAddressed();
    update();
}

void DealDeveloperLogo::markAddressed() {
    // With an address the circle is a picture of the developer's logo; without one, a plain area.
    accessibility::setRole(this, m_address ? QAccessible::Graphic : QAccessible::Client);
}

// Looks the address up by name and goes on to the download. The arguments are taken by value
// because the coroutine outlives the call that started it, and references would be left dangling
// at the first wait.
QCoro::Task<void> DealDeveloperLogo::lookUp(QPointer<DealDeveloperLogo> self, QString name, int generation) {
    auto asking = DealDeveloperCatalog::shared().logo(name);
    const std::optional<QString> address = co_await std::move(asking);
    // Three reasons to stop: the widget is gone, its inputs have changed since, or the catalogue
    // has no address. The circle then keeps what it shows.
    if (!self || self->m_generation != generation || !address) {
        co_return;
    }
    self->m_address = address;
    self->markAddressed();
    self->update();
    co_await download(self, *address, generation);
}

QCoro::Task<void> DealDeveloperLogo::download(QPointer<DealDeveloperLogo> self, QString address, int generation) {
    // Addresses that do not begin with https are not fetched; the initials stay in place, as they
    // do after each failure further down.
    if (!address.startsWith(QLatin1String("https://"))) {
        co_return;
    }
    // The manager lives in the coroutine's frame and so lasts through the wait. The release guard
    // is declared after it and is therefore destroyed before it, while the manager that owns the
    // reply still exists.
    QNetworkAccessManager manager;
    // Two limits on time: Qt gives up when nothing has moved for 10 seconds, and the bounds below
    // ask for an end after 12 seconds or 4 MiB, so a slow trickle of data cannot go on for good.
    manager.setTransferTimeout(10000);
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(address)));
    const transport_wire::ReplyRelease release(reply);
    bounded_reply::Bounds bounds;
    bounds.maxBytes = 4 * 1024 * 1024;
    bounds.timeout = std::chrono::seconds(12);
    auto finishing = bounded_reply::finish(reply, bounds);
    const bounded_reply::Ending ending = co_await std::move(finishing);
    // The widget and its generation are tested first, since the wait may have lasted seconds;
    // after that just a complete answer without a network error is decoded.
    if (!self || self->m_generation != generation || ending.kind != bounded_reply::Ending::Kind::answered ||
        ending.error != QNetworkReply::NoError) {
        co_return;
    }
    const QByteArray& bytes = ending.body;
    // Physical pixels, so the logo is sharp on a dense screen: a size of 40 at a ratio of 2 gives
    // 80. The limits keep the size valid and stop at 512.
    const int pixels = std::clamp(static_cast<int>(std::lround(self->m_size * self->devicePixelRatioF())), 1, 512);
    QPixmap pixmap = picture(bytes, address, pixels);
    if (pixmap.isNull()) {
        co_return;
    }
    self->m_pixmap = pixmap;
    self->update();
}

// Turns the bytes into a picture of the asked size, or a null one when they cannot be read, which
// download() takes as no logo. The format is judged by the path of the address, so parameters
// behind ".svg" do not hide it.
QPixmap DealDeveloperLogo::picture(const QByteArray& bytes, const QString& address, int pixels) {
    if (QUrl(address).path().toLower().endsWith(QLatin1String(".svg"))) {
        // Drawn by Qt's SVG image plugin, which is loaded only once a logo is an SVG: the program does not
        // map Qt SVG at its start for a picture that few pages show.
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer, QByteArrayLiteral("svg"));
        // A vector logo is drawn at the target size from the start and not scaled afterwards,
        // which keeps its edges sharp.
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
    // Leaves a margin around the logo within the circle. At a size of 50 the circle is 49 across,
    // the inset is 8 and the logo gets 33.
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
        // No name to take letters from: the "business" outline icon at 0.34 of the circle.
        const double side = m_size * 0.34;
        const QRectF box(circle.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        app_icons::paint(painter, box, u"business", theme.scheme.onSurfaceVariant);
        return;
    }
    painter.setPen(theme.scheme.onSurface);
    QFont font = painter.font();
    font.setBold(true);
    // The letters grow with the circle: a size of 40 gives 11 pixels. Qt does not accept a pixel
    // size of 0, hence the lower limit for tiny circles.
    font.setPixelSize(std::max(1, static_cast<int>(m_size * 0.28)));
    painter.setFont(font);
    painter.drawText(circle, Qt::AlignCenter | Qt::TextSingleLine, letters);
}

// ---- Review tile ------------------------------------------------------------------------------------

ExpandableText::Shown ExpandableText::shown(const QString& full, bool expanded, int limit, const QString& more,
                                            const QString& less) {
    // Decides what is shown without touching the widget. With a limit of 5, "abcde" is shown whole
    // and without a link, while "abcdefg" becomes "abcde" with the link more, or the full text
    // with less once expanded. Nothing is put between the two, so a space or an ellipsis has to be
    // part of the link text.
    if (full.size() <= limit) {
        return {full, QString()};
    }
    if (expanded) {
        return {full, less};
    }
    return {full.left(limit), more};
}

ExpandableText::ExpandableText(QString full, int limit, QFont font, QWidget* parent)
    : QWidget(parent), m_full(std::move(full)), m_limit(limit) {
    setFont(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Tells layouts to ask heightForWidth(), so the text gets the height its wrapping needs at the
    // width it is given.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Just a text with something to unfold can be reached with Tab and shows the hand; a short one
    // would be a stop where no key does anything.
    if (m_full.size() > m_limit) {
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
    }
    refresh();
}

// Called after each change that affects the text or its layout. Screen readers get the text as it
// is shown now, with the link as its description. The size is announced as changed because folding
// alters the height, and the repaint is asked for separately, since the size may come out the
// same.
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

void ExpandableText::setLinks(QString more, QString less) {
    m_more = std::move(more);
    m_less = std::move(less);
    refresh();
}

void ExpandableText::setColours(std::function<QColor()> text, std::function<QColor()> link) {
    m_textColour = std::move(text);
    m_linkColour = std::move(link);
    // Colours do not move a line, so a repaint is enough and the layout is not asked again.
    update();
}

void ExpandableText::activate() {
    if (m_full.size() <= m_limit) {
        return;
    }
    m_expanded = !m_expanded;
    refresh();
}

// The single place where lines are broken. Height, painting and the link's boxes all come from
// here, so they agree on where each line lies; a change made in one of them alone would put the
// clickable area beside the visible link. Returns the height in pixels, rounded up.
int ExpandableText::layOut(QTextLayout& layout, int width) const {
    const Shown now = current();
    // Text and link form one paragraph, so the link follows directly behind the last word and
    // wraps with it.
    layout.setText(now.text + now.link);
    layout.setFont(font());
    QTextOption option;
    // A word longer than the line, such as a pasted address, is broken inside and does not run out
    // of the widget.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Read in the text's own direction (an English description keeps its full stop and its link at its
    // end in an Arabic page), standing at the interface's start edge.
    option.setTextDirection(text_direction::paragraph(now.text, layoutDirection()));
    option.setAlignment(m_justified ? Qt::AlignJustify : text_direction::startEdge(layoutDirection()));
    layout.setTextOption(option);
    QTextCharFormat linkFormat;
    linkFormat.setForeground(m_linkColour ? m_linkColour() : design::palette().primaryText);
    QTextLayout::FormatRange range;
    // The link's colour covers the characters behind the text: with 120 characters of text and a
    // link of 10 the range starts at 120 and is 10 long. Without a link it is empty and changes
    // nothing.
    range.start = static_cast<int>(now.text.size());
    range.length = static_cast<int>(now.link.size());
    range.format = linkFormat;
    layout.setFormats({range});
    const QFontMetricsF metrics(font());
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Layouts may ask for a width of 0 before the widget has its place; at least 1 keeps the
        // line breaking going.
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        // Lines are set at the font's spacing times the factor and not at their own height, so a
        // fallback font in one line does not spread it. A spacing of 20 with a factor of 1.5 puts
        // three lines at 0, 30 and 60 and returns 90.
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
    painter.setPen(m_textColour ? m_textColour() : design::palette().textPrimary);
    QTextLayout layout;
    layOut(layout, width());
    layout.draw(&painter, QPointF(0, 0), layout.formats());
    if (hasFocus() && m_full.size() > m_limit) {
        // The keyboard's place: a 2-pixel ring in the primary colour around the link.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(design::palette().primary, 2));
        painter.setBrush(Qt::NoBrush);
        for (const QRectF& box : linkBoxes()) {
            painter.drawRoundedRect(box.adjusted(-2, 0, 2, 0), 4, 4);
        }
    }
}

// Lays the text out again at the present width and gives a list, because a link that wraps covers
// part of more than one line. Used for the focus ring as well as for hit testing, and empty when
// there is no link.
QList<QRectF> ExpandableText::linkBoxes() const {
    const Shown now = current();
    if (now.link.isEmpty()) {
        return {};
    }
    QTextLayout layout;
    layOut(layout, width());
    const int start = static_cast<int>(now.text.size());
    return painted_text::rangeBoxes(layout, start, start + static_cast<int>(now.link.size()));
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
    // A release beside the link is passed on to the parent, which is how a tap on the text of a
    // review still opens that review. A release on the link is accepted above and goes no further.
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
        // The font has to be set before the fixed size is taken, because sizeHint() measures the
        // figure with it.
        setFont(design::font(DesignContext::instance().theme().text.labelMedium.withSize(12).withWeight(700)));
        setAccessibleName(m_rating);
        setFixedSize(sizeHint());
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        // The side, the star, the gap, the figure and the other side: a figure 20 wide gives 8 +
        // 16 + 4 + 20 + 8 = 56. paintEvent() places the star and the text by the same numbers, so
        // both have to change together.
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
        // Gold as it is wherever it stands out at 3:1 from the pill (the dark theme), else its least darker
        // step that does.
        app_icons::paint(painter, star, u"star", text_contrast::atLeast(QColor::fromRgba(0xFFF5C609), {palette.background}, 3.0));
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
    // The role is a pointer to a member of the palette, so the colour is read from the palette in
    // force each time it is asked for and is not fixed when the label is made.
    view->followColour([role] { return design::palette().*role; });
    view->setAccessibleName(text);
    view->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) | Qt::AlignVCenter);
    return view;
}
}  // namespace

QString ReviewTile::pictureOf(const RatingData& review) {
    // A profile image that is missing and one that is an empty text are treated alike, and the
    // customer's own image is used then. With neither the result is empty.
    const QString profile = review.profileImage.value_or(QString());
    return profile.isEmpty() ? review.customerProfileImage.value_or(QString()) : profile;
}

QString ReviewTile::ratingText(const RatingData& review) {
    // One decimal with a point in either language: 4 becomes "4.0". A review without a rating
    // shows "0.0".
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
    // No date line is made when the date is missing, so the service line moves up and no gap is
    // left.
    const QString created = m_review.createdAt.value_or(QString());
    if (!created.isEmpty()) {
        auto* date = oneLine(common::formatDate(created, common::currentDateSettings()),
                             design::font(text.bodySmall), &KivoPalette::textSecondary, this);
        date->setObjectName(QStringLiteral("review_date"));
        column->addWidget(date);
    }
    column->addSpacing(8);
    auto* service = oneLine(DesignContext::instance().pick(QStringLiteral("Deal Request"), QString::fromUtf8("طلب صفقة عقارية")) + QStringLiteral(": ") + m_review.serviceName.value_or(QString()),
                            design::font(text.bodySmall.withSize(12)), &KivoPalette::textSecondary, this);
    service->setObjectName(QStringLiteral("review_service"));
    column->addWidget(service);
    // The lines stay together at the top beside a picture taller than they are.
    column->addStretch(1);
    row->addLayout(column, 1);
    outer->addLayout(row);
    // A review that is absent adds neither the text nor the space above it. The text unfolds by
    // itself through its link; the tile grows because its layout asks for the new height.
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
    // The card ends 8 above the widget's lower edge. Those 8 are the gap to the next tile and
    // match the extra in the bottom margin set in the constructor.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -8), 16, 16);
}

void ReviewTile::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_onOpen) {
        // Reached for a tap on the card and for one on the text beside its link. A review without
        // a service id is opened with 0, so the receiver has to be ready for that value.
        m_onOpen(m_review.serviceId ? m_review.serviceId->toInt64() : 0);
    }
}

// ---- The agent's commission card ----------------------------------------------------------------------

namespace deal_wizard_ui {

// Prepares what the card says, apart from any widget. The three amounts are used as they come and
// nothing is calculated here, so the sentence is right just as far as the figures passed in agree
// with one another.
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
    // Without a percentage there is no calculation to explain: the share is tinted orange, this
    // one line takes the place of the sentence, and the function ends.
    if (!figures.agentPercent) {
        content.lines << copy("No commission percentage is set for your account.");
        return content;
    }
    // The names in braces are filled in after the translation. A translation may put them in
    // another order but has to keep them spelled this way, or the figure is left out and the
    // braces stay.
    QString calculation = copy("Calculation: {gross} x {percent} = {received}.");
    // In a right-to-left sentence each figure keeps its own left-to-right order.
    const bool rightToLeft = text_direction::firstStrong(calculation) == Qt::RightToLeft;
    const auto fill = [&calculation, rightToLeft](QLatin1String field, const QString& value) {
        const qsizetype at = calculation.indexOf(field);
        if (at >= 0) {
            // U+2066 and U+2069 open and close a left-to-right isolate in Unicode. Inside them
            // number, currency and percent sign keep their order and do not disturb the words
            // around them. In a left-to-right sentence the marks are not needed.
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

// These measures are used both for painting and for working out the height, so a change here moves
// both. The least tile width also decides how many tiles stand on a line.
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
    // Written from outside by CommissionCard::setContent(), which then has to announce the new
    // size and ask for a repaint; the body does not notice the change by itself.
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
        // Everything below is placed as if reading left to right, and this mirrors the rectangle
        // within the widget when the layout runs the other way.
        const auto visual = [this](const QRect& logical) { return QStyle::visualRect(layoutDirection(), rect(), logical); };
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setLayoutDirection(layoutDirection());
        // Uses the painter's present font for cutting the text, so the font must be set before
        // each call. Single lines are cut and centred vertically; wrapped ones start at the top,
        // because their box has been measured for them.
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
        // The tint is worked into an opaque colour before it is used, since a contrast can be
        // calculated just between colours that are really seen. The tiles below do the same.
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
        // Shares the width out after the gaps: 500 with three tiles gives (500 - 16) / 3 = 161,
        // and the odd pixel stays free at the end.
        const int tileWidth = (width - kTileGap * (perRow - 1)) / perRow;
        const int tileHeight = this->tileHeight();
        const QFont labelFont = design::font(theme.text.labelMedium);
        QFont valueFont = design::font(theme.text.titleSmall);
        valueFont.setBold(true);
        int top = kBadge + kTileGap * 2;
        for (std::size_t i = 0; i < content.figures.size(); ++i) {
            const auto& figure = content.figures[i];
            // With two tiles on a line the third figure, index 2, gets column 0 and row 1. With
            // three all of them stand in row 0.
            const int column = static_cast<int>(i) % perRow;
            const int row = static_cast<int>(i) / perRow;
            const QRect tile = visual(QRect(column * (tileWidth + kTileGap), top + row * (tileHeight + kTileGap), tileWidth, tileHeight));
            const QColor tint = tintColour(figure.tint, theme);
            const QColor fill = text_contrast::over(withAlpha(tint, 0.10), behind);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(QRectF(tile), 14, 14);
            const QRect inner = tile.adjusted(kTilePadding, kTilePadding, -kTilePadding, -kTilePadding);
            // Mirrored within the tile and not within the widget: the tile has already been put in
            // its place, and its icon should just change sides inside it.
            const QRect icon = QStyle::visualRect(layoutDirection(), inner, QRect(inner.topLeft(), QSize(kTileIcon, kTileIcon)));
            app_icons::paint(painter, QRectF(icon), figure.icon, text_contrast::atLeast(tint, {fill}, 3.0));
            const QFontMetrics labelMetrics(labelFont);
            const QFontMetrics valueMetrics(valueFont);
            QRect line(inner.left(), inner.top() + kTileIcon + 6, inner.width(), labelMetrics.height());
            painter.setFont(labelFont);
            // Text is held to a contrast of 4.5 against the tile, icons to 3, the levels known
            // from the web accessibility guidelines. The check is made against the tinted fill,
            // not the plain surface.
            painter.setPen(text_contrast::atLeast(colours.textSecondary, {fill}, 4.5));
            draw(line, figure.label, false);
            // QRect::bottom() is the last row inside the rectangle, so adding 3 leaves 2 free
            // pixels between label and value. tileHeight() counts 3 for this step.
            line = QRect(inner.left(), line.bottom() + 3, inner.width(), valueMetrics.height());
            painter.setFont(valueFont);
            painter.setPen(text_contrast::atLeast(tint, {fill}, 4.5));
            draw(line, figure.value, false);
        }
        // Rounds up: three figures at two on a line give (3 + 1) / 2 = 2 rows. The sum that
        // follows has to stay the same as the one in layoutHeight(), or the lines would be cut off
        // at the bottom.
        const int rows = (static_cast<int>(content.figures.size()) + perRow - 1) / perRow;
        top += rows * tileHeight + (rows - 1) * kTileGap + kLineGap * 2;

        // The explanation lines, wrapped.
        const QFont lineFont = design::font(theme.text.bodySmall);
        const QFontMetrics lineMetrics(lineFont);
        painter.setFont(lineFont);
        painter.setPen(text_contrast::atLeast(colours.textSecondary, {behind}, 4.5));
        for (const QString& text : content.lines) {
            // The height of 10000 stands for no limit, so the text is measured with as many lines
            // as the width makes necessary.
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
        // Follows the tile from top to bottom: with a label 16 high and a value 20 high it is 24 +
        // 20 + 6 + 16 + 3 + 20 = 89. The fonts must be the ones used in paintEvent().
        return kTilePadding * 2 + kTileIcon + 6 + QFontMetrics(design::font(theme.text.labelMedium)).height() + 3 +
               QFontMetrics(valueFont).height();
    }
    // Repeats the steps of paintEvent() without drawing. With tiles 89 high and all three on one
    // line it gives 36 + 16 + 89 + 16 = 157, and each explanation line adds its wrapped height and
    // 8. On a narrow card both the rows and the lines grow.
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
    // The body paints its text itself, so a screen reader finds no labels in it. The whole content
    // is therefore put into the card's name, one statement to a line, with each figure as its
    // label and value.
    QStringList spoken{m_body->content.title};
    for (const auto& figure : m_body->content.figures) {
        spoken << figure.label + QStringLiteral(": ") + figure.value;
    }
    spoken << m_body->content.lines;
    setAccessibleName(spoken.join(QLatin1Char('\n')));
    // New lines or longer ones change the height, so the layout is asked again before the repaint.
    m_body->updateGeometry();
    m_body->update();
}

const deal_wizard_ui::CommissionCardContent& CommissionCard::content() const {
    return m_body->content;
}

int CommissionCard::tilesPerRow(int width) {
    // n tiles with their gaps need 158 x n - 8 pixels, which adding one gap to the width turns
    // into a plain division: 466 gives 474 / 158 = 3, 465 gives 2, 307 gives 1. Below 150 there is
    // still one tile, narrower than the usual least width.
    return std::clamp((width + kTileGap) / (kTileMinWidth + kTileGap), 1, 3);
}

// ---- Developer guide --------------------------------------------------------------------------------

namespace {

constexpr std::chrono::milliseconds kGuideOpenDuration{180};

// The guide's header: the information icon, the title on one line cut with an ellipsis, and the
// down-arrow turned by how far the legend is open.
class GuideHeader final : public TapControl {
public:
    // Keeps a plain pointer to its guide, which is also its parent and so outlives it. The guide's
    // scale is read right here, which works because the guide sets it before it creates the
    // header.
    GuideHeader(const DeveloperGuide* guide, QWidget* parent) : TapControl(parent, 0.98), m_guide(guide) {
        setFocusPolicy(Qt::StrongFocus);
        setFocusRingRadius(10 * guide->scale());
        setAccessibleName(deal_wizard_ui::copy("Developer guide"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override {
        const double s = m_guide->scale();
        return {static_cast<int>(std::ceil(120 * s)), static_cast<int>(std::ceil(36 * s))};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {static_cast<int>(60 * m_guide->scale()), sizeHint().height()}; }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        const double s = m_guide->scale();
        const double iconSize = 18 * s;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF area = QRectF(rect()).adjusted(4 * s, 0, -4 * s, 0);
        const double middle = area.center().y();
        QRectF info(rtl ? area.right() - iconSize : area.left(), middle - iconSize / 2, iconSize, iconSize);
        QRectF arrow(rtl ? area.left() : area.right() - iconSize, middle - iconSize / 2, iconSize, iconSize);
        app_icons::paint(painter, info, u"info_outline", palette.primaryText);
        painter.save();
        // Turns the arrow about its own middle: the origin is moved there, rotated and moved back.
        // Half open gives 90 degrees, fully open 180, which points it upwards. Saving and
        // restoring keeps the title upright.
        painter.translate(arrow.center());
        painter.rotate(180.0 * m_guide->openShown());
        painter.translate(-arrow.center());
        app_icons::paint(painter, arrow, u"keyboard_arrow_down", palette.textSecondary);
        painter.restore();
        QFont font = design::font(DesignContext::instance().theme().text.bodyMedium.withSize(13 * s).withWeight(700));
        painter.setFont(font);
        painter.setPen(palette.textPrimary);
        const double gap = 8 * s;
        // Leaves the width of an icon and a gap on both sides, so the same rectangle serves either
        // direction and the title does not run under the arrow.
        const QRectF text = QRectF(area.left() + iconSize + gap, area.top(), area.width() - 2 * (iconSize + gap), area.height());
        painter.drawText(text, static_cast<int>(text_direction::startEdge(layoutDirection()) | Qt::AlignVCenter),
                         painted_text::elided(font, deal_wizard_ui::copy("Developer guide"), text.width()));
    }

private:
    const DeveloperGuide* m_guide;
};

// The outlined Other button: a check-circle, "Other selected" and a green border while Other is the
// developer, else an edit icon, "Other developer" and a faint border.
class GuideOtherButton final : public TapControl {
public:
    GuideOtherButton(const DeveloperGuide* guide, QWidget* parent) : TapControl(parent), m_guide(guide) {
        setFocusPolicy(Qt::StrongFocus);
        setFocusRingRadius(10 * guide->scale());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        refresh();
    }
    // The wording and with it the width depend on whether Other is selected, so the size is
    // announced as changed along with the repaint. The guide calls this when its flag changes.
    void refresh() {
        setAccessibleName(label());
        updateGeometry();
        update();
    }
    [[nodiscard]] QSize sizeHint() const override {
        const double s = m_guide->scale();
        const QFontMetricsF metrics(font13());
        // Sides, icon and gap come to 46 at scale 1, so a label 100 wide asks for 150. Of these
        // the frame loses 1.5 and the text is left with 102.5; the extra 4 is what keeps the label
        // from being cut by rounding.
        return {static_cast<int>(std::ceil(metrics.horizontalAdvance(label()) + (12 + 16 + 6 + 12) * s + 4)),
                static_cast<int>(std::ceil(34 * s))};
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        const double s = m_guide->scale();
        const bool selected = m_guide->otherSelected();
        const QRectF frame = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        painter.setPen(QPen(selected ? colors::withOpacity(palette.success, 0.55) : colors::withOpacity(palette.textPrimary, 0.22), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame, 10 * s, 10 * s);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double iconSize = 16 * s;
        const double pad = 12 * s;
        const QRectF icon(rtl ? frame.right() - pad - iconSize : frame.left() + pad, frame.center().y() - iconSize / 2,
                          iconSize, iconSize);
        app_icons::paint(painter, icon, selected ? u"check_circle" : u"edit",
                         selected ? palette.successText : palette.textSecondary);
        painter.setFont(font13());
        painter.setPen(palette.textPrimary);
        const double textStart = pad + iconSize + 6 * s;
        const QRectF text = rtl ? QRectF(frame.left() + pad, frame.top(), frame.width() - textStart - pad, frame.height())
                                : QRectF(frame.left() + textStart, frame.top(), frame.width() - textStart - pad, frame.height());
        painter.drawText(text, static_cast<int>(text_direction::startEdge(layoutDirection()) | Qt::AlignVCenter),
                         painted_text::elided(font13(), label(), text.width()));
    }

private:
    [[nodiscard]] QString label() const {
        return deal_wizard_ui::copy(m_guide->otherSelected() ? "Other selected" : "Other developer");
    }
    [[nodiscard]] QFont font13() const {
        return design::font(DesignContext::instance().theme().text.bodyMedium.withSize(13 * m_guide->scale()).withWeight(600));
    }
    const DeveloperGuide* m_guide;
};

// A round dot 10 across in its finance colour, glowing in the same colour at 35 %.
class GlowDot final : public QWidget {
public:
    // Takes a function and not a colour, so that the dot reads its colour when it paints and
    // follows a change of theme. The side of 18 is twice the radius of 5 with the 4 of glow around
    // it.
    GlowDot(QColor (*colour)(), double scale, QWidget* parent) : QWidget(parent), m_colour(colour), m_scale(scale) {
        const int side = static_cast<int>(std::ceil(18 * scale));
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour = m_colour();
        const QPointF centre = QRectF(rect()).center();
        const double radius = 5 * m_scale;
        QRadialGradient glow(centre, radius + 4 * m_scale);
        glow.setColorAt(0.0, colors::withOpacity(colour, 0.35));
        glow.setColorAt(1.0, colors::withOpacity(colour, 0.0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(centre, radius + 4 * m_scale, radius + 4 * m_scale);
        painter.setBrush(colour);
        painter.drawEllipse(centre, radius, radius);
    }

private:
    QColor (*m_colour)();
    double m_scale;
};

QColor guideGreen() { return design::palette().success; }
QColor guideAmber() { return design::palette().warning; }
QColor guideRed() { return design::palette().danger; }

}  // namespace

// The guide does not act on its own taps. It sends toggleRequested and otherRequested, and the
// owner answers with setExpanded() and setOtherSelected(). Header and Other button read the scale
// and the state back from the guide whenever they paint.
DeveloperGuide::DeveloperGuide(double scale, QWidget* parent)
    : QWidget(parent), m_scale(scale), m_animation(new FrameAnimation(kGuideOpenDuration, this)) {
    setObjectName(QStringLiteral("deal_developer_guide"));
    setAccessibleName(deal_wizard_ui::copy("Developer guide"));
    auto* column = new QVBoxLayout(this);
    const int pad = static_cast<int>(std::lround(10 * scale));
    column->setContentsMargins(pad, pad / 2, pad, pad / 2);
    column->setSpacing(0);
    auto* row = new QHBoxLayout();
    row->setSpacing(static_cast<int>(std::lround(8 * scale)));
    auto* header = new GuideHeader(this, this);
    header->setObjectName(QStringLiteral("deal_developer_guide_toggle"));
    m_header = header;
    connect(header, &TapControl::tapped, this, &DeveloperGuide::toggleRequested);
    row->addWidget(header, 1);
    auto* other = new GuideOtherButton(this, this);
    other->setObjectName(QStringLiteral("deal_other_developer"));
    m_other = other;
    connect(other, &TapControl::tapped, this, &DeveloperGuide::otherRequested);
    row->addWidget(other, 0, Qt::AlignVCenter);
    column->addLayout(row);

    m_legend = new QWidget(this);
    m_legend->setObjectName(QStringLiteral("deal_developer_guide_legend"));
    auto* legend = new QVBoxLayout(m_legend);
    legend->setContentsMargins(static_cast<int>(std::lround(4 * scale)), static_cast<int>(std::lround(4 * scale)),
                               static_cast<int>(std::lround(4 * scale)), static_cast<int>(std::lround(6 * scale)));
    legend->setSpacing(static_cast<int>(std::lround(6 * scale)));
    struct Entry {
        QColor (*colour)();
        const char* label;
        const char* text;
    };
    for (const Entry& entry : {Entry{&guideGreen, "Green", "finance can be offered."},
                               Entry{&guideAmber, "Yellow", "finance can be offered."},
                               Entry{&guideRed, "Red", "finance is not available for this developer."}}) {
        auto* line = new QHBoxLayout();
        line->setSpacing(static_cast<int>(std::lround(6 * scale)));
        line->addWidget(new GlowDot(entry.colour, scale, m_legend), 0, Qt::AlignVCenter);
        const QString label = deal_wizard_ui::copy(entry.label);
        const QString text = deal_wizard_ui::copy(entry.text);
        QLabel* rich = deal_wizard_ui::label(QString(), m_legend);
        rich->setTextFormat(Qt::RichText);
        // The label is rich text for the sake of the bold word, so the translated parts are
        // escaped first; a "<" or "&" in them would otherwise be read as markup.
        rich->setText(QStringLiteral("<b>") + label.toHtmlEscaped() + QStringLiteral(": </b>") + text.toHtmlEscaped());
        // The label was created with an empty text, which left its accessible name empty too. It
        // is set here without the tags.
        rich->setAccessibleName(label + QStringLiteral(": ") + text);
        line->addWidget(rich, 1);
        legend->addLayout(line);
    }
    legend->addWidget(deal_wizard_ui::label(
        deal_wizard_ui::copy("If the developer is missing, choose Other developer, enter the name, and continue "
                             "normally. We will add it and process the deal."),
        m_legend, false, true));
    m_fade = new QGraphicsOpacityEffect(m_legend);
    m_legend->setGraphicsEffect(m_fade);
    column->addWidget(m_legend);
    connect(m_animation, &FrameAnimation::valueChanged, this, [this] { applyOpen(); });
    // The end is applied as well as the steps, so that the last call sees the animation finished
    // and lifts the height limit and the fade for good.
    connect(m_animation, &FrameAnimation::completed, this, [this] { applyOpen(); });
    applyOpen();
}

double DeveloperGuide::openShown() const {
    // The size follows an ease-out curve; the fade and the arrow follow it too.
    const QEasingCurve curve(QEasingCurve::OutCubic);
    // The curve runs fast first and slows down: half the time gives 1 - 0.5 x 0.5 x 0.5 = 0.875 of
    // the way. Opening from 0 to 1, the legend is thus almost open after 90 of the 180
    // milliseconds.
    return m_from + (m_to - m_from) * curve.valueForProgress(m_animation->value());
}

void DeveloperGuide::setExpanded(bool expanded) {
    if (expanded == m_expanded) {
        return;
    }
    m_expanded = expanded;
    // Taken before m_to changes, as it depends on it. Closing a legend that is 0.875 open begins
    // at 0.875 and does not jump to full height first.
    m_from = openShown();
    m_to = expanded ? 1.0 : 0.0;
    if (!isVisible() || kivo_motion::reduceMotion(this)) {
        m_animation->setValue(1.0);
    } else {
        m_animation->setValue(0.0);
        m_animation->forward();
    }
    // Applied directly as well, because setting the animation to a value it already has may send
    // no signal, and because the header's description has to change at the start and not at the
    // end.
    applyOpen();
}

void DeveloperGuide::setOtherSelected(bool selected) {
    if (selected == m_otherSelected) {
        return;
    }
    m_otherSelected = selected;
    // The button is kept under its base type, and the cast holds because the constructor creates
    // it as this class and nothing else is stored there in the shown code.
    static_cast<GuideOtherButton*>(m_other)->refresh();
}

// Turns the open fraction into what is seen. At 0 the legend is hidden and takes no space; in
// between its height is limited and it is partly faded, so a legend of 120 at 0.875 gets 105; at 1
// the limit is lifted, so that text wrapping to more lines can make it taller.
void DeveloperGuide::applyOpen() {
    const double open = openShown();
    m_fade->setOpacity(open);
    // An active effect draws the legend by way of a separate picture. Switching it off at full
    // opacity lets the legend paint directly again.
    m_fade->setEnabled(open < 1.0);
    m_legend->setVisible(open > 0.0);
    m_legend->setMaximumHeight(open >= 1.0 ? QWIDGETSIZE_MAX
                                           : static_cast<int>(std::lround(m_legend->sizeHint().height() * open)));
    m_header->setAccessibleDescription(m_expanded ? deal_wizard_ui::copy("Expanded") : deal_wizard_ui::copy("Collapsed"));
    m_header->update();
}

void DeveloperGuide::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = design::palette().primary;
    painter.setPen(QPen(colors::withOpacity(tint, 0.22), 1));
    painter.setBrush(colors::withOpacity(tint, 0.06));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14 * m_scale, 14 * m_scale);
}
