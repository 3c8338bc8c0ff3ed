// The gallery's catalogue: one builder per design-system control, each making a widget to photograph.
#include "gallery_controls.h"

#include "gallery_kivo.h"
#include "gallery_page_kit.h"
#include "gallery_map.h"

#include "components/add_item_dialogs.h"
#include "components/appearance/appearance_dialog.h"
#include "components/date_range/date_range_picker.h"
#include "kivo/pages/glass_scaffold.h"
#include "components/price_widget.h"
#include "screens/splash/signal_loader/signal_loader.h"
#include "screens/maintenance/maintenance_screen.h"
#include "screens/placeholders/placeholder_page.h"
#include "ui/appearance/appearance_controller.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/keyboard_host.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/page_identity.h"
#include "ui/controls/shimmer.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPromise>
#include <QVBoxLayout>

namespace gallery {
namespace {

// A start-up loader state that lives as long as `owner` (the loader only reads it).
class LoaderStateHolder final : public QObject {
public:
    using QObject::QObject;
    // Held by value, so its address stays the same for as long as the holder lives, and pointers
    // handed out by galleryLoaderState() end with it.
    ZeltoSignalController state;
};

// Each call makes a fresh holder as a child of `owner`, so two loaders on the same host never
// share a stage or a failure. Qt deletes the holder along with `owner`; the returned pointer is
// borrowed, must not be deleted, and must not be used after that.
ZeltoSignalController* galleryLoaderState(QObject* owner) {
    return &(new LoaderStateHolder(owner))->state;
}

// Stacks the children from top to bottom in list order inside a new box parented to `host`. The
// box takes ownership of every child, which is why the builders below can create their widgets
// without a parent. Unlike row(), it adds no stretch, so spare height is shared out among the
// children according to their size policies.
QWidget* column(QWidget* host, const QList<QWidget*>& children, int spacing = 12) {
    auto* box = new QWidget(host);
    auto* layout = new QVBoxLayout(box);
    // Without this the style's default layout margins would inset the controls.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* child : children) {
        child->setParent(box);
        layout->addWidget(child);
    }
    return box;
}

// The colour is copied out of the design palette when the label is made. A later change of palette
// does not reach it, so the design must be applied before this is called. The label has no parent;
// column() or a layout has to adopt it.
QLabel* caption(const QString& text) {
    auto* label = new QLabel(text);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, design::palette().textSecondary);
    label->setPalette(p);
    return label;
}

// Paints the names known to app_icons as a grid, eight to a row in 56 px cells. The constructor's
// height and the painting both rely on those two numbers, so change them together or rows will be
// clipped or leave a gap.
class IconSheet final : public QWidget {
public:
    // Adding 7 before the integer division rounds up to whole rows: 17 names give 24 / 8 = 3 rows
    // and 168 px, 16 names give 23 / 8 = 2 rows and 112 px, and an empty list gives zero height.
    // The width is left to the parent; the eighth icon ends at x = 436, so a narrower sheet cuts
    // it off.
    IconSheet() { setFixedHeight(((int(app_icons::names().size()) + 7) / 8) * 56); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QStringList names = app_icons::names();
        for (int i = 0; i < names.size(); ++i) {
            // A 32 px icon with 12 px on every side fills its 56 px cell. Index 10 lands in column
            // 2 of row 1, at x = 124 and y = 68.
            const QRectF box((i % 8) * 56 + 12, (i / 8) * 56 + 12, 32, 32);
            // The palette is read on every paint, so a repaint picks up the current text colour,
            // unlike caption(), which keeps the one it was built with.
            app_icons::paint(p, box, names[i], design::palette().textPrimary);
        }
    }
};

QWidget* labelled(const QString& text, QWidget* panelChild) {
    auto* label = new QLabel(text, panelChild);
    // Wrapping lets long copy grow downwards in a narrow panel instead of forcing the panel wider.
    label->setWordWrap(true);
    return label;
}

}  // namespace

