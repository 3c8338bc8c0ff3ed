// The standard curriculum's screens and its video block.
#include "screens/academy/standard_screens.h"

#include "kivo/content/cached_image.h"
#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "ui/presentation/design_context.h"
#include "kivo/pages/section_card.h"
#include "platform/platform_services.h"
#include "platform/url_launcher.h"
#include "screens/academy/academy_texts.h"
#include "screens/academy/academy_widgets.h"
#include "screens/navigation/pushed_pages.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using academy_texts::copy;
using academy_texts::format;

// Lesson cards and outline rows both take their part number from here, so a part reads the same in
// either place.
QString standardPartLabel(std::int64_t part) { return academy_texts::twoDigits(part); }

// An address that browserAddress refuses never reaches the launcher, and a launcher that is not
// registered counts as a failure too. The callers only see false for all of these, and each shows
// its own message.
bool openInBrowser(const QString& address) {
    const std::optional<QUrl> url = academy_standard::browserAddress(address);
    auto* launcher = platform_services::get<platform::UrlLauncher>();
    return url && launcher != nullptr && launcher->launch(*url);
}

ZeltoLiquidButton* standardButton(const QString& label, const QString& name, QWidget* parent, bool primary) {
    auto* button = primary ? page_buttons::primary(label, name, parent) : page_buttons::secondary(label, name, parent);
    return button;
}

// The curriculum's gold, held at 4.5:1 on the card surface of the current theme (read when painting), or
// on the artwork's dark shade.
QColor standardGold(bool onDark = false) {
    // The dark case uses a fixed colour instead of the palette, because the artwork's gradient
    // stays dark whichever theme is on.
    return text_contrast::atLeast(QColor(0xFFC9A227), {onDark ? QColor(0xFF1B1C33) : design::palette().surfaceCard},
                                  text_contrast::kNormalText);
}

// A label in the curriculum's gold; with `eyebrow`, small and with spaced letters.
class GoldLabel final : public QLabel {
public:
    // The colour is not set here. paintEvent puts it into the palette, so a label follows a change
    // of theme without being rebuilt.
    GoldLabel(const QString& text, bool eyebrow, page_text::Role role, QWidget* parent, bool onDark = false)
        : QLabel(text, parent), m_onDark(onDark) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        QFont shown = page_text::font(role);
        // Spaced letters for a Latin eyebrow; Arabic letters stay joined.
        const bool joined = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
            return c.script() == QChar::Script_Arabic;
        });
        if (eyebrow && !joined) {
            shown.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
        }
        setFont(shown);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        const QColor gold = standardGold(m_onDark);
        // The palette is touched only when the gold has really changed. Setting it schedules
        // another paint, and that one finds the colours equal and leaves them alone.
        if (palette().color(QPalette::WindowText) != gold) {
            QPalette tones = palette();
            tones.setColor(QPalette::WindowText, gold);
            setPalette(tones);
        }
        QLabel::paintEvent(event);
    }

private:
    bool m_onDark;
};

