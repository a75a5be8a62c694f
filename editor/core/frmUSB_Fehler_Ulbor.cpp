/*
 * Shows a device error word as seventeen check boxes. Design creates them with captions from a
 * fixed table, so that box index, caption and bit number agree, and ShowError relies on this when
 * it sets their values. Loading the form only writes log lines, and those only while a log file is
 * open.
 */
#include "editor/core/frmUSB_Fehler_Ulbor.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"

FrmUSB_Fehler_Ulbor frmUSB_Fehler_Ulbor;

namespace {

// Captions of the error word's bits 0 to 16.
const char* const kBits[17] = {
    "Err_DeviceHandle", "Err_DeviceNumber",  "Err_DriverName", "Err_IsDisabled",      "Err_DeviceIOCtl",
    "Err_AI2CNotAck",   "Err_DI2CNotAck",    "Err_I2CBus",     "Err_Array",           "Err_McMode",
    "Err_Pointer",      "Err_DownLoadFile",  "Err_PinNumber",  "Err_EEPType",         "Err_ClockDelay",
    "Err_InterruptNumber", "Err_InterruptHandling"};

void LogEntry(const char* text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

} // namespace

FrmUSB_Fehler_Ulbor::FrmUSB_Fehler_Ulbor() : Form("frmUSB_Fehler_Ulbor") {}

void FrmUSB_Fehler_Ulbor::Design() {
    SetCaption("USB Fehler");
    SetShowInTaskbar(false);
    Move(0, 0, 7620, 2820);
    fraDeviceError.SetCaption(" DeviceError ");
    fraDeviceError.Move(120, 120, 7260, 2280);
    // Three columns in bit order: 0 to 5, 6 to 11, 12 to 16.
    for (int i = 0; i <= 16; ++i) {
        rt::CheckBox& box = Check_I_Error.Add(i);
        box.SetContainer(fraDeviceError);
        box.SetCaption(kBits[i]);
        // Box 8 falls in column 1, row 2: left 120 + 2370 = 2490, top 300 + 630 = 930.
        box.Move(120 + (i / 6) * 2370, 300 + (i % 6) * 315, 2250, 285);
    }
}

void FrmUSB_Fehler_Ulbor::Form_Load() {
    LogEntry("frmUSBError *************************************************************frm_Load Aufgerufen");
    LogEntry("frmUSBError  ------------------------------------------------------------- frm_Load Ausgefuehrt");
}

void FrmUSB_Fehler_Ulbor::ShowError(int32_t Fehlerbits) {
    for (int i = 0; i <= 16; ++i) {
        const int32_t bit = int32_t{1} << i;
        // Clear bits untick their boxes, so nothing remains of an earlier word; 5 ticks boxes 0
        // and 2 alone.
        Check_I_Error(i).SetValue((Fehlerbits & bit) == bit ? 1 : 0);
    }
}
