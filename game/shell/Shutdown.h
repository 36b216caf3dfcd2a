#pragma once

// Destroys the process-wide objects in reverse dependence (score list, current game without an
// event and with it the installed game event callback, achievements, network, atlas, UI with its
// panels, frame buffer, preferences saved first if changed), then the virtual file system and
// SDL. Each only if it exists, each pointer null afterwards, so it is safe at any stage of
// start-up.
void Shutdown();
