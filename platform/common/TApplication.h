// The application object: the message loop with its idle step, the main
// form, the title, the current hint with its handler, the error report and
// the program's pictures.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Backend.h"
#include "Exception.h"
#include "Picture.h"
#include "ReportBoxText.h"
#include "TObject.h"

namespace platform {

class TForm;

class TApplication : public TObject {
public:
    // Starts the backend (argc and argv are the window system's), takes the
    // title from the program file's name and the picture "MAINICON" among
    // pictures as the program's icon. Throws Exception for a picture that
    // does not decode.
    TApplication(int &argc, char **argv, std::span<const TPictureResource> pictures = {});
    ~TApplication() override;

    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Makes a Form owned by the application and stores it in reference; the
    // first form made becomes the main form.
    template <class Form>
    void CreateForm(Form *&reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        Adopt(std::move(form));
    }

    TForm *MainForm() const { return mainForm_; }

    // Shows the main form as the start-up request asks and runs the loop
    // until the main form is closed. Returns the exit code, 0.
    int Run();
    // Ends the loop.
    void Terminate();

    // Fixed when the application object is made (ApplicationTitle.h).
    const std::string &Title() const { return title_; }

    // The current hint. Assigning the text it already holds does nothing; a
    // different text is stored and the hint handler is called once.
    const std::string &Hint() const { return hint_; }
    void SetHint(std::string hint);

    // The hint-handler slot: object and one of its methods, called with the
    // application as the sender. Empty until set.
    template <class Object>
    void SetOnHint(Object *object, void (Object::*method)(TObject *Sender)) {
        onHint_ = [object, method](TObject *Sender) { (object->*method)(Sender); };
    }

    // The error report: the message, with a full stop added after a last
    // character above "." (ReportText), in a box modal to the program,
    // captioned with the title, with the stop icon and one OK button. Returns
    // once it is closed. The idle step stands still meanwhile. quoted marks
    // the user's own text within message (Exception::Quoted()), which the
    // system's box shows set off from the words around it.
    void ShowException(const std::string &message, const std::optional<TextSpan> &quoted = std::nullopt);

    // The idle step: the long part of the hint of the control under the
    // mouse pointer becomes the current hint. The backend runs it whenever
    // the loop is about to wait; it never throws.
    void Idle() noexcept;

    // The decoded picture of that name, or null.
    const TPicture *Picture(std::string_view name) const;

    // For backends and test drivers.
    backend::TApplicationPeer &Peer() const { return *peer_; }

private:
    void Adopt(std::unique_ptr<TForm> form);

    struct NamedPicture {
        std::string_view name;
        TPicture picture;
    };

    std::unique_ptr<backend::TApplicationPeer> peer_;
    std::vector<NamedPicture> pictures_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm *mainForm_ = nullptr;
    std::string title_;
    std::string hint_;
    TNotifyEvent onHint_;
    bool reporting_ = false;
};

// The one application object while it exists, else null.
extern TApplication *Application;

}  // namespace platform
