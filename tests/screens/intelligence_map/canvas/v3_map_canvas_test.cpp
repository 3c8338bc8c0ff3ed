// The intelligence map's canvas offscreen: its controls named in both languages, the header that
// collapses while the map moves (fit turning into "Show search and filters"), pins pressed by their
// accessible names, camera events and buttons handed to the workspace, the map's sheets, every text
// readable in light and dark, and the chrome laid over a panning map from its kept pictures.
#include "screens/intelligence_map/canvas/v3_map_canvas.h"
#include "kivo/map/map_marker_proxy.h"
#include "kivo/map/map_view.h"
#include "kivo/overlays/overlay_controls.h"
#include "locale/app_language.h"
#include "probes/contrast_probe.h"
#include "screens/intelligence_map/canvas/v3_insight_views.h"
#include "screens/intelligence_map/canvas/v3_map_sheets.h"
#include "support/no_tiles.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/kivo_controls.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QGraphicsEffect>
#include <QLabel>
#include <QScrollBar>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

// Collects what the canvas reports through its hooks. Marker and badge taps share one list, in
// order of arrival. The hooks hold a reference to this object, so each test declares it before the
// canvas and it is destroyed after it.
struct Heard {
    std::vector<MapEvent> events;
    QStringList taps;
    QStringList actions;
};

// Builds the canvas the tests share: 900 by 640, with no tiles and no map animations, already
// shown. At 640 high it is above the 500 under which the header starts to scroll.
std::unique_ptr<IntelligenceV3MapCanvas> canvas(Heard& heard) {
    IntelligenceV3MapCanvas::Hooks hooks;
    hooks.cameraChanged = [&heard](const MapEvent& event) { heard.events.push_back(event); };
    hooks.markerTapped = [&heard](const QString& key) { heard.taps.append(key); };
    hooks.badgeTapped = [&heard](const QString& id) { heard.taps.append(id); };
    // The five plain hooks have one type, so a loop over pointers to them can fill them all. The
    // name is captured by value because each hook runs long after its turn of the loop; the
    // pointers are done with before the hooks are moved into the canvas.
    for (auto [slot, name] : {std::pair{&hooks.fitResults, "fit"}, std::pair{&hooks.showChrome, "show"},
                              std::pair{&hooks.recenter, "recenter"}, std::pair{&hooks.mapStyle, "style"},
                              std::pair{&hooks.mapKey, "key"}}) {
        *slot = [&heard, name] { heard.actions.append(QString::fromLatin1(name)); };
    }
    auto made = std::make_unique<IntelligenceV3MapCanvas>(std::move(hooks), LatLng{25.2048, 55.2708}, 10.5,
                                                          std::make_shared<NoTiles>());
    made->resize(900, 640);
    made->mapView()->setAnimationsEnabled(false);
    made->show();
    return made;
}

// Makes a drawing of one marker and its face, ready to be merged into another. The key opens the
// accessible name, which is how a test finds the pin, and a count above 1 makes it a group. The
// name is copied to the face before the marker is moved from.
V3MapDrawing pin(const QString& key, LatLng at, int count = 1) {
    V3MapDrawing drawing;
    MapMarker marker;
    marker.id = QStringLiteral("v3-map-marker:") + key;
    marker.position = at;
    marker.anchor = {0.5, 0.5};
    marker.accessibleName = key + QStringLiteral(" · Approved building point");
    V3MarkerFace face;
    face.pin.count = count;
    face.pin.label = marker.accessibleName;
    drawing.add(std::move(marker), std::move(face));
    return drawing;
}

// Gives null when no button has that object name; the tests use the result directly, so renaming a
// button in the canvas means changing the names here as well.
ZeltoOverlayCircleButton* button(QWidget* root, const char* name) {
    return root->findChild<ZeltoOverlayCircleButton*>(QString::fromLatin1(name));
}

}  // namespace

