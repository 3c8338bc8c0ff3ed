// The tools sheet and the module tool screen.
#include "screens/intelligence_map/sheets/v3_tools_sheet.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "models/intelligence/intelligence_v3_copy.h"
#include "models/intelligence/intelligence_v3_metric_display.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "screens/intelligence_map/sheets/v3_compare_sheet.h"
#include "screens/intelligence_map/sheets/v3_detail_sheet.h"
#include "screens/intelligence_map/sheets/v3_source_records.h"
#include "screens/intelligence_map/sheets/v3_tool_results.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/tap_control.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QAccessible>
#include <QPainter>
#include <QMouseEvent>
#include <QTimer>
#include <QVariantAnimation>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using v3_text::pick;
using v3_text::uiLocale;

namespace {

// Builds one dropdown whose item values are texts. The handler is attached after the field is
// built with `current`, so preselecting a value during construction cannot reach `set`. The label
// doubles as the combo box's accessible name.
GlassDropdownField* toolChoice(const QString& label, const QList<GlassDropdownField::Item>& items, const QString& current,
                               const QString& id, QWidget* parent, std::function<void(const QString&)> set, bool enabled) {
    auto* field = new GlassDropdownField(label, items, QVariant(current), 1.0, parent);
    field->setObjectName(id);
    field->comboBox()->setAccessibleName(label);
    field->setEnabled(enabled);
    field->setOnChanged([set = std::move(set)](const QVariant& value) { set(value.toString()); });
    return field;
}

// The deal check's check box: an 18 px square with a 2 px outline in the secondary text colour, filled
// with the primary colour and a tick when checked; Space or Enter toggles it.
class V3CheckBox final : public TapControl {
public:
    // The first state is set silently: only a tap reaches `m_toggled`, so the owner must pass the
    // value it already holds. Role and checked state are set by hand because the box is painted
    // and is not a native check box.
    explicit V3CheckBox(bool checked, QWidget* parent) : TapControl(parent), m_checked(checked) {
        setFixedSize(24, 24);
        setFocusRingRadius(4);
        accessibility::setRole(this, QAccessible::CheckBox);
        accessibility::setChecked(this, true, checked);
        connect(this, &TapControl::tapped, this, [this] {
            // The flag flips first and the callback runs last, so the box, its accessible state
            // and the pending repaint agree by the time outside code hears of the change.
            m_checked = !m_checked;
            accessibility::setChecked(this, true, m_checked);
            update();
            if (m_toggled) {
                m_toggled(m_checked);
            }
        });
    }
    [[nodiscard]] bool checked() const { return m_checked; }
    // Holds one callback; a later call replaces the earlier one, and an empty function simply
    // means nobody is told.
    void setOnToggled(std::function<void(bool)> toggled) { m_toggled = std::move(toggled); }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& p = design::palette();
        painter.setRenderHint(QPainter::Antialiasing);
        // The 18 px square sits centred in the 24 px widget: 3 + 18 + 3 = 24. The remaining margin
        // still belongs to the control.
        const QRectF box(3, 3, 18, 18);
        if (m_checked) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(isEnabled() ? p.primary : p.textDisabled);
            painter.drawRoundedRect(box, 2, 2);
            painter.setPen(QPen(p.onPrimary, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            // The tick's points are in widget coordinates, not relative to the box. They stay
            // inside its span of 3 to 21 on both axes, so resizing the box means moving them too.
            painter.drawPolyline(QPolygonF({QPointF(7, 12), QPointF(10.5, 15.5), QPointF(17, 8.5)}));
            return;
        }
        painter.setPen(QPen(isEnabled() ? p.textSecondary : p.textDisabled, 2));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the 2 px outline needs an inset of 1 px. The path runs
        // from 4 to 20 and the stroke covers 3 to 21, the same outer edge as the filled box.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
    }

private:
    bool m_checked;
    std::function<void(bool)> m_toggled;
};

// A press on the sentence beside a check box ticks it, as a press on the box does.
class TickOnPress final : public QObject {
public:
    TickOnPress(V3CheckBox* box, QObject* parent) : QObject(parent), m_box(box) {}

protected:
    // Acts on the release of the left button and consumes that event; everything else takes the
    // normal route. Going through `activate()` instead of changing the flag keeps the toggling in
    // one place, in the box's tap handler.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && m_box && m_box->isEnabled() &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_box->activate();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The filter belongs to the label, while the box is the label's sibling and may be destroyed
    // first. The guarded pointer then reads as null and the release is ignored.
    QPointer<V3CheckBox> m_box;
};

}  // namespace

