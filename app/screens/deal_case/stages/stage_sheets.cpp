/*
 * Opens the bottom sheets of a deal case page (stage pop-ups, the automatic stage sheet and the QR
 * sheet) and moves the page to a stage panel. All of them share the page's DealStageState:
 * stageSheetOpen allows one sheet at a time, shownStageSheets remembers which keyed pop-ups have
 * appeared, and two further flags keep jumps from overlapping. Pressing the automatic sheet's main
 * button closes the sheet, waits for it to go, scrolls to the panel and runs that stage's
 * registered action. The coroutines can outlive the page, so they check a guard after each wait
 * before touching the state again.
 */
#include "screens/deal_case/stages/stage_sheets.h"

#include "locale/launchers.h"
#include "locale/ui_copy.h"
#include "models/deals/deal_case_status.h"
#include "networks/rest_apis.h"
#include "screens/deal_case/deal_case_sections.h"
#include "screens/deal_case/stages/deal_qr_link.h"
#include "screens/deal_case/stages/deal_stage_state.h"
#include "screens/deal_case/stages/stage_view_kit.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "ui/app_theme/app_theme.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

using namespace std::chrono_literals;
using colors::withOpacity;

namespace deal_stage_sheets {
namespace {

// Tells a resumed coroutine whether the page can still be used. The weak pointer watches the
// state's lifetime token without prolonging it, and QPointer turns null when the widget is
// destroyed; both must hold.
struct PageGuard {
    std::weak_ptr<void> alive;
    QPointer<QWidget> page;
    [[nodiscard]] bool open() const { return !alive.expired() && page; }
};

// Has to be called before the first wait, while the context is known to be alive.
PageGuard guardOf(DealCaseContext& context) {
    return {context.state<DealStageState>().lifetime(), QPointer<QWidget>(context.page())};
}

// Both texts are decoded as UTF-8, which the Arabic literals need.
QString pick(const char* english, const char* arabic) {
    return design::context().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

void toast(const QString& text) { main::services()->showToast(text); }

// A button that closes its sheet, or runs its action (which closes the sheet itself).
stage_view::StageButton* popupButton(const PopupButton& button, ZeltoBottomSheet* sheet, QWidget* parent) {
    auto* control = new stage_view::StageButton(design::context().copy(button.label), parent);
    const QColor ink = design::palette().textPrimary;
    if (button.primary) {
        control->setColors(design::palette().primary, design::palette().onPrimary);
    } else {
        control->setColors(withOpacity(ink, 0.12), ink);
    }
    // The click comes later than this call, so the sheet is held through a pointer that turns null
    // if it is destroyed first.
    QPointer<ZeltoBottomSheet> guard(sheet);
    const std::function<void()> action = button.action;
    control->setAction([guard, action] {
        if (action) {
            action();
        } else if (guard) {
            guard->close(QVariant(true));
        }
    });
    return control;
}

// Builds the pop-up from top to bottom: handle, optional progress, icon with texts, info box and
// two buttons. The body starts without a parent and is handed to the sheet's layout by
// showGlassSheet().
QWidget* popupContent(ZeltoBottomSheet* sheet, const StagePopupContent& content, const PopupButton& primary,
                      const std::optional<PopupButton>& secondary) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(stage_view::sheetHandle(body));
    // Upload confirmations carry no step and so skip the progress part.
    if (content.step) {
        const QString line = design::context().copy(QStringLiteral("Current step")) + u' ' + QString::number(*content.step) +
                             QStringLiteral("/4");
        column->addWidget(stage_view::label(line, stage_view::style(13, 600, design::palette().primaryText), body));
        column->addSpacing(8);
        // The track shows the steps before the current one: step 1 gives 0, step 3 gives 2 / 4.0 =
        // 0.5. Dividing by 4.0 matters, because integer division would always give 0 here.
        column->addWidget(new stage_view::ProgressTrack((*content.step - 1) / 4.0, 5, 6, body));
        column->addSpacing(18);
    }
    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    auto* badge = new stage_view::StageBox(withOpacity(stage_view::teal(), 0.14),
                                           withOpacity(stage_view::teal(), 0.55), 21, body);
    // The 42 pixel badge less two margins of 10 leaves 22, the size of its icon.
    badge->setFixedSize(42, 42);
    auto* badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(10, 10, 10, 10);
    badgeLayout->addWidget(new stage_view::IconView(content.icon, 22, stage_view::teal(), badge));
    head->addWidget(badge, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(stage_view::label(stage_view::dynamicText(content.title), stage_view::style(16, 700), body));
    texts->addWidget(stage_view::label(stage_view::dynamicText(content.subtitle),
                                       stage_view::style(12, 400, stage_view::onSurface(0.78)), body));
    head->addLayout(texts, 1);
    column->addLayout(head);
    column->addSpacing(14);
    auto* info = new stage_view::StageBox(withOpacity(design::palette().textPrimary, 0.10),
                                          withOpacity(design::palette().textPrimary, 0.12), 14, body);
    auto* infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(12, 12, 12, 12);
    infoRow->setSpacing(10);
    infoRow->addWidget(new stage_view::IconView(QStringLiteral("verified"), 20, design::palette().primaryText, info),
                       0, Qt::AlignTop);
    infoRow->addWidget(stage_view::label(stage_view::dynamicText(content.info),
                                         stage_view::style(12, 400, stage_view::onSurface(0.78)), info),
                       1);
    column->addWidget(info);
    column->addSpacing(16);
    column->addWidget(popupButton(primary, sheet, body));
    column->addSpacing(8);
    // Without a second button a "Close" button is used; its empty action makes popupButton() close
    // the sheet.
    column->addWidget(popupButton(secondary.value_or(PopupButton{QStringLiteral("Close"), {}, false}), sheet, body));
    return body;
}

// The QR sheet's content.
class DealQrSheetContent final : public QWidget {
public:
    // Expects a link that is already normalised, with the flag computed from that same text. The
    // flag decides whether the link is offered at all.
    DealQrSheetContent(const QString& link, bool trusted, QWidget* parent = nullptr) : QWidget(parent) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(stage_view::sheetHandle(this));
        auto* title = stage_view::label(pick("Deal QR Code", "صفقة عقارية QR الرمز"), stage_view::style(18, 700), this);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        column->addSpacing(6);
        auto* subtitle = stage_view::label(pick("Scan this code to open the reservation / deal details.",
                                                "امسح هذا الرمز لفتح تفاصيل الحجز / الصفقة."),
                                           stage_view::style(12, 400, stage_view::onSurface(0.78)), this);
        subtitle->setAlignment(Qt::AlignCenter);
        column->addWidget(subtitle);
        column->addSpacing(18);
        // Returning here leaves the sheet with only its heading and the warning: no code, copy
        // button or share button is created, so the link cannot be reached from it.
        if (!trusted) {
            column->addWidget(stage_view::miniInfoBox(
                stage_view::red(), QStringLiteral("priority_high"),
                design::context().copy(QStringLiteral("This deal link is not a ZELTO address, so it is not shown.")), this));
            return;
        }
        // The code on a white plate (dark text on white in both themes).
        auto* plate = new stage_view::StageBox(Qt::white, QColor(0, 0, 0, 30), 14, this);
        auto* plateLayout = new QVBoxLayout(plate);
        plateLayout->setContentsMargins(16, 16, 16, 16);
        auto* code = new QLabel(plate);
        code->setTextFormat(Qt::PlainText);
        // The code is rendered in device pixels so that it stays sharp on dense screens. At a
        // ratio of 2 the image is 440 pixels wide and the other two lengths become 20 and 112; the
        // ratio never falls below 1.
        const qreal ratio = std::max<qreal>(1.0, devicePixelRatioF());
        const int pixels = static_cast<int>(220 * ratio);
        QImage image = deal_qr_link::renderQr(link, pixels, static_cast<int>(10 * ratio), appLogo(),
                                              static_cast<int>(56 * ratio));
        // Tells Qt that the larger image still covers 220 logical pixels. Without it, a 440 pixel
        // image would be cut off by the label's fixed 220 size.
        image.setDevicePixelRatio(ratio);
        code->setPixmap(QPixmap::fromImage(image));
        code->setFixedSize(220, 220);
        code->setAccessibleName(QStringLiteral("qr code"));
        code->setProperty("dealLink", link);
        plateLayout->addWidget(code);
        auto* plateRow = new QHBoxLayout;
        plateRow->addStretch();
        plateRow->addWidget(plate);
        plateRow->addStretch();
        column->addLayout(plateRow);
        column->addSpacing(14);

        auto* copyButton = new stage_view::StageButton(pick("Copy link", "نسخ الرابط"), this);
        copyButton->setColors(withOpacity(design::palette().primary, 0.95), design::palette().onPrimary);
        // The link is captured by value because the constructor's reference is gone by the time
        // the button is pressed.
        copyButton->setAction([link] {
            common::copyToClipboard(link, pick("Link copied to clipboard", "تم نسخ الرابط إلى الحافظة"));
        });
        column->addWidget(copyButton);
        column->addSpacing(8);
        auto* shareButton = new stage_view::StageButton(pick("Share link", "مشاركة الرابط"), this);
        shareButton->setColors(withOpacity(design::palette().textPrimary, 0.12), design::palette().textPrimary);
        shareButton->setAction([link] {
            // Sharing can end as a copy to the clipboard, which the user would not notice without
            // a message; a completed share needs none.
            switch (common::share(link)) {
            case platform::ShareResult::copiedToClipboard:
                toast(pick("Link copied to clipboard", "تم نسخ الرابط إلى الحافظة"));
                break;
            case platform::ShareResult::unavailable:
                toast(design::context().copy(QStringLiteral("Sharing is not available on this device.")));
                break;
            case platform::ShareResult::shared:
                break;
            }
        });
        column->addWidget(shareButton);
    }

    // Supplies the centre picture for the code, falling back to a drawn mark when the asset cannot
    // be loaded.
    static QImage appLogo() {
        const QPixmap logo = app_assets::pixmap(QStringLiteral("assets/logos/logo.png"));
        if (!logo.isNull()) {
            return logo.toImage();
        }
        // Without the picture: the brand mark drawn, so the code keeps its centre logo.
        QImage mark(112, 112, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined content, so without this fill the corners outside the rounded
        // square could show stray pixels.
        mark.fill(Qt::transparent);
        QPainter painter(&mark);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xFF, 0x5A, 0x1F));
        painter.drawRoundedRect(QRectF(0, 0, 112, 112), 24, 24);
        QFont font = design::font(stage_view::style(64, 800));
        // A pixel size ties the letter to the 112 pixel image instead of the screen's resolution.
        font.setPixelSize(72);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, 112, 112), Qt::AlignCenter, QStringLiteral("Z"));
        return mark;
    }
};

