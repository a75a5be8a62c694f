/*
 * Turns a run-time error number into a C++ exception that carries the number, its source and a
 * text. Raise builds a VbError and throws it; the constructor asks StandardErrorText for a text
 * only when the description is empty. The base class is initialised before the members, so what()
 * and Description() end up with the same text.
 */
#include "platform/vb/VbError.h"

#include <utility>

namespace vb {

// The result owns its characters, so it may outlive the text `item` views. Only 340 reads `item`;
// other numbers ignore it.
std::string StandardErrorText(int number, std::string_view item) {
    switch (number) {
    case 3: return "Return without GoSub";
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 10: return "This array is fixed or temporarily locked";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 14: return "Out of string space";
    case 28: return "Out of stack space";
    case 35: return "Sub or Function not defined";
    case 48: return "Error in loading DLL";
    case 51: return "Internal error";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 54: return "Bad file mode";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 58: return "File already exists";
    case 59: return "Bad record length";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 63: return "Bad record number";
    case 64: return "Bad file name";
    case 67: return "Too many files";
    case 68: return "Device unavailable";
    case 70: return "Permission denied";
    case 71: return "Disk not ready";
    case 74: return "Can't rename with different drive";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    case 91: return "Object variable or With block variable not set";
    case 92: return "For loop not initialized";
    case 94: return "Invalid use of Null";
    // The constructor passes no item, so Raise(340) gives the text without an element. To name
    // one, the caller passes StandardErrorText(340, "3") as the description.
    case 340:
        return item.empty() ? "Control array element doesn't exist"
                            : "Control array element '" + std::string(item) + "' doesn't exist";
    case 360: return "Object already loaded";
    case 362: return "Can't unload controls created at design time";
    case 380: return "Invalid property value";
    case 381: return "Invalid property array index";
    case 383: return "Property is read-only";
    case 400: return "Form already displayed; can't show modally";
    case 401: return "Can't show non-modal form when modal form is displayed";
    case 438: return "Object doesn't support this property or method";
    case 453: return "Specified DLL function not found";
    case 481: return "Invalid picture";
    case 482: return "Printer error";
    case 32755: return "Cancel was selected.";
    // Zero, negative and unlisted numbers end here, so the lookup has a text for any int.
    // Raise(1000) gets this text while Number() still returns 1000.
    default: return "Application-defined or object-defined error";
    }
}

// The standard text is looked up once, into the parameter, and moved on to the member: a
// damaged file can raise an error for each of thousands of values.
VbError::VbError(int number, std::string source, std::string description)
    : std::runtime_error(description.empty() ? (description = StandardErrorText(number)) : description),
      number_(number),
      source_(std::move(source)),
      description_(std::move(description)) {}

// Declared [[noreturn]], so every path through here has to throw; returning would be undefined
// behaviour. The strings are copied into the exception, so temporaries are fine as arguments.
void Raise(int number, const std::string& source, const std::string& description) {
    throw VbError(number, source, description);
}

} // namespace vb
