// The show information file (".info", either form) through ShowInfoAusBytes. A refused file
// leaves the sheet as it was; a sheet read, written again and read back writes the same
// bytes. Its memory stays within the file's size whatever its counts claim.
#include "FuzzSupport.h"

#include "editor/shows/ShowInfo.h"

#include <string>
#include <string_view>

namespace {

int Run(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ShowInfo info;
    info.Weitere.SonstigeInfos = "kept";
    std::string grund;
    {
        fuzz::AllocationScope scope;
        grund = ShowInfoAusBytes(bytes, info);
        fuzz::RequireProportional(scope, size, 1u << 16, 2, "a sheet's memory is its texts, which the file holds");
    }
    if (!grund.empty()) {
        fuzz::Require(info.Weitere.SonstigeInfos == "kept" && info.Lasershow.Showname.empty(),
                      "a refused sheet leaves the sheet as it was");
        return 0;
    }
    const std::string once = ShowInfoBytes(info);
    fuzz::Require(once.size() >= 18 + 35 * 2 + 82 * 2, "a written sheet holds its heading, 35 strings and 82 int16");
    ShowInfo wieder;
    fuzz::Require(ShowInfoAusBytes(once, wieder).empty(), "a written sheet reads back");
    fuzz::Require(ShowInfoBytes(wieder) == once, "a sheet read and written writes the same bytes");
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return Run(data, size); }