TEST(V3MapCanvas, ControlsAreNamedInBothLanguagesAndRunTheirActions) {
    Heard heard;
    auto shown = canvas(heard);
    EXPECT_EQ(button(shown.get(), "v3-map-fit")->accessibleName(), QStringLiteral("Fit results"));
    EXPECT_EQ(button(shown.get(), "v3-map-recenter")->accessibleName(), QStringLiteral("Recenter"));
    EXPECT_EQ(button(shown.get(), "v3-map-style")->accessibleName(), QStringLiteral("Map style"));
    EXPECT_EQ(button(shown.get(), "v3-map-key")->accessibleName(), QStringLiteral("Map key"));
    EXPECT_EQ(button(shown.get(), "v3-attribution-open")->toolTip(), QStringLiteral("Map attribution"));
    for (const char* name : {"v3-map-fit", "v3-map-recenter", "v3-map-style", "v3-map-key"}) {
        button(shown.get(), name)->activate();
    }
    // The list is compared whole, so each press must run its own hook once and in the order of the
    // presses.
    EXPECT_EQ(heard.actions, (QStringList{"fit", "recenter", "style", "key"}));

    // The attribution opens with its text and closes again.
    button(shown.get(), "v3-attribution-open")->activate();
    auto* attribution = shown->findChild<QWidget*>(QStringLiteral("v3-attribution"));
    ASSERT_TRUE(attribution->isVisible());
    EXPECT_EQ(attribution->findChild<QLabel*>()->text(), QStringLiteral("© OpenStreetMap contributors"));
    // The style changes while the attribution stands open, so the text has to change in the open
    // panel and not only the next time it is opened.
    shown->setBasemap(V3Basemap::satellite);
    EXPECT_EQ(attribution->findChild<QLabel*>()->text(), QStringLiteral("© Esri"));
    shown->findChild<TapControl*>(QStringLiteral("v3-attribution-close"))->activate();
    EXPECT_FALSE(attribution->isVisible());

    // The language is set first and the event is then sent by hand. sendEvent returns after the
    // canvas has handled it, so the new names can be read at once.
    app_language::set(u"ar");
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(shown.get(), &change);
    EXPECT_EQ(button(shown.get(), "v3-map-fit")->accessibleName(), QStringLiteral("عرض النتائج"));
    EXPECT_EQ(button(shown.get(), "v3-map-recenter")->accessibleName(), QStringLiteral("إعادة التمركز"));
    EXPECT_EQ(button(shown.get(), "v3-map-key")->accessibleName(), QStringLiteral("مفتاح الخريطة"));
    EXPECT_EQ(button(shown.get(), "v3-attribution-open")->toolTip(), QStringLiteral("مصادر الخريطة"));
    // The language is shared by the whole process, so English is put back for the tests that
    // follow. Only EXPECT checks stand between the switch and this line, so a failed one can't
    // skip it.
    app_language::set(u"en");
}

TEST(V3MapCanvas, HeaderCollapsesWhileHiddenAndFitBecomesShowSearch) {
    Heard heard;
    auto shown = canvas(heard);
    auto* header = new QLabel(QStringLiteral("Intelligence Map"));
    header->setMinimumHeight(60);
    shown->setHeader(header);
    auto* area = shown->findChild<QWidget*>(QStringLiteral("v3-header-area"));
    ASSERT_TRUE(area->isVisible());
    // A missing height counts as 0 and fails here; once the header has folded away, the height
    // must be missing and not merely zero.
    EXPECT_GE(shown->headerHeight().value_or(0), 60);
    shown->setChromeHidden(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !area->isVisible(); }, 5000));
    EXPECT_FALSE(shown->headerHeight().has_value());
    EXPECT_FALSE(button(shown.get(), "v3-map-fit")->isVisible());
    auto* show = button(shown.get(), "v3-map-show-chrome");
    ASSERT_TRUE(show->isVisible());
    EXPECT_EQ(show->accessibleName(), QStringLiteral("Show search and filters"));
    show->activate();
    // The button only reports the wish. The test then plays the owner's part and brings the chrome
    // back itself.
    EXPECT_EQ(heard.actions, QStringList{"show"});
    shown->setChromeHidden(false);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return area->isVisible() && button(shown.get(), "v3-map-fit")->isVisible(); }, 5000));
}

