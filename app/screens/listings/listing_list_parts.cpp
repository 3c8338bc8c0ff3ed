/*
 * Provides the shared pieces of the listing screens: a filter strip, a sort menu button, an empty
 * or error panel, a loading skeleton, a page bar, and a body that switches between skeleton, error
 * and content. The filter strip and the sort button report a choice through a callback, and their
 * owner confirms it with setChosen(). ZeltoListingBody stacks the skeleton and the error panel,
 * which is itself an empty-state panel, with content widgets its owner adds. Most texts go through
 * partsCopy(), so callers pass them in English.
 */
#include "screens/listings/listing_list_parts.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "shell/app_navigator.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>

namespace {

QString partsCopy(const QString& english) { return design::context().copy(english); }

// A faint block of the skeleton.
class ListingSkeletonPanel final : public QWidget {
public:
    ListingSkeletonPanel(int height, QWidget* parent) : QWidget(parent) { setFixedHeight(height); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto& palette = design::palette();
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.surfaceCard);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
        painter.setBrush(palette.surfaceInset);
        // At a width of 432 the inner width is 400 and the bars are 248, 168 and 112 wide. In
        // right-to-left text the first one starts at 432 - 16 - 248 = 168.
        const double inner = width() - 32.0;
        const double widths[] = {0.62, 0.42, 0.28};
        // The bars stand at the start edge, the right one in right-to-left text.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (int bar = 0; bar < 3; ++bar) {
            const double w = inner * widths[bar];
            painter.drawRoundedRect(QRectF(rtl ? width() - 16 - w : 16, 16 + bar * 18.0, w, 10), 5, 5);
        }
        // The three lower blocks share the inner width less two gaps of 8: at width 432 each is
        // 128 wide, at 16, 152 and 288, ending 16 before the right edge. The row is symmetric, so
        // it needs no mirroring.
        const double block = (inner - 16) / 3.0;
        for (int index = 0; index < 3; ++index) {
            painter.drawRoundedRect(QRectF(16 + index * (block + 8), height() - 16 - 28.0, block, 28), 10, 10);
        }
    }
};

}  // namespace

ZeltoListingFilterBar::ZeltoListingFilterBar(ZeltoListingFilter chosen, std::function<void(ZeltoListingFilter)> onChoose,
                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("listing_filter_bar"));
    m_strip = new QScrollArea(this);
    m_strip->setFrameShape(QFrame::NoFrame);
    // The holder keeps the size place() gives it, which may be wider than the strip; that is what
    // makes the chips scroll.
    m_strip->setWidgetResizable(false);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_strip->viewport()->setAutoFillBackground(false);
    m_strip->setAutoFillBackground(false);
    m_strip->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_strip->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    // Created without a parent because setWidget() below makes the scroll area its owner; the
    // chips are its children and go with it.
    m_holder = new QWidget;
    m_holder->setAutoFillBackground(false);
    for (const ZeltoListingFilter filter : listing_status::kFilters) {
        auto* chip = new SelectChip(partsCopy(listing_status::filterLabel(filter)), filter == chosen, m_holder);
        // A tap only passes the filter on; the bar's own record of the choice is updated through
        // setChosen().
        connect(chip, &SelectChip::tapped, this, [onChoose, filter] {
            if (onChoose) {
                onChoose(filter);
            }
        });
        m_chips.push_back(chip);
    }
    m_strip->setWidget(m_holder);
    place();
}

void ZeltoListingFilterBar::setChosen(ZeltoListingFilter chosen) {
    // Chips were added in the order of kFilters, so the same index serves both. Changing the order
    // in one place only would mark the wrong chip.
    for (std::size_t index = 0; index < m_chips.size(); ++index) {
        m_chips[index]->setSelected(listing_status::kFilters[index] == chosen);
    }
}

QSize ZeltoListingFilterBar::sizeHint() const { return {320, m_height}; }

void ZeltoListingFilterBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// Lays the chips out in two passes: first left to right into boxes, then mirrored if needed once
// the content width is known. Above 620 the chips wrap; at or below it they stay in one row that
// scrolls. At width 640 with chips 200 wide, three fit on a line (ending at 616) and the fourth
// starts the next one.
void ZeltoListingFilterBar::place() {
    const int width = std::max(1, this->width());
    m_wraps = width > 620;
    const int gap = 8;
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    std::vector<QRect> boxes;
    for (SelectChip* chip : m_chips) {
        const QSize size = chip->sizeHint();
        // The test for x > 0 keeps a chip wider than the whole line from leaving an empty line
        // above itself.
        if (m_wraps && x > 0 && x + size.width() > width) {
            x = 0;
            y += lineHeight + gap;
            lineHeight = 0;
        }
        boxes.emplace_back(x, y, size.width(), size.height());
        x += size.width() + gap;
        lineHeight = std::max(lineHeight, size.height());
    }
    // x ends one gap beyond the last chip, hence the subtraction. The content is at least as wide
    // as the strip, so a short row of mirrored chips still starts at the right edge.
    const int contentWidth = m_wraps ? width : std::max(width, x - gap);
    for (std::size_t index = 0; index < m_chips.size(); ++index) {
        QRect box = boxes[index];
        if (rtl) {
            // right() is the last pixel inside the box, hence the -1: in a content width of 300, a
            // box at 0 with width 100 has right() 99 and moves to 200.
            box.moveLeft(contentWidth - box.right() - 1);
        }
        m_chips[index]->setGeometry(box);
    }
    const int contentHeight = y + lineHeight;
    m_holder->resize(contentWidth, contentHeight);
    // The scroll bar takes its height from the strip, so a scrolling row is made taller by that
    // much and the chips are not cut off.
    const int scrollBar = !m_wraps && contentWidth > width ? m_strip->horizontalScrollBar()->sizeHint().height() : 0;
    const int height = contentHeight + scrollBar;
    m_strip->setGeometry(0, 0, width, height);
    // setFixedHeight() can cause another resizeEvent() and so another place(). m_height is stored
    // first, so the nested call finds the height unchanged and the recursion ends.
    if (height != m_height) {
        m_height = height;
        setFixedHeight(height);
        updateGeometry();
    }
}

ZeltoListingSortButton::ZeltoListingSortButton(ZeltoListingSort chosen, std::function<void(ZeltoListingSort)> onChoose,
                                               QWidget* parent)
    : QWidget(parent), m_chosen(chosen), m_onChoose(std::move(onChoose)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = new ZeltoLiquidButton(partsCopy(listing_status::sortLabel(chosen)), this);
    m_button->setObjectName(QStringLiteral("listing_sort"));
    m_button->setIcon(QStringLiteral("sort"));
    m_button->setGlass(true);
    row->addWidget(m_button);
    // The action is held by the button and the menu entries fire later, so both go through a
    // guarded pointer that turns null when this widget is destroyed.
    QPointer<ZeltoListingSortButton> self(this);
    m_button->setSyncAction([self] {
        if (!self) {
            return;
        }
        // A new menu is built for each opening and deletes itself on closing, so its check mark
        // reflects m_chosen at that moment.
        auto* menu = new QMenu(self);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const ZeltoListingSort sort : listing_status::kSorts) {
            QAction* entry = menu->addAction(partsCopy(listing_status::sortLabel(sort)));
            entry->setCheckable(true);
            entry->setChecked(sort == self->m_chosen);
            QObject::connect(entry, &QAction::triggered, self, [self, sort] {
                if (self && self->m_onChoose) {
                    self->m_onChoose(sort);
                }
            });
        }
        // popup() returns at once instead of waiting for a choice, which is why the menu lives on
        // the heap. It opens at the button's lower left corner.
        menu->popup(self->m_button->mapToGlobal(QPoint(0, self->m_button->height())));
    });
}

// Does not call m_onChoose, so the owner can use it inside that callback without starting a loop.
void ZeltoListingSortButton::setChosen(ZeltoListingSort chosen) {
    m_chosen = chosen;
    m_button->setLabel(partsCopy(listing_status::sortLabel(chosen)));
}

// The icon is given by name, and the three texts are translated here. An empty onButton is
// allowed: the button still shows but does nothing.
ZeltoListingEmptyState::ZeltoListingEmptyState(const QString& icon, const QString& title, const QString& message,
                                               const QString& buttonLabel, std::function<void()> onButton, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("listing_empty_state"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 24, 0, 24);
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setSpacing(12);
    auto* badge = new QLabel(panel);
    badge->setTextFormat(Qt::PlainText);
    badge->setPixmap(app_icons::icon(icon, design::palette().primaryText, 40).pixmap(40, 40));
    column->addWidget(badge, 0, Qt::AlignHCenter);
    auto* heading = page_text::label(partsCopy(title), page_text::Role::heading, panel, true);
    heading->setAlignment(Qt::AlignCenter);
    heading->setObjectName(QStringLiteral("listing_empty_title"));
    column->addWidget(heading);
    auto* text = page_text::label(partsCopy(message), page_text::Role::secondary, panel, true);
    text->setAlignment(Qt::AlignCenter);
    text->setObjectName(QStringLiteral("listing_empty_message"));
    column->addWidget(text);
    auto* button = page_buttons::primary(partsCopy(buttonLabel), QStringLiteral("listing_empty_action"), panel);
    button->setSyncAction([onButton] {
        if (onButton) {
            onButton();
        }
    });
    column->addWidget(button, 0, Qt::AlignHCenter);
    glass_panel::Options options;
    options.borderRadius = 24;
    options.padding = QMargins(24, 24, 24, 24);
    auto* surface = glass_panel::glassPanel(panel, options, this);
    // On a wide window the panel stops growing at 520 and stays centred; on a narrower one it
    // follows the room available.
    surface->setMaximumWidth(520);
    // In the middle of the room it has.
    outer->addStretch(1);
    outer->addWidget(surface, 0, Qt::AlignHCenter);
    outer->addStretch(1);
}

