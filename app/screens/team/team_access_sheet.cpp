// The team access sheet.
#include "screens/team/team_access_sheet.h"

#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_text.h"
#include "kivo/controls/icon_button.h"
#include "screens/auth/access_task_future.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/page_controls.h"
#include "ui/controls/layout_items.h"
#include "screens/team/team_permission_tile.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

namespace {

void styleRole(ZeltoLiquidButton* button, bool selected) {
    if (selected) {
        button->setGlass(false);
        button->setFill(QColor(0xFFFF5A1F));
    } else {
        button->setFill(std::nullopt);
        button->setGlass(true);
    }
    accessibility::setChecked(button, true, selected);
}

QCoro::Task<void> saveAccess(TeamAccessState* state) {
    co_await state->save();
}

}  // namespace

TeamAccessSheet::TeamAccessSheet(UserData employee, std::vector<TeamPermissionDefinition> catalog, bool canManage,
                                 std::function<void(bool)> close, TeamAccessState::Collaborators collaborators,
                                 QWidget* parent)
    : QWidget(parent), m_close(std::move(close)) {
    setObjectName(QStringLiteral("team_access_sheet"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(design::context().copy("Employee access"));
    QPointer<TeamAccessSheet> self(this);
    collaborators.changed = [self] {
        if (self) {
            self->rebuild();
        }
    };
    collaborators.closeSaved = [self] {
        if (self && self->m_close) {
            self->m_close(true);
        }
    };
    m_state = std::make_unique<TeamAccessState>(std::move(employee), std::move(catalog), canManage,
                                                std::move(collaborators));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea* area = nullptr;
    auto* pageFrame = new PageFrame(PageFrame::Options{760, QMargins(16, 12, 16, 24), 12}, this);
    area = pageFrame;
    QVBoxLayout* column = pageFrame->column();
    outer->addWidget(area, 1);

    QVBoxLayout* headerLayout = nullptr;
    auto* header = SectionCard::panel(this, 4);
    headerLayout = header->body();
    auto* headerRow = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    titles->addWidget(page_text::named(page_text::label(m_state->headerTitle(), page_text::Role::title, header, true), QStringLiteral("team_access_title")));
    titles->addWidget(page_text::label(design::context().copy("Choose exactly what this employee can see and use."), page_text::Role::secondary, header, true));
    headerRow->addLayout(titles, 1);
    auto* closeButton = new KivoIconButton(QStringLiteral("close"), design::context().copy("Close"), 40, 22, header);
    closeButton->setObjectName(QStringLiteral("team_access_close"));
    closeButton->setAccessibleName(design::context().copy("Close"));
    connect(closeButton, &TapControl::tapped, this, [this] {
        if (m_close) {
            m_close(false);
        }
    });
    headerRow->addWidget(closeButton, 0, Qt::AlignTop);
    headerLayout->addLayout(headerRow);
    column->addWidget(header);

    column->addWidget(page_text::label(design::context().copy("TEAM ROLE"), page_text::Role::accent, this, true));
    auto* roles = new QHBoxLayout();
    m_member = page_buttons::primary(design::context().copy("Member"), QStringLiteral("team_access_role_member"), this);
    m_manager = page_buttons::primary(design::context().copy("Manager"), QStringLiteral("team_access_role_manager"), this);
    m_member->setSyncAction([this] { m_state->chooseRole(QString::fromLatin1(TeamPermissionKeys::kRoleMember)); });
    m_manager->setSyncAction(
        [this] { m_state->chooseRole(QString::fromLatin1(TeamPermissionKeys::kRoleManager)); });
    roles->addWidget(m_member);
    roles->addWidget(m_manager);
    column->addLayout(roles);

    column->addWidget(page_text::label(design::context().copy("FEATURE VISIBILITY"), page_text::Role::accent, this, true));
    m_tiles = new QVBoxLayout();
    m_tiles->setSpacing(6);
    column->addLayout(m_tiles);
    column->addStretch(1);

    if (canManage) {
        QVBoxLayout* barLayout = nullptr;
        auto* bar = SectionCard::panel(this, 0);
        barLayout = bar->body();
        m_save = page_buttons::primary(design::context().copy("Save access"), QStringLiteral("team_access_save"), bar);
        m_save->setAction([this] {
            QCoro::Task<void> saving = saveAccess(m_state.get());
            return access_tasks::toFuture(std::move(saving));
        });
        barLayout->addWidget(m_save);
        outer->addWidget(bar);
    }
    rebuild();
}

void TeamAccessSheet::rebuild() {
    const bool manager = m_state->role() == QLatin1String(TeamPermissionKeys::kRoleManager);
    styleRole(m_member, !manager);
    styleRole(m_manager, manager);
    m_member->setButtonEnabled(m_state->canManage());
    m_manager->setButtonEnabled(m_state->canManage());
    if (m_save != nullptr) {
        m_save->setLabel(m_state->isSaving() ? design::context().copy("Saving…") : design::context().copy("Save access"));
        m_save->setButtonEnabled(!m_state->isSaving());
    }
    layout_items::clear(m_tiles);
    for (const TeamPermissionDefinition& definition : m_state->catalog()) {
        std::function<void(bool)> change;
        if (!m_state->isLocked(definition)) {
            TeamAccessState* state = m_state.get();
            change = [state, definition](bool granted) { state->setValue(definition, granted); };
        }
        m_tiles->addWidget(new TeamPermissionTile(design::context().copy(definition.label), design::context().copy(definition.description),
                                                  TeamAccessState::iconFor(definition.key),
                                                  m_state->value(definition.key), std::move(change),
                                                  QStringLiteral("team-access-") + definition.key, this));
    }
}

QCoro::Task<bool> TeamAccessSheet::open(QWidget* context, UserData employee,
                                        std::vector<TeamPermissionDefinition> catalog, bool canManage) {
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.useSafeArea = true;
    options.maxWidth = 760;
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(
        context,
        [employee, catalog, canManage](ZeltoBottomSheet* sheet) -> QWidget* {
            QPointer<ZeltoBottomSheet> owner(sheet);
            auto* content = new TeamAccessSheet(employee, catalog, canManage, [owner](bool saved) {
                if (owner) {
                    owner->close(QVariant(saved));
                }
            });
            if (sheet->window() != nullptr) {
                content->setMinimumHeight(static_cast<int>(sheet->window()->height() * 0.88));
            }
            return content;
        },
        options);
    const QVariant result = co_await std::move(closed);
    co_return result.isValid() && result.toBool();
}