// ---- Module tool ----

V3ModuleTool::V3ModuleTool(V3Tool tool, IntelligenceV3Controller* controller, std::shared_ptr<IntelligenceV3SheetSource> source,
                           std::function<bool()> canRead, std::function<void()> onBrowse, QWidget* parent)
    : QWidget(parent),
      m_state(std::make_unique<V3ModuleToolState>(tool, controller, std::move(source), std::move(canRead))),
      m_onBrowse(std::move(onBrowse)) {
    setObjectName(QStringLiteral("v3-module-tool:") + v3_tools::name(tool));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The signals are connected before `start()` below, so nothing the state reports while
    // starting is missed.
    connect(m_state.get(), &V3ModuleToolState::changed, this, &V3ModuleTool::redraw);
    connect(m_state.get(), &V3ModuleToolState::answered, this, [this] {
        // The rebuild has to come first: it creates the results heading that the scroll looks for.
        // The other way round, the scroll would have the previous view's heading or none.
        redraw();
        scrollToResults();
    });
    // A run past the input checks releases the keyboard focus (the rebuild then restores none).
    connect(m_state.get(), &V3ModuleToolState::inputsAccepted, this, [this] {
        if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused)) {
            focused->clearFocus();
        }
    });
    // The explicit redraw after `start()` gives the widget its first content whether or not
    // starting signalled a change.
    m_state->start();
    redraw();
}

V3ModuleTool::~V3ModuleTool() {
    // Cuts the signals before disposing, so a change reported during `dispose()` cannot call
    // `redraw()` on a widget that is being destroyed.
    disconnect(m_state.get(), nullptr, this, nullptr);
    m_state->dispose();
}

