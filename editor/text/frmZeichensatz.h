#pragma once
// The text window: laser text is typed and built on the left; on the right either a preview of
// the text in the chosen installed font, or, for a sign font, the glyph editor where a
// character's strokes are clicked point by point over a large template and saved as a glyph
// file of the sign font's folder.
#include "editor/text/SignFontFiles.h"
#include "platform/forms/Controls.h"
#include "platform/vb/VBArray.h"

#include <string>
#include <vector>

// The index of the font last chosen in the window's font list (kept across openings).
extern int16_t SchriftartIndex;

// Font quality and size of the text builder (settings section "Optionen_Text_SMS").
extern int16_t SchriftartQualitaet;
extern std::string SchriftartGroesse;

// The running text's window: left, bottom, right, top in canvas units, as text.
extern vb::VBFixedArray<std::string, 0, 3> LaufschriftTextfenster;

// The letter spacing of the text builder, 0 … 5000 glyph units (the spacing bar).
extern int16_t SchriftAbstand;

// True when the text window builds running text, False for morphing text.
extern bool Merkerlaufschrift;

// The values above as the program starts with them (a loaded settings file changes them, and
// the window's next load selects what they say).
void ResetTextWindowSettings();

class FrmZeichensatz : public rt::Form {
public:
    FrmZeichensatz();
    void Design() override;

    // The running text's scroll speed (negative: to the left).
    int16_t ScrollSpeed = -30;
    // The text typed last (empty: none yet, the box shows the hint); the next opening shows it
    // again instead of the hint.
    std::string TextEingabeZuletzt;
    // True only while the load fills the running-text window boxes.
    bool formLoadBesetzt = false;
    // The template's X and Y offset and size (a size of 0 becomes 20 at load); kept across
    // openings.
    int16_t VorlageX = 0, VorlageY = 0, VorlageGroesse = 0;
    // The glyph being edited: its points (at most kGlyphPunkteMax, the closing point
    // included) and the largest and smallest X clicked since the glyph started
    // (ZeichenPunkte.ZeichenMaxX, ZeichenPunkte.ZeichenMinX).
    Zeichensatzdateien::GlyphEntwurf ZeichenPunkte;
    static constexpr std::size_t kGlyphPunkteMax = 100;

    // Frames: "Text erstellen" with the text controls and "Position" (the running-text
    // window and scroll step), "Schriftart" with the font controls, "Zeichen erstellen" the
    // glyph editor.
    rt::Frame fraTextErstellen{*this, "fraTextErstellen"};
    rt::Frame fraPosition{*this, "fraPosition"};
    rt::Frame fraSchriftart{*this, "fraSchriftart"};
    rt::Frame fraZeichenErstellen{*this, "fraZeichenErstellen"};
    rt::CommandButton cmdErstellen{*this, "cmdErstellen"};
    rt::CommandButton cmdOK{*this, "cmdOK"};
    rt::CommandButton cmdOpt{*this, "cmdOpt"};
    rt::ControlArray<rt::Label> lblFenster{*this, "lblFenster"};
    rt::Label Label3{*this, "Label3"};
    rt::Label Label2{*this, "Label2"};
    rt::Label lblAbstand{*this, "lblAbstand"};
    // The glyph editor: the character, the help grid and its brightness, the drawing box
    // (X 0 … 12000 left to right, Y 12000 … 0 top to bottom) and the template's bars.
    rt::TextBox Text1{*this, "Text1"};
    rt::Label Label1{*this, "Label1"};
    rt::TextBox txtRaster{*this, "txtRaster"};
    rt::Label Label5{*this, "Label5"};
    rt::HScrollBar scrRasterHelligkeit{*this, "scrRasterHelligkeit"};
    rt::CommandButton cmdSave{*this, "cmdSave"};
    rt::CommandButton cmdUndo{*this, "cmdUndo"};
    rt::PictureBox pic{*this, "pic"};
    rt::HScrollBar scrFontSize{*this, "scrFontSize"};
    rt::Label lblSize{*this, "lblSize"};
    rt::HScrollBar scrPositionX{*this, "scrPositionX"};
    rt::Label lblXpos{*this, "lblXpos"};
    rt::VScrollBar scrPosition{*this, "scrPosition"};
    rt::Label lblYpos{*this, "lblYpos"};

