// The registration documents page: required and optional document tiles, the terms, "Sign Up".
#include "screens/auth/upload_documents_screen.h"

#include "kivo/content/content_blocks.h"
#include "kivo/content/document_pages.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/scaffolds.h"
#include "locale/app_language.h"
#include "locale/launchers.h"
#include "networks/rest_apis.h"
#include "kivo/pages/slide_in.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "screens/auth/sign_up_widgets.h"
#include "screens/auth/upload_documents_state.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/route_table.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/fitting_label.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/layout_items.h"
#include "networks/rest_apis_hosted_user.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

using sign_up_widgets::copy;
using sign_up_widgets::label;
using sign_up_widgets::onSurface;

namespace {

// The same red, green and blue values are repeated with an alpha in refresh for the dimmed button;
// change both together.
const QColor kAccent(0xFF, 0x5A, 0x1F);

void openLink(QWidget* context, const QString& value, const QString& title) {
    // The link check answers through a callback, and the page may be closed by then. The guard
    // turns null in that case and nothing is pushed.
    QPointer<QWidget> guard(context);
    common::checkIfLink(value, title, [guard](const QString& html, const QString& pageTitle) {
        if (guard) {
            desktop_navigation::desktopPush(
                guard, [html, pageTitle](QWidget* parent) { return new HtmlWidget(html, pageTitle, parent); },
                pageTitle);
        }
    });
}

// A piece of our own text in rich text: escaped, so no character of it reads as markup.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The red bold mark of what is required.
QString requiredMark() {
    // The theme's error colour is written into the markup as text, so a finished string keeps its
    // old colour after a theme switch and has to be built again.
    return QStringLiteral("<span style=\"color:%1; font-weight:700;\">*</span>")
        .arg(design::theme().scheme.error.name());
}

QLabel* richLabel(const QString& html, double size, int weight, const QColor& color, const QString& accessible,
                  QWidget* parent) {
    // The label starts empty because label() sets plain text and uses its text as the accessible
    // name. The format is switched before the markup goes in, and the name without tags is set
    // last.
    QLabel* view = label(QString(), size, weight, color, parent);
    view->setTextFormat(Qt::RichText);
    // Without text interaction the label ignores mouse presses, so a tap on its words goes on to
    // the widget underneath, such as the pick area.
    view->setTextInteractionFlags(Qt::NoTextInteraction);
    view->setText(html);
    view->setAccessibleName(accessible);
    return view;
}

constexpr int kPickHeight = 200;
// Used for the pick area and for the box around it in tile, so the document's name wraps at the
// same width as the area below it.
constexpr int kPickWideWidth = 340;
constexpr double kPickRadius = 18;

// The pick area of one document: what is attached, or the invitation to browse.
class PickArea final : public TapControl {
public:
    // Everything shown is decided here from the document's current values, and no reference to it
    // is kept. A newly picked file therefore appears only when rebuildDocuments makes a new area.
    PickArea(const Documents& document, bool wide, QWidget* parent) : TapControl(parent) {
        setFixedHeight(kPickHeight);
        if (wide) {
            setFixedWidth(kPickWideWidth);
        }
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 12, 12, 12);
        m_path = document.filePath.value_or(QString());
        const QString name = document.name.value_or(QString());
        // A missing path and an empty one both count as nothing attached and lead to the
        // invitation.
        if (m_path.isEmpty()) {
            column->addStretch(1);
            auto* icon = new QWidget(this);
            icon->setFixedSize(36, 36);
            icon->setObjectName(QStringLiteral("document_pick_icon"));
            // This child only reserves a 36 by 36 place in the layout; paintContent draws the icon
            // at its geometry. Being transparent to the mouse, it lets taps through to the pick
            // area.
            icon->setAttribute(Qt::WA_TransparentForMouseEvents);
            column->addWidget(icon, 0, Qt::AlignHCenter);
            m_icon = icon;
            const QString lead = copy(QStringLiteral("Drop your files here or"));
            const QString browse = copy(QStringLiteral("Browse"));
            // Both values go into one arg() call, which replaces the two markers in a single pass,
            // so a percent marker inside the translated text is not replaced in turn.
            auto* invite = richLabel(escaped(lead) + QLatin1Char(' ') +
                                         QStringLiteral("<span style=\"color:%1;\">%2</span>")
                                             .arg(design::palette().primaryText.name(), escaped(browse)),
                                     14, 600, onSurface(0.85), lead + QLatin1Char(' ') + browse, this);
            invite->setAlignment(Qt::AlignCenter);
            column->addWidget(invite);
            column->addStretch(1);
            // For a document named "ID card" this announces "ID card, Browse". The early return
            // keeps the file branch below from replacing it with an empty file name.
            setAccessibleName(name + QStringLiteral(", ") + browse);
            return;
        }
        const QString fileName = upload_documents::fileName(m_path);
        m_pdf = upload_documents::isPdfPath(m_path);
        if (m_pdf) {
            // Along the bottom edge of the darkened picture: the file's name above "View PDF".
            column->addStretch(1);
            auto* nameLabel = new FittingLabel(fileName, this);
            nameLabel->setObjectName(QStringLiteral("document_file_name"));
            nameLabel->setTextFormat(Qt::PlainText);
            nameLabel->setWordWrap(true);
            TextStyle style = design::theme().text.bodyMedium;
            style.size = 13;
            style.weight = 600;
            nameLabel->setFont(design::font(style));
            // Room for two lines and a little slack: a line spacing of 16 gives 16 * 2 + 4 = 36
            // pixels.
            nameLabel->setMaximumHeight(QFontMetrics(nameLabel->font()).lineSpacing() * 2 + 4);
            nameLabel->followColour([] { return QColor(Qt::white); });  // on the picture darkened by 60 % black
            nameLabel->setAccessibleName(fileName);
            column->addWidget(nameLabel);
            auto* view = new KivoTextButton(copy(QStringLiteral("View PDF")), this);
            view->setObjectName(QStringLiteral("document_view_pdf"));
            view->setColor(QColor(Qt::white));
            QPointer<QWidget> guard(this);
            const QString path = m_path;
            // The button's tap opens the viewer, while the area's own tapped signal, connected in
            // tile, starts a new pick. The path is captured by value, so the page builder does not
            // depend on this area, which a rebuild can remove.
            QObject::connect(view, &TapControl::tapped, this, [guard, path] {
                if (guard) {
                    desktop_navigation::desktopPush(
                        guard, [path](QWidget* parent) { return new PdfViewerComponent(path, true, parent); },
                        QStringLiteral("PDF preview"));
                }
            });
            column->addWidget(view, 0, Qt::AlignLeading);
        } else {
            // The image is read from disk each time an area is built. If it cannot be decoded the
            // pixmap is null, and paintContent then draws only the dotted border.
            m_image = QPixmap(m_path);
        }
        setAccessibleName(name + QStringLiteral(", ") + fileName);
    }

protected:
    void paintContent(QPainter& painter) override {
        // The border's pen is 1.5 wide and centred on this box, so it reaches 0.75 beyond it; the
        // inset of 1 keeps it from being cut at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath clip;
        clip.addRoundedRect(box, kPickRadius, kPickRadius);
        if (m_pdf) {
            // A generic document picture, darkened with 60 % black.
            painter.save();
            painter.setClipPath(clip);
            painter.fillRect(box, design::palette().surfaceInset);
            // In the wide layout the area is 340 by 200, so the box is 338 by 198 and the
            // picture's side is 99. It is centred across the box and starts 16 below its top.
            const double side = std::min(box.width(), box.height()) * 0.5;
            app_icons::paint(painter, QRectF(box.center().x() - side / 2, box.top() + 16, side, side), u"description",
                             design::palette().textSecondary);
            // Alpha 153 is 60 % of 255. The layer goes over the icon as well, while the file name
            // and "View PDF" are child widgets and are drawn above it.
            painter.fillRect(box, QColor(0, 0, 0, 153));
            painter.restore();
        } else if (!m_image.isNull()) {
            // The picked image fills the area.
            painter.save();
            painter.setClipPath(clip);
            // The image is enlarged or shrunk until it covers the box, then centred. A 400 by 400
            // picture in a 338 by 198 box becomes 338 by 338 and is drawn from y = 100 - 169 =
            // -69; the clip path cuts off the rest.
            const QPixmap cover = m_image.scaled(box.size().toSize(), Qt::KeepAspectRatioByExpanding,
                                                 Qt::SmoothTransformation);
            painter.drawPixmap(QPointF(box.center().x() - cover.width() / 2.0, box.center().y() - cover.height() / 2.0),
                               cover);
            painter.restore();
        }
        if (m_icon != nullptr) {
            app_icons::paint(painter, QRectF(m_icon->geometry()), u"description", onSurface(0.75));
        }
        // The border comes last and after the clip has been restored, so neither the picture nor
        // the rounded clip hides part of the dots.
        QPen pen(onSurface(0.45));
        pen.setStyle(Qt::DotLine);
        pen.setWidthF(1.5);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, kPickRadius, kPickRadius);
    }

