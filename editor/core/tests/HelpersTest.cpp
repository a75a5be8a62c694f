// The small shared helpers, the decimal-separator test, the locale reader and trigger keys.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/FarbWuerfel.h"
#include "editor/core/Winkelfunktionen.h"
#include "editor/core/ZerlegeIn_Bytes.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Dialogs.h"
#include "platform/testing/ErrorOf.h"

#include <cmath>
#include <bit>

namespace {

using namespace Modul_Global;
using Helpers = editortest::EditorTest;

// Checks the editor's small helper functions against tables of inputs and expected results:
// angles, colour numbers, text and path cutting, byte splitting, key codes, decimal separators and
// locale values. The table tests loop over a local struct and stream the input into the failure
// message. Other tests work through shared state: they set the separator, the environment, a
// form's focus or the recent-file list first, call the function, and then read back the log,
// focus, menu or window.
TEST_F(Helpers, LineAngleInDegreesFromNorthClockwise) {
    struct Angle {
        int x1, y1, x2, y2;
        double degrees;
    };
    // Angles run clockwise from the positive y axis, so (0,0) to (10,-10) gives 135. Two equal
    // points give 0, not an error. In the last row dx is 200 and dy is 50, and the arc tangent of
    // 4 is about 75.96.
    const Angle angles[] = {
        {0, 0, 10, 10, 45},   {0, 0, 10, -10, 135},  {0, 0, -10, -10, 225}, {0, 0, -10, 10, 315},
        {0, 0, 0, 5, 0},      {3, 3, 3, 3, 0},       {0, 5, 0, 0, 180},     {0, 0, 5, 0, 90},
        {0, 0, -5, 0, 270},   {-100, 0, 100, 50, 75.96375653207352},
    };
    for (const Angle& a : angles)
        EXPECT_NEAR(Winkelfunktionen::LinienWinkel(a.x1, a.y1, a.x2, a.y2), a.degrees, 1e-9)
            << a.x1 << "," << a.y1 << " -> " << a.x2 << "," << a.y2;
    EXPECT_NEAR(Winkelfunktionen::GradInRad(180), 3.14159265358979, 1e-14);
}

TEST_F(Helpers, ColourNumberOfAnRgbValue) {
    struct Colour {
        double r, g, b, number;
    };
    // Traced for 16, 17, 34: the steps are 0, 1 and 2, so 0 * 256 + 1 * 16 + 2 = 18. For 254, 255,
    // 0 they are 14, 15 and 0, giving 3584 + 240 = 3824.
    for (const Colour& c : {Colour{255, 255, 255, 4095}, Colour{16, 17, 34, 18}, Colour{0, 0, 0, 0},
                            Colour{254, 255, 0, 3824}})
        EXPECT_EQ(FarbNummerAusRGB(c.r, c.g, c.b), c.number) << c.r << "," << c.g << "," << c.b;
}

// The formula as the language computes it, against which the table is checked.
double FarbNummerNachFormel(double r, double g, double b) {
    // Each channel from 0 to 255 falls into steps 0 to 15, which become the three base-16 digits
    // of the number, red highest.
    return 256 * vb::Int(r / 17) + 16 * vb::Int(g / 17) + vb::Int(b / 17);
}
// Comparing bits tells -0.0 from 0.0, which == would call equal.
bool GleicheBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

TEST_F(Helpers, ColourNumberTableAgreesWithTheFormulaForEveryInput) {
    // Every one of the 2^24 byte triples, through the table and through the double function,
    // against the formula. The formula's three terms are whole numbers, so its value is their
    // exact sum: each term is computed once per channel value.
    double stufe[256];
    for (int v = 0; v < 256; ++v) stufe[v] = vb::Int(v / 17.0);
    long abweichungen = 0;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g) {
            // The red and green part is fixed while blue runs, so it stays out of the innermost
            // loop.
            const double rg = 256 * stufe[r] + 16 * stufe[g];
            for (int b = 0; b < 256; ++b) {
                const double soll = rg + stufe[b];
                const int32_t tabelle = FarbNummerAusBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                                                           static_cast<uint8_t>(b));
                // A triple counts once even if both functions differ from the formula. Only the
                // first five are reported, as a broken table could otherwise print millions of
                // lines; the total is checked after the loops.
                if (static_cast<double>(tabelle) != soll || !GleicheBits(FarbNummerAusRGB(r, g, b), soll))
                    if (++abweichungen <= 5) ADD_FAILURE() << r << "," << g << "," << b;
            }
        }
    // The sum of terms is the formula itself (each channel over its whole range).
    for (int v = 0; v < 256; ++v) {
        EXPECT_TRUE(GleicheBits(FarbNummerNachFormel(v, 0, 0), 256 * stufe[v])) << v;
        // Green runs against red and blue so that the channels differ: v = 34 gives 256 * 2 + 16 *
        // 13 + 2 = 722.
        EXPECT_TRUE(GleicheBits(FarbNummerNachFormel(v, 255 - v, v), 256 * stufe[v] + 16 * stufe[255 - v] + stufe[v]));
    }
    EXPECT_EQ(abweichungen, 0);
    // Values that are not whole bytes keep the formula, down to the sign of zero.
    for (const double v : {-0.0, -1.0, -17.5, 16.999, 17.0001, 255.5, 256.0, 1e9, -1e9})
        for (const double w : {0.0, -0.0, 34.0})
            EXPECT_TRUE(GleicheBits(FarbNummerAusRGB(v, w, v), FarbNummerNachFormel(v, w, v))) << v << " " << w;
}

