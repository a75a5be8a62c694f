#pragma once
// State of the timeline that other windows wait for.

// True while the timeline repaints (it copies icon pictures meanwhile): the icon window
// creates and removes no icons.
extern bool TimelineZeichnet;