// A drag's first frame is the map's: the map paints it with the chrome as it stood, and the chrome starts
// folding away on the turn of the event loop that follows that paint.
TEST(V3MapCanvas, TheChromeFoldsAfterTheMapPaintsTheDragsFirstFrame) {
    Heard heard;
    auto shown = canvas(heard);
    // The window must be exposed first, so that the paint caught below belongs to the drag and not
    // to the window's first showing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.get()));
    auto* fit = button(shown.get(), "v3-map-fit");
    struct FirstPaint : QObject {
        QWidget* fit = nullptr;
        std::optional<bool> fitShown;  // at the map's first paint after the fold was asked for
        // A filter sees the paint before the map handles it, so it reads the fit button as it
        // stands when the map's frame begins. Only the first paint is kept, and returning false
        // lets the event go on to the map.
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && !fitShown) {
                fitShown = fit->isVisible();
            }
            return false;
        }
    } first;
    first.fit = fit;
    shown->mapView()->installEventFilter(&first);
    // The fold is asked for before the pan, as the harder order: the request is already pending
    // when the map's frame comes, and the chrome must still wait for it.
    shown->setChromeHidden(true);
    shown->mapView()->camera().panBy({12, 0}, MapEventSource::Gesture);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.fitShown.has_value(); }, 5000));
    EXPECT_TRUE(*first.fitShown) << "the chrome was laid out again before the map's frame";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fit->isVisible(); }, 5000));
    shown->mapView()->removeEventFilter(&first);
}

// Each fold after the first starts from the header in full: setting the run's values must not lay the
// header out folded away for a frame (which hides it and drops what the panels over the map keep).
TEST(V3MapCanvas, EveryFoldStartsFromTheFullHeader) {
    Heard heard;
    auto shown = canvas(heard);
    auto* header = new QLabel(QStringLiteral("Intelligence Map"));
    header->setMinimumHeight(60);
    shown->setHeader(header);
    auto* area = shown->findChild<QWidget*>(QStringLiteral("v3-header-area"));
    // Counting Hide events catches a header that is hidden and shown again within one call, which
    // a look at isVisible() afterwards would miss.
    struct HideCounter : QObject {
        int hides = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            hides += event->type() == QEvent::Hide ? 1 : 0;
            return false;
        }
    } counter;
    area->installEventFilter(&counter);
    // The first round starts from a fresh canvas; the second and third start from the values a
    // finished fold and unfold have left behind, which is the case this test is about.
    for (int fold = 0; fold < 3; ++fold) {
        const int before = counter.hides;
        const int height = area->height();
        shown->setChromeHidden(true);
        // Checked with no turn of the event loop since the call, so a header laid out folded away
        // for even a moment shows up as one more hide or another height.
        EXPECT_EQ(counter.hides, before) << "fold " << fold;
        EXPECT_EQ(area->height(), height) << "fold " << fold;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !area->isVisible(); }, 5000));
        shown->setChromeHidden(false);
        // Unfolded in full again before the next fold.
        ASSERT_TRUE(QTest::qWaitFor([&] { return area->isVisible() && area->height() == height; }, 5000));
    }
}

TEST(V3MapCanvas, AFullHeaderFoldsWithoutAScrollBarAndAShortWindowScrollsIt) {
    Heard heard;
    auto shown = canvas(heard);
    auto* header = new QLabel(QStringLiteral("Intelligence Map"));
    header->setMinimumHeight(120);
    shown->setHeader(header);
    auto* area = shown->findChild<QScrollArea*>(QStringLiteral("v3-header-area"));
    ASSERT_NE(area, nullptr);
    // 640 high: the header stands in full; while it folds it is laid cut to its shown rows.
    shown->setChromeHidden(true);
    // Long enough for the fold to have started and short enough for it still to be running, so the
    // values read next lie between full and gone.
    QTest::qWait(100);
    ASSERT_TRUE(area->isVisible());
    auto* cache = qobject_cast<KivoContentCache*>(header->graphicsEffect());
    ASSERT_NE(cache, nullptr);
    // A cache with no cut height counts as the full 120 and fails, so the check passes only if the
    // header is really cut at this moment.
    EXPECT_LT(cache->shownHeight().value_or(120), 120) << "caught while folding";
    // The reported height in full is 128 here, the header's 120 and 8 more, so anything below it
    // means that the space kept for the header shrinks along with the fold.
    EXPECT_LT(shown->headerHeight().value_or(128), 128);
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    // With the 100 ms above, this makes 350 ms, enough for the fold to end before the header is
    // called back.
    QTest::qWait(250);
    shown->setChromeHidden(false);
    QTest::qWait(320);
    // Under 500 high the header scrolls inside at most 0.45 of the height.
    shown->resize(900, 200);
    QApplication::processEvents();
    // 200 high is under the limit, so the header may take 0.45 of it: 0.45 × 200 = 90. Its content
    // needs at least 120, so it has to scroll.
    EXPECT_EQ(area->height(), 90);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
}