TEST_F(Helpers, CuttingAPartOutOfAText) {
    struct Cut {
        std::string text, part, result;
    };
    // Only the first occurrence is cut. A part that does not occur gives an empty text, not the
    // unchanged one, so callers cannot tell that from a text that was cut away completely.
    for (const Cut& c : {Cut{"abcabc", "bc", "aabc"}, Cut{"abcabc", "x", ""}, Cut{"<PRE>Version 7</PRE>", "<PRE>", "Version 7</PRE>"},
                         Cut{"ab", "ab", ""}})
        EXPECT_EQ(AbschnittEntfernen(c.text, c.part), c.result) << c.text << " without " << c.part;
}

TEST_F(Helpers, FolderOfAPath) {
    struct Folder {
        std::string path, folder;
    };
    // The folder keeps its closing separator, and both kinds of slash count. A bare file name has
    // no folder and gives an empty text; a path ending in a separator comes back whole.
    for (const Folder& f : {Folder{"Party.shw", ""}, Folder{"C:\\a.b", "C:\\"}, Folder{"C:\\Shows\\", "C:\\Shows\\"},
                            Folder{"D:\\Shows\\Party\\Party.shw", "D:\\Shows\\Party\\"},
                            Folder{"/home/lea/Shows/Party.shw", "/home/lea/Shows/"},
                            Folder{"D:\\Shows/Party\\P.shw", "D:\\Shows/Party\\"}})
        EXPECT_EQ(OrdnerVonPfad(f.path), f.folder) << f.path;
}

TEST_F(Helpers, ALongSplitIntoItsFourBytes) {
    vb::VBArray<uint8_t> bytes(0, 4);
    // Element 4 is a marker: it must still hold 99 after the split, which may write elements 0 to
    // 3 only.
    bytes(4) = 99;
    ZerlegeIn_Bytes::LongZerlegen(305419896, bytes);
    // Lowest byte first: 305419896 is 0x12345678, so the bytes are 0x78, 0x56, 0x34 and 0x12.
    EXPECT_EQ((std::vector<int>{bytes(0), bytes(1), bytes(2), bytes(3), bytes(4)}), (std::vector<int>{120, 86, 52, 18, 99}));
    // Negative numbers split by their two's complement: -2 is 0xFFFFFFFE, hence 254 and three
    // times 255.
    ZerlegeIn_Bytes::LongZerlegen(-2, bytes);
    EXPECT_EQ((std::vector<int>{bytes(0), bytes(1), bytes(2), bytes(3)}), (std::vector<int>{254, 255, 255, 255}));
    vb::VBArray<uint8_t> shortArray(0, 2);
    EXPECT_EQ(testing_support::ErrorOf([&] { ZerlegeIn_Bytes::LongZerlegen(-1, shortArray); }), 9)
        << "an array without element 3";
    // Every byte of -1 is 255, so a 0 here shows that the error came before the first write.
    EXPECT_EQ(shortArray(0), 0);  // nothing written
}

TEST_F(Helpers, KeysAllowedAsTriggers) {
    for (int key : {48, 57, 65, 90, 186, 192, 219, 221, 222, 226}) EXPECT_TRUE(TasteZulaessig(key)) << key;
    // These are mostly the direct neighbours of the allowed ranges, where an off-by-one would
    // show; 220 is a gap between allowed keys.
    for (int key : {32, 47, 58, 64, 91, 96, 112, 185, 193, 218, 220, 223, 225, 227}) EXPECT_FALSE(TasteZulaessig(key)) << key;
    int count = 0;
    for (int key = 0; key < 300; ++key) count += TasteZulaessig(key);
    // The total covers the codes not sampled above: 10 digits, 26 letters, 7 from 186 to 192, then
    // 219, 221, 222 and 226 make 47.
    EXPECT_EQ(count, 47);
}

