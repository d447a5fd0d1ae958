// How long the error report takes to come up for field texts of growing
// length: from making the box to its first paint, for the report box and for
// the plain message box it replaced (which lays out the whole text). Prints
// the median of several runs in milliseconds. Goal: under 50 ms for 1 MB.
// Usage: bench_report_box [--plain-too]   (on any Qt platform; run.sh uses Xvfb)
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MessageBox.h"
#include "ReportBox.h"

namespace {

std::string FieldReport(std::size_t length) {
    std::string text(1, '\'');
    text.append(length, '7');
    text.append("' is not a valid integer value.");
    return text;
}

// Milliseconds from making box to its being painted on the screen.
template <class Make>
double TimeToShown(const Make &make) {
    QElapsedTimer timer;
    timer.start();
    auto box = make();
    box->show();
    QApplication::processEvents();  // the expose and the first paint
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    box->hide();
    delete box;
    QApplication::processEvents();
    return ms;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Fastest(const std::vector<double> &values) { return *std::min_element(values.begin(), values.end()); }

}  // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    const bool plainToo = argc > 1 && std::strcmp(argv[1], "--plain-too") == 0;
    std::printf("%-14s %22s %16s\n", "field text", "report box ms (median, fastest)", plainToo ? "plain box ms" : "");
    for (const std::size_t length : {std::size_t{100}, std::size_t{3000}, std::size_t{20000}, std::size_t{1} << 20}) {
        const std::string text = FieldReport(length);
        std::vector<double> runs;
        for (int i = 0; i < 11; ++i)
            runs.push_back(TimeToShown([&] {
                return new platform::qt::TReportBox(text, platform::TextSpan{1, length}, "Bench",
                                                platform::MB_OK | platform::MB_ICONERROR);
            }));
        double plain = 0;
        if (plainToo)
            plain = TimeToShown([&] {
                auto *box = new QMessageBox;
                box->setTextFormat(Qt::PlainText);
                box->setWindowTitle(QStringLiteral("Bench"));
                box->setText(QString::fromStdString(text));
                box->setIcon(QMessageBox::Critical);
                box->setStandardButtons(QMessageBox::Ok);
                return box;
            });
        std::printf("%8zu bytes %14.2f %9.2f", length, Median(runs), Fastest(runs));
        if (plainToo) std::printf(" %16.2f", plain);
        std::printf("\n");
    }
    return 0;
}
