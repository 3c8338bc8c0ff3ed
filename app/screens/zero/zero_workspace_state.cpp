// The opportunity feed workspace's rules and state.
#include "screens/zero/zero_workspace_state.h"

#include "screens/zero/zero_shell.h"
#include "services/zero/zero_access.h"
#include "services/zero/zero_controller.h"
#include "utils/clock.h"
#include "utils/json_read.h"
#include "ui/presentation/design_context.h"

#include <QColor>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace zero_workspace {
namespace {

// Any code other than "ar" gives the English text. The language is an argument, so the rules below
// depend on what the caller passes and not on the UI locale.
QString pick(const QString& languageCode, const char* english, const char* arabic) {
    return QString::fromUtf8(languageCode == u"ar" ? arabic : english);
}

// Falls back to the first filter for an unknown key, so callers get a valid entry without
// checking. The reference points into a namespace constant and stays valid after the call.
const Filter& filterOf(const QString& key) {
    for (const Filter& filter : kFilters) {
        if (key == QLatin1String(filter.key)) {
            return filter;
        }
    }
    return kFilters[0];
}

// A source key without a wording of its own is shown as it stands, so a new kind of source still
// gets a line.
QString coverageLabel(const QString& key, const QString& languageCode) {
    if (key == u"maps") {
        return pick(languageCode, "Projects", "المشاريع");
    }
    if (key == u"areas") {
        return pick(languageCode, "Area publications", "منشورات المناطق");
    }
    if (key == u"buildings") {
        return pick(languageCode, "Building publications", "منشورات المباني");
    }
    return key;
}

}  // namespace

// "all" must stay first, because `filterOf` returns entry 0 for unknown keys. The size is part of
// the type, so adding a filter means changing the count here and in the declaration.
const std::array<Filter, 6> kFilters{{
    {"all", "All", "الكل", "radar"},
    {"ready", "Ready", "جاهز", "home_work"},
    {"off_plan", "Off-Plan", "على المخطط", "apartment"},
    {"market", "Market", "السوق", "insights"},
    {"matches", "Matches", "المطابقات", "person_search"},
    {"deals", "Deals", "الصفقات", "handshake"},
}};

// Also names an opportunity's market on its card, not just the selected filter. A key outside the
// table reads "All".
QString filterLabel(const QString& key, const QString& languageCode) {
    const Filter& filter = filterOf(key);
    return pick(languageCode, filter.english, filter.arabic);
}

QString filterIcon(const QString& key) { return QString::fromLatin1(filterOf(key).icon); }

// Takes the content width, after the gutters are removed. A page 936 wide has 880 of content and
// gets two columns; at 935 it gets one. A text scale of 1.5 or more forces one column at any
// width.
int columns(double contentWidth, double textScale) { return contentWidth >= 880.0 && textScale < 1.5 ? 2 : 1; }

// Width 500 gives gutter 16, content 468, margin 16. Width 1400 gives gutter 28, content capped at
// 1200, margin 100. The margin equals the gutter until the cap is reached at 1256 and then grows
// to keep the content centred.
Geometry geometry(double width, double textScale) {
    Geometry result;
    result.gutter = width >= 600.0 ? 28.0 : 16.0;
    // The lower bound matters when the page is narrower than its two gutters, for example during
    // early layout: width 20 gives content 0 rather than −12.
    result.content = std::clamp(width - 2 * result.gutter, 0.0, 1200.0);
    result.margin = std::max(0.0, (width - result.content) / 2);
    result.columns = columns(result.content, textScale);
    return result;
}

// Kept as a plain function so that it can be passed directly as the predicate of
// `controller.count` in `tiles`.
bool marketSignal(const ZeroOpportunity& opportunity) {
    const QString kind = opportunity.kind();
    return kind == u"market_activity" || kind == u"rental_gap" || kind == u"price_change" || kind == u"project_update";
}

