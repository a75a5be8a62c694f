#pragma once
// The DMX window with its fixture panels: the shipped texts, a simulated DMX device on output
// 2, 24 channels, the fixture list empty and the selection as the window's load leaves it
// (entry 0 alone), the list file and fixture files in folders of the test's own.
#include "editor/dmx/DmxFixtures.h"
#include "editor/dmx/tests/DmxFixture.h"
#include "editor/options/formOptionen.h"
#include "platform/forms/Input.h"
#include "platform/forms/KeyCodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace dmxtest {

class DmxGeraeteFenster : public DmxPlayback {
protected:
    void SetUp() override {
        DmxPlayback::SetUp();
        // The shipped texts on every caption, as a language change puts them there.
        LoadShippedTexts();
        frmDMX.BeschrifteDMX();
        ASSERT_EQ(frmDMX.cmdPlay.Caption(), Text(443));
        ResetDmxFixtures();
        DmxKanalzahl = 24;
        ProgrammDataPfad = Root() + "/pd/";
        StartPfad(6) = Root() + "/ger";
        std::filesystem::create_directories(ProgrammDataPfad);
        std::filesystem::create_directories(StartPfad(6));
        frmDMX.Show();
        rt::input::SetWindowState(frmDMX, rt::vbNormal);
        ASSERT_EQ(frmDMX.lblNummer.Count(), 50);
        frmDMX.ClearGeraeteliste();
        GeraeteAuswahlAnzahl = 1;
        GeraeteAuswahl(1) = 0;
    }
    void TearDown() override {
        frmDMX.ClearGeraeteliste();
        ResetDmxFixtures();
        DmxPlayback::TearDown();
    }

    static std::string Text(int n) { return MessageTable(Sprache, n); }
    static void Knopf(rt::CheckBox& k) { k.SetValue(rt::vbChecked); }

    // A fixture starting at `start` with labels on rows 1 … `zeilen` ("K1", "K2", …).
    static DmxGeraet Geraet(const std::string& name, int start, int zeilen = 0) {
        DmxGeraet g;
        g.GeraeteName = name;
        g.StartAdresse = static_cast<int16_t>(start);
        for (int r = 1; r <= zeilen; ++r) g.Beschriftung(r) = "K" + std::to_string(r);
        return g;
    }
    // The list holds these fixtures (1 … n) and shows them.
    static void Liste(const std::vector<DmxGeraet>& geraete) {
        DmxGeraete.ReDim(0, static_cast<long>(geraete.size()));
        for (std::size_t i = 0; i < geraete.size(); ++i) DmxGeraete(static_cast<long>(i) + 1) = geraete[i];
        frmDMX.DMXGeraeteAnzeigen();
    }
    // The fixture panel shown, as its button shows it.
    static void PanelZeigen() {
        if (frmDMX.cmdIntelligentDMX.Caption() == Text(447)) Knopf(frmDMX.cmdIntelligentDMX);
        ASSERT_TRUE(frmDMX.frmIntelligentDMX.Visible());
    }
    // A press and release on icon i.
    static void Klick(int i, int shift = 0) {
        ASSERT_TRUE(rt::input::MouseDown(frmDMX.DMXGeraetIcon(i), rt::vbLeftButton, shift, 5, 5));
        ASSERT_TRUE(rt::input::MouseUp(frmDMX.DMXGeraetIcon(i), rt::vbLeftButton, shift, 5, 5));
    }
    static void Druck(rt::Control& c, int button) {
        ASSERT_TRUE(rt::input::MouseDown(c, button, 0, 5, 5));
        ASSERT_TRUE(rt::input::MouseUp(c, button, 0, 5, 5));
    }
    static std::vector<int> Auswahl() {
        std::vector<int> v;
        for (int k = 1; k <= GeraeteAuswahlAnzahl; ++k) v.push_back(GeraeteAuswahl(k));
        return v;
    }
    // The names the display shows, entry 1 on.
    static std::vector<std::string> Angezeigt() {
        std::vector<std::string> v;
        for (int i = 1; i <= frmDMX.lblName2.UBound(); ++i) v.push_back(frmDMX.lblName2(i).Caption());
        return v;
    }
    static DmxSchritt& Schritt() { return DmxMakros(AktuellesMakro).Schritte(AktuellerSchritt); }
    static int Ausgang(int c) { return dac::sim::State(Family::Tivra, 0).dmxOut[0].at(static_cast<std::size_t>(c)); }
    std::string Datei(const std::string& name) const { return StartPfad(6) + "/" + name; }
    static void Schreiben(const std::string& pfad, const std::string& bytes) {
        std::ofstream(pfad, std::ios::binary) << bytes;
    }
    static std::string Lesen(const std::string& pfad) {
        std::ifstream in(pfad, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The last message box's text.
    static std::string LetzteMeldung() {
        const auto& shown = rt::Dialogs::Shown();
        return shown.empty() ? std::string() : shown.back().text;
    }
};

} // namespace dmxtest