// Walks up from the parent, so the widget itself is never the result. A null widget or one outside
// a scroll area gives null, and the caller then skips scrolling.
QScrollArea* enclosingScrollArea(QWidget* widget) {
    for (QWidget* parent = widget != nullptr ? widget->parentWidget() : nullptr; parent != nullptr;
         parent = parent->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(parent)) {
            return area;
        }
    }
    return nullptr;
}

}  // namespace

// Gives the sheets here one common look. The content function receives the sheet so that its
// buttons can close it, and the returned future belongs to the sheet that was opened.
QFuture<QVariant> showGlassSheet(QWidget* context, const std::function<QWidget*(ZeltoBottomSheet*)>& content) {
    BottomSheetOptions options;
    options.maxWidth = 640;
    options.isScrollControlled = true;
    options.useSafeArea = true;
    options.barrierColor = QColor(0, 0, 0, 115);
    // The high container surface, edged with the surface text at 18 %, 14 from the window's sides and 16
    // above its bottom, top corners rounded and bottom ones square.
    options.background = &KivoPalette::surfaceInset;
    options.border = &KivoPalette::textPrimary;
    options.borderOpacity = 0.18;
    options.edgeGap = QMargins(14, 0, 14, 16);
    SheetShape shape;
    shape.radius.radii = CornerRadii{26, 26, 0, 0};
    options.shape = shape;
    return showZeltoLiquidBottomSheet(
        context,
        [content](ZeltoBottomSheet* sheet) -> QWidget* {
            auto* holder = new QWidget;
            auto* layout = new QVBoxLayout(holder);
            layout->setContentsMargins(16, 14, 16, 16);
            layout->addWidget(content(sheet));
            return new ZeltoSheetScroll(sheet, holder);
        },
        options);
}

