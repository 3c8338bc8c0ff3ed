// The brochure page over its state; the session's services for it, and its opener.
#include "screens/maps_v3/brochure/maps_v3_brochure_page.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "locale/app_language.h"
#include "platform/file_picker.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "screens/maps_v3/brochure/maps_v3_brochure_preview_page.h"
#include "services/maps/file_save_share.h"
#include "shell/app_lifecycle.h"
#include "shell/app_navigator.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"
#include "utils/atomic_file.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// Lets the user turn a tray of projects and units into one PDF, then preview, save or share it.
// Input goes to m_state, whose changed signal runs redraw, and redraw rewrites the page from that
// state; fixed widgets are built once, while the project rows and drop-downs are rebuilt when
// their values change. openBrochurePage is the way in: it finds a navigator, gathers the session's
// services and pushes the page. Saving and sharing are handed to the state as services rather than
// called by the page. The state must exist before build, and its signals must be connected before
// start.
QProgressBar* pageBusyBar(const QString& name, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    // An empty range makes Qt show a moving busy bar with no percentage. As it shows no text
    // either, the accessible name is what tells a screen reader what is going on.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setAccessibleName(name);
    return bar;
}

// The label is looked up in the current language, while the object name stays fixed, so code that
// finds a button by name does not depend on the language.
GlassButton* pageButton(const char* label, const QString& icon, bool filled, const QString& objectName,
                        QWidget* parent) {
    auto* made = new GlassButton(DesignContext::instance().copy(label), icon, filled, parent);
    made->setObjectName(objectName);
    return made;
}

// Reads the store anew on every call, so the answer follows a sign-in or sign-out. A logged-in
// store with an id of 0 or less still counts as no account; id 42 gives "42".
std::optional<QString> signedInAccount() {
    const AppStore& store = main::appStore();
    if (!store.isLoggedIn() || store.userId() <= 0) {
        return std::nullopt;
    }
    return QString::number(store.userId());
}

// Has three outcomes: the path once written, no value when the user cancels, and FileSaveError
// when there is no dialog or the write fails. The arguments are taken by value because the
// coroutine still needs them after waiting for the dialog, when the caller's own may be gone.
QCoro::Task<std::optional<QString>> saveWithDialog(QByteArray pdf, QString fileName) {
    auto* picker = platform_services::get<platform::FilePicker>();
    if (picker == nullptr) {
        throw file_save_share::FileSaveError("no save dialog");
    }
    QCoro::Task<std::optional<QString>> choosing =
        picker->saveFile(DesignContext::instance().copy(QStringLiteral("Download")), fileName,
                         {QStringLiteral("PDF (*.pdf)")});
    std::optional<QString> path = co_await std::move(choosing);
    // A cancelled dialog is not an error, so it ends quietly with no value instead of throwing.
    if (!path || path->trimmed().isEmpty()) {
        co_return std::nullopt;
    }
    // The test ignores case: "Report.PDF" stays as it is, while "report" becomes "report.pdf". The
    // returned path is the one with the ending.
    if (!path->endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        *path += QStringLiteral(".pdf");
    }
    // A failed write throws, so the caller can tell it from a cancel, which returns no value.
    if (!atomic_file::replace(*path, pdf)) {
        throw file_save_share::FileSaveError("the PDF could not be written");
    }
    co_return path;
}

}  // namespace

// Takes the tray, catalogue and services over by value and moves them into the state. The order
// matters: the state comes first because the handlers made in build use it, and the widgets come
// before the changed connection because redraw touches them all.
MapsV3BrochurePage::MapsV3BrochurePage(MapsV3SelectionStore::Tray tray, MapsV3ProjectList catalogue,
                                       MapsV3BrochureServices services, QWidget* parent)
    : QWidget(parent) {
    // A preview function given by the caller is kept; only a missing one gets the default page.
    if (!services.preview) {
        QPointer<MapsV3BrochurePage> self(this);
        // The account values are copied into the function here because services is moved into the
        // state just below. The page is held by QPointer, which turns null if the page is
        // destroyed, so a late preview never gets a dangling pointer.
        services.preview = [self, account = services.accountId, current = services.currentAccount](
                               const QByteArray& pdf, const QString&) {
            maps_v3_brochure::openPreview(self, pdf, account, current);
        };
    }
    m_state =
        std::make_unique<MapsV3BrochurePageState>(std::move(tray), std::move(catalogue), std::move(services));
    setObjectName(QStringLiteral("maps-v3-brochure-page"));
    build();
    connect(m_state.get(), &MapsV3BrochurePageState::changed, this, &MapsV3BrochurePage::redraw);
    connect(m_state.get(), &MapsV3BrochurePageState::toast, this,
            [](const QString& text) { page_toast::show(text); });
    // Only the resumed state counts as foreground; every other lifecycle state is passed on as
    // background.
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [this](AppLifecycleState lifecycle) {
        m_state->setForeground(lifecycle == AppLifecycleState::resumed);
    });
    // Started after the connections, so that changes and toasts it raises at once are not lost.
    // The redraw after it fills the page even when start reports no change.
    m_state->start();
    redraw();
}

