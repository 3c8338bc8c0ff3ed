// The filter sheets of the intelligence workspace and its group list.
#include "screens/intelligence_map/intelligence_filter_sheets.h"

#include "screens/intelligence_map/intelligence_text.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "locale/app_language.h"
#include "screens/intelligence_map/intelligence_openers.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "screens/intelligence_map/sheets/v3_source_records.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "services/intelligence/intelligence_v3_filter_forms.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using v3_text::pick;
using v3_text::uiLocale;

namespace {

// A full-width drop-down of `entries` ("" shown as `emptyText`), preset to `current`.
GlassDropdownField* choiceField(const QString& label, const QStringList& entries, const QString& current,
                                const QString& emptyText, QWidget* parent, std::function<void(const QString&)> set) {
    QList<GlassDropdownField::Item> items;
    // An empty entry keeps "" as its value and swaps just the text shown, so picking "Any" hands
    // "" to `set`, not the translated word.
    for (const QString& entry : entries) {
        items.append({entry.isEmpty() ? emptyText : entry, entry});
    }
    auto* field = new GlassDropdownField(label, items, QVariant(current), 1.0, parent);
    field->comboBox()->setAccessibleName(label);
    field->setOnChanged([set = std::move(set)](const QVariant& value) { set(value.toString()); });
    return field;
}

// The preset text goes in before the signal is connected, so filling the field does not write
// back. From then on every edit lands raw in `*bound`, which must therefore outlive the field; the
// callers here pass strings inside the form that V3ProjectFilters owns.
GlassTextField* amountField(const QString& label, const QString& text, QWidget* parent, QString* bound) {
    auto* field = new GlassTextField(label, QString(), 1.0, parent);
    field->setText(text);
    field->lineEdit()->setAccessibleName(label);
    // A hint for input methods such as on-screen keyboards. It does not stop letters typed on a
    // hardware keyboard, so `*bound` can hold text that is not a number.
    field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QObject::connect(field->lineEdit(), &QLineEdit::textChanged, parent, [bound](const QString& value) { *bound = value; });
    return field;
}

// The title takes all the spare width, which puts the button at the row's end. Without a `close`
// function the row is just the title, as in the general filter sheet.
QWidget* sheetTitle(const QString& title, QWidget* parent, std::function<void()> close) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_text::label(title, page_text::Role::title, row, true), 1);
    if (close) {
        auto* button = new ZeltoOverlayCircleButton(QStringLiteral("close"), pick(u"Close", u"إغلاق"), 40, row);
        QObject::connect(button, &TapControl::tapped, row, [close = std::move(close)] { close(); });
        layout->addWidget(button);
    }
    return row;
}

}  // namespace

// ---- Project filters ----------------------------------------------------------------------------------