// Dismisses at most one sheet and reports whether it found one. The search covers the page's whole
// window, and hidden sheets are passed over. Callers that need the sheet gone still wait for
// stageSheetOpen to clear.
bool closeTopSheet(DealCaseContext& context) {
    QWidget* page = context.page();
    if (page == nullptr) {
        return false;
    }
    const QList<ZeltoBottomSheet*> sheets = page->window()->findChildren<ZeltoBottomSheet*>();
    // Goes backwards through the list, so the last visible sheet found is the one dismissed.
    for (auto it = sheets.crbegin(); it != sheets.crend(); ++it) {
        if ((*it)->isVisible()) {
            (*it)->dismiss();
            return true;
        }
    }
    return false;
}

// Returns false without opening anything when there is no page, the key was used before or another
// sheet is open.
bool showStagePopup(DealCaseContext& context, const StagePopupContent& content, const QString& onceKey,
                    PopupButton primary, std::optional<PopupButton> secondary) {
    DealStageState& state = context.state<DealStageState>();
    QWidget* page = context.page();
    if (page == nullptr || state.shownStageSheets.count(onceKey) > 0 || state.stageSheetOpen) {
        return false;
    }
    // The key is recorded before the attempt, so it counts as used even if withSheetLock() returns
    // nothing.
    state.shownStageSheets.insert(onceKey);
    const auto opened = withSheetLock(context, [&] {
        // The builder keeps its own copies of the texts and buttons.
        return showGlassSheet(page, [content, primary, secondary](ZeltoBottomSheet* sheet) {
            return popupContent(sheet, content, primary, secondary);
        });
    });
    return opened.has_value();
}

