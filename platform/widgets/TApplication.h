// The application object: the message loop with its idle step, the main
// window, the title, the current hint with its handler, and the error report.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Exception.h"

class QApplication;

namespace platform {

class TForm;

class TApplication : public QObject {
    Q_OBJECT

public:
    // Uses the running QApplication, or makes one from argc and argv. Reads
    // the decimal separator and takes the program's picture "MAINICON" as the
    // icon when there is one.
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Makes a Form owned by the application and stores it in reference; the
    // first form made becomes the main window.
    template <class Form>
    void CreateForm(Form *&reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        Adopt(std::move(form));
    }

    TForm *MainForm() const { return mainForm_; }

    // Shows the main window as the start-up request asks and runs the loop
    // until the main window is closed. Returns the exit code, 0.
    int Run();

    // Fixed when the application object is made (ApplicationTitle.h); UTF-8.
    const std::string &Title() const { return title_; }

    // The current hint. Assigning the text it already holds does nothing; a
    // different text is stored and the hint handler is called once.
    const QString &Hint() const { return hint_; }
    void SetHint(const QString &hint);

    // The hint-handler slot: object and one of its methods, called with the
    // application as the sender.
    template <class Object>
    void SetOnHint(Object *object, void (Object::*method)(QObject *sender)) {
        onHint_ = [object, method](QObject *sender) { (object->*method)(sender); };
    }
    bool HasOnHint() const { return static_cast<bool>(onHint_); }

    // The error report: the message, with a full stop added after a last
    // character above ".", in a box modal to the program, captioned with the
    // title, with the stop icon and one OK button. Returns once it is closed,
    // with the window that was active before active again. The idle step
    // stands still meanwhile.
    // quoted marks the user's own text within message, which the box shows
    // apart from the words around it.
    void ShowException(const std::string &message, const std::optional<TextSpan> &quoted = std::nullopt);

    // The idle step: the hint of the control under the mouse pointer becomes
    // the current hint. Runs whenever the loop is about to wait.
    void Idle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Adopt(std::unique_ptr<TForm> form);

    std::unique_ptr<QApplication> ownApplication_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm *mainForm_ = nullptr;
    std::string title_;
    QString hint_;
    std::function<void(QObject *)> onHint_;
    bool reporting_ = false;
};

// The one application object while it exists, else null.
extern TApplication *Application;

}  // namespace platform
