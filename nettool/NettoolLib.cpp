// Anchors the network tool library while its subsystem folders fill up.
namespace zellforn { int libraryAnchor = 0; }