// Can be called repeatedly for the same deal: the keys limit each combination of booking, status
// and step to one sheet. It only schedules the sheet, and showStagePopup() opens it on a later
// turn of the event loop.
void maybeShowStageSheetOnOpen(DealCaseContext& context) {
    DealStageState& state = context.state<DealStageState>();
    const BookingDetailResponse* detail = context.detail();
    if (context.page() == nullptr || detail == nullptr || !detail->bookingDetail ||
        deal_case_status::resolveDealKind(*detail) != DealKind::offPlan || state.stageSheetOpen) {
        return;
    }
    // The flag skips one sheet and is then cleared. As it is tested after the early exits, a call
    // without a usable off-plan deal, or with a sheet already open, does not use it up.
    if (state.suppressNextStageSheet) {
        state.suppressNextStageSheet = false;
        return;
    }
    // The workflow rules compare exact texts, so the raw status has to be normalised before a step
    // is chosen or the key is built.
    const QString status = deal_case_status::normalizeOffplanStatusForUI(deal_case_status::rawStatus(*detail));
    const std::optional<int> step =
        offplan_stage_sheet::stepOnOpen(status, deal_qr_link::hasQr(*detail->bookingDetail), StageGate::of(*detail));
    if (!step) {
        return;
    }
    const QString key = offplan_stage_sheet::openKey(detail->bookingDetail->id.value_or(0), status, *step);
    // The last key covers a sheet that is scheduled but not yet shown; the set covers those
    // already shown. Without the first test, two calls in a row would queue the same sheet twice.
    if (key == state.lastStageSheetKey || state.shownStageSheets.count(key) > 0) {
        return;
    }
    state.lastStageSheetKey = key;
    // A plain pointer does not keep the context alive, so the callbacks below use it only after
    // testing the lifetime token.
    DealCaseContext* page = &context;
    const std::weak_ptr<void> alive = state.lifetime();
    const int stepNumber = *step;
    // A zero delay lets the current event finish first. Passing the page as the timer's context
    // object drops the call if the page is destroyed before then.
    QTimer::singleShot(0, context.page(), [page, alive, key, stepNumber, status] {
        if (alive.expired() || page->page() == nullptr) {
            return;
        }
        DealStageState& current = page->state<DealStageState>();
        // Checked again because another sheet may have opened between scheduling and this call.
        if (current.stageSheetOpen || current.shownStageSheets.count(key) > 0) {
            return;
        }
        const StagePopupContent content = offplan_stage_sheet::onOpenContent(stepNumber, status);
        showStagePopup(*page, content, key, PopupButton{content.primaryLabel, [page, alive, stepNumber] {
                                                            // The button can be pressed much later, so the token
                                                            // is tested once more before the context is used.
                                                            if (!alive.expired()) {
                                                                rest_apis::startDetached(
                                                                    closeSheetAndScrollTo(*page, stepNumber),
                                                                    "Deal stage jump");
                                                            }
                                                        }});
    });
}