private:
    QString m_path;
    bool m_pdf = false;
    QPixmap m_image;
    QWidget* m_icon = nullptr;
};

// The terms tick box: the round selected marker, toggled by a tap or the keyboard.
class TermsTick final : public TapControl {
public:
    explicit TermsTick(QWidget* parent) : TapControl(parent) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(32, 32);
        setFocusRingRadius(16);
        auto* layout = new QHBoxLayout(this);
        // Margins of 7 inside the 32 pixel square leave 18 by 18 for the marker, while the whole
        // square takes the tap.
        layout->setContentsMargins(7, 7, 7, 7);
        m_marker = new SelectedItemWidget(false, this);
        // The marker must take neither mouse nor focus, otherwise the tick box would have a second
        // target and a second tab stop inside it.
        m_marker->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_marker->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(m_marker);
        accessibility::setRole(this, QAccessible::CheckBox);
        accessibility::setChecked(this, true, false);
    }
    // Only shows a value, on the marker and for assistive technologies alike. The accepted flag
    // itself lives in UploadDocumentsState, and refresh copies it here.
    void setChecked(bool checked) {
        m_marker->setSelected(checked);
        accessibility::setChecked(this, true, checked);
    }
    [[nodiscard]] bool isChecked() const { return m_marker->isSelected(); }

