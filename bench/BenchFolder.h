#pragma once
// A private temporary folder for one benchmark, removed with everything in it at the end.
#include "platform/testing/TempFolder.h"

#include <string>

namespace bench {

class Folder {
public:
    std::string File(const std::string& name) const { return folder_.Path(name); }

private:
    testing_support::TempFolder folder_{"korvandale-bench"};
};

} // namespace bench
