#include "Accessible.h"

#include <ole2.h>
#include <oleacc.h>

#include <new>

namespace platform::win32 {

namespace {

// The accessibility and COM libraries, loaded when a reader first asks, on
// the one thread that runs the windows: a run that no reader reads does not
// pay for them at its start (some 0.6 MB more working set under Wine). COM
// stays initialised on that thread to the end of the run, since a reader may
// hold the objects it was given as long as it likes.
struct LoadedLibraries {
    decltype(&::CreateStdAccessibleObject) CreateStdAccessibleObject = nullptr;
    decltype(&::LresultFromObject) LresultFromObject = nullptr;
    decltype(&::SysAllocStringLen) SysAllocStringLen = nullptr;
};

template <class Function>
bool Find(HMODULE library, const char *name, Function &function) {
    if (library == nullptr) return false;
    // Through the generic function type, which the compiler takes as no
    // claim about the function's own type.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
    return function != nullptr;
}

bool Load(LoadedLibraries &libraries) noexcept {
    // From the system's folder only, never from the program's or the current one.
    HMODULE ole32 = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    HMODULE oleaut32 = LoadLibraryExW(L"oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    HMODULE oleacc = LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    decltype(&::CoInitializeEx) coInitializeEx = nullptr;
    if (!Find(ole32, "CoInitializeEx", coInitializeEx) ||
        !Find(oleacc, "CreateStdAccessibleObject", libraries.CreateStdAccessibleObject) ||
        !Find(oleacc, "LresultFromObject", libraries.LresultFromObject) ||
        !Find(oleaut32, "SysAllocStringLen", libraries.SysAllocStringLen))
        return false;
    // A thread that another part of the process put into the multi-threaded
    // apartment can hand out objects too.
    const HRESULT initialised = coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return SUCCEEDED(initialised) || initialised == RPC_E_CHANGED_MODE;
}

const LoadedLibraries *Libraries() noexcept {
    static LoadedLibraries libraries;
    static const bool loaded = Load(libraries);
    return loaded ? &libraries : nullptr;
}

bool IsSelf(const VARIANT &child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The system's object for a control's client area with the control's own
// name and description. Everything else, and whatever concerns a child of
// it, is the system's object's answer.
class AccessibleObject final : public IAccessible, public IOleWindow {
public:
    // Takes over the reference to system.
    AccessibleObject(const LoadedLibraries &libraries, HWND window, IAccessible *system,
                      const ReaderTexts &texts)
        : libraries_(libraries), window_(window), system_(system), name_(texts.Name),
          description_(texts.Description) {}
    AccessibleObject(const AccessibleObject &) = delete;
    AccessibleObject &operator=(const AccessibleObject &) = delete;

    // IUnknown, for both interfaces.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override {
        if (object == nullptr) return E_POINTER;
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible))
            *object = static_cast<IAccessible *>(this);
        else if (id == __uuidof(IOleWindow))
            *object = static_cast<IOleWindow *>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IOleWindow: the window it stands for, as a reader asks of any object.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND *window) override {
        if (window == nullptr) return E_POINTER;
        *window = window_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IAccessible: the two texts of its own.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override {
        if (IsSelf(child) && !name_.empty()) return Copy(name_, name);
        return system_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override {
        if (IsSelf(child) && !description_.empty()) return Copy(description_, description);
        return system_->get_accDescription(child, description);
    }

    // IDispatch and the rest of IAccessible: the system's object.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override {
        return system_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo **info) override {
        return system_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR *names, UINT count, LCID locale,
                                            DISPID *ids) override {
        return system_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS *parameters, VARIANT *result, EXCEPINFO *exception,
                                     UINT *wrongArgument) override {
        return system_->Invoke(member, id, locale, flags, parameters, result, exception, wrongArgument);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override {
        return system_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override {
        return system_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **object) override {
        return system_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override {
        return system_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override {
        return system_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override {
        return system_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override {
        return system_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, LONG *topic) override {
        return system_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override {
        return system_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *child) override { return system_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *children) override {
        return system_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override {
        return system_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return system_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG *left, LONG *top, LONG *width, LONG *height,
                                          VARIANT child) override {
        return system_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT *end) override {
        return system_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT *child) override {
        return system_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return system_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return system_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return system_->put_accValue(child, value);
    }

private:
    ~AccessibleObject() { system_->Release(); }

    // The reader frees what it gets.
    HRESULT Copy(const std::wstring &text, BSTR *out) const {
        if (out == nullptr) return E_POINTER;
        *out = libraries_.SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    const LoadedLibraries &libraries_;
    HWND window_;
    IAccessible *system_;
    const std::wstring name_;
    const std::wstring description_;
    LONG references_ = 1;
};

}  // namespace

bool AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam, const ReaderTexts &texts,
                     LRESULT &answer) noexcept {
    // lParam carries the object's number as a DWORD.
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return false;
    if (texts.Name.empty() && texts.Description.empty()) return false;
    const LoadedLibraries *libraries = Libraries();
    if (libraries == nullptr) return false;
    IAccessible *system = nullptr;
    if (FAILED(libraries->CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                    reinterpret_cast<void **>(&system))))
        return false;
    AccessibleObject *object = nullptr;
    try {
        object = new AccessibleObject(*libraries, window, system, texts);
    } catch (...) {  // out of memory copying the texts: the system's answer, then
        system->Release();
        return false;
    }
    const LRESULT result =
        libraries->LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible *>(object));
    // The reader holds its own reference once it has the answer.
    object->Release();
    if (result < 0) return false;  // a failure's HRESULT
    answer = result;
    return true;
}

}  // namespace platform::win32