// The tiles overlap and do not add up to the first one: a deal blocker with score 80 counts under
// both "high" and "blockers". The blockers tile appears only when there is at least one, so the
// result has three or four entries.
QList<Tile> tiles(const ZeroController& controller, const QString& languageCode) {
    const bool hasFeed = controller.feed().has_value();
    // Without a feed the count is unknown, so a dash is shown; a real zero appears only once a
    // feed exists.
    const auto value = [&](int count) { return hasFeed ? zeroCount(count, languageCode) : QStringLiteral("—"); };
    const int blockers = controller.count([](const ZeroOpportunity& item) { return item.kind() == u"deal_blocker"; });
    QList<Tile> result{
        {QStringLiteral("opportunities"), pick(languageCode, "Opportunities", "الفرص"), QStringLiteral("auto_awesome"),
         value(controller.opportunities())},
        {QStringLiteral("high"), pick(languageCode, "High priority", "أولوية عالية"), QStringLiteral("local_fire_department"),
         value(controller.count([](const ZeroOpportunity& item) { return item.score() >= 75; }))},
        {QStringLiteral("market"), pick(languageCode, "Market signals", "إشارات السوق"), QStringLiteral("insights"),
         value(controller.count(&marketSignal))},
    };
    if (blockers > 0) {
        result.append({QStringLiteral("blockers"), pick(languageCode, "Deal blockers", "عوائق الصفقات"), QStringLiteral("shield"),
                       value(blockers)});
    }
    return result;
}

// n tiles need n widths and n − 1 gaps of 10, so n is at most (width + 10) / (tile + 10). At scale
// 1, width 338 gives 348 / 116 = 3, and three tiles of 106 with two gaps fill 338 exactly. At
// scale 2 the same width gives 348 / 222, so one tile.
int tilesPerLine(double width, double textScale, int count) {
    const double scale = std::clamp(textScale, 1.0, 2.0);
    const int fits = static_cast<int>(std::floor((width + 10.0) / (106.0 * scale + 10.0)));
    // `std::clamp` requires its upper bound not to be below the lower one, hence the inner maximum
    // when `count` is 0. A line narrower than one tile still holds one.
    return std::clamp(fits, 1, std::max(1, count));
}

// Counts below 1 get the introductory text. English separates "1 evidence-backed opportunity" from
// the plural, while Arabic uses one wording for all numbers.
QString summary(int live, const QString& languageCode) {
    if (live < 1) {
        return pick(languageCode, "Start with a focused set of verified discoveries. No CRM records needed.",
                    "ابدأ بمجموعة مركزة من الاكتشافات المدعومة بالأدلة، دون الحاجة لسجلات عملاء.");
    }
    if (languageCode == u"ar") {
        return QString::number(live) + QStringLiteral(" فرصة تستند إلى الأدلة مكتشفة حتى الآن.");
    }
    return QString::number(live) + QStringLiteral(" evidence-backed ") +
           (live == 1 ? QStringLiteral("opportunity") : QStringLiteral("opportunities")) + QStringLiteral(" discovered so far.");
}

Notice accessNotice(const QString& languageCode) {
    return {pick(languageCode, "Access changed", "تغيرت صلاحيات الوصول"),
            pick(languageCode, "Your account or its permissions changed. Reopen ZELTO ZERO once the account has been updated.",
                 "تغيّر حسابك أو صلاحياته. أعد فتح زيلتو زيرو بعد تحديث الحساب."),
            QStringLiteral("lock")};
}

