// The routing control page.
#include "screens/profile/routing_control_page.h"

#include "kivo/controls/icon_button.h"
#include "ui/app_theme/text_contrast.h"
#include "networks/routing/routing_control_state.h"
#include "networks/routing/routing_service.h"
#include "kivo/pages/page_text.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "kivo/pages/page_states.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "utils/dotenv.h"
#include "ui/controls/layout_items.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPromise>
#include <QScrollArea>

#include <memory>

namespace routing_control_access {

bool isAvailable(bool developerBuild, const QString& enableValue) {
    if (developerBuild) {
        return true;
    }
    const QString value = enableValue.trimmed().toLower();
    return value == u"1" || value == u"true" || value == u"yes" || value == u"on";
}

bool isAvailable() {
#ifdef NDEBUG
    constexpr bool developerBuild = false;
#else
    constexpr bool developerBuild = true;
#endif
    return isAvailable(developerBuild, appEnv().valueOr(QString::fromLatin1(kEnableKey), QString()));
}

void open(QWidget* context) {
    if (!isAvailable()) {
        page_toast::showUnavailable(QStringLiteral("Routing control"));
        return;
    }
    push(context);
}

void push(QWidget* context) {
    desktop_navigation::desktopPush(
        context, [](QWidget* parent) { return new ZeltoRoutingControlPage(parent); }, QStringLiteral("/routing-control"));
}

}  // namespace routing_control_access

ZeltoRoutingControlPage::ZeltoRoutingControlPage(QWidget* parent)
    : ZeltoRoutingControlPage(ZeltoRoutingService::instance(), parent) {}

namespace {

// The refresh's failure goes to the button's failure handler (the application's error reporting).
QCoro::Task<void> settle(std::shared_ptr<QPromise<void>> promise, QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        promise->setException(std::current_exception());
    }
    promise->finish();
}

QColor emphasisColor(ZeltoRoutingControlState::Emphasis emphasis) {
    const KivoPalette& p = design::palette();
    const std::initializer_list<QColor> grounds = {p.background, p.surface};
    switch (emphasis) {
        case ZeltoRoutingControlState::Emphasis::Accent:
            return text_contrast::atLeast(p.accent, grounds, text_contrast::kNormalText);
        case ZeltoRoutingControlState::Emphasis::Warning:
            return text_contrast::atLeast(p.warning, grounds, text_contrast::kNormalText);
        case ZeltoRoutingControlState::Emphasis::None:
            break;
    }
    return p.textPrimary;
}

// A value row: the label above, the value below, selectable, in its emphasis colour.
QWidget* infoRow(const ZeltoRoutingControlState::InfoRow& row, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("routing_info_row"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(2);
    QLabel* label = page_text::label(row.label, page_text::Role::label, box, true);
    column->addWidget(label);
    const ZeltoRoutingControlState::Emphasis emphasis = row.emphasis;
    QLabel* value = page_text::label(row.value, page_text::Role::body, box, true, emphasisColor(emphasis));
    value->setObjectName(QStringLiteral("routing_info_value"));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    value->setAccessibleName(row.label + QStringLiteral(": ") + row.value);
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, value,
                     [value, emphasis] { page_text::setColor(value, emphasisColor(emphasis)); });
    column->addWidget(value);
    return box;
}

}  // namespace

