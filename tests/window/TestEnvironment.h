// Start-up shared by the window tests: a pinned zone and locale, the offscreen
// platform unless the caller chose one, one application object, and every
// error report captured instead of shown.
#pragma once

#include <QApplication>
#include <QtTest>
#include <ctime>
#include <string>
#include <vector>

#include "MessageBox.h"
#include "TApplication.h"

struct Report {
    std::string text, caption;
    unsigned flags;
};

inline std::vector<Report> &Reports() {
    static std::vector<Report> reports;
    return reports;
}

// Every report goes into Reports() instead of a box on the screen.
inline void CaptureReports() {
    platform::SetMessageBoxFunction([](const std::string &text, const std::string &caption, unsigned flags) {
        Reports().push_back({text, caption, flags});
        return platform::IDOK;
    });
}

template <class TestCase>
int RunWindowTest(int argc, char **argv, const char *locale) {
    qputenv("TZ", "UTC");
    tzset();
    qputenv("LC_ALL", locale);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    platform::TApplication application(argc, argv);
    CaptureReports();
    TestCase test;
    return QTest::qExec(&test, argc, argv);
}
