// Watches for the modal message box that a step of a test opens, and hands it
// to the test once it is up. The box runs a loop of its own inside the step,
// so the test can only reach it from a timer; a single zero-time shot may fire
// before the box is there (the click may pass through the event loop first,
// more so on a loaded machine), and then nothing closes the box and the test
// hangs. The watch looks on every round of whichever loop runs, for a while.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <utility>

class ModalBoxWatch {
public:
    // inspect sees the box once and must close it.
    explicit ModalBoxWatch(std::function<void(QMessageBox &)> inspect, int patienceMs = 20000)
        : inspect_(std::move(inspect)), patienceMs_(patienceMs) {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(5);
    }
    ~ModalBoxWatch() { timer_.stop(); }
    ModalBoxWatch(const ModalBoxWatch &) = delete;
    ModalBoxWatch &operator=(const ModalBoxWatch &) = delete;

    bool Seen() const { return seen_; }

private:
    void Look() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr) {
            if (clock_.elapsed() > patienceMs_) timer_.stop();
            return;
        }
        timer_.stop();
        seen_ = true;
        inspect_(*box);
    }

    std::function<void(QMessageBox &)> inspect_;
    int patienceMs_;
    QElapsedTimer clock_;
    QTimer timer_;
    bool seen_ = false;
};
