#pragma once
// The program's forms, created once in their fixed order and kept for the run.

// Data module, main window, then every screen. The main window comes before
// the screens because each asks it for its help text when created.
void CrearFormularios();
// Frees the screens, then the main window (which frees the data module).
void LiberarFormularios();
