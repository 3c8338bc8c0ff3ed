// The academy module's page.
#include "screens/academy/academy_page.h"

#include "kivo/content/cached_image.h"
#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/status_pill.h"
#include "kivo/pages/virtual_list.h"
#include "screens/academy/academy_texts.h"
#include "screens/academy/academy_widgets.h"
#include "screens/academy/my_orders_page.h"
#include "screens/academy/programs_screen.h"
#include "screens/academy/standard_screens.h"
#include "screens/navigation/pushed_pages.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using academy_texts::copy;
using academy_texts::format;
using academy_texts::money;

// Builds the academy page from fixed slots and refills them when the page state reports a change.
// The constructor supplies a default for each loader and link the caller left empty, lays out the
// slots, search field and course grid once, then calls rebuild() and starts the dashboard load.
// From then on data flows from m_state through onChanged into rebuild(), while taps flow back into
// m_state or out through m_links. Pages opened for a course or for the orders pass through
// afterReturn(), which reloads the order figures once they close. The briefing section comes from
// one builder shared by all instances of the page.
ZeltoAcademyPage::SectionBuilder& briefingBuilder() {
    static ZeltoAcademyPage::SectionBuilder builder;
    return builder;
}

// The repository is taken by value, so the coroutine frame holds its own share and the repository
// survives until the load ends, even if the page and its loader are gone by then. A capturing
// lambda written as a coroutine would not give this, because its captures stay in the closure
// object and not in the frame.
QCoro::Task<std::vector<HadroCourse>> coursesFromCatalogue(
    std::shared_ptr<const HadroAcademyRepository> repository) {
    co_return co_await repository->courses();
}

// Holds a share of the API object for the length of the load, for the same reason as
// coursesFromCatalogue().
QCoro::Task<ZeltoStandardSeries> seriesFromBackEnd(std::shared_ptr<const ZeltoStandardApi> api) {
    co_return co_await api->load();
}

// The API object is a local of the coroutine frame, so it stays alive across the await. Only page
// 1 is requested.
QCoro::Task<AcademyOrdersPage> firstOrdersPage() {
    const AcademyOrdersApi api;
    co_return co_await api.myOrders(1, std::nullopt);
}

// The fallback keeps the card title and the accessible name from being empty when a course has no
// display name.
QString academyCourseName(const HadroCourse& course) {
    return course.displayName().isEmpty() ? QStringLiteral("Zelto Academy course") : course.displayName();
}

// The price as read aloud: a reader does not hear a struck-through price, so the earlier one follows,
// marked as such.
QString spokenPrice(const HadroCourse& course) {
    // A course at 900, reduced from 1200, reads as the current price, then "was" in the page's
    // language, then the earlier price. The current price comes first here, whereas the featured
    // card shows the struck-through one first.
    QString line = money(course.price.toDouble());
    if (course.hasDiscount()) {
        line +=
            QStringLiteral("  ·  ") + copy(QStringLiteral("was")) + u' ' + money(course.oldPrice.toDouble());
    }
    return line;
}

// A course card of the grid: the image area 124 high across the top (the course picture under a gradient
// darkening to the bottom; a faint school tile where it does not load, an accent one without an address),
// the category (or "Academy") and "Exam" over its top start corner and "{n} upcoming" over its bottom
// start corner; the name (2 lines), the description (2 lines), the price row ending in a forward arrow,
// and the full-width "View Programs" pill in the accent colour.
VirtualCard courseCard(const HadroCourse& course) {
    VirtualCard card;
    // Identifies the card as id, colon, code: id 12 with code "RE1" gives "12:RE1". The
    // courseOfKey lookup in the page constructor builds the same string to find the course again,
    // so both must change together.
    card.key = QString::number(course.id) + u':' + course.code;
    card.title = academyCourseName(course);
    card.titleLines = 2;
    if (!course.description().isEmpty()) {
        card.lines.push_back({course.description(), {}, 2, false});
    }
    if (course.hasDiscount()) {
        card.footerStruck = money(course.oldPrice.toDouble());
    }
    card.footerStrong = true;
    // The arrow is a character inside the footer text, so its direction has to be chosen here; it
    // is not turned with the layout as a glyph widget would be.
    card.footer = money(course.price.toDouble()) + (DesignContext::instance().rightToLeft()
                                                        ? QStringLiteral("  \u2190")
                                                        : QStringLiteral("  \u2192"));
    const QString address =
        course.imageUrl.trimmed().startsWith(QLatin1String("https://")) ? course.imageUrl.trimmed() : QString();
    VirtualCardCover cover;
    cover.picture = VirtualCardPicture{address, QSize(640, academy_page::kGridImageHeight), QStringLiteral("school"),
                                       design::palette().primary};
    // Without an address the accent tile; an address that does not load keeps the faint one.
    cover.picture.solid = course.imageUrl.trimmed().isEmpty();
    // placeholder
    cover.alongStart = false;
    cover.shade = true;
    cover.badge = course.displayCategory().isEmpty() ? QStringLiteral("Academy") : copy(course.displayCategory());
    if (course.hasExam) {
        cover.secondBadge = copy(QStringLiteral("Exam"));
    }
    if (course.upcomingPrograms > 0) {
        cover.pill = VirtualCardPill{format(QStringLiteral("{value1} upcoming"),
                                            {{QStringLiteral("value1"), static_cast<qint64>(course.upcomingPrograms)}}),
                                     {}, design::palette().primary};
    }
    card.cover = cover;
    VirtualCardAction programs{QStringLiteral("programs"), QString(), copy(QStringLiteral("View Programs")),
                               copy(QStringLiteral("View Programs")), false, true};
    programs.fill = design::palette().primary;
    card.actions.push_back(programs);
    // Under the price row, across the card's whole width.
    card.actionsFullWidth = true;
    card.accessibleName = card.title;
    card.accessibleDescription = spokenPrice(course);
    return card;
}