TEST_F(Helpers, SeparatorCheckWritesTheSettledSeparator) {
    struct Separator {
        std::string separator, in, out;
    };
    for (const Separator& s : {Separator{",", "0.25", "0,25"}, Separator{".", "0,25", "0.25"}, Separator{",", "12", "12"},
                               Separator{".", "12", "12"}, Separator{".", "1,2,3", "1.2,3"}, Separator{",", "1.2.3", "1,2.3"}}) {
        // The check takes its target separator from this global, so it has to be set before each
        // call.
        Dezimaltrennzeichen = s.separator;
        EXPECT_EQ(TrennzeichenCheck(s.in), s.out) << s.separator << " " << s.in;
    }
}

// Only the first separator is replaced; texts longer than 255 characters too.
TEST_F(Helpers, CommaAndPointSwapTheFirstSeparator) {
    const std::string nines(300, '9');
    struct Swap {
        std::string (*convert)(const std::string&);
        std::string in, out;
    };
    // The lambdas capture nothing and so convert to the plain function pointer in the struct. A
    // text without the separator looked for comes back unchanged.
    const Swap swaps[] = {
        {[](const std::string& t) { return KommaZuPunkt(t); }, "1,5,7", "1.5,7"},
        {[](const std::string& t) { return KommaZuPunkt(t); }, nines + ",5", nines + ".5"},
        {[](const std::string& t) { return KommaZuPunkt(t); }, "15", "15"},
        {[](const std::string& t) { return PunktZuKomma(t); }, "1.5.7", "1,5.7"},
        {[](const std::string& t) { return PunktZuKomma(t); }, "1,5", "1,5"},
    };
    for (const Swap& s : swaps) EXPECT_EQ(s.convert(s.in), s.out) << s.in.substr(0, 20);
}

TEST_F(Helpers, TheSeparatorTestSettlesOnWhatTheConversionTakes) {
    struct Case {
        char conversion;
        const char* seed;
        const char* settled;
        const char* switchLog;  // nullptr: no switch
    };
    // The seed is what the program believes, the conversion what number parsing accepts. Where the
    // two differ, the conversion wins and the switch is logged.
    const Case cases[] = {
        {',', ",", ",", nullptr},
        {',', ".", ",", "Trennzeichen gewechselt von . auf , !! ohne err 13, Double Variable war = 123456"},
        {'.', ".", ".", nullptr},
        {'.', ",", ".", "Trennzeichen gewechselt von , auf . !! ohne err 13, Double Variable war = 123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.conversion) + " seeded with " + c.seed);
        // Services start anew for each case: a switch line left over from the second case would
        // fail the third, which expects none.
        StartCoreServices();
        vb::SetDecimalSeparator(c.conversion);
        Dezimaltrennzeichen = c.seed;
        CheckTrennzeichenFunktion();
        EXPECT_EQ(Dezimaltrennzeichen, c.settled);
        const auto lines = DebugLogLines();
        std::vector<std::string> switches;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find("Trennzeichen gewechselt") != std::string::npos) {
                // Drops the digits at the start of the log line and the 19 characters after them,
                // leaving the message text. With two digits the text starts at index 21.
                switches.push_back(lines[i].substr(lines[i].find_first_not_of("0123456789") + 19));
                // The neighbouring lines are read next; without this guard, i - 1 would wrap
                // around at 0 and i + 1 could pass the end.
                ASSERT_TRUE(i > 0 && i + 1 < lines.size());
                EXPECT_EQ(lines[i - 1], std::string(52, '*'));
                EXPECT_EQ(lines[i + 1], std::string(52, '*'));
            }
        EXPECT_EQ(switches, c.switchLog ? std::vector<std::string>{c.switchLog} : std::vector<std::string>{});
    }
}

