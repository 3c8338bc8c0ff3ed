// The brief dialog and its opener.
#include "screens/insights/insight_preferences_dialog.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_text.h"
#include "locale/app_language.h"
#include "locale/insight_copy.h"
#include "screens/insights/insight_page_state.h"
#include "services/insights/property_insight_controller.h"
#include "store/reactive.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>

using property_insight_models::insightCopy;
using insight_page::uiLocale;

namespace {

// Edits an InsightBrief in a form and reopens that form until a save succeeds, the agent cancels
// or access is lost. The field helpers write each change straight into the view's m_brief through
// pointers, so validate() and brief() work on current input without collecting it from the
// widgets. ask() runs one round of the dialog and gives back a brief only after an accepted close
// with access intact. showPropertyInsightPreferences() sends that brief to the controller and
// carries the typed values and a failure line into the next round.
struct Option {
    const char16_t* value;
    const char16_t* english;
    const char16_t* arabic;
};

// The options() helper falls back to the literal "balanced", so both lists must keep an entry with
// that value.
constexpr Option kGoals[] = {
    {u"balanced", u"Balanced", u"متوازن"}, {u"income", u"Rental income", u"دخل إيجاري"}, {u"value", u"Relative value", u"قيمة نسبية"}};
constexpr Option kRisks[] = {
    {u"low", u"Cautious", u"حذر"}, {u"balanced", u"Balanced", u"متوازن"}, {u"high", u"Explore more", u"استكشاف أوسع"}};

// A drop-down of the options showing `stored` when it is one of them, else "Balanced"; a choice writes
// into `*target` (a stored value outside the options stays until the agent picks one).
template <std::size_t N>
GlassDropdownField* options(const QString& label, const Option (&list)[N], const QString& stored, QString* target,
                            const QString& objectName, QWidget* parent) {
    QList<GlassDropdownField::Item> items;
    bool known = false;
    for (const Option& option : list) {
        items.append({insightCopy(option.english, option.arabic), QString::fromUtf16(option.value)});
        known = known || stored == QStringView(option.value);
    }
    // The fallback is only what the field displays. With "growth" stored, "Balanced" is selected
    // while `*target` still holds "growth".
    auto* field = new GlassDropdownField(label, items, QVariant(known ? stored : QStringLiteral("balanced")), 1.0, parent);
    field->setObjectName(objectName);
    field->setAccessibleName(label);
    // The callback keeps the raw pointer, so `target` must stay valid for as long as the field can
    // report a choice. An invalid value is stored as "balanced".
    field->setOnChanged([target](const QVariant& value) {
        *target = value.isValid() ? value.toString() : QStringLiteral("balanced");
    });
    return field;
}

GlassTextField* textField(const QString& label, const QString& text, int maxLength, const QString& objectName,
                          QString* target, QWidget* parent) {
    auto* field = new GlassTextField(label, {}, 1.0, parent);
    field->setObjectName(objectName);
    field->setAccessibleName(label);
    field->lineEdit()->setAccessibleName(label);
    // A limit of 0 leaves QLineEdit's own default limit in place.
    if (maxLength > 0) {
        field->lineEdit()->setMaxLength(maxLength);
    }
    // The text is set before the connection below is made, so filling the field does not count as
    // typing and leaves `*target` alone.
    field->setText(text);
    QObject::connect(field->lineEdit(), &QLineEdit::textChanged, field, [field, target](const QString& typed) {
        *target = typed;
        // A message from validate() goes away at the first edit; the field is judged again at the
        // next Save.
        field->setError({});
    });
    return field;
}

// "12/1200" under a field that takes at most `maxLength` characters, following what is typed.
QLabel* counter(GlassTextField* field, int maxLength, QWidget* parent) {
    auto* label = page_text::label(QString(), page_text::Role::small, parent);
    label->setAlignment(Qt::AlignTrailing);
    const auto show = [label, maxLength](const QString& typed) {
        // The size counts UTF-16 units, so a character outside the basic plane, such as most
        // emoji, adds 2.
        page_text::setText(label, QStringLiteral("%1/%2").arg(typed.size()).arg(maxLength));
    };
    // The signal comes only with a change, so the starting count has to be shown by hand.
    show(field->text());
    QObject::connect(field->lineEdit(), &QLineEdit::textChanged, label, show);
    return label;
}

}  // namespace

