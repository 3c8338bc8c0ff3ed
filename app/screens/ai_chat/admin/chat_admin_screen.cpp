// The AI administration console's page.
#include "screens/ai_chat/admin/chat_admin_screen.h"

#include "kivo/bars/liquid_bars.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_kit.h"
#include "screens/ai_chat/admin/chat_admin_controls.h"
#include "screens/ai_chat/admin/chat_admin_tabs.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/ai/zelto_chat_repository.h"
#include "ui/glass/liquid_surface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

ChatAdminScreen::ChatAdminScreen(QWidget* parent, std::shared_ptr<ZeltoChatRepository> repository)
    : QWidget(parent),
      m_repository(repository ? std::move(repository)
                              : std::make_shared<ZeltoChatRepository>(ZeltoChatRepository::kDefaultTimeout)) {
    setObjectName(QStringLiteral("ChatAdminScreen"));
    setAccessibleName(QStringLiteral("Zelto AI — Admin"));
    // English only: read left to right in either language.
    setLayoutDirection(Qt::LeftToRight);
    // The application's page background under the whole console.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ZeltoAppCanvas(this);
    canvas->setObjectName(QStringLiteral("adminCanvas"));
    root->addWidget(canvas);
    auto* layout = new QVBoxLayout(canvas);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->setSpacing(12);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* back = new KivoIconButton(QStringLiteral("arrow_back"), QStringLiteral("Back"), 40, 22, this);
    back->setObjectName(QStringLiteral("admin_back"));
    connect(back, &TapControl::tapped, this, [this] {
        (void)desktop_navigation::desktopSafePop(this, DesktopFallbackTarget::dismiss);
    });
    top->addWidget(back, 0, Qt::AlignTop);
    auto* refresh = new KivoIconButton(QStringLiteral("refresh"), QStringLiteral("Refresh"), 40, 22, this);
    connect(refresh, &TapControl::tapped, this, [this] { this->refresh(); });
    top->addWidget(admin_controls::text(QStringLiteral("Zelto AI — Admin"), page_text::Role::title, this), 1);
    top->addWidget(refresh, 0, Qt::AlignTop);
    layout->addLayout(top);

    m_tabs = new ZeltoLiquidTabBar(tabTitles(), this);
    m_tabs->setScrollable(true);
    m_tabs->setAccessibleName(QStringLiteral("Admin tabs"));
    m_tabs->setOnTap([this](int index) { showTab(index); });
    layout->addWidget(m_tabs);

    m_holder = new QVBoxLayout;
    m_holder->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_holder, 1);

    m_message = admin_controls::text({}, page_text::Role::strong, this, true);
    m_message->setObjectName(QStringLiteral("adminMessage"));
    m_message->hide();
    layout->addWidget(m_message);
    m_messageTimer = new QTimer(this);
    m_messageTimer->setSingleShot(true);
    connect(m_messageTimer, &QTimer::timeout, m_message, [this] {
        page_text::setText(m_message, {});
        m_message->hide();
    });
    showTab(0);
}

ChatAdminScreen::~ChatAdminScreen() = default;

QStringList ChatAdminScreen::tabTitles() {
    return {QStringLiteral("Overview"), QStringLiteral("Models"), QStringLiteral("Modes"), QStringLiteral("Image"),
            QStringLiteral("Seeds"),    QStringLiteral("Limits"), QStringLiteral("Credits")};
}

void ChatAdminScreen::showTab(int index) {
    if (index < 0 || index >= tabTitles().size()) {
        return;
    }
    m_current = index;
    if (m_tabs->currentIndex() != index) {
        m_tabs->setCurrentIndex(index);
    }
    if (m_content != nullptr) {
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    QPointer<ChatAdminScreen> self(this);
    m_content = chat_admin_tabs::make(index, m_repository, [self](const QString& text) {
        if (self) {
            self->showMessage(text);
        }
    }, this);
    m_holder->addWidget(m_content, 1);
}

void ChatAdminScreen::refresh() {
    if (m_content != nullptr) {
        chat_admin_tabs::reload(m_content);
    }
}

QString ChatAdminScreen::message() const {
    return m_message->isHidden() ? QString() : m_message->text();
}

void ChatAdminScreen::showMessage(const QString& text) {
    page_text::setText(m_message, text);
    m_message->show();
    m_messageTimer->start(kMessageMs);
    Q_EMIT messageShown(text);
}
