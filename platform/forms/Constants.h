/*
 * Gives ported forms code the Visual Basic constants under their own names, so its comparisons and
 * flag sums keep working with plain ints. Colour and drawing names that the graphics layer already
 * defines are taken over by using declarations, and the rest are defined here. Many names share a
 * number, as each group has meaning only for its own property or call, and the compiler does not
 * notice a constant from the wrong group. Values must stay as they are, since code may also hold
 * them as bare numbers.
 */
#pragma once
// The language's named constants for forms, controls, dialogs and colours, with the values
// the ported code compares against.
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Color.h"

#include <cstdint>

namespace rt {

// ---- colours (&H00BBGGRR; system colours have the high bit set) ----------------------------
using gfx::RGB;
using gfx::QBColor;
using gfx::vbBlack;
using gfx::vbBlue;
using gfx::vbCyan;
using gfx::vbGreen;
using gfx::vbMagenta;
using gfx::vbRed;
using gfx::vbWhite;
using gfx::vbYellow;

using gfx::vbButtonFace;
using gfx::vbButtonShadow;
using gfx::vbButtonText;
using gfx::vbGrayText;
using gfx::vbHighlight;
using gfx::vbHighlightText;
using gfx::vbInfoBackground;
using gfx::vbInfoText;
using gfx::vbWindowBackground;
using gfx::vbWindowText;
// A system colour is the base bit combined with a Windows colour index, not an RGB value, and has
// to be resolved before its parts are used as red, green and blue. Indexes missing from this run,
// such as 5 for the window background and 8 for window text, have their names in the gfx list
// above.
constexpr std::int32_t vbScrollBars = gfx::SystemColorBase | 0x00;
constexpr std::int32_t vbDesktop = gfx::SystemColorBase | 0x01;
constexpr std::int32_t vbActiveTitleBar = gfx::SystemColorBase | 0x02;
constexpr std::int32_t vbInactiveTitleBar = gfx::SystemColorBase | 0x03;
constexpr std::int32_t vbMenuBar = gfx::SystemColorBase | 0x04;
constexpr std::int32_t vbWindowFrame = gfx::SystemColorBase | 0x06;
constexpr std::int32_t vbMenuText = gfx::SystemColorBase | 0x07;
constexpr std::int32_t vbTitleBarText = gfx::SystemColorBase | 0x09;
constexpr std::int32_t vbActiveBorder = gfx::SystemColorBase | 0x0A;
constexpr std::int32_t vbInactiveBorder = gfx::SystemColorBase | 0x0B;
constexpr std::int32_t vbApplicationWorkspace = gfx::SystemColorBase | 0x0C;
constexpr std::int32_t vbInactiveCaptionText = gfx::SystemColorBase | 0x13;
constexpr std::int32_t vb3DHighlight = gfx::SystemColorBase | 0x14;
constexpr std::int32_t vb3DDKShadow = gfx::SystemColorBase | 0x15;
constexpr std::int32_t vb3DLight = gfx::SystemColorBase | 0x16;
// Second names for the button colours; defined through them, so the two can never differ.
constexpr std::int32_t vb3DFace = vbButtonFace;
constexpr std::int32_t vb3DShadow = vbButtonShadow;

// ---- drawing (ScaleMode, DrawMode, DrawStyle, FillStyle, PaintPicture) ---------------------
using gfx::vbCentimeters;
using gfx::vbCharacters;
using gfx::vbHimetric;
using gfx::vbInches;
using gfx::vbMillimeters;
using gfx::vbPixels;
using gfx::vbPoints;
using gfx::vbTwips;
using gfx::vbUser;
using gfx::vbCopyPen;
using gfx::vbInvert;
using gfx::vbXorPen;
using gfx::vbNotXorPen;
using gfx::vbDash;
using gfx::vbDot;
using gfx::vbSolid;
using gfx::vbFSSolid;
using gfx::vbFSTransparent;
using gfx::vbSrcCopy;

// ---- forms -------------------------------------------------------------------------------
constexpr int vbModeless = 0;
// In Visual Basic, showing a form with this value holds the calling code until the form is hidden
// or unloaded.
constexpr int vbModal = 1;

// QueryUnload's UnloadMode.
constexpr int vbFormControlMenu = 0; // the close box
constexpr int vbFormCode = 1;        // the Unload statement
// The Windows session is ending.
constexpr int vbAppWindows = 2;
constexpr int vbAppTaskManager = 3;
// An MDI child closes because its parent form does.
constexpr int vbFormMDIForm = 4;
// The form closes because its owner does.
constexpr int vbFormOwner = 5;

// WindowState.
constexpr int vbNormal = 0;
constexpr int vbMinimized = 1;
constexpr int vbMaximized = 2;

// BorderStyle of forms.
constexpr int vbBSNone = 0;
constexpr int vbFixedSingle = 1;
// Of these six styles, this one and vbSizableToolWindow give a border the user can drag.
constexpr int vbSizable = 2;
constexpr int vbFixedDialog = 3;
constexpr int vbFixedToolWindow = 4;
constexpr int vbSizableToolWindow = 5;

// StartUpPosition.
constexpr int vbStartUpManual = 0;
constexpr int vbStartUpOwner = 1;
constexpr int vbStartUpScreen = 2;
// Leaves the position to Windows.
constexpr int vbStartUpWindowsDefault = 3;

// ZOrder.
constexpr int vbBringToFront = 0;
constexpr int vbSendToBack = 1;

// ---- controls ----------------------------------------------------------------------------
// CheckBox Value.
constexpr int vbUnchecked = 0;
constexpr int vbChecked = 1;
// The third state makes Value a number, not a Boolean. The language's True is -1 while vbChecked
// is 1, so code compares with the constant and not with True.
constexpr int vbGrayed = 2;

// Alignment.
constexpr int vbLeftJustify = 0;
// The numbers do not follow the visual order: right is 1 and centre is 2.
constexpr int vbRightJustify = 1;
constexpr int vbCenter = 2;

// BackStyle.
constexpr int vbTransparent = 0;
constexpr int vbOpaque = 1;

// Style of buttons, check boxes and option buttons.
constexpr int vbButtonStandard = 0;
constexpr int vbButtonGraphical = 1;

// ComboBox Style.
constexpr int vbComboDropdown = 0;
// The list stays open below the text field.
constexpr int vbComboSimple = 1;
// The text can only be chosen from the list, not typed.
constexpr int vbComboDropdownList = 2;

// ListBox Style and MultiSelect.
constexpr int vbListBoxStandard = 0;
// Style and MultiSelect are separate properties, so the same 1 means check boxes in one and simple
// multiple selection in the other.
constexpr int vbListBoxCheckbox = 1;
constexpr int vbMultiSelectNone = 0;
constexpr int vbMultiSelectSimple = 1;
// Extends the selection with Shift and Ctrl, where the simple mode toggles a row on each click.
constexpr int vbMultiSelectExtended = 2;

// Shape.
constexpr int vbShapeRectangle = 0;
constexpr int vbShapeSquare = 1;
constexpr int vbShapeOval = 2;
constexpr int vbShapeCircle = 3;
constexpr int vbShapeRoundedRectangle = 4;
constexpr int vbShapeRoundedSquare = 5;

// Control BorderStyle (picture boxes, labels, frames, images).
constexpr int vbBSSolid = 1;

// ScrollBars of a multi-line text box.
constexpr int vbSBNone = 0;
constexpr int vbHorizontal = 1;
constexpr int vbVertical = 2;
// The sum of the two bars, 1 + 2, so a test for one bar can use its bit.
constexpr int vbBoth = 3;

// ---- mouse ------------------------------------------------------------------------------
constexpr int vbLeftButton = 1;
// Buttons are single bits, so a mask can hold several: left and middle together are 1 + 4 = 5.
constexpr int vbRightButton = 2;
constexpr int vbMiddleButton = 4;

// MousePointer.
constexpr int vbDefault = 0;
constexpr int vbArrow = 1;
constexpr int vbCrosshair = 2;
constexpr int vbIbeam = 3;
constexpr int vbIconPointer = 4;
constexpr int vbSizePointer = 5;
constexpr int vbSizeNESW = 6;
constexpr int vbSizeNS = 7;
constexpr int vbSizeNWSE = 8;
constexpr int vbSizeWE = 9;
constexpr int vbUpArrow = 10;
constexpr int vbHourglass = 11;
constexpr int vbNoDrop = 12;
constexpr int vbArrowHourglass = 13;
constexpr int vbArrowQuestion = 14;
constexpr int vbSizeAll = 15;
// Stands apart from the built-in shapes: the pointer is the picture given in MouseIcon.
constexpr int vbCustom = 99;

// Drag method actions (vbCancel of the language is the message-box answer below).
constexpr int vbDragCancel = 0;
constexpr int vbBeginDrag = 1;
// Ends the drag with a drop, where vbDragCancel ends it without one.
constexpr int vbEndDrag = 2;
// DragMode.
constexpr int vbManual = 0;
constexpr int vbAutomatic = 1;
// DragOver State.
constexpr int vbEnter = 0;
constexpr int vbLeave = 1;
constexpr int vbOver = 2;

// PopupMenu flags.
constexpr int vbPopupMenuLeftAlign = 0;
// Alignment and button values are added together: centred and open to the right button is 4 + 2 =
// 6. The zero values are defaults and cannot be found with a bit test.
constexpr int vbPopupMenuCenterAlign = 4;
constexpr int vbPopupMenuRightAlign = 8;
constexpr int vbPopupMenuLeftButton = 0;
constexpr int vbPopupMenuRightButton = 2;

// ---- message boxes -----------------------------------------------------------------------
constexpr int vbOKOnly = 0;
// The MsgBox argument is a sum of one value from each group: buttons 0 to 5, icon 16 to 64,
// default button, and modality. vbYesNo + vbQuestion + vbDefaultButton2 is 4 + 32 + 256 = 292.
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
// Icons are not single bits: 48 is 16 + 32, so a plain bit test for vbCritical also matches
// vbExclamation. The icon part has to be masked out and compared as a whole.
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
constexpr int vbDefaultButton1 = 0;
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;
constexpr int vbApplicationModal = 0;
constexpr int vbSystemModal = 4096;

// From here on the values are answers, not arguments. They overlap the button sets, as vbCancel
// and vbAbortRetryIgnore are both 2.
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// ---- clipboard formats -------------------------------------------------------------------
constexpr int vbCFText = 1;
// The numbers are those of the Windows clipboard formats, hence the jump from 3 to 8.
constexpr int vbCFBitmap = 2;
constexpr int vbCFMetafile = 3;
constexpr int vbCFDIB = 8;
constexpr int vbCFPalette = 9;

// ---- common dialog -----------------------------------------------------------------------
constexpr int cdlCancel = 32755; // the error a cancelled dialog raises with CancelError
// Flags are bits joined with |, and their meaning depends on the dialog: 0x2 asks before
// overwriting in a file dialog, opens the full colour dialog, and lists printer fonts in the font
// dialog. CommonDialog has a single Flags property for all of them, so a program using one control
// for several dialogs sets it anew before each.
constexpr int cdlOFNReadOnly = 0x1;
constexpr int cdlOFNOverwritePrompt = 0x2;
constexpr int cdlOFNHideReadOnly = 0x4;
constexpr int cdlOFNNoChangeDir = 0x8;
constexpr int cdlOFNAllowMultiselect = 0x200;
constexpr int cdlOFNExtensionDifferent = 0x400;
constexpr int cdlOFNPathMustExist = 0x800;
constexpr int cdlOFNFileMustExist = 0x1000;
constexpr int cdlOFNCreatePrompt = 0x2000;
constexpr int cdlOFNExplorer = 0x80000;
constexpr int cdlCCRGBInit = 0x1;
constexpr int cdlCCFullOpen = 0x2;
constexpr int cdlCFScreenFonts = 0x1;
constexpr int cdlCFPrinterFonts = 0x2;
// Screen and printer fonts together, 0x1 | 0x2.
constexpr int cdlCFBoth = 0x3;
constexpr int cdlCFEffects = 0x100;

} // namespace rt