// A picture cut to rounded corners (radius 22), covering its box.
class RoundedPicture final : public QWidget {
public:
    // Keeps the picture at its original size; scaling happens at paint time, so a logo that
    // shrinks from 96 to 84 and grows back loses no detail.
    RoundedPicture(QPixmap picture, QWidget* parent) : QWidget(parent), m_picture(std::move(picture)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 22, 22);
        painter.setClipPath(clip);
        // Expanding makes the scaled picture at least as large as the box in both directions. A
        // 200 × 100 picture in a 96 × 96 box becomes 192 × 96 and is drawn at x = -48, and the
        // clip path cuts off what hangs over on either side.
        const QPixmap shown =
            m_picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawPixmap((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown);
    }

private:
    QPixmap m_picture;
};

// The hero's pill: the partner image 16 high and "Powered by HADRO Academy".
class PartnerPill final : public QWidget {
public:
    PartnerPill(const QString& asset, const QString& text, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("academyPartnerPill"));
        setAccessibleName(text);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 4, 12, 4);
        row->setSpacing(6);
        // A blank asset name is not looked up, and a picture that does not load is treated the
        // same way: the pill then holds the text alone.
        const QPixmap partner = asset.trimmed().isEmpty() ? QPixmap() : app_assets::pixmap(asset);
        if (!partner.isNull()) {
            auto* image = new QLabel(this);
            image->setTextFormat(Qt::PlainText);
            image->setPixmap(partner.scaledToHeight(16, Qt::SmoothTransformation));
            row->addWidget(image);
        }
        row->addWidget(page_text::label(text, page_text::Role::label, this));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        painter.setPen(QPen(palette.divider, 1));
        painter.setBrush(palette.primarySoft);
        // The half-pixel inset puts the centre of the 1-wide pen inside the widget, so the outline
        // is not cut at the edges. A radius of half the height gives fully round ends.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
};

// A figure card: the icon on an accent tile, the number in large type and its label (at most 2 lines).
class AcademyFigureCard final : public ZeltoSurface {
public:
    AcademyFigureCard(const QString& icon, const QString& value, const QString& label, QWidget* parent = nullptr)
        : ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent) {
        setObjectName(QStringLiteral("academyFigure"));
        setRadius(18);
        // The card is announced as plain text; rebuild() gives it an accessible name that joins
        // label and number, so the two are read together.
        accessibility::setRole(this, QAccessible::StaticText);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 10, 14, 10);
        row->setSpacing(12);
        auto* tile = new AcademyIconTile(icon, design::palette().primary, this);
        tile->setFixedSize(40, 40);
        row->addWidget(tile, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        texts->addWidget(page_text::label(value, page_text::Role::value, this));
        texts->addWidget(page_text::clamped(label, page_text::Role::caption, 2, this));
        row->addLayout(texts, 1);
    }
};

// A course card's image area of `height`: the course image as a cover (a faint school tile where it does
// not load, an accent one without an address) under a gradient darkening to the bottom; the category (or
// "Academy") and "Exam" pills at the top, "{n} upcoming" at the bottom.
class CourseImageArea final : public ShadedCover {
public:
    CourseImageArea(const HadroCourse& course, int height, QWidget* parent)
        : ShadedCover(course.imageUrl, height, 16, {false, QColor(0, 0, 0, 0), QColor(0, 0, 0, 120)}, parent),
          m_blank(course.imageUrl.trimmed().isEmpty()) {
        setObjectName(QStringLiteral("academyCourseImage"));
        setFixedHeight(height);
        // Mouse events pass through to the card underneath, which carries the tap action;
        // otherwise the image area would swallow taps on the upper part of the card.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(10, 10, 10, 10);
        QStringList top{course.displayCategory().isEmpty() ? QStringLiteral("Academy") : copy(course.displayCategory())};
        if (course.hasExam) {
            top.append(copy(QStringLiteral("Exam")));
        }
        // Leading alignment puts the pills on the left in a left-to-right layout and on the right
        // in a right-to-left one.
        column->addWidget(academy_widgets::pillRow(top, this), 0, Qt::AlignTop | Qt::AlignLeading);
        column->addStretch(1);
        if (course.upcomingPrograms > 0) {
            column->addWidget(academy_widgets::pillRow(
                                  {format(QStringLiteral("{value1} upcoming"), {{QStringLiteral("value1"), static_cast<qint64>(course.upcomingPrograms)}})},
                                  this),
                              0, Qt::AlignBottom | Qt::AlignLeading);
        }
    }

protected:
    void paintBare(QPainter& painter) override {
        // No address: the accent tile; an address that cannot load: a faint tile; both with the school icon.
        QColor tile = design::palette().primary;
        if (!m_blank) {
            tile.setAlphaF(0.12F);
        }
        painter.fillRect(rect(), tile);
        // The icon takes 34 % of the shorter side and sits in the middle: an area 200 × 124 gives
        // a side of about 42.
        const double side = std::min(width(), height()) * 0.34;
        app_icons::paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), u"school",
                         m_blank ? QColor(Qt::white) : page_text::color(page_text::Role::accent));
    }