// The hero's artwork: the series' hero image as a cover (nothing where it does not load) under a diagonal
// dark gradient, dark enough at the foot for its white and gold lines; there the badge text in upper case and
// the fixed line.
class StandardHeroArtwork final : public ShadedCover {
public:
    StandardHeroArtwork(const QString& address, const QString& badge, QWidget* parent)
        : ShadedCover(address, 420, 22, {true, QColor(10, 10, 24, 90), QColor(10, 10, 24, 235)}, parent) {
        setObjectName(QStringLiteral("standardHeroArtwork"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(4);
        // Takes up the free height above, so the lines below it sit at the foot, where the
        // gradient is dark enough for them.
        column->addStretch(1);
        if (!badge.isEmpty()) {
            // The last argument asks for the gold made for dark ground, since this text stands on
            // the artwork and not on a card surface.
            auto* badgeLine = new GoldLabel(badge.toUpper(), true, page_text::Role::label, this, true);
            badgeLine->setObjectName(QStringLiteral("standardHeroBadge"));
            column->addWidget(badgeLine);
        }
        auto* line = new QLabel(copy(QStringLiteral("From property seller to trusted investment advisor.")), this);
        line->setTextFormat(Qt::PlainText);
        line->setWordWrap(true);
        line->setFont(page_text::font(page_text::Role::heading));
        // White is fixed here, not read from the theme: a light theme's dark text would be lost on
        // the gradient.
        QPalette tones = line->palette();
        tones.setColor(QPalette::WindowText, Qt::white);
        line->setPalette(tones);
        column->addWidget(line);
    }
};

// A lesson card's image area, 128 high: the thumbnail as a cover (nothing where it does not load) under a
// diagonal gradient, the two-digit part number in large type at the lower start corner and, for a lesson
// with a video, a play icon at the upper end corner.
class LessonImageArea final : public ShadedCover {
public:
    LessonImageArea(const ZeltoStandardLesson& lesson, QWidget* parent)
        : ShadedCover(lesson.thumbnailUrl, 128, 16, {true, QColor(10, 10, 24, 70), QColor(10, 10, 24, 215)}, parent),
          m_part(academy_texts::twoDigits(lesson.partNumber)),
          m_video(!lesson.videoUrl.isEmpty()) {
        setObjectName(QStringLiteral("standardLessonImage"));
        // Presses on the picture go through to the card beneath, which lessonCard makes tappable
        // as a whole.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedHeight(128);
    }

protected:
    void paintOver(QPainter& painter) override {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        QFont number = page_text::font(page_text::Role::title);
        number.setPixelSize(34);
        number.setWeight(QFont::Black);
        painter.setFont(number);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(rect()).adjusted(14, 10, -14, -10),
                         (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom, m_part);
        if (m_video) {
            // The painter works in plain coordinates that Qt does not mirror, so the side is
            // worked out by hand. In an area 300 wide the icon starts at x 262 (300 - 12 - 26)
            // from left to right, and at x 12 from right to left.
            const QRectF icon(rtl ? 12 : width() - 12 - 26, 12, 26, 26);
            app_icons::paint(painter, icon, u"play_circle", Qt::white);
        }
    }

private:
    QString m_part;
    bool m_video;
};

// Two parts side by side in `first`:`second` from `breakAt` wide, the second under the first when narrower.
class SplitRow final : public QWidget {
public:
    // The two shares are stretch factors, so they divide the width in the wide form. Adding the
    // parts to the layout also makes them children of this row.
    SplitRow(QWidget* first, int firstShare, QWidget* second, int secondShare, int breakAt, int spacing,
             QWidget* parent)
        : QWidget(parent), m_breakAt(breakAt), m_row(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
        m_row->setContentsMargins(0, 0, 0, 0);
        m_row->setSpacing(spacing);
        m_row->addWidget(first, firstShare);
        m_row->addWidget(second, secondShare);
    }
    // Reads the layout's direction, which starts as LeftToRight, so before the first resize this
    // is true whatever the width will be.
    [[nodiscard]] bool wide() const { return m_row->direction() == QBoxLayout::LeftToRight; }
    // Called on the first resize and afterwards only when the form changes, with the new direction
    // already set. It has to be assigned before the row gets its first size, or that first call is
    // missed.
    std::function<void(bool wide)> onForm;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const bool wideNow = width() >= m_breakAt;
        const auto direction = wideNow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // The layout starts in the wide direction, so a first resize to a wide width would look
        // like no change; m_formKnown makes onForm run then as well. With breakAt 760, a first
        // width of 800 calls onForm(true), 900 calls nothing, and 759 calls onForm(false).
        if (m_row->direction() != direction || !m_formKnown) {
            // Set before the callback, because onForm may change sizes and bring on another
            // resize, which must find the form already settled.
            m_formKnown = true;
            m_row->setDirection(direction);
            if (onForm) {
                onForm(wideNow);
            }
        }
    }

private:
    int m_breakAt;
    QBoxLayout* m_row;
    bool m_formKnown = false;
};

// The texts are shown as they come in, so callers pass them through copy() or format() first. Only
// the eyebrow is changed, to upper case.
QWidget* sectionTitle(const QString& eyebrow, const QString& title, const QString& subtitle, QWidget* parent) {
    auto* block = new QWidget(parent);
    auto* column = academy_widgets::column(block, 4);
    column->addWidget(new GoldLabel(eyebrow.toUpper(), true, page_text::Role::label, block));
    column->addWidget(page_text::label(title, page_text::Role::heading, block, true));
    column->addWidget(page_text::label(subtitle, page_text::Role::secondary, block, true));
    return block;
}

// Writes a text for any duration, zero included. Callers therefore check durationLabel() or
// durationSeconds first and leave the minutes out for a lesson without a length.
QString minutesText(const ZeltoStandardLesson& lesson) {
    return format(QStringLiteral("{minutes} min"), {{QStringLiteral("minutes"), static_cast<qint64>(lesson.durationMinutes())}});
}

}  // namespace

