#pragma once
// The language's run-time error: a number, the source that raised it and a description.
// Procedures with an error trap catch it (see the window runtime's ErrorTrap).
#include <stdexcept>
#include <string>
#include <string_view>

namespace vb {

// Run-time error numbers the system tests for by number.
enum VbErrorNumber : int {
    ErrReturnWithoutGosub = 3,
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrOutOfMemory = 7,
    ErrSubscriptOutOfRange = 9,
    ErrDivisionByZero = 11,
    ErrTypeMismatch = 13,
    ErrBadFileNameOrNumber = 52,
    ErrFileNotFound = 53,
    ErrBadFileMode = 54,
    ErrFileAlreadyOpen = 55,
    ErrDeviceIO = 57,
    ErrFileAlreadyExists = 58,
    ErrBadRecordLength = 59,
    ErrDiskFull = 61,
    ErrInputPastEnd = 62,
    ErrBadRecordNumber = 63,
    ErrBadFileName = 64,
    ErrTooManyFiles = 67,
    ErrDeviceUnavailable = 68,
    ErrPermissionDenied = 70,
    ErrDiskNotReady = 71,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
    ErrObjectNotSet = 91,
    ErrControlArrayElementMissing = 340,
    ErrObjectAlreadyLoaded = 360,
    ErrCantUnloadDesignControl = 362,
    ErrInvalidPropertyValue = 380,
    ErrInvalidPropertyArrayIndex = 381,
    ErrCantShowNonModal = 401,
    ErrObjectDoesntSupport = 438,
    ErrDllEntryNotFound = 453,
    ErrInvalidPicture = 481,
    ErrPrinter = 482,
    ErrCommonDialogCancel = 32755,
};

// The standard English description of a run-time error number ("Application-defined or
// object-defined error" for numbers without one of their own). `item` names what the text
// speaks of where it has a place for it (340: "Control array element '3' doesn't exist");
// without it that text leaves the place out.
std::string StandardErrorText(int number, std::string_view item = {});

class VbError : public std::runtime_error {
public:
    // description empty: the standard text of the number.
    explicit VbError(int number, std::string source = "", std::string description = "");

    int Number() const noexcept { return number_; }
    const std::string& Source() const noexcept { return source_; }
    const std::string& Description() const noexcept { return description_; }

private:
    int number_;
    std::string source_;
    std::string description_;
};

// Raises error `number` (the language's Err.Raise).
[[noreturn]] void Raise(int number, const std::string& source = "", const std::string& description = "");

} // namespace vb
