// How long the error report takes to come up for field texts of growing
// length: from making the box to its first paint, for the report box and for
// the plain message box it replaced (which lays out the whole text). Prints
// the median of eleven runs in milliseconds, wall and processor time.
// Goal: under 50 ms for 1 MB.
// Usage: bench_report_box [--plain-too]   (on any Qt platform; run.sh uses Xvfb)
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <algorithm>
#include <ctime>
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

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Times {
    double wall, cpu;  // milliseconds
};

// From making box to its being painted on the screen: wall time, and the
// processor time of the program's thread (which a busy machine does not
// inflate as much).
template <class Make>
Times TimeToShown(const Make &make) {
    QElapsedTimer timer;
    timer.start();
    const double cpu = ThreadCpuMs();
    auto box = make();
    box->show();
    QApplication::processEvents();  // the expose and the first paint
    const Times times{static_cast<double>(timer.nsecsElapsed()) / 1e6, ThreadCpuMs() - cpu};
    box->hide();
    delete box;
    QApplication::processEvents();
    return times;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}



}  // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    const bool plainToo = argc > 1 && std::strcmp(argv[1], "--plain-too") == 0;
    std::printf("%-14s %28s %28s\n", "field text", "report box: wall ms, cpu ms", plainToo ? "plain box: wall ms, cpu ms" : "");
    for (const std::size_t length : {std::size_t{100}, std::size_t{3000}, std::size_t{20000}, std::size_t{1} << 20}) {
        const std::string text = FieldReport(length);
        std::vector<double> walls, cpus;
        for (int i = 0; i < 11; ++i) {
            const Times times = TimeToShown([&] {
                return new platform::qt::TReportBox(platform::BoxReport(text, platform::TextSpan{1, length}), "Bench",
                                                    platform::TMessageBoxKind::Error);
            });
            walls.push_back(times.wall);
            cpus.push_back(times.cpu);
        }
        Times plain{0, 0};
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
        std::printf("%8zu bytes %17.2f %10.2f", length, Median(walls), Median(cpus));
        if (plainToo) std::printf(" %17.2f %10.2f", plain.wall, plain.cpu);
        std::printf("\n");
    }
    return 0;
}
