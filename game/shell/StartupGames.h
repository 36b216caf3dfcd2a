#pragma once

// The saved games handed to the program before its main loop starts.

// Opens every file-drop event already queued (a file the desktop opened the program with), in
// order, each replacing the one before.
void OpenDroppedFiles();

// Resumes what the preference "QuickSave" remembers: nothing (empty), the network lobby
// ("network"), or a quick-saved game in progress, opened quietly. The preference is cleared and
// saved before anything is opened, so a quick-save that cannot be loaded is tried only once.
void ResumeQuickSave();