TEST(V3MapCanvas, PinsArePressedByNameAndCameraEventsReachTheWorkspace) {
    Heard heard;
    auto shown = canvas(heard);
    V3MapDrawing pins = pin(QStringLiteral("buildings:a"), {25.2048, 55.2708});
    V3MapDrawing group = pin(QStringLiteral("buildings:b"), {25.22, 55.30}, 4);
    // Each drawing from pin() holds one marker and one face, so the first of each belong together
    // and can be added as a pair.
    pins.add(group.markers.front(), group.faces.begin().value());
    shown->setPins(std::move(pins));
    QTest::qWait(20);
    QStringList names;
    for (MapMarkerProxy* proxy : shown->findChildren<MapMarkerProxy*>()) {
        names.append(proxy->accessibleName());
    }
    EXPECT_TRUE(names.contains(QStringLiteral("buildings:a · Approved building point")));
    for (MapMarkerProxy* proxy : shown->findChildren<MapMarkerProxy*>()) {
        if (proxy->accessibleName().startsWith(QLatin1String("buildings:b"))) {
            // Presses the pin through the meta-object system by the name of the method, so
            // activate has to stay invokable that way.
            QMetaObject::invokeMethod(proxy, "activate");
        }
    }
    // The tap carries the bare key, without the "v3-map-marker:" that pin() puts before it in the
    // marker's id.
    EXPECT_EQ(heard.taps, QStringList{"buildings:b"});

    // Setting up the canvas may already have reported camera events; they are dropped so that
    // front() is the pan below.
    heard.events.clear();
    shown->mapView()->camera().panBy({30, 0}, MapEventSource::Gesture);
    shown->moveCamera({25.1, 55.1}, 12);
    // A move may report more than one event, so only the ends are checked: the first comes from
    // the gesture and the last from the program's move.
    ASSERT_GE(heard.events.size(), 2U);
    EXPECT_EQ(heard.events.front().source, MapEventSource::Gesture);
    EXPECT_EQ(heard.events.back().source, MapEventSource::Controller);
    EXPECT_NEAR(shown->camera().zoom, 12, 1e-9);
}

TEST(V3MapSheets, BasemapChoicesAndMapKeyRows) {
    V3BasemapChoices choices(V3Basemap::dark);
    ASSERT_EQ(choices.rows().size(), 3U);
    // The rows are known by their place: the second is dark and the third is satellite, as the
    // press below confirms. A new style put between them would shift these indexes.
    EXPECT_FALSE(choices.rows()[0]->isChecked());
    EXPECT_TRUE(choices.rows()[1]->isChecked()) << "the radio mark on the current style";
    std::optional<V3Basemap> chosen;
    QObject::connect(&choices, &V3BasemapChoices::chosen, [&chosen](V3Basemap style) { chosen = style; });
    choices.rows()[2]->activate();
    EXPECT_EQ(chosen, V3Basemap::satellite);

    V3MapKeyPanel key;
    QStringList texts;
    for (QLabel* label : key.findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Building group · tap to zoom")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Saved building")));
    // The samples are read by their place among the children, so the test holds their order too:
    // the group of 12 second, the selected pin third and the saved one last.
    const QList<V3MapPin*> samples = key.findChildren<V3MapPin*>();
    ASSERT_EQ(samples.size(), 4);
    EXPECT_EQ(samples[1]->face().count, 12);
    EXPECT_TRUE(samples[2]->face().selected);
    EXPECT_TRUE(samples[3]->face().saved);
}