ZeltoRoutingControlPage::ZeltoRoutingControlPage(ZeltoRoutingService& service, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("routing_control_page"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(QString(ZeltoRoutingControlState::kTitle));
    m_state = std::make_unique<ZeltoRoutingControlState>(service, [](const QString& text) { main::services()->showToast(text); });
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    outer->addWidget(scroller);
    m_body = new QWidget();
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(12);
    const AppTheme& theme = design::theme();
    auto* head = new QHBoxLayout();
    auto* back = new ZeltoBackButton(40, m_body);
    back->setAccessibleName(design::context().copy(QStringLiteral("Back")));
    connect(back, &TapControl::tapped, this, [this] { desktop_navigation::desktopSafePop(this); });
    head->addWidget(back);
    head->addWidget(page_text::label(QString(ZeltoRoutingControlState::kTitle), theme.text.titleLarge.withWeight(800), m_body), 1);
    column->addLayout(head);
    column->addWidget(page_text::label(QString(ZeltoRoutingControlState::kHeading), theme.text.titleMedium, m_body));
    column->addWidget(page_text::label(QString(ZeltoRoutingControlState::kNote),
                                      theme.text.bodySmall.withColor(theme.palette.textSecondary), m_body, true));
    // 2. where requests go now and why
    auto* statusHost = new QWidget(m_body);
    m_statusRows = new QVBoxLayout(statusHost);
    m_statusRows->setContentsMargins(0, 0, 0, 0);
    m_statusRows->setSpacing(4);
    column->addWidget(statusHost);
    // 3. the remote policy's refresh
    auto* refresh = new ZeltoLiquidButton(QString(ZeltoRoutingControlState::kRefreshButton), m_body);
    refresh->setObjectName(QStringLiteral("routing_refresh"));
    refresh->setAction([this] {
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        QFuture<void> done = promise->future();
        (void)settle(promise, m_state->refreshRemoteConfig());
        return done;
    });
    column->addWidget(refresh);
    // 4. the five modes
    auto* modesHost = new QWidget(m_body);
    m_modeRows = new QVBoxLayout(modesHost);
    m_modeRows->setContentsMargins(0, 0, 0, 0);
    column->addWidget(modesHost);
    // 5. and 6. the custom address and its two buttons
    m_customUrl = new QLineEdit(m_body);
    m_customUrl->setObjectName(QStringLiteral("routing_custom_url"));
    m_customUrl->setPlaceholderText(QString(ZeltoRoutingControlState::kCustomUrlHint));
    m_customUrl->setAccessibleName(QString(ZeltoRoutingControlState::kCustomUrlLabel));
    m_customUrl->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    connect(m_customUrl, &QLineEdit::textEdited, this, [this](const QString& text) { m_state->setCustomUrlText(text); });
    column->addWidget(page_text::label(QString(ZeltoRoutingControlState::kCustomUrlLabel), theme.text.labelLarge, m_body));
    column->addWidget(m_customUrl);
    auto* buttons = new QHBoxLayout();
    m_save = new ZeltoLiquidButton(QString(ZeltoRoutingControlState::kSaveButton), m_body);
    m_save->setObjectName(QStringLiteral("routing_save"));
    m_save->setSyncAction([this] { m_state->saveCustomUrl(); });
    buttons->addWidget(m_save, 1);
    auto* clear = new ZeltoLiquidButton(QString(ZeltoRoutingControlState::kClearButton), m_body);
    clear->setObjectName(QStringLiteral("routing_clear"));
    clear->setFill(QColor(0x75, 0x75, 0x75));  // grey, white label: 4.6:1 in both themes
    clear->setTextColor(QColor(Qt::white));
    clear->setSyncAction([this] { m_state->clearCustomUrl(); });
    buttons->addWidget(clear, 1);
    column->addLayout(buttons);
    // 7. the configured addresses
    auto* addressHost = new QWidget(m_body);
    m_addressRows = new QVBoxLayout(addressHost);
    m_addressRows->setContentsMargins(0, 0, 0, 0);
    m_addressRows->setSpacing(4);
    column->addWidget(addressHost);
    column->addStretch(1);
    scroller->setWidget(m_body);
    QPointer<ZeltoRoutingControlPage> self(this);
    m_subscription = m_state->onChanged([self] {
        if (self) {
            self->rebuild();
        }
    });
    rebuild();
}

ZeltoRoutingControlPage::~ZeltoRoutingControlPage() = default;

void ZeltoRoutingControlPage::rebuild() {
    layout_items::clear(m_statusRows);
    for (const auto& row : m_state->statusRows()) {
        m_statusRows->addWidget(infoRow(row, m_body));
    }
    layout_items::clear(m_modeRows);
    auto* modes = new KivoGroup(QString(), QString());
    for (const auto& mode : m_state->modeRows()) {
        auto* row = new KivoListRow(mode.title, mode.description);
        row->setObjectName(QStringLiteral("routing_mode_") + mode.title.toLower());
        row->setChoice(true, mode.selected);
        row->setChoiceMarkAtStart(true);
        const ZeltoRoutingMode value = mode.mode;
        connect(row, &TapControl::tapped, this, [this, value] { m_state->selectMode(value); });
        modes->addRow(row);
    }
    m_modeRows->addWidget(modes);
    layout_items::clear(m_addressRows);
    for (const auto& row : m_state->addressRows()) {
        m_addressRows->addWidget(infoRow(row, m_body));
    }
    if (m_customUrl->text() != m_state->customUrlText()) {
        m_customUrl->setText(m_state->customUrlText());
    }
    m_customUrl->setEnabled(m_state->customUrlEditable());
    m_save->setButtonEnabled(m_state->saveCustomUrlEnabled());
}
