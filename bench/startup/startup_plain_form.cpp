// The same window written straight on Qt 6 Widgets, with none of our layers:
// ten labels, ten edits, three buttons with a 16 by 16 picture and a status
// bar, at the design's places, texts and font, with the program's icon and
// Qt's own status tips for the hint line. It is shown as the program shows its
// window and ends once the window is on the screen. The text of the time
// value comes from the C library, as the program's start-up MkTime gives it.
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <ctime>

#include "ExposedQuits.h"

namespace {
#include "../../window/resources/ArrowDown.xpm"
#include "../../window/resources/ArrowUp.xpm"
#include "../../window/resources/MAINICON.xpm"

struct Label {
    int left, top;
    const char *caption;
};

struct Edit {
    int left, top, width;
    const char *text, *hint;
};

struct Button {
    int left, top;
    const char *caption, *hint;
    const char *const *picture;
};

// In the design's order of making; tab order is given below.
constexpr Label kLabels[] = {
    {24, 176, "C Library Time_t"}, {24, 64, "Hour"},   {144, 64, "Min"},
    {264, 64, "Sec"},              {24, 8, "Month"},   {144, 8, "Day"},
    {264, 8, "Year"},              {312, 176, "Delphi TDateTime"},
    {384, 64, "IsDST"},            {384, 8, "Wday/ Yday"},
};

enum { Mon, Day, Year, Timet, Hour, Min, Sec, DateTime, Isdst, Wday };
constexpr Edit kEdits[] = {
    {24, 24, 97, "1", "Month: January (1)  to  December (12)"},
    {144, 24, 97, "1", "Day: 1  to  31"},
    {264, 24, 97, "1980", "Year: 1970  to  2038"},
    {24, 192, 165, "", "\"C\" Library time_t: msec since Jan 1, 1970  00:00:00"},
    {24, 80, 97, "12", "Hour: 0 (midnight)  to  23"},
    {144, 80, 97, "25", "Minute: 0  to  59"},
    {264, 80, 97, "0", "Second: 0  to  59"},
    {312, 192, 173, "29221.52", "TDateTime equivalent to time_t"},
    {384, 80, 97, "-1", "Is Daylight Savings Time: 1 Yes, 0 No, -1 Compute"},
    {384, 24, 97, "", "Day of Week (1-7)/ Day of Year (1-366)  (read only)"},
};

enum { LclTime, GmTime, MkTime };
constexpr Button kButtons[] = {
    {24, 125, "LclTime", "Use time_t to calculate local time", ArrowUp},
    {368, 125, "GmTime", "Use time_t and TZ vars to calculate GM time", ArrowUp},
    {197, 125, "MkTime", "Use info above to make time_t", ArrowDown},
};

// The left half of a two-frame picture, its bottom-left colour transparent.
QIcon FirstFrame(const char *const *xpm) {
    QPixmap frame = QPixmap(xpm).copy(0, 0, 16, 16);
    frame.setMask(frame.createMaskFromColor(frame.toImage().pixelColor(0, 15)));
    return QIcon(frame);
}

}  // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    ExposedQuits quits;
    application.installEventFilter(&quits);
    QApplication::setWindowIcon(QIcon(QPixmap(MAINICON)));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Convert Test"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(13);
    window.setFont(font);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    auto *client = new QWidget;
    client->setMinimumSize(485, 216);
    scroll->setWidget(client);
    scroll->setWidgetResizable(true);
    window.setCentralWidget(scroll);

    for (const Label &item : kLabels) {
        auto *label = new QLabel(QString::fromUtf8(item.caption), client);
        label->setTextFormat(Qt::PlainText);
        label->move(item.left, item.top);
        label->resize(label->sizeHint());
    }
    QLineEdit *edits[std::size(kEdits)];
    for (std::size_t i = 0; i < std::size(kEdits); ++i) {
        const Edit &item = kEdits[i];
        edits[i] = new QLineEdit(QString::fromUtf8(item.text), client);
        edits[i]->setGeometry(item.left, item.top, item.width, 24);
        edits[i]->setStatusTip(QString::fromUtf8(item.hint));
    }
    edits[Wday]->setReadOnly(true);
    QPushButton *buttons[std::size(kButtons)];
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const Button &item = kButtons[i];
        buttons[i] = new QPushButton(FirstFrame(item.picture), QString::fromUtf8(item.caption), client);
        buttons[i]->setGeometry(item.left, item.top, 115, 34);
        buttons[i]->setAutoDefault(false);
        buttons[i]->setStatusTip(QString::fromUtf8(item.hint));
    }
    window.statusBar()->setSizeGripEnabled(true);

    QWidget *const order[] = {edits[Mon],         edits[Day],       edits[Year],      edits[Timet],
                              edits[Hour],        edits[Min],       edits[Sec],       buttons[LclTime],
                              buttons[GmTime],    buttons[MkTime],  edits[DateTime],  edits[Isdst],
                              edits[Wday]};
    for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    window.move(388, 176);
    window.resize(504, 292);
    // The start-up MkTime: 1 January 1980, 12:25:00, the zone's daylight rule.
    std::tm start{};
    start.tm_mday = 1;
    start.tm_year = 80;
    start.tm_hour = 12;
    start.tm_min = 25;
    start.tm_isdst = -1;
    edits[Timet]->setText(QString::number(static_cast<long long>(std::mktime(&start))));
    window.show();
    window.activateWindow();
    edits[Mon]->setFocus(Qt::ActiveWindowFocusReason);
    edits[Mon]->selectAll();
    return QApplication::exec();
}