V3ProjectFilters::V3ProjectFilters(IntelligenceV3Controller& controller, std::function<bool()> canRead,
                                   std::function<void()> close, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_canRead(std::move(canRead)), m_close(std::move(close)),
      m_form(std::make_unique<V3ProjectFilterForm>(controller.filters())) {
    // The form was filled from the controller's filters in the initialiser list. From here on the
    // fields edit that form alone; the controller sees nothing until apply() or reset(), so
    // closing the sheet by its close button leaves the filters as they were.
    setObjectName(QStringLiteral("v3-project-filters"));
    // The module frame (title, close button, divider) over one scrolling list with side margins of 20.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new V3ModuleFrame(pick(u"Project filters", u"فلاتر المشاريع"), m_close, this);
    frame->setObjectName(QStringLiteral("v3-project-filters-frame"));
    outer->addWidget(frame);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(12);
    column->addWidget(new V3InfoCard(
        pick(u"Filter the published catalogue", u"تصفية الدليل المنشور"),
        pick(u"Options grow as records load. Budget filters exclude unknown prices. Asking prices are not recorded transactions.",
             u"تزداد الخيارات أثناء تحميل السجلات. تستبعد فلاتر الميزانية الأسعار المجهولة. أسعار العرض ليست صفقات مسجلة."),
        QStringLiteral("tune"), nullptr, body));

    // The callbacks below capture this reference and so point at the form itself, not at a local.
    // `m_form` must keep the same object for as long as the fields can report edits.
    V3ProjectFilterForm& form = *m_form;
    // The choices for developer, type, payment and availability are gathered from these records
    // while the sheet is being built.
    const IntelligenceV3Entities& items = controller.items();
    const QString any = pick(u"Any", u"الكل");
    column->addWidget(choiceField(pick(u"Area", u"المنطقة"), V3ProjectFilterForm::choices(form.area, controller.areaNames()),
                                  form.area, any, body, [&form](const QString& value) { form.area = value; }));
    m_developer = choiceField(pick(u"Developer", u"المطور"),
                              V3ProjectFilterForm::choices(form.developer, V3ProjectFilterForm::options(items, "developer")),
                              form.developer, any, body, [&form](const QString& value) { form.developer = value; });
    column->addWidget(m_developer);
    const QLocale locale = uiLocale();
    QList<GlassDropdownField::Item> completions;
    // The enum travels through the drop-down's QVariant as an int and is cast back in the change
    // handler, so both ends must keep using the same enum.
    for (const V3ProjectFilterForm::Completion completion :
         {V3ProjectFilterForm::Completion::any, V3ProjectFilterForm::Completion::ready,
          V3ProjectFilterForm::Completion::offplan}) {
        completions.append({v3CompletionLabel(locale, completion), static_cast<int>(completion)});
    }
    auto* completion = new GlassDropdownField(pick(u"Completion", u"الإنجاز"), completions,
                                              QVariant(static_cast<int>(form.completion)), 1.0, body);
    completion->comboBox()->setAccessibleName(pick(u"Completion", u"الإنجاز"));
    completion->setOnChanged([&form](const QVariant& value) {
        form.completion = static_cast<V3ProjectFilterForm::Completion>(value.toInt());
    });
    column->addWidget(completion);
    // The price and year fields write their text directly into the form's strings. Nothing is
    // parsed while the user types; the texts are judged together when apply() runs.
    m_minimum = amountField(pick(u"Minimum starting price · AED", u"أقل سعر بداية · درهم"), form.minimum, body, &form.minimum);
    m_maximum = amountField(pick(u"Maximum starting price · AED", u"أعلى سعر بداية · درهم"), form.maximum, body, &form.maximum);
    column->addWidget(m_minimum);
    column->addWidget(m_maximum);
    column->addWidget(choiceField(pick(u"Property type", u"نوع العقار"),
                                  V3ProjectFilterForm::choices(form.type, V3ProjectFilterForm::options(items, "propertyTypes")),
                                  form.type, any, body, [&form](const QString& value) { form.type = value; }));
    m_year = amountField(pick(u"Handover year", u"سنة التسليم"), form.year, body, &form.year);
    column->addWidget(m_year);
    column->addWidget(choiceField(pick(u"Payment terms", u"شروط الدفع"),
                                  V3ProjectFilterForm::choices(form.payment, V3ProjectFilterForm::options(items, "paymentTags")),
                                  form.payment, any, body, [&form](const QString& value) { form.payment = value; }));
    column->addWidget(choiceField(
        pick(u"Availability", u"التوفر"),
        V3ProjectFilterForm::choices(form.availability, V3ProjectFilterForm::options(items, "availabilityStatus")),
        form.availability, any, body, [&form](const QString& value) { form.availability = value; }));
    auto* mapped = new KivoSwitchRow(pick(u"Only published locations", u"المواقع المنشورة فقط"), QString(),
                                     QStringLiteral("map_outlined"), body);
    mapped->setValue(form.mapped);
    // The handler sets both the form and the row, so the switch shows the value that would be
    // applied.
    connect(mapped, &KivoSwitchRow::toggled, this, [&form, mapped](bool on) {
        form.mapped = on;
        mapped->setValue(on);
    });
    column->addWidget(mapped);
    // Starts hidden and stays so until an apply brings a message. message() relies on this hidden
    // state, not on the label's text.
    m_message = page_text::label(QString(), page_text::Role::danger, body, true);
    m_message->setObjectName(QStringLiteral("v3-project-filters-message"));
    m_message->hide();
    column->addWidget(m_message);
    ZeltoLiquidButton* apply = page_buttons::primary(pick(u"Apply filters", u"تطبيق الفلاتر"), QStringLiteral("v3-apply-filters"), body);
    // `this->` is needed: inside the constructor the plain name `apply` means the button declared
    // above, not the method. The same holds for `reset` below.
    apply->setSyncAction([this] { this->apply(); });
    column->addWidget(apply);
    auto* reset = new KivoTextButton(pick(u"Reset filters", u"إعادة ضبط الفلاتر"), body);
    reset->setObjectName(QStringLiteral("v3-reset-filters"));
    connect(reset, &TapControl::tapped, this, [this] { this->reset(); });
    column->addWidget(reset, 0, Qt::AlignHCenter);
    // `body` was created without a parent; the scroll area takes ownership of it here, after its
    // layout has been filled.
    scroll->setWidget(body);
    frame->setBody(scroll);
}

V3ProjectFilters::~V3ProjectFilters() = default;

// The form does the checking and, when allowed, the change to the controller; this method just
// shows the outcome. The texts are read with the UI locale, the same one used for the completion
// labels.
void V3ProjectFilters::apply() {
    const V3ProjectFilterForm::Outcome outcome = m_form->apply(uiLocale(), m_controller, m_canRead);
    const auto errorOf = [&outcome](V3ProjectFilterForm::Field field) {
        // A field that has no entry yields an empty default. All three fields are therefore set on
        // every apply, so an error from the previous try does not linger on a field that now
        // passes.
        return outcome.fieldErrors.value(static_cast<int>(field));
    };
    m_minimum->setError(errorOf(V3ProjectFilterForm::Field::minimum));
    m_maximum->setError(errorOf(V3ProjectFilterForm::Field::maximum));
    m_year->setError(errorOf(V3ProjectFilterForm::Field::year));
    // The message appears twice: under the form, where it stays until the next apply, and as a
    // toast, which can be noticed even when the label is scrolled out of view.
    if (outcome.message) {
        page_text::setText(m_message, *outcome.message);
        m_message->show();
        page_toast::show(*outcome.message, AppToastType::error);
    } else {
        m_message->hide();
    }
    // Closing follows `closes` alone, not the absence of a message. It comes last because closing
    // the sheet may take this widget with it, so no member may be used afterwards.
    if (outcome.closes && m_close) {
        m_close();
    }
}

// Works on the controller's filters and leaves `m_form` and the fields untouched. That suits a
// sheet that closes on success, since the next one builds its form from the controller again. If
// the form's reset returns false, the sheet stays open with the user's entries.
void V3ProjectFilters::reset() {
    if (V3ProjectFilterForm::reset(m_controller, m_canRead) && m_close) {
        m_close();
    }
}

QString V3ProjectFilters::message() const {
    // isHidden() tells whether the label itself was hidden, whereas isVisible() would also be
    // false while the sheet is not on screen. The check is needed because hiding leaves the old
    // text in the label.
    return m_message->isHidden() ? QString() : m_message->text();
}

namespace v3_filter_sheets {

QWidget* generalFilters(IntelligenceV3Controller& controller, std::function<bool()> canRead, std::function<void()> close,
                        QWidget* parent) {
    auto* sheet = new QWidget(parent);
    sheet->setObjectName(QStringLiteral("v3-general-filters"));
    // This sheet is a plain QWidget with no member to hold the form, so the callbacks share it. It
    // lives until the last of them is destroyed.
    auto form = std::make_shared<V3GeneralFilterForm>(controller.filters());
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    // No `close` is passed on, so this title has no close button; `close` is used by the two
    // buttons at the bottom instead.
    column->addWidget(sheetTitle(pick(u"Intelligence filters", u"فلاتر الذكاء"), sheet, {}));
    column->addWidget(choiceField(pick(u"Area", u"المنطقة"), form->areaOptions(controller.areaNames()), form->area(),
                                  pick(u"All areas", u"كل المناطق"), sheet,
                                  [form](const QString& value) { form->setArea(value); }));
    column->addWidget(page_text::label(pick(u"Choose an area or show only buildings with a published map location.",
                                            u"اختر منطقة أو اعرض المباني ذات الموقع المنشور على الخريطة فقط."),
                                       page_text::Role::secondary, sheet, true));
    auto* mapped = new KivoSwitchRow(pick(u"Only buildings on the map", u"المباني على الخريطة فقط"), QString(),
                                     QStringLiteral("map_outlined"), sheet);
    mapped->setValue(form->mapped());
    QObject::connect(mapped, &KivoSwitchRow::toggled, sheet, [form, mapped](bool on) {
        form->setMapped(on);
        mapped->setValue(on);
    });
    column->addWidget(mapped);
    // The button callbacks run long after this function has returned, so they copy a plain
    // pointer. It does not keep the controller alive: the controller must outlive the sheet.
    IntelligenceV3Controller* target = &controller;
    ZeltoLiquidButton* apply = page_buttons::primary(pick(u"Apply filters", u"تطبيق الفلاتر"), QStringLiteral("v3-apply-filters"), sheet);
    apply->setSyncAction([form, target, canRead, close] {
        // The form's apply runs first and its result decides: on false the sheet stays open with
        // the choices still in the form. An empty `close` is allowed and leaves the sheet in
        // place.
        if (form->apply(*target, canRead) && close) {
            close();
        }
    });
    column->addWidget(apply);
    ZeltoLiquidButton* reset = page_buttons::secondary(pick(u"Reset filters", u"إعادة ضبط الفلاتر"), QStringLiteral("v3-reset-filters"), sheet);
    reset->setSyncAction([target, canRead, close] {
        // A static call that needs no form, so what was picked in this sheet plays no part in the
        // reset.
        if (V3GeneralFilterForm::reset(*target, canRead) && close) {
            close();
        }
    });
    column->addWidget(reset);
    return sheet;
}

ZeltoBottomSheet* openFilters(QWidget* context, IntelligenceV3Controller& controller, std::function<bool()> canRead) {
    IntelligenceV3Controller* target = &controller;
    // The layer is read once, when the sheet opens, and settles which form is built. Projects get
    // the full-height sheet with its own frame and scrolling; the other layers get a sheet sized
    // by its content.
    if (controller.layer() == IntelligenceV3Layer::projects) {
        return intelligence_sheets::openGuarded(
            context, target, canRead,
            [target, canRead](ZeltoBottomSheet* sheet, QWidget* parent) -> QWidget* {
                return new V3ProjectFilters(*target, canRead, [sheet] { sheet->close(); }, parent);
            },
            {.maxWidth = 680, .fullHeight = true});
    }
    return intelligence_sheets::openGuarded(
        context, target, canRead,
        [target, canRead, context](ZeltoBottomSheet* sheet, QWidget* parent) -> QWidget* {
            // Sized by its content up to 82 % of the window's height, scrolling beyond.
            auto* scroll = new QScrollArea(parent);
            scroll->setObjectName(QStringLiteral("v3-general-filters-scroll"));
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setAutoFillBackground(false);
            scroll->viewport()->setAutoFillBackground(false);
            // Built without a parent because the scroll area adopts it in setWidget(). The size
            // hint below is that of the finished content.
            QWidget* content = generalFilters(*target, canRead, [sheet] { sheet->close(); }, nullptr);
            content->setAutoFillBackground(false);
            scroll->setWidget(content);
            // In a window 1000 high the cap is 820: content that wants 500 gets 500, content that
            // wants 900 gets 820 and scrolls. The height is worked out once at opening and does
            // not follow later changes of the window's size.
            const int cap = static_cast<int>(context->window()->height() * v3_filter_sheets::kGeneralHeightShare);
            scroll->setFixedHeight(std::min(content->sizeHint().height(), cap));
            return scroll;
        },
        {.maxWidth = 640, .fullHeight = false});
}

QWidget* clusterList(IntelligenceV3Controller& controller, std::function<bool()> canRead, const QStringList& keys,
                     std::function<void(const IntelligenceV3EntityPtr&)> open, std::function<void()> close,
                     QWidget* parent) {
    // Has no parent yet; adding it to the surface's layout further down gives it one.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    column->addWidget(sheetTitle(pick(u"Records at this location", u"السجلات في هذا الموقع"), content, close));
    auto* list = new VirtualList(content);
    list->setObjectName(QStringLiteral("v3-cluster-list"));
    list->setAccessibleName(pick(u"Records at this location", u"السجلات في هذا الموقع"));
    list->setPlaceholder(pick(u"No records available", u"لا توجد سجلات متاحة"));
    column->addWidget(list, 1);
    auto* surface = new ZeltoSurface(ZeltoSurfaceRole::overlay, ZeltoSurfaceLevel::standard, parent);
    surface->setObjectName(QStringLiteral("v3-cluster-sheet"));
    surface->setRadius(28);
    auto* outer = new QVBoxLayout(surface);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(content);

    IntelligenceV3Controller* source = &controller;
    // Shared by `refresh`, which replaces the rows, and `openKey`, which looks a key up in them.
    // Both thus work on the rows the list is showing, and the vector lives as long as either
    // callback.
    auto rows = std::make_shared<std::vector<V3ClusterListRow>>();
    const auto refresh = [source, canRead, keys, list, rows] {
        *rows = v3ClusterListRows(uiLocale(), source->visible(), keys, canRead && canRead());
        std::vector<VirtualCard> cards;
        cards.reserve(rows->size());
        for (const V3ClusterListRow& row : *rows) {
            VirtualCard card;
            card.key = row.entity->key();
            card.title = row.title;
            // One card line for each line of text: "A\nB" gives two. An empty subtitle still gives
            // one, empty, line, because split() returns a single empty string for it.
            for (const QString& line : row.subtitle.split(QLatin1Char('\n'))) {
                card.subtitle.push_back(VirtualCardLine{line});
            }
            // The chevron is an action of its own with its own signal, which is connected below to
            // the same `openKey` as the row.
            card.actions.push_back(VirtualCardAction{QStringLiteral("open"), QStringLiteral("chevron_right"), {},
                                                     row.title, false, true});
            cards.push_back(std::move(card));
        }
        list->setRows(std::move(cards));
    };
    // Fills the list once by hand, since the signal reports just the changes that come after
    // connecting.
    refresh();
    // `list` is the connection's context, so the connection ends with it and `refresh` cannot run
    // on a deleted list.
    QObject::connect(source, &IntelligenceV3Controller::changed, list, refresh);
    const auto openKey = [rows, open, close](const QString& key) {
        // A key that has left the rows since it was shown matches nothing, and the press is
        // ignored.
        for (const V3ClusterListRow& row : *rows) {
            if (row.entity->key() == key) {
                // Copied before `close` and `open` run. Either may lead to a refresh that replaces
                // `*rows`, and `row` would then refer to a destroyed element. The return below
                // matters for the same reason: the loop must not go on over rows that may have
                // changed.
                const IntelligenceV3EntityPtr entity = row.entity;
                if (close) {
                    // Closing first clears the list sheet out of the way before the record opens.
                    close();
                }
                if (open) {
                    open(entity);
                }
                return;
            }
        }
    };
    QObject::connect(list, &VirtualList::opened, surface, openKey);
    // The action's id and rectangle are ignored, so any action on a card opens its record.
    QObject::connect(list, &VirtualList::actionTriggered, surface,
                     [openKey](const QString& key, const QString&, const QRect&) { openKey(key); });
    return surface;
}

ZeltoBottomSheet* openClusterList(QWidget* context, IntelligenceV3Controller& controller, std::function<bool()> canRead,
                                  const QStringList& keys, std::function<void(const IntelligenceV3EntityPtr&)> open) {
    // The check comes before anything is built, because openPlain, unlike openGuarded, is not
    // handed `canRead`. Callers must expect nullptr when access is missing.
    if (!canRead || !canRead()) {
        return nullptr;
    }
    IntelligenceV3Controller* source = &controller;
    return intelligence_sheets::openPlain(
        context,
        [source, canRead, keys, open, context](ZeltoBottomSheet* sheet) {
            QWidget* list = clusterList(*source, canRead, keys, open, [sheet] { sheet->close(); }, nullptr);
            // The height is fixed at opening: 720 in a window 1000 high, however few records there
            // are. The virtual list has the stretch, so it takes what the title leaves.
            list->setFixedHeight(static_cast<int>(context->window()->height() * 0.72));
            return list;
        },
        {.maxWidth = 700, .fullHeight = true});
}

}  // namespace v3_filter_sheets