// ---- Video block -------------------------------------------------------------------------------

StandardVideoPlayer::StandardVideoPlayer(const QString& url, QWidget* parent) : QWidget(parent), m_url(url) {
    setObjectName(QStringLiteral("standardVideo"));
    auto* card = new SectionCard({}, {}, this);
    academy_widgets::column(this)->addWidget(card);
    // Centred, in order: the video icon, the note and "Open video" with its open-outside icon.
    auto* tile = new AcademyIconTile(QStringLiteral("smart_display"), design::palette().primary, card);
    tile->setFixedSize(56, 56);
    card->body()->addWidget(tile, 0, Qt::AlignHCenter);
    // Created empty; the refresh() at the end of the constructor fills it. That call reads m_text,
    // so it must stay after this line.
    m_text = page_text::label(QString(), page_text::Role::body, card, true);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    card->body()->addWidget(m_text);
    auto* open = standardButton(copy(QStringLiteral("Open video")), QStringLiteral("openVideo"), card, true);
    open->setIcon(QStringLiteral("open_in_new"));
    // The result can be dropped, because openExternal has already put the failure message into the
    // block when it returns false.
    open->setSyncAction([this] { (void)openExternal(); });
    card->body()->addWidget(open, 0, Qt::AlignHCenter);
    refresh();
}

// An empty m_message stands for "no failure to show", so clearing it is enough to bring the
// default note back at the next refresh().
QString StandardVideoPlayer::shownText() const {
    return m_message.isEmpty() ? copy(QStringLiteral("Watch this lesson in your browser.")) : m_message;
}

// The label does not follow m_message by itself. Whatever changes the message has to call this
// afterwards, as setUrl and openExternal do.
void StandardVideoPlayer::refresh() {
    page_text::setText(m_text, shownText());
    m_text->setAlignment(Qt::AlignCenter);
}

// Drops the state that belongs to the old address and counts the change. It leaves the label as it
// is, so the caller must refresh() after it.
void StandardVideoPlayer::release() {
    ++m_generation;
    m_message.clear();
}

void StandardVideoPlayer::setUrl(const QString& url) {
    // Setting the same address again changes nothing: the generation stays and a failure message
    // remains on show.
    if (url == m_url) {
        return;
    }
    release();
    m_url = url;
    refresh();
}

// A refused address and a failed launch end the same way, with the message in the block. The
// address is kept, so pressing the button again makes a new attempt.
bool StandardVideoPlayer::openExternal() {
    if (openInBrowser(m_url)) {
        return true;
    }
    m_message = copy(QStringLiteral("Could not open the video. Try again."));
    refresh();
    return false;
}

// ---- Curriculum screen -------------------------------------------------------------------------

