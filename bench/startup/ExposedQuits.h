// Ends the event loop the first time a window of the program is exposed, so
// that a process's run time is its start-up up to the window on the screen.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

class ExposedQuits : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Expose) {
            auto *window = qobject_cast<QWindow *>(watched);
            if (window != nullptr && window->isExposed()) QCoreApplication::quit();
        }
        return false;
    }
};
