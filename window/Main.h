// Unit Main: the program's one window and the values it holds for the run.
#pragma once

#include <cstdint>
#include <string>

#include "Commands.h"
#include "Design.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TForm.h"
#include "TLabel.h"
#include "TStatusBar.h"
#include "quilvex.h"

class TMainForm : public platform::TForm, public conversion::FieldTexts {
    Q_OBJECT
    // Published: the design binds each to the control of the same name.
    Q_PROPERTY(platform::TEdit *edMon MEMBER edMon)
    Q_PROPERTY(platform::TEdit *edDay MEMBER edDay)
    Q_PROPERTY(platform::TEdit *edYear MEMBER edYear)
    Q_PROPERTY(platform::TEdit *edTimet MEMBER edTimet)
    Q_PROPERTY(platform::TEdit *edHour MEMBER edHour)
    Q_PROPERTY(platform::TEdit *edMin MEMBER edMin)
    Q_PROPERTY(platform::TEdit *edSec MEMBER edSec)
    Q_PROPERTY(platform::TLabel *Label1 MEMBER Label1)
    Q_PROPERTY(platform::TLabel *Label2 MEMBER Label2)
    Q_PROPERTY(platform::TLabel *Label3 MEMBER Label3)
    Q_PROPERTY(platform::TLabel *Label4 MEMBER Label4)
    Q_PROPERTY(platform::TLabel *Label5 MEMBER Label5)
    Q_PROPERTY(platform::TLabel *Label6 MEMBER Label6)
    Q_PROPERTY(platform::TLabel *Label7 MEMBER Label7)
    Q_PROPERTY(platform::TBitBtn *bLocalTime MEMBER bLocalTime)
    Q_PROPERTY(platform::TBitBtn *bGmTime MEMBER bGmTime)
    Q_PROPERTY(platform::TBitBtn *bMkTime MEMBER bMkTime)
    Q_PROPERTY(platform::TEdit *edDateTime MEMBER edDateTime)
    Q_PROPERTY(platform::TLabel *Label8 MEMBER Label8)
    Q_PROPERTY(platform::TStatusBar *stBar MEMBER stBar)
    Q_PROPERTY(platform::TEdit *edIsdst MEMBER edIsdst)
    Q_PROPERTY(platform::TLabel *Label9 MEMBER Label9)
    Q_PROPERTY(platform::TEdit *edWday MEMBER edWday)
    Q_PROPERTY(platform::TLabel *Label10 MEMBER Label10)

public:
    platform::TEdit *edMon = nullptr;
    platform::TEdit *edDay = nullptr;
    platform::TEdit *edYear = nullptr;
    platform::TEdit *edTimet = nullptr;
    platform::TEdit *edHour = nullptr;
    platform::TEdit *edMin = nullptr;
    platform::TEdit *edSec = nullptr;
    platform::TLabel *Label1 = nullptr;
    platform::TLabel *Label2 = nullptr;
    platform::TLabel *Label3 = nullptr;
    platform::TLabel *Label4 = nullptr;
    platform::TLabel *Label5 = nullptr;
    platform::TLabel *Label6 = nullptr;
    platform::TLabel *Label7 = nullptr;
    platform::TBitBtn *bLocalTime = nullptr;
    platform::TBitBtn *bGmTime = nullptr;
    platform::TBitBtn *bMkTime = nullptr;
    platform::TEdit *edDateTime = nullptr;
    platform::TLabel *Label8 = nullptr;
    platform::TStatusBar *stBar = nullptr;
    platform::TEdit *edIsdst = nullptr;
    platform::TLabel *Label9 = nullptr;
    platform::TEdit *edWday = nullptr;
    platform::TLabel *Label10 = nullptr;

    Q_INVOKABLE void blcltimeClick(QObject *Sender);
    Q_INVOKABLE void bgmtimeClick(QObject *Sender);
    Q_INVOKABLE void bmktimeClick(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void ShowHint(QObject *Sender);

    // Created hidden, with its design loaded and scaled to the screen.
    explicit TMainForm(QWidget *Owner = nullptr);

    // The ten fields the commands read and write, as UTF-8.
    std::string Text(conversion::Field field) const override;
    void SetText(conversion::Field field, const std::string &text) override;
};

// The window's design: settings and controls at 120 pixels per inch.
const platform::TFormDesign &MainFormDesign();

extern TMainForm *MainForm;

// Held for the whole run; zero at start, never reset.
extern TTimeRec TimeRec;
extern std::int32_t TimeVal;
extern std::int32_t CallResult;
