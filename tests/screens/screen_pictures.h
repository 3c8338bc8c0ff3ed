// Pictures of screens for a person to look at (both languages, both themes), written only where
// ZELTO_TEST_PICTURES names a folder.
#pragma once

#include "support/test_paths.h"
#include "ui/app_theme/app_fonts.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace screen_pictures {

// The folder the pictures go to (empty: none are asked for); the bundled fonts are loaded when there is one.
inline QString folder() {
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (!pictures.isEmpty()) {
        (void)app_fonts::loadBundledFonts(
            QFileInfo(test_paths::appBinary()).absoluteDir().filePath(QStringLiteral("data")));
    }
    return pictures;
}

// "<language>-<theme>", e.g. "ar-dark".
inline QString variant(bool arabic, bool dark) {
    return QStringLiteral("%1-%2").arg(arabic ? u"ar" : u"en", dark ? u"dark" : u"light");
}

// Shows `widget` alone on the themed page canvas at `size` in the current direction and writes
// "<folder>/<name>.png"; `widget` goes with the canvas unless it is taken back (`keep`).
inline void save(QWidget* widget, const QSize& size, const QString& name, bool keep = false) {
    ZeltoAppCanvas canvas;
    presentation::applyTheme(&canvas);
    canvas.setLayoutDirection(DesignContext::instance().layoutDirection());
    auto* column = new QVBoxLayout(&canvas);
    column->setContentsMargins(0, 0, 0, 0);
    widget->setParent(&canvas);
    column->addWidget(widget);
    canvas.resize(size);
    canvas.show();
    QTest::qWait(120);
    canvas.grab().save(folder() + u'/' + name + QStringLiteral(".png"));
    if (keep) {
        widget->setParent(nullptr);
    }
}

}  // namespace screen_pictures