private:
    // True when the course has no image address. It is settled at construction and selects the
    // full accent tile with a white icon; otherwise the tile is drawn at 12 % opacity with an
    // accent icon.
    bool m_blank;
};

}  // namespace

// The spotlight's artwork: the series' hero image as a cover (nothing where it does not load) under a
// diagonal dark gradient, a large premium badge in the middle.
SpotlightArtwork::SpotlightArtwork(const QString& address, QWidget* parent)
    : ShadedCover(address, 250, 20, {true, QColor(10, 10, 24, 110), QColor(10, 10, 24, 220)}, parent) {
    // Mouse events pass through to the spotlight card, which spotlight() has made the tap target.
    setObjectName(QStringLiteral("academyStandardArtwork"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SpotlightArtwork::paintOver(QPainter& painter) {
    // The badge takes 36 % of the shorter side: 230 × 250 gives about 83, and the stacked form,
    // 180 high and wider than that, gives about 65.
    const double side = std::min(width(), height()) * 0.36;
    app_icons::paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side),
                     u"workspace_premium", QColor(255, 255, 255, 235));
}

// Stores both pointers without taking ownership. They belong together: resizeEvent() tests only
// the layout before it uses the artwork, so a layout must not be set with a null artwork.
void SpotlightCard::setLayoutParts(QBoxLayout* layout, QWidget* artwork) {
    m_layout = layout;
    m_artwork = artwork;
}

// The text is kept beside the label because resizeEvent() replaces the label with a new one when
// the number of lines changes.
void SpotlightCard::setDescription(ClampedText* description, const QString& text) {
    m_description = description;
    m_descriptionText = text;
}

// Switches the card between its two forms by its own width, not the window's. The limit is
// inclusive: 680 puts the artwork beside the text, 679 puts it above. Until setLayoutParts() has
// been called, a resize changes nothing here.
void SpotlightCard::resizeEvent(QResizeEvent* event) {
    SectionCard::resizeEvent(event);
    if (m_layout == nullptr) {
        return;
    }
    // 230 × 250 beside the text from 680 wide; full width and 180 high above it when narrower.
    const bool wide = width() >= 680;
    const auto direction = wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_layout->direction() != direction) {
        m_layout->setDirection(direction);
    }
    if (wide) {
        // Equal minimum and maximum widths pin the artwork at 230. The narrow branch has to reset
        // both, or the artwork would stay 230 wide above the text.
        m_artwork->setMinimumWidth(230);
        m_artwork->setMaximumWidth(230);
        m_artwork->setFixedHeight(250);
    } else {
        m_artwork->setMinimumWidth(0);
        m_artwork->setMaximumWidth(QWIDGETSIZE_MAX);
        m_artwork->setFixedHeight(180);
    }
    // m_wide records the form the description was last built for, so a new label is made only when
    // the width crosses the limit and not on each resize.
    if (m_description != nullptr && wide != m_wide) {
        m_wide = wide;
        // Eight lines of description in the wide form, six otherwise.
        auto* replacement =
            page_text::clamped(m_descriptionText, page_text::Role::secondary, wide ? 8 : 6, this);
        // Item 1 is the text column, because spotlight() adds the artwork first and the column
        // second. The cast further down also relies on that column being a QVBoxLayout, so a
        // change to the structure there has to be carried over here.
        if (auto* parentLayout =
                m_description->parentWidget() != nullptr ? m_layout->itemAt(1)->layout() : nullptr) {
            const int index = parentLayout->indexOf(m_description);
            if (index >= 0) {
                // Inserting at the old label's index before removing that label keeps the
                // description between the title and the pills.
                static_cast<QVBoxLayout*>(parentLayout)->insertWidget(index, replacement);
                parentLayout->removeWidget(m_description);
                // Deferred deletion keeps the old label alive until control is back in the event
                // loop, as this code runs in the middle of a resize.
                m_description->deleteLater();
                m_description = replacement;
                return;
            }
        }
        // Reached only when the old label was not found in the column. The new label is already a
        // child of the card and would otherwise stay there outside the layout.
        delete replacement;
    }
}

// The hero panel: the logo (96) beside the texts from 560 wide, above them (84) when narrower.
void AcademyHeroCard::setLayoutParts(QBoxLayout* row, QWidget* logo) {
    // Both pointers are borrowed; resizeEvent() does nothing of its own until both are set.
    m_row = row;
    m_logo = logo;
}

void AcademyHeroCard::resizeEvent(QResizeEvent* event) {
    SectionCard::resizeEvent(event);
    if (m_row == nullptr || m_logo == nullptr) {
        return;
    }
    const bool wide = width() >= 560;
    const auto direction = wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_row->direction() != direction) {
        m_row->setDirection(direction);
    }
    // At 560 wide the logo is 96, at 559 it is 84. The size is set only when it differs, so an
    // ordinary resize does not disturb the layout again.
    const int side = wide ? 96 : 84;
    if (m_logo->width() != side) {
        m_logo->setFixedSize(side, side);
    }
}