// Uses no once-key, so the QR sheet can be opened again as often as wanted, provided no other
// sheet is open.
void showQrSheet(DealCaseContext& context, const QString& link) {
    DealStageState& state = context.state<DealStageState>();
    QWidget* page = context.page();
    if (page == nullptr || state.stageSheetOpen) {
        return;
    }
    // The check and the sheet both use the normalised text, so the link that is judged is exactly
    // the link that is shown.
    const QString normalized = deal_qr_link::normalizeQrLink(link, deal_qr_link::currentPublicBase());
    const bool trusted = deal_qr_link::isTrustedDealLink(normalized, deal_qr_link::configuredOrigins());
    withSheetLock(context, [&] {
        return showGlassSheet(page, [normalized, trusted](ZeltoBottomSheet*) -> QWidget* {
            return new DealQrSheetContent(normalized, trusted);
        });
    });
}

// Expands a stage, brings its panel into view and then runs the stage's action. It gives up when
// the page closes, when another stage is expanded meanwhile or when the panel is not visible.
QCoro::Task<void> scrollToStage(DealCaseContext& context, int stage) {
    const PageGuard guard = guardOf(context);
    DealStageState& state = context.state<DealStageState>();
    if (!guard.open() || state.scrollingToStage) {
        co_return;
    }
    // Turns away a second scroll while this one waits. Each later exit with the page still open
    // must clear it, or no further scroll could start; exits after the page has closed leave the
    // state alone.
    state.scrollingToStage = true;
    // A stage outside the range goes to the nearest panel: 0 to 1 and 7 to 4.
    const int number = std::clamp(stage, 1, 4);
    // The panel has to be expanded and the page rebuilt before its position is measured.
    state.expandedStage = number;
    context.rebuild();
    {
        // Gives the event loop a turn, so that pending work from the rebuild can run.
        clock_utils::DelayAwaiter pause = clock_utils::delay(0ms);
        co_await pause;
    }
    if (!guard.open()) {
        co_return;
    }
    const bool animate = !design::context().animationsDisabled();
    if (animate) {
        {
            // With animations on, measuring waits another 240 ms.
            clock_utils::DelayAwaiter pause = clock_utils::delay(240ms);
            co_await pause;
        }
        if (!guard.open()) {
            co_return;
        }
    }
    // Read only now, after the waits, because the rebuild may have put a different widget in this
    // place.
    QWidget* panel = state.stagePanels[static_cast<std::size_t>(number - 1)];
    if (state.expandedStage != number || panel == nullptr || !panel->isVisible()) {
        state.scrollingToStage = false;
        co_return;
    }
    if (QScrollArea* area = enclosingScrollArea(panel); area != nullptr && area->widget() != nullptr) {
        const int top = panel->mapTo(area->widget(), QPoint(0, 0)).y();
        const int viewport = area->viewport()->height();
        // Leaves 12 % of the free height above the panel. With the panel's top at 900, a viewport
        // of 700 and a panel of 300, the target is 900 - 0.12 * 400 = 852. For a panel taller than
        // the viewport the free height is negative, and the target lies slightly below the panel's
        // top.
        const double target = top - 0.12 * (viewport - panel->height());
        QScrollBar* bar = area->verticalScrollBar();
        // Panels near either end of the page may ask for a position the bar cannot reach, so the
        // value is held to its range.
        const int value = std::clamp(static_cast<int>(target), bar->minimum(), bar->maximum());
        if (animate) {
            // The animation belongs to the bar and deletes itself when it stops, so it needs no
            // cleanup here.
            auto* animation = new QPropertyAnimation(bar, "value", bar);
            animation->setDuration(380);
            animation->setEasingCurve(QEasingCurve::OutCubic);
            animation->setEndValue(value);
            animation->start(QAbstractAnimation::DeleteWhenStopped);
            {
                // Waits as long as the animation lasts, so the stage's action starts after the
                // scrolling; change both durations together.
                clock_utils::DelayAwaiter pause = clock_utils::delay(380ms);
                co_await pause;
            }
            if (!guard.open()) {
                co_return;
            }
        } else {
            bar->setValue(value);
        }
    }
    // The user may have expanded another stage during the scroll, and this stage's action must not
    // run then.
    if (state.expandedStage != number) {
        state.scrollingToStage = false;
        co_return;
    }
    const auto action = state.stageActions.find(number);
    // Cleared before the action runs, so that the action can itself start a scroll.
    state.scrollingToStage = false;
    if (action != state.stageActions.end() && action->second) {
        // Runs a copy, because the action may change the map that holds the original.
        const std::function<void()> run = action->second;
        run();
    }
}

