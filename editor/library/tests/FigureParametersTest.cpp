// Figure parameter defaults as a user meets them: in a new figure's saved file, and applied
// to a figure read from a file. The values checked one by one are those the program's
// documentation of the figure format and the effects window names.
#include "LibraryTestSupport.h"

#include "editor/library/FigureFile.h"
#include "editor/library/FigureParameters.h"
#include "platform/forms/Dialogs.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using namespace librarytest;
using FigureParameters = LibraryTest;

constexpr double kFromFile = -7.25; // a value no default uses

// Every parameter of figure 1 set to kFromFile, as a figure read from a file may hold.
void FigureFromFile() {
    Figures.ReDimPreserve(-1, 1);
    Figures(1) = FigurAus(Muster(1, 3));
    for (long i = 0; i <= kParameterObergrenze; ++i) Figures(1).Params(i) = kFromFile;
}

// The 401 parameters at the end of a saved figure file.
std::vector<double> SavedParameters(const std::string& path) {
    const std::string bytes = editortest::ReadFile(path);
    std::vector<double> p(kParameterObergrenze + 1);
    const std::size_t size = p.size() * sizeof(double);
    if (bytes.size() < size) return {};
    std::memcpy(p.data(), bytes.data() + bytes.size() - size, size);
    return p;
}

TEST_F(FigureParameters, ANewFigureIsSavedAndReopenedWithTheDefaults) {
    // A new figure: created empty, given the defaults as the start-up gives figure 0, saved.
    Figures(0) = FigurAus(Muster(1, 3));
    Modul_Global::FigurParameterVorbelegen(0);
    Figure toSave = Figures(0);
    FigurDatei::ZumSpeichernVorbereiten(toSave);
    FigurDatei::Schreiben(Path("new.qdb"), toSave);

    const std::vector<double> saved = SavedParameters(Path("new.qdb"));
    ASSERT_EQ(saved.size(), 401u);
    frmHaupt.Qdb_Laden("1", Path("new.qdb"));
    ASSERT_TRUE(rt::Dialogs::Shown().empty()) << "the saved file opens without a message";
    for (long i = 0; i <= kParameterObergrenze; ++i) ASSERT_EQ(Figures(1).Params(i), saved[i]) << "p" << i;

    struct Stated {
        long index;
        double value;
        const char* meaning;
    };
    const Stated stated[] = {
        {4, 127, "channel 4"},          {33, 1, "Abs.o.Speed of channel 13"},
        {20, 1, "the size absolute"},   {120, 1, "AutoStart of the size"},
        {240, 127, "the size's Max, 100 % as its box shows it"}, {260, 0, "the size's Min"},
        {14, 0, "channel 14"},          {15, 0, "channel 15"},
        {16, 0, "channel 16"},          {164, 1, "points cut at the edge stay lit"},
        {167, 0, "no dark half"},       {180, 1, "one copy along X"},
        {181, 1, "one copy along Y"},   {182, 100, "size 100 %"},
        {183, 0, "no shift along X"},   {184, 0, "no shift along Y"},
        {185, 0, "no mirror in X"},     {186, 0, "no mirror in Y"},
        {280, 0, "FlipFlop of channel 0"}, {397, 0, "no soft colour"},
        {398, 1, "corner points optimised"},
    };
    for (const Stated& s : stated) EXPECT_EQ(saved[s.index], s.value) << "p" << s.index << " (" << s.meaning << ")";
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [](double v) { return v != 0; }), 85)
        << "the defaults give 85 parameters a value; every other one is 0 in a new figure";
}

TEST_F(FigureParameters, DefaultsOnAFigureFromAFileResetOnlyTheirOwnIndices) {
    FigureFromFile();
    Modul_Global::FigurParameterVorbelegen(1);
    long changed = 0, nonZero = 0;
    for (long i = 0; i <= kParameterObergrenze; ++i) {
        const double v = Figures(1).Params(i);
        changed += v != kFromFile;
        nonZero += v != kFromFile && v != 0;
    }
    EXPECT_EQ(changed, 122);
    EXPECT_EQ(nonZero, 85);
    for (long kept : {60L, 167L, 400L}) EXPECT_EQ(Figures(1).Params(kept), kFromFile) << "p" << kept;

    const std::string once = Bytes(Figures(1));
    Modul_Global::FigurParameterVorbelegen(1);
    EXPECT_EQ(Bytes(Figures(1)), once) << "applying the defaults twice changes nothing more";
}

TEST_F(FigureParameters, TheMouseCrossSetDiffersFromTheDefaultsWhereItShould) {
    FigureFromFile();
    frmHaupt.Spezialfigur_ModusEinstellen(1);
    EXPECT_EQ(Figures(1).Params(4), 110);
    EXPECT_EQ(Figures(1).Params(144), 110);
    EXPECT_EQ(Figures(1).Params(33), 0);
    EXPECT_EQ(Figures(1).Params(133), 0);
    EXPECT_EQ(Figures(1).Params(164), 0);
    EXPECT_EQ(Figures(1).Params(182), 100);
    // Left as they were: AutoStart of channels 14 … 16, the copies other than the size, the
    // limits and FlipFlop flags, soft colour.
    for (long kept : {134L, 135L, 136L, 154L, 180L, 181L, 183L, 186L, 240L, 260L, 280L, 296L, 397L})
        EXPECT_EQ(Figures(1).Params(kept), kFromFile) << "p" << kept;
    const std::string once = Bytes(Figures(1));
    frmHaupt.Spezialfigur_ModusEinstellen(1);
    EXPECT_EQ(Bytes(Figures(1)), once);

    Modul_Global::FigurParameterVorbelegen(0);
    EXPECT_EQ(Figures(0).Params(4), 127);
    EXPECT_EQ(Figures(0).Params(33), 1);
}

} // namespace