// Brings the results heading into view after an answer. The work waits for the next turn of the
// event loop, after the rebuild that called for it has finished.
void V3ModuleTool::scrollToResults() {
    QPointer<V3ModuleTool> self(this);
    QTimer::singleShot(0, this, [self] {
        // Everything is tested again because the view may have been rebuilt since the timer was
        // set. The access and presentation views leave both pointers null, so there is nothing to
        // scroll there.
        if (!self || !self->m_state->allowed() || !self->m_state->result() || self->m_scroll == nullptr ||
            self->m_resultsTitle == nullptr) {
            return;
        }
        QScrollArea* scroll = self->m_scroll;
        if (QWidget* body = scroll->widget(); body != nullptr && body->layout() != nullptr) {
            // Forces the new body's layout and then delivers the scroll area's waiting layout
            // request. Without this the heading's position and the bar's range could still be
            // those from before the layout, and the target would be wrong.
            body->layout()->activate();
            QCoreApplication::sendPostedEvents(scroll, QEvent::LayoutRequest);
        }
        QScrollBar* bar = scroll->verticalScrollBar();
        const int top = self->m_resultsTitle->mapTo(scroll->widget(), QPoint(0, 0)).y();
        // Leaves a tenth of the viewport above the heading. With the heading at 900 and a viewport
        // 600 high, the target is 900 - 60 = 840; if the bar ends at 700, it becomes 700.
        const int target = std::clamp(top - scroll->viewport()->height() / 10, bar->minimum(), bar->maximum());
        // A scroll still running from an earlier answer is stopped, or two animations would write
        // to the same bar.
        if (self->m_scrolling) {
            self->m_scrolling->stop();
            self->m_scrolling->deleteLater();
        }
        // Jumps straight to the target when animations are turned off, and skips the animation
        // when the bar is already there.
        if (DesignContext::instance().animationsDisabled() || bar->value() == target) {
            bar->setValue(target);
            return;
        }
        // The animation is a child of the scroll area, so a rebuild that deletes the area ends the
        // motion with it.
        auto* motion = new QVariantAnimation(scroll);
        motion->setDuration(180);
        motion->setEasingCurve(QEasingCurve::InOutCubic);
        motion->setStartValue(bar->value());
        motion->setEndValue(target);
        QPointer<QScrollBar> guarded(bar);
        QObject::connect(motion, &QVariantAnimation::valueChanged, scroll, [guarded](const QVariant& value) {
            if (guarded) {
                guarded->setValue(value.toInt());
            }
        });
        self->m_scrolling = motion;
        motion->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

// Throws away the current content and builds it again from the state, which holds all that must
// survive: texts, choices, errors and the answer. Only the focused field and the scroll offset are
// carried over from the old widgets. One of three views results: access changed, the presentation,
// or the form with its results.
void V3ModuleTool::redraw() {
    const QLocale locale = uiLocale();
    V3ModuleToolState& state = *m_state;
    const V3Tool tool = state.tool();
    QPointer<V3ModuleTool> self(this);
    // The field being typed in keeps the focus across the rebuild.
    QString focusedKey;
    // Only the text fields carry the "v3-input" property. When a dropdown or a button has the
    // focus, the key stays empty and no focus is restored.
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused)) {
        focusedKey = focused->property("v3-input").toString();
    }
    // Has to be read before `m_scroll` is reset below. It is 0 on the first build and after a view
    // that had no scroll area.
    const int scrolled = m_scroll != nullptr ? m_scroll->verticalScrollBar()->value() : 0;
    if (m_content != nullptr) {
        layout()->removeWidget(m_content);
        // Deletion is deferred because this rebuild can be running inside a signal from one of
        // these very widgets, such as a dropdown or the Run button.
        m_content->deleteLater();
    }
    // Cleared before the early returns, so that a scroll already queued finds null here and not
    // widgets that are about to be deleted.
    m_scroll = nullptr;
    m_resultsTitle = nullptr;
    // Access is tested before anything else, so once it is withdrawn neither the inputs nor an
    // earlier answer is drawn.
    if (!state.allowed()) {
        m_content = page_text::label(pick(u"Access changed", u"تغيرت صلاحية الوصول"), page_text::Role::strong, this, true);
        static_cast<QLabel*>(m_content)->setAlignment(Qt::AlignCenter);
        layout()->addWidget(m_content);
        return;
    }
    if (state.presenting()) {
        // The answer is dereferenced without a test, so `presenting()` may be true only while the
        // state holds a result.
        m_content = new V3Presentation(*state.result(), this);
        layout()->addWidget(m_content);
        return;
    }
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has no parent yet; the scroll area takes ownership when `setWidget` is called at the end.
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    // Renders blocks into the body and appends them to the column, so the order of the `add` calls
    // is the order on screen. `action` receives the id of the pressed button.
    const auto add = [&column, body](const V3Blocks& blocks, std::function<void(const QString&)> action = {}) {
        auto* part = v3_blocks::render(blocks, body, action);
        column->addWidget(part);
    };
    const bool readOnly = v3_tools::readOnly(tool);
    const IntelligenceV3Entities selected = state.selected();
    // Serves the two buttons of the selection cards, told apart by id. "clear-browse" hands the
    // browse callback to the state, which clears the selection as well; "browse" leaves the
    // selection alone and does nothing without a callback.
    const auto browse = [self](const QString& id) {
        if (!self) {
            return;
        }
        if (id == QLatin1String("clear-browse")) {
            self->m_state->clearSelectionAndBrowse(self->m_onBrowse);
        } else if (id == QLatin1String("browse") && self->m_onBrowse) {
            self->m_onBrowse();
        }
    };
    // Read-only tools ask for no candidates here, and the cash tool works from typed figures
    // alone, so neither shows the selection cards.
    if (!readOnly && tool != V3Tool::cash) {
        // This test and the one for an empty selection are independent. The wrong-type card can
        // therefore stand above the "choose first" card or above the chips of the selected
        // records.
        if (state.wrongType()) {
            V3Block card = V3Block::info(pick(u"This tool uses a different record type", u"تستخدم هذه الأداة نوع سجلات مختلفاً"),
                                         tool == V3Tool::twin ? pick(u"Choose project candidates for Customer Twin.", u"اختر مشاريع لتوأم العميل.")
                                                              : pick(u"Choose buildings or areas for a published layout benchmark.",
                                                                     u"اختر مباني أو مناطق لمعيار مخطط منشور."));
            card.children.push_back(V3Block::button(pick(u"Clear selection & browse", u"مسح الاختيار والتصفح"), QStringLiteral("clear-browse")));
            add({card}, browse);
        }
        if (selected.empty()) {
            V3Block card = V3Block::info(pick(u"Choose your candidates first", u"اختر المرشحين أولاً"),
                                         pick(u"Use Add to compare on cards. Selections stay separate by record type.",
                                              u"استخدم إضافة للمقارنة في البطاقات. تبقى أنواع السجلات منفصلة."));
            card.children.push_back(V3Block::button(pick(u"Browse records", u"تصفح السجلات"), QStringLiteral("browse")));
            add({card}, browse);
        } else {
            QStringList titles;
            for (const IntelligenceV3EntityPtr& record : selected) {
                titles.append(record->title());
            }
            add({V3Block::chips(titles)});
        }
    }
    // Taken once per rebuild and used for all the inputs and the Run button, so they lock and
    // unlock only when `redraw()` runs again.
    const bool enabled = !state.loading();
    QWidget* focusTarget = nullptr;
    // Makes one number field from its description. The key ties together the stored text, the
    // shown error and the focus property, so it must be the same key the state uses.
    const auto field = [&](const v3_tools::Input& input) {
        const QString key = QString::fromLatin1(input.key);
        const QString label = v3Copy(locale, input.en, input.ar);
        auto* edit = new GlassTextField(label, QString(), 1.0, body);
        edit->setText(state.text(key));
        edit->lineEdit()->setAccessibleName(label);
        edit->lineEdit()->setProperty("v3-input", key);
        // The hint steers on-screen keyboards and does not filter what a physical keyboard types,
        // so other characters can still reach `setText`.
        edit->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        edit->setEnabled(enabled);
        edit->setError(state.shownErrors().value(key));
        // Connected after the text is set: only what the user (or a script) types reaches the state.
        QObject::connect(edit->lineEdit(), &QLineEdit::textChanged, body, [self, key](const QString& text) {
            if (self) {
                self->m_state->setText(key, text);
            }
        });
        if (key == focusedKey) {
            // Only remembered here. The focus is given at the very end, once the field is part of
            // the displayed tree.
            focusTarget = edit->lineEdit();
        }
        column->addWidget(edit);
    };
    // Adds the one input with this key, for tools that place other controls between their fields.
    // A key that the tool's list does not hold adds nothing.
    const auto inputNamed = [&](const char* key) {
        for (const v3_tools::Input& input : v3_tools::inputs(tool)) {
            // The view makes this a comparison of characters; two plain `const char*` would be
            // compared by address.
            if (std::string_view(input.key) == key) {
                field(input);
            }
        }
    };
    // Shared by the deal check and the opportunities tool. The progress bar is added independently
    // of what follows, so while layouts load it can stand above either the empty message or a
    // list.
    const auto layoutPart = [&] {
        if (state.layoutsLoading()) {
            column->addWidget(new V3ProgressBar(body));
        }
        const auto& publication = state.publication();
        const std::vector<boost::json::object> layouts = publication ? publication->layouts() : std::vector<boost::json::object>{};
        // No publication, one that is not validated and one without layouts all give the same
        // message and no dropdown, so no layout can be chosen from data that failed validation.
        if (!publication || !publication->validated() || layouts.empty()) {
            add({V3Block::info(pick(u"No published comparable layouts", u"لا توجد مخططات مماثلة منشورة"), {})});
            return;
        }
        QList<GlassDropdownField::Item> items;
        for (const auto& row : layouts) {
            // The user sees title and size joined by a dot, while the value handed to
            // `chooseLayout` is the row's "key".
            items.append({v3LayoutTitle(locale, row) + QStringLiteral(" · ") + v3LayoutSize(locale, row), v3Text(row, {"key"})});
        }
        column->addWidget(toolChoice(pick(u"Exact comparable layout", u"المخطط المماثل الدقيق"), items,
                                     state.layoutKey().value_or(QString()), QStringLiteral("layout:") + state.stamp(), body,
                                     [self](const QString& key) {
                                         if (self) {
                                             self->m_state->chooseLayout(key);
                                         }
                                     },
                                     enabled));
    };
    if (!readOnly) {
        if (tool == V3Tool::twin) {
            add({V3Block::info(pick(u"Match selected projects", u"مطابقة المشاريع المختارة"),
                               pick(u"Deterministic starting-unit matching. Only selected candidates are checked; no contact details or AI advice. Budget excludes fees; deferred principal remains payable.",
                                    u"مطابقة حتمية لوحدات البداية للمرشحين المختارين فقط؛ بلا بيانات اتصال أو نصائح ذكاء اصطناعي. الميزانية لا تشمل الرسوم وتبقى الأرصدة المؤجلة مستحقة."))});
            // The fields are named one by one, not looped over, so that the property type can
            // stand between the bedrooms and the cash limit, and the priority after the sizes.
            inputNamed("budgetAED");
            inputNamed("bedrooms");
            // In each pair only the first text is translated. The second is what the state
            // receives, so it must stay the same in both languages.
            column->addWidget(toolChoice(pick(u"Property type", u"نوع العقار"),
                                         {{pick(u"Apartment", u"شقة"), QStringLiteral("apartment")},
                                          {pick(u"Villa", u"فيلا"), QStringLiteral("villa")},
                                          {pick(u"Townhouse", u"تاون هاوس"), QStringLiteral("townhouse")}},
                                         state.propertyType(), QStringLiteral("propertyType"), body,
                                         [self](const QString& value) {
                                             if (self) {
                                                 self->m_state->setPropertyType(value);
                                             }
                                         },
                                         enabled));
            inputNamed("cashBeforeHandoverAED");
            inputNamed("minSizeSqft");
            inputNamed("maxSizeSqft");
            column->addWidget(toolChoice(pick(u"Priority", u"الأولوية"),
                                         {{pick(u"Lowest starting price", u"أقل سعر بداية"), QStringLiteral("lowest_price")},
                                          {pick(u"Less cash before handover", u"نقد أقل قبل التسليم"), QStringLiteral("least_cash_before_handover")}},
                                         state.goal(), QStringLiteral("goal"), body,
                                         [self](const QString& value) {
                                             if (self) {
                                                 self->m_state->setGoal(value);
                                             }
                                         },
                                         enabled));
        } else if (tool == V3Tool::deal) {
            // Without candidates there is nothing to pick from, so the dropdown is left out and
            // the rest of the form still appears.
            if (!selected.empty()) {
                QList<GlassDropdownField::Item> items;
                for (const IntelligenceV3EntityPtr& record : selected) {
                    items.append({record->title(), record->key()});
                }
                const IntelligenceV3EntityPtr benchmark = state.benchmark();
                // `benchmark()` may be null, in which case an empty key is passed as the current
                // choice. The items are identified by record key, so two records with the same
                // title stay distinct.
                column->addWidget(toolChoice(pick(u"Benchmark profile", u"ملف المعيار"), items, benchmark ? benchmark->key() : QString(),
                                             QStringLiteral("benchmark:") + state.stamp(), body,
                                             [self](const QString& key) {
                                                 if (self) {
                                                     self->m_state->chooseBenchmark(key);
                                                 }
                                             },
                                             enabled));
            }
            // Follows the benchmark dropdown because the layouts offered come from the publication
            // read for the chosen benchmark.
            layoutPart();
            inputNamed("priceAED");
            inputNamed("sizeSqft");
            // A check box and its sentence, which wraps and ticks the box when pressed.
            const QString sentence = pick(u"I confirm the property and layout match the selected size band.",
                                          u"أؤكد تطابق العقار والمخطط مع فئة المساحة المختارة.");
            auto* confirmRow = new QHBoxLayout;
            confirmRow->setSpacing(8);
            auto* confirm = new V3CheckBox(state.confirmed(), body);
            confirm->setObjectName(QStringLiteral("v3-tool-confirm"));
            // The box paints no text of its own, so the sentence beside it has to be given as its
            // accessible name.
            confirm->setAccessibleName(sentence);
            confirm->setEnabled(enabled);
            confirm->setOnToggled([self](bool checked) {
                if (self) {
                    self->m_state->setConfirmed(checked);
                }
            });
            confirmRow->addWidget(confirm, 0, Qt::AlignTop);
            QLabel* confirmText = page_text::label(sentence, page_text::Role::body, body, true);
            confirmText->setAccessibleName(QString());
            confirmText->setEnabled(enabled);
            // The label owns the filter, so both go together at the next rebuild.
            confirmText->installEventFilter(new TickOnPress(confirm, confirmText));
            confirmRow->addWidget(confirmText, 1);
            column->addLayout(confirmRow);
        } else if (tool == V3Tool::opportunities) {
            // This tool has no typed fields: the layout and the metric are its only inputs besides
            // the selected records.
            layoutPart();
            QList<GlassDropdownField::Item> metrics{{pick(u"Rental yield", u"العائد الإيجاري"), QStringLiteral("grossYieldPct")},
                                                    {pick(u"Price growth · 1 year", u"نمو السعر · سنة"), QStringLiteral("appreciation1y")},
                                                    {pick(u"Price growth · 3 years", u"نمو السعر · ٣ سنوات"), QStringLiteral("appreciation3y")},
                                                    {pick(u"Price growth · 5 years", u"نمو السعر · ٥ سنوات"), QStringLiteral("appreciation5y")}};
            column->addWidget(toolChoice(pick(u"Metric", u"المؤشر"), metrics, state.metric(), QStringLiteral("metric"), body,
                                         [self](const QString& value) {
                                             if (self) {
                                                 self->m_state->setMetric(value);
                                             }
                                         },
                                         enabled));
        } else if (tool == V3Tool::cash) {
            add({V3Block::info(pick(u"Your inputs, explicit assumptions", u"مدخلاتك وافتراضات صريحة"),
                               pick(u"Enter every rate and cost, including zero where appropriate. This is a calculator, not a loan offer.",
                                    u"أدخل كل معدل وتكلفة بما في ذلك الصفر عند ملاءمته. هذه حاسبة وليست عرض قرض."))});
            // All of the tool's inputs appear in the order of their list, so an input added to
            // that list shows up here without further change.
            for (const v3_tools::Input& input : v3_tools::inputs(tool)) {
                field(input);
            }
        }
        ZeltoLiquidButton* run = page_buttons::primary(pick(u"Run with selected inputs", u"تشغيل بالمدخلات المختارة"),
                                                       QStringLiteral("v3-tool-run"), body);
        run->setIcon(QStringLiteral("play_arrow"));
        // Locked only while loading. A missing selection or a bad figure does not disable it; the
        // checks are made when the run starts, and their errors come back through `shownErrors()`.
        run->setButtonEnabled(enabled);
        run->setSyncAction([self] {
            if (self) {
                // A QCoro task starts at once and keeps going after its `Task` object is dropped,
                // so the handler need not wait. The outcome arrives through the state's signals,
                // which rebuild this view.
                [[maybe_unused]] QCoro::Task<void> running = self->m_state->run();
            }
        });
        column->addWidget(run, 0, Qt::AlignLeading);
    }
    // Loading, error and result are tested separately, so any of them that the state holds at the
    // same time appear together, in this order.
    if (state.loading()) {
        column->addWidget(new V3LoadingState(pick(u"Checking published sources", u"جارٍ التحقق من المصادر المنشورة"), 2, body));
    }
    if (state.error()) {
        V3Block card = V3Block::info(pick(u"Could not complete this check", u"تعذر إكمال الفحص"), *state.error());
        // Read-only tools have no Run button, so the error card is their only way to try again.
        // The other tools still have the button above.
        if (readOnly) {
            card.children.push_back(V3Block::button(pick(u"Retry", u"إعادة المحاولة"), QStringLiteral("retry")));
        }
        // The id is ignored because the card has at most one button, and that one means retry.
        add({card}, [self](const QString&) {
            if (self) {
                [[maybe_unused]] QCoro::Task<void> running = self->m_state->run();
            }
        });
    }
    if (state.result()) {
        // Kept in a member as the landmark for `scrollToResults()`.
        m_resultsTitle = page_text::label(pick(u"Source results", u"نتائج المصدر"), page_text::Role::heading, body, true);
        column->addWidget(m_resultsTitle);
        // `build()` returns its items by value and the loop keeps that list alive only until it
        // ends, so nothing may hold a reference to an item afterwards.
        for (const V3ResultItem& item :
             v3_results::build(locale, tool, *state.result(), state.publication(), state.publicationId())) {
            switch (item.kind) {
                case V3ResultItem::Kind::blocks:
                    add(item.blocks, [](const QString& id) { v3_records::openAction(id); });
                    break;
                case V3ResultItem::Kind::card: {
                    // Rendered without a parent because the surface made on the next line takes
                    // the content in.
                    QWidget* inner = v3_blocks::render(item.blocks, nullptr, [](const QString& id) { v3_records::openAction(id); });
                    column->addWidget(new V3ContentSurface(inner, 18, QMargins(16, 16, 16, 16), ZeltoSurfaceRole::denseContent,
                                                           {}, body));
                    // The layout adds its own spacing between widgets on top of this one. With a
                    // column spacing of 12 this adds 20 - 12 = 8, which makes the 20 px below the
                    // card.
                    column->addSpacing(20 - column->spacing());
                    break;
                }
                case V3ResultItem::Kind::projectComparison:
                    column->addWidget(new V3ProjectComparison(item.data, body));
                    break;
                case V3ResultItem::Kind::sourceRecord:
                    column->addWidget(new V3SourceRecord(item.data, item.scope, item.id, body));
                    break;
                case V3ResultItem::Kind::publication:
                    // The view takes a publication object, so one is put together from the item's
                    // data, scope and id.
                    column->addWidget(new IntelligenceV3PublicationView(
                        IntelligenceV3Publication(item.data, item.scope, item.id, 200), std::nullopt,
                        IntelligenceV3Category::metrics, body));
                    break;
            }
        }
    }
    // Takes up the spare height, so a short form stays at the top and is not spread over the
    // viewport.
    column->addStretch(1);
    m_scroll->setWidget(body);
    m_scroll->verticalScrollBar()->setValue(scrolled);
    m_content = m_scroll;
    layout()->addWidget(m_scroll);
    // Done after the scroll area has joined this widget's layout. While a run is loading the
    // fields are disabled, and Qt gives a disabled widget no focus.
    if (focusTarget != nullptr) {
        focusTarget->setFocus();
    }
}

// ---- Tools sheet ----

IntelligenceV3ToolsSheet::IntelligenceV3ToolsSheet(IntelligenceV3ToolsInputs inputs, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)), m_tool(m_inputs.initialTool) {
    setObjectName(QStringLiteral("v3-tools-sheet"));
    // The title starts empty because `redraw()` below sets it, as it does at each change between
    // the hub and a tool.
    m_frame = new V3ModuleFrame(QString(), m_inputs.close, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    redraw();
}

QString IntelligenceV3ToolsSheet::title() const {
    return m_tool ? v3_tools::title(uiLocale(), *m_tool) : pick(u"Tools & saved", u"الأدوات والمحفوظات");
}

// Lists the hub's row titles in display order: six fixed rows, then the tools. It is written
// separately from the rows built in `redraw()`, so a row added, moved or renamed there must be
// changed here too.
QStringList IntelligenceV3ToolsSheet::hubRows() const {
    const QLocale locale = uiLocale();
    QStringList rows{v3LayerLabel(locale, IntelligenceV3Layer::buildings), v3LayerLabel(locale, IntelligenceV3Layer::areas),
                     pick(u"Projects & off-plan", u"المشاريع وعلى الخارطة"), pick(u"Compare selected profiles", u"مقارنة الملفات المختارة"),
                     pick(u"Transport layers", u"طبقات النقل"), pick(u"Saved on this device", u"المحفوظات على هذا الجهاز")};
    for (V3Tool tool : v3_tools::hubOrder()) {
        rows.append(v3_tools::title(locale, tool));
    }
    return rows;
}

// An empty value returns to the hub. Opening a tool, even the one already open, makes a new tool
// view with a new state object.
void IntelligenceV3ToolsSheet::openTool(std::optional<V3Tool> tool) {
    m_tool = tool;
    redraw();
}

void IntelligenceV3ToolsSheet::compareSelected() {
    // Without a controller the selection counts as empty and falls through to the `onCompare`
    // callback.
    const IntelligenceV3Entities compared =
        m_inputs.controller != nullptr ? m_inputs.controller->comparisons() : IntelligenceV3Entities{};
    // Only the first record's layer is looked at, which relies on a selection holding records of
    // one type. Projects open the source comparison inside this sheet; buildings, areas and an
    // empty selection go to the callback.
    if (!compared.empty() && compared.front()->layer() == IntelligenceV3Layer::projects) {
        openTool(V3Tool::sourceCompare);
    } else if (m_inputs.onCompare) {
        m_inputs.onCompare();
    }
}

void IntelligenceV3ToolsSheet::redraw() {
    const QLocale locale = uiLocale();
    QPointer<IntelligenceV3ToolsSheet> self(this);
    m_frame->setTitle(title());
    // Cleared first so that the hub does not keep a pointer to the tool view it replaces.
    m_toolView = nullptr;
    if (m_tool) {
        auto* all = new ZeltoOverlayCircleButton(QStringLiteral("apps"), pick(u"All tools", u"كل الأدوات"), 40);
        connect(all, &TapControl::tapped, this, [self] {
            if (self) {
                self->openTool(std::nullopt);
            }
        });
        m_frame->setActions({all});
        const V3Tool tool = *m_tool;
        // Picks the layer where the tool's candidates are found. From the areas layer, for
        // example, the twin leads to projects and the deal check to buildings, while other tools
        // stay on areas. With no controller the starting point is buildings.
        const auto browse = [self, tool] {
            if (!self || !self->m_inputs.onLayer) {
                return;
            }
            IntelligenceV3Layer layer = self->m_inputs.controller != nullptr ? self->m_inputs.controller->layer()
                                                                             : IntelligenceV3Layer::buildings;
            if (tool == V3Tool::twin) {
                layer = IntelligenceV3Layer::projects;
            } else if (tool == V3Tool::deal || tool == V3Tool::opportunities) {
                layer = IntelligenceV3Layer::buildings;
            }
            self->m_inputs.onLayer(layer);
        };
        m_toolView = new V3ModuleTool(tool, m_inputs.controller, m_inputs.source, m_inputs.canRead, browse);
        m_frame->setBody(m_toolView);
        return;
    }
    m_frame->setActions({});
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(8);
    column->addWidget(new V3InfoCard(pick(u"Keep exploring, then choose your tools", u"استكشف ثم اختر أدواتك"),
                                     pick(u"Use Compare on cards to select up to four records of one type. Tools run only when you open them.",
                                          u"استخدم المقارنة في البطاقات لاختيار حتى أربعة سجلات من نفس النوع. تعمل الأدوات عند فتحها فقط."),
                                     QStringLiteral("info"), nullptr, body));
    const IntelligenceV3Layer current =
        m_inputs.controller != nullptr ? m_inputs.controller->layer() : IntelligenceV3Layer::buildings;
    // Adds one tappable row and returns it, so the caller can set its name or mark it. `tap` is
    // called without a test, so each caller must pass a real function.
    const auto row = [&](const QString& titleText, const QString& subtitle, const QString& icon, std::function<void()> tap) {
        auto* item = new KivoListRow(titleText, subtitle, icon, body);
        // The callback is moved into the connection because it must outlive this function, while
        // the helper itself refers to locals and is usable only during the rebuild.
        connect(item, &TapControl::tapped, this, [tap = std::move(tap)] { tap(); });
        column->addWidget(item);
        return item;
    };
    for (IntelligenceV3Layer layer : {IntelligenceV3Layer::buildings, IntelligenceV3Layer::areas}) {
        KivoListRow* item = row(v3LayerLabel(locale, layer), {}, layer == IntelligenceV3Layer::areas ? QStringLiteral("location_city")
                                                                                                   : QStringLiteral("apartment"),
                                [self, layer] {
                                    if (self && self->m_inputs.onLayer) {
                                        self->m_inputs.onLayer(layer);
                                    }
                                });
        item->setObjectName(QStringLiteral("v3-tool-layer:") + v3LayerName(layer));
        // Marks the row of the layer now shown on the map. When that layer is projects, neither of
        // these two rows is marked.
        item->setChoice(true, layer == current);
    }
    row(pick(u"Projects & off-plan", u"المشاريع وعلى الخارطة"), {}, QStringLiteral("domain"), [self] {
        if (self && self->m_inputs.onLayer) {
            self->m_inputs.onLayer(IntelligenceV3Layer::projects);
        }
    });
    row(pick(u"Compare selected profiles", u"مقارنة الملفات المختارة"),
        pick(u"Your existing like-for-like comparison", u"المقارنة الحالية للمخططات المتماثلة"), QStringLiteral("compare_arrows"),
        [self] {
            if (self) {
                self->compareSelected();
            }
        });
    row(pick(u"Transport layers", u"طبقات النقل"),
        pick(u"Metro, tram, bus, marine and planned routes", u"المترو والترام والحافلات والنقل البحري والمسارات المخطط لها"),
        QStringLiteral("directions_transit"), [self] {
            // Without a transport callback the row stays visible and a tap does nothing.
            if (self && self->m_inputs.onTransport) {
                self->m_inputs.onTransport();
            }
        });
    row(pick(u"Saved on this device", u"المحفوظات على هذا الجهاز"), pick(u"Account sync is not available", u"مزامنة الحساب غير متاحة"),
        QStringLiteral("bookmark"), [self] {
            if (!self) {
                return;
            }
            if (self->m_inputs.controller != nullptr) {
                // The view is switched first and the sheet closed last, because closing may
                // destroy the sheet and nothing here may touch it afterwards.
                self->m_inputs.controller->setView(IntelligenceV3View::saved);
            }
            if (self->m_inputs.close) {
                self->m_inputs.close();
            }
        });
    auto* line = new QFrame(body);
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
    // The tools and their order come from `hubOrder()`, the same list `hubRows()` reads, so these
    // rows and the reported titles stay in step.
    for (V3Tool tool : v3_tools::hubOrder()) {
        // The title and the hub line, in line with the rows above, and a forward chevron at the end.
        KivoListRow* item = row(v3_tools::title(locale, tool), v3_tools::hubLine(locale, tool), QString(),
                                [self, tool] {
                                    if (self) {
                                        self->openTool(tool);
                                    }
                                });
        item->setForwardChevron(true);
        // Built from the tool's name and not from its translated title, so the row can be found by
        // the same object name in either language.
        item->setObjectName(QStringLiteral("v3-tool:") + v3_tools::name(tool));
    }
    column->addStretch(1);
    scroll->setWidget(body);
    m_frame->setBody(scroll);
}