namespace {

// Every face the map draws: single pins (selected, saved and compared), a group, a station on a metro
// line, a yield badge over its circle and an area's activity label.
void drawEveryFace(IntelligenceV3MapCanvas& shown) {
    V3MapDrawing pins = pin(QStringLiteral("buildings:a"), {25.2048, 55.2708});
    V3MapDrawing more = pin(QStringLiteral("buildings:b"), {25.23, 55.31}, 12);
    V3MapDrawing marked = pin(QStringLiteral("buildings:c"), {25.18, 55.23});
    // The face is copied so that its three marks can be set, then added with the marker it came
    // with.
    V3MarkerFace face = marked.faces.begin().value();
    face.pin.selected = true;
    face.pin.saved = true;
    face.pin.compared = true;
    pins.add(more.markers.front(), more.faces.begin().value());
    pins.add(marked.markers.front(), face);
    shown.setPins(std::move(pins));
    V3MapDrawing transit;
    transit.shapes.polylines.push_back({{{25.15, 55.15}, {25.25, 55.35}}, QColor(0xD7, 0x19, 0x20), 3.0, {}});
    transit.shapes.polylines.push_back({{{25.12, 55.22}, {25.19, 55.40}}, QColor(0x1E, 0x6B, 0xD6), 3.0, {2.0, 5.0 / 3.0}});
    MapMarker station;
    station.id = QStringLiteral("v3-transit-station:0");
    station.position = {25.20, 55.2775};
    station.anchor = {0.5, 0.5};
    station.passThrough = true;
    V3MarkerFace stationFace;
    stationFace.kind = V3MarkerFace::Kind::station;
    stationFace.icon = QStringLiteral("train");
    transit.add(station, stationFace);
    shown.setTransit(std::move(transit));
    V3MapDrawing insights;
    // Each circle shares its centre with a label added below, so the text is drawn over the tint.
    // The fills let the map through: an alpha of 46 out of 255 is about 18%, and 61 is about 24%.
    insights.shapes.circles.push_back({{25.24, 55.24}, 32, QColor(0x20, 0x9C, 0x76, 46), QColor(0x20, 0x9C, 0x76, 204), 1.5});
    insights.shapes.circles.push_back({{25.16, 55.33}, 45, QColor(0xD9, 0x56, 0x65, 61), QColor(0xD9, 0x56, 0x65), 1.5});
    MapMarker badge;
    badge.id = QStringLiteral("v3-market-badge:b1");
    badge.position = {25.24, 55.24};
    badge.anchor = {0.5, 0.5};
    badge.zIndex = 2;
    V3MarkerFace badgeFace;
    badgeFace.kind = V3MarkerFace::Kind::badge;
    badgeFace.text = QStringLiteral("6.5%");
    badgeFace.word = QStringLiteral("YIELD");
    badgeFace.colour = QColor(0x20, 0x9C, 0x76);
    badgeFace.fill = QColor(0x10, 0x3F, 0x35);
    insights.add(badge, badgeFace);
    // Starts as a copy of the badge to keep its anchor and zIndex; the id and the position must be
    // replaced, or two markers would share them. The face is made new, so it takes over none of
    // the badge's colours.
    MapMarker area = badge;
    area.id = QStringLiteral("v3-area-activity:a1");
    area.position = {25.16, 55.33};
    V3MarkerFace areaFace;
    areaFace.kind = V3MarkerFace::Kind::area;
    areaFace.text = QStringLiteral("42");
    areaFace.word = QStringLiteral("Business Bay");
    insights.add(area, areaFace);
    shown.setInsights(std::move(insights));
}

}  // namespace

