// The classic map's preview card and project sidebar.
#include "screens/maps/project_map/project_cards.h"

#include "kivo/content/cached_image.h"
#include "kivo/foundation/kivo_style.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "screens/maps/map_controls.h"
#include "screens/maps/project_map/project_map_state.h"
#include "services/maps/map_shared_format.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Draws the map's project preview card and the sidebar that lists projects. The card is laid out
// once in its constructor, and paintContent() draws the face and outline behind its children, most
// of which let the mouse through to the card. In the sidebar setProjects() is the way in: it
// stores list and selection, starts the selection motion and has writeRows() rebuild the rows.
// While the motion runs, writeChangingRows() replaces just the rows whose look changes, with
// sidebarFrame() giving the step between plain and chosen. An opened row is looked up by its key
// and passed to the select callback.
QLabel* cardLabel(const QString& text, double size, int weight, const QColor& color, QWidget* parent) {
    TextStyle style = design::theme().text.bodySmall;
    style.size = size;
    style.weight = weight;
    style.color = color;
    QLabel* label = page_text::label(text, style, parent);
    // A label would otherwise be the mouse's target in place of the control it lies on.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The "Focused" tag: size 10, extra bold, in the primary colour on the primary colour at 14 %, fully
// rounded, 7 by 3 around its text; colours read when painting.
class FocusedTag final : public QWidget {
public:
    explicit FocusedTag(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("FocusedTag"));
        setAccessibleName(QStringLiteral("Focused"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Fixed in both directions, so a layout gives the tag exactly its sizeHint() and the row's
        // spare width goes elsewhere.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override {
        // Measured with the same tagFont() that paints, so the text fits: a text 40 by 12 gives a
        // tag of 54 by 18.
        const QFontMetrics metrics(tagFont());
        return {metrics.horizontalAdvance(text()) + 14, metrics.height() + 6};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const KivoPalette& palette = design::palette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Keeps an outline off the tinted shape; the pen set further down is for the text.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::withOpacity(palette.primary, 0.14));
        // A radius of half the height makes the ends half circles: 9 at a height of 18.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.setPen(palette.primaryText);
        painter.setFont(tagFont());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }

private:
    static QString text() { return QStringLiteral("Focused"); }
    static QFont tagFont() {
        TextStyle style = design::theme().text.bodySmall;
        style.size = 10;
        style.weight = 800;
        return design::font(style);
    }
};

// The line under the sidebar's header, 1 high, in the theme's divider colour read when painting.
class HeaderDivider final : public QWidget {
public:
    explicit HeaderDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), design::palette().divider);
    }
};

}  // namespace