ZeltoStandardScreen::ZeltoStandardScreen(ZeltoStandardSeries series, QWidget* parent)
    : QWidget(parent), m_series(std::move(series)) {
    setObjectName(QStringLiteral("zeltoStandard"));
    // The constructor's parameter has been moved from at this point, so everything in the body
    // reads m_series instead.
    const QString title = m_series.shortTitle.isEmpty() ? copy(QStringLiteral("The ZELTO Standard™")) : copy(m_series.shortTitle);
    auto* shell = new AcademyShell(title, QStringLiteral("workspace_premium"), 1120, this);
    academy_widgets::column(this)->addWidget(shell);
    // Without a public address there is no button here, and hero() leaves out its own button on
    // the same condition.
    if (!m_series.publicUrl.isEmpty()) {
        auto* open = new KivoIconButton(QStringLiteral("public"), copy(QStringLiteral("Open public page")), 44, 22, shell);
        open->setObjectName(QStringLiteral("openPublicPage"));
        connect(open, &TapControl::tapped, this, [this] { openPublicPage(); });
        shell->addAction(open);
    }
    PageFrame* frame = shell->frame();
    frame->addWidget(hero());
    // Without a trailer address m_trailer stays null, which openLesson checks before it uses it.
    if (!m_series.trailerVideoUrl.isEmpty()) {
        frame->addWidget(sectionTitle(copy(QStringLiteral("Qualification preview")), copy(QStringLiteral("See the standard in action")),
                                      copy(QStringLiteral("A focused introduction to the framework before you begin the nine-part curriculum.")),
                                      frame));
        m_trailer = new StandardVideoPlayer(m_series.trailerVideoUrl, frame);
        frame->addWidget(m_trailer);
    }
    frame->addWidget(sectionTitle(
        format(QStringLiteral("{count} lessons · one framework"), {{QStringLiteral("count"), static_cast<qint64>(m_series.lessons.size())}}),
        copy(QStringLiteral("The advisory curriculum")),
        copy(QStringLiteral("Build financial thinking, strategic discipline and UAE off-plan market judgment part by part.")), frame));
    // The hero's start button is disabled on the same condition, so an empty series shows this
    // note and offers nothing to open.
    if (m_series.lessons.empty()) {
        frame->addWidget(new EmptyState(copy(QStringLiteral("Lessons are not available yet.")), {}, QStringLiteral("school")));
    } else {
        // The grid is handed gridColumns as its rule for the number of columns, so the break
        // points are kept in standard_state.cpp and not here.
        auto* grid = new AcademyGrid(&academy_standard::gridColumns, 14, frame);
        grid->setObjectName(QStringLiteral("standardLessons"));
        for (const ZeltoStandardLesson& lesson : m_series.lessons) {
            grid->addWidget(lessonCard(lesson));
        }
        frame->addWidget(grid);
    }
    frame->addWidget(trainerCard());
}