// The title is shared; the message depends on the first case that fits. 429 comes first because
// waiting is the advice whether or not a feed is loaded. Then come no feed, a stale feed, and last
// a feed that is still current, where a 500 reads "Your reviewed evidence is still available".
std::optional<Notice> errorNotice(const ZeroController& controller, const QString& languageCode) {
    const std::optional<int> error = controller.error();
    if (!error) {
        return std::nullopt;
    }
    QString message;
    if (*error == 429) {
        message = pick(languageCode, "Please wait a moment, then try again.", "انتظر قليلاً ثم حاول مجدداً.");
    } else if (!controller.feed()) {
        message = pick(languageCode, "Approved sources could not be reached. Refresh to try again.",
                       "تعذر الوصول إلى المصادر المعتمدة. حدّث للمحاولة مجدداً.");
    } else if (controller.stale()) {
        message = pick(languageCode, "Refresh to verify the previously loaded evidence before taking action.",
                       "حدّث للتحقق من الأدلة السابقة قبل اتخاذ إجراء.");
    } else {
        message = pick(languageCode, "Your reviewed evidence is still available. Try Discover more again.",
                       "الأدلة التي راجعتها لا تزال متاحة. حاول اكتشاف المزيد مجدداً.");
    }
    return Notice{pick(languageCode, "Unable to complete this discovery", "تعذر إكمال هذا الاكتشاف"), message, QStringLiteral("cloud_off")};
}

// Returns nothing while loading or when an error is set, so an empty view is never announced
// before the answer is in, nor together with `errorNotice`.
std::optional<Notice> emptyNotice(const ZeroController& controller, const QString& languageCode) {
    if (!controller.window().isEmpty() || controller.loading() || controller.error()) {
        return std::nullopt;
    }
    // An empty window with more sources to check is not a final result, so it asks the user to
    // continue instead of saying nothing qualifies.
    if (controller.hasMore()) {
        return Notice{pick(languageCode, "Continue your discovery", "واصل اكتشاف الفرص"),
                      pick(languageCode, "The first sources did not qualify for this view. Discover more to check the next set.",
                           "لم تتأهل المصادر الأولى لهذا العرض. اكتشف المزيد لفحص المجموعة التالية."),
                      QStringLiteral("travel_explore")};
    }
    return Notice{pick(languageCode, "No qualifying opportunities in this view", "لا توجد فرص مؤهلة في هذا العرض"),
                  pick(languageCode, "Try another view or refresh. ZERO only shows evidence-backed discoveries.",
                       "جرّب عرضاً آخر أو حدّث. يعرض زيرو اكتشافات تدعمها الأدلة فقط."),
                  QStringLiteral("travel_explore")};
}

// The saved view takes precedence: while it is on, the selected category does not appear in the
// title.
QString sectionTitle(const ZeroController& controller, const QString& languageCode) {
    return controller.saved() ? pick(languageCode, "Saved opportunities", "الفرص المحفوظة") : filterLabel(controller.category(), languageCode);
}

// Prefers the first unexpired item of the current view, then falls back to the whole feed, so a
// narrow filter does not empty the briefing. The feed check at the top also guards the dereference
// in the second loop.
std::optional<ZeroOpportunity> briefing(const ZeroController& controller) {
    if (controller.opportunities() < 1 || controller.stale() || controller.saved() || !controller.feed()) {
        return std::nullopt;
    }
    for (const ZeroOpportunity& item : controller.visible()) {
        if (!item.expired()) {
            return item;
        }
    }
    for (const ZeroOpportunity& item : controller.feed()->items) {
        // The feed's items can include dismissed ones, so the fallback has to leave them out
        // itself.
        if (!item.expired() && item.state() != u"dismissed") {
            return item;
        }
    }
    return std::nullopt;
}