// The connections are cut by hand because m_state is destroyed before the QObject base would drop
// them. Without this, a lifecycle change could reach a dead state, or a signal from dispose could
// redraw a page that is going away. dispose comes last, once nobody listens.
MapsV3BrochurePage::~MapsV3BrochurePage() {
    disconnect(&AppLifecycle::instance(), nullptr, this, nullptr);
    disconnect(m_state.get(), nullptr, this, nullptr);
    m_state->dispose();
}

// Creates every section once, in the order it stands on the page, including those that start out
// of use. Which of them show, and with what text, is decided in redraw, so a new section needs its
// widgets here and its visibility there.
void MapsV3BrochurePage::build() {
    auto* frame =
        new PageFrame(PageFrame::Options{.maxWidth = 800, .padding = {20, 16, 20, 32}, .spacing = 14});
    QVBoxLayout* column = frame->column();
    QWidget* body = frame->body();
    column->addWidget(page_text::label(DesignContext::instance().copy("Your property collection"), page_text::Role::title, body));
    column->addWidget(page_text::label(DesignContext::instance().copy("Generate one PDF from your selected projects and units. "
                                                "Your account details are verified securely."),
                                       page_text::Role::secondary, body, true));

    // The rows get a widget of their own, because redrawRows clears this whole layout and uses the
    // layout's parent widget as the parent of the new rows.
    auto* rowsHolder = new QWidget(body);
    m_rows = new QVBoxLayout(rowsHolder);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(6);
    column->addWidget(rowsHolder);

    m_choices = new QWidget(body);
    // redrawChoices casts this layout back to QHBoxLayout without a check, so the type here must
    // not change on its own.
    auto* choicesRow = new QHBoxLayout(m_choices);
    choicesRow->setContentsMargins(0, 0, 0, 0);
    choicesRow->setSpacing(16);
    column->addWidget(m_choices);

    auto* switches = new KivoGroup(QString(), QString(), body);
    m_photo = new KivoSwitchRow(DesignContext::instance().copy("Include account photo"), QString(),
                                QStringLiteral("account_circle"), switches);
    m_contact = new KivoSwitchRow(DesignContext::instance().copy("Include contact details"), QString(), QStringLiteral("contact_mail"),
                                  switches);
    m_description = new KivoSwitchRow(DesignContext::instance().copy("Include project descriptions"), QString(),
                                      QStringLiteral("description"), switches);
    // The switches only report to the state; redraw then writes the state's values back into them,
    // so what they show is what the state accepted.
    connect(m_photo, &KivoSwitchRow::toggled, this, [this](bool on) { m_state->setIncludePhoto(on); });
    connect(m_contact, &KivoSwitchRow::toggled, this, [this](bool on) { m_state->setIncludeContact(on); });
    connect(m_description, &KivoSwitchRow::toggled, this,
            [this](bool on) { m_state->setIncludeDescription(on); });
    switches->addRow(m_photo);
    switches->addRow(m_contact);
    switches->addRow(m_description);
    column->addWidget(switches);

    // The bar and its text share one holder, so redraw shows or hides them together.
    m_progress = new QWidget(body);
    auto* progressColumn = new QVBoxLayout(m_progress);
    progressColumn->setContentsMargins(0, 4, 0, 4);
    progressColumn->addWidget(pageBusyBar(DesignContext::instance().copy("Preparing brochure…"), m_progress));
    m_progressText = page_text::label(QString(), page_text::Role::secondary, m_progress);
    progressColumn->addWidget(m_progressText);
    column->addWidget(m_progress);

    m_failure = new QWidget(body);
    auto* failureColumn = new QVBoxLayout(m_failure);
    failureColumn->setContentsMargins(0, 0, 0, 0);
    failureColumn->setSpacing(10);
    m_failureText = page_text::named(page_text::label(QString(), page_text::Role::danger, m_failure, true),
                                     QStringLiteral("maps-v3-brochure-failure"));
    failureColumn->addWidget(m_failureText);
    auto* failureActions = new QHBoxLayout();
    failureActions->setSpacing(10);
    m_retry = pageButton("Retry", QStringLiteral("refresh"), true, QStringLiteral("maps-v3-brochure-retry"),
                         m_failure);
    // The returned value is dropped on purpose: progress and failure come back through the state's
    // changed signal, and redraw shows them.
    m_retry->setOnPressed([this] { [[maybe_unused]] auto retrying = m_state->retry(); });
    // The second way out of a failure: the state decides when it is offered and when it can be
    // pressed, separately from Retry.
    m_projectOnly = pageButton("Generate without selected units", QStringLiteral("apartment"), false,
                               QStringLiteral("maps-v3-brochure-project-only"), m_failure);
    m_projectOnly->setOnPressed(
        [this] { [[maybe_unused]] auto generating = m_state->generateProjectOnly(); });
    failureActions->addWidget(m_retry);
    failureActions->addWidget(m_projectOnly);
    failureActions->addStretch(1);
    failureColumn->addLayout(failureActions);
    column->addWidget(m_failure);

    m_generate = pageButton("Generate PDF", QStringLiteral("picture_as_pdf"), true,
                            QStringLiteral("maps-v3-generate-brochure"), body);
    m_generate->setOnPressed([this] { [[maybe_unused]] auto generating = m_state->generate(); });
    // Leading alignment keeps the button at its natural width instead of stretching it across the
    // column, and puts it on the right in a right-to-left layout.
    column->addWidget(m_generate, 0, Qt::AlignLeading);

    m_ready = new QWidget(body);
    auto* readyColumn = new QVBoxLayout(m_ready);
    readyColumn->setContentsMargins(0, 0, 0, 0);
    readyColumn->setSpacing(10);
    m_readyText = page_text::label(DesignContext::instance().copy("Your PDF is ready."), page_text::Role::success, m_ready);
    readyColumn->addWidget(m_readyText);
    auto* readyActions = new QHBoxLayout();
    readyActions->setSpacing(10);
    // Three tonal buttons: filled on the theme's secondary container.
    m_preview = pageButton("Preview", QStringLiteral("visibility"), true,
                           QStringLiteral("maps-v3-brochure-preview"), m_ready);
    m_download = pageButton("Download", QStringLiteral("download"), true,
                            QStringLiteral("maps-v3-brochure-download"), m_ready);
    m_share = pageButton("Share", QStringLiteral("share"), true,
                         QStringLiteral("maps-v3-brochure-share"), m_ready);
    for (GlassButton* action : {m_preview, m_download, m_share}) {
        action->setTonal(true);
    }
    // The three actions share exportWith and differ only in the action word and the button passed
    // along; the words must match those the state's exportPdf knows.
    m_preview->setOnPressed([this] { exportWith(QStringLiteral("preview"), m_preview); });
    m_download->setOnPressed([this] { exportWith(QStringLiteral("download"), m_download); });
    m_share->setOnPressed([this] { exportWith(QStringLiteral("share"), m_share); });
    readyActions->addWidget(m_preview);
    readyActions->addWidget(m_download);
    readyActions->addWidget(m_share);
    readyActions->addStretch(1);
    readyColumn->addLayout(readyActions);
    // Placed inside the ready section, so export progress can only show while there is a finished
    // PDF.
    m_exporting = pageBusyBar(DesignContext::instance().copy("Exporting"), m_ready);
    readyColumn->addWidget(m_exporting);
    column->addWidget(m_ready);
    m_ready->hide();  // shown (and read out) once the PDF is ready

    // "New brochure" / "Edit brochure": a text button.
    m_edit = new KivoTextButton(DesignContext::instance().copy("Edit brochure"), body);
    m_edit->setObjectName(QStringLiteral("maps-v3-brochure-edit"));
    connect(m_edit, &TapControl::tapped, this, [this] { m_state->editBrochure(); });
    column->addWidget(m_edit, 0, Qt::AlignLeading);

    column->addWidget(page_text::label(
        DesignContext::instance().copy("Prices, availability and schedules require confirmation. Converted amounts "
                 "are dated estimates. Original prices are retained."),
        page_text::Role::small, body, true));

    // The frame was made without a parent and is handed over through the options; the scaffold, as
    // a child of the page, then fills it through a layout with no margins.
    AppScaffold::Options options;
    options.title = DesignContext::instance().copy("Generate brochure");
    options.body = frame;
    auto* scaffold = new AppScaffold(options, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);
}