// Builds a text column and the artwork and hands both to a SplitRow. The row only turns its
// direction; the onForm callback set near the end does the rest, namely the artwork's height, the
// title's size and the order of the two parts.
QWidget* ZeltoStandardScreen::hero() {
    auto* card = new SectionCard();
    card->setObjectName(QStringLiteral("standardHero"));
    auto* texts = new QWidget(card);
    auto* column = academy_widgets::column(texts, 10);
    // Together with the stretch at the end of the column, this centres the texts vertically beside
    // the taller artwork.
    column->addStretch(1);
    column->addWidget(new GoldLabel(m_series.eyebrow.toUpper(), true, page_text::Role::label, texts));
    auto* title = page_text::label(copy(m_series.title), page_text::Role::title, texts, true);
    column->addWidget(title);
    column->addWidget(page_text::label(copy(m_series.description), page_text::Role::secondary, texts, true));
    QStringList pills{format(QStringLiteral("{value1} lessons"), {{QStringLiteral("value1"), static_cast<qint64>(m_series.lessons.size())}})};
    // Hours of zero or less mean that no estimate is given, so the pill is left out instead of
    // reading "0 hours".
    if (m_series.estimatedHours > 0) {
        pills.append(format(QStringLiteral("{value1} hours"), {{QStringLiteral("value1"), static_cast<qint64>(m_series.estimatedHours)}}));
    }
    pills.append(copy(QStringLiteral("UAE off-plan")));
    column->addWidget(academy_widgets::pillRow(pills, texts));
    auto* row = new QWidget(texts);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* start = standardButton(copy(QStringLiteral("Start qualification")), QStringLiteral("startQualification"), row, true);
    start->setIcon(QStringLiteral("play_arrow"));
    start->setButtonEnabled(!m_series.lessons.empty());
    start->setSyncAction([this] {
        // The button is already disabled for an empty list. The check is repeated because front()
        // on an empty vector is undefined behaviour. The first lesson is the first in the list's
        // order, whatever its part number.
        if (!m_series.lessons.empty()) {
            openLesson(m_series.lessons.front());
        }
    });
    buttons->addWidget(start);
    if (!m_series.publicUrl.isEmpty()) {
        auto* open = standardButton(copy(QStringLiteral("Public page")), QStringLiteral("publicPage"), row, false);
        open->setIcon(QStringLiteral("public"));
        open->setSyncAction([this] { openPublicPage(); });
        buttons->addWidget(open);
    }
    buttons->addStretch(1);
    column->addWidget(row);
    column->addStretch(1);

    // From 760 wide the texts and the artwork share the width 6 to 4, the artwork 420 high; narrower the
    // artwork stands on top, 235 high; both heights follow the text scale.
    auto* artwork = new StandardHeroArtwork(m_series.heroImageUrl, m_series.badgeText, card);
    // Read once, while the hero is built, and captured by the callback below. It is held at 1.0 or
    // more, so small text does not shrink the artwork. A scale of 1.25 gives heights of 525 (420 *
    // 1.25) and 294 (293.75 rounded).
    const double scale = std::max(1.0, DesignContext::instance().textScale());
    auto* split = new SplitRow(texts, 6, artwork, 4, 760, 20, card);
    split->setObjectName(QStringLiteral("standardHeroRow"));
    // The cast holds because SplitRow creates its own layout as a QBoxLayout. The row owns that
    // layout, so it is kept here only as a guarded pointer.
    QPointer<QBoxLayout> layout(static_cast<QBoxLayout*>(split->layout()));
    // The artwork has no fixed height until this runs for the first time, so it is assigned before
    // the row goes into the card and can be laid out.
    split->onForm = [artwork, title, layout, texts, scale](bool wide) {
        artwork->setFixedHeight(static_cast<int>(std::lround((wide ? 420 : 235) * scale)));
        // The font is fetched afresh on each call. Enlarging the title's present font would
        // multiply the size again with every change to the wide form.
        QFont shown = page_text::font(page_text::Role::title);
        if (wide) {
            // pixelSize() is -1 for a font that was set in points, and then 30 is used. Otherwise
            // a size of 24 becomes 31 (31.2 rounded).
            shown.setPixelSize(static_cast<int>(std::lround(shown.pixelSize() > 0 ? shown.pixelSize() * 1.3 : 30)));
        }
        title->setFont(shown);
        if (layout) {
            // The artwork leads in the narrow form.
            layout->removeWidget(artwork);
            // removeWidget only takes a widget out of the layout. Both stay children of the row
            // and keep their state, so they can be added again in the other order.
            layout->removeWidget(texts);
            // The shares count only side by side. In the narrow form the layout runs downwards,
            // where 6 to 4 would divide the height, so both are 0 there.
            layout->addWidget(wide ? texts : artwork, wide ? 6 : 0);
            layout->addWidget(wide ? artwork : texts, wide ? 4 : 0);
        }
    };
    card->addWidget(split);
    return card;
}

// The whole card is one tap target that opens the lesson; the picture and the texts take no action
// of their own.
QWidget* ZeltoStandardScreen::lessonCard(const ZeltoStandardLesson& lesson) {
    auto* card = new SectionCard();
    card->addWidget(new LessonImageArea(lesson, card));
    QString part = format(QStringLiteral("PART {value1}"), {{QStringLiteral("value1"), standardPartLabel(lesson.partNumber)}});
    // Part 3 with twelve minutes reads "PART 03 · 12 min"; without a duration label the separator
    // goes too and "PART 03" stands alone.
    if (!lesson.durationLabel().isEmpty()) {
        part += QStringLiteral(" · ") + minutesText(lesson);
    }
    card->addWidget(page_text::label(part, page_text::Role::accent, card));
    card->addWidget(page_text::clamped(copy(lesson.title), page_text::Role::strong, 2, card));
    card->addWidget(page_text::clamped(copy(lesson.displaySummary()), page_text::Role::secondary, 3, card));
    // The name given to the tappable card uses the plain number, so it says "Part 3" where the
    // visible line says "PART 03".
    const QString name = format(QStringLiteral("Part {value1}, {value2}"),
                                {{QStringLiteral("value1"), static_cast<qint64>(lesson.partNumber)}, {QStringLiteral("value2"), lesson.title}});
    // The lesson is captured by value, so the card does not depend on the loop's reference into
    // m_series.
    academy_widgets::makeTappable(card, name, [this, lesson] { openLesson(lesson); });
    return card;
}