// Produces one line per coverage entry, in the feed's order. An entry "maps" whose loaded value
// reads 12 and whose complete flag is true becomes "Projects: 12 · complete source page set".
Coverage coverage(const ZeroFeed& feed, const QString& languageCode) {
    Coverage result;
    for (const auto& entry : feed.coverage) {
        // The key is a view with its own length, so the size is passed rather than relying on a
        // terminating zero.
        const QString key = QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size()));
        const boost::json::object source = zeroMap(entry.value());
        const auto* loaded = source.if_contains("loaded");
        // A missing or null "loaded" counts as "0".
        const QString count = loaded != nullptr && !loaded->is_null() ? json_read::textForm(*loaded) : QStringLiteral("0");
        const auto* complete = source.if_contains("complete");
        // Just a JSON `true` means complete. A missing flag, a string or a number is reported as
        // partial coverage, so completeness is never claimed on unclear data.
        const bool whole = complete != nullptr && complete->is_bool() && complete->as_bool();
        result.lines.append(coverageLabel(key, languageCode) + QStringLiteral(": ") + count + QStringLiteral(" · ") +
                            (whole ? pick(languageCode, "complete source page set", "مجموعة صفحات المصدر مكتملة")
                                   : pick(languageCode, "partial coverage", "تغطية جزئية")));
    }
    if (!feed.warnings.isEmpty()) {
        result.warning = pick(languageCode, "Some source data could not be loaded. Other discoveries remain available.",
                              "تعذر تحميل بعض بيانات المصادر. تبقى الاكتشافات الأخرى متاحة.");
    }
    if (feed.generatedAt) {
        result.observed = pick(languageCode, "Observed", "تم الرصد") + QStringLiteral(": ") + zeroTime(feed.generatedAt->toLocalTime(), languageCode);
    }
    return result;
}

// Expiry is tested first: a historical record that has also expired asks for a refresh instead of
// being described as market evidence.
QString trustLine(const ZeroOpportunity& opportunity, const QString& languageCode) {
    if (opportunity.expired()) {
        return pick(languageCode, "Saved evidence · refresh required", "أدلة محفوظة · يلزم التحديث");
    }
    if (opportunity.historical()) {
        return pick(languageCode, "Recorded market evidence · not a listing", "أدلة سوق مسجلة · ليست إعلاناً");
    }
    return pick(languageCode, "Source reported · verify before action", "حسب المصدر · تحقق قبل الإجراء");
}

// Whether there is a line depends on the parsed time, but its text is formatted from the raw
// "observed_at" value. An empty result tells `card` to leave the line out.
QString sourceUpdated(const ZeroOpportunity& opportunity, const QString& languageCode) {
    if (!opportunity.observedAt()) {
        return {};
    }
    const auto* raw = opportunity.raw().if_contains("observed_at");
    return pick(languageCode, "Source updated", "تحديث المصدر") + QStringLiteral(": ") +
           zeroDate(raw != nullptr ? *raw : boost::json::value(), languageCode);
}

QString cardName(const ZeroOpportunity& opportunity, const QString& languageCode) {
    const QString title = opportunity.title(languageCode);
    const QString place = opportunity.placeLabel();
    return place.isEmpty() ? title : title + QStringLiteral(" · ") + place;
}