// The pressed button travels as a QPointer because an export may take longer than the page lives;
// the pointer then reads as null instead of dangling.
void MapsV3BrochurePage::exportWith(const QString& action, GlassButton* pressed) {
    [[maybe_unused]] auto exporting = m_state->exportPdf(action, QPointer<QObject>(pressed));
}

// Rebuilds the project rows only when something they show has changed. redraw runs on every change
// of the state, progress included, and rebuilding each time would replace widgets the user may be
// looking at or focusing.
void MapsV3BrochurePage::redrawRows() {
    const std::vector<MapsV3BrochurePageState::Row> rows = m_state->rows();
    // The fixed first line means that an empty tray also has a signature that is not empty, so it
    // differs from an empty m_rowsShown and the "No projects selected." line gets built.
    QString signature = QStringLiteral("rows\n");
    for (const auto& row : rows) {
        // One line per project, for instance "p1|Tower|2" for two units. Whatever a row displays
        // must be part of this text, or a change to it would not reach the screen.
        signature += row.id + QLatin1Char('|') + row.title + QLatin1Char('|') + QString::number(row.units) +
                     QLatin1Char('\n');
    }
    if (signature == m_rowsShown) {
        return;
    }
    // Stored before the early return for an empty tray, so that the empty line is not rebuilt on
    // every redraw either.
    m_rowsShown = signature;
    editor_form::clearRows(m_rows);
    QWidget* holder = m_rows->parentWidget();
    if (rows.empty()) {
        m_rows->addWidget(
            page_text::label(DesignContext::instance().copy("No projects selected."), page_text::Role::secondary, holder));
        return;
    }
    for (const auto& row : rows) {
        auto* item =
            new ListRow(row.title, QString::number(row.units) + QLatin1Char(' ') + DesignContext::instance().copy("units selected"),
                        QStringLiteral("apartment"), {}, holder);
        item->setObjectName(QStringLiteral("maps-v3-brochure-item-") + row.id);
        m_rows->addWidget(item);
    }
}