TEST(V3MapCanvas, TextsReadInLightAndDarkInBothLanguages) {
    // Names a folder for keeping the pictures. When the variable is not set the string is empty
    // and nothing is saved, but the contrast is checked all the same.
    const QString folder = qEnvironmentVariable("ZELTO_INTELLIGENCE_MAP_PICTURES");
    for (const char* language : {"en", "ar"}) {
        app_language::set(QString::fromLatin1(language));
        for (const bool dark : {false, true}) {
            // The theme and the language are set before the canvas is made, so each of the four
            // pairs is built in its own colours and words from the start.
            DesignContext::instance().setDarkMode(dark);
            Heard heard;
            auto shown = canvas(heard);
            button(shown.get(), "v3-attribution-open")->activate();
            drawEveryFace(*shown);
            QTest::qWait(30);
            // Counts within one canvas: 0 is the map alone and 1 the map under the sheet, as in
            // intelligence-map-canvas-en-light-0.png.
            int picture = 0;
            const auto check = [&] {
                const QImage shot = shown->grab().toImage();
                if (!folder.isEmpty()) {
                    shot.save(QStringLiteral("%1/intelligence-map-canvas-%2-%3-%4.png")
                                  .arg(folder, QString::fromLatin1(language), dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                  .arg(picture++));
                }
                // Both the widgets and the picture are handed over. ADD_FAILURE doesn't stop the
                // test, so one run lists each unreadable text in each language and theme.
                for (const contrast_probe::ContrastFault& fault : contrast_probe::contrastFaults(shown.get(), shot)) {
                    ADD_FAILURE() << language << (dark ? " dark " : " light ") << fault.text.toStdString() << " "
                                  << fault.ratio << ":1";
                }
            };
            check();
            // The map key in its sheet over the map.
            showZeltoLiquidBottomSheet(shown.get(), [](ZeltoBottomSheet*) { return new V3MapKeyPanel; });
            // Gives the sheet time to come up, so that its texts are judged where they come to
            // rest.
            QTest::qWait(400);
            check();
        }
    }
    // The loop ends in Arabic, and both settings outlive the test, so they are set again for the
    // tests that follow.
    app_language::set(u"en");
    DesignContext::instance().setDarkMode(true);
}

TEST(V3MapCanvas, RightToLeftPutsTheHeaderAndTheStartControlsOnTheRight) {
    Heard heard;
    auto shown = canvas(heard);
    auto* header = new QLabel(QStringLiteral("خريطة الذكاء"));
    header->setMinimumHeight(60);
    shown->setHeader(header);
    // The direction is turned on a canvas already laid out and still in English, so the mirroring
    // must come from the layout direction and not from the language.
    shown->setLayoutDirection(Qt::RightToLeft);
    QTest::qWait(20);
    auto* area = shown->findChild<QWidget*>(QStringLiteral("v3-header-area"));
    // QRect::right() is the last column inside the rectangle, one less than x plus width: with a
    // width of 900 and a margin of 12 it is 900 - 12 - 1 = 887.
    EXPECT_EQ(area->geometry().right(), shown->width() - 12 - 1);
    // The buttons sit inside a column, so their own x says nothing about the canvas; mapTo gives
    // the place to compare with the middle.
    EXPECT_GT(button(shown.get(), "v3-map-fit")->mapTo(shown.get(), QPoint()).x(), shown->width() / 2);
    EXPECT_LT(button(shown.get(), "v3-map-style")->mapTo(shown.get(), QPoint()).x(), shown->width() / 2);
}

namespace {

// Counts the paint events of a widget and everything inside it.
struct PaintCount : QObject {
    int paints = 0;
    // Watches the widgets that exist at this moment; a child added later is not counted. So the
    // counters are made once the chrome is complete.
    explicit PaintCount(QWidget* root) {
        root->installEventFilter(this);
        for (QWidget* inside : root->findChildren<QWidget*>()) {
            inside->installEventFilter(this);
        }
    }
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// The padding of 12 at the left keeps the text off the panel's edge, which leaves plain glass at x
// = 6, where the theme test samples a pixel.
ZeltoSurface* panelWithText(const QString& text) {
    auto* label = new QLabel(text);
    label->setMinimumHeight(48);
    auto* panel = glass_panel::glassPanel(label, {.borderRadius = 8, .padding = QMargins(12, 6, 12, 6),
                                                  .role = ZeltoSurfaceRole::chrome});
    return panel;
}

// A glass header and status strip given to the canvas.
std::pair<ZeltoSurface*, ZeltoSurface*> withChrome(IntelligenceV3MapCanvas& canvas) {
    ZeltoSurface* header = panelWithText(QStringLiteral("Intelligence Map"));
    ZeltoSurface* strip = panelWithText(QStringLiteral("Loading buildings"));
    canvas.setHeader(header);
    canvas.setStatusStrip(strip);
    return {header, strip};
}

}  // namespace

// The chrome over the map draws nothing of the map: a pan repaints the map and lays the header, the
// status strip and the button columns over it from their kept pictures, painting none of their own
// widgets; a live theme switch draws them again in the new colours.
TEST(V3MapCanvas, ChromeIsLaidOverAPanningMapFromItsPictureAndRedrawnOnAThemeSwitch) {
    // Set before the canvas is made, so that the first pictures kept are the light ones.
    DesignContext::instance().setDarkMode(false);
    Heard heard;
    auto shown = canvas(heard);
    const auto [header, strip] = withChrome(*shown);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.get()));
    // Lets the first painting finish and the pictures be taken, so that the counters below start
    // from settled chrome.
    QTest::qWait(50);

    auto* area = shown->findChild<QWidget*>(QStringLiteral("v3-header-area"));
    // The button's parent is the column itself, so the other widgets in it are watched as well.
    QWidget* column = button(shown.get(), "v3-map-fit")->parentWidget();
    std::vector<std::unique_ptr<PaintCount>> chrome;
    for (QWidget* piece : {static_cast<QWidget*>(header), static_cast<QWidget*>(strip), column}) {
        chrome.push_back(std::make_unique<PaintCount>(piece));
    }
    PaintCount map(shown->mapView());
    for (int frame = 0; frame < 5; ++frame) {
        // The first turn asks for the place and zoom the canvas was made with, so only four of the
        // five moves change the view; asking for at least 3 map paints leaves room for two that
        // are merged.
        shown->mapView()->camera().moveTo({{25.2048 + 0.002 * frame, 55.2708}, 10.5, 0}, MapEventSource::Gesture);
        QTest::qWait(20);
    }
    EXPECT_GE(map.paints, 3);
    for (const auto& piece : chrome) {
        EXPECT_EQ(piece->paints, 0);
    }

    // A point of the header's glass, away from its text.
    const QPoint glass = area->mapTo(shown.get(), QPoint(6, area->height() / 2));
    // The samples are taken after the paint counts have been checked, since grabbing the canvas
    // may itself cause painting.
    const QRgb light = shown->grab().toImage().pixel(glass);
    DesignContext::instance().setDarkMode(true);
    QTest::qWait(50);
    EXPECT_GT(chrome[0]->paints, 0);
    const QRgb dark = shown->grab().toImage().pixel(glass);
    EXPECT_NE(dark, light);
    // The same as the header drawn afresh, without its picture.
    header->graphicsEffect()->setEnabled(false);
    // With its effect off, the header paints itself straight into the grab. The same colour as
    // before shows that the kept picture was renewed and not left over from the light theme.
    EXPECT_EQ(shown->grab().toImage().pixel(glass), dark);
}