ProjectPreviewCard::ProjectPreviewCard(maps::ProjectRef project, bool focused, QWidget* parent)
    : TapControl(parent, 0.98), m_project(std::move(project)), m_focused(focused) {
    const KivoPalette& palette = design::palette();
    // The layout adds up to this size: 10 pixel margins leave 286 by 126, the picture takes 90 by
    // 126, and after a gap of 10 the text column has 186.
    setFixedSize(306, 146);
    setFocusRingRadius(16);
    // The project is read without a test here and below, so the card must be given a non-null
    // reference.
    setAccessibleName(m_project->name);
    setAccessibleDescription(map_shared::formatMoneyRange(m_project->minPrice, m_project->maxPrice));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    auto* placeholder = new QLabel();
    placeholder->setTextFormat(Qt::PlainText);
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setPixmap(app_icons::icon(u"apartment", palette.textSecondary, 34).pixmap(34, 34));
    CachedImageWidget::Options image;
    image.width = 90;
    image.height = 126;
    image.fit = ImageFit::cover;
    image.radius = 12;
    image.overlay = placeholder;
    auto* picture = new CachedImageWidget(project_map::imageAddress(*m_project), image, this);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture);

    auto* column = new QVBoxLayout();
    column->setSpacing(4);
    auto* head = new QHBoxLayout();
    head->setSpacing(6);
    if (m_focused) {
        head->addWidget(new FocusedTag(this), 0, Qt::AlignVCenter);
    }
    QLabel* name = cardLabel(m_project->name, 13, 800, palette.textPrimary, this);
    // An explicit minimum takes the place of the label's own size hint, so a long name gives way
    // down to 40 pixels and the tag and the status dot keep their room.
    name->setMinimumWidth(40);
    head->addWidget(name, 1);
    auto* dot = new MapStatusDot(m_project->status, this);
    dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    head->addWidget(dot);
    column->addLayout(head);
    column->addWidget(
        cardLabel(map_shared::formatMoneyRange(m_project->minPrice, m_project->maxPrice), 12, 800, palette.primaryText, this));
    column->addWidget(cardLabel(project_map::placeLine(*m_project), 12, 400, palette.textSecondary, this));
    auto* compact = new QHBoxLayout();
    compact->addWidget(cardLabel(map_shared::formatMoneyCompact(m_project->minPrice), 13, 900, palette.primaryText, this));
    auto* arrow = new QLabel(this);
    arrow->setTextFormat(Qt::PlainText);
    arrow->setPixmap(app_icons::icon(u"north_east", palette.textSecondary, 18).pixmap(18, 18));
    compact->addWidget(arrow);
    // Holds the price and the arrow together at the start of the line.
    compact->addStretch(1);
    column->addLayout(compact);
    auto* pills = new MapInfoPillRow(this);
    pills->setObjectName(QStringLiteral("previewPills"));
    // Details the project lacks make no pill, so the row can be empty.
    if (m_project->handover) {
        pills->addPill(
            new MapInfoPill(QStringLiteral("calendar_today"), map_shared::formatDate(m_project->handover)));
    }
    // Shows at most the first two types: "Studio", "1 BR" and "2 BR" become "Studio, 1 BR".
    if (!m_project->unitTypes.isEmpty()) {
        pills->addPill(new MapInfoPill(QStringLiteral("home"),
                                       m_project->unitTypes.mid(0, 2).join(QStringLiteral(", "))));
    }
    if (m_project->ownershipType) {
        pills->addPill(new MapInfoPill(QStringLiteral("shield"), *m_project->ownershipType));
    }
    column->addWidget(pills);
    column->addStretch(1);
    row->addLayout(column, 1);
    // findChildren() also walks into nested widgets, but it sees just what exists now. It has to
    // run after the last child is added and before the pill row is opened to the mouse again.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The pills scroll sideways under the wheel; a press on them still falls through to the card.
    pills->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    map_controls::castShadow(this, 16, 0.14, 10, 22);
}

void ProjectPreviewCard::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    // The pen is drawn centred on this edge. At 1.8 wide it reaches 0.9 outwards, so the inset of
    // 1 keeps the stroke inside the widget instead of cut off.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The focused card differs in its outline alone here; both share the face below.
    painter.setPen(m_focused ? QPen(palette.primary, 1.8) : QPen(colors::withOpacity(palette.divider, 0.55), 1.0));
    // The surface colour at 94 %.
    painter.setBrush(colors::withOpacity(palette.surface, 0.94));
    painter.drawRoundedRect(box, 16, 16);
}

// Works out how far a row is towards the chosen look, from 0 to 1. The chosen row goes by t and
// the left row by 1 - t, so one fades in as the other fades out; a row that is neither stays at 0,
// and one that is both counts as fully chosen. t is clamped, so a value beyond either end cannot
// overshoot.
VirtualCardFrame project_cards::sidebarFrame(bool chosen, bool left, double t) {
    VirtualCardFrame frame;
    // Plain: the outline at 30 %, 1 wide; chosen: the primary face, its outline at 60 %, 1.5 wide.
    const double toward = chosen && left ? 1.0 : chosen ? std::clamp(t, 0.0, 1.0) : left ? 1.0 - std::clamp(t, 0.0, 1.0) : 0.0;
    // The end state asks for the real primary face instead of a mix. Outline and width are what
    // the formulas below reach at 1, 0.30 + 0.30 and 1.0 + 0.5, so they do not jump at the last
    // step.
    if (toward >= 1.0) {
        frame.primaryFace = true;
        frame.outlineShare = 0.60;
        frame.width = 1.5;
        return frame;
    }
    // At t = 0.25 the chosen row has an outline of 0.375 and a width of 1.125, while the row left
    // stands at 0.75 with 0.525 and 1.375.
    frame.primaryMix = toward;
    frame.outlineShare = 0.30 + 0.30 * toward;
    frame.width = 1.0 + 0.5 * toward;
    return frame;
}

