// The error report in the page: a modal dialog captioned with the title, with
// the stop icon, the report's text and one OK button. The page takes no other
// input while it is open; closing it gives the focus back to where it was.
// Ctrl+C copies the whole report, as it was given, not what the box shows.
#include "PageScript.h"

#include "MessageBox.h"
#include "ReportBox.h"
#include "ReportBoxText.h"
#include "WebPage.h"

// clang-format off
CT_PAGE_ASYNC_JS(void, ct_report_show, (const char *shown, const char *full, const char *caption, int stop), {
    var text = UTF8ToString(shown), whole = UTF8ToString(full), title = UTF8ToString(caption);
    var before = document.activeElement;
    var dialog = document.createElement('dialog');
    dialog.className = 'ct-report';
    var bar = document.createElement('div');
    bar.className = 'ct-caption-bar';
    var heading = document.createElement('span');
    heading.className = 'ct-caption';
    heading.id = 'ct-report-caption';
    heading.textContent = title;
    bar.appendChild(heading);
    var body = document.createElement('div');
    body.className = 'ct-report-body';
    if (stop) {
        var icon = document.createElement('span');
        icon.className = 'ct-stop-icon';
        icon.setAttribute('aria-hidden', 'true');
        body.appendChild(icon);
    }
    var message = document.createElement('p');
    message.className = 'ct-report-text';
    message.id = 'ct-report-text';
    message.textContent = text;
    body.appendChild(message);
    var buttons = document.createElement('div');
    buttons.className = 'ct-report-buttons';
    var ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = 'OK';
    ok.addEventListener('click', function () { dialog.close(); });
    buttons.appendChild(ok);
    dialog.append(bar, body, buttons);
    dialog.setAttribute('aria-labelledby', heading.id);
    dialog.setAttribute('aria-describedby', message.id);
    dialog.setAttribute('role', 'alertdialog');
    var copy = function (event) {
        event.clipboardData.setData('text/plain', whole);
        event.preventDefault();
    };
    dialog.addEventListener('keydown', function (event) {
        if ((event.ctrlKey || event.metaKey) && !event.altKey && (event.key === 'c' || event.key === 'C' ||
            event.key === 'Insert')) {
            event.preventDefault();
            document.execCommand('copy');
        }
    });
    document.addEventListener('copy', copy, true);
    document.body.appendChild(dialog);
    await new Promise(function (resolve) {
        dialog.addEventListener('close', resolve);
        dialog.showModal();
        ok.focus();
    });
    document.removeEventListener('copy', copy, true);
    dialog.remove();
    if (before && before.focus) before.focus();
});
// clang-format on

namespace platform::web {

int ShowReportBox(const BoxReport &report, const std::string &caption, TMessageBoxKind kind) {
    ct_report_show(report.box.text.c_str(), report.full.c_str(), caption.c_str(), kind == TMessageBoxKind::Error);
    return kOkPressed;
}

}  // namespace platform::web