// Replaces the builder for all pages, including ones already open. An open page calls the new
// builder when its state's generation next changes; an empty builder leaves the briefing slot
// hidden.
void ZeltoAcademyPage::setBriefingSectionBuilder(SectionBuilder builder) {
    briefingBuilder() = std::move(builder);
}

ZeltoAcademyPage::ZeltoAcademyPage(QString logoAsset, QString partnerAsset, QString baseUrl, QWidget* parent)
    : ZeltoAcademyPage(std::move(logoAsset), std::move(partnerAsset), std::move(baseUrl), Links{}, parent) {}

// The initialiser of m_state reads m_links and m_baseUrl, and members are initialised in the order
// of their declaration, so both must be declared before m_state. The parameters have been moved
// from by then, which is why the members are read instead.
ZeltoAcademyPage::ZeltoAcademyPage(QString logoAsset, QString partnerAsset, QString baseUrl, Links links,
                                   QWidget* parent)
    : QWidget(parent),
      m_logoAsset(std::move(logoAsset)),
      m_partnerAsset(std::move(partnerAsset)),
      m_baseUrl(std::move(baseUrl)),
      m_links(std::move(links)),
      m_state(m_links.courses ? m_links.courses
                              : AcademyPageState::CoursesLoader(
                                    [repository = std::make_shared<const HadroAcademyRepository>(
                                         HadroAcademyApi({m_baseUrl, HadroAcademyConfig::kTimeout}))] {
                                        // The repository is created once with the loader, and
                                        // later reloads share it.
                                        return coursesFromCatalogue(repository);
                                    }),
              m_links.standard
                  ? m_links.standard
                  : AcademyPageState::StandardLoader([api = std::make_shared<const ZeltoStandardApi>(
                                                          m_baseUrl)] { return seriesFromBackEnd(api); }),
              m_links.orders ? m_links.orders : AcademyPageState::OrdersLoader(&firstOrdersPage)) {
    if (!m_links.openCourse) {
        // The base address is captured by copy, so the link does not depend on the page's members.
        m_links.openCourse = [base = m_baseUrl](QWidget* page, HadroCourse course) {
            return academy_screens::openPrograms(page, std::move(course),
                                                 HadroAcademyConfig{base, HadroAcademyConfig::kTimeout});
        };
    }
    if (!m_links.openOrders) {
        m_links.openOrders = [](QWidget* page) { return academy_screens::openMyOrders(page); };
    }
    if (!m_links.openStandard) {
        // The series is copied into the factory, so the opened screen does not refer to the one in
        // m_state, which a later load can replace. Unlike courses and orders, this page is not
        // followed by a reload of the order figures.
        m_links.openStandard = [](QWidget* page, const ZeltoStandardSeries& series) {
            (void)desktop_navigation::pushAndWait(
                page, [series](QWidget* parent) { return new ZeltoStandardScreen(series, parent); },
                QStringLiteral("/zelto-standard"));
        };
    }
    setObjectName(QStringLiteral("zeltoAcademy"));
    m_shell = new AcademyShell(copy(QStringLiteral("Zelto Academy")), QStringLiteral("school"), 1320, this);
    academy_widgets::column(this)->addWidget(m_shell);
    m_shell->addAction(new ZeltoGuideButton(QStringLiteral("agent_academy"), 38, 19, m_shell));
    auto* orders = page_buttons::secondary(copy(QStringLiteral("My Orders")),
                                           QStringLiteral("academyHeaderOrders"), m_shell);
    orders->setSyncAction([this] { goToOrders(); });
    m_shell->addAction(orders);
    PageFrame* frame = m_shell->frame();
    frame->addWidget(hero());
    // Adds an empty slot to the frame that rebuild() or refreshSlots() fills later. The order of
    // these calls, mixed with the direct additions to the frame, is the order of the sections on
    // the page.
    const auto holder = [frame] {
        auto* slot = new QWidget(frame);
        academy_widgets::column(slot);
        frame->addWidget(slot);
        return slot;
    };
    m_briefings = holder();
    m_standardSlot = holder();
    m_figures = holder();

    auto* bar = new SectionCard();
    bar->setObjectName(QStringLiteral("academySearchBar"));
    m_search = new GlassTextField(copy(QStringLiteral("Search Academy courses")),
                                  copy(QStringLiteral("Search Academy courses")), 1.0, bar);
    m_search->setLeadingIcon(QStringLiteral("search"));
    m_search->lineEdit()->setAccessibleName(copy(QStringLiteral("Search Academy courses")));
    // The search field is created once and stays outside the replaced slots, so a rebuild during
    // typing does not take away its text or focus. The chips below it are recreated on each
    // rebuild.
    connect(m_search->lineEdit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { m_state.setSearch(text); });
    bar->addWidget(m_search);
    m_chips = new QWidget(bar);
    academy_widgets::column(m_chips);
    bar->addWidget(m_chips);
    frame->addWidget(bar);
    m_error = holder();
    m_featured = holder();

    auto* titleRow = new QWidget(frame);
    auto* titleLine = new QHBoxLayout(titleRow);
    titleLine->setContentsMargins(0, 0, 0, 0);
    titleLine->addWidget(
        page_text::label(copy(QStringLiteral("All Courses")), page_text::Role::heading, titleRow), 1);
    m_count = page_text::label(QString(), page_text::Role::secondary, titleRow);
    m_count->setObjectName(QStringLiteral("academyCourseCount"));
    titleLine->addWidget(m_count);
    // scrollToCourses() finds the row by this name; if the two differ, it scrolls to the grid
    // instead.
    titleRow->setObjectName(QStringLiteral("academyAllCourses"));
    frame->addWidget(titleRow);
    m_catalogueArea = holder();
    m_grid = new VirtualList(frame);
    m_grid->setObjectName(QStringLiteral("academyCourses"));
    m_grid->setAccessibleName(copy(QStringLiteral("All Courses")));
    m_grid->setColumns(&academy_page::gridColumns);
    m_grid->cardDelegate()->setColumnGap(14);
    m_grid->setGrowsWithRows(true);
    frame->addWidget(m_grid);
    // Searches all loaded courses and not only the shown ones, so a key still resolves after the
    // filter has changed. It returns a copy, or nothing when a reload has dropped the course, in
    // which case the tap is ignored.
    const auto courseOfKey = [this](const QString& key) -> std::optional<HadroCourse> {
        for (const HadroCourse& course : m_state.courses()) {
            if (QString::number(course.id) + u':' + course.code == key) {
                return course;
            }
        }
        return std::nullopt;
    };
    connect(m_grid, &VirtualList::opened, this, [this, courseOfKey](const QString& key) {
        if (const auto course = courseOfKey(key)) {
            openCourse(*course);
        }
    });
    // The action's own name is ignored: any card button opens the course, just as the card does. A
    // second kind of action would need the name to be checked here.
    connect(m_grid, &VirtualList::actionTriggered, this,
            [this, courseOfKey](const QString& key, const QString&, const QRect&) {
                if (const auto course = courseOfKey(key)) {
                    openCourse(*course);
                }
            });

    // The guarded pointer turns null when the page is destroyed, so a callback that outlives the
    // page finds nothing to rebuild.
    QPointer<ZeltoAcademyPage> self(this);
    m_state.onChanged = [self] {
        if (self) {
            self->rebuild();
        }
    };
    // The slots are filled once from the initial state, then the load starts and reports its
    // progress through onChanged.
    rebuild();
    reload();
    // The condition is false while the state is loading and after the page is gone.
    ZeltoGuideLauncher::maybeShowFirstTime(this, QStringLiteral("agent_academy"),
                                           [self] { return self && !self->m_state.loading(); });
}

