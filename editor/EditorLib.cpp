// Anchors the editor library while its subsystem folders fill up.
namespace korvandale { int libraryAnchor = 0; }
