// The registration documents page: required and optional document tiles, the terms, "Sign Up".
#include "screens/auth/upload_documents_screen.h"

#include "kivo/content/content_blocks.h"
#include "kivo/content/document_pages.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/scaffolds.h"
#include "locale/app_language.h"
#include "locale/launchers.h"
#include "networks/rest_apis.h"
#include "screens/auth/sign_up_widgets.h"
#include "screens/auth/upload_documents_state.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/route_table.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/layout_items.h"

#include <QCheckBox>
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

const QColor kAccent(0xFF, 0x5A, 0x1F);

void openLink(QWidget* context, const QString& value, const QString& title) {
    QPointer<QWidget> guard(context);
    launchers::checkIfLink(value, title, [guard](const QString& html, const QString& pageTitle) {
        if (guard) {
            desktop_navigation::desktopPush(
                guard, [html, pageTitle](QWidget* parent) { return new HtmlWidget(html, pageTitle, parent); },
                pageTitle);
        }
    });
}

// The pick area of one document: what is attached, or the invitation to browse.
class PickArea final : public TapControl {
public:
    PickArea(const Documents& document, QWidget* parent) : TapControl(parent) {
        setMinimumHeight(200);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 12, 12, 12);
        const QString path = document.filePath.value_or(QString());
        const QString name = document.name.value_or(QString());
        if (path.isEmpty()) {
            column->addStretch(1);
            auto* invite = label(copy(QStringLiteral("Drop your files here or")) + QLatin1Char(' ') +
                                     copy(QStringLiteral("Browse")),
                                 14, 600, onSurface(0.85), this);
            invite->setAlignment(Qt::AlignCenter);
            column->addWidget(invite);
            column->addStretch(1);
            setAccessibleName(name + QStringLiteral(", ") + copy(QStringLiteral("Browse")));
            return;
        }
        const QString fileName = upload_documents::fileName(path);
        if (upload_documents::isPdfPath(path)) {
            column->addStretch(1);
            auto* nameLabel = label(fileName, 13, 600, onSurface(), this);
            nameLabel->setObjectName(QStringLiteral("document_file_name"));
            column->addWidget(nameLabel);
            auto* view = new KivoTextButton(copy(QStringLiteral("View PDF")), this);
            view->setColor(design::palette().primaryText);
            QPointer<QWidget> guard(this);
            QObject::connect(view, &TapControl::tapped, this, [guard, path] {
                if (guard) {
                    desktop_navigation::desktopPush(
                        guard, [path](QWidget* parent) { return new PdfViewerComponent(path, true, parent); },
                        QStringLiteral("PDF preview"));
                }
            });
            column->addWidget(view);
        } else {
            auto* picture = new QLabel(this);
            picture->setTextFormat(Qt::PlainText);
            const QPixmap image(path);
            picture->setPixmap(image.isNull() ? QPixmap() : image.scaled(316, 176, Qt::KeepAspectRatio,
                                                                         Qt::SmoothTransformation));
            picture->setAlignment(Qt::AlignCenter);
            picture->setAccessibleName(fileName);
            column->addWidget(picture, 1);
        }
        setAccessibleName(name + QStringLiteral(", ") + fileName);
    }

protected:
    void paintContent(QPainter& painter) override {
        QPen pen(onSurface(0.45));
        pen.setStyle(Qt::DotLine);
        pen.setWidthF(1.5);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
    }
};

}  // namespace

