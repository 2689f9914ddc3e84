#pragma once

namespace roam {

/// Puts the C library's heap on large pages where the system gives them only to programs that ask: a frame's logic
/// visits thousands of small objects spread over the heap, and on pages of 4 KB the processor spends much of it
/// looking up where each page lies; a large page covers 512 of them. Call it first thing in `main`, before any thread
/// starts. It asks the system for nothing but advice on the heap's memory, so the program runs as it was started:
/// under a debugger or a checker, through the dynamic loader, and without /proc.
void UseLargePages();

/// Advises what the heap has grown by since it last did, which the system would give small pages; a large page is
/// given only to memory first touched after the advice. It costs next to nothing when the heap has not grown, so the
/// engine calls it every frame.
void KeepHeapOnLargePages();

}  // namespace roam