// Members are destroyed before the QWidget base, so the guarded pointer in the callback is still
// set while m_state is torn down. Clearing the callback first keeps a late change from calling
// rebuild() on a page that is partly destroyed.
ZeltoAcademyPage::~ZeltoAcademyPage() {
    m_state.onChanged = {};
}

// The task is not awaited; its results reach the page through onChanged.
void ZeltoAcademyPage::reload() {
    (void)m_state.loadDashboard();
}

// Called once from the constructor. The hero shows no state, so rebuild() leaves it alone.
QWidget* ZeltoAcademyPage::hero() {
    auto* card = new AcademyHeroCard();
    card->setObjectName(QStringLiteral("academyHero"));
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight);
    row->setSpacing(20);
    QWidget* logoWidget = nullptr;
    const QPixmap picture = m_logoAsset.trimmed().isEmpty() ? QPixmap() : app_assets::pixmap(m_logoAsset);
    if (!picture.isNull()) {
        auto* logo = new RoundedPicture(picture, card);
        logo->setAccessibleName(QStringLiteral("HADRO Academy"));
        logoWidget = logo;
    } else {
        logoWidget = new AcademyIconTile(QStringLiteral("school"), design::palette().primary, card);
    }
    // This is the wide form's size; once the parts are handed over, the card's resizeEvent()
    // changes it to 84 when the card is narrower than 560.
    logoWidget->setFixedSize(96, 96);
    row->addWidget(logoWidget, 0, Qt::AlignTop | Qt::AlignLeading);
    card->setLayoutParts(row, logoWidget);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(8);
    texts->addWidget(new PartnerPill(m_partnerAsset, copy(QStringLiteral("Powered by HADRO Academy")), card),
                     0, Qt::AlignLeading);
    texts->addWidget(page_text::label(copy(QStringLiteral("Zelto Academy")), page_text::Role::title, card));
    texts->addWidget(page_text::label(
        copy(QStringLiteral("Learn, enroll, and track your real estate certifications inside ZELTO.")),
        page_text::Role::secondary, card, true));
    auto* buttons = new QHBoxLayout();
    auto* browse =
        page_buttons::primary(copy(QStringLiteral("Browse Courses")), QStringLiteral("browseCourses"), card);
    browse->setSyncAction([this] { scrollToCourses(); });
    auto* orders =
        page_buttons::secondary(copy(QStringLiteral("My Orders")), QStringLiteral("heroOrders"), card);
    orders->setSyncAction([this] { goToOrders(); });
    buttons->addWidget(browse, 1);
    buttons->addWidget(orders, 1);
    texts->addLayout(buttons);
    row->addLayout(texts, 1);
    card->body()->addLayout(row);
    return card;
}