UploadDocumentsScreen::UploadDocumentsScreen(boost::json::object registrationFields, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("upload_documents_screen"));
    setAccessibleName(copy(QStringLiteral("Upload Documents")));
    QPointer<UploadDocumentsScreen> self(this);
    UploadDocumentsState::Collaborators collaborators;
    collaborators.confirmUpload = [self]() -> QCoro::Task<bool> {
        return sign_up_widgets::confirm(self, copy(QStringLiteral("Are you sure you want to upload this document?")),
                                        QString(), QStringLiteral("upload_document_confirm"));
    };
    collaborators.openRoot = [](AppRoute route) { app_routes::openAsOnlyPage(route); };
    m_state = new UploadDocumentsState(std::move(registrationFields), std::move(collaborators), this);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* scroll = new QScrollArea(body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    m_scrollBody = new QWidget;
    auto* scrollColumn = new QVBoxLayout(m_scrollBody);
    scrollColumn->setSpacing(16);
    auto* intro = new QWidget;
    auto* introColumn = new QVBoxLayout(intro);
    introColumn->addWidget(sign_up_widgets::heading(copy(QStringLiteral("Upload Required Documents")), 18, intro));
    introColumn->addWidget(label(copy(QStringLiteral("Please upload the following documents for verification. All "
                                                     "documents should be clear and readable.")) +
                                     QStringLiteral(" * ") +
                                     copy(QStringLiteral("Required documents must be uploaded to proceed.")),
                                 13, 400, onSurface(0.75), intro));
    glass_panel::Options panel;
    panel.padding = QMargins(16, 14, 16, 14);
    scrollColumn->addWidget(glass_panel::glassPanel(intro, panel));
    auto* area = new QWidget;
    m_documentArea = new QVBoxLayout(area);
    m_documentArea->setContentsMargins(0, 0, 0, 0);
    m_documentArea->setSpacing(16);
    scrollColumn->addWidget(area);
    scrollColumn->addStretch(1);
    scroll->setWidget(m_scrollBody);
    column->addWidget(scroll, 1);

    // Terms.
    auto* termsRow = new QWidget;
    termsRow->setMaximumWidth(980);
    auto* terms = new QHBoxLayout(termsRow);
    terms->setContentsMargins(0, 0, 0, 0);
    m_terms = new QCheckBox(copy(QStringLiteral("I agree to the")), termsRow);
    m_terms->setObjectName(QStringLiteral("upload_terms"));
    m_terms->setAccessibleName(copy(QStringLiteral("I agree to the")) + QLatin1Char(' ') +
                               copy(QStringLiteral("Terms of Service")) + QStringLiteral(" & ") +
                               copy(QStringLiteral("Privacy Policy")));
    connect(m_terms, &QCheckBox::toggled, m_state, &UploadDocumentsState::setTermsAccepted);
    terms->addWidget(m_terms);
    auto* tos = new KivoTextButton(copy(QStringLiteral("Terms of Service")), termsRow);
    tos->setObjectName(QStringLiteral("upload_terms_of_service"));
    tos->setColor(design::palette().primaryText);
    connect(tos, &TapControl::tapped, this, [this] {
        openLink(this, app_stores::appConfigurationStore().termConditions(), copy(QStringLiteral("Terms & Conditions")));
    });
    terms->addWidget(tos);
    terms->addWidget(label(QStringLiteral("&"), 14, 400, onSurface(0.8), termsRow));
    auto* privacy = new KivoTextButton(copy(QStringLiteral("Privacy Policy")), termsRow);
    privacy->setObjectName(QStringLiteral("upload_privacy_policy"));
    privacy->setColor(design::palette().primaryText);
    connect(privacy, &TapControl::tapped, this, [this] {
        openLink(this, app_stores::appConfigurationStore().privacyPolicy(), copy(QStringLiteral("Privacy Policy")));
    });
    terms->addWidget(privacy);
    terms->addStretch(1);
    column->addWidget(termsRow);

    m_signUp = new ZeltoLiquidButton(copy(QStringLiteral("Sign Up")), body);
    m_signUp->setObjectName(QStringLiteral("upload_sign_up"));
    m_signUp->setAccessibleName(copy(QStringLiteral("Sign Up")));
    m_signUp->setGlass(false);
    m_signUp->setRequestedHeight(40);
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
    grid->addWidget(m_busyOverlay, 0, 0);

    connect(m_state, &UploadDocumentsState::changed, this, &UploadDocumentsScreen::rebuildDocuments);
    reactive::observe(this, [self] {
        const bool busy = app_stores::appStore().isLoading();
        if (self) {
            self->m_busyOverlay->setVisible(busy);
            self->m_busyOverlay->raise();
            self->refresh();
        }
    });
    rebuildDocuments();
    rest_apis::startDetached(m_state->load(), "Registration documents");
}

UploadDocumentsScreen::~UploadDocumentsScreen() = default;

QWidget* UploadDocumentsScreen::tile(int position) {
    const Documents& document = m_state->documents().at(position);
    auto* box = new QWidget;
    box->setMaximumWidth(340);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    const bool required = UploadDocumentsState::isRequired(document);
    column->addWidget(label(document.name.value_or(QString()) + (required ? QStringLiteral(" *") : QString()), 14, 700,
                            onSurface(), box));
    auto* area = new PickArea(document, box);
    area->setObjectName(QStringLiteral("document_tile_%1").arg(position));
    connect(area, &TapControl::tapped, this,
            [this, position] { rest_apis::startDetached(m_state->pickFor(position), "Document pick"); });
    column->addWidget(area);
    return box;
}

void UploadDocumentsScreen::rebuildDocuments() {
    layout_items::clear(m_documentArea);
    const UploadDocumentsState& s = *m_state;
    auto addPanel = [this](QWidget* content) {
        glass_panel::Options panel;
        panel.padding = QMargins(16, 14, 16, 14);
        m_documentArea->addWidget(glass_panel::glassPanel(content, panel));
    };
    auto tiles = [this](const QList<int>& positions) {
        auto* row = new QWidget;
        auto* grid = new QGridLayout(row);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(16);
        for (int i = 0; i < positions.size(); ++i) {
            grid->addWidget(tile(positions.at(i)), i / 2, i % 2);
        }
        return row;
    };
    if (s.listStatus() == UploadDocumentsState::ListStatus::loading) {
        m_documentArea->addWidget(sign_up_widgets::busyOverlay(QStringLiteral("upload_list_loading")));
        m_documentArea->itemAt(0)->widget()->show();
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
            connect(toggle, &TapControl::tapped, m_state, &UploadDocumentsState::toggleOptionalDocuments);
            head->addWidget(toggle);
            column->addLayout(head);
            column->addWidget(label(copy(QStringLiteral("These are not required. Tap Add if you want to upload them.")),
                                    13, 400, onSurface(0.75), content));
            if (s.showsOptionalDocuments()) {
                column->addWidget(tiles(optional));
            } else {
                column->addWidget(
                    label(copy(QStringLiteral("Optional documents are hidden.")), 13, 400, onSurface(0.75), content));
            }
            addPanel(content);
        }
    }
    refresh();
}

void UploadDocumentsScreen::refresh() {
    const UploadDocumentsState& s = *m_state;
    if (m_terms->isChecked() != s.termsAccepted()) {
        m_terms->setChecked(s.termsAccepted());
    }
    const bool ready = s.canSubmit();
    // Black reads at 6:1 on the accent; the dimmed button keeps the page's own text colour.
    m_signUp->setFill(ready ? kAccent : QColor(0xFF, 0x5A, 0x1F, 115));
    m_signUp->setTextColor(ready ? QColor(Qt::black) : onSurface());
    m_scrollBody->setAttribute(Qt::WA_TransparentForMouseEvents, s.busy());
}

void UploadDocumentsScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5 || event->matches(QKeySequence::Refresh)) {
        rest_apis::startDetached(m_state->load(), "Registration documents");
        return;
    }
    QWidget::keyPressEvent(event);
}
