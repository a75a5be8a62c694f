/*
 * Reads and writes settings as text, with the number routines converting on top of the text
 * routines. A write first passes the protection check in Zurueckhalten, then goes to the profile
 * file and lets window events run. A read fetches the value, records it for the log and the main
 * window, and returns it. Events run inside these calls, so handlers may change program state
 * before a call returns.
 */
#include "editor/core/INI_Schreiben_Lesen.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"
#include "platform/win/ProfileFile.h"

namespace INI_Schreiben_Lesen {
namespace {

constexpr size_t kBufferSize = 500;  // a read keeps at most 499 characters

// Hands out a reference to the argument or to IniDatei itself, so a changed IniDatei counts from
// the next call on.
const std::string& FileOrMain(const std::string& file) { return file.empty() ? IniDatei : file; }

// The options password must never reach the log or the error message that shows it.
bool IsSecret(const std::string& section, const std::string& key) {
    return win::ProfileNamesEqual(section, "Optionen") && win::ProfileNamesEqual(key, "opener");
}

std::string ReadValue(const std::string& section, const std::string& key, const std::string& def,
                      const std::string& file) {
    return win::GetPrivateProfileString(section, key, def, kBufferSize, FileOrMain(file));
}

bool hauptdateiGeschuetzt = false;
bool sperreVermerkt = false;

// The text is stored before the log line is written, so IniLadenErfolg is current even when the
// log write raises an error.
void Record(const std::string& logText) {
    frmHaupt.IniLadenErfolg = logText;
    WriteTimedLogLine(logText, 6);
}

// The whole number a single is stored as (error 6 beyond the Long range).
int32_t Scaled(float value) { return vb::CLng(value * 10000.0f); }

} // namespace

// Each call also rearms the log note, so a new protection reports its first held-back write again.
void HauptdateiSchuetzen(bool Geschuetzt) {
    hauptdateiGeschuetzt = Geschuetzt;
    sperreVermerkt = false;
}

// Both sides are compared as path text after an empty argument has become IniDatei, so naming the
// main file outright is held back as well.
bool SchreibenGesperrt(const std::string& File) { return hauptdateiGeschuetzt && FileOrMain(File) == IniDatei; }

namespace {

// Whether a write to `file` is held back; the first held-back write of a protection is noted
// in the debug log.
bool Zurueckhalten(const std::string& file) {
    if (!SchreibenGesperrt(file)) return false;
    if (!sperreVermerkt) {
        // Set before the line is written, so a log write that fails is not tried again at the next
        // held-back write.
        sperreVermerkt = true;
        if (LogDateiNr != 0)
            WriteTimedLogLine("Einstellungen nicht geladen: in " + FileOrMain(file) + " wird nichts geschrieben", 19);
    }
    return true;
}

} // namespace

void IniWrite(const std::string& Section, const std::string& Key, const std::string& Value, const std::string& File) {
    if (!Zurueckhalten(File)) win::WritePrivateProfileString(Section, Key, Value, FileOrMain(File));
    rt::DoEvents();
}

void IniWriteString(const std::string& Section, const std::string& Key, const std::string& Value,
                    const std::string& File) {
    IniWrite(Section, Key, Value, File);
}

void IniWriteLong(const std::string& Section, const std::string& Key, int32_t Value, const std::string& File) {
    rt::ResumeNext([&] { IniWrite(Section, Key, vb::CStr(Value), File); });
}

void IniWriteSingle(const std::string& Section, const std::string& Key, float Value, const std::string& File) {
    // 1.5 is stored as "15000". A value too large raises its error in Scaled, before IniWrite is
    // entered, so the stored entry stays as it was.
    rt::ResumeNext([&] { IniWrite(Section, Key, vb::CStr(Scaled(Value)), File); });
}

void IniDeleteSection(const std::string& Section, const std::string& File) {
    // A section name without key and value removes the whole section with its entries.
    if (!Zurueckhalten(File)) win::WritePrivateProfileString(Section, std::nullopt, std::nullopt, FileOrMain(File));
    rt::DoEvents();
}

std::string IniGetSng(const std::string& Section, const std::string& Key, const std::string& Default,
                      const std::string& File) {
    const std::string value = ReadValue(Section, Key, Default, File);
    rt::DoEvents();
    rt::DoEvents();
    // Only the logged text is masked; the caller gets the real value.
    const std::string shown = IsSecret(Section, Key) ? kHiddenValue : value;
    std::string log = "IniGetSng: Header = " + Section + "      Ini Key = " + Key + "      Value = ";
    // A stored value that equals the default is logged as the default too, as the two cannot be
    // told apart here.
    log += value == Default ? "Default =" + shown : shown;
    Record(log);
    rt::DoEvents();
    return value;
}

std::string inirealget(const std::string& Section, const std::string& Key, const std::string& Default,
                       const std::string& File) {
    // With an empty default a missing key returns kNoValue itself, so callers have to test for
    // that text and not for "".
    const std::string def = Default.empty() ? kNoValue : Default;
    const std::string value = ReadValue(Section, Key, def, File);
    rt::DoEvents();
    const std::string shown = IsSecret(Section, Key) ? kHiddenValue : value;
    std::string log = "inirealget: Header = " + Section + "      Ini Key = " + Key;
    log += value == def ? "      Value = Default =" : "      Value = ";
    log += shown;
    Record(log);
    rt::DoEvents();
    return value;
}

std::string IniGetString(const std::string& Section, const std::string& Key, const std::string& Default,
                         const std::string& File) {
    return inirealget(Section, Key, Default, File);
}

int32_t IniGetLong(const std::string& Section, const std::string& Key, int32_t Default, const std::string& File) {
    // Stays 0 when a step fails, so "abc" with a default of 7 gives 0 and not 7. The default
    // counts only for a missing key.
    int32_t result = 0;
    // Leaving a procedure that handled its own error clears Err, as the language does.
    if (!rt::ResumeNext([&] { result = vb::CLng(IniGetSng(Section, Key, vb::CStr(Default), File)); })) rt::Err().Clear();
    return result;
}

float IniGetSingle(const std::string& Section, const std::string& Key, float Default, const std::string& File) {
    float result = 0;
    const bool ok = rt::ResumeNext([&] {
        // The default is scaled like a stored value, so both take the same way back: 0.5 goes in
        // as "5000" and is divided to 0.5 again.
        const std::string text = IniGetSng(Section, Key, vb::CStr(Scaled(Default)), File);
        result = vb::CSng(vb::CDbl(text) / 10000.0);
    });
    if (!ok) rt::Err().Clear();
    return result;
}

} // namespace INI_Schreiben_Lesen