DesktopProjectSidebar::DesktopProjectSidebar(std::function<void(const maps::ProjectRef&)> onSelect,
                                             std::function<void()> onClose, QWidget* parent)
    : QWidget(parent),
      m_onSelect(std::move(onSelect)),
      m_selectMotion(new FrameAnimation(std::chrono::milliseconds(project_cards::kSelectMs), this)) {
    // Runs at each step of the motion, so it goes to the method that rebuilds the changing rows
    // and not the whole list.
    connect(m_selectMotion, &FrameAnimation::valueChanged, this, [this] { writeChangingRows(); });
    // The rows are written a last time before m_leftId is cleared. In the other order the row left
    // would no longer be found and would keep its last in-between frame.
    connect(m_selectMotion, &FrameAnimation::completed, this, [this] {
        writeChangingRows();
        m_leftId.reset();
    });
    setObjectName(QStringLiteral("DesktopProjectSidebar"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, this);
    panel->setRadius(0);
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout();
    header->setContentsMargins(14, 10, 6, 8);
    // Starts empty; setProjects() writes the count when it receives a new list.
    m_header = page_text::label(QString(), page_text::Role::strong, panel);
    // The count in bold at 13.
    kivo_style::bindLabel(
        m_header, [] { return page_text::style(page_text::Role::strong).withSize(13); },
        [] { return page_text::color(page_text::Role::strong); });
    header->addWidget(m_header, 1);
    auto* close = new MiniMapAction(QStringLiteral("close"), QStringLiteral("Close panel"), panel);
    // The callback is moved into the lambda, which lives as long as the connection; an empty one
    // makes the button do nothing.
    connect(close, &TapControl::tapped, this, [onClose = std::move(onClose)] {
        if (onClose) {
            onClose();
        }
    });
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(new HeaderDivider(panel));
    m_list = new VirtualList(panel);
    m_list->setAccessibleName(QStringLiteral("Projects"));
    m_list->setCardGap(8);
    auto* listBox = new QVBoxLayout();
    // No margin at the bottom, so the rows scroll right to the panel's lower edge.
    listBox->setContentsMargins(8, 8, 8, 0);
    listBox->addWidget(m_list);
    column->addLayout(listBox, 1);
    // The status colours are the theme's.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { writeRows(); });
    connect(m_list, &VirtualList::opened, this, [this](const QString& key) {
        // A key that is no longer in the map gives a null reference, and the press is then
        // ignored.
        const maps::ProjectRef project = m_byId.value(key);
        if (project && m_onSelect) {
            m_onSelect(project);
        }
    });
}

void DesktopProjectSidebar::setProjects(const maps::ProjectList& projects, const std::optional<QString>& selectedId) {
    // Compares the lists by address and size, not project by project. m_projects keeps its share
    // of the last list's data, so that memory cannot be reused for another list in the meantime. A
    // list with equal projects in other memory counts as new.
    const bool newList = projects.constData() != m_projects.constData() || projects.size() != m_projects.size();
    // The same list with the same selection ends here, so repeated calls neither rebuild rows nor
    // restart the motion.
    if (!newList && selectedId == m_selectedId) {
        return;
    }
    m_projects = projects;
    if (selectedId != m_selectedId) {
        // The row left and the row chosen change their looks together.
        m_leftId = m_selectedId;
        // Comes after the old id was kept as the row left; swapped, both ids would name the same
        // row.
        m_selectedId = selectedId;
        // Back to the start first, since the previous motion may still be running or stand at its
        // end.
        m_selectMotion->setValue(0.0);
        m_selectMotion->forward();
    }
    // All rows are rewritten, even when just the selection changed. If a motion was interrupted,
    // its row on the way out is no longer known to writeChangingRows(), and this pass returns it
    // to the plain look.
    writeRows();
    if (newList) {
        page_text::setText(m_header, QStringLiteral("%1 projects").arg(projects.size()));
    }
    // An empty key stands for no selection.
    m_list->setCurrentKey(selectedId.value_or(QString()));
}

// Builds a row from the project and the present selection, motion and theme, so the same project
// gives different cards over time. setProjects() must have updated the ids before it calls this.
VirtualCard DesktopProjectSidebar::rowOf(const maps::ProjectRef& project) const {
    // The brand colour as the theme writes it on surfaces (deeper in the light theme, to read there).
    const QColor primary = design::palette().primaryText;
    const QString id = project->stableId();
    // An empty optional never equals a string, so with no selection no row is chosen.
    const bool selected = m_selectedId == id;
    VirtualCard card;
    card.key = id;
    // The name 12 high in bold, primary when chosen; the compact price in the primary colour under it.
    card.title = project->name;
    card.titlePixels = 12;
    card.titleTone = selected ? primary : QColor();
    const QString price = map_shared::formatMoneyCompact(project->minPrice);
    VirtualCardLine priceLine;
    priceLine.text = price;
    priceLine.tone = primary;
    card.subtitle.push_back(priceLine);
    card.titleDot = map_controls::statusColor(project->status);
    card.accessibleDescription = price + QStringLiteral(", ") + map_shared::statusLabel(project->status);
    VirtualCardPicture picture;
    picture.address = project_map::imageAddress(*project);
    picture.size = {48, 48};
    picture.radius = 8;
    picture.icon = QStringLiteral("apartment");
    card.picture = picture;
    // The row left counts as such while the motion runs. At rest the step is 1.0, which gives the
    // chosen row its full look at once when rows are rewritten, for example after a theme change.
    const bool changing = m_selectMotion->isRunning();
    card.frame = project_cards::sidebarFrame(selected, changing && m_leftId == id,
                                             changing ? m_selectMotion->value() : 1.0);
    card.radius = 12;
    card.inset = 8;
    return card;
}

void DesktopProjectSidebar::writeRows() {
    // The map and the rows are rebuilt together, so a row's key can always be found in the map;
    // writeChangingRows() relies on that.
    m_byId.clear();
    m_rows.clear();
    m_rows.reserve(static_cast<std::size_t>(m_projects.size()));
    for (const maps::ProjectRef& project : m_projects) {
        const QString id = project->stableId();
        // The id is the row's key and must be unique in the list: of several projects with the
        // same id the first is kept and the others are passed over.
        if (m_byId.contains(id)) {
            continue;
        }
        m_byId.insert(id, project);
        m_rows.push_back(std::make_shared<const VirtualCard>(rowOf(project)));
    }
    // The list receives shared pointers to constant cards, and m_rows keeps its own for the next
    // partial update.
    m_list->setRows(m_rows);
}

void DesktopProjectSidebar::writeChangingRows() {
    // Only the row left and the row chosen change while the selection moves; the others stay the same
    // cards, which the list passes over without comparing them.
    for (std::shared_ptr<const VirtualCard>& row : m_rows) {
        if (row->key == m_selectedId || row->key == m_leftId) {
            // Puts a new card in place of the old one rather than editing it, since cards are
            // constant and may be shared. The changed pointer is also what marks the row as
            // changed.
            row = std::make_shared<const VirtualCard>(rowOf(m_byId.value(row->key)));
        }
    }
    m_list->setRows(m_rows);
}

QString DesktopProjectSidebar::headerText() const {
    return m_header->text();
}