    // The font list.
    rt::ListBox List1{*this, "List1"};
    // The text to build; running text (0) or morphing text (1, the design choice).
    rt::TextBox txtEingabe{*this, "txtEingabe"};
    rt::ControlArray<rt::OptionButton> optLaufschrift{*this, "optLaufschrift"};
    // The running text's window X1, Y1, X2, Y2 and its step per frame.
    rt::ControlArray<rt::TextBox> txtFenster{*this, "txtFenster"};
    rt::TextBox txtScrollSpeed{*this, "txtScrollSpeed"};
    // The letter size's label.
    rt::Label Label14{*this, "Label14"};
    // Letter size in per cent and the spacing bar (0 … 5000).
    rt::TextBox txtSize{*this, "txtSize"};
    rt::HScrollBar scrAbstand{*this, "scrAbstand"};
    // The font quality bar (1 … 10, SchriftartQualitaet).
    rt::HScrollBar HScroll1{*this, "HScroll1"};

    // The pen of the text being built: element 0 for morphing text.
    vb::VBArray<int32_t> TextStiftX, TextStiftY;
    // The advance of every character position 1 … 32676 of the text, before the letter size.
    vb::VBArray<double> ZeichenVorschub;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    // The preview of the typed text in an installed font (white, pixel scale); its font is the
    // one glyph outlines are read in.
    rt::PictureBox Picture1{*this, "Picture1"};

    // The native outline of the last character read (32-bit words).
    vb::VBArray<int32_t> GlyphPuffer;

    // The outline of the first character of `Zeichen` in the installed font selected in the
    // font list (an index below 2 is raised to 2 first), read at 300 points, into UmrissPunkte:
    // row 0 only when the character has no outline. No error handling of its own.
    void TTF_Umriss(const std::string& Zeichen);

    // Captions of the window (also after a change of language); an assignment that fails is
    // skipped.
    void Zeichensatz_Beschriften();

    // The window's title; a text build shows its progress there meanwhile.
    static constexpr const char* kTitel = "Texteditor";
    // The preview of the typed text as the typing shows it (an installed font other than the
    // list's first entry chosen; otherwise no preview), its lines broken at the box's edge.
    void VorschauZeigen();
    // Clears the preview and prints the typed text in `Schrift` at 15 points, regular.
    void VorschauDrucken(const std::string& Schrift);
    // After a build's characters: the title and the preview again (the build wrote its
    // progress into the title and read the outlines through the preview box).
    void TitelUndVorschauZurueck();

    void cmdErstellen_Click();
    // Options, text page, behind the options lock.
    void cmdOpt_Click();
    void optLaufschrift_Click(int Index);
    void txtEingabe_Change();
    void txtFenster_Change(int Index);
    void txtScrollSpeed_Change();
    void List1_Click();
    // The template drawing: every change of the character, template or grid brightness
    // starts a new glyph (the clicked points are dropped).
    void Text1_Change();
    void scrFontSize_Change();
    void scrPositionX_Change();
    void scrPosition_Change();
    // Normalises the grid value to its leading number in the user's locale, at least 1.
    void txtRaster_Change();
    // Adds a point: left button lit, any other dark; snapped to the help grid.
    void pic_MouseDown(int Button, int Shift, float X, float Y);
    // Adds the closing point and writes the glyph file of the character.
    void cmdSave_Click();
    // Removes the last point (the largest and smallest X stay).
    void cmdUndo_Click();
    // The help grid step in glyph units: the grid value, read in the user's locale, × 100.
    double RasterSchritt();
    // Builds a text as a laser figure. Window mode (empty `Text`): the typed text replaces the
    // working figure 0, which goes on the edited track; the window closes. Caller mode: the
    // glyphs are appended to the current frame of the figure on track `Spur` (empty: the
    // edited track) from pen (VerschiebungX, VerschiebungY). Morphing text gives each line a
    // frame and its hold copy; running text scrolls the lines through the window txtFenster.
    void TextErstellen(const std::string& Text, const std::string& VerschiebungX, const std::string& VerschiebungY,
                       const std::string& Spur);
    // The typed text wrapped into lines of at most formOptionen.txtMaxZeichenZahl characters,
    // each ended by CR LF; txtEingabe then holds the wrapped text too.
    std::string TextZerlegen();
    // True while a text is being built (a second call meanwhile returns at once).
    bool TextWirdErstellt = false;

    // The calls TextErstellen received, as they arrived (callers' tests read them).
    struct TextAuftrag {
        std::string Text, VerschiebungX, VerschiebungY, Spur;
        bool operator==(const TextAuftrag&) const = default;
    };
    std::vector<TextAuftrag> TextAuftraege;
};

extern FrmZeichensatz frmZeichensatz;