// Works like redrawRows, with a signature such as "en|AED|0". The locked flag is part of it
// because the fields are enabled or disabled only while being built; without it, a lock would not
// reach drop-downs already on the page.
void MapsV3BrochurePage::redrawChoices() {
    const QString shown = m_state->language() + QLatin1Char('|') + m_state->currency() + QLatin1Char('|') +
                          QString::number(static_cast<int>(m_state->locked()));
    if (shown == m_choicesShown) {
        return;
    }
    m_choicesShown = shown;
    // Rebuilt from the current values, so a restored request's choices show at once.
    editor_form::clearRows(m_choices->layout());
    auto* row = static_cast<QHBoxLayout*>(m_choices->layout());
    GlassDropdownField* language = editor_form::choice(
        QStringLiteral("PDF language"),
        {{QStringLiteral("English"), QStringLiteral("en")},
         {QStringLiteral("العربية"), QStringLiteral("ar")},
         {QStringLiteral("فارسی"), QStringLiteral("fa")}},
        m_state->language(), [this](const QString& value) { m_state->setLanguage(value); }, m_choices);
    // The object name carries the chosen value, which is right only because a new choice changes
    // the signature and builds the field again.
    language->setObjectName(QStringLiteral("brochure-language-") + m_state->language());
    GlassDropdownField* currency = editor_form::choice(
        QStringLiteral("Display currency"),
        {{QStringLiteral("AED"), QStringLiteral("AED")},
         {QStringLiteral("USD"), QStringLiteral("USD")},
         {QStringLiteral("RUB"), QStringLiteral("RUB")},
         {DesignContext::instance().copy("All supported currencies"), QStringLiteral("ALL")}},
        m_state->currency(), [this](const QString& value) { m_state->setCurrency(value); }, m_choices);
    currency->setObjectName(QStringLiteral("brochure-currency-") + m_state->currency());
    for (GlassDropdownField* field : {language, currency}) {
        field->setFixedWidth(220);
        field->setEnabled(!m_state->locked());
        row->addWidget(field);
    }
    // The stretch was cleared with the old fields, so it is added anew; it keeps the two fields at
    // the leading edge.
    row->addStretch(1);
}