protected:
    void paintContent(QPainter&) override {}  // the marker paints itself

private:
    SelectedItemWidget* m_marker;
};

// Fades `content` in over 250 ms (the optional documents' switch between tiles and the hidden line).
void crossFadeIn(QWidget* content) {
    const int duration = kivo_motion::duration(content, 250);
    // With no duration the content is left as it is, fully visible and without an effect.
    if (duration <= 0) {
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(content);
    effect->setObjectName(QStringLiteral("slide_in"));
    // The opacity is zero before the effect is attached, so the content cannot flash at full
    // strength before the first animation step.
    effect->setOpacity(0.0);
    content->setGraphicsEffect(effect);
    // The animation is a child of the content, so it goes away with it if the documents are
    // rebuilt during the fade.
    auto* animation = new QPropertyAnimation(effect, "opacity", content);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(duration);
    QPointer<QWidget> target(content);
    QObject::connect(animation, &QPropertyAnimation::finished, content, [target] {
        if (target) {
            // Setting a null effect makes Qt delete the old one, and the content then paints
            // directly again instead of through an offscreen picture.
            target->setGraphicsEffect(nullptr);
        }
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

// The state is created first, because the widgets' handlers and the later drawing all use it. Then
// come the list, the terms, the button and the busy layer, then the connections, one drawing of
// the present state, and finally the load, whose results arrive through the changed signal.
UploadDocumentsScreen::UploadDocumentsScreen(boost::json::object registrationFields, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("upload_documents_screen"));
    setAccessibleName(copy(QStringLiteral("Upload Documents")));
    // Callbacks that can run while the page is closing hold this guarded pointer instead of a bare
    // one, which would dangle.
    QPointer<UploadDocumentsScreen> self(this);
    UploadDocumentsState::Collaborators collaborators;
    collaborators.confirmUpload = [self]() -> QCoro::Task<bool> {
        // The lambda passes on the task of confirm and is not a coroutine itself. If it awaited
        // here, its captures would have to live as long as the suspended coroutine.
        return sign_up_widgets::confirm(self, copy(QStringLiteral("Are you sure you want to upload this document?")),
                                        QString(), QStringLiteral("upload_document_confirm"));
    };
    collaborators.openRoot = [](AppRoute route) { app_routes::openAsOnlyPage(route); };
    collaborators.startHostedUserCheck = &hosted_user::startCheck;
    // The fields are moved on, so they are no longer usable in this constructor. As a child of the
    // page, the state is deleted with it.
    m_state = new UploadDocumentsState(std::move(registrationFields), std::move(collaborators), this);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* scroll = new QScrollArea(body);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which lets the wide tiles wrap and the narrow ones
    // fill the line.
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(auth_scroll::transparentStyle());
    scroll->viewport()->setAutoFillBackground(false);
    // The list takes the page's height above the terms and "Sign Up".
    body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_scrollBody = new QWidget;
    m_scrollBody->setObjectName(QStringLiteral("auth_scroll_holder"));
    m_scrollBody->setAutoFillBackground(false);
    auto* scrollColumn = new QVBoxLayout(m_scrollBody);
    scrollColumn->setSpacing(16);
    auto* intro = new QWidget;
    auto* introColumn = new QVBoxLayout(intro);
    introColumn->addWidget(sign_up_widgets::heading(copy(QStringLiteral("Upload Required Documents")), 18, intro));
    // Created without text; showIntro fills it, and must therefore not be called before this line.
    m_intro = new QLabel(intro);
    // Our own copy, escaped, with the red mark of what is required.
    m_intro->setTextFormat(Qt::RichText);
    introColumn->addWidget(m_intro);
    showIntro();
    glass_panel::Options panel;
    panel.padding = QMargins(16, 14, 16, 14);
    scrollColumn->addWidget(glass_panel::glassPanel(intro, panel));
    auto* area = new QWidget;
    // rebuildDocuments clears and refills only this layout. The introduction, the terms and the
    // button sit outside it and live as long as the page.
    m_documentArea = new QVBoxLayout(area);
    m_documentArea->setContentsMargins(0, 0, 0, 0);
    m_documentArea->setSpacing(16);
    scrollColumn->addWidget(area);
    scrollColumn->addStretch(1);
    scroll->setWidget(m_scrollBody);
    column->addWidget(scroll, 1);

    // Terms: the tick box and "I agree to the Terms of Service & Privacy Policy", the names bold and clickable.
    auto* termsContent = new QWidget;
    auto* terms = new QHBoxLayout(termsContent);
    terms->setContentsMargins(0, 0, 0, 0);
    terms->setSpacing(4);
    auto* tick = new TermsTick(termsContent);
    m_terms = tick;
    tick->setObjectName(QStringLiteral("upload_terms"));
    tick->setAccessibleName(copy(QStringLiteral("I agree to the")) + QLatin1Char(' ') +
                            copy(QStringLiteral("Terms of Service")) + QStringLiteral(" & ") +
                            copy(QStringLiteral("Privacy Policy")));
    // A tap changes the state and not the tick itself, so the box can't show a value that the
    // state does not hold.
    connect(tick, &TapControl::tapped, this, [this] { m_state->setTermsAccepted(!m_state->termsAccepted()); });
    terms->addWidget(tick);
    terms->addWidget(label(copy(QStringLiteral("I agree to the")), 14, 500, onSurface(0.85), termsContent));
    // Captures by reference are fine because the helper is used only within this constructor. The
    // connected handlers below capture only the page.
    auto nameButton = [&](const QString& text, const char* name) {
        auto* button = new KivoTextButton(text, termsContent);
        button->setObjectName(QString::fromLatin1(name));
        button->setColor(design::palette().primaryText);
        TextStyle bold = design::theme().text.bodyMedium;
        bold.size = 14;
        bold.weight = 700;
        button->setFont(design::font(bold));
        return button;
    };
    auto* tos = nameButton(copy(QStringLiteral("Terms of Service")), "upload_terms_of_service");
    connect(tos, &TapControl::tapped, this, [this] {
        // The store is read at the tap, not when the page is built, so terms that were loaded in
        // the meantime are the ones opened.
        openLink(this, main::appConfigurationStore().termConditions(), copy(QStringLiteral("Terms & Conditions")));
    });
    terms->addWidget(tos);
    terms->addWidget(label(QStringLiteral("&"), 14, 500, onSurface(0.85), termsContent));
    auto* privacy = nameButton(copy(QStringLiteral("Privacy Policy")), "upload_privacy_policy");
    connect(privacy, &TapControl::tapped, this, [this] {
        openLink(this, main::appConfigurationStore().privacyPolicy(), copy(QStringLiteral("Privacy Policy")));
    });
    terms->addWidget(privacy);
    terms->addStretch(1);
    glass_panel::Options termsPanel;
    termsPanel.padding = QMargins(14, 10, 14, 10);
    termsPanel.borderRadius = 20;
    m_termsPanel = glass_panel::glassPanel(termsContent, termsPanel);
    column->addWidget(m_termsPanel, 0, Qt::AlignHCenter);

    m_signUp = new ZeltoLiquidButton(copy(QStringLiteral("Sign Up")), body);
    m_signUp->setObjectName(QStringLiteral("upload_sign_up"));
    m_signUp->setAccessibleName(copy(QStringLiteral("Sign Up")));
    m_signUp->setGlass(false);
    m_signUp->setRequestedHeight(40);
    // The button's action is synchronous, so the sign-up task is started detached and the handler
    // returns at once. refresh changes only the button's colours and does not disable it, so the
    // readiness check can't be left to the button.
    m_signUp->setSyncAction([this] { rest_apis::startDetached(m_state->signUp(), "Registration"); });
    column->addWidget(m_signUp);

    AppScaffold::Options frame;
    frame.title = copy(QStringLiteral("Upload Documents"));
    frame.body = body;
    auto* scaffold = new AppScaffold(frame);
    m_busyOverlay = sign_up_widgets::busyOverlay(QStringLiteral("upload_busy"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(scaffold, 0, 0);
    // Both widgets share one grid cell, so the busy layer lies over the whole page instead of
    // taking space beside it.
    grid->addWidget(m_busyOverlay, 0, 0);

    // A change in the state rebuilds the whole document area, and rebuildDocuments ends with
    // refresh, so the tick and the button need no connection of their own.
    connect(m_state, &UploadDocumentsState::changed, this, &UploadDocumentsScreen::rebuildDocuments);
    // Rich texts carry their colours: drawn again for a live theme switch.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        showIntro();
        rebuildDocuments();
    });
    // The loading flag comes from the app store and not from m_state. The busy layer is raised
    // above the scaffold each time, and refresh then updates the button and the blocking of the
    // list.
    reactive::observe(this, [self] {
        const bool busy = main::appStore().isLoading();
        if (self) {
            self->m_busyOverlay->setVisible(busy);
            self->m_busyOverlay->raise();
            self->refresh();
        }
    });
    // Drawn once before the load starts, so the page shows the state's current status from the
    // beginning.
    rebuildDocuments();
    rest_apis::startDetached(m_state->load(), "Registration documents");
}

UploadDocumentsScreen::~UploadDocumentsScreen() = default;

// Sets the font, colours and markup together, because the theme handler calls it again and the red
// mark carries its colour inside the text.
void UploadDocumentsScreen::showIntro() {
    const QString text = copy(QStringLiteral("Please upload the following documents for verification. All documents "
                                             "should be clear and readable."));
    const QString rule = copy(QStringLiteral("Required documents must be uploaded to proceed."));
    TextStyle style = design::theme().text.bodyMedium;
    style.size = 13;
    m_intro->setFont(design::font(style));
    m_intro->setWordWrap(true);
    m_intro->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = m_intro->palette();
    palette.setColor(QPalette::WindowText, onSurface(0.75));
    m_intro->setPalette(palette);
    m_intro->setText(escaped(text) + QLatin1Char(' ') + requiredMark() + QLatin1Char(' ') + escaped(rule));
    // Assistive technologies get the sentence with a bare star in place of the span, so no tags
    // are read out.
    m_intro->setAccessibleName(text + QStringLiteral(" * ") + rule);
}

// The position is an index into the state's full list and must be valid for it; it is not a rank
// within the required or optional group. Optional documents at 1 and 3 give document_tile_1 and
// document_tile_3.
QWidget* UploadDocumentsScreen::tile(int position, bool wide) {
    const Documents& document = m_state->documents().at(position);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const bool required = UploadDocumentsState::isRequired(document);
    const QString name = document.name.value_or(QString());
    // The name, with a red " *" when the document is required.
    column->addWidget(richLabel(escaped(name) + (required ? QStringLiteral(" ") + requiredMark() : QString()), 14, 700,
                                onSurface(), required ? name + QStringLiteral(" *") : name, box));
    auto* area = new PickArea(document, wide, box);
    area->setObjectName(QStringLiteral("document_tile_%1").arg(position));
    // The handler keeps the position and not the document reference, which is only used while the
    // tile is being built. A list with a different order needs new tiles, which rebuildDocuments
    // makes.
    connect(area, &TapControl::tapped, this,
            [this, position] { rest_apis::startDetached(m_state->pickFor(position), "Document pick"); });
    column->addWidget(area);
    if (wide) {
        // Fixes the box as well as the pick area, so a long name wraps at 340 instead of widening
        // its tile in the row.
        box->setFixedWidth(kPickWideWidth);
    }
    return box;
}

void UploadDocumentsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only crossing the wide limit rebuilds the tiles. Resizing within one layout keeps them,
    // which avoids reading the picked images from disk at every step of a drag.
    if (AuthResponsive::isWide(this) != m_builtWide) {
        rebuildDocuments();
    }
    // The terms panel is held to 980 when wide; QWIDGETSIZE_MAX removes that limit again when the
    // window becomes narrow.
    m_termsPanel->setMaximumWidth(AuthResponsive::isWide(this) ? 980 : QWIDGETSIZE_MAX);
}

// Draws the area anew from the state: the loader, the error with "Reload", the empty message, or
// the panels. Widgets from an earlier run are dropped, so no pointer to a tile may be kept across
// calls.
void UploadDocumentsScreen::rebuildDocuments() {
    layout_items::clear(m_documentArea);
    const UploadDocumentsState& s = *m_state;
    // The panels slide in when a list arrives, not at every change drawn after it.
    const bool arriving = s.listStatus() == UploadDocumentsState::ListStatus::ready && !m_shownReady;
    m_shownReady = s.listStatus() == UploadDocumentsState::ListStatus::ready;
    // The index staggers the slide: required documents get 1 and optional ones 2, or 1 if there
    // are no required ones. It advances only while a list is arriving.
    int panelIndex = 1;  // after the introduction
    auto addPanel = [this, &panelIndex, arriving](QWidget* content) {
        glass_panel::Options panel;
        panel.padding = QMargins(16, 14, 16, 14);
        QWidget* shown = glass_panel::glassPanel(content, panel);
        m_documentArea->addWidget(shown);
        if (arriving) {
            slide_in::play(shown, panelIndex++);
        }
    };
    const bool wide = AuthResponsive::isWide(this);
    // Remembers which layout the tiles were built for; resizeEvent compares against it.
    m_builtWide = wide;
    // Side by side and wrapping, 16 apart, when wide; one under the other, as wide as the list, otherwise.
    auto tiles = [this, wide](const QList<int>& positions) {
        auto* row = new QWidget;
        QLayout* layout = wide ? auth_layouts::wrap(row, 16, 16) : new QVBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(16);
        for (const int position : positions) {
            layout->addWidget(tile(position, wide));
        }
        return row;
    };
    if (s.listStatus() == UploadDocumentsState::ListStatus::loading) {
        // The loader, a fifth of the window's height below the introduction.
        const int window = this->window() != nullptr ? this->window()->height() : height();
        // A window 900 high gives a gap of 180. The page's own height would be used if there were
        // no window.
        m_documentArea->addSpacing(window / 5);
        QWidget* loader = sign_up_widgets::busyOverlay(QStringLiteral("upload_list_loading"));
        m_documentArea->addWidget(loader);
        // busyOverlay returns its widget explicitly hidden, so without this call the loader would
        // never appear here.
        loader->show();
    } else if (s.listStatus() == UploadDocumentsState::ListStatus::failed) {
        auto* block = new QWidget;
        auto* column = new QVBoxLayout(block);
        column->addWidget(new ErrorStateWidget(block));
        column->addWidget(label(s.listError(), 14, 500, onSurface(0.85), block));
        auto* reload = new KivoTextButton(copy(QStringLiteral("Reload")), block);
        reload->setObjectName(QStringLiteral("upload_reload"));
        reload->setColor(design::palette().primaryText);
        connect(reload, &TapControl::tapped, this,
                [this] { rest_apis::startDetached(m_state->reload(), "Registration documents"); });
        column->addWidget(reload, 0, Qt::AlignCenter);
        m_documentArea->addWidget(block);
    } else if (s.documents().isEmpty()) {
        // While the state is busy an empty list leaves the area blank, so the message does not
        // appear before the work is done.
        if (!s.busy()) {
            auto* block = new QWidget;
            auto* column = new QVBoxLayout(block);
            column->addWidget(new EmptyStateWidget(block));
            column->addWidget(sign_up_widgets::heading(copy(QStringLiteral("It Looks A Bit Empty Here")), 16, block));
            column->addWidget(label(copy(QStringLiteral("We'll notify you once we have something for you")), 13, 400,
                                    onSurface(0.75), block));
            m_documentArea->addWidget(block);
        }
    } else {
        // Both lists hold indexes into the same documents list, which tile needs to find the
        // document and to name its pick.
        const QList<int> required = s.requiredPositions();
        const QList<int> optional = s.optionalPositions();
        if (!required.isEmpty()) {
            auto* content = new QWidget;
            auto* column = new QVBoxLayout(content);
            column->addWidget(sign_up_widgets::heading(copy(QStringLiteral("Upload Required Documents")), 15, content));
            column->addWidget(tiles(required));
            addPanel(content);
        }
        if (!optional.isEmpty()) {
            auto* content = new QWidget;
            auto* column = new QVBoxLayout(content);
            auto* head = new QHBoxLayout;
            head->addWidget(sign_up_widgets::heading(copy(QStringLiteral("Optional documents")), 15, content), 1);
            auto* toggle = new KivoTextButton(
                s.showsOptionalDocuments() ? copy(QStringLiteral("Hide")) : copy(QStringLiteral("Add")), content);
            toggle->setObjectName(QStringLiteral("upload_optional_toggle"));
            toggle->setColor(design::palette().primaryText);
            // Connected straight to the state; the new drawing comes back through its changed
            // signal, and the button's caption is chosen again then.
            connect(toggle, &TapControl::tapped, m_state, &UploadDocumentsState::toggleOptionalDocuments);
            head->addWidget(toggle);
            column->addLayout(head);
            column->addWidget(label(copy(QStringLiteral("These are not required. Tap Add if you want to upload them.")),
                                    13, 400, onSurface(0.75), content));
            // Only one of the two is built: hidden optional documents have no tiles, and so no
            // images are loaded for them.
            QWidget* shown = s.showsOptionalDocuments()
                                 ? tiles(optional)
                                 : label(copy(QStringLiteral("Optional documents are hidden.")), 13, 400,
                                         onSurface(0.75), content);
            column->addWidget(shown);
            // The switch between the tiles and the hidden line cross-fades.
            if (m_optionalShown && *m_optionalShown != s.showsOptionalDocuments()) {
                // The fade goes on the inner content and the slide on the panel around it. A
                // widget holds only one graphics effect, so putting both on the same one would
                // replace the first.
                crossFadeIn(shown);
            }
            m_optionalShown = s.showsOptionalDocuments();
            addPanel(content);
        }
    }
    // Brings the tick, the button and the mouse blocking in line with the state that was just
    // drawn.
    refresh();
}

// The light part of an update: it touches only widgets that live as long as the page, so the
// loading observer can call it without rebuilding the tiles.
void UploadDocumentsScreen::refresh() {
    const UploadDocumentsState& s = *m_state;
    // The cast holds because the constructor assigns a TermsTick to m_terms; storing another type
    // there would break it.
    auto* tick = static_cast<TermsTick*>(m_terms);
    if (tick->isChecked() != s.termsAccepted()) {
        tick->setChecked(s.termsAccepted());
    }
    const bool ready = s.canSubmit();
    // Black reads at 6:1 on the accent; the dimmed button keeps the page's own text colour.
    m_signUp->setFill(ready ? kAccent : QColor(0xFF, 0x5A, 0x1F, 115));
    m_signUp->setTextColor(ready ? QColor(Qt::black) : onSurface());
    // The attribute covers the children too, so no tile, toggle or "Reload" reacts to the mouse
    // while the state is busy. The terms and "Sign Up" lie outside this widget and are not
    // affected.
    m_scrollBody->setAttribute(Qt::WA_TransparentForMouseEvents, s.busy());
}

void UploadDocumentsScreen::keyPressEvent(QKeyEvent* event) {
    // F5 is tested by itself because the platform's refresh shortcut may be a different key.
    if (event->key() == Qt::Key_F5 || event->matches(QKeySequence::Refresh)) {
        rest_apis::startDetached(m_state->load(), "Registration documents");
        // Returning without the base call leaves the event accepted, so parent widgets do not
        // handle the same key again.
        return;
    }
    QWidget::keyPressEvent(event);
}