// Builds a snapshot from the opportunity and the controller's present state. Staleness, pending
// changes and the saved mark are read here, so the card must be built again after the controller
// changes. The action ids "review", "save" and "dismiss" identify what was pressed.
VirtualCard card(const ZeroOpportunity& opportunity, const ZeroController& controller, const QString& languageCode) {
    VirtualCard result;
    result.key = opportunity.id();
    result.title = opportunity.title(languageCode);
    // Every text of the card is shown whole, on as many lines as it takes.
    constexpr int kWhole = 1000;
    result.titleLines = kWhole;
    // The large title style, bold.
    result.titlePixels = design::theme().text.titleLarge.size;
    result.accent = QColor::fromRgba(0xFFFF5200);
    const QString kindIcon = opportunity.kind() == u"deal_blocker" ? QStringLiteral("shield") : QStringLiteral("insights");
    // The head line: the kind's icon and the market's label at the start, the priority chip at the end.
    result.pillsFirst = true;
    result.pills.push_back({filterLabel(opportunity.market(), languageCode), kindIcon, QColor::fromRgba(0xFFFF5200), false, true});
    result.pills.push_back({pick(languageCode, "Priority ", "الأولوية ") + QString::number(opportunity.score()), {}, {}});
    // Place, layout and update time are added only when they have text, so no blank lines appear.
    if (const QString place = opportunity.placeLabel(); !place.isEmpty()) {
        result.subtitle.push_back({place, {}, kWhole, true});
    }
    if (!opportunity.layout().isEmpty()) {
        result.subtitle.push_back({opportunity.layoutLabel(languageCode), {}, kWhole, false});
    }
    result.lines.push_back({opportunity.reason(languageCode), {}, kWhole, true});
    // Expired evidence: the history mark; else the fact-check mark in teal.
    VirtualCardLine trust{trustLine(opportunity, languageCode), opportunity.expired() ? QStringLiteral("history") : QStringLiteral("fact_check"),
                          kWhole, false};
    // Expired evidence keeps the default icon tone.
    if (!opportunity.expired()) {
        trust.iconTone = QColor::fromRgba(0xFF14B8A6);
    }
    result.lines.push_back(trust);
    if (const QString updated = sourceUpdated(opportunity, languageCode); !updated.isEmpty()) {
        result.lines.push_back({updated, {}, kWhole, false});
    }
    // Pending is looked up by this card's id, so a change in progress on one opportunity does not
    // block the buttons of others.
    const bool busy = controller.pending().contains(opportunity.id());
    const QString review = pick(languageCode, "Review evidence", "مراجعة الأدلة");
    // A text button: the forward arrow in the feed's accent, its text in the accent's text colour.
    VirtualCardAction reviewAction{QStringLiteral("review"), QStringLiteral("arrow_forward"), review, review, false, !controller.stale()};
    reviewAction.flat = true;
    reviewAction.ink = zero_ui::zeroAccentText();
    reviewAction.iconTone = zero_ui::accent();
    reviewAction.followsDirection = true;
    result.actions.push_back(reviewAction);
    const bool saved = opportunity.state() == u"saved";
    const QString save = saved ? pick(languageCode, "Unsave", "إلغاء الحفظ") : pick(languageCode, "Save opportunity", "حفظ الفرصة");
    // The third field, the text that "review" fills, stays empty here and for "dismiss"; the
    // wording goes in the fourth alone.
    result.actions.push_back({QStringLiteral("save"), saved ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"), {}, save, saved, !busy});
    result.actions.push_back({QStringLiteral("dismiss"), QStringLiteral("close"), {},
                              pick(languageCode, "Dismiss opportunity", "استبعاد الفرصة"), false, !busy});
    result.accessibleName = cardName(opportunity, languageCode);
    result.accessibleDescription = opportunity.reason(languageCode);
    return result;
}

// Text and action are chosen separately. No error and 3 added gives "3 opportunities added." with
// View; no error and 0 added gives a text without an action. An error other than 410 with 2 added
// reports the failure but still offers View.
Message moreMessage(std::optional<int> error, int added, const QString& languageCode) {
    Message result;
    if (!error) {
        if (added < 1) {
            result.text = pick(languageCode, "Sources checked. No additional qualifying opportunities in this view yet.",
                               "تم فحص المصادر. لا توجد فرص إضافية مؤهلة في هذا العرض حتى الآن.");
        } else if (languageCode == u"ar") {
            result.text = QStringLiteral("تمت إضافة ") + QString::number(added) + QStringLiteral(" من الفرص.");
        } else {
            result.text = QString::number(added) + u' ' +
                          (added == 1 ? QStringLiteral("opportunity added") : QStringLiteral("opportunities added")) + u'.';
        }
    } else if (*error == 410) {
        result.text = pick(languageCode, "This discovery session has ended. Refresh to continue.", "انتهت جلسة الاكتشاف. حدّث للمتابعة.");
    } else {
        result.text = pick(languageCode, "Unable to check the next sources. Your reviewed evidence is still available.",
                           "تعذر فحص المصادر التالية. الأدلة التي راجعتها لا تزال متاحة.");
    }
    // 410 outranks new items: the session is over, so Refresh is offered even when `added` is
    // above 0.
    if (error && *error == 410) {
        result.action = Message::Action::refresh;
        result.actionLabel = pick(languageCode, "Refresh", "تحديث");
    } else if (added >= 1) {
        result.action = Message::Action::view;
        result.actionLabel = pick(languageCode, "View", "عرض");
    }
    return result;
}

// Carries the id along so that the Undo action can name the opportunity to
// `ZeroWorkspaceState::undo`.
Message dismissedMessage(const QString& id, const QString& languageCode) {
    Message result;
    result.text = pick(languageCode, "Opportunity dismissed", "تم استبعاد الفرصة");
    result.action = Message::Action::undo;
    result.actionLabel = pick(languageCode, "Undo", "تراجع");
    result.id = id;
    return result;
}

}  // namespace zero_workspace

// ---- State -------------------------------------------------------------------------------------------

namespace {

// The methods below that return early are ordinary functions, not coroutines, so they need a
// finished task to hand back.
QCoro::Task<void> zeroNothing() { co_return; }

// Item and state are taken by value, so they belong to the coroutine and do not depend on the
// caller's variables. The controller is used before the wait and not after it. The outcome of the
// update is dropped.
QCoro::Task<void> zeroChangeState(ZeroController* controller, ZeroOpportunity item, QString state) {
    QCoro::Task<bool> changing = controller->update(std::move(item), std::move(state));
    co_await std::move(changing);
}

}  // namespace

// Fills in the access, identity and language hooks, which are later called without a check.
// `openDetail` and `runAction` may stay empty and are tested where they are used.
ZeroWorkspaceState::ZeroWorkspaceState(Hooks hooks, QObject* parent) : QObject(parent), m_hooks(std::move(hooks)) {
    if (!m_hooks.allowed) {
        m_hooks.allowed = [] { return ZeroAccess::allowed(); };
    }
    if (!m_hooks.identity) {
        m_hooks.identity = [] { return ZeroAccess::identity(); };
    }
    if (!m_hooks.languageCode) {
        m_hooks.languageCode = [] { return zero_ui::languageCode(); };
    }
}

// Disposes while repository and controller both still exist. Afterwards the repository goes first,
// as a member, and the controller later, as a child deleted by `~QObject`.
ZeroWorkspaceState::~ZeroWorkspaceState() { dispose(); }

// Creates the repository and controller on first use, then returns the same one. The repository
// comes first because the controller receives a plain pointer to it, while ownership stays here.
ZeroController& ZeroWorkspaceState::controller() {
    if (m_controller == nullptr) {
        m_repository = std::make_unique<ZeroRepository>(m_hooks.send);
        m_controller = new ZeroController(m_hooks.allowed, m_hooks.identity, m_repository.get(), this);
        connect(m_controller, &ZeroController::changed, this, &ZeroWorkspaceState::changed);
    }
    return *m_controller;
}

// Later calls do nothing, so there is one timer chain and one initial load. The timer is set
// before the load starts.
void ZeroWorkspaceState::start() {
    if (m_started) {
        return;
    }
    m_started = true;
    schedule();
    (void)controller().load(false);
}

// Stops the timer first so that no tick starts a load during shutdown, then the controller, then
// the repository it works with. Neither pointer is cleared, so a later call, such as the
// destructor's, repeats both steps.
void ZeroWorkspaceState::dispose() {
    m_timer.reset();
    if (m_controller != nullptr) {
        m_controller->dispose();
    }
    if (m_repository) {
        m_repository->close();
    }
}

// Sets a one-shot timer and replaces the previous handle; the repetition comes from `tick` calling
// this again. The guarded pointer makes a late callback harmless once the object is gone.
void ZeroWorkspaceState::schedule() {
    const QPointer<ZeroWorkspaceState> self(this);
    m_timer = std::make_unique<TimerHandle>(appClock().singleShot(zero_workspace::kRefreshEvery, [self] {
        if (self) {
            self->tick();
        }
    }));
}

QString ZeroWorkspaceState::language() const { return m_hooks.languageCode(); }

// False before `start` and after `dispose`, when there is no handle.
bool ZeroWorkspaceState::timerRunning() const { return m_timer && m_timer->isPending(); }

void ZeroWorkspaceState::tick() {
    // Rearmed before the conditions are tested, so the chain goes on while in the background or
    // without access, and loading resumes at a later tick.
    schedule();
    if (m_foreground && controller().authorized()) {
        (void)controller().load(false);
    }
}

void ZeroWorkspaceState::setForeground(bool foreground) {
    // Loads on the change from background to foreground alone; repeating the same value has no
    // effect. Before `start` just the flag is recorded. The running timer keeps its own schedule.
    const bool resumed = foreground && !m_foreground;
    m_foreground = foreground;
    if (resumed && m_started) {
        (void)controller().load(false);
    }
}

// The prefix makes the text differ when permission changes while the identity stays the same.
QString ZeroWorkspaceState::accessText() const {
    return (m_hooks.allowed() ? QStringLiteral("1:") : QStringLiteral("0:")) + m_hooks.identity();
}

void ZeroWorkspaceState::accessChanged() { controller().checkAccessIfNeeded(); }

// Not const, because `controller()` may create the controller. Loading more blocks a reload just
// as a full load does.
bool ZeroWorkspaceState::canReload() {
    const ZeroController& feed = controller();
    return !feed.loading() && !feed.loadingMore() && !feed.revoked();
}

QCoro::Task<void> ZeroWorkspaceState::refresh() { return controller().load(true); }

// Reads `m_controller` directly, so a lookup never creates one. It searches the whole feed, not
// the filtered window, and returns a copy that survives a later feed change.
std::optional<ZeroOpportunity> ZeroWorkspaceState::find(const QString& id) const {
    if (m_controller == nullptr || !m_controller->feed()) {
        return std::nullopt;
    }
    for (const ZeroOpportunity& item : m_controller->feed()->items) {
        if (item.id() == id) {
            return item;
        }
    }
    return std::nullopt;
}

QCoro::Task<void> ZeroWorkspaceState::toggleSaved(QString id) {
    const std::optional<ZeroOpportunity> found = find(id);
    if (!found) {
        return zeroNothing();
    }
    // Any state other than "saved" becomes "saved"; "saved" goes back to "active". An id not in
    // the feed changes nothing.
    const QString next = found->state() == u"saved" ? QStringLiteral("active") : QStringLiteral("saved");
    return zeroChangeState(&controller(), *found, next);
}

QCoro::Task<void> ZeroWorkspaceState::dismiss(QString id) {
    const std::optional<ZeroOpportunity> found = find(id);
    if (!found) {
        return zeroNothing();
    }
    return dismissSteps(QPointer<ZeroWorkspaceState>(this), *found);
}

// `self` needs no test at the start: `dismiss` calls this from a live object and a QCoro task
// starts running at once. After the wait the workspace may be gone, so it is tested before the
// signal. The message with Undo is sent only if the update reports success.
QCoro::Task<void> ZeroWorkspaceState::dismissSteps(QPointer<ZeroWorkspaceState> self, ZeroOpportunity opportunity) {
    // Copied before `opportunity` is moved into the update, because the message needs it
    // afterwards.
    const QString id = opportunity.id();
    QCoro::Task<bool> changing = self->controller().update(std::move(opportunity), QStringLiteral("dismissed"));
    const bool done = co_await std::move(changing);
    if (done && self) {
        Q_EMIT self->message(zero_workspace::dismissedMessage(id, self->language()));
    }
}

// Looks the item up in the feed again, so it has no effect once a reload has dropped the id. The
// state becomes "active" whatever it was before the dismissal.
QCoro::Task<void> ZeroWorkspaceState::undo(QString id) {
    const std::optional<ZeroOpportunity> found = find(id);
    if (!found) {
        return zeroNothing();
    }
    return zeroChangeState(&controller(), *found, QStringLiteral("active"));
}

QCoro::Task<void> ZeroWorkspaceState::more() {
    const ZeroController& feed = controller();
    // A second request during any load ends silently, without a message, so the before and after
    // comparison in `moreSteps` is not started twice.
    if (feed.loading() || feed.loadingMore()) {
        return zeroNothing();
    }
    return moreSteps(QPointer<ZeroWorkspaceState>(this));
}

// Counts new ids rather than comparing sizes, so items that leave the window do not hide arrivals:
// from {a, b} to {b, c} is 1 added, though the size is unchanged. The ids must be collected before
// the load begins.
QCoro::Task<void> ZeroWorkspaceState::moreSteps(QPointer<ZeroWorkspaceState> self) {
    QSet<QString> before;
    for (const ZeroOpportunity& item : self->controller().window()) {
        before.insert(item.id());
    }
    QCoro::Task<void> loading = self->controller().loadMore();
    co_await std::move(loading);
    // The workspace may be destroyed or access lost during the wait. Either way no message is
    // sent.
    if (!self || !self->controller().authorized()) {
        co_return;
    }
    int added = 0;
    for (const ZeroOpportunity& item : self->controller().window()) {
        if (!before.contains(item.id())) {
            ++added;
        }
    }
    Q_EMIT self->message(zero_workspace::moreMessage(self->controller().error(), added, self->language()));
}

// The detail view can call back long after this returns, so the callback holds a guarded pointer
// instead of `this`. The item passed on is a copy from the feed.
QCoro::Task<void> ZeroWorkspaceState::review(QString id) {
    const std::optional<ZeroOpportunity> found = find(id);
    if (!found || controller().stale() || !m_hooks.openDetail) {
        return zeroNothing();
    }
    const QPointer<ZeroWorkspaceState> self(this);
    return m_hooks.openDetail(&controller(), *found, [self](QString key, ZeroOpportunity opportunity) {
        return actionSteps(self, std::move(key), std::move(opportunity));
    });
}

QCoro::Task<void> ZeroWorkspaceState::action(QString key, ZeroOpportunity opportunity) {
    return actionSteps(QPointer<ZeroWorkspaceState>(this), std::move(key), std::move(opportunity));
}

// Unlike `dismissSteps`, this can be entered with a null `self`, through the callback given to the
// detail view. Access, staleness and expiry are tested here, when the action is chosen, because
// they may have changed since the detail was opened.
QCoro::Task<void> ZeroWorkspaceState::actionSteps(QPointer<ZeroWorkspaceState> self, QString key, ZeroOpportunity opportunity) {
    if (!self || !self->m_hooks.runAction) {
        co_return;
    }
    ZeroController& feed = self->controller();
    if (!feed.authorized() || feed.stale() || opportunity.expired()) {
        co_return;
    }
    QCoro::Task<void> running = self->m_hooks.runAction(std::move(key), std::move(opportunity));
    co_await std::move(running);
}

// Scrolls to the top after each call, even when the selection is the same as before. `sort` does
// not scroll.
void ZeroWorkspaceState::select(std::optional<QString> category, std::optional<bool> saved) {
    controller().select(std::move(category), std::nullopt, saved);
    Q_EMIT scrollToTop();
}

void ZeroWorkspaceState::sort(int order) {
    // Clamping keeps the cast within 0 to 2: −1 becomes 0 and 7 becomes 2.
    controller().select(std::nullopt, static_cast<ZeroSort>(std::clamp(order, 0, 2)));
}