// Brings the whole page in line with the state, whatever changed. It may be called at any time
// after build and as often as needed: the costly or audible parts, such as rebuilding rows and
// sending alerts, compare with what is shown first.
void MapsV3BrochurePage::redraw() {
    const MapsV3BrochureController& controller = m_state->controller();
    redrawRows();
    redrawChoices();
    const bool locked = m_state->locked();
    m_photo->setValue(m_state->includePhoto());
    m_contact->setValue(m_state->includeContact());
    m_description->setValue(m_state->includeDescription());
    // While the state is locked the switches are disabled like the drop-downs, so the options
    // cannot be changed from the page.
    for (KivoSwitchRow* row : {m_photo, m_contact, m_description}) {
        row->setEnabled(!locked);
    }

    m_progress->setVisible(m_state->showsProgress());
    page_text::setText(m_progressText, m_state->progressText());

    const std::optional<MapsV3BrochurePageState::Failure> failure = m_state->failure();
    m_failure->setVisible(failure.has_value());
    if (failure) {
        // The shown text is derived from both the code and the text of the failure, so the
        // comparison below works on what the user reads.
        const QString text = MapsV3BrochurePageState::message(failure->code, failure->text);
        if (text != m_failureText->text()) {
            page_text::setText(m_failureText, text);
            // Announced when it appears or changes.
            QAccessibleEvent alert(m_failureText, QAccessible::Alert);
            QAccessible::updateAccessibility(&alert);
        }
        // Retry stays visible but cannot be pressed while the controller is busy, so a second run
        // cannot be started from it.
        m_retry->setUsable(!controller.busy());
        m_projectOnly->setVisible(m_state->showsProjectOnly());
        m_projectOnly->setUsable(m_state->projectOnlyEnabled());
    }

    m_generate->setVisible(m_state->showsGenerate());
    m_generate->setUsable(m_state->generateEnabled());

    // Must be read before setVisible, as the difference between the two is what triggers the
    // alert. isVisibleTo leaves out the page's own visibility, so a page that is merely covered
    // still counts as ready and does not announce the PDF again on a later redraw.
    const bool wasReady = m_ready->isVisibleTo(this);
    m_ready->setVisible(m_state->ready());
    if (m_state->ready() && !wasReady) {
        // A live region: read out when the PDF becomes ready.
        QAccessibleEvent alert(m_readyText, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    // All three are blocked during an export, not just the pressed one, so only one export at a
    // time can be started from here.
    for (GlassButton* action : {m_preview, m_download, m_share}) {
        action->setUsable(!m_state->exporting());
    }
    m_exporting->setVisible(m_state->exporting());

    const QString edit = m_state->editLabel();
    // An empty label means that there is nothing to edit or begin anew at the moment. The old text
    // is left on the hidden button and replaced when a label comes back.
    m_edit->setVisible(!edit.isEmpty());
    if (!edit.isEmpty() && m_edit->label() != edit) {
        m_edit->setLabel(edit);
    }
}

namespace maps_v3_brochure {

// Collects what the page needs from the running session. No preview is set here, because the
// default one needs the page itself and is added in its constructor.
MapsV3BrochureServices sessionServices() {
    MapsV3BrochureServices services;
    services.preferences = platform_services::get<platform::PreferenceStore>();
    // This is the account at the moment of opening, empty when nobody is signed in. currentAccount
    // beside it is a function that asks again, so the two can differ after an account change.
    services.accountId = signedInAccount().value_or(QString());
    services.currentAccount = &signedInAccount;
    services.languageCode = app_language::currentCode();
    // The starting value has to be read here, because the page is told only about later lifecycle
    // changes.
    services.foreground = AppLifecycle::instance().isForeground();
    services.save = &saveWithDialog;
    // Sharing needs a file, so the bytes are first saved to a temporary one and that is passed on.
    // The object argument is part of the signature but not used here.
    services.share = [](const QByteArray& pdf, const QString& fileName, QObject*) {
        file_save_share::shareFile(file_save_share::saveToTemp(pdf, fileName));
    };
    return services;
}

// Tries the navigator around the given widget first and falls back to the root one, so from may be
// null. Without any navigator, nothing opens.
void openBrochurePage(QWidget* from, MapsV3SelectionStore::Tray tray, MapsV3ProjectList catalogue) {
    AppNavigator* navigator = from != nullptr ? AppNavigator::of(from) : nullptr;
    if (navigator == nullptr) {
        navigator = AppNavigator::root();
    }
    if (navigator == nullptr) {
        return;
    }
    MapsV3BrochureServices services = sessionServices();
    // The page is not opened without a preference store. This is checked before services is moved
    // away, and before the page is made, since the page has no parent and an early return after
    // that would leave it without an owner.
    if (services.preferences == nullptr) {
        return;
    }
    auto* page = new MapsV3BrochurePage(std::move(tray), std::move(catalogue), std::move(services));
    navigator->push(page, QStringLiteral("maps-v3-brochure"));
}

}  // namespace maps_v3_brochure
