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
#include <QMouseEvent>
#include <QPainter>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

#include <algorithm>

namespace {

// Builds the bottom sheet on which an employee's role and feature permissions are edited, and
// handles its dragging and closing. The sheet owns a TeamAccessState: role buttons and tiles write
// into it, and its changed hook calls rebuild(), which redraws the controls from the state, so no
// control keeps a choice of its own. Every way out inside the sheet goes through m_close, with
// true only after a successful save. The handle turns mouse movement into an extent, a share of
// the window's height, which settleExtent() keeps or turns into a close. open() wraps all this in
// an awaitable result.
void styleRole(ZeltoLiquidButton* button, bool selected) {
    if (selected) {
        button->setGlass(false);
        button->setFill(design::palette().primary);
        button->setTextColor(design::palette().onPrimary);
    } else {
        button->setFill(std::nullopt);
        button->setTextColor(std::nullopt);
        button->setGlass(true);
    }
    // The choice is passed on to accessibility as well, since colour and glass alone show it only
    // to the eye.
    accessibility::setChecked(button, true, selected);
}

// Holds the task in a local until it has finished, so that the save button's action has one task
// to turn into a future.
QCoro::Task<void> saveAccess(TeamAccessState* state) {
    auto saving = state->save();
    co_await std::move(saving);
}

}  // namespace

// The drag handle: a short pill; dragging it sets the sheet's height between its extents, and letting
// go below the lowest one closes the sheet without a result.
class TeamAccessDragHandle final : public QWidget {
public:
    explicit TeamAccessDragHandle(TeamAccessSheet* sheet) : QWidget(sheet), m_sheet(sheet) {
        setFixedHeight(22);
        setCursor(Qt::SizeVerCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(design::palette().textTertiary);
        painter.drawRoundedRect(QRectF(width() / 2.0 - 20, 9, 40, 4), 2, 2);
    }
    void mousePressEvent(QMouseEvent* event) override {
        m_startY = event->globalPosition().y();
        // Both start values are taken once per drag; each move is measured from them, so rounding
        // in the sheet's pixel height does not add up.
        m_startExtent = m_sheet->extent();
        m_dragging = true;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!m_dragging || m_sheet->window() == nullptr || m_sheet->window()->height() <= 0) {
            return;
        }
        // Global coordinates are needed because the handle moves along with the sheet's top edge
        // as the height changes. Upward is positive: in a window 1000 px high, going from y 700 to
        // 600 gives 0.1, and an opening extent of 0.88 becomes 0.98, which setExtent() cuts to
        // 0.96.
        const double moved = (m_startY - event->globalPosition().y()) / m_sheet->window()->height();
        m_sheet->setExtent(m_startExtent + moved);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        m_dragging = false;
        // This runs after a plain click too; the extent is then unchanged and the sheet stays as
        // it was.
        m_sheet->settleExtent();
    }

private:
    TeamAccessSheet* m_sheet;
    double m_startY = 0;
    double m_startExtent = TeamAccessSheet::kOpenExtent;
    bool m_dragging = false;
};

// The lower bound is 0, not kMinExtent, so that the sheet can follow the pointer below the closing
// threshold; settledExtent() judges that only on release.
double TeamAccessSheet::draggedExtent(double fraction) {
    return std::clamp(fraction, 0.0, kMaxExtent);
}

std::optional<double> TeamAccessSheet::settledExtent(double fraction) {
    // The comparison is strict: 0.61 closes the sheet, while exactly 0.62 is kept.
    if (fraction < kMinExtent) {
        return std::nullopt;
    }
    return std::min(fraction, kMaxExtent);
}

void TeamAccessSheet::setExtent(double fraction) {
    m_extent = draggedExtent(fraction);
    // The extent is stored in any case, but the height follows only inside another window. Were
    // the sheet its own window, its new height would be the base of the next calculation.
    if (window() != nullptr && window() != this && window()->height() > 0) {
        // The floor of 80 px keeps the handle within reach: at an extent of 0.05 in a 1000 px
        // window the product is 50, and 80 is used.
        setFixedHeight(std::max(80, static_cast<int>(window()->height() * m_extent)));
    }
}

void TeamAccessSheet::settleExtent() {
    const std::optional<double> settled = settledExtent(m_extent);
    if (!settled) {
        if (m_close) {
            m_close(false);
        }
        // Nothing is resized on the closing path; the sheet keeps its dragged height until its
        // owner removes it.
        return;
    }
    setExtent(*settled);
}