QWidget* ZeltoStandardScreen::trainerCard() {
    auto* card = new SectionCard();
    card->setObjectName(QStringLiteral("standardTrainer"));
    // From 680 wide the label, name and title stand in a column beside the bio, 4 to 6; else the bio follows.
    auto* who = new QWidget(card);
    auto* column = academy_widgets::column(who, 6);
    column->addWidget(new GoldLabel(copy(QStringLiteral("TRAINER PROFILE")), true, page_text::Role::label, who));
    column->addWidget(page_text::label(m_series.trainer.name, page_text::Role::heading, who, true));
    auto* role = new GoldLabel(copy(m_series.trainer.title), false, page_text::Role::strong, who);
    role->setObjectName(QStringLiteral("standardTrainerTitle"));
    column->addWidget(role);
    column->addStretch(1);
    auto* bio = page_text::label(copy(m_series.trainer.bio), page_text::Role::body, card, true);
    // No onForm is needed here, because the name column comes first in both forms. At 680 the bio
    // stands beside it, at 679 below it.
    auto* split = new SplitRow(who, 4, bio, 6, 680, 20, card);
    split->setObjectName(QStringLiteral("standardTrainerRow"));
    card->addWidget(split);
    return card;
}

// Both the hero's start button and the lesson cards end here. The trailer is told to pause before
// the lesson page covers it; m_trailer is null when the series has none.
void ZeltoStandardScreen::openLesson(const ZeltoStandardLesson& lesson) {
    if (m_trailer) {
        m_trailer->pausePlayback();
    }
    // The builder below holds its own copies of the lesson and the list. `lesson` may refer to an
    // element of m_series, and the new page should not depend on this screen's data.
    const std::vector<ZeltoStandardLesson> lessons = m_series.lessons;
    (void)desktop_navigation::pushAndWait(
        this, [lesson, lessons](QWidget* parent) { return new ZeltoStandardLessonScreen(lesson, lessons, parent); },
        QStringLiteral("/zelto-standard-lesson"));
}

// An address that is refused and a browser that does not start both lead to the same toast.
void ZeltoStandardScreen::openPublicPage() {
    if (!openInBrowser(m_series.publicUrl)) {
        page_toast::show(QStringLiteral("Could not open the public page."), AppToastType::error);
    }
}

// ---- Lesson screen -----------------------------------------------------------------------------

ZeltoStandardLessonScreen::ZeltoStandardLessonScreen(ZeltoStandardLesson lesson, std::vector<ZeltoStandardLesson> lessons,
                                                     QWidget* parent)
    : QWidget(parent), m_navigation(std::move(lesson), std::move(lessons)) {
    setObjectName(QStringLiteral("zeltoStandardLesson"));
    auto* shell = new AcademyShell(copy(QStringLiteral("The ZELTO Standard™")), QStringLiteral("workspace_premium"), 1080, this);
    academy_widgets::column(this)->addWidget(shell);
    shell->backButton()->setToolTip(copy(QStringLiteral("Back to curriculum")));
    shell->backButton()->setAccessibleName(copy(QStringLiteral("Back to curriculum")));
    // A single lesson has nothing to choose from, so there is no outline button; rebuild() leaves
    // out the "Continue learning" card and the outline on the same condition. The list has at
    // least one entry, because LessonNavigation adds the current lesson to an empty one.
    if (m_navigation.lessons().size() > 1) {
        auto* outlineButton =
            new KivoIconButton(QStringLiteral("format_list_numbered"), copy(QStringLiteral("Course outline")), 44, 22, shell);
        outlineButton->setObjectName(QStringLiteral("courseOutline"));
        connect(outlineButton, &TapControl::tapped, this, [this] { openOutline(); });
        shell->addAction(outlineButton);
    }
    m_frame = shell->frame();
    // This holder stays for the life of the screen while rebuild() changes what is in it. It and
    // m_frame have to be set before the first rebuild() below.
    m_content = new QWidget(m_frame);
    academy_widgets::column(m_content);
    m_frame->addWidget(m_content);
    rebuild();
}

