// The screen tests' walk through both languages and themes: each case run in English and Arabic, light
// and dark, with the pictures folder at hand, and every text and icon of a page held to its contrast.
#pragma once

#include "locale/app_language.h"
#include "probes/contrast_probe.h"
#include "support/test_paths.h"
#include "ui/presentation/design_context.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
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

}  // namespace screen_pictures
