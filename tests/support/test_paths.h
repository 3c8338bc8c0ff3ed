#pragma once
// Where the tests and the benchmarks find the checkout and the built programs. The paths are read at run
// time from zelto_test_paths.txt beside the executable (tests/ and bench/CMakeLists.txt write it), never
// compiled in:
// a checkout in another folder then compiles the same objects and reuses the compiler cache's.
#include <QString>

namespace test_paths {

// The checkout's root, or a path under it: source(u"README.md").
QString sourceDir();
QString source(const QString& relative);
// The built programs (zelto_app, and zelto_app_scripted, which follows a UI script), and the folder the
// end-to-end roads leave their pictures in.
QString appBinary();
QString scriptedAppBinary();
QString demoBackendBinary();
QString picturesDir();
// The benchmarks' yardstick, a bare Qt Widgets window (bench/ only).
QString bareWindowBinary();

}  // namespace test_paths
