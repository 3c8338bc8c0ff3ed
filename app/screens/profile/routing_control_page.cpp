// The routing control page.
#include "screens/profile/routing_control_page.h"

#include "kivo/controls/icon_button.h"
#include "networks/routing/routing_control_state.h"
#include "networks/routing/routing_service.h"
#include "kivo/pages/page_text.h"
#include "store/app_stores.h"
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
#include <QScrollArea>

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
    desktop_navigation::desktopPush(
        context, [](QWidget* parent) { return new ZeltoRoutingControlPage(parent); }, QStringLiteral("/routing-control"));
}

}  // namespace routing_control_access

ZeltoRoutingControlPage::ZeltoRoutingControlPage(QWidget* parent)
    : ZeltoRoutingControlPage(ZeltoRoutingService::instance(), parent) {}

ZeltoRoutingControlPage::ZeltoRoutingControlPage(ZeltoRoutingService& service, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("routing_control_page"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(QString(ZeltoRoutingControlState::kTitle));
    m_state = std::make_unique<ZeltoRoutingControlState>(service, [](const QString& text) { app_stores::services()->showToast(text); });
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
    auto* rowsHost = new QWidget(m_body);
    m_rows = new QVBoxLayout(rowsHost);
    m_rows->setContentsMargins(0, 0, 0, 0);
    column->addWidget(rowsHost);
    m_customUrl = new QLineEdit(m_body);
    m_customUrl->setObjectName(QStringLiteral("routing_custom_url"));
    m_customUrl->setPlaceholderText(QString(ZeltoRoutingControlState::kCustomUrlHint));
    m_customUrl->setAccessibleName(QString(ZeltoRoutingControlState::kCustomUrlLabel));
    connect(m_customUrl, &QLineEdit::textEdited, this, [this](const QString& text) { m_state->setCustomUrlText(text); });
    column->addWidget(page_text::label(QString(ZeltoRoutingControlState::kCustomUrlLabel), theme.text.labelLarge, m_body));
    column->addWidget(m_customUrl);
    auto* buttons = new QHBoxLayout();
    auto* save = new ZeltoLiquidButton(QString(ZeltoRoutingControlState::kSaveButton), m_body);
    save->setObjectName(QStringLiteral("routing_save"));
    save->setSyncAction([this] { m_state->saveCustomUrl(); });
    buttons->addWidget(save);
    auto* clear = new ZeltoLiquidButton(QString(ZeltoRoutingControlState::kClearButton), m_body);
    clear->setObjectName(QStringLiteral("routing_clear"));
    clear->setSyncAction([this] { m_state->clearCustomUrl(); });
    buttons->addWidget(clear);
    column->addLayout(buttons);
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
    layout_items::clear(m_rows);
    auto* status = new KivoGroup(QStringLiteral("Status"), QString());
    for (const auto& row : m_state->statusRows()) {
        status->addRow(new KivoListRow(row.label, row.value));
    }
    m_rows->addWidget(status);
    auto* modes = new KivoGroup(QStringLiteral("Mode"), QString());
    for (const auto& mode : m_state->modeRows()) {
        auto* row = new KivoListRow(mode.title, mode.description);
        row->setObjectName(QStringLiteral("routing_mode_") + mode.title.toLower());
        row->setChoice(true, mode.selected);
        const ZeltoRoutingMode value = mode.mode;
        connect(row, &TapControl::tapped, this, [this, value] { m_state->selectMode(value); });
        modes->addRow(row);
    }
    m_rows->addWidget(modes);
    auto* addresses = new KivoGroup(QStringLiteral("Addresses"), QString());
    for (const auto& row : m_state->addressRows()) {
        addresses->addRow(new KivoListRow(row.label, row.value));
    }
    m_rows->addWidget(addresses);
    m_customUrl->setEnabled(m_state->customUrlEditable());
}
