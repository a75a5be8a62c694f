#include "editor/sequencer/TimelineFlags.h"

bool TimelineZeichnet = false;