// The way to change lessons on this screen: the previous and next buttons and the outline rows all
// call it. Changing m_navigation directly would move the position and leave the old page standing.
void ZeltoStandardLessonScreen::select(const ZeltoStandardLesson& lesson) {
    // False means that the lesson is already shown, so the page and its scroll position are left
    // alone. The navigation copies the lesson before rebuild(), which matters because `lesson` may
    // belong to an outline row that is about to be replaced.
    if (m_navigation.select(lesson)) {
        rebuild();
        // Without this the next lesson would open at the depth to which the last one was scrolled.
        m_frame->verticalScrollBar()->setValue(0);
    }
}

// Makes the whole page anew from m_navigation, so button states, the final note and the outline's
// mark need no updating one by one. The new body is put in place only at the very end.
void ZeltoStandardLessonScreen::rebuild() {
    const ZeltoStandardLesson& lesson = m_navigation.current();
    auto* body = new QWidget();
    auto* column = academy_widgets::column(body, 14);
    // The position counts from 1. A lesson that is not in the list shows its own part number
    // instead.
    column->addWidget(page_text::label(
        format(QStringLiteral("Lesson {current} of {total}"),
               {{QStringLiteral("current"), static_cast<qint64>(m_navigation.position())},
                {QStringLiteral("total"), static_cast<qint64>(m_navigation.lessons().size())}}),
        page_text::Role::accent, body));
    column->addWidget(page_text::label(copy(lesson.title), page_text::Role::title, body, true));
    if (!lesson.durationLabel().isEmpty()) {
        column->addWidget(page_text::label(minutesText(lesson), page_text::Role::caption, body));
    }
    if (!lesson.videoUrl.isEmpty()) {
        auto* video = new StandardVideoPlayer(lesson.videoUrl, body);
        // The name carries the lesson's id, so the video block of one lesson can be told from that
        // of another.
        video->setObjectName(QStringLiteral("lesson-video-") + QString::number(lesson.id));
        column->addWidget(video);
    } else {
        column->addWidget(new EmptyState(copy(QStringLiteral("This lesson is available as reading material.")), {},
                                         QStringLiteral("school"), {}, {}, body));
    }
    auto* notes = new SectionCard(copy(QStringLiteral("Lesson notes")), {}, body);
    const QStringList paragraphs = academy_standard::paragraphs(lesson);
    // The note appears only when both are missing; a lesson with outcomes but no text goes
    // straight to its outcomes.
    if (paragraphs.isEmpty() && lesson.learningOutcomes.isEmpty()) {
        notes->addWidget(page_text::label(copy(QStringLiteral("Lesson notes are not available yet.")), page_text::Role::secondary, notes, true));
    }
    for (const QString& paragraph : paragraphs) {
        QLabel* text = page_text::label(copy(paragraph), page_text::Role::body, notes, true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        notes->addWidget(text);
    }
    if (!lesson.learningOutcomes.isEmpty()) {
        notes->addWidget(page_text::label(copy(QStringLiteral("Learning outcomes")), page_text::Role::heading, notes));
        for (const QString& outcome : lesson.learningOutcomes) {
            notes->addWidget(page_text::label(QStringLiteral("✓  ") + copy(outcome), page_text::Role::body, notes, true));
        }
    }
    column->addWidget(notes);
    if (m_navigation.lessons().size() > 1) {
        auto* moves = new SectionCard(copy(QStringLiteral("Continue learning")), {}, body);
        auto* row = new QWidget(moves);
        auto* buttons = new QHBoxLayout(row);
        buttons->setContentsMargins(0, 0, 0, 0);
        auto* previous = standardButton(copy(QStringLiteral("Previous lesson")), QStringLiteral("previousLesson"), row, false);
        previous->setButtonEnabled(m_navigation.canGoBack());
        previous->setSyncAction([this] {
            // Checked again at the press, although the button is disabled when there is no lesson
            // before this one. From index 0 the subtraction gives -1, which as std::size_t would
            // be a huge index.
            if (m_navigation.canGoBack()) {
                select(m_navigation.lessons()[static_cast<std::size_t>(m_navigation.index() - 1)]);
            }
        });
        auto* next = standardButton(copy(QStringLiteral("Next lesson")), QStringLiteral("nextLesson"), row, true);
        next->setButtonEnabled(m_navigation.canGoForward());
        next->setSyncAction([this] {
            // The same check guards the end of the list. For a lesson that is not in the list both
            // directions are closed, and the outline is the way back into it.
            if (m_navigation.canGoForward()) {
                select(m_navigation.lessons()[static_cast<std::size_t>(m_navigation.index() + 1)]);
            }
        });
        buttons->addWidget(previous);
        buttons->addWidget(next);
        buttons->addStretch(1);
        moves->addWidget(row);
        if (m_navigation.isFinal()) {
            moves->addWidget(page_text::label(
                copy(QStringLiteral("You are viewing the final lesson. Revisit any part using the course outline.")),
                page_text::Role::secondary, moves, true));
        }
        column->addWidget(moves);
        column->addWidget(outline(false, nullptr));
    }
    // The finished body replaces the old one in a single step, so a half-built page is never put
    // into the holder.
    academy_widgets::replaceContent(m_content, body);
}

// Makes the list for the page and for the dialog alike. The current lesson is marked as it stands
// at this moment, which suffices because the page is rebuilt after each move and the dialog is
// made anew at each opening.
QWidget* ZeltoStandardLessonScreen::outline(bool inDialog, QWidget* dialog) {
    auto* card = new SectionCard(copy(QStringLiteral("Course outline")));
    const std::int64_t currentId = m_navigation.current().id;
    for (const ZeltoStandardLesson& lesson : m_navigation.lessons()) {
        QString subtitle;
        if (lesson.durationSeconds > 0) {
            subtitle = minutesText(lesson);
        }
        // The dialog deletes itself on closing, so the row keeps a guarded pointer that turns null
        // by then. For the outline in the page it is null from the start.
        QPointer<QWidget> dialogGuard(dialog);
        auto* row = new ListRow(standardPartLabel(lesson.partNumber) + QStringLiteral("  ") + copy(lesson.title), subtitle,
                                lesson.id == currentId ? QStringLiteral("smart_display") : QString(),
                                [this, lesson, inDialog, dialogGuard] {
                                    if (inDialog && dialogGuard) {
                                        // The dialog is closed before the page changes. Choosing
                                        // the current lesson therefore closes it as well, although
                                        // select() then does nothing.
                                        dialogGuard->close();
                                    }
                                    select(lesson);
                                },
                                card);
        // The icon marks the current lesson only for the eye; this text says the same to assistive
        // technology.
        row->setAccessibleDescription(lesson.id == currentId ? QStringLiteral("selected") : QString());
        card->addWidget(row);
    }
    return card;
}

void ZeltoStandardLessonScreen::openOutline() {
    auto* holder = new QWidget();
    auto* column = academy_widgets::column(holder, 8);
    // The dialog is created before its contents are complete, because the close button and the
    // outline rows need a pointer to it.
    auto* dialog = new ZeltoLiquidDialog(holder, this);
    auto* close = standardButton(copy(QStringLiteral("Close")), QStringLiteral("closeOutline"), holder, false);
    close->setSyncAction([dialog] { dialog->close(); });
    column->addWidget(close, 0, Qt::AlignRight);
    column->addWidget(outline(true, dialog));
    // Each opening makes a new dialog, so closing has to free it. The attribute is set before
    // open(), so that it already holds for the first close.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