// Joins closing and scrolling into one jump. A second call is ignored while a jump or a scroll is
// under way.
QCoro::Task<void> closeSheetAndScrollTo(DealCaseContext& context, int stage) {
    const PageGuard guard = guardOf(context);
    if (!guard.open()) {
        co_return;
    }
    DealStageState& state = context.state<DealStageState>();
    if (state.closingSheetToScroll || state.scrollingToStage) {
        co_return;
    }
    state.closingSheetToScroll = true;
    closeTopSheet(context);
    // Polls until the sheet's flag clears, for at most 6 * 80 = 480 ms, and then carries on even
    // if the flag is still set.
    for (int wait = 0; wait < 6; ++wait) {
        {
            clock_utils::DelayAwaiter pause = clock_utils::delay(80ms);
            co_await pause;
        }
        if (!guard.open()) {
            co_return;
        }
        if (!state.stageSheetOpen) {
            break;
        }
    }
    {
        clock_utils::DelayAwaiter pause = clock_utils::delay(0ms);
        co_await pause;
    }
    if (!guard.open()) {
        co_return;
    }
    auto jump = scrollToStage(context, stage);
    co_await std::move(jump);
    // The flag covers the whole jump, including the stage's action, and is cleared only while the
    // state still exists.
    if (guard.open()) {
        state.closingSheetToScroll = false;
    }
}

// Takes the link by value because the coroutine still needs it after its waits, when the caller's
// text may be gone.
QCoro::Task<void> closeActiveSheetAndShowQr(DealCaseContext& context, QString link) {
    const PageGuard guard = guardOf(context);
    if (!guard.open()) {
        co_return;
    }
    DealStageState& state = context.state<DealStageState>();
    closeTopSheet(context);
    for (int wait = 0; wait < 6; ++wait) {
        {
            clock_utils::DelayAwaiter pause = clock_utils::delay(80ms);
            co_await pause;
        }
        if (!guard.open()) {
            co_return;
        }
        if (!state.stageSheetOpen) {
            break;
        }
    }
    // The wait may have ended at its limit with the flag still set, and showQrSheet() would then
    // refuse to open. Clearing it lets the QR sheet through.
    state.stageSheetOpen = false;
    showQrSheet(context, link);
}

}  // namespace deal_stage_sheets