ZeltoListingSkeleton::ZeltoListingSkeleton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("listing_skeleton"));
    setAccessibleName(partsCopy(QStringLiteral("Loading")));
    // The panels keep their heights and the column scrolls in a short window.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("listing_skeleton_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so with the horizontal bar switched off the panels
    // stretch and shrink with the window.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 110);
    column->setSpacing(12);
    // Panels, gaps and margins add up to 842 pixels (680 + 36 + 126), so a lower window scrolls.
    // In a taller one the stretch below takes the surplus and the panels stay at the top.
    for (const int height : {150, 110, 210, 210}) {
        column->addWidget(new ListingSkeletonPanel(height, content));
    }
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

// page and parent are separate: the bar is created under parent, while page is used to find the
// navigator and to guard the callbacks. A section root gets no back button. Both callbacks do
// nothing once page is gone, and an empty reload is accepted.
GlobalGlassAppBar* listingPageBar(QWidget* page, QWidget* parent, const QString& title, const QString& icon, bool sectionRoot,
                                  std::function<void()> reload, std::optional<QString> guideKey) {
    QPointer<QWidget> self(page);
    GlobalGlassAppBar::Options bar;
    bar.title = title;
    bar.icon = icon;
    bar.sectionRoot = sectionRoot;
    bar.showBack = !sectionRoot;
    bar.canGoBack = !sectionRoot;
    bar.onBack = [self] {
        if (self) {
            // Looked up at the moment of the tap, so the page need not be inside a navigator yet
            // when the bar is built.
            if (AppNavigator* navigator = AppNavigator::of(self)) {
                navigator->maybePop();
            }
        }
    };
    bar.onReload = [self, reload] {
        if (self && reload) {
            reload();
        }
    };
    bar.guideKey = std::move(guideKey);
    return new GlobalGlassAppBar(bar, parent);
}

// The skeleton is added first, and a stacked layout makes its first widget current, so a new body
// starts out showing it.
ZeltoListingBody::ZeltoListingBody(QWidget* parent) : QWidget(parent) {
    m_pages = new QStackedLayout(this);
    m_skeleton = new ZeltoListingSkeleton(this);
    m_pages->addWidget(m_skeleton);
    m_errorHolder = new QWidget(this);
    auto* errorColumn = new QVBoxLayout(m_errorHolder);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    m_pages->addWidget(m_errorHolder);
}

// Adds the widget to the stack without switching to it; it must be added before showContent() can
// bring it up.
void ZeltoListingBody::addContent(QWidget* content) { m_pages->addWidget(content); }

void ZeltoListingBody::showSkeleton() { m_pages->setCurrentWidget(m_skeleton); }

bool ZeltoListingBody::showsSkeleton() const { return m_pages->currentWidget() == m_skeleton; }

void ZeltoListingBody::showError(const QString& message, std::function<void()> retry) {
    // The same message again keeps the existing panel along with the retry callback it was built
    // with. The count check covers a first error with empty text, which would equal the initial
    // m_shownError and leave the page blank.
    if (message != m_shownError || m_errorHolder->layout()->count() == 0) {
        m_shownError = message;
        // takeAt() only detaches an entry from the layout, so the widget and its layout item are
        // each deleted here.
        while (QLayoutItem* item = m_errorHolder->layout()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        auto* panel = new ZeltoListingEmptyState(QStringLiteral("error_outline"), QStringLiteral("Could not load listings"), message,
                                                 QStringLiteral("RETRY"), std::move(retry), m_errorHolder);
        // Replaces the name the empty state gave itself, so an error panel can be told apart from
        // an empty list.
        panel->setObjectName(QStringLiteral("listing_error"));
        m_errorHolder->layout()->addWidget(panel);
    }
    m_pages->setCurrentWidget(m_errorHolder);
}

void ZeltoListingBody::showContent(QWidget* content) {
    // Forgetting the text makes the next error build a new panel with its own retry callback, even
    // if the message is the same as before.
    m_shownError.clear();
    m_pages->setCurrentWidget(content);
}
