// The screen tests' pictures: the walk through both languages and themes (each case run in English and
// Arabic, light and dark, with the pictures folder at hand, every text and icon of a page held to its
// contrast), and pictures of screens for a person to look at, written only where ZELTO_TEST_PICTURES names
// a folder.
#pragma once

#include "locale/app_language.h"
#include "probes/contrast_probe.h"
#include "support/test_paths.h"
#include "ui/app_theme/app_fonts.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QTest>
#include <QWidget>

#include <functional>
#include <string>

namespace screen_pictures {

// The folder the tests leave their pictures in, made when missing.
inline QDir folder() {
    const QDir pictures(test_paths::picturesDir());
    QDir().mkpath(pictures.path());
    return pictures;
}

// Runs `body` in English and in Arabic, each in the light and then the dark theme; English and the dark
// theme are set again after.
inline void inEachLanguageAndTheme(const std::function<void(const char* language, bool dark)>& body) {
    for (const char* language : {"en", "ar"}) {
        app_language::set(QString::fromLatin1(language));
        for (const bool dark : {false, true}) {
            DesignContext::instance().setDarkMode(dark);
            body(language, dark);
        }
    }
    app_language::set(u"en");
    DesignContext::instance().setDarkMode(true);
}

// Fails the test for every text and icon of `root` that does not read against the pixels of `shot`
// behind it, naming `where`.
inline void expectReadable(QWidget* root, const QImage& shot, const std::string& where) {
    for (const contrast_probe::ContrastFault& fault : contrast_probe::contrastFaults(root, shot)) {
        ADD_FAILURE() << where << ": " << fault.text.toStdString() << " " << fault.ratio << ":1 "
                      << fault.foreground.name().toStdString() << " on " << fault.background.name().toStdString();
    }
}

// "en light", "ar dark" and so on, for the messages.
inline std::string caseName(const char* language, bool dark) {
    return std::string(language) + (dark ? " dark" : " light");
}


// The folder the pictures for a person go to (empty: none are asked for); the bundled fonts are loaded
// when there is one.
inline QString requestedFolder() {
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (!pictures.isEmpty()) {
        (void)app_fonts::loadBundledFonts(
            QFileInfo(test_paths::appBinary()).absoluteDir().filePath(QStringLiteral("data")));
    }
    return pictures;
}

// "<language>-<theme>", e.g. "ar-dark", for the pictures' names.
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
    canvas.grab().save(requestedFolder() + u'/' + name + QStringLiteral(".png"));
    if (keep) {
        widget->setParent(nullptr);
    }
}

}  // namespace screen_pictures
