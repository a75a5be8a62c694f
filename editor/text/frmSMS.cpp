// The text-message window: design, captions, load and close, the input switch, the message
// grid and the word filter with its file "Wortfilter.lst".
#include "editor/text/frmSMS.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/TextLines.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/Placement.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <string>

// The one window object, through which the rest of the program reaches the text-message window.
// The constructor ties control events to members, Design lays the controls out, and Form_Load
// fills in captions, lists and the grid's headings. Design has to come first, because it creates
// the control-array elements that the load then indexes. A new message enters through
// NeueSMSZeile, which masks it with the word filter, stores it as the last grid row and lets the
// operator edit it. A double click in the grid requests a row for the laser. The filter words live
// in the list box and reach the disk only through the save button.
FrmSMS frmSMS;

namespace {

// Message-table numbers for SmsText: prompt and title of the box that adds a filter word, and the
// question asked before output.
constexpr int kTextWortPrompt = 588, kTextWortTitel = 589, kTextAbfrage = 592;
// Own text: "Wortfilter.lst" could not be written.
constexpr int kTextWortlisteNichtGespeichert = 1856;
// Saving and loading both append this name directly to ProgrammDataPfad, so that path has to end
// with its own separator.
constexpr const char* kWortfilterDatei = "Wortfilter.lst";

// Does nothing while no log is open, so callers need no check of their own.
void SmsLog(const std::string& text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

// The language is looked up at each call. Captions already set keep their old language until
// Beschrifte_Buttons runs again.
std::string SmsText(int n) { return MessageTable(Sprache, n); }

} // namespace

// The handlers capture this, so they stay valid only while this very object lives at its address.
// Control arrays share one handler and pass the index of the element that was clicked.
FrmSMS::FrmSMS() : Form("frmSMS") {
    optSMSfromFile.Click = [this](int Index) { optSMSfromFile_Click(Index); };
    gridSMS.Click = [this] { gridSMS_Click(); };
    gridSMS.DblClick = [this] { gridSMS_DblClick(); };
    cmdTextuebernehmen.Click = [this] { cmdTextuebernehmen_Click(); };
    cmdAdd.Click = [this] { cmdAdd_Click(); };
    cmdDelete.Click = [this] { cmdDelete_Click(); };
    cmdSaver.Click = [this] { cmdSaver_Click(); };
    cmdLoad.Click = [this] { cmdLoad_Click(); };
    optOutput.Click = [this](int Index) { optOutput_Click(Index); };
    optAusgabeReihenfolge.Click = [this](int Index) { optAusgabeReihenfolge_Click(Index); };
    tmrSMSWechselTimer.OnTimer = [this] { tmrSMSWechselTimer_Timer(); };
    cmdInitCom.Click = [this] { cmdInitCom_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    SMSComm.OnComm = [this] { SMSComm_OnComm(); };
    tmrTimeOut.OnTimer = [this] { tmrTimeOut_Timer(); };
    tmrLoescheTexte.OnTimer = [this] { tmrLoescheTexte_Timer(); };
    tmrStatus.OnTimer = [this] { tmrStatus_Timer(); };
    tmrSMSVerarbeiten.OnTimer = [this] { tmrSMSVerarbeiten_Timer(); };
    Command1.Click = [this] { Command1_Click(); };
    cmdStart.Click = [this] { cmdStart_Click(); };
    cmdStop.Click = [this] { cmdStop_Click(); };
    textIntervall.Change = [this] { textIntervall_Change(); };
    lstDrive.Change = [this] { lstDrive_Change(); };
    tmrSMSfromFile.OnTimer = [this] { tmrSMSfromFile_Timer(); };
}

// Controls with nullptr as container sit directly on the window, the others inside the frame
// named. Elements of control arrays come into being here through Add and cannot be indexed
// earlier. Most captions are placeholders that Beschrifte_Buttons replaces with texts of the
// chosen language.
void FrmSMS::Design() {
    SetCaption("SMS");
    // 13095 wide as designed; 450 higher than the design's 7965, whose client area ends above
    // the text box and the apply button under the grid (7080 + 765).
    Move(Left(), Top(), 13095, 8415);

    // The modem input.
    rt::PlaceControl(frameSMSfromGSM, nullptr, 120, 0, 8775, 4335);
    frameSMSfromGSM.SetCaption("SMS from Siemens TC35i");
    rt::PlaceControl(frameComPort, &frameSMSfromGSM, 120, 240, 2775, 2175);
    frameComPort.SetCaption("Comport");
    rt::PlaceControl(ComboPort, &frameComPort, 120, 300, 2535, 315);
    // A pure drop-down list takes no typed text, so only entries put in by PortUndSpeedListen can
    // be chosen.
    ComboPort.SetStyle(rt::vbComboDropdownList);
    rt::PlaceControl(ComboSpeed, &frameComPort, 120, 720, 2535, 315);
    ComboSpeed.SetStyle(rt::vbComboDropdownList);
    rt::PlaceControl(cmdInitCom, &frameComPort, 120, 1140, 1215, 495);
    cmdInitCom.SetCaption("Okay");
    rt::PlaceControl(cmdCancel, &frameComPort, 1440, 1140, 1215, 495);
    cmdCancel.SetCaption("Cancel");
    rt::PlaceControl(checkLogFile, &frameComPort, 120, 1740, 2535, 255);
    checkLogFile.SetCaption("SaveLogFile");
    checkLogFile.SetValue(rt::vbChecked);
    rt::PlaceControl(frmSatus, &frameSMSfromGSM, 3000, 240, 5655, 2175);
    frmSatus.SetCaption("GSM Status");
    // Two columns of five labels: i / 5 picks the column, i % 5 the line. Label 7 lands at left
    // 120 + 2760 = 2880 and top 300 + 2 * 360 = 1020.
    for (int i = 0; i <= 9; ++i) {
        rt::PlaceControl(lblstatus.Add(i), &frmSatus, 120 + (i / 5) * 2760, 300 + (i % 5) * 360, 2655, 285);
        lblstatus(i).SetVisible(false);
    }
    rt::PlaceControl(lblSenden, &frameSMSfromGSM, 120, 2520, 2775, 255);
    lblSenden.SetCaption("PC ==> GSM Modem");
    rt::PlaceControl(txtSend, &frameSMSfromGSM, 120, 2790, 2775, 315);
    rt::PlaceControl(lblEmpfangen, &frameSMSfromGSM, 120, 3180, 2775, 255);
    lblEmpfangen.SetCaption("GSM Modem ==> PC");
    rt::PlaceControl(txtEmpfangen, &frameSMSfromGSM, 120, 3450, 2775, 735);
    txtEmpfangen.SetMultiLine(true);
    rt::PlaceControl(Command1, &frameSMSfromGSM, 3000, 2520, 1935, 495);
    Command1.SetCaption("Read ALL SMS");
    rt::PlaceControl(optDelSMS, &frameSMSfromGSM, 5040, 2520, 3615, 255);
    optDelSMS.SetCaption("Delete Receifed SMS");
    rt::PlaceControl(checkAntwortSMS, &frameSMSfromGSM, 5040, 2820, 3615, 255);
    checkAntwortSMS.SetCaption("Send Answer SMS");
    rt::PlaceControl(txtAntwort, &frameSMSfromGSM, 3000, 3180, 5655, 315);
    txtAntwort.SetText("Your SMS hase been receifed");

    // The file input, in the same place.
    rt::PlaceControl(frameSMSFromFile, nullptr, 120, 0, 8775, 4335);
    // This frame covers exactly the same area as frameSMSfromGSM. optSMSfromFile_Click decides
    // which of the two shows.
    frameSMSFromFile.SetCaption("SMS from File");
    rt::PlaceControl(lstDrive, &frameSMSFromFile, 600, 480, 3255, 315);
    rt::PlaceControl(lstDir, &frameSMSFromFile, 600, 840, 3255, 2565);
    rt::PlaceControl(cmdStart, &frameSMSFromFile, 3960, 480, 1935, 615);
    cmdStart.SetCaption("Start");
    rt::PlaceControl(cmdStop, &frameSMSFromFile, 3960, 1200, 1935, 615);
    cmdStop.SetCaption("Stop");
    // Nothing is being polled yet, so there is nothing to stop.
    cmdStop.SetEnabled(false);
    rt::PlaceControl(checkLoeschen, &frameSMSFromFile, 3960, 1920, 4695, 735);
    checkLoeschen.SetCaption(
        "Delete SMS File after reading. If not selected, the files will be renamed to filetype      *._ms");
    rt::PlaceControl(textIntervall, &frameSMSFromFile, 4200, 2880, 615, 285);
    textIntervall.SetText("1");
    rt::PlaceControl(Label3, &frameSMSFromFile, 4920, 2880, 2655, 255);
    Label3.SetCaption("Input intervall in Minutes");

    // The grid and the text of a cell.
    rt::PlaceControl(gridSMS, nullptr, 0, 4320, 8895, 2775);
    gridSMS.SetCols(5);
    gridSMS.SetFixedRows(1);
    gridSMS.SetFixedCols(1);
    // Only the heading row exists at first. NeueSMSZeile relies on this: the first message gets
    // row 1.
    gridSMS.SetRows(1);
    rt::PlaceControl(txtInhalt, nullptr, 0, 7080, 8895, 765);
    txtInhalt.SetMultiLine(true);
    txtInhalt.SetScrollBars(rt::vbVertical);
    txtInhalt.SetText("Text1");

    // The right column: output kind, order, input switch, word filter.
    rt::PlaceControl(Frame1, nullptr, 9000, 0, 3495, 3255);
    Frame1.SetCaption("Output");
    const char* const ausgabe[] = {"keine", "MorphText", "LaufText"};
    // The index is the output kind used throughout the window. The tops are 240, 510 and 780.
    for (int i = 0; i <= 2; ++i) {
        rt::PlaceControl(optOutput.Add(i), &Frame1, 120, 240 + i * 270, 3255, 255);
        optOutput(i).SetCaption(ausgabe[i]);
    }
    optOutput(0).SetValue(true);
    rt::PlaceControl(CheckAbfrageVorAusgabe, &Frame1, 120, 1060, 3255, 435);
    CheckAbfrageVorAusgabe.SetCaption("Abfrage vor Ausgabe");
    CheckAbfrageVorAusgabe.SetValue(rt::vbChecked);
    // Lies over the lower part of Frame1: the last control there ends at 1060 + 435 = 1495, and
    // both frames end at 3255. Making Frame1's content taller means moving this frame too.
    rt::PlaceControl(Frame2, nullptr, 9000, 1560, 3495, 1695);
    Frame2.SetCaption("");
    rt::PlaceControl(optAusgabeReihenfolge.Add(0), &Frame2, 120, 120, 3255, 255);
    optAusgabeReihenfolge(0).SetCaption("NurLetzteSMS");
    optAusgabeReihenfolge(0).SetValue(true);
    rt::PlaceControl(optAusgabeReihenfolge.Add(1), &Frame2, 120, 420, 3255, 255);
    optAusgabeReihenfolge(1).SetCaption("Abwechselnd");
    rt::PlaceControl(txtIntervall, &Frame2, 120, 780, 615, 285);
    txtIntervall.SetText("1");
    rt::PlaceControl(Label1, &Frame2, 840, 780, 2535, 255);
    Label1.SetCaption("Intervall (Minuten)");
    rt::PlaceControl(txtAnzahl, &Frame2, 120, 1200, 615, 285);
    txtAnzahl.SetText("5");
    rt::PlaceControl(Label2, &Frame2, 840, 1200, 2535, 255);
    Label2.SetCaption("Anzahl");
    // Interval and count matter only for showing messages in turn, and the preset order is the
    // newest message alone.
    for (rt::Control* c : std::initializer_list<rt::Control*>{&txtIntervall, &txtAnzahl, &Label1, &Label2})
        c->SetEnabled(false);
    rt::PlaceControl(optSMSfromFile.Add(0), nullptr, 9000, 3240, 3495, 255);
    optSMSfromFile(0).SetCaption("SMS from File");
    rt::PlaceControl(optSMSfromFile.Add(1), nullptr, 9000, 3480, 3495, 255);
    optSMSfromFile(1).SetCaption("SMS from TC35i");
    optSMSfromFile(1).SetValue(true);
    rt::PlaceControl(checkWortfilter, nullptr, 9000, 3840, 3495, 255);
    checkWortfilter.SetCaption("Verwende Wortfilter");
    checkWortfilter.SetValue(rt::vbChecked);
    rt::PlaceControl(lstWortFilter, nullptr, 9000, 4200, 2655, 2790);
    // Pointers, so that the loop places the form's own buttons. The tops run from 4200 in steps of
    // 600, which puts the load button at 6000.
    const std::pair<rt::CommandButton*, const char*> knoepfe[] = {
        {&cmdAdd, "Add"}, {&cmdDelete, "Delete"}, {&cmdSaver, "Save"}, {&cmdLoad, "Load"}};
    for (int i = 0; i < 4; ++i) {
        rt::PlaceControl(*knoepfe[i].first, nullptr, 11760, 4200 + i * 600, 975, 495);
        knoepfe[i].first->SetCaption(knoepfe[i].second);
    }
    rt::PlaceControl(cmdTextuebernehmen, nullptr, 9000, 7080, 2655, 735);
    // The literal is split because a hex escape takes in all hex digits that follow: without the
    // break, the b and e of the next letters would become part of the character code.
    cmdTextuebernehmen.SetCaption("Text \xDC" "bernehmen");

    // Intervals in milliseconds. The rotation timer ticks every 10 s, so one minute of its
    // interval equals six ticks.
    const std::pair<rt::Timer*, int> uhren[] = {{&tmrStatus, 5000},         {&tmrLoescheTexte, 3000},
                                               {&tmrTimeOut, 30000},       {&tmrSMSVerarbeiten, 2000},
                                               {&tmrSMSWechselTimer, 10000}, {&tmrSMSfromFile, 10000}};
    for (const auto& [uhr, ms] : uhren) {
        uhr->SetInterval(ms);
        // A timer runs only once a handler switches it on, so opening the window starts no polling
        // by itself.
        uhr->SetEnabled(false);
    }
}

void FrmSMS::Beschrifte_Buttons() {
    // Each assignment on its own: a failing one leaves its caption and the next goes on.
    auto C = [](auto& control, int n) { rt::ResumeNext([&] { control.SetCaption(SmsText(n)); }); };
    C(cmdCancel, 683);
    C(frmSatus, 677);
    C(frameComPort, 678);
    C(Frame1, 679);
    C(lblSenden, 680);
    C(lblEmpfangen, 681);
    C(cmdInitCom, 682);
    C(Command1, 684);
    C(checkLogFile, 685);
    C(optDelSMS, 686);
    C(checkAntwortSMS, 687);
    // This is an editable field, not a caption: each call replaces an answer text the operator has
    // typed.
    rt::ResumeNext([&] { txtAntwort.SetText(SmsText(688)); });
    // Consecutive table numbers follow the option index, so option 2 takes text 691.
    for (int i = 0; i <= 2; ++i) rt::ResumeNext([&] { optOutput(i).SetCaption(SmsText(689 + i)); });
    C(CheckAbfrageVorAusgabe, 692);
    for (int i = 0; i <= 1; ++i) rt::ResumeNext([&] { optAusgabeReihenfolge(i).SetCaption(SmsText(693 + i)); });
    C(Label1, 695);
    C(Label2, 696);
    C(checkWortfilter, 697);
    C(cmdAdd, 698);
    C(cmdDelete, 699);
    C(cmdSaver, 700);
    C(cmdLoad, 701);
    C(cmdTextuebernehmen, 702);
    for (int i = 0; i <= 1; ++i) rt::ResumeNext([&] { optSMSfromFile(i).SetCaption(SmsText(897 + i)); });
}

// ---- load and close --------------------------------------------------------------------------

void FrmSMS::Form_Load() {
    SmsLog("frmSMS" + std::string(61, '*') + "frm_Load Aufgerufen");
    // Set ahead of the early return below, so the window has its captions even when the rest of
    // the load is skipped.
    Beschrifte_Buttons();
    // While this flag is set, the load ends here: no stored position, port lists, headings or
    // reset of the request state.
    if (FensterpositionAktiv) return;
    // Form_Unload saves under the same key. Both names have to match or the position is not found
    // again.
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmSMS");
    SMSComm.SetInputMode(rt::comInputModeText);
    PortUndSpeedListen();
    EmpfangsWartezeit = 100;
    // Status labels shown during an earlier opening must not reappear before the modem has
    // reported anything.
    for (int i = 0; i <= 9; ++i) lblstatus(i).SetVisible(false);
    const char* const kopf[] = {"", "From", "Time", "TEXT", "Complet sms"};
    const double breite[] = {300, 1000, 1000, 5000, 1500};
    for (int c = 0; c <= 4; ++c) {
        gridSMS.SetTextMatrix(0, c, kopf[c]);
        gridSMS.SetColWidth(c, breite[c]);
    }
    // A new opening starts with no request and the rotation at its start.
    AngefragteZeile.clear();
    // Row 0 holds the headings, so 0 means that no message row has been chosen yet.
    AktuelleZeile = 0;
    WechselZaehler = 0;
    Beschrifte_Buttons();
    // Called directly, because the option may already have its value and the frames still have to
    // match it. Whenever the file option is off, the modem frame shows.
    optSMSfromFile_Click(optSMSfromFile(0).Value() ? 0 : 1);
    SmsLog("frmSMS  " + std::string(61, '-') + " frm_Load Ausgefuehrt");
}

void FrmSMS::Form_Unload(int& /*Cancel*/) {
    // During a reset of the settings file the position is not written, so the closing window does
    // not put its entry back.
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmSMS");
    // Closing ends the modem link: the port closes, so no notice arrives for a window that is
    // gone (it would load the window again behind the user's back), the log is closed complete,
    // and a command still waiting for its answer stops waiting.
    WarteAufAntwort = false;
    // The poll stops before the link closes, so no tick finds the port already shut.
    tmrStatus.SetEnabled(false);
    VerbindungSchliessen();
    // Closing ends text-message output: "keine" and its click handling, also when it was
    // chosen already.
    const bool schonKeine = optOutput(0).Value();
    optOutput(0).SetValue(true);
    // Choosing an option that is already chosen runs no click handler, so it is called here. After
    // a real change the handler has run through SetValue, and a second call would repeat it. This
    // is why the old state is read before the assignment.
    if (schonKeine) optOutput_Click(0);
}

// Index 0 is the file input, any other value the modem. Going back to the modem does not tick the
// answer box again; the operator has to do that.
void FrmSMS::optSMSfromFile_Click(int Index) {
    const bool datei = Index == 0;
    frameSMSFromFile.SetVisible(datei);
    frameSMSfromGSM.SetVisible(!datei);
    // File messages get no answer message.
    if (datei) checkAntwortSMS.SetValue(rt::vbUnchecked);
}

// ---- the grid --------------------------------------------------------------------------------

void FrmSMS::gridSMS_Click() {
    // Both ends of the selection are read before either is assigned, since setting Row or Col on a
    // FlexGrid resets the selection. A drag from row 2 to row 4 thus ends with row 4 as the
    // current one.
    const int zeile = gridSMS.RowSel(), spalte = gridSMS.ColSel();
    gridSMS.SetRow(zeile);
    gridSMS.SetCol(spalte);
    // The cell shown is now also the grid's current cell, which is where cmdTextuebernehmen_Click
    // writes the edited text.
    txtInhalt.SetText(gridSMS.Text());
}

// Only files a request; the text changes later, at the frame advance. The row number is always
// given here, since an empty text would leave the choice to the order rule.
void FrmSMS::gridSMS_DblClick() { SMS_AnLaseruebergeben(vb::CStr(static_cast<int32_t>(gridSMS.Row()))); }

// Works on whichever column is current. Neither the word filter nor the question before output
// runs on this text.
void FrmSMS::cmdTextuebernehmen_Click() { gridSMS.SetText(txtInhalt.Text()); }

int FrmSMS::NeueSMSZeile(const std::string& Von, const std::string& Zeit, const std::string& Text,
                         const std::string& Komplett) {
    // The old row count is the index of the new row, because the headings occupy row 0. With
    // headings and two messages Rows is 3, so the new message becomes row 3, is labelled "3", and
    // Rows grows to 4.
    const int n = gridSMS.Rows();
    gridSMS.SetRows(n + 1);
    gridSMS.SetRow(n);
    gridSMS.SetTextMatrix(n, 0, vb::CStr(static_cast<int32_t>(n)));
    gridSMS.SetTextMatrix(n, 1, Von);
    gridSMS.SetTextMatrix(n, 2, Zeit);
    // Only this column is masked. The next one keeps the complete message as the caller passed it.
    gridSMS.SetTextMatrix(n, 3, Wortfilter(Text));
    gridSMS.SetTextMatrix(n, 4, Komplett);
    // Comes last, as it reads the filtered text back from the cell and overwrites it with the
    // operator's answer.
    AbfrageVorAusgabe(n);
    return n;
}

std::string FrmSMS::Wortfilter(std::string Text) {
    if (checkWortfilter.Value() != rt::vbChecked) return Text;
    // Entries apply in list order, each to the text already masked by the earlier ones. With "ab"
    // before "abc", the text "abc" becomes "XXc" and the second entry finds nothing.
    for (int i = 0; i < lstWortFilter.ListCount(); ++i) {
        const std::string eintrag = lstWortFilter.List(i);
        // A list loaded from a file can hold blank lines, and these have nothing to mask.
        if (eintrag.empty()) continue;
        // InStr counts from 1 and gives 0 for no match. For "Das ist DUMM" and the entry "dumm" it
        // returns 9, so four characters from offset 8 become "XXXX". The length stays the same,
        // and parts of longer words match too.
        const long p = vb::InStr(1, Text, eintrag, vb::Compare::Text);
        if (p > 0) Text.replace(static_cast<std::size_t>(p - 1), eintrag.size(), std::string(eintrag.size(), 'X'));
    }
    return Text;
}

void FrmSMS::AbfrageVorAusgabe(int Zeile) {
    if (CheckAbfrageVorAusgabe.Value() != rt::vbChecked) return;
    gridSMS.SetRow(Zeile);
    gridSMS.SetCol(3);
    // The present text is offered as the default, so confirming without a change keeps it. An
    // emptied answer clears the cell, but the row itself stays in the grid.
    const std::string antwort = rt::InputBox(SmsText(kTextAbfrage), "", gridSMS.TextMatrix(Zeile, 3));
    gridSMS.SetTextMatrix(Zeile, 3, antwort);
}

// ---- the word list ---------------------------------------------------------------------------

void FrmSMS::cmdAdd_Click() {
    const std::string wort = rt::InputBox(SmsText(kTextWortPrompt), SmsText(kTextWortTitel), "");
    // Cancel and an empty entry look alike here and add nothing. The word is taken as typed,
    // without trimming or a check for duplicates.
    if (!wort.empty()) lstWortFilter.AddItem(wort);
}

void FrmSMS::cmdDelete_Click() {
    // Nothing chosen: nothing to remove.
    const int i = lstWortFilter.ListIndex();
    if (i >= 0) lstWortFilter.RemoveItem(i);
}

void FrmSMS::cmdSaver_Click() {
    std::string text;
    // One word per line, the last one also ended by CR LF. An empty list gives an empty file,
    // which clears the list when loaded.
    for (int i = 0; i < lstWortFilter.ListCount(); ++i) text += lstWortFilter.List(i) + "\r\n";
    try {
        // Written whole beside the old list and renamed over it: a failed save keeps the old.
        vb::File datei;
        datei.OpenReplacing(ProgrammDataPfad + kWortfilterDatei, vb::OpenMode::Output);
        datei.WriteText(text);
        // Closed inside the try block, so that an error while finishing the file is reported like
        // a failed write.
        datei.Close();
    } catch (const vb::VbError& e) {
        // The words stay in the list box after a failure, so the operator can simply save again.
        rt::MsgBox(SmsText(kTextWortlisteNichtGespeichert) + "\r\n" + ProgrammDataPfad + kWortfilterDatei + "\r\n" +
                       e.Description(),
                   rt::vbExclamation);
    }
}

void FrmSMS::cmdLoad_Click() {
    // Declared outside the try block because the line reader below works on a view of these bytes.
    vb::FileBytes inhalt;
    try {
        inhalt = vb::ReadFileBytes(ProgrammDataPfad + kWortfilterDatei);
    } catch (const vb::VbError&) {
        return;  // a missing or unreadable list changes nothing
    }
    // Cleared only after the whole file has been read. Loading replaces the list rather than
    // adding to it, so words not yet saved are dropped.
    lstWortFilter.Clear();
    TextLines zeilen(inhalt.View());
    while (!zeilen.AtEnd()) lstWortFilter.AddItem(std::string(zeilen.Next()));
}