// The view owns its copy of the brief. It is initialised before the body runs, and a QWidget
// cannot be copied or moved, so the addresses of its fields handed out below stay the same for the
// view's life.
InsightPreferencesView::InsightPreferencesView(InsightBrief brief, const QString& failure, QWidget* parent)
    : QWidget(parent), m_brief(std::move(brief)) {
    setObjectName(QStringLiteral("insight_preferences"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setMinimumWidth(380);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_failure = page_text::named(page_text::label(failure, page_text::Role::danger, this, true),
                                 QStringLiteral("insight_preferences_failure"));
    // The line is created even without a failure, so failureLine() has a label to return in either
    // case.
    m_failure->setVisible(!failure.isEmpty());
    column->addWidget(m_failure);
    column->addWidget(page_text::label(
        insightCopy(u"Zelto uses this brief to rank the available data. Budget matches require an explicit AED asking price.",
                    u"يستخدم زيلتو هذه التفضيلات لترتيب البيانات المتاحة. تتطلب مطابقة الميزانية سعر طلب صريحًا بالدرهم."),
        page_text::Role::secondary, this, true));
    m_areas = textField(insightCopy(u"Preferred areas (comma separated)", u"المناطق المفضلة (مفصولة بفاصلة)"), m_brief.areas, 1200,
                        QStringLiteral("insight_brief_areas"), &m_brief.areas, this);
    m_types = textField(insightCopy(u"Reported property types (optional)", u"أنواع العقارات حسب المصدر (اختياري)"), m_brief.types, 800,
                        QStringLiteral("insight_brief_types"), &m_brief.types, this);
    m_budget = textField(insightCopy(u"Maximum asking price · AED (optional)", u"أقصى سعر طلب · درهم (اختياري)"), m_brief.budget, 0,
                         QStringLiteral("insight_brief_budget"), &m_brief.budget, this);
    // This is a hint for on-screen keyboards and does not filter what is typed; validate() decides
    // whether the budget is acceptable.
    m_budget->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(m_areas);
    column->addWidget(counter(m_areas, 1200, this));
    column->addWidget(m_types);
    column->addWidget(counter(m_types, 800, this));
    column->addWidget(m_budget);
    m_goal = options(insightCopy(u"Focus", u"الهدف"), kGoals, m_brief.goal, &m_brief.goal, QStringLiteral("insight_brief_goal"), this);
    m_risk = options(insightCopy(u"Risk preference", u"تفضيل المخاطر"), kRisks, m_brief.risk, &m_brief.risk,
                     QStringLiteral("insight_brief_risk"), this);
    column->addWidget(m_goal);
    column->addWidget(m_risk);
    m_notifications = new KivoSwitchRow(insightCopy(u"Smart notifications", u"إشعارات ذكية"), {}, {}, this);
    m_notifications->setObjectName(QStringLiteral("insight_brief_notifications"));
    m_push = new KivoSwitchRow(insightCopy(u"Also send push alerts", u"إرسال تنبيهات فورية أيضًا"),
                               insightCopy(u"Requires device notification permission. No private property or budget details on the lock screen.",
                                           u"يتطلب إذن إشعارات الجهاز. لا تظهر تفاصيل العقار أو الميزانية الخاصة على شاشة القفل."),
                               {}, this);
    m_push->setObjectName(QStringLiteral("insight_brief_push"));
    // Both rows are set again from m_brief afterwards, so whatever setNotifications() changes in
    // the brief shows at once.
    connect(m_notifications, &KivoSwitchRow::toggled, this, [this](bool requested) {
        m_brief.setNotifications(requested);
        refreshSwitches();
    });
    connect(m_push, &KivoSwitchRow::toggled, this, [this](bool requested) {
        // Push alerts depend on notifications: a request made while notifications are off leaves
        // the brief unchanged.
        if (m_brief.notifications) {
            m_brief.push = requested;
            refreshSwitches();
        }
    });
    column->addWidget(m_notifications);
    column->addWidget(m_push);
    // The rows were built without values, so this call gives them their first state.
    refreshSwitches();
}

// The brief is the source and the rows only mirror it; code that changes either flag must call
// this afterwards.
void InsightPreferencesView::refreshSwitches() {
    m_notifications->setValue(m_brief.notifications);
    m_push->setValue(m_brief.push);
    m_push->setEnabled(m_brief.notifications);
}

// All three messages are set on each call, so the agent sees every text-field problem together,
// and an empty message clears one left from the previous attempt.
bool InsightPreferencesView::validate() {
    const InsightBriefErrors errors = m_brief.validate(uiLocale());
    m_areas->setError(errors.areas);
    m_types->setError(errors.types);
    m_budget->setError(errors.budget);
    return errors.empty();
}

namespace property_insight_preferences {

QCoro::Task<std::optional<InsightBrief>> ask(QPointer<QWidget> context, QPointer<PropertyInsightController> controller,
                                             InsightBrief brief, QString failure) {
    // Nothing has been created yet, so leaving here needs no clean-up. There is no suspension
    // between this check and context->window() below, so the check still holds there.
    if (!context || !controller || !controller->authorized()) {
        co_return std::nullopt;
    }
    auto* view = new InsightPreferencesView(std::move(brief), failure);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the view, which was made without a parent.
    scroll->setWidget(view);
    scroll->setMinimumSize(440, 420);
    auto* cancel = new KivoTextButton(insightCopy(u"Cancel", u"إلغاء"));
    cancel->setObjectName(QStringLiteral("insight_brief_cancel"));
    auto* save = new KivoTextButton(insightCopy(u"Save brief", u"حفظ التفضيلات"));
    save->setObjectName(QStringLiteral("insight_brief_save"));
    save->setColor(design::palette().primaryText);
    ZeltoLiquidAlertDialog::Content content;
    content.title = insightCopy(u"Your property brief", u"تفضيلاتك العقارية");
    content.content = scroll;
    content.actions = {cancel, save};
    content.background = &KivoPalette::surface;
    // The dialog can be destroyed while the coroutine waits, for instance along with its window,
    // so it is held by a guarded pointer and tested again after the wait.
    QPointer<ZeltoLiquidAlertDialog> dialog = new ZeltoLiquidAlertDialog(content, context->window());
    dialog->setObjectName(QStringLiteral("insight_preferences_dialog"));
    dialog->setAccessibleName(content.title);
    QPointer<InsightPreferencesView> form(view);
    QObject::connect(cancel, &TapControl::tapped, dialog, &QDialog::reject);
    QObject::connect(save, &TapControl::tapped, dialog, [dialog, form] {
        // An invalid brief leaves the dialog open with its field messages; only a valid one
        // reaches accept().
        if (dialog && form && form->validate()) {
            dialog->accept();
        }
    });
    // Once the controller's account or access is gone the dialog shows nothing and, after that frame,
    // closes without a result. The stores it reads tell it at once; a check every 250 ms covers an
    // access source outside them.
    const auto lapse = [dialog, controller, scroll] {
        // A destroyed controller counts as lost access. The dialog is tested first because
        // `scroll` is a raw pointer that is used only while the dialog exists.
        if (!dialog || (controller && controller->authorized())) {
            return;
        }
        scroll->hide();
        QTimer::singleShot(0, dialog, [dialog] {
            // The observer and the timer may each queue a close, so a later one finds the dialog
            // hidden and does nothing.
            if (dialog && dialog->isVisible()) {
                dialog->reject();
            }
        });
    };
    reactive::observe(dialog, [controller, lapse] {
        // Access is read here, in the tracked part, and not just inside `lapse`, which runs
        // untracked; without this read the observer would have nothing to react to.
        const bool authorized = controller && controller->authorized();
        if (!authorized) {
            reactive::untracked(lapse);
        }
    });
    // As a child of the dialog the timer ends with it.
    auto* watch = new QTimer(dialog);
    watch->setInterval(250);
    QObject::connect(watch, &QTimer::timeout, dialog, lapse);
    watch->start();
    // The flag is shared because the connection belongs to the dialog, not to this coroutine's
    // frame.
    auto accepted = std::make_shared<bool>(false);
    // Connected before the wait below. Qt calls slots in the order they were connected, so the
    // flag is set by the time the coroutine resumes.
    QObject::connect(dialog, &QDialog::finished, [accepted](int result) { *accepted = result == QDialog::Accepted; });
    dialog->open();
    auto finished = qCoro(dialog.data(), &QDialog::finished);
    co_await std::move(finished);
    std::optional<InsightBrief> result;
    // Everything is tested again after the wait: if Save was accepted but the account lost access
    // before this point, the result stays empty.
    if (*accepted && form && controller && controller->authorized()) {
        result = form->brief();
    }
    if (dialog) {
        // Deletion is deferred because the coroutine may be resuming from inside the dialog's own
        // finished signal. The brief has been copied out of the form by now.
        dialog->deleteLater();
    }
    co_return result;
}

QCoro::Task<void> showPropertyInsightPreferences(QPointer<QWidget> context, QPointer<PropertyInsightController> controller) {
    if (!controller) {
        co_return;
    }
    // The feed is read once, before the loop. Later rounds start from the typed brief, so the
    // feed's older values cannot replace it.
    InsightBrief brief = InsightBrief::fromFeed(controller->feed());
    QString failure;
    while (true) {
        auto asking = ask(context, controller, brief, failure);
        const std::optional<InsightBrief> saved = co_await std::move(asking);
        // Cancel, a closed dialog and lost access all end here without a save.
        if (!saved || !controller || !controller->authorized()) {
            co_return;
        }
        brief = *saved;
        auto saving = controller->load({.preferences = brief.result()});
        co_await std::move(saving);
        // The loop goes on only after a failed save with access intact. If the first save fails
        // and the second succeeds, the dialog opens twice and the second pass returns here.
        if (!controller || !controller->authorized() || !controller->failed()) {
            co_return;
        }
        // A 429 status (too many requests) asks for a wait of minutes; other failures suggest
        // trying again shortly.
        failure = controller->failureStatus() == 429
                      ? insightCopy(u"Please wait a few minutes before refreshing again.", u"انتظر بضع دقائق قبل التحديث مرة أخرى.")
                      : insightCopy(u"Insights could not be refreshed. Try again shortly.", u"تعذر تحديث الرؤى. حاول مجددًا بعد قليل.");
    }
}

}  // namespace property_insight_preferences