void ZeltoAcademyPage::scrollToCourses() {
    // "All Courses" 2 % below the top of the visible area, over 420 ms with an ease-out cubic curve.
    PageFrame* frame = m_shell->frame();
    // The lookup goes by object name and falls back to the grid. The position is mapped to the
    // frame's content widget because the scroll bar counts in that widget's coordinates.
    QWidget* section = frame->widget()->findChild<QWidget*>(QStringLiteral("academyAllCourses"));
    const QPoint at = (section != nullptr ? section : m_grid)->mapTo(frame->widget(), QPoint(0, 0));
    QScrollBar* bar = frame->verticalScrollBar();
    // With a viewport 800 high the gap is 16, so a heading at 1200 gives 1184. The clamp keeps the
    // target within the bar's range when the content below the heading is too short to scroll that
    // far.
    const int target = std::clamp(at.y() - frame->viewport()->height() / 50, bar->minimum(), bar->maximum());
    // A duration of zero or less means no animation, and the bar jumps straight to the target.
    const int duration = kivo_motion::duration(this, 420);
    if (duration <= 0) {
        bar->setValue(target);
        return;
    }
    // The animation belongs to the scroll bar and deletes itself when it stops, so no pointer to
    // it is kept.
    auto* scroll = new QPropertyAnimation(bar, "value", bar);
    scroll->setDuration(duration);
    scroll->setEasingCurve(QEasingCurve::OutCubic);
    scroll->setStartValue(bar->value());
    scroll->setEndValue(target);
    scroll->start(QAbstractAnimation::DeleteWhenStopped);
}

// Builds a new card on each call; refreshSlots() puts it in the slot in place of the previous one.
QWidget* ZeltoAcademyPage::spotlight(const ZeltoStandardSeries& series) {
    auto* card = new SpotlightCard();
    card->setObjectName(QStringLiteral("academyStandardSpotlight"));
    // The artwork: the hero image under a diagonal dark gradient with the premium badge in the middle.
    auto* artwork = new SpotlightArtwork(series.heroImageUrl, card);
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight);
    layout->setSpacing(16);
    // The artwork must go in before the text column, since the card's resizeEvent() looks for the
    // column as item 1.
    layout->addWidget(artwork, 0);
    auto* textBox = new QVBoxLayout();
    textBox->setSpacing(8);
    layout->addLayout(textBox, 1);
    card->body()->addLayout(layout);
    card->setLayoutParts(layout, artwork);
    auto* top = new QHBoxLayout();
    top->addWidget(new StatusPill(copy(QStringLiteral("ZELTO ORIGINAL")), PillTone::primary, {}, card));
    top->addStretch(1);
    top->addWidget(GlyphView::inRole(QStringLiteral("arrow_forward"), page_text::Role::accent, 20, card)
                       ->turnedInRightToLeft());
    textBox->addLayout(top);
    textBox->addWidget(page_text::clamped(copy(series.title), page_text::Role::title, 3, card));
    // Starts with the six lines of the narrow form; the card's resizeEvent() swaps in the
    // eight-line label when it turns wide.
    ClampedText* description =
        page_text::clamped(copy(series.description), page_text::Role::secondary, 6, card);
    textBox->addWidget(description);
    card->setDescription(description, copy(series.description));
    // Twelve lessons and five estimated hours give three pills; with zero hours the middle one is
    // left out and two remain.
    QStringList pills{format(QStringLiteral("{value1} lessons"),
                             {{QStringLiteral("value1"), static_cast<qint64>(series.lessons.size())}})};
    if (series.estimatedHours > 0) {
        pills.append(format(QStringLiteral("{value1} hours"),
                            {{QStringLiteral("value1"), static_cast<qint64>(series.estimatedHours)}}));
    }
    pills.append(copy(QStringLiteral("UAE off-plan")));
    textBox->addWidget(academy_widgets::pillRow(pills, card));
    textBox->addStretch(1);
    academy_widgets::makeTappable(
        card, format(QStringLiteral("Open {value1}"), {{QStringLiteral("value1"), series.title}}), [this] {
            // The tap reads the series the state holds at that moment, not the one the card was
            // built from, and does nothing if there is none.
            if (m_state.series()) {
                m_links.openStandard(this, *m_state.series());
            }
        });
    return card;
}

QWidget* ZeltoAcademyPage::featuredCard(const HadroCourse& course) {
    auto* card = new SectionCard();
    card->setFixedWidth(230);
    card->addWidget(new CourseImageArea(course, academy_page::kFeaturedImageHeight, card));
    card->addWidget(page_text::clamped(academyCourseName(course), page_text::Role::strong, 2, card));
    if (!course.description().isEmpty()) {
        card->addWidget(page_text::clamped(course.description(), page_text::Role::secondary, 2, card));
    }
    auto* prices = new QHBoxLayout();
    if (course.hasDiscount()) {
        prices->addWidget(academy_widgets::struckLabel(money(course.oldPrice.toDouble()), card));
    }
    prices->addWidget(page_text::label(money(course.price.toDouble()), page_text::Role::strong, card));
    prices->addStretch(1);
    prices->addWidget(GlyphView::inRole(QStringLiteral("arrow_forward"), page_text::Role::accent, 18, card)
                          ->turnedInRightToLeft());
    card->body()->addLayout(prices);
    // The full-width pill in the accent colour; part of the card, without an action of its own.
    auto* programs = new StatusPill(copy(QStringLiteral("View Programs")), PillTone::primary, {}, card);
    programs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    card->addWidget(programs);
    // The handler keeps its own copy of the course, because the list that rebuild() passes in is a
    // local that is gone by the time of a tap.
    academy_widgets::makeTappable(card, academyCourseName(course), [this, course] { openCourse(course); });
    return card;
}