// The copy is resolved at the moment of the call, so a widget keeps the wording that applied when
// it was built. Decoding as UTF-8 matters because some of the literals here contain a middle dot,
// which is outside ASCII.
QString uiCopy(const char* english) {
    return DesignContext::instance().copy(QString::fromUtf8(english));
}

// The box is created without a parent and takes ownership of the children; the caller has to place
// the box in a layout or give it a parent.
QWidget* row(const QList<QWidget*>& children, int spacing) {
    auto* box = new QWidget();
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* child : children) {
        layout->addWidget(child);
    }
    // Takes up the spare width so the children stay packed at the leading edge, which is the
    // right-hand side in a right-to-left layout.
    layout->addStretch(1);
    return box;
}

// Calling this builds no widget: every entry stores a function that does so when it is run, so
// copy, colours and dates are read at that point and not here. The last member is a function
// taking the built widget, for controls that need a further step such as a press, focus or
// waiting; it is null where there is none. Names are not checked for duplicates.
QList<Entry> catalogue() {
    QList<Entry> entries;
    entries.append({QStringLiteral("appearance_dialog"), 520, [](QWidget* host) {
                        auto* dialog = new ThemeSelectionDialog(zeltoAppearanceController(), {}, host);
                        dialog->setMinimumHeight(1400);
                        return dialog;
                    }, nullptr});
    entries.append({QStringLiteral("glass_surfaces"), 560, [](QWidget* host) {
                        auto* grid = new QWidget(host);
                        auto* layout = new QGridLayout(grid);
                        layout->setSpacing(16);
                        const QMargins pad(16, 16, 16, 16);
                        // The label starts without a parent, so whatever panel it is passed to has
                        // to adopt it.
                        auto make = [](const QString& text) { return labelled(text, nullptr); };
                        layout->addWidget(glass_panel::glassPanel(make(uiCopy("glassPanel · overview")), {.padding = pad}), 0, 0);
                        layout->addWidget(glass_panel::glassPanelV1(make(uiCopy("glassPanelV1 · raised")), pad), 0, 1);
                        layout->addWidget(glass_panel::glassPanelV2(make(uiCopy("glassPanelV2 · inset")), {.padding = pad}), 1, 0);
                        layout->addWidget(glass_panel::glassPanelV4(make(uiCopy("glassPanelV4 · raised")), {.padding = pad}), 1, 1);
                        layout->addWidget(glass_panel::glassPanelColored(make(uiCopy("glassPanelColored")),
                                                                         colors::argb(0xFFFF5A1F), pad), 2, 0);
                        layout->addWidget(glass_panel::glassPanel(make(uiCopy("overlay role")),
                                                                  {.padding = pad, .role = ZeltoSurfaceRole::overlay}), 2, 1);
                        BoxDecoration plain;
                        plain.color = QColor(Qt::white);
                        plain.radius = BorderRadiusSpec{CornerRadii::all(16)};
                        auto* box = new ZeltoLiquidContainer(plain);
                        // One dimension is left open and the other is fixed at 96, because this
                        // container is given no content that could lend it a size.
                        box->setBoxSize(std::nullopt, 96.0);
                        // There is no text inside the container, so this name is what assistive
                        // tools have to describe it.
                        box->setAccessibleName(uiCopy("Liquid container"));
                        layout->addWidget(box, 3, 0);
                        BoxDecoration brand;
                        brand.color = colors::argb(0xFFFF5A1F);
                        brand.radius = BorderRadiusSpec{CornerRadii::all(16)};
                        auto* brandBox = new ZeltoLiquidContainer(brand);
                        brandBox->setBoxSize(std::nullopt, 40.0);
                        layout->addWidget(brandBox, 3, 1);
                        return grid;
                    }, nullptr});
    entries.append({QStringLiteral("form_fields"), 420, [](QWidget* host) {
                        auto* normal = new GlassTextField(uiCopy("Full name"), uiCopy("Your name"));
                        auto* filled = new GlassTextField(uiCopy("E-mail"), uiCopy("name@example.com"));
                        filled->setText(QStringLiteral("agent@zelto.ae"));
                        auto* error = new GlassTextField(uiCopy("Phone"), uiCopy("05x xxx xxxx"));
                        // Set directly, because nothing is typed or validated while the widget is
                        // being built.
                        error->setError(uiCopy("Enter a valid phone number"));
                        auto* disabled = new GlassTextField(uiCopy("Agency"), uiCopy("Disabled"), 0.9);
                        disabled->setEnabled(false);
                        return column(host, {normal, filled, error, disabled});
                    }, nullptr});
    entries.append({QStringLiteral("app_bars"), 720, [](QWidget* host) {
                        GlassAppBar::Config config;
                        config.title = uiCopy("Deals");
                        config.icon = QStringLiteral("dashboard_customize");
                        config.showBack = true;
                        config.canGoBack = true;
                        // The null member means no handler is attached to either action; they are
                        // here for their looks.
                        config.actions = {{QStringLiteral("refresh"), nullptr, uiCopy("Reload")},
                                          {QStringLiteral("help_outline"), nullptr, uiCopy("Help")}};
                        auto* glassBar = new GlassAppBar(config);
                        GlobalGlassAppBar::Options options;
                        options.title = uiCopy("Market monitor");
                        options.icon = QStringLiteral("dashboard_customize");
                        // An empty lambda still counts as a set callback, so a check for whether
                        // reloading is available succeeds while a press does nothing. Leaving the
                        // option unset would not be equivalent.
                        options.onReload = [] {};
                        auto* global = new GlobalGlassAppBar(options);
                        auto* classic = zeltoLiquidAppBarWidget(uiCopy("Profile"), std::nullopt, std::nullopt, {},
                                                                new ZeltoBackButton(48), true);
                        auto* branded = zeltoLiquidAppBarWidget(uiCopy("Wallet"), colors::argb(0xFFFF5A1F),
                                                                QColor(Qt::white), {}, nullptr, false);
                        auto* backs = new QWidget();
                        // Inside this builder the name `row` hides the helper row(). The layout is
                        // therefore put together by hand, and it keeps the style's default
                        // margins, which the helper would have removed.
                        auto* row = new QHBoxLayout(backs);
                        row->addWidget(new ZeltoBackButton(36));
                        row->addWidget(new ZeltoBackButton(52));
                        row->addStretch(1);
                        return column(host, {glassBar, global, classic, branded, backs});
                    }, nullptr});
    entries.append({QStringLiteral("buttons"), 420, [](QWidget* host) {
                        auto* primary = new ZeltoLiquidButton(uiCopy("Continue"));
                        primary->setSyncAction([] {});
                        auto* white = new ZeltoLiquidButton(uiCopy("Secondary"));
                        white->setFill(QColor(Qt::white));
                        white->setSyncAction([] {});
                        auto* disabled = new ZeltoLiquidButton(uiCopy("Disabled"));
                        disabled->setSyncAction([] {});
                        disabled->setButtonEnabled(false);
                        auto* glass = new ZeltoLiquidButton(uiCopy("Glass variant"));
                        glass->setGlass(true);
                        glass->setSyncAction([] {});
                        auto* busy = new ZeltoLiquidButton(uiCopy("Saving"));
                        // The function that runs on the built widget finds the button by this
                        // exact name; change both strings together.
                        busy->setObjectName(QStringLiteral("busy_button"));
                        // The promise is started but never finished, so the action stays pending
                        // and the button can be shown busy. The action's lambda shares ownership
                        // to keep it alive: destroying an unfinished QPromise cancels and finishes
                        // its future, which would end the wait.
                        auto promise = std::make_shared<QPromise<void>>();
                        promise->start();
                        busy->setAction([promise] { return promise->future(); });
                        auto* tonal = new KivoButton(uiCopy("Reset appearance"), QStringLiteral("restart_alt"));
                        auto* tonalOff = new KivoButton(uiCopy("Disabled tonal"), QStringLiteral("restart_alt"));
                        tonalOff->setEnabled(false);
                        return column(host, {primary, white, disabled, glass, busy, tonal, tonalOff});
                    },
                    [](QWidget* built) {
                        // The search covers all descendants of the built column. If the name is
                        // not found, the press is skipped and the button is left idle.
                        if (auto* busy = built->findChild<ZeltoLiquidButton*>(QStringLiteral("busy_button"))) {
                            // The builder only installs the action; this is what sets it going,
                            // once the whole column exists.
                            busy->activate();
                        }
                    }});
    entries.append({QStringLiteral("settings_rows"), 460, [](QWidget* host) {
                        auto* group = new KivoGroup(uiCopy("Group title"), uiCopy("A footer under the group"));
                        auto* row = new KivoListRow(uiCopy("List row"), uiCopy("With a subtitle"),
                                                    QStringLiteral("devices"));
                        auto* choice = new KivoListRow(uiCopy("Choice row"), QString(), QStringLiteral("layers"));
                        choice->setChoice(true, true);
                        auto* toggle = new KivoSwitchRow(uiCopy("Switch row"), uiCopy("On"), QStringLiteral("speed"));
                        toggle->setValue(true);
                        auto* off = new KivoSwitchRow(uiCopy("Disabled switch"), QString(), QStringLiteral("gradient"));
                        off->setEnabled(false);
                        // The formatter rounds to a whole number, so 21.6 is written as "22" and
                        // no unit is added.
                        auto* slider = new KivoSliderRow(uiCopy("Blur strength"), 0, 32, 16,
                                                         [](double v) { return QString::number(qRound(v)); });
                        // Comes after construction, which passed 16, so the row is shown at 22
                        // instead, still inside its range of 0 to 32.
                        slider->setShownValue(22);
                        // The casts are needed because a braced list in a range-for must deduce
                        // one element type, and these rows are pointers to different classes.
                        for (QWidget* w : {static_cast<QWidget*>(row), static_cast<QWidget*>(choice),
                                           static_cast<QWidget*>(toggle), static_cast<QWidget*>(off),
                                           static_cast<QWidget*>(slider)}) {
                            group->addRow(w);
                        }
                        auto* loader = new KivoLoader(28);
                        return column(host, {group, loader});
                    }, nullptr});
    entries.append({QStringLiteral("bottom_sheet"), 480, [](QWidget* host) {
                        auto* page = new QWidget(host);
                        page->setMinimumHeight(420);
                        // In a layout, so the text starts at the reading direction's edge.
                        auto* layout = new QVBoxLayout(page);
                        layout->setContentsMargins(24, 24, 24, 24);
                        // Top alignment holds the label at its natural height against the upper
                        // edge; otherwise it would fill the page and centre its text vertically.
                        layout->addWidget(new QLabel(uiCopy("Page behind the sheet"), page), 0, Qt::AlignTop);
                        return page;
                    },
                    [](QWidget* built) {
                        BottomSheetOptions options;
                        options.showDragHandle = true;
                        (void)showZeltoLiquidBottomSheet(built, [](ZeltoBottomSheet*) {
                            // Built without a parent and returned, leaving it to the sheet to take
                            // it in.
                            auto* content = new QWidget();
                            auto* layout = new QVBoxLayout(content);
                            layout->setContentsMargins(24, 8, 24, 24);
                            layout->addWidget(new QLabel(uiCopy("Sheet content")));
                            auto* button = new ZeltoLiquidButton(uiCopy("Done"));
                            button->setSyncAction([] {});
                            layout->addWidget(button);
                            return content;
                        }, options);
                        // The sheet slides up on the app clock: photograph it once it has arrived.
                        QElapsedTimer timer;
                        timer.start();
                        // Events have to keep running during the wait, since a plain sleep would
                        // freeze the animation it is waiting for. Each pass handles events for
                        // about 20 ms at most and returns early when none are pending, so the loop
                        // ends shortly after 450 ms.
                        while (timer.elapsed() < 450) {
                            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                        }
                    }});
    entries.append({QStringLiteral("signal_loader"), 640, [](QWidget* host) {
                        // The state belongs to `host` and not to the loader, so the loader must
                        // not outlive `host`.
                        auto* controller = galleryLoaderState(host);
                        // Set before the loader is constructed, so the loader finds this stage
                        // from the start.
                        controller->setStage(ZeltoSignalStage::workspace);
                        // Language and theme are both picked when the builder runs; switching
                        // either one afterwards calls for a new build.
                        const bool arabic = DesignContext::instance().isArabic();
                        auto* loader = new ZeltoSignalLoader(controller,
                                                             design::theme().dark ? ZeltoSignalTheme::dark : ZeltoSignalTheme::light,
                                                             arabic ? ZeltoSignalLanguage::arabic : ZeltoSignalLanguage::english,
                                                             [] {});
                        loader->setMinimumHeight(620);
                        return loader;
                    }, nullptr});
    entries.append({QStringLiteral("signal_loader_failed"), 640, [](QWidget* host) {
                        auto* controller = galleryLoaderState(host);
                        // The failure is recorded before the loader exists. It stays confined to
                        // this entry because the state was freshly made for it.
                        controller->error();
                        const bool arabic = DesignContext::instance().isArabic();
                        auto* secondary = new ZeltoLiquidButton(uiCopy("Continue"));
                        secondary->setGlass(true);
                        secondary->setSyncAction([] {});
                        auto* loader = new ZeltoSignalLoader(controller,
                                                             design::theme().dark ? ZeltoSignalTheme::dark : ZeltoSignalTheme::light,
                                                             arabic ? ZeltoSignalLanguage::arabic : ZeltoSignalLanguage::english,
                                                             [] {}, secondary);
                        loader->setMinimumHeight(620);
                        return loader;
                    }, nullptr});
    entries.append({QStringLiteral("page_identity"), 480, [](QWidget* host) {
                        auto* identity = new ZeltoPageIdentity(uiCopy("Real-estate deals"));
                        return column(host, {identity});
                    }, nullptr});
    entries.append({QStringLiteral("keyboard_host"), 420, [](QWidget* host) {
                        auto* form = new QWidget();
                        auto* fields = new QVBoxLayout(form);
                        fields->addWidget(new GlassTextField(uiCopy("First field"), QString()));
                        fields->addWidget(new GlassTextField(uiCopy("Second field"), QString()));
                        // Keeps the two fields together at the top when the form is given more
                        // height than they need.
                        fields->addStretch(1);
                        auto* keyboardHost = new ZeltoKeyboardHost(form, host);
                        keyboardHost->setMinimumHeight(320);
                        return keyboardHost;
                    },
                    [](QWidget* built) {
                        // No object name is needed here: findChild prefers the match nearest to
                        // the built widget and, among siblings, the earliest. When no line edit is
                        // found, focus is left alone.
                        if (auto* edit = built->findChild<QLineEdit*>()) {
                            edit->setFocus();
                        }
                    }});
    entries.append({QStringLiteral("date_range_picker"), 420, [](QWidget* host) {
                        // Read once, so both ends of the range count from the same day even if
                        // midnight passes during the build. The range follows the calendar: built
                        // on the 10th, it runs from the 12th to the 16th, and addDays carries over
                        // month ends. Pictures taken on different days will therefore differ.
                        const QDate today = QDate::currentDate();
                        auto* picker = new CustomDateRangePicker(QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                                                                 QDateTime(QDate(2100, 1, 1), QTime(0, 0)),
                                                                 today.addDays(2), today.addDays(6), nullptr, nullptr, host);
                        picker->setMinimumHeight(620);
                        return picker;
                    }, [](QWidget*) {
                        // Photographed once its 400 ms entrance has run.
                        QElapsedTimer waited;
                        waited.start();
                        // The built widget is not needed, only time with events running so the
                        // entrance can advance. Waiting 500 ms leaves 100 ms to spare after the
                        // animation.
                        while (waited.elapsed() < 500) {
                            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                        }
                    }});
    entries.append({QStringLiteral("shimmer_and_placeholder"), 420, [](QWidget* host) {
                        auto* a = new ShimmerWidget(20.0, std::nullopt);
                        auto* b = new ShimmerWidget(64.0, 200.0);
                        auto* placeholder = placeHolderWidget(120.0, std::nullopt);
                        return column(host, {caption(uiCopy("Skeletons")), a, b, placeholder});
                    }, nullptr});
    entries.append({QStringLiteral("price_and_wallet"), 420, [](QWidget* host) {
                        auto* price = new PriceWidget(250000.0);
                        PriceWidget::Options hourly;
                        hourly.size = 14;
                        hourly.isHourlyService = true;
                        hourly.color = design::theme().scheme.onSurface;
                        auto* perHour = new PriceWidget(1250.5, hourly);
                        PriceWidget::Options free;
                        free.isFreeService = true;
                        auto* freeService = new PriceWidget(0.0, free);
                        // The future is already finished when it is returned, so the balance is
                        // there without waiting on any service.
                        auto* wallet = new WalletBalanceComponent([] { return QtFuture::makeReadyFuture(18250.75); });
                        // Yields a future that has already failed, to show the wallet without a
                        // balance. The order is fixed: start, store the exception, finish. The
                        // future shares its result state with the promise, so the error survives
                        // the local promise going out of scope.
                        auto* failing = new WalletBalanceComponent([]() -> QFuture<double> {
                            QPromise<double> promise;
                            promise.start();
                            promise.setException(std::make_exception_ptr(std::runtime_error("offline")));
                            promise.finish();
                            return promise.future();
                        });
                        return column(host, {price, perHour, freeService, wallet, failing});
                    }, nullptr});
    for (const auto& [name, kind] : {std::pair{QStringLiteral("add_known_language"), AddItemComponent::Kind::knownLanguage},
                                     std::pair{QStringLiteral("add_skill"), AddItemComponent::Kind::skill},
                                     std::pair{QStringLiteral("add_reason"), AddItemComponent::Kind::reason}}) {
        // `kind` is captured by value because the stored function runs long after this loop has
        // ended; a reference would dangle.
        entries.append({name, 420, [kind](QWidget* host) { return new AddItemComponent(kind, host); }, nullptr});
    }
    entries.append({QStringLiteral("glass_scaffold"), 720, [](QWidget* host) {
                        GlassScaffold::Options options;
                        options.title = uiCopy("CRM");
                        options.onReload = [] {};
                        // The panel is created without a parent and travels in the options, so the
                        // scaffold is the one that has to adopt it.
                        options.body = glass_panel::glassPanel(labelled(uiCopy("Page content"), nullptr),
                                                               {.padding = QMargins(24, 24, 24, 24)});
                        auto* scaffold = new GlassScaffold(options, host);
                        scaffold->setMinimumHeight(360);
                        return scaffold;
                    }, nullptr});
    // IconSheet's constructor takes no parent, so column() supplies the link to `host`.
    entries.append({QStringLiteral("icons"), 460, [](QWidget* host) { return column(host, {new IconSheet()}); }, nullptr});
    // Screens made of plain labels on the page canvas: their texts come from the applied palette alone.
    entries.append({QStringLiteral("screen_placeholder"), 480, [](QWidget* host) {
                        auto* page = new PlaceholderPage(QStringLiteral("welcome"), uiCopy("Welcome to ZELTO"), host);
                        page->setMinimumHeight(240);
                        return page;
                    }, nullptr});
    entries.append({QStringLiteral("screen_maintenance"), 480, [](QWidget* host) {
                        // The co_return makes this lambda a coroutine that completes at once, so a
                        // retry ends immediately with nothing done. Keep it free of captures: a
                        // coroutine reads them from the lambda object, which may be gone by the
                        // time a suspended body resumes.
                        auto* screen = new MaintenanceModeScreen([]() -> QCoro::Task<void> { co_return; }, host);
                        screen->setMinimumHeight(520);
                        return screen;
                    }, nullptr});
    // The three further lists are added entry by entry behind those above, so the order of these
    // calls is the order of the result.
    entries.append(kivoCatalogue());
    entries.append(pageKitCatalogue());
    entries.append(mapCatalogue());
    return entries;
}

}  // namespace gallery