// While the header folds, the header, the status strip and the controls are laid from their pictures where
// the fold has them (the header cut, the rest on its way up) and drawn again only where the fold leaves
// them.
TEST(V3MapCanvas, WhileTheHeaderFoldsTheChromeIsLaidFromItsPictures) {
    Heard heard;
    auto shown = canvas(heard);
    const auto [header, strip] = withChrome(*shown);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.get()));
    QTest::qWait(50);
    QWidget* column = button(shown.get(), "v3-map-style")->parentWidget();
    auto* stripCache = qobject_cast<KivoContentCache*>(strip->graphicsEffect());
    auto* columnCache = qobject_cast<KivoContentCache*>(column->graphicsEffect());
    ASSERT_NE(stripCache, nullptr);
    ASSERT_NE(columnCache, nullptr);
    // Both places are noted before the fold, to tell a picture laid higher from a widget that has
    // really moved.
    const int stripTop = strip->y();
    const int columnTop = column->y();
    std::vector<std::unique_ptr<PaintCount>> chrome;
    for (QWidget* piece : {static_cast<QWidget*>(header), static_cast<QWidget*>(strip), column}) {
        chrome.push_back(std::make_unique<PaintCount>(piece));
    }

    shown->setChromeHidden(true);
    // Falls in the middle of the fold. At this point no piece may have painted, not even the
    // header, which is being cut.
    QTest::qWait(120);
    for (const auto& piece : chrome) {
        EXPECT_EQ(piece->paints, 0) << "caught while folding";
    }
    EXPECT_EQ(strip->y(), stripTop) << "stands still";
    EXPECT_LT(stripCache->shift().y(), 0) << "laid on its way up";
    // One shift for both, so the strip and the buttons travel together and the gap between them
    // doesn't change on the way.
    EXPECT_EQ(columnCache->shift(), stripCache->shift());
    EXPECT_LT(shown->headerHeight().value_or(0), header->height() + 8);

    // 370 ms after the start the fold is over and the pieces take their final places.
    QTest::qWait(250);
    EXPECT_FALSE(shown->headerHeight().has_value());
    // The shift has to go back to zero when the widget itself moves up; kept on top of the new
    // place, it would lay the picture too high by the same distance again.
    EXPECT_EQ(stripCache->shift(), QPoint());
    EXPECT_LT(strip->y(), stripTop) << "stands where the fold left it";
    EXPECT_LT(column->y(), columnTop);
    // Drawn there once (a paint of the piece and one of each widget inside), at most twice.
    const auto twice = [](QWidget* piece) { return 2 * (1 + static_cast<int>(piece->findChildren<QWidget*>().size())); };
    // The count runs from before the fold and nothing was painted halfway, so it is all due to the
    // landing. A piece with one widget inside may reach 2 × (1 + 1) = 4.
    EXPECT_LE(chrome[1]->paints, twice(strip));
    EXPECT_LE(chrome[2]->paints, twice(column));
}