// Waits until the opened page has closed, then reloads the order figures. The arguments are taken
// by value so that they live in the coroutine frame, and the page is tested after the wait because
// it may have been destroyed meanwhile.
QCoro::Task<void> ZeltoAcademyPage::afterReturn(QPointer<ZeltoAcademyPage> self, QCoro::Task<void> opened) {
    co_await std::move(opened);
    if (self) {
        QCoro::Task<void> stats = self->m_state.loadOrderStats();
        co_await std::move(stats);
    }
}

// Starts the link and lets afterReturn() run on unawaited, so the call returns without waiting for
// the opened page to close.
void ZeltoAcademyPage::openCourse(const HadroCourse& course) {
    (void)afterReturn(QPointer<ZeltoAcademyPage>(this), m_links.openCourse(this, course));
}

void ZeltoAcademyPage::goToOrders() {
    (void)afterReturn(QPointer<ZeltoAcademyPage>(this), m_links.openOrders(this));
}

void ZeltoAcademyPage::refreshSlots() {
    // The briefing is rebuilt only when the generation has moved on, so rebuilds caused by a
    // search or a filter leave it in place. At generation 0 it is not built at all.
    if (m_state.generation() > 0 && m_briefingGeneration != m_state.generation()) {
        m_briefingGeneration = m_state.generation();
        // The section is created without a parent and handed to the slot afterwards. A null result
        // empties the slot, which is then hidden.
        QWidget* section = briefingBuilder() ? briefingBuilder()(m_briefingGeneration, nullptr) : nullptr;
        academy_widgets::replaceContent(m_briefings, section);
        m_briefings->setVisible(section != nullptr);
    }
    QWidget* standard = nullptr;
    // A series in hand comes first, so it stays visible during a reload or after a failed one.
    // Loading comes before the error, so a retry under way shows the panel with the indicator. If
    // none of the three applies, the slot is emptied.
    if (m_state.series()) {
        standard = spotlight(*m_state.series());
    } else if (m_state.loading()) {
        // A panel 220 high with an activity indicator in the accent colour.
        auto* card = new SectionCard();
        card->setObjectName(QStringLiteral("academyStandardLoading"));
        card->setFixedHeight(220);
        auto* spinner = new ZeltoActivityIndicator(std::nullopt, card);
        spinner->setColor(design::palette().primary);
        spinner->setAccessibleName(copy(QStringLiteral("Loading")));
        card->body()->addStretch(1);
        card->body()->addWidget(spinner, 0, Qt::AlignCenter);
        card->body()->addStretch(1);
        standard = card;
    } else if (m_state.standardError()) {
        // The premium badge, the title, the error and a "Retry" text button.
        auto* card = new SectionCard();
        card->setObjectName(QStringLiteral("academyStandardUnavailable"));
        auto* row = new QHBoxLayout();
        row->setSpacing(14);
        row->addWidget(
            new AcademyIconTile(QStringLiteral("workspace_premium"), design::palette().primary, card), 0,
            Qt::AlignTop);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(4);
        texts->addWidget(page_text::label(copy(QStringLiteral("The ZELTO Standard needs a retry")),
                                          page_text::Role::heading, card, true));
        texts->addWidget(
            page_text::label(copy(*m_state.standardError()), page_text::Role::secondary, card, true));
        auto* retry = new KivoTextButton(copy(QStringLiteral("Retry")), card);
        retry->setObjectName(QStringLiteral("retryStandard"));
        // Retries the series alone and leaves the courses and the order figures as they are.
        connect(retry, &TapControl::tapped, this, [this] { (void)m_state.loadStandard(); });
        texts->addWidget(retry, 0, Qt::AlignLeading);
        row->addLayout(texts, 1);
        card->body()->addLayout(row);
        standard = card;
    }
    academy_widgets::replaceContent(m_standardSlot, standard);
}