TeamAccessSheet::TeamAccessSheet(UserData employee, std::vector<TeamPermissionDefinition> catalog, bool canManage,
                                 std::function<void(bool)> close, TeamAccessState::Collaborators collaborators,
                                 QWidget* parent)
    : QWidget(parent), m_close(std::move(close)) {
    setObjectName(QStringLiteral("team_access_sheet"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(design::context().copy("Employee access"));
    // The state calls these hooks from a save that can end after the sheet is gone; the QPointer
    // is null by then and the call does nothing.
    QPointer<TeamAccessSheet> self(this);
    // The sheet takes over changed and closeSaved, replacing whatever the caller put there; the
    // caller's save and toast are passed through. They must be set before the state is built,
    // because it moves the collaborators in.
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

    // The app canvas behind the sheet's content, its top corners rounded with the sheet's.
    auto* canvasLayout = new QVBoxLayout(this);
    canvasLayout->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ZeltoAppCanvas(this);
    canvas->setObjectName(QStringLiteral("team_access_canvas"));
    canvas->setCornerRadius(28);
    canvasLayout->addWidget(canvas);
    auto* outer = new QVBoxLayout(canvas);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* handle = new TeamAccessDragHandle(this);
    handle->setObjectName(QStringLiteral("team_access_drag_handle"));
    outer->addWidget(handle);
    QScrollArea* area = nullptr;
    auto* pageFrame = new PageFrame(PageFrame::Options{760, QMargins(16, 4, 16, 24), 12}, this);
    // The scroll area fills its content with the window colour; the canvas shows through instead.
    pageFrame->widget()->setAutoFillBackground(false);
    area = pageFrame;
    QVBoxLayout* column = pageFrame->column();
    // The stretch gives the scroll area all the height left between the handle and the save bar,
    // so a shorter sheet shortens the list and not the bar.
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
    m_member->setIcon(QStringLiteral("person"));
    m_manager->setIcon(QStringLiteral("supervisor_account"));
    // The buttons only report the choice; their look changes when chooseRole() notifies and
    // rebuild() runs.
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
    // Takes up spare height below the tiles, so that a short catalog stays at the top.
    column->addStretch(1);

    // Without the right to manage there is no save bar and m_save stays null, which rebuild() has
    // to check.
    if (canManage) {
        QVBoxLayout* barLayout = nullptr;
        auto* bar = SectionCard::panel(this, 0);
        barLayout = bar->body();
        m_save = page_buttons::primary(design::context().copy("Save access"), QStringLiteral("team_access_save"), bar, 52);
        m_save->setAction([this] {
            QCoro::Task<void> saving = saveAccess(m_state.get());
            return access_tasks::toFuture(std::move(saving));
        });
        barLayout->addWidget(m_save);
        // The bar goes into the outer layout, not the scrolled column, and so stays visible while
        // the tiles scroll.
        outer->addWidget(bar);
    }
    // Comes last because it uses the role buttons, the tile layout and m_save; it also gives the
    // first tiles and the button states.
    rebuild();
}

// Runs once at construction and after each notification of the state. The tiles are made anew
// because a change of role can change a lock as well as a value: choosing Member switches team
// management off and locks its tile.
void TeamAccessSheet::rebuild() {
    const bool manager = m_state->role() == QLatin1String(TeamPermissionKeys::kRoleManager);
    styleRole(m_member, !manager);
    styleRole(m_manager, manager);
    m_member->setButtonEnabled(m_state->canManage());
    m_manager->setButtonEnabled(m_state->canManage());
    if (m_save != nullptr) {
        m_save->setLabel(m_state->isSaving() ? design::context().copy("Saving…") : design::context().copy("Save access"));
        // Disabled while a request runs, matching save(), which ignores a second call in that
        // time.
        m_save->setButtonEnabled(!m_state->isSaving());
        m_save->setIcon(m_state->isSaving() ? QString() : QStringLiteral("save"));
    }
    layout_items::clear(m_tiles);
    for (const TeamPermissionDefinition& definition : m_state->catalog()) {
        // Stays empty for a locked permission, so its tile has no way to write to the state.
        std::function<void(bool)> change;
        if (!m_state->isLocked(definition)) {
            TeamAccessState* state = m_state.get();
            // The definition is captured by value, since the callback outlives the loop's
            // reference; the state is a plain pointer because the sheet owns it and is the tile's
            // parent.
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
    SheetShape shape;
    shape.radius = BorderRadiusSpec{CornerRadii{28, 28, 0, 0}, false};
    options.shape = shape;
    options.useSafeArea = true;
    options.maxWidth = 760;
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(
        context,
        [employee, catalog, canManage](ZeltoBottomSheet* sheet) -> QWidget* {
            // The close callback may be called after the bottom sheet has been destroyed; the
            // guarded pointer then makes it do nothing.
            QPointer<ZeltoBottomSheet> owner(sheet);
            auto* content = new TeamAccessSheet(employee, catalog, canManage, [owner](bool saved) {
                if (owner) {
                    owner->close(QVariant(saved));
                }
            });
            if (sheet->window() != nullptr && sheet->window()->height() > 0) {
                // setExtent() has not run yet, so the first height is set here from the same share
                // that m_extent starts with: 880 px in a 1000 px window.
                content->setFixedHeight(static_cast<int>(sheet->window()->height() * kOpenExtent));
            }
            return content;
        },
        options);
    const QVariant result = co_await std::move(closed);
    // A sheet closed without a value gives an invalid variant, which counts as not saved, just
    // like the close button's false.
    co_return result.isValid() && result.toBool();
}