TEST_F(Helpers, LocaleItemsFollowTheSystemLocale) {
    struct Case {
        const char* locale;
        int item;
        std::string value;
    };
    // Names come back with one byte per accented letter, not as UTF-8. The French literal is split
    // because the a after \xE7 would be read as another hex digit. An unknown locale falls back to
    // the United States, an unknown item gives an empty text.
    const Case cases[] = {
        {"en_US.UTF-8", 14, "."},          {"en_US.UTF-8", 1, "0409"},      {"de_DE.UTF-8", 4097, "German"},
        {"de_AT.UTF-8", 6, "\xD6sterreich"}, {"fr_FR", 2, "Fran\xE7" "ais"}, {"xx_YY.UTF-8", 4098, "United States"},
        {"de_DE.UTF-8", 99999, ""},
    };
    for (const Case& c : cases) {
        // The locale changes between reads in one process, so a value cached from the first call
        // would fail here.
        env.Set("LC_ALL", c.locale);
        EXPECT_EQ(LocaleInfoLesen(c.item), c.value) << c.locale << " item " << c.item;
    }
}

// A minimal form with the field to check and a second control that can hold the focus.
struct EntryForm : rt::Form {
    EntryForm() : Form("frmEingabe") {}
    rt::TextBox txtWert{*this, "txtWert"};
    rt::CommandButton cmdOk{*this, "cmdOk"};
};

TEST_F(Helpers, WholeNumberEntryCheck) {
    EntryForm form;
    form.Show();
    struct Case {
        const char* text;
        bool invalid;
    };
    const Case cases[] = {{"12", true}, {"7", false}, {"7.5", false}, {"abc", true}, {"", true}, {"40000", true}, {"-1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form.txtWert.SetText(c.text);
        // The focus starts on the button, so finding it on the text box afterwards proves that the
        // check moved it there.
        form.cmdOk.SetFocus();
        // The answer must be queued before the call that raises the box. Valid entries queue none,
        // since they must not raise one.
        if (c.invalid)
            rt::Dialogs::respond(rt::vbOK, std::string(c.text) +
                                               " ist keine gueltige Eingabe.\r\nGeben Sie eine Ganzzahl zwischen 0 und 10 ein.");
        // True means the entry was rejected.
        EXPECT_EQ(GanzzahlEingabePruefen(form.txtWert, 0, 10), c.invalid);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        if (c.invalid) {
            EXPECT_EQ(form.ActiveControl(), &form.txtWert);
            EXPECT_EQ(form.txtWert.SelStart(), 0);
            // The whole entry is selected so that typing replaces it; for the empty entry the
            // length is 0.
            EXPECT_EQ(form.txtWert.SelLength(), static_cast<long>(std::string(c.text).size()));
        } else {
            EXPECT_EQ(form.ActiveControl(), &form.cmdOk);
        }
    }
}

TEST_F(Helpers, RecentFileMenuListsEachFileOnce) {
    ZuletztGeoeffneteDateien(0) = "D:\\Shows\\a.shw";
    ZuletztGeoeffneteDateien(1) = "D:\\b.shw";
    ZuletztGeoeffneteAktualisieren();
    auto& menu = frmHaupt.mnuZuletztGeoeffnete;
    // Stops the test here if the count is wrong, as the entries are indexed next.
    ASSERT_EQ(menu.Count(), 2);
    EXPECT_EQ(menu(0).Caption(), "a.shw");
    EXPECT_EQ(menu(1).Caption(), "b.shw");
    EXPECT_TRUE(menu(1).Visible());

    // A gap in front of an entry: the entry moves down and its old slot is freed.
    ZuletztGeoeffneteDateien(0) = " ";
    ZuletztGeoeffneteDateien(1) = "/home/lea/Shows/c.live";
    ZuletztGeoeffneteAktualisieren();
    ASSERT_EQ(menu.Count(), 1);
    EXPECT_EQ(menu(0).Caption(), "c.live");
    EXPECT_EQ(ZuletztGeoeffneteDateien(0), "/home/lea/Shows/c.live");
    // A free slot holds a single blank, not an empty text.
    EXPECT_EQ(ZuletztGeoeffneteDateien(1), " ");
}

TEST_F(Helpers, TopmostByWindowHandle) {
    const auto hWnd = frmStartFenster.hWnd();
    FensterImVordergrund(hWnd, true);
    EXPECT_TRUE(frmStartFenster.Topmost());
    FensterImVordergrund(0, false);  // no window: nothing changes
    EXPECT_TRUE(frmStartFenster.Topmost());
    // Shown first, so that the invisible state below is the work of HideForMessage, which also
    // drops the topmost state.
    frmStartFenster.Show();
    frmStartFenster.HideForMessage();
    EXPECT_FALSE(frmStartFenster.Topmost());
    EXPECT_FALSE(frmStartFenster.Visible());
}

} // namespace