// Brings the whole page in line with m_state. It replaces the contents of the slots but keeps the
// slots, the search field and the grid, so it can run after any change of state. It reads the
// state without starting a load.
void ZeltoAcademyPage::rebuild() {
    refreshSlots();
    const academy_page::Figures figures = m_state.figures();
    auto* stats = new AcademyGrid(&academy_page::statsColumns, 12);
    stats->setObjectName(QStringLiteral("academyFigures"));
    const auto figure = [stats](const QString& icon, const QString& label, std::int64_t value) {
        auto* tile = new AcademyFigureCard(icon, QString::number(value), label);
        tile->setFixedHeight(88);
        // Joins both texts for screen readers, such as "My Courses: 3".
        tile->setAccessibleName(label + QStringLiteral(": ") + QString::number(value));
        stats->addWidget(tile);
    };
    figure(QStringLiteral("school"), copy(QStringLiteral("Available Courses")), figures.available);
    figure(QStringLiteral("event_available"), copy(QStringLiteral("Upcoming Programs")), figures.upcoming);
    figure(QStringLiteral("workspace_premium"), copy(QStringLiteral("My Courses")), figures.paidCourses);
    figure(QStringLiteral("verified"), copy(QStringLiteral("Enrollments")), figures.enrolments);
    academy_widgets::replaceContent(m_figures, stats);

    auto* chips = new QWidget();
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(8);
    for (const academy_page::Filter filter : academy_page::filters()) {
        // The selected look is fixed when the chip is created, so a changed filter becomes visible
        // through this recreation of the row.
        auto* chip =
            new SelectChip(copy(academy_page::filterLabel(filter)), filter == m_state.filter(), chips);
        connect(chip, &SelectChip::tapped, this, [this, filter] { m_state.setFilter(filter); });
        chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
    academy_widgets::replaceContent(m_chips, chips);

    QWidget* error = nullptr;
    // The error has a slot of its own and does not replace the catalogue: courses that are already
    // loaded stay visible below it.
    if (m_state.catalogueError()) {
        auto* card = new SectionCard();
        card->setObjectName(QStringLiteral("academyError"));
        card->addWidget(page_text::label(copy(QStringLiteral("Zelto Academy needs a retry")),
                                         page_text::Role::danger, card));
        card->addWidget(page_text::label(copy(*m_state.catalogueError()), page_text::Role::body, card, true));
        auto* retry = page_buttons::primary(copy(QStringLiteral("Reload Academy")),
                                            QStringLiteral("reloadAcademy"), card);
        // While the load runs the button shows its busy state and ignores taps.
        retry->setBusyShown(m_state.loading());
        retry->setSyncAction([this] {
            if (!m_state.loading()) {
                reload();
            }
        });
        card->addWidget(retry);
        error = card;
    }
    academy_widgets::replaceContent(m_error, error);

    // The featured row, the count and the grid all use this one list, so they agree with each
    // other within a rebuild.
    const std::vector<HadroCourse> shown = m_state.shownCourses();
    QWidget* featured = nullptr;
    if (!shown.empty()) {
        featured = new QWidget();
        auto* column = academy_widgets::column(featured, 8);
        column->addWidget(
            page_text::label(copy(QStringLiteral("Featured Courses")), page_text::Role::heading, featured));
        auto* scroll = new QScrollArea(featured);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFixedHeight(academy_page::kFeaturedRowHeight);
        auto* strip = new QWidget();
        auto* stripRow = new QHBoxLayout(strip);
        stripRow->setContentsMargins(0, 0, 0, 0);
        stripRow->setSpacing(14);
        // Takes the first kFeatured shown courses, so the row follows the search and the filter.
        // The same courses appear again in the grid.
        for (std::size_t index = 0; index < shown.size() && index < academy_page::kFeatured; ++index) {
            stripRow->addWidget(featuredCard(shown[index]));
        }
        stripRow->addStretch(1);
        strip->setAutoFillBackground(false);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setWidget(strip);
        column->addWidget(scroll);
        featured->setObjectName(QStringLiteral("academyFeatured"));
    }
    academy_widgets::replaceContent(m_featured, featured);

    // The blank blocks stand in only when there are no courses at all; a reload with courses in
    // hand keeps showing them.
    const bool loadingForm = m_state.loading() && m_state.courses().empty();
    const auto count = static_cast<qint64>(shown.size());
    // The count is left blank while loading without courses and when nothing matches; the empty
    // form below then speaks for itself.
    page_text::setText(m_count,
                       loadingForm || shown.empty()
                           ? QString()
                           : format(QStringLiteral("{value1} course{value2}"),
                                    {{QStringLiteral("value1"), count},
                                     {QStringLiteral("value2"),
                                      academy_texts::pluralSuffix(count, academy_texts::arabic())}}));
    // Stays null when there are courses to show, and that null is what makes the grid visible
    // further down.
    QWidget* area = nullptr;
    if (loadingForm) {
        // The loading form: three blank blocks 150 high, 14 apart.
        area = new QWidget();
        area->setObjectName(QStringLiteral("academyCoursesLoading"));
        area->setAccessibleName(copy(QStringLiteral("Loading…")));
        auto* blocks = academy_widgets::column(area, 14);
        for (int block = 0; block < 3; ++block) {
            blocks->addWidget(new LoadingBlock(150, area));
        }
    } else if (shown.empty()) {
        area = new EmptyState(copy(QStringLiteral("No courses matched your search or filters.")), {},
                              QStringLiteral("search_off"));
    }
    academy_widgets::replaceContent(m_catalogueArea, area);
    // The area and the grid exclude each other: exactly one of them is set visible.
    m_catalogueArea->setVisible(area != nullptr);
    m_grid->setVisible(area == nullptr);
    std::vector<VirtualCard> cards;
    cards.reserve(shown.size());
    for (const HadroCourse& course : shown) {
        cards.push_back(courseCard(course));
    }
    // The rows are set even while the grid is hidden, so an empty result also clears the cards of
    // the previous one.
    m_grid->setRows(std::move(cards));
}
